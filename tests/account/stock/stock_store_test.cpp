// The spot-stock store's structure: look-ups, the day's clearing, the
// terminal information, the trader front and login handling, the timers
// and the valuation.

#include "common/LanClock.h"
#include "shell/MsgBoxSeam.h"
#include "shell/WindowManager.h"
#include "stock_store_probe.h"
#include "table/MyStandardTableModel.h"
#include "table/myTableModelInstances.h"
#include "windowmanager_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

// Each test gets a fresh environment and a store that has been through both construction steps.
// Tests then call the store's slots directly, in place of a counter connection, and read the
// result through the probe.
class StockStoreTest : public ::testing::Test
{
protected:
    // Declared before the store, so that it is also destroyed after it if the store is still there
    // when the fixture goes.
    stocktest::AppEnv env;
    std::unique_ptr<stocktest::StoreProbe> store;

    void SetUp() override
    {
        store = std::make_unique<stocktest::StoreProbe>();
        store->initPostConstructor();
    }
    void TearDown() override
    {
        // The clock function is shared by the whole process. Without this a time fixed by one test
        // would carry over into the next.
        LanClock::setNowFunction({});
        // Destroys the store here, while the environment it was built in still exists.
        store.reset();
    }

    // The flow folder of account 100001 on node 1001, made.
    QString flowFolder()
    {
        // Account and node id together form the folder name 100001_1001, so both must be set
        // before a login whose notice is to be looked up there.
        store->setLoginUserID(QStringLiteral("100001"));
        store->setTraderLine(QStringLiteral("1001"));
        const QString folder = env.tmp.path() + QStringLiteral("/data/.flow/stock/100001_1001");
        // EXPECT rather than ASSERT, because ASSERT leaves through a plain return and this
        // function returns a value.
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // The texts of the message boxes a successful login shows whose answer
    // carried the counter's text.
    QStringList boxesAfterLogin(const QString &counterText, const char *tradingDay)
    {
        lantest::RecordingSeam boxes;
        env.wm->setMsgBoxSeam(&boxes);
        store->slot_RspTDUserLogin(loginAnswer(tradingDay), true, 0, counterText);
        // Runs the pending events before the boxes are read, so a message that is queued by the
        // login is recorded as well.
        QCoreApplication::processEvents();
        // The seam is a local object: the window manager must let go of it before this function
        // returns.
        env.wm->setMsgBoxSeam(nullptr);
        QStringList texts;
        for (const auto &info : boxes.infos)
            texts.append(info.text);
        return texts;
    }

    // The answer is made on the heap and handed to the slot; the tests do not delete it. Empty
    // texts for day and time stand for an answer that leaves them out.
    CMIRUMkplRspUserLoginField *loginAnswer(const char *tradingDay, const char *time = "09:00:00")
    {
        auto *a = new CMIRUMkplRspUserLoginField{};
        put(a->LogInAccount, "100001");
        put(a->TradingDay, tradingDay);
        put(a->LoginTime, time);
        a->FrontID = 1;
        a->SessionID = 2;
        return a;
    }
};

} // namespace

