#include "KplSimCoreImpl.h"
#include "KplSimCredit.h"
#include "KplSimDataFile.h"
#include "KplSimOption.h"
#include "KplSimMarketDay.h"
#include "KplSimSession.h"
#include "KplSimText.h"

#include <lanos/ProgramClock.h>
#include <lanos/RegularFile.h>
#include <lanos/ShanghaiTime.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextCodec>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

namespace kplsim {

// ------------------------------------------------------------------ text

std::string toGbk(const QString& s)
{
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    const QByteArray b = codec ? codec->fromUnicode(s) : s.toLatin1();
    return std::string(b.constData(), size_t(b.size()));
}

QString fromGbk(const char* s)
{
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    if (!s)
        return QString();
    return codec ? codec->toUnicode(s) : QString::fromLatin1(s);
}

// ------------------------------------------------------------------ files

QString simDataDir()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&simDataDir), &info) && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + "/sim";
    return QString();
}

// ------------------------------------------------------------------ time

namespace {
constexpr int64_t kShanghaiOffsetMs = 8LL * 3600 * 1000;   // no daylight saving there

// The function the test control put in place of the program's clock. Replaced
// functions stay alive to the end, so a reader never holds one that is gone.
std::atomic<const std::function<int64_t()>*> g_replacedClock{nullptr};

int64_t replacedNs()
{
    if (const std::function<int64_t()>* replaced = g_replacedClock.load(std::memory_order_acquire))
        return ((*replaced)() - kShanghaiOffsetMs) * 1000000;
    return lanos_clock_machine_ns();
}
} // namespace

// The one time source of the counter: the program's clock.
int64_t shanghaiEpochMs()
{
    return lanos::shanghai::floorDiv(lanos_clock_now_ns(), 1000000) + kShanghaiOffsetMs;
}

