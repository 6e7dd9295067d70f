// The credit store: construction and models, its accessors and look-ups
// (terminal information, price range, fees, clearing the day), and the
// connection and login handlers.

#include "credit_test_support.h"

#include "account/UserDataManager.h"
#include "table/MyStandardTableModel.h"

#include <QSignalSpy>

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

// Each test gets its own store, built on the surroundings that CreditEnv prepares. The order
// matters in both directions: the WindowManager and its log exist before the store is made, and
// the store is gone before they are taken down.
class CreditStore : public CreditEnv
{
protected:
    std::unique_ptr<TestCreditStore> store;

    void SetUp() override
    {
        CreditEnv::SetUp();
        store = std::make_unique<TestCreditStore>();
    }
    void TearDown() override
    {
        // Resetting here instead of leaving it to the fixture's destructor ends the store while
        // the WindowManager instance still exists; CreditEnv::TearDown deletes that instance on
        // the next line.
        store.reset();
        CreditEnv::TearDown();
    }

    // Freezes the program clock at the given Shanghai time on 1 March 2027. The lambda holds its
    // own copy of the moment, so it stays valid after this function returns. Time does not advance
    // until the next call, and CreditEnv::TearDown takes the function out again.
    void setTime(const QTime &t)
    {
        const QDateTime at = lantest::shanghaiTime(QDate(2027, 3, 1), t);
        LanClock::setNowFunction([at] { return at; });
    }
};

// Goes through the registry and leaves the fixture's store aside, because the point is which
// concrete classes createUserData picks for ApiType_Credit. The dynamic_casts prove the real type
// behind the general UserData interface.
TEST_F(CreditStore, RegistryBuildsTheCreditStoreWithItsModels)
{
    const int id = UserDataManager::instance()->createUserData(ApiType_Credit);
    UserData *ud = UserDataManager::instance()->getUserData(id);
    // Fatal on purpose: the checks below dereference ud, so going on with a null or foreign object
    // would crash the run instead of reporting a failure.
    ASSERT_NE(nullptr, dynamic_cast<KplCreditUserData *>(ud));
    EXPECT_EQ(ApiType_Credit, ud->getApiType());
    EXPECT_NE(nullptr, dynamic_cast<KplCreditUserTDApi *>(ud->getTDApi()));
    EXPECT_TRUE(ud->getIsNeedInitTD());
    EXPECT_EQ(QStringLiteral("THCreditOrder"), ud->getTableModelTodayOrder()->getTableName());
    EXPECT_EQ(QStringLiteral("THCreditTradeDetail"), ud->getTableModelTodayTrade()->getTableName());
    EXPECT_EQ(QStringLiteral("THStrategyCreditOrder"), ud->getTableModelStgyOrder()->getTableName());
    EXPECT_EQ(QStringLiteral("THStrategyCreditTrade"), ud->getTableModelStgyTrade()->getTableName());
    // The order tables lead with a check-box column.
    const auto hasCheckBox = [](MyStandardTableModel *m) {
        // A column without a check box has no value for Qt::CheckStateRole, and the invalid
        // QVariant is what tells the two kinds of table apart. Only the header of column 0 is
        // asked, so the tables may be empty.
        return m->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid();
    };
    EXPECT_TRUE(hasCheckBox(ud->getTableModelTodayOrder()));
    EXPECT_TRUE(hasCheckBox(ud->getTableModelStgyOrder()));
    EXPECT_FALSE(hasCheckBox(ud->getTableModelTodayTrade()));
    EXPECT_FALSE(hasCheckBox(ud->getTableModelStgyTrade()));
    UserDataManager::deleteInstance();
}

