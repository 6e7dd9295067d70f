#include "XMdApiImpl.h"

#include "MdVaControl.h"
#include "MdVaRequests.h"
#include "TextField.h"

#include <cstdio>
#include <cstring>

namespace kplmd {

using kplmdva::put;
using kplmdva::text;

namespace {

const char kLibrary[] = "level1";

std::string keyOf(const std::string &id, char exchange)
{
    std::string key = id;
    key += '_';
    key += exchange;
    return key;
}

bool validExchange(char c) { return c >= '1' && c <= '4'; }

void fillRsp(CMIRUMkplRspInfoField &rsp, int id, const char *utf8)
{
    std::memset(&rsp, 0, sizeof rsp);
    rsp.ErrorID = id;
    put(rsp.ErrorMsg, kplmdva::toGbk(utf8));
}

void timeText(int ms, char (&out)[9], int32_t &millis)
{
    put(out, kplmdva::clockText(ms));
    millis = ms % 1000;
}

} // namespace

XMdApiImpl::XMdApiImpl()
{
    put(tradingDay_, kplsim::Core::instance().tradingDay());
}

XMdApiImpl::~XMdApiImpl() = default;

void XMdApiImpl::Release()
{
    if (!kplmdva::claimOnce(mutex_, released_))
        return;
    kplsim::Core::instance().removeQuoteListener(this);
    link_.shutDown([this] { delete this; });
}

void XMdApiImpl::Init(const char *)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (inited_ || released_)
            return;
        inited_ = true;
    }
    kplsim::Core::instance().addQuoteListener(this);
    loop_.start();
    link_.start();
}

const char *XMdApiImpl::GetTradingDay()
{
    return tradingDay_;
}

void XMdApiImpl::RegisterFront(const char *pszFrontAddress)
{
    int n = kplmdva::boundedLength(pszFrontAddress, 199);
    // An address that does not fit names no front.
    link_.setFront(n < 0 ? std::string() : std::string(pszFrontAddress, size_t(n)));
}

void XMdApiImpl::RegisterSpi(CMIRUMkplXMdSpi *pSpi)
{
    spi_.store(pSpi);
}

void XMdApiImpl::connected()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++sessionId_;
    }
    if (auto *spi = spi_.load())
        spi->OnFrontConnected();
}

void XMdApiImpl::disconnected(int reason)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loggedIn_ = false;
        user_.clear();
        for (auto &book : books_)
            book.clear();
        pending_.clear();
    }
    if (auto *spi = spi_.load())
        spi->OnFrontDisconnected(reason);
}

int XMdApiImpl::sessionRefusal(bool needLogin) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_)
        return MIRU_LEV1_ERR_RELEASED;
    if (!link_.connected())
        return MIRU_LEV1_ERR_NOT_CONNECTED;
    if (needLogin && !loggedIn_)
        return MIRU_LEV1_ERR_NOT_LOGGED_IN;
    return 0;
}

int XMdApiImpl::admit(const char *name, int requestId)
{
    int forced = kplmdva::takeForcedRefusal();
    if (forced < 0) {
        record(name, requestId, forced);
        return forced;
    }
    return 0;
}

void XMdApiImpl::record(const char *name, int requestId, int result)
{
    std::string user;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        user = user_;
    }
    kplmdva::logRequest(kLibrary, name, requestId, result, user);
}

int XMdApiImpl::ReqGetConnectionInfo(int nRequestID)
{
    if (int r = admit("ReqGetConnectionInfo", nRequestID))
        return r;
    std::string front = link_.front();
    int result = sessionRefusal(false);
    int session = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session = sessionId_;
    }
    record("ReqGetConnectionInfo", nRequestID, result);
    if (result)
        return result;
    kplmdva::postAnswer(loop_, link_.sameConnection([this, front, session, nRequestID] {
        CMIRUMkplConnectionInfoField info{};
        put(info.FrontAddress, front);
        info.FrontID = 1;
        info.SessionID = session;
        CMIRUMkplRspInfoField rsp;
        fillRsp(rsp, MIRU_LEV1_RSP_OK, "");
        if (auto *spi = spi_.load())
            spi->OnRspGetConnectionInfo(&info, &rsp, nRequestID, true);
    }));
    return 0;
}

