// Creating, starting, pausing, modifying and deleting trigger tasks; the
// monitor window by a fake clock; firing on the trigger manager's report.

#include "trigord_fixture.h"

#include "account/stock/StockRecords.h"

#include <QSignalSpy>

using namespace trigordtest;

namespace {

// A store whose day's orders a test gives, as a login after a restart finds them.
class DayOrderStore : public lantest::TestUserData
{
public:
    using TestUserData::TestUserData;
    StockOrderMap orders;
    // The caller gets an untyped pointer and must cast it to this same map type. The map is a
    // member and lives as long as the store.
    void *vGetOrderMap() override { return &orders; }
};

// Adds a way to swap in a store that already holds orders, and a way to report a met condition
// without a trigger manager running.
class TrigOrdLifecycle : public TrigOrdTest
{
protected:
    // The store replaced by one with these day's orders (tag, integer tag).
    void useDayOrders(std::initializer_list<std::pair<const char *, int>> tags)
    {
        // To be called before start(), because the service is built on the id of the store
        // registered at that time. Login id and securities are copied over before the old store is
        // deleted.
        auto *next = new DayOrderStore(ApiType_Stock);
        next->setLoginUserID(store->getLoginUserID());
        next->securities = store->securities;
        // Removed under the old store's own id first; the new one is registered under its id
        // below.
        UserDataManager::instance()->mpUserData.remove(store->getUserDataID());
        delete store;
        store = next;
        UserDataManager::instance()->mpUserData.insert(store->getUserDataID(), store);
        for (const auto &[tag, value] : tags) {
            auto o = std::make_shared<MIRUSTOCKAPI::CMIRUMkplOrderField>();
            std::memset(o.get(), 0, sizeof *o);
            // qstrncpy always terminates the text, cutting a tag that is too long for the field.
            qstrncpy(o->SInfo, tag, sizeof o->SInfo);
            o->IInfo = value;
            StockOrderField row;
            row.orderRecord = o;
            // The key is a plain running number. The tag and the integer tag that a test gives
            // stand in the record, not in the key.
            next->orders.insert(QString::number(next->orders.size() + 1), row);
        }
    }
    // A condition report for a task's subscription, as the trigger manager
    // sends it.
    void fire(int taskID, double bid1Volume = 4000)
    {
        auto sub = std::make_shared<ReqSubMDTrigCondField>();
        *sub = ReqSubMDTrigCondField{};
        // A report is matched by its subscription number, not by the task id. The number is read
        // at call time, so it is the current one even after a renewal. The task must exist.
        sub->RegisterID = service->getTask(taskID)->SubReqID;
        auto md = std::make_shared<MYSTRATEGYBASEAPI::MyMarketDataField>();
        *md = MYSTRATEGYBASEAPI::MyMarketDataField{};
        std::strcpy(md->SecurityID, "600000");
        md->ExchangeID = '1';
        md->MDSource = 1;
        // Appears unchanged in the log line that the firing test compares.
        md->UpdateTimeL1 = 100000000;
        md->LastPrice = 11.0;
        // Only the bid side is filled, so the log shows the ask as 0.000 with volume 0.
        md->BidPrice1 = 11.0;
        // The default of 4000 lies below the 5000 set as Threshold in window(). The slot is called
        // directly, so no trigger manager has weighed the condition before.
        md->BidVolume1 = int64_t(bid1Volume);
        md->UpperLimitPrice = 11.0;
        md->LowerLimitPrice = 9.0;
        // A direct call, finished on return, so a test may check the status in the next line.
        service->slot_MDConditionTriggered(sub, md);
    }
};

// The monitoring window is Shanghai's on a machine in New York too: the task
// waits before 09:30 Shanghai time and monitors at it; its times say so.
TEST_F(TrigOrdLifecycle, TheMonitoringWindowIsShanghaisInAnyZone)
{
    // At 09:00:00 in Shanghai it is 20:00 of the day before in New York, so any use of the local
    // zone would show up in CreateTime and in the window check.
    const lantest::ScopedZone newYork("America/New_York");
    start();
    const int id = create();
    const auto task = service->getTask(id);
    EXPECT_STREQ(task->CreateTime, "09:00:00");
    setClock(9, 29, 59);
    // Setting the clock alone changes no task; the status moves when this slot compares the time
    // with the window.
    service->slot_LocalTimer();
    EXPECT_EQ(task->MonitorStatus, '3') << "waits before the window";
    setClock(9, 30, 0);
    service->slot_LocalTimer();
    EXPECT_EQ(task->MonitorStatus, '4') << "monitors in it";
}

// Follows one task through its day: '3' waiting, '4' monitoring and '2' paused, each step caused
// by nothing but the clock.
TEST_F(TrigOrdLifecycle, ATaskStartedAt0900WaitsMonitorsAndPausesByTheClock)
{
    start();
    QSignalSpy changed(service, &ServiceTriggerOrder::signalRtnTOTaskChanged);
    QSignalSpy added(service, &ServiceTriggerOrder::signalRtnTOTaskAdded);
    // Two separate spies cannot show which signal came first, so both write into one list.
    QList<QString> order;
    QObject::connect(service, &ServiceTriggerOrder::signalRtnTOTaskChanged, [&] { order << QStringLiteral("changed"); });
    QObject::connect(service, &ServiceTriggerOrder::signalRtnTOTaskAdded, [&] { order << QStringLiteral("added"); });
    const int id = create();
    ASSERT_EQ(id, 1);
    // A listener hears of the change before the addition, so it must cope with an id it has not
    // listed yet.
    EXPECT_EQ(order, (QList<QString>{QStringLiteral("changed"), QStringLiteral("added")}));
    const auto task = service->getTask(id);
    EXPECT_EQ(task->MonitorStatus, '3');
    EXPECT_GT(task->SubReqID, 0);
    EXPECT_STREQ(task->CreateTime, "09:00:00");
    EXPECT_STREQ(task->SecurityKey, "600000_1");
    const auto &p = std::get<MultiAlgoParamBasicSplitField>(task->ExecParam);
    EXPECT_EQ(p.SellPriceType, 2) << "ticket gear 7 (bid 1) maps to price type 2";
    EXPECT_EQ(p.Volume, 1000);
    EXPECT_EQ(log().at(0), QStringLiteral("[#1] 600000_1,创建任务,卖出,1000,") + service->getTaskParamText(task->ConditionParam, task->ExecParam));
    EXPECT_EQ(log().at(1), QStringLiteral("[#1] 600000_1,启动任务"));

    setClock(9, 29, 59);
    service->slot_LocalTimer();
    EXPECT_EQ(task->MonitorStatus, '3');
    // Emptied here so that the count below covers only the opening of the window and not the
    // creation.
    changed.clear();
    setClock(9, 30, 0);
    service->slot_LocalTimer();
    EXPECT_EQ(task->MonitorStatus, '4');
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 时间触发状态变更：等待监控时段->监控中"));

    setClock(14, 57, 0);
    service->slot_LocalTimer();
    // The window includes its last second: 14:57:00 still monitors and 14:57:01 pauses.
    EXPECT_EQ(task->MonitorStatus, '4') << "the end is inside the window";
    setClock(14, 57, 1);
    service->slot_LocalTimer();
    EXPECT_EQ(task->MonitorStatus, '2');
    // A paused task must hold no subscription, or a late report could still fire it.
    EXPECT_TRUE(service->subscriptionTasks().isEmpty());
    const QStringList lines = log();
    // The clock's pause writes two lines, first the change of status and then the same line a
    // pause by hand gives.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("[#1] 时间触发状态变更：监控中->暂停"));
    EXPECT_EQ(lines.last(), QStringLiteral("[#1] 600000_1,暂停任务"));
    // Uses the raw lines, since log() cuts off the very stamp that is checked here.
    EXPECT_TRUE(service->logLines().last().startsWith(QStringLiteral("14:57:01 ")));
}

// Each refusal is told only in the log, so the last line is compared after each call. The refusals
// depend on two fields: MonitorStatus up to firing and ExecStatus after it.
TEST_F(TrigOrdLifecycle, StartsAndPausesRefusedWithTheirReasons)
{
    start();
    TrigOrdConditionParamField now = window();
    now.IsMonitorWindow = false;
    const int id = create("600000", now);
    EXPECT_EQ(service->getTask(id)->MonitorStatus, '4') << "without a window: monitoring at once";
    service->startTasks({id});
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 任务启动失败。错误原因：任务正在运行不再重复启动"));

    service->pauseTasks({id});
    EXPECT_EQ(service->getTask(id)->MonitorStatus, '2');
    service->pauseTasks({id});
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 任务暂停失败。错误原因：任务不处于运行状态"));

    service->startTasks({id});
    EXPECT_EQ(service->getTask(id)->MonitorStatus, '4');
    fire(id);
    // '5' means the condition was met; the task has left monitoring for good.
    EXPECT_EQ(service->getTask(id)->MonitorStatus, '5');
    EXPECT_STREQ(service->getTask(id)->TriggerTime, "09:00:00");
    EXPECT_TRUE(log().contains(QStringLiteral("[#1] 条件触发,%1,09:00:00,Ask1:0.000,0,Bid1:11.000,4000,Last:11.000,"
                                              "MDType:1,100000000,0")
                                   .arg(service->getTask(id)->SubReqID)));
    const int lines = log().size();
    fire(id);
    // Without this rule a second report would start the same sale twice.
    EXPECT_EQ(log().size(), lines) << "a second report of a fired task is dropped";

    // Paused after firing, a start only renews the quotes.
    service->getTask(id)->ExecStatus = '3';
    // ExecStatus is set by hand here, as the test has no orders running that would move it.
    service->startTasks({id});
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 任务启动失败。错误原因：任务已经触发不再重复启动"));
    service->getTask(id)->ExecStatus = '5';
    service->startTasks({id});
    // With '5' the task is finished, and the reason given changes although MonitorStatus is still
    // the same.
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 任务启动失败。错误原因：任务已完成"));
    service->pauseTasks({id});
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 任务暂停失败。错误原因：任务已完成"));
}

// Quotes are shared and conditions are not: three tasks on two securities need two quote
// subscriptions but three condition subscriptions.
TEST_F(TrigOrdLifecycle, OneSubscriptionPerSecurityAndKind)
{
    start();
    create("600000");
    create("600000");
    create("600036");
    EXPECT_EQ(service->subscribedLev1(), (QSet<QString>{QStringLiteral("600000_1"), QStringLiteral("600036_1")}));
    EXPECT_EQ(service->subscribedEMD(), service->subscribedLev1());
    EXPECT_EQ(service->subscriptionTasks().size(), 3);

    // The sweep drops what no waiting, monitoring or running task needs.
    service->pauseTasks({3});
    // Calls the timer's slot directly, so the test does not wait for the sweep. Pausing alone
    // leaves the quotes subscribed.
    service->slot_TimerUnsub_timeout();
    // Tasks 1 and 2 still wait on 600000, so only 600036, used by task 3 alone, is dropped.
    EXPECT_EQ(service->subscribedLev1(), QSet<QString>{QStringLiteral("600000_1")});
    EXPECT_EQ(service->subscribedEMD(), QSet<QString>{QStringLiteral("600000_1")});
}

TEST_F(TrigOrdLifecycle, ModifyingAWatchedTaskRenewsItsSubscription)
{
    start();
    const int id = create();
    const int before = service->getTask(id)->SubReqID;
    // The clock stands at 09:00:00, exactly the new start, so the window's first second counts as
    // inside too.
    TrigOrdConditionParamField c = window("09:00:00", "10:00:00");
    c.Threshold = 100;
    service->modifyTask(id, c, MultiAlgoParamBasicSplitField());
    const auto task = service->getTask(id);
    EXPECT_NE(task->SubReqID, before);
    // The old number must be gone from the map, otherwise a report for the old condition would
    // still find the task.
    EXPECT_FALSE(service->subscriptionTasks().contains(before));
    EXPECT_EQ(service->subscriptionTasks().value(task->SubReqID), id);
    EXPECT_EQ(task->MonitorStatus, '4') << "the new window is open at 09:00:00";
    // The parameters passed in carry no volume; the task keeps the 1000 from its ticket.
    EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(task->ExecParam).Volume, 1000);
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("[#1] 600000_1,修改参数,卖出,1000,条件:09:00:00-10:00:00")));
}

