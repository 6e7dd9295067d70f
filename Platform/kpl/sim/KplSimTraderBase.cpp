#include "KplSimTraderBase.h"

#include "KplSimDayFiles.h"
#include "KplSimDays.h"
#include "KplSimMarketDay.h"
#include "KplSimText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

#include <sys/stat.h>

namespace kplsim {

TraderBase::TraderBase(const char* library, AccountKind kind, const char* flowPath)
    : m_session(library, FrontKind::Trader), m_kind(kind), m_journal(flowPath ? flowPath : ""),
      m_closedJournal(flowPath ? flowPath : ""), m_flowFolder(flowPath ? flowPath : "")
{
    m_session.onDisconnected = [this](int) { onFrontLost(); };
}

TraderBase::~TraderBase()
{
    shutdown();
}

void TraderBase::shutdown()
{
    saveMarket();
    TraderEngine::instance().detach(this);
    m_session.stop();
    keepClosedDays(investorId());
    JournalLeft left;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        left = closeJournalLocked();
        m_loggedIn = false;
        m_folderHeld = false;
    }
    tellJournalLeft(left);
}

void TraderBase::release(std::function<void()> destroy)
{
    saveMarket();
    TraderEngine::instance().detach(this);
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_loggedIn = false;
        m_folderHeld = false;
    }
    m_session.stopThen([this, destroy = std::move(destroy)] {
        shutdown();
        destroy();
    });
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
    put(e.ErrorMsg, fixedGbk([] { return QStringLiteral("成功"); }));
}

void TraderBase::setNotLoggedIn(MIRUKPL::RspInfoBody& e) const
{
    setError(e, MIRUKPL::kErrNotLoggedIn, QStringLiteral("用户尚未登录"));
}

namespace {

// A security's key among the lots.
std::string lotKey(const std::string& securityId, char exchange)
{
    return securityId + '_' + exchange;
}

} // namespace

bool TraderBase::journalRefuses(MIRUKPL::RspInfoBody& e, long long bytes)
{
    journalPending();
    // The request is of the day the clock is in: a day the counter rolls
    // into here has its journal opened (and its room found) before the
    // request is answered, and only that day counts against its cap.
    const std::string today = Core::instance().tradingDay();
    bool closedWaiting = false;
    std::string investor;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_loggedIn && m_flowDay < today)
            beginFlowDayLocked(today);
        closedWaiting = m_closedWaiting;
        investor = m_investor;
    }
    // What an earlier day still lacks comes first: the new day stands on it.
    if (closedWaiting)
        closedWaiting = !keepClosedDays(investor);
    FlowJournal::Room room = FlowJournal::Room::Ok;
    int error = 0;
    bool unopened = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (closedWaiting) {
            room = FlowJournal::Room::Unwritable;
            error = m_closedJournal.writeError() ? m_closedJournal.writeError() : m_journal.writeError();
        } else {
            room = m_journal.room(m_owedRecords * FlowJournal::kReturnBytes + bytes);
            error = m_journal.writeError();
            unopened = m_journal.unopened();
        }
    }
    if (room == FlowJournal::Room::Full) {
        setError(e, kErrJournalFull, QStringLiteral("当日流水已近上限,不再接受新委托和转账"));
    } else if (room == FlowJournal::Room::Unwritable && unopened) {
        setError(e, kErrJournalUnwritable, QStringLiteral("流水无法写入:流水文件不可用,暂停接受新委托和转账"));
    } else if (room == FlowJournal::Room::Unwritable) {
        const bool full = error == ENOSPC || error == EDQUOT;
        setError(e, kErrJournalUnwritable,
                 full ? QStringLiteral("流水无法写入:磁盘空间不足,暂停接受新委托和转账")
                      : QStringLiteral("流水无法写入:磁盘写入出错,暂停接受新委托和转账"));
    }
    return room != FlowJournal::Room::Ok;
}

bool TraderBase::journalRefusesOrder(MIRUKPL::RspInfoBody& e, const std::string& securityId, char exchange,
                                     char direction, int volume)
{
    int lot = 1;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        const auto it = m_lots.find(lotKey(securityId, exchange));
        if (it != m_lots.end())
            lot = it->second;
    }
    // Its own return, then what it may bring while it lives.
    return journalRefuses(e, FlowJournal::kReturnBytes * (1 + recordsToCome(m_kind, direction, volume, lot)));
}

bool TraderBase::journalRefusesMove(MIRUKPL::RspInfoBody& e)
{
    return journalRefuses(e, FlowJournal::kMoveBytes);
}

void TraderBase::noteOwedLocked(const SimOrder& so)
{
    const MIRUKPL::OrderBody& o = so.o;
    const auto lot = m_lots.find(lotKey(text(o.SecurityID), o.ExchangeID));
    // A security the data does not list counts in single shares: never too little.
    const int rest = o.VolumeTotalOriginal - o.VolumeTraded - o.VolumeCanceled;
    const long long owed = recordsToCome(so.kind, o.Direction, rest, lot == m_lots.end() ? 1 : lot->second);
    const std::string id = text(o.OrderSysID);
    const auto it = m_owed.find(id);
    if (it != m_owed.end()) {
        m_owedRecords -= it->second;
        if (owed > 0)
            it->second = owed;
        else
            m_owed.erase(it);
    } else if (owed > 0) {
        m_owed.emplace(id, owed);
    }
    m_owedRecords += owed;
}

