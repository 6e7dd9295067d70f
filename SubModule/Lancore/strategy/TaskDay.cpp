/*
 * Rebuilds what the account's TWAP and POV tasks did today from the day's orders and the saved
 * task files. The order tags are decoded once in dayTaskOrders, and restoring, splitting a shared
 * file and numbering new tasks all start from its list. Restoring runs in a fixed order: match
 * orders to a task, hand them to the engine, and only when the task's status shows that it took
 * them enter the orders in the account's strategy maps. The run state columns of a task line are
 * written and read by a pair of functions here that must keep the same column order.
 */
#include "strategy/TaskDay.h"

#include "account/UserData.h"
#include "account/FieldText.h"
#include "account/StrategyRecords.h"
#include "common/Util.h"
#include "strategy/DayOrderNumbers.h"
#include "strategy/TaskEngines.h"
#include "strategy/TaskTrades.h"

#include <QSet>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

// A task number as the engines write it: decimal digits, no sign, no
// leading zero, for a POV task followed by "P", and for a known run "~"
// and the run's number; 0 for any other tag.
int tagNumber(const char (&tag)[33], int *kind)
{
    // The tag may fill its whole array without a terminating zero, so the length is bounded by the
    // array size.
    QByteArray digits(tag, int(strnlen(tag, sizeof tag)));
    *kind = 0;
    // Traced for "12P~3": the part after "~" is the number 3, the tag is cut to "12P", the "P"
    // sets kind 2 and is dropped, and 12 is returned. "12" alone returns 12 with kind 0.
    const int tilde = digits.indexOf('~');
    if (tilde >= 0) {
        // A "~" without a valid run number after it makes the whole tag foreign, so "12~" is not
        // taken for task 12.
        if (decimalTaskNumber(digits.mid(tilde + 1)) <= 0)
            return 0;
        digits.truncate(tilde);
    }
    // The size test keeps a tag that is just "P" from becoming an empty number of kind 2.
    if (digits.size() > 1 && digits.endsWith('P')) {
        *kind = 2;
        digits.chop(1);
    }
    return decimalTaskNumber(digits);
}

// The order of an earlier run of a restored task, made known to the panel's
// routing as if this run had sent it: its returns and trades reach the task
// and it is listed with the task's orders.
void adoptDayOrder(UserData *ud, StrategyType type, int number, const MIRUKPL::OrderBody &o)
{
    if (o.FrontID == 0 && o.SessionID == 0 && o.OrderRef == 0)
        return;   // no reference its returns could be told by
    // This session key ties the order together in each map and set below, so it has to be built
    // just as it is for orders sent in this run.
    const std::string key = Util::getFSOKey(o.FrontID, o.SessionID, o.OrderRef);
    {
        std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderStrategyType());
        // A known key means the order is already routed and has its row. Leaving here, before
        // anything is created, keeps a repeated restore from listing it twice.
        if (ud->getmpOrderStrategyType().contains(key))
            return;
        ud->getmpOrderStrategyType()[key] = type;
    }
    const QString sysID = Util::char2QStr(o.OrderSysID, sizeof o.OrderSysID);
    // An order that has no exchange id yet is entered under its session key alone.
    if (!sysID.isEmpty()) {
        KEYID entry;
        entry.key = key;
        entry.stgyID = number;
        ud->getOrderKey().insert(sysID, entry);
    }
    // One row serves both the map and the list below, so a change made through either is seen in
    // the other. The memset clears the fields that are not copied from the order.
    auto *row = new StrategyOrderField;
    std::memset(row, 0, sizeof *row);
    row->ExchangeID = o.ExchangeID;
    setFieldText(row->SecurityID, Util::char2QStr(o.SecurityID, sizeof o.SecurityID));
    setFieldText(row->SecurityName, ud->Translate2SecurityName(o.SecurityID, o.ExchangeID));
    row->LimitPrice = o.LimitPrice;
    row->VolumeTotalOriginal = o.VolumeTotalOriginal;
    setFieldText(row->LocalSendTime, Util::char2QStr(o.InsertTime, sizeof o.InsertTime));
    row->Direction = o.Direction;
    row->RequestID = o.RequestID;
    row->FrontID = o.FrontID;
    row->SessionID = o.SessionID;
    row->OrderRef = o.OrderRef;
    row->VolumeTraded = o.VolumeTraded;
    row->TradeAmount = o.Turnover;
    row->VolumeCancelled = o.VolumeCanceled;
    row->IInfo = o.IInfo;
    row->OrderPriceType = o.OrderPriceType;
    row->TimeCondition = o.TimeCondition;
    row->VolumeCondition = o.VolumeCondition;
    row->StrategyID = number;
    row->StrategyType = int(type);
    row->OrderStatus = o.OrderStatus;
    row->LocalState = 1;
    setFieldText(row->StatusMsg, Util::char2QStr(o.StatusMsg, sizeof o.StatusMsg));
    setFieldText(row->OrderSysID, sysID);
    row->LocalOrderID = ud->GetNextStgyLocalOrderID();
    {
        std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_DetailedOrderInfo());
        // Map and list have a lock each, taken one after the other and never nested here.
        ud->getmpStrategyOrderInfo()[key] = row;
    }
    {
        std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
        ud->getlistStrategyOrderInfo().prepend(row);
    }
    const QString k = QString::fromStdString(key);
    ud->getQSetStgyOrderAll().insert(k);
    ud->getQSetStgyOrderNew().insert(k);
}

