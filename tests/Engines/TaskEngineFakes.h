/*
 * Lets engine tests play the terminal: they set quotes, security data and flags, run an engine on
 * its own threads, and read back what it logged, ordered and cancelled. Both fakes are thin
 * adapters that turn one engine's callback interface into calls on a shared SpiRecorder, so a test
 * reads results the same way for either engine. A test usually moves the ManualClock, waits with
 * waitFor until the recorder shows the effect, and then takes copies. The builders at the end make
 * returns whose ids agree with the keys the recorder hands out, which is what lets an engine match
 * them to its orders.
 */
#pragma once
// A recording callback for the TWAP and POV engines, and a fake clock. The
// engines call the callback from their own threads: every member is guarded,
// quotes are handed out as per-thread copies as the terminal's callbacks do,
// and every heap payload an engine posts is owned here.

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include "EngineTestSupport.h"
#include "EngineText.h"
#include "EngineTicks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace enginetest {

// A clock that only moves when told; safe to move from one thread while
// engine threads read it.
class ManualClock
{
public:
    int64_t now() const { return m_now.load(); }
    void set(int64_t ticks) { m_now.store(ticks); }
    // Added in one atomic step, so a reader sees the time before or after the move and nothing
    // between.
    void advanceSeconds(int64_t seconds) { m_now.fetch_add(seconds * lanengine::kTicksPerSecond); }
    lanengine::TickClock function() const
    {
        // Captures the clock by address. The clock must outlive the engine that was given this
        // function.
        return [this] { return now(); };
    }

private:
    std::atomic<int64_t> m_now{0};
};

// Polls in real time, independent of ManualClock. The condition is tested before the deadline, so
// it runs at least once and a result that arrives during the last sleep still counts. It is called
// without a lock while the engine threads run, so it should read through the recorder's accessors
// or atomics.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

using Quote = MIRULEV1API::CMIRUMkplMarketDataField;

inline Quote quoteOf(const char *securityID, char exchange, double last, double bid, double ask, double upper,
                     double lower, int64_t volume = 0)
{
    Quote q{};
    lanengine::putText(q.SecurityID, std::string(securityID));
    q.ExchangeID = exchange;
    q.LastPrice = last;
    q.BidPrice1 = bid;
    q.AskPrice1 = ask;
    q.UpperLimitPrice = upper;
    q.LowerLimitPrice = lower;
    q.Volume = volume;
    q.BidVolume1 = q.AskVolume1 = 100000;
    // Copies the eight characters without a terminator; the zeroed struct supplies the bytes after
    // them.
    std::memcpy(q.UpdateTime, "10:00:00", 8);
    return q;
}

// What both engines' callbacks share, recorded.
class SpiRecorder
{
public:
    // Not virtual: a fake is to be destroyed as its own type and not through a SpiRecorder
    // pointer.
    ~SpiRecorder() = default;

    // ---- set by tests
    void setQuote(const std::string &key, const Quote &q)
    {
        std::lock_guard<std::mutex> g(m);
        quotes[key] = q;
    }
    void setVolume(const std::string &key, int64_t volume)
    {
        std::lock_guard<std::mutex> g(m);
        // An unknown key gets a zeroed quote with just this volume, so setQuote belongs first.
        quotes[key].Volume = volume;
    }
    void setSecInfo(const std::string &key, const MYPACEENGINEAPI::MyTwapSecInfo &info)
    {
        std::lock_guard<std::mutex> g(m);
        secInfos[key] = info;
    }
    // The three switches are atomics and are set without the mutex.
    void setAppRunning(bool running) { appRunning = running; }
    void setNotLunchBreak(bool value) { notLunch = value; }
    void setCancelResult(int result) { cancelResult = result; }