namespace {

// The text and the name within the login answer's 80 bytes of GBK. A name
// too long for it keeps its end behind "…", never its beginning: a second
// copy set aside in the same second ("-1") is never named as the first, and
// the terminal finds the whole name in its flow folder.
std::string noticeText(const QString& text, const QString& name)
{
    constexpr size_t kMaxBytes = sizeof(MIRUKPL::RspInfoBody::ErrorMsg) - 1;
    std::string whole = toGbk(text + name);
    if (whole.size() <= kMaxBytes)
        return whole;
    for (int cut = 1; cut < name.size(); ++cut) {
        whole = toGbk(text + QStringLiteral("…") + name.mid(cut));
        if (whole.size() <= kMaxBytes)
            return whole;
    }
    return toGbk(text);
}

// What the login answer tells of journals set aside: of one the kind and
// the name it now has beside the journal; of more, which 80 bytes cannot
// name, how many and the time stamp every one of their names carries (the
// terminal lists them from the flow folder), and how many could not be
// moved. Without a journal to write (none could be opened or kept) it
// says the counter takes no new work.
std::string asideNotice(const std::vector<FlowJournal::Aside>& asides, const std::string& stamp, bool unopened)
{
    const QString paused = QStringLiteral(",暂停接受新委托和转账");
    if (asides.empty() || (unopened && !asides.back().path.empty()))
        return unopened ? toGbk(QStringLiteral("流水文件无法打开") + paused) : std::string();
    const auto moved = std::count_if(asides.begin(), asides.end(),
                                     [](const FlowJournal::Aside& a) { return !a.path.empty(); });
    if (asides.size() > 1 && moved > 0 && !stamp.empty()) {
        QString text = QStringLiteral("流水另存了%1个文件,名称含%2").arg(moved).arg(QString::fromStdString(stamp));
        if (size_t(moved) < asides.size())
            text += QStringLiteral(",另有%1个无法另存").arg(asides.size() - size_t(moved));
        if (unopened)
            text += paused;
        return toGbk(text);
    }
    const FlowJournal::Aside& a = asides.back();
    const size_t slash = a.path.rfind('/');
    const QString name = QFile::decodeName((slash == std::string::npos ? a.path : a.path.substr(slash + 1)).c_str());
    const MIRUKPL::FlowAsideKind& kind = MIRUKPL::flowAside(a.kind);
    const QString text = QString::fromUtf8(kind.what);
    if (name.isEmpty())   // not moved: the journal was left as it is and is not written
        return toGbk(text + QStringLiteral("无法另存") + (unopened ? paused : QString()));
    return noticeText(text + QString::fromUtf8(kind.savedAs), name);
}

// The closed days' files a start meets, and the prices its rolls need.
// Each file is checked by its header and index alone. Only a day closed
// again and the day before it (and the last before today) are rolled at
// their own prices, from whatever file holds them: the day's closes file or
// its close read whole (found before the first roll), else its market file,
// the previous closes of the market file of the day the folder saw next, or
// the opens that day's close kept (read at its roll, each file once). A day
// closed again that none of them prices closes at today's previous closes,
// and is named (unpriced()). A day is taken as kept only where its journal
// cannot hold more records than its close stands on (every record takes at
// least FlowJournal::kReturnBytes). With everyDay every roll is valued: an
// option account's roll margins the shorts it carries at the day's close,
// and the next day's records stand on that margin. A file that cannot be
// read is set aside and its day closed again (into *rebuilt), as is a day
// whose file was set aside since the last start.
class ClosedDays {
public:
    // journalBytes: the size of a day's journal, -1 when it is no regular
    // file; market: the market file the start read already.
    ClosedDays(const std::string& folder, const std::string& investorId, const std::vector<std::string>& days,
               const std::string& today, const std::set<std::string>& onFile, const std::string& stamp,
               bool everyDay, const std::function<long long(const std::string&)>& journalBytes,
               const marketday::ClosedMarket& market, std::vector<std::string>* rebuilt)
        : m_folder(folder), m_investor(investorId), m_stamp(stamp), m_days(days), m_today(today),
          m_everyDay(everyDay), m_market(market), m_rebuilt(rebuilt)
    {
        // The days the folder saw: a journal of any of its accounts, or the market's.
        for (const dayfile::Name& n : dayfile::list(folder))
            if (n.realDay && (n.kind == dayfile::Kind::Journal || n.kind == dayfile::Kind::Market))
                m_seen.insert(n.day);
        const std::set<std::string> asideBefore = history::setAsideDays(folder, investorId);
        for (const std::string& day : days) {
            if (!onFile.count(day)) {
                if (asideBefore.count(day))
                    rebuilt->push_back(day);
                continue;
            }
            history::Head head;
            std::string why;
            const history::Read read = history::checkHead(folder, history::fileName(investorId, day), day, &head, &why);
            if (read == history::Read::Ok && head.found) {
                m_records[day] = head.records;
            } else if (read == history::Read::Ok) {
                m_records[day] = -1;
                if (const history::Kept* k = whole(day))
                    m_records[day] = k->records;
            } else if (read != history::Read::Missing) {
                setAside(day, read, why);
            }
        }
        for (const auto& kv : m_records) {
            const long long bytes = journalBytes(kv.first);
            if (kv.second < 0 || (bytes >= 0 && bytes / FlowJournal::kReturnBytes <= kv.second))
                m_kept.insert(kv.first);
        }
        // A file found damaged on the way makes its day one closed again,
        // which needs the prices of the day before it too.
        while (!findPrices()) {
        }
    }