// A tick is found from two tables per market and product, told apart by the last key part '0' or
// '1'. The test goes from no tables, through a usable pair, to a pair that cannot be used; a
// result of 0.0 means no tick.
TEST_F(StockStoreTest, HongKongPriceTickFollowsTheTickTables)
{
    store->addSecurity("00700", '2', 0.001, '1', '8');
    const QString key = QStringLiteral("00700_2");
    const char product = Util::TransHKSecType2PTID('1');
    auto band = [](int no, double lower, double upper, double tick) {
        auto *b = new CMIRUMkplHKPriceTickInfoField{};
        b->PriceTickID = no;
        b->PriceLower = lower;
        b->PriceUpper = upper;
        b->PriceTick = tick;
        return b;
    };
    HKPriceTickMap &ticks = store->getHKPriceTick();
    EXPECT_EQ(store->calcHKPriceTick(key, 0.3, true), 0.0);   // no tables yet

    // The '0' table has a single band. The '1' table has two that meet at 0.25, which makes that
    // price belong to both.
    ticks[Util::GetPriceTickKey('8', product, '0')].insert(1, band(1, 0.01, 9999, 0.01));
    ticks[Util::GetPriceTickKey('8', product, '1')].insert(1, band(1, 0.01, 0.25, 0.001));
    ticks[Util::GetPriceTickKey('8', product, '1')].insert(2, band(2, 0.25, 0.5, 0.005));
    struct Case
    {
        double price;
        bool upward;
        double tick;
    };
    // At the shared edge 0.25 the direction decides: upward takes the band that starts there,
    // 0.005, downward the one that ends there, 0.001. Inside a band, as at 0.3, direction makes no
    // difference. At 0.01 there is no band below, so downward still gives 0.001. 0.6 lies above
    // the last '1' band and gives 0.0, although the '0' band reaches 9999.
    const Case cases[] = {{0.25, true, 0.005}, {0.25, false, 0.001}, {0.3, true, 0.005}, {0.3, false, 0.005},
                          {0.01, true, 0.001}, {0.01, false, 0.001}, {0.6, true, 0.0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(store->calcHKPriceTick(key, c.price, c.upward), c.tick) << c.price << " " << c.upward;

    // The '1' table still covers 0.3, so the 0.0 that follows comes from the second band in the
    // '0' table alone.
    ticks[Util::GetPriceTickKey('8', product, '0')].insert(2, band(2, 5, 10, 0.05));   // two bands: unusable
    EXPECT_EQ(store->calcHKPriceTick(key, 0.3, true), 0.0);
    EXPECT_EQ(store->calcHKPriceTick(QStringLiteral("99999_2"), 0.3, true), 0.0);
}

TEST_F(StockStoreTest, DigitsNamesKindsAndExchanges)
{
    struct Digits
    {
        const char *id;
        double tick;
        int digits;
    };
    // 0.01, 0.001 and 0.1 give their number of decimals. A tick of 1.0 does not give 0 but 3, the
    // same value as for an unknown security below.
    for (const Digits &d : {Digits{"600001", 0.01, 2}, Digits{"510001", 0.001, 3}, Digits{"600002", 0.1, 1},
                            Digits{"600003", 1.0, 3}}) {
        store->addSecurity(d.id, '1', d.tick);
        EXPECT_EQ(store->vTranslate2Digits(Util::GetSecurityKey(d.id, '1')), d.digits) << d.id;
    }
    EXPECT_EQ(store->vTranslate2Digits(QStringLiteral("000000_2")), 3);
    store->addSecurity("00700", '2', 0.01, '1', '8');   // Hong Kong connect: always 3
    EXPECT_EQ(store->vTranslate2Digits(QStringLiteral("00700_2")), 3);
    EXPECT_TRUE(store->vIsHKConnectSecurity(QStringLiteral("00700_2")));
    EXPECT_FALSE(store->vIsHKConnectSecurity(QStringLiteral("600001_1")));

    // Short names of one or two characters give way to the full name.
    CMIRUMkplSecurityField &s = store->securities()[QStringLiteral("600001_1")];
    put(s.SecurityName, Util::QStr2str(QStringLiteral("浦发银行股份")).c_str());
    put(s.ShortSecurityName, Util::QStr2str(QStringLiteral("浦发")).c_str());
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("600001_1")), QStringLiteral("浦发银行股份"));
    // Three characters are enough for the short name to be used, so the limit lies between two and
    // three.
    put(s.ShortSecurityName, Util::QStr2str(QStringLiteral("浦发行")).c_str());
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("600001_1")), QStringLiteral("浦发行"));
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("123456_1")), QStringLiteral("-"));

    for (char m : {'1', '3', '9'})
        EXPECT_EQ(store->vMarketID2ExchangeID(m), '1');
    for (char m : {'2', '4', '5', '6', '8'})
        EXPECT_EQ(store->vMarketID2ExchangeID(m), '2');
    EXPECT_EQ(store->vMarketID2ExchangeID('a'), '4');
    // A market with no exchange gives the number 0, not the character '0'.
    EXPECT_EQ(store->vMarketID2ExchangeID(';'), 0);

    MySecurityInfo info;
    EXPECT_TRUE(store->vGetMySecurityInfo(QStringLiteral("600001_1"), info));
    EXPECT_EQ(info.securityID, QStringLiteral("600001"));
    EXPECT_DOUBLE_EQ(info.priceTick, 0.01);
    EXPECT_FALSE(store->vGetMySecurityInfo(QStringLiteral("000000_9"), info));
}

