#include "VaApiImpl.h"

#include "KplSimTrader.h"
#include "MdVaControl.h"
#include "MdVaRequests.h"
#include "TextField.h"
#include "VaFields.h"
#include "VaHistory.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

namespace kplva {

using kplmdva::put;
using kplmdva::text;

namespace {

const char kLibrary[] = "va";

std::string keyOf(const std::string &id, char exchange)
{
    std::string key = id;
    key += '_';
    key += exchange;
    return key;
}

CLZVDRspInfoField rspOf(int id, const char *utf8)
{
    CLZVDRspInfoField rsp;
    std::memset(&rsp, 0, sizeof rsp);
    rsp.ErrorID = id;
    put(rsp.ErrorMsg, kplmdva::toGbk(utf8));
    return rsp;
}

bool dateOk(const char *date)
{
    size_t n = strnlen(date, 9);
    if (n == 0)
        return true;
    if (n != 8)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (date[i] < '0' || date[i] > '9')
            return false;
    }
    return true;
}

bool validExchange(char c) { return c >= '1' && c <= '4'; }

// The filters and page of a history or reference request.
struct Query {
    std::string begin, end, security;
    int pageSize = 0;
    int pageNum = 1;
    bool paged = true;
};

Query queryOf(const CLZVDReqQryHistoryOrderEXField &r)
{
    return {text(r.BeginDate), text(r.EndDate), text(r.SecurityID), r.PageSize, r.PageNum, true};
}
Query queryOf(const CLZVDReqQryHistoryCapitalField &r)
{
    return {text(r.BeginDate), text(r.EndDate), std::string(), r.PageSize, r.PageNum, true};
}
Query queryOf(const CLZVDReqQryHisShareProfitField &r)
{
    return {text(r.BeginDate), text(r.EndDate), text(r.SecurityID), 0, 1, false};
}

// Request checks shared by the paged queries: texts, dates, page.
template <class Req>
int checkQuery(const Req *p)
{
    if (!p)
        return LZVD_ERR_NULL_ARG;
    if (!allTerminated(*p))
        return LZVD_ERR_BAD_FIELD;
    return 0;
}

int checkPage(int pageSize, int pageNum)
{
    if (pageNum < 1 || pageSize < 0 || pageSize > LZVD_MAX_PAGE_SIZE)
        return LZVD_ERR_BAD_VALUE;
    return 0;
}

int checkDates(const std::string &begin, const std::string &end)
{
    if (!dateOk(begin.c_str()) || !dateOk(end.c_str()))
        return LZVD_ERR_BAD_VALUE;
    if (!begin.empty() && !end.empty() && begin > end)
        return LZVD_ERR_BAD_VALUE;
    return 0;
}

// Whether a record's date lies in [begin, end] and its security matches
// (empty filters match everything).
class Filter {
public:
    Filter(const char *dateField, const std::string &begin, const std::string &end, const std::string &security)
        : dateField_(dateField), begin_(QString::fromStdString(begin)), end_(QString::fromStdString(end)),
          security_(QString::fromStdString(security))
    {
    }
    bool operator()(const QJsonObject &o) const
    {
        if (dateField_) {
            const QString d = o.value(QLatin1String(dateField_)).toString();
            if ((!begin_.isEmpty() && d < begin_) || (!end_.isEmpty() && d > end_))
                return false;
        }
        return security_.isEmpty() || o.value(QLatin1String("SecurityID")).toString() == security_;
    }

private:
    const char *dateField_;
    QString begin_, end_, security_;
};

// Records of a JSON array the filter takes.
QJsonArray select(const QJsonArray &all, const Filter &wanted)
{
    QJsonArray out;
    for (const auto &v : all)
        if (wanted(v.toObject()))
            out.append(v);
    return out;
}

// The rows of one page: [from, to) of the answer's rows.
struct Window {
    size_t from = 0;
    size_t to = SIZE_MAX;
};

Window pageOf(int pageSize, int pageNum)
{
    const size_t size = size_t(pageSize > 0 ? pageSize : LZVD_DEFAULT_PAGE_SIZE);
    return {size * size_t(pageNum - 1), size * size_t(pageNum)};
}

QJsonArray rowsIn(const QJsonArray &rows, const Window &w)
{
    QJsonArray out;
    for (size_t i = w.from; i < w.to && i < size_t(rows.size()); ++i)
        out.append(rows.at(int(i)));
    return out;
}

// One page of records, made of its rows alone: the last record of the page
// carries page-last, and of the last page also total-last; a page past the
// end is one empty answer.
template <class Rec, class Deliver>
void emitPage(const QJsonArray &page, bool lastPage, Deliver deliver)
{
    CLZVDRspInfoField ok = rspOf(LZVD_RSP_OK, "");
    if (page.isEmpty()) {
        deliver(static_cast<Rec *>(nullptr), &ok, true, true);
        return;
    }
    std::vector<Rec> recs = recordsFromJson<Rec>(page);
    for (size_t i = 0; i < recs.size(); ++i) {
        const bool pageLast = i + 1 == recs.size();
        deliver(&recs[i], &ok, pageLast, pageLast && lastPage);
    }
}

// A whole answer without pages.
template <class Rec, class Deliver>
void emitAll(std::vector<Rec> &recs, Deliver deliver)
{
    CLZVDRspInfoField ok = rspOf(LZVD_RSP_OK, "");
    if (recs.empty()) {
        deliver(static_cast<Rec *>(nullptr), &ok, true, true);
        return;
    }
    for (size_t i = 0; i < recs.size(); ++i)
        deliver(&recs[i], &ok, i + 1 == recs.size(), i + 1 == recs.size());
}

// A section of the history file's part of an investor or a security; false
// with the answer telling why the file could not be read.
bool historySection(kplmdva::VaHistory::Of of, const std::string &part, const char *name,
                    kplmdva::VaHistory::Section *out, CLZVDRspInfoField *refusal)
{
    std::string why;
    if (kplmdva::VaHistory::instance().section(of, part, name, out, &why))
        return true;
    *refusal = rspOf(LZVD_RSP_NO_DATA, why.c_str());
    return false;
}

// The rows a history query answers, in order: the generated past's the
// filter takes, but those of days the counter closed for the investor, then
// every closed day's of the query's dates. Only the rows of the window are
// read where the query names no security (a closed day's rows are all of
// its day); *total counts them all, *unreadable the closed days the answer
// lacks.
QJsonArray historyRows(const QJsonArray &past, const std::string &investorId, const char *section,
                       const char *dateField, const Query &q, const Filter &wanted, const Window &w, size_t *total,
                       std::vector<std::string> *unreadable)
{
    QJsonArray out;
    size_t n = 0;
    // The past's rows come first: once the closed days are known, their
    // number tells which of the closed days' rows the window holds.
    const auto span = [&](const std::set<std::string> &closedDays) {
        std::set<QString> days;
        for (const std::string &day : closedDays)
            days.insert(QString::fromStdString(day));
        for (const auto &v : past) {
            const QJsonObject o = v.toObject();
            if (days.count(o.value(QLatin1String(dateField)).toString()) || !wanted(o))
                continue;
            if (n >= w.from && n < w.to)
                out.append(v);
            ++n;
        }
        kplsim::Core::RowSpan closed;
        closed.first = w.from > n ? w.from - n : 0;
        closed.end = w.to > n ? w.to - n : 0;
        return closed;
    };
    std::function<bool(const QJsonObject &)> filter;
    if (!q.security.empty())
        filter = [&wanted](const QJsonObject &o) { return wanted(o); };
    const kplsim::Core::ClosedPage closed = kplsim::Core::instance().journalledPage(
        investorId, section, q.begin, q.end, filter, span, [&](const QJsonValue &row) { out.append(row); });
    *total = n + closed.total;
    *unreadable = closed.unreadable;
    return out;
}

// The answer to a query that lacks closed days whose file cannot be read:
// it names them ("<day>", of several "<n>天(自<day>起)"), and the next start
// closes them again.
CLZVDRspInfoField unreadableDays(const std::vector<std::string> &days)
{
    const std::string which = days.size() == 1
                                  ? days.front()
                                  : std::to_string(days.size()) + "天(自" + days.front() + "起)";
    return rspOf(LZVD_RSP_NO_DATA, (which + "的历史无法读取,下次启动时重建").c_str());
}

// Logins made through this process, for the login-record query. They are
// the counter's memory: a reloaded broker starts without them.
std::mutex gLoginsMutex;
std::vector<CLZVDNexarityLoginRecordField> gLogins;
uint64_t gLoginsGeneration = 0;

std::vector<CLZVDNexarityLoginRecordField> &loginsLocked()
{
    const uint64_t generation = kplsim::Core::instance().dataGeneration();
    if (generation != gLoginsGeneration) {
        gLogins.clear();
        gLoginsGeneration = generation;
    }
    return gLogins;
}

std::string timeNow()
{
    return kplmdva::clockText(kplmdva::nowMsOfDay());
}

} // namespace

