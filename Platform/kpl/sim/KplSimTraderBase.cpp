#include "KplSimTraderBase.h"

#include "KplSimText.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kplsim {

static_assert(std::is_trivially_copyable<FlowEvent>::value, "flow records are stored raw");

TraderBase::TraderBase(const char* library, AccountKind kind, const char* flowPath)
    : m_session(library, FrontKind::Trader), m_kind(kind), m_flowPath(flowPath ? flowPath : "")
{
    while (!m_flowPath.empty() && m_flowPath.back() == '/')
        m_flowPath.pop_back();
    m_session.onDisconnected = [this](int) { onFrontLost(); };
}

TraderBase::~TraderBase()
{
    shutdown();
}

void TraderBase::shutdown()
{
    TraderEngine::instance().detach(this);
    m_session.stop();
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_journal) {
        std::fclose(m_journal);
        m_journal = nullptr;
    }
    m_loggedIn = false;
}

bool TraderBase::loggedIn() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_loggedIn;
}

std::string TraderBase::investorId() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_investor;
}

std::string TraderBase::userId() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_user;
}

int TraderBase::frontId() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_frontId;
}

int TraderBase::sessionId() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_sessionId;
}

void TraderBase::setError(MIRUKPL::RspInfoBody& e, int id, const QString& msg)
{
    e.ErrorID = id;
    put(e.ErrorMsg, toGbk(msg));
}

void TraderBase::setOk(MIRUKPL::RspInfoBody& e)
{
    e.ErrorID = 0;
    put(e.ErrorMsg, toGbk(QStringLiteral("成功")));
}

void TraderBase::setNotLoggedIn(MIRUKPL::RspInfoBody& e) const
{
    setError(e, MIRUKPL::kErrNotLoggedIn, QStringLiteral("用户尚未登录"));
}

CheckResult TraderBase::login(const std::string& user, const std::string& password,
                              MIRUKPL::RspUserLoginBody* out)
{
    CheckResult r;
    if (loggedIn()) {
        r.errorId = m_kind == AccountKind::Stock ? MIRUKPL::kErrStockAlreadyLoggedIn
                                                 : MIRUKPL::kErrCreditAlreadyLoggedIn;
        r.errorMsg = toGbk(QStringLiteral("用户已经登录，不能重复登录"));
        return r;
    }
    Core& core = Core::instance();
    const LoginCheck c = core.checkLogin(user, password, m_kind);
    if (c.errorId) {
        r.errorId = c.errorId;
        r.errorMsg = c.errorMsg;
        return r;
    }
    AccountView av;
    core.accountByInvestor(c.investorId, &av);
    std::string node;
    for (const FrontInfo& f : core.fronts())
        if (f.address == m_session.front())
            node = f.nodeId;
    if (!av.nodeIds.empty() && !node.empty() &&
        std::find(av.nodeIds.begin(), av.nodeIds.end(), node) == av.nodeIds.end()) {
        r.errorId = kErrWrongNode;
        r.errorMsg = toGbk(QStringLiteral("该账户不能从此交易节点登录"));
        return r;
    }
    TraderEngine& eng = TraderEngine::instance();
    const int session = eng.nextSessionId();
    const int front = eng.frontIdOf(m_session.front());
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_loggedIn = true;
        m_user = user;
        m_investor = c.investorId;
        m_sessionId = session;
        m_frontId = front;
    }
    m_session.setUser(user);
    *out = MIRUKPL::RspUserLoginBody{};
    put(out->LogInAccount, user);
    put(out->UserName, toGbk(QString::fromStdString(av.investorName)));
    put(out->TradingDay, core.tradingDay());
    put(out->LoginTime, nowTime());
    out->FrontID = front;
    out->SessionID = session;
    out->MaxOrderRef = 0;
    out->MaxInsertPerSecond = 300;
    out->MaxCancelPerSecond = 300;
    put(out->SystemName, toGbk(QStringLiteral("岚鸥舟模拟柜台")));
    return r;
}

std::string TraderBase::journalPath() const
{
    if (m_flowPath.empty())
        return std::string();
    return m_flowPath + "/private_" + Core::instance().tradingDay() + ".flow";
}

