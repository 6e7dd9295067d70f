/*
 * Paints cells, answers clicks and filters rows for the task tables. The delegate's paint(), its
 * editorEvent() and the view's mouseMoveEvent() share the geometry of schedOrdButtonRect(), so the
 * spot that is drawn, clicked and pointed at is the same. The proxies look up their columns by id
 * in processListCols() and then test user-role values in filterAcceptsRow(). Each filter setter
 * stores its value first and calls myValidate() after that.
 */
#include "SchedOrdTableStack.h"

#include "SchedOrdTableHeaders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace LOZ_SC_Space {

// Splits the cell into n equal slots and insets slot i by the margin on all four sides. With a
// cell spanning x 0 to 99, n = 2 and margin 1, button 0 covers x 1 to 48 and button 1 covers x 51
// to 98. The width is a double, so a cell that does not divide evenly is truncated per edge and
// the error does not add up across the slots.
QRect schedOrdButtonRect(const QRect &cell, int i, int n, int margin)
{
    // Keeps n == 0 out of the divisions below; the empty rectangle contains no point, so it can't
    // be hit.
    if (n <= 0)
        return QRect();
    const double w = cell.right() - cell.left() + 1;
    return cell.adjusted(int(margin + i * w / n), margin, -int(margin + (n - 1 - i) * w / n), -margin);
}

// ---------------------------------------------------------------- delegate

MyItemDelegateSO::MyItemDelegateSO(QObject *parent) : QStyledItemDelegate(parent)
{
    // Created without a parent, so the destructor has to delete it. It is not shown as a widget;
    // paint() passes it to the style for text buttons, which lets styling aimed at its object name
    // reach them.
    styleButton = new QPushButton();
    styleButton->setObjectName(QStringLiteral("MyItemDelegateSO_Btn"));
}

MyItemDelegateSO::~MyItemDelegateSO()
{
    delete styleButton;
}

void MyItemDelegateSO::setBtnColumn(int column, QVector<TableBtnInfo> buttons)
{
    // An empty list drops the column, so its cells go back to the ordinary painting further down
    // in paint().
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

QWidget *MyItemDelegateSO::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No editor is ever opened in a cell, which is why the two editor data methods below are
    // empty.
    return nullptr;
}

void MyItemDelegateSO::setEditorData(QWidget *, const QModelIndex &) const {}

void MyItemDelegateSO::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}

