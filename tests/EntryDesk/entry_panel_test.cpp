// The panel core, the price ladder, the widget set-up and the amount
// popup on a stock store.
#include "entry_fixture.h"

#include "InsertEstAmountPopupWid.h"

#include "shell/WindowManager.h"
#include "table/ElidedLabel.h"
#include "table/MyCompleterEdit.h"
#include "shell/ISubModuleWid.h"

#include "TypedNumbers.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QMenu>

#include <cmath>

using namespace LOZ_SC_Space;
using namespace entrytest;

namespace {

class EntryPanelTest : public EntryFixture
{
};

TEST_F(EntryPanelTest, AQuoteKeptFromBeforeTheSubscriptionGivesNoDefaultPrice)
{
    makeStore(ApiType_Stock);
    quote600000();
    store->makeQuoteStale(QStringLiteral("600000_1"));
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(form().doubleSpinBox_insertwid_price->value(), 0);
    store->quote(QStringLiteral("600000_1"));   // the first live quote
    panel->slot_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.00);
}

// Neither the first live quote nor a new default price gear writes into a
// price the user is typing; the next security's default comes into the box.
TEST_F(EntryPanelTest, NoQuoteNorDefaultWritesIntoAPriceTheUserIsTyping)
{
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        makeStore(ApiType_Stock);
        quote600000();
        store->makeQuoteStale(QStringLiteral("600000_1"));
        makePanel();
        panel->setSecurityKey(QStringLiteral("600000_1"));
        PriceBox *box = form().doubleSpinBox_insertwid_price;
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("."));   // on the way to ".5"
        store->quote(QStringLiteral("600000_1"));     // the first live quote
        panel->slot_RtnLev1MarketData(QStringLiteral("600000_1"));
        EXPECT_EQ(box->text(), QStringLiteral("."));
        lantest::typeByKeys(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), QStringLiteral(".5"));

        // The user empties the box; the gear of the default price changes.
        box->selectAll();
        lantest::pressKey(box, Qt::Key_Backspace);
        wm->DefaultPriceGear_FlashInsert_SC = 6;   // 卖一
        panel->slot_FIDefaultPriceChanged();
        EXPECT_EQ(box->text(), QString());

        // The security chosen again: the box is the desk's again.
        panel->setSecurityKey(QString());
        panel->setSecurityKey(QStringLiteral("600000_1"));
        EXPECT_EQ(box->text(), QStringLiteral("10.01"));
        wm->DefaultPriceGear_FlashInsert_SC = 0;
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

