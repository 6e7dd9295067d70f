#pragma once
// Presentation classes of the trigger task table: the delegate that draws
// the check box column, painted push buttons, buy/sell colours and row
// stripes and reports clicks; the view that shows a hand over painted
// buttons; the proxy and the model.

#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QMap>
#include <QMetaType>
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

namespace LOZ_SC_Space {

enum TO_TableBtnType {
    TO_TableBtnModify = 1,
    TO_TableBtnDelete = 2,
    TO_TableBtnViewParam = 4,
    TO_TableBtnStart = 6,
    TO_TableBtnPause = 7,
};

struct TO_TableBtnInfo
{
    int btnType = 0;
    QString text;        // empty: an icon button
    QString iconPath;
    QSize iconSize;
};

// Button i of n sharing a cell, with the margin on every side.
QRect toButtonRect(const QRect &cell, int n, int i, int margin);

class MyItemDelegateTO : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateTO(QObject *parent = nullptr);
    ~MyItemDelegateTO() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    void setCheckBoxColumn(int column) { checkBoxColumn = column; }
    void setDirectionColumn(int column) { directionColumn = column; }
    void clearBtnColumns() { btnColumns.clear(); }
    void setBtnColumn(int column, const QVector<TO_TableBtnInfo> &buttons);

    // Stripe colour of a view row: even rows white, odd rows cream.
    static QColor rowColor(int row);

signals:
    void signalItemDelegateMouseReleaseCheckStateChanged();
    void signalBtnClicked(QModelIndex index, TO_TableBtnType btntype);

private:
    int checkBoxColumn = -1;
    int btnMargin = 1;
    int directionColumn = -1;
    QMap<int, QVector<TO_TableBtnInfo>> btnColumns;
    QPushButton *btnWidget = nullptr;
};

class MyTableViewTO : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewTO(QWidget *parent = nullptr);

    void clearBtnColumns() { btnColumns.clear(); }
    void setBtnColumn(int column, const QVector<TO_TableBtnInfo> &buttons);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int btnMargin = 1;
    QMap<int, QVector<TO_TableBtnInfo>> btnColumns;
};

class MySFProxyModelTrigOrdTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelTrigOrdTask(QString tableName, QObject *parent = nullptr);

    const QString tableName;
};

class MyTableModelTO : public MyStandardTableModel
{
    Q_OBJECT
public:
    MyTableModelTO(QString tableID, int udID, QObject *parent = nullptr);
};

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(LOZ_SC_Space::TO_TableBtnType)