// Binding may be asked for more than once, and the second call has to keep the engine made by the
// first; comparing the pointers shows that. After the release both getters must answer null and
// not a stale pointer.
TEST_F(CreditStore, StrategyEnginesAreBoundOnce)
{
    store->vInitStrategyApis();
    auto *twap = store->getTwapApi();
    store->vInitStrategyApis();
    EXPECT_EQ(twap, store->getTwapApi());
    store->vReleaseStrategyApis();
    EXPECT_EQ(nullptr, store->getTwapApi());
    EXPECT_EQ(nullptr, store->getPovApi());
}

TEST_F(CreditStore, TerminalInformation)
{
    CMIRUMkplConnectionInfoField &c = store->connectionInfo();
    // Nothing has filled the connection record yet, so this is the text for empty fields: NA for
    // the addresses, the MAC and the disk, and 0 for the port.
    EXPECT_EQ(QStringLiteral("PC;IIP=NA;IPORT=0;LIP=NA;MAC=NA;HD=NA;VERINFO=LOA_v1.2.6_20260413_00:00:00;RVLOA1.1"),
              store->vGetTerminalInfo());

    put(c.OuterIPAddress, "101.102.103.104");
    c.OuterPort = 17101;
    // The longest dotted IPv4 address has 15 characters, as in 255.255.255.255. This one has 16,
    // and the expected text below shows LIP=NA in place of a cut-off address.
    put(c.InnerIPAddress, "192.168.100.1000");   // 16 characters
    put(c.MacAddress, "00-1A-2B-3C-4D-5E");
    const QString info = store->vGetTerminalInfo();
    // The MAC address appears without its dashes. Only the beginning is compared, since the fields
    // changed above all stand before the disk and version parts.
    EXPECT_TRUE(info.startsWith(QStringLiteral("PC;IIP=101.102.103.104;IPORT=17101;LIP=NA;MAC=001A2B3C4D5E;")))
        << info.toStdString();
}

