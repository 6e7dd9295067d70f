/*
 * Paints and handles clicks for the task tables, and filters the sub task rows. One geometry
 * function, CCButtonRect, serves painting, click testing and the hand cursor, so the three agree
 * as long as delegate and view hold the same button lists and the same margin. A left release on a
 * check box writes the new state to the model and then signals; a release on a button signals its
 * index and type and changes no data. The sub task proxy needs its column positions from
 * processListCols before its filters take effect.
 */
#include "CCTableParts.h"

#include "CCTableHeaders.h"

#include "table/TableHeader.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace LOZ_SC_Space {

// Splits the cell into n equal slots and insets slot i by m on every side. With a 90 pixel wide
// cell, n = 3 and m = 1, button 0 gets offsets 1 and -61, button 1 gets 31 and -31, button 2 gets
// 61 and -1: each is 28 wide with 2 pixels between neighbours. n must not be zero; the callers
// loop over a non-empty list.
QRect CCButtonRect(const QRect &cell, int i, int n, int m)
{
    const int w = cell.width();
    // Both offsets are cut towards zero, so a width that does not divide evenly still gives whole
    // pixels: at width 100 the middle of three buttons gets 34 and -34.
    const int dx1 = int(std::trunc(m + double(i * w) / n));
    const int dx2 = int(std::trunc(-(m + double((n - 1 - i) * w) / n)));
    return cell.adjusted(dx1, m, dx2, -m);
}

// ---------------------------------------------------------------- delegate

MyItemDelegateCC::MyItemDelegateCC(QObject *parent) : QStyledItemDelegate(parent)
{
    // Never shown and without a parent, hence the delete in the destructor. It lends its style and
    // object name to the painted text buttons, so style sheet rules for that name reach them.
    btnWidget = new QPushButton();
    btnWidget->setObjectName(QStringLiteral("MyItemDelegateCC_Btn"));
}

MyItemDelegateCC::~MyItemDelegateCC() { delete btnWidget; }

// An empty list removes the column, so a column found in btnColumns has at least one button.
void MyItemDelegateCC::setBtnColumn(int column, QVector<TableBtnInfo> buttons)
{
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

void MyItemDelegateCC::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Works on a copy because initStyleOption fills in the check state, features and text that the
    // incoming option lacks.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    const int column = index.column();

    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator) && column == checkBoxColumn) {
        painter->fillRect(opt.rect, QColor(255, 255, 255));
        // The style reads the tick from the state flags and not from checkState, so it is
        // translated here.
        switch (opt.checkState) {
        case Qt::Unchecked: opt.state |= QStyle::State_Off; break;
        case Qt::PartiallyChecked: opt.state |= QStyle::State_NoChange; break;
        case Qt::Checked: opt.state |= QStyle::State_On; break;
        }
        // The style supplies the size of the indicator; its place is replaced by the centre of the
        // cell, 2 pixels larger each way.
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
        r = QStyle::alignedRect(opt.direction, Qt::AlignCenter, r.size() + QSize(2, 2), opt.rect);
        opt.rect = r;
        // Without this the style could draw a focus frame around the box.
        opt.state &= ~QStyle::State_HasFocus;
        opt.palette.setColor(QPalette::Base, Qt::white);
        opt.palette.setColor(QPalette::Button, Qt::white);
        opt.palette.setColor(QPalette::Window, Qt::white);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, opt.widget);
        return;
    }
    if (btnColumns.contains(column)) {
        painter->fillRect(opt.rect, QColor(255, 255, 255));
        const auto &buttons = btnColumns[column];
        for (int i = 0; i < buttons.size(); ++i) {
            const TableBtnInfo &b = buttons[i];
            QStyleOptionButton button;
            // initFrom also sets rect and state from the widget as a whole, so both are
            // overwritten for this one button right after.
            button.initFrom(opt.widget ? opt.widget : btnWidget);
            button.rect = CCButtonRect(opt.rect, i, buttons.size(), btnMargin);
            button.state = opt.state | QStyle::State_Enabled;
            const QWidget *source = opt.widget;
            // Text wins over an icon: a button with both shows its text alone. The two view types
            // are drawn flat in the table's style, the other text buttons in the style of
            // btnWidget.
            if (!b.text.isEmpty()) {
                button.text = b.text;
                if (b.btnType == TableBtnViewParam || b.btnType == TableBtnViewMarket)
                    button.features |= QStyleOptionButton::Flat;
                else
                    source = btnWidget;
            } else {
                button.features |= QStyleOptionButton::Flat;
                button.icon = QIcon(b.iconPath);
                button.iconSize = b.iconSize;
            }
            (source ? source->style() : style)->drawControl(QStyle::CE_PushButton, &button, painter, source);
        }
        return;
    }
    if (column == directionColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // A text with either word gets the green background; other text, an empty one included,
        // gets the red one.
        const bool sell = text.contains(tr("卖")) || text.contains(tr("逆"));
        painter->fillRect(option.rect, sell ? QColor(203, 255, 185) : QColor(255, 206, 206));
    } else {
        painter->fillRect(option.rect, index.row() % 2 == 0 ? QColor(255, 255, 255) : QColor(254, 249, 228));
    }
    // The base class runs initStyleOption itself, so it takes the untouched option and draws the
    // content over the colour just filled.
    QStyledItemDelegate::paint(painter, option, index);
}

