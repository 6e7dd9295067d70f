#include "VaEMdApiImpl.h"

#include "MdVaControl.h"
#include "MdVaRequests.h"
#include "TextField.h"

#include <cstring>

namespace kplemd {

namespace {
const int kReasonFrontLost = 0x1001;
const char kLibrary[] = "enhanced";
} // namespace

void VaEMdApiImpl::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            return;
        released_ = true;
    }
    auto &core = kplsim::Core::instance();
    core.removeQuoteListener(this);
    core.removeFrontListener(this);
    loop_.stopThen([this] { delete this; });
}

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
    auto &core = kplsim::Core::instance();
    core.addFrontListener(this);
    core.addQuoteListener(this);
    loop_.start();
    loop_.post([this] { tryConnect(); });
    return 0;
}

void VaEMdApiImpl::RegisterFront(const char *pszFrontAddress, char chExchangeID)
{
    int n = kplmdva::boundedLength(pszFrontAddress, 199);
    std::lock_guard<std::mutex> lock(mutex_);
    front_ = n < 0 ? std::string() : std::string(pszFrontAddress, size_t(n));
    exchange_ = chExchangeID;
}

void VaEMdApiImpl::RegisterSpi(VaEMdSpi *pSpi)
{
    spi_.store(pSpi);
}

void VaEMdApiImpl::tryConnect()
{
    std::string front;
    char exchange;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (connected_ || released_)
            return;
        front = front_;
        exchange = exchange_;
    }
    auto &core = kplsim::Core::instance();
    // Only Shanghai and Shenzhen have enhanced fronts.
    bool ok = (exchange == '1' || exchange == '2') && !front.empty() &&
              core.frontExists(front, kplsim::FrontKind::Enhanced) && core.frontUp(front);
    if (!ok) {
        loop_.postDelayed(kplmdva::MdVaControl::reconnectInterval(), [this] { tryConnect(); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = true;
    }
    if (auto *spi = spi_.load())
        spi->OnFrontConnected();
}

void VaEMdApiImpl::dropConnection(int reason)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!connected_)
            return;
        connected_ = false;
        subscribed_.clear();
        pending_.clear();
    }
    if (auto *spi = spi_.load())
        spi->OnFrontDisconnected(reason);
    loop_.postDelayed(kplmdva::MdVaControl::reconnectInterval(), [this] { tryConnect(); });
}

void VaEMdApiImpl::onFrontState(const std::string &address, bool up)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (address != front_)
            return;
    }
    if (up)
        loop_.post([this] { tryConnect(); });
    else
        loop_.post([this] { dropConnection(kReasonFrontLost); });
}

int VaEMdApiImpl::subscription(const char *name, const char *id, bool on)
{
    if (int forced = kplmdva::takeForcedRefusal()) {
        kplmdva::logRequest(kLibrary, name, 0, forced, std::string());
        return forced;
    }
    int result = 0;
    int n = kplmdva::boundedLength(id, 30);
    std::string sec;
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
        if (released_)
            result = VA_EMD_ERR_RELEASED;
        else if (!connected_)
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
        if (!connected_ || released_ || quote.exchange != exchange_)
            return;
        std::string id = kplmdva::text(quote.securityId);
        if (!subscribed_.count(id))
            return;
        pending_[id] = quote;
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
        flushScheduled_ = false;
    }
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
    static const std::string texts[] = {
        kplmdva::toGbk("成功"),
        kplmdva::toGbk("快速行情前置未连接"),
        kplmdva::toGbk("请求被拒绝"),
        kplmdva::toGbk("证券代码超长或未以空字符结尾"),
        kplmdva::toGbk("证券代码为空"),
        kplmdva::toGbk("接口对象已释放"),
        kplmdva::toGbk("证券代码不存在"),
    };
    if (nCode <= 0 && nCode >= -6)
        return texts[-nCode].c_str();
    return texts[2].c_str();
}

} // namespace VAEMDAPI
