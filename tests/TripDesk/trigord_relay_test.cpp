// The engine's orders and cancels through the service, the account's
// answers, returns and trades back, the tables and a new trading day.

#include "MultiAlgoEvents.h"
#include "TrigOrdTableHeaders.h"
#include "trigord_fixture.h"

#include "table/MyStandardTableModel.h"

using namespace trigordtest;

namespace {

// Plays the engine and the account around the service and checks what it files, logs and shows.
// Orders and cancels go in through processPushOrder and processPushCancel, while insertResult
// decides how the account takes a send. Returns and trades are staged in the service's returns and
// fills under a key, and the matching slot is then called with that key alone. An insert answer
// finds its order by reference, a return by front, session and reference together. Row counts are
// read after slot_RefreshTableOrderTrade has run.
class TrigOrdRelay : public TrigOrdTest
{
protected:
    // A fired task of 1000 shares.
    int firedTask()
    {
        TrigOrdConditionParamField now = window();
        now.IsMonitorWindow = false;
        const int id = create("600000", now);
        // The status is set by hand, so no quote has to meet the condition. The service relays an
        // order only for a fired task; with '2' here instead it would refuse each one.
        service->getTask(id)->MonitorStatus = '5';
        return id;
    }
    MultiAlgoOrderField *order(int taskID, int volume = 100, const char *code = "600000")
    {
        // The caller hands this record over with processPushOrder and must not delete it: a sent
        // one is kept in the service's orders, a failed one is freed by the engine.
        auto *o = new MultiAlgoOrderField{};
        o->MainTaskID = service->getTask(taskID)->MainTaskID;
        o->ExchangeID = '1';
        std::strcpy(o->SecurityID, code);
        o->Direction = '1';
        o->Price = 11.0;
        o->Volume = volume;
        o->ExchPriceType = '2';
        o->ExchCondition1 = '3';
        o->ExchCondition2 = '1';
        // Numbers run 1001, 1002 and so on within one test; each test gets a new fixture and
        // starts over.
        o->EngineOrderNo = 1000 + ++orders;
        o->SendStatus = '0';
        return o;
    }
    int orders = 0;
};

TEST_F(TrigOrdRelay, SentOrdersAreFiledAnsweredReturnedAndTraded)
{
    start();
    const int id = firedTask();
    // Front and session have to be known before the sends, because with the references 1, 2 and 3
    // they form the keys that later returns and cancels are matched by.
    store->frontID = 1;
    store->sessionID = 2;
    service->processPushOrder(order(id));
    service->processPushOrder(order(id));
    service->processPushOrder(order(id));
    ASSERT_EQ(service->orders().size(), 3);
    MultiAlgoOrderField *first = service->orders().at(0);
    EXPECT_EQ(first->SendStatus, 'A');
    EXPECT_EQ(first->OrderRef, 1);
    EXPECT_TRUE(log().contains(
        QStringLiteral("[#%1] 600000_1 报单已发送,卖出,11.000,100,").arg(first->MainTaskID)
        + Util::ParseExchangeOrderPriceType(ApiType_Stock, '2', '3', '1', false)
        + QStringLiteral(",行情:0.000,0.000,0.000,L0,0,0,Ref:1")));
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(service->getModelOrder()->rowCount(), 3) << "three orders appear together, in send order";
    MyTableHeaderTrigOrdOrder header;
    EXPECT_EQ(header.getColumnValueDisplayRole(11, std::any(first), store), QStringLiteral("本地已发送"));
    // Column 10 is the average trade price, shown as a dash until something has traded.
    EXPECT_EQ(header.getColumnValueDisplayRole(10, std::any(first), store), QStringLiteral("-"));

    // An insert answer with an error rejects the order; one without changes nothing.
    service->slot_RspOrderInsert(QString(), '1', 0, QString(), 2, QString(), 0);
    // Reference 2 belongs to the order at index 1, since references count from 1 and the list from
    // 0.
    EXPECT_EQ(service->orders().at(1)->SendStatus, 'A');
    const QString longText = QString(50, QChar(0x6D4B));   // 100 GBK bytes
    service->slot_RspOrderInsert(QString(), '1', -1, longText, 2, QString(), 0);
    MultiAlgoOrderField *second = service->orders().at(1);
    EXPECT_EQ(second->SendStatus, 'C');
    EXPECT_EQ(second->OrderStatus, '6');
    // The 40 characters kept take 80 of the 100 bytes. A cut at an odd byte would leave half a
    // character at the end.
    EXPECT_EQ(Util::char2QStr(second->StatusMsg), QString(40, QChar(0x6D4B))) << "cut between characters";
    EXPECT_EQ(header.getColumnValueDisplayRole(11, std::any(second), store), QStringLiteral("废单(柜台拒绝)"));

    // Returns and trades of the first order reach the engine once per trade key.
    service->returns[QStringLiteral("S1")] = {Util::getFSOKey(1, 2, 1), '0', 100, 1100.0};
    service->slot_RtnOrder(QStringLiteral("S1"));
    EXPECT_EQ(first->TradeVolume, 100);
    EXPECT_EQ(header.getColumnValueDisplayRole(10, std::any(first), store), QStringLiteral("11.000"));
    EXPECT_EQ(header.getColumnValueDisplayRole(11, std::any(first), store),
              Util::ParseOrderStatus(ApiType_Stock, '0'));
    // The trade points to its order through the return key S1, not through front, session and
    // reference. The second T1 is a duplicate and T9 was never staged, so a single trade is filed.
    service->fills[QStringLiteral("T1")] = {QStringLiteral("S1"), 11.0, 100};
    service->slot_RtnTrade(QStringLiteral("T1"));
    service->slot_RtnTrade(QStringLiteral("T1"));
    service->slot_RtnTrade(QStringLiteral("T9"));
    EXPECT_EQ(service->trades().size(), 1);
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(service->getModelTrade()->rowCount(), 1);

    // The engine may cancel only the service's own orders.
    auto *cancel = new MultiAlgoCancelField{};
    cancel->MainTaskID = first->MainTaskID;
    std::strcpy(cancel->SecurityID, "600000");
    cancel->ExchangeID = '1';
    cancel->FrontID = 1;
    cancel->SessionID = 2;
    // Reference 3 is the third order, the one neither rejected nor traded so far.
    cancel->OrderRef = 3;
    service->processPushCancel(cancel);
    EXPECT_EQ(service->cancels, 1);
    auto *foreign = new MultiAlgoCancelField{};
    foreign->MainTaskID = first->MainTaskID;
    foreign->FrontID = 1;
    foreign->SessionID = 2;
    // Front and session match the service's own; the reference alone, which was never given out,
    // makes this cancel foreign. The counter therefore stays at 1.
    foreign->OrderRef = 77;
    service->processPushCancel(foreign);
    EXPECT_EQ(service->cancels, 1);
    EXPECT_TRUE(log().last().contains(QStringLiteral("引擎撤单被拒绝,FSO:1_2_77")));

    // A new trading day: the engine lets go first, then the records are freed.
    service->slot_TDdatacleared(true);
    EXPECT_EQ(service->orders().size(), 3) << "the same trading day keeps everything";
    // This frees the order records, so the pointers first and second must not be read from here
    // on.
    service->slot_TDdatacleared(false);
    EXPECT_TRUE(service->orders().isEmpty());
    EXPECT_TRUE(service->trades().isEmpty());
    EXPECT_EQ(service->getModelOrder()->rowCount(), 0);
    EXPECT_EQ(service->getModelTrade()->rowCount(), 0);
    EXPECT_TRUE(service->logLines().isEmpty());
    EXPECT_EQ(service->tasks().size(), 1) << "tasks stay";
}

TEST_F(TrigOrdRelay, RefusedSendsGetNoRowAndUncheckedOrdersAreRefused)
{
    start();
    const int id = firedTask();
    service->insertResult = -996;
    // The engine frees a refused record in OnOrderSent (a leak otherwise).
    service->processPushOrder(order(id));
    EXPECT_TRUE(service->orders().isEmpty());
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("[#%1] 600000_1 报单发送失败(-996),卖出,")
                                            .arg(service->getTask(id)->MainTaskID)));
    // The refresh runs before the count is read, so zero rows means that no row was waiting, not
    // that the table was merely out of date.
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(service->getModelOrder()->rowCount(), 0);

    service->insertResult = 0;
    service->processPushOrder(order(id, 100, "600036"));
    EXPECT_TRUE(log().last().contains(QStringLiteral("引擎报单被拒绝,证券与任务不符,100")));
    // The limit is the task's 1000 shares, and reaching it exactly is allowed: 1001 is refused,
    // 1000 passes, and one more share is then refused because filed orders count, 1000 + 1 > 1000.
    service->processPushOrder(order(id, 1001));
    EXPECT_TRUE(log().last().contains(QStringLiteral("引擎报单被拒绝,委托数量超过任务数量,1001")));
    service->processPushOrder(order(id, 1000));
    EXPECT_EQ(service->orders().size(), 1);
    service->processPushOrder(order(id, 1));
    EXPECT_TRUE(log().last().contains(QStringLiteral("委托数量超过任务数量")));
    // The task's volume is already used up, so this order breaks two rules. The log names the
    // status, which shows that the fired state is tested before the volume.
    service->getTask(id)->MonitorStatus = '2';
    service->processPushOrder(order(id, 1));
    EXPECT_TRUE(log().last().contains(QStringLiteral("引擎报单被拒绝,任务未触发")));
    EXPECT_EQ(service->orders().size(), 1);
    // The one reference belongs to the accepted order of 1000 shares; the send that failed with
    // -996 did not use one up.
    EXPECT_EQ(service->nextRef, 1) << "nothing refused reached the account";
}

