/*
 * Runs scheduled orders: a main task holds sub-tasks with set times, and each one that falls due
 * becomes an order request or a recorded failure. The manager owns the main tasks and lends them
 * its callbacks, clock, order counter and security cache. A timer pass goes from checkTimeTrigger
 * through checkTime to requestOrder, which prices the order and posts a new record to the caller.
 * confirmOrderInsert then reprices that same record, and onRtnOrder applies its returns to the
 * sub-task. Records are recognised by address alone, so releaseOrder must drop the address when a
 * record goes away.
 */
#include "MyClockEngineManager.h"

#include "ClockEngineTexts.h"
#include "EngineText.h"
#include "QuoteLevel.h"
#include "TickPrice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace MYCLOCKENGINEAPI {

using MIRULEV1API::CMIRUMkplMarketDataField;
using lanengine::kPriceEpsilon;

namespace {

// A direction that neither this function nor isSellKind claims passes refusedAtLimit unchecked,
// and gets price 0 for a market order without a custom price.
bool isBuyKind(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l';
}

bool isSellKind(char direction)
{
    return direction == '1' || direction == 'j' || direction == 'k';
}

const char *mainStateText(char state)
{
    switch (state) {
    case '1': return text::kMainNotStarted;
    case '2': return text::kRunning;
    case '3': return text::kPaused;
    case '4': return text::kAllFired;
    case '5': return text::kStopped;
    default: return "";
    }
}

const char *triggerStateText(char state)
{
    switch (state) {
    case '1': return text::kNotFired;
    case '2': return text::kSomeFired;
    case '3': return text::kAllFired;
    default: return "";
    }
}

const char *subStateText(char state)
{
    switch (state) {
    case '5': return text::kPaused;
    case '6': return text::kStopped;
    default: return "";
    }
}

std::string timeOfDay(int64_t ticks)
{
    char text[9];
    lanengine::formatTimeOfDay(ticks, text);
    return text;
}

// Failed sub-tasks count as fired too: trigger states '1', '2' and '4' give 2. checkTime compares
// the result with the number of sub-tasks to see whether the main task is finished.
int firedCount(const SchedOrdTaskField &task)
{
    return static_cast<int>(std::count_if(task.SubTasks.begin(), task.SubTasks.end(),
                                          [](const SchedOrdSubTaskField &s) { return s.SubTriggerState != '1'; }));
}

std::unordered_set<int> allSubTaskIDs(const SchedOrdTaskField &task)
{
    std::unordered_set<int> ids;
    for (const SchedOrdSubTaskField &s : task.SubTasks)
        ids.insert(s.SubTaskID);
    return ids;
}

// A code character; 0 adds nothing.
void appendCode(std::string &line, char code)
{
    if (code)
        line += code;
}

// The buffer has room for the largest double: sign, 309 integer digits, point, six decimals and
// terminator make 318 characters.
std::string fixed(double value, int decimals)
{
    char text[352];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The fields of an order record as the log lines show them; buildTime adds
// the time the record was built.
std::string orderLogLine(int mainTaskID, const char *head, const SchedOrdOrderField &order, int priceDecimals,
                         bool withBuildTime)
{
    // A code of 0 leaves its place between the separators empty, so the columns keep their order.
    // The order's ids are joined by underscores: front 1, session 25 and reference 7 appear as
    // 1_25_7.
    std::string line = taskTag(mainTaskID) + head + lanengine::fieldText(order.SecurityID) + "_";
    appendCode(line, order.ExchangeID);
    line += ", ";
    appendCode(line, order.Direction);
    line += ", " + fixed(order.LimitPrice, priceDecimals) + ", " + std::to_string(order.Volume) + ", ";
    appendCode(line, order.OrderPriceType);
    line += "_";
    appendCode(line, order.TimeCondition);
    line += "_";
    appendCode(line, order.VolumeCondition);
    if (withBuildTime) {
        char built[13];
        lanengine::formatTimeOfDayMillis(order.BuildTime, built);
        line += ", ";
        line += built;
    }
    line += ", " + std::to_string(order.FrontID) + "_" + std::to_string(order.SessionID) + "_" +
            std::to_string(order.OrderRef) + ", " + std::to_string(order.VolumeTraded) + ", " +
            std::to_string(order.VolumeCancelled) + ", ";
    appendCode(line, order.OrderStatus);
    line += ", ";
    appendCode(line, order.SendState);
    line += ", " + lanengine::fieldText(order.ErrorText) + ", " + lanengine::fieldText(order.OrderSysID);
    return line;
}

// Tries the levels of the quote first, then the two cage types: 16 takes the buy bound, 17 the
// sell bound. A result of 0 means there is no price, and orderPrice refuses the order on it.
double basePrice(int priceType, const CMIRUMkplMarketDataField &q, ClockEngineSpi &spi, const std::string &key)
{
    double price = 0;
    if (lanengine::quoteLevel(priceType, q, q.PreClosePrice, price))
        return price;
    if (priceType == 16 || priceType == 17) {
        const double bound =
            priceType == 16 ? spi.SchedOrdGetCageBuyLimitPrice(key) : spi.SchedOrdGetCageSellLimitPrice(key);
        // When the callback has no bound to give, the last price stands in for it.
        return bound < kPriceEpsilon ? q.LastPrice : bound;
    }
    return 0;
}

} // namespace

std::string taskTag(int mainTaskID)
{
    return "[#" + std::to_string(mainTaskID) + "] ";
}

std::string mainTaskStatusText(const SchedOrdTaskField &task)
{
    return std::string(text::kMainTaskState) + mainStateText(task.MainTaskState) + text::kTriggerState +
           triggerStateText(task.TriggerState) + "(" + std::to_string(firedCount(task)) + "/" +
           std::to_string(task.SubTasks.size()) + ")";
}

// ------------------------------------------------------------ main task

MyClockEngineMainTask::MyClockEngineMainTask(MyClockEngineManager &manager, const SchedOrdTaskField &task)
    : m_manager(manager), m_task(task)
{
}

// The pointer leads into m_task.SubTasks. It stays good for the life of the task, because that
// vector is not resized after construction.
SchedOrdSubTaskField *MyClockEngineMainTask::findSubTask(int subTaskID)
{
    for (SchedOrdSubTaskField &s : m_task.SubTasks)
        if (s.SubTaskID == subTaskID)
            return &s;
    return nullptr;
}

// Reports every sub-task, even one whose state stayed the same. Call it after the record holds the
// new state, since the caller may read it back from the callback.
void MyClockEngineMainTask::notifyChanged()
{
    m_manager.spi().SchedOrdRtnMainTaskChanged(id());
    m_manager.spi().SchedOrdRtnSubTaskChanged(id(), allSubTaskIDs(m_task));
}

// Sets the waiting sub-tasks running and checks the time at once, so one that is already past its
// set time is dealt with here and not by the timer. A task whose sub-tasks have all fired is left
// alone.
void MyClockEngineMainTask::start()
{
    if (m_task.TriggerState == '3')
        return;
    m_task.MainTaskState = '2';
    // Sub-tasks that have fired keep their state, so a start after a pause does not send their
    // orders again.
    for (SchedOrdSubTaskField &s : m_task.SubTasks)
        if (s.SubTriggerState == '1')
            s.SubTaskState = '2';
    m_manager.logBoth(taskTag(id()) + text::kStartMainTask + mainTaskStatusText(m_task));
    notifyChanged();
    // Comes last because checkTime ignores a task whose main state is not '2', and so that the
    // caller hears of the running state before any firing.
    checkTime(m_manager.now(), true);
}

void MyClockEngineMainTask::changeState(char mainState, char subState)
{
    m_task.MainTaskState = mainState;
    // State '3' is fired and '4' is fully traded. Both describe the progress of an order and must
    // survive a pause or stop.
    for (SchedOrdSubTaskField &s : m_task.SubTasks)
        if (s.SubTaskState != '3' && s.SubTaskState != '4')
            s.SubTaskState = subState;
    notifyChanged();
    m_manager.logBoth(taskTag(id()) + text::kStateChanged + mainTaskStatusText(m_task) + text::kSubTaskState +
                      subStateText(subState));
}

// Gives each due sub-task a single chance: it ends as fired, with an order request or with an
// error text. Only a start that finds no quote leaves the sub-task waiting.
void MyClockEngineMainTask::checkTime(int64_t now, bool starting)
{
    if (m_task.MainTaskState != '2')
        return;
    std::unordered_set<int> fired;
    for (SchedOrdSubTaskField &sub : m_task.SubTasks) {
        // Due means now >= SetTime: with a set time of 09:30:00, a check at 09:29:59 skips the
        // sub-task and one at 09:30:00 fires it.
        if (sub.SubTaskState != '2' || sub.SubTriggerState != '1' || now < sub.SetTime)
            continue;
        std::string reason;
        CMIRUMkplMarketDataField quote;
        const bool haveQuote = m_manager.marketData(sub.SecurityKey, quote);
        bool built = false;
        // Only the check run by start refuses a sub-task for being late, and only if the callback
        // does not allow it. A timer check fires however late it comes.
        if (starting && !m_manager.spi().SchedOrdIsSendOrderExpired()) {
            reason = std::string(text::kExpiredStart) + timeOfDay(now) + text::kExpiredSetTime +
                     timeOfDay(sub.SetTime) + text::kExpiredTail;
        } else if (!haveQuote) {
            if (starting)
                continue;   // the timer's next check takes it up
            // In a timer check a missing quote is final: the sub-task counts as fired and failed,
            // and is not tried again.
            reason = text::kMarketDataFailed;
        } else if (!refusedAtLimit(sub, quote, reason)) {
            built = requestOrder(sub, reason);
        }

        // Set whether or not an order was built. Trigger state '3' means a request was posted, '2'
        // that none was; leaving '1' is what keeps the next check from firing the sub-task a
        // second time.
        sub.SubTaskState = '3';
        sub.SubTriggerState = built ? '3' : '2';
        sub.TriggeredTime = now;
        if (!built)
            sub.ErrorText = reason;
        fired.insert(sub.SubTaskID);
        m_manager.logBoth(taskTag(id()) + sub.SecurityKey + text::kReachedSetTime + timeOfDay(sub.SetTime) + "), " +
                          (built ? std::string(text::kReadyToSend) : reason + text::kNotSent));
    }
    if (fired.empty())
        return;

    // With three sub-tasks, the first two firings leave the trigger state at '2'. The third sets
    // it to '3' and the main state to '4', and later checks then return at their first test.
    if (firedCount(m_task) < static_cast<int>(m_task.SubTasks.size())) {
        m_task.TriggerState = '2';
    } else {
        m_task.MainTaskState = '4';
        m_task.TriggerState = '3';
    }
    m_manager.spi().SchedOrdRtnMainTaskChanged(id());
    m_manager.spi().SchedOrdRtnSubTaskChanged(id(), fired);
    m_manager.logBoth(taskTag(id()) + text::kStateChanged + mainTaskStatusText(m_task));
}

// Returns true, with the reason set, when the order must not go out. Unless the flag and the
// direction match, the security is not looked up at all, so missing data cannot refuse the order
// here.
bool MyClockEngineMainTask::refusedAtLimit(const SchedOrdSubTaskField &sub, const CMIRUMkplMarketDataField &quote,
                                           std::string &reason)
{
    const bool checkBuy = sub.NoBuyAtLimitDown && isBuyKind(sub.Direction);
    if (!checkBuy && !(sub.NoSellAtLimitUp && isSellKind(sub.Direction)))
        return false;
    const MySchedOrdSecInfo *info = m_manager.securityInfo(sub.SecurityKey);
    if (!info) {
        reason = text::kSecurityInfoFailed;
        return true;
    }
    if (!info->HasPriceLimit)
        return false;
    // A best ask that sits at the lower limit marks a limit-down market: with a lower limit of
    // 9.00, an ask of 9.00 refuses the buy and an ask of 9.50 lets it pass.
    if (checkBuy && std::fabs(quote.AskPrice1 - quote.LowerLimitPrice) < kPriceEpsilon) {
        reason = text::kNoBuyAtLimitDown;
        return true;
    }
    // The mirror case. With checkBuy false, the first test has let only a sell with its flag set
    // come this far.
    if (!checkBuy && std::fabs(quote.BidPrice1 - quote.UpperLimitPrice) < kPriceEpsilon) {
        reason = text::kNoSellAtLimitUp;
        return true;
    }
    return false;
}

// When this fails, nothing has been allocated and no order sequence number has been used up.
bool MyClockEngineMainTask::requestOrder(const SchedOrdSubTaskField &sub, std::string &reason)
{
    CMIRUMkplMarketDataField quote;
    if (!m_manager.marketData(sub.SecurityKey, quote)) {
        reason = text::kNoMarketData;
        return false;
    }
    double price = 0;
    if (!m_manager.orderPrice(sub, quote, price, reason))
        return false;

    auto *order = new SchedOrdOrderField();
    lanengine::putText(order->SecurityID, sub.SecurityID);
    order->ExchangeID = sub.ExchangeID;
    order->Direction = sub.Direction;
    order->LimitPrice = price;
    order->Volume = sub.TargetVolume;
    const bool market = sub.PriceType == 3;
    order->OrderPriceType = market ? '5' : '2';
    order->TimeCondition = market ? '1' : '3';
    order->VolumeCondition = '1';
    order->BuildTime = m_manager.now();
    order->OrderSeq = m_manager.nextOrderSeq();
    order->MarketData = quote;
    order->MainTaskID = id();
    order->SubTaskID = sub.SubTaskID;
    order->SendState = '0';
    // Stored before the post, so that confirmOrderInsert and onRtnOrder recognise the record even
    // if the caller reacts while the post is still running.
    m_orders[sub.SubTaskID] = order;

    // Written before the hand-over: from then on the record is the caller's.
    const std::string line = orderLogLine(id(), text::kOrderRequest, *order, 6, true);
    m_manager.spi().RspPostMessage(SchedOrdMsgOrder, order);
    m_manager.logFile(line);
    return true;
}

// Takes over the order settings of a sub-task that has not fired, then recomputes what the main
// task sums up over its sub-tasks. The security and the states in the caller's record are ignored.
bool MyClockEngineMainTask::modifySubTask(const SchedOrdSubTaskField &changed)
{
    SchedOrdSubTaskField *sub = nullptr;
    for (SchedOrdSubTaskField &s : m_task.SubTasks)
        if (s.MainTaskID == changed.MainTaskID && s.SubTaskID == changed.SubTaskID)
            sub = &s;
    // A sub-task that has fired keeps its order: taking the caller's states
    // would let it fire a second one.
    if (!sub || sub->SubTriggerState != '1')
        return false;
    sub->Direction = changed.Direction;
    sub->PriceType = changed.PriceType;
    sub->CustomPrice = changed.CustomPrice;
    sub->FloatUnit = changed.FloatUnit;
    sub->FloatValue = changed.FloatValue;
    sub->TargetVolume = changed.TargetVolume;
    sub->SetTime = changed.SetTime;
    sub->NoSellAtLimitUp = changed.NoSellAtLimitUp;
    sub->NoBuyAtLimitDown = changed.NoBuyAtLimitDown;

    const SchedOrdSubTaskField &first = m_task.SubTasks.front();
    // Set times 09:35 and 09:31 give IsSameSetTime 0 and EarliestSetTime 09:31. Directions are
    // compared by code, so '0' and 'i' give CommonDirection 0 although both are buys.
    m_task.IsSameSetTime = 1;
    m_task.EarliestSetTime = first.SetTime;
    m_task.CommonDirection = first.Direction;
    for (const SchedOrdSubTaskField &s : m_task.SubTasks) {
        if (s.SetTime != first.SetTime)
            m_task.IsSameSetTime = 0;
        m_task.EarliestSetTime = std::min(m_task.EarliestSetTime, s.SetTime);
        if (s.Direction != first.Direction)
            m_task.CommonDirection = 0;
    }
    notifyChanged();
    return true;
}

const SchedOrdOrderField *MyClockEngineMainTask::orderOf(int subTaskID) const
{
    const auto it = m_orders.find(subTaskID);
    return it == m_orders.end() ? nullptr : it->second;
}

void MyClockEngineMainTask::forgetOrder(const SchedOrdOrderField *order)
{
    for (auto it = m_orders.begin(); it != m_orders.end();)
        it = it->second == order ? m_orders.erase(it) : std::next(it);
}

// Carries the progress of one order into its sub-task. While OrderStatus is 0, only the local send
// state is looked at; afterwards the status and the traded volume count. The changed flag keeps a
// return that brings nothing new from being reported.
void MyClockEngineMainTask::applyReturn(const SchedOrdOrderField &r, SchedOrdSubTaskField &t)
{
    const std::string errorText = lanengine::fieldText(r.ErrorText);
    bool changed = false;
    if (r.OrderStatus != 0) {
        if (r.SendState == 'C') {
            t.SubTriggerState = '5';
            t.ErrorText = text::kCounterRejected + errorText;
            changed = true;
        }
        if (t.OrderVolume == 0) {
            t.OrderVolume = t.TargetVolume;
            changed = true;
        }
        if (r.OrderStatus == '7') {
            t.SubTriggerState = '5';
            t.ErrorText = text::kExchangeRejected + errorText;
            changed = true;
        }
        // For an order of 300, returns with 100, 100 and 300 traded first store 100, then change
        // nothing, then store 300 and set the states to '4' and '6'.
        if (r.VolumeTraded > 0) {
            if (r.VolumeTraded != t.TradedVolume) {
                t.TradedVolume = r.VolumeTraded;
                changed = true;
            }
            if (r.VolumeTraded == r.Volume) {
                t.SubTaskState = '4';
                t.SubTriggerState = '6';
                changed = true;
            }
        }
    } else {
        changed = true;
        if (r.SendState == 'A') {
            t.SubTriggerState = '4';
            t.ErrorText.clear();
        } else if (r.SendState == 'B') {
            t.SubTriggerState = '5';
            t.ErrorText = text::kLocalFailure + errorText;
        }
    }

    // The user sees only returns that carry an error text; the log file gets every return.
    if (!errorText.empty()) {
        const std::string line = taskTag(id()) + text::kOrderReturn + lanengine::fieldText(r.SecurityID) + ", " +
                                 fixed(r.LimitPrice, 3) + ", " + std::to_string(r.Volume) + ", " + errorText;
        m_manager.logUser(line);
    }
    m_manager.logFile(orderLogLine(id(), text::kOrderReturn, r, 3, false));
    if (changed)
        m_manager.spi().SchedOrdRtnSubTaskChanged(id(), {t.SubTaskID});
}

// --------------------------------------------------------------- manager

MyClockEngineManager::MyClockEngineManager(ClockEngineSpi &spi, lanengine::TickClock clock)
    : m_spi(spi), m_clock(std::move(clock))
{
}

MyClockEngineManager::~MyClockEngineManager() = default;

MyClockEngineMainTask *MyClockEngineManager::find(int id) const
{
    const auto it = m_taskMap.find(id);
    return it == m_taskMap.end() ? nullptr : it->second;
}

// The task is registered before its callback runs, so the caller can look it up from there.
void MyClockEngineManager::addMainTasks(const std::vector<SchedOrdTaskField> &tasks)
{
    for (const SchedOrdTaskField &t : tasks) {
        m_tasks.push_back(std::make_unique<MyClockEngineMainTask>(*this, t));
        m_taskMap[t.MainTaskID] = m_tasks.back().get();
        m_spi.SchedOrdRtnMainTaskAdded(t.MainTaskID);
    }
}

// True when at least one id is known. The callbacks below also run for a task that start left
// alone because all its sub-tasks had fired.
bool MyClockEngineManager::startMainTasks(const std::vector<int> &ids)
{
    bool known = false;
    for (int id : ids) {
        MyClockEngineMainTask *task = find(id);
        if (!task)
            continue;
        known = true;
        task->start();
        m_spi.SchedOrdRtnMainTaskChanged(id);
        m_spi.SchedOrdRtnSubTaskChanged(id, allSubTaskIDs(task->record()));
    }
    return known;
}

void MyClockEngineManager::changeState(const std::vector<int> &ids, char mainState, char subState)
{
    for (int id : ids) {
        MyClockEngineMainTask *task = find(id);
        if (task && task->record().MainTaskState != '4' && task->record().MainTaskState != '5')
            task->changeState(mainState, subState);
    }
}

// Unfinished tasks are stopped first, so that their last state is reported and logged before they
// vanish. The deletion callback comes once at the end, even if no id matched.
void MyClockEngineManager::deleteMainTasks(const std::vector<int> &ids)
{
    const std::unordered_set<int> doomed(ids.begin(), ids.end());
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        MyClockEngineMainTask &task = **it;
        if (!doomed.count(task.id())) {
            ++it;
            continue;
        }
        if (task.record().MainTaskState != '4' && task.record().MainTaskState != '5')
            task.changeState('5', '6');
        const auto entry = m_taskMap.find(task.id());
        // If an id was added twice, the map points to the later task, and the entry may go only
        // together with that one.
        if (entry != m_taskMap.end() && entry->second == &task)
            m_taskMap.erase(entry);
        it = m_tasks.erase(it);
    }
    m_spi.SchedOrdRtnMainTaskDeleted();
}

