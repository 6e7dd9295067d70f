/*
 * Opens sessions of the stock library against the simulated broker and turns its asynchronous
 * answers into return values. A test goes through open(), which starts the connection, then
 * login(), which waits for it, and from there to order() or the queries; request ids come from one
 * shared counter and match each answer to its call. order() returns as soon as the request is
 * sent, while login() and the queries wait for their answers. Sessions still listed in m_apis are
 * released at teardown.
 */
#pragma once
// The fixture of the stock trader library tests: a broker reset to the small
// fixture, a flow folder of its own, and helpers that open sessions, log in,
// send orders and query.

#include "MiruStockTraderApi.h"
#include "trader_test_support.h"

#include <algorithm>

namespace MIRUSTOCKAPI {
#define LAN_RECORDER_STOCK
#include "trader_recorder.inc"
#undef LAN_RECORDER_STOCK
}

namespace tradertest {

using namespace MIRUSTOCKAPI;

class StockTrader : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetBroker();
        ASSERT_TRUE(m_flow.isValid());
    }
    void TearDown() override
    {
        for (CMIRUMkplTraderApi* api : m_apis)
            api->Release();
    }

    CMIRUMkplTraderApi* open(Log& log, Recorder& spi, const char* front = kStockFront, int flowMode = 2,
                             const QString& flow = QString())
    {
        const QByteArray dir = (flow.isEmpty() ? m_flow.path() : flow).toLocal8Bit();
        CMIRUMkplTraderApi* api = CMIRUMkplTraderApi::CreateMkplTraderApi(dir.constData(), true, '0', "", false);
        // Spi, front and flow modes are all set before Init, which starts the connection; from
        // then on callbacks may arrive on the library's thread.
        api->RegisterSpi(&spi);
        api->RegisterFront(front);
        api->SetPrivateFlowMode(flowMode);
        api->SetPublicFlowMode(2);
        api->Init();
        m_apis.push_back(api);
        (void)log;
        return api;
    }

    void release(CMIRUMkplTraderApi* api)
    {
        // Dropped from the list first, so that TearDown doesn't release the same session a second
        // time.
        m_apis.erase(std::remove(m_apis.begin(), m_apis.end(), api), m_apis.end());
        api->Release();
    }

    Ev login(CMIRUMkplTraderApi* api, Log& log, const char* user, const char* pw)
    {
        // Counts connects since the log began, so after a reconnect the first one already
        // satisfies it; such a test has to wait for the second connect itself.
        EXPECT_TRUE(log.waitCount("OnFrontConnected", 1));
        CMIRUMkplReqUserLoginField req{};
        fill(req.LogInAccount, user);
        fill(req.Password, pw);
        fill(req.UserProductInfo, "RVLOA1.1");
        req.LogInAccountType = '0';
        req.AuthMode = '0';
        const int id = ++m_req;
        EXPECT_EQ(0, api->ReqUserLogin(&req, id));
        EXPECT_TRUE(log.waitAnswer(id));
        return log.forRequest(id).back();
    }

    int order(CMIRUMkplTraderApi* api, const char* sec, char ex, const char* shareholder, char dir, double price,
              int volume, int orderRef = 0, const char* investor = "910001")
    {
        // Reference 0 means take the next one from m_ref; a test that looks the order up later
        // passes its own.
        auto o = limitOrder<CMIRUMkplInputOrderField>(sec, ex, shareholder, dir, price, volume,
                                                      orderRef ? orderRef : ++m_ref);
        fill(o.InvestorID, investor);
        fill(o.SInfo, "17");
        const int id = ++m_req;
        EXPECT_EQ(0, api->ReqOrderInsert(&o, id));
        return id;
    }

    template <class Qry, class Rec>
    std::vector<Rec> query(Log& log, int (CMIRUMkplTraderApi::*fn)(Qry*, int), CMIRUMkplTraderApi* api,
                           const char* name)
    {
        return queryRecords<Rec>(log, api, fn, ++m_req, name);
    }

    CMIRUMkplTradingAccountField account(CMIRUMkplTraderApi* api, Log& log)
    {
        auto v = query<CMIRUMkplQryTradingAccountField, CMIRUMkplTradingAccountField>(
            log, &CMIRUMkplTraderApi::ReqQryTradingAccount, api, "OnRspQryTradingAccount");
        EXPECT_EQ(1u, v.size());
        return v.empty() ? CMIRUMkplTradingAccountField{} : v[0];
    }

    CMIRUMkplPositionField position(CMIRUMkplTraderApi* api, Log& log, const char* sec)
    {
        for (const auto& p : query<CMIRUMkplQryPositionField, CMIRUMkplPositionField>(
                 log, &CMIRUMkplTraderApi::ReqQryPosition, api, "OnRspQryPosition"))
            if (kplsim::text(p.SecurityID) == sec)
                return p;
        return CMIRUMkplPositionField{};
    }

    // The session most tests run on: the stock user on its own node.
    void logInDefault()
    {
        api = open(log, spi);
        ASSERT_TRUE(login(api, log, "910001", "pass01").hasRecord);
    }

    QTemporaryDir m_flow;
    std::vector<CMIRUMkplTraderApi*> m_apis;
    // A request id chosen by hand must stay clear of the values this counter reaches on the same
    // log, or forRequest mixes two requests.
    int m_req = 0;
    int m_ref = 0;
    Log log;
    // Built from log, so it has to be declared after it.
    Recorder spi{log};
    CMIRUMkplTraderApi* api = nullptr;
};

} // namespace tradertest
