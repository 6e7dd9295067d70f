#pragma once
#include "common/LancoreExport.h"

#include <QMetaType>
#include <QStyledItemDelegate>

namespace LOZ_SC_Space {

// Service of a server line; also the key of the node selector's per-service maps.
enum AddInfo_BusinessType : int {
    AddInfo_BusinessType_TD = 1,     // trading
    AddInfo_BusinessType_XMD = 2,    // level-1 market data
    AddInfo_BusinessType_LZVA = 3,   // value-added query
    AddInfo_BusinessType_EMD_SH = 4, // enhanced market data, Shanghai
    AddInfo_BusinessType_EMD_SZ = 5, // enhanced market data, Shenzhen
};

// Server-line lists of the node selector: column 0 ticks, column 1 the
// line's name, column 2 its measured latency.
class LANCORE_EXPORT NodeSelectorItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    NodeSelectorItemDelegate(AddInfo_BusinessType type, QObject *parent);

    AddInfo_BusinessType getBusinessType() const { return businessType; }

signals:
    void signalSelectedLineChanged(LOZ_SC_Space::AddInfo_BusinessType bustype);

protected:
    // Plain cells: white, framed in grey.
    void paintTextCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The tick of column 0: a radio button or a check box.
    void paintTick(QPainter *painter, const QStyleOptionViewItem &option, bool on, bool radio) const;

    int indicatorColumn = 0;
    int nameColumn = 1;
    int latencyColumn = 2;
    AddInfo_BusinessType businessType;
};

// The trading lines: a tree of groups, each with one selected line.
class LANCORE_EXPORT NodeSelectorItemDelegateMulti : public NodeSelectorItemDelegate
{
    Q_OBJECT
public:
    NodeSelectorItemDelegateMulti(AddInfo_BusinessType type, QObject *parent);

    void setIsMultiSelect(bool multi) { isMultiSelect = multi; }
    bool getIsMultiSelect() const { return isMultiSelect; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool isMultiSelect = true;
};

// The other services: a flat list with one selected line.
class LANCORE_EXPORT NodeSelectorItemDelegateSingle : public NodeSelectorItemDelegate
{
    Q_OBJECT
public:
    NodeSelectorItemDelegateSingle(AddInfo_BusinessType type, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(LOZ_SC_Space::AddInfo_BusinessType)