bool MyClockEngineManager::modifySubTask(const SchedOrdSubTaskField &subTask)
{
    MyClockEngineMainTask *task = find(subTask.MainTaskID);
    return task && task->modifySubTask(subTask);
}

std::vector<SchedOrdTaskField> MyClockEngineManager::mainTasks() const
{
    std::vector<SchedOrdTaskField> out;
    out.reserve(m_tasks.size());
    for (const auto &t : m_tasks)
        out.push_back(t->record());
    return out;
}

SchedOrdTaskField MyClockEngineManager::mainTask(int id) const
{
    const MyClockEngineMainTask *task = find(id);
    return task ? task->record() : SchedOrdTaskField();
}

std::vector<SchedOrdSubTaskField> MyClockEngineManager::allSubTasks() const
{
    std::vector<SchedOrdSubTaskField> out;
    for (const auto &t : m_tasks)
        out.insert(out.end(), t->record().SubTasks.begin(), t->record().SubTasks.end());
    return out;
}

// Empties the security cache so that the data is asked for again, deletes all tasks and restarts
// the order numbers: the next record gets sequence 1.
void MyClockEngineManager::clearTradingDay()
{
    m_securities.clear();
    std::vector<int> ids;
    ids.reserve(m_tasks.size());
    for (const auto &t : m_tasks)
        ids.push_back(t->id());
    deleteMainTasks(ids);
    m_orderSeq = 0;
}