    // Whether the day's kept close stands for the records its journal holds:
    // not when the journal took records since (a start on a later day
    // closed it, then one on the day went on).
    bool onFile(const std::string& day, int records) const
    {
        const auto it = m_records.find(day);
        return it != m_records.end() && (it->second < 0 || records <= it->second);
    }

    // Whether the day's roll values the account: not a kept day followed
    // by a kept day.
    bool valued(const std::string& day) const { return m_prices.count(day) > 0; }

    // What a kept close lacks that a booking of an edit of the data file
    // against it needs.
    enum class Missing { Nothing, Fund, Asset, Prices };

    // What the day's kept close says it ended with, where its roll is
    // valued and the close stands on the whole journal taken back (priced
    // false where no file holds the prices it closed at, and it held or owed
    // shares); *missing what of it a booking lacks.
    const history::Close* keptClose(const std::string& day, int records, bool onFile, Missing* missing) const
    {
        *missing = Missing::Nothing;
        const auto it = m_prices.find(day);
        const auto kept = m_records.find(day);
        if (!onFile || it == m_prices.end() || kept == m_records.end() ||
            (kept->second >= 0 && records != kept->second))
            return nullptr;
        const Prices& p = it->second;
        if (p.lacks != history::Lacks::Nothing)
            *missing = p.lacks == history::Lacks::Fund ? Missing::Fund : Missing::Asset;
        else if (p.close && !p.close->priced)
            *missing = Missing::Prices;
        return p.close ? &*p.close : nullptr;
    }

    // The prices the day closes at and the next begins at, where a roll
    // needs them; into *began what the day began at where its market file,
    // read for them, tells. A day closed again that no file prices closes
    // at today's previous closes (fallback).
    std::map<std::string, double> closing(const std::string& day, bool onFile, std::map<std::string, double>* began,
                                          const std::map<std::string, double>& fallback)
    {
        const auto it = m_prices.find(day);
        if (it == m_prices.end())
            return {};
        Prices& p = it->second;
        if (onFile && p.kept)
            return p.closes;
        // Closed again: its own last prices, its market's first.
        std::map<std::string, double> market = marketOf(day, began);
        if (!market.empty())
            return market;
        if (!p.kept && p.closes.empty())
            closesFromTheNextDay(day, &p);
        if (!p.closes.empty() || p.kept || onFile)
            return p.closes;
        m_unpriced.push_back(day);
        return fallback;
    }

    // The days closed again that no file priced, in the order they rolled.
    const std::vector<std::string>& unpriced() const { return m_unpriced; }

private:
    struct Prices {
        bool kept = false;   // those its close kept (its closes file or its close)
        std::map<std::string, double> closes;
        std::optional<history::Close> close;
        history::Lacks lacks = history::Lacks::Nothing;
        bool heldAny = true;   // the day ended holding or owing shares
    };

    // The prices its files keep of every day whose roll needs them; false
    // when a file met on the way turned out damaged (its day is closed
    // again: look again). Its market is read at its roll.
    bool findPrices()
    {
        for (size_t i = 0; i < m_days.size(); ++i) {
            const std::string& day = m_days[i];
            const bool last = i + 1 == m_days.size();
            const std::string& next = last ? m_today : m_days[i + 1];
            if (m_prices.count(day) || (!m_everyDay && !last && m_kept.count(day) && m_kept.count(next)))
                continue;
            Prices p;
            int closesOf = -1;
            const auto records = m_records.find(day);
            if (history::readCloses(m_folder, m_investor, day, &p.closes, &p.close, &p.lacks, &closesOf) &&
                (closesOf < 0 || records == m_records.end() || closesOf == records->second)) {
                p.kept = true;
            } else if (records != m_records.end()) {
                const history::Kept* k = whole(day);
                if (!k)
                    return false;
                // An earlier build's close too: what an edit changed is booked against it.
                p.kept = k->hasCloses;
                p.closes = k->closes;
                p.close = k->close;
                p.lacks = k->lacks;
                p.heldAny = k->heldAny;
            }
            m_prices.emplace(day, std::move(p));
        }
        return true;
    }

    // Where neither the day's files nor its market hold its closes, the day
    // the folder saw next (of any of its accounts, or of the market) began
    // at them: that day's market file's previous closes, or the opens its
    // close kept. A later day began at another day's.
    void closesFromTheNextDay(const std::string& day, Prices* p)
    {
        const auto seen = m_seen.upper_bound(day);
        const std::string next = seen == m_seen.end() || *seen >= m_today ? m_today : *seen;
        marketOf(next, &p->closes);
        if (p->closes.empty() && next < m_today && m_records.count(next)) {
            if (const history::Kept* after = whole(next))
                p->closes = after->opens;
            else
                while (!findPrices()) {   // that day is closed again too: its roll needs its prices
                }
        }
        if (p->closes.empty() && p->close && p->heldAny)
            p->close->priced = false;
    }

    // The last prices of the day's market file, and what it began at into
    // *began where asked.
    std::map<std::string, double> marketOf(const std::string& day, std::map<std::string, double>* began) const
    {
        if (m_market.day != day)
            return marketday::closingPrices(m_folder, day, began);
        if (began)
            *began = m_market.previousCloses;
        return m_market.closes;
    }

    // The day's file read whole, once; null when it cannot be (set aside).
    const history::Kept* whole(const std::string& day)
    {
        const auto done = m_whole.find(day);
        if (done != m_whole.end())
            return &done->second;
        if (!m_records.count(day))
            return nullptr;
        history::Kept k;
        std::string why;
        const history::Read read = history::read(m_folder, m_investor, day, &k, nullptr, &why);
        if (read != history::Read::Ok) {
            setAside(day, read, why);
            return nullptr;
        }
        return &m_whole.emplace(day, std::move(k)).first->second;
    }

