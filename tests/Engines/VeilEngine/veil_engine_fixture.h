/*
 * Tests add tasks through the fixture, push quotes, clock steps and order feedback into the
 * engine, and then read what the engine handed to the fake caller. A child order arrives in
 * m_orders through RspPostMessage; sendLast answers it and files a copy in sent under its FSO key,
 * where report and trade look it up. So sendLast, or code that fills sent in its place, has to run
 * before report or trade for a key. start, quote, tick, sendLast, report and trade end in
 * waitIdle, so checks that follow see the workers' results.
 */
#pragma once
// An iceberg engine driven by a fake clock, a fixed random seed and a fake
// caller that answers from maps and records every callback. The engine calls
// the caller from its workers too, so the caller locks what it keeps.

#include "EngineTestSupport.h"
#include "VeilEngineApiImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace veiltest {

using namespace MYVEILENGINEAPI;
using enginetest::at;
using enginetest::utf8;

// One mutex guards both the answers and the records. No callback calls back into the engine, so
// the lock is held just for a lookup or an append.
class FakeIcebergCaller : public VeilEngineSpi {
public:
    ~FakeIcebergCaller() override = default;

    // What the caller answers; set before the engine asks.
    std::map<std::string, IcebergMarketDataField> quotes;
    // Keyed like quotes, for example 600000_1. Tests write this map and positions directly,
    // without the lock, so fill them before a task that may ask is added.
    std::map<std::string, MyIcebergSecInfo> securities;
    std::map<std::string, MyIcebergPosition> positions;
    std::map<std::string, int> available;   // estimated available position
    double money = 1e8;                     // estimated useful money
    // Kept apart from money: setMoney changes the estimate and leaves this value as it is.
    double accountMoney = 1e8;

