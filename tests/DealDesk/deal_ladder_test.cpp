// The buy/sell panel's frame and quote ladder: factory, the first business,
// ladder cells, own orders and their cancel, price tracking, the risk note.
#include "deal_fixture.h"

#include "shell/WindowManager.h"

#include "TypedNumbers.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

extern "C" LOZ_SC_Space::ISubModuleWid *CreateISubModuleWid_BuySellWid(int, int, QWidget *);

using namespace LOZ_SC_Space;

namespace dealtest {
namespace {

using Panel = DealFixture;

TEST_F(Panel, TheFactoryBuildsTheStockPanelAndRefusesOthers)
{
    std::unique_ptr<ISubModuleWid> stock(CreateISubModuleWid_BuySellWid(store->getUserDataID(), 24, &host));
    EXPECT_NE(dynamic_cast<BuySellWidKplStock *>(stock.get()), nullptr);
    EXPECT_EQ(CreateISubModuleWid_BuySellWid(9999, 24, &host), nullptr);
    DealTestStore *option = createDealStore(ApiType_SOption);
    EXPECT_EQ(CreateISubModuleWid_BuySellWid(option->getUserDataID(), 24, &host), nullptr);
}

TEST_F(Panel, StartsOnTheFirstBusinessWithoutASecurity)
{
    makePanel();
    EXPECT_EQ(panel->currentBusiness(), QStringLiteral("买入"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
    EXPECT_EQ(form().stackedWidget_bs->currentWidget(), form().page_bs_content);
    EXPECT_EQ(form().pushButton_bs_orderinsert->text(), QStringLiteral("买入下单"));
    EXPECT_EQ(form().pushButton_bs_orderinsert->property("direction").toString(), QStringLiteral("buy"));
    ASSERT_EQ(panel->tabBar()->count(), 2);
    EXPECT_EQ(panel->shownTableID(), QStringLiteral("THStockCIPosition"));
    EXPECT_EQ(form().treeWidget_bs_direction_SHSZ->topLevelItemCount(), 7);
    EXPECT_EQ(form().treeWidget_bs_direction_HK->topLevelItemCount(), 3);
}

// "+" or "=" steps a list to its next item and a number box one step up,
// "-" or "_" back, the numeric keypad's keys alike, whatever the locale; the
// key never reaches the box, so nothing typed there is a sign.
TEST_F(Panel, TheFourStepKeysStepListsAndEveryNumberBox)
{
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        quote600000();
        makePanel();
        business(QStringLiteral("批量委托"));
        select(QStringLiteral("600000_1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form().doubleSpinBox_bs_price->isEnabled(); }));

        // A list stays at its ends, and the key is consumed there too.
        QComboBox *dir = form().comboBox_bs_direction;
        ASSERT_GT(dir->count(), 1);
        for (const lantest::StepKey &k : lantest::kStepKeys) {
            SCOPED_TRACE(k.name);
            const int end = k.steps > 0 ? dir->count() - 1 : 0;
            dir->setCurrentIndex(end - k.steps);
            lantest::pressKey(dir, k.key, k.modifiers);
            EXPECT_EQ(dir->currentIndex(), end);
            QKeyEvent again(QEvent::KeyPress, k.key, k.modifiers, QString());
            EXPECT_TRUE(panel->eventFilter(dir, &again));
            EXPECT_EQ(dir->currentIndex(), end);
        }

        struct Box
        {
            PriceBox *box;
            double value, step;
            const char *up, *down;
        } boxes[] = {
            {form().doubleSpinBox_bs_price, 10.00, 0.01, "10.01", "9.99"},
            {form().spinBox_bs_volume, 300, 100, "400", "200"},
            {form().spinBox_bs_singlevolume, 1000, 100, "1100", "900"},
        };
        for (const Box &b : boxes) {
            SCOPED_TRACE(b.box->objectName().toStdString());
            b.box->setSingleStep(b.step);
            lantest::expectStepKeysStep(b.box, b.value, b.up, b.down);
        }
        // An emptied volume box's first step up is one lot.
        PriceBox *volume = form().spinBox_bs_volume;
        volume->setValue(300);
        volume->selectAll();
        lantest::pressKey(volume, Qt::Key_Backspace);
        ASSERT_EQ(volume->text(), QString());
        lantest::pressKey(volume, Qt::Key_Equal);
        EXPECT_EQ(volume->text(), QStringLiteral("100"));
        lantest::pressKey(volume, Qt::Key_Equal);
        EXPECT_EQ(volume->text(), QStringLiteral("200"));
        panel.reset();
    }
}

// Every step key in an emptied box of the form, then digits typed key by
// key: the box shows what the digits say and the order offered for
// confirmation carries that, never the digits in front of the stepped value
// (500100, 1000). The first step from an emptied price counts from the price
// the quote offers (the latest, 10.00) by one tick, not from 9.50 it held
// nor from nothing; a volume's from nothing by one lot.
TEST_F(Panel, DigitsTypedAfterAStepFromAnEmptiedBoxAreWhatIsOffered)
{
    wm->DefaultPriceGear_ClassicInsert_SC = 0;   // 最新价
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    ASSERT_TRUE(openOn600000());
    PriceBox *price = form().doubleSpinBox_bs_price;
    PriceBox *volume = form().spinBox_bs_volume;
    const auto offered = [&] {
        seam.confirms.clear();
        seam.infos.clear();
        form().pushButton_bs_orderinsert->click();
        return seam.confirms.value(0) + infoTexts().join(QLatin1Char('|'));
    };

    lantest::expectEmptiedStepThenDigits(volume, 300, "100", "0", [&](const QString &shown) {
        price->setValue(10.00);
        const QString asked = offered();
        if (shown == QLatin1String("0")) {
            EXPECT_FALSE(asked.contains(QStringLiteral("委托数量："))) << asked.toStdString();
        } else {
            EXPECT_TRUE(asked.endsWith(QStringLiteral("委托数量：%1<br>").arg(shown))) << asked.toStdString();
        }
    });
    volume->setValue(100);
    lantest::expectEmptiedStepThenDigits(price, 9.50, "10.01", "9.99", [&](const QString &shown) {
        const QString asked = offered();
        const double p = shown.toDouble();
        if (p <= 10.89) {
            EXPECT_TRUE(asked.contains(QStringLiteral("委托价格：%1<br>").arg(shown))) << asked.toStdString();
        } else {
            EXPECT_EQ(asked, QStringLiteral("委托价格%1超出当日涨跌停价格范围（跌停8.91，涨停10.89），请重新输入！")
                                 .arg(QString::number(p, 'f', 2)));
        }
    });

    // With 卖一 the default, from the ask 10.01.
    wm->DefaultPriceGear_ClassicInsert_SC = 6;
    lantest::expectEmptiedStepThenDigits(price, 9.50, "10.02", "10.00", [](const QString &) {});
    wm->DefaultPriceGear_ClassicInsert_SC = 0;

    // A batch's single volume alike.
    business(QStringLiteral("批量委托"));
    select(QStringLiteral("600000_1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return price->isEnabled(); }));
    price->setValue(10.00);
    volume->setValue(1000);
    // (It steps by a lot, as the volume does.)
    lantest::expectEmptiedStepThenDigits(form().spinBox_bs_singlevolume, 300, "100", "0", [&](const QString &shown) {
        const QString asked = offered();
        if (shown.toInt() >= 100) {
            EXPECT_TRUE(asked.endsWith(QStringLiteral("单笔数量：%1<br>").arg(shown))) << asked.toStdString();
        }
    });

    // Without the confirmation the order goes at once, with the volume typed.
    business(QStringLiteral("买入"));
    select(QStringLiteral("600000_1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return price->isEnabled(); }));
    wm->isInsertOrderConfirm = false;
    price->setValue(10.00);
    volume->selectAll();
    lantest::pressKey(volume, Qt::Key_Backspace);
    lantest::typeByKeys(volume, QStringLiteral("+500"));
    form().pushButton_bs_orderinsert->click();
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent()[0].spot.VolumeTotalOriginal, 500);
    EXPECT_DOUBLE_EQ(sent()[0].spot.LimitPrice, 10.00);
}

// The user empties the price and types another: no quote writes into the
// box meanwhile (on the sell page too), nor once the user has left it; a
// tracked gear stops at the user's price; the next security's default
// price comes into the box the user has not touched since.
TEST_F(Panel, AQuoteNeverWritesIntoAPriceTheUserIsTyping)
{
    wm->DefaultPriceGear_ClassicInsert_SC = 0;   // 最新价
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        auto &q = quote600000();
        makePanel();
        business(QStringLiteral("卖出"));
        select(QStringLiteral("600000_1"));
        PriceBox *box = form().doubleSpinBox_bs_price;
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));
        EXPECT_EQ(box->text(), QStringLiteral("10.00")) << "the default price into a box not touched";

        box->selectAll();
        lantest::pressKey(box, Qt::Key_Backspace);
        q.LastPrice = 10.02;
        pushQuote();
        EXPECT_EQ(box->text(), QString()) << "an emptied box stays empty";
        lantest::typeByKeys(box, QStringLiteral("8.4"));
        pushQuote();
        EXPECT_EQ(box->text(), QStringLiteral("8.4")) << "not 8.410.02";
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        pushQuote();
        EXPECT_DOUBLE_EQ(box->entryValue(), 8.4) << "left, the user's price stays";

        // Tracking the last price, then typing over it, ends the tracking.
        form().checkBox_bs_pricefollow->setChecked(true);
        EXPECT_EQ(box->text(), QStringLiteral("10.02"));
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("9.5"));
        EXPECT_FALSE(form().checkBox_bs_pricefollow->isChecked());
        q.LastPrice = 10.03;
        pushQuote();
        EXPECT_EQ(box->text(), QStringLiteral("9.5"));

        // The security chosen again: the box is the desk's again.
        select(QStringLiteral("600000_1"));
        EXPECT_EQ(box->text(), QStringLiteral("10.03"));
        panel.reset();
    }
}

// A sign pasted into the price and volume boxes (their keys step them) stays
// on screen and is refused naming the text; nothing is offered for
// confirmation.
TEST_F(Panel, ASignPastedIntoAPriceOrAVolumeStaysAndIsRefusedAsTyped)
{
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        ASSERT_TRUE(openOn600000());
        PriceBox *price = form().doubleSpinBox_bs_price;
        PriceBox *volume = form().spinBox_bs_volume;
        struct Case
        {
            PriceBox *box;
            const char *typed;
            const char *refusal;
        } cases[] = {
            {price, "-8.5", "委托价格“-8.5”无效，请重新输入！"},
            {price, "-", "委托价格“-”无效，请重新输入！"},
            {volume, "-100", "委托数量“-100”无效，请重新输入！"},
            {volume, "+100", "委托数量“+100”无效，请重新输入！"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            price->selectAll();
            lantest::typeByKeys(price, QStringLiteral("10.00"));
            volume->selectAll();
            lantest::typeByKeys(volume, QStringLiteral("100"));
            lantest::enterText(c.box, QString::fromLatin1(c.typed));
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed)) << "kept as typed";
            seam.infos.clear();
            seam.confirms.clear();
            form().pushButton_bs_orderinsert->click();
            EXPECT_EQ(infoTexts(), QStringList(QString::fromUtf8(c.refusal)));
            EXPECT_TRUE(seam.confirms.isEmpty());
        }
        panel.reset();
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Panel, LadderShowsLevelsChangesAndTheSummary)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(panel->currentMDKey(), QStringLiteral("600000_1"));
    EXPECT_EQ(ask(5, 1), QStringLiteral("10.01"));
    EXPECT_EQ(ask(5, 3), QStringLiteral("1"));
    EXPECT_EQ(bid(0, 1), QStringLiteral("10.00"));
    EXPECT_EQ(bid(4, 3), QStringLiteral("50"));
    EXPECT_EQ(form().label_md_title_securityid->text(), QStringLiteral("沪600000"));
    EXPECT_EQ(form().label_md_title_securityname->text(), QStringLiteral("沪海银行"));

    // 卖一 grows from 1200 to 1500 at the same price: 15 lots, +3 in red.
    auto &q = store->quote(QStringLiteral("600000_1"));
    q.AskVolume1 = 1200;
    pushQuote();
    q.AskVolume1 = 1500;
    pushQuote();
    EXPECT_EQ(ask(5, 3), QStringLiteral("15"));
    EXPECT_EQ(ask(5, 4), QStringLiteral("+3"));
    EXPECT_EQ(colour(form().tableWidget_md_ask, 5, 4), QColor(Qt::red));
    q.AskPrice1 = 10.02;
    q.AskVolume1 = 1000;
    pushQuote();
    EXPECT_EQ(ask(5, 4), QString());

    // Last against the previous close, with two decimals.
    q.PreClosePrice = 10.00;
    q.LastPrice = 10.50;
    pushQuote();
    EXPECT_EQ(last(3), QStringLiteral("+0.50"));
    EXPECT_EQ(last(4), QStringLiteral("+5.00%"));
    EXPECT_EQ(colour(form().tableWidget_md_lastprice, 0, 3), QColor(Qt::red));
    q.LastPrice = 10.00;
    pushQuote();
    EXPECT_EQ(last(3), QStringLiteral("0.00"));
    EXPECT_EQ(last(4), QStringLiteral("0.00%"));
    EXPECT_EQ(colour(form().tableWidget_md_lastprice, 0, 4), QColor(Qt::black));

    // Limits and their percentage, with the price-limit flag.
    q.UpperLimitPrice = 11.00;
    q.LowerLimitPrice = 9.00;
    q.Turnover = 123456789.0;
    q.Volume = 56789;
    pushQuote();
    EXPECT_EQ(summary(0, 1), QStringLiteral("11.00"));
    EXPECT_EQ(summary(0, 4), QStringLiteral("9.00"));
    EXPECT_EQ(summary(0, 2), QStringLiteral("10%"));
    EXPECT_EQ(summary(3, 1), QStringLiteral("1.2亿"));
    EXPECT_EQ(summary(3, 4), QStringLiteral("5.7万"));
    EXPECT_EQ(summary(2, 4), QStringLiteral("10.00"));
}

TEST_F(Panel, WithoutThePriceLimitFlagTheLimitsShowADash)
{
    quote600000();
    store->securities[QStringLiteral("600000_1")].furtherInteger = 0;
    makePanel();
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(summary(0, 1), QStringLiteral("-"));
    EXPECT_EQ(summary(0, 4), QStringLiteral("-"));
    EXPECT_EQ(summary(0, 2), QString());
}

TEST(BuySellAmounts, AmountAndLotTexts)
{
    struct Case
    {
        double value;
        int decimals;
        const char *text;
    } amounts[] = {{123456789.0, 2, "1.2亿"}, {56789, 0, "5.7万"}, {9999, 0, "9999"}, {0, 2, "0"}, {12.5, 2, "12.50"}};
    for (const Case &c : amounts)
        EXPECT_EQ(BuySellWid::amountText(c.value, c.decimals), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(BuySellWid::lotsText(2.5, true), QStringLiteral("2.50"));
    EXPECT_EQ(BuySellWid::lotsText(1500, true), QStringLiteral("1500"));
    EXPECT_EQ(BuySellWid::lotsText(12.01, false), QStringLiteral("13"));
    EXPECT_EQ(BuySellWid::lotsText(1e12, false), QString());
}

TEST_F(Panel, StarBoardLevelsShowTwoDecimals)
{
    auto &star = addSecurity("688001", '1', QStringLiteral("华海电子"), 0.01, 200);
    star.isSHKCStock = true;
    auto &q = store->quote(QStringLiteral("688001_1"));
    q.ExchangeID = '1';
    q.PreClosePrice = 50;
    q.LastPrice = 50;
    store->setDepth(QStringLiteral("688001_1"), {{50.01, 250}, {50.02, 150000}}, {{50.00, 100}});
    makePanel();
    select(QStringLiteral("688001_1"));
    EXPECT_EQ(ask(5, 3), QStringLiteral("2.50"));
    EXPECT_EQ(ask(4, 3), QStringLiteral("1500"));
}

TEST_F(Panel, ThePriceCageTakesItsDecimalsFromTheTick)
{
    quote600000();
    store->cageRule = 1;
    store->cageLower = 9.8;
    store->cageUpper = 10.2;
    makePanel();
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(summary(4, 1), QStringLiteral("10.20"));
    EXPECT_EQ(summary(4, 4), QStringLiteral("9.80"));

    addSecurity("510050", '1', QStringLiteral("金联ETF"), 0.001);
    auto &etf = store->quote(QStringLiteral("510050_1"));
    etf.PreClosePrice = 2.5;
    select(QStringLiteral("510050_1"));
    EXPECT_EQ(summary(4, 1), QStringLiteral("10.200"));

    // A sell under rule 4 shows only the lower bound.
    store->cageRule = 4;
    business(QStringLiteral("卖出"));
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(summary(4, 1), QString());
    EXPECT_EQ(summary(4, 4), QStringLiteral("9.80"));
}

TEST_F(Panel, DefaultGearFillsAnEmptyPriceOnceAndTrackingFollowsEveryQuote)
{
    quote600000();
    wm->DefaultPriceGear_ClassicInsert_SC = 6;   // 卖一
    makePanel();
    // A quote kept from before the security was last released gives no
    // price; the first live one does.
    store->makeQuoteStale(QStringLiteral("600000_1"));
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(form().doubleSpinBox_bs_price->value(), 0);
    store->quote(QStringLiteral("600000_1"));
    pushQuote();
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_price->value(), 10.01);
    form().doubleSpinBox_bs_price->setValue(9.95);
    store->quote(QStringLiteral("600000_1")).AskPrice1 = 10.02;
    pushQuote();
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_price->value(), 9.95);

