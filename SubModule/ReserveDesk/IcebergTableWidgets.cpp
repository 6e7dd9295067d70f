/*
 * Draws and handles the special cells of the task tables and decides which rows pass the filters.
 * The delegate's painting and click test and the view's cursor test all get their button geometry
 * from tableButtonRect, so what is drawn and what reacts agree. Delegate and view keep separate
 * button maps and must be given the same lists. The proxies find their columns in processListCols,
 * which has to run before the state, security or main task filters can take effect.
 */
#include "IcebergTableWidgets.h"

#include "table/TableHeader.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace LOZ_SC_Space {

namespace {

const QColor kOddRow(254, 249, 228);
const QColor kSellTint(203, 255, 185);
const QColor kBuyTint(255, 206, 206);

QColor rowColour(int row)
{
    // Rows 0, 2, 4 are white and rows 1, 3, 5 are tinted.
    return row % 2 ? kOddRow : QColor(Qt::white);
}

// The constant exists to make the registration run during static initialisation; its value is not
// read, hence maybe_unused.
[[maybe_unused]] const int kMetaType = qRegisterMetaType<TableBtnType>("TableBtnType");

} // namespace

// Needs n of at least 1. For a cell starting at 0 and 100 wide, with two buttons and margin 1,
// button 0 spans 1 to 48 and button 1 spans 51 to 98, because QRect::right() is 99 for that cell.
QRect tableButtonRect(const QRect &cell, int i, int n, int margin)
{
    const double width = cell.width();
    const int left = cell.left() + margin + int(i * width / n);
    const int right = cell.right() - margin - int((n - 1 - i) * width / n);
    return QRect(QPoint(left, cell.top() + margin), QPoint(right, cell.bottom() - margin));
}

int tableButtonAt(const QVector<TableBtnInfo> &buttons, const QRect &cell, const QPoint &p, int margin)
{
    // The margins belong to no button, so a point on the cell's edge or between two buttons gives
    // -1.
    for (int i = 0; i < buttons.size(); ++i)
        if (tableButtonRect(cell, i, buttons.size(), margin).contains(p))
            return i;
    return -1;
}

// ---------------------------------------------------------------- delegate

MyItemDelegateIB::MyItemDelegateIB(QObject *parent)
    : QStyledItemDelegate(parent), m_styleButton(std::make_unique<QPushButton>())
{
    // The button is never shown. It lends its style to drawControl in paint, and the object name
    // lets a style sheet address it.
    m_styleButton->setObjectName(QStringLiteral("MyItemDelegateIB_Btn"));
    m_styleButton->hide();
}

MyItemDelegateIB::~MyItemDelegateIB() = default;

void MyItemDelegateIB::setColumnButtons(int column, const QVector<TableBtnInfo> &buttons)
{
    // An empty list drops the entry, so the column is painted and handled as an ordinary one. A
    // stored empty list would still count as a button column and leave the cell blank.
    if (buttons.isEmpty())
        m_buttons.remove(column);
    else
        m_buttons.insert(column, buttons);
}