namespace {
QDate shanghaiDate()
{
    const int64_t days = shanghaiEpochMs() / 86400000LL;
    return QDate(1970, 1, 1).addDays(days);
}

QDate nextWeekday(QDate d)
{
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

double roundTo(double v, double tick)
{
    return roundToTick(v, tick);
}

QString defaultDataPath()
{
    const QByteArray env = qgetenv("LAN_KPL_SIM_DATA");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString dir = simDataDir();
    if (!dir.isEmpty() && QFileInfo::exists(dir + "/broker.json"))
        return dir + "/broker.json";
    return QStringLiteral("data/api/kpl/sim/broker.json");
}

char ch(const QJsonValue& v, char def)
{
    const QString s = v.toString();
    return s.isEmpty() ? def : s.at(0).toLatin1();
}
} // namespace

int nowMs()
{
    const int64_t ms = shanghaiEpochMs() % 86400000LL;
    return int(ms < 0 ? ms + 86400000LL : ms);
}

// The test control's clock is the program's clock: the terminal and the
// engines of the process move with the counter.
void replaceClock(std::function<int64_t()> fn)
{
    static std::mutex keep;
    // Never destroyed: the market thread reads the clock until the core
    // stops it, which is after the statics of the process have gone.
    static auto* clocks = new std::vector<std::unique_ptr<const std::function<int64_t()>>>;
    std::lock_guard<std::mutex> g(keep);
    if (!fn) {
        g_replacedClock.store(nullptr, std::memory_order_release);
        lanos_clock_replace(nullptr);
        return;
    }
    clocks->push_back(std::make_unique<const std::function<int64_t()>>(std::move(fn)));
    g_replacedClock.store(clocks->back().get(), std::memory_order_release);
    lanos_clock_replace(&replacedNs);
}

char tradingPhaseAt(const SecurityRef& r, int msOfDay)
{
    if (!r.tradable)
        return '4';
    const int s = msOfDay / 1000;
    constexpr auto at = [](int h, int m) { return h * 3600 + m * 60; };
    if (r.marketId == '8' || r.marketId == '9') {
        // Hong Kong connect keeps the Hong Kong exchange's day.
        return s < at(9, 0) ? '0' : s < at(9, 30) ? '1' : s < at(12, 0) ? '2' : s < at(13, 0) ? '3'
             : s < at(16, 0) ? '2' : s < at(16, 10) ? 'b' : '9';
    }
    return s < at(9, 15) ? '0' : s < at(9, 25) ? '1' : s < at(9, 30) ? '3' : s < at(11, 30) ? '2'
         : s < at(13, 0) ? '3' : s < at(14, 57) ? '2' : s < at(15, 0) ? 'b' : '9';
}

std::string nowTime()
{
    const int s = nowMs() / 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

std::string secKey(const std::string& id, char ex)
{
    std::string k = id;
    k += '_';
    k += ex;
    return k;
}

CheckResult refusal(int id, const QString& msg)
{
    CheckResult r;
    r.errorId = id;
    r.errorMsg = toGbk(msg);
    return r;
}

// ------------------------------------------------------------------ Impl

Core::Impl::Impl() = default;

Core::Impl::~Impl() = default;

SecState* Core::Impl::sec(const std::string& id, char ex)
{
    auto it = secs.find(secKey(id, ex));
    return it == secs.end() ? nullptr : &it->second;
}

AccountState* Core::Impl::account(const std::string& investorId)
{
    auto it = accounts.find(investorId);
    return it == accounts.end() ? nullptr : it->second.get();
}

TradeFees Core::Impl::tradeFees(const SecurityRef& r, char direction, double amount, int volume,
                                Booking booking) const
{
    // Earlier builds rounded each fee to the nearest binary value, a half
    // of a fen now and then down: their journals' trades keep that fee.
    const auto cent = [booking](double v) {
        return booking == Booking::WholeFen ? fenHalfUp(v) : std::round(v * 100.0) / 100.0;
    };
    TradeFees f;
    if (r.isOption) {
        f.commission = cent(fees.optionFeePerContract * volume);
        return f;
    }
    if (r.productId == '6' || r.productId == 'c') {   // reverse repo: a small fee on the money lent
        f.commission = cent(amount * 0.00001);
        return f;
    }
    f.commission = cent(std::max(amount * fees.commissionRate, fees.commissionMin));
    const bool sell = direction == '1' || direction == 'j' || direction == 'k';
    const bool stock = r.productId == '1' || r.productId == '7' || r.productId == 'i' || r.productId == 'j';
    if (sell && stock)
        f.stampTax = cent(amount * fees.stampTaxRate);
    if (r.exchange == '1' && stock)
        f.transferFee = cent(amount * fees.transferRate);
    return f;
}

// A day's quote before its first trade: everything at the previous close,
// the book a tick apart around it.
static void openingBook(Quote& q, const SecurityRef& r)
{
    q.lastPrice = q.openPrice = q.highPrice = q.lowPrice = q.preClosePrice;
    q.volume = 0;
    q.turnover = 0;
    const double t = r.priceTick;
    for (int i = 0; i < 5; ++i) {
        q.askPrice[i] = std::min(roundTo(q.lastPrice + t * (i + 1), t), q.upperLimitPrice);
        q.bidPrice[i] = std::max(roundTo(q.lastPrice - t * i, t), q.lowerLimitPrice);
        q.askVolume[i] = q.bidVolume[i] = int64_t(r.lot) * 100 * (i + 1);
    }
    if (r.productId == '3' || r.productId == '9')
        q.iopv = q.lastPrice;
}

static void initQuote(SecState& s)
{
    s.q = Quote{};
    Quote& q = s.q;
    put(q.securityId, s.ref.securityId);
    q.exchange = s.ref.exchange;
    q.preClosePrice = s.ref.preClose;
    q.upperLimitPrice = s.ref.upperLimit;
    q.lowerLimitPrice = s.ref.lowerLimit;
    q.priceLimited = s.ref.priceLimited;
    q.updateMs = nowMs();
    q.tradingPhase = tradingPhaseAt(s.ref, q.updateMs);
    q.warningKind = char('0' + s.ref.riskLevel);
    openingBook(q, s.ref);
    q.seq = 1;
}

namespace {

// broker.json is a few hundred kilobytes; a file far larger is not ours.
constexpr size_t kMaxDataFileBytes = size_t(64) << 20;
constexpr double kMaxHoldingVolume = datafile::kMaxVolume;

QString fileStateText(lanos::FileState state)
{
    switch (state) {
    case lanos::FileState::Missing: return QStringLiteral("文件不存在");
    case lanos::FileState::NotRegular: return QStringLiteral("不是普通文件");
    case lanos::FileState::TooLarge: return QStringLiteral("文件过大");
    case lanos::FileState::Link: return QStringLiteral("是符号链接");
    default: return QStringLiteral("无法读取");
    }
}

// Said of a code the securities list lacks: when another exchange lists
// it, the entry's exchange is the likelier mistake.
QString exchangeHint(const std::map<std::string, SecState>& secs, const QString& id, char exchange)
{
    const std::string code = id.toStdString();
    for (const auto& kv : secs)
        if (kv.second.ref.securityId == code)
            return QStringLiteral("（ex为%1）").arg(QChar::fromLatin1(exchange));
    return QString();
}

// Why a holding on exchange has no main shareholder account its orders go by.
QString noMainShareholder(const std::vector<Shareholder>& shareholders, char exchange)
{
    static const char* const kNames[] = {"上海", "深圳", "香港", "北京"};
    const QString name = exchange >= '1' && exchange <= '4' ? QString::fromUtf8(kNames[exchange - '1'])
                                                            : QStringLiteral("交易所%1").arg(QChar::fromLatin1(exchange));
    const bool any = std::any_of(shareholders.begin(), shareholders.end(),
                                 [&](const Shareholder& sh) { return sh.exchange == exchange; });
    return any ? name + QStringLiteral("股东账户都不是主账户（main为false）") : QStringLiteral("没有%1股东账户").arg(name);
}

bool positiveNumber(double v)
{
    return std::isfinite(v) && v > 0;
}

QString count(double v)
{
    return datafile::numberText(v);
}

} // namespace

// The file is read into new state first: a refused file leaves the broker
// as it was, and the reason names what is wrong and where. The format
// (keys, types, ranges) is checked whole before anything is read; what is
// checked here is what entries say together. A file that parses is told
// every mistake at once, so one start shows all there is to mend: a check
// of what entries say together runs on every entry whose keys it reads are
// sound, whatever else is wrong with it, and one that cannot read a value
// the file may hold under a misspelt key says more may follow.
bool Core::Impl::load(const QString& path, QString* error, std::string* notice, QString* noticeText,
                      const QJsonObject* given, std::unique_ptr<AccountState>* only)
{
    auto refuse = [&](const datafile::Findings& found) {
        if (error)
            *error = datafile::refusalText(path, found);
        if (notice)
            *notice = datafile::loginNotice(found, false);
        if (noticeText)
            *noticeText = datafile::loginText(found, false);
        return false;
    };
    std::string bytes;
    const lanos::FileState state = given ? lanos::FileState::Regular
                                         : lanos::readRegularFile(QFile::encodeName(path).toStdString(),
                                                                  kMaxDataFileBytes, &bytes);
    if (state != lanos::FileState::Regular) {
        datafile::Findings unread;
        unread.add(fileStateText(state));
        if (error)
            *error = QStringLiteral("无法读取模拟柜台数据文件（%1）：%2").arg(path, fileStateText(state));
        if (notice)
            *notice = datafile::loginNotice(unread, true);
        if (noticeText)
            *noticeText = datafile::loginText(unread, true);
        return false;
    }
    QJsonObject newRoot;
    datafile::Findings found;
    if (given) {
        newRoot = *given;
    } else {
        QString why;
        if (!datafile::parse(bytes, &newRoot, &why)) {
            found.add(why);
            return refuse(found);
        }
        datafile::repeatedKeys(bytes, newRoot, &found);
    }
    datafile::check(newRoot, &found);
    // The exchanges trade on weekdays only.
    const QString dayOnFile = newRoot.value("tradingDay").toString();
    const QDate dateOnFile = datafile::dayOf(dayOnFile);
    if (found.canCheck(found.read(QString(), newRoot, "tradingDay")) && dateOnFile.isValid() && dateOnFile.dayOfWeek() > 5)
        found.add(QStringLiteral("数据文件的tradingDay（%1）是%2，不是交易日")
                      .arg(dayOnFile, dateOnFile.dayOfWeek() == 6 ? QStringLiteral("星期六") : QStringLiteral("星期日")));

    Fees newFees;
    const QJsonObject fe = newRoot.value("fees").toObject();
    newFees.commissionRate = fe.value("commissionRate").toDouble(newFees.commissionRate);
    newFees.commissionMin = fe.value("commissionMin").toDouble(newFees.commissionMin);
    newFees.stampTaxRate = fe.value("stampTaxRate").toDouble(newFees.stampTaxRate);
    newFees.transferRate = fe.value("transferRate").toDouble(newFees.transferRate);
    newFees.optionFeePerContract = fe.value("optionFeePerContract").toDouble(newFees.optionFeePerContract);

    std::vector<FrontInfo> newFronts;
    for (const QJsonValue& v : newRoot.value("fronts").toArray()) {
        const QJsonObject o = v.toObject();
        FrontInfo fi;
        fi.address = o.value("address").toString().toStdString();
        const QString k = o.value("kind").toString();
        fi.kind = k == "md" ? FrontKind::Level1
                : k == "emd" ? FrontKind::Enhanced
                : k == "va" ? FrontKind::ValueAdded
                            : FrontKind::Trader;
        fi.nodeId = o.value("nodeId").toString().toStdString();
        newFronts.push_back(fi);
    }

    using datafile::Reading;
    // How a check can read the keys it reads of the entry at `at`.
    const auto reads = [&](const QString& at, const QJsonObject& o, std::initializer_list<const char*> keys) {
        Reading r = Reading::Sure;
        for (const char* k : keys)
            r = datafile::worse(r, found.read(at, o, k));
        return r;
    };
    std::map<std::string, SecState> newSecs;
    // The codes of securities whose code or exchange could not be read, and
    // how: an entry naming one is not told it names an unknown security,
    // which may be their mistake.
    std::map<std::string, Reading> unsure;
    const auto mayTellUnknown = [&](const std::string& code) {
        const auto it = unsure.find(code);
        return it == unsure.end() || found.canCheck(it->second);
    };
    // Each check is told of what it read sound only, the entry named by its code.
    auto addSec = [&](const QJsonObject& o, bool option, const QString& at) {
        const auto sure = [&](std::initializer_list<const char*> keys) { return found.canCheck(reads(at, o, keys)); };
        SecState s;
        SecurityRef& r = s.ref;
        r.securityId = o.value("id").toString().toStdString();
        r.exchange = ch(o.value("ex"), '1');
        r.name = o.value("name").toString().toStdString();
        r.productId = ch(o.value("product"), '1');
        r.securityType = ch(o.value("type"), 'a');
        r.marketId = ch(o.value("market"), r.exchange);
        r.orderUnit = ch(o.value("unit"), '1');
        r.priceTick = o.value("tick").toDouble(0.01);
        r.lot = o.value("lot").toInt(100);
        r.maxVolume = o.value("max").toInt(1000000);
        r.preClose = o.value("preClose").toDouble(10.0);
        const QString id = (option ? QStringLiteral("期权合约") : QStringLiteral("证券")) + QString::fromStdString(r.securityId);
        // A buy takes whole lots, and one order at most max: no order fits
        // a max below the lot.
        if (sure({"id", "max", "lot"}) && r.maxVolume < r.lot)
            found.add(QStringLiteral("%1的max（%2）不能小于lot（%3）").arg(id).arg(r.maxVolume).arg(r.lot));
        // Prices go on the tick, and the limits follow from the previous
        // close on it: off the tick, they tell nothing more.
        bool limitsKnown = sure({"id", "preClose", "tick"});
        if (limitsKnown &&
            std::fabs(r.preClose - std::round(r.preClose / r.priceTick) * r.priceTick) > 1e-9 * std::max(1.0, r.preClose)) {
            found.add(QStringLiteral("%1的preClose（%2）不是tick（%3）的整数倍").arg(id, count(r.preClose), count(r.priceTick)));
            limitsKnown = false;
        }
        r.isOption = option;
        const SecState* under = nullptr;
        if (option) {
            r.underlying = o.value("underlying").toString().toStdString();
            r.optionType = ch(o.value("optType"), '1');
            r.strike = o.value("strike").toDouble();
            r.multiplier = o.value("multiplier").toInt(10000);
            r.expireDate = o.value("expire").toString().toStdString();
            const auto it = newSecs.find(secKey(r.underlying, r.exchange));
            if (sure({"id", "underlying", "ex"})) {
                if (it == newSecs.end()) {
                    const QString underlying = QString::fromStdString(r.underlying);
                    if (mayTellUnknown(r.underlying))
                        found.add(id + QStringLiteral("的underlying（%1）不在证券列表中").arg(underlying) +
                                  exchangeHint(newSecs, underlying, r.exchange));
                } else if (it->second.ref.isOption) {
                    // Its margin and limits follow from the underlying's previous close.
                    found.add(id + QStringLiteral("的underlying是期权合约") + QString::fromStdString(r.underlying));
                } else {
                    under = &it->second;
                }
            }
            limitsKnown = limitsKnown && under;
        }
        const double pct = o.value("limitPct").toDouble(0.10);
        double upper = roundTo(r.preClose * (1 + pct), r.priceTick);
        double lower = std::max(r.priceTick, roundTo(r.preClose * (1 - pct), r.priceTick));
        if (under) {
            // An option's are the exchange's, as on every later day.
            const option::Limits l = option::priceLimits(r, under->ref.preClose, r.preClose);
            upper = l.upper;
            lower = l.lower;
        }
        r.upperLimit = o.contains("upper") ? o.value("upper").toDouble() : upper;
        r.lowerLimit = o.contains("lower") ? o.value("lower").toDouble() : lower;
        // The limits hold the previous close between them.
        if (!sure({"id", "upper", "preClose"})) {
            limitsKnown = false;
        } else if (o.contains("upper") && r.upperLimit < r.preClose) {
            found.add(QStringLiteral("%1的upper（%2）不能小于preClose（%3）").arg(id, count(r.upperLimit), count(r.preClose)));
            limitsKnown = false;
        }
        if (!sure({"id", "lower", "preClose"})) {
            limitsKnown = false;
        } else if (o.contains("lower") && r.lowerLimit > r.preClose) {
            found.add(QStringLiteral("%1的lower（%2）不能大于preClose（%3）").arg(id, count(r.lowerLimit), count(r.preClose)));
            limitsKnown = false;
        }
        if (limitsKnown && sure({"limitPct"}) && (!positiveNumber(r.upperLimit) || r.lowerLimit > r.upperLimit))
            found.add(QStringLiteral("%1的涨跌停价无效：lower为%2，upper为%3").arg(id, count(r.lowerLimit), count(r.upperLimit)));
        s.upPct = o.contains("upper") ? r.upperLimit / r.preClose - 1 : pct;
        s.downPct = o.contains("lower") ? 1 - r.lowerLimit / r.preClose : pct;
        // Out of its range (refused) it converts to nothing defined.
        r.status = found.read(at, o, "status") != Reading::Refused ? uint64_t(o.value("status").toDouble(0)) : 0;
        r.tradable = !(r.status & MIRUKPL::kSecStatusSuspended);
        r.priceLimited = o.value("priceLimit").toBool(r.marketId != '8' && r.marketId != '9');
        r.riskLevel = o.value("risk").toInt(0);
        r.sealsLimitUp = o.value("sealsLimitUp").toBool(false) && r.priceLimited;
        // One record per security and exchange: a second one would silently
        // replace the first. An entry whose code or exchange could not be
        // read is no security of the list.
        const Reading identity = reads(at, o, {"id", "ex"});
        if (!found.canCheck(identity)) {
            Reading& was = unsure[r.securityId];
            was = datafile::worse(was, identity);
            return;
        }
        const std::string key = secKey(r.securityId, r.exchange);
        if (newSecs.count(key)) {
            found.add(id + QStringLiteral("重复"));
            return;
        }
        s.fileClose = r.preClose;
        initQuote(s);
        newSecs[key] = std::move(s);
    };
    for (const bool option : {false, true}) {
        const char* list = option ? "options" : "securities";
        const QJsonArray entries = newRoot.value(list).toArray();
        for (int i = 0; i < entries.size(); ++i)
            addSec(entries[i].toObject(), option, QStringLiteral("%1/%2").arg(list).arg(i));
    }

    // The margin list names securities on file, each once (the counter
    // would read only the first row of one).
    std::set<std::string> eligible;
    const QJsonArray eligibleList = newRoot.value("credit").toObject().value("eligible").toArray();
    for (int i = 0; i < eligibleList.size(); ++i) {
        const QJsonObject o = eligibleList[i].toObject();
        if (!found.canCheck(reads(QStringLiteral("credit/eligible/%1").arg(i), o, {"id", "ex"})))
            continue;
        const QString id = o.value("id").toString();
        const char ex = ch(o.value("ex"), '1');
        if (!newSecs.count(secKey(id.toStdString(), ex))) {
            if (mayTellUnknown(id.toStdString()))
                found.add(QStringLiteral("两融标的%1是未知证券").arg(id) + exchangeHint(newSecs, id, ex));
        } else if (!eligible.insert(secKey(id.toStdString(), ex)).second) {
            found.add(QStringLiteral("两融标的%1重复").arg(id));
        }
    }

    std::map<std::string, std::unique_ptr<AccountState>> newAccounts;
    std::map<std::string, std::string> newUsers;
    std::set<std::string> investors;
    const QJsonObject creditRoot = newRoot.value("credit").toObject();
    const QJsonArray accountList = newRoot.value("accounts").toArray();
    for (int i = 0; i < accountList.size(); ++i) {
        const QString at = QStringLiteral("accounts/%1").arg(i);
        const QJsonObject o = accountList[i].toObject();
        // What the account says with others names it by its user id.
        if (!found.canCheck(reads(at, o, {"userId"})))
            continue;
        auto a = std::make_unique<AccountState>();
        AccountView& av = a->view;
        av.userId = o.value("userId").toString().toStdString();
        av.investorId = o.value("investorId").toString().toStdString();
        const QString user = QString::fromStdString(av.userId);
        if (newUsers.count(av.userId))
            found.add(QStringLiteral("用户代码%1重复").arg(user));
        if (found.canCheck(reads(at, o, {"investorId"})) && !investors.insert(av.investorId).second)
            found.add(QStringLiteral("投资者代码%1重复").arg(QString::fromStdString(av.investorId)));
        av.investorName = o.value("name").toString().toStdString();
        av.fundAccount = o.value("fundAccount").toString(o.value("investorId").toString()).toStdString();
        av.departmentId = o.value("department").toString("0001").toStdString();
        av.kind = AccountKind(o.value("kind").toInt(1));
        if (found.canCheck(reads(at, o, {"kind", "credit"})) && o.contains("credit") && av.kind != AccountKind::Credit)
            found.add(QStringLiteral("用户%1是%2（kind为%3），只有信用账户（kind为2）才能有credit")
                          .arg(user, av.kind == AccountKind::Option ? QStringLiteral("期权账户") : QStringLiteral("股票账户"))
                          .arg(int(av.kind)));
        for (const QJsonValue& n : o.value("nodeIds").toArray())
            av.nodeIds.push_back(n.toString().toStdString());
        // Whether the exchanges of the shareholder accounts, and which is main, were read sound.
        Reading holders = reads(at, o, {"shareholders"});
        const QJsonArray shareholderList = o.value("shareholders").toArray();
        for (int s = 0; s < shareholderList.size(); ++s) {
            const QJsonObject so = shareholderList[s].toObject();
            holders = datafile::worse(holders, reads(QStringLiteral("%1/shareholders/%2").arg(at).arg(s), so, {"ex", "main"}));
            Shareholder sh;
            sh.exchange = ch(so.value("ex"), '1');
            sh.shareholderId = so.value("id").toString().toStdString();
            sh.marketId = ch(so.value("market"), sh.exchange);
            sh.isMain = so.value("main").toBool(true);
            av.shareholders.push_back(sh);
        }
        const QJsonObject fo = o.value("funds").toObject();
        av.funds.preDeposit = av.funds.available = fo.value("available").toDouble(1000000.0);
        // What the debts say against the holdings is told only of holdings
        // and debts read sound, of securities on file, none of them told.
        const int faultsBeforeHoldings = found.count();
        bool holdingsSure = reads(at, o, {"positions"}) == Reading::Sure;
        const QJsonArray positionList = o.value("positions").toArray();
        for (int j = 0; j < positionList.size(); ++j) {
            const QString pat = QStringLiteral("%1/positions/%2").arg(at).arg(j);
            const QJsonObject po = positionList[j].toObject();
            holdingsSure = holdingsSure && reads(pat, po, {"id", "ex", "side", "volume"}) == Reading::Sure;
            if (!found.canCheck(reads(pat, po, {"id", "ex"})))
                continue;
            Position p;
            const QString id = po.value("id").toString();
            p.securityId = id.toStdString();
            p.exchange = ch(po.value("ex"), '1');
            auto sit = newSecs.find(secKey(p.securityId, p.exchange));
            if (sit == newSecs.end()) {
                holdingsSure = false;
                if (mayTellUnknown(p.securityId))
                    found.add(QStringLiteral("用户%1持有未知证券%2").arg(user, id) + exchangeHint(newSecs, id, p.exchange));
                continue;
            }
            for (const Shareholder& sh : av.shareholders)
                if (sh.exchange == p.exchange && sh.isMain) {
                    p.shareholderId = sh.shareholderId;
                    break;
                }
            // Its orders go by the main shareholder account of its exchange.
            if (p.shareholderId.empty() && found.canCheck(holders))
                found.add(QStringLiteral("用户%1持有%2，但").arg(user, id) + noMainShareholder(av.shareholders, p.exchange));
            if (!found.canCheck(reads(pat, po, {"side"})))
                continue;
            p.history = po.value("volume").toInt();
            p.cost = po.value("cost").toDouble() * p.history;
            p.side = ch(po.value("side"), 'L');
            const SecurityRef& r = sit->second.ref;
            if (p.side == 'S' && !r.isOption) {
                found.add(QStringLiteral("用户%1的持仓%2不是期权，side不能是S").arg(user, id));
                continue;
            }
            // Orders find a holding by security and side: a second entry
            // of one would be counted but never traded.
            const bool repeated = std::any_of(av.positions.begin(), av.positions.end(), [&](const Position& q) {
                return q.securityId == p.securityId && q.exchange == p.exchange && q.side == p.side;
            });
            if (repeated) {
                found.add(QStringLiteral("用户%1的持仓%2重复").arg(user, id));
                continue;
            }
            if (r.isOption) {
                p.cost *= r.multiplier;
                // A short carried from an earlier day holds its margin at the
                // contract's previous settlement (its close), beside the money
                // the file names; a contract of no known underlying was told.
                const auto u = newSecs.find(secKey(r.underlying, r.exchange));
                if (p.side == 'S' && u != newSecs.end()) {
                    p.margin = option::shortMargin(r, u->second.ref.preClose, r.preClose, p.history);
                    av.funds.margin += p.margin;
                }
            }
            p.openCost = p.cost;
            av.positions.push_back(p);
        }
        // The balance the day starts from holds the margin of the shorts too.
        av.funds.preDeposit = av.funds.available + av.funds.margin;
        a->salt = o.value("salt").toString().toStdString();
        a->passwordHash = o.value("passwordHash").toString().toLower().toStdString();
        const QJsonObject bo = o.value("bank").toObject();
        a->bankAccount = bo.value("account").toString(QStringLiteral("62220200") + user.right(8)).toStdString();
        a->bankPasswordHash = bo.value("passwordHash").toString().toLower().toStdString();
        a->bankBalance = bo.value("balance").toDouble(1000000.0);
        a->normalAvailable = o.value("normalCounter").toObject().value("available").toDouble(500000.0);
        a->commissionRate = o.value("commissionRate").toDouble(newFees.commissionRate);
        if (av.kind == AccountKind::Credit) {
            const QString cat = at + QStringLiteral("/credit");
            const QJsonObject co = o.value("credit").toObject();
            holdingsSure = holdingsSure && reads(at, o, {"credit"}) == Reading::Sure &&
                           reads(cat, co, {"debts"}) == Reading::Sure;
            a->credit.cashQuota = co.value("cashQuota").toDouble(creditRoot.value("cashQuota").toDouble(500000));
            a->credit.stockQuota = co.value("stockQuota").toDouble(creditRoot.value("stockQuota").toDouble(300000));
            // Rates named by the data: the debts that trades open accrue at them.
            const char* rateKeys[2] = {"cashRate", "stockRate"};
            double* rates[2] = {&a->credit.cashRate, &a->credit.stockRate};
            for (int k = 0; k < 2; ++k)
                if (co.contains(rateKeys[k]))
                    *rates[k] = a->credit.newDebtRate[k] = co.value(rateKeys[k]).toDouble();
            int n = 1;
            std::set<std::string> numbers;
            const QJsonArray debtList = co.value("debts").toArray();
            for (int j = 0; j < debtList.size(); ++j) {
                const QString dat = QStringLiteral("%1/debts/%2").arg(cat).arg(j);
                const QJsonObject d = debtList[j].toObject();
                holdingsSure = holdingsSure && reads(dat, d, {"id", "ex", "type", "volume"}) == Reading::Sure;
                MIRUKPL::CreditDebtBody b{};
                put(b.InvestorID, av.investorId);
                b.ExchangeID = ch(d.value("ex"), '1');
                const QString id = d.value("id").toString();
                put(b.SecurityID, id.toStdString());
                const QString debtNo = d.value("debtNo").toString(QString("D%1").arg(n++, 8, 10, QChar('0')));
                put(b.DebtNo, debtNo.toStdString());
                if (!newSecs.count(secKey(id.toStdString(), b.ExchangeID))) {
                    holdingsSure = false;
                    if (found.canCheck(reads(dat, d, {"id", "ex"})) && mayTellUnknown(id.toStdString()))
                        found.add(QStringLiteral("用户%1的负债%2的id是未知证券%3").arg(user, debtNo, id) +
                                  exchangeHint(newSecs, id, b.ExchangeID));
                }
                // Repayments name the debt they pay by its number.
                if (found.canCheck(reads(dat, d, {"debtNo"})) && !numbers.insert(debtNo.toStdString()).second)
                    found.add(QStringLiteral("用户%1的负债编号%2重复").arg(user, debtNo));
                b.DebtType = ch(d.value("type"), '0');
                b.DebtStatus = '0';
                b.CreditPositionType = '0';
                put(b.AccountID, av.investorId);
                put(b.OpenDate, d.value("openDate").toString().toStdString());
                put(b.OpenTime, d.value("openTime").toString("09:30:00").toStdString());
                put(b.EndDate, d.value("endDate").toString().toStdString());
                b.DebtAmount = d.value("amount").toDouble();
                b.DebtVolume = d.value("volume").toInt();
                b.OpenPrice = d.value("price").toDouble();
                b.Interest = d.value("interest").toDouble();
                b.UnpaidInterestFee = b.Interest;
                if (d.contains("rate"))
                    a->credit.debtRates[text(b.DebtNo)] = d.value("rate").toDouble();
                for (const Shareholder& sh : av.shareholders)
                    if (sh.exchange == b.ExchangeID)
                        put(b.ShareholderID, sh.shareholderId);
                if (b.DebtType == '0')
                    a->credit.financingDebt += b.DebtAmount;
                a->credit.debts.push_back(b);
            }
            // Oldest first, as shares and repayments go to the debts; a debt
            // without a date after those with one.
            const auto opened = [](const MIRUKPL::CreditDebtBody& b) {
                return std::make_pair(text(b.OpenDate).empty() ? std::string("99999999") : text(b.OpenDate),
                                      text(b.OpenTime));
            };
            std::stable_sort(a->credit.debts.begin(), a->credit.debts.end(),
                             [&](const MIRUKPL::CreditDebtBody& x, const MIRUKPL::CreditDebtBody& y) {
                                 return opened(x) < opened(y);
                             });
            const QJsonArray ordinaryList = co.value("ordinaryPositions").toArray();
            for (int j = 0; j < ordinaryList.size(); ++j) {
                const QString oat = QStringLiteral("%1/ordinaryPositions/%2").arg(cat).arg(j);
                const QJsonObject po = ordinaryList[j].toObject();
                if (!found.canCheck(reads(oat, po, {"id", "ex"})))
                    continue;
                const QString id = po.value("id").toString();
                const char ex = ch(po.value("ex"), '1');
                const std::string key = secKey(id.toStdString(), ex);
                auto sit = newSecs.find(key);
                if (sit == newSecs.end()) {
                    if (mayTellUnknown(id.toStdString()))
                        found.add(QStringLiteral("用户%1的普通账户持有未知证券%2").arg(user, id) +
                                  exchangeHint(newSecs, id, ex));
                    continue;
                }
                if (!found.canCheck(reads(oat, po, {"volume"})))
                    continue;
                // Without a cost of its own a holding cost yesterday's close.
                const int volume = po.value("volume").toInt();
                const double cost = po.value("cost").toDouble(sit->second.ref.preClose);
                CreditState::Holding& h = a->credit.ordinary[key];
                if (double(h.volume) + volume > kMaxHoldingVolume) {
                    found.add(QStringLiteral("用户%1的普通账户持有%2共%3股，超过%4股")
                                  .arg(user, id, count(double(h.volume) + volume), count(kMaxHoldingVolume)));
                    continue;
                }
                h.volume += volume;
                h.cost += cost * volume;
            }
            // A financing debt bought shares the account holds: debts that
            // owe more than it holds are data that tells two stories.
            const credit::Shortfall s = holdingsSure && found.count() == faultsBeforeHoldings
                                            ? credit::debtsBeyondHolding(*a)
                                            : credit::Shortfall{};
            if (s.debt) {
                const QString code = QString::fromStdString(text(s.debt->SecurityID));
                const QString debts = s.debts == 1
                    ? QStringLiteral("融资负债%1").arg(QString::fromStdString(text(s.debt->DebtNo)))
                    : QStringLiteral("%1笔融资负债").arg(s.debts);
                found.add(QStringLiteral("用户%1的%2买入%3共%4股,账户只持有%5股")
                              .arg(user, debts, code, count(s.owed), count(double(s.held))));
            }
        }
        newUsers[av.userId] = av.investorId;
        newAccounts[av.investorId] = std::move(a);
    }
    if (!found.empty())
        return refuse(found);
    if (only) {
        // An account alone, against the data as it stands: nothing is replaced.
        *only = newAccounts.size() == 1 ? std::move(newAccounts.begin()->second) : nullptr;
        return bool(*only);
    }

    std::lock_guard<std::recursive_mutex> g(m);
    root = newRoot;
    dataPath = path;
    secs = std::move(newSecs);
    accounts = std::move(newAccounts);
    userToInvestor = std::move(newUsers);
    fronts = std::move(newFronts);
    fees = newFees;
    // A counter started afresh numbers its orders, trades, sessions and
    // transfers from 1 again; a day taken back from a journal moves them on.
    nextOrderSys = nextTrade = nextSession = nextTransfer = 1;
    // The closes kept for the sessions' folders were another load's market.
    closedMarkets.clear();
    seed = uint64_t(root.value("seed").toDouble(20240101));
    rng.seed(seed);
    intervalMs = root.value("quoteIntervalMs").toInt(500);
    const QString td = root.value("tradingDay").toString();
    dayFollowsClock = td.isEmpty();
    clockDaySeen = INT64_MIN;
    tradingDay = td.isEmpty() ? nextWeekday(shanghaiDate()).toString("yyyyMMdd").toStdString()
                              : td.toStdString();
    for (auto& kv : accounts) {
        refreshMarketValueLocked(*kv.second);
        beginDayLocked(*kv.second);
    }
    refusedNotice.clear();
    refusedText.clear();
    ++generation;
    return true;
}

namespace {

// What a start keeps of an account's entry: its credentials stay in the data file.
constexpr const char* kCredentials[] = {"salt", "passwordHash"};

QJsonObject entryOf(const QJsonObject& root, const std::string& investorId)
{
    for (const QJsonValue& v : root.value("accounts").toArray())
        if (v.toObject().value("investorId").toString().toStdString() == investorId)
            return v.toObject();
    return QJsonObject();
}

} // namespace

QJsonObject Core::Impl::keptEntryLocked(const std::string& investorId) const
{
    QJsonObject entry = entryOf(root, investorId);
    for (const char* key : kCredentials)
        entry.remove(QLatin1String(key));
    if (entry.contains("bank")) {
        QJsonObject bank = entry.value("bank").toObject();
        bank.remove(QStringLiteral("passwordHash"));
        entry.insert("bank", bank);
    }
    return entry;
}

std::unique_ptr<AccountState> Core::Impl::accountFromEntry(const std::string& investorId, const QJsonObject& kept)
{
    QJsonObject data;
    QString path;
    {
        std::lock_guard<std::recursive_mutex> g(m);
        data = root;
        path = dataPath;
    }
    // The kept entry with the credentials the data file gives the account now.
    const QJsonObject now = entryOf(data, investorId);
    QJsonObject entry = kept;
    for (const char* key : kCredentials)
        if (now.contains(QLatin1String(key)))
            entry.insert(QLatin1String(key), now.value(QLatin1String(key)));
    const QJsonValue bankHash = now.value("bank").toObject().value("passwordHash");
    if (!bankHash.isUndefined()) {
        QJsonObject bank = entry.value("bank").toObject();
        bank.insert("passwordHash", bankHash);
        entry.insert("bank", bank);
    }
    if (now.isEmpty() || entry.value("investorId").toString().toStdString() != investorId)
        return nullptr;
    data.insert("accounts", QJsonArray{entry});
    std::unique_ptr<AccountState> out;
    QString why;
    if (!load(path, &why, nullptr, nullptr, &data, &out))
        qWarning("the kept entry of investor %s does not load against the data file: %s", investorId.c_str(),
                 qPrintable(why));
    return out;
}

bool Core::Impl::start(const QString& path, QString* error)
{
    std::string notice;
    QString text;
    if (load(path, error, &notice, &text))
        return true;
    // Without data no front is known: every trader front answers, and every
    // login is told at once why nobody can log in.
    std::lock_guard<std::recursive_mutex> g(m);
    root = QJsonObject();
    dataPath.clear();
    secs.clear();
    accounts.clear();
    userToInvestor.clear();
    fronts.clear();
    closedMarkets.clear();
    refusedNotice = notice;
    refusedText = text;
    ++generation;
    return false;
}

void Core::Impl::syncPorts()
{
    std::vector<FrontInfo> copy;
    {
        std::lock_guard<std::recursive_mutex> g(m);
        copy = fronts;
    }
    ports.sync(copy);
}

namespace {

// What a position adds to its account's market value at the last price
// (sales have already left the history).
double positionValue(const Position& p, const SecState& s)
{
    const double v = heldVolume(p) * s.q.lastPrice * (s.ref.isOption ? s.ref.multiplier : 1);
    return p.side == 'S' ? -v : v;
}

} // namespace

void Core::Impl::refreshMarketValueLocked(AccountState& a)
{
    AccountState::Valuation& v = a.valuation;
    if (v.need == AccountState::Valuation::Need::Places || v.held.size() != a.view.positions.size() ||
        v.debtsPlaced != a.credit.debts.size()) {
        v.held.assign(a.view.positions.size(), {nullptr, 0.0});
        v.bySec.clear();
        for (size_t i = 0; i < a.view.positions.size(); ++i) {
            const Position& p = a.view.positions[i];
            SecState* s = sec(p.securityId, p.exchange);
            // An option account's value is its contracts': the underlying it
            // holds as cover is no part of it.
            if (!s || (a.view.kind == AccountKind::Option && !s->ref.isOption))
                continue;
            v.held[i].first = s;
            v.bySec.emplace_back(s, int(i));
        }
        // What a credit account owes moves its figures as what it holds does.
        for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
            if (SecState* s = sec(text(b.SecurityID), b.ExchangeID))
                v.bySec.emplace_back(s, -1);
        std::sort(v.bySec.begin(), v.bySec.end());
        v.bySec.erase(std::unique(v.bySec.begin(), v.bySec.end()), v.bySec.end());
        v.debtsPlaced = a.credit.debts.size();
    }
    v.need = AccountState::Valuation::Need::None;
    double mv = 0;
    for (size_t i = 0; i < v.held.size(); ++i) {
        if (!v.held[i].first)
            continue;
        v.held[i].second = positionValue(a.view.positions[i], *v.held[i].first);
        mv += v.held[i].second;
    }
    a.view.funds.marketValue = mv;
}

namespace {
void stopMarketAtExit()
{
    Core::instance().impl().stopForExit();
}
} // namespace

void Core::Impl::marketWanted()
{
    std::lock_guard<std::mutex> life(lifeMutex);
    bool wanted = walkAsked;
    {
        std::lock_guard<std::mutex> g(lm);
        wanted = wanted || !quoteListeners.empty() || !accountListeners.empty() || !frontListeners.empty();
    }
    if (wanted && !exiting)
        startMarket();
    else
        stopMarket();
}

void Core::Impl::stopForExit()
{
    {
        std::lock_guard<std::mutex> life(lifeMutex);
        exiting = true;
        stopMarket();
    }
    joinReaped();
    marketday::stopSavesForExit();
}

void Core::Impl::startMarket()
{
    if (market.joinable())
        return;
    // Exit handlers run in the reverse order of their registration, so one
    // registered now runs before the statics that exist by now are destroyed,
    // those of the clients that made the market start among them.
    std::atexit(&stopMarketAtExit);
    uint64_t run;
    {
        std::lock_guard<std::mutex> g(mm);
        run = ++marketRun;
    }
    market = std::thread([this, run] {
        std::unique_lock<std::mutex> lk(mm);
        // The first beat comes at once: after a pause the quotes take the
        // phase of the time before anyone sees them.
        bool first = true;
        while (run == marketRun) {
            const int iv = intervalMs.load();
            if (!first)
                mcv.wait_for(lk, std::chrono::milliseconds(iv > 0 ? iv : 200));
            if (run != marketRun)
                break;
            lk.unlock();
            // With the walk stopped the phases still follow the clock, so
            // what waited for the open matches when it comes.
            std::vector<Quote> moved;
            std::vector<std::pair<std::string, AccountChange>> changes;
            {
                std::lock_guard<std::recursive_mutex> g(m);
                followClockLocked();
                tickLocked(moved, changes, !first && intervalMs.load() > 0, first);
            }
            dispatch(moved, changes);
            first = false;
            lk.lock();
        }
    });
}

void Core::Impl::stopMarket()
{
    if (!market.joinable())
        return;
    {
        std::lock_guard<std::mutex> g(mm);
        ++marketRun;
    }
    mcv.notify_all();
    if (market.get_id() == std::this_thread::get_id()) {
        // Stopped from its own beat (a listener that exits): it ends when
        // the beat returns, and another thread joins it.
        std::lock_guard<std::mutex> g(reapMutex);
        reaped.push_back(std::move(market));
        return;
    }
    market.join();
}

namespace {

// The five levels on each side of a last price p: the bid at p, the ask a
// tick above; levels beyond the price limits stay empty.
void layBook(Quote& q, const SecurityRef& r, double p, std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> lots(1, 50);
    const double t = r.priceTick;
    for (int i = 0; i < 5; ++i) {
        const double ask = roundTo(p + t * (i + 1), t);
        const double bid = roundTo(p - t * i, t);
        const bool askOk = ask <= q.upperLimitPrice + 1e-9;
        const bool bidOk = bid >= q.lowerLimitPrice - 1e-9;
        q.askPrice[i] = askOk ? ask : 0;
        q.askVolume[i] = askOk ? int64_t(lots(rng)) * r.lot * 10 : 0;
        q.bidPrice[i] = bidOk ? bid : 0;
        q.bidVolume[i] = bidOk ? int64_t(lots(rng)) * r.lot * 10 : 0;
    }
}

void traded(Quote& q, const SecurityRef& r, double p, int64_t volume)
{
    q.lastPrice = p;
    q.highPrice = std::max(q.highPrice, p);
    q.lowPrice = std::min(q.lowPrice, p);
    q.volume += volume;
    q.turnover += volume * p * (r.isOption ? r.multiplier : 1);
    if (q.iopv > 0)
        q.iopv = p;
}

bool sealedAtLimit(const Quote& q)
{
    return q.askVolume[0] == 0 && q.bidVolume[0] > 0 && q.bidPrice[0] >= q.upperLimitPrice - 1e-9;
}

} // namespace

void Core::Impl::walkLocked(SecState& s)
{
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_int_distribution<int> lots(1, 50);
    Quote& q = s.q;
    const double t = s.ref.priceTick;
    double from = q.lastPrice;
    double floor = q.lowerLimitPrice;
    if (s.ref.isOption) {
        // A contract trades about what it is worth at the underlying's
        // price of the moment, never below its intrinsic value.
        const auto u = secs.find(secKey(s.ref.underlying, s.ref.exchange));
        if (u != secs.end() && u->second.q.lastPrice > 0) {
            const double at = u->second.q.lastPrice;
            from = option::modelPremium(s.ref, u->second.ref.preClose, at);
            floor = std::max(floor, roundTo(std::ceil(option::intrinsicValue(s.ref, at) / t - 1e-9) * t, t));
        }
    }
    double p = roundTo(from + t * step(rng), t);
    p = std::min(std::max(p, floor), q.upperLimitPrice);
    traded(q, s.ref, p, int64_t(lots(rng)) * s.ref.lot);
    layBook(q, s.ref, p, rng);
}

// Buyers drive the price to the upper limit and queue there. Holders sell
// into the seal and buyers cancel, so it shrinks; when it runs thin, or now
// and then, it opens a few ticks down, and buyers drive it back up.
void Core::Impl::climbToSealLocked(SecState& s)
{
    std::uniform_int_distribution<int> step(-1, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Quote& q = s.q;
    const SecurityRef& r = s.ref;
    const double t = r.priceTick;
    const int64_t lot = std::max(1, r.lot);
    if (sealedAtLimit(q)) {
        int64_t shrink = int64_t(q.bidVolume[0] * (0.01 + 0.05 * unit(rng)));
        shrink = std::max(lot, shrink - shrink % lot);
        const int64_t sold = std::min(q.bidVolume[0], (shrink / 2) - (shrink / 2) % lot);
        q.bidVolume[0] = std::max<int64_t>(0, q.bidVolume[0] - shrink);
        traded(q, r, q.upperLimitPrice, sold);
        if (q.bidVolume[0] < 50 * lot || unit(rng) < 0.02) {
            const double p = std::max(q.lowerLimitPrice, roundTo(q.upperLimitPrice - t * (1 + int(unit(rng) * 3)), t));
            traded(q, r, p, lot * 10);
            layBook(q, r, p, rng);
        }
        return;
    }
    double p = std::min(q.upperLimitPrice, roundTo(q.lastPrice + t * step(rng), t));
    p = std::max(p, q.lowerLimitPrice);
    traded(q, r, p, lot * (1 + int(unit(rng) * 50)));
    layBook(q, r, p, rng);
    if (p >= q.upperLimitPrice - 1e-9) {
        q.bidVolume[0] = lot * (3000 + int64_t(unit(rng) * 6000));
        for (int i = 0; i < 5; ++i)
            q.askPrice[i] = 0, q.askVolume[i] = 0;
    }
}

void Core::Impl::tickLocked(std::vector<Quote>& moved,
                            std::vector<std::pair<std::string, AccountChange>>& changes, bool walk, bool stampAll)
{
    std::uniform_real_distribution<double> pick(0.0, 1.0);
    const int ms = nowMs();
    std::vector<SecState*> movedSecs;
    for (auto& kv : secs) {
        SecState& s = kv.second;
        Quote& q = s.q;
        const char before = q.tradingPhase;
        q.tradingPhase = tradingPhaseAt(s.ref, ms);
        bool changed = q.tradingPhase != before;
        if (walk && q.tradingPhase == '2' && pick(rng) <= 0.3) {
            if (s.ref.sealsLimitUp)
                climbToSealLocked(s);
            else
                walkLocked(s);
            changed = true;
        }
        if (!changed && !(stampAll && q.updateMs != ms))
            continue;
        q.updateMs = ms;
        ++q.seq;
        // What the closing call collected is matched once, as it ends.
        if (changed && !s.live.empty())
            matchLocked(s, changes, before == 'b' && q.tradingPhase == '9');
        moved.push_back(q);
        movedSecs.push_back(&s);
    }
    if (!moved.empty())
        pricesMovedLocked(changes, movedSecs);
}

// A price move changes a credit account's real-time figures without any
// order or trade (what it holds and what it owes), so its holders are told
// like after any other change.
void Core::Impl::pricesMovedLocked(std::vector<std::pair<std::string, AccountChange>>& changes,
                                   const std::vector<SecState*>& moved)
{
    using Need = AccountState::Valuation::Need;
    const uint64_t stamp = ++moveStamp;
    for (SecState* s : moved)
        s->movedStamp = stamp;
    for (auto& kv : accounts) {
        AccountState& a = *kv.second;
        AccountState::Valuation& v = a.valuation;
        const double before = a.view.funds.marketValue;
        bool touched = v.need != Need::None || v.held.size() != a.view.positions.size();
        if (touched) {
            refreshMarketValueLocked(a);
        } else {
            // Each moved holding's value replaces the one it had: by the
            // fewer of the moved quotes and the account's securities.
            const auto revalue = [&](const std::pair<SecState*, int>& place) {
                touched = true;
                if (place.second < 0)
                    return;
                auto& held = v.held[size_t(place.second)];
                const double value = positionValue(a.view.positions[size_t(place.second)], *held.first);
                a.view.funds.marketValue += value - held.second;
                held.second = value;
            };
            if (moved.size() < v.bySec.size()) {
                for (SecState* s : moved) {
                    auto it = std::lower_bound(v.bySec.begin(), v.bySec.end(), std::make_pair(s, INT_MIN));
                    for (; it != v.bySec.end() && it->first == s; ++it)
                        revalue(*it);
                }
            } else {
                for (const auto& place : v.bySec)
                    if (place.first->movedStamp == stamp)
                        revalue(place);
            }
        }
        if (!touched || a.view.kind != AccountKind::Credit)
            continue;
        // What is owed and what is financed move with the prices alike.
        const double owed = credit::shortDebtValue(*this, a) + credit::financedValue(*this, a);
        if (a.view.funds.marketValue != before || owed != a.credit.shortDebtSeen)
            changes.emplace_back(kv.first, AccountChange::CreditInfo);
        a.credit.shortDebtSeen = owed;
    }
}

void Core::Impl::pricesMovedLocked(std::vector<std::pair<std::string, AccountChange>>& changes)
{
    for (auto& kv : accounts)
        kv.second->valuation.mark(AccountState::Valuation::Need::Values);
    pricesMovedLocked(changes, {});
}

void Core::Impl::dispatch(const std::vector<Quote>& moved,
                          const std::vector<std::pair<std::string, AccountChange>>& changes)
{
    if (moved.empty() && changes.empty())
        return;
    std::lock_guard<std::mutex> g(lm);
    for (const Quote& q : moved)
        for (QuoteListener* l : quoteListeners)
            l->onQuote(q);
    for (const auto& c : changes)
        for (AccountListener* l : accountListeners)
            l->onAccountChanged(c.first, c.second);
}

void Core::Impl::emitLocked(AccountState& a, const FlowEvent& ev)
{
    a.valuation.mark(AccountState::Valuation::Need::Values);
    a.flow.push_back(ev);
    FlowEvent& kept = a.flow.back();
    kept.seq = int(a.flow.size());
    put(kept.tradingDay, tradingDay);
    if (kept.isTrade)
        kept.trade.t.SequenceNo = kept.seq;
    else if (!kept.move)
        kept.order.o.SequenceNo = kept.seq;
    noteFundsLocked(a, kept);
    for (PrivateSink* s : a.sinks)
        s->onPrivateEvent(kept);
}

// ------------------------------------------------------------------ Core

Core& Core::instance()
{
    static Core core;
    return core;
}

namespace {
// The broker runs from the moment its library is loaded, as a real one runs
// before any client starts: its fronts answer a speed test at once. The
// market moves once a client comes.
const bool g_running = (Core::instance(), true);
} // namespace

Core::Core()
    : d(new Impl)
{
    QString err;
    if (!d->start(defaultDataPath(), &err))
        qWarning("%s", qPrintable(err));   // every trader login is answered with the reason
    // The market thread's texts: looked up now, they outlive the core.
    toGbk(QString());
    d->syncPorts();
}

Core::~Core()
{
    // Normally done by the exit handler already. Library threads released
    // from their own callbacks may still be on their way out through the
    // core: they finish before it goes.
    d->stopForExit();
}

bool Core::setDataFile(const QString& path, QString* error)
{
    if (!d->load(path, error))
        return false;
    d->syncPorts();
    return true;
}

QString Core::dataFile() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    return d->dataPath;
}

QJsonObject Core::dataSection(const QString& name) const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    return d->root.value(name).toObject();
}

uint64_t Core::dataGeneration() const
{
    return d->generation.load();
}

std::string Core::tradingDay() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    d->followClockLocked();
    return d->tradingDay;
}