TEST_F(StockStoreTest, FeeLookUpsFallBackToTheDefaultEntryOfTheSameCodes)
{
    auto *fee = new CMIRUMkplInvestorTradingFeeField{};
    // The code 00000000 marks the default entry. It still belongs to one exchange, security type
    // and direction.
    put(fee->SecurityID, "00000000");
    fee->ExchangeID = '1';
    fee->SecurityType = 'a';
    fee->Direction = '0';
    fee->RatioByAmt = 0.00025;
    fee->FeeMin = 5;
    store->slot_RspQryInvestorTradingFee(fee, nullptr, 3, true);

    // The query carries the codes in and the rates out: the look-up fills CommissionRatio and
    // MinCommission of the same object.
    MyInvestorTradingFeeQry q;
    q.SecurityID = QStringLiteral("600000");
    q.ExchangeID = '1';
    q.SecurityType = 'a';
    q.Direction = '0';
    ASSERT_TRUE(store->vGetInvestorTradingFee(q));
    EXPECT_DOUBLE_EQ(q.CommissionRatio, 0.00025);
    EXPECT_DOUBLE_EQ(q.MinCommission, 5);
    // The fallback replaces the security code alone. With direction '1' there is no default entry,
    // so the answer is false; callers have to go by the return value, since q was already filled
    // by the earlier look-up.
    q.Direction = '1';
    EXPECT_FALSE(store->vGetInvestorTradingFee(q));
}

TEST_F(StockStoreTest, TheDaysDataStaysOnTheSameTradingDayOnly)
{
    store->giveShareholders();
    store->slot_RtnOrder(stocktest::makeOrder("S1"), false);
    // No position record is fed in this test: the one position expected below comes from this
    // trade.
    store->slot_RtnTrade(stocktest::makeTrade("T1", "S1", 100, 10.0), false);
    QSignalSpy cleared(store.get(), &UserData::signal_TDdatacleared);

    // The argument says whether the trading day is still the same. With true all of the day's
    // records stay; with false orders, trades, positions and trade summaries go together.
    store->clearTDdata(true);
    EXPECT_EQ(store->orders().size(), 1);
    EXPECT_EQ(store->trades().size(), 1);
    EXPECT_EQ(store->positions().size(), 1);

    store->clearTDdata(false);
    EXPECT_TRUE(store->orders().isEmpty());
    EXPECT_TRUE(store->trades().isEmpty());
    EXPECT_TRUE(store->positions().isEmpty());
    EXPECT_TRUE(store->summaries().isEmpty());
    // The signal is sent on both calls, even when nothing was removed, and passes the same-day
    // flag on to its receivers.
    ASSERT_EQ(cleared.count(), 2);
    EXPECT_TRUE(cleared.at(0).at(0).toBool());
    EXPECT_FALSE(cleared.at(1).at(0).toBool());
}