// Returning true tells the view the event is used up. The check box column does so for a left
// press or double click inside the cell, and returns the result of setData on release; button
// columns return false even after a click.
bool MyItemDelegateCC::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const int column = index.column();
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick;
    if (column == checkBoxColumn) {
        const Qt::ItemFlags flags = model->flags(index);
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)
            || !(option.state & QStyle::State_Enabled) || !state.isValid())
            return false;
        if (!mouse)
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || !option.rect.contains(me->pos()))
            return false;
        // The toggle waits for the release, so a double click, which brings two releases, toggles
        // twice and ends where it began.
        if (type != QEvent::MouseButtonRelease)
            return true;
        // A partially checked row becomes checked, since anything but Checked turns into Checked.
        const Qt::CheckState next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        const bool ok = model->setData(index, next, Qt::CheckStateRole);
        // Sent after setData so that a listener counting the ticks sees the new state.
        emit signalItemDelegateMouseReleaseCheckStateChanged();
        return ok;
    }
    if (btnColumns.contains(column) && type == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton) {
            // The contains test above matters: operator[] on a non-const map would insert an empty
            // entry for a column without buttons.
            const auto &buttons = btnColumns[column];
            for (int i = 0; i < buttons.size(); ++i) {
                if (CCButtonRect(option.rect, i, buttons.size(), btnMargin).contains(me->pos())) {
                    emit signalBtnClicked(index, TableBtnType(buttons[i].btnType));
                    // Leaves at once after the signal, so the list is not read again should a slot
                    // have rebuilt the columns.
                    break;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- view

MyTableViewCC::MyTableViewCC(QWidget *parent) : MyTableView(parent) {}

void MyTableViewCC::setBtnColumn(int column, QVector<TableBtnInfo> buttons)
{
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

// Skips whatever MyTableView does on a press and goes to the Qt base, which passes the press to
// the delegate's editorEvent.
void MyTableViewCC::mousePressEvent(QMouseEvent *event) { QAbstractItemView::mousePressEvent(event); }

// Needs mouse tracking on the view, or moves without a held button would not arrive. The base
// handler is not called.
void MyTableViewCC::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    bool overButton = false;
    if (index.isValid() && btnColumns.contains(index.column())) {
        // The cell in viewport coordinates, the same frame as event->pos().
        const QRect cell(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                         columnWidth(index.column()), rowHeight(index.row()));
        const auto &buttons = btnColumns[index.column()];
        for (int i = 0; i < buttons.size() && !overButton; ++i)
            overButton = CCButtonRect(cell, i, buttons.size(), btnMargin).contains(event->pos());
    }
    viewport()->setCursor(overButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---------------------------------------------------------------- proxies

MySFProxyModelCCMainTask::MySFProxyModelCCMainTask(QString name, QObject *parent)
    : MySFProxyModel(parent), tableName(std::move(name))
{
}

MySFProxyModelCCSubTask::MySFProxyModelCCSubTask(QString name, QObject *parent)
    : MySFProxyModel(parent), tableName(std::move(name))
{
}

// Passing -1 switches the main task filter off.
void MySFProxyModelCCSubTask::setFilterMainTaskID(int mainTaskID)
{
    filterMainTaskID = mainTaskID;
    myValidate();
}

void MySFProxyModelCCSubTask::processListCols()
{
    // For another table the positions stay as they are, -1 at the start, which leaves both filters
    // idle.
    if (tableName != THCompCondSubTask)
        return;
    mainTaskIDColumn = -1;
    colSecurity = -1;
    for (int i = 0; i < listColProperty.size(); ++i) {
        // The check box flag counts as 0 or 1: with check boxes on, the first listed property sits
        // in model column 1.
        const int column = i + isCheckboxEnabled;
        if (listColProperty[i]->id == 1)
            mainTaskIDColumn = column;
        else if (listColProperty[i]->id == 2)
            colSecurity = column;
    }
}

// A row must pass both filters. A filter without a value, or whose column is not among the listed
// ones, lets the row through.
bool MySFProxyModelCCSubTask::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return true;
    if (!filterSecurityID.isEmpty() && colSecurity >= 0) {
        const QString code = source->index(sourceRow, colSecurity, sourceParent).data(Qt::DisplayRole).toString();
        // Compares the start of the code, so a filter of 600 keeps 600000 and drops 000600.
        if (!code.startsWith(filterSecurityID))
            return false;
    }
    if (filterMainTaskID != -1 && mainTaskIDColumn >= 0) {
        const QVariant id = source->index(sourceRow, mainTaskIDColumn, sourceParent).data(Qt::UserRole);
        if (id.toInt() != filterMainTaskID)
            return false;
    }
    return true;
}

} // namespace LOZ_SC_Space
