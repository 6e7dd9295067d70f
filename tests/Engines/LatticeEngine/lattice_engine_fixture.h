#pragma once
// A grid engine driven by a fake clock and a fake caller that records every
// callback. The fake caller also plays the desk's part of the order path:
// it sends pushed orders, reports them and their trades back.

#include "EngineTestSupport.h"
#include "LatticeEngineApiImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace latticetest {

using namespace MYLATTICEENGINEORDAPI;
using enginetest::at;
using enginetest::utf8;

inline const std::string kKey = "600000_1";

class FakeGridCaller final : public LatticeEngineOrdSpi {
public:
    ~FakeGridCaller()
    {
        for (GridOrdOrderActionField *c : cancels)
            delete c;
    }

    // What the caller answers (caller's thread only).
    std::map<std::string, MyGridOrdMarketData> quotes;
    std::map<std::string, MyGridOrdSecInfo> securities;
    std::map<std::string, MyGridOrdPosition> positions;
    bool hasMoney = true;
    double money = 1e7;
    int securityCalls = 0;
    int quoteCalls = 0;

    // What the engine did; filled from any thread, read after the workers
    // are idle.
    mutable std::mutex mutex;
    std::vector<std::string> events;       // "added 1", "changed 1", "deleted", "subscribe 600000_1"
    std::vector<std::string> fileLog;      // GBK
    std::vector<std::string> userLog;      // GBK, "hh:mm:ss" in front
    std::vector<std::string> messages;     // GBK
    std::vector<std::string> traces;
    std::vector<GridOrdOrderField *> pushes;          // the engine's records
    std::vector<GridOrdOrderActionField *> cancels;   // owned here
    std::vector<std::thread::id> changeThreads;
    std::vector<std::thread::id> queryThreads;

    bool GridOrdGetMarketData(const std::string &key, MyGridOrdMarketData *out) override
    {
        noteQuery();
        ++quoteCalls;
        const auto it = quotes.find(key);
        if (it == quotes.end())
            return false;
        *out = it->second;
        return true;
    }
    bool GridOrdGetSecurityInfo(const std::string &key, MyGridOrdSecInfo *out) override
    {
        noteQuery();
        ++securityCalls;
        const auto it = securities.find(key);
        if (it == securities.end())
            return false;
        *out = it->second;
        return true;
    }
    bool GridOrdGetPosition(const std::string &key, MyGridOrdPosition *out) override
    {
        noteQuery();
        const auto it = positions.find(key);
        if (it == positions.end())
            return false;
        *out = it->second;
        return true;
    }
    bool GridOrdGetAccountMoney(double *out) override
    {
        noteQuery();
        if (!hasMoney)
            return false;
        *out = money;
        return true;
    }
    std::string GridOrdGetFSOKey(int) override { return std::string(); }
    void GridOrdReqSubscribeMD(const std::string &key) override { record("subscribe " + key); }
    void GridOrdRtnTaskAdded(int id) override { record("added " + std::to_string(id)); }
    void GridOrdRtnTaskChanged(int id) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back("changed " + std::to_string(id));
        changeThreads.push_back(std::this_thread::get_id());
    }
    void GridOrdRtnTaskDeleted() override { record("deleted"); }
    void RspText(const char *text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        traces.push_back(text);
    }
    void RspLogInsert(const char *text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        fileLog.push_back(text);
    }
    void RspMessageBox(const char *text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(text);
    }
    void RspPostMessage(int type, void *data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (type == GridOrdMsgOrder) {
            pushes.push_back(static_cast<GridOrdOrderField *>(data));
        } else if (type == GridOrdMsgCancel) {
            cancels.push_back(static_cast<GridOrdOrderActionField *>(data));
        } else if (type == GridOrdMsgLog) {
            std::unique_ptr<std::string> line(static_cast<std::string *>(data));
            userLog.push_back(*line);
        }
    }

    void noteQuery()
    {
        std::lock_guard<std::mutex> lock(mutex);
        queryThreads.push_back(std::this_thread::get_id());
    }
    void record(const std::string &event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
        fileLog.clear();
        userLog.clear();
        messages.clear();
        traces.clear();
    }
    std::vector<std::string> fileLogUtf8() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return utf8(fileLog);
    }
    // The user-visible log without the time of day.
    std::vector<std::string> userLogUtf8() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        for (const std::string &line : userLog)
            out.push_back(utf8(line.substr(8)));
        return out;
    }
    size_t count(const std::string &event) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return size_t(std::count(events.begin(), events.end(), event));
    }
    // File-log lines (UTF-8) that contain the text.
    size_t logged(const std::string &utf8Text) const
    {
        size_t n = 0;
        for (const std::string &line : fileLogUtf8())
            n += line.find(utf8Text) != std::string::npos;
        return n;
    }
};

