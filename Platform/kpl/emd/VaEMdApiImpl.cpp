/*
 * Delivers quotes of the simulated broker to one client callback object in timed batches, keeping
 * the newest quote per subscribed security. Init attaches the object to the broker and starts loop
 * and link; subscriptions fill a set that onQuote filters by, and flushQuotes empties what has
 * gathered. mutex_ guards this state but is released before calling the broker or the client. A
 * lost connection clears the subscriptions, so the client has to subscribe again after it
 * reconnects.
 */
#include "VaEMdApiImpl.h"

#include "MdVaControl.h"
#include "MdVaRequests.h"
#include "TextField.h"

#include <cstring>

namespace kplemd {

namespace {
const char kLibrary[] = "enhanced";
} // namespace

// The claim lets one caller through, so a repeated or concurrent Release does nothing.
void VaEMdApiImpl::Release()
{
    if (!kplmdva::claimOnce(mutex_, released_))
        return;
    // The listener is detached before the shutdown, whose last step deletes the object the broker
    // would otherwise still point to.
    kplsim::Core::instance().removeQuoteListener(this);
    link_.shutDown([this] { delete this; });
}

// Sets its flags under the lock and does the rest outside it, because the broker's listeners take
// the same lock. A second call returns 0 without registering again.
int VaEMdApiImpl::Init()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            return VA_EMD_ERR_RELEASED;
        if (inited_)
            return 0;
        inited_ = true;
    }
    kplsim::Core::instance().addQuoteListener(this);
    // The loop is started ahead of the link, which was constructed on it.
    loop_.start();
    link_.start();
    return 0;
}

void VaEMdApiImpl::RegisterFront(const char *pszFrontAddress, char chExchangeID)
{
    int n = kplmdva::boundedLength(pszFrontAddress, 199);
    // Only Shanghai and Shenzhen have enhanced fronts; any other exchange,
    // like an address that does not fit, names no front.
    bool ok = n >= 0 && (chExchangeID == '1' || chExchangeID == '2');
    link_.setFront(ok ? std::string(pszFrontAddress, size_t(n)) : std::string());
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored even when the front was refused, since subscription and onQuote compare against this
    // code.
    exchange_ = chExchangeID;
}

void VaEMdApiImpl::RegisterSpi(VaEMdSpi *pSpi)
{
    spi_.store(pSpi);
}

void VaEMdApiImpl::connected()
{
    // Loaded once, so the pointer tested is the pointer called even if RegisterSpi runs meanwhile.
    if (auto *spi = spi_.load())
        spi->OnFrontConnected();
}

void VaEMdApiImpl::disconnected(int reason)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Both go together: quotes still waiting belong to subscriptions that no longer exist.
        subscribed_.clear();
        pending_.clear();
    }
    if (auto *spi = spi_.load())
        spi->OnFrontDisconnected(reason);
}

int VaEMdApiImpl::subscription(const char *name, const char *id, bool on)
{
    // A forced refusal comes before the checks below and is logged like any other result.
    if (int forced = kplmdva::takeForcedRefusal()) {
        kplmdva::logRequest(kLibrary, name, 0, forced, std::string());
        return forced;
    }
    int result = 0;
    int n = kplmdva::boundedLength(id, 30);
    std::string sec;
    // Null and empty ids give the null-argument code, over-long ones the bad-field code.
    if (!id)
        result = VA_EMD_ERR_NULL_ARG;
    else if (n <= 0)
        result = n < 0 ? VA_EMD_ERR_BAD_FIELD : VA_EMD_ERR_NULL_ARG;
    else {
        sec.assign(id, size_t(n));
        char exchange;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            exchange = exchange_;
        }
        // The broker is asked without our lock: its listeners take it.
        kplsim::SecurityRef ref;
        bool known = kplsim::Core::instance().security(sec, exchange, &ref);
        std::lock_guard<std::mutex> lock(mutex_);
        // Tested after retaking the lock, since the state may have changed during the broker call.
        // Unsubscribing skips the security check, and removing an id that was not subscribed still
        // returns 0.
        if (released_)
            result = VA_EMD_ERR_RELEASED;
        else if (!link_.connected())
            result = VA_EMD_ERR_NOT_CONNECTED;
        else if (on && !known)
            result = VA_EMD_ERR_UNKNOWN_SECURITY;
        else if (on)
            subscribed_.insert(sec);
        else
            subscribed_.erase(sec);
    }
    kplmdva::logRequest(kLibrary, name, 0, result, std::string());
    if (result == 0 && on) {
        kplsim::Quote q;
        char exchange;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            exchange = exchange_;
        }
        // The current quote goes out at once; later ones as they move.
        if (kplsim::Core::instance().quote(sec, exchange, &q))
            onQuote(q);
    }
    return result;
}

