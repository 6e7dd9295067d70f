/*
 * Draws and edits the cells of several kinds of table: check boxes, icons, button pairs, number
 * fields, and backgrounds or text colours that follow the data. UpdateColumn() tells a delegate
 * which columns are shown; the order, trade and position delegates combine that list with their
 * table name to find the columns to colour, and paint() works from the result. In the editing
 * family createEditor() loads the value itself, and setModelData() checks the entry before it goes
 * to the model or out by signal. Check-box clicks pass through two shared helpers, one deciding
 * and one toggling.
 */
#include "table/MyItemDelegate.h"
#include "account/BasketName.h"

#include "common/Util.h"
#include "table/DelegatePalette.h"
#include "table/PriceBox.h"
#include "table/TableHeader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

namespace LOZ_SC_Space {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kStripe(254, 249, 228);
const QColor kBuyBg(255, 206, 206);
const QColor kSellBg(203, 255, 185);

// An option may come without a widget, for instance when a cell is rendered outside a view; the
// application style then stands in.
QStyle *styleOf(const QStyleOptionViewItem &opt)
{
    return opt.widget ? opt.widget->style() : QApplication::style();
}

void setSelectionColours(QStyleOptionViewItem &opt)
{
    // The qualification is needed: inside this unnamed namespace the plain name finds the overload
    // being defined, which takes a view option and not a palette.
    LOZ_SC_Space::setSelectionColours(opt.palette);
}

// Selection colours plus one of the position text colours.
void setSelectionAndTextColour(QStyleOptionViewItem &opt, const QColor &text)
{
    // Slot i of the cache belongs to known[i] alone, because the lambda puts that text colour into
    // the palette derived for the slot. A new fixed colour needs an entry in both arrays and a
    // higher loop bound.
    static DerivedPalette cache[3];
    static const QColor known[3] = {QColor(255, 0, 0), QColor(0, 150, 0), QColor(0, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        if (text == known[i]) {
            applyDerived(opt.palette, cache[i], [&](QPalette &pal) {
                LOZ_SC_Space::setSelectionColours(pal);
                pal.setColor(QPalette::Text, text);
            });
            return;
        }
    }
    // Any other colour is set directly on this option's palette, without a cache slot.
    setSelectionColours(opt);
    opt.palette.setColor(QPalette::Text, text);
}

// Bold variant of a view's font for the editor columns, derived once per font.
const QFont &boldOf(const QFont &font)
{
    // Only the last font is remembered. Views with different fonts that paint in turn rebuild the
    // bold one at each change, and the returned reference then shows the new font, so callers copy
    // it at once instead of keeping it.
    static QFont source;
    static QFont bold;
    static bool valid = false;
    if (!valid || !(font == source)) {
        source = font;
        bold = font;
        bold.setBold(true);
        valid = true;
    }
    return bold;
}

// Rows count from 0: row 0 is white, row 1 striped, row 2 white again.
const QColor &rowStripe(int row)
{
    return (row % 2) ? kStripe : kWhite;
}

// Draws a centred check indicator alone, no text. `opt` is already initialised.
void paintCheckCell(QPainter *painter, QStyleOptionViewItem &opt)
{
    QStyle *style = styleOf(opt);
    // The three flags exclude each other, so whatever the option brought along is cleared before
    // the one matching checkState is set.
    opt.state &= ~(QStyle::State_Off | QStyle::State_NoChange | QStyle::State_On);
    switch (opt.checkState) {
    case Qt::Unchecked:
        opt.state |= QStyle::State_Off;
        break;
    case Qt::PartiallyChecked:
        opt.state |= QStyle::State_NoChange;
        break;
    case Qt::Checked:
        opt.state |= QStyle::State_On;
        break;
    }
    // Only the size of this rectangle is used; the style's own position, beside the text, gives
    // way to the centre of the cell.
    QRect ind = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    // Copied because the next statement overwrites opt.rect, from which the cell is taken.
    const QRect cell = opt.rect;
    opt.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, ind.size() + QSize(2, 2), cell);
    // Keeps the style from drawing a focus mark around the small indicator.
    opt.state &= ~QStyle::State_HasFocus;
    static DerivedPalette white;
    applyDerived(opt.palette, white, [](QPalette &pal) {
        pal.setColor(QPalette::Base, kWhite);
        pal.setColor(QPalette::Button, kWhite);
        pal.setColor(QPalette::Window, kWhite);
    });
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, opt.widget);
}

