/*
 * Draws and operates cells that hold buttons, check boxes or a direction colour. The delegate
 * paints a column's buttons and, on a left release, emits a signal naming the button hit, while
 * the view only changes the cursor over them. Both keep their own map from column to buttons, and
 * both derive the rectangles from toButtonRect, so drawing, clicking and hovering agree as long as
 * the two maps and margins match. The proxy and model classes at the end just pass their arguments
 * on.
 */
#include "TrigOrdTableWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace LOZ_SC_Space {

// Splits the cell into n equal slices and shrinks slice i by the margin on each side; n must be at
// least 1. For a cell 120 wide with n = 2 and margin 2, button 0 is moved in by 2 and 62 and
// button 1 by 62 and 2, so each is 56 wide with a gap of 4 between them.
QRect toButtonRect(const QRect &cell, int n, int i, int margin)
{
    const int w = cell.width();
    const int dx1 = int(margin + double(i * w) / n);
    const int dx2 = int(-(margin + double((n - 1 - i) * w) / n));
    return cell.adjusted(dx1, margin, dx2, -margin);
}

namespace {

// The first button of a column whose rectangle holds the point.
const TO_TableBtnInfo *buttonAt(const QVector<TO_TableBtnInfo> &buttons, const QRect &cell, int margin,
                                const QPoint &pos)
{
    // The gaps between buttons belong to none of them, so a point there gives null. The returned
    // pointer refers into the vector and is valid only while that stays unchanged.
    for (int i = 0; i < buttons.size(); ++i)
        if (toButtonRect(cell, buttons.size(), i, margin).contains(pos))
            return &buttons[i];
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- delegate

MyItemDelegateTO::MyItemDelegateTO(QObject *parent) : QStyledItemDelegate(parent), btnWidget(new QPushButton)
{
    btnWidget->setObjectName(QStringLiteral("MyItemDelegateTO_Btn"));
    qRegisterMetaType<TO_TableBtnType>("TO_TableBtnType");
}

MyItemDelegateTO::~MyItemDelegateTO()
{
    // The button was created without a parent, so no object tree deletes it.
    delete btnWidget;
}

void MyItemDelegateTO::setBtnColumn(int column, const QVector<TO_TableBtnInfo> &buttons)
{
    // Storing no empty list means that a column found in the map has at least one button, and a
    // cleared column goes back to ordinary painting.
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

QColor MyItemDelegateTO::rowColor(int row)
{
    return row % 2 == 0 ? QColor(255, 255, 255) : QColor(254, 249, 228);
}

// Handles check box, button and plain cells in that order; the first two return early, so the base
// class never paints over them.
void MyItemDelegateTO::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    const int column = index.column();
    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator) && column == checkBoxColumn) {
        painter->fillRect(opt.rect, Qt::white);
        QStyleOptionViewItem check = opt;
        // The state bits are cleared first so that exactly one of on, off and partial is set
        // afterwards.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
        check.state |= opt.checkState == Qt::Checked            ? QStyle::State_On
                       : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                : QStyle::State_Off;
        // The style places the indicator where it would stand beside text. It is enlarged first
        // and centred second, because setSize keeps the top left corner and would shift a centred
        // box.
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, opt.widget);
        r.setSize(r.size() + QSize(2, 2));
        r.moveCenter(opt.rect.center());
        check.rect = r;
        check.palette.setColor(QPalette::Base, Qt::white);
        check.palette.setColor(QPalette::Button, Qt::white);
        check.palette.setColor(QPalette::Window, Qt::white);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
        return;
    }
    const auto buttons = btnColumns.constFind(column);
    if (buttons != btnColumns.constEnd()) {
        painter->fillRect(opt.rect, rowColor(index.row()));
        for (int i = 0; i < buttons->size(); ++i) {
            const TO_TableBtnInfo &b = buttons->at(i);
            QStyleOptionButton button;
            // initFrom needs a widget, so btnWidget stands in when the option has none. It also
            // fills in rect and state, which is why both are assigned after it.
            button.initFrom(opt.widget ? opt.widget : btnWidget);
            button.rect = toButtonRect(opt.rect, buttons->size(), i, btnMargin);
            button.state = opt.state | QStyle::State_Enabled;
            const QWidget *widget = opt.widget;
            if (!b.text.isEmpty()) {
                button.text = b.text;
                // Text buttons of types 4 and 5 are drawn flat in the view's own style; the others
                // are drawn as btnWidget, so they take the look set for that widget.
                if (b.btnType == 4 || b.btnType == 5)
                    button.features |= QStyleOptionButton::Flat;
                else
                    widget = btnWidget;
            } else {
                button.features |= QStyleOptionButton::Flat;
                button.icon = QIcon(b.iconPath);
                button.iconSize = b.iconSize;
            }
            style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        }
        return;
    }
    if (column == directionColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The side is read from the displayed text, not from a code, so a change of wording
        // changes the colour. Text with neither character, even an empty one, gets the other
        // colour.
        const bool sell = text.contains(tr("卖")) || text.contains(tr("逆"));
        painter->fillRect(opt.rect, sell ? QColor(203, 255, 185) : QColor(255, 206, 206));
    } else {
        painter->fillRect(opt.rect, rowColor(index.row()));
    }
    // Comes after the fill, which would otherwise cover the text.
    QStyledItemDelegate::paint(painter, option, index);
}