// Bounds are whole ticks inside the cage: 9.99 x 0.98 = 9.7902 gives 9.80,
// 9.99 x 1.02 = 10.1898 gives 10.18.
TEST_F(CreditStore, PriceCage)
{
    // One row is a full market situation with the expected answer. The code is 4 for the
    // continuous range, 1 for opening, 2 for the closing auction, 3 for the volatility break and 0
    // for no range. The product character selects the rule, not the exchange: every row is stored
    // under exchange '1', the Shenzhen and Beijing ones too.
    struct Case {
        const char *name;
        char product;
        int priceLimited;
        char phase;
        bool force;
        QTime time;
        // In the continuous rows the upper bound grows from the ask and the lower one from the
        // bid: ask 10.00 x 1.02 gives 10.20, bid 9.99 x 0.98 gives 9.80 after rounding up. With no
        // ask the bid serves for both. The Beijing row uses 5 percent, so 10.00 gives 9.50 and
        // 10.50. The opening rows start from the previous close: 20.00 gives 180.00 above, and
        // 10.00 or 0.01 below.
        double ask, bid, last, preClose;
        int code;
        // A row with code 0 expects -1 for both bounds, the value the loop puts in beforehand.
        // That checks that the outputs stay untouched when there is no range.
        double lower, upper;
    } cases[] = {
        {"continuous Shanghai", '1', 0, '2', false, QTime(10, 0), 10.00, 9.99, 10.0, 10.0, 4, 9.80, 10.20},
        {"continuous STAR", 'i', 0, '2', false, QTime(10, 0), 100.00, 99.50, 100, 100, 4, 97.51, 102.00},
        {"continuous Beijing", 'j', 0, '2', false, QTime(10, 0), 10.00, 10.00, 10, 10, 4, 9.50, 10.50},
        {"no ask: bid leads", '1', 0, '2', false, QTime(10, 0), 0, 9.99, 0, 0, 4, 9.80, 10.18},
        {"opening Shanghai", '1', 0, '1', false, QTime(9, 20), 0, 0, 0, 20.00, 1, 10.00, 180.00},
        {"opening Shenzhen", '7', 0, '1', false, QTime(9, 20), 0, 0, 0, 20.00, 1, 0.01, 180.00},
        {"opening STAR", 'i', 0, '1', false, QTime(9, 20), 0, 0, 0, 20.00, 0, -1, -1},
        {"opening limited", '1', 1, '1', false, QTime(9, 20), 0, 0, 0, 20.00, 0, -1, -1},
        {"opening by clock", '1', 0, 0, false, QTime(9, 25), 0, 0, 0, 20.00, 1, 10.00, 180.00},
        {"just after opening", '1', 0, 0, false, QTime(9, 25, 0, 1), 10.0, 9.9, 10, 20.00, 4, 9.71, 10.20},
        {"force continuous", '1', 0, '1', true, QTime(9, 20), 10.00, 9.99, 10, 20.00, 4, 9.80, 10.20},
        {"closing auction", '7', 0, 'b', false, QTime(14, 58), 0, 5.00, 5.0, 5.0, 2, 4.50, 5.50},
        {"volatility break", '7', 0, '6', false, QTime(11, 0), 0, 5.00, 5.0, 5.0, 3, 4.50, 5.50},
        {"closing, no reference", '7', 0, 'b', false, QTime(14, 58), 0, 0, 0, 5.0, 0, -1, -1},
        {"closed", '1', 0, '9', false, QTime(15, 30), 10, 9.99, 10, 10, 0, -1, -1},
        {"fund", '3', 0, '2', false, QTime(10, 0), 10, 9.99, 10, 10, 0, -1, -1},
    };
    // The rows share one security and one quote. addSecurity replaces the whole record, while
    // addQuote returns the same quote object again, so each quote field used by a row has to be
    // written anew in every pass.
    for (const Case &c : cases) {
        store->addSecurity("600001", '1', c.product).PriceLimitType = c.priceLimited;
        MIRULEV1API::CMIRUMkplMarketDataField &md = store->addQuote("600001", '1');
        // Phase 0 leaves the decision to the clock. The rows at 9:25:00.000 and 9:25:00.001 mark
        // the edge: the first still counts as opening with code 1, the second is continuous with
        // code 4.
        md.TradingPhase = c.phase;
        md.AskPrice1 = c.ask;
        md.BidPrice1 = c.bid;
        md.LastPrice = c.last;
        md.PreClosePrice = c.preClose;
        setTime(c.time);
        // Set afresh in each pass, otherwise a row with code 0 would see the bounds of the row
        // before it.
        double lower = -1, upper = -1;
        // The key is the security id, an underscore and the exchange character. The last argument
        // asks for the continuous range even in another phase, as the row at 9:20 with phase '1'
        // shows by its code 4.
        EXPECT_EQ(c.code, store->vCalcValidPriceRange(QStringLiteral("600001_1"), lower, upper, c.force)) << c.name;
        EXPECT_NEAR(c.lower, lower, 1e-9) << c.name;
        EXPECT_NEAR(c.upper, upper, 1e-9) << c.name;
    }

    // Limits narrow the continuous range.
    store->addSecurity("600001", '1', '1').PriceLimitType = 1;
    MIRULEV1API::CMIRUMkplMarketDataField &md = store->addQuote("600001", '1');
    md.TradingPhase = '2';
    md.AskPrice1 = 10.00;
    md.BidPrice1 = 9.99;
    // The ask would allow 10.00 x 1.02 = 10.20, so the limit of 10.10 cuts the upper bound. The
    // lower limit of 9.00 lies below the 9.80 from the bid and changes nothing.
    md.UpperLimitPrice = 10.10;
    md.LowerLimitPrice = 9.00;
    double lower = 0, upper = 0;
    EXPECT_EQ(4, store->vCalcValidPriceRange(QStringLiteral("600001_1"), lower, upper, false));
    EXPECT_DOUBLE_EQ(10.10, upper);
    EXPECT_DOUBLE_EQ(9.80, lower);
    // A key without a security record gives 0, the same answer as a situation without a range.
    EXPECT_EQ(0, store->vCalcValidPriceRange(QStringLiteral("600002_1"), lower, upper, false));
}