void Core::Impl::followClockLocked()
{
    if (!dayFollowsClock)
        return;
    const int64_t ms = shanghaiEpochMs();
    const int64_t dayNumber = ms >= 0 ? ms / 86400000LL : (ms - 86399999LL) / 86400000LL;
    if (dayNumber == clockDaySeen)
        return;
    clockDaySeen = dayNumber;
    const std::string day = nextWeekday(QDate(1970, 1, 1).addDays(dayNumber)).toString("yyyyMMdd").toStdString();
    if (day == tradingDay)
        return;
    // Loaded before the program's clock took its start setting, or nothing
    // happened yet: the day is simply the clock's. Once the day has begun
    // it only moves on, as a counter's day does.
    bool begun = false;
    for (const auto& kv : accounts)
        begun = begun || !kv.second->flow.empty() || kv.second->restored || kv.second->carried ||
                !kv.second->sinks.empty();
    if (!begun)
        tradingDay = day;
    else if (day > tradingDay)
        startDayLocked(day);
}

double Core::Impl::openingClose(const SecurityRef& r, double close)
{
    return std::max(r.priceTick, roundTo(close, r.priceTick));
}

void Core::Impl::referenceAtLocked(SecState& s, double previousClose)
{
    SecurityRef& r = s.ref;
    const double t = r.priceTick;
    // On the tick and at least one, whatever a saved market gave: the
    // limits then hold the close between them.
    previousClose = openingClose(r, previousClose);
    r.preClose = previousClose;
    if (r.isOption) {
        const option::Limits l = option::priceLimits(r, option::underlyingClose(*this, r), previousClose);
        r.upperLimit = l.upper;
        r.lowerLimit = l.lower;
    } else {
        r.upperLimit = std::max(previousClose, roundTo(previousClose * (1 + s.upPct), t));
        r.lowerLimit = std::max(t, std::min(previousClose, roundTo(previousClose * (1 - s.downPct), t)));
    }
}

