// The account store's own behaviour: strategy events, timers and threads,
// destruction, the daily clearing, the query chain base, the account folder
// rule, shareholder selection and the small utility operations.

#include "core_fixture.h"

#include "account/InitProcess.h"
#include "strategy/BasketAddWid.h"
#include "strategy/MDTriggerConditionManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "strategy/StrategyEvents.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <thread>

using namespace LOZ_SC_Space;
using coretest::FakeTDApi;
using coretest::FakeXMdApi;
using coretest::Store;

namespace {

using StoreTest = coretest::CoreTest;

// ---------------------------------------------------------------- strategy events

TEST_F(StoreTest, EngineEventsArriveAsSignalsOnTheGuiThread)
{
    Store s;
    QThread *gui = QThread::currentThread();
    // Filled without a lock, because the receivers are all expected on the GUI thread. The loop
    // over the list below checks that.
    QList<QThread *> threads;
    MYSTRATEGYBASEAPI::MyOrderInsertInfo *order = nullptr;
    MYSTRATEGYBASEAPI::MyOrderActionInfo *cancel = nullptr;
    int slice = 0;
    OperationLogField logLine;
    StrategyType logType = StrategyType::None;
    QObject::connect(&s, &UserData::signal_StrategyPushOrder, &s,
                     [&](StrategyType t, MYSTRATEGYBASEAPI::MyOrderInsertInfo *o) {
                         threads << QThread::currentThread();
                         EXPECT_EQ(t, StrategyType::TWAP);
                         order = o;
                     });
    QObject::connect(&s, &UserData::signal_StrategyPushCancel, &s,
                     [&](StrategyType t, MYSTRATEGYBASEAPI::MyOrderActionInfo *c) {
                         threads << QThread::currentThread();
                         EXPECT_EQ(t, StrategyType::POV);
                         cancel = c;
                     });
    QObject::connect(&s, &UserData::signal_StrategyChangeSlice, &s, [&](StrategyType, int id) {
        threads << QThread::currentThread();
        slice = id;
    });
    QObject::connect(&s, &UserData::signal_updateLogStrategy, &s, [&](StrategyType t, OperationLogField f) {
        threads << QThread::currentThread();
        logType = t;
        logLine = f;
    });

    // The engine thread only posts, and postEvent may be called from any thread and takes over the
    // event. The GUI thread is blocked in join() meanwhile, so nothing is delivered until waitFor
    // lets it process events.
    std::thread engine([&s] {
        QCoreApplication::postEvent(&s, new MyEventPushOrder(StrategyType::TWAP, new MYSTRATEGYBASEAPI::MyOrderInsertInfo{}));
        QCoreApplication::postEvent(&s, new MyEventPushCancel(StrategyType::POV, new MYSTRATEGYBASEAPI::MyOrderActionInfo{}));
        QCoreApplication::postEvent(&s, new MyEventChangeSlice(StrategyType::TWAP, 70000));
        QCoreApplication::postEvent(&s, new MyEventLogStrategy(StrategyType::POV, new std::string("09:30:00hello")));
    });
    engine.join();
    // One entry per event, so four entries mean that each of the four receivers has run.
    ASSERT_TRUE(lantest::waitFor([&] { return threads.size() == 4; }));
    for (QThread *t : threads)
        EXPECT_EQ(t, gui);
    ASSERT_NE(order, nullptr);
    ASSERT_NE(cancel, nullptr);
    delete order; // the receivers own the records
    delete cancel;
    // 70000 does not fit in 16 bits, so an id narrowed on its way through the event would show
    // here.
    EXPECT_EQ(slice, 70000);
    EXPECT_EQ(logType, StrategyType::POV);
    // The engine sends time and text in one string. The first eight characters become the time and
    // the rest the detail: "09:30:00hello" gives "09:30:00" and "hello".
    EXPECT_EQ(logLine.time, QStringLiteral("09:30:00"));
    EXPECT_TRUE(logLine.second.isEmpty());
    EXPECT_EQ(logLine.type, QStringLiteral("策略"));
    EXPECT_EQ(logLine.summary, QStringLiteral("POV算法"));
    EXPECT_EQ(logLine.detail, QStringLiteral("hello"));
}

TEST_F(StoreTest, LogEventTextsAndUnknownEvents)
{
    Store s;
    QSignalSpy logs(&s, &UserData::signal_updateLogStrategy);
    // Four characters are fewer than the eight of a full time, so the whole text becomes the time
    // and the detail stays empty. The event lives on the stack and sendEvent handles it before
    // returning, so its payload can be examined afterwards.
    MyEventLogStrategy shortText(StrategyType::TWAP, new std::string("09:3"));
    QCoreApplication::sendEvent(&s, &shortText);
    ASSERT_EQ(logs.size(), 1);
    const auto f = logs[0][1].value<OperationLogField>();
    EXPECT_EQ(f.time, QStringLiteral("09:3"));
    EXPECT_TRUE(f.detail.isEmpty());
    EXPECT_EQ(f.summary, QStringLiteral("TWAP算法"));
    // Freeing the text is not enough. The event frees whatever payload it still holds, so a
    // pointer left in place would be freed twice.
    EXPECT_EQ(shortText.payload, nullptr) << "the store freed the text";

    QSignalSpy orders(&s, &UserData::signal_StrategyPushOrder);
    QSignalSpy cancels(&s, &UserData::signal_StrategyPushCancel);
    QSignalSpy slices(&s, &UserData::signal_StrategyChangeSlice);
    QEvent other(QEvent::Type(50005));
    QCoreApplication::sendEvent(&s, &other);
    // Events of other senders on the engines' numbers carry no record: the
    // store reads nothing out of them. A new basket has a number of its own.
    EXPECT_NE(int(MyEventAddBasket::EventType), int(MyEventPushOrder::EventType));
    MyEventAddBasket basket(QStringLiteral("银行"));
    QCoreApplication::sendEvent(&s, &basket);
    // Plain QEvent objects with the engines' type numbers. A handler that trusted the number alone
    // and cast to the engine's class would read a payload member that these objects do not have.
    // The loop relies on the numbers being consecutive from the order event to the log event.
    for (int type = MyEventPushOrder::EventType; type <= MyEventLogStrategy::EventType; ++type) {
        QEvent foreign{QEvent::Type(type)};
        QCoreApplication::sendEvent(&s, &foreign);
    }
    // Still the one report from the short text above; none of the later events added to it.
    EXPECT_EQ(logs.size(), 1);
    EXPECT_EQ(orders.size(), 0);
    EXPECT_EQ(cancels.size(), 0);
    EXPECT_EQ(slices.size(), 0);
}

TEST_F(StoreTest, PayloadsNobodyTakesGoWithTheirEvents)
{
    // No receiver: the store leaves the records to the event, which frees
    // them; a store gone before delivery drops its events with their records.
    auto *s = new Store;
    QCoreApplication::postEvent(s, new MyEventPushOrder(1, new MYSTRATEGYBASEAPI::MyOrderInsertInfo{}));
    QCoreApplication::postEvent(s, new MyEventPushCancel(1, new MYSTRATEGYBASEAPI::MyOrderActionInfo{}));
    // Delivers the first two events while no slot is connected to their signals, so nobody takes
    // the records over.
    QCoreApplication::processEvents();
    QCoreApplication::postEvent(s, new MyEventPushOrder(2, new MYSTRATEGYBASEAPI::MyOrderInsertInfo{}));
    QCoreApplication::postEvent(s, new MyEventLogStrategy(2, new std::string("09:30:00x")));
    // Qt removes and deletes the events still posted to an object when that object is destroyed,
    // so these two end undelivered and their destructors have to free the records.
    delete s;
    QCoreApplication::processEvents();
    SUCCEED() << "leaks show under the address sanitizer";
}

// ---------------------------------------------------------------- timers, threads, destruction

TEST_F(StoreTest, TimersOfAFreshStoreAndTheirVirtualSlots)
{
    Store s;
    EXPECT_TRUE(s.autoCalculateTimer()->isActive());
    EXPECT_EQ(s.autoCalculateTimer()->interval(), 3000);
    EXPECT_TRUE(s.liveDataTimer()->isActive());
    EXPECT_EQ(s.liveDataTimer()->interval(), 5000);
    EXPECT_FALSE(s.orderTradeTimer()->isActive());
    EXPECT_FALSE(s.allSecTimer()->isActive());
    EXPECT_EQ(s.allSecTimer()->interval(), 60000);
    EXPECT_TRUE(s.reLoginTimer()->isSingleShot());
    EXPECT_FALSE(s.reLoginTimer()->isActive());

    s.startTimerOrderTrade();
    EXPECT_TRUE(s.orderTradeTimer()->isActive());
    EXPECT_EQ(s.orderTradeTimer()->interval(), 300);
    // Changing the interval of a running timer restarts it with the new one. At 1 ms both ticks
    // come at once instead of after 300 ms and 3 seconds.
    s.orderTradeTimer()->setInterval(1);
    s.autoCalculateTimer()->setInterval(1);
    EXPECT_TRUE(lantest::waitFor([&] { return s.orderTradeTicks > 0 && s.autoCalcTicks > 0; }))
        << "the kind's overrides run";
}

TEST_F(StoreTest, DestructionStopsTimersFirstReleasesWrappersAndJoinsThreads)
{
    auto *s = new Store;
    auto *td = new FakeTDApi(s);
    int destroyed = 0;
    // The counter lives in the test, so it can still be read after the wrapper is gone.
    td->destroyed = &destroyed;
    // -1 means that release was never called. The callback sets the value to 0 and then adds the
    // running timers, so a final 0 proves both that release ran and that no timer was active by
    // then.
    int activeTimersAtRelease = -1;
    td->onRelease = [&] {
        activeTimersAtRelease = 0;
        // The timers are children of the store. They can still be listed here because QObject
        // deletes children only in its own destructor, after those of the derived classes.
        for (QTimer *t : s->findChildren<QTimer *>())
            activeTimersAtRelease += t->isActive() ? 1 : 0;
    };
    s->setTDApi(td);
    // A QPointer turns null when its object is deleted, so it can be tested after the store and
    // its thread are gone.
    QPointer<MDTriggerConditionManager> manager = s->getMDTrigCondManager();
    QThread *thread = s->trigThread();
    ASSERT_TRUE(thread->isRunning());
    // Adds a third running timer to the two that a fresh store starts, so the order of destruction
    // is tested with more than the defaults.
    s->startTimerOrderTrade();

    delete s;
    EXPECT_EQ(activeTimersAtRelease, 0);
    EXPECT_EQ(destroyed, 1) << "deleted through the interface";
    EXPECT_TRUE(manager.isNull()) << "the worker went with its thread";
}

// ---------------------------------------------------------------- daily clearing

TEST_F(StoreTest, ClearingKeepsTheDayOnTheSameTradingDayAndEmptiesItOtherwise)
{
    Store s;
    // The store owns these records: one kept over the first clearing is not
    // replaced by the second filling, which would lose it.
    auto own = [](auto &map, const auto &key, auto *record) {
        if (map.contains(key))
            delete record;
        else
            map.insert(key, record);
    };
    auto fill = [&s, &own] {
        s.getstInvestorAll().insert(QStringLiteral("910001"));
        s.getmpShareholderAll()[QStringLiteral("910001")]['1'].listShareholderID << QStringLiteral("A001");
        s.setDefaultShareholder('1', QStringLiteral("A001"));
        s.SetLastCancelOrderTime(QStringLiteral("1_2_3"), 1000);
        own(s.getmpStrategyOrderInfo(), "1_2_3", new StrategyOrderField{});
        // A list has no key that could collide. The first clearing keeps one record, the second
        // filling makes it two, and both have to go with the second clearing.
        s.getlistStrategyTradeInfo().append(new StrategyTradeField{});
        s.getIPOInserted().insert(QStringLiteral("780001_1"), QStringLiteral("9"));
        s.getOrderKey().insert(QStringLiteral("9"), KEYID{"1_2_3", 4});
        s.getQSetStgyOrderNew().insert(QStringLiteral("1_2_3"));
        own(s.getStockCreditOrderAction(), QStringLiteral("1_2"), new StockCreditOrderActionField{});
        own(s.getFundsFlowMD(), QStringLiteral("600000_1"), new LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField{});
        own(s.getDividendData()[QStringLiteral("600000_1")], QStringLiteral("20250101"),
            new LZVALUEADDPROAPI::CLZVDDividendDataField{});
        s.riskTipKeys.insert(QStringLiteral("600000_1"));
        s.setQryingAllSecurity(true);
        s.setIsAllSecInfoQryFinishedOnce(true);
    };
    fill();
    // Takes local order id 1. The first clearing must not reset the counter, so the next id is 2;
    // after the second clearing it is 1 again.
    s.GetNextStgyLocalOrderID();
    s.GetNextStgyLocalTradeID();

    // True means the same trading day: what the broker reports again is emptied, while the day's
    // strategy orders, trades, order keys and risk tips stay.
    s.clearTDdata(true);
    EXPECT_TRUE(s.getstInvestorAll().isEmpty());
    EXPECT_TRUE(s.getmpShareholderAll().isEmpty());
    EXPECT_TRUE(s.getmpDefaultShareholder().isEmpty());
    // The cancel was noted at 1000. If it were still remembered, 1500 would be only 500 ms later
    // and the cancel would be refused.
    EXPECT_TRUE(s.PreJudgeLastCancelOrderTime(QStringLiteral("1_2_3"), 1500)) << "cancel times forgotten";
    EXPECT_FALSE(s.getQryingAllSecurity());
    EXPECT_FALSE(s.getIsAllSecInfoQryFinishedOnce());
    EXPECT_EQ(s.getmpStrategyOrderInfo().size(), 1);
    EXPECT_EQ(s.getlistStrategyTradeInfo().size(), 1);
    EXPECT_EQ(s.getIPOInserted().size(), 1);
    EXPECT_EQ(s.getOrderKey().size(), 1);
    EXPECT_EQ(s.riskTipKeys.size(), 1);
    EXPECT_EQ(s.GetNextStgyLocalOrderID(), 2);

    fill();
    s.clearTDdata(false);
    EXPECT_TRUE(s.getmpStrategyOrderInfo().isEmpty());
    EXPECT_TRUE(s.getlistStrategyTradeInfo().isEmpty());
    EXPECT_TRUE(s.getIPOInserted().isEmpty());
    EXPECT_TRUE(s.getOrderKey().isEmpty());
    EXPECT_TRUE(s.getQSetStgyOrderNew().isEmpty());
    EXPECT_TRUE(s.getStockCreditOrderAction().isEmpty());
    EXPECT_TRUE(s.getFundsFlowMD().isEmpty());
    EXPECT_TRUE(s.getDividendData().isEmpty());
    EXPECT_TRUE(s.riskTipKeys.isEmpty());
    EXPECT_EQ(s.GetNextStgyLocalOrderID(), 1) << "the local ids restart";
    EXPECT_EQ(s.GetNextStgyLocalTradeID(), 1);
}

// ---------------------------------------------------------------- query chain base

class Chain : public InitProcess
{
public:
    using InitProcess::InitProcess;
    using InitProcess::canStep;
    // Sets the protected id as a chain step does after sending a request, so the matching can be
    // tested without a platform.
    void record(int id) { nRecordedReqID = id; }
};

TEST_F(StoreTest, QueryChainBase)
{
    Chain orphan(nullptr);
    EXPECT_EQ(orphan.getUDID(), -1);
    // The id check is switched off here, so the refusal comes from the chain itself, which has no
    // store and was never started.
    EXPECT_FALSE(orphan.canStep(-1, false));

    Store s;
    // Set to false first, so that the true expected below can only come from setInitProcess.
    s.setIsNeedInitTD(false);
    auto *chain = new Chain(&s);
    s.setInitProcess(chain);
    EXPECT_EQ(chain->getUDID(), s.getUserDataID());
    EXPECT_TRUE(s.getIsNeedInitTD());

    QSignalSpy reports(chain, &InitProcess::signal_update_LoginStatus);
    // The store's report is passed on through the chain's own signal with 10000 as its third
    // value. The chain's direct report names no third value and gets the signal's default, 30000.
    emit s.signal_LoginStatus(true, QStringLiteral("step"));
    emit chain->signal_update_LoginStatus(true, QStringLiteral("chain"));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0][2].toInt(), 10000) << "the store's two-argument report";
    EXPECT_EQ(reports[1][2].toInt(), 30000);

    EXPECT_FALSE(chain->canStep(5)) << "not running";
    s.startInitProcess();
    chain->record(5);
    EXPECT_TRUE(chain->canStep(5));
    EXPECT_FALSE(chain->canStep(6));
    EXPECT_FALSE(chain->canStep(-1)) << "a signal without request id never matches";
    // False switches off the comparison of ids, but the chain must still be running.
    EXPECT_TRUE(chain->canStep(-1, false));

    FakeTDApi td(&s);
    FakeXMdApi md(&s);
    s.setTDApi(&td);
    s.setXMdApi(&md);
    s.setLoginUserID(QStringLiteral("910001"));
    // Switched on beforehand, so that the test can see stopInitProcess switch it off.
    s.setIsAutoReReqLoginON(true);
    s.stopInitProcess();
    EXPECT_FALSE(chain->canStep(5));
    EXPECT_FALSE(s.getIsAutoReReqLoginON());
    EXPECT_EQ(md.calls, QStringList{QStringLiteral("logout:910001")});
    EXPECT_EQ(td.calls(), QStringList{QStringLiteral("logout:910001")});
    // Both fakes are stack objects declared after the store, so they are destroyed before it.
    // Taking them out keeps the store from touching or deleting them in its destructor.
    s.setTDApi(nullptr);
    s.setXMdApi(nullptr);
}