    // Quotes can change while the workers read them.
    void setQuote(const std::string &key, const IcebergMarketDataField &q)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        quotes[key] = q;
    }
    // From here on IcebergGetMarketData returns false for the key, until setQuote puts a quote
    // back.
    void dropQuote(const std::string &key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        quotes.erase(key);
    }
    void setMoney(double value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        money = value;
    }
    void setAvailable(const std::string &key, int volume)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        available[key] = volume;
    }

    bool IcebergGetMarketData(const std::string &key, IcebergMarketDataField &q) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the lookup, so a read that finds no quote counts too. In that case q is
        // left untouched.
        ++m_quoteReads;
        const auto it = quotes.find(key);
        if (it == quotes.end())
            return false;
        q = it->second;
        return true;
    }
    bool IcebergGetSecurityInfo(const std::string &key, MyIcebergSecInfo &info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded even when the answer is false, so a test can tell a repeated request from one
        // that was never made.
        m_securityAsks.push_back(key);
        const auto it = securities.find(key);
        if (it == securities.end())
            return false;
        info = it->second;
        return true;
    }
    bool IcebergGetPosition(const std::string &key, MyIcebergPosition &p) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_positionAsks.push_back(key);
        const auto it = positions.find(key);
        if (it == positions.end())
            return false;
        p = it->second;
        return true;
    }
    bool IcebergGetAccountMoney(double &m) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m = accountMoney;
        return true;
    }
    int IcebergGetEstAvailablePosition(const std::string &key) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_availableAsks;
        const auto it = available.find(key);
        // An unknown key answers 0, not a failure: a test that needs a position to be available
        // must set it first.
        return it == available.end() ? 0 : it->second;
    }
    double IcebergGetEstUsefulMoney() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_moneyEstimates;
        return money;
    }
    // The prefix repeats the FrontID 1 and SessionID 2 that sendLast writes into its answers, so
    // the three must change together. Order reference 1 gives 1_2_1.
    std::string IcebergGetFSOKey(int orderRef) override { return "1_2_" + std::to_string(orderRef); }
    // These event texts are matched whole by count, so a changed word or space here makes the
    // tests' counts drop to 0.
    void IcebergReqSubscribeMD(const std::string &key) override { event("subscribe " + key); }
    void IcebergRtnMainTaskAdded(int id) override { event("main added " + std::to_string(id)); }
    void IcebergRtnMainTaskChanged(int id) override { event("main changed " + std::to_string(id)); }
    void IcebergRtnMainTaskDeleted() override { event("main deleted"); }
    void IcebergRtnSubTaskAdded(int id) override { event("sub added " + std::to_string(id)); }
    void IcebergRtnSubTaskChanged(int id) override { event("sub changed " + std::to_string(id)); }
    void IcebergRtnSubTaskDeleted() override { event("sub deleted"); }
    void RspText(const char *text) override { event(std::string("text ") + text); }
    void RspLogInsert(const char *text) override
    {
        check();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fileLog.push_back(text);
    }
    void RspMessageBox(const char *text) override
    {
        check();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messageBoxes.push_back(text);
    }
    // The caller takes ownership of data. A log line is copied and freed here, while orders and
    // cancels stay in their lists until the fixture is destroyed.
    void RspPostMessage(int type, void *data) override
    {
        check();
        std::lock_guard<std::mutex> lock(m_mutex);
        switch (type) {
        case IcebergMsgLog: {
            // Owned before the copy is made, so the string is freed even if push_back throws.
            std::unique_ptr<std::string> line(static_cast<std::string *>(data));
            m_userLog.push_back(*line);
            break;
        }
        case IcebergMsgOrder:
            m_orders.emplace_back(static_cast<IcebergOrderField *>(data));
            break;
        case IcebergMsgCancel:
            m_cancels.emplace_back(static_cast<IcebergOrderActionField *>(data));
            break;
        default:
            ADD_FAILURE() << "message type " << type;
        }
        // Log lines and cancels wake the waiter as well; the predicate in waitForOrders sorts
        // those wakeups out.
        m_posted.notify_all();
    }

    // What the engine did, copied out.
    std::vector<std::string> fileLog() const { return locked(m_fileLog); }
    // The conversion runs on a copy, after the lock has been given back.
    std::vector<std::string> fileLogUtf8() const { return utf8(fileLog()); }
    std::vector<std::string> userLogUtf8() const { return utf8(locked(m_userLog)); }
    std::vector<std::string> messageBoxes() const { return utf8(locked(m_messageBoxes)); }
    std::vector<std::string> events() const { return locked(m_events); }
    size_t orderCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_orders.size();
    }
    IcebergOrderField order(size_t i) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An index past the end throws std::out_of_range instead of reading foreign memory.
        return *m_orders.at(i);
    }
    // At least one order must have been handed over, because back on an empty vector is undefined.
    // With several orders waiting, only the newest is seen.
    IcebergOrderField lastOrder() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return *m_orders.back();
    }
    size_t cancelCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cancels.size();
    }
    IcebergOrderActionField cancel(size_t i) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return *m_cancels.at(i);
    }
    std::vector<std::string> securityAsks() const { return locked(m_securityAsks); }
    std::vector<std::string> positionAsks() const { return locked(m_positionAsks); }
    int availableAsks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_availableAsks;
    }
    int moneyEstimates() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_moneyEstimates;
    }
    int quoteReads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_quoteReads;
    }
    // Compares whole texts, so "sub changed 1" does not count "sub changed 12".
    int count(const std::string &e) const
    {
        const auto all = events();
        return int(std::count(all.begin(), all.end(), e));
    }
    // Waits until at least n orders were handed over; false after 10 s.
    bool waitForOrders(size_t n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is tested before the first wait, so orders that came earlier count and a
        // notification cannot be missed.
        return m_posted.wait_for(lock, std::chrono::seconds(10), [&] { return m_orders.size() >= n; });
    }

    // Orders, cancels and the three read counters are kept. That way sendLast can still answer an
    // order handed over before the call, and order indexes stay valid.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fileLog.clear();
        m_userLog.clear();
        m_messageBoxes.clear();
        m_events.clear();
        m_securityAsks.clear();
        m_positionAsks.clear();
    }

    // Set once the engine was released: every later callback is a fault.
    std::atomic<bool> released{false};
    // Raised by the logging, message and event callbacks. Requests for data do not pass through
    // check and are not counted.
    std::atomic<int> lateCallbacks{0};

private:
    void check()
    {
        if (released)
            ++lateCallbacks;
    }
    void event(const std::string &e)
    {
        check();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(e);
    }
    // The argument is a reference so that the copy is made under the lock; passed by value, it
    // would be copied before the lock is taken.
    template <class T>
    T locked(const T &v) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return v;
    }

    // Mutable because the const getters lock it too. It is not recursive: a method that holds it
    // must not call another one that locks, which is why count calls events without holding it.
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<std::string> m_fileLog;        // GBK
    std::vector<std::string> m_userLog;        // GBK, time of day in front
    std::vector<std::string> m_messageBoxes;   // GBK
    std::vector<std::string> m_events;
    std::vector<std::unique_ptr<IcebergOrderField>> m_orders;
    std::vector<std::unique_ptr<IcebergOrderActionField>> m_cancels;
    std::vector<std::string> m_securityAsks;
    std::vector<std::string> m_positionAsks;
    int m_availableAsks = 0;
    int m_moneyEstimates = 0;
    int m_quoteReads = 0;
};