// A quote of 600000 at last price p with bid and ask one tick around it.
inline MyGridOrdMarketData quote(double last, double bid = -1, double ask = -1)
{
    MyGridOrdMarketData q;
    q.SecurityKey = kKey;
    q.QuotePrice1 = 10.00;
    q.QuotePrice2 = 10.00;
    q.LastPrice = last;
    q.BidPrice1 = bid < 0 ? last : bid;
    q.AskPrice1 = ask < 0 ? last : ask;
    q.UpperLimitPrice = 11.00;
    q.LowerLimitPrice = 9.00;
    std::strcpy(q.UpdateTime, "09:30:00");
    return q;
}

inline MyGridOrdSecInfo security(double tick = 0.01, int lot = 100, char hk = 0)
{
    MyGridOrdSecInfo s{};
    s.ExchangeID = '1';
    std::strcpy(s.SecurityID, "600000");
    s.VolumeUnit = lot;
    s.MinVolume = lot;
    s.MaxVolume = 1000000;
    s.PriceTick = tick;
    s.HasPriceLimit = 1;
    s.DecimalDigits = 2;
    s.IsHKConnect = hk;
    return s;
}

inline MyGridOrdPosition position(int available, int current = -1)
{
    MyGridOrdPosition p{};
    p.ExchangeID = '1';
    std::strcpy(p.SecurityID, "600000");
    p.AvailablePosition = available;
    p.CurrentPosition = current < 0 ? available : current;
    return p;
}

// A stopped task on 600000: base price 10.00 (custom), grid of 0.10 either
// way, 100 shares a grid, limit orders on the last price.
inline GridOrdTaskField gridTask(int id)
{
    GridOrdTaskField t;
    t.TaskID = id;
    std::strcpy(t.SecurityLabel, "SH600000");
    std::strcpy(t.SecurityKey, kKey.c_str());
    std::strcpy(t.SecurityID, "600000");
    t.ExchangeID = '1';
    std::strcpy(t.StartTime, "00:00:00");
    std::strcpy(t.EndTime, "00:00:00");
    t.BasePriceType = 1;
    t.CustomBasePrice = 10.00;
    t.RiseAmplitude = 0.10;
    t.FallAmplitude = 0.10;
    t.AmplitudeType = 0;
    t.ObservePriceType = 1;
    t.QuoteOptimizeType = 1;
    t.BuyVolumePerGrid = 100;
    t.SellVolumePerGrid = 100;
    t.Status = '4';
    t.CreateDate = 20240109;
    t.UpdateDate = 20240109;
    return t;
}

// One engine on a fake clock with its fake caller: 600000 known, 10000
// shares held, quoted at 10.00.
class GridBench {
public:
    GridBench()
    {
        api = new LatticeEngineOrdApiImpl([this] { return now.load(); });
        api->RegisterSpi(&caller);
        api->SetLanguage(0);
        api->Init();
        caller.securities[kKey] = security();
        caller.positions[kKey] = position(10000);
        caller.quotes[kKey] = quote(10.00);
    }
    ~GridBench()
    {
        if (api)
            api->Release();
    }
    GridBench(const GridBench &) = delete;
    GridBench &operator=(const GridBench &) = delete;

    MyLatticeEngineOrdManager &manager() { return *api->manager(); }
    void idle() { manager().WaitIdle(); }