// Entries are overwritten in place, so pointers handed out by securityInfo for them stay good.
// Those the callback no longer knows are erased and asked for again on next use.
void MyClockEngineManager::refreshSecurities()
{
    for (auto it = m_securities.begin(); it != m_securities.end();) {
        MySchedOrdSecInfo fresh{};
        if (m_spi.SchedOrdGetSecurityInfo(it->first, &fresh) && fresh.ExchangeID != 0) {
            *it->second = fresh;
            ++it;
        } else {
            it = m_securities.erase(it);
        }
    }
}

// One clock reading serves the whole pass, so tasks are judged by the same time, in the order they
// were added.
void MyClockEngineManager::checkTimeTrigger()
{
    const int64_t now = m_clock();
    for (const auto &t : m_tasks)
        t->checkTime(now, false);
}

// Prices the record again from the current quote, so that its limit price follows a market that
// has moved since the request. On false, ErrorText holds the reason, except when the main task is
// unknown.
bool MyClockEngineManager::confirmOrderInsert(SchedOrdOrderField &order)
{
    MyClockEngineMainTask *task = find(order.MainTaskID);
    if (!task)
        return false;
    std::string reason;
    SchedOrdSubTaskField *sub = nullptr;
    CMIRUMkplMarketDataField quote;
    if (task->orderOf(order.SubTaskID) != &order) {
        reason = text::kNoOrderForSubTask;
    } else if (!(sub = task->findSubTask(order.SubTaskID))) {
        reason = text::kNoSubTask;
    } else if (!marketData(sub->SecurityKey, quote)) {
        reason = text::kNoMarketData;
    } else {
        order.MarketData = quote;
        double price = 0;
        if (orderPrice(*sub, quote, price, reason)) {
            order.LimitPrice = price;
            return true;
        }
    }
    lanengine::putText(order.ErrorText, reason);
    return false;
}