// Shared toggling of a row check box; returns -1 to refuse, 0 to consume
// without a change, 1 to go on and toggle.
int checkClickDecision(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                       const QModelIndex &index, int checkColumn)
{
    // The model must allow checking and enable the item, and the view must be enabled too;
    // otherwise the event is left to the view's normal handling.
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return -1;
    // A check state in another column does not react here. With checkColumn at -1 no valid index
    // matches, so a table without a check-box column refuses every event.
    if (!index.data(Qt::CheckStateRole).isValid() || index.column() != checkColumn)
        return -1;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The whole cell counts as the target, not just the indicator drawn in its centre.
        if (me->button() != Qt::LeftButton || !option.rect.contains(me->pos()))
            return -1;
        // Press and double-click are swallowed so that the release alone toggles. A double-click
        // arrives as press, release, double-click, release and therefore toggles twice, ending in
        // the state it began with.
        if (event->type() != QEvent::MouseButtonRelease)
            return 0;
        return 1;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return (key == Qt::Key_Space || key == Qt::Key_Select) ? 1 : -1;
    }
    default:
        return -1;
    }
}

// Asks the model for the next check state and returns the model's answer. The stored state is read
// from the index, not from the style option.
bool toggleCheck(QEvent *event, QAbstractItemModel *model, const QModelIndex &index)
{
    qDebug() << "check box toggled, event" << event->type() << "row" << index.row() << "col" << index.column();
    const auto old = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    Qt::CheckState now;
    // A tristate item cycles through the enum values: unchecked 0 to partial 1, partial 1 to
    // checked 2, and (2 + 1) % 3 back to 0. Other items have two states, and a partial one becomes
    // checked.
    if (model->flags(index) & Qt::ItemIsUserTristate)
        now = static_cast<Qt::CheckState>((old + 1) % 3);
    else
        now = (old == Qt::Checked) ? Qt::Unchecked : Qt::Checked;
    return model->setData(index, now, Qt::CheckStateRole);
}

// The icon is created on the first call and then shared. Being local to the function, it is not
// built while the library loads, when no application object need exist yet.
const QIcon &dragIcon()
{
    static const QIcon icon(QStringLiteral(":/image/drag-handle_black.png"));
    return icon;
}

const QIcon &deleteIcon()
{
    static const QIcon icon(QStringLiteral(":/image/login_close_black.png"));
    return icon;
}

} // namespace

// ---------------------------------------------------------------- MyItemDelegate

void MyItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // Fills the copy with the model's text, icon, check state and feature flags; the tests below
    // depend on these, and the caller's option stays untouched.
    initStyleOption(&opt, index);
    QStyle *style = styleOf(opt);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    const int col = index.column();
    // The cases exclude each other and the first match wins: check box, icon, button pair, number
    // field, then the default drawing. A check indicator in some other column falls through to the
    // later cases.
    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator) && col == checkboxColumn) {
        paintCheckCell(painter, opt);
        return;
    }

    // A cell with an icon shows the icon only; the return leaves out any display text.
    if (opt.features & QStyleOptionViewItem::HasDecoration) {
        const QRect deco = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget);
        // The model's alignment places the icon in the cell. If the role has no value this is 0,
        // which puts the icon at the top on the leading side.
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QRect r = QStyle::alignedRect(opt.direction, align, deco.size(), opt.rect);
        QIcon::Mode mode = QIcon::Normal;
        if (!(opt.state & QStyle::State_Enabled))
            mode = QIcon::Disabled;
        else if (opt.state & QStyle::State_Selected)
            mode = QIcon::Selected;
        const QIcon::State state = (opt.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
        opt.icon.paint(painter, r, Qt::AlignCenter, mode, state);
        return;
    }

    if (col == buttonColumn) {
        // Splits the cell into two halves with a one-pixel margin. For a width of 60 the left
        // button covers offsets 1 to 28 and the right one 31 to 58, leaving two pixels between
        // them.
        const int w = opt.rect.width();
        QStyleOptionButton left;
        if (opt.widget)
            left.initFrom(opt.widget);
        left.features = QStyleOptionButton::Flat;
        // Replaces the state taken from the widget with that of the cell, and adds Enabled so that
        // the icons are not greyed in a disabled row.
        left.state = opt.state | QStyle::State_Enabled;
        left.iconSize = QSize(20, 20);
        // Copied after the common settings and before rectangle and icon, which differ between the
        // two.
        QStyleOptionButton right = left;
        left.rect = opt.rect.adjusted(1, 1, -(w / 2) - 1, -1);
        left.icon = dragIcon();
        right.rect = opt.rect.adjusted(w / 2 + 1, 1, -1, -1);
        right.icon = deleteIcon();
        style->drawControl(QStyle::CE_PushButton, &left, painter, nullptr);
        style->drawControl(QStyle::CE_PushButton, &right, painter, nullptr);
        return;
    }

    if (spinBoxColumns.contains(col) || doubleSpinBoxColumns.contains(col) || moneyColumns.contains(col)) {
        // Draws a line-edit frame around the cell so that it looks like an input field even while
        // no editor is open.
        QStyleOptionViewItem fresh(option);
        initStyleOption(&fresh, index);
        QStyleOptionFrame frame;
        // The option types differ, so only the common base part is copied: rectangle, state,
        // palette and the like. The frame's own members are set by hand below.
        static_cast<QStyleOption &>(frame) = static_cast<const QStyleOption &>(fresh);
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, painter, fresh.widget);
        // Starts again from the caller's option, since the base paint() runs initStyleOption()
        // itself. The frame comes first so that the text lies on top of it.
        QStyleOptionViewItem bold(option);
        bold.font = boldOf(option.font);
        QStyledItemDelegate::paint(painter, bold, index);
        return;
    }

    QStyledItemDelegate::paint(painter, option, index);
}

// A null editor makes the view open none, so cells stay read-only until a derived class overrides
// this.
QWidget *MyItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}

void MyItemDelegate::setEditorData(QWidget *, const QModelIndex &) const {}

void MyItemDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}

void MyItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

bool MyItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    // False lets the view go on with the event, for example to start editing; true ends its
    // handling here.
    const int d = checkClickDecision(event, model, option, index, checkboxColumn);
    if (d < 0)
        return false;
    if (d == 0)
        return true;
    const bool ok = toggleCheck(event, model, index);
    // Sent once setData() has returned, whatever it answered, so a receiver should read the state
    // from the model.
    emit signalItemDelegateMouseReleaseCheckStateChanged();
    return ok;
}

// ------------------------------------------- MyItemDelegateWithSpinBoxandDoubleSpinBox

