// What differs by account kind: price types, volume texts, repo and the
// Hong Kong connect channel (stock), the credit direction and the
// maximum-volume inquiry (credit), and the open/close decision, tables
// and timed split of stock options.
#include "entry_fixture.h"

#include "InsertEstAmountPopupWid.h"

#include "account/UserData.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "TypedNumbers.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

using namespace LOZ_SC_Space;
using namespace entrytest;

namespace {

class EntryVariantsTest : public EntryFixture
{
protected:
    // Takes a plain function pointer, so only lambdas without captures can be passed. The flag
    // function changes a copy of the usual stock, and whatever it leaves alone keeps the values of
    // spotSecurity.
    MySecurityInfo withFlags(const char *id, char exchange, void (*flag)(MySecurityInfo &))
    {
        MySecurityInfo s = spotSecurity(id, exchange);
        flag(s);
        return s;
    }
};

// One panel goes through all the cases, so the list must be rebuilt at each change of security; an
// item left over from the one before would fail the next case. Entries read as text=number, and
// the comparison covers their order as well.
TEST_F(EntryVariantsTest, StockPriceTypesPerExchange)
{
    makeStore(ApiType_Stock);
    store->securities.insert("688001_1", withFlags("688001", '1', [](MySecurityInfo &s) { s.isSHKCStock = true; }));
    store->securities.insert("300001_2", withFlags("300001", '2', [](MySecurityInfo &s) { s.isSZCYStock = true; }));
    store->securities.insert("830001_4", spotSecurity("830001", '4'));
    store->securities.insert("00700_2", withFlags("00700", '2', [](MySecurityInfo &s) { s.isHKConnect = true; }));
    makePanel();
    struct Case
    {
        const char *key;
        QStringList types;
    };
    const Case cases[] = {
        {"600000_1", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4"}},
        {"688001_1", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4", "盘后定价=5"}},
        {"300001_2",
         {"限价=0", "五档剩余撤销=1", "本方最优=3", "对手方最优=4", "成交剩余撤销=6", "全成交或撤销=7", "盘后定价=5"}},
        {"830001_4", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4"}},
        {"00700_2", {"增强限价=9", "竞价限价=8"}},
    };
    for (const Case &c : cases) {
        panel->setSecurityKey(QString::fromLatin1(c.key));
        EXPECT_EQ(priceTypes(), c.types) << c.key;
    }
}

TEST_F(EntryVariantsTest, StockVolumeTexts)
{
    makeStore(ApiType_Stock);
    makePanel();
    // makePanel builds the panel for the store's kind, so this cast holds because a stock store
    // was made above.
    auto *stock = static_cast<InsertWidKplStock *>(panel.get());
    struct Case
    {
        const char *key;
        qint64 volume;
        const char *depth;
        const char *own;
    };
    store->securities.insert("688001_1", withFlags("688001", '1', [](MySecurityInfo &s) { s.isSHKCStock = true; }));
    store->securities.insert("204001_1", withFlags("204001", '1', [](MySecurityInfo &s) {
                                 s.isSHRepo = true;
                                 s.quantityDivisor = 10;
                             }));
    store->securities.insert("00700_2", withFlags("00700", '2', [](MySecurityInfo &s) { s.isHKConnect = true; }));
    store->securities.insert("600009_1", withFlags("600009", '1', [](MySecurityInfo &s) { s.quantityDivisor = 0; }));
    // With a unit of 100 an ordinary stock shows whole lots, 250 / 100 = 2.5 as "3", while 688001
    // keeps the fraction, "2.5". The Hong Kong stock shows plain shares. The repo shows depth as
    // it comes, 1000, but divides own orders by 10 into "100". A volume of 0 gives an empty text,
    // and a divisor of 0 leaves the number undivided.
    const Case cases[] = {
        {"688001_1", 250, "2.5", "2.5"}, {"688001_1", 10, "0.1", "0.1"},     {"688001_1", 120000, "1200", "1200"},
        {"600000_1", 250, "3", "3"},     {"00700_2", 250, "250", "250"},      {"600000_1", 0, "", ""},
        {"204001_1", 1000, "1000", "100"}, {"600009_1", 7, "7", "7"},
    };
    // The security has to be chosen before each check, because both format methods depend on it
    // and not just on the volume.
    for (const Case &c : cases) {
        panel->setSecurityKey(QString::fromLatin1(c.key));
        EXPECT_EQ(stock->vFormatMDVolume(c.volume), QString::fromLatin1(c.depth)) << c.key << " " << c.volume;
        EXPECT_EQ(stock->vFormatOrderVolume(int(c.volume)), QString::fromLatin1(c.own)) << c.key << " " << c.volume;
    }
}

TEST_F(EntryVariantsTest, RepoSendsPriceTypeZeroAndItsOwnDirections)
{
    makeStore(ApiType_Stock);
    store->securities.insert("204001_1", withFlags("204001", '1', [](MySecurityInfo &s) {
                                 s.isSHRepo = true;
                                 s.quantityDivisor = 10;
                                 // Just the first minimum is lowered, from the 100 that
                                 // spotSecurity sets to 10, in step with the divisor.
                                 s.volumeLimit[0] = 10;
                             }));
    store->money = 100000;
    wm->isInsertOrderConfirm = false;
    makePanel();
    panel->setSecurityKey(QStringLiteral("204001_1"));
    EXPECT_EQ(form().pushButton_insertwid_sell_limitprice->text(), QStringLiteral("逆回购"));
    EXPECT_EQ(form().label_insertwid_maxsell->text(), QStringLiteral("990"));
    EXPECT_EQ(panel->vGetSplitClass(false), -1);
    // Price type 3 is passed on purpose: the codes checked below must be those of type 0 whatever
    // the caller asked for.
    EXPECT_EQ(panel->insertOrder(3, 2.5, 100, false), 0);
    ASSERT_EQ(store->recorder->orders.size(), 1);
    const MIRUKPL::InputOrderBody &o = store->recorder->orders[0].spot;
    EXPECT_EQ(o.Direction, '6');
    // The closing 0 makes the three single characters a C string, so one comparison covers them
    // and a failure prints them together.
    const char codes[] = {o.OrderPriceType, o.TimeCondition, o.VolumeCondition, 0};
    EXPECT_STREQ(codes, "231");
}

TEST_F(EntryVariantsTest, HongKongConnectChannelSwitchesBetweenShanghaiAndShenzhen)
{
    makeStore(ApiType_Stock);
    store->setDefaultShareholder('2', QStringLiteral("0101000010"));
    // Both keys carry the same code, and key[6] is the character after the underscore: '1' in
    // "00700_1" and '2' in "00700_2". The channel button needs both securities in the store to
    // have somewhere to switch to.
    for (const char *key : {"00700_1", "00700_2"}) {
        MySecurityInfo s = withFlags("00700", key[6], [](MySecurityInfo &x) {
            x.isHKConnect = true;
            x.marketCode = '9';
        });
        store->securities.insert(QString::fromLatin1(key), s);
        store->hkConnectKeys.insert(QString::fromLatin1(key));
    }
    makePanel();
    panel->setSecurityKey(QStringLiteral("00700_1"));
    EXPECT_EQ(form().label_insertwid_HK_SHSZ->text(), QStringLiteral("沪港通"));
    // The security's own priceTick is 0.01 from spotSecurity, so a step of 0.001 shows that the
    // box does not take its step from that field here.
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->singleStep(), 0.001);
    form().pushButton_insertwid_HK_SHSZ->click();
    EXPECT_EQ(panel->getSecurityKey(), QStringLiteral("00700_2"));
    EXPECT_EQ(form().label_insertwid_HK_SHSZ->text(), QStringLiteral("深港通"));
    form().pushButton_insertwid_HK_SHSZ->click();
    EXPECT_EQ(panel->getSecurityKey(), QStringLiteral("00700_1"));
}

// ---------------------------------------------------------------- credit

TEST_F(EntryVariantsTest, CreditDirectionsAndTheirOrderCodes)
{
    makeStore(ApiType_Credit);
    quote600000();
    wm->isInsertOrderConfirm = false;
    // Stands in for the tip dialog, which would otherwise wait for a user. Returning false means
    // the box in the tip was not ticked.
    InsertWid::shortSaleTipRunner = [](QWidget *) { return false; };
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(form().pushButton_insertwid_sell_limitprice->text(), QStringLiteral("担保品卖"));
    panel->insertOrder(0, 10.00, 100, false);
    form().comboBox_insertwid_creditdirection->setCurrentIndex(1);
    EXPECT_EQ(form().pushButton_insertwid_sell_limitprice->text(), QStringLiteral("融券卖出"));
    panel->insertOrder(0, 10.00, 100, false);
    panel->insertOrder(0, 10.00, 100, true);
    ASSERT_EQ(store->recorder->orders.size(), 3);
    // With the first credit direction a sell goes out as '1'. With the second a sell becomes 'j'
    // and a buy 'i', so the same button sends a different order depending on the combo box.
    EXPECT_EQ(store->recorder->orders[0].spot.Direction, '1');
    EXPECT_EQ(store->recorder->orders[1].spot.Direction, 'j');
    EXPECT_EQ(store->recorder->orders[2].spot.Direction, 'i');
    // Price 0 is refused whatever the price type.
    seam.infos.clear();
    EXPECT_EQ(panel->insertOrder(3, 0, 100, true), -999);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("[闪电下单报单异常]无效的委托价格")});
    // The runner is static and would stay in place for later tests, holding on to this test's
    // lambda.
    InsertWid::shortSaleTipRunner = nullptr;
}

TEST_F(EntryVariantsTest, ShortSaleTipUnlessTickedForTheTradingDay)
{
    makeStore(ApiType_Credit);
    quote600000();
    wm->isInsertOrderConfirm = false;
    // Both variables are captured by reference, so one runner serves the whole test: it counts the
    // tips and gives whatever answer tick holds at that moment.
    int shown = 0;
    bool tick = false;
    InsertWid::shortSaleTipRunner = [&](QWidget *) {
        ++shown;
        return tick;
    };
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    form().comboBox_insertwid_creditdirection->setCurrentIndex(1);
    // Without a login answer the tip comes every time.
    panel->insertOrder(0, 10.00, 100, false);
    panel->insertOrder(0, 10.00, 100, false);
    EXPECT_EQ(shown, 2);
    // The tip can be put off for a trading day only when that day is known, and the day comes with
    // the login answer. From here on a ticked box has something to be remembered against.
    store->hasLoginAnswer = true;
    store->tradingDay = QStringLiteral("20261217");
    tick = true;
    panel->insertOrder(0, 10.00, 100, false);
    panel->insertOrder(0, 10.00, 100, false);
    panel->insertOrder(0, 10.00, 100, true);
    // The first order after the tick still shows the tip and stores the day. The second finds that
    // day equal to the current one and stays quiet, and the third is a buy, which has no tip. That
    // makes 2 + 1 = 3.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(store->getExpireDayTipsTradingDay(), QStringLiteral("20261217"));
    // All five orders went out, so the tip informs but does not stop an order, whether it was
    // ticked or not.
    EXPECT_EQ(store->recorder->orders.size(), 5);
    InsertWid::shortSaleTipRunner = nullptr;
}

// A price the box cannot take gives no maximum: nothing is asked, both
// figures show nothing, and answers to the inquiries for the price before
// are not shown.
TEST_F(EntryVariantsTest, CreditMaximumsFollowOnlyAPriceTheBoxTakes)
{
    makeStore(ApiType_Credit);
    quote600000();
    makePanel();
    auto *credit = static_cast<InsertWidKplCredit *>(panel.get());
    // Both position ids are filled in before the security is chosen, so that choosing it sends a
    // buy and a sell inquiry and there are real ids to answer later.
    qstrncpy(store->creditInfo.FundNormalPositionID, "F1", sizeof store->creditInfo.FundNormalPositionID);
    qstrncpy(store->creditInfo.StockNormalPositionID, "S1", sizeof store->creditInfo.StockNormalPositionID);
    store->setCreditInfo(true);
    form().comboBox_insertwid_creditdirection->setCurrentIndex(1);
    panel->setSecurityKey(QStringLiteral("600000_1"));
    // Ids of the inquiries for the earlier price. The loop plays their answers back late, after
    // the price has been replaced by one the box does not take.
    const int buyID = credit->buyInquiryRequestID();
    const int sellID = credit->sellInquiryRequestID();
    PriceBox *box = form().doubleSpinBox_insertwid_price;
    // An exponent, a comma, a third decimal and a minus sign: four different ways for a text not
    // to be a price of this box.
    for (const char *typed : {"1e3", "1,0", "10.001", "-10"}) {
        SCOPED_TRACE(typed);
        store->recorder->inquiries.clear();
        // insert replaces the selection in a single change. Typed key by key, "10.001" would pass
        // through "10", a valid price that would send an inquiry of its own.
        box->selectAll();
        box->lineEdit()->insert(QString::fromLatin1(typed));
        EXPECT_TRUE(store->recorder->inquiries.isEmpty());
        // Security and id both match an inquiry that was really sent, so a panel that checked
        // nothing more would show 700 here.
        credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 700, 0, QString(), buyID);
        credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 700, 0, QString(), sellID);
        EXPECT_EQ(form().label_insertwid_maxbuy->text(), QString());
        EXPECT_EQ(form().label_insertwid_maxsell->text(), QString());
    }
    store->recorder->inquiries.clear();
    // A valid price must bring the inquiries back, which shows that the rejected texts did not
    // switch them off for good.
    box->selectAll();
    box->lineEdit()->insert(QStringLiteral("10.01"));
    ASSERT_FALSE(store->recorder->inquiries.isEmpty());
    EXPECT_DOUBLE_EQ(store->recorder->inquiries.last().LimitPrice, 10.01);
}