// Tells the statuses in which an order's open remainder no longer counts as working volume.
bool isFinal(char status)
{
    return status == '4' || status == '5' || status == '6' || status == '7';
}

} // namespace

// Keeps the orders whose tag yields a positive task number, in the order forEachDayOrder visits
// them. Whether such a task still exists is not checked here; the callers match number, security
// and direction themselves.
QVector<TaskDayOrder> dayTaskOrders(UserData *ud)
{
    QVector<TaskDayOrder> out;
    forEachDayOrder(ud, [&](const MIRUKPL::OrderBody &o) {
        int kind = 0;
        const int number = tagNumber(o.SInfo, &kind);
        if (number <= 0)
            return;
        TaskDayOrder d;
        d.number = number;
        d.kind = kind;
        d.day.Order = o;
        d.securityKey = Util::char2QStr(o.SecurityID, sizeof o.SecurityID) + QLatin1Char('_') + QLatin1Char(o.ExchangeID);
        d.direction = o.Direction;
        // The two time fields may differ in size: the copy takes the shorter length and the last
        // byte is then forced to zero, so the text ends in either case.
        std::memcpy(d.day.InsertTime, o.InsertTime, std::min(sizeof d.day.InsertTime, sizeof o.InsertTime));
        d.day.InsertTime[sizeof d.day.InsertTime - 1] = 0;
        d.day.TradedVolume = std::max(0, o.VolumeTraded);
        d.day.TradedAmount = o.Turnover;
        // Example: an order of 1000 with 300 traded and 100 cancelled leaves 600 working. For a
        // final status the field keeps the zero it was initialised with. The subtraction runs in
        // 64 bits and is floored at 0.
        if (!isFinal(o.OrderStatus))
            d.day.WorkingVolume =
                std::max<int64_t>(0, int64_t(o.VolumeTotalOriginal) - o.VolumeTraded - o.VolumeCanceled);
        out.append(d);
    });
    return out;
}

// An unknown algorithm gives 0, which takeTaskRunState reads as "no state columns to take".
int taskLineColumns(int algorithm)
{
    return algorithm == 1 ? 18 : algorithm == 2 ? 17 : 0;
}

// The number of names must equal taskLineColumns for the same algorithm, 18 and 17, since a header
// line is cut by that count as well.
QStringList taskLineHeader(int algorithm)
{
    static const QStringList twap = QStringLiteral(
        "算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
        "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔").split(QLatin1Char(','));
    static const QStringList pov = QStringLiteral(
        "算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,撤单类型,撤单时间(秒),保护限价,"
        "盘口深度,扫盘比例(%),委托间隔(秒),价格下限,价格上限,买卖方向").split(QLatin1Char(','));
    return algorithm == 1 ? twap : algorithm == 2 ? pov : QStringList();
}

QString takeTaskRunState(const QString &line, int algorithm, const QDate &day, TaskRunStates *states)
{
    const int own = taskLineColumns(algorithm);
    QStringList f = line.split(QLatin1Char(','));
    if (own <= 0 || f.size() != own + kTaskRunStateColumns)
        return line;
    const QStringList extra = f.mid(own);
    f.erase(f.begin() + own, f.end());
    const QString rest = f.join(QLatin1Char(','));
    bool ok = false;
    const int number = f.at(1).trimmed().toInt(&ok);
    if (!ok || number <= 0 || !states)
        return rest;   // the header, or a line without a number
    if (QDate::fromString(extra.at(0).trimmed(), QStringLiteral("yyyyMMdd")) != day)
        return rest;   // an earlier day's runs are no longer the task's
    MYSTRATEGYBASEAPI::MyTaskRunState s{};
    bool good = true;
    // The counts and the run number within what a task number and an
    // order's tag carry (nine digits): a run no tag names would leave the
    // task's orders to no run, and the task would place its total again.
    constexpr qlonglong kMostCount = 999999999;
    // Reads one state column and clears good on text that is no number, a negative value or one
    // above the limit, so a single bad column rejects the whole state.
    const auto number64 = [&](int i) {
        bool fine = false;
        const qlonglong v = extra.at(i).trimmed().toLongLong(&fine);
        good = good && fine && v >= 0 && v <= kMostCount;
        return int64_t(v);
    };
    bool statusOk = false;
    s.Status = extra.at(1).trimmed().toInt(&statusOk);
    s.StartCount = number64(2);
    s.StopCount = number64(3);
    s.PauseCount = number64(4);
    s.RunNumber = number64(5);
    // A state without a start is not kept. When two lines carry the same task number, the later
    // one replaces the earlier.
    if (good && statusOk && s.Status <= 1 && s.Status >= -5 && s.StartCount > 0)
        states->insert(number, s);
    return rest;
}