QWidget *MyItemDelegateWithSpinBoxandDoubleSpinBox::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                                 const QModelIndex &index) const
{
    // Both the delegate's switch and the item's own flag must allow editing. The column sets then
    // pick the kind of field, and a column in none of them gets no editor.
    if (!isEditModeEnabled || !(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    const int col = index.column();
    if (spinBoxColumns.contains(col)) {
        auto *box = fieldOfColumn(new PriceBox(parent), index);
        box->setDecimals(0);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setRange(0, 999999999);
        // The display text has to be a plain number: text that does not convert, such as one with
        // thousands separators, opens as 0.
        box->setValue(index.data(Qt::DisplayRole).toInt());
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return box;
    }
    // Both kinds share one editor and differ in limit and decimals: two for money, three for the
    // rest. A column listed in both sets is treated as money.
    if (doubleSpinBoxColumns.contains(col) || moneyColumns.contains(col)) {
        const bool money = moneyColumns.contains(col);
        auto *box = fieldOfColumn(new PriceBox(parent), index);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMinimum(0);
        box->setMaximum(money ? 999999999.99 : 99999999.9999);
        box->setDecimals(money ? 2 : 3);
        // Set after range and decimals, because a Qt double spin box clamps and rounds on
        // setValue(). With the defaults of 99.99 and two decimals, 1500.125 would open as 99.99.
        box->setValue(index.data(Qt::DisplayRole).toDouble());
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return box;
    }
    return nullptr;
}

// createEditor() has already loaded the value. The view also calls this when the cell's data
// changes while the editor is open, so the empty body keeps a model update from overwriting what
// the user is typing.
void MyItemDelegateWithSpinBoxandDoubleSpinBox::setEditorData(QWidget *, const QModelIndex &) const {}

void MyItemDelegateWithSpinBoxandDoubleSpinBox::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                             const QModelIndex &index) const
{
    const int col = index.column();
    // An entry the editor could not take leaves the cell as it was, and says so.
    auto *box = qobject_cast<PriceBox *>(editor);
    // Must come first: it also catches a null box, which the lines below dereference.
    if (refuseEntry(box))
        return;
    // Tests the sets in the same order as createEditor(), so an entry is written back by the rule
    // its editor was built with. Text goes in under DisplayRole, which the model has to accept for
    // writing.
    if (spinBoxColumns.contains(col)) {
        model->setData(index, QString::number(box->entryVolume()), Qt::DisplayRole);
    } else if (doubleSpinBoxColumns.contains(col) || moneyColumns.contains(col)) {
        // Fixed notation with the editor's decimals: 'g' would turn 1234567.891 into 1.23457e+06.
        model->setData(index, QString::number(box->value(), 'f', box->decimals()), Qt::DisplayRole);
    } else {
        return;
    }
    // Qt declares this method const while signals are not, hence the cast. It is emitted after
    // setData(), so a receiver can already read the new value from the index.
    emit const_cast<MyItemDelegateWithSpinBoxandDoubleSpinBox *>(this)->signalValueChanged(index);
}

bool MyItemDelegateWithSpinBoxandDoubleSpinBox::refuseEntry(const PriceBox *box) const
{
    // With a foreign or missing editor there is no entry to report, so it is refused without a
    // signal.
    if (!box)
        return true;
    // An empty refusal text means that the entry was accepted; otherwise the text itself is the
    // message.
    const QString refusal = boxEntryRefusal(box);
    if (refusal.isEmpty())
        return false;
    emit const_cast<MyItemDelegateWithSpinBoxandDoubleSpinBox *>(this)->signalEditorFailed(refusal);
    return true;
}

// ------------------------------------------------- BatchCollateralTransferItemDelegate

void BatchCollateralTransferItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                                       const QModelIndex &index) const
{
    // An entry the editor could not take is not handed on, and says so.
    auto *box = qobject_cast<PriceBox *>(editor);
    if (refuseEntry(box))
        return;
    // The model is not written here. Index and value go out by signal, and the cell changes only
    // if a receiver stores the value.
    const double v = box->entryValue();
    emit const_cast<BatchCollateralTransferItemDelegate *>(this)->signalDoubleValueChanged(index, v);
}

// Makes the shown column with id 5 a whole-number column. The list holds data columns only, so a
// check-box column at or before position i moves the view column one to the right: with the check
// box at 0, position 3 becomes column 4; without one it stays 3.
void BatchCollateralTransferItemDelegate::UpdateColumn(QList<ColProperty *> shown)
{
    for (int i = 0; i < shown.size(); ++i) {
        if (!shown[i] || shown[i]->id != 5)
            continue;
        const int s = (checkboxColumn >= 0 && checkboxColumn <= i) ? 1 : 0;
        spinBoxColumns.insert(i + s);
    }
}

// ------------------------------------------------------------ BasketListItemDelegate