TEST_F(EntryVariantsTest, CreditMaximumVolumesFromTheInquiryAnswers)
{
    makeStore(ApiType_Credit);
    quote600000();
    makePanel();
    auto *credit = static_cast<InsertWidKplCredit *>(panel.get());
    // No security: "-" in both.
    form().comboBox_insertwid_creditdirection->setCurrentIndex(1);
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("-"));
    EXPECT_EQ(form().label_insertwid_maxsell->text(), QStringLiteral("-"));

    // Before the credit information: errors with their tips.
    panel->setSecurityKey(QStringLiteral("600000_1"));
    // The label has room for the word alone; the reason is in the tool tip, so the checks read
    // both.
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("错误"));
    EXPECT_EQ(form().label_insertwid_maxbuy->toolTip(), QStringLiteral("普通融资头寸不存在"));
    EXPECT_EQ(form().label_insertwid_maxsell->toolTip(), QStringLiteral("普通融券头寸不存在"));
    // This switch decides which of the two position ids the sell side looks for, and the tool tip
    // names the one that is missing. It is set back below because the next part fills in the
    // normal ids.
    wm->isPosQuotaTypeNormal = false;
    panel->vUpdateCreditMaxVolume();
    EXPECT_EQ(form().label_insertwid_maxsell->toolTip(), QStringLiteral("专项融券头寸不存在"));
    wm->isPosQuotaTypeNormal = true;

    // With the positions: both inquiries go out with the codes of the price.
    qstrncpy(store->creditInfo.FundNormalPositionID, "F1", sizeof store->creditInfo.FundNormalPositionID);
    qstrncpy(store->creditInfo.StockNormalPositionID, "S1", sizeof store->creditInfo.StockNormalPositionID);
    store->setCreditInfo(true);
    store->recorder->inquiries.clear();
    // Filling the store sends no signal, so the panel has to be told to look again.
    panel->vUpdateCreditMaxVolume();
    // ASSERT, because the lines below index the list. The buy inquiry goes first and the sell
    // inquiry second, which is how the two are told apart here.
    ASSERT_EQ(store->recorder->inquiries.size(), 2);
    EXPECT_EQ(store->recorder->inquiries[0].Direction, 'i');
    EXPECT_EQ(store->recorder->inquiries[1].Direction, 'j');
    EXPECT_EQ(store->recorder->inquiries[1].CreditPositionType, '0');
    EXPECT_STREQ(store->recorder->inquiries[0].SecurityID, "600000");
    EXPECT_DOUBLE_EQ(store->recorder->inquiries[0].LimitPrice, 10.00);
    // Answers: matched by security and request id.
    credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 1200, 0, QString(),
                                                  credit->buyInquiryRequestID());
    // A nonzero error code wins over the volume: the label shows the error word and the message
    // becomes the tool tip.
    credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 0, 5, QStringLiteral("无额度"),
                                                  credit->sellInquiryRequestID());
    // Right id but wrong security here, then right security but unknown id in the next call. Both
    // carry 7, so a "7" in either label would mean that one of the two matches is not checked.
    credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("000001_2"), 7, 0, QString(),
                                                  credit->buyInquiryRequestID());
    credit->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 7, 0, QString(), 9999);
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("1200"));
    EXPECT_EQ(form().label_insertwid_maxsell->text(), QStringLiteral("错误"));
    EXPECT_EQ(form().label_insertwid_maxsell->toolTip(), QStringLiteral("无额度"));

    // Not a margin security; after-hours price type: no inquiry.
    store->setCreditLists({QStringLiteral("000001_2")}, {});
    // The buy list now names another security, which bars the buy side of 600000. The empty sell
    // list bars nothing, so one inquiry still goes out.
    store->recorder->inquiries.clear();
    panel->vUpdateCreditMaxVolume();
    EXPECT_EQ(form().label_insertwid_maxbuy->toolTip(), QStringLiteral("该证券不是融资标的"));
    EXPECT_EQ(store->recorder->inquiries.size(), 1);
    form().doubleSpinBox_insertwid_price->setValue(0);
    // Cleared after the price change, because setValue may itself set off an update; the check
    // below is then about the explicit call alone.
    store->recorder->inquiries.clear();
    panel->vUpdateCreditMaxVolume();
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("-"));
    EXPECT_TRUE(store->recorder->inquiries.isEmpty());
}