TEST_F(CreditStore, NamesDigitsMarketsAndPrices)
{
    // The reference points into the store's container. It is filled completely before the next
    // addSecurity call, so nothing depends on it after the container has changed.
    CMIRUMkplSecurityField &s = store->addSecurity("600001", '1', '1', 0.001);
    put(s.SecurityName, "\xC6\xD6\xB7\xA2\xD2\xF8\xD0\xD0");   // 浦发银行
    // A second, different name makes the check below show that the full name is the one returned.
    put(s.ShortSecurityName, "AB");
    s.PreClosePrice = 9.5;
    EXPECT_EQ(QStringLiteral("浦发银行"), store->vTranslate2SecurityName(QStringLiteral("600001_1")));
    EXPECT_EQ(QStringLiteral("-"), store->vTranslate2SecurityName(QStringLiteral("600009_1")));
    // The digits follow the price tick: 0.001 gives 3 and 0.01 gives 2. A tick of 0.1 and an
    // unknown security both give the default of 3, so a coarser tick does not mean fewer digits.
    EXPECT_EQ(3, store->vTranslate2Digits(QStringLiteral("600001_1")));
    store->addSecurity("600002", '1', '1', 0.01);
    EXPECT_EQ(2, store->vTranslate2Digits(QStringLiteral("600002_1")));
    store->addSecurity("600003", '1', '1', 0.1);
    EXPECT_EQ(3, store->vTranslate2Digits(QStringLiteral("600003_1")));
    EXPECT_EQ(3, store->vTranslate2Digits(QStringLiteral("600009_1")));

    // A market character without a mapping gives the number 0, not the character '0'. Known ones
    // give an exchange character, and that can differ from the market's own, as '9' to '1' shows.
    EXPECT_EQ(0, store->vMarketID2ExchangeID(';'));
    EXPECT_EQ('1', store->vMarketID2ExchangeID('9'));
    EXPECT_EQ('2', store->vMarketID2ExchangeID('6'));
    EXPECT_EQ('4', store->vMarketID2ExchangeID('a'));

    // Without a simplified quote the previous close comes from the security.
    EXPECT_DOUBLE_EQ(9.5, store->vGetPreClosePrice(QStringLiteral("600001_1")));
    EXPECT_FALSE(store->vIsHKConnectSecurity(QStringLiteral("600001_1")));
    // The security is known but has no quote, and the time is then shown as a dash, like the name
    // of an unknown security.
    EXPECT_EQ(QStringLiteral("-"), store->vGetMDTimeText(QStringLiteral("600001_1")));
}

TEST_F(CreditStore, FeesFallBackToTheGeneralEntry)
{
    auto *general = new CMIRUMkplInvestorTradingFeeField{};
    general->RatioByAmt = 0.0003;
    general->FeeMin = 5;
    // The entry is stored under the id 00000000 and not under 600001. The query below finds it
    // only by falling back, with exchange, security type and direction still having to match. The
    // map holds the raw pointer, and the test does not delete it.
    store->commissions().insert(Util::GetFeeKey("00000000", '1', 'a', '0'), general);
    MyInvestorTradingFeeQry q;
    q.SecurityID = QStringLiteral("600001");
    q.ExchangeID = '1';
    q.SecurityType = 'a';
    q.Direction = '0';
    EXPECT_TRUE(store->vGetInvestorTradingFee(q));
    EXPECT_DOUBLE_EQ(0.0003, q.CommissionRatio);
    EXPECT_DOUBLE_EQ(5, q.MinCommission);
    // There is no entry for this direction, neither for the security nor in general. The ratio is
    // set to -1 first to show that a failed look-up leaves the caller's value alone.
    q.Direction = '1';
    q.CommissionRatio = -1;
    EXPECT_FALSE(store->vGetInvestorTradingFee(q));
    EXPECT_DOUBLE_EQ(-1, q.CommissionRatio);

    auto *fee = new CMIRUMkplTradingFeeField{};
    fee->StampTaxRatioByAmt = 0.001;
    fee->SettlementFeePerOrder = 0.2;
    // This fee is found by its exact key, direction '1' included. The results come back by
    // position: the stamp tax ratio in Fee[0] and the settlement fee per order in Fee[9].
    store->tradingFees().insert(Util::GetFeeKey("600001", '1', 'a', '1'), fee);
    MyTradingFeeQry t;
    t.SecurityID = QStringLiteral("600001");
    t.ExchangeID = '1';
    t.SecurityType = 'a';
    t.Direction = '1';
    EXPECT_TRUE(store->vGetTradingFee(t));
    EXPECT_DOUBLE_EQ(0.001, t.Fee[0]);
    EXPECT_DOUBLE_EQ(0.2, t.Fee[9]);
}