TEST_F(TrigOrdLifecycle, DeleteCallsTheEngineOnceAndCreateRefusesBadInput)
{
    start();
    create();
    create();
    QSignalSpy deleted(service, &ServiceTriggerOrder::signalRtnTOTaskDeleted);
    // Task 9 does not exist and is passed over. The whole batch gives one signal, not one per
    // task.
    service->deleteTasks({1, 2, 9});
    EXPECT_TRUE(service->tasks().isEmpty());
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_EQ(log().last(), QStringLiteral("[#2] 600000_1,删除任务,卖出,1000,0,0.00"));
    service->deleteTasks({});
    // An empty list still emits the signal, so listeners must not expect a task to have gone.
    EXPECT_EQ(deleted.size(), 2);

    QString message;
    EXPECT_FALSE(service->createTask(nullptr, window(), MultiAlgoParamBasicSplitField(), message));
    EXPECT_EQ(message, QStringLiteral("soi NULLPTR"));
    SingleOrderParamField t = ticket("6000001");
    EXPECT_FALSE(service->createTask(&t, window(), MultiAlgoParamBasicSplitField(), message));
    EXPECT_EQ(message, QStringLiteral("证券代码(6000001)无效")) << "a long code is refused, not cut";
    t = ticket();
    // Gear 15 takes the price typed into the ticket. None is set, so it reads 0.000 and is
    // refused.
    t.PriceGear = 15;
    EXPECT_FALSE(service->createTask(&t, window(), MultiAlgoParamBasicSplitField(), message));
    EXPECT_EQ(message, QStringLiteral("自定义输入价格(0.000)无效"));
    t = ticket();
    // The execution parameters are a variant, and the trigger service accepts only the basic split
    // kind at creation.
    EXPECT_FALSE(service->createTask(&t, window(), MultiAlgoParamPOVField(), message));
    EXPECT_EQ(message, QStringLiteral("执行参数inputParExec无效"));
    EXPECT_TRUE(service->tasks().isEmpty());
}

