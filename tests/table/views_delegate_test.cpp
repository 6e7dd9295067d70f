/*
 * Drives the table cell delegates directly and checks what they leave behind in the model, in
 * their signals and in cells painted to an image. UpdateColumn turns the ids of the shown columns
 * into column numbers, and for the order, trade, position and batch collateral delegates those
 * numbers decide which cells are coloured or editable, so it is called before a cell is painted or
 * an editor opened. Editing runs from createEditor through a changed editor to setModelData, which
 * ends in a written cell, a value handed to the owner or a refusal signal. The tests share only
 * the constants and helpers below; models, delegates and spies are built anew in each test.
 */
#include "table/MyItemDelegate.h"
#include "table/PriceBox.h"
#include "table/TableHeader.h"
#include "views_support.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>
#include <vector>

using namespace LOZ_SC_Space;
using viewstest::countColour;
using viewstest::paintCell;

namespace {

// The cell backgrounds and text colours expected from the delegates. They repeat the delegates'
// own colours by value, so a change of a colour there has to be made here as well.
const QColor kBuy(255, 206, 206);
const QColor kSell(203, 255, 185);
const QColor kStripe(254, 249, 228);
const QColor kWhite(255, 255, 255);
const QColor kSelected(228, 90, 43);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 150, 0);

// Shown columns built from plain ids; owns the records.
struct Columns
{
    // The list holds bare pointers into this store, so it is usable only while the Columns object
    // lives. Holding each record by unique_ptr keeps its address fixed when the vector grows.
    std::vector<std::unique_ptr<ColProperty>> store;
    QList<ColProperty *> list;
    // The position of an id in the braces is its position among the shown columns: {1, 5, 2} puts
    // id 5 at index 1. The same id may appear twice and then gets two separate records.
    explicit Columns(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            store.push_back(std::make_unique<ColProperty>());
            store.back()->id = id;
            list << store.back().get();
        }
    }
};

QStyleOptionViewItem enabledOption(const QRect &rect)
{
    // A fresh option has no state flags at all, so the enabled flag is set by hand to present the
    // cell as one that accepts input.
    QStyleOptionViewItem opt;
    opt.rect = rect;
    opt.state = QStyle::State_Enabled;
    return opt;
}

// Majority colour of a cell away from its text: the left 4 pixel columns.
QColor edgeColour(const QImage &img)
{
    // One pixel, 2 from the left edge and half way down, stands for the whole background. That
    // works as long as the cell's text or indicator begins further to the right.
    return img.pixelColor(2, img.height() / 2);
}

} // namespace

TEST(ItemDelegate, DefaultsAndColumnSetsOfTheEditingFamily)
{
    MyItemDelegate plain;
    EXPECT_TRUE(plain.getIsEditModeEnabled());
    // -1 stands for "no such column" here and in the constructors' column arguments.
    EXPECT_EQ(plain.getCheckboxColumn(), -1);
    EXPECT_EQ(plain.getButtonColumn(), -1);
    EXPECT_TRUE(plain.getSpinBoxColumns().isEmpty());
    EXPECT_TRUE(plain.getDoubleSpinBoxColumns().isEmpty());

    // The two numbers are the check-box column and the button column, as the getters below
    // confirm. The spin-box columns are not passed in: each of these list delegates brings its own
    // set.
    BasketSettingSecurityListItemDelegate basket(nullptr, 0, 8);
    EXPECT_EQ(basket.getCheckboxColumn(), 0);
    EXPECT_EQ(basket.getButtonColumn(), 8);
    EXPECT_EQ(basket.getSpinBoxColumns(), (QSet<int>{4, 5, 6}));
    EXPECT_EQ(basket.getDoubleSpinBoxColumns(), QSet<int>{7});
    CCSecurityListItemDelegate cc;
    IBSecurityListItemDelegate ib;
    EXPECT_EQ(cc.getSpinBoxColumns(), (QSet<int>{6, 7}));
    EXPECT_EQ(ib.getDoubleSpinBoxColumns(), QSet<int>{8});
    EXPECT_EQ(ib.getSpinBoxColumns(), QSet<int>{7});
    EXPECT_EQ(ib.getMoneyColumns(), QSet<int>{6}) << "the estimate, to the fen";
    EXPECT_TRUE(cc.getMoneyColumns().isEmpty());

    // The base column update changes nothing.
    Columns cols{5, 5, 1};
    // The ids include 5 twice, the id that moves the spin columns of the batch collateral delegate
    // in the next test. An unchanged set therefore shows that this delegate takes no notice of the
    // list.
    basket.UpdateColumn(cols.list);
    EXPECT_EQ(basket.getSpinBoxColumns(), (QSet<int>{4, 5, 6}));
}