TEST_F(StockStoreTest, TerminalInformationUsesOnlyValuesOfAllowedLength)
{
    const QString tail = QStringLiteral("VERINFO=LOA_v1.2.6_20260413_00:00:00;RVLOA1.1");
    // The disk serial depends on the machine that runs the test, so the expected text is built
    // from it: NA when empty, otherwise its last 32 characters.
    const QString hd = env.wm->getHDSerial().empty()
                           ? QStringLiteral("HD=NA;")
                           : QStringLiteral("HD=") + QString::fromStdString(env.wm->getHDSerial()).right(32) +
                                 QLatin1Char(';');
    // Before any connection answer the port reads 0, while the other values read NA. A port that
    // is too long, as in the second case below, reads NA instead.
    EXPECT_EQ(store->vGetTerminalInfo(), QStringLiteral("PC;IIP=NA;IPORT=0;LIP=NA;MAC=NA;") + hd + tail);

    struct Case
    {
        const char *outer;
        int port;
        const char *inner;
        const char *mac;
        QString expected;
    };
    // The first case is within the limits: an address of 15 characters, a port of five digits and
    // a MAC that loses its dashes. In the second, each value is too long: addresses of 16
    // characters, a port of six digits and a MAC of 19 characters. The NA results also show that
    // nothing is kept from the first answer.
    const Case cases[] = {
        {"123.123.123.123", 17001, "10.0.0.1", "00-1A-2B-3C-4D-5E",
         QStringLiteral("PC;IIP=123.123.123.123;IPORT=17001;LIP=10.0.0.1;MAC=001A2B3C4D5E;")},
        {"1234.123.123.123", 123456, "1234.123.123.123", "0123456789ABCDEF012",
         QStringLiteral("PC;IIP=NA;IPORT=NA;LIP=NA;MAC=NA;")},
    };
    for (const Case &c : cases) {
        auto *info = new CMIRUMkplConnectionInfoField{};
        put(info->OuterIPAddress, c.outer);
        info->OuterPort = c.port;
        put(info->InnerIPAddress, c.inner);
        put(info->MacAddress, c.mac);
        store->slot_RspGetConnectionInfo(info, nullptr, 1);
        EXPECT_EQ(store->vGetTerminalInfo(), c.expected + hd + tail);
    }
}

// The retry delay is a static of the class, shared by all stores in the process. The test relies
// on finding it at 0, and the refusal with code 1004 sets it back to 0 before the end.
TEST_F(StockStoreTest, LoginAnswerKeepsTheTradingDayAndOnlyA256AfterAFirstSuccessIsRetried)
{
    QSignalSpy answers(store.get(), &UserData::signal_RspTDUserLogin);
    // Never logged in: a refusal is not retried, whatever its code.
    store->slot_RspTDUserLogin(nullptr, false, 256, QStringLiteral("已登录"));
    EXPECT_FALSE(store->reLoginTimerActive());
    EXPECT_EQ(KplStockUserData::reLoginDelayMs(), 0);

    store->slot_RspTDUserLogin(loginAnswer("20260413"), true, 0, QStringLiteral("交易登录成功"));
    EXPECT_EQ(store->loginTradingDay(), QStringLiteral("20260413"));
    EXPECT_EQ(store->loginTime(), QStringLiteral("09:00:00"));
    EXPECT_TRUE(store->dailyTimerActive());
    EXPECT_EQ(store->vGetFrontID(), 1);
    EXPECT_EQ(store->vGetTradingDay(), QStringLiteral("20260413"));

    // The timer takes the current delay and the delay then grows by 1000 ms: the first retry
    // starts at once, the next after 1000, the third after 2000, which leaves 3000 for the one to
    // come.
    for (int expectedStart : {0, 1000, 2000}) {
        store->slot_RspTDUserLogin(nullptr, false, 256, QStringLiteral("已登录"));
        EXPECT_TRUE(store->reLoginTimerActive());
        EXPECT_EQ(store->reLoginTimerInterval(), expectedStart);
        EXPECT_EQ(KplStockUserData::reLoginDelayMs(), expectedStart + 1000);
    }
    // From 3000 the delay reaches 30000 after 27 more refusals. The remaining 13 leave it there;
    // uncapped it would be 43000.
    for (int i = 0; i < 40; ++i)
        store->slot_RspTDUserLogin(nullptr, false, 256, QString());
    EXPECT_EQ(KplStockUserData::reLoginDelayMs(), 30000);
    // A refusal with another code ends the retries: the running timer stops and the delay starts
    // again from 0.
    store->slot_RspTDUserLogin(nullptr, false, 1004, QStringLiteral("密码错误"));
    EXPECT_EQ(KplStockUserData::reLoginDelayMs(), 0);
    EXPECT_FALSE(store->reLoginTimerActive());

    // Same day, then another day, then a day the answer leaves out.
    store->slot_RspTDUserLogin(loginAnswer("20260413"), true, 0, QString());
    store->slot_RspTDUserLogin(loginAnswer("20260414"), true, 0, QString());
    // The fixed clock supplies what the next answer leaves out: its date becomes the trading day
    // and its time the login time.
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2026, 4, 15), QTime(8, 0)); });
    store->slot_RspTDUserLogin(loginAnswer("", ""), true, 0, QString());
    EXPECT_EQ(store->loginTradingDay(), QStringLiteral("20260415"));
    EXPECT_EQ(store->loginTime(), QStringLiteral("08:00:00"));
    QList<bool> sameDay;
    for (const QList<QVariant> &a : answers)
        sameDay.append(a.at(3).toBool());
    // The last three entries belong to the three logins above: 20260413 repeats the known day,
    // 20260414 differs from it, and 20260415, taken from the clock, differs again. The entry
    // before them comes from an earlier answer, which did not change the day.
    EXPECT_EQ(sameDay.mid(sameDay.size() - 4), (QList<bool>{true, true, false, false}));
}

