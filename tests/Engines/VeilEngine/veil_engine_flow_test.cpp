// Whole runs: an iceberg task worked off in child orders against scripted
// quotes, a basket on several workers, and the engine under load while tasks
// are started, paused, deleted and the engine released.

#include "veil_engine_fixture.h"

#include <chrono>
#include <random>
#include <thread>

namespace veiltest {
namespace {

// Plays the market and the exchange on top of the fixture: quoteAt replaces the book and announces
// it, fill reports an execution the way a counter would, return first and trade second.
class VeilEngineFlowTest : public VeilEngineTest {
protected:
    void quoteAt(double bid, double ask, const std::string &key = "600000_1")
    {
        IcebergMarketDataField q = book(key);
        q.BidPrice1 = bid;
        q.AskPrice1 = ask;
        q.LastPrice = bid;
        caller.setQuote(key, q);
        quote(key);
    }
    // The exchange fills the order: a return, then its trade.
    void fill(const std::string &key, int traded, int total, const char *tradeID)
    {
        // Read before report overwrites the stored total. With 100 already traded, a fill to 200
        // sends a return of 200 and a trade of 100.
        const int before = sent.at(key).VolumeTraded;
        report(key, traded == total ? '4' : '3', traded);
        trade(key, tradeID, traded - before, sent.at(key).LimitPrice);
    }
};

// Five filled orders of 200 make up the 1000, and one more is cancelled without a fill, which
// gives the six orders expected at the end.
TEST_F(VeilEngineFlowTest, AnIcebergTaskWorkedOffAgainstScriptedQuotes)
{
    const int id = addOne('0', 1000, params(200, 200));
    const int mainID = sub(id).MainTaskID;
    // The book is set before the start, so the first order goes out at 9.99.
    quoteAt(9.99, 10.00);
    start(id);

    // 1: placed at bid 1 and filled.
    ASSERT_EQ(caller.orderCount(), 1u);
    std::string key = sendLast();
    advance(1);
    fill(key, 200, 200, "T1");

    // 2: placed after the order interval; the market moves up before it trades.
    advance(2);
    // Order 1 was answered three seconds ago: one second passed before its fill and two after it.
    ASSERT_EQ(caller.orderCount(), 2u);
    key = sendLast();
    advance(1);
    quoteAt(10.00, 10.01);
    EXPECT_EQ(caller.cancelCount(), 0u);   // not within the cancel interval
    // No new quote is sent here. The clock step alone, three seconds after the send, has to make
    // the engine judge the stored quote and cancel.
    advance(2);
    ASSERT_EQ(caller.cancelCount(), 1u);
    EXPECT_EQ(caller.cancel(0).OrderRef, sent.at(key).OrderRef);
    // The order interval is over as well by now, so the cancel return itself brings out the
    // replacement, with no further step.
    report(key, '6', 0);

    // 3: replaced at the new bid at once, filled in two parts.
    ASSERT_EQ(caller.orderCount(), 3u);
    EXPECT_DOUBLE_EQ(caller.lastOrder().LimitPrice, 10.00);
    key = sendLast();
    advance(1);
    fill(key, 100, 200, "T3a");
    // The same prices again between the two parts: the order still stands at the bid, so this must
    // bring neither a cancel nor another order.
    quoteAt(10.00, 10.01);
    fill(key, 200, 200, "T3b");

    // 4 to 6: one after the other.
    for (const char *tradeID : {"T4", "T5", "T6"}) {
        // The step lets the next order out, and sendLast then answers that one; the other way
        // round it would answer the old order again.
        advance(3);
        key = sendLast();
        fill(key, 200, 200, tradeID);
    }
    // One more chance to send a seventh order, which a finished task must not take.
    advance(3);

    EXPECT_EQ(caller.orderCount(), 6u);
    const IcebergSubTaskField s = sub(id);
    EXPECT_EQ(s.State, '5');
    EXPECT_EQ(s.OrderTradedVolume, 1000);
    EXPECT_EQ(s.TradeVolume, 1000);
    // Order 1 traded 200 at 9.99, orders 3 to 6 traded 800 at 10.00: 1998 + 8000 = 9998.
    EXPECT_NEAR(s.TradeAmount, 200 * 9.99 + 800 * 10.00, 1e-6);
    EXPECT_EQ(s.CancelCount, 1);
    EXPECT_EQ(s.RejectCount, 0);
    const IcebergMainTaskField m = api->GetOneMainTask(mainID);
    EXPECT_EQ(m.State, '5');
    EXPECT_EQ(m.CompletedCount, 1);
    EXPECT_EQ(m.TradeVolume, 1000);
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), " 任务已完成自动停止。"));
    // Every child order went out with a number of its own.
    for (size_t i = 0; i < caller.orderCount(); ++i)
        EXPECT_EQ(caller.order(i).RequestID, int(i + 1));
}