    void setAside(const std::string& day, history::Read read, const std::string& why)
    {
        m_records.erase(day);
        m_kept.erase(day);
        if (read == history::Read::Missing)
            return;
        qWarning("closed day %s of investor %s cannot be read (%s)", day.c_str(), m_investor.c_str(), why.c_str());
        history::setAside(m_folder, m_investor, day, m_stamp, read);
        m_rebuilt->push_back(day);
    }

    std::string m_folder;
    std::string m_investor;
    std::string m_stamp;
    std::vector<std::string> m_days;
    std::string m_today;
    bool m_everyDay;
    const marketday::ClosedMarket& m_market;
    std::vector<std::string>* m_rebuilt;
    std::map<std::string, int> m_records;        // of the days whose file holds
    std::set<std::string> m_kept;                // whose journal cannot hold more than their close
    std::map<std::string, history::Kept> m_whole;
    std::map<std::string, Prices> m_prices;
    std::vector<std::string> m_unpriced;
    std::set<std::string> m_seen;   // the days the folder saw
};

// The notice with a clause after what it says already: the first of its
// forms that fits the login answer's 80 bytes, after "," or, as the whole
// notice, after lead (the terminal shows a notice that begins "流水").
std::string withClause(const std::string& notice, const QString& lead, std::initializer_list<QString> forms)
{
    constexpr size_t kMaxBytes = sizeof(MIRUKPL::RspInfoBody::ErrorMsg) - 1;
    for (const QString& form : forms) {
        const std::string text = notice + toGbk((notice.empty() ? lead : QStringLiteral(",")) + form);
        if (text.size() <= kMaxBytes)
            return text;
    }
    return notice;
}

// Days named in a notice: one by its date, several by how many from the first.
QString whichDays(const std::vector<std::string>& days)
{
    const QString first = QString::fromStdString(days.front());
    return days.size() == 1 ? first : QStringLiteral("%1天(自%2起)").arg(days.size()).arg(first);
}

// The closed days whose kept close could not be read and was made again
// from their journals: "流水重建了<day>的历史", of several "<n>天" from the first.
std::string withRebuiltDays(const std::string& notice, const std::vector<std::string>& days)
{
    if (days.empty())
        return notice;
    return withClause(notice, QStringLiteral("流水"),
                      {QStringLiteral("重建了%1的历史").arg(whichDays(days)),
                       QStringLiteral("重建了%1天的历史").arg(days.size())});
}

// Days closed again whose closing prices no file held, closed at today's
// previous closes: "<day>无收盘价,按<today>昨收计".
std::string withUnpricedDays(const std::string& notice, const std::vector<std::string>& days, const std::string& today)
{
    if (days.empty())
        return notice;
    for (const std::string& day : days)
        qWarning("day %s closes at the previous closes of %s: no file holds its own", day.c_str(), today.c_str());
    const QString which = whichDays(days);
    return withClause(notice, QStringLiteral("流水重建的"),
                      {QStringLiteral("%1无收盘价,按%2昨收计").arg(which, QString::fromStdString(today)),
                       which + QStringLiteral("无收盘价"), QStringLiteral("%1天无收盘价").arg(days.size())});
}

// An edit of the data file that could not be booked against a kept close,
// and the figure of that close it lacks:
// "流水无法记入数据文件的修改:<day>的历史缺少<figure>".
std::string withUnbookedEdit(const std::string& notice, const std::string& day, ClosedDays::Missing missing,
                             AccountKind kind)
{
    if (day.empty())
        return notice;
    using Missing = ClosedDays::Missing;
    const QString figure = missing == Missing::Fund     ? QStringLiteral("资金余额")
                         : missing == Missing::Prices   ? QStringLiteral("收盘价")
                         : kind == AccountKind::Credit  ? QStringLiteral("净资产")
                                                        : QStringLiteral("总资产");
    qWarning("closed day %s lacks %s: an edit of the data file since is not booked against it", day.c_str(),
             qPrintable(figure));
    return withClause(notice, QStringLiteral("流水"),
                      {QStringLiteral("无法记入数据文件的修改:%1的历史缺少%2").arg(QString::fromStdString(day), figure),
                       QStringLiteral("无法记入数据文件的修改")});
}

} // namespace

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
    const std::string day = core.tradingDay();
    FlowRecords journal;
    std::vector<FlowJournal::Aside> asides;
    bool folderHeld = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // A closed day is never written again, and no day is put before
        // it: a clock behind the folder's last day logs nobody in.
        const std::string last = m_journal.lastDay(c.investorId);
        if (last > day) {
            r.errorId = kErrClockBehind;
            r.errorMsg = toGbk(QStringLiteral("程序时钟早于已记账的交易日%1,请把时钟调到该日或之后再登录")
                                   .arg(QString::fromStdString(last)));
            return r;
        }
        const FlowJournal::Lock lock = m_journal.lock();
        if (lock == FlowJournal::Lock::Busy) {
            r.errorId = kErrFlowBusy;
            r.errorMsg = toGbk(QStringLiteral("流文件目录正由另一个会话使用，不能同时登录"));
            return r;
        }
        m_flowDay = day;
        m_folderHeld = lock == FlowJournal::Lock::Held;
        folderHeld = m_folderHeld;
        m_marketGeneration = core.dataGeneration();
    }
    // A later day than the folder's market last saw opens at that close.
    // The account's closed days are kept in the folder from here on.
    std::set<std::string> closedOnFile;
    marketday::ClosedMarket market;
    if (folderHeld) {
        marketday::removeLeftovers(m_flowFolder);
        marketday::reopenFrom(m_flowFolder, &market);
        closedOnFile = eng.keepHistoryIn(c.investorId, m_flowFolder);
    }
    // A new process on a later day: the days journalled before it are taken
    // back in turn, each rolled on to the next as a live roll does, so the
    // account starts the day where the last one closed.
    std::vector<std::string> rebuilt;
    std::vector<std::string> unpriced;
    std::pair<std::string, ClosedDays::Missing> unbooked;
    // The day whose kept opening a booking needs and cannot read: left as
    // it is, and told.
    std::string openingUnread;
    // The first day whose opening is gone and whose entry nothing kept: an
    // edit of the data file within it cannot be booked, and is told.
    std::string openingMissing;
    // The account's entry of the data file as this start takes it.
    const QJsonObject entry = eng.dataEntry(c.investorId);
    if (eng.lastSeq(c.investorId) == 0 && eng.startsAfresh(c.investorId)) {
        // The counter is never called with m_mutex held.
        std::vector<std::string> earlier;
        std::string stamp;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (m_journal.isLocked())
                earlier = m_journal.daysBefore(day, c.investorId);
            stamp = m_journal.stamp();
        }
        auto journalBytes = [this, &c](const std::string& day) -> long long {
            struct stat st{};
            const std::string path = m_journal.pathFor(day, c.investorId);
            return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (long long)(st.st_size) : -1;
        };
        ClosedDays closed(m_flowFolder, c.investorId, earlier, day, closedOnFile, stamp,
                          m_kind == AccountKind::Option, journalBytes, market, &rebuilt);
        // Each day's records run on the previous closes it began at: those its
        // market file holds, else the data file's for the first day and, for
        // each later one, the prices its roll took the day before to close at.
        const std::map<std::string, double> dataCloses = eng.dataFileCloses();
        const std::map<std::string, double> todaysPrevious = eng.previousCloses();
        // The entry the days not closed yet ran on, where the data file
        // changed since: they close as they ran, and today books the change,
        // as after a roll while the counter ran.
        history::Entry ran;
        std::string ranDay;
        const bool changed =
            folderHeld &&
            std::any_of(earlier.begin(), earlier.end(), [&](const std::string& d) { return !closedOnFile.count(d); }) &&
            history::readEntryBefore(m_flowFolder, c.investorId, day, &ranDay, &ran) == history::Read::Ok &&
            ran.last != entry;
        // What the first day began with, which an edit within it is booked
        // against: kept as it began.
        history::Opening opened;
        const history::Read openedRead = folderHeld && !earlier.empty()
                                             ? history::readOpening(m_flowFolder, c.investorId, earlier[0], &opened)
                                             : history::Read::Missing;
        // What each day is, found on the first walk through it.
        struct Plan {
            bool planned = false;
            bool onFile = false;
            std::map<std::string, double> closing;
            std::map<std::string, double> opening;
            const history::Close* keptClose = nullptr;
            ClosedDays::Missing missing = ClosedDays::Missing::Nothing;
        };
        std::vector<Plan> plans(earlier.size());
        // The days closed as they ran, and what each ended with.
        std::map<std::string, history::Close> ranCloses;
        // Takes the days back in turn, each rolled on to the next. On the
        // entry they ran on (onRan), the days not closed yet close as they
        // ran: false where a record does not fit it, nothing set aside.
        const auto walk = [&](bool onRan) {
            std::map<std::string, double> began = dataCloses;
            // What a kept close lacks that a booking of an edit against it
            // needs: told where the booking would land on a day closed now.
            std::pair<std::string, ClosedDays::Missing> lacking;
            const auto stop = [&] {
                std::lock_guard<std::mutex> g(m_mutex);
                m_journal.close();
                return false;
            };
            for (size_t i = 0; i < earlier.size(); ++i) {
                Plan& p = plans[i];
                FlowRecords past;
                {
                    std::lock_guard<std::mutex> g(m_mutex);
                    past = m_journal.open(earlier[i], c.investorId);
                    if (!p.planned)
                        asides.insert(asides.end(), m_journal.asides().begin(), m_journal.asides().end());
                }
                const std::string next = i + 1 < earlier.size() ? earlier[i + 1] : day;
                if (!p.planned) {
                    // A day closed at an earlier roll is not closed again, unless
                    // its journal took records since. The day closes, and the
                    // next begins, at its own last prices.
                    p.planned = true;
                    p.onFile = closed.onFile(earlier[i], int(past.size()));
                    p.closing = closed.closing(earlier[i], p.onFile, &p.opening, todaysPrevious);
                    // A close that stands on the whole journal closes as it is
                    // taken back unless the data file changed since: the next
                    // day books it.
                    p.keptClose = closed.keptClose(earlier[i], int(past.size()), p.onFile, &p.missing);
                }
                const auto asRan = ranCloses.find(earlier[i]);
                const bool onFile = p.onFile || asRan != ranCloses.end();
                const history::Close* keptClose = asRan != ranCloses.end() ? &asRan->second : p.keptClose;
                if (!onRan) {
                    if (!onFile && unbooked.first.empty())
                        unbooked = lacking;
                    const bool lacks = p.missing != ClosedDays::Missing::Nothing && asRan == ranCloses.end();
                    lacking = {lacks ? earlier[i] : std::string(), p.missing};
                }
                const std::map<std::string, double>& dayBegan = p.opening.empty() ? began : p.opening;
                if (i == 0 && onRan) {
                    std::map<std::string, double> prices = dayBegan;
                    if (openedRead == history::Read::Ok)
                        for (const auto& kv : opened.prices)
                            prices[kv.first] = kv.second;
                    if (!eng.takeEntry(c.investorId, ran.last, prices))
                        return stop();
                }
                // The first day, closed now from the data file, books what an
                // edit changed of what it began with: kept as it began, or
                // what the entry it first ran on gives.
                if (i == 0 && !onFile && folderHeld) {
                    history::Opening first = opened;
                    history::Read read = openedRead;
                    history::Entry kept;
                    if (read == history::Read::Missing &&
                        history::readEntry(m_flowFolder, c.investorId, earlier[0], &kept) == history::Read::Ok &&
                        eng.openingOf(c.investorId, kept.first, dayBegan, &first))
                        read = history::Read::Ok;
                    if (read == history::Read::Ok)
                        eng.bookOpeningEdit(c.investorId, first, dayBegan);
                    else if (read == history::Read::Missing)
                        openingMissing = earlier[0];
                    else
                        openingUnread = earlier[0];
                }
                TraderEngine::RestoreResult restored;
                if (!past.empty()) {
                    restored = eng.restoreFlow(c.investorId, past, earlier[i], next, p.closing, onFile, keptClose,
                                               closed.valued(earlier[i]), dayBegan);
                    if (!restored.ok && onRan)
                        return stop();
                    if (!restored.ok) {
                        std::lock_guard<std::mutex> g(m_mutex);
                        if (m_journal.keepFirst(restored.kept, restored.why))
                            asides.push_back(m_journal.asides().back());
                        else
                            asides.push_back({FlowJournal::Aside::Kind::Inconsistent, std::string(), restored.kept});
                    }
                }
                {
                    std::lock_guard<std::mutex> g(m_mutex);
                    m_journal.close();
                }
                if (!restored.carried)
                    eng.carryDay(c.investorId, earlier[i], next, p.closing, onFile, keptClose,
                                 closed.valued(earlier[i]));
                // The walk on today's entry is the last: what it planned goes as it goes.
                if (onRan) {
                    began = p.closing;
                } else {
                    began = std::move(p.closing);
                    p.opening.clear();
                }
            }
            if (!onRan && unbooked.first.empty())
                unbooked = lacking;   // today books it
            return true;
        };
        if (changed) {
            const bool asTheyRan = walk(true);
            ranCloses = eng.leaveEntry(c.investorId, asTheyRan);
        }
        walk(false);
        unpriced = closed.unpriced();
    }
    // Market files of days whose closes are all kept are needed no more.
    if (folderHeld)
        marketday::prune(m_flowFolder, day);
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_journal.isLocked()) {
            journal = m_journal.open(day, c.investorId);
            asides.insert(asides.end(), m_journal.asides().begin(), m_journal.asides().end());
        }
        m_journalRecords = int(journal.size());
    }
    // A day the account opens from the data file: what it first began with
    // stands, and an edit since is booked against it before anything else.
    // Where its opening is gone, the entry the day first ran on gives it.
    history::Opening openedToday;
    const bool opensFromFile = folderHeld && eng.startsAfresh(c.investorId);
    history::Read openingToday = opensFromFile ? history::readOpening(m_flowFolder, c.investorId, day, &openedToday)
                                               : history::Read::Missing;
    if (opensFromFile && openingToday == history::Read::Missing) {
        history::Entry kept;
        if (history::readEntry(m_flowFolder, c.investorId, day, &kept) == history::Read::Ok) {
            if (eng.openingOf(c.investorId, kept.first, eng.previousCloses(), &openedToday))
                openingToday = history::Read::Ok;
        } else if (!journal.empty()) {
            openingMissing = day;
        }
    }
    const bool hasOpeningToday = openingToday == history::Read::Ok;
    if (openingToday != history::Read::Ok && openingToday != history::Read::Missing)
        openingUnread = day;
    // A new process: the counter takes the day back from the journal before
    // the session takes its id, so the id is none that the day's orders carry
    // and a client counting its order references from 1 again names no
    // earlier order. What does not fit from the first record that breaks
    // the day on is set aside.
    if (!journal.empty() && eng.lastSeq(c.investorId) == 0) {
        if (hasOpeningToday)
            eng.bookOpeningEdit(c.investorId, openedToday, {});
        const TraderEngine::RestoreResult restored = eng.restoreFlow(c.investorId, journal);
        if (!restored.ok) {
            std::lock_guard<std::mutex> g(m_mutex);
            if (m_journal.keepFirst(restored.kept, restored.why)) {
                asides.push_back(m_journal.asides().back());
            } else {
                // The journal would no longer follow the counter's flow.
                m_journal.abandon();
                asides.push_back({FlowJournal::Aside::Kind::Inconsistent, std::string(), restored.kept});
            }
            m_journalRecords = restored.kept;
        }
    }
    journal = FlowRecords();
    // Closed days this process still holds records of are written first.
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_leftDay.clear();
        m_closedWaiting = true;
    }
    keepClosedDays(c.investorId);
    // What the day's live orders may still bring counts against the
    // journal's room; the journal follows them from here on.
    {
        const std::vector<SecurityRef> refs = core.securities();
        const std::vector<SimOrder> orders = eng.simOrders(c.investorId);
        std::lock_guard<std::mutex> g(m_mutex);
        m_lots.clear();
        for (const SecurityRef& ref : refs)
            m_lots[lotKey(ref.securityId, ref.exchange)] = ref.lot;
        m_owed.clear();
        m_owedRecords = 0;
        for (const SimOrder& so : orders)
            noteOwedLocked(so);
    }
    // A day begun from the data file keeps what it began with, once.
    history::Opening began;
    const bool openingLost = eng.beginUntouchedDay(c.investorId, hasOpeningToday ? &openedToday : nullptr) &&
                             folderHeld && openingToday == history::Read::Missing &&
                             eng.dayOpening(c.investorId, &began) &&
                             !history::writeOpening(m_flowFolder, c.investorId, day, began);
    // The entry the day runs on, for a later start to close it as it ran.
    const bool entryLost =
        folderHeld && !entry.isEmpty() && !history::keepEntry(m_flowFolder, c.investorId, day, entry);
    // The market continues its day as the folder last saw it, once for the
    // counter's day: the first session to log in decides it.
    {
        std::lock_guard<std::mutex> g(m_mutex);
        folderHeld = m_folderHeld;
    }
    if (folderHeld)
        marketday::restoreFrom(m_flowFolder);
    // The user learns of it from the login answer's text. A day found
    // damaged while prices were sought comes after those headers told.
    std::sort(rebuilt.begin(), rebuilt.end());
    {
        std::lock_guard<std::mutex> g(m_mutex);
        r.errorMsg = withUnbookedEdit(
            withUnpricedDays(withRebuiltDays(asideNotice(asides, m_journal.stamp(), m_journal.unopened()), rebuilt),
                             unpriced, day),
            unbooked.first, unbooked.second, m_kind);
        if (openingLost)
            r.errorMsg = withClause(r.errorMsg, QStringLiteral("流水"),
                                    {QStringLiteral("无法保存%1的期初资产").arg(QString::fromStdString(day))});
        if (!openingUnread.empty())
            r.errorMsg = withClause(r.errorMsg, QStringLiteral("流水"),
                                    {QStringLiteral("无法读取%1的期初资产").arg(QString::fromStdString(openingUnread))});
        if (!openingMissing.empty())
            r.errorMsg = withClause(r.errorMsg, QStringLiteral("流水"),
                                    {QStringLiteral("无法记入数据文件的修改:缺少%1的期初资产")
                                         .arg(QString::fromStdString(openingMissing)),
                                     QStringLiteral("无法记入数据文件的修改")});
        if (entryLost)
            r.errorMsg = withClause(r.errorMsg, QStringLiteral("流水"),
                                    {QStringLiteral("无法保存%1的账户数据").arg(QString::fromStdString(day))});
    }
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