TEST_F(StockStoreTest, ALoginTheCounterAnswersWithANoticeShowsItInAMessage)
{
    lantest::RecordingSeam boxes;
    env.wm->setMsgBoxSeam(&boxes);
    const QString notice = QStringLiteral("流水与账不符,余下另存为private_100001_20260413.flow.inconsistent-1");
    // Two plain success texts come first and are expected to show no box. All three logins share
    // one recording, so a box from either would raise the count above one.
    store->slot_RspTDUserLogin(loginAnswer("20260413"), true, 0, QStringLiteral("交易登录成功"));
    store->slot_RspTDUserLogin(loginAnswer("20260413"), true, 0, QStringLiteral("登录成功"));
    store->slot_RspTDUserLogin(loginAnswer("20260413"), true, 0, notice);
    QCoreApplication::processEvents();
    env.wm->setMsgBoxSeam(nullptr);
    ASSERT_EQ(boxes.infos.size(), 1) << "a success without a journal notice says nothing";
    // Compares the end of the text, because the box puts words of its own in front of the notice.
    EXPECT_TRUE(boxes.infos[0].text.endsWith(notice)) << boxes.infos[0].text.toStdString();
    EXPECT_EQ(store->loginTradingDay(), QStringLiteral("20260413")) << "the login itself goes on";
}

TEST_F(StockStoreTest, ANoticeNamingTheEndOfAFileShowsTheWholeNameFromTheFlowFolder)
{
    const QString folder = flowFolder();
    // One file name is the beginning of another here, the second having -1 added, so a search by
    // "contains" would find two files where a search by ending finds one.
    const QString first = QStringLiteral("private_100001_20260413.flow.inconsistent-20260413-100000");
    for (const QString &name : {first, first + QStringLiteral("-1"), QStringLiteral("a.flow.torn-1"),
                                QStringLiteral("b.flow.torn-1")}) {
        // Empty files are enough, since the names alone are looked at. The file is closed when f
        // goes out of scope, at the end of each round.
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString text = QStringLiteral("流水与账不符,余下另存为");
    // The part after the ellipsis is compared with the end of each file name. 0413-100000-1 and
    // 0413-100000 each fit one file and are replaced by its whole name. flow.torn-1 fits two files
    // and gone-2 none, so these notices are shown as they came.
    const struct {
        QString counter;
        QString shown;
    } cases[] = {
        {text + QStringLiteral("…0413-100000-1"), text + first + QStringLiteral("-1")},
        {text + QStringLiteral("…0413-100000"), text + first},
        {text + QStringLiteral("…flow.torn-1"), text + QStringLiteral("…flow.torn-1")},   // two files end so
        {text + QStringLiteral("…gone-2"), text + QStringLiteral("…gone-2")},
    };
    for (const auto &c : cases) {
        const QStringList boxes = boxesAfterLogin(c.counter, "20260413");
        ASSERT_EQ(boxes.size(), 1) << c.counter.toStdString();
        // The colon stands directly before the expected text, so anything extra between the box's
        // own words and the notice would fail here.
        EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("：") + c.shown)) << boxes[0].toStdString();
    }
}