QWidget *BasketListItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &index) const
{
    if (!isEditModeEnabled || !(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    auto *edit = new QLineEdit(parent);
    edit->setText(index.data(Qt::DisplayRole).toString().trimmed());
    return edit;
}

// The line edit got its text in createEditor(), so there is nothing to load.
void BasketListItemDelegate::setEditorData(QWidget *, const QModelIndex &) const {}

void BasketListItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    auto *self = const_cast<BasketListItemDelegate *>(this);
    // Blanks around the name go, as the cell shows; control characters stay
    // for the check to refuse, never dropped unseen.
    const QString name = trimBasketName(edit->text());
    // Tested apart from the general check to give an empty name its own message. Each refusal
    // returns before setData(), so the old name stays.
    if (name.isEmpty()) {
        emit self->signalEditorFailed(QStringLiteral("篮子名称不能为空，请重新输入"));
        return;
    }
    if (const QString problem = basketNameProblem(name); !problem.isEmpty()) {
        emit self->signalEditorFailed(problem);
        return;
    }
    // Compares with all sibling rows. The edited row is skipped, otherwise confirming an unchanged
    // name would be refused as its own duplicate.
    const int rows = model->rowCount(index.parent());
    for (int r = 0; r < rows; ++r) {
        if (r == index.row())
            continue;
        // Names are read from column 2 whichever column was edited. The other name is trimmed too,
        // so "A " in another row blocks "A"; the comparison is case-sensitive, so "a" does not.
        const QString other = model->index(r, 2, index.parent()).data(Qt::DisplayRole).toString().trimmed();
        if (other == name) {
            emit self->signalEditorFailed(QStringLiteral("该篮子名称【") + name + QStringLiteral("】已存在，请重新输入"));
            return;
        }
    }
    model->setData(index, name, Qt::DisplayRole);
    emit self->signalValueChanged(index);
}

// ------------------------------------------------------------------ OrderItemDelegate

namespace {

// Maps an order table's name to the id of its direction column, or -1 if the table has none known
// here. The result is an id from ColProperty, not a position; UpdateColumn() turns it into one. A
// new order table needs an entry here to get its colours.
int orderDirectionId(const QString &th)
{
    static const QStringList id3 = {QStringLiteral("THStockOrder"), QStringLiteral("THCreditOrder"),
                                    QStringLiteral("THSOptionOrder")};
    static const QStringList id4 = {
        QStringLiteral("THStrategyStockOrder"), QStringLiteral("THStrategyCreditOrder"),
        QStringLiteral("THCompCondStockOrder"), QStringLiteral("THCompCondCreditOrder"),
        QStringLiteral("THSchedOrdStockOrder"), QStringLiteral("THSchedOrdCreditOrder"),
        QStringLiteral("THGridOrdStockOrder"),  QStringLiteral("THGridOrdCreditOrder")};
    if (id3.contains(th))
        return 3;
    if (id4.contains(th))
        return 4;
    if (th == QLatin1String("THIcebergOrder"))
        return 5;
    return -1;
}

// The same lookup for trade tables, where the id also depends on the level of detail: 3 for detail
// tables, 2 for summaries.
int tradeDirectionId(const QString &th)
{
    static const QStringList id3 = {QStringLiteral("THStockTradeDetail"), QStringLiteral("THCreditTradeDetail")};
    static const QStringList id2 = {QStringLiteral("THStockTradeSummary"), QStringLiteral("THCreditTradeSummary")};
    static const QStringList id4 = {
        QStringLiteral("THStrategyStockTrade"), QStringLiteral("THStrategyCreditTrade"),
        QStringLiteral("THCompCondStockTrade"), QStringLiteral("THCompCondCreditTrade"),
        QStringLiteral("THSchedOrdStockTrade"), QStringLiteral("THSchedOrdCreditTrade"),
        QStringLiteral("THGridOrdStockTrade"),  QStringLiteral("THGridOrdCreditTrade")};
    if (id3.contains(th))
        return 3;
    if (id2.contains(th))
        return 2;
    if (id4.contains(th))
        return 4;
    if (th == QLatin1String("THIcebergTrade"))
        return 5;
    return -1;
}

// Returns a pointer to one of the file's constants, never owned by the caller. Null means a code
// without a colour, and the caller falls back to the row stripe.
const QColor *directionBackground(char code)
{
    switch (code) {
    case '0': case '2': case '5': case '8': case 'f': case 'i': case 'l':
        return &kBuyBg;
    case '1': case '3': case '6': case '9': case 'j': case 'k': case 'u':
        return &kSellBg;
    default:
        return nullptr;
    }
}

} // namespace

void OrderItemDelegate::UpdateColumn(QList<ColProperty *> shown)
{
    columns = std::move(shown);
    // Reset first, so that a table without a direction column, or one where it is hidden, does not
    // keep the previous position.
    directionColumn = -1;
    const int want = orderDirectionId(thName);
    if (want < 0)
        return;
    for (int i = 0; i < columns.size(); ++i) {
        // Turns the list position into a view column. For THStockOrder the id is 3; found at
        // position 1 with a check-box column in front, it gives column 2. The offset is read now,
        // so it must be set before this call. Null entries are skipped.
        if (columns[i] && columns[i]->id == want)
            directionColumn = i + checkboxOffset;
    }
}

void OrderItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = styleOf(opt);
    const int col = index.column();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator) && col == colCheckbox) {
        // The check box sits on white even in a selected row.
        painter->fillRect(opt.rect, kWhite);
        paintCheckCell(painter, opt);
        return;
    }

    QStyleOptionViewItem base(option);
    setSelectionColours(base);
    // Only columns backed by the list get a background; the check-box column in front and anything
    // past the end are left out.
    if (col >= checkboxOffset && col < checkboxOffset + columns.size()) {
        const QColor *bg = nullptr;
        // The direction code is stored in UserRole as a number, of which the low byte is the
        // character: 49 is '1' and gives the sell colour.
        if (col == directionColumn)
            bg = directionBackground(static_cast<char>(index.data(Qt::UserRole).toInt() & 0xFF));
        // Filled before the base class paints, so that the text ends up on top.
        painter->fillRect(option.rect, bg ? *bg : rowStripe(index.row()));
    }
    QStyledItemDelegate::paint(painter, base, index);
}

