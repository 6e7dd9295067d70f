/*
 * Answers the combo engine's questions from maps keyed by security key, such as "600000_1", and
 * appends its notifications to vectors that a test reads afterwards. A test fills the maps with
 * setQuote and setSecurity, builds its input with lastPrice() and task(), and reads the outcome
 * through orders(), cancels() and logLines(). A posted message arrives as a type and an integer
 * holding a heap address; posts owns that object until the fake is destroyed. The pointers from
 * orders() and cancels() are therefore borrowed: they must not be deleted by the test or used
 * after the fake is gone.
 */
#pragma once
// A callback for the engine tests: quotes, security data and figures the
// test sets, and a record of everything the engine asks and posts. Shared
// by the engine's thread and the test's; every member behind one mutex.

#include "ComboEngine.h"

#include <lanos/ShanghaiTime.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace combotest {

using namespace MYCOMBOENGINEAPI;

// 100-ns units of a local date and time.
// Engine ticks of a Shanghai date and time, whatever zone the test runs in.
inline int64_t shanghaiTicks(int y, int mo, int d, int h, int mi, int s)
{
    // A second holds 10,000,000 units of 100 ns, so 10:00:01 comes out exactly 10000000 above
    // 10:00:00.
    return lanos::shanghai::unixSeconds(y, mo, d, h, mi, s) * 10000000;
}

// The type has to stay with the value: it alone tells which class the address points to when the
// object is read or deleted.
struct Post
{
    int type;
    uint64_t value;
};

class FakeSpi final : public ComboEngineSpi
{
public:
    ~FakeSpi() override
    {
        // Runs without the mutex, so the engine must have stopped posting before the fake is
        // destroyed.
        for (const Post &p : posts)
            release(p);
    }

    static void release(const Post &p)
    {
        // The address goes back to its real class before the delete, as deleting through void * is
        // undefined. A type other than these three is left alone. The entry itself stays in posts,
        // so a direct call for a stored post would make the destructor delete it twice.
        void *v = reinterpret_cast<void *>(uintptr_t(p.value));
        if (p.type == CCMSG_Log)
            delete static_cast<std::string *>(v);
        else if (p.type == CCMSG_Order)
            delete static_cast<CompCondOrderField *>(v);
        else if (p.type == CCMSG_Cancel)
            delete static_cast<CompCondOrderActionField *>(v);
    }