void MyClockEngineManager::onRtnOrder(const SchedOrdOrderField &order)
{
    MyClockEngineMainTask *task = find(order.MainTaskID);
    if (!task || task->orderOf(order.SubTaskID) != &order)
        return;
    if (SchedOrdSubTaskField *sub = task->findSubTask(order.SubTaskID))
        task->applyReturn(order, *sub);
}

void MyClockEngineManager::releaseOrder(const SchedOrdOrderField *order)
{
    // By address only: the record may already be half torn down.
    for (const auto &t : m_tasks)
        t->forgetOrder(order);
}

// Only successful lookups are cached, so a security that is unknown now is asked for again next
// time. An ExchangeID of 0 counts as unknown.
const MySchedOrdSecInfo *MyClockEngineManager::securityInfo(const std::string &securityKey)
{
    const auto it = m_securities.find(securityKey);
    if (it != m_securities.end())
        return it->second.get();
    auto info = std::make_unique<MySchedOrdSecInfo>();
    if (!m_spi.SchedOrdGetSecurityInfo(securityKey, info.get()) || info->ExchangeID == 0)
        return nullptr;
    return m_securities.emplace(securityKey, std::move(info)).first->second.get();
}

bool MyClockEngineManager::marketData(const std::string &securityKey, CMIRUMkplMarketDataField &out)
{
    const CMIRUMkplMarketDataField *quote = m_spi.SchedOrdGetMarketData(securityKey);
    if (!quote)
        return false;
    out = *quote;
    return true;
}