void Core::Impl::openDayAtLocked(SecState& s, double previousClose)
{
    referenceAtLocked(s, previousClose);
    const SecurityRef& r = s.ref;
    Quote& q = s.q;
    q.preClosePrice = r.preClose;
    q.upperLimitPrice = r.upperLimit;
    q.lowerLimitPrice = r.lowerLimit;
    openingBook(q, r);
}

void Core::Impl::startDayLocked(const std::string& day)
{
    const std::string from = tradingDay;
    // The market as the day ended, for the sessions' folders: a later start
    // opens where this counter closed.
    closedMarkets[from] = marketday::snapshot();
    while (closedMarkets.size() > 4)
        closedMarkets.erase(closedMarkets.begin());
    // The accounts close at the old day's prices and begin the new day there.
    for (auto& kv : accounts)
        rollAccountLocked(*kv.second, from, day);
    tradingDay = day;
    // Underlyings first: a contract's limits follow from its underlying's
    // previous close.
    for (const bool options : {false, true})
        for (auto& kv : secs) {
            if (kv.second.ref.isOption != options)
                continue;
            kv.second.live.clear();
            openDayAtLocked(kv.second, kv.second.q.lastPrice);
        }
    openedGeneration = generation.load();
    openedDay = day;
    for (auto& kv : accounts) {
        // The new day's quotes open at the rounded closes.
        kv.second->valuation.mark(AccountState::Valuation::Need::Values);
        kv.second->restored = true;   // a journal of the old day must not come back
        for (PrivateSink* sink : kv.second->sinks)
            sink->onDayRolled(from, day);
    }
}

