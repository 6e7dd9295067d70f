#pragma once
// The simulated enhanced market-data library object: one exchange's front.

#include "VaEMdApi.h"
#include "KplSimCore.h"
#include "LibLoop.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace kplemd {

using namespace VAEMDAPI;

class VaEMdApiImpl final : public VaEMdApi,
                           private kplsim::QuoteListener,
                           private kplsim::FrontListener {
public:
    VaEMdApiImpl() = default;

    void Release() override;
    int Init() override;
    void RegisterFront(const char *pszFrontAddress, char chExchangeID) override;
    void RegisterSpi(VaEMdSpi *pSpi) override;
    int SubscribeMarketData(const char *pszSecurityID) override;
    int UnSubscribeMarketData(const char *pszSecurityID) override;

private:
    ~VaEMdApiImpl() override = default;

    int subscription(const char *name, const char *id, bool on);
    void tryConnect();
    void dropConnection(int reason);
    void onQuote(const kplsim::Quote &quote) override;
    void onFrontState(const std::string &address, bool up) override;
    void flushQuotes();

    kplmdva::LibLoop loop_;
    std::atomic<VaEMdSpi *> spi_{nullptr};

    std::mutex mutex_;   // everything below
    std::string front_;
    char exchange_ = 0;
    bool inited_ = false;
    bool connected_ = false;
    bool released_ = false;
    std::set<std::string> subscribed_;   // security ids of the exchange
    std::unordered_map<std::string, kplsim::Quote> pending_;
    bool flushScheduled_ = false;
};

} // namespace kplemd