    // Adds and starts the task, then quotes the key as the caller holds it
    // (a start evaluates only a quote the engine has seen).
    int startTask(const GridOrdTaskField &t)
    {
        api->AddTask({t});
        EXPECT_TRUE(api->StartTasks({t.TaskID}));
        idle();
        tick(caller.quotes[kKey]);
        return t.TaskID;
    }
    // A new quote of the key, evaluated by every running task.
    void tick(const MyGridOrdMarketData &q)
    {
        caller.quotes[q.SecurityKey] = q;
        api->OnRtnMarketData(q.SecurityKey);
        idle();
    }
    void tick(double last) { tick(quote(last)); }

    GridOrdTaskField task(int id) { return api->GetOneTask(id); }

    std::vector<GridOrdOrderField *> pushes()
    {
        std::lock_guard<std::mutex> lock(caller.mutex);
        return caller.pushes;
    }
    // Pushes the desk has not handled yet. A handled record is the engine's
    // again and must not be read.
    std::vector<GridOrdOrderField *> unsent()
    {
        const std::vector<GridOrdOrderField *> all = pushes();
        return std::vector<GridOrdOrderField *>(all.begin() + std::ptrdiff_t(handled), all.end());
    }

    // The desk's side: each pushed order not yet handled is sent ('A') or
    // refused locally ('B'), and the engine is told. Returns the FSO keys of
    // the orders sent, in push order.
    std::vector<std::string> sendPushed(char localStatus = 'A')
    {
        std::vector<std::string> keys;
        for (GridOrdOrderField *p : unsent()) {
            ++handled;
            p->FrontID = 1;
            p->SessionID = 7;
            p->OrderRef = ++orderRef;
            p->OrderStatus = 0;
            p->LocalStatus = localStatus;
            const int taskId = p->TaskID;
            const int localNo = p->LocalOrderNo;
            if (localStatus == 'A') {
                const std::string key = MyLatticeEngineOrd::FsoKey(1, 7, orderRef);
                desk[key] = *p;
                keys.push_back(key);
            }
            api->OnOrderSent(taskId, localNo);   // the pushed record is not read after this
        }
        idle();
        return keys;
    }
    // An order report: the desk's copy gets the status and traded volume.
    void report(const std::string &key, char status, int traded = 0, char localStatus = 'A')
    {
        GridOrdOrderField &o = desk.at(key);
        o.OrderStatus = status;
        o.VolumeTraded = traded;
        o.LocalStatus = localStatus;
        std::snprintf(o.OrderSysID, sizeof o.OrderSysID, "S%d", o.OrderRef);
        api->OnRtnOrder(o.TaskID, key, &o);
        idle();
    }
    // A trade of the desk's order at its limit price.
    void trade(const std::string &key, int volume, const char *tradeId = nullptr)
    {
        const GridOrdOrderField &o = desk.at(key);
        GridOrdTradeField t{};
        t.TaskID = o.TaskID;
        t.ExchangeID = o.ExchangeID;
        std::memcpy(t.SecurityID, o.SecurityID, sizeof t.SecurityID);
        t.Direction = o.Direction;
        t.TradePrice = o.LimitPrice;
        t.TradeVolume = volume;
        std::snprintf(t.TradeID, sizeof t.TradeID, "%s", tradeId ? tradeId : ("T" + key).c_str());
        std::snprintf(t.OrderSysID, sizeof t.OrderSysID, "S%d", o.OrderRef);
        api->OnRtnTrade(t.TaskID, &t);
    }
    // Every sent order trades fully: the trade, then the final report.
    void fillAll()
    {
        for (const std::string &key : sendPushed()) {
            const int volume = desk.at(key).Volume;
            trade(key, volume);
            report(key, '4', volume);
        }
    }

    // Declared before the engine, which calls it until released.
    FakeGridCaller caller;
    std::atomic<int64_t> now{at(9, 30, 0)};
    LatticeEngineOrdApiImpl *api = nullptr;
    int orderRef = 0;
    size_t handled = 0;                              // pushes the desk has handled
    std::map<std::string, GridOrdOrderField> desk;   // the desk's copies by FSO key
};

class LatticeEngineTest : public ::testing::Test, public GridBench {
};

} // namespace latticetest
