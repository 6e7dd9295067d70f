// The limit-up sealed-order decrease condition with scripted quotes: the
// threshold in shares, the level-1 and enhanced rules, the opening of the
// seal, the window and the resets, the texts and the firing quote.

#include "strategy/MDTriggerConditionManager.h"
#include "strategy/MDTriggerCondition_ULP_VolDec.h"

#include "TestSupport.h"
#include "TestUserData.h"
#include "../shell/windowmanager_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace LOZ_SC_Space;

namespace {

using L1 = std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField>;
using L2 = std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>;

// Calls the condition's quote handlers directly on the test's thread, so each return value belongs
// to the quote just passed and no waiting is needed. The manager is there for the subscription
// checks and the security data they cache.
class SealedOrder : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // Needed before the first subscription, as a condition kind that is not registered is
        // refused.
        MDTriggerCondition_ULP_VolDec::registerKind();
        store = new lantest::TestUserData(ApiType_Stock);
        // The same day as the default of lev1(). A quote of another day resets a condition's
        // history instead of adding to it.
        store->tradingDay = QStringLiteral("20260615");
        addSecurity("600000", [](MySecurityInfo &) {});
        addSecurity("688001", [](MySecurityInfo &i) { i.isSHKCStock = true; i.quantityDivisor = 1; });
        addSecurity("110001", [](MySecurityInfo &i) { i.isSHBond = true; i.quantityDivisor = 10; });
        manager = new MDTriggerConditionManager(store);
        manager->slot_TDdatacleared(false);
    }
    void TearDown() override
    {
        // The manager was built on the store, so it goes first.
        delete manager;
        delete store;
        WindowManagerTest::TearDown();
    }
    template <class F>
    void addSecurity(const char *id, F adjust)
    {
        MySecurityInfo info;
        info.securityID = QString::fromLatin1(id);
        info.exchangeID = '1';
        info.quantityDivisor = 100;
        // Marks the security as having daily price limits; with 0 the subscription in condition()
        // would be refused. adjust runs after these defaults and can override each of them.
        info.furtherInteger = 1;
        adjust(info);
        store->securities.insert(QString::fromLatin1(id) + QStringLiteral("_1"), info);
    }

    // A condition on id with the threshold (units when byVolume, else
    // 10,000 yuan), caching the security as a subscription does.
    std::unique_ptr<MDTriggerCondition_ULP_VolDec> condition(const char *id, double threshold, bool byVolume,
                                                             bool reopen = false, int start = 93000000,
                                                             int end = 150000000)
    {
        auto sub = std::make_shared<ReqSubMDTrigCondField>();
        *sub = ReqSubMDTrigCondField{};
        // The terminator comes from the cleared record, not from this copy.
        std::memcpy(sub->SecurityID, id, std::strlen(id));
        sub->ExchangeID = '1';
        sub->TimeStart = start;
        sub->TimeEnd = end;
        sub->ConditionType = 1;
        sub->IsOnce = 1;
        // ParamF[0] also lets the opening of the seal fire, ParamF[1] chooses between a volume and
        // a money threshold, and ParamD[0] holds the threshold itself.
        sub->ParamF[0] = reopen ? 1 : 0;
        sub->ParamF[1] = byVolume ? 1 : 0;
        sub->ParamD[0] = threshold;
        EXPECT_EQ(manager->ReqSubMDTriggerCondition(sub), 0);
        // Built here rather than taken from the manager, so that the test alone feeds it, quote by
        // quote.
        return std::make_unique<MDTriggerCondition_ULP_VolDec>(store, manager, sub);
    }
    // The defaults describe a record that counts: inside the 09:30 to 15:00 window of condition(),
    // in phase '2' and on the store's day. A test changes one of them to see the record ignored or
    // the history reset.
    static L1 lev1(const char *id, double bid1, int64_t bidVolume, const char *time = "10:00:00", int ms = 0,
                   char phase = '2', const char *day = "20260615")
    {
        auto q = std::make_shared<MIRULEV1API::CMIRUMkplMarketDataField>();
        std::memset(q.get(), 0, sizeof *q);
        std::strcpy(q->SecurityID, id);
        q->ExchangeID = '1';
        std::strcpy(q->TradingDay, day);
        std::strcpy(q->UpdateTime, time);
        q->UpdateMillisec = ms;
        q->TradingPhase = phase;
        // The limits lie 10% around the previous close of 10.00, so a bid of 11.00 is at the limit
        // and 10.99 or 10.98 is below it.
        q->UpperLimitPrice = 11.00;
        q->LowerLimitPrice = 9.00;
        q->LastPrice = bid1;
        q->BidPrice1 = bid1;
        q->BidVolume1 = bidVolume;
        q->AskPrice1 = bid1 + 0.01;
        q->Volume = 123456;
        q->PreClosePrice = 10.00;
        return q;
    }
    // Sets no limit price, day or phase. Tests with enhanced records therefore pass a level-1
    // quote first, which brings the limit of 11.00.
    static L2 lev2(double bid1, int64_t bidVolume, int time = 100000000)
    {
        auto q = std::make_shared<VAEMDAPI::VaEnhancedMarketDataField>();
        std::memset(q.get(), 0, sizeof *q);
        std::strcpy(q->SecurityID, "600000");
        q->ExchangeID = '1';
        q->BidPrice1 = bid1;
        q->BidVolume1 = bidVolume;
        q->LastPrice = bid1;
        // Differs from the 123456 of lev1(), so a firing quote shows which record its volume was
        // taken from.
        q->Volume = 654321;
        q->UpdateTime = time;
        return q;
    }
    // The index (from 1) of the level-1 volume at the limit that fires, 0
    // when none does.
    int firesAt(MDTriggerCondition_ULP_VolDec &c, const char *id, std::initializer_list<int64_t> volumes)
    {
        int i = 0;
        for (int64_t v : volumes) {
            ++i;
            QString text;
            // Stops at the first firing, so the volumes after it are not fed to the condition.
            if (c.OnRtnMarketDataLev1(lev1(id, 11.00, v), text))
                return i;
        }
        return 0;
    }

    lantest::TestUserData *store = nullptr;
    MDTriggerConditionManager *manager = nullptr;
};