TEST_F(CreditStore, SecurityRecordsAndBondLookups)
{
    CMIRUMkplSecurityField &s = store->addSecurity("688001", '1', 'i');
    s.SecurityType = 'X';
    s.BuyVolumeUnit = 200;
    s.PriceLimitType = 1;
    s.UpperLimitPrice = 12.5;
    MySecurityInfo info;
    ASSERT_TRUE(store->vGetMySecurityInfo(QStringLiteral("688001_1"), info));
    EXPECT_EQ(QStringLiteral("688001"), info.securityID);
    EXPECT_EQ(200, info.quantityDivisor);
    EXPECT_EQ(1, info.furtherInteger);
    double upper = 0;
    // The upper limit price travels in the first eight bytes of rawBytes. Copying them out with
    // memcpy reads the double without assuming that the byte array is aligned for it.
    std::memcpy(&upper, info.rawBytes, sizeof upper);
    EXPECT_DOUBLE_EQ(12.5, upper);
    EXPECT_FALSE(info.isHKConnect);
    EXPECT_FALSE(store->vGetMySecurityInfo(QStringLiteral("688002_1"), info));

    auto *bond = new CMIRUMkplBondConversionInfoField{};
    bond->ExchangeID = '2';
    put(bond->SecurityID, "123001");
    put(bond->SecurityName, "CONV");
    bond->ConvertPrice = 8.8;
    bond->VolumeUnit = 10;
    bond->MinVolume = 10;
    bond->MaxVolume = 1000;
    // The accessor does not return the concrete map type, so the cast must name exactly the type
    // the store uses; the compiler cannot check it. The key has to agree with the id and exchange
    // in the record.
    static_cast<CreditBondConversionInfoMap *>(store->vGetBondConversionInfoMap())->insert(QStringLiteral("123001_2"), bond);
    MySecurityInfo b;
    ASSERT_TRUE(store->vGetBondConversionInfo(QStringLiteral("123001_2"), b));
    // The bond flag and product 'a' are supplied by the look-up, as the test sets neither. The
    // Shenzhen flag goes with exchange '2', and the reference value is the conversion price.
    EXPECT_TRUE(b.fromBondConversion);
    EXPECT_EQ('a', b.productID);
    EXPECT_TRUE(b.isSZBond);
    EXPECT_DOUBLE_EQ(8.8, b.referenceValue);
    EXPECT_EQ(QStringLiteral("CONV"), b.displayName);
    EXPECT_FALSE(store->vGetBondConversionInfo(QStringLiteral("123002_2"), b));
}