// The standard book of 600000 in Shanghai, in continuous trading.
inline IcebergMarketDataField book(const std::string &key = "600000_1")
{
    // Only the key follows the argument. Tests change single fields of the returned copy, such as
    // BidPrice1 in quoteAt, and hand it back through setQuote.
    IcebergMarketDataField q;
    q.SecurityKey = key;
    enginetest::fillBook(q);
    q.TradingPhase = '2';
    q.QuoteSource = 1;
    q.UpdateCount1 = 7;
    return q;
}

// A main-board security: tick 0.01, lots of 100.
inline MyIcebergSecInfo mainBoard(double tick = 0.01, int minimum = 100, int unit = 100)
{
    MyIcebergSecInfo s;
    s.ExchangeID = '1';
    s.PriceTick = tick;
    s.MinOrderVolume = minimum;
    s.VolumeUnit = unit;
    s.MaxOrderVolume = 1000000;
    s.PriceLimitFlag = 1;
    return s;
}

// Equal bounds take chance out of the child order size: a task of 1000 goes out in orders of 100,
// and params(200, 200) gives orders of 200.
inline IcebergParamField params(int minVolume = 100, int maxVolume = 100)
{
    IcebergParamField p;
    p.MinOrderVolume = minVolume;
    p.MaxOrderVolume = maxVolume;
    return p;
}