    // ---- read by tests (copies; payloads stay owned here)
    std::vector<std::string> logs() const
    {
        std::lock_guard<std::mutex> g(m);
        return logLines;
    }
    std::vector<std::string> postedLogs() const
    {
        std::lock_guard<std::mutex> g(m);
        return posted;
    }
    std::vector<std::string> boxes() const
    {
        std::lock_guard<std::mutex> g(m);
        return messageBoxes;
    }
    std::vector<MYSTRATEGYBASEAPI::MyOrderInsertInfo> orders() const
    {
        std::lock_guard<std::mutex> g(m);
        // The posts are copied by value under the lock, so a later clear can't pull the result
        // away from the test.
        std::vector<MYSTRATEGYBASEAPI::MyOrderInsertInfo> out;
        for (const auto &o : orderPosts)
            out.push_back(*o);
        return out;
    }
    size_t orderCount() const
    {
        std::lock_guard<std::mutex> g(m);
        return orderPosts.size();
    }
    std::vector<MYSTRATEGYBASEAPI::MyOrderActionInfo> cancelRequests() const
    {
        std::lock_guard<std::mutex> g(m);
        std::vector<MYSTRATEGYBASEAPI::MyOrderActionInfo> out;
        for (const auto &c : cancelPosts)
            out.push_back(*c);
        return out;
    }
    std::vector<int> sentCancelRefs() const
    {
        std::lock_guard<std::mutex> g(m);
        return cancelRefs;
    }
    std::vector<int> sliceChanges() const
    {
        std::lock_guard<std::mutex> g(m);
        return changes;
    }
    std::vector<std::string> savedSysIDs() const
    {
        std::lock_guard<std::mutex> g(m);
        return sysIDs;
    }
    bool hasLog(const std::string &utf8Text) const
    {
        // Searches the lines from RspLogInsert, not the posted ones. The lock is taken inside
        // logs(); the mutex is not recursive, so this must not be called while holding it.
        for (const std::string &l : logs())
            if (l.find(utf8Text) != std::string::npos)
                return true;
        return false;
    }
    // Forgets what was recorded and frees the order and cancel payloads. Quotes, security data,
    // price bands and switches stay, so the engine can go on running; the saved system ids stay
    // too.
    void clear()
    {
        std::lock_guard<std::mutex> g(m);
        logLines.clear();
        posted.clear();
        messageBoxes.clear();
        orderPosts.clear();
        cancelPosts.clear();
        cancelRefs.clear();
        changes.clear();
    }