// An engine that keeps what the service tells it of its orders; it frees a
// record that was not sent, as the engine must.
class SentRecorder final : public HubEngineApi
{
public:
    // Shared between the test and the engine, so the test can read it without holding a pointer to
    // an engine that may be released. It stores copies, because the original record may be deleted
    // within the same call.
    struct Seen
    {
        std::vector<MultiAlgoOrderField> sent;
    };
    explicit SentRecorder(std::shared_ptr<Seen> seen) : seen(std::move(seen)) {}

    // Deletes the object itself, so an instance has to come from new and must not be touched
    // afterwards.
    void Release() override { delete this; }
    void Init() override {}
    int Reserved1() override { return 0; }
    void RegisterSpi(HubEngineSpi *) override {}
    void WriteLog(const char *) override {}
    void SetApiType(int) override {}
    int GetNextMainTaskID() override { return ++mainTaskID; }
    int GetNextSubTaskID() override { return ++subTaskID; }
    int AddMainTask(const MultiAlgoMainTaskField &, const std::vector<MultiAlgoSubTaskField> &) override { return 0; }
    int ModifyMainTask(int, const MultiAlgoParamVariant &) override { return 0; }
    int StartMainTasks(const std::vector<int> &) override { return 0; }
    int StartExecution(int, const MYSTRATEGYBASEAPI::MyMarketDataField *) override { return 0; }
    int PauseMainTasks(const std::vector<int> &) override { return 0; }
    void OnOrderSent(MultiAlgoOrderField *order) override
    {
        // The copy has to come before the delete below. A sent record is left alone, since the
        // service still lists it among its orders.
        seen->sent.push_back(*order);
        if (order->SendStatus != MASS_Sent)
            delete order;
    }
    void OnRtnOrder(MultiAlgoOrderField *) override {}
    void OnRtnTrade(MultiAlgoTradeField *) override {}
    int DeleteMainTasks(const std::vector<int> &) override { return 0; }
    bool GetOneMainTask(int, MultiAlgoMainTaskField *) override { return false; }
    void OnTDDataCleared(bool) override {}
    void OnUpdateAllSecurity() override {}

private:
    std::shared_ptr<Seen> seen;
    int mainTaskID = 0;
    int subTaskID = 0;
};