TEST_F(SealedOrder, LevelOneFiresOnADecreaseToTheThresholdAfterAnObservationAtTheLimit)
{
    struct Case
    {
        const char *id;
        double threshold;
        bool byVolume;
        // The threshold expected after conversion to shares, in contrast to the units or 10,000
        // yuan of threshold.
        int64_t shares;
        std::initializer_list<int64_t> volumes;
        int firesAt;
    };
    // With 5000 shares, 9000 arms the condition, 6000 falls but stays above, and 4000 fires as the
    // third. In {4000, 4000} the volume is low enough but does not fall, so nothing fires. In
    // {9000, 9500, 5000} the rise does no harm, and reaching the threshold exactly is enough. For
    // the bond, 5 units are 50 shares, and the reported volumes 9 and 5 stand for 90 and 50.
    const Case cases[] = {
        {"600000", 50, true, 5000, {9000, 6000, 4000}, 3},
        {"600000", 50, true, 5000, {9000, 4000}, 2},
        {"600000", 50, true, 5000, {4000, 4000}, 0},
        {"600000", 50, true, 5000, {9000, 9500, 5000}, 3},
        {"600000", 10, false, 9090, {9500, 9090}, 2},     // 10 * 10,000 / 11.00, truncated
        {"600000", 10, false, 9090, {9500, 9091}, 0},
        {"688001", 3, true, 300, {500, 301, 300}, 3},     // STAR: 100 shares a unit whatever its own unit
        {"110001", 5, true, 50, {9, 5}, 2},               // Shanghai bond: reported in units of 10
    };
    for (const Case &c : cases) {
        // A new condition for each case, since the observed volumes are kept in the condition.
        auto cond = condition(c.id, c.threshold, c.byVolume);
        EXPECT_EQ(firesAt(*cond, c.id, c.volumes), c.firesAt) << c.id << " " << c.threshold;
        // Read after the quotes on purpose: a money threshold needs the limit price to become
        // shares, and here only the quotes carry the 11.00.
        EXPECT_EQ(cond->thresholdShares(), c.shares) << c.id << " " << c.threshold;
    }
}

