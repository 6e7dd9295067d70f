/*
 * Gives each test a fresh engine wired to a caller that stores what the engine hands back, plus
 * builders whose results a test can alter before use. A test adds a task, drives the engine, and
 * picks the resulting orders out of the caller. Then send answers an order and returns a key, and
 * report uses that key to deliver later order states. Time comes from the fixture's own clock
 * field, so assigning to it moves the engine's clock.
 */
#pragma once
// A basic split engine driven by a fake clock and a fake caller that records
// every callback, as the multi-algorithm engine would drive it.

#include "EngineTestSupport.h"
#include "SliceEngineApiImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace slicetest {

using namespace MYSLICEENGINEAPI;
using MYSTRATEGYBASEAPI::MyMarketDataField;
using enginetest::at;
using enginetest::utf8;

class FakeSplitCaller : public SliceEngineSpi {
public:
    std::map<std::string, MyBasicSplitSecInfo> securities;

    std::vector<int> added;
    std::vector<std::string> securityAsks;
    std::vector<std::string> fileLog;                 // GBK
    std::vector<std::string> userLog;                 // GBK, time of day in front
    std::vector<std::string> texts;
    // Only pointers are kept, so a later read shows a record as it is then, not as it was when
    // posted.
    std::vector<BasicSplitOrderField *> orders;       // the engine's
    std::vector<BasicSplitCancelField> cancels;       // copies; the records are freed here
    int reservedCalls = 0;
    MyBasicSplitSecInfo lastPrefill{};

    // An unknown key is still logged in securityAsks, but returns false and leaves *info
    // untouched.
    bool BasicSplitGetSecurityInfo(const std::string &key, MyBasicSplitSecInfo *info) override
    {
        securityAsks.push_back(key);
        // Copied before the lookup can overwrite *info, so it keeps what the engine had filled in
        // when asking.
        lastPrefill = *info;
        const auto it = securities.find(key);
        if (it == securities.end())
            return false;
        *info = it->second;
        return true;
    }
    void BasicSplitRtnTaskAdded(int taskID) override { added.push_back(taskID); }
    void RspText(const char *text) override { texts.push_back(text); }
    void RspLogInsert(const char *text) override { fileLog.push_back(text); }
    void Reserved() override { ++reservedCalls; }
    void RspPostMessage(int type, void *data) override
    {
        // The type decides both what data points to and who frees it: an order stays with the
        // engine, while a cancel or log line is taken over here.
        if (type == SliceMsgOrder) {
            orders.push_back(static_cast<BasicSplitOrderField *>(data));
        } else if (type == SliceMsgCancel) {
            // Ownership is taken before the copy, so the record is freed even if push_back throws.
            std::unique_ptr<BasicSplitCancelField> cancel(static_cast<BasicSplitCancelField *>(data));
            cancels.push_back(*cancel);
        } else if (type == SliceMsgLog) {
            std::unique_ptr<std::string> line(static_cast<std::string *>(data));
            userLog.push_back(*line);
        } else {
            // A non-fatal failure: the test runs on, but is reported as failed.
            ADD_FAILURE() << "message type " << type;
        }
    }
    std::vector<std::string> fileLogUtf8() const { return utf8(fileLog); }
    std::vector<std::string> userLogUtf8() const { return utf8(userLog); }
};

// Trading unit 100, orders of 100 .. 1000 (market 500), tick 0.01, limits.
inline MyBasicSplitSecInfo security(double tick = 0.01, int hasPriceLimit = 1)
{
    // Zeroed first, so fields not set below read as 0; the other builders do the same.
    MyBasicSplitSecInfo s{};
    s.ExchangeID = '1';
    std::strcpy(s.SecurityID, "600000");
    s.VolumeUnit = 100;
    s.MinOrderVolume = 100;
    s.MaxLimitOrderVolume = 1000;
    s.MinMarketOrderVolume = 100;
    s.MaxMarketOrderVolume = 500;
    s.PriceTick = tick;
    s.HasPriceLimit = hasPriceLimit;
    return s;
}

