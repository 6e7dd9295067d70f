#pragma once
// The simulated value-added query library object.

#include "LZValueAddProApi.h"
#include "KplSimCore.h"
#include "FrontLink.h"
#include "LibLoop.h"

#include <QJsonObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kplva {

using namespace LZVALUEADDPROAPI;

// What an answer needs to know of the session when it runs.
struct SessionView {
    bool loggedIn = false;
    std::string userId;
    std::string investorId;
    kplsim::AccountKind kind = kplsim::AccountKind::Stock;
    std::vector<std::string> nodeIds;
};

class VaApiImpl final : public CLZValueAddProApi,
                        private kplsim::AccountListener,
                        private kplsim::QuoteListener {
public:
    VaApiImpl() = default;

    void Release() override;
    int Init(bool bAutoReconnect) override;
    void RegisterFront(const char *pszHost, int nPort) override;
    void RegisterSpi(CLZValueAddProSpi *pSpi) override;
    int ReqUserLogin(CLZVDReqUserLoginField *pReq, int nRequestID) override;
    int ReqUserLogout(CLZVDReqUserLogoutField *pReq, int nRequestID) override;

    int ReqQryNexarityLoginRecord(CLZVDReqQryNexarityLoginRecordField *pReq, int nRequestID) override;
    int ReqQryInvestor(CLZVDQryInvestorField *pReq, int nRequestID) override;
    int ReqQryOrderAction(CLZVDQryOrderActionField *pReq, int nRequestID) override;
    int ReqQryVATradingAccount(CLZVDQryTradingAccountField *pReq, int nRequestID) override;
    int ReqInquiryHisShareProfit(CLZVDReqQryHisShareProfitField *pReq, int nRequestID) override;
    int ReqInquiryHistoryCapital(CLZVDReqQryHistoryCapitalField *pReq, int nRequestID) override;
    int ReqInquiryHistoryDelivery(CLZVDReqQryHistoryDeliveryField *pReq, int nRequestID) override;
    int ReqInquiryHistoryFundDetail(CLZVDReqQryHistoryFundDetailField *pReq, int nRequestID) override;
    int ReqInquiryHistoryHold(CLZVDReqQryHistoryHoldField *pReq, int nRequestID) override;
    int ReqInquiryHistoryOrderEX(CLZVDReqQryHistoryOrderEXField *pReq, int nRequestID) override;
    int ReqInquiryHistoryTradeEX(CLZVDReqQryHistoryTradeEXField *pReq, int nRequestID) override;
    int ReqSubRtnPosition(int nRequestID) override;
    int ReqUnSubRtnPosition(int nRequestID) override;
    int ReqSubRtnTradingAccount(int nRequestID) override;
    int ReqUnSubRtnTradingAccount(int nRequestID) override;
    int ReqCreditQryInvestor(CLZVDCreditQryInvestorField *pReq, int nRequestID) override;
    int ReqCreditQryVATradingAccount(CLZVDCreditQryTradingAccountField *pReq, int nRequestID) override;
    int ReqCreditQryOrderAction(CLZVDCreditQryOrderActionField *pReq, int nRequestID) override;
    int ReqCreditInquiryHisShareProfit(CLZVDCreditQryHisShareProfitField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryCapital(CLZVDCreditQryHistoryCapitalField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryDelivery(CLZVDCreditQryHistoryDeliveryField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryFundDetail(CLZVDCreditQryHistoryFundDetailField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryHold(CLZVDCreditQryHistoryHoldField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryOrderEX(CLZVDCreditQryHistoryOrderEXField *pReq, int nRequestID) override;
    int ReqCreditInquiryHistoryTradeEX(CLZVDCreditQryHistoryTradeEXField *pReq, int nRequestID) override;
    int ReqQryCreditHistoryDebtInfo(CLZVDCreditQryHistoryDebtInfoField *pReq, int nRequestID) override;
    int ReqCreditSubRtnPosition(int nRequestID) override;
    int ReqCreditUnSubRtnPosition(int nRequestID) override;
    int ReqCreditSubRtnTradingAccount(int nRequestID) override;
    int ReqCreditUnSubRtnTradingAccount(int nRequestID) override;
    int ReqSubInvestorRealTimeCreditInfo(int nRequestID) override;
    int ReqUnSubInvestorRealTimeCreditInfo(int nRequestID) override;
    int SubscribeFundsFlowMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribeFundsFlowMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int ReqInquiryDividendData(CLZVDQryDividendInfoField *pReq, int nRequestID) override;
    int ReqInquiryEquityStructureData(CLZVDQryEquityStructureInfoField *pReq, int nRequestID) override;
    int ReqInquiryStockDayQuotation(CLZVDReqQryStockDayQuotationField *pReq, int nRequestID) override;
    int ReqInquiryBondDayQuotation(CLZVDQryBondDayQuotationField *pReq, int nRequestID) override;
    int ReqQryInvestorNodePosStock(CLZVDQryInvestorNodePosStockField *pReq, int nRequestID) override;
    int ReqQryInvestorNodePosCredit(CLZVDQryInvestorNodePosCreditField *pReq, int nRequestID) override;
    int ReqQryHKshareEvent(CLZVDQryHKshareEventField *pReq, int nRequestID) override;

private:
    ~VaApiImpl() override = default;

    // Which account kinds a query serves.
    enum class Serves { Stock, Credit, Both };
    // The pushes a session can subscribe.
    enum Push { PositionPush, CapitalPush, CreditInfoPush, PushCount };

    // Checks the common refusals and, when the request may go on, logs it
    // and posts answer(session) to the library thread. Returns the result.
    int submit(const char *name, int requestId, int check,
               std::function<void(const SessionView &)> answer);
    int subscribePush(const char *name, int requestId, Push push, bool on, Serves serves,
                      void (CLZValueAddProSpi::*rsp)(CLZVDRspInfoField *, int, bool));
    int fundsFlow(const char *name, char *ids[], int count, char exchange, bool on);
    SessionView session() const;
    // The error an answer carries for this session and query (0: none).
    static int refusalFor(const SessionView &s, Serves serves, CLZVDRspInfoField &rsp);

    // A query answered as one list (last flag on the final record) from
    // what build(session) returns.
    template <class Rec, class Build>
    int listQuery(const char *name, int requestId, int check, Serves serves,
                  void (CLZValueAddProSpi::*answer)(Rec *, CLZVDRspInfoField *, int, bool), Build build);
    // Hands body the callback of a session allowed the query; a refused
    // session gets the refusal as its only answer.
    template <class Rec, class Deliver, class Body>
    void answerOrRefuse(const SessionView &s, Serves serves, const Deliver &deliver, Body body);
    template <class Req, class Rec, class Deliver>
    int history(const char *name, Req *p, int requestId, Serves serves, const char *section,
                const char *dateField, bool bySecurity, Deliver deliver);
    template <class Req, class Rec, class Deliver>
    int reference(const char *name, Req *p, int requestId, const char *section,
                  const char *dateField, Deliver deliver);

    void connected();
    void disconnected(int reason);
    void onAccountChanged(const std::string &investorId, kplsim::AccountChange what) override;
    void onQuote(const kplsim::Quote &quote) override;
    void pushPositions(const SessionView &s);
    void pushCapital(const SessionView &s);
    void pushCreditInfo(const SessionView &s);

    kplmdva::LibLoop loop_;
    kplmdva::FrontLink link_{loop_, kplsim::FrontKind::ValueAdded, [this] { connected(); },
                             [this](int reason) { disconnected(reason); }};
    std::atomic<CLZValueAddProSpi *> spi_{nullptr};

    // Guards the state below. Never held while calling the broker: the
    // broker calls our listeners with its own locks held.
    mutable std::mutex mutex_;
    bool inited_ = false;
    bool released_ = false;
    SessionView session_;
    bool pushes_[PushCount] = {};
    std::set<std::string> fundsFlow_;   // keys "id_exchange"
};

} // namespace kplva