// The spin columns are the places of id 5 in the list, moved right by one when the check-box
// column lies at or before that place. With check box 3 and ids {5, 1, 2, 5}, the first 5 is at 0
// and stays there, while the second is at 3 and becomes 4. A list without id 5 gives an empty set.
TEST(ItemDelegate, BatchCollateralSpinColumnsFollowColumnIdFive)
{
    struct Case { int checkboxColumn; std::initializer_list<int> ids; QSet<int> spin; };
    const Case cases[] = {
        {-1, {1, 5, 2}, {1}},
        {0, {1, 5, 2}, {2}},       // check-box column before it shifts by one
        {3, {5, 1, 2, 5}, {0, 4}}, // check-box column after the first one shifts only the later one
        {0, {1, 2}, {}},
    };
    for (const Case &c : cases) {
        // A new delegate for each case, so that columns found in one case cannot make the next one
        // pass.
        BatchCollateralTransferItemDelegate d(nullptr, c.checkboxColumn, -1);
        Columns cols(c.ids);
        d.UpdateColumn(cols.list);
        EXPECT_EQ(d.getSpinBoxColumns(), c.spin) << "checkbox " << c.checkboxColumn;
    }
}

TEST(ItemDelegate, CheckBoxToggling)
{
    QStandardItemModel model(1, 3);
    auto *item = new QStandardItem;
    // The model takes ownership of the item, but the pointer stays valid while the item is in the
    // model, which lets the test read and change the state without going through the delegate.
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    model.setItem(0, 0, item);
    auto *plainItem = new QStandardItem(QStringLiteral("x")); // no check state at all
    model.setItem(0, 1, plainItem);
    MyItemDelegate d(nullptr, 0, -1);
    QSignalSpy spy(&d, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged);
    const QStyleOptionViewItem opt = enabledOption(QRect(0, 0, 50, 20));
    const QModelIndex idx = model.index(0, 0);

    // The default position (40, 10) is near the right end of the 50 pixel wide cell, so a toggle
    // there shows that the click need not fall at the cell's left side or centre. The result is
    // the delegate's own answer: true means that it consumed the event.
    auto mouse = [&](QEvent::Type t, Qt::MouseButton b, QPoint pos = QPoint(40, 10)) {
        QMouseEvent e(t, pos, b, b, Qt::NoModifier);
        return d.editorEvent(&e, &model, opt, idx);
    };
    // Press and double click are swallowed without a change; the release toggles.
    EXPECT_TRUE(mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    // A double click arrives as press, release, double click, release. Since only releases toggle,
    // the second release brings the state back to unchecked, and the signal count is 2, one for
    // each toggle.
    EXPECT_TRUE(mouse(QEvent::MouseButtonDblClick, Qt::LeftButton));
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_EQ(spy.count(), 2);

    // Refusals: right button, outside the cell, another key, another column, no check state.
    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(80, 10)));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(d.editorEvent(&enter, &model, opt, idx));
    QMouseEvent rel(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The same release is refused for two different reasons: here the cell is not in the
    // delegate's check-box column, while for onCol1 the column is right but the item carries no
    // check state.
    EXPECT_FALSE(d.editorEvent(&rel, &model, opt, model.index(0, 1)));
    MyItemDelegate onCol1(nullptr, 1, -1);
    EXPECT_FALSE(onCol1.editorEvent(&rel, &model, opt, model.index(0, 1)));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_EQ(spy.count(), 2);

    // Space toggles; a disabled item is refused.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(d.editorEvent(&space, &model, opt, idx));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    // Without the enabled flag on the item the key is refused even though the option still says
    // enabled, so the item's own flags count too. It is enabled again for the tristate steps that
    // follow.
    item->setEnabled(false);
    EXPECT_FALSE(d.editorEvent(&space, &model, opt, idx));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    item->setEnabled(true);

    // A tristate item cycles through all three states.
    item->setUserTristate(true);
    item->setCheckState(Qt::Unchecked);
    // The order follows the numeric values of Qt::CheckState: 0 unchecked, 1 partially checked, 2
    // checked, then back to 0. A two-state item skips the middle value, as the toggles above show.
    const Qt::CheckState cycle[] = {Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked};
    for (Qt::CheckState want : cycle) {
        EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton));
        EXPECT_EQ(item->checkState(), want);
    }
}