TEST_F(EntryVariantsTest, CreditPriceTypesAndSplitClass)
{
    makeStore(ApiType_Credit);
    store->securities.insert("300001_2", withFlags("300001", '2', [](MySecurityInfo &s) { s.isSZCYStock = true; }));
    store->securities.insert("131810_2", withFlags("131810", '2', [](MySecurityInfo &s) { s.isSZRepo = true; }));
    makePanel();
    panel->setSecurityKey(QStringLiteral("300001_2"));
    EXPECT_EQ(priceTypes(), (QStringList{"限价=0", "五档剩余撤销=1", "本方最优=3", "对手方最优=4", "成交剩余撤销=6",
                                         "全成交或撤销=7", "盘后定价=5"}));
    // The class depends on the flag as well as on the security: 4 for false and 5 for true on this
    // stock.
    EXPECT_EQ(panel->vGetSplitClass(false), 4);
    EXPECT_EQ(panel->vGetSplitClass(true), 5);
    EXPECT_EQ(panel->vFormatMDVolume(250), QStringLiteral("3"));
    panel->setSecurityKey(QStringLiteral("131810_2"));
    // A repo gets -1 here too, the same value the stock panel gives for one.
    EXPECT_EQ(panel->vGetSplitClass(false), -1);
    // Even with the direction that asks for maximums, a repo shows "-" and not an error.
    form().comboBox_insertwid_creditdirection->setCurrentIndex(1);
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("-"));
}