// ---- lifetime and connection

void VaApiImpl::Release()
{
    if (!kplmdva::claimOnce(mutex_, released_))
        return;
    auto &core = kplsim::Core::instance();
    core.removeAccountListener(this);
    core.removeQuoteListener(this);
    link_.shutDown([this] { delete this; });
}

int VaApiImpl::Init(bool)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            return LZVD_ERR_RELEASED;
        if (inited_)
            return 0;
        inited_ = true;
    }
    auto &core = kplsim::Core::instance();
    core.addAccountListener(this);
    core.addQuoteListener(this);
    loop_.start();
    link_.start();
    // Without a front it keeps trying, in case one is registered later.
    return link_.front().empty() ? LZVD_ERR_NO_FRONT : 0;
}

void VaApiImpl::RegisterFront(const char *pszHost, int nPort)
{
    int n = kplmdva::boundedLength(pszHost, 255);
    // A host or port that cannot be one names no front: it never connects.
    if (n <= 0 || nPort <= 0 || nPort > 65535)
        link_.setFront(std::string());
    else
        link_.setFront("tcp://" + std::string(pszHost, size_t(n)) + ":" + std::to_string(nPort));
}

void VaApiImpl::RegisterSpi(CLZValueAddProSpi *pSpi)
{
    spi_.store(pSpi);
}

void VaApiImpl::connected()
{
    if (auto *spi = spi_.load())
        spi->OnFrontConnected();
}

void VaApiImpl::disconnected(int reason)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session_ = SessionView();
        std::fill(std::begin(pushes_), std::end(pushes_), false);
        fundsFlow_.clear();
    }
    if (auto *spi = spi_.load())
        spi->OnFrontDisconnected(reason);
}

SessionView VaApiImpl::session() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return session_;
}

int VaApiImpl::refusalFor(const SessionView &s, Serves serves, CLZVDRspInfoField &rsp)
{
    if (!s.loggedIn) {
        rsp = rspOf(LZVD_RSP_NOT_LOGGED_IN, "用户未登录");
        return rsp.ErrorID;
    }
    bool credit = s.kind == kplsim::AccountKind::Credit;
    if ((serves == Serves::Stock && credit) || (serves == Serves::Credit && !credit)) {
        rsp = rspOf(LZVD_RSP_WRONG_KIND, "账户类型与查询不符");
        return rsp.ErrorID;
    }
    rsp = rspOf(LZVD_RSP_OK, "");
    return 0;
}

int VaApiImpl::submit(const char *name, int requestId, int check,
                      std::function<void(const SessionView &)> answer)
{
    int result = kplmdva::takeForcedRefusal();
    if (result == 0)
        result = check;
    std::string user;
    if (result == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            result = LZVD_ERR_RELEASED;
        else if (!link_.connected())
            result = LZVD_ERR_NOT_CONNECTED;
        user = session_.userId;
    }
    // Only the request's name goes to the log, never its record.
    kplmdva::logRequest(kLibrary, name, requestId, result, user);
    if (result == 0)
        kplmdva::postAnswer(loop_, link_.sameConnection([this, answer] { answer(session()); }));
    return result;
}

// ---- login and logout

int VaApiImpl::ReqUserLogin(CLZVDReqUserLoginField *p, int nRequestID)
{
    int check = checkQuery(p);
    if (check == 0 && p->AccountType != LZVD_ACCOUNT_STOCK && p->AccountType != LZVD_ACCOUNT_CREDIT)
        check = LZVD_ERR_BAD_VALUE;
    std::string user = check == 0 ? text(p->UserID) : std::string();
    std::string password = check == 0 ? text(p->Password) : std::string();
    std::string ip = check == 0 ? text(p->OuterIPAddress) : std::string();
    char type = check == 0 ? p->AccountType : 0;
    return submit("ReqUserLogin", nRequestID, check, [this, user, password, ip, type, nRequestID](const SessionView &s) {
        CLZVDRspInfoField rsp = rspOf(LZVD_RSP_OK, "");
        CLZVDRspUserLoginField login{};
        kplsim::AccountKind kind = type == LZVD_ACCOUNT_CREDIT ? kplsim::AccountKind::Credit : kplsim::AccountKind::Stock;
        kplsim::AccountView account;
        auto &core = kplsim::Core::instance();
        if (kplmdva::MdVaControl::takeValueAddedBusy()) {
            rsp = rspOf(LZVD_RSP_RETRY_LATER, "增值服务暂不可用，请稍后重新登录");
        } else if (s.loggedIn && s.userId != user) {
            rsp = rspOf(LZVD_RSP_WRONG_KIND, "该连接已由其他用户登录");
        } else {
            kplsim::LoginCheck check = core.checkLogin(user, password, kind);
            if (check.errorId == kplsim::kErrWrongKind) {
                rsp = rspOf(LZVD_RSP_WRONG_KIND, "账户类型不符");
            } else if (check.errorId != 0 || !core.accountByUser(user, &account)) {
                rsp = rspOf(LZVD_RSP_BAD_LOGIN, "用户名或密码错误");
            }
        }
        bool ok = rsp.ErrorID == LZVD_RSP_OK;
        if (ok) {
            std::string day = core.tradingDay();
            std::string now = timeNow();
            put(login.UserID, user);
            login.AccountType = type;
            put(login.TradingDay, day);
            put(login.LoginTime, now);
            put(login.ServerName, "KPL-VA");
            {
                std::lock_guard<std::mutex> lock(mutex_);
                session_.loggedIn = true;
                session_.userId = user;
                session_.investorId = account.investorId;
                session_.kind = kind;
                session_.nodeIds = account.nodeIds;
                login.SessionID = int32_t(reinterpret_cast<uintptr_t>(this) & 0x7fffffff);
            }
            CLZVDNexarityLoginRecordField rec{};
            put(rec.UserID, user);
            rec.MarketType = kind == kplsim::AccountKind::Credit ? '2' : '1';
            rec.AuthMode = '0';
            rec.DeviceClass = '1';
            put(rec.LoginDate, kplmdva::todayText());
            put(rec.LoginTime, now);
            put(rec.IPAddress, ip);
            rec.LoginStatus = 1;
            rec.NodeID = account.nodeIds.empty() ? 0 : std::atoi(account.nodeIds.front().c_str());
            std::lock_guard<std::mutex> lock(gLoginsMutex);
            loginsLocked().push_back(rec);
        }
        if (auto *spi = spi_.load())
            spi->OnRspUserLogin(ok ? &login : nullptr, &rsp, nRequestID, true);
    });
}