// Follows a value from the cell into the editor and back. Column 4 is one of the basket delegate's
// whole-number columns and column 7 its price column, and the header titles are set because the
// refusal messages are built from them.
TEST(ItemDelegate, NumericEditorsOpenOnlyWhenAllowedAndWriteFixedNotation)
{
    QStandardItemModel model(1, 9);
    model.setItem(0, 4, new QStandardItem(QStringLiteral("120")));
    model.setItem(0, 7, new QStandardItem(QStringLiteral("12.5")));
    model.setItem(0, 2, new QStandardItem(QStringLiteral("abc")));
    model.setHeaderData(4, Qt::Horizontal, QStringLiteral("委托数量"));
    model.setHeaderData(7, Qt::Horizontal, QStringLiteral("限定价格(元)"));
    BasketSettingSecurityListItemDelegate d(nullptr, 0, 8);
    QSignalSpy changed(&d, &MyItemDelegate::signalValueChanged);
    QWidget parent;
    const QStyleOptionViewItem opt;

    // The test owns the editor through the unique_ptr although it also has a parent. The parent
    // widget is declared earlier and so destroyed later, and an editor deleted first takes itself
    // off its parent's child list, so nothing is deleted twice.
    std::unique_ptr<QWidget> spin(d.createEditor(&parent, opt, model.index(0, 4)));
    auto *sb = qobject_cast<PriceBox *>(spin.get());
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->decimals(), 0);
    EXPECT_EQ(sb->value(), 120);
    EXPECT_EQ(sb->maximum(), 999999999);
    EXPECT_EQ(sb->buttonSymbols(), QAbstractSpinBox::NoButtons);
    sb->setValue(3400);
    d.setModelData(sb, &model, model.index(0, 4));
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("3400"));

    std::unique_ptr<QWidget> dspin(d.createEditor(&parent, opt, model.index(0, 7)));
    auto *db = qobject_cast<PriceBox *>(dspin.get());
    ASSERT_NE(db, nullptr);
    EXPECT_DOUBLE_EQ(db->value(), 12.5);
    EXPECT_EQ(db->decimals(), 3);
    // The written text has three decimals and no exponent or grouping: 0.5 becomes "0.500" and
    // 1234567.891 stays in full. 1e9 comes back as 100000000.000, because the editor limits the
    // value to its maximum before it is written.
    const struct { double v; const char *text; } writes[] = {
        {1234567.891, "1234567.891"}, {12.345, "12.345"}, {1e9, "100000000.000"}, {0.5, "0.500"}};
    for (const auto &w : writes) {
        db->setValue(w.v);
        d.setModelData(db, &model, model.index(0, 7));
        EXPECT_EQ(model.index(0, 7).data().toString(), QString::fromLatin1(w.text)) << w.v;
    }
    // One write from the whole-number editor and four from the price editor. The same count is
    // expected again after the refused texts, which shows that a refusal reports no change.
    EXPECT_EQ(changed.count(), 5);
    // A text an editor could not take leaves the cell as it was, and is named
    // with its column's title, without the unit.
    QSignalSpy failed(&d, &MyItemDelegate::signalEditorFailed);
    for (const char *typed : {"1e3", "1,5", "-1", "0.0001", ""}) {
        const auto refusal = [typed](const char *field) {
            return *typed ? QStringLiteral("%1“%2”无效，请重新输入！").arg(QString::fromUtf8(field), QLatin1String(typed))
                          : QStringLiteral("%1不能为空，请重新输入！").arg(QString::fromUtf8(field));
        };
        failed.clear();
        // QLineEdit::setText does not ask the validator, so texts that could not be typed still
        // reach setModelData, and the refusal there is what gets tested. "1e3" would be a number
        // to an ordinary parser, and "0.0001" has more decimals than the price column's three;
        // both are refused, not converted or rounded.
        db->lineEdit()->setText(QString::fromLatin1(typed));
        d.setModelData(db, &model, model.index(0, 7));
        EXPECT_EQ(model.index(0, 7).data().toString(), QStringLiteral("0.500")) << typed;
        sb->lineEdit()->setText(QString::fromLatin1(typed));
        d.setModelData(sb, &model, model.index(0, 4));
        EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("3400")) << typed;
        ASSERT_EQ(failed.count(), 2) << typed;
        // The header "限定价格(元)" appears in the message as "限定价格": the unit in brackets is cut off.
        // The whole-number column has no unit and its title is used as it stands. An empty text
        // gets its own wording, since there is nothing to quote.
        EXPECT_EQ(failed.at(0).at(0).toString(), refusal("限定价格"));
        EXPECT_EQ(failed.at(1).at(0).toString(), refusal("委托数量"));
    }
    EXPECT_EQ(changed.count(), 5);

    // No editor for other columns, for read-only cells, or with edit mode off.
    EXPECT_EQ(d.createEditor(&parent, opt, model.index(0, 2)), nullptr);
    model.item(0, 4)->setEditable(false);
    EXPECT_EQ(d.createEditor(&parent, opt, model.index(0, 4)), nullptr);
    // Column 7 opened an editor earlier in this test and its item is still editable, so the null
    // result comes from the edit mode alone.
    d.setIsEditModeEnabled(false);
    EXPECT_EQ(d.createEditor(&parent, opt, model.index(0, 7)), nullptr);
    // The plain delegate never edits.
    MyItemDelegate plain;
    EXPECT_EQ(plain.createEditor(&parent, opt, model.index(0, 7)), nullptr);
}