// The first matching case wins: check box, icon, buttons, direction colour, then striped rows. A
// cell that has an icon is therefore finished before its column is looked up among the button
// columns.
void MyItemDelegateSO::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy with the model's text, icon and check state; the tests on opt below depend on
    // it.
    initStyleOption(&opt, index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, option.widget);
    const QRect r = option.rect;
    const int column = index.column();

    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator) && column == checkboxColumn) {
        painter->fillRect(r, QColor(255, 255, 255));
        switch (opt.checkState) {
        case Qt::Unchecked: opt.state |= QStyle::State_Off; break;
        case Qt::PartiallyChecked: opt.state |= QStyle::State_NoChange; break;
        case Qt::Checked: opt.state |= QStyle::State_On; break;
        }
        // The style's check box rectangle gives only the size. It grows by 2 pixels each way, so
        // 13 x 13 becomes 15 x 15, and is then centred in the cell instead of staying where the
        // style would place it.
        QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, option.widget);
        box.setSize(box.size() + QSize(2, 2));
        opt.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, box.size(), r);
        opt.state &= ~QStyle::State_HasFocus;
        opt.palette.setColor(QPalette::Base, Qt::white);
        opt.palette.setColor(QPalette::Button, Qt::white);
        opt.palette.setColor(QPalette::Window, Qt::white);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, option.widget);
        return;
    }
    if (!opt.icon.isNull()) {
        const QRect deco = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, option.widget);
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // The icon is placed in the whole cell by the index's own alignment role, not beside a
        // text.
        const QRect place = QStyle::alignedRect(option.direction, align, deco.size(), r);
        const QIcon::Mode mode = !(option.state & QStyle::State_Enabled) ? QIcon::Disabled
                                 : (option.state & QStyle::State_Selected) ? QIcon::Selected
                                                                            : QIcon::Normal;
        const QIcon::State state = (option.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
        opt.icon.paint(painter, place, opt.decorationAlignment, mode, state);
        return;
    }
    const auto buttons = btnColumns.constFind(column);
    if (buttons != btnColumns.constEnd()) {
        painter->fillRect(r, QColor(255, 255, 255));
        const QVector<TableBtnInfo> &list = buttons.value();
        for (int i = 0; i < list.size(); ++i) {
            const TableBtnInfo &b = list.at(i);
            QStyleOptionButton bo;
            if (option.widget)
                bo.initFrom(option.widget);
            // Set after initFrom(), which writes the widget's own rectangle and state into the
            // option. The cell's state replaces the latter, with the enabled flag forced on.
            bo.rect = schedOrdButtonRect(r, i, list.size(), btnMargin);
            bo.state = option.state | QStyle::State_Enabled;
            // Stays null for icon buttons and for the two view types, which are drawn flat; other
            // text buttons borrow styleButton.
            const QWidget *styleWidget = nullptr;
            if (!b.text.isEmpty()) {
                bo.text = b.text;
                if (b.type == TableBtnType::View || b.type == TableBtnType::View2)
                    bo.features |= QStyleOptionButton::Flat;
                else
                    styleWidget = styleButton;
            } else {
                bo.features |= QStyleOptionButton::Flat;
                bo.icon = QIcon(b.icon);
                bo.iconSize = b.iconSize;
            }
            style->drawControl(QStyle::CE_PushButton, &bo, painter, styleWidget);
        }
        return;
    }
    if (column == directionColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant v = index.data(Qt::UserRole);
        // A text value counts by its first character, any other value as a number. The string "0"
        // gives 48 and the number 0 gives 0, so only an empty string or a numeric zero normally
        // takes the first colour below.
        const int code = v.type() == QVariant::String ? (v.toString().isEmpty() ? 0 : v.toString().at(0).toLatin1())
                                                      : v.toInt();
        if (code == 0)
            painter->fillRect(r, QColor(219, 221, 106));
        else if (text.contains(QStringLiteral("买")))
            painter->fillRect(r, QColor(255, 206, 206));
        else if (text.contains(QStringLiteral("卖")) || text.contains(QStringLiteral("逆")))
            painter->fillRect(r, QColor(203, 255, 185));
        // Runs after the fill because it draws the text over it. A text that matches none of the
        // cases keeps the panel background.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->fillRect(r, index.row() % 2 == 0 ? QColor(255, 255, 255) : QColor(254, 249, 228));
    QStyledItemDelegate::paint(painter, option, index);
}