TEST_F(TrigOrdRelay, AFundsRefusalReachesTheEngineAsAFailedSendWithoutARow)
{
    start(false);
    auto seen = std::make_shared<SentRecorder::Seen>();
    // The engine goes in before the task is made, so that the task and its orders both deal with
    // this one.
    service->useEngine(new SentRecorder(seen));
    const int id = firedTask();
    const int mainTaskID = service->getTask(id)->MainTaskID;

    service->insertResult = -996;
    service->processPushOrder(order(id));
    ASSERT_EQ(seen->sent.size(), 1u) << "the engine learns of the failure";
    EXPECT_EQ(seen->sent[0].SendStatus, 'B');
    // A failed send is not a counter rejection: the order status stays at its initial zero,
    // whereas a rejected insert answer sets '6'.
    EXPECT_EQ(seen->sent[0].OrderStatus, 0);
    EXPECT_EQ(Util::char2QStr(seen->sent[0].StatusMsg), QStringLiteral("预估可用资金不足"));
    EXPECT_EQ(seen->sent[0].MainTaskID, mainTaskID);
    EXPECT_TRUE(service->orders().isEmpty());
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(service->getModelOrder()->rowCount(), 0);
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("[#%1] 600000_1 报单发送失败(-996),卖出,").arg(mainTaskID)));

    // Another refusal carries no funds text; a send is filed and kept.
    service->insertResult = -997;
    service->processPushOrder(order(id));
    ASSERT_EQ(seen->sent.size(), 2u);
    EXPECT_EQ(seen->sent[1].SendStatus, 'B');
    EXPECT_EQ(seen->sent[1].StatusMsg[0], 0);
    service->insertResult = 0;
    service->processPushOrder(order(id));
    ASSERT_EQ(seen->sent.size(), 3u);
    EXPECT_EQ(seen->sent[2].SendStatus, 'A');
    ASSERT_EQ(service->orders().size(), 1);
    // The engine's copy and the filed record carry the same reference, so the reference is already
    // set when OnOrderSent is called.
    EXPECT_EQ(service->orders()[0]->OrderRef, seen->sent[2].OrderRef);

    // The refused volume does not count against the task: 900 more may go.
    service->processPushOrder(order(id, 900));
    // Only the one sent order counts, so 100 + 900 = 1000 just fits. Had the two refused orders of
    // 100 counted as well, the sum would be 1200 and this order would be refused.
    EXPECT_EQ(service->orders().size(), 2);
}