// ---------------------------------------------------------------- stock option

class OptionTest : public EntryVariantsTest
{
protected:
    // Each option test starts with this call. It builds the store, then the contracts, then the
    // panel, and leaves 10000001_1 chosen, so later lines can order without choosing a contract.
    void optionPanel()
    {
        makeStore(ApiType_SOption);
        // One contract on each exchange, because the price types and the split on a change of
        // contract need two to switch between.
        for (const auto &c : {std::make_pair("10000001", '1'), std::make_pair("90000001", '2')}) {
            // The braces zero the fields not set here. Tests that need an underlying, an option
            // type or a multiplier in the record fill them in themselves.
            MIRUSPAPI::CMIRUMkplSPSecurityField f{};
            qstrncpy(f.SecurityID, c.first, sizeof f.SecurityID);
            f.ExchangeID = c.second;
            f.PriceTick = 0.0001;
            f.VolumeUnit = 1;
            f.MinLimitOrderVolume = 1;
            f.MaxLimitOrderVolume = 100;
            store->optionContracts.insert(Util::GetSecurityKey(c.first, c.second), f);
        }
        makePanel();
        panel->setSecurityKey(QStringLiteral("10000001_1"));
    }
    // Adds a row for contract 10000001_1. Direction '2' is long and '3' short; hedge '1' is an
    // ordinary position and '4' a covered one. cost is the total for the row, not the price of one
    // contract.
    void addPosition(char direction, char hedge, int yesterday, int today, double cost = 0, int frozen = 0)
    {
        SOptionPositionField row;
        row.positionRecord = std::make_shared<MIRUSPAPI::CMIRUMkplSPPositionField>();
        std::memset(row.positionRecord.get(), 0, sizeof(MIRUSPAPI::CMIRUMkplSPPositionField));
        row.positionRecord->HistoryPos = yesterday;
        row.positionRecord->TodayPos = today;
        row.positionRecord->HistoryPosFrozen = frozen;
        row.positionRecord->TotalPosCost = cost;
        // The key is made of contract, shareholder account, direction and hedge flag. A second
        // call with the same direction and hedge therefore replaces the row and does not add to
        // it.
        store->optionPositions.insert(
            Util::GetPositionKey(QStringLiteral("10000001_1"), QStringLiteral("A001000010"), direction, hedge), row);
    }
};