int VaApiImpl::ReqUserLogout(CLZVDReqUserLogoutField *p, int nRequestID)
{
    int check = checkQuery(p);
    CLZVDReqUserLogoutField copy = check == 0 ? *p : CLZVDReqUserLogoutField{};
    return submit("ReqUserLogout", nRequestID, check, [this, copy, nRequestID](const SessionView &s) mutable {
        CLZVDRspInfoField rsp = rspOf(LZVD_RSP_OK, "");
        if (!s.loggedIn) {
            rsp = rspOf(LZVD_RSP_NOT_LOGGED_IN, "用户未登录");
        } else {
            std::lock_guard<std::mutex> lock(mutex_);
            session_ = SessionView();
            std::fill(std::begin(pushes_), std::end(pushes_), false);
            fundsFlow_.clear();
        }
        if (auto *spi = spi_.load())
            spi->OnRspUserLogout(&copy, &rsp, nRequestID, true);
    });
}

// ---- history queries

template <class Rec, class Deliver, class Body>
void VaApiImpl::answerOrRefuse(const SessionView &s, Serves serves, const Deliver &deliver, Body body)
{
    CLZValueAddProSpi *spi = spi_.load();
    if (!spi)
        return;
    auto call = [spi, &deliver](Rec *rec, CLZVDRspInfoField *rsp, bool pageLast, bool totalLast) {
        deliver(spi, rec, rsp, pageLast, totalLast);
    };
    CLZVDRspInfoField rsp;
    if (refusalFor(s, serves, rsp)) {
        call(nullptr, &rsp, true, true);
        return;
    }
    body(call);
}

template <class Req, class Rec, class Deliver>
int VaApiImpl::history(const char *name, Req *p, int requestId, Serves serves, const char *section,
                       const char *dateField, bool bySecurity, Deliver deliver)
{
    int check = checkQuery(p);
    Query q;
    if (check == 0) {
        q = queryOf(*p);
        if (!bySecurity)
            q.security.clear();
        check = checkDates(q.begin, q.end);
        if (check == 0 && q.paged)
            check = checkPage(q.pageSize, q.pageNum);
    }
    return submit(name, requestId, check, [this, q, serves, section, dateField, deliver](const SessionView &s) {
        answerOrRefuse<Rec>(s, serves, deliver, [&](auto call) {
            kplmdva::VaHistory::Section past;
            CLZVDRspInfoField refusal;
            if (!historySection(kplmdva::VaHistory::Of::Account, s.investorId, section, &past, &refusal)) {
                call(nullptr, &refusal, true, true);
                return;
            }
            // A request without a page number cannot ask for a second page:
            // its answer is the whole list.
            const Window w = q.paged ? pageOf(q.pageSize, q.pageNum) : Window();
            size_t total = 0;
            std::vector<std::string> unreadable;
            const QJsonArray rows = historyRows(past.rows, s.investorId, section, dateField, q,
                                                Filter(dateField, q.begin, q.end, q.security), w, &total,
                                                &unreadable);
            if (!unreadable.empty()) {
                CLZVDRspInfoField told = unreadableDays(unreadable);
                call(nullptr, &told, true, true);
                return;
            }
            emitPage<Rec>(rows, w.to >= total, call);
        });
    });
}

namespace {

// How a paged query's records reach the callback: with both flags, or, for
// the one answer without pages, with the last flag only.
template <class Rec>
auto paged(void (CLZValueAddProSpi::*fn)(Rec *, CLZVDRspInfoField *, int, bool, bool), int id)
{
    return [fn, id](CLZValueAddProSpi *spi, Rec *rec, CLZVDRspInfoField *rsp, bool pageLast, bool totalLast) {
        (spi->*fn)(rec, rsp, id, pageLast, totalLast);
    };
}

template <class Rec>
auto lastOnly(void (CLZValueAddProSpi::*fn)(Rec *, CLZVDRspInfoField *, int, bool), int id)
{
    return [fn, id](CLZValueAddProSpi *spi, Rec *rec, CLZVDRspInfoField *rsp, bool, bool totalLast) {
        (spi->*fn)(rec, rsp, id, totalLast);
    };
}

} // namespace