std::vector<SecurityRef> Core::securities() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    std::vector<SecurityRef> out;
    out.reserve(d->secs.size());
    for (const auto& kv : d->secs)
        out.push_back(kv.second.ref);
    return out;
}

// Copies one part of a security's state out; false if it is not on file.
template <class T>
static bool copyOfSecurity(Core::Impl& d, const std::string& securityId, char exchange, T SecState::*part, T* out)
{
    std::lock_guard<std::recursive_mutex> g(d.m);
    const SecState* s = d.sec(securityId, exchange);
    if (!s)
        return false;
    if (out)
        *out = s->*part;
    return true;
}

bool Core::security(const std::string& securityId, char exchange, SecurityRef* out) const
{
    return copyOfSecurity(*d, securityId, exchange, &SecState::ref, out);
}

bool Core::quote(const std::string& securityId, char exchange, Quote* out) const
{
    return copyOfSecurity(*d, securityId, exchange, &SecState::q, out);
}

void Core::setQuoteInterval(int ms)
{
    d->intervalMs = ms;
    {
        std::lock_guard<std::mutex> life(d->lifeMutex);
        d->walkAsked = ms > 0;
    }
    d->marketWanted();
    d->mcv.notify_all();
}

int Core::quoteInterval() const
{
    return d->intervalMs.load();
}