bool MyItemDelegateSO::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const int column = index.column();
    if (column == checkboxColumn) {
        const Qt::ItemFlags flags = model->flags(index);
        const QVariant value = index.data(Qt::CheckStateRole);
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)
            || !(option.state & QStyle::State_Enabled) || !value.isValid())
            return false;
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() != Qt::LeftButton || !option.rect.contains(me->pos()))
                return false;
            // Press and double click are consumed here and the state changes on release, so one
            // click toggles once.
            if (t != QEvent::MouseButtonRelease)
                return true;
        } else if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
        } else {
            return false;
        }
        const int state = value.toInt();
        // Tristate items cycle 0, 1, 2, 0. Others switch between 0 and 2, and a partial state of 1
        // goes to 2.
        const int next = (flags & Qt::ItemIsUserTristate) ? (state + 1) % 3 : (state == 2 ? 0 : 2);
        const bool done = model->setData(index, next, Qt::CheckStateRole);
        // Sent for the key toggle as well as the mouse, and whatever setData() returned.
        emit signalItemDelegateMouseReleaseCheckStateChanged();
        return done;
    }
    const auto buttons = btnColumns.constFind(column);
    if (buttons != btnColumns.constEnd() && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton) {
            const QVector<TableBtnInfo> &list = buttons.value();
            for (int i = 0; i < list.size(); ++i) {
                // Slots do not overlap, so the search stops at the first hit. The method still
                // returns false, which leaves the release to the view's normal handling.
                if (schedOrdButtonRect(option.rect, i, list.size(), btnMargin).contains(me->pos())) {
                    emit signalBtnClicked(index, list.at(i).type);
                    break;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- view

MyTableViewSO::MyTableViewSO(QWidget *parent) : MyTableView(parent) {}

void MyTableViewSO::setBtnColumn(int column, QVector<TableBtnInfo> buttons)
{
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

void MyTableViewSO::mousePressEvent(QMouseEvent *event)
{
    // Goes straight to QAbstractItemView and so bypasses the press handling of the classes in
    // between.
    QAbstractItemView::mousePressEvent(event);
}

void MyTableViewSO::mouseMoveEvent(QMouseEvent *event)
{
    // The base class is not called, so moving the mouse here only sets the cursor. Qt sends moves
    // without a held button only while mouse tracking is on.
    const QModelIndex index = indexAt(event->pos());
    Qt::CursorShape shape = Qt::ArrowCursor;
    const auto buttons = index.isValid() ? btnColumns.constFind(index.column()) : btnColumns.constEnd();
    if (buttons != btnColumns.constEnd()) {
        // Rebuilds the cell in viewport coordinates, the same system as event->pos().
        const QRect cell(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                         columnWidth(index.column()), rowHeight(index.row()));
        const QVector<TableBtnInfo> &list = buttons.value();
        for (int i = 0; i < list.size(); ++i)
            if (schedOrdButtonRect(cell, i, list.size(), btnMargin).contains(event->pos()))
                shape = Qt::PointingHandCursor;
    }
    viewport()->setCursor(shape);
}

// ---------------------------------------------------------------- model and proxies

MyTableModelSO::MyTableModelSO(QString tableName, int udID, QObject *parent)
    : MyStandardTableModel(tableName, udID, parent)
{
}

MySFProxyModelSOMainTask::MySFProxyModelSOMainTask(QString tableHeaderId, QObject *parent)
    : MySFProxyModel(parent), tableHeaderId(tableHeaderId)
{
}

void MySFProxyModelSOMainTask::processListCols()
{
    MySFProxyModel::processListCols();
    // Cleared before the id check, so a proxy built for another table keeps -1 and no stale
    // column.
    stateColumn = triggerColumn = -1;
    if (tableHeaderId != TableHeaderId_SchedOrdMainTask)
        return;
    stateColumn = findCol(6);
    triggerColumn = findCol(7);
}

void MySFProxyModelSOMainTask::setFilterStatusType(int value)
{
    statusFilter = value;
    myValidate();
}

bool MySFProxyModelSOMainTask::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Negative values and 1 let every row through, as does any value not handled below.
    if (statusFilter < 0 || statusFilter == 1)
        return true;
    // Compares with the character code '2', which is 50, not with the number 2. While the column
    // is unknown, filters 2 and 3 reject every row.
    if (statusFilter == 2)
        return stateColumn >= 0 && sourceUserInt(sourceRow, stateColumn, sourceParent) == '2';
    if (statusFilter == 3)
        return triggerColumn >= 0 && sourceUserInt(sourceRow, triggerColumn, sourceParent) == '3';
    return true;
}

MySFProxyModelSOSubTask::MySFProxyModelSOSubTask(QString tableHeaderId, QObject *parent)
    : MySFProxyModel(parent), tableHeaderId(tableHeaderId)
{
}

void MySFProxyModelSOSubTask::processListCols()
{
    MySFProxyModel::processListCols();
    mainTaskIdColumn = stateColumn = triggerColumn = -1;
    if (tableHeaderId != TableHeaderId_SchedOrdSubTask)
        return;
    mainTaskIdColumn = findCol(1);
    colSecurity = findCol(2);
    stateColumn = findCol(7);
    triggerColumn = findCol(8);
}

void MySFProxyModelSOSubTask::setFilterMainTaskID(int mainTaskId)
{
    mainTaskIdFilter = mainTaskId;
    myValidate();
}

void MySFProxyModelSOSubTask::setFilterStatusType(int value)
{
    statusFilter = value;
    myValidate();
}

bool MySFProxyModelSOSubTask::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Matches by prefix: a filter of "60" keeps "600000" and drops "000060".
    if (!filterSecurityID.isEmpty() && colSecurity >= 0
        && !sourceText(sourceRow, colSecurity, sourceParent).startsWith(filterSecurityID))
        return false;
    // The security and main task conditions apply together with the status filter, not instead of
    // it.
    if (mainTaskIdFilter != -1 && mainTaskIdColumn >= 0
        && sourceUserInt(sourceRow, mainTaskIdColumn, sourceParent) != mainTaskIdFilter)
        return false;
    // Unlike the main task proxy, an unknown column here switches the status filter off and the
    // row stays.
    if (statusFilter == -1 || stateColumn < 0 || triggerColumn < 0)
        return true;
    if (statusFilter == 2)
        return sourceUserInt(sourceRow, stateColumn, sourceParent) == '2';
    if (statusFilter == 3) {
        const int t = sourceUserInt(sourceRow, triggerColumn, sourceParent);
        // Filter 3 takes the codes '2' to '6' inclusive, so each row that passes filter 4 below
        // also passes this one.
        return t >= '2' && t <= '6';
    }
    if (statusFilter == 4)
        return sourceUserInt(sourceRow, triggerColumn, sourceParent) == '6';
    return true;
}

} // namespace LOZ_SC_Space