// The contracts box is the option account's volume box: the step keys step
// it as they step the stock box, and Up and Down move on from it.
TEST_F(OptionTest, TheStepKeysStepTheContractsBox)
{
    optionPanel();
    PriceBox *volume = form().spinBox_insertwid_soptionvolumeoriginal;
    // A step of 1 makes the expected neighbours of 5 exact: 6 above and 4 below.
    volume->setSingleStep(1);
    lantest::expectStepKeysStep(volume, 5, "6", "4");
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    volume->setFocus();
    // Some platforms give a test window no keyboard focus. The focus part is then skipped rather
    // than failed, and the stepping has already been checked by this point.
    if (!QTest::qWaitFor([&] { return volume->hasFocus(); }, 1000))
        GTEST_SKIP() << "no keyboard focus on this platform";
    lantest::pressKey(volume, Qt::Key_Up);
    EXPECT_TRUE(form().doubleSpinBox_insertwid_price->hasFocus()) << "Up leaves for the price";
    lantest::pressKey(form().doubleSpinBox_insertwid_price, Qt::Key_Down);
    EXPECT_TRUE(volume->hasFocus()) << "Down comes back to the contracts";
}

TEST_F(OptionTest, OffsetFlagCases)
{
    optionPanel();
    auto *option = static_cast<InsertWidKplSOption *>(panel.get());
    struct Case
    {
        int index;
        bool covered;
        int shortAvailable;   // -1: no short position
        bool isBuy;
        int volume;
        char expected;
    };
    // In the automatic setting a buy closes, '1', only when the short position covers the whole
    // volume: 10 against 10 closes, 9 against 10 opens with '0', and the order is not divided
    // between the two. Covered ignores positions, so a buy closes and a sell opens. Index 1 forces
    // open and index 2 forces close.
    const Case cases[] = {
        {0, false, 10, true, 10, '1'}, {0, false, 9, true, 10, '0'}, {0, false, -1, true, 10, '0'},
        {0, true, -1, true, 10, '1'},  {0, true, -1, false, 10, '0'}, {1, false, 10, true, 10, '0'},
        {2, false, -1, false, 10, '1'},
    };
    for (const Case &c : cases) {
        // Rows stay in the store between cases, so an earlier short position would otherwise
        // change the answer of the next one.
        store->optionPositions.clear();
        if (c.shortAvailable >= 0)
            addPosition('3', '1', c.shortAvailable, 0);
        form().checkBox_insertwid_covered->setChecked(c.covered);
        form().comboBox_insertwid_offsetflag->setCurrentIndex(c.index);
        EXPECT_EQ(option->vGetOffsetFlag(c.isBuy, c.volume), c.expected) << c.index << c.covered << c.shortAvailable;
    }
    // The covered box switches the first item and locks the box.
    form().checkBox_insertwid_covered->setChecked(true);
    EXPECT_EQ(form().comboBox_insertwid_offsetflag->itemText(0), QStringLiteral("备兑"));
    EXPECT_FALSE(form().comboBox_insertwid_offsetflag->isEnabled());
    wm->isInsertOrderConfirm = false;
    panel->insertOrder(0, 0.1, 2, true);
    ASSERT_EQ(store->recorder->orders.size(), 1);
    // The covered box reaches the order through the hedge flag '4', while the offset flag still
    // follows the side: this is a buy, so it closes.
    EXPECT_EQ(store->recorder->orders[0].option.HedgeFlag, '4');
    EXPECT_EQ(store->recorder->orders[0].option.OffsetFlag, '1');
    form().checkBox_insertwid_covered->setChecked(false);
    EXPECT_EQ(form().comboBox_insertwid_offsetflag->itemText(0), QStringLiteral("自动"));
    EXPECT_TRUE(form().comboBox_insertwid_offsetflag->isEnabled());
}

