/*
 * Declares parts that are joined by view column numbers: the delegate and the view are each told
 * which columns hold buttons, and both must be told the same. Clicks leave the delegate as signals
 * carrying the index the view handed it, so with a proxy in the view that index belongs to the
 * proxy.
 */
#pragma once
// The pieces of the two task tables: a delegate that paints check boxes,
// buttons, the direction colours and row stripes; a view with a hand cursor
// over those buttons; the proxies (the sub task proxy filters by main task
// and security code) and the model.
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QMap>
#include <QSize>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

namespace LOZ_SC_Space {

// TableBtnInfo stores one of these as an int and the delegate casts it back when a button is
// clicked, so the values must stay distinct.
enum TableBtnType {
    TableBtnModify = 1,
    TableBtnDelete = 2,
    TableBtnAddComponent = 3,
    TableBtnViewParam = 4,
    TableBtnViewMarket = 5,
};

// One painted button. If text is set, iconPath and iconSize are ignored.
struct TableBtnInfo
{
    // Zero matches none of the TableBtnType values, so set it before use.
    int btnType = 0;
    QString text;
    QString iconPath;
    QSize iconSize;
};

// Rectangle of button i of n in a cell, m pixels kept free around them.
QRect CCButtonRect(const QRect &cell, int i, int n, int m);

// Column members are view columns, with the check box column counted, and -1 means the table has
// none. Cells never open an editor; their clicks are handled in editorEvent.
class MyItemDelegateCC : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateCC(QObject *parent = nullptr);
    ~MyItemDelegateCC() override;

    void setCheckBoxColumn(int column) { checkBoxColumn = column; }
    void setDirectionColumn(int column) { directionColumn = column; }
    void clearBtnColumns() { btnColumns.clear(); }
    void setBtnColumn(int column, QVector<TableBtnInfo> buttons);
    const QMap<int, QVector<TableBtnInfo>> &getBtnColumns() const { return btnColumns; }
    int getCheckBoxColumn() const { return checkBoxColumn; }
    int getDirectionColumn() const { return directionColumn; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // No editor widget is ever made, which is why the two editor data methods below are empty.
        return nullptr;
    }
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    // Carries no index: a listener has to read the ticks from the model.
    void signalItemDelegateMouseReleaseCheckStateChanged();
    void signalBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);

private:
    int checkBoxColumn = -1;
    // Must equal btnMargin of MyTableViewCC, or the hand cursor would show beside the painted
    // buttons.
    int btnMargin = 1;
    int directionColumn = -1;
    QMap<int, QVector<TableBtnInfo>> btnColumns;
    QPushButton *btnWidget = nullptr;
};

class MyTableViewCC : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewCC(QWidget *parent = nullptr);
    void clearBtnColumns() { btnColumns.clear(); }
    void setBtnColumn(int column, QVector<TableBtnInfo> buttons);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int btnMargin = 1;
    // The view's own copy of the button lists, used just for the cursor; a change has to go to the
    // delegate as well.
    QMap<int, QVector<TableBtnInfo>> btnColumns;
};

class MySFProxyModelCCMainTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelCCMainTask(QString tableName, QObject *parent = nullptr);

private:
    QString tableName;
};

class MySFProxyModelCCSubTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelCCSubTask(QString tableName, QObject *parent = nullptr);
    void setFilterMainTaskID(int mainTaskID);
    // Must run again whenever the listed columns change, since the filters use the positions found
    // here.
    void processListCols() override;
    int getMainTaskIDColumn() const { return mainTaskIDColumn; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString tableName;
    // Source model column, -1 while the id is not listed.
    int mainTaskIDColumn = -1;
    // -1 accepts the sub tasks of all main tasks.
    int filterMainTaskID = -1;
};

class MyTableModelCC : public MyStandardTableModel
{
    Q_OBJECT
public:
    MyTableModelCC(QString tableName, int accountID, QObject *parent = nullptr)
        : MyStandardTableModel(tableName, accountID, parent)
    {
    }
};

} // namespace LOZ_SC_Space

// Lets the enum be held in a QVariant and be known to the meta type system as a signal argument.
Q_DECLARE_METATYPE(LOZ_SC_Space::TableBtnType)