// "+" or "=" one step up, "-" or "_" one step down, the numeric keypad's keys
// alike, in the price, volume and amount boxes whatever the locale; the key
// never reaches the box, so nothing typed there is a sign.
TEST_F(EntryPanelTest, TheFourStepKeysStepEveryNumberBoxAndTypeNoSign)
{
    wm->isEnableInsertAmount = true;
    wm->InsertAmountUnitType = 1;
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        makeStore(ApiType_Stock);
        quote600000();
        makePanel();
        panel->setSecurityKey(QStringLiteral("600000_1"));
        struct Box
        {
            PriceBox *box;
            double value;
            const char *up, *down;
        } boxes[] = {
            {form().doubleSpinBox_insertwid_price, 10.00, "10.01", "9.99"},
            {form().spinBox_insertwid_volumeoriginal, 300, "400", "200"},
            {form().doubleSpinBox_insertwid_amount, 5000, "5001.0", "4999.0"},
        };
        for (const Box &b : boxes) {
            SCOPED_TRACE(b.box->objectName().toStdString());
            lantest::expectStepKeysStep(b.box, b.value, b.up, b.down);
        }
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

// Every step key in an emptied box of the panel, then digits typed key by
// key: the box shows what the digits say and the order offered for
// confirmation carries that, never the digits in front of the stepped value.
// An emptied price's first step counts from the default price the quote
// offers (the latest, 10.00) by one tick, not from the 9.50 it held; a
// volume's and an amount's from nothing. An amount in 万元 buys its
// volume at 10.00: 500 is 5,000,000.00 for 500,000 shares.
TEST_F(EntryPanelTest, DigitsTypedAfterAStepFromAnEmptiedBoxAreWhatIsOffered)
{
    wm->isEnableInsertAmount = true;
    wm->InsertAmountUnitType = 2;
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    makeStore(ApiType_Stock);
    quote600000();
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    PriceBox *price = form().doubleSpinBox_insertwid_price;
    PriceBox *volume = form().spinBox_insertwid_volumeoriginal;
    PriceBox *amount = form().doubleSpinBox_insertwid_amount;
    const auto offered = [&] {
        seam.confirms.clear();
        seam.infos.clear();
        form().pushButton_insertwid_buy_limitprice->click();
        QStringList infos;
        for (const auto &i : seam.infos)
            infos << i.text;
        return seam.confirms.value(0) + infos.join(QLatin1Char('|'));
    };
    const auto offersVolume = [&](qint64 v) {
        const QString asked = offered();
        if (v == 0) {
            EXPECT_FALSE(asked.contains(QStringLiteral("委托数量："))) << asked.toStdString();
        } else {
            EXPECT_TRUE(asked.endsWith(QStringLiteral("委托数量：%1").arg(v))) << asked.toStdString();
        }
    };

    lantest::expectEmptiedStepThenDigits(volume, 300, "100", "0", [&](const QString &shown) {
        price->setValue(10.00);
        offersVolume(shown.toLongLong());
    });
    lantest::expectEmptiedStepThenDigits(amount, 50, "1.0", "0.0", [&](const QString &shown) {
        price->setValue(10.00);
        EXPECT_EQ(volume->entryVolume(), qint64(std::llround(shown.toDouble() * 1000)));
        offersVolume(volume->entryVolume());
    });
    volume->setValue(100);
    lantest::expectEmptiedStepThenDigits(price, 9.50, "10.01", "9.99", [&](const QString &shown) {
        const QString asked = offered();
        if (shown.toDouble() <= 10.89) {
            EXPECT_TRUE(asked.contains(QStringLiteral("委托价格：%1<br>").arg(shown))) << asked.toStdString();
        } else {
            EXPECT_TRUE(asked.contains(QString::number(shown.toDouble(), 'f', 2))) << asked.toStdString();
        }
    });
    // With 卖一 the default, from the ask 10.01.
    wm->DefaultPriceGear_FlashInsert_SC = 6;
    lantest::expectEmptiedStepThenDigits(price, 9.50, "10.02", "10.00", [](const QString &) {});
    wm->DefaultPriceGear_FlashInsert_SC = 0;
}

// The panel's Up and Down keys move the focus along its fields as Tab
// does: the digits typed in the box reached replace its text, never join
// it ("500" in the volume box showing 100 is 500, not 100500), in every
// account kind, and the order offered for confirmation carries them.
TEST_F(EntryPanelTest, DigitsTypedAfterThePanelsUpAndDownKeysReplaceTheBoxsText)
{
    wm->isEnableInsertAmount = true;
    wm->InsertAmountUnitType = 1;
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    for (const ApiType kind : {ApiType_Stock, ApiType_Credit, ApiType_SOption}) {
        SCOPED_TRACE(int(kind));
        makeStore(kind);
        quote600000();
        makePanel();
        const bool option = kind == ApiType_SOption;
        if (option) {
            MIRUSPAPI::CMIRUMkplSPSecurityField f{};
            qstrncpy(f.SecurityID, "10000001", sizeof f.SecurityID);
            f.ExchangeID = '1';
            f.PriceTick = 0.0001;
            f.VolumeUnit = 1;
            f.MinLimitOrderVolume = 1;
            f.MaxLimitOrderVolume = 1000;
            store->optionContracts.insert(QStringLiteral("10000001_1"), f);
        }
        panel->setSecurityKey(option ? QStringLiteral("10000001_1") : QStringLiteral("600000_1"));
        PriceBox *price = form().doubleSpinBox_insertwid_price;
        PriceBox *volume = option ? form().spinBox_insertwid_soptionvolumeoriginal : form().spinBox_insertwid_volumeoriginal;
        PriceBox *amount = form().doubleSpinBox_insertwid_amount;
        QComboBox *priceType = form().comboBox_insertwid_orderpricetype;
        price->setValue(option ? 0.25 : 10.00);
        volume->setValue(100);   // as the desk fills it
        lantest::showActive(&host);
        panel->reactivated();   // as the shell does: the amount row shows
        ASSERT_TRUE(lantest::retypeByClick(price, option ? QStringLiteral("0.26") : QStringLiteral("10.05")));
        lantest::expectFocusWalk({
            {Qt::Key_Down, volume, "500"},
            {Qt::Key_Up, price, option ? "0.27" : "10.03"},
            {Qt::Key_Up, priceType, ""},
            {Qt::Key_Up, panel->completerEdit(), ""},
            {Qt::Key_Down, priceType, ""},
            {Qt::Key_Down, price, option ? "0.28" : "10.02"},
            {Qt::Key_Down, volume, "400"},
        });
        if (!option) {   // an option account has no amount box
            ASSERT_TRUE(amount->isVisibleTo(&host));
            lantest::expectFocusWalk({
                {Qt::Key_Down, amount, "5000"},
                {Qt::Key_Up, volume, "300"},
            });
        } else {
            lantest::expectFocusWalk({
                {Qt::Key_Up, price, "0.28"},
                {Qt::Key_Down, volume, "300"},
            });
        }
        seam.confirms.clear();
        form().pushButton_insertwid_buy_limitprice->click();
        ASSERT_EQ(seam.confirms.size(), 1);
        const QString asked = seam.confirms.first();
        EXPECT_EQ(QRegularExpression(QStringLiteral("委托数量：(\\d+)")).match(asked).captured(1), QStringLiteral("300"))
            << asked.toStdString();
        EXPECT_EQ(QRegularExpression(QStringLiteral("委托价格：([0-9.]+)")).match(asked).captured(1),
                  option ? QStringLiteral("0.28") : QStringLiteral("10.02"))
            << asked.toStdString();
        host.hide();
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

// With the amount box on, the first live quote's default price does not
// write the amount over the one being typed.
TEST_F(EntryPanelTest, TheDefaultPriceLeavesAnAmountBeingTyped)
{
    wm->isEnableInsertAmount = true;
    wm->InsertAmountUnitType = 1;
    makeStore(ApiType_Stock);
    quote600000();
    store->makeQuoteStale(QStringLiteral("600000_1"));
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    PriceBox *amount = form().doubleSpinBox_insertwid_amount;
    amount->setFocus();
    QTest::qWait(10);
    if (!amount->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    amount->selectAll();
    lantest::typeByKeys(amount, QStringLiteral("5000"));
    store->quote(QStringLiteral("600000_1"));   // the first live quote
    panel->slot_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.00) << "the price box was not typed in";
    EXPECT_EQ(amount->text(), QStringLiteral("5000"));
}

TEST_F(EntryPanelTest, SelectingSubscribesFillsTheLabelsAndShowsTheMaximumBuy)
{
    makeStore(ApiType_Stock);
    quote600000();
    store->money = 10000;
    makePanel();
    EXPECT_FALSE(form().pushButton_insertwid_buy_limitprice->isEnabled());
    EXPECT_EQ(panel->ladderModel()->rowCount(), 0);

    panel->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(panel->getSecurityKey(), QStringLiteral("600000_1"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);
    EXPECT_TRUE(form().pushButton_insertwid_buy_limitprice->isEnabled());
    EXPECT_EQ(form().label_insertwid_securityname_sc->text(), QStringLiteral("600000 浦发银行"));
    EXPECT_EQ(form().label_insertwid_md_lastprice->text(), QStringLiteral("10.00"));
    EXPECT_EQ(form().label_insertwid_md_changerate->text(), QStringLiteral("1.01%"));
    EXPECT_EQ(form().label_insertwid_md_upperlimit->text(), QStringLiteral("10.89"));
    EXPECT_EQ(form().label_insertwid_md_lowerlimit->text(), QStringLiteral("8.91"));
    EXPECT_EQ(form().label_insertwid_priceunit->text(), QStringLiteral("元"));
    EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), 100);
    EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->singleStep(), 100);
    EXPECT_EQ(form().doubleSpinBox_insertwid_price->decimals(), 2);
    // The default price gear 0 takes the last price; then the maximum buy
    // of the worked example: 10000 at 10.00 with the default rates.
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.00);
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("900"));

    // Expanded, the side tables show the quote.
    panel->on_pushButton_insertwid_submenu_right_clicked();
    EXPECT_EQ(panel->width(), 498);
    EXPECT_EQ(panel->marketModel()->item(1, 1)->text(), QStringLiteral("9.900"));
    EXPECT_EQ(panel->marketModel()->item(2, 1)->text(), QStringLiteral("10.200"));
    EXPECT_EQ(panel->marketModel()->item(2, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(panel->positionModel()->item(0, 1)->text(), QStringLiteral("--"));
    panel->on_pushButton_insertwid_submenu_left_clicked();
    EXPECT_EQ(panel->width(), 348);

    // Selecting the same security again keeps the books balanced; closing
    // the panel releases it.
    panel->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);
    panel.reset();
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
}