void Core::setRandomSeed(uint64_t seed)
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    d->seed = seed;
    d->rng.seed(seed);
}

// Under the listener mutex, so a removal waits for a call in progress. Every
// listener is a client: the first one starts the market, the last one to go
// stops it.
template <class T>
static void addTo(Core::Impl& d, std::vector<T*>& v, T* l)
{
    {
        std::lock_guard<std::mutex> g(d.lm);
        if (l && std::find(v.begin(), v.end(), l) == v.end())
            v.push_back(l);
    }
    d.marketWanted();
}

template <class T>
static void removeFrom(Core::Impl& d, std::vector<T*>& v, T* l)
{
    {
        std::lock_guard<std::mutex> g(d.lm);
        v.erase(std::remove(v.begin(), v.end(), l), v.end());
    }
    d.marketWanted();
}

void Core::addQuoteListener(QuoteListener* l) { addTo(*d, d->quoteListeners, l); }
void Core::removeQuoteListener(QuoteListener* l) { removeFrom(*d, d->quoteListeners, l); }
void Core::addAccountListener(AccountListener* l) { addTo(*d, d->accountListeners, l); }
void Core::removeAccountListener(AccountListener* l) { removeFrom(*d, d->accountListeners, l); }
void Core::addFrontListener(FrontListener* l) { addTo(*d, d->frontListeners, l); }
void Core::removeFrontListener(FrontListener* l) { removeFrom(*d, d->frontListeners, l); }