// Unlike the basket delegate, this one does not write to the model: an accepted value goes out by
// signal and the cell keeps its 100 until a receiver applies it. A refused text sends the failure
// signal and no value.
TEST(ItemDelegate, BatchCollateralHandsTheValueToItsOwner)
{
    QStandardItemModel model(1, 3);
    model.setItem(0, 1, new QStandardItem(QStringLiteral("100")));
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("划转数量"));
    BatchCollateralTransferItemDelegate d(nullptr, -1, -1);
    Columns cols{0, 5};
    // Needed before createEditor: id 5 at index 1, with no check-box column to shift it, makes
    // column 1 the editable one.
    d.UpdateColumn(cols.list);
    QSignalSpy spy(&d, &MyItemDelegate::signalDoubleValueChanged);
    QSignalSpy failed(&d, &MyItemDelegate::signalEditorFailed);
    QWidget parent;
    std::unique_ptr<QWidget> ed(d.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 1)));
    auto *sb = qobject_cast<PriceBox *>(ed.get());
    ASSERT_NE(sb, nullptr);
    sb->lineEdit()->setText(QStringLiteral("1e3"));
    d.setModelData(sb, &model, model.index(0, 1));
    EXPECT_EQ(spy.count(), 0) << "an entry not taken is not handed on";
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("划转数量“1e3”无效，请重新输入！"));
    sb->setValue(700);
    d.setModelData(sb, &model, model.index(0, 1));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("100")); // the owner applies it
    ASSERT_EQ(spy.count(), 1);
    // The second signal argument is the entered value as a double.
    EXPECT_DOUBLE_EQ(spy.at(0).at(1).toDouble(), 700.0);
    EXPECT_EQ(failed.count(), 1);
}

TEST(ItemDelegate, BasketNamesRefuseEmptyDuplicateAndUnstorableNames)
{
    QStandardItemModel model(3, 3);
    model.setItem(0, 2, new QStandardItem(QStringLiteral("alpha")));
    model.setItem(1, 2, new QStandardItem(QStringLiteral(" beta ")));
    model.setItem(2, 2, new QStandardItem(QStringLiteral("gamma")));
    BasketListItemDelegate d(nullptr, 0, -1);
    QSignalSpy failed(&d, &MyItemDelegate::signalEditorFailed);
    QSignalSpy changed(&d, &MyItemDelegate::signalValueChanged);
    QWidget parent;

    std::unique_ptr<QWidget> ed(d.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 2)));
    auto *edit = qobject_cast<QLineEdit *>(ed.get());
    ASSERT_NE(edit, nullptr);
    // The editor opens with the trimmed name, while the cell keeps " beta " until a write is
    // accepted.
    EXPECT_EQ(edit->text(), QStringLiteral("beta"));

    // The cases run in order on the same row and build on each other. Two refusals leave " beta "
    // in place, then "beta" and "delta" are stored, and the last three refusals must leave
    // "delta". Names are trimmed before they are compared, so " alpha  " collides with row 0. A
    // trailing newline is reported as a control character and not trimmed away, although it counts
    // as white space.
    const struct { const char *typed; const char *message; const char *stored; } cases[] = {
        {"   ", "篮子名称不能为空，请重新输入", " beta "},
        {" alpha  ", "该篮子名称【alpha】已存在，请重新输入", " beta "},
        {"beta", nullptr, "beta"}, // its own name is not a duplicate
        {" delta ", nullptr, "delta"},
        // What the basket file could not give back unchanged is refused, not altered.
        {"de\tlta", "篮子名称不能含有控制字符（U+0009）", "delta"},
        {"delta\n", "篮子名称不能含有控制字符（U+000A）", "delta"},
        {"\xE2\x82\xACuro", "篮子名称含有GBK编码以外的字符（\xE2\x82\xAC），请换用其他字符", "delta"},
    };
    for (const auto &c : cases) {
        failed.clear();
        changed.clear();
        edit->setText(QString::fromUtf8(c.typed));
        d.setModelData(edit, &model, model.index(1, 2));
        EXPECT_EQ(model.index(1, 2).data().toString(), QString::fromUtf8(c.stored)) << c.typed;
        // A null message marks an accepted name, which must report one change and no failure; a
        // refused name must do the reverse.
        if (c.message) {
            ASSERT_EQ(failed.count(), 1) << c.typed;
            EXPECT_EQ(failed.at(0).at(0).toString().toStdString(), c.message) << c.typed;
            EXPECT_EQ(changed.count(), 0);
        } else {
            EXPECT_EQ(failed.count(), 0) << c.typed;
            EXPECT_EQ(changed.count(), 1) << c.typed;
        }
    }
    d.setIsEditModeEnabled(false);
    EXPECT_EQ(d.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 2)), nullptr);
}

