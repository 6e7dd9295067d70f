/*
 * Lets tests step a scheduled-order engine through time by hand and inspect what it reports. The
 * fixture gives the engine a clock that reads now and registers the caller, whose maps answer the
 * engine's queries and whose vectors keep what it sends. A test builds sub-tasks, adds and starts
 * a main task, moves now and runs the time check. Order records the engine posts collect in the
 * caller, and the test passes them back with reportSend or reportOrder to act out the order's
 * further course.
 */
#pragma once
// A scheduled-order engine driven by a fake clock and a fake caller that
// records every callback.

#include "ClockEngineApiImpl.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace clocktest {

using namespace MYCLOCKENGINEAPI;
using MIRULEV1API::CMIRUMkplMarketDataField;
using enginetest::at;
using enginetest::utf8;

class FakeScheduleCaller : public ClockEngineSpi {
public:
    // Runs after the fixture's TearDown, so the engine has been told to release the records before
    // their memory goes.
    ~FakeScheduleCaller() override
    {
        for (SchedOrdOrderField *o : orders)
            delete o;
    }

    // What the caller answers.
    std::map<std::string, CMIRUMkplMarketDataField> quotes;
    std::map<std::string, MySchedOrdSecInfo> securities;
    // A key that was not set reads as 0.0, because operator[] inserts a zero entry on lookup.
    std::map<std::string, double> cageBuy, cageSell;
    bool sendExpired = false;

    // What the engine did.
    std::vector<std::string> events;      // "added 1", "changed 1", "sub 1: 2 3", "deleted"
    std::vector<std::string> fileLog;     // GBK
    std::vector<std::string> userLog;     // GBK, with the time of day in front
    std::vector<std::string> texts;
    std::vector<int> postTypes;
    std::vector<SchedOrdOrderField *> orders;   // handed over, owned here
    int quoteCalls = 0;
    int securityCalls = 0;

    // The pointer leads into the map itself. Adding other keys leaves it valid, and assigning to
    // the same key changes the quote behind it. A miss gives null but still counts as a call.
    const CMIRUMkplMarketDataField *SchedOrdGetMarketData(std::string key) override
    {
        ++quoteCalls;
        const auto it = quotes.find(key);
        return it == quotes.end() ? nullptr : &it->second;
    }
    void SchedOrdGetSecurityKey(const char *, char, int, char *) override { events.push_back("security key"); }
    // For an unknown key the engine's struct stays untouched and only the false result tells it
    // so.
    bool SchedOrdGetSecurityInfo(const std::string &key, MySchedOrdSecInfo *info) override
    {
        ++securityCalls;
        const auto it = securities.find(key);
        if (it == securities.end())
            return false;
        *info = it->second;
        return true;
    }
    double SchedOrdGetCageBuyLimitPrice(const std::string &key) override { return cageBuy[key]; }
    double SchedOrdGetCageSellLimitPrice(const std::string &key) override { return cageSell[key]; }
    bool SchedOrdIsSendOrderExpired() override { return sendExpired; }
    void SchedOrdRtnMainTaskAdded(int id) override { events.push_back("added " + std::to_string(id)); }
    void SchedOrdRtnMainTaskChanged(int id) override { events.push_back("changed " + std::to_string(id)); }
    void SchedOrdRtnSubTaskChanged(int id, std::unordered_set<int> subs) override
    {
        // An unordered_set has no fixed order, so the ids are sorted to give a text that tests can
        // compare: id 1 with {3, 2} gives "sub 1: 2 3", and an empty set gives "sub 1:".
        std::vector<int> sorted(subs.begin(), subs.end());
        std::sort(sorted.begin(), sorted.end());
        std::string e = "sub " + std::to_string(id) + ":";
        for (int s : sorted)
            e += " " + std::to_string(s);
        events.push_back(e);
    }
    void SchedOrdRtnMainTaskDeleted() override { events.push_back("deleted"); }
    void RspText(const char *text) override { texts.push_back(text); }
    void RspLogInsert(const char *text) override { fileLog.push_back(text); }
    void RspMessageBox(const char *) override { events.push_back("message box"); }
    // Ownership of data depends on type: an order record is kept until the destructor, a log line
    // is copied and freed at once, and for other types only the number is recorded.
    void RspPostMessage(int type, void *data) override
    {
        postTypes.push_back(type);
        if (type == SchedOrdMsgOrder) {
            orders.push_back(static_cast<SchedOrdOrderField *>(data));
        } else if (type == SchedOrdMsgLog) {
            std::unique_ptr<std::string> line(static_cast<std::string *>(data));
            userLog.push_back(*line);
        }
    }

    // Keeps orders, since those records must still be released and deleted, and also texts and the
    // two call counters, so a test that counts calls across a clear has to compare with an earlier
    // value.
    void clear()
    {
        events.clear();
        fileLog.clear();
        userLog.clear();
        postTypes.clear();
    }
    std::vector<std::string> fileLogUtf8() const { return utf8(fileLog); }
    std::vector<std::string> userLogUtf8() const { return utf8(userLog); }
};