TEST_F(VeilEngineFlowTest, ABasketRunsOnSeveralWorkers)
{
    const std::vector<std::string> keys = {"600000_1", "000001_2", "600036_1"};
    std::vector<IcebergSubTaskField> subs;
    for (const std::string &key : keys) {
        caller.securities[key] = mainBoard();
        caller.setQuote(key, book(key));
        // 400 in orders of 200 makes two orders for each security, six for the basket.
        subs.push_back(subTask(key, '0', 400, params(200, 200)));
    }
    const int mainID = addMain(subs, "[basket]");
    ASSERT_TRUE(api->StartMainTasks({mainID}));
    api->waitIdle();

    size_t handled = 0;
    // The limit of ten rounds turns a stalled basket into a failed check instead of an endless
    // loop.
    for (int round = 0; round < 10 && api->GetOneMainTask(mainID).State != '5'; ++round) {
        while (handled < caller.orderCount()) {
            // Orders of several sub tasks can wait at the same time, so they are answered by
            // index; sendLast would see only the newest. The count is read again on each pass
            // because a fill may bring out more.
            IcebergOrderField o = caller.order(handled++);
            o.SendState = 'A';
            o.FrontID = 1;
            o.SessionID = 2;
            o.OrderRef = ++orderRef;
            // Has to be stored before fill, which looks the order up by its key.
            sent[fsoKey(o)] = o;
            api->OnOrderSent(o.SubTaskID, o);
            api->waitIdle();
            fill(fsoKey(o), o.VolumeTotalOriginal, o.VolumeTotalOriginal, ("T" + std::to_string(orderRef)).c_str());
        }
        // The clock moves first, so the quotes that follow meet intervals that have run out.
        advance(3);
        for (const std::string &key : keys)
            quote(key);
    }
    const IcebergMainTaskField m = api->GetOneMainTask(mainID);
    EXPECT_EQ(m.State, '5');
    EXPECT_EQ(m.CompletedCount, 3);
    EXPECT_EQ(m.TradeVolume, 1200);
    EXPECT_EQ(caller.orderCount(), 6u);
}

// The main tasks' counts match the states of their sub tasks.
void expectCountsMatch(VeilEngineApi &api)
{
    // Call this when the workers are idle: main tasks and sub tasks are read in separate calls,
    // and a state changing in between would upset the comparison.
    for (const IcebergMainTaskField &m : api.GetVecMainTask()) {
        // State '1' goes to index 0 and '5' to index 4, so the states must stay within that range.
        int counts[5] = {};
        const auto subs = api.GetVecSubTask(m.MainTaskID);
        for (const IcebergSubTaskField &s : subs)
            ++counts[s.State - '1'];
        EXPECT_EQ(m.SubTaskCount, int(subs.size())) << m.MainTaskID;
        EXPECT_EQ(m.InitialCount, counts[0]) << m.MainTaskID;
        EXPECT_EQ(m.RunningCount, counts[1]) << m.MainTaskID;
        EXPECT_EQ(m.PausedCount, counts[2]) << m.MainTaskID;
        EXPECT_EQ(m.StoppedCount, counts[3]) << m.MainTaskID;
        EXPECT_EQ(m.CompletedCount, counts[4]) << m.MainTaskID;
    }
}