int XMdApiImpl::ReqUserLogin(CMIRUMkplReqUserLoginField *p, int nRequestID)
{
    if (int r = admit("ReqUserLogin", nRequestID))
        return r;
    int result = 0;
    if (!p)
        result = MIRU_LEV1_ERR_NULL_ARG;
    else if (!kplmdva::terminated(p->UserID) || !kplmdva::terminated(p->Password) ||
             !kplmdva::terminated(p->ProductInfo) || !kplmdva::terminated(p->TerminalInfo))
        result = MIRU_LEV1_ERR_BAD_FIELD;
    else
        result = sessionRefusal(false);
    // The log names the request only: never the login record or password.
    record("ReqUserLogin", nRequestID, result);
    if (result)
        return result;
    std::string user = text(p->UserID);
    std::string password = text(p->Password);
    kplmdva::postAnswer(loop_, link_.sameConnection([this, user, password, nRequestID] {
        CMIRUMkplRspInfoField rsp;
        fillRsp(rsp, MIRU_LEV1_RSP_OK, "");
        kplsim::AccountView account;
        auto &core = kplsim::Core::instance();
        bool known = !user.empty() && core.accountByUser(user, &account);
        bool already = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            already = loggedIn_;
        }
        if (already) {
            fillRsp(rsp, MIRU_LEV1_RSP_ALREADY_LOGGED_IN, "重复登录：该连接已登录");
        } else if (!known) {
            fillRsp(rsp, MIRU_LEV1_RSP_BAD_LOGIN, "用户名或密码错误");
        } else if (!password.empty()) {
            // Quotes need no trading secret; when one is given it must match.
            kplsim::LoginCheck check = core.checkLogin(user, password, account.kind);
            if (check.errorId != 0)
                fillRsp(rsp, MIRU_LEV1_RSP_BAD_LOGIN, "用户名或密码错误");
        }
        CMIRUMkplRspUserLoginField login{};
        bool ok = rsp.ErrorID == MIRU_LEV1_RSP_OK;
        if (ok) {
            std::string day = core.tradingDay();
            std::lock_guard<std::mutex> lock(mutex_);
            loggedIn_ = true;
            user_ = user;
            put(login.TradingDay, day);
            put(login.UserID, user);
            put(login.SystemName, "KPL-L1");
            login.FrontID = 1;
            login.SessionID = sessionId_;
            int ms = kplmdva::nowMsOfDay();
            int32_t millis = 0;
            timeText(ms, login.LoginTime, millis);
        }
        if (auto *spi = spi_.load())
            spi->OnRspUserLogin(ok ? &login : nullptr, &rsp, nRequestID, true);
    }));
    return 0;
}

int XMdApiImpl::ReqUserLogout(CMIRUMkplUserLogoutField *p, int nRequestID)
{
    if (int r = admit("ReqUserLogout", nRequestID))
        return r;
    int result = 0;
    if (!p)
        result = MIRU_LEV1_ERR_NULL_ARG;
    else if (!kplmdva::terminated(p->UserID))
        result = MIRU_LEV1_ERR_BAD_FIELD;
    else
        result = sessionRefusal(true);
    record("ReqUserLogout", nRequestID, result);
    if (result)
        return result;
    CMIRUMkplUserLogoutField copy = *p;
    kplmdva::postAnswer(loop_, link_.sameConnection([this, copy, nRequestID]() mutable {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            loggedIn_ = false;
            user_.clear();
            for (auto &book : books_)
                book.clear();
        }
        CMIRUMkplRspInfoField rsp;
        fillRsp(rsp, MIRU_LEV1_RSP_OK, "");
        if (auto *spi = spi_.load())
            spi->OnRspUserLogout(&copy, &rsp, nRequestID, true);
    }));
    return 0;
}