    MIRULEV1API::CMIRUMkplMarketDataField *CompCondGetMarketData(std::string key) override
    {
        // Called before the lock because std::mutex is not recursive: a hook that calls setQuote
        // would otherwise deadlock. A quote set by the hook is already the one answered below.
        if (onQuoteAsk)
            onQuoteAsk(key);
        std::lock_guard<std::mutex> lock(m);
        // Recorded before the lookup, so a key without a quote counts as asked too.
        quoteAsks.push_back(key);
        auto it = quotes.find(key);
        if (it == quotes.end())
            return nullptr;
        // The engine reads the answer after the lock is gone, while the test may already be
        // changing the map; a copy for each thread keeps it steady. It holds until the same thread
        // asks again, which overwrites it.
        thread_local MIRULEV1API::CMIRUMkplMarketDataField copy;
        copy = it->second;
        return &copy;
    }
    LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *CompCondGetFundsFlowMarketData(std::string) override
    {
        return nullptr;
    }
    double CompCondGetCirculationStock(std::string key) override
    {
        std::lock_guard<std::mutex> lock(m);
        ++floatAsks;
        // Looks before indexing, since operator[] alone would insert an entry for an unknown key.
        // Unknown gives 0.
        return floatShares.count(key) ? floatShares[key] : 0;
    }
    double CompCondGetAverageTradedVolumePerMinuteLast5Days(std::string key) override
    {
        std::lock_guard<std::mutex> lock(m);
        return avgVolume.count(key) ? avgVolume[key] : 0;
    }
    void CompCondGetSecurityKey(char *id, char exchange, int size, char *out) override
    {
        // "600000" and '1' give "600000_1", the form that setQuote and setSecurity take apart
        // again. A result longer than size is cut but still terminated.
        std::snprintf(out, size_t(size), "%s_%c", id, exchange);
    }
    bool CompCondGetSecurityInfo(const std::string &key, MyCompCondSecInfo *info) override
    {
        std::lock_guard<std::mutex> lock(m);
        auto it = secInfo.find(key);
        // An unknown key leaves *info untouched.
        if (it == secInfo.end())
            return false;
        *info = it->second;
        return true;
    }
    void CompCondSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs) override
    {
        std::lock_guard<std::mutex> lock(m);
        // Flattened to one entry per field: a key with two fields adds two pairs with the same
        // key, and a repeated subscription adds them again.
        for (const auto &e : subs)
            for (const auto &f : e.second)
                subscribed.push_back({e.first, f});
    }
    void CompCondUnSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs) override
    {
        std::lock_guard<std::mutex> lock(m);
        for (const auto &e : subs)
            for (const auto &f : e.second)
                unsubscribed.push_back({e.first, f});
    }
    void CompCondQryAdditionalData(const std::map<std::string, CompCondRealTimeIndicator> &d) override
    {
        std::lock_guard<std::mutex> lock(m);
        for (const auto &e : d)
            additional.push_back(e);
    }
    void CompCondRtnMainTaskAdded(int id) override
    {
        std::lock_guard<std::mutex> lock(m);
        added.push_back(id);
    }
    void CompCondRtnMainTaskChanged(int id) override
    {
        std::lock_guard<std::mutex> lock(m);
        changed.push_back(id);
    }
    void CompCondRtnSubTaskChanged(int id, std::unordered_set<int> subs) override
    {
        std::lock_guard<std::mutex> lock(m);
        // Keeps the number of distinct sub-task ids, not the ids themselves.
        subChanged.push_back({id, subs.size()});
    }
    void CompCondRtnMainTaskDeleted() override
    {
        std::lock_guard<std::mutex> lock(m);
        ++deleted;
    }
    void RspLogInsert(char *text) override
    {
        std::lock_guard<std::mutex> lock(m);
        fileLog.push_back(text);
    }
    void RspPostMessage(int type, uint64_t value) override
    {
        std::lock_guard<std::mutex> lock(m);
        posts.push_back({type, value});
    }

    // ---- test side
    void setQuote(const std::string &key, double last, double bid1 = 0, double ask1 = 0)
    {
        std::lock_guard<std::mutex> lock(m);
        MIRULEV1API::CMIRUMkplMarketDataField &q = quotes[key];
        // An empty SecurityID marks an entry just created by operator[]. The fixed fields are
        // filled only then, so later calls move the prices and keep what a test changed through
        // quote().
        if (!q.SecurityID[0]) {
            std::memset(&q, 0, sizeof q);
            // Copies one byte less than the field holds; the zeros from the memset terminate the
            // text. "600000_1" gives the id 600000 and the exchange '1', so the key must not be
            // empty.
            std::strncpy(q.SecurityID, key.substr(0, key.find('_')).c_str(), sizeof q.SecurityID - 1);
            q.ExchangeID = key.back();
            std::strcpy(q.TradingDay, "20260615");
            std::strcpy(q.UpdateTime, "10:00:00");
            q.PreClosePrice = 10.0;
            q.UpperLimitPrice = 11.0;
            q.LowerLimitPrice = 9.0;
        }
        q.LastPrice = last;
        // A last price of 10.00 alone gives bids 9.99 and 9.98 and asks 10.01 and 10.02. Zero
        // means "not given" here, so an empty side of the book has to be written through quote().
        q.BidPrice1 = bid1 > 0 ? bid1 : last - 0.01;
        q.AskPrice1 = ask1 > 0 ? ask1 : last + 0.01;
        q.BidPrice2 = q.BidPrice1 - 0.01;
        q.AskPrice2 = q.AskPrice1 + 0.01;
    }
    // For a new key, call setQuote first: an entry created here has an empty SecurityID, and the
    // next setQuote would wipe what was written to it.
    MIRULEV1API::CMIRUMkplMarketDataField &quote(const std::string &key) { return quotes[key]; }
    void setSecurity(const std::string &key, double tick = 0.01, int unit = 100, int maxVolume = 1000000)
    {
        std::lock_guard<std::mutex> lock(m);
        // Starts from zeros, which also terminate the id copied below. The whole entry is replaced
        // on each call, unlike in setQuote.
        MyCompCondSecInfo info{};
        info.ExchangeID = key.back();
        std::strncpy(info.SecurityID, key.substr(0, key.find('_')).c_str(), sizeof info.SecurityID - 1);
        info.PriceTick = tick;
        info.VolumeUnit = unit;
        info.MaxLimitVolume = maxVolume;
        info.UpperLimitPrice = 11.0;
        info.LowerLimitPrice = 9.0;
        secInfo[key] = info;
    }
    std::vector<CompCondOrderField *> orders()
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<CompCondOrderField *> out;
        for (const Post &p : posts)
            if (p.type == CCMSG_Order)
                out.push_back(reinterpret_cast<CompCondOrderField *>(uintptr_t(p.value)));
        return out;
    }
    std::vector<CompCondOrderActionField *> cancels()
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<CompCondOrderActionField *> out;
        for (const Post &p : posts)
            if (p.type == CCMSG_Cancel)
                out.push_back(reinterpret_cast<CompCondOrderActionField *>(uintptr_t(p.value)));
        return out;
    }
    // The log lines posted, in UTF-8 without their time.
    std::vector<std::string> logLines()
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::string> out;
        // The first eight characters are the time: "10:00:00text" gives "text". A line shorter
        // than eight would make substr throw.
        for (const Post &p : posts)
            if (p.type == CCMSG_Log)
                out.push_back(reinterpret_cast<std::string *>(uintptr_t(p.value))->substr(8));
        return out;
    }

    // Not recursive: a member that holds it must not call another one that locks.
    std::mutex m;
    std::map<std::string, MIRULEV1API::CMIRUMkplMarketDataField> quotes;
    std::map<std::string, MyCompCondSecInfo> secInfo;
    std::map<std::string, double> floatShares;
    std::map<std::string, double> avgVolume;
    std::vector<std::pair<std::string, CompCondSubIndexField>> subscribed;
    std::vector<std::pair<std::string, CompCondSubIndexField>> unsubscribed;
    std::vector<std::pair<std::string, CompCondRealTimeIndicator>> additional;
    std::vector<int> added;
    std::vector<int> changed;
    // Main task id and the number of sub-tasks reported with it.
    std::vector<std::pair<int, size_t>> subChanged;
    int deleted = 0;
    int floatAsks = 0;
    std::vector<std::string> fileLog;
    std::vector<Post> posts;
    // The securities whose quote the engine asked for (evaluated), in order.
    std::vector<std::string> quoteAsks;
    // Runs on the asking thread before the quote is answered.
    std::function<void(const std::string &)> onQuoteAsk;
};