// ---------------------------------------------------------------- account folders

TEST_F(StoreTest, IdsThatCannotNameAFolderRefuseTheLogin)
{
    struct Case
    {
        const char *user;
        const char *node;
        bool ok;
        // The folder below data/layout/stock: every id the login takes has
        // one, its bytes encoded beyond ASCII letters, digits, "-" and ".".
        const char *folder = "";
    };
    // The underscore joins user and node, so one inside an id is written as %5F. Otherwise user
    // "a_b" with node "c" and user "a" with node "b_c" would share a folder. Other characters are
    // encoded by their UTF-8 bytes: 用 becomes %E7%94%A8 and a space %20. The literal with \x01 is
    // split in two because a hex escape would swallow the digits after it.
    const Case cases[] = {{"910001", "N1", true, "910001_N1"},
                          {"用户1", "节点 1", true, "%E7%94%A8%E6%88%B71_%E8%8A%82%E7%82%B9%201"},
                          {"a-b.c", "x_y", true, "a-b.c_x%5Fy"},
                          {"trader@x", "1001", true, "trader%40x_1001"},
                          {"../../etc", "N1", false},    {"a/b", "N1", false},      {"910001", "a\\b", false},
                          {"910001", "", false},         {"", "N1", false},         {"..", "N1", false},
                          {"91\x01" "0001", "N1", false}, {"910001", "N1.", false},  {"9100:01", "N1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        // A new store for each case, so that no folder or status from an earlier login is carried
        // over.
        Store s;
        FakeTDApi td(&s);
        s.setTDApi(&td);
        s.setLoginUserID(QString::fromUtf8(c.user));
        s.setTDNodeID(QString::fromUtf8(c.node));
        QSignalSpy status(&s, &UserData::signal_LoginStatus);
        s.initTDApi();
        if (c.ok) {
            EXPECT_EQ(td.calls(), QStringList{QStringLiteral("init:0")});
            EXPECT_TRUE(status.isEmpty());
            const QString layout = s.getLayoutDirectory();
            EXPECT_EQ(layout, tmp.path() + QStringLiteral("/data/layout/stock/") + QLatin1String(c.folder));
            EXPECT_TRUE(QDir(layout).exists());
        } else {
            EXPECT_TRUE(td.calls().isEmpty()) << "never started without its folders";
            // A refusal is reported through the login status signal, once and with false. Only the
            // start of the text is compared.
            ASSERT_EQ(status.size(), 1);
            EXPECT_FALSE(status[0][0].toBool());
            EXPECT_TRUE(status[0][1].toString().startsWith(QStringLiteral("登录账号或节点编号含有不能用作文件夹名称的字符")));
            EXPECT_TRUE(s.getLayoutDirectory().isEmpty());
        }
        // The fake is destroyed before the store, which must not keep a pointer to it.
        s.setTDApi(nullptr);
    }
    EXPECT_FALSE(QDir(tmp.path() + QStringLiteral("/etc")).exists());
}

// ---------------------------------------------------------------- shareholders

TEST_F(StoreTest, DefaultInvestorAndShareholderSelection)
{
    Store s;
    // Does what a shareholder answer does: it makes the investor known and replaces the ids and
    // the main id of one exchange.
    auto add = [&s](const QString &investor, char exchange, const QStringList &ids, const QString &main = {}) {
        s.getstInvestorAll().insert(investor);
        ShareholderAccountInfo &info = s.getmpShareholderAll()[investor][exchange];
        info.listShareholderID = ids;
        info.strMainShareholderID = main;
    };
    // The investor is chosen first because shareholder ids are kept per investor and exchange, so
    // there must be an investor to look under.
    auto select = [&s] {
        s.selectDefaultMonitorInvestorID();
        s.selectSHSZshareholder();
    };

    // One id per exchange: both chosen, nothing remembered as a choice.
    add("910001", '1', {"A001"});
    add("910001", '2', {"0001"});
    select();
    EXPECT_EQ(s.getDefaultInvestorID(), QStringLiteral("910001"));
    EXPECT_EQ(s.getmpDefaultShareholder().value('1'), QStringLiteral("A001"));
    EXPECT_EQ(s.getmpDefaultShareholder().value('2'), QStringLiteral("0001"));
    EXPECT_TRUE(logHas(QStringLiteral("筛选后上海股东号：910001, A001")));
    EXPECT_TRUE(logHas(QStringLiteral("筛选后深圳股东号：910001, 0001")));

    // Two Shanghai ids, the second the main one; then the user picks the first.
    s.clearTDdata(true);
    add("910001", '1', {"A001", "A002"}, "A002");
    add("910001", '4', {"B001"});
    select();
    EXPECT_EQ(s.getmpDefaultShareholder().value('1'), QStringLiteral("A002"));
    // Records the user's choice, which later selections prefer to the main id as long as the
    // investor still has it.
    s.SelectedShareholderIDChanged(QStringLiteral("A001"), QString(), QString());
    EXPECT_EQ(s.getmpDefaultShareholder().value('1'), QStringLiteral("A001"));
    // Clearing empties the map of defaults. When A001 is selected again below, it can only come
    // from the remembered choice, since the main id is A002.
    s.clearTDdata(true);
    add("910001", '1', {"A001", "A002"}, "A002");
    select();
    EXPECT_EQ(s.getmpDefaultShareholder().value('1'), QStringLiteral("A001")) << "the choice survives answers";
    EXPECT_FALSE(s.getmpDefaultShareholder().contains('4')) << "Beijing no longer reported";

    // A chosen id the investor no longer has: the main one again.
    s.clearTDdata(true);
    // The main id is placed second, so the result shows that it is taken because it is the main
    // one and not because it comes first.
    add("910001", '1', {"A003", "A002"}, "A002");
    select();
    EXPECT_EQ(s.getmpDefaultShareholder().value('1'), QStringLiteral("A002"));

    // No records at all.
    s.clearTDdata(true);
    select();
    EXPECT_TRUE(s.getmpDefaultShareholder().isEmpty());
    EXPECT_TRUE(s.getDefaultInvestorID().isEmpty());
    EXPECT_TRUE(logHas(QStringLiteral("筛选后，没有找到有效的股东号")));

    // Monitored ids the answer did not report are dropped; the previous
    // default stays when still known.
    s.clearTDdata(true);
    add("910002", '2', {"0002"});
    add("910001", '2', {"0001"});
    select();
    EXPECT_EQ(s.getMonitorAccountList().size(), 2);
    // Either investor may become the default, since the test does not rely on the order of the
    // set. The rest therefore works with the one that was chosen.
    const QString first = s.getDefaultInvestorID();
    EXPECT_TRUE(s.getMonitorAccountList().contains(first));
    s.clearTDdata(true);
    // 910003 is known now but was not monitored before, so it is not added. The investor that was
    // not chosen is missing from this answer and drops out, which leaves only the previous
    // default.
    add("910003", '2', {"0003"});
    add(first, '2', {"0009"});
    select();
    EXPECT_EQ(s.getDefaultInvestorID(), first);
    EXPECT_EQ(s.getMonitorAccountList(), QStringList{first});
}

// ---------------------------------------------------------------- utility operations

TEST_F(StoreTest, RepeatedCancelsWithin3000msAreRefused)
{
    Store s;
    const QString key = QStringLiteral("1_2_3");
    EXPECT_TRUE(s.PreJudgeLastCancelOrderTime(key, 50000));
    s.SetLastCancelOrderTime(key, 50000);
    // 52999 - 50000 = 2999 ms is still refused, while exactly 3000 ms is allowed.
    EXPECT_FALSE(s.PreJudgeLastCancelOrderTime(key, 52999));
    EXPECT_TRUE(s.PreJudgeLastCancelOrderTime(key, 53000));
    // Times are milliseconds of the day: 86300000 is 23:58:20 and 1000 is one second after
    // midnight. The plain difference is negative and thus below 3000, so it must not count as a
    // repeated cancel.
    s.SetLastCancelOrderTime(key, 86300000);
    EXPECT_TRUE(s.PreJudgeLastCancelOrderTime(key, 1000)) << "past midnight";
}

TEST_F(StoreTest, HongKongConnectKeysRatesAndDisplayIds)
{
    Store s;
    // Keys are the security code and the exchange, '1' for Shanghai and '2' for Shenzhen. A
    // conversion succeeds only from a key of its own side, and on failure it leaves the output
    // argument as it was.
    s.hkConnectKeys = {QStringLiteral("00700_1"), QStringLiteral("00700_2")};
    QString out = QStringLiteral("untouched");
    EXPECT_TRUE(s.ConvertHkConnectSeckeySHtoSZ(QStringLiteral("00700_1"), out));
    EXPECT_EQ(out, QStringLiteral("00700_2"));
    out = QStringLiteral("untouched");
    EXPECT_FALSE(s.ConvertHkConnectSeckeySHtoSZ(QStringLiteral("00700_2"), out));
    EXPECT_FALSE(s.ConvertHkConnectSeckeySHtoSZ(QStringLiteral("600000_1"), out));
    EXPECT_EQ(out, QStringLiteral("untouched"));
    EXPECT_TRUE(s.ConvertHkConnectSeckeySZtoSH(QStringLiteral("00700_2"), out));
    EXPECT_EQ(out, QStringLiteral("00700_1"));

    EXPECT_EQ(s.GetDisplaySecurityID(QStringLiteral("00700"), '1'), QStringLiteral("00700.SHHK"));
    EXPECT_EQ(s.GetDisplaySecurityID(QStringLiteral("00700"), '2'), QStringLiteral("00700.SZHK"));
    // 600000 is not among the Hong Kong Connect keys, so it gets no suffix although its exchange
    // is '1' as well.
    EXPECT_EQ(s.GetDisplaySecurityID(QStringLiteral("600000"), '1'), QStringLiteral("600000"));

    EXPECT_DOUBLE_EQ(s.getHKBidRate(), 0.8745);
    EXPECT_DOUBLE_EQ(s.getHKOfferRate(), 0.9285);
    // The middle of the two rates: (0.8745 + 0.9285) / 2 = 0.9015.
    EXPECT_DOUBLE_EQ(s.getHKMidPointRate(), 0.9015);
    EXPECT_FALSE(s.isHKMarketOpen());
}

TEST_F(StoreTest, NodeLinesGroupFlagServicesAndLastLoginText)
{
    Store s;
    EXPECT_EQ(s.GetServiceStgy(5), nullptr);
    ServiceStrategyBase service(s.getUserDataID(), nullptr);
    s.SetServiceStgy(5, &service);
    EXPECT_EQ(s.GetServiceStgy(5), &service);

    CurrentLoginInfoField login;
    login.MarketTypeUsing = 1;
    NodeLineInfoField td;
    // The spaces are deliberate: the group flag below is the trimmed "N1".
    td.NodeID = QStringLiteral(" N1 ");
    td.Address = QStringLiteral("tcp://127.0.0.1:1");
    td.AddressName = QStringLiteral("电信");
    td.AddressAccount = 2;
    login.TDNodeLines = {td};
    login.MDNodeLine.Address = QStringLiteral("tcp://md");
    login.LZNodeLine.AddressName = QStringLiteral("增值");
    s.UpdateAllNodeInfo(login, td);
    EXPECT_EQ(s.getTDName(), QStringLiteral("电信"));
    EXPECT_EQ(s.getMDAddress(), QStringLiteral("tcp://md"));
    EXPECT_EQ(s.getLZVAName(), QStringLiteral("增值"));
    EXPECT_EQ(s.GetSecTDGroupFlag(), QStringLiteral("N1"));
    td.AddressAccount = 1;
    s.UpdateAllNodeInfo(login, td);
    // With AddressAccount 1 the flag is the fixed text "PROD" instead of the node id, which 2 gave
    // above.
    EXPECT_EQ(s.GetSecTDGroupFlag(), QStringLiteral("PROD"));
    EXPECT_FALSE(s.CheckIsNeedAutoReqQry());
    td.Address.clear();
    s.UpdateAllNodeInfo(login, td);
    // AddressAccount is still 1, so an empty address takes precedence over the account kind and
    // gives no flag.
    EXPECT_TRUE(s.GetSecTDGroupFlag().isEmpty());

    EXPECT_EQ(s.getLZVAlastloginrecord(), QStringLiteral("无上次登录信息"));
    auto *a = new LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField{};
    // This first record stays zeroed. The text needs two records and is taken from the second, so
    // its values cannot come from this one.
    s.loginRecords().append(a);
    EXPECT_EQ(s.getLZVAlastloginrecord(), QStringLiteral("无上次登录信息")) << "one record is not enough";
    auto *b = new LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField{};
    std::strcpy(b->LoginDate, "20260412");
    std::strcpy(b->LoginTime, "09:00:01");
    std::strcpy(b->IPAddress, "10.0.0.1");
    // An id other than zero makes the text report a failed login and appears in it as #3.
    b->ErrorID = 3;
    std::strcpy(b->ErrorMsg, "\xC3\xDC\xC2\xEB\xB4\xED"); // GBK 密码错
    s.loginRecords().append(b);
    EXPECT_EQ(s.getLZVAlastloginrecord(), QStringLiteral("上次登录:20260412 09:00:01,登录失败: #3 密码错, 10.0.0.1"));
    // The store deletes the services still registered when it is destroyed. This one is on the
    // stack, so it has to be taken out first.
    s.SetServiceStgy(5, nullptr);
}

// A strategy service's engine threads ask the store for securities until the
// service has released them; the store must still be whole (its own kind's
// look-ups answering) while its services end.
TEST_F(StoreTest, RegisteredServicesEndWhileTheStoreStillAnswers)
{
    class AskingService : public ServiceStrategyBase
    {
    public:
        AskingService(UserData *store, bool *answered)
            : ServiceStrategyBase(store->getUserDataID(), nullptr), m_store(store), m_answered(answered)
        {
        }
        ~AskingService() override
        {
            // Runs inside the store's destruction. A virtual call reaches the derived class only
            // while that part still exists; if the services ended in the base destructor, the call
            // would land in the base and the security would not be found.
            MySecurityInfo info;
            *m_answered = m_store->vGetMySecurityInfo(QStringLiteral("600000_1"), info);
        }

    private:
        UserData *m_store;
        bool *m_answered;
    };

    // Declared outside the inner block because the service writes to it while the store is being
    // deleted.
    bool answered = false;
    {
        auto *s = new Store;
        MySecurityInfo info;
        info.securityID = QStringLiteral("600000");
        info.exchangeID = '1';
        s->securities.insert(QStringLiteral("600000_1"), info);
        // Registering hands the service over to the store, so the test deletes only the store.
        s->SetServiceStgy(5, new AskingService(s, &answered));
        delete s;
    }
    EXPECT_TRUE(answered);
}

TEST_F(StoreTest, EstimatesAndDivisorsHaveTheirFallbacks)
{
    Store s;
    MySecurityInfo info;
    info.quantityDivisor = 10;
    EXPECT_EQ(s.GetMySecInfoDivisor(info), 10);
    info.isSHKCStock = true;
    // The divisor of 10 is still set but no longer used: the isSHKCStock flag fixes it at 100, and
    // isHKConnect below at 1.
    EXPECT_EQ(s.GetMySecInfoDivisor(info), 100);
    // Cleared so that the next case tests the Hong Kong Connect flag alone.
    info.isSHKCStock = false;
    info.isHKConnect = true;
    EXPECT_EQ(s.GetMySecInfoDivisor(info), 1);
    s.PosCostMethodChanged();
    // Checked without processing events, so the recalculation must run inside the call and not
    // wait for the 3-second timer.
    EXPECT_EQ(s.autoCalculated, 1);

    EXPECT_TRUE(s.Translate2TenderName(QStringLiteral("706001_123_1")).isEmpty());
    auto *tender = new MIRUSTOCKAPI::CMIRUMkplTenderInfoField{};
    std::strcpy(tender->TenderName, "\xCA\xD5\xB9\xBA\xC8\xCB"); // GBK 收购人
    s.getStockTenderInfo().insert(QStringLiteral("706001_123_1"), tender);
    EXPECT_EQ(s.Translate2TenderName(QStringLiteral("706001_123_1")), QStringLiteral("收购人"));
    Store credit(ApiType_Credit);
    credit.getStockTenderInfo().insert(QStringLiteral("706001_123_1"), new MIRUSTOCKAPI::CMIRUMkplTenderInfoField{});
    EXPECT_TRUE(credit.Translate2TenderName(QStringLiteral("706001_123_1")).isEmpty());
    MergedMarketDataField md{};
    EXPECT_FALSE(s.getOneMergedMD("600000_1", md)) << "no merger in this build";
}

TEST_F(StoreTest, TriggerConditionRequestsAreGuarded)
{
    Store s;
    auto sub = std::make_shared<ReqSubMDTrigCondField>();
    wm->setReadyToQuit(true);
    // The same empty subscription gives -997 further down, so -999 here shows that the closing
    // state is checked before the content.
    EXPECT_EQ(s.ReqSubMDTriggerCondition(sub), -999);
    EXPECT_EQ(s.ReqUnsubMDTriggerCondition(std::make_shared<ReqUnsubMDTrigCondField>()), -999);
    wm->setReadyToQuit(false);
    EXPECT_EQ(s.ReqSubMDTriggerCondition(sub), -997) << "an empty subscription is refused";
    // Unlike an empty subscription, an empty unsubscription is accepted: there is nothing to
    // remove, so it succeeds.
    EXPECT_EQ(s.ReqUnsubMDTriggerCondition(std::make_shared<ReqUnsubMDTrigCondField>()), 0);
}

TEST_F(StoreTest, PlatformRecordPointerTypesAreKnownToQueuedConnections)
{
    Store s; // the first store registers them
    // Qt looks these types up by their text, so each name must match the registered spelling. A
    // queued signal with an argument of unknown type is not delivered and leaves only a runtime
    // warning, which makes a missing registration easy to overlook.
    for (const char *name : {"MIRUSTOCKAPI::CMIRUMkplOrderField*", "MIRUCREDITAPI::CMIRUMkplCreditDebtField*",
                             "MIRUSPAPI::CMIRUMkplSPOrderField*", "MIRULEV1API::CMIRUMkplIOPVField*",
                             "LZVALUEADDPROAPI::CLZVDPositionField*", "VAEMDAPI::VaEnhancedMarketDataField*",
                             "std::shared_ptr<MergedMarketDataField>", "QSet<QString>"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType);
    }
}

} // namespace