TEST_F(StockStoreTest, ANoticeOfSeveralFilesSetAsideNamesEachFromTheFlowFolder)
{
    const QString folder = flowFolder();
    const QString stamp = QStringLiteral("20260414-093000");
    const QString day = QStringLiteral("private_100001_20260413.flow");
    // Set aside at this start, at an earlier one, and not set aside at all.
    for (const QString &name : {day + QStringLiteral(".torn-") + stamp, day + QStringLiteral(".inconsistent-") + stamp +
                                    QStringLiteral("-1"), day + QStringLiteral(".too-large-") + stamp,
                                QStringLiteral("private_100001_20260410.flow.unreadable-") + stamp,
                                day + QStringLiteral(".torn-20260413-150000"), QStringLiteral("notes-") + stamp,
                                day + QStringLiteral(".torn-") + stamp + QStringLiteral(".bak")}) {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString several = QStringLiteral("流水另存了4个文件,名称含") + stamp;
    // Of the seven files four are listed, in the order of their names, each with the sentence for
    // its kind. A -1 after the stamp is accepted. Left out are the file with the earlier stamp,
    // the one starting with notes and the one ending in .bak. The second notice names a stamp that
    // no file carries, so it gets no list.
    const struct {
        QString counter;
        QString shown;
    } cases[] = {
        {several, several + QStringLiteral("：\n流水无法读取,已另存为private_100001_20260410.flow.unreadable-") +
                      stamp + QStringLiteral("\n流水与账不符,余下另存为") + day + QStringLiteral(".inconsistent-") +
                      stamp + QStringLiteral("-1\n流水文件过大,已另存为") + day + QStringLiteral(".too-large-") + stamp +
                      QStringLiteral("\n流水末尾损坏,已另存为") + day + QStringLiteral(".torn-") + stamp},
        {QStringLiteral("流水另存了1个文件,名称含20260101-000000,另有1个无法另存,暂停接受新委托和转账"),
         QStringLiteral("流水另存了1个文件,名称含20260101-000000,另有1个无法另存,暂停接受新委托和转账")},   // none there
    };
    for (const auto &c : cases) {
        const QStringList boxes = boxesAfterLogin(c.counter, "20260414");
        // The whole list arrives in one box, one line per file, not in a box for each.
        ASSERT_EQ(boxes.size(), 1) << c.counter.toStdString();
        EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("：") + c.shown)) << boxes[0].toStdString();
    }
}

TEST_F(StockStoreTest, FrontStatesMarkOrdersAndReLogInOnceAfterAReconnect)
{
    store->giveShareholders();
    store->slot_RtnOrder(stocktest::makeOrder("S1"), false);
    ASSERT_FALSE(store->orders().value(QStringLiteral("S1")).isQryRefreshable);
    QSignalSpy states(store.get(), &UserData::signal_TDConnectionState);
    // Both flags start opposite to what the disconnect should leave, so the checks below cannot
    // pass by default.
    store->setIsNeedInitTD(false);
    store->setIsInitProcess(true);

    // A lost front makes the store ask for initialisation again, ends the one in progress and lets
    // query answers refresh the orders it holds. The reason code 4097 goes through to the signal
    // unchanged.
    store->slot_TDFront_ConnectState(false, 4097);
    EXPECT_TRUE(store->getIsNeedInitTD());
    EXPECT_FALSE(store->getIsInitProcess());
    EXPECT_TRUE(store->orders().value(QStringLiteral("S1")).isQryRefreshable);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.at(0), (QList<QVariant>{false, 4097}));

    // The automatic login depends on an earlier login, on the option being on and on a known user,
    // so all three are set before the front returns.
    store->setIsTDLoginOnce(true);
    store->setIsAutoReReqLoginON(true);
    store->setLoginUserID(QStringLiteral("100001"));
    env.mark();
    store->slot_TDFront_ConnectState(true, -1);
    EXPECT_EQ(store->GetCurReqID(), 0);   // counters start again
    // The login does not start within the slot call, so the test waits up to 2000 ms for the flag
    // that shows it has begun.
    ASSERT_TRUE(lantest::waitFor([&] { return store->getIsInitProcess(); }, 2000));
    // While that login is in progress a further reconnect sends none.
    store->slot_TDFront_ConnectState(true, -1);
    // The condition stays false, so this waits the full 500 ms and gives a second login the time
    // to appear in the log.
    lantest::waitFor([] { return false; }, 500);
    int logins = 0;
    for (const QString &l : env.newLogLines())
        logins += l.startsWith(QStringLiteral("请求TD账号登录:100001")) ? 1 : 0;
    EXPECT_EQ(logins, 1);
}