TEST_F(CreditStore, ClearingTheSameDayKeepsOrdersTradesAndPositions)
{
    store->setDefaultInvestor(QStringLiteral("200001"));
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '3'), false);
    // The trade names order 1001 by its system id. No position is added by hand, so the single one
    // counted below comes from these two handlers.
    store->slot_RtnTrade(tradeRecord("T1", "1001", "600022", '0', 10, 100, "10:00:00"), false);
    store->debts().insert(QStringLiteral("D1"), new CMIRUMkplCreditDebtField{});
    store->creditTransfers().insert(QStringLiteral("C1"), new CMIRUMkplCreditTransferField{});
    QSignalSpy cleared(store.get(), &UserData::signal_TDdatacleared);

    // With true, for the same trading day, the orders, trades and positions stay, but debts and
    // credit transfers go. With false everything checked here is emptied.
    store->clearTDdata(true);
    EXPECT_EQ(1, store->orders().size());
    EXPECT_EQ(1, store->trades().size());
    EXPECT_EQ(1, store->positions().size());
    EXPECT_TRUE(store->debts().isEmpty());
    EXPECT_TRUE(store->creditTransfers().isEmpty());

    store->clearTDdata(false);
    EXPECT_TRUE(store->orders().isEmpty());
    EXPECT_TRUE(store->trades().isEmpty());
    EXPECT_TRUE(store->positions().isEmpty());
    // Both calls announce themselves, and the signal carries the flag, so a listener can tell a
    // partial clearing from a full one.
    ASSERT_EQ(2, cleared.size());
    EXPECT_TRUE(cleared[0][0].toBool());
    EXPECT_FALSE(cleared[1][0].toBool());
}

// ---------------------------------------------------------------- connection and login

TEST_F(CreditStore, LoginAnswerTellsWhetherTheTradingDayIsTheSame)
{
    QSignalSpy answers(store.get(), &UserData::signal_RspTDUserLogin);
    // The values before any login: -1 for the front and an empty trading day. Without this check
    // the later 3 and 7 could not be told from initial values.
    EXPECT_EQ(-1, store->vGetFrontID());
    EXPECT_TRUE(store->vGetTradingDay().isEmpty());

    store->logIn("20270301");
    store->logIn("20270301");
    store->logIn("20270302");
    ASSERT_EQ(3, answers.size());
    // Argument 3 of the signal is the same-day flag. It compares with the login before: the second
    // answer repeats 20270301 and gives true, the third moves to 20270302 and gives false.
    EXPECT_TRUE(answers[0][3].toBool());   // first login of the process
    EXPECT_TRUE(answers[1][3].toBool());
    EXPECT_FALSE(answers[2][3].toBool());
    EXPECT_EQ(3, store->vGetFrontID());
    EXPECT_EQ(7, store->vGetSessionID());
    EXPECT_EQ(QStringLiteral("20270302"), store->vGetTradingDay());
    EXPECT_TRUE(store->getIsTDLoginNow());
    EXPECT_TRUE(store->getIsTDLoginOnce());

    // An answer without a trading day takes today's date in Shanghai.
    setTime(QTime(10, 0));
    // With the clock frozen on 1 March 2027 the empty day is replaced by 20270301.
    store->logIn("");
    EXPECT_EQ(LanClock::shanghaiNow().toString(QStringLiteral("yyyyMMdd")), store->vGetTradingDay());

    // A success without record sets the flags and emits nothing.
    store->slot_RspTDUserLogin(nullptr, true, 0, QString());
    // Three logins and the one with the empty day make four answers; the call above must not add a
    // fifth.
    EXPECT_EQ(4, answers.size());
}