// A condition of item kind A: the last price compared with a value.
inline CombCondConditionField lastPrice(char compare, double value)
{
    CombCondConditionField c;
    c.ItemKind = 'A';
    c.Target = 'F';
    c.Period = 'A';
    c.Compare = compare;
    c.Value1 = value;
    c.Unit1 = 'A';
    return c;
}

inline CombCondTaskField task(int id, std::vector<CombCondConditionField> conditions, const std::string &expression,
                              std::vector<std::string> keys, int64_t start, int64_t end, int volume = 200)
{
    CombCondTaskField t;
    t.MainTaskID = id;
    t.TaskName = "task";
    t.ConditionSet.MonitorStartTime = start;
    t.ConditionSet.MonitorEndTime = end;
    t.ConditionSet.Conditions = std::move(conditions);
    t.ConditionSet.Expression = expression;
    t.Direction = '0';
    t.PriceType = CCPT_Ask1;
    // Sub-task ids count up from ten times the task id: task 3 gets 31, 32 and so on. They stay
    // distinct for up to ten keys a task; an eleventh key of task 1 would get 21, the first id of
    // task 2.
    int sub = id * 10;
    for (const std::string &key : keys) {
        CombCondSubTaskField s;
        s.MainTaskID = id;
        s.SubTaskID = ++sub;
        s.SecurityKey = key;
        s.SecurityID = key.substr(0, key.find('_'));
        s.ExchangeID = key.back();
        s.Direction = '0';
        // The volume goes to each key in full and is not divided: two keys at 200 make 400 in
        // total.
        s.TargetVolume = volume;
        s.PriceType = CCPT_Ask1;
        t.SubTasks.push_back(s);
    }
    return t;
}

} // namespace combotest