    // 跟随 with no tracked gear tracks the last price.
    form().checkBox_bs_pricefollow->setChecked(true);
    EXPECT_EQ(panel->trackedGear(), 6);
    EXPECT_TRUE(form().tableWidget_md_lastprice->item(0, 0)->font().bold());
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.03;
    pushQuote();
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_price->value(), 10.03);

    // A double click on 卖三 tracks it, a second one stops tracking.
    QTableWidget *askTable = form().tableWidget_md_ask;
    const QModelIndex sell3 = askTable->model()->index(3, 0);
    emit askTable->doubleClicked(sell3);
    EXPECT_EQ(panel->trackedGear(), 3);
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_price->value(), 10.03);
    emit askTable->doubleClicked(sell3);
    EXPECT_EQ(panel->trackedGear(), -1);
    EXPECT_FALSE(form().checkBox_bs_pricefollow->isChecked());
}

TEST_F(Panel, TheLadderMenuNamesTheRowsPrice)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    QTableWidget *askTable = form().tableWidget_md_ask;
    askTable->resize(280, 92);
    emit askTable->customContextMenuRequested(askTable->visualRect(askTable->model()->index(5, 0)).center());
    EXPECT_EQ(panel->ladderGearUnderMenu(), 5);
    EXPECT_EQ(panel->ladderFollowAction()->text(), QStringLiteral("跟踪\"卖一价\""));
    panel->ladderFollowAction()->trigger();
    EXPECT_EQ(panel->trackedGear(), 5);
    panel->ladderMenu()->hide();
}