// The standard book of 600000 with a previous close of 9.90.
inline CMIRUMkplMarketDataField quote(const char *securityID = "600000", char exchange = '1')
{
    // Zeroed first, so the copy of at most size - 1 characters always ends in a null.
    CMIRUMkplMarketDataField q{};
    std::strncpy(q.SecurityID, securityID, sizeof q.SecurityID - 1);
    q.ExchangeID = exchange;
    q.PreClosePrice = 9.90;
    enginetest::fillBook(q);
    return q;
}

inline MySchedOrdSecInfo security(double tick = 0.01, int hasPriceLimit = 1, char exchange = '1')
{
    MySchedOrdSecInfo s{};
    s.ExchangeID = exchange;
    s.PriceTick = tick;
    s.HasPriceLimit = hasPriceLimit;
    return s;
}

class ClockEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads now at each call, so assigning to now is enough to move the engine's
        // clock.
        api = new ClockEngineApiImpl([this] { return now; });
        api->RegisterSpi(&caller);
        api->SetLanguage(0);
        api->Init();
        caller.quotes["600000_1"] = quote();
        caller.securities["600000_1"] = security();
    }
    void TearDown() override
    {
        // The caller frees its records after telling the engine.
        for (SchedOrdOrderField *o : caller.orders)
            api->ReleaseOrder(o);
        api->Release();
    }

    // A sub-task of the next id on 600000 in Shanghai, buy 100 at the last
    // price, due at setTime.
    SchedOrdSubTaskField subTask(int64_t setTime, char direction = '0', int volume = 100)
    {
        SchedOrdSubTaskField s;
        s.SubTaskID = api->GetNextSubTaskID();
        s.SecurityKey = "600000_1";
        s.SecurityID = "600000";
        s.ExchangeID = '1';
        s.Direction = direction;
        s.TargetVolume = volume;
        s.SubTaskState = '1';
        s.SubTriggerState = '1';
        s.PriceType = 0;
        s.FloatUnit = '0';
        s.SetTime = setTime;
        return s;
    }

    // Adds a main task holding the sub-tasks (states '1'); returns its id.
    int addTask(std::vector<SchedOrdSubTaskField> subs)
    {
        SchedOrdTaskField t;
        t.MainTaskID = api->GetNextMainTaskID();
        t.TaskName = "task";
        t.MainTaskState = '1';
        t.TriggerState = '1';
        t.CreateTime = now;
        // Seeded from the first sub-task and lowered in the loop, so sub-tasks at 09:31 and 09:30
        // give 09:30; without sub-tasks it stays 0.
        t.EarliestSetTime = subs.empty() ? 0 : subs.front().SetTime;
        t.LatestReservedTime = 77;
        for (SchedOrdSubTaskField &s : subs) {
            // Stamped on this function's own copies; the test's originals keep their old
            // MainTaskID.
            s.MainTaskID = t.MainTaskID;
            t.EarliestSetTime = std::min(t.EarliestSetTime, s.SetTime);
        }
        t.SubTasks = std::move(subs);
        api->AddMainTask({t});
        return t.MainTaskID;
    }

    // Adds and starts a task of the sub-task at 09:00 and runs the timer at
    // 09:30; returns the task's id.
    int runAtHalfPastNine(const SchedOrdSubTaskField &sub)
    {
        // Creation and start both happen at 09:00, and the timer check is called directly, so no
        // real time passes.
        now = at(9, 0, 0);
        const int id = addTask({sub});
        api->StartMainTasks({id});
        now = at(9, 30, 0);
        api->CheckTimeTrigger();
        return id;
    }

    // Returns a copy, so fetch it again after each step to see new state. An index out of range
    // throws.
    SchedOrdSubTaskField engineSub(int mainID, int index = 0) { return api->GetOneMainTask(mainID).SubTasks.at(index); }

    // The caller's side of a send and of an order report.
    void reportSend(SchedOrdOrderField *o, char sendState, const char *error = "")
    {
        o->SendState = sendState;
        std::strncpy(o->ErrorText, error, sizeof o->ErrorText - 1);
        api->OnRtnOrder(o);
    }
    void reportOrder(SchedOrdOrderField *o, char status, int traded, const char *text = "", char sendState = 'A')
    {
        // The same record is overwritten for each report, and traded is stored as given, not
        // added: 40 and then 100 leaves 100.
        o->OrderStatus = status;
        o->SendState = sendState;
        o->VolumeTraded = traded;
        std::memset(o->ErrorText, 0, sizeof o->ErrorText);
        std::strncpy(o->ErrorText, text, sizeof o->ErrorText - 1);
        api->OnRtnOrder(o);
    }

    int64_t now = at(9, 0, 0);
    FakeScheduleCaller caller;
    ClockEngineApiImpl *api = nullptr;
};

} // namespace clocktest