bool OrderItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    // Same course as in MyItemDelegate, but with the column given by setColCheckbox() and this
    // class's own signal.
    const int d = checkClickDecision(event, model, option, index, colCheckbox);
    if (d < 0)
        return false;
    if (d == 0)
        return true;
    const bool ok = toggleCheck(event, model, index);
    emit signalCkbClicked();
    return ok;
}

// ------------------------------------------------------------------ TradeItemDelegate

void TradeItemDelegate::UpdateColumn(QList<ColProperty *> shown)
{
    columns = std::move(shown);
    directionColumn = -1;
    // Looked up from the current table name, so a changed name takes effect with the next call of
    // this method.
    const int want = tradeDirectionId(thName);
    if (want < 0)
        return;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i] && columns[i]->id == want) {
            // The list position is used as the view column directly: unlike the order tables,
            // there is no check-box offset here.
            directionColumn = i;
            break;
        }
    }
}

void TradeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    setSelectionColours(opt);
    const int col = index.column();
    if (col < columns.size()) {
        if (col == directionColumn) {
            static const QChar sell(0x5356); // 卖
            static const QChar reverse(0x9006); // 逆
            const QString text = index.data(Qt::DisplayRole).toString();
            // Decided by the displayed text, not by a code. Text containing either character gets
            // the sell colour; everything else, an empty text included, gets the buy colour.
            const bool sellSide = text.contains(sell) || text.contains(reverse);
            painter->fillRect(opt.rect, sellSide ? kSellBg : kBuyBg);
        } else {
            painter->fillRect(opt.rect, rowStripe(index.row()));
        }
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

// --------------------------------------------------------------- PositionItemDelegate

namespace {

// Unscoped on purpose of use as an int: the header stores the kind as a plain int, whose initial 0
// equals PosNone.
enum PositionTable { PosNone = 0, PosStock, PosCredit, PosOptionB, PosOptionN };

// How a cell's text colour is found: from the sign of its value, from the negated value, or from a
// price compared with a second value.
enum PositionColour { ColourNone, ColourSign, ColourNegSign, ColourPrice };

int positionTableKind(const QString &th)
{
    if (th == QLatin1String("THStockPosition") || th == QLatin1String("THStockCIPosition"))
        return PosStock;
    if (th == QLatin1String("THCreditPosition") || th == QLatin1String("THCreditCIPosition"))
        return PosCredit;
    if (th == QLatin1String("THSOptionBPosition"))
        return PosOptionB;
    if (th == QLatin1String("THSOptionNPosition"))
        return PosOptionN;
    return PosNone;
}

// Ids have a meaning only together with the table kind: id 3 follows the sign in the stock table
// but the negated sign in PosOptionB. Both rolesShown() and paint() ask here, so they agree on the
// rule for a column.
PositionColour positionColour(int kind, int id)
{
    switch (kind) {
    case PosStock:
        if (id == 3 || id == 10 || id == 23)
            return ColourSign;
        if (id == 9)
            return ColourPrice;
        break;
    case PosCredit:
        if (id == 8 || id == 10)
            return ColourSign;
        if (id == 7)
            return ColourPrice;
        break;
    case PosOptionB:
        if (id == 11)
            return ColourSign;
        if (id == 2 || id == 3)
            return ColourNegSign;
        if (id == 8)
            return ColourPrice;
        break;
    case PosOptionN:
        if (id == 4 || id == 20 || id == 21)
            return ColourSign;
        if (id == 2)
            return ColourNegSign;
        if (id == 15)
            return ColourPrice;
        break;
    default:
        break;
    }
    return ColourNone;
}

} // namespace

PositionItemDelegate::PositionItemDelegate(QString thName, QObject *parent)
    : QStyledItemDelegate(parent), thName(std::move(thName))
{
    // this-> is essential: the plain name is the parameter, which has already been moved from.
    tableKind = positionTableKind(this->thName);
}

// Name and kind must change together, since painting looks only at the kind.
void PositionItemDelegate::setTHName(QString name)
{
    thName = std::move(name);
    tableKind = positionTableKind(thName);
}

void PositionItemDelegate::UpdateColumn(QList<ColProperty *> shown)
{
    columns = std::move(shown);
}

// Has to match what paint() reads. In THStockPosition a column with id 9 follows the price rule
// and so lists the text, UserRole and UserRole + 2; a rule that reads a further role must add it
// here.
QVector<int> PositionItemDelegate::rolesShown(int column) const
{
    const PositionColour how = (column >= 0 && column < columns.size() && columns[column])
                                   ? positionColour(tableKind, columns[column]->id)
                                   : ColourNone;
    switch (how) {
    case ColourSign:
    case ColourNegSign:
        return {Qt::DisplayRole, Qt::UserRole};
    case ColourPrice:
        return {Qt::DisplayRole, Qt::UserRole, Qt::UserRole + 2};
    case ColourNone:
        break;
    }
    return {Qt::DisplayRole};
}

void PositionItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    const int col = index.column();
    // A column outside the list, or a null entry, is drawn without a value colour instead of being
    // dereferenced.
    const PositionColour how = (col >= 0 && col < columns.size() && columns[col])
                                   ? positionColour(tableKind, columns[col]->id)
                                   : ColourNone;
    switch (how) {
    case ColourSign:
        setSelectionAndTextColour(opt, Util::getUpdownForecolor(index.data(Qt::UserRole).toDouble()));
        break;
    case ColourNegSign:
        // The negation swaps the two directions: a value of 250 is coloured as -250 would be.
        setSelectionAndTextColour(opt, Util::getUpdownForecolor(-index.data(Qt::UserRole).toDouble()));
        break;
    case ColourPrice:
        setSelectionAndTextColour(opt, Util::getPriceForecolor(index.data(Qt::UserRole).toDouble(),
                                                                index.data(Qt::UserRole + 2).toDouble()));
        break;
    case ColourNone:
        setSelectionColours(opt);
        break;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

// ------------------------------------------------------ Market and operation-log cells

void MarketItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // A selected cell is drawn with the highlight colours, so these are replaced with the model's
    // own background and foreground.
    opt.palette.setColor(QPalette::Highlight, index.data(Qt::BackgroundRole).value<QColor>());
    opt.palette.setColor(QPalette::HighlightedText, index.data(Qt::ForegroundRole).value<QColor>());
    QStyledItemDelegate::paint(painter, opt, index);
}

void OperationLogItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    setSelectionColours(opt);
    // Covers the cell in plain white, without row stripes, before the base class draws the text.
    painter->fillRect(opt.rect, kWhite);
    QStyledItemDelegate::paint(painter, opt, index);
}

} // namespace LOZ_SC_Space