TEST_F(OptionTest, PositionLabelsAndAverageCost)
{
    optionPanel();
    // Starts from no rows at all, whatever the store came with, so that the zeros below mean an
    // empty position.
    store->optionPositions.clear();
    panel->vUpdatePositionInfo();
    EXPECT_EQ(panel->positionModel()->item(0, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(panel->positionModel()->item(7, 1)->text(), QStringLiteral("--"));
    // Long 5 with a total cost of 5000, an ordinary short of 3 and a covered short of 2. The net
    // figure leaves the covered part out, 5 - 3 = 2, and the covered part appears in its own label
    // as -2.
    addPosition('2', '1', 5, 0, 5000);
    addPosition('3', '1', 3, 0, 900);
    addPosition('3', '4', 2, 0, 400);
    panel->vUpdatePositionInfo();
    EXPECT_EQ(form().label_insertwid_CC_value->text(), QStringLiteral("2"));
    EXPECT_EQ(panel->positionModel()->item(0, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(form().label_insertwid_BDC_value->text(), QStringLiteral("-2"));
    EXPECT_EQ(form().label_insertwid_BDKY_value->text(), QStringLiteral("0")) << "no underlying held";
    // Long 5 against short 3 + covered 2: equal, no average cost.
    EXPECT_EQ(panel->positionModel()->item(7, 1)->text(), QStringLiteral("--"));

    struct Case
    {
        double l, lc, s, sc;
        int m;
        const char *text;
    };
    // The first row gives 5000 / (5 × 10000) = 0.1000 and the second 800 / (4 × 10000) = 0.0200. A
    // multiplier of 0 or below has no usable quotient, so the text is "--" and nothing is divided.
    for (const Case &c : {Case{5, 5000, 0, 0, 10000, "0.1000"}, Case{0, 0, 4, 800, 10000, "0.0200"},
                          Case{5, 5000, 0, 0, 0, "--"}, Case{5, 5000, 0, 0, -1, "--"}})
        EXPECT_EQ(InsertWidKplSOption::averageCostText(c.l, c.lc, c.s, c.sc, c.m), QString::fromLatin1(c.text));
}

// 备兑可用 counts the contracts of the call that the underlying's shares not
// yet locked by a covered short can still cover, whatever covered shorts
// are open; a put is never covered.
TEST_F(OptionTest, CoveredAvailableCountsTheContractsTheUnlockedUnderlyingCovers)
{
    optionPanel();
    // A reference into the store's own map, so changing OptionsType in the loop changes the very
    // record the panel looks up.
    auto &call = store->optionContracts[QStringLiteral("10000001_1")];
    qstrncpy(call.UnderlyingSecurityID, "510050", sizeof call.UnderlyingSecurityID);
    call.VolumeMultiple = 10000;
    // Shares are divided by 10000 and rounded down: 9999 cover none, 10000 cover one, 25000 cover
    // two. With one covered short open, 10000 still gives 1, because the shares are already the
    // unlocked ones and the short must not be taken off again. The last row is a put.
    const struct
    {
        char optionType;
        int unlocked;        // shares of 510050 that no covered short locks
        int coveredShorts;   // open covered shorts of the contract
        const char *shown;
    } cases[] = {
        {'1', 0, 0, "0"},     {'1', 9999, 0, "0"},  {'1', 10000, 0, "1"},
        {'1', 25000, 0, "2"}, {'1', 0, 1, "0"},     {'1', 10000, 1, "1"},
        {'2', 10000, 0, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.optionType << " " << c.unlocked << " " << c.coveredShorts);
        call.OptionsType = c.optionType;
        store->getCoverShares().clear();
        // No unlocked shares are expressed by leaving the entry out, so the cases with 0 also test
        // a lookup that finds nothing.
        if (c.unlocked > 0)
            store->getCoverShares().insert(QStringLiteral("510050_1"), c.unlocked);
        store->optionPositions.clear();
        if (c.coveredShorts > 0)
            addPosition('3', '4', c.coveredShorts, 0);
        panel->vUpdatePositionInfo();
        EXPECT_EQ(form().label_insertwid_BDKY_value->text(), QString::fromLatin1(c.shown));
    }
}

// With 备兑 ticked the confirmation says the order is covered, on the split
// path too, where the open or close of a naked order is not shown.
TEST_F(OptionTest, ACoveredOrdersConfirmationSaysCovered)
{
    optionPanel();
    wm->isInsertOrderConfirm = true;
    // Answering No lets each confirmation be read while no order leaves. The empty order list
    // checked below depends on it.
    seam.confirmAnswer = QMessageBox::No;
    const struct
    {
        bool covered, isBuy;
        const char *offset;   // the confirmation's 开平类型, empty: none
    } cases[] = {{true, false, "备兑开仓"}, {true, true, "备兑平仓"}, {false, false, "开仓"}};
    // The side and the covered box together give the words: a covered sell opens, a covered buy
    // closes, and an ordinary sell shows just the open.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        form().checkBox_insertwid_covered->setChecked(c.covered);
        seam.confirms.clear();
        panel->insertOrder(0, 0.1, 1, c.isBuy);
        ASSERT_EQ(seam.confirms.size(), 1);
        EXPECT_TRUE(seam.confirms[0].contains(QStringLiteral("<br>开平类型：%1<br>").arg(QString::fromUtf8(c.offset))))
            << seam.confirms[0].toStdString();
    }
    EXPECT_TRUE(store->recorder->orders.isEmpty());

    // The split's confirmation names the covered open alone.
    wm->optionSplitLimit = OptionSplitParam{true, 10, 3, 3, 3, 999};
    // 21 is over the threshold of 10 set above, so these orders take the split path and its own
    // confirmation text.
    form().spinBox_insertwid_soptionvolumeoriginal->setValue(21);
    for (bool covered : {true, false}) {
        form().checkBox_insertwid_covered->setChecked(covered);
        seam.confirms.clear();
        panel->insertOrder(0, 0.1, 21, false);
        ASSERT_EQ(seam.confirms.size(), 1);
        EXPECT_EQ(seam.confirms[0].contains(QStringLiteral("<br>开平类型：备兑开仓<br>")), covered);
        // The check above would also pass for a naked order showing some other open or close text.
        // This one makes sure that the line is missing altogether.
        EXPECT_EQ(seam.confirms[0].contains(QStringLiteral("开平类型")), covered);
    }
}

TEST_F(OptionTest, AmountsCountTheContractMultiplier)
{
    optionPanel();
    PriceBox *volume = form().spinBox_insertwid_soptionvolumeoriginal;
    // Amount mode: 2 contracts at 0.1000 are 2000 yuan, and 5000 yuan buy 5.
    wm->isEnableInsertAmount = true;
    // With unit type 1 the amount box counts in yuan, which is why 2000 and not a scaled figure is
    // expected below.
    wm->InsertAmountUnitType = 1;
    form().doubleSpinBox_insertwid_price->setValue(0.1);
    volume->setValue(2);
    // 2 × 0.1 × 10000 = 2000. Without the multiplier the box would show 0.2.
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_amount->value(), 2000);
    // The other direction: an amount typed in sets the volume, 5000 / (0.1 × 10000) = 5.
    form().doubleSpinBox_insertwid_amount->setValue(5000);
    EXPECT_EQ(volume->value(), 5);
    // Amount mode is left before the tip is tested, so that the volume change below no longer
    // writes to the amount box.
    wm->isEnableInsertAmount = false;

    // The estimate tip shows the premium, not the price.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The tip belongs to a volume box that has the focus, so the window must be shown and focused
    // before the value changes. The short wait lets the focus event arrive.
    volume->setFocus();
    QTest::qWait(10);
    // The box still holds 5 from above, so setting 1 is a real change. Setting the value it
    // already has would send no signal and raise no tip.
    volume->setValue(1);
    if (!volume->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    ASSERT_NE(panel->estimatePopup(), nullptr);
    EXPECT_EQ(panel->estimatePopup()->tipText(), QStringLiteral("预估金额：1000.00元"));
}

TEST_F(OptionTest, PriceTypesValidationAndMarketTable)
{
    optionPanel();
    EXPECT_EQ(priceTypes(), (QStringList{"限价=0", "限价FOK=1", "市价FOK=2", "市价FAK=3", "市价剩余转限价=4"}));
    panel->setSecurityKey(QStringLiteral("90000001_2"));
    EXPECT_EQ(priceTypes(), (QStringList{"限价=0", "限价FOK=1", "市价FOK=2", "市价FAK=3", "最优五档FAK=5",
                                         "对手方最优=6", "本方最优=7"}));
    // Contracts are shown as they come, neither divided into lots nor rounded, unlike stock
    // volumes.
    EXPECT_EQ(panel->vFormatMDVolume(1234567), QStringLiteral("1234567"));
    panel->setSecurityKey(QStringLiteral("10000001_1"));
    QString error;
    // Price type 2 is a market type and needs no price, so 0 passes. Type 1 is a limit type, and
    // the same 0 is refused.
    EXPECT_TRUE(panel->vCheckOrderInput(error, 2, 0, 1, true));
    EXPECT_FALSE(panel->vCheckOrderInput(error, 1, 0, 1, true));
    EXPECT_EQ(error, QStringLiteral("[闪电下单报单异常]无效的委托价格"));

    // The test fills in the last price alone. The change and its percentage then show dashes
    // instead of a figure worked out from a missing base, while row 3 still prints its zero.
    auto &q = store->quote(QStringLiteral("10000001_1"));
    q.LastPrice = 0.1234;
    panel->vUpdateMarketInfo();
    EXPECT_EQ(panel->marketModel()->item(1, 1)->text(), QStringLiteral("--"));
    EXPECT_EQ(panel->marketModel()->item(2, 1)->text(), QStringLiteral("--%"));
    EXPECT_EQ(panel->marketModel()->item(3, 1)->text(), QStringLiteral("0.000"));
}

TEST_F(OptionTest, ALimitPriceIsHeldToTheContractsLimitsAndAnEntryNotTakenIsRefusedAsTyped)
{
    optionPanel();
    auto &q = store->quote(QStringLiteral("10000001_1"));
    q.LastPrice = 0.1000;
    q.UpperLimitPrice = 0.2000;
    q.LowerLimitPrice = 0.0010;
    // The contract is chosen again now that the quote has its limits, so that the panel works with
    // them.
    panel->setSecurityKey(QStringLiteral("10000001_1"));
    form().spinBox_insertwid_volumeoriginal->setValue(1);
    PriceBox *box = form().doubleSpinBox_insertwid_price;
    // The first two rows lie one tick outside the range, 0.2001 above and 0.0009 below. 0.2000 is
    // the upper limit itself and still passes. The same 0.2001 passes with the market type, since
    // the limits hold a limit price only. "1e308" never becomes a number, so its message quotes
    // the text and not a price.
    struct Case
    {
        int priceType;   // 0 限价, 1 限价FOK, 2 市价FOK
        const char *typed;
        QString refusal;   // empty: on to the confirmation
    } cases[] = {
        {0, "0.2001", QStringLiteral("[闪电下单报单异常]委托价格0.2001超出当日涨跌停价格范围（跌停0.0010，涨停0.2000），请重新输入！")},
        {1, "0.0009", QStringLiteral("[闪电下单报单异常]委托价格0.0009超出当日涨跌停价格范围（跌停0.0010，涨停0.2000），请重新输入！")},
        {0, "1e308", QStringLiteral("[闪电下单报单异常]委托价格“1e308”无效，请重新输入！")},
        {0, "0.2000", QString()},
        {2, "0.2001", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seam.infos.clear();
        seam.confirms.clear();
        // The price type is set before the price is typed, so that the typed text is the last
        // thing to change before the click.
        form().comboBox_insertwid_orderpricetype->setCurrentIndex(c.priceType);
        box->selectAll();
        // With the old text selected, the first key replaces it and the rest follow one by one, as
        // a user would enter them.
        lantest::typeByKeys(box, QString::fromLatin1(c.typed));
        form().pushButton_insertwid_buy_limitprice->click();
        EXPECT_EQ(infoTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(seam.confirms.size(), c.refusal.isEmpty() ? 1 : 0);
        // A refusal must leave the text as it was typed, so the user can correct it and does not
        // find a rounded or clamped price in the box.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
    }
}

TEST_F(OptionTest, TimedSplitSendsPerTickAndStopsWhenTheContractChanges)
{
    optionPanel();
    wm->isInsertOrderConfirm = true;
    wm->optionSplitLimit = OptionSplitParam{true, 10, 3, 3, 3, 999};
    // 21 contracts in slices of exactly 3, the range being 3 to 3, make seven orders. Equal bounds
    // take the chance out of the random split, so the counts below are fixed.
    form().spinBox_insertwid_soptionvolumeoriginal->setValue(21);
    panel->insertOrder(0, 0.1, 21, true);
    ASSERT_EQ(seam.confirms.size(), 1);
    // The last setting, 999, is shown here as 0 seconds.
    EXPECT_TRUE(seam.confirms[0].endsWith(QStringLiteral("<br>拆单方式：区间随机<br>单笔范围：3 - 3<br>间隔类型：发出3笔委托后间隔0秒<br>")));
    EXPECT_FALSE(seam.confirms[0].contains(QStringLiteral("开平类型")));
    // Seven slices of 3: three at once, three per tick.
    EXPECT_EQ(store->recorder->volumes(), (QVector<int>{3, 3, 3}));
    EXPECT_TRUE(panel->splitState().isSplitting);
    // The number on the button is what is still to be sent: 21 - 3 × 3 = 12.
    EXPECT_EQ(form().pushButton_insertwid_autoseparate->text(), QStringLiteral("正在拆单(12)"));
    // A new order is refused while it runs.
    panel->insertOrder(0, 0.1, 5, true);
    EXPECT_EQ(infoTexts().last(), QStringLiteral("自动拆单仍在进行中未完成，不能进行新的下单委托！"));
    // Called directly in place of the timer, so the test need not wait for it. The first call
    // brings the count from 3 to 6.
    panel->slot_timeout_seperateorder();
    EXPECT_EQ(store->recorder->orders.size(), 6);
    // One slice is left, so this call sends a single order and ends the split; the button goes
    // back to its usual text.
    panel->slot_timeout_seperateorder();
    EXPECT_EQ(store->recorder->orders.size(), 7);
    EXPECT_FALSE(panel->splitState().isSplitting);
    EXPECT_EQ(form().pushButton_insertwid_autoseparate->text(), QStringLiteral("拆单设置"));

    // Another contract selected mid-split: the rest is not sent to it.
    store->recorder->orders.clear();
    panel->insertOrder(0, 0.1, 21, true);
    EXPECT_EQ(store->recorder->orders.size(), 3);
    // Changing the contract must drop the 12 contracts still waiting, because a later slice would
    // otherwise go out for the contract now shown.
    panel->setSecurityKey(QStringLiteral("90000001_2"));
    EXPECT_FALSE(panel->splitState().isSplitting);
    EXPECT_EQ(infoTexts().last(), QStringLiteral("自动拆单已停止：合约已切换，剩余12张未发送"));
    // A timer event that comes after the stop must find nothing to send.
    panel->slot_timeout_seperateorder();
    EXPECT_EQ(store->recorder->orders.size(), 3);
    for (const SentOrder &o : store->recorder->orders)
        EXPECT_STREQ(o.option.SecurityID, "10000001");

    // A code typed over the contract mid-split stops it the same way.
    panel->setSecurityKey(QStringLiteral("10000001_1"));
    store->recorder->orders.clear();
    panel->insertOrder(0, 0.1, 21, true);
    EXPECT_EQ(store->recorder->orders.size(), 3);
    // Four digits are typed and nothing is picked, so it is the change of the code itself that
    // stops the split, not the choice of another contract.
    QTest::keyClicks(panel->completerEdit(), QStringLiteral("1000"));
    EXPECT_FALSE(panel->splitState().isSplitting);
    EXPECT_EQ(infoTexts().last(), QStringLiteral("自动拆单已停止：合约已切换，剩余12张未发送"));
    panel->slot_timeout_seperateorder();
    EXPECT_EQ(store->recorder->orders.size(), 3);
}

TEST_F(OptionTest, InvalidSplitSettingsRefuseEveryOrderOfTheirGroup)
{
    optionPanel();
    // The smallest slice, 20, is larger than the largest, 10, so no slice size fits. The order of
    // 1 contract is far below the threshold of 50 and would not be split, yet it is refused too.
    wm->optionSplitLimit = OptionSplitParam{true, 50, 10, 20, 1, 1000};
    panel->insertOrder(0, 0.1, 1, true);
    EXPECT_EQ(infoTexts(),
              QStringList{QStringLiteral("自动拆单单笔委托下限必须大于等于最小买卖单位(1)且小于等于单笔上限，请确认！")});
    EXPECT_TRUE(store->recorder->orders.isEmpty());
    // Declining a valid split leaves it idle: the next order is taken.
    wm->optionSplitLimit = OptionSplitParam{true, 10, 5, 5, 1, 1000};
    // 10 reaches the threshold of 10, so this order asks for the split's confirmation and is
    // declined there.
    seam.confirmAnswer = QMessageBox::No;
    panel->insertOrder(0, 0.1, 10, true);
    // A split still marked as running here would refuse the next order, as the timed split test
    // shows.
    EXPECT_FALSE(panel->splitState().isSplitting);
    seam.confirmAnswer = QMessageBox::Yes;
    // 9 is below the threshold, so it goes out undivided. The single 9 in the list also proves
    // that nothing of the declined 10 was sent.
    panel->insertOrder(0, 0.1, 9, true);
    EXPECT_EQ(store->recorder->volumes(), QVector<int>{9});
}

} // namespace