TEST_F(StockStoreTest, DailySecurityCheckStartsAtTheTriggerTime)
{
    // One second before the trigger nothing is logged; at exactly 08:35:00 the check runs, so the
    // limit itself counts as reached. The slot is called directly, with no wait for its timer.
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2026, 4, 13), QTime(8, 34, 59)); });
    env.mark();
    store->vslot_timeoutReqQryAllSec();
    EXPECT_TRUE(env.newLogLines().isEmpty());
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2026, 4, 13), QTime(8, 35, 0)); });
    store->vslot_timeoutReqQryAllSec();
    // The second line is expected because this store has not logged in: the trigger fires, but no
    // query is sent.
    EXPECT_EQ(env.newLogLines(), (QStringList{QStringLiteral("当前时间(08:35:00)超过触发时间(08:35:00)"),
                                              QStringLiteral("当前断线或者初始化查询过程中，跳过证券信息查询请求")}));
}

TEST_F(StockStoreTest, ValuationSumsPositionsAtTheirPriceOrAtCost)
{
    store->addSecurity("600000", '1', 0.01, 'a', '1', "浦发银行", 10.0);
    store->addSecurity("00700", '2', 0.01, '1', '8', "腾讯控股", 300.0);
    // Each call stands for one row of a position query. A second call for the same security,
    // exchange and shareholder updates the existing row.
    const auto addPosition = [&](const char *id, char ex, int volume, double cost) {
        auto *p = new CMIRUMkplPositionField{};
        put(p->SecurityID, id);
        p->ExchangeID = ex;
        put(p->ShareholderID, "A001");
        p->CurrentPosition = volume;
        p->PrePosition = volume;
        p->AvailablePosition = volume;
        p->TotalPosCost = cost;
        p->OpenPosCost = cost;
        store->slot_RspQryPosition(p, nullptr, 1, false);
    };
    addPosition("600000", '1', 1000, 9000);
    addPosition("00700", '2', 100, 25000);
    store->vAutoCalculate();
    // The pointer is kept across the later calls: the final check reads the new figures through it
    // after a second calculation.
    const auto *r = static_cast<const StockAutoCalcResult *>(store->vGetAutoCalcResult());
    ASSERT_NE(r, nullptr);
    // 1000 shares at the previous close of 10.0 make 10000, and less the cost of 9000 the profit
    // is 1000. The Hong Kong position is summed apart: 100 at 300.0 make 30000.
    EXPECT_DOUBLE_EQ(r->marketValue, 10000);   // no quote: the previous close
    EXPECT_DOUBLE_EQ(r->profit, 1000);
    EXPECT_DOUBLE_EQ(r->hkMarketValue, 30000);
    // The reference stays usable after the next report because the row is updated in place, not
    // removed and added again.
    const StockPositionField &p = store->positions()[QStringLiteral("600000_1_A001")];
    EXPECT_DOUBLE_EQ(p.lastPrice, 10.0);
    EXPECT_NEAR(p.profitRatio, 1000.0 / 9000.0, 1e-12);

    // A sale's new report values its row at once: the row's volume and its
    // market value agree; the account's figures move with its valuation.
    addPosition("600000", '1', 600, 5400);
    // 600 at 10.0 make 6000, and less the cost of 5400 the row's profit is 600. The account's sum
    // still shows 10000 until vAutoCalculate runs again.
    EXPECT_DOUBLE_EQ(p.marketValue, 6000);
    EXPECT_DOUBLE_EQ(p.floatProfit, 600);
    EXPECT_DOUBLE_EQ(r->marketValue, 10000);
    store->vAutoCalculate();
    EXPECT_DOUBLE_EQ(r->marketValue, 6000);
}