TEST_F(SealedOrder, EnhancedRecordsNeedThreeStrictlyFallingObservations)
{
    struct Case
    {
        std::initializer_list<int64_t> volumes;
        int firesAt;
    };
    // A repeated 8000 neither counts as a new observation nor breaks the series, so 9000, 8000,
    // 7000 fires at the fourth record. After the rise to 8500, the falling three are 8500, 8200
    // and 7000. Two observations are too few even when the second is under 7500.
    const Case cases[] = {
        {{9000, 8000, 8000, 7000}, 4},
        {{9000, 8000, 8500, 8200, 7000}, 5},
        {{9000, 7000}, 0},
        {{9000, 8000, 7600}, 0},      // above 7500
        {{9000, 8000, 7600, 7400}, 4},
    };
    for (const Case &c : cases) {
        // Threshold 75 units: 7500 shares.
        auto cond = condition("600000", 75, true);
        QString text;
        // Brings the limit price without being an observation at the limit itself, since 10.99 is
        // below 11.00.
        ASSERT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 10.99, 100), text));
        int i = 0, fired = 0;
        for (int64_t v : c.volumes) {
            ++i;
            // The handler stands first in the condition, so each volume is fed even after a
            // firing, while !fired keeps the index of the first one.
            if (cond->OnRtnMarketDataLev2(lev2(11.00, v), text) && !fired)
                fired = i;
        }
        EXPECT_EQ(fired, c.firesAt);
    }
}

TEST_F(SealedOrder, TheSealOpeningFiresOnlyWithItsOption)
{
    for (bool reopen : {true, false}) {
        auto cond = condition("600000", 50, true, reopen);
        QString text;
        EXPECT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 9000), text));
        // 3000 is below the threshold of 5000 shares, yet without the option this does not count
        // as a decrease, because the bid has left the limit.
        EXPECT_EQ(cond->OnRtnMarketDataLev1(lev1("600000", 10.98, 3000), text), reopen);
        if (reopen) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("[涨停板封单量减少卖出] 条件触发L1。涨停开板: [p:10.980, v:3000")));
        }
        // Disarmed either way: a new observation at the limit arms again.
        EXPECT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 4000), text));
    }
}

TEST_F(SealedOrder, TheWindowAndTheResets)
{
    // The window runs from 09:30:00.000 to 10:00:00.000 and both ends belong to it: the record at
    // the start arms the condition and the one at the end fires it.
    auto cond = condition("600000", 50, true, false, 93000000, 100000000);
    QString text;
    EXPECT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 9000, "09:29:59", 500), text));
    EXPECT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 4000, "09:30:00", 0), text))
        << "the record before the window was ignored: this one only arms";
    EXPECT_TRUE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 3000, "10:00:00", 0), text)) << "at the window's end";
    EXPECT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 9000, "10:00:00", 1), text));

    // A call auction record or another day's resets the history.
    for (auto breaker : {lev1("600000", 11.00, 9000, "09:40:00", 0, '1'),
                         lev1("600000", 11.00, 9000, "09:40:00", 0, '2', "20260612")}) {
        // The 9000 seen at 09:35 is forgotten at the breaker, and the breaker's own 9000 is not
        // kept either. Otherwise 4000, under the threshold of 5000, would fire at once. It only
        // arms instead, and the following 3000 fires.
        auto c = condition("600000", 50, true);
        EXPECT_FALSE(c->OnRtnMarketDataLev1(lev1("600000", 11.00, 9000, "09:35:00"), text));
        EXPECT_FALSE(c->OnRtnMarketDataLev1(breaker, text));
        EXPECT_FALSE(c->OnRtnMarketDataLev1(lev1("600000", 11.00, 4000, "09:45:00"), text)) << "no decrease across";
        EXPECT_TRUE(c->OnRtnMarketDataLev1(lev1("600000", 11.00, 3000, "09:46:00"), text));
    }
}