// The sequence day, status, starts, stops, pauses, run is the one takeTaskRunState reads by index;
// a change in one needs the same change in the other.
QStringList taskRunStateColumns(const MYSTRATEGYBASEAPI::MyTaskRunState *state, const QDate &day)
{
    if (!state)
        return {QStringLiteral("状态日期"), QStringLiteral("运行状态"), QStringLiteral("启动次数"),
                QStringLiteral("停止次数"), QStringLiteral("暂停次数"), QStringLiteral("执行轮次")};
    return {day.toString(QStringLiteral("yyyyMMdd")), QString::number(state->Status),
            QString::number(state->StartCount), QString::number(state->StopCount),
            QString::number(state->PauseCount), QString::number(state->RunNumber)};
}

// The task's status is read before and after the engine call, and only a change from 0 to
// something else counts as restored. Orders of a task that refused its day are therefore not
// adopted, and the return value leaves that task out.
int restoreTasksOfTheDay(UserData *ud, MYSTRATEGYBASEAPI::TaskEngine *engine, const TaskRunStates &states)
{
    if (!ud || !engine)
        return 0;
    const QVector<TaskDayOrder> orders = dayTaskOrders(ud);
    if (orders.isEmpty() && states.isEmpty())
        return 0;
    // The TWAP tasks, which an order with a bare number belongs to first.
    QSet<QString> twapTasks;
    // Entries look like "12|600000_1|" and the direction. The set is needed for a POV engine,
    // where a bare number is ambiguous; the adapter made for it goes away after the loop without
    // touching the engine.
    if (const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> twap = makeTaskEngine(ud, StrategyType::TWAP))
        for (const MYSTRATEGYBASEAPI::MyStrategyField &t : twap->GetVecStrategy())
            twapTasks.insert(QString::number(t.StrategyID) + QLatin1Char('|')
                             + Util::char2QStr(t.SecurityKey, sizeof t.SecurityKey) + QLatin1Char('|')
                             + QLatin1Char(t.Direction));
    int restored = 0;
    for (const MYSTRATEGYBASEAPI::MyStrategyField &task : engine->GetVecStrategy()) {
        const bool pov = task.StrategyType == int(StrategyType::POV);
        const QString key = Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey);
        const bool claimedByTwap =
            twapTasks.contains(QString::number(task.StrategyID) + QLatin1Char('|') + key + QLatin1Char('|')
                               + QLatin1Char(task.Direction));
        std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> own;
        for (const TaskDayOrder &o : orders) {
            if (o.number != task.StrategyID || o.securityKey != key || o.direction != task.Direction)
                continue;
            // For a POV task, kind 2 always fits and kind 0 only if no TWAP task has the same
            // number, security and direction. For a TWAP task only kind 0 fits.
            const bool kindMatches = pov ? (o.kind == 2 || (o.kind == 0 && !claimedByTwap)) : o.kind == 0;
            if (kindMatches)
                own.push_back(o.day);
        }
        const auto state = states.constFind(task.StrategyID);
        // With neither orders nor a saved state the engine is not called, and the task stays as it
        // was loaded.
        if (own.empty() && state == states.constEnd())
            continue;
        const int before = engine->GetStrategyStatus(task.StrategyID);
        // A saved state has precedence and is passed on even when own is empty, as for a task that
        // was started but had not placed an order.
        if (state != states.constEnd())
            engine->RestoreStrategyRun(task.StrategyID, *state, own);
        else
            engine->RestoreStrategyDay(task.StrategyID, own);
        // Only a task that took its day follows the day's orders.
        if (before != 0 || engine->GetStrategyStatus(task.StrategyID) == 0)
            continue;
        const StrategyType type = pov ? StrategyType::POV : StrategyType::TWAP;
        // Adopted after the engine has taken the orders, so the routing does not lead to a task
        // that declined them.
        for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d : own)
            adoptDayOrder(ud, type, task.StrategyID, d.Order);
        ++restored;
    }
    // Their trades of the day are listed again, as their orders are; the
    // tasks' figures hold them already.
    if (restored > 0)
        listDayTaskTrades(ud);
    return restored;
}

