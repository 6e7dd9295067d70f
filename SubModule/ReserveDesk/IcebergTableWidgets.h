/*
 * Everything here is wired by model column index, with -1 for a role that is not set. The delegate
 * paints the buttons and reports clicks through signalBtnClicked, while the view just changes the
 * cursor, so both need the same button lists. The proxies look up their columns by id and then
 * test each source row.
 */
#pragma once
// The pieces of the iceberg task tables: in-cell buttons, the delegate that
// paints them with the check box and the tinted direction column, the view
// that shows the hand cursor over them, the model and the filtering proxies.

#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QMap>
#include <QMetaType>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

#include <memory>

namespace LOZ_SC_Space {

// The type travels with signalBtnClicked and tells the receiver which button was hit. It also
// affects painting: captions of TableBtn_Text and TableBtn_Text2 are drawn flat.
enum TableBtnType : int {
    TableBtn_Edit = 1,
    TableBtn_Delete = 2,
    TableBtn_Text = 4,
    TableBtn_Text2 = 5,
    TableBtn_Start = 6,
    TableBtn_Pause = 7,
};

// A caption that is not empty wins: icon and iconSize are used when there is none.
struct TableBtnInfo
{
    TableBtnType type = TableBtn_Edit;
    QString caption;
    QString icon;
    QSize iconSize;
};

using TableBtnMap = QMap<int, QVector<TableBtnInfo>>;

// Slice i of n of a cell's rectangle, with the margin all round.
QRect tableButtonRect(const QRect &cell, int i, int n, int margin);
// The button under a point of a cell, -1 for none.
int tableButtonAt(const QVector<TableBtnInfo> &buttons, const QRect &cell, const QPoint &p, int margin);

// Adds no behaviour of its own to MyStandardTableModel.
class MyTableModelIB : public MyStandardTableModel
{
    Q_OBJECT
public:
    MyTableModelIB(QString tableName, int udID, QObject *parent) : MyStandardTableModel(tableName, udID, parent) {}
};

class MyItemDelegateIB : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateIB(QObject *parent);
    ~MyItemDelegateIB() override;

    void setCheckColumn(int column) { m_checkColumn = column; }
    // Writes the same field as setCheckColumn, so the later call of the two wins.
    void setCheckboxColumn(int column) { m_checkColumn = column; }
    void setDirectionColumn(int column) { m_directionColumn = column; }
    void setColumnButtons(int column, const QVector<TableBtnInfo> &buttons);
    void clearColumnButtons() { m_buttons.clear(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A null editor keeps cells from being edited in place; check box changes go through
    // editorEvent instead.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

signals:
    // The type is spelled with its namespace because Qt matches signal argument types by name.
    void signalBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);
    // Also sent when the Space or Select key toggles the box, not just for the mouse.
    void signalItemDelegateMouseReleaseCheckStateChanged();

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int m_checkColumn = -1;
    // Must equal the margin in MyTableViewIB, or the hand cursor would not match the painted
    // buttons.
    int m_margin = 1;
    int m_directionColumn = -1;
    TableBtnMap m_buttons;
    std::unique_ptr<QPushButton> m_styleButton;
};

class MyTableViewIB : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewIB(QWidget *parent);
    void setColumnButtons(int column, const QVector<TableBtnInfo> &buttons);
    void clearColumnButtons() { m_buttons.clear(); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_margin = 1;
    TableBtnMap m_buttons;
};

class MySFProxyModelIBMainTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelIBMainTask(QString tableID, QObject *parent);
    void processListCols() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // The state rule both proxies share.
    bool acceptState(int sourceRow, const QModelIndex &sourceParent) const;

    QString m_tableID;
    // While this is -1 the state filter accepts every row.
    int m_colState = -1;
    int m_filterState = -1;
};

// Reuses the parent's state rule and adds a security prefix and a main task condition.
class MySFProxyModelIBSubTask : public MySFProxyModelIBMainTask
{
    Q_OBJECT
public:
    MySFProxyModelIBSubTask(QString tableID, QObject *parent);
    void processListCols() override;
    void setFilterMainTaskID(int id);
    int filterMainTaskID() const { return m_filterMainTask; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_colMainTask = -1;
    // -1 shows the sub tasks of every main task.
    int m_filterMainTask = -1;
};

} // namespace LOZ_SC_Space

// Has to stand outside the namespace, as the macro specialises a Qt template. It lets the enum be
// stored in a QVariant.
Q_DECLARE_METATYPE(LOZ_SC_Space::TableBtnType)