std::vector<AccountView> Core::accounts() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    std::vector<AccountView> out;
    for (const auto& kv : d->accounts)
        out.push_back(kv.second->view);
    return out;
}

bool Core::accountByUser(const std::string& userId, AccountView* out) const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    auto it = d->userToInvestor.find(userId);
    if (it == d->userToInvestor.end())
        return false;
    return accountByInvestor(it->second, out);
}

bool Core::accountByInvestor(const std::string& investorId, AccountView* out) const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    const AccountState* a = d->account(investorId);
    if (!a)
        return false;
    if (out)
        *out = a->view;
    return true;
}

LoginCheck Core::checkLogin(const std::string& userId, const std::string& password,
                            AccountKind kind) const
{
    LoginCheck r;
    std::lock_guard<std::recursive_mutex> g(d->m);
    if (!d->refusedNotice.empty()) {
        r.errorId = kErrDataRefused;
        r.errorMsg = d->refusedNotice;
        return r;
    }
    auto it = d->userToInvestor.find(userId);
    const AccountState* a = it == d->userToInvestor.end() ? nullptr : d->account(it->second);
    if (!a) {
        r.errorId = kErrUnknownUser;
        r.errorMsg = toGbk(QStringLiteral("用户不存在或密码错误"));
        return r;
    }
    const QByteArray h = QCryptographicHash::hash(QByteArray::fromStdString(a->salt + password),
                                                  QCryptographicHash::Sha256).toHex();
    if (h.toStdString() != a->passwordHash) {
        r.errorId = kErrBadPassword;
        r.errorMsg = toGbk(QStringLiteral("用户不存在或密码错误"));
        return r;
    }
    if (a->view.kind != kind) {
        r.errorId = kErrWrongKind;
        r.errorMsg = toGbk(QStringLiteral("账户类型与交易接口不符"));
        return r;
    }
    r.investorId = a->view.investorId;
    return r;
}