TEST_F(EntryPanelTest, MaximumBuyEdges)
{
    makeStore(ApiType_Stock);
    store->money = 10000;
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    // No quote: the price stays 0 and nothing is divided by it.
    form().doubleSpinBox_insertwid_price->setValue(0);
    panel->vUpdateMaxBuyVolume();
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("0"));
    store->money = 0;
    form().doubleSpinBox_insertwid_price->setValue(10);
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("0"));
}

TEST_F(EntryPanelTest, UnknownSecurityIsRefusedOnlyOnceOneIsSelected)
{
    makeStore(ApiType_Stock);
    makePanel();
    panel->setSecurityKey(QStringLiteral("999999_1"));
    EXPECT_TRUE(seam.infos.isEmpty());
    EXPECT_TRUE(panel->getSecurityKey().isEmpty());
    panel->setSecurityKey(QStringLiteral("600000_1"));
    panel->setSecurityKey(QStringLiteral("999999_1"));
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("当前证券代码无效，请重新输入")});
    EXPECT_EQ(panel->getSecurityKey(), QStringLiteral("600000_1"));
}

TEST_F(EntryPanelTest, LadderRowsColoursAndOwnOrders)
{
    makeStore(ApiType_Stock);
    quote600000();
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "11", 300, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "12", 200, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0300"), "13", 100, false);
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    ASSERT_EQ(panel->ladderModel()->rowCount(), 11);
    // Ask 5 at the top, bid 5 at the bottom, then the summary row.
    const QStringList prices{"10.05", "10.04", "10.03", "10.02", "10.01", "10.00", "9.99", "9.98", "9.97", "9.96"};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(cell(r, 2), prices[r]) << r;
    EXPECT_EQ(cell(4, 3), QStringLiteral("1"));   // 100 shares in lots
    EXPECT_EQ(cell(5, 1), QStringLiteral("10"));
    EXPECT_EQ(cell(10, 1), QStringLiteral("委买数"));
    // The last price row is orange on grey, prices above the close red.
    QStandardItem *last = panel->ladderModel()->item(5, 2);
    EXPECT_EQ(last->foreground().color(), QColor(220, 110, 0));
    EXPECT_EQ(last->background().color(), QColor(220, 220, 220));
    EXPECT_EQ(panel->ladderModel()->item(0, 2)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(panel->ladderModel()->item(9, 1)->background().color(), QColor(255, 230, 230));
    EXPECT_EQ(panel->ladderModel()->item(9, 3)->background().color(), QColor(230, 255, 230));
    // Own orders: 500 bought at 10.00 shows 5 lots there and in the summary.
    EXPECT_EQ(cell(5, 0), QStringLiteral("5"));
    EXPECT_EQ(cell(10, 0), QStringLiteral("5"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("1"));
    EXPECT_EQ(panel->ownBuyOrders().size(), 2);
    // Once cancelled, the column empties and the summary reads "--" again.
    store->clearRevocable();
    panel->slot_UpdateOrderTrade();
    EXPECT_EQ(cell(5, 0), QString());
    EXPECT_EQ(cell(10, 0), QStringLiteral("--"));
    EXPECT_TRUE(panel->ownBuyOrders().isEmpty());
}

TEST_F(EntryPanelTest, LadderExtendsByTicksOnlyInContinuousTrading)
{
    makeStore(ApiType_Stock);
    quote600000();
    // Only bids; the upper limit two ticks above the best bid.
    store->setDepth(QStringLiteral("600000_1"), {}, {{10.00, 1000}});
    store->quote(QStringLiteral("600000_1")).UpperLimitPrice = 10.02;
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("10.01"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("10.02"));
    EXPECT_EQ(cell(2, 2), QString());   // not beyond the upper limit
    EXPECT_EQ(cell(0, 2), QString());
    EXPECT_EQ(cell(6, 2), QStringLiteral("9.99"));   // bids extend downwards

    // Call auction: nothing is extended.
    store->quote(QStringLiteral("600000_1")).TradingPhase = '1';
    panel->slot_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(cell(4, 2), QString());
    EXPECT_EQ(cell(6, 2), QString());

    // A level with volume but no price blanks every row beyond it.
    store->quote(QStringLiteral("600000_1")).TradingPhase = '2';
    store->setDepth(QStringLiteral("600000_1"), {{10.01, 100}, {0, 500}}, {{10.00, 1000}});
    panel->slot_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("10.01"));
    EXPECT_EQ(cell(3, 2), QString());
    EXPECT_EQ(cell(3, 3), QStringLiteral("5"));
    EXPECT_EQ(cell(2, 2), QString());
    EXPECT_EQ(cell(2, 3), QString());
}

TEST_F(EntryPanelTest, LadderSizeRule)
{
    makeStore(ApiType_Stock);
    quote600000();
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    panel->resizeLadder(300, 118);
    EXPECT_EQ(panel->ladderRowCount(), 5);
    EXPECT_EQ(form().tableView_insertwid_market->height(), 117);
    EXPECT_EQ(panel->ladderModel()->rowCount(), 4);   // three price rows and the summary
    EXPECT_EQ(cell(0, 2), QStringLiteral("10.01"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("10.00"));
}

TEST_F(EntryPanelTest, TheLadderKeepsTheRowsItNeedsInTheSmallestDesk)
{
    for (ApiType kind : {ApiType_Stock, ApiType_SOption}) {
        makeStore(kind);
        quote600000();
        makePanel();
        panel->setSecurityKey(QStringLiteral("600000_1"));
        // Squeezed as far as its layout lets it.
        panel->show();
        panel->resize(1, 1);
        panel->resize(panel->minimumSizeHint().expandedTo(panel->minimumSize()));
        QCoreApplication::processEvents();
        EXPECT_GE(form().widget_insertwid_market->height(), InsertWid::ladderLeastHeight()) << kind;
        EXPECT_GE(panel->ladderRowCount(), InsertWid::kLadderLeastRows) << kind;
        EXPECT_GE(form().tableView_insertwid_market->height(), 23 * InsertWid::kLadderLeastRows) << kind;
        panel->hide();
    }
}

TEST_F(EntryPanelTest, TheAccountKindShowsWholeInTheSmallestDesk)
{
    makeStore(ApiType_SOption);
    makePanel();
    panel->window()->show();
    panel->resize(1, 1);
    panel->resize(panel->minimumSizeHint().expandedTo(panel->minimumSize()));
    QCoreApplication::processEvents();
    auto *label = static_cast<ElidedLabel *>(static_cast<QLabel *>(form().label_insertwid_accounttype));
    ASSERT_TRUE(label->isVisible());
    ASSERT_EQ(label->text(), QStringLiteral("股票期权账户"));
    EXPECT_EQ(label->shownText(), label->text());
    const QRect inParent = label->geometry();
    EXPECT_GE(inParent.left(), 0) << "not cut at its left";
    EXPECT_LE(inParent.right(), label->parentWidget()->width() - 1);
    panel->window()->hide();
}

TEST_F(EntryPanelTest, RiskTipOncePerSecurityAndAccount)
{
    makeStore(ApiType_Stock);
    quote600000();
    store->quote(QStringLiteral("600000_1")).WarningKind = '2';
    store->securities.insert(QStringLiteral("600001_1"), spotSecurity("600001", '1'));
    store->quote(QStringLiteral("600001_1")) = store->quote(QStringLiteral("600000_1"));
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    QTest::qWait(20);
    panel->setSecurityKey(QStringLiteral("600001_1"));
    QTest::qWait(20);
    panel->setSecurityKey(QStringLiteral("600000_1"));
    QTest::qWait(20);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("风险提示：600000_浦发银行\n")));
    EXPECT_TRUE(seam.infos[0].text.endsWith(QStringLiteral("，请谨慎交易")));
    // A second panel of the same account shows none.
    InsertWidKplStock other(store->getUserDataID(), 0, nullptr);
    other.initContent();
    other.resizeLadder(300, 279);
    other.setSecurityKey(QStringLiteral("600001_1"));
    QTest::qWait(20);
    EXPECT_EQ(seam.infos.size(), 2);
}