    // ---- the callback operations
    bool isAppRunning() const { return appRunning; }
    Quote *marketData(const std::string &key)
    {
        // One map per thread, shared by all recorders, hence the address in the key. Map entries
        // don't move, so a returned pointer stays good when other keys are fetched, but the same
        // thread's next call for the same key overwrites the quote behind it. Without the copy a
        // test calling setQuote would change a quote while an engine reads it.
        thread_local std::map<std::pair<const void *, std::string>, Quote> copies;
        std::lock_guard<std::mutex> g(m);
        const auto it = quotes.find(key);
        if (it == quotes.end())
            return nullptr;
        Quote &copy = copies[{this, key}];
        copy = it->second;
        return &copy;
    }
    bool securityInfo(const std::string &key, MYPACEENGINEAPI::MyTwapSecInfo *info)
    {
        std::lock_guard<std::mutex> g(m);
        const auto it = secInfos.find(key);
        // An unknown key returns false and leaves the caller's struct untouched.
        if (it == secInfos.end() || !info)
            return false;
        *info = it->second;
        return true;
    }
    // A template because credit and stock cancels are different types, of which just OrderRef is
    // used. A null request is recorded as -1. The request is recorded even when setCancelResult
    // makes the call report a failure.
    template <class Cancel>
    int cancel(Cancel *c)
    {
        std::lock_guard<std::mutex> g(m);
        cancelRefs.push_back(c ? c->OrderRef : -1);
        return cancelResult;
    }
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> priceTicks()
    {
        // Holds the copies the returned map points into. The next call on the same thread replaces
        // them, so a map from an earlier call must not be used after it.
        thread_local std::vector<MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField> copies;
        std::lock_guard<std::mutex> g(m);
        copies = bands;
        std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> out;
        for (size_t i = 0; i < copies.size(); ++i)
            out[int(i)] = &copies[i];
        return out;
    }
    void setBands(std::vector<MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField> b)
    {
        std::lock_guard<std::mutex> g(m);
        bands = std::move(b);
    }
    // Front 1 and session 7 match what orderReturn fills in, so order 5 has the key "1_7_5" on
    // both sides.
    std::string fsoKey(int orderRef) const { return "1_7_" + std::to_string(orderRef); }
    void saveSysID(const std::string &sysID, const std::string &key, int id)
    {
        std::lock_guard<std::mutex> g(m);
        // Joined into one text for easy comparison, for example "SYS5|1_7_5|3" for task id 3.
        sysIDs.push_back(sysID + "|" + key + "|" + std::to_string(id));
    }
    void logInsert(const char *text)
    {
        std::lock_guard<std::mutex> g(m);
        // Converted to UTF-8 so tests can compare with plain literals; a null text is stored as an
        // empty line.
        logLines.push_back(utf8(std::string(text ? text : "")));
    }
    void messageBox(const char *text)
    {
        std::lock_guard<std::mutex> g(m);
        messageBoxes.push_back(utf8(std::string(text ? text : "")));
    }
    // The type decides what data really is, and the casts must match what the engine allocated.
    // Types 3 and 4 pass ownership of a heap object, which the lists keep until clear or
    // destruction.
    void postMessage(int type, void *data)
    {
        std::lock_guard<std::mutex> g(m);
        switch (type) {
        case 1: {
            // Takes over the heap string, which is freed at the end of this case once its text has
            // been converted.
            std::unique_ptr<std::string> text(static_cast<std::string *>(data));
            posted.push_back(utf8(*text));
            break;
        }
        // Not a pointer to anything: the number itself is packed into the pointer value, so there
        // is nothing to free.
        case 2: changes.push_back(int(reinterpret_cast<intptr_t>(data))); break;
        case 3: orderPosts.emplace_back(static_cast<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>(data)); break;
        case 4: cancelPosts.emplace_back(static_cast<MYSTRATEGYBASEAPI::MyOrderActionInfo *>(data)); break;
        default: break;
        }
    }

private:
    // Mutable so that the const accessors can lock it.
    mutable std::mutex m;
    std::atomic<bool> appRunning{true};
    std::atomic<bool> notLunch{true};
    std::atomic<int> cancelResult{0};
    std::map<std::string, Quote> quotes;
    std::map<std::string, MYPACEENGINEAPI::MyTwapSecInfo> secInfos;
    std::vector<MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField> bands;
    std::vector<std::string> logLines;
    std::vector<std::string> posted;
    std::vector<std::string> messageBoxes;
    std::vector<std::unique_ptr<MYSTRATEGYBASEAPI::MyOrderInsertInfo>> orderPosts;
    std::vector<std::unique_ptr<MYSTRATEGYBASEAPI::MyOrderActionInfo>> cancelPosts;
    std::vector<int> cancelRefs;
    std::vector<int> changes;
    std::vector<std::string> sysIDs;

public:
    bool notLunchBreak() const { return notLunch; }
};

// Answers the TWAP engine from the recorder. Calls with no counterpart there return 0 or do
// nothing: the security key buffer is left as it was, and text sent through RspText is not
// recorded.
class FakeTwapSpi final : public MYPACEENGINEAPI::PaceEngineSpi, public SpiRecorder
{
public:
    bool TwapIsAppRunning() override { return isAppRunning(); }
    int TwapGetNextOrderRef() override { return 0; }
    int TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *c) override { return cancel(c); }
    int TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *c) override { return cancel(c); }
    Quote *TwapGetMarketData(std::string key) override { return marketData(key); }
    void TwapGetSecurityKey(const char *, char, int, char *) override {}
    int TwapGetEnvironmentType() override { return 0; }
    bool TwapGetSecurityInfo(const std::string &key, MYPACEENGINEAPI::MyTwapSecInfo *info) override
    {
        return securityInfo(key, info);
    }
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> TwapGetPriceTickMap(char, char, char) override
    {
        // The same bands are returned whatever market or type is asked for.
        return priceTicks();
    }
    std::string TwapGetFSOKey(int orderRef) override { return fsoKey(orderRef); }
    void TwapSaveOrderSysID(std::string sysID, std::string key, int id) override { saveSysID(sysID, key, id); }
    bool TwapIsNotLunchBreak() override { return notLunchBreak(); }
    void RspText(const char *) override {}
    void RspLogInsert(const char *text) override { logInsert(text); }
    void RspMessageBox(const char *text) override { messageBox(text); }
    void RspPostMessage(int type, void *data) override { postMessage(type, data); }
};