TEST_F(VeilEngineFlowTest, CommandsQuotesAndReturnsUnderLoadThenRelease)
{
    const std::vector<std::string> keys = {"600000_1", "600036_1", "000001_2", "000002_2", "601318_1", "300750_2"};
    for (const std::string &key : keys) {
        caller.securities[key] = mainBoard();
        caller.setQuote(key, book(key));
        // Two of every six sub tasks have direction '1', and without an entry the caller would
        // report an available position of 0.
        caller.setAvailable(key, 1000000);
    }
    std::vector<int> mains;
    std::vector<int> subIDs;
    for (int m = 0; m < 4; ++m) {
        std::vector<IcebergSubTaskField> subs;
        for (int s = 0; s < 6; ++s) {
            IcebergParamField p = params(100, 300);
            p.IcebergMode = s % 2;
            // With both intervals at zero, orders and cancels need not wait for the clock, which
            // moves only once in 50 steps.
            p.InsertInterval = 0;
            p.CancelInterval = 0;
            // The offset m gives each main task all six securities in a shifted order, so one
            // quote concerns a sub task in each of the four main tasks.
            subs.push_back(subTask(keys[(m + s) % keys.size()], s % 3 == 0 ? '1' : '0', 100000, p));
            subIDs.push_back(subs.back().SubTaskID);
        }
        mains.push_back(addMain(subs));
    }
    api->StartMainTasks(mains);

    // The seed fixes the sequence of draws, but how they are used still depends on how many orders
    // the workers have handed over, so runs can differ.
    std::mt19937 random(5);
    size_t handled = 0;
    std::vector<std::string> live;
    for (int step = 0; step < 3000; ++step) {
        const std::string &key = keys[random() % keys.size()];
        IcebergMarketDataField q = book(key);
        // Bids run from 9.95 to 10.04 with the ask one tick above, so resting orders keep losing
        // their place.
        q.BidPrice1 = 9.95 + 0.01 * double(random() % 10);
        q.AskPrice1 = q.BidPrice1 + 0.01;
        caller.setQuote(key, q);
        api->OnRtnMarketData(key);

        // The caller's side: send what was handed over, report some fills.
        while (handled < caller.orderCount()) {
            IcebergOrderField o = caller.order(handled++);
            // About one send in ten fails. Such an order goes into neither sent nor live, so no
            // return is made up for it.
            o.SendState = random() % 10 ? 'A' : 'B';
            o.FrontID = 1;
            o.SessionID = 2;
            o.OrderRef = ++orderRef;
            api->OnOrderSent(o.SubTaskID, o);
            if (o.SendState == 'A') {
                sent[fsoKey(o)] = o;
                live.push_back(fsoKey(o));
            }
        }
        if (!live.empty() && random() % 3 == 0) {
            // A copy, because erasing from live moves the elements a reference would point at.
            const std::string k = live[random() % live.size()];
            IcebergOrderField &o = sent.at(k);
            o.VolumeTraded = std::min(o.VolumeTotalOriginal, o.VolumeTraded + 100);
            // An order of 200 first reaches 100 and is reported as '3', or one time in four as
            // '5', cancelled with that part filled; at 200 it becomes '4'.
            o.OrderStatus = o.VolumeTraded == o.VolumeTotalOriginal ? '4' : (random() % 4 ? '3' : '5');
            api->OnRtnOrder(o.SubTaskID, k, o);
            if (o.OrderStatus != '3')
                live.erase(std::find(live.begin(), live.end(), k));
        }
        // Five of the 40 draws give a command, about one step in eight.
        switch (random() % 40) {
        case 0: api->PauseSubTasks({subIDs[random() % subIDs.size()]}); break;
        case 1: api->StartSubTasks({subIDs[random() % subIDs.size()]}); break;
        case 2: api->StopSubTasks({subIDs[random() % subIDs.size()]}); break;
        case 3: api->PauseMainTasks({mains[random() % mains.size()]}); break;
        case 4: api->StartMainTasks({mains[random() % mains.size()]}); break;
        default: break;
        }
        if (step % 50 == 0) {
            now = now.load() + 10000000;
            api->CheckAutoStartStop();
        }
        // Now and then the caller waits for the workers to catch up, so that
        // orders and returns keep flowing; in between everything overlaps.
        if (step % 25 == 0)
            api->waitIdle();
        if (step == 1500) {
            // Deleted while their jobs are still queued.
            api->DeleteSubTasks({subIDs[0], subIDs[7]});
            // The ids stay in subIDs and mains, and orders of these tasks may still be in live, so
            // later commands and returns also name tasks that are gone.
            api->DeleteMainTasks({mains[3]});
        }
    }
    api->waitIdle();
    expectCountsMatch(*api);
    // Makes sure the run really produced load; an engine that sent nothing would pass the count
    // comparison.
    EXPECT_GT(caller.orderCount(), 100u);

    // Released with quotes and commands still queued: no callback after it returns.
    for (int i = 0; i < 200; ++i) {
        // Nothing waits for the workers between these calls and Release.
        api->OnRtnMarketData(keys[i % keys.size()]);
        if (i % 20 == 0)
            api->StartMainTasks(mains);
    }
    api->Release();
    api = nullptr;
    // Set only after Release has returned, so callbacks made during the release do not count as
    // late.
    caller.released = true;
    // Gives a worker that is still running time to show itself through a callback.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(caller.lateCallbacks.load(), 0);
}

TEST_F(VeilEngineFlowTest, InitAgainReplacesTheEngine)
{
    const int id = addOne();
    start(id);
    // Posted without waiting, so Init may meet quotes that are still queued.
    for (int i = 0; i < 50; ++i)
        api->OnRtnMarketData("600000_1");
    api->Init();
    EXPECT_TRUE(api->GetVecMainTask().empty());
    // Numbering starts over with the new engine, so ids from before Init no longer name the same
    // tasks.
    EXPECT_EQ(api->GetNextSubTaskID(), 1);
}

} // namespace
} // namespace veiltest