TEST_F(Panel, OwnOrdersShowPerLevelAndDoubleClickCancelsThem)
{
    quote600000();
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("9.9900"), "B1", 300, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("9.9900"), "B2", 200, true);
    makePanel();
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(bid(1, 2), QStringLiteral("5"));   // 买二
    EXPECT_EQ(bid(5, 2), QStringLiteral("5"));   // every buy order
    EXPECT_EQ(ask(0, 2), QStringLiteral("─"));

    // Two sell orders at 卖一: one question, two cancels.
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0100"), "S1", 100, false);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0100"), "S2", 100, false);
    emit store->signal_updateOrderTrade();
    EXPECT_EQ(ask(5, 2), QStringLiteral("2"));
    wm->isCancelOrderConfirm = true;
    QTableWidget *askTable = form().tableWidget_md_ask;
    emit askTable->doubleClicked(askTable->model()->index(5, 2));
    EXPECT_EQ(seam.confirms, QVector<QString>({QStringLiteral("是否确认撤单？")}));
    EXPECT_EQ(store->recorder->cancelledSysIDs, QStringList({QStringLiteral("S1"), QStringLiteral("S2")}));

    // A row without own orders says so.
    emit askTable->doubleClicked(askTable->model()->index(2, 2));
    EXPECT_TRUE(infoTexts().contains(QStringLiteral("撤单失败\n该价格上不存在可撤的委托")));
    // Another security: nothing is left to cancel until its first quote.
    select(QStringLiteral("600036_1"));
    EXPECT_TRUE(panel->ownOrders().isEmpty());
}

