#pragma once
// The simulated level-1 market-data library object.

#include "MiruLev1Api.h"
#include "KplSimCore.h"
#include "FrontLink.h"
#include "LibLoop.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace kplmd {

using namespace MIRULEV1API;

class XMdApiImpl final : public CMIRUMkplXMdApi, private kplsim::QuoteListener {
public:
    XMdApiImpl();

    void Release() override;
    void Init(const char *pszParam) override;
    const char *GetTradingDay() override;
    void RegisterFront(const char *pszFrontAddress) override;
    void RegisterSpi(CMIRUMkplXMdSpi *pSpi) override;
    int ReqGetConnectionInfo(int nRequestID) override;
    int ReqUserLogin(CMIRUMkplReqUserLoginField *pReqUserLogin, int nRequestID) override;
    int ReqUserLogout(CMIRUMkplUserLogoutField *pUserLogout, int nRequestID) override;
    int SubscribeMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribeMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int SubscribePHMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribePHMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int SubscribeSimplifyMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribeSimplifyMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int SubscribeIOPV(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribeIOPV(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int ReqInquiryMarketDataMirror(CMIRUMkplInquiryMarketDataField *pInquiry, int nRequestID) override;
    int SubscribeSPMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;
    int UnSubscribeSPMarketData(char *ppSecurityID[], int nCount, char chExchangeID) override;

private:
    ~XMdApiImpl() override;

    // Kinds of subscription, one book each.
    enum Book { Full, Simplified, AfterHours, Iopv, Option, BookCount };

    int subscribe(Book book, bool on, char *ids[], int count, char exchange);
    // Common refusals of a request; 0 when it may go on.
    int admit(const char *name, int requestId);
    // Refusal for the state of the object and its session; 0 when none.
    int sessionRefusal(bool needLogin) const;
    void record(const char *name, int requestId, int result);

    void connected();
    void disconnected(int reason);
    void onQuote(const kplsim::Quote &quote) override;
    void flushQuotes();
    void publish(const kplsim::Quote &quote);
    void fillFull(const kplsim::Quote &q, CMIRUMkplMarketDataField &f);
    const std::string &gbkName(const std::string &id, char exchange);

    kplmdva::LibLoop loop_;
    kplmdva::FrontLink link_{loop_, kplsim::FrontKind::Level1, [this] { connected(); },
                             [this](int reason) { disconnected(reason); }};
    std::atomic<CMIRUMkplXMdSpi *> spi_{nullptr};

    // Guards the state below. Never held while calling the broker: the
    // broker calls our listeners with its own locks held.
    mutable std::mutex mutex_;
    bool inited_ = false;
    bool loggedIn_ = false;
    bool released_ = false;
    std::string user_;
    int sessionId_ = 0;
    std::set<std::string> books_[BookCount];   // keys "id_exchange"
    std::unordered_map<std::string, kplsim::Quote> pending_;
    bool flushScheduled_ = false;
    // Library thread only (no lock): GBK security names by key.
    std::unordered_map<std::string, std::string> names_;
    char tradingDay_[9] = {};   // set by the constructor, read-only after
};

} // namespace kplmd