TEST_F(CreditStore, RefusedReloginBacksOff)
{
    QSignalSpy answers(store.get(), &UserData::signal_RspTDUserLogin);
    // Refuses one login and reports the delay of the retry, or -1 if none is planned. The timer is
    // read right after the handler, before an event loop could fire it, so a delay of 0 still
    // shows as active.
    const auto refuse = [&](int code) {
        store->slot_RspTDUserLogin(nullptr, false, code, QStringLiteral("no"));
        return store->reloginTimer()->isActive() ? store->reloginTimer()->interval() : -1;
    };
    // Before any success a refusal is not retried.
    EXPECT_EQ(-1, refuse(61568));
    // One success is what makes the later refusals worth retrying: the same code that gave -1
    // before now starts the timer.
    store->logIn();
    EXPECT_EQ(0, refuse(61568));
    EXPECT_EQ(1000, refuse(61568));
    EXPECT_EQ(2000, refuse(61568));
    EXPECT_EQ(-1, refuse(1));      // another code resets the delay
    EXPECT_EQ(0, refuse(61568));
    // The delay grows by 1000 ms for each refusal in a row. Forty more would take it past 40
    // seconds, so the 30000 below proves the upper bound.
    for (int i = 0; i < 40; ++i)
        refuse(61568);
    EXPECT_EQ(30000, refuse(61568));
    // A refusal is also answered through the signal, with the same-day flag still true, and it
    // ends the initial chain.
    EXPECT_TRUE(answers.last()[3].toBool());
    EXPECT_FALSE(store->getIsInitProcess());
    EXPECT_TRUE(logHas(QStringLiteral("两融TD交易账号登录失败，错误提示：#61568,no")));
}

TEST_F(CreditStore, TraderFrontStateResetsAndRelogsIn)
{
    QSignalSpy state(store.get(), &UserData::signal_TDConnectionState);
    store->setDefaultInvestor(QStringLiteral("200001"));
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '3'), false);
    ASSERT_FALSE(store->orders().first().isQryRefreshable);
    // Both counters are moved off their start here, so that the values checked after the reconnect
    // show a real reset.
    store->GetNextReqID();
    store->GetNextOrderRef();

    // Cleared first, because the check after the disconnect has to see the handler set it again.
    store->setIsNeedInitTD(false);
    store->slot_TDFront_ConnectState(false, 4097);
    // The trader object was built anew; the test goes on with the recorder.
    store->tdApi()->attach(&store->fake);
    EXPECT_TRUE(store->getIsNeedInitTD());
    EXPECT_FALSE(store->getIsTDLoginNow());
    // An order delivered by the running session is not open to refresh by a query. The disconnect
    // opens it, since changes may have been missed meanwhile.
    EXPECT_TRUE(store->orders().first().isQryRefreshable);
    EXPECT_TRUE(logHas(QStringLiteral("交易TD前置服务器已断开！错误号:4097")));

    // A connect after the chain has ended once sends the login 300 ms later.
    store->setIsTDLoginOnce(true);
    store->setIsAutoReReqLoginON(true);
    store->setIsInitProcess(false);
    // Drops what was recorded so far; the exact comparisons below then cover only what the connect
    // sends.
    store->fake.calls.clear();
    store->slot_TDFront_ConnectState(true, -1);
    // The connection information is requested at once. The login is not in the list yet, as it
    // waits for a timer.
    EXPECT_EQ(std::vector<std::string>{"ReqGetConnectionInfo"}, store->fake.names());
    EXPECT_EQ(0, store->GetCurReqID());
    EXPECT_EQ(1, store->GetNextOrderRef());
    // The delayed login needs a running event loop, which the wait provides. Its limit of 2000 ms
    // is far above the 300 ms, so a slow machine does not fail the test.
    ASSERT_TRUE(lantest::waitFor([&] { return store->fake.calls.size() == 2; }, 2000));
    EXPECT_EQ("ReqUserLogin", store->fake.calls.back().name);
    EXPECT_TRUE(store->getIsInitProcess());
    ASSERT_EQ(2, state.size());
    EXPECT_TRUE(state[1][0].toBool());
}