QString Core::dataRefusal() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    return d->refusedText;
}

std::vector<FrontInfo> Core::fronts() const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    return d->fronts;
}

bool Core::frontExists(const std::string& address, FrontKind kind) const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    // A broker without data knows no front: any trader front connects, so
    // that its login is told why.
    if (!d->refusedNotice.empty())
        return kind == FrontKind::Trader;
    for (const FrontInfo& f : d->fronts)
        if (f.address == address && f.kind == kind)
            return true;
    return false;
}

bool Core::frontUp(const std::string& address) const
{
    std::lock_guard<std::recursive_mutex> g(d->m);
    if (!d->refusedNotice.empty())
        return true;
    for (const FrontInfo& f : d->fronts)
        if (f.address == address)
            return f.up;
    return false;
}

} // namespace kplsim

// The terminal runs the broker in its own process: a login answered 11027
// may read the whole reason, which the answer's 80 bytes cut.
extern "C" MIRU_API_EXPORT int MIRUKPL::MiruKplDataFileRefusal(char* buffer, int size)
{
    const QByteArray text = kplsim::Core::instance().dataRefusal().toUtf8();
    if (buffer && size > 0) {
        const int n = std::min(size - 1, text.size());
        std::memcpy(buffer, text.constData(), size_t(n));
        buffer[n] = 0;
    }
    return text.size();
}