TEST_F(EntryPanelTest, SetUpHidesTheKindWidgetsAndBuildsTheFractionMenus)
{
    makeStore(ApiType_Stock);
    makePanel();
    EXPECT_EQ(panel->width(), 348);
    EXPECT_TRUE(form().widget_insertwid_expand->isHidden());
    EXPECT_TRUE(form().widget_insertwid_ZDCD->isHidden());
    EXPECT_TRUE(form().comboBox_insertwid_creditdirection->isHidden());
    EXPECT_EQ(form().label_insertwid_accounttype->text(), QStringLiteral("普通账户"));
    EXPECT_EQ(form().label_insertwid_BDC->text(), QStringLiteral("可用:"));
    QStringList texts;
    for (QAction *a : form().toolButton_insertwid_maxsell_title->menu()->actions())
        texts << a->text() + QLatin1Char('/') + a->property("MaxBSRatio").toString();
    EXPECT_EQ(texts, (QStringList{"可卖 1/4/S14", "可卖 1/3/S13", "可卖 1/2/S12", "可卖 全部/SAll"}));
    panel->on_pushButton_insertwid_submenu_down_clicked();
    EXPECT_FALSE(form().widget_insertwid_ZDCD->isHidden());
    EXPECT_TRUE(form().pushButton_insertwid_submenu_down->isHidden());
    panel->on_pushButton_insertwid_submenu_up_clicked();
    EXPECT_TRUE(form().widget_insertwid_ZDCD->isHidden());
}