TEST_F(Panel, TheRiskNoteComesOncePerAccount)
{
    auto &q = quote600000();
    q.WarningKind = '2';
    makePanel();
    select(QStringLiteral("600000_1"));
    pushQuote();
    const QStringList notes = infoTexts().filter(QStringLiteral("风险提示："));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), QStringLiteral("风险提示：600000_沪海银行<br>波动标的，请谨慎交易"));
    BuySellWidKplStock second(store->getUserDataID(), 24, &host);
    second.initContent();
    second.slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
    EXPECT_EQ(infoTexts().filter(QStringLiteral("风险提示：")).size(), 1);
}

TEST_F(Panel, NamesFromTheCounterAreEscapedInTheRiskNote)
{
    auto &q = quote600000();
    q.WarningKind = '1';
    store->names[QStringLiteral("600000_1")] = QStringLiteral("<b>A&B</b>");
    makePanel();
    select(QStringLiteral("600000_1"));
    ASSERT_FALSE(infoTexts().isEmpty());
    EXPECT_TRUE(infoTexts().last().contains(QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;")));
}

TEST_F(Panel, DestroyingThePanelReleasesItsOneSubscription)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);
    select(QStringLiteral("600036_1"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600036_1")), 1);
    panel.reset();
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600036_1")), 0);
}

TEST_F(Panel, TheBookShowsEveryLevelWholeAtTheDefaultSize)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    panel->window()->show();
    panel->resize(1008, 608);
    QCoreApplication::processEvents();
    const QWidget *book = form().widget_bs_marketdata;
    for (QTableWidget *t : {form().tableWidget_md_ask, form().tableWidget_md_lastprice, form().tableWidget_md_bid,
                            form().tableWidget_md_summary}) {
        const std::string name = t->objectName().toStdString();
        ASSERT_TRUE(t->isVisible()) << name;
        // Rows as tall as their text, every row in the table, the table in the book.
        EXPECT_GE(t->rowHeight(0), t->fontMetrics().height()) << name;
        EXPECT_GE(t->viewport()->height(), t->rowCount() * t->rowHeight(0)) << name;
        EXPECT_LE(t->geometry().bottom(), book->height() - 1) << name;
    }
    panel->window()->hide();
}

} // namespace
} // namespace dealtest