// Works on raw bytes and decodes each line just to inspect it, so what goes into own and rest does
// not depend on converting the text back. Blank lines go to no part.
SharedTaskFileLines splitSharedTaskFile(UserData *ud, const QByteArray &bytes, int directionColumn, bool pov)
{
    SharedTaskFileLines out;
    const QVector<TaskDayOrder> orders = dayTaskOrders(ud);
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QSet<QString> ownTasks;
    QSet<QString> otherTasks;
    int from = 0;
    for (int lineNo = 0; from < bytes.size(); ++lineNo) {
        // Cutting at the newline byte before decoding is sound because that value never occurs
        // inside a GBK double-byte character.
        const int newline = bytes.indexOf('\n', from);
        const int end = newline < 0 ? bytes.size() : newline + 1;
        QByteArray raw = bytes.mid(from, end - from);
        from = end;
        // A last line without a line end gets one; otherwise the next line appended to the same
        // part would run into it.
        if (!raw.endsWith('\n'))
            raw += "\r\n";
        QString line = gbk ? gbk->toUnicode(raw) : QString::fromLatin1(raw);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(','));
        bool ok = false;
        const int number = f.size() > 2 ? f.at(1).trimmed().toInt(&ok) : 0;
        // "SH600000", "SZH00700": exchange letters, an optional H, the code.
        const QString code = f.size() > 2 ? f.at(2).trimmed().toUpper() : QString();
        const QChar exchange = code.startsWith(QLatin1String("SH"))   ? QLatin1Char('1')
                               : code.startsWith(QLatin1String("SZ")) ? QLatin1Char('2')
                               : code.startsWith(QLatin1String("BJ")) ? QLatin1Char('4')
                                                                      : QChar();
        // The code length of at least 7 also guards the look at its third character below. A
        // direction column below 3 makes no line a task line.
        const bool taskLine = directionColumn >= 3 && f.size() > directionColumn
                              && f.at(directionColumn).size() == 1 && ok && number > 0 && !exchange.isNull()
                              && code.size() >= 7;
        if (!taskLine) {
            if (lineNo == 0)
                out.header = raw;
            else
                out.rest += raw;
            continue;
        }
        // "SH600000" becomes "600000_1" and "SZH00700" becomes "00700_2", the same form as
        // TaskDayOrder::securityKey.
        const QString key = code.mid(code.at(2) == QLatin1Char('H') ? 3 : 2) + QLatin1Char('_') + exchange;
        const char direction = f.at(directionColumn).at(0).toLatin1();
        bool mine = false;
        for (const TaskDayOrder &o : orders)
            // A POV order of today carries "P"; a bare number is TWAP's, or POV's of an earlier version.
            if (o.number == number && o.securityKey == key && o.direction == direction && (pov || o.kind == 0)) {
                mine = true;
                break;
            }
        // Lines are copied one by one but tasks are counted through sets, so several lines with
        // the same number, security and direction count as one task.
        const QString task = QString::number(number) + QLatin1Char(' ') + key + QLatin1Char(direction);
        (mine ? out.own : out.rest) += raw;
        (mine ? ownTasks : otherTasks).insert(task);
    }
    out.ownTasks = ownTasks.size();
    out.otherTasks = otherTasks.size();
    return out;
}

// Collects the numbers in use from three sources before asking the engine for a new one. An
// order's number stays taken even when its task has since been deleted.
int takeTaskNumber(UserData *ud, MYSTRATEGYBASEAPI::TaskEngine *engine)
{
    if (!engine)
        return 0;
    QSet<int> used;
    for (const TaskDayOrder &o : dayTaskOrders(ud))
        used.insert(o.number);
    for (StrategyType type : {StrategyType::TWAP, StrategyType::POV}) {
        const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> e = makeTaskEngine(ud, type);
        if (!e)
            continue;
        for (const MYSTRATEGYBASEAPI::MyStrategyField &t : e->GetVecStrategy())
            used.insert(t.StrategyID);
    }
    // The engine passed in is asked as well, because it need not be one of the two the account
    // hands out. Numbers met twice do no harm in a set.
    for (const MYSTRATEGYBASEAPI::MyStrategyField &t : engine->GetVecStrategy())
        used.insert(t.StrategyID);
    return firstUnusedNumber([engine] { return engine->GetNextStrategyID(); }, used);
}

} // namespace LOZ_SC_Space