int VaEMdApiImpl::SubscribeMarketData(const char *id) { return subscription("SubscribeMarketData", id, true); }
int VaEMdApiImpl::UnSubscribeMarketData(const char *id) { return subscription("UnSubscribeMarketData", id, false); }

void VaEMdApiImpl::onQuote(const kplsim::Quote &quote)
{
    bool schedule = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_ || quote.exchange != exchange_ || subscribed_.empty())
            return;
        std::string id = kplmdva::text(quote.securityId);
        if (!subscribed_.count(id))
            return;
        // Overwrites a waiting quote: if prices 10.01 and 10.02 arrive before the flush, the
        // client sees 10.02 alone.
        pending_[id] = quote;
        // One flush is outstanding at a time, however many quotes arrive.
        if (!flushScheduled_) {
            flushScheduled_ = true;
            schedule = true;
        }
    }
    if (schedule)
        loop_.postDelayed(kplmdva::MdVaControl::publishInterval(), [this] { flushQuotes(); });
}

void VaEMdApiImpl::flushQuotes()
{
    std::unordered_map<std::string, kplsim::Quote> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
        // Cleared in the same lock as the swap, so a quote arriving afterwards schedules its own
        // flush.
        flushScheduled_ = false;
    }
    // Without a callback object the batch is dropped.
    VaEMdSpi *spi = spi_.load();
    if (!spi)
        return;
    for (const auto &entry : batch) {
        const kplsim::Quote &q = entry.second;
        VaEnhancedMarketDataField f;
        std::memset(&f, 0, sizeof f);
        kplmdva::put(f.SecurityID, entry.first);
        f.ExchangeID = q.exchange;
        f.Volume = q.volume;
        f.Turnover = q.turnover;
        f.LastPrice = q.lastPrice;
        f.BidPrice1 = q.bidPrice[0];
        f.AskPrice1 = q.askPrice[0];
        f.BidVolume1 = q.bidVolume[0];
        f.AskVolume1 = q.askVolume[0];
        int s = q.updateMs / 1000;
        // Packs the time as HHMMSSmmm: 34215678 ms gives s = 34215, that is 9:30:15, so 93015 *
        // 1000 + 678 = 93015678.
        f.UpdateTime = ((s / 3600) * 10000 + ((s / 60) % 60) * 100 + s % 60) * 1000 + q.updateMs % 1000;
        spi->OnRtnEnhancedMarketData(&f);
    }
}

} // namespace kplemd

namespace VAEMDAPI {

VaEMdApi *VaEMdApi::CreateVaEMdApi()
{
    return new kplemd::VaEMdApiImpl();
}

const char *VaEMdApi::GetApiVersion()
{
    return "VaEMdApi_v1.0.0_20261216";
}

const char *VaEMdApi::GetErrorText(int nCode)
{
    // Built on the first call and shared by later ones.
    static const kplmdva::ErrorTexts texts({"成功", "快速行情前置未连接", "请求被拒绝", "证券代码超长或未以空字符结尾",
                                            "证券代码为空", "接口对象已释放", "证券代码不存在"},
                                           "请求被拒绝");
    return texts.text(nCode);
}

} // namespace VAEMDAPI