TEST_F(SealedOrder, TextsAndTheFiringQuote)
{
    auto cond = condition("600000", 50, true);
    QString text;
    ASSERT_FALSE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 9000, "10:00:00", 250), text));
    ASSERT_TRUE(cond->OnRtnMarketDataLev1(lev1("600000", 11.00, 4000, "10:00:03", 500), text));
    // The time is built from the clock text and the milliseconds: "10:00:03" and 500 become
    // 100003500. L2 is 0 because no enhanced record has been seen. The part after "pre" is the
    // observation the decrease was measured against.
    EXPECT_EQ(text, QStringLiteral("[涨停板封单量减少卖出] 条件触发L1。封单量减少: [p:11.000, v:4000, L1:100003500, "
                                   "L2:0], pre: [v:9000, L1:100000250, L2:0]"));
    auto md = cond->GetTriggerMD();
    ASSERT_TRUE(md);
    // 1 marks a firing from a level-1 quote, 2 further down one from an enhanced record.
    EXPECT_EQ(md->MDSource, 1);
    EXPECT_STREQ(md->SecurityID, "600000");
    EXPECT_STREQ(md->TradingDay, "20260615");
    EXPECT_EQ(md->UpdateTimeL1, 100003500);
    EXPECT_EQ(md->BidVolume1, 4000);
    // Carries the previous close of the level-1 quote.
    EXPECT_DOUBLE_EQ(md->RefPrice1, 10.00);
    EXPECT_DOUBLE_EQ(md->UpperLimitPrice, 11.00);

    auto l2cond = condition("600000", 75, true);
    ASSERT_FALSE(l2cond->OnRtnMarketDataLev1(lev1("600000", 10.99, 100), text));
    ASSERT_FALSE(l2cond->OnRtnMarketDataLev2(lev2(11.00, 9000, 100001000), text));
    ASSERT_FALSE(l2cond->OnRtnMarketDataLev2(lev2(11.00, 8000, 100002000), text));
    ASSERT_TRUE(l2cond->OnRtnMarketDataLev2(lev2(11.00, 7000, 100003000), text));
    // The three observations share L1:100000000, the time of the single level-1 quote sent before
    // them, while each has its own L2 time. The older two follow in the order they were seen.
    EXPECT_EQ(text, QStringLiteral("[涨停板封单量减少卖出] 条件触发L2。封单量减少: [p:11.000, v:7000, L1:100000000, "
                                   "L2:100003000], his0: [v:9000, L1:100000000, L2:100001000], his1: [v:8000, "
                                   "L1:100000000, L2:100002000]"));
    md = l2cond->GetTriggerMD();
    EXPECT_EQ(md->MDSource, 2);
    EXPECT_EQ(md->BidVolume1, 7000) << "the best level from the enhanced record";
    EXPECT_EQ(md->Volume, 654321);
    EXPECT_EQ(md->UpdateTimeL2, 100003000);
    EXPECT_DOUBLE_EQ(md->BidPrice1, 11.00);
}

TEST_F(SealedOrder, SharesOfVolumesAndUnits)
{
    MySecurityInfo plain;
    plain.quantityDivisor = 100;
    MySecurityInfo bond = plain;
    bond.isSHBond = true;
    bond.quantityDivisor = 10;
    // Copied from the bond, so the bond flag has to be cleared before the repo flag and the
    // missing unit are tested.
    MySecurityInfo repo = bond;
    repo.isSHBond = false;
    repo.isSHRepo = true;
    repo.quantityDivisor = 0;
    MySecurityInfo bj = plain;
    bj.isBJStock = true;
    bj.quantityDivisor = 0;
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfVolume(-1, plain), -1);
    // An ordinary security reports its volume in shares already, so its unit of 100 is not
    // applied. Only the bond's volume is multiplied, 7 * 10 = 70.
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfVolume(700, plain), 700);
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfVolume(7, bond), 70);
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfVolume(7, repo), -1) << "no usable unit";
    // A trading unit counts as 100 shares here even though the security's own divisor is 0.
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfUnits(3, bj), 300);
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfUnits(3, plain), 300);
    // A negative count gives -1 whatever its size, the same result as for an unusable unit.
    EXPECT_EQ(MDTriggerCondition_ULP_VolDec::sharesOfUnits(-2, plain), -1);
}

} // namespace