int XMdApiImpl::subscribe(Book book, bool on, char *ids[], int count, char exchange)
{
    static const char *const names[2][BookCount] = {
        {"UnSubscribeMarketData", "UnSubscribeSimplifyMarketData", "UnSubscribePHMarketData",
         "UnSubscribeIOPV", "UnSubscribeSPMarketData"},
        {"SubscribeMarketData", "SubscribeSimplifyMarketData", "SubscribePHMarketData",
         "SubscribeIOPV", "SubscribeSPMarketData"}};
    const char *name = names[on ? 1 : 0][book];
    if (int r = admit(name, 0))
        return r;
    int result = 0;
    std::vector<std::string> list;
    if (!ids || count <= 0 || count > 10000) {
        result = MIRU_LEV1_ERR_NULL_ARG;
    } else if (!validExchange(exchange)) {
        result = MIRU_LEV1_ERR_BAD_FIELD;
    } else {
        list.reserve(size_t(count));
        for (int i = 0; i < count && result == 0; ++i) {
            int n = kplmdva::boundedLength(ids[i], 30);
            if (n <= 0)
                result = n < 0 ? MIRU_LEV1_ERR_BAD_FIELD : MIRU_LEV1_ERR_NULL_ARG;
            else
                list.emplace_back(ids[i], size_t(n));
        }
    }
    if (result == 0)
        result = sessionRefusal(true);
    record(name, 0, result);
    if (result)
        return result;

    kplmdva::postAnswer(loop_, link_.sameConnection([this, book, on, list, exchange] {
        auto &core = kplsim::Core::instance();
        std::vector<kplsim::Quote> first;
        for (size_t i = 0; i < list.size(); ++i) {
            CMIRUMkplSpecificSecurityField sec{};
            sec.ExchangeID = exchange;
            put(sec.SecurityID, list[i]);
            CMIRUMkplRspInfoField rsp;
            fillRsp(rsp, MIRU_LEV1_RSP_OK, "");
            kplsim::SecurityRef ref;
            bool known = core.security(list[i], exchange, &ref);
            std::string key = keyOf(list[i], exchange);
            if (on && !known) {
                fillRsp(rsp, MIRU_LEV1_RSP_UNKNOWN_SECURITY, "证券代码不存在");
            } else if (on && book == Option && !ref.isOption) {
                fillRsp(rsp, MIRU_LEV1_RSP_UNKNOWN_SECURITY, "该证券不是期权合约");
            } else {
                kplsim::Quote q;
                if (on && core.quote(list[i], exchange, &q))
                    first.push_back(q);
                std::lock_guard<std::mutex> lock(mutex_);
                if (on)
                    books_[book].insert(key);
                else
                    books_[book].erase(key);
            }
            bool last = i + 1 == list.size();
            if (auto *spi = spi_.load()) {
                switch (book) {
                case Full: on ? spi->OnRspSubMarketData(&sec, &rsp, last) : spi->OnRspUnSubMarketData(&sec, &rsp, last); break;
                case Simplified: on ? spi->OnRspSubSimplifyMarketData(&sec, &rsp, last) : spi->OnRspUnSubSimplifyMarketData(&sec, &rsp, last); break;
                case AfterHours: on ? spi->OnRspSubPHMarketData(&sec, &rsp, last) : spi->OnRspUnSubPHMarketData(&sec, &rsp, last); break;
                case Iopv: on ? spi->OnRspSubIOPV(&sec, &rsp, last) : spi->OnRspUnSubIOPV(&sec, &rsp, last); break;
                case Option: on ? spi->OnRspSubSPMarketData(&sec, &rsp, last) : spi->OnRspUnSubSPMarketData(&sec, &rsp, last); break;
                default: break;
                }
            }
        }
        // A new subscriber sees the current quote without waiting for a move.
        for (const auto &q : first)
            publish(q);
    }));
    return 0;
}

int XMdApiImpl::SubscribeMarketData(char *ids[], int n, char ex) { return subscribe(Full, true, ids, n, ex); }
int XMdApiImpl::UnSubscribeMarketData(char *ids[], int n, char ex) { return subscribe(Full, false, ids, n, ex); }
int XMdApiImpl::SubscribePHMarketData(char *ids[], int n, char ex) { return subscribe(AfterHours, true, ids, n, ex); }
int XMdApiImpl::UnSubscribePHMarketData(char *ids[], int n, char ex) { return subscribe(AfterHours, false, ids, n, ex); }
int XMdApiImpl::SubscribeSimplifyMarketData(char *ids[], int n, char ex) { return subscribe(Simplified, true, ids, n, ex); }
int XMdApiImpl::UnSubscribeSimplifyMarketData(char *ids[], int n, char ex) { return subscribe(Simplified, false, ids, n, ex); }
int XMdApiImpl::SubscribeIOPV(char *ids[], int n, char ex) { return subscribe(Iopv, true, ids, n, ex); }
int XMdApiImpl::UnSubscribeIOPV(char *ids[], int n, char ex) { return subscribe(Iopv, false, ids, n, ex); }
int XMdApiImpl::SubscribeSPMarketData(char *ids[], int n, char ex) { return subscribe(Option, true, ids, n, ex); }
int XMdApiImpl::UnSubscribeSPMarketData(char *ids[], int n, char ex) { return subscribe(Option, false, ids, n, ex); }