// Tries the check box first, then buttons, then the direction tint. The first two draw the whole
// cell and return; the rest fill a background and let the base class draw the content.
void MyItemDelegateIB::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    const int column = index.column();
    if (column == m_checkColumn && (opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
        painter->fillRect(opt.rect, Qt::white);
        QStyleOptionViewItem check(opt);
        // The three check states are separate flags, so old ones are cleared before exactly one is
        // set. Dropping the focus flag keeps a focus frame off the box.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
        check.state |= opt.checkState == Qt::Checked          ? QStyle::State_On
                       : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                : QStyle::State_Off;
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, opt.widget);
        r.setSize(r.size() + QSize(2, 2));
        // Centring must follow the resize, which keeps the top left corner and would otherwise
        // push the box off centre.
        r.moveCenter(opt.rect.center());
        check.rect = r;
        check.palette.setColor(QPalette::Base, Qt::white);
        check.palette.setColor(QPalette::Button, Qt::white);
        check.palette.setColor(QPalette::Window, Qt::white);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
        // Going on to the base class would draw a second check box at the style's default place.
        return;
    }
    const auto buttons = m_buttons.constFind(column);
    if (buttons != m_buttons.constEnd()) {
        painter->fillRect(opt.rect, rowColour(index.row()));
        const int n = buttons->size();
        for (int i = 0; i < n; ++i) {
            const TableBtnInfo &b = buttons->at(i);
            QStyleOptionButton btn;
            // initFrom also sets rect and state from the widget, so both are assigned after it.
            // The hidden button stands in when the option has no widget.
            btn.initFrom(opt.widget ? opt.widget : m_styleButton.get());
            btn.rect = tableButtonRect(opt.rect, i, n, m_margin);
            // The enabled flag is forced on, so buttons look active even in a cell whose item is
            // disabled.
            btn.state = opt.state | QStyle::State_Enabled;
            if (!b.caption.isEmpty()) {
                btn.text = b.caption;
                const bool flat = b.type == TableBtn_Text || b.type == TableBtn_Text2;
                if (flat)
                    btn.features |= QStyleOptionButton::Flat;
                // Captions of the two text types are drawn flat and without a widget; others take
                // the look of the hidden style button.
                style->drawControl(QStyle::CE_PushButton, &btn, painter, flat ? nullptr : m_styleButton.get());
            } else {
                btn.features |= QStyleOptionButton::Flat;
                btn.icon = QIcon(b.icon);
                btn.iconSize = b.iconSize;
                style->drawControl(QStyle::CE_PushButton, &btn, painter, nullptr);
            }
        }
        return;
    }
    if (column == m_directionColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The tint follows the shown text, not the direction code. Text with "卖" or "逆" gets the
        // sell colour, and anything else, an empty cell included, gets the buy colour.
        painter->fillRect(opt.rect, text.contains(QStringLiteral("卖")) || text.contains(QStringLiteral("逆")) ? kSellTint
                                                                                                             : kBuyTint);
    } else {
        painter->fillRect(opt.rect, rowColour(index.row()));
    }
    // Runs after the fill so the text lies on top. It takes the untouched option because the base
    // class initialises its own copy.
    QStyledItemDelegate::paint(painter, option, index);
}

bool MyItemDelegateIB::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const auto buttons = m_buttons.constFind(index.column());
    if (buttons != m_buttons.constEnd()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                // Uses the same rectangle and margin as paint. A release in a margin gives -1 and
                // emits nothing.
                const int i = tableButtonAt(*buttons, option.rect, me->pos(), m_margin);
                if (i >= 0)
                    emit signalBtnClicked(index, buttons->at(i).type);
            }
        }
        return false;
    }
    if (index.column() != m_checkColumn)
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    const QWidget *view = option.widget;
    // A missing view counts as enabled; otherwise the item must be checkable and enabled and the
    // view enabled too.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || (view && !view->isEnabled()))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A left press is reported as handled without a change; the toggle waits for the release.
        // The position is not tested, so the whole cell acts as the check box.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default: return false;
    }
    int next;
    // Tristate items cycle 0, 1, 2, 0, that is unchecked, partial, checked. Others flip between
    // two states, and a partial one becomes checked.
    if (flags & Qt::ItemIsUserTristate)
        next = (state.toInt() + 1) % 3;
    else
        next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    const bool ok = model->setData(index, next, Qt::CheckStateRole);
    // Sent after setData so that a listener reading the model finds the new state. It goes out
    // whatever setData returned.
    emit signalItemDelegateMouseReleaseCheckStateChanged();
    return ok;
}

// ---------------------------------------------------------------- view