int VaApiImpl::ReqInquiryHistoryOrderEX(CLZVDReqQryHistoryOrderEXField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryOrderEXField, CLZVDHistoryOrderEXField>(
        "ReqInquiryHistoryOrderEX", p, nRequestID, Serves::Stock, "orders", "OrderDate", true,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryOrderEX, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryOrderEX(CLZVDCreditQryHistoryOrderEXField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryOrderEXField, CLZVDCreditHistoryOrderEXField>(
        "ReqCreditInquiryHistoryOrderEX", p, nRequestID, Serves::Credit, "orders", "OrderDate", true,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryOrderEX, nRequestID));
}

int VaApiImpl::ReqInquiryHistoryTradeEX(CLZVDReqQryHistoryTradeEXField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryTradeEXField, CLZVDHistoryTradeEXField>(
        "ReqInquiryHistoryTradeEX", p, nRequestID, Serves::Stock, "trades", "TradeDate", true,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryTradeEX, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryTradeEX(CLZVDCreditQryHistoryTradeEXField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryTradeEXField, CLZVDCreditHistoryTradeEXField>(
        "ReqCreditInquiryHistoryTradeEX", p, nRequestID, Serves::Credit, "trades", "TradeDate", true,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryTradeEX, nRequestID));
}

int VaApiImpl::ReqInquiryHistoryDelivery(CLZVDReqQryHistoryDeliveryField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryDeliveryField, CLZVDHistoryDeliveryField>(
        "ReqInquiryHistoryDelivery", p, nRequestID, Serves::Stock, "deliveries", "TradeDate", true,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryDelivery, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryDelivery(CLZVDCreditQryHistoryDeliveryField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryDeliveryField, CLZVDCreditHistoryDeliveryField>(
        "ReqCreditInquiryHistoryDelivery", p, nRequestID, Serves::Credit, "deliveries", "TradeDate", true,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryDelivery, nRequestID));
}

int VaApiImpl::ReqInquiryHistoryCapital(CLZVDReqQryHistoryCapitalField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryCapitalField, CLZVDHistoryCapitalField>(
        "ReqInquiryHistoryCapital", p, nRequestID, Serves::Stock, "capital", "TradingDay", false,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryCapital, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryCapital(CLZVDCreditQryHistoryCapitalField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryCapitalField, CLZVDCreditHistoryCapitalField>(
        "ReqCreditInquiryHistoryCapital", p, nRequestID, Serves::Credit, "capital", "TradingDay", false,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryCapital, nRequestID));
}

int VaApiImpl::ReqInquiryHistoryFundDetail(CLZVDReqQryHistoryFundDetailField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryFundDetailField, CLZVDHistoryFundDetailField>(
        "ReqInquiryHistoryFundDetail", p, nRequestID, Serves::Stock, "fundDetails", "TradingDay", false,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryFundDetail, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryFundDetail(CLZVDCreditQryHistoryFundDetailField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryFundDetailField, CLZVDCreditHistoryFundDetailField>(
        "ReqCreditInquiryHistoryFundDetail", p, nRequestID, Serves::Credit, "fundDetails", "TradingDay", false,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryFundDetail, nRequestID));
}

int VaApiImpl::ReqInquiryHistoryHold(CLZVDReqQryHistoryHoldField *p, int nRequestID)
{
    return history<CLZVDReqQryHistoryHoldField, CLZVDHistoryHoldField>(
        "ReqInquiryHistoryHold", p, nRequestID, Serves::Stock, "holds", "TradingDay", true,
        paged(&CLZValueAddProSpi::OnRspInquiryHistoryHold, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHistoryHold(CLZVDCreditQryHistoryHoldField *p, int nRequestID)
{
    return history<CLZVDCreditQryHistoryHoldField, CLZVDCreditHistoryHoldField>(
        "ReqCreditInquiryHistoryHold", p, nRequestID, Serves::Credit, "holds", "TradingDay", true,
        paged(&CLZValueAddProSpi::OnRspCreditInquiryHistoryHold, nRequestID));
}

int VaApiImpl::ReqInquiryHisShareProfit(CLZVDReqQryHisShareProfitField *p, int nRequestID)
{
    return history<CLZVDReqQryHisShareProfitField, CLZVDHisShareProfitField>(
        "ReqInquiryHisShareProfit", p, nRequestID, Serves::Stock, "profits", "EndDate", true,
        paged(&CLZValueAddProSpi::OnRspInquiryHisShareProfit, nRequestID));
}

int VaApiImpl::ReqCreditInquiryHisShareProfit(CLZVDCreditQryHisShareProfitField *p, int nRequestID)
{
    return history<CLZVDCreditQryHisShareProfitField, CLZVDCreditHisShareProfitField>(
        "ReqCreditInquiryHisShareProfit", p, nRequestID, Serves::Credit, "profits", "EndDate", true,
        lastOnly(&CLZValueAddProSpi::OnRspCreditQryHisShareProfit, nRequestID));
}

int VaApiImpl::ReqQryCreditHistoryDebtInfo(CLZVDCreditQryHistoryDebtInfoField *p, int nRequestID)
{
    // Asked by stock accounts too: they simply have no debts.
    return history<CLZVDCreditQryHistoryDebtInfoField, CLZVDCreditHistoryDebtInfoField>(
        "ReqQryCreditHistoryDebtInfo", p, nRequestID, Serves::Both, "debts", "TradingDate", true,
        paged(&CLZValueAddProSpi::OnRspQryCreditHistoryDebtInfo, nRequestID));
}

// ---- reference data

template <class Req, class Rec, class Deliver>
int VaApiImpl::reference(const char *name, Req *p, int requestId, const char *section,
                         const char *dateField, Deliver deliver)
{
    // Each reference request is turned into (security key, dates, page).
    int check = checkQuery(p);
    Query q;
    char exchange = 0;
    int type = 0;
    bool latestOnly = false;
    if (check == 0) {
        q.security = text(p->SecurityID);
        if constexpr (std::is_same<Req, CLZVDQryHKshareEventField>::value) {
            exchange = '3';
            q.pageNum = p->PageNum;
            type = p->EventType;
        } else if constexpr (std::is_same<Req, CLZVDQryEquityStructureInfoField>::value) {
            exchange = p->ExchangeID;
            q.pageNum = p->PageNum;
            latestOnly = p->LatestOnly == 1;
        } else {
            exchange = p->ExchangeID;
            q.begin = text(p->BeginDate);
            q.end = text(p->EndDate);
            q.pageSize = p->PageSize;
            q.pageNum = p->PageNum;
        }
        if (!validExchange(exchange) || q.security.empty())
            check = LZVD_ERR_BAD_VALUE;
        else if ((check = checkDates(q.begin, q.end)) == 0)
            check = checkPage(q.pageSize, q.pageNum);
    }
    return submit(name, requestId, check,
                  [this, q, exchange, type, latestOnly, section, dateField, deliver](const SessionView &s) {
        answerOrRefuse<Rec>(s, Serves::Both, deliver, [&](auto call) {
            kplmdva::VaHistory::Section sec;
            CLZVDRspInfoField refusal;
            if (!historySection(kplmdva::VaHistory::Of::Security, keyOf(q.security, exchange), section, &sec, &refusal)) {
                call(nullptr, &refusal, true, true);
                return;
            }
            bool known = sec.listed || kplsim::Core::instance().security(q.security, exchange, nullptr);
            if (std::is_same<Req, CLZVDQryHKshareEventField>::value) {
                // The request names no exchange: a Hong Kong share traded
                // through the connect programmes is listed under Shanghai or
                // Shenzhen only.
                for (char other : {'1', '2'}) {
                    if (sec.present)
                        break;
                    kplmdva::VaHistory::Section twin;
                    if (!historySection(kplmdva::VaHistory::Of::Security, keyOf(q.security, other), section, &twin, &refusal)) {
                        call(nullptr, &refusal, true, true);
                        return;
                    }
                    known = known || twin.listed || kplsim::Core::instance().security(q.security, other, nullptr);
                    if (twin.present)
                        sec = std::move(twin);
                }
            }
            if (!known) {
                CLZVDRspInfoField rsp = rspOf(LZVD_RSP_UNKNOWN_SECURITY, "证券代码不存在");
                call(nullptr, &rsp, true, true);
                return;
            }
            QJsonArray rows = select(sec.rows, Filter(dateField, q.begin, q.end, std::string()));
            if (type != 0) {
                QJsonArray kept;
                for (const auto &v : rows) {
                    if (v.toObject().value(QStringLiteral("EventType")).toInt() == type)
                        kept.append(v);
                }
                rows = kept;
            }
            if (latestOnly && rows.size() > 1)
                rows = QJsonArray{rows.last()};
            const Window w = pageOf(q.pageSize, q.pageNum);
            emitPage<Rec>(rowsIn(rows, w), w.to >= size_t(rows.size()), call);
        });
    });
}

int VaApiImpl::ReqInquiryDividendData(CLZVDQryDividendInfoField *p, int nRequestID)
{
    return reference<CLZVDQryDividendInfoField, CLZVDDividendDataField>(
        "ReqInquiryDividendData", p, nRequestID, "dividends", "ExDividendDate",
        paged(&CLZValueAddProSpi::OnRspInquiryDividendData, nRequestID));
}

int VaApiImpl::ReqInquiryEquityStructureData(CLZVDQryEquityStructureInfoField *p, int nRequestID)
{
    return reference<CLZVDQryEquityStructureInfoField, CLZVDEquityStructureDataField>(
        "ReqInquiryEquityStructureData", p, nRequestID, "equity", nullptr,
        paged(&CLZValueAddProSpi::OnRspInquiryEquityStructureData, nRequestID));
}

int VaApiImpl::ReqInquiryStockDayQuotation(CLZVDReqQryStockDayQuotationField *p, int nRequestID)
{
    return reference<CLZVDReqQryStockDayQuotationField, CLZVDStockDayQuotationField>(
        "ReqInquiryStockDayQuotation", p, nRequestID, "days", "TradingDay",
        paged(&CLZValueAddProSpi::OnRspInquiryStockDayQuotation, nRequestID));
}

int VaApiImpl::ReqInquiryBondDayQuotation(CLZVDQryBondDayQuotationField *p, int nRequestID)
{
    return reference<CLZVDQryBondDayQuotationField, CLZVDBondDayQuotationField>(
        "ReqInquiryBondDayQuotation", p, nRequestID, "days", "TradingDay",
        paged(&CLZValueAddProSpi::OnRspInquiryBondDayQuotation, nRequestID));
}

int VaApiImpl::ReqQryHKshareEvent(CLZVDQryHKshareEventField *p, int nRequestID)
{
    return reference<CLZVDQryHKshareEventField, CLZVDHKshareEventField>(
        "ReqQryHKshareEvent", p, nRequestID, "hkEvents", nullptr,
        paged(&CLZValueAddProSpi::OnRspQryHKshareEvent, nRequestID));
}

// ---- account queries answered from the broker

template <class Rec, class Build>
int VaApiImpl::listQuery(const char *name, int requestId, int check, Serves serves,
                         void (CLZValueAddProSpi::*answer)(Rec *, CLZVDRspInfoField *, int, bool), Build build)
{
    return submit(name, requestId, check, [this, requestId, serves, answer, build](const SessionView &s) {
        auto deliver = [answer, requestId](CLZValueAddProSpi *spi, Rec *rec, CLZVDRspInfoField *rsp, bool,
                                           bool last) { (spi->*answer)(rec, rsp, requestId, last); };
        answerOrRefuse<Rec>(s, serves, deliver, [&](auto call) {
            // A build that reads the history file may be refused it.
            CLZVDRspInfoField refusal = rspOf(LZVD_RSP_OK, "");
            std::vector<Rec> recs;
            if constexpr (std::is_invocable_v<Build, const SessionView &, CLZVDRspInfoField *>)
                recs = build(s, &refusal);
            else
                recs = build(s);
            if (refusal.ErrorID != LZVD_RSP_OK)
                call(nullptr, &refusal, true, true);
            else
                emitAll(recs, call);
        });
    });
}

namespace {

template <class Rec>
void fillCapital(Rec &r, const MIRUKPL::TradingAccountBody &t)
{
    put(r.ActID, text(t.AccountID));
    r.Cur = t.CurrencyID ? t.CurrencyID : '0';
    r.Useful = t.UsefulMoney;
    r.FchLmt = t.FetchLimit;
    r.Dpst = t.Deposit;
    r.Withdraw = t.Withdraw;
    r.FrzCash = t.FrozenCash;
    r.FrzCms = t.FrozenCommission;
    r.Cms = t.Commission;
    r.PreDpst = t.PreDeposit;
    r.PreUnDlvMny = t.PreUnDeliveredMoney;
    r.UnDlvMny = t.UnDeliveredMoney;
    r.UnDlvFrzCash = t.UnDeliveredFrozenCash;
    r.UnDlvFrzCms = t.UnDeliveredFrozenCommission;
    r.UnDlvCms = t.UnDeliveredCommission;
}

template <class Rec>
void fillPosition(Rec &r, const MIRUKPL::PositionBody &p, const std::string &name, const std::string &day)
{
    put(r.Sec, text(p.SecurityID));
    r.ExID = p.ExchangeID;
    r.MktID = p.MarketID;
    put(r.InvID, text(p.InvestorID));
    put(r.BizUnitID, text(p.AccountID));
    put(r.ShdrID, text(p.ShareholderID));
    put(r.Date, day);
    put(r.SecName, name);
    r.HtyPos = p.HistoryPos;
    r.HtyPosFrz = p.HistoryPosFrozen;
    r.TdyBSPos = p.TodayBSPos;
    r.TdyBSPosFrz = p.TodayBSPosFrozen;
    r.TdyPRPos = p.TodayPRPos;
    r.TdyPRPosFrz = p.TodayPRPosFrozen;
    r.TdySMPos = p.TodaySMPos;
    r.TdySMPosFrz = p.TodaySMPosFrozen;
    r.OPC = p.OpenPosCost;
    r.TPC = p.TotalPosCost;
    r.PrePos = int64_t(p.PrePosition);
    r.CurPos = p.CurrentPosition;
    r.Avl = p.AvailablePosition;
    // A position closed today is told apart from an empty one by its fee.
    r.TdyCms = p.TodayCommission;
    r.TdyOpenVol = p.TodayOpenVolume;
    r.PreCostPrice = p.PreCostPrice;
    r.CurPft = p.FloatProfit;
    r.ClsPft = p.CloseProfit;
}

void fillCreditFigures(CLZVDCreditPositionField &r, const MIRUKPL::PositionBody &p)
{
    r.CBPos = p.CreditBuyPos;
    r.CBAmt = p.CreditBuyAmount;
    r.CBUtAmt = p.CreditBuyUntradeAmount;
    r.CBUtVol = p.CreditBuyUntradeVolume;
    r.CBFrzMgn = p.CreditBuyFrozenMargin;
    r.CBInstFee = p.CreditBuyInterestFee;
    r.CSPos = p.CreditSellPos;
    r.CSAmt = p.CreditSellAmount;
    r.CSInstFee = p.CreditSellInterestFee;
    r.CltlInPos = p.CollateralInPos;
    r.CltlOutPos = p.CollateralOutPos;
}

// Stock records carry the node id as a number, credit records as text.
void setNode(int32_t &field, const std::string &node) { field = std::atoi(node.c_str()); }
template <size_t N>
void setNode(char (&field)[N], const std::string &node) { put(field, node); }

std::string gbkName(const std::string &id, char exchange)
{
    kplsim::SecurityRef ref;
    return kplsim::Core::instance().security(id, exchange, &ref) ? kplmdva::toGbk(ref.name.c_str()) : std::string();
}

std::string nodeName(const std::string &node)
{
    return kplmdva::toGbk(("节点" + node).c_str());
}

// Capital of the account, one record per node of the account (the terminal
// keeps the one of its own node). `wanted` empty means the account itself.
template <class Rec>
std::vector<Rec> capitalRecords(const SessionView &s, const std::string &wanted)
{
    std::vector<Rec> recs;
    auto &engine = kplsim::TraderEngine::instance();
    MIRUKPL::TradingAccountBody t{};
    if (!engine.tradingAccount(s.investorId, &t) ||
        !(wanted.empty() || wanted == text(t.AccountID) || wanted == s.investorId))
        return recs;
    [[maybe_unused]] MIRUKPL::CreditTradingAccountBody credit{};
    if constexpr (std::is_same<Rec, CLZVDCreditTradingAccountField>::value)
        engine.tradingAccount(s.investorId, &credit);
    for (const auto &node : s.nodeIds) {
        Rec r{};
        fillCapital(r, t);
        setNode(r.SvrID, node);
        if constexpr (std::is_same<Rec, CLZVDCreditTradingAccountField>::value) {
            // The premiums and short-sale money as the trader's record has them.
            r.RytIn = credit.RoyaltyIn;
            r.RytOut = credit.RoyaltyOut;
            r.CSAmt = credit.CreditSellAmount;
            r.CSUseAmt = credit.CreditSellUseAmount;
            r.CSFrzAmt = credit.CreditSellFrozenAmount;
            r.CSOcpAmt = credit.CreditSellOccupyAmount;
            r.CSTdyOcpAmt = credit.CreditSellTodayOccupyAmount;
            r.CSTdyRlsAmt = credit.CreditSellTodayReleaseAmount;
        }
        recs.push_back(r);
    }
    return recs;
}

template <class Rec>
std::vector<Rec> investorRecords(const SessionView &s, const std::string &wanted)
{
    std::vector<Rec> recs;
    kplsim::AccountView a;
    if (!(wanted.empty() || wanted == s.investorId) || !kplsim::Core::instance().accountByInvestor(s.investorId, &a))
        return recs;
    for (const auto &node : a.nodeIds) {
        Rec r{};
        put(r.InvestorID, a.investorId);
        put(r.InvestorName, kplmdva::toGbk(a.investorName.c_str()));
        setNode(r.NodeID, node);
        put(r.NodeName, nodeName(node));
        recs.push_back(r);
    }
    return recs;
}

// Node summaries: the broker keeps every position on the account's first node.
template <class Rec>
std::vector<Rec> nodePositions(const SessionView &s)
{
    std::vector<Rec> recs;
    auto &engine = kplsim::TraderEngine::instance();
    auto positions = engine.positions(s.investorId);
    MIRUKPL::TradingAccountBody t{};
    engine.tradingAccount(s.investorId, &t);
    for (size_t i = 0; i < s.nodeIds.size(); ++i) {
        Rec r{};
        put(r.InvestorID, s.investorId);
        setNode(r.NodeID, s.nodeIds[i]);
        put(r.NodeName, nodeName(s.nodeIds[i]));
        if (i == 0) {
            r.PositionCount = int32_t(positions.size());
            r.MarketValue = t.MarketValue;
            r.Available = t.UsefulMoney;
        }
        recs.push_back(r);
    }
    return recs;
}

// Today's cancelled orders, one record per node of the account.
template <class Rec>
std::vector<Rec> cancelRecords(const SessionView &s)
{
    std::vector<Rec> recs;
    for (const auto &so : kplsim::TraderEngine::instance().simOrders(s.investorId)) {
        const MIRUKPL::OrderBody &o = so.o;
        if (o.VolumeCanceled <= 0 && !o.CancelTime[0])
            continue;
        for (const auto &node : s.nodeIds) {
            Rec r{};
            put(r.InvestorID, text(o.InvestorID));
            r.ExchangeID = o.ExchangeID;
            put(r.OrderSysID, text(o.OrderSysID));
            r.ActionFlag = '0';
            put(r.CancelTime, text(o.CancelTime));
            put(r.OrderLocalID, text(o.OrderLocalID));
            put(r.CancelLocalID, text(o.OrderLocalID));
            put(r.ShareholderID, text(o.ShareholderID));
            r.ActionStatus = '2';   // done: the order is cancelled
            put(r.StatusMsg, text(o.StatusMsg));
            put(r.SecurityID, text(o.SecurityID));
            setNode(r.NodeID, node);
            recs.push_back(r);
        }
    }
    return recs;
}

} // namespace

int VaApiImpl::ReqQryNexarityLoginRecord(CLZVDReqQryNexarityLoginRecordField *p, int nRequestID)
{
    int check = checkQuery(p);
    if (check == 0 && ((p->MarketType != '1' && p->MarketType != '2') || p->QryType < 1 || p->QryType > 2))
        check = LZVD_ERR_BAD_VALUE;
    char market = check == 0 ? p->MarketType : 0;
    int qryType = check == 0 ? p->QryType : 0;
    return listQuery("ReqQryNexarityLoginRecord", nRequestID, check, Serves::Both,
                     &CLZValueAddProSpi::OnRspQryNexarityLoginRecord,
                     [market, qryType](const SessionView &s, CLZVDRspInfoField *refusal) {
        kplmdva::VaHistory::Section past;
        if (!historySection(kplmdva::VaHistory::Of::Account, s.investorId, "loginRecords", &past, refusal))
            return std::vector<CLZVDNexarityLoginRecordField>();
        auto recs = recordsFromJson<CLZVDNexarityLoginRecordField>(past.rows);
        {
            std::lock_guard<std::mutex> lock(gLoginsMutex);
            for (const auto &r : loginsLocked()) {
                if (text(r.UserID) == s.userId)
                    recs.push_back(r);
            }
        }
        std::string today = kplmdva::todayText();
        recs.erase(std::remove_if(recs.begin(), recs.end(), [&](const CLZVDNexarityLoginRecordField &r) {
                       return r.MarketType != market || (qryType == 1 && text(r.LoginDate) != today);
                   }), recs.end());
        // Newest first: the terminal shows the last record of the latest two
        // as the login before this one. Of two in the same second the later
        // one arrived last.
        std::reverse(recs.begin(), recs.end());
        std::stable_sort(recs.begin(), recs.end(), [](const CLZVDNexarityLoginRecordField &a,
                                                      const CLZVDNexarityLoginRecordField &b) {
            int byDate = std::strcmp(a.LoginDate, b.LoginDate);
            return byDate != 0 ? byDate > 0 : std::strcmp(a.LoginTime, b.LoginTime) > 0;
        });
        if (qryType == 2 && recs.size() > 2)
            recs.resize(2);
        return recs;
    });
}

int VaApiImpl::ReqQryVATradingAccount(CLZVDQryTradingAccountField *p, int nRequestID)
{
    int check = checkQuery(p);
    std::string wanted = check == 0 ? text(p->AccountID) : std::string();
    return listQuery("ReqQryVATradingAccount", nRequestID, check, Serves::Stock, &CLZValueAddProSpi::OnRspQryVATradingAccount,
                     [wanted](const SessionView &s) { return capitalRecords<CLZVDTradingAccountField>(s, wanted); });
}

int VaApiImpl::ReqCreditQryVATradingAccount(CLZVDCreditQryTradingAccountField *p, int nRequestID)
{
    int check = checkQuery(p);
    std::string wanted = check == 0 ? text(p->AccountID) : std::string();
    return listQuery("ReqCreditQryVATradingAccount", nRequestID, check, Serves::Credit,
                     &CLZValueAddProSpi::OnRspCreditQryVATradingAccount,
                     [wanted](const SessionView &s) { return capitalRecords<CLZVDCreditTradingAccountField>(s, wanted); });
}

int VaApiImpl::ReqQryInvestor(CLZVDQryInvestorField *p, int nRequestID)
{
    int check = checkQuery(p);
    std::string wanted = check == 0 ? text(p->InvestorID) : std::string();
    return listQuery("ReqQryInvestor", nRequestID, check, Serves::Stock, &CLZValueAddProSpi::OnRspQryInvestor,
                     [wanted](const SessionView &s) { return investorRecords<CLZVDInvestorField>(s, wanted); });
}

int VaApiImpl::ReqCreditQryInvestor(CLZVDCreditQryInvestorField *p, int nRequestID)
{
    int check = checkQuery(p);
    std::string wanted = check == 0 ? text(p->InvestorID) : std::string();
    return listQuery("ReqCreditQryInvestor", nRequestID, check, Serves::Credit, &CLZValueAddProSpi::OnRspCreditQryInvestor,
                     [wanted](const SessionView &s) { return investorRecords<CLZVDCreditInvestorField>(s, wanted); });
}

int VaApiImpl::ReqQryInvestorNodePosStock(CLZVDQryInvestorNodePosStockField *p, int nRequestID)
{
    return listQuery("ReqQryInvestorNodePosStock", nRequestID, checkQuery(p), Serves::Stock,
                     &CLZValueAddProSpi::OnRspQryInvestorNodePosStock,
                     [](const SessionView &s) { return nodePositions<CLZVDInvestorNodePosStockField>(s); });
}

int VaApiImpl::ReqQryInvestorNodePosCredit(CLZVDQryInvestorNodePosCreditField *p, int nRequestID)
{
    return listQuery("ReqQryInvestorNodePosCredit", nRequestID, checkQuery(p), Serves::Credit,
                     &CLZValueAddProSpi::OnRspQryInvestorNodePosCredit,
                     [](const SessionView &s) { return nodePositions<CLZVDInvestorNodePosCreditField>(s); });
}

int VaApiImpl::ReqQryOrderAction(CLZVDQryOrderActionField *p, int nRequestID)
{
    return listQuery("ReqQryOrderAction", nRequestID, checkQuery(p), Serves::Stock, &CLZValueAddProSpi::OnRspQryOrderAction,
                     [](const SessionView &s) { return cancelRecords<CLZVDOrderActionField>(s); });
}

int VaApiImpl::ReqCreditQryOrderAction(CLZVDCreditQryOrderActionField *p, int nRequestID)
{
    return listQuery("ReqCreditQryOrderAction", nRequestID, checkQuery(p), Serves::Credit,
                     &CLZValueAddProSpi::OnRspCreditQryCancelOrder,
                     [](const SessionView &s) { return cancelRecords<CLZVDCreditCancelOrderField>(s); });
}

// ---- pushes

int VaApiImpl::subscribePush(const char *name, int requestId, Push push, bool on, Serves serves,
                             void (CLZValueAddProSpi::*rspFn)(CLZVDRspInfoField *, int, bool))
{
    return submit(name, requestId, 0, [this, push, on, serves, rspFn, requestId](const SessionView &s) {
        CLZVDRspInfoField rsp;
        if (refusalFor(s, serves, rsp) == 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            pushes_[push] = on;
        }
        if (auto *spi = spi_.load())
            (spi->*rspFn)(&rsp, requestId, true);
    });
}

int VaApiImpl::ReqSubRtnPosition(int id) { return subscribePush("ReqSubRtnPosition", id, PositionPush, true, Serves::Stock, &CLZValueAddProSpi::OnRspSubRtnPosition); }
int VaApiImpl::ReqUnSubRtnPosition(int id) { return subscribePush("ReqUnSubRtnPosition", id, PositionPush, false, Serves::Stock, &CLZValueAddProSpi::OnRspUnSubRtnPosition); }
int VaApiImpl::ReqSubRtnTradingAccount(int id) { return subscribePush("ReqSubRtnTradingAccount", id, CapitalPush, true, Serves::Stock, &CLZValueAddProSpi::OnRspSubRtnTradingAccount); }
int VaApiImpl::ReqUnSubRtnTradingAccount(int id) { return subscribePush("ReqUnSubRtnTradingAccount", id, CapitalPush, false, Serves::Stock, &CLZValueAddProSpi::OnRspUnSubRtnTradingAccount); }
int VaApiImpl::ReqCreditSubRtnPosition(int id) { return subscribePush("ReqCreditSubRtnPosition", id, PositionPush, true, Serves::Credit, &CLZValueAddProSpi::OnRspCreditSubRtnPosition); }
int VaApiImpl::ReqCreditUnSubRtnPosition(int id) { return subscribePush("ReqCreditUnSubRtnPosition", id, PositionPush, false, Serves::Credit, &CLZValueAddProSpi::OnRspCreditUnSubRtnPosition); }
int VaApiImpl::ReqCreditSubRtnTradingAccount(int id) { return subscribePush("ReqCreditSubRtnTradingAccount", id, CapitalPush, true, Serves::Credit, &CLZValueAddProSpi::OnRspCreditSubRtnTradingAccount); }
int VaApiImpl::ReqCreditUnSubRtnTradingAccount(int id) { return subscribePush("ReqCreditUnSubRtnTradingAccount", id, CapitalPush, false, Serves::Credit, &CLZValueAddProSpi::OnRspCreditUnSubRtnTradingAccount); }
int VaApiImpl::ReqSubInvestorRealTimeCreditInfo(int id) { return subscribePush("ReqSubInvestorRealTimeCreditInfo", id, CreditInfoPush, true, Serves::Credit, &CLZValueAddProSpi::OnRspSubInvestorRealTimeCreditInfo); }
int VaApiImpl::ReqUnSubInvestorRealTimeCreditInfo(int id) { return subscribePush("ReqUnSubInvestorRealTimeCreditInfo", id, CreditInfoPush, false, Serves::Credit, &CLZValueAddProSpi::OnRspUnSubInvestorRealTimeCreditInfo); }

void VaApiImpl::onAccountChanged(const std::string &investorId, kplsim::AccountChange what)
{
    // Broker thread with its locks held: only note it and move on.
    bool positions = false, capital = false, credit = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!session_.loggedIn || session_.investorId != investorId || released_)
            return;
        using C = kplsim::AccountChange;
        positions = pushes_[PositionPush] && (what == C::Positions || what == C::Trades);
        capital = pushes_[CapitalPush] && (what == C::Funds || what == C::Trades || what == C::Orders);
        credit = pushes_[CreditInfoPush] && what != C::Orders;
    }
    if (positions)
        loop_.post([this] { pushPositions(session()); });
    if (capital)
        loop_.post([this] { pushCapital(session()); });
    if (credit)
        loop_.post([this] { pushCreditInfo(session()); });
}

void VaApiImpl::pushPositions(const SessionView &s)
{
    CLZValueAddProSpi *spi = spi_.load();
    if (!spi || !s.loggedIn)
        return;
    std::string day = kplsim::Core::instance().tradingDay();
    for (const auto &p : kplsim::TraderEngine::instance().positions(s.investorId)) {
        std::string name = gbkName(text(p.SecurityID), p.ExchangeID);
        for (const auto &node : s.nodeIds) {
            if (s.kind == kplsim::AccountKind::Credit) {
                CLZVDCreditPositionField r{};
                fillPosition(r, p, name, day);
                fillCreditFigures(r, p);
                setNode(r.SvrID, node);
                spi->OnRtnCreditPosition(&r);
            } else {
                CLZVDPositionField r{};
                fillPosition(r, p, name, day);
                setNode(r.SvrID, node);
                spi->OnRtnPosition(&r);
            }
        }
    }
}

void VaApiImpl::pushCapital(const SessionView &s)
{
    CLZValueAddProSpi *spi = spi_.load();
    if (!spi || !s.loggedIn)
        return;
    if (s.kind == kplsim::AccountKind::Credit) {
        for (auto &r : capitalRecords<CLZVDCreditTradingAccountField>(s, std::string()))
            spi->OnRtnCreditTradingAccount(&r);
    } else {
        for (auto &r : capitalRecords<CLZVDTradingAccountField>(s, std::string()))
            spi->OnRtnTradingAccount(&r);
    }
}

void VaApiImpl::pushCreditInfo(const SessionView &s)
{
    CLZValueAddProSpi *spi = spi_.load();
    MIRUKPL::InvestorRealTimeCreditInfoBody c{};
    if (!spi || !s.loggedIn || !kplsim::TraderEngine::instance().realTimeCreditInfo(s.investorId, &c))
        return;
    for (const auto &node : s.nodeIds) {
        CLZVDCreditInvestorRealTimeCreditInfoField r{};
        put(r.SvrID, node);
        put(r.InvestorID, s.investorId);
        r.CltlRto = c.MaintenanceRatio;
        r.UsfMgn = c.MarginAvailable;
        r.Predpst = c.PreDeposit;
        r.UsfMny = c.UsefulMoney;
        r.Dpst = c.Deposit;
        r.Wtd = c.Withdraw;
        r.StkMV = c.SecurityMarketValue;
        r.CltlMV = c.CollateralValue;
        r.CBDebt = c.FinancingDebt;
        r.CBUtDebt = c.CreditBuyUntradeDebt;
        r.CBFrzMgn = c.CreditBuyFrozenMargin;
        r.CBPft = c.CreditBuyProfit;
        r.CSMny = c.CreditSellMoney;
        r.CSDebt = c.ShortSellingDebt;
        r.CSUtDebt = c.CreditSellUntradeDebt;
        r.CSFrzMgn = c.CreditSellFrozenMargin;
        r.CSPft = c.CreditSellProfit;
        r.IntFee = c.InterestFee;
        r.TotlAst = c.TotalAsset;
        r.TotlDebt = c.TotalDebt;
        r.NetAst = c.NetAsset;
        r.CBMgn = c.CreditBuyMargin;
        r.CSMgn = c.CreditSellMargin;
        r.CCBuyPft = c.ConvertedCreditBuyProfit;
        r.CCSellPft = c.ConvertedCreditSellProfit;
        r.PdtCltlRto = c.PredictMaintenanceRatio;
        r.TotlCcltAst = c.TotalCirculateAsset;
        r.RmnCcltAst = c.RemainCirculateAsset;
        r.CBCcltMgn = c.CreditBuyCirculateMargin;
        r.CBFrzCcltMgn = c.CreditBuyFrozenCirculateMargin;
        r.CSCcltMgn = c.CreditSellCirculateMargin;
        r.CSFrzCcltMgn = c.CreditSellFrozenCirculateMargin;
        std::string time = text(c.UpdateTime);
        put(r.UpdTime, time.empty() ? timeNow() : time);
        spi->OnRtnCreditInvestorRealTimeCreditInfo(&r);
    }
}

// ---- funds-flow quotes

int VaApiImpl::fundsFlow(const char *name, char *ids[], int count, char exchange, bool on)
{
    int result = kplmdva::takeForcedRefusal();
    std::vector<std::string> keys;
    if (result == 0) {
        if (!ids || count <= 0 || count > 10000)
            result = LZVD_ERR_NULL_ARG;
        else if (!validExchange(exchange))
            result = LZVD_ERR_BAD_VALUE;
        for (int i = 0; result == 0 && i < count; ++i) {
            int n = kplmdva::boundedLength(ids[i], 30);
            if (n <= 0)
                result = n < 0 ? LZVD_ERR_BAD_FIELD : LZVD_ERR_NULL_ARG;
            else
                keys.push_back(keyOf(std::string(ids[i], size_t(n)), exchange));
        }
    }
    std::string user;
    if (result == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            result = LZVD_ERR_RELEASED;
        else if (!link_.connected())
            result = LZVD_ERR_NOT_CONNECTED;
        else if (!session_.loggedIn)
            result = LZVD_ERR_NOT_LOGGED_IN;
        else {
            for (const auto &k : keys) {
                if (on)
                    fundsFlow_.insert(k);
                else
                    fundsFlow_.erase(k);
            }
        }
        user = session_.userId;
    }
    kplmdva::logRequest(kLibrary, name, 0, result, user);
    return result;
}

int VaApiImpl::SubscribeFundsFlowMarketData(char *ids[], int n, char ex) { return fundsFlow("SubscribeFundsFlowMarketData", ids, n, ex, true); }
int VaApiImpl::UnSubscribeFundsFlowMarketData(char *ids[], int n, char ex) { return fundsFlow("UnSubscribeFundsFlowMarketData", ids, n, ex, false); }

void VaApiImpl::onQuote(const kplsim::Quote &q)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fundsFlow_.empty() || !fundsFlow_.count(keyOf(text(q.securityId), q.exchange)))
            return;
    }
    // The split of the day's turnover follows the price move: money flows
    // in on a rising price and out on a falling one.
    CLZVDFundsFlowMarketDataField f{};
    put(f.SecurityID, text(q.securityId));
    f.ExchangeID = q.exchange;
    put(f.UpdateTime, kplmdva::clockText(q.updateMs));
    double up = q.preClosePrice > 0 ? (q.lastPrice - q.preClosePrice) / q.preClosePrice : 0;
    double inShare = std::min(0.9, std::max(0.1, 0.5 + up * 5));
    double shares[4] = {0.15, 0.25, 0.30, 0.30};
    double *in[4] = {&f.SuperLargeInflow, &f.LargeInflow, &f.MediumInflow, &f.SmallInflow};
    double *out[4] = {&f.SuperLargeOutflow, &f.LargeOutflow, &f.MediumOutflow, &f.SmallOutflow};
    for (int i = 0; i < 4; ++i) {
        *in[i] = q.turnover * shares[i] * inShare;
        *out[i] = q.turnover * shares[i] * (1 - inShare);
    }
    f.MainNetInflow = f.SuperLargeInflow + f.LargeInflow - f.SuperLargeOutflow - f.LargeOutflow;
    loop_.post([this, f]() mutable {
        if (auto *spi = spi_.load())
            spi->OnRtnFundsFlowMarketData(&f);
    });
}

} // namespace kplva

// ---- factory and version

namespace LZVALUEADDPROAPI {

CLZValueAddProApi *CLZValueAddProApi::CreateInfoQryApi()
{
    return new kplva::VaApiImpl();
}

const char *CLZValueAddProApi::GetApiVersion()
{
    return "LZValueAddProApi_v1.0.0_20261216";
}

const char *CLZValueAddProApi::GetErrorText(int nCode)
{
    static const kplmdva::ErrorTexts texts(
        {"成功", "增值服务前置未连接", "尚未登录增值服务", "请求字段超长或未以空字符结尾", "请求记录或证券列表为空",
         "接口对象已释放", "请求参数取值无效（日期、页码、每页条数、交易所或账户类型）", "未注册增值服务前置地址"},
        "请求被拒绝");
    return texts.text(nCode);
}

} // namespace LZVALUEADDPROAPI