TEST_F(EntryPanelTest, QuantityFractionsAndAmountToVolume)
{
    makeStore(ApiType_Stock);
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    QAction *third = form().toolButton_insertwid_maxsell_title->menu()->actions().at(1);
    struct Case
    {
        const char *maximum;
        int expected;
    };
    for (const Case &c : {Case{"1000", 300}, Case{"250", 0}, Case{"abc", 0}}) {
        form().label_insertwid_maxsell->setText(QString::fromLatin1(c.maximum));
        third->trigger();
        EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), c.expected) << c.maximum;
    }

    wm->isEnableInsertAmount = true;
    wm->InsertAmountUnitType = 1;
    form().doubleSpinBox_insertwid_price->setValue(10.00);
    form().doubleSpinBox_insertwid_amount->setValue(50000);
    EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), 5000);
    form().doubleSpinBox_insertwid_amount->setValue(950);
    EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), 0);

    // An amount that pays for whole lots exactly buys them all; one step of
    // the amount onto it too.
    form().doubleSpinBox_insertwid_price->setValue(8.47);
    struct Amount
    {
        double amount;
        int volume;
    };
    for (const Amount &a : {Amount{847, 100}, Amount{846.9, 0}, Amount{848, 100}, Amount{1694, 200},
                            Amount{1693.9, 100}, Amount{1695, 200}}) {
        form().doubleSpinBox_insertwid_amount->setValue(a.amount);
        EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), a.volume) << a.amount;
    }
    form().doubleSpinBox_insertwid_amount->setValue(846);
    form().doubleSpinBox_insertwid_amount->setSingleStep(1);
    form().doubleSpinBox_insertwid_amount->stepUp();
    EXPECT_EQ(form().doubleSpinBox_insertwid_amount->text(), QStringLiteral("847.0"));
    EXPECT_EQ(form().spinBox_insertwid_volumeoriginal->value(), 100);
}

