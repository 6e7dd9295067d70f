/*
 * Turns each overridden callback of the option library into one entry of a Log: the callback's
 * name, its record, the error info, the request id and the last flag. Answers without a last flag
 * of their own are entered as last, because one callback is the whole answer. Order and trade
 * returns come without a request id or error info, so they are entered with id 0 and a null error.
 */
#pragma once
// The option trader library's callbacks, each into a Log.

#include "MiruSPTraderApi.h"
#include "trader_test_support.h"

namespace MIRUSPAPI {
class OptionRecorder : public CMIRUMkplSPTraderSpi {
public:
    using Log = tradertest::Log;
    explicit OptionRecorder(Log& log) : m_log(log) {}
    void OnFrontConnected() override { m_log.mark("OnFrontConnected"); }
    void OnRspUserLogin(CMIRUMkplSPRspUserLoginField* p, CMIRUMkplSPRspInfoField* e, int id, bool last) override
    {
        m_log.add("OnRspUserLogin", p, e, id, last);
    }
    void OnRspOrderInsert(CMIRUMkplSPInputOrderField* p, CMIRUMkplSPRspInfoField* e, int id) override
    {
        m_log.add("OnRspOrderInsert", p, e, id, true);
    }
    void OnRtnOrder(CMIRUMkplSPOrderField* p) override { m_log.add("OnRtnOrder", p, nullptr, 0, true); }
    void OnRtnTrade(CMIRUMkplSPTradeField* p) override { m_log.add("OnRtnTrade", p, nullptr, 0, true); }
    void OnRspQrySecurity(CMIRUMkplSPSecurityField* p, CMIRUMkplSPRspInfoField* e, int id, bool last) override
    {
        m_log.add("OnRspQrySecurity", p, e, id, last);
    }
    void OnRspQryPosition(CMIRUMkplSPPositionField* p, CMIRUMkplSPRspInfoField* e, int id, bool last) override
    {
        m_log.add("OnRspQryPosition", p, e, id, last);
    }
    void OnRspQryTradingAccount(CMIRUMkplSPTradingAccountField* p, CMIRUMkplSPRspInfoField* e, int id,
                                bool last) override
    {
        m_log.add("OnRspQryTradingAccount", p, e, id, last);
    }
    void OnRspExerciseInsert(CMIRUMkplSPInputExerciseField* p, CMIRUMkplSPRspInfoField* e, int id) override
    {
        m_log.add("OnRspExerciseInsert", p, e, id, true);
    }

private:
    // Held by reference and not owned: the Log must be built before the recorder and outlive the
    // last callback delivered to it.
    Log& m_log;
};
} // namespace MIRUSPAPI