// googletest builds a new fixture for each test, so the clock, the caller, the order references
// and the engine start afresh.
class VeilEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock function captures this and may run on a worker, so the fixture must outlive
        // the engine and now has to be atomic.
        api = new VeilEngineApiImpl([this] { return now.load(); }, 20241129u);
        api->RegisterSpi(&caller);
        api->SetLanguage(0);
        api->SetApiType(1);
        api->Init();
        // No task exists yet, so nothing asks for the quote or the security while they are filled
        // in.
        caller.setQuote("600000_1", book());
        caller.securities["600000_1"] = mainBoard();
    }
    // Runs before the members are destroyed, while the caller and the clock are still there for
    // the workers. The check covers a test that has released the engine itself and set api to
    // null.
    void TearDown() override
    {
        if (api)
            api->Release();
    }

    // A sub task of the next id.
    IcebergSubTaskField subTask(const std::string &key = "600000_1", char direction = '0', int volume = 1000,
                                const IcebergParamField &p = params())
    {
        IcebergSubTaskField s;
        // The id is taken here and not in addMain, so a test can build several sub tasks and note
        // their ids before any is added.
        s.SubTaskID = api->GetNextSubTaskID();
        putKey(s, key);
        s.Direction = direction;
        s.TotalVolume = volume;
        s.Param = p;
        // '1' is the initial state; the states run on to '5', completed, in the order in which
        // expectCountsMatch counts them.
        s.State = '1';
        std::strcpy(s.CreateTime, "09:00:00");
        return s;
    }

    // Splits the key: 600000_1 gives the security ID 600000 and the exchange '1'. The key must not
    // be empty, and the exchange is its last character alone. strncpy leaves the final byte of
    // each field as it was, so the fields must start zeroed.
    static void putKey(IcebergSubTaskField &s, const std::string &key)
    {
        std::strncpy(s.SecurityKey, key.c_str(), sizeof s.SecurityKey - 1);
        const std::string id = key.substr(0, key.find('_'));
        std::strncpy(s.SecurityID, id.c_str(), sizeof s.SecurityID - 1);
        s.ExchangeID = key.back();
    }

    // Adds a main task of the sub tasks; returns its id.
    int addMain(std::vector<IcebergSubTaskField> subs, const char *name = "task")
    {
        IcebergMainTaskField m;
        m.MainTaskID = api->GetNextMainTaskID();
        std::strncpy(m.TaskName, name, sizeof m.TaskName - 1);
        // Direction and parameters come from the first sub task even when the others differ; an
        // empty list gives '0' and default parameters.
        m.Direction = subs.empty() ? '0' : subs.front().Direction;
        for (IcebergSubTaskField &s : subs) {
            s.MainTaskID = m.MainTaskID;
            // The total is the sum over the sub tasks: three of 400 give 1200.
            m.TotalVolume += s.TotalVolume;
        }
        if (!subs.empty())
            m.Param = subs.front().Param;
        api->AddMainTask(m, subs);
        return m.MainTaskID;
    }

    // Adds one main task with one sub task; returns the sub task's id.
    int addOne(char direction = '0', int volume = 1000, const IcebergParamField &p = params(),
               const std::string &key = "600000_1")
    {
        IcebergSubTaskField s = subTask(key, direction, volume, p);
        addMain({s});
        return s.SubTaskID;
    }

    void start(int subID)
    {
        api->StartSubTasks({subID});
        api->waitIdle();
    }
    // Only the key is passed and the engine fetches the quote from the caller, so call setQuote
    // first.
    void quote(const std::string &key = "600000_1")
    {
        api->OnRtnMarketData(key);
        api->waitIdle();
    }
    void tick(int64_t at)
    {
        // The clock has to move before the check, which would otherwise still see the old time.
        now = at;
        api->CheckAutoStartStop();
        api->waitIdle();
    }
    void advance(int seconds)
    {
        // The clock counts 10000000 units a second, that is 100 ns each. The cast comes first
        // because 300 seconds already make 3000000000, too much for a 32-bit int. The time jumps
        // in one step, with a single check at its end.
        tick(now.load() + int64_t(seconds) * 10000000);
    }

    // The caller's answer to the last order handed over: sent with the next
    // order reference, or failed with the text. Returns its FSO key.
    std::string sendLast(char sendState = 'A', const char *error = "")
    {
        IcebergOrderField o = caller.lastOrder();
        o.SendState = sendState;
        o.FrontID = 1;
        o.SessionID = 2;
        // A failed send uses up a reference too, so no two answers share a key.
        o.OrderRef = ++orderRef;
        // The text is in the engine's encoding, GBK; remark converts it back for comparison.
        std::strncpy(o.ErrorText, error, sizeof o.ErrorText - 1);
        sent[fsoKey(o)] = o;
        api->OnOrderSent(o.SubTaskID, o);
        api->waitIdle();
        return fsoKey(o);
    }
    // An order return for a sent order.
    void report(const std::string &key, char status, int traded, char sendState = 'A', const char *text = "")
    {
        // A reference, so each report builds on the one before. traded is the running total of the
        // order, not the increment: 30 and then 60 means 60 in all.
        IcebergOrderField &o = sent.at(key);
        o.OrderStatus = status;
        o.SendState = sendState;
        o.VolumeTraded = traded;
        // strncpy below never writes the last byte, so the whole field is zeroed first.
        std::memset(o.ErrorText, 0, sizeof o.ErrorText);
        std::strncpy(o.ErrorText, text, sizeof o.ErrorText - 1);
        api->OnRtnOrder(o.SubTaskID, key, o);
        api->waitIdle();
    }
    void trade(const std::string &key, const char *tradeID, int volume, double price)
    {
        const IcebergOrderField &o = sent.at(key);
        IcebergTradeField t;
        t.MainTaskID = o.MainTaskID;
        t.SubTaskID = o.SubTaskID;
        // The volume of this trade alone, unlike the total that report takes. The engine counts a
        // trade ID once for an order, so give each new trade its own.
        t.Volume = volume;
        t.Price = price;
        std::strncpy(t.TradeID, tradeID, sizeof t.TradeID - 1);
        std::strncpy(t.OrderSysID, ("S" + key).c_str(), sizeof t.OrderSysID - 1);
        api->OnRtnTrade(o.SubTaskID, key, t);
        api->waitIdle();
    }

    // Holds the sub task's worker with a job of its own until the returned
    // promise is set.
    std::promise<void> holdWorker(int id)
    {
        std::promise<void> release;
        // A shared future can be copied, which lets the job be copied as well; holding sits behind
        // a shared_ptr for the same reason, as a promise can only be moved.
        auto released = release.get_future().share();
        auto holding = std::make_shared<std::promise<void>>();
        std::future<void> held = holding->get_future();
        api->manager()->pool().PostQueued(id, [released, holding] {
            holding->set_value();
            released.wait();
        });
        // Returns once the job is really running, so work posted to this worker afterwards queues
        // behind it. Keep the returned promise: destroying it unset also ends the wait.
        held.wait();
        return release;
    }

    IcebergSubTaskField sub(int id) { return api->GetOneSubTask(id); }
    IcebergMainTaskField mainOf(int subID) { return api->GetOneMainTask(sub(subID).MainTaskID); }
    std::shared_ptr<MyVeilEngine> task(int id) { return api->manager()->FindTask(id); }
    std::string remark(int id) { return utf8(sub(id).Remark); }

    std::atomic<int64_t> now{at(10, 0, 0)};
    FakeIcebergCaller caller;
    VeilEngineApiImpl *api = nullptr;
    // Tests that answer orders by hand must count on from here, or their keys would collide with
    // those of sendLast.
    int orderRef = 0;
    std::map<std::string, IcebergOrderField> sent;   // the caller's copies, by FSO key
};

// True when some line contains the text (UTF-8).
inline bool hasLine(const std::vector<std::string> &lines, const std::string &part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
inline int countLines(const std::vector<std::string> &lines, const std::string &part)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &l) { return l.find(part) != std::string::npos; }));
}

} // namespace veiltest