MyTableViewIB::MyTableViewIB(QWidget *parent) : MyTableView(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

void MyTableViewIB::setColumnButtons(int column, const QVector<TableBtnInfo> &buttons)
{
    if (buttons.isEmpty())
        m_buttons.remove(column);
    else
        m_buttons.insert(column, buttons);
}

void MyTableViewIB::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    bool overButton = false;
    if (index.isValid()) {
        const auto buttons = m_buttons.constFind(index.column());
        overButton = buttons != m_buttons.constEnd()
                     && tableButtonAt(*buttons, visualRect(index), event->pos(), m_margin) >= 0;
    }
    // Set on both outcomes so the hand goes away once the pointer leaves a button. The base class
    // is not called, so its own move handling does not run.
    viewport()->setCursor(overButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MyTableViewIB::mousePressEvent(QMouseEvent *event)
{
    // Calls QTableView directly and so passes over any press handling in MyTableView.
    QTableView::mousePressEvent(event);
}

// ---------------------------------------------------------------- proxies

MySFProxyModelIBMainTask::MySFProxyModelIBMainTask(QString tableID, QObject *parent)
    : MySFProxyModel(parent), m_tableID(std::move(tableID))
{
}

void MySFProxyModelIBMainTask::processListCols()
{
    MySFProxyModel::processListCols();
    m_colState = -1;
    if (m_tableID != QLatin1String("THIcebergMainTask"))
        return;
    // The list index becomes a model column by adding isCheckboxEnabled, which shifts it by one
    // when a check box column comes first. In the order of kMainTask the state is entry 4, so
    // column 4 or 5.
    for (int i = 0; i < listColProperty.size(); ++i)
        if (listColProperty[i]->id == 5)
            m_colState = i + isCheckboxEnabled;
}

bool MySFProxyModelIBMainTask::acceptState(int sourceRow, const QModelIndex &sourceParent) const
{
    // Filter values other than 2 and 3, the initial -1 among them, let every row through, as does
    // an unknown state column.
    if (m_colState < 0 || (m_filterState != 2 && m_filterState != 3))
        return true;
    const QVariant v = sourceModel()->index(sourceRow, m_colState, sourceParent).data(Qt::UserRole);
    // Filter 2 keeps state '2' and filter 3 keeps state '5'. The user role must hold the
    // character's code, 50 for '2', and not the digit 2.
    return char(v.toInt()) == (m_filterState == 2 ? '2' : '5');
}

bool MySFProxyModelIBMainTask::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return acceptState(sourceRow, sourceParent);
}

MySFProxyModelIBSubTask::MySFProxyModelIBSubTask(QString tableID, QObject *parent)
    : MySFProxyModelIBMainTask(std::move(tableID), parent)
{
}

void MySFProxyModelIBSubTask::processListCols()
{
    // Skips the main task version on purpose of column ids: it would look for id 5, which is the
    // direction in this table.
    MySFProxyModel::processListCols();
    m_colState = m_colMainTask = -1;
    colSecurity = -1;
    if (m_tableID != QLatin1String("THIcebergSubTask"))
        return;
    for (int i = 0; i < listColProperty.size(); ++i) {
        const int col = i + isCheckboxEnabled;
        switch (listColProperty[i]->id) {
        case 1: m_colMainTask = col; break;
        case 3: colSecurity = col; break;
        case 7: m_colState = col; break;
        default: break;
        }
    }
}

void MySFProxyModelIBSubTask::setFilterMainTaskID(int id)
{
    m_filterMainTask = id;
    // Called after the id is stored, so any filtering it sets off sees the new value.
    myValidate();
}

bool MySFProxyModelIBSubTask::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Matches by prefix: "60" keeps "600123" and drops "000600". An empty filter or an unknown
    // column skips the test.
    if (!filterSecurityID.isEmpty() && colSecurity >= 0
        && !sourceText(sourceRow, colSecurity, sourceParent).startsWith(filterSecurityID, Qt::CaseSensitive))
        return false;
    // Compares the raw number, since the shown text starts with "#". A row has to pass this, the
    // security test and the state rule.
    if (m_filterMainTask != -1 && m_colMainTask >= 0
        && sourceUserInt(sourceRow, m_colMainTask, sourceParent) != m_filterMainTask)
        return false;
    return acceptState(sourceRow, sourceParent);
}

} // namespace LOZ_SC_Space