void TraderBase::replayAfterLogin()
{
    if (!loggedIn())
        return;   // released or logged out by the login answer's callback
    const std::string inv = investorId();
    TraderEngine& eng = TraderEngine::instance();
    // Read before m_mutex: the counter calls onPrivateEvent with its lock held.
    const int last = eng.lastSeq(inv);
    int from = 0;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_deliveredSeq = m_privateMode == MIRUKPL::kFlowRestart ? 0
                       : m_privateMode == MIRUKPL::kFlowResume ? m_journalRecords
                                                               : last;
        from = std::min(m_deliveredSeq, m_journal.isOpen() ? m_journal.count() : last);
    }
    eng.attach(inv, this);
    // The journal takes what it lacks, the Spi what the flow mode asks for;
    // what both have already is not copied again.
    deliver(eng.flowAfter(inv, from), true);
    keepMarket(++m_marketLoop);
}

namespace {
// How often a logged-in session writes the market's day: what a crash of
// the process can lose of the day's quotes.
constexpr int kMarketKeepMs = 5000;
} // namespace

void TraderBase::saveMarket()
{
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_loggedIn || !m_folderHeld)
            return;
        generation = m_marketGeneration;
    }
    marketday::save(m_flowFolder, generation);
}

void TraderBase::keepMarket(int loop)
{
    if (loop != m_marketLoop || !loggedIn())
        return;
    saveMarket();
    m_session.postAfter(kMarketKeepMs, [this, loop] { keepMarket(loop); });
}