// The same adapter for the POV engine, whose interface differs in its names and in its security
// data type.
class FakePovSpi final : public MYQUOTAENGINEAPI::QuotaEngineSpi, public SpiRecorder
{
public:
    bool PovIsAppRunning() override { return isAppRunning(); }
    int PovGetNextOrderRef() override { return 0; }
    int PovReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *c) override { return cancel(c); }
    int PovReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *c) override { return cancel(c); }
    Quote *PovGetMarketData(std::string key) override { return marketData(key); }
    void PovGetSecurityKey(const char *, char, int, char *) override {}
    int PovGetEnvironmentType() override { return 0; }
    bool PovGetSecurityInfo(const std::string &key, MYQUOTAENGINEAPI::MyPovSecInfo *info) override
    {
        // securityInfo writes a whole MyTwapSecInfo through the cast pointer below. The two
        // structs must stay equal in size and member order, and this stops the build if the sizes
        // drift apart.
        static_assert(sizeof(MYQUOTAENGINEAPI::MyPovSecInfo) == sizeof(MYPACEENGINEAPI::MyTwapSecInfo), "layout");
        return securityInfo(key, reinterpret_cast<MYPACEENGINEAPI::MyTwapSecInfo *>(info));
    }
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> PovGetPriceTickMap(char, char, char) override
    {
        return priceTicks();
    }
    std::string PovGetFSOKey(int orderRef) override { return fsoKey(orderRef); }
    void PovSaveOrderSysID(std::string sysID, std::string key, int id) override { saveSysID(sysID, key, id); }
    bool PovIsNotLunchBreak() override { return notLunchBreak(); }
    void RspText(const char *) override {}
    void RspLogInsert(const char *text) override { logInsert(text); }
    void RspMessageBox(const char *text) override { messageBox(text); }
    void RspPostMessage(int type, void *data) override { postMessage(type, data); }
};

// Security data of an ordinary A share: lots of 100, at most 1,000,000 per order.
inline MYPACEENGINEAPI::MyTwapSecInfo shareInfo(int maxPerOrder = 1000000)
{
    MYPACEENGINEAPI::MyTwapSecInfo info{};
    info.VolumeUnit = 100;
    info.MinOrderVolume = 100;
    info.MinMarketOrderVolume = 100;
    // The same cap goes to limit and market orders, so a test that passes a small maximum meets it
    // with either kind.
    info.MaxLimitOrderVolume = maxPerOrder;
    info.MaxMarketOrderVolume = maxPerOrder;
    info.PriceTick = 0.01;
    info.PriceLimitFlag = 1;
    info.PriceDigits = 2;
    return info;
}

// An order return as the platform sends it.
inline MIRUSTOCKAPI::CMIRUMkplOrderField orderReturn(int orderRef, char status, int total, int traded,
                                                    int cancelled = 0, double price = 10.0)
{
    MIRUSTOCKAPI::CMIRUMkplOrderField o{};
    o.ExchangeID = '1';
    lanengine::putText(o.SecurityID, std::string("600000"));
    o.Direction = '0';
    o.FrontID = 1;
    o.SessionID = 7;
    o.OrderRef = orderRef;
    // The same "SYS" number as in tradeOf, so a trade can be matched to its order return.
    lanengine::putText(o.OrderSysID, "SYS" + std::to_string(orderRef));
    o.OrderStatus = status;
    o.VolumeTotalOriginal = total;
    o.VolumeTraded = traded;
    o.VolumeCanceled = cancelled;
    o.LimitPrice = price;
    // Offset by 900 so it can't be mistaken for the order reference: order 5 has request 905.
    o.RequestID = 900 + orderRef;
    return o;
}

// A fill carries the system number and the order reference to link it to its order. The members
// not set here stay zero, so an engine can't learn the security from it.
inline MIRUSTOCKAPI::CMIRUMkplTradeField tradeOf(int orderRef, double price, int volume)
{
    MIRUSTOCKAPI::CMIRUMkplTradeField t{};
    lanengine::putText(t.OrderSysID, "SYS" + std::to_string(orderRef));
    t.Price = price;
    t.Volume = volume;
    t.OrderRef = orderRef;
    return t;
}

} // namespace enginetest
