/*
 * Declares the painting, clicking and filtering parts of the task tables. Button lists are held
 * twice, by the delegate for painting and clicks and by the view for the cursor, so a column's
 * list has to be set on both. The proxies start with their column indexes at -1, meaning unknown,
 * until processListCols() finds them.
 */
#pragma once
// The task tables' stack: a model, one filtering proxy per table, a view
// that shows a pointing hand over painted buttons, and a delegate that
// paints check boxes, direction colours and rows of push buttons inside
// cells without creating widgets, turning a click on such a button into
// signalBtnClicked.

#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

namespace LOZ_SC_Space {

// The value travels with signalBtnClicked and tells the receiver which button was hit. It also
// picks the look: text buttons of type View and View2 are drawn flat.
enum TableBtnType : int {
    Modify = 1,
    Delete = 2,
    AddComponent = 3,
    View = 4,
    View2 = 5,
};

struct TableBtnInfo
{
    TableBtnType type = TableBtnType::Modify;
    QString text;       // empty: an icon button
    // Passed to the QIcon constructor as a file name, and read only while text is empty.
    QString icon;
    QSize iconSize;
};

// Button i of n in a cell rectangle, margin m.
QRect schedOrdButtonRect(const QRect &cell, int i, int n, int margin);

// At most one check box column and one direction column exist at a time, but any number of button
// columns. The check box column takes precedence when events are handled.
class MyItemDelegateSO : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateSO(QObject *parent = nullptr);
    ~MyItemDelegateSO() override;

    void setBtnColumn(int column, QVector<TableBtnInfo> buttons);
    void clearBtnColumns() { btnColumns.clear(); }
    void setCheckboxColumn(int column) { checkboxColumn = column; }
    void setDirectionColumn(int column) { directionColumn = column; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void signalItemDelegateMouseReleaseCheckStateChanged();
    // Emitted on release of the left button inside a button's rectangle; the index is the cell's.
    void signalBtnClicked(QModelIndex index, TableBtnType btntype);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int checkboxColumn = -1;
    // Has to equal the view's btnMargin, or the hand cursor and the clickable area drift apart.
    int btnMargin = 1;
    int directionColumn = -1;
    QMap<int, QVector<TableBtnInfo>> btnColumns;
    // Owned by the delegate and deleted in its destructor.
    QPushButton *styleButton = nullptr;
};

class MyTableViewSO : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewSO(QWidget *parent = nullptr);

    void setBtnColumn(int column, QVector<TableBtnInfo> buttons);
    void clearBtnColumns() { btnColumns.clear(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int btnMargin = 1;
    // Used for the cursor only; clicks are found through the delegate's own map.
    QMap<int, QVector<TableBtnInfo>> btnColumns;
};

// Adds no behaviour and only forwards its arguments to the base model.
class MyTableModelSO : public MyStandardTableModel
{
    Q_OBJECT
public:
    MyTableModelSO(QString tableName, int udID, QObject *parent);
};

class MySFProxyModelSOMainTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelSOMainTask(QString tableHeaderId, QObject *parent);
    void processListCols() override;
    void setFilterStatusType(int value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // Compared with the main task table's id; with another id the columns below stay at -1.
    QString tableHeaderId;
    int stateColumn = -1;
    int triggerColumn = -1;
    // Any negative value shows all rows.
    int statusFilter = -1;
};

class MySFProxyModelSOSubTask : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelSOSubTask(QString tableHeaderId, QObject *parent);
    void processListCols() override;
    void setFilterMainTaskID(int mainTaskId);
    void setFilterStatusType(int value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString tableHeaderId;
    int mainTaskIdColumn = -1;
    // -1 means no restriction, so sub-tasks of every main task are shown.
    int mainTaskIdFilter = -1;
    int stateColumn = -1;
    int triggerColumn = -1;
    // Its numbers differ from the main task proxy's: 3 covers a range of trigger codes and 4
    // exists only here.
    int statusFilter = -1;
};

} // namespace LOZ_SC_Space