void TraderBase::logout()
{
    TraderEngine::instance().detach(this);
    {
        // What was handed over is the counter's still: a later login replays it.
        std::lock_guard<std::mutex> g(m_pendingMutex);
        m_pending.clear();
        m_drainPosted = false;
    }
    saveMarket();
    // A roll the session had no turn for yet still keeps the closes its
    // journal holds whole.
    keepClosedDays(investorId());
    JournalLeft left;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_loggedIn = false;
        m_folderHeld = false;
        left = closeJournalLocked();
        m_investor.clear();
    }
    tellJournalLeft(left);
}

// The folder is free for the next session once the last records are
// written; syncing them to the disk need not keep it waiting.
TraderBase::JournalLeft TraderBase::closeJournalLocked()
{
    JournalLeft left;
    if (m_journal.isOpen()) {
        m_journal.flush();
        left = {m_investor, m_journal.day(), m_journal.written()};
    }
    m_journal.unlock();
    m_journal.close();
    m_closedJournal.close();
    m_closedWaiting = false;
    return left;
}

void TraderBase::tellJournalLeft(const JournalLeft& left)
{
    if (left.records >= 0 && !left.investor.empty())
        TraderEngine::instance().noteJournalled(left.investor, left.day, left.records);
}

// The counter moved to the next trading day, noticed by its roll or by the
// first record of the day: the flow starts again from 1, in that day's
// journal, and the live orders ended with the day owe it nothing.
void TraderBase::beginFlowDayLocked(const std::string& day)
{
    m_flowDay = day;
    m_deliveredSeq = 0;
    m_owed.clear();
    m_owedRecords = 0;
    if (m_journal.isOpen())
        journalDayLocked(day);
}