// The id that means direction depends on the table. THStockOrder uses 3, so {0, 1, 3, 4} gives
// column 2, or 3 once a check-box column stands in front. THStrategyCreditOrder uses 4, so {0, 3,
// 4} also gives 2, and THIcebergOrder uses 5. If the table is unknown or the id is not shown, the
// column is -1.
TEST(ItemDelegate, OrderDirectionColumnFollowsTableAndCheckboxOffset)
{
    struct Case { const char *table; std::initializer_list<int> ids; bool checkbox; int column; };
    const Case cases[] = {
        {"THStockOrder", {0, 1, 3, 4}, false, 2},
        {"THStockOrder", {0, 1, 3, 4}, true, 3},
        {"THSOptionOrder", {3}, false, 0},
        {"THStrategyCreditOrder", {0, 3, 4}, false, 2},
        {"THGridOrdStockOrder", {4, 3}, true, 1},
        {"THIcebergOrder", {4, 5}, false, 1},
        {"THStockOrder", {0, 1, 2}, false, -1},  // direction not shown
        {"THUnknown", {3, 4, 5}, false, -1},      // unknown table
        {"thstockorder", {3}, false, -1},         // ids compare case-sensitively
    };
    for (const Case &c : cases) {
        OrderItemDelegate d(QString::fromLatin1(c.table), nullptr);
        // Set before UpdateColumn, so that the shift for the check-box column is known when the
        // direction column is worked out.
        d.setIsCheckboxEnabled(c.checkbox);
        Columns cols(c.ids);
        d.UpdateColumn(cols.list);
        EXPECT_EQ(d.getDirectionColumn(), c.column) << c.table << " checkbox " << c.checkbox;
    }
}

// The direction cell takes its colour from the code under Qt::UserRole, not from its text. Codes
// on the buy or sell side give the same colour on both rows, while any other code tried here falls
// back to the row stripe, white on row 0 and kStripe on row 1. For 0x100 | '0' the low byte is
// '0', which is a buy.
TEST(ItemDelegate, OrderCellsAreColouredByDirectionCodeAndStripe)
{
    QStandardItemModel model(2, 3);
    QTableView view;
    view.setModel(&model);
    OrderItemDelegate d(QStringLiteral("THStockOrder"), nullptr);
    Columns cols{1, 3, 2};
    d.UpdateColumn(cols.list);
    ASSERT_EQ(d.getDirectionColumn(), 1);

    struct Case { int code; QColor even; QColor odd; };
    const Case cases[] = {
        {'0', kBuy, kBuy}, {'i', kBuy, kBuy}, {'l', kBuy, kBuy},
        {'1', kSell, kSell}, {'j', kSell, kSell}, {'u', kSell, kSell},
        {'A', kWhite, kStripe}, {'4', kWhite, kStripe},
        {0x100 | '0', kBuy, kBuy}, // only the low byte counts
    };
    for (const Case &c : cases) {
        for (int row = 0; row < 2; ++row) {
            model.setData(model.index(row, 1), c.code, Qt::UserRole);
            const QImage img = paintCell(d, view, model.index(row, 1));
            EXPECT_TRUE(viewstest::near(edgeColour(img), row ? c.odd : c.even))
                << "code " << c.code << " row " << row << " got " << edgeColour(img).name().toStdString();
        }
    }
    // Other shown columns carry the stripe; a selected row is painted in the selection colour.
    EXPECT_TRUE(viewstest::near(edgeColour(paintCell(d, view, model.index(1, 2))), kStripe));
    // The last argument paints the cell as selected. Row 0 would otherwise be white, so the
    // selection colour has clearly replaced the stripe.
    const QImage sel = paintCell(d, view, model.index(0, 0), true);
    EXPECT_TRUE(viewstest::near(edgeColour(sel), kSelected)) << edgeColour(sel).name().toStdString();
}