TEST_F(TrigOrdRelay, TaskCellsAndEngineLogEvents)
{
    start();
    const int id = firedTask();
    // A copy, so the edits below leave the service's own task untouched. The lambda reads it by
    // reference and each call sees the latest values.
    TrigOrdTaskField t = *service->getTask(id);
    MyTableHeaderTrigOrdTask header;
    auto text = [&](int column) { return header.getColumnValueDisplayRole(column, std::any(&t), store); };
    EXPECT_EQ(text(8), QStringLiteral("0.0%"));
    EXPECT_EQ(text(9), QStringLiteral("0/1000"));
    t.TradeVolume = 150;
    EXPECT_EQ(text(8), QStringLiteral("15.0%"));
    EXPECT_EQ(text(9), QStringLiteral("150/1000"));
    // The user role gives the progress as a number, 150 / 1000 = 15.0 percent, where the display
    // role gives the text 150/1000.
    EXPECT_DOUBLE_EQ(header.getColumnValueUserRole(9, std::any(&t), store).toDouble(), 15.0);
    t.Volume = 0;
    t.TradeVolume = 0;
    EXPECT_EQ(text(9), QStringLiteral("0/0"));
    EXPECT_EQ(text(1), QStringLiteral("#1"));
    t.MonitorStatus = '3';
    EXPECT_EQ(text(6), QStringLiteral("等待监控时段"));
    t.ExecStatus = 0;
    EXPECT_EQ(text(7), QString());
    EXPECT_EQ(header.getHiddenColumnValue(Qt::UserRole, std::any(&t), store).toInt(), 1);

    // An engine log line reaches the operation log only.
    MyEventMultiAlgoLog event(Util::QStr2str(QStringLiteral("[#1] 引擎日志")));
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the log can be read on the next line.
    QCoreApplication::sendEvent(service, &event);
    EXPECT_EQ(log().last(), QStringLiteral("[#1] 引擎日志"));
}

} // namespace