void TraderBase::journalDayLocked(const std::string& day)
{
    m_journal.flush();
    m_leftDay = m_journal.day();
    m_leftRecords = m_journal.written();
    // What still waits of the day left goes with the journal here: the
    // counter keeps it with the closed day, and keepClosedDays writes it.
    m_journal.open(day, m_investor);
    m_closedWaiting = true;
}

bool TraderBase::keepClosedDays(const std::string& investorId)
{
    TraderEngine& eng = TraderEngine::instance();
    std::string day;
    int records = 0;
    while (eng.closedDayWaiting(investorId, &day, &records)) {
        bool whole = false;
        int from = 0;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            // A session that keeps no journal writes none.
            if (!m_journal.isOpen() || m_journal.day() < day)
                break;
            if (m_journal.day() == day) {
                // Not moved on yet: the day's own journal holds it once
                // what the session was handed is written.
                if (!m_journal.flush() || m_journal.written() < records)
                    return false;
                whole = true;
            } else {
                whole = day == m_leftDay && m_leftRecords >= records;
            }
            if (!whole) {
                if (m_closedJournal.day() != day)
                    m_closedJournal.open(day, investorId);
                if (!m_closedJournal.isOpen())
                    return false;
                from = m_closedJournal.count();
            }
        }
        if (!whole) {
            const std::vector<FlowEvent> missing =
                from < records ? eng.closedDayFlow(investorId, day, from) : std::vector<FlowEvent>();
            std::lock_guard<std::mutex> g(m_mutex);
            for (const FlowEvent& ev : missing)
                m_closedJournal.append(ev);
            if (!m_closedJournal.flush() || m_closedJournal.written() < records)
                return false;
            // Closing syncs it: the close is kept only over a journal on the disk.
            m_closedJournal.close();
        }
        eng.closedDayJournalled(investorId, day);
    }
    std::lock_guard<std::mutex> g(m_mutex);
    m_closedWaiting = false;
    return true;
}