// Works in a fixed order: base price, float, rounding to the tick, clamping to the limits. Types 3
// and 12 return before that, so their price is neither rounded nor clamped. The security's record
// is required for every type.
bool MyClockEngineManager::orderPrice(const SchedOrdSubTaskField &sub, const CMIRUMkplMarketDataField &quote,
                                      double &price, std::string &reason)
{
    const MySchedOrdSecInfo *info = securityInfo(sub.SecurityKey);
    if (!info) {
        reason = text::kNoSecurityInfo;
        return false;
    }
    if (sub.PriceType == 3) {
        // A custom price wins. Without one, a buy takes the upper limit and a sell the lower
        // limit, the furthest price the day allows.
        if (sub.CustomPrice > kPriceEpsilon)
            price = sub.CustomPrice;
        else if (isBuyKind(sub.Direction))
            price = quote.UpperLimitPrice;
        else if (isSellKind(sub.Direction))
            price = quote.LowerLimitPrice;
        else
            price = 0;
        return true;
    }
    if (sub.PriceType == 12) {
        price = sub.CustomPrice;
        return true;
    }
    price = basePrice(sub.PriceType, quote, m_spi, sub.SecurityKey);
    // An empty level is no price: floated and clamped it would become an
    // order at a limit price.
    if (!(price >= kPriceEpsilon)) {
        reason = text::kNoQuoteLevel;
        return false;
    }
    // Unit '0' counts ticks and '1' percent: from 10.00 with a tick of 0.01, a value of 3 gives
    // 10.03 or 10.30.
    if (std::fabs(sub.FloatValue) > kPriceEpsilon) {
        if (sub.FloatUnit == '0')
            price += sub.FloatValue * info->PriceTick;
        else if (sub.FloatUnit == '1')
            price *= 1 + sub.FloatValue / 100;
    }
    // A percentage seldom lands on a tick: 10.03 plus 1 percent is 10.1303, which becomes 10.13.
    // Without a usable tick the price stays unrounded.
    int64_t ticks = 0;
    if (lanengine::usableTick(info->PriceTick) && lanengine::nearestTickCount(price, info->PriceTick, ticks))
        price = lanengine::priceOfTicks(ticks, info->PriceTick);
    // Done after the rounding, so that rounding cannot carry the price past a limit. A limit that
    // is not filled in is ignored.
    if (price > kPriceEpsilon && info->HasPriceLimit) {
        if (quote.UpperLimitPrice > kPriceEpsilon && price > quote.UpperLimitPrice)
            price = quote.UpperLimitPrice;
        if (quote.LowerLimitPrice > kPriceEpsilon && price < quote.LowerLimitPrice)
            price = quote.LowerLimitPrice;
    }
    return true;
}

void MyClockEngineManager::logFile(const std::string &line)
{
    char buffer[500];
    lanengine::putText(buffer, line);
    m_spi.RspLogInsert(buffer);
}

// The string is allocated here and posted as a pointer. The manager keeps no hold on it, so the
// receiver has to free it.
void MyClockEngineManager::logUser(const std::string &line)
{
    char now[9];
    lanengine::formatTimeOfDay(m_clock(), now);
    m_spi.RspPostMessage(SchedOrdMsgLog, new std::string(now + line));
}

void MyClockEngineManager::logBoth(const std::string &line)
{
    logFile(line);
    logUser(line);
}

} // namespace MYCLOCKENGINEAPI