bool MyItemDelegateTO::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick;
    // The whole cell is the click target here, not just the box. Items that are disabled, not
    // checkable or without a check state are left alone.
    if (index.column() == checkBoxColumn) {
        const Qt::ItemFlags flags = model->flags(index);
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)
            || !(option.state & QStyle::State_Enabled) || !state.isValid())
            return false;
        if (!mouse)
            return false;
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || !option.rect.contains(me->pos()))
            return false;
        // Press and double click are reported as handled but change nothing; only the release
        // toggles, so one click cannot toggle twice.
        if (type != QEvent::MouseButtonRelease)
            return true;
        int next;
        // A tristate item cycles through unchecked (0), partial (1) and checked (2) and back to 0.
        // A two-state item becomes checked from anything but checked.
        if (flags & Qt::ItemIsUserTristate)
            next = (state.toInt() + 1) % 3;
        else
            next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        const bool done = model->setData(index, next, Qt::CheckStateRole);
        emit signalItemDelegateMouseReleaseCheckStateChanged();
        return done;
    }
    const auto buttons = btnColumns.constFind(index.column());
    // Emits the signal but still falls through to return false, so the event is not reported as
    // consumed.
    if (buttons != btnColumns.constEnd() && type == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton)
            if (const TO_TableBtnInfo *b = buttonAt(*buttons, option.rect, btnMargin, me->pos()))
                emit signalBtnClicked(index, TO_TableBtnType(b->btnType));
    }
    return false;
}

// ---------------------------------------------------------------- view

MyTableViewTO::MyTableViewTO(QWidget *parent) : MyTableView(parent) {}

// Serves the cursor only. The delegate has its own map, so the same list has to be set there for
// the buttons to be drawn and clicked.
void MyTableViewTO::setBtnColumn(int column, const QVector<TO_TableBtnInfo> &buttons)
{
    if (buttons.isEmpty())
        btnColumns.remove(column);
    else
        btnColumns.insert(column, buttons);
}

void MyTableViewTO::mousePressEvent(QMouseEvent *event)
{
    // Calls the QAbstractItemView handler directly, skipping those of the classes in between.
    QAbstractItemView::mousePressEvent(event);
}

void MyTableViewTO::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    bool overButton = false;
    // An invalid index, such as below the last row, takes the end iterator and so gets the arrow
    // cursor.
    const auto buttons = index.isValid() ? btnColumns.constFind(index.column()) : btnColumns.constEnd();
    if (buttons != btnColumns.constEnd()) {
        // Rebuilt from the view's geometry in viewport coordinates, the same system as
        // event->pos().
        const QRect cell(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                         columnWidth(index.column()), rowHeight(index.row()));
        overButton = buttonAt(*buttons, cell, btnMargin, event->pos()) != nullptr;
    }
    setCursor(overButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---------------------------------------------------------------- proxy and model

MySFProxyModelTrigOrdTask::MySFProxyModelTrigOrdTask(QString tableName, QObject *parent)
    : MySFProxyModel(parent), tableName(std::move(tableName))
{
}

MyTableModelTO::MyTableModelTO(QString tableID, int udID, QObject *parent)
    : MyStandardTableModel(std::move(tableID), udID, parent)
{
}

} // namespace LOZ_SC_Space