void TraderBase::onFrontLost()
{
    logout();
}

void TraderBase::onPrivateEvent(const FlowEvent& ev)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> g(m_pendingMutex);
        m_pending.push_back(ev);
        post = !m_drainPosted;
        m_drainPosted = true;
    }
    if (post)
        m_session.postAfter(0, [this] { drainPending(); });
}

void TraderBase::onDayRolled(const std::string& from, const std::string& to)
{
    m_session.postAfter(0, [this, from, to] { keepRolledDay(from, to); });
}

void TraderBase::keepRolledDay(const std::string& from, const std::string& to)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_loggedIn || !m_folderHeld)
            return;
    }
    marketday::saveClosed(m_flowFolder, from);
    marketday::prune(m_flowFolder, to);
    std::string investor;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_loggedIn || !m_journal.isOpen())
            return;
        investor = m_investor;
        if (m_flowDay < to) {
            beginFlowDayLocked(to);
        } else if (m_flowDay > to) {
            // Records of a later day came first: the day between still gets its journal.
            FlowJournal passed(m_flowFolder);
            passed.open(to, m_investor);
        }
    }
    keepClosedDays(investor);
}

void TraderBase::journalPending()
{
    std::lock_guard<std::mutex> pending(m_pendingMutex);
    std::lock_guard<std::mutex> g(m_mutex);
    if (!m_loggedIn)
        return;
    for (const FlowEvent& ev : m_pending)
        keepInJournalLocked(ev);
    // Records a failed write left waiting are tried again too.
    m_journal.flush();
}

void TraderBase::drainPending()
{
    {
        std::lock_guard<std::mutex> g(m_pendingMutex);
        m_batch.swap(m_pending);
        m_drainPosted = false;
    }
    deliver(m_batch, false);
    m_batch.clear();
}

void TraderBase::keepInJournalLocked(const FlowEvent& ev)
{
    // A record of a day the journal has moved on from is the closed day's:
    // the counter keeps it with that day and keepClosedDays writes it.
    if (m_flowDay > ev.tradingDay)
        return;
    if (m_flowDay < ev.tradingDay)
        beginFlowDayLocked(ev.tradingDay);
    if (m_journal.isOpen() && ev.seq == m_journal.count() + 1) {
        m_journal.append(ev);
        if (!ev.move && !ev.isTrade)
            noteOwedLocked(ev.order);
    }
}

void TraderBase::deliver(const std::vector<FlowEvent>& events, bool replay)
{
    m_toSpi.clear();
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_loggedIn)
            return;
        for (size_t i = 0; i < events.size(); ++i) {
            const FlowEvent& ev = events[i];
            keepInJournalLocked(ev);
            // The last records of a day the flow moved on from are told in
            // their turn; the numbers delivered are the new day's.
            if (m_flowDay == ev.tradingDay) {
                if (ev.seq <= m_deliveredSeq && ev.seq > 0)
                    continue;
                m_deliveredSeq = std::max(m_deliveredSeq, ev.seq);
            }
            // A refused order was told by the answer to its request; a
            // replay of the day returns it as the order it was.
            if (!ev.move && (replay || ev.isTrade || !isRefusedOrder(ev.order)))
                m_toSpi.push_back(i);
        }
        // A client sees nothing the journal does not hold.
        m_journal.flush();
    }
    for (size_t i : m_toSpi)
        deliverEvent(events[i]);
}

} // namespace kplsim