namespace {
template <size_t N>
void cut(char (&field)[N])
{
    field[N - 1] = 0;
}

// The journal is a file like any other: its texts end inside their fields
// and its codes are ours before anything reads them.
void sanitize(FlowEvent& ev)
{
    MIRUKPL::OrderBody& o = ev.order.o;
    cut(o.InvestorID), cut(o.ShareholderID), cut(o.SecurityID), cut(o.OrderSysID), cut(o.OrderLocalID);
    cut(o.StatusMsg), cut(o.TradingDay), cut(o.InsertDate), cut(o.InsertTime), cut(o.AcceptTime);
    cut(o.CancelTime), cut(o.SInfo), cut(o.SDebtNo);
    MIRUKPL::TradeBody& t = ev.trade.t;
    cut(t.InvestorID), cut(t.ShareholderID), cut(t.SecurityID), cut(t.TradeID), cut(t.OrderSysID);
    cut(t.OrderLocalID), cut(t.TradeDate), cut(t.TradeTime), cut(t.SInfo);
    unsigned char flag = 0;
    std::memcpy(&flag, &ev.isTrade, 1);   // any byte from the file, read without trusting it
    ev.isTrade = flag != 0;
    const int kind = int(ev.order.kind);
    if (kind < 1 || kind > 3)
        ev.order.kind = AccountKind::Stock;
}
} // namespace

std::vector<FlowEvent> TraderBase::readJournal() const
{
    std::vector<FlowEvent> out;
    const std::string path = journalPath();
    if (path.empty())
        return out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    FlowEvent ev;
    const std::string investor = investorId();
    // A short last record (a crash while writing) is dropped.
    while (std::fread(&ev, sizeof ev, 1, f) == 1) {
        if (ev.seq != int(out.size()) + 1)
            break;   // not a journal of ours: stop at the first record out of order
        sanitize(ev);
        const char* owner = ev.isTrade ? ev.trade.t.InvestorID : ev.order.o.InvestorID;
        if (investor != owner)
            break;   // another investor's folder: nothing of it is ours
        out.push_back(ev);
    }
    std::fclose(f);
    return out;
}

void TraderBase::replayAfterLogin()
{
    const std::string inv = investorId();
    TraderEngine& eng = TraderEngine::instance();
    const std::vector<FlowEvent> journal = readJournal();
    // A new process: the counter takes the day's records back from the journal.
    if (!journal.empty() && eng.lastSeq(inv) == 0)
        eng.restoreFlow(inv, journal);
    int from = 0;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_journalCount = int(journal.size());
        m_journalDay = Core::instance().tradingDay();
        if (!m_journal && !m_flowPath.empty())
            m_journal = std::fopen(journalPath().c_str(), "ab");
        from = m_privateMode == MIRUKPL::kFlowRestart ? 0
             : m_privateMode == MIRUKPL::kFlowResume ? m_journalCount
                                            : eng.lastSeq(inv);
        m_deliveredSeq = from;
    }
    eng.attach(inv, this);
    for (const FlowEvent& ev : eng.flowAfter(inv, from))
        deliver(ev);
}

void TraderBase::logout()
{
    TraderEngine::instance().detach(this);
    std::lock_guard<std::mutex> g(m_mutex);
    m_loggedIn = false;
    m_investor.clear();
}

void TraderBase::onFrontLost()
{
    logout();
}

void TraderBase::onPrivateEvent(const FlowEvent& ev)
{
    m_session.postAfter(0, [this, ev] { deliver(ev); });
}

void TraderBase::deliver(const FlowEvent& ev)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_loggedIn)
            return;
        if (ev.seq <= m_deliveredSeq && ev.seq > 0)
            return;
        m_deliveredSeq = std::max(m_deliveredSeq, ev.seq);
        if (m_journal && ev.seq == m_journalCount + 1 && m_journalDay == Core::instance().tradingDay()) {
            std::fwrite(&ev, sizeof ev, 1, m_journal);
            std::fflush(m_journal);
            m_journalCount = ev.seq;
        }
    }
    deliverEvent(ev);
}

} // namespace kplsim