TEST_F(StockStoreTest, APositionRowLeavesItsModelsBeforeItIsFreed)
{
    auto *p = new CMIRUMkplPositionField{};
    put(p->SecurityID, "600000");
    p->ExchangeID = '1';
    put(p->ShareholderID, "A001");
    p->CurrentPosition = 100;
    store->slot_RspQryPosition(p, nullptr, 1, true);
    ASSERT_EQ(store->positions().size(), 1);

    myPositionModel<StockPositionField *> model(QStringLiteral("THStockPosition"), store->getUserDataID());
    // The model's rows are pointers to entries inside the store's map. Once an entry is erased its
    // pointer is dead, so the row has to leave the model first.
    QVector<StockPositionField *> rows{&store->positions().first()};
    model.resetTableModel(rows);
    store->attachPositionModel(&model);
    ASSERT_EQ(model.findRowByKey(QStringLiteral("600000_1_A001")), 0);

    // Same key as the row above, but with every volume at zero: the store takes that as the end of
    // the position and erases it.
    auto *empty = new CMIRUMkplPositionField{};   // the position is gone
    put(empty->SecurityID, "600000");
    empty->ExchangeID = '1';
    put(empty->ShareholderID, "A001");
    store->slot_RspQryPosition(empty, nullptr, 2, true);
    EXPECT_TRUE(store->positions().isEmpty());
    EXPECT_EQ(model.rowCount(), 0);

    auto *again = new CMIRUMkplPositionField{};
    put(again->SecurityID, "600001");
    again->ExchangeID = '1';
    again->CurrentPosition = 5;
    store->slot_RspQryPosition(again, nullptr, 3, true);
    rows = {&store->positions().first()};
    model.resetTableModel(rows);
    // Clearing the day takes the other way to the same erasure, so attached models must be emptied
    // here too.
    store->clearTDdata(false);
    EXPECT_EQ(model.rowCount(), 0);
    // The model is a local object and ends before the store does, so the store must stop holding
    // its address.
    store->detachPositionModel(&model);
}

TEST_F(StockStoreTest, ModelsAndEnginesAreMadeOnce)
{
    MyStandardTableModel *orders = store->getTableModelTodayOrder();
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->getTableName(), QStringLiteral("THStockOrder"));
    EXPECT_EQ(store->getTableModelTodayTrade()->getTableName(), QStringLiteral("THStockTradeDetail"));
    EXPECT_EQ(store->getTableModelStgyOrder()->getTableName(), QStringLiteral("THStrategyStockOrder"));
    EXPECT_EQ(store->getTableModelStgyTrade()->getTableName(), QStringLiteral("THStrategyStockTrade"));
    // A second initialisation must keep the models already handed out: the pointer taken above has
    // to stay the same.
    store->initPostConstructor();
    EXPECT_EQ(store->getTableModelTodayOrder(), orders);

    // No engine libraries in this program folder: each is reported once,
    // and the account goes on without them.
    env.mark();
    store->vInitStrategyApis();
    const int reported = env.newLogLines().size();
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(store->getTwapApi(), nullptr);
    store->vInitStrategyApis();
    // The log lines are counted from mark, not from the last reading, so an equal count means the
    // second attempt added none.
    EXPECT_EQ(env.newLogLines().size(), reported);
    // Releasing has to work as well when no engine was loaded.
    store->vReleaseStrategyApis();
}