TEST_F(CreditStore, Level1LoginRenewsSubscriptionsAndDropsQuotes)
{
    // The key without an exchange part and the overlap of 600001_1 in both lists are deliberate
    // inputs: the log line counts the plain sizes, 3 and 5.
    store->positionKeys() = {QStringLiteral("600001_1"), QStringLiteral("000001_2"), QStringLiteral("bad")};
    for (const char *k : {"600001_1", "600002_1", "600003_1", "000002_2", "000003_2"})
        store->lev1References().insert(QString::fromLatin1(k), 1);
    store->addQuote("600001", '1');
    QSignalSpy md(store.get(), &UserData::signal_RspMDUserLogin);
    store->slot_RspMDUserLogin(new MIRULEV1API::CMIRUMkplRspUserLoginField{}, true, 0, QStringLiteral("ok"));
    // The quote added above is gone after the login, so no price from the earlier session remains
    // in the map.
    EXPECT_TRUE(store->vGetLev1MarketDataMap().isEmpty());
    EXPECT_TRUE(store->getIsMDLoginOnce());
    EXPECT_TRUE(logHas(QStringLiteral("两融XMD行情登录成功，开始订阅行情（持仓:3条, 其他:5条）")));
    ASSERT_EQ(1, md.size());
}

TEST_F(CreditStore, ShareholdersChooseTheMainAccount)
{
    QSignalSpy finished(store.get(), &UserData::signal_RspQryShareholderFinished);
    const auto shareholder = [](char ex, const char *id, bool main) {
        auto *s = new CMIRUMkplShareholderAccountField{};
        put(s->InvestorID, "200001");
        s->ExchangeID = ex;
        s->MarketID = ex;
        put(s->ShareholderID, id);
        s->IsMain = main;
        return s;
    };
    // The first account of exchange '1' is not the main one, and the main one arrives second.
    // Taking simply the first would give A1. Exchange '2' has no main account, so its only one,
    // B1, is used.
    store->slot_RspQryShareholderAccount(shareholder('1', "A1", false), nullptr, 5, false);
    store->slot_RspQryShareholderAccount(shareholder('1', "A2", true), nullptr, 5, false);
    store->slot_RspQryShareholderAccount(shareholder('2', "B1", false), nullptr, 5, true);
    // Three records share request id 5, but the signal comes once, for the record flagged as last.
    ASSERT_EQ(1, finished.size());
    EXPECT_EQ(5, finished[0][0].toInt());
    EXPECT_EQ(QStringLiteral("200001"), store->getDefaultInvestorID());
    EXPECT_EQ(QStringLiteral("A2"), store->getDefaultShareholderID('1'));
    EXPECT_EQ(QStringLiteral("B1"), store->getDefaultShareholderID('2'));
    EXPECT_TRUE(logHas(QStringLiteral("客户号:200001, 股东号:A2（主）, 交易所:上海")));
}

TEST_F(CreditStore, PasswordChangeTakesEffectOnSuccess)
{
    int requestID = -1;
    // The old password is the one TestCreditStore sets in its constructor. The call returns 0 when
    // the request was sent and writes the id that the answer must carry.
    ASSERT_EQ(0, store->reqUserPasswordUpdate(QStringLiteral("333333"), QStringLiteral("444444"), requestID));
    auto *err = new CMIRUMkplRspInfoField{};
    err->ErrorID = 9;
    store->slot_RspUserPasswordUpdate(new CMIRUMkplUserPasswordUpdateField{}, err, requestID);
    // The new password is adopted only with a successful answer, so after error 9 the stored one
    // is unchanged.
    EXPECT_EQ(QStringLiteral("333333"), store->getLoginPW());
    // The refused change is over; a new one succeeds.
    ASSERT_EQ(0, store->reqUserPasswordUpdate(QStringLiteral("333333"), QStringLiteral("444444"), requestID));
    // A zeroed error record has ErrorID 0, which means success; an answer may carry such a record
    // without being a refusal.
    store->slot_RspUserPasswordUpdate(new CMIRUMkplUserPasswordUpdateField{}, new CMIRUMkplRspInfoField{},
                                      requestID);
    EXPECT_EQ(QStringLiteral("444444"), store->getLoginPW());
}

} // namespace
