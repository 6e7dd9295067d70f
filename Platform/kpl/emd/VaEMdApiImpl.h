/*
 * Declares the object behind the enhanced market-data interface: client calls change state under
 * one mutex, link events reach it through two lambdas, and broker quotes come in through a
 * privately inherited listener.
 */
#pragma once
// The simulated enhanced market-data library object: one exchange's front.

#include "VaEMdApi.h"
#include "KplSimCore.h"
#include "FrontLink.h"
#include "LibLoop.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace kplemd {

using namespace VAEMDAPI;

class VaEMdApiImpl final : public VaEMdApi, private kplsim::QuoteListener {
public:
    VaEMdApiImpl() = default;

    void Release() override;
    int Init() override;
    void RegisterFront(const char *pszFrontAddress, char chExchangeID) override;
    void RegisterSpi(VaEMdSpi *pSpi) override;
    int SubscribeMarketData(const char *pszSecurityID) override;
    int UnSubscribeMarketData(const char *pszSecurityID) override;

private:
    // Private, so outside code cannot delete the object; Release ends its life.
    ~VaEMdApiImpl() override = default;

    int subscription(const char *name, const char *id, bool on);
    void connected();
    void disconnected(int reason);
    void onQuote(const kplsim::Quote &quote) override;
    void flushQuotes();

    kplmdva::LibLoop loop_;
    // Declared after loop_ because members are constructed in declaration order and this one takes
    // the loop.
    kplmdva::FrontLink link_{loop_, kplsim::FrontKind::Enhanced, [this] { connected(); },
                             [this](int reason) { disconnected(reason); }};
    std::atomic<VaEMdSpi *> spi_{nullptr};

    // Guards the state below; never held while calling the broker.
    std::mutex mutex_;
    char exchange_ = 0;
    bool inited_ = false;
    bool released_ = false;
    std::set<std::string> subscribed_;   // security ids of the exchange
    // Newest undelivered quote per security id, swapped out whole by flushQuotes.
    std::unordered_map<std::string, kplsim::Quote> pending_;
    // True from the moment a flush is posted until it takes the batch.
    bool flushScheduled_ = false;
};

} // namespace kplemd