TEST_F(TrigOrdLifecycle, WithoutTheEngineEveryOperationIsSafe)
{
    // The engine files are not copied into the program folder, so loading fails and the service
    // lives on without an engine.
    start(false);
    EXPECT_EQ(service->engine(), nullptr);
    const SingleOrderParamField t = ticket();
    QString message;
    EXPECT_FALSE(service->createTask(&t, window(), MultiAlgoParamBasicSplitField(), message));
    EXPECT_EQ(message, QStringLiteral("条件触发单引擎加载失败"));
    // These calls have no check of their own: the test passes when each returns although there is
    // neither an engine nor a task 1.
    service->startTasks({1});
    service->pauseTasks({1});
    service->deleteTasks({1});
    service->slot_TDdatacleared(false);
    service->slot_TDdatacleared(true);
    service->slot_UpdateAllSecurity();
    service->slot_MultiAlgo_RtnMainTaskChanged(1);
}

} // namespace

namespace {

// After a restart the service numbers from 1 again while the counter still
// holds the orders of the earlier tasks under their numbers.
TEST_F(TrigOrdLifecycle, NewTasksPassOverTheNumbersTheDaysOrdersCarry)
{
    // Tasks 1 and 3 of this desk; a grid order and a TWAP order are others'.
    useDayOrders({{"LObs", 1}, {"LObs", 3}, {"LOGrid", 2}, {"2", 0}});
    // Started after the swap, so the service meets the day's orders before it hands out its first
    // number.
    start();
    const int a = create();
    const int b = create();
    // Numbers 1 and 3 are taken by "LObs" orders. The 2 belongs to another tag and stays free, so
    // the new tasks get 2 and then 4.
    EXPECT_EQ(a, 2);
    // The engine's number must agree with the task id, as later orders are told apart by it.
    EXPECT_EQ(service->getTask(a)->MainTaskID, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(service->getTask(b)->MainTaskID, 4);
    EXPECT_TRUE(log().at(0).startsWith(QStringLiteral("[#2] 600000_1,创建任务")));
}

// In the midday break a monitored task says once that it waits for the
// afternoon, or that its window ends in the break; waiting or paused tasks
// say nothing.
TEST_F(TrigOrdLifecycle, AMonitoredTaskSaysItWaitsOutTheMiddayBreak)
{
    start();
    setClock(11, 0, 0);
    const int whole = create();
    // This window ends at 12:00:00, inside the break, so its task gets the other text.
    const int morning = create("600036", window("09:30:00", "12:00:00"));
    const int afternoon = create("600000", window("13:30:00", "14:30:00"));
    const int paused = create("600036");
    service->pauseTasks({paused});
    ASSERT_EQ(service->getTask(whole)->MonitorStatus, '4');
    ASSERT_EQ(service->getTask(afternoon)->MonitorStatus, '3');
    // Collects the break lines from the whole log, not only the new ones, so a repeated line would
    // make the list longer.
    const auto breakLines = [&] {
        QStringList out;
        for (const QString &l : log())
            if (l.contains(QStringLiteral("午间休市")))
                out << l;
        return out;
    };
    service->slot_LocalTimer();
    // At 11:00:00 the market is open and nothing may be said yet.
    EXPECT_TRUE(breakLines().isEmpty());

    const QStringList told{
        QStringLiteral("[#%1] 600000_1,午间休市,等待13:00:00开市后继续监控").arg(whole),
        QStringLiteral("[#%1] 600036_1,午间休市,监控时段在12:00:00结束,休市期间不再触发").arg(morning)};
    // From the first second of the break to the reopening. At 13:00:00 the list must still hold
    // the same two lines.
    for (const QTime t : {QTime(11, 30, 0), QTime(11, 45, 0), QTime(12, 59, 59), QTime(13, 0, 0)}) {
        SCOPED_TRACE(t.toString().toStdString());
        setClock(t.hour(), t.minute(), t.second());
        service->slot_LocalTimer();
        EXPECT_EQ(breakLines(), told) << "once each";
    }
    // The break only brings a message; a task whose window spans it goes on monitoring and is not
    // paused.
    EXPECT_EQ(service->getTask(whole)->MonitorStatus, '4');
}

} // namespace