// The standard book of 600000 with a previous close of 9.90.
inline MyMarketDataField quote()
{
    MyMarketDataField q{};
    std::strcpy(q.SecurityID, "600000");
    q.ExchangeID = '1';
    q.RefPrice1 = 9.90;   // the previous close
    enginetest::fillBook(q);
    return q;
}

// For example, param(1, 1000, 300) splits a total of 1000 with SplitVolume 300 and leaves the
// offset and random minimum at 0. PriceType is always 0 here; a test wanting another sets it on
// the result.
inline BasicSplitParamField param(int mode, int total, int splitVolume = 0, int splitOffset = 0, int randomMin = 0)
{
    BasicSplitParamField p{};
    p.TotalVolume = total;
    p.PriceType = 0;
    p.SplitMode = mode;
    p.SplitVolume = splitVolume;
    p.SplitOffset = splitOffset;
    p.RandomMinVolume = randomMin;
    return p;
}

// Keeps posting order, so a test can compare the whole split with one expected list.
inline std::vector<int32_t> volumesOf(const std::vector<BasicSplitOrderField *> &orders)
{
    std::vector<int32_t> v;
    for (const BasicSplitOrderField *o : orders)
        v.push_back(o->Volume);
    return v;
}

class SliceEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the field on every call rather than capturing a value, so a change to
        // it takes effect at the engine's next look at the clock.
        api = new SliceEngineApiImpl([this] { return now; });
        // Registered before Init, so a callback made during Init already has a receiver.
        api->RegisterSpi(&caller);
        api->SetApiType(1);
        api->Init();
        // The key must match the SecurityKey that addTask writes. A test can replace this entry
        // before adding a task to try another tick or limit setting.
        caller.securities["600000_1"] = security();
    }
    // Runs before the fixture's members are destroyed, so the caller and clock that the engine
    // refers to still exist during Release.
    void TearDown() override { api->Release(); }

    // Adds a buy task on 600000 in Shanghai; returns its id.
    int addTask(const BasicSplitParamField &p, char direction = '0')
    {
        BasicSplitTaskField t{};
        t.TaskID = api->GetNextTaskID();
        std::strcpy(t.SecurityKey, "600000_1");
        std::strcpy(t.SecurityID, "600000");
        t.ExchangeID = '1';
        t.Direction = direction;
        t.Param = p;
        api->AddTask(&t);
        return t.TaskID;
    }
    // There is no null check, so the id must belong to a task the engine holds.
    const BasicSplitTaskField &task(int id) { return *api->task(id); }

    // The caller's send result: 'A' files the order under front 1, session
    // 2 and the order number as its reference.
    std::string send(const BasicSplitOrderField *o, char sendState = 'A')
    {
        BasicSplitOrderSentField sent{};
        sent.FrontID = 1;
        sent.SessionID = 2;
        sent.OrderRef = o->OrderNo;
        sent.SendState = sendState;
        api->OnOrderSent(o->TaskID, o->OrderNo, &sent);
        // Joins front, session and reference: order number 7 gives "1_2_7". The key is built the
        // same way whatever sendState is.
        return "1_2_" + std::to_string(o->OrderNo);
    }
    void report(int taskID, const std::string &key, char status, int traded, int cancelled = 0,
                double amount = 0, const char *sysID = "")
    {
        BasicSplitOrderRtnField rtn{};
        rtn.VolumeTraded = traded;
        rtn.VolumeCancelled = cancelled;
        rtn.TradeAmount = amount;
        rtn.OrderStatus = status;
        // Copies at most one byte less than the array holds; the zeroed last byte stays, so a
        // longer ID is cut but still terminated.
        std::strncpy(rtn.OrderSysID, sysID, sizeof rtn.OrderSysID - 1);
        api->OnRtnOrder(taskID, key, &rtn);
    }

    // Googletest builds a new fixture object for each test, so every test starts at this time
    // again.
    int64_t now = at(10, 15, 30);
    FakeSplitCaller caller;
    SliceEngineApiImpl *api = nullptr;
    MyMarketDataField trigger = quote();
};

} // namespace slicetest