TEST_F(EntryPanelTest, EstimatePopupShowsTheAmountWhileTheVolumeBoxHasFocus)
{
    makeStore(ApiType_Stock);
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    form().spinBox_insertwid_volumeoriginal->setFocus();
    QTest::qWait(10);
    form().doubleSpinBox_insertwid_price->setValue(12.5);
    form().spinBox_insertwid_volumeoriginal->setValue(1000);
    if (!form().spinBox_insertwid_volumeoriginal->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    ASSERT_NE(panel->estimatePopup(), nullptr);
    EXPECT_EQ(panel->estimatePopup()->tipText(), QStringLiteral("预估金额：1.25万元"));
    EXPECT_TRUE(panel->estimatePopup()->isVisible());
    form().spinBox_insertwid_volumeoriginal->setValue(0);
    EXPECT_FALSE(panel->estimatePopup()->isVisible());
}

TEST_F(EntryPanelTest, TheEstimateTipStaysInsideThePanel)
{
    makeStore(ApiType_Stock);
    makePanel();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QRect inside(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    for (QSize tip : {QSize(200, 30), QSize(325, 43), QSize(2000, 30)}) {
        const QPoint at = panel->estimatePopupPosition(tip);
        const QRect shown(at, tip.boundedTo(inside.size()));
        EXPECT_TRUE(inside.contains(shown)) << tip.width();
    }
    // Room below the volume box: the tip goes under it.
    const QWidget *box = form().spinBox_insertwid_volumeoriginal;
    const QPoint under = box->mapToGlobal(QPoint(0, 32));
    if (under.y() + 30 <= inside.bottom() + 1) {
        EXPECT_EQ(panel->estimatePopupPosition(QSize(100, 30)).y(), under.y());
    }
}

TEST(EstimatePopup, EachTextRestartsTheHideTimerAndTheButtonOnlySignals)
{
    InsertEstAmountPopupWid popup;
    popup.show();
    popup.setTipTextAutoHide(QStringLiteral("a"), 300);
    QTest::qWait(200);
    popup.setTipTextAutoHide(QStringLiteral("b"), 300);
    QTest::qWait(200);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.tipText(), QStringLiteral("b"));
    QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), 2000);

    popup.show();
    QSignalSpy spy(&popup, &InsertEstAmountPopupWid::signal_pushButton_setting_clicked);
    auto *button = popup.findChild<QPushButton *>(QStringLiteral("pushButton_ieap_setting"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(EntryPanelTest, DeskLoaderBuildsThePanelOfTheAccountKind)
{
    QDir().mkpath(path(QStringLiteral("data/submodule")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libEntryDesk.so"), path(QStringLiteral("data/submodule/libEntryDesk.so"))));
    struct Case
    {
        ApiType kind;
        const char *className;
    };
    for (const Case &c : {Case{ApiType_Stock, "LOZ_SC_Space::InsertWidKplStock"},
                          Case{ApiType_Credit, "LOZ_SC_Space::InsertWidKplCredit"},
                          Case{ApiType_SOption, "LOZ_SC_Space::InsertWidKplSOption"}}) {
        makeStore(c.kind);
        std::unique_ptr<ISubModuleWid> p(wm->createInsertWid(store->getUserDataID(), Subwin_Type::FlashInsert, &host));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->metaObject()->className(), c.className);
        p->initContent();
        auto *insert = qobject_cast<ISubModuleWidInsert *>(p.get());
        ASSERT_NE(insert, nullptr);
        insert->setSecurityKey(QStringLiteral("600000_1"));
        EXPECT_EQ(insert->getSecurityKey(), c.kind == ApiType_SOption ? QString() : QStringLiteral("600000_1"));
    }
    EXPECT_EQ(wm->createInsertWid(12345, Subwin_Type::FlashInsert, &host), nullptr);
}

} // namespace

namespace {

class EntryQuoteFrameTest : public EntryFixture
{
};

} // namespace

// A storm of quotes of the shown security is drawn once, from the event
// loop, with the last values; quotes of other securities draw nothing.
TEST_F(EntryQuoteFrameTest, QuotesOfTheShownSecurityAreDrawnOncePerFrameWithTheLatestValues)
{
    makeStore(ApiType_Stock);
    quote600000();
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    QSignalSpy changes(panel->ladderModel(), &QAbstractItemModel::dataChanged);
    auto setQuote = [this](double last, qint64 volume) {
        quote600000();
        store->quote(QStringLiteral("600000_1")).LastPrice = last;
        store->setDepth(QStringLiteral("600000_1"), {{10.01, volume * 100}}, {{10.00, volume * 100 + 100}});
    };

    // One quote: nothing is drawn inside the signal, the frame draws it.
    setQuote(10.01, 7);
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(form().label_insertwid_md_lastprice->text(), QStringLiteral("10.00"));
    ASSERT_TRUE(lantest::waitFor([&] { return form().label_insertwid_md_lastprice->text() == QStringLiteral("10.01"); }));
    const int oneDraw = changes.count();
    ASSERT_GT(oneDraw, 0);

    // Fifty quotes in one turn of the event loop: one draw, the last values.
    changes.clear();
    for (int i = 0; i < 50; ++i) {
        setQuote(10.02 + 0.01 * (i % 2), 100 + i);
        emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
        emit store->signal_RtnLev1MarketData(QStringLiteral("000001_2"));
    }
    ASSERT_TRUE(lantest::waitFor([&] { return form().label_insertwid_md_lastprice->text() == QStringLiteral("10.03"); }));
    QTest::qWait(3 * 16);
    EXPECT_LE(changes.count(), oneDraw);
    EXPECT_EQ(cell(4, 3), QStringLiteral("149"));   // best ask volume of the last quote

    // Another security's quotes draw nothing.
    changes.clear();
    store->quote(QStringLiteral("000001_2")).LastPrice = 5.00;
    emit store->signal_RtnLev1MarketData(QStringLiteral("000001_2"));
    QTest::qWait(3 * 16);
    EXPECT_EQ(changes.count(), 0);
}