int XMdApiImpl::ReqInquiryMarketDataMirror(CMIRUMkplInquiryMarketDataField *p, int nRequestID)
{
    if (int r = admit("ReqInquiryMarketDataMirror", nRequestID))
        return r;
    int result = 0;
    if (!p)
        result = MIRU_LEV1_ERR_NULL_ARG;
    else if (!kplmdva::terminated(p->SecurityID) || !validExchange(p->ExchangeID))
        result = MIRU_LEV1_ERR_BAD_FIELD;
    else
        result = sessionRefusal(true);
    record("ReqInquiryMarketDataMirror", nRequestID, result);
    if (result)
        return result;
    std::string id = text(p->SecurityID);
    char exchange = p->ExchangeID;
    kplmdva::postAnswer(loop_, link_.sameConnection([this, id, exchange, nRequestID] {
        kplsim::Quote q;
        CMIRUMkplRspInfoField rsp;
        fillRsp(rsp, MIRU_LEV1_RSP_OK, "");
        CMIRUMkplMarketDataField f{};
        bool found = kplsim::Core::instance().quote(id, exchange, &q);
        if (found)
            fillFull(q, f);
        else
            fillRsp(rsp, MIRU_LEV1_RSP_UNKNOWN_SECURITY, "证券代码不存在");
        if (auto *spi = spi_.load())
            spi->OnRspInquiryMarketDataMirror(found ? &f : nullptr, &rsp, nRequestID, true);
    }));
    return 0;
}

// ---- quotes

void XMdApiImpl::onQuote(const kplsim::Quote &quote)
{
    // Market thread: keep only the latest quote per security until the
    // library thread publishes it.
    int interval = kplmdva::MdVaControl::publishInterval();
    bool schedule = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!loggedIn_ || released_)
            return;
        bool any = false;
        for (const auto &book : books_)
            any = any || !book.empty();
        if (!any)
            return;   // the usual case of most moves: no key built
        std::string key = keyOf(quote.securityId, quote.exchange);
        bool wanted = false;
        for (const auto &book : books_)
            wanted = wanted || book.count(key) != 0;
        if (!wanted)
            return;
        pending_[key] = quote;
        if (!flushScheduled_) {
            flushScheduled_ = true;
            schedule = true;
        }
    }
    if (schedule)
        loop_.postDelayed(interval, [this] { flushQuotes(); });
}

void XMdApiImpl::flushQuotes()
{
    std::unordered_map<std::string, kplsim::Quote> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
        flushScheduled_ = false;
    }
    for (const auto &entry : batch)
        publish(entry.second);
}

const std::string &XMdApiImpl::gbkName(const std::string &id, char exchange)
{
    // Only the library thread reads and fills the name cache.
    std::string key = keyOf(id, exchange);
    auto it = names_.find(key);
    if (it == names_.end()) {
        kplsim::SecurityRef ref;
        std::string name;
        if (kplsim::Core::instance().security(id, exchange, &ref))
            name = kplmdva::toGbk(ref.name.c_str());
        it = names_.emplace(key, name).first;
    }
    return it->second;
}

void XMdApiImpl::fillFull(const kplsim::Quote &q, CMIRUMkplMarketDataField &f)
{
    std::memset(&f, 0, sizeof f);
    std::memcpy(f.TradingDay, tradingDay_, sizeof f.TradingDay);
    f.ExchangeID = q.exchange;
    put(f.SecurityID, text(q.securityId));
    put(f.SecurityName, gbkName(f.SecurityID, q.exchange));
    timeText(q.updateMs, f.UpdateTime, f.UpdateMillisec);
    f.PreClosePrice = q.preClosePrice;
    f.OpenPrice = q.openPrice;
    f.Volume = q.volume;
    f.Turnover = q.turnover;
    f.LastPrice = q.lastPrice;
    f.HighestPrice = q.highPrice;
    f.LowestPrice = q.lowPrice;
    f.UpperLimitPrice = q.priceLimited ? q.upperLimitPrice : 0;
    f.LowerLimitPrice = q.priceLimited ? q.lowerLimitPrice : 0;
    f.AveragePrice = q.volume > 0 ? q.turnover / double(q.volume) : 0;
    f.PreSettlementPrice = q.preClosePrice;
    double *ask[5] = {&f.AskPrice1, &f.AskPrice2, &f.AskPrice3, &f.AskPrice4, &f.AskPrice5};
    double *bid[5] = {&f.BidPrice1, &f.BidPrice2, &f.BidPrice3, &f.BidPrice4, &f.BidPrice5};
    int64_t *askV[5] = {&f.AskVolume1, &f.AskVolume2, &f.AskVolume3, &f.AskVolume4, &f.AskVolume5};
    int64_t *bidV[5] = {&f.BidVolume1, &f.BidVolume2, &f.BidVolume3, &f.BidVolume4, &f.BidVolume5};
    for (int i = 0; i < 5; ++i) {
        *ask[i] = q.askPrice[i];
        *bid[i] = q.bidPrice[i];
        *askV[i] = q.askVolume[i];
        *bidV[i] = q.bidVolume[i];
    }
    f.IOPV = q.iopv;
    f.TradingPhase = q.tradingPhase;
    f.WarningKind = q.warningKind;
    f.MDSeqNo = int32_t(q.seq);
}