TEST(ItemDelegate, OrderCheckboxColumnTogglesAndReports)
{
    QStandardItemModel model(1, 2);
    auto *item = new QStandardItem;
    item->setCheckable(true);
    model.setItem(0, 0, item);
    OrderItemDelegate d(QStringLiteral("THStockOrder"), nullptr);
    // The column is given directly, without a call to UpdateColumn: toggling needs just the
    // check-box column. One release both changes the item and sends the signal once.
    d.setColCheckbox(0);
    QSignalSpy spy(&d, &OrderItemDelegate::signalCkbClicked);
    QMouseEvent rel(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(d.editorEvent(&rel, &model, enabledOption(QRect(0, 0, 30, 20)), model.index(0, 0)));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    EXPECT_EQ(spy.count(), 1);
}

// The trade tables choose their direction id by table as well: 3 for THStockTradeDetail, 2 for
// THCreditTradeSummary, 5 for THIcebergTrade. An order table's name means nothing to this delegate
// and gives -1.
TEST(ItemDelegate, TradeDirectionTextsAndColumn)
{
    struct ColCase { const char *table; std::initializer_list<int> ids; int column; };
    const ColCase colCases[] = {
        {"THStockTradeDetail", {0, 3, 3}, 1}, // the first match wins
        {"THCreditTradeSummary", {0, 1, 2}, 2},
        {"THSchedOrdCreditTrade", {4}, 0},
        {"THIcebergTrade", {5, 4}, 0},
        {"THStockOrder", {3, 4}, -1},
    };
    for (const ColCase &c : colCases) {
        TradeItemDelegate d(QString::fromLatin1(c.table), nullptr);
        Columns cols(c.ids);
        d.UpdateColumn(cols.list);
        EXPECT_EQ(d.getDirectionColumn(), c.column) << c.table;
    }

    QStandardItemModel model(1, 2);
    QTableView view;
    view.setModel(&model);
    TradeItemDelegate d(QStringLiteral("THStockTradeDetail"), nullptr);
    Columns cols{3, 1};
    d.UpdateColumn(cols.list);
    // Here the side is read from the displayed text, as no code is stored under Qt::UserRole. The
    // two repo texts contain neither 买 nor 卖, so they need rules of their own: 逆回购 counts as a
    // sale and 正回购 as a purchase.
    const struct { const char *text; QColor bg; } texts[] = {
        {"卖出", kSell}, {"融券卖出", kSell}, {"卖券还款", kSell}, {"逆回购", kSell},
        {"买入", kBuy},  {"正回购", kBuy},   {"买券还券", kBuy},
    };
    for (const auto &t : texts) {
        model.setData(model.index(0, 0), QString::fromUtf8(t.text));
        EXPECT_TRUE(viewstest::near(edgeColour(paintCell(d, view, model.index(0, 0))), t.bg)) << t.text;
    }
}

TEST(ItemDelegate, PositionTextColours)
{
    QStandardItemModel model(1, 3);
    QTableView view;
    view.setModel(&model);
    PositionItemDelegate d(QStringLiteral("THStockPosition"), nullptr);
    // Three kinds of column side by side: id 3 is coloured by the sign of its value, id 9 by
    // comparing a price with its reference, and id 1 not at all. All three show the same "8888",
    // so that a difference in colour cannot come from the text.
    Columns cols{3, 9, 1};
    d.UpdateColumn(cols.list);
    model.setData(model.index(0, 0), QStringLiteral("8888"));
    model.setData(model.index(0, 1), QStringLiteral("8888"));
    model.setData(model.index(0, 2), QStringLiteral("8888"));

    // Glyph edges are blended with the background, so pixels within a tolerance of 30 are counted
    // rather than exact matches. The wanted colour needs more than 10 such pixels, and no other
    // candidate may have more.
    auto textIs = [&](const QModelIndex &idx, const QColor &want) {
        const QImage img = paintCell(d, view, idx);
        const int hits = countColour(img, want, 30);
        const QColor others[] = {kRed, kGreen, QColor(0, 0, 0)};
        for (const QColor &o : others)
            if (o != want && countColour(img, o, 30) > hits)
                return false;
        return hits > 10;
    };
    // Values very close to zero count as zero: 0.0000005 stays black on either side, while 0.01 is
    // red and -0.01 green.
    const struct { double value; QColor colour; } signs[] = {
        {0.0000005, QColor(0, 0, 0)}, {-0.0000005, QColor(0, 0, 0)}, {0.01, kRed}, {-0.01, kGreen}};
    for (const auto &s : signs) {
        model.setData(model.index(0, 0), s.value, Qt::UserRole);
        EXPECT_TRUE(textIs(model.index(0, 0), s.colour)) << s.value;
    }
    // A price above its reference is red, below it green, and equal black. A price of 0, a
    // reference of 0 or a price of 99999999.999 gives no comparison, so the text stays black even
    // though the numbers differ.
    const struct { double price; double ref; QColor colour; } prices[] = {
        {10.5, 10.0, kRed}, {9.5, 10.0, kGreen}, {10.0, 10.0, QColor(0, 0, 0)},
        {0.0, 10.0, QColor(0, 0, 0)}, {10.5, 0.0, QColor(0, 0, 0)}, {99999999.999, 10.0, QColor(0, 0, 0)}};
    for (const auto &p : prices) {
        model.setData(model.index(0, 1), p.price, Qt::UserRole);
        model.setData(model.index(0, 1), p.ref, Qt::UserRole + 2);
        EXPECT_TRUE(textIs(model.index(0, 1), p.colour)) << p.price << " vs " << p.ref;
    }
    // The negated option columns and the credit table use their own ids.
    PositionItemDelegate opt(QStringLiteral("THSOptionBPosition"), nullptr);
    Columns optCols{2};
    opt.UpdateColumn(optCols.list);
    model.setData(model.index(0, 0), 5.0, Qt::UserRole);
    const QImage img = paintCell(opt, view, model.index(0, 0));
    // A positive 5 is green here, where the stock table's sign column would make it red: this
    // column's sign is turned round before the colour is chosen.
    EXPECT_GT(countColour(img, kGreen, 30), 10);
    // An id the table does not colour keeps the default text colour even with a value.
    model.setData(model.index(0, 2), 5.0, Qt::UserRole);
    EXPECT_EQ(countColour(paintCell(d, view, model.index(0, 2)), kRed, 30), 0);

    // What a cell is drawn from, so a refresh can tell when it would look otherwise.
    const QVector<int> text{Qt::DisplayRole}, sign{Qt::DisplayRole, Qt::UserRole},
        price{Qt::DisplayRole, Qt::UserRole, Qt::UserRole + 2};
    // A cell coloured by sign depends on its text and Qt::UserRole, and a price cell on the
    // reference under Qt::UserRole + 2 as well. A role left out of this answer would let a cell
    // keep an outdated colour after a refresh. Column 3 lies past the three shown columns and
    // still gets an answer, the text alone.
    EXPECT_EQ(d.rolesShown(0), sign);
    EXPECT_EQ(d.rolesShown(1), price);
    EXPECT_EQ(d.rolesShown(2), text);
    EXPECT_EQ(d.rolesShown(3), text) << "the key column";
    EXPECT_EQ(opt.rolesShown(0), sign);
}

// The two delegates treat selection in opposite ways: a selected market cell keeps the background
// the model supplies, while a selected log cell gives up its white for the selection colour.
TEST(ItemDelegate, MarketAndLogCellsUnderSelection)
{
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    model.setData(model.index(0, 0), QColor(10, 20, 200), Qt::BackgroundRole);
    model.setData(model.index(0, 0), QColor(250, 250, 0), Qt::ForegroundRole);
    MarketItemDelegate market;
    EXPECT_TRUE(viewstest::near(edgeColour(paintCell(market, view, model.index(0, 0), true)), QColor(10, 20, 200)));

    QStandardItemModel logModel(1, 1);
    OperationLogItemDelegate log;
    EXPECT_TRUE(viewstest::near(edgeColour(paintCell(log, view, logModel.index(0, 0))), kWhite));
    EXPECT_TRUE(viewstest::near(edgeColour(paintCell(log, view, logModel.index(0, 0), true)), kSelected));
}

TEST(ItemDelegate, CheckboxCellShowsOnlyTheIndicator)
{
    QStandardItemModel model(1, 2);
    auto *item = new QStandardItem(QStringLiteral("TEXT"));
    item->setCheckable(true);
    item->setCheckState(Qt::Checked);
    model.setItem(0, 0, item);
    QTableView view;
    view.setModel(&model);
    MyItemDelegate withBox(nullptr, 0, -1);
    MyItemDelegate without(nullptr, -1, -1);
    const QImage boxed = paintCell(withBox, view, model.index(0, 0));
    const QImage plain = paintCell(without, view, model.index(0, 0));
    EXPECT_NE(boxed, plain);
    item->setCheckState(Qt::Unchecked);
    // Only the check state has changed since the first picture, so a different image shows that
    // the indicator follows the model.
    EXPECT_NE(paintCell(withBox, view, model.index(0, 0)), boxed);
}

TEST(ItemDelegate, EditorAndButtonColumnsHaveTheirOwnLook)
{
    QStandardItemModel model(1, 9);
    model.setItem(0, 4, new QStandardItem(QStringLiteral("123")));
    model.setItem(0, 5, new QStandardItem(QStringLiteral("123")));
    model.setItem(0, 8, new QStandardItem(QStringLiteral("XYZ")));
    QTableView view;
    view.setModel(&model);
    BasketSettingSecurityListItemDelegate basket(nullptr, 0, 8);
    MyItemDelegate plain;
    // Same text, but a framed bold value in an editor column.
    EXPECT_NE(paintCell(basket, view, model.index(0, 4)), paintCell(plain, view, model.index(0, 4)));
    // Columns 4 and 5 both belong to the whole-number set and hold the same text, so they have to
    // be drawn alike.
    EXPECT_EQ(paintCell(basket, view, model.index(0, 4)), paintCell(basket, view, model.index(0, 5)));
    // The button column shows its buttons, never the cell's text.
    QStandardItemModel empty(1, 9);
    EXPECT_EQ(paintCell(basket, view, model.index(0, 8)), paintCell(basket, view, empty.index(0, 8)));
    // The counterpart to the line before: the plain delegate does draw "XYZ" in this column, so
    // the equal pictures above mean that the text was left out, not that it would be invisible
    // anyway.
    EXPECT_NE(paintCell(plain, view, model.index(0, 8)), paintCell(plain, view, empty.index(0, 8)));
}

TEST(ItemDelegate, CheckCellsUnderSelection)
{
    QStandardItemModel model(2, 2);
    for (int r = 0; r < 2; ++r) {
        auto *item = new QStandardItem;
        item->setCheckable(true);
        item->setCheckState(r ? Qt::Checked : Qt::Unchecked);
        model.setItem(r, 0, item);
    }
    // Records each indicator drawn along with its palette and state. It is declared before the
    // view because setStyle does not take ownership, so the style must outlive the widget that
    // uses it.
    viewstest::RecordingStyle style;
    QTableView view;
    view.setStyle(&style);
    view.setModel(&model);
    const QColor panel(90, 90, 200); // what paintCell puts under the cell
    // The editing list paints a selected cell in the view's own highlight colour, not the fixed
    // kSelected, so the expected value is taken from the view's palette.
    const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);

    MyItemDelegate editing(nullptr, 0, -1);
    OrderItemDelegate order(QStringLiteral("THStockOrder"), nullptr);
    order.setColCheckbox(0);
    struct Case { QStyledItemDelegate *delegate; bool selected; QColor edge; const char *what; };
    const Case cases[] = {
        {&editing, false, panel, "editing list"},
        {&editing, true, highlight, "editing list, selected"},
        {&order, false, kWhite, "order table"},
        {&order, true, kWhite, "order table, selected: white over the selection"},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that entry 0 is the unchecked row and entry 1 the checked one
        // in the checks below.
        style.indicators.clear();
        for (int r = 0; r < 2; ++r) {
            const QImage img = paintCell(*c.delegate, view, model.index(r, 0), c.selected);
            EXPECT_TRUE(viewstest::near(edgeColour(img), c.edge))
                << c.what << " row " << r << " got " << edgeColour(img).name().toStdString();
        }
        // The indicator alone, on one shared white palette rather than a new one per cell.
        ASSERT_EQ(style.indicators.size(), 2) << c.what;
        EXPECT_EQ(style.indicators[0].palette.color(QPalette::Base), kWhite) << c.what;
        // isCopyOf is true only when both palettes share the same internal data. Two palettes
        // built separately would fail here even with equal colours.
        EXPECT_TRUE(style.indicators[0].palette.isCopyOf(style.indicators[1].palette)) << c.what;
        EXPECT_TRUE(style.indicators[1].state & QStyle::State_On) << c.what;
        // Row 0 is unchecked, so its indicator must not be drawn as on, and it must not carry a
        // focus mark either, even when the cell is selected.
        EXPECT_FALSE(style.indicators[0].state & (QStyle::State_On | QStyle::State_HasFocus)) << c.what;
    }
}