void XMdApiImpl::publish(const kplsim::Quote &q)
{
    std::string key = keyOf(q.securityId, q.exchange);
    bool want[BookCount] = {};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!loggedIn_)
            return;
        for (int b = 0; b < BookCount; ++b)
            want[b] = books_[b].count(key) != 0;
    }
    CMIRUMkplXMdSpi *spi = spi_.load();
    if (!spi)
        return;
    CMIRUMkplMarketDataField full;
    if (want[Full] || want[Option])
        fillFull(q, full);
    if (want[Full])
        spi->OnRtnMarketData(&full);
    if (want[Option])
        spi->OnRtnSPMarketData(&full);
    if (want[Simplified]) {
        CMIRUMkplSimplifyMarketDataField s{};
        s.ExchangeID = q.exchange;
        put(s.SecurityID, text(q.securityId));
        put(s.SecurityName, gbkName(s.SecurityID, q.exchange));
        timeText(q.updateMs, s.UpdateTime, s.UpdateMillisec);
        s.PreClosePrice = q.preClosePrice;
        s.LastPrice = q.lastPrice;
        s.BidPrice1 = q.bidPrice[0];
        s.AskPrice1 = q.askPrice[0];
        s.UpperLimitPrice = q.priceLimited ? q.upperLimitPrice : 0;
        s.LowerLimitPrice = q.priceLimited ? q.lowerLimitPrice : 0;
        s.Volume = q.volume;
        s.Turnover = q.turnover;
        s.TradingPhase = q.tradingPhase;
        spi->OnRtnSimplifyMarketData(&s);
    }
    if (want[Iopv] && q.iopv > 0) {
        CMIRUMkplIOPVField v{};
        put(v.SecurityID, text(q.securityId));
        v.ExchangeID = q.exchange;
        timeText(q.updateMs, v.UpdateTime, v.UpdateMillisec);
        v.IOPV = q.iopv;
        v.PreIOPV = q.preClosePrice;
        v.NAV = q.preClosePrice;
        v.Premium = (q.lastPrice - q.iopv) / q.iopv;
        spi->OnRtnIOPV(&v);
    }
    if (want[AfterHours]) {
        CMIRUMkplPHMarketDataField ph{};
        std::memcpy(ph.TradingDay, tradingDay_, sizeof ph.TradingDay);
        ph.ExchangeID = q.exchange;
        put(ph.SecurityID, text(q.securityId));
        timeText(q.updateMs, ph.UpdateTime, ph.UpdateMillisec);
        ph.ClosePrice = q.lastPrice;
        ph.BidVolume = q.bidVolume[0];
        ph.AskVolume = q.askVolume[0];
        ph.TradingPhase = '2';
        spi->OnRtnPHMarketData(&ph);
    }
}

} // namespace kplmd

// ---- factory and version

namespace MIRULEV1API {

CMIRUMkplXMdApi *CMIRUMkplXMdApi::CreateMkplXMdApi(char, char)
{
    return new kplmd::XMdApiImpl();
}

const char *CMIRUMkplXMdApi::GetApiVersion()
{
    return "MiruLev1Api_v1.0.0_20261216";
}

const char *CMIRUMkplXMdApi::GetErrorText(int nCode)
{
    static const kplmdva::ErrorTexts texts({"成功", "行情前置未连接", "尚未登录行情服务", "请求字段超长或未以空字符结尾",
                                            "请求记录或证券列表为空", "接口对象已释放"},
                                           "请求被拒绝");
    return texts.text(nCode);
}

} // namespace MIRULEV1API
