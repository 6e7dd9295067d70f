/*
 * Works one sub task by keeping small orders in the market until its total volume has traded.
 * Commands commit the target state in the manager at once and post RunStateJob, which installs the
 * matching state object; quotes, order returns and timers are posted too and reach the cancel and
 * insert decisions through that object. An order waits in mapPendingOrder until OnOrderSent moves
 * it to mapAllOrder and the live set usetRevoFSOkey, which it leaves on its final return. Where
 * both locks are held, m_orderLock is taken before m_recordLock.
 */
#include "MyVeilEngine.h"

#include "EngineText.h"
#include "EngineTicks.h"
#include "MyVeilEngineManager.h"
#include "QuoteLevel.h"
#include "TickPrice.h"
#include "VeilEngineTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

namespace MYVEILENGINEAPI {

namespace {

constexpr double kEps = 0.000001;        // below this a price or amount is none
constexpr double kMinOrderPrice = 0.00001;
constexpr double kMaxOrderPrice = 1e9;
constexpr size_t kLogLimit = 500;        // bytes of a log line or message box
constexpr size_t kRemarkLimit = 80;
constexpr int kStarFlag = 7;             // KindFlags index of the STAR market

using SharedLock = std::shared_lock<std::shared_mutex>;
using UniqueLock = std::unique_lock<std::shared_mutex>;

bool usablePrice(double price)
{
    // Both bounds are exclusive, and NaN fails both comparisons, so it counts as unusable too.
    return price > kMinOrderPrice && price < kMaxOrderPrice;
}

std::string timeText(int64_t ticks)
{
    char text[9];
    lanengine::formatTimeOfDay(ticks, text);
    return text;
}

// A code character; 0 adds nothing, so no NUL enters a line.
void appendCode(std::string &line, char code)
{
    if (code)
        line += code;
}

std::string printfFloat(double value)
{
    // The largest double has 309 digits before the point; with sign, point, six decimals and the
    // terminator that makes 318 bytes.
    char text[352];   // any finite double in fixed notation
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The level price of a price type; 0 for a type that names no quote level
// here (market, custom, previous close, the limits).
double levelPrice(int priceType, const IcebergMarketDataField &quote)
{
    // The caller reads 0 as no price and refuses to order.
    if (priceType == 3 || priceType > 11)
        return 0;
    double price = 0;
    return lanengine::quoteLevel(priceType, quote, 0.0, price) ? price : 0;
}

// Rounds a price to the nearest multiple of the tick, halves away from zero.
double onTicks(double price, double tick)
{
    int64_t count = 0;
    // When no tick count can be formed the price comes back unrounded. Otherwise 10.037 with a
    // tick of 0.01 becomes 1004 ticks, that is 10.04.
    if (!lanengine::nearestTickCount(price, tick, count))
        return price;
    return lanengine::priceOfTicks(count, tick);
}

bool isFinalOrder(char orderStatus, char sendState)
{
    // Final is the exact opposite of cancellable, so a status that is not listed there keeps the
    // order live.
    return !MyVeilEngine::IsOrderCancellable(orderStatus, sendState);
}

} // namespace

bool isBuySide(char direction)
{
    // CalcInsertVolume limits '0' and 'l' by the available money, but not 'i'.
    return direction == '0' || direction == 'i' || direction == 'l';
}

bool isSellSide(char direction)
{
    // CalcInsertVolume limits '1' and 'k' by the available position, but not 'j'.
    return direction == '1' || direction == 'j' || direction == 'k';
}

std::string fsoKey(const IcebergOrderField &order)
{
    // Front 1, session 25 and reference 7 give "1_25_7". The key passed to OnRtnOrder must have
    // the same form, or the order is not found and the return is ignored.
    return std::to_string(order.FrontID) + "_" + std::to_string(order.SessionID) + "_" +
           std::to_string(order.OrderRef);
}

const char *stateText(char state)
{
    switch (state) {
    case '1': return text::kStateInitial;
    case '2': return text::kStateRunning;
    case '3': return text::kStatePaused;
    case '4': return text::kStateStopped;
    case '5': return text::kStateCompleted;
    // An unknown state gives an empty text and not null, so the result can be used as a string
    // without a check.
    default: return "";
    }
}

// The manager is held weakly, so a task does not keep it alive, and each method that needs it has
// to lock the reference first. The state holder is left to InitStateHolder.
MyVeilEngine::MyVeilEngine(std::weak_ptr<MyVeilEngineManager> manager, const IcebergSubTaskField &record)
    : m_manager(std::move(manager)),
      m_mainTaskID(record.MainTaskID),
      m_subTaskID(record.SubTaskID),
      m_record(record),
      m_committedState(record.State)
{
}

MyVeilEngine::~MyVeilEngine() = default;

void MyVeilEngine::InitStateHolder()
{
    // weak_from_this gives an empty reference until a shared_ptr owns the task, so this cannot
    // happen in the constructor. It has to run before the first state job or event, as those use
    // m_holder without a check.
    m_holder = std::make_unique<MyIcebergStateHolder>(weak_from_this());
}

IcebergSubTaskField MyVeilEngine::Record() const
{
    // The copy is made under one lock, so its fields belong together. Decisions work on such a
    // snapshot and do not see changes made after it was taken.
    SharedLock lock(m_recordLock);
    return m_record;
}

std::string MyVeilEngine::SecurityKey() const
{
    SharedLock lock(m_recordLock);
    return lanengine::fieldText(m_record.SecurityKey);
}

char MyVeilEngine::State() const
{
    SharedLock lock(m_recordLock);
    return m_record.State;
}

void MyVeilEngine::SetParam(const IcebergParamField &param)
{
    UniqueLock lock(m_recordLock);
    // Later decisions read the new parameters from a fresh snapshot. A timer that is already set
    // keeps the time worked out from the old interval.
    m_record.Param = param;
}

std::string MyVeilEngine::Prefix() const
{
    // SecurityKey takes m_recordLock, so this must not be called while that lock is held
    // exclusively.
    return "[#" + std::to_string(m_subTaskID) + "] " + SecurityKey();
}

// Compares the stored text before and after, so repeating a remark reports no change and causes no
// notification. It takes m_recordLock itself; a caller may hold m_orderLock but not the record
// lock.
bool MyVeilEngine::SetRemark(const std::string &text)
{
    UniqueLock lock(m_recordLock);
    const std::string before = lanengine::fieldText(m_record.Remark);
    lanengine::putText(m_record.Remark, text, kRemarkLimit);
    return before != lanengine::fieldText(m_record.Remark);
}

// ------------------------------------------------------------ log lines

void MyVeilEngine::WriteTaskLog(const std::string &text)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    const std::string line = lanengine::gbkCut(text, kLogLimit);
    manager->spi().RspLogInsert(line.c_str());
}

void MyVeilEngine::PostTaskLog(const std::string &text)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // The string is created for the message and its pointer is not kept here, so the receiver has
    // to free it.
    manager->spi().RspPostMessage(IcebergMsgLog, new std::string(timeText(manager->now()) + text));
}

void MyVeilEngine::ShowMessageBox(const std::string &text)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    const std::string line = lanengine::gbkCut(text, kLogLimit);
    manager->spi().RspMessageBox(line.c_str());
}

void MyVeilEngine::PostToSpi(int type, void *data)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    manager->spi().RspPostMessage(type, data);
}

void MyVeilEngine::WriteLogOnce(int code, const std::string &text, bool post)
{
    // The decisions run on each quote, so a lasting reason would fill the log. Only a change of
    // code writes again: no money, no money, below minimum, no money gives three lines. LogAlways
    // skips the test.
    if (code != LogAlways && nLastLogCode.load() == code)
        return;
    nLastLogCode = code;
    WriteTaskLog(text);
    if (post)
        PostTaskLog(text);
}

void MyVeilEngine::WriteBoth(const std::string &text)
{
    // Forgets the last reason, so the next coded line is written even when it repeats the one
    // before this message.
    nLastLogCode = LogAlways;
    WriteTaskLog(text);
    PostTaskLog(text);
}

void MyVeilEngine::NotifySubTaskChanged()
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    manager->spi().IcebergRtnSubTaskChanged(m_subTaskID);
}

std::string MyVeilEngine::FormatFixed(double value, int decimals)
{
    // The precision comes from decimals. With the two or three used here even the largest double
    // fits, and snprintf would cut a longer text instead of writing past the end.
    char text[352];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string MyVeilEngine::FormatParamLog() const
{
    // The whole line comes from one snapshot. The values carry no names, so their order alone
    // tells them apart; a direction of 0 leaves its place empty.
    const IcebergSubTaskField r = Record();
    const IcebergParamField &p = r.Param;
    std::string line = "[#" + std::to_string(r.SubTaskID) + "] " + lanengine::fieldText(r.SecurityKey) + " Param,";
    appendCode(line, r.Direction);
    line += "," + std::to_string(r.TotalVolume) + "," + std::to_string(int(p.IsTimed)) + "," +
            lanengine::fieldText(p.AutoStartTime) + "," + lanengine::fieldText(p.AutoStopTime) + "," +
            std::to_string(p.BuyPriceType) + "," + std::to_string(p.BuyFloatUnit) + "," +
            FormatFixed(p.BuyFloatValue, 2) + "," + std::to_string(p.SellPriceType) + "," +
            std::to_string(p.SellFloatUnit) + "," + FormatFixed(p.SellFloatValue, 2) + "," +
            std::to_string(p.MinLots) + "," + std::to_string(p.MaxLots) + "," + std::to_string(p.IcebergMode) + "," +
            std::to_string(p.PartialTradeRatio) + "," + std::to_string(p.InsertInterval) + "," +
            std::to_string(p.CancelInterval) + "," + std::to_string(p.MaxCancelCount) + "," +
            std::to_string(p.MaxRejectCount);
    return line;
}

std::string MyVeilEngine::FormatReturnLog() const
{
    // Gives the progress of the task in the same positional form: state, times, cancel and reject
    // counts, then the traded volumes and amount.
    const IcebergSubTaskField r = Record();
    std::string line = "[#" + std::to_string(r.SubTaskID) + "] " + lanengine::fieldText(r.SecurityKey) + " Rts,";
    appendCode(line, r.State);
    line += "," + lanengine::fieldText(r.CreateTime) + "," + lanengine::fieldText(r.StartTime) + "," +
            lanengine::fieldText(r.EndTime) + "," + std::to_string(r.CancelCount) + "," +
            std::to_string(r.RejectCount) + "," + std::to_string(r.TradeVolume) + "," +
            FormatFixed(r.TradeAmount, 2) + "," + std::to_string(r.OrderTradedVolume) + "," +
            std::to_string(r.FinishedTradedVolume) + "," + FormatFixed(r.Reserved, 3);
    return line;
}

// ------------------------------------------------------------ state commands

void MyVeilEngine::Command(char target)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // The committed state changes here, while the record's state follows when the job runs. Code
    // that must know about a command still in the queue therefore asks CommittedState and not
    // State. The job holds a shared_ptr, which keeps the task alive until it has run.
    manager->CommitState(*this, target);
    manager->PostKeyed(m_subTaskID, [task = shared_from_this(), target] { task->RunStateJob(target); });
    ResetGates();
}

void MyVeilEngine::Pause(bool force)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // Without force a completed task stays completed, so the automatic pauses after a limit, a
    // reject or a new day cannot undo a completion.
    if (!force && manager->CommittedState(*this) == IcebergStateCompleted)
        return;
    Command(IcebergStatePaused);
}

void MyVeilEngine::Stop()
{
    Command(IcebergStateStopped);
}

void MyVeilEngine::Complete()
{
    Command(IcebergStateCompleted);
}

void MyVeilEngine::SwitchToInitial()
{
    Command(IcebergStateInitial);
}

void MyVeilEngine::Start()
{
    // The checks run in order: count limits, security data, completion, then the time window. Each
    // refusal returns before the running state is committed.
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // The counts outlive a pause, so a task at its limit is refused again until ClearTradingDay
    // sets them to zero or SetParam changes the limit.
    if (JudgeCountLimits())
        return;
    const std::string key = SecurityKey();
    const std::string head = "[#" + std::to_string(m_subTaskID);
    MyIcebergSecInfo info;
    // After a new trading day the cache is empty until the securities are
    // reloaded; ask once before refusing.
    if (!GetSecurityInfo(key, info) && !(manager->RefreshSecurityInfo(key) && GetSecurityInfo(key, info))) {
        WriteBoth(head + text::kStartNoSecurity);
        SetRemark(text::kRemarkNoSecurity);
        Pause(false);
        return;
    }
    // Reads the committed state, as a completion may have been ordered while its job still waits.
    if (manager->CommittedState(*this) == IcebergStateCompleted) {
        WriteBoth(head + text::kStartCompleted);
        return;
    }
    const IcebergParamField param = Record().Param;
    // With a start of 09:30:00 and a stop of 14:57:00, a call at 09:00:00 puts the task back to
    // initial and one at 15:00:00 pauses it. At exactly 14:57:00 it still starts, since the
    // comparison is strict. A time that TodayAt cannot turn into ticks sets no bound.
    if (param.IsTimed) {
        const int64_t now = manager->now();
        int64_t stop = 0, start = 0;
        if (manager->TodayAt(lanengine::fieldText(param.AutoStopTime), stop) && stop < now) {
            WriteBoth(head + text::kStartPastStop + timeText(now) + text::kPastStop + timeText(stop));
            SetRemark(text::kPastStop);
            Pause(false);
            return;
        }
        if (manager->TodayAt(lanengine::fieldText(param.AutoStartTime), start) && now < start) {
            WriteBoth(head + text::kStartWaiting + timeText(start) + ")");
            SetRemark(text::kRemarkWaiting);
            // The task only goes back to waiting here, so Start has to be called again once the
            // time has come.
            SwitchToInitial();
            return;
        }
    }
    SetRemark("");
    // Running is committed before the refreshes and the job, so an order answer that arrives from
    // now on is not cancelled as belonging to a halted task.
    manager->CommitState(*this, IcebergStateRunning);
    manager->RefreshPosition(key);
    manager->RefreshAccountMoney();
    // A mark left from an earlier run would make QueueMarketDataEvent take a job as still waiting
    // and skip the first quotes.
    bMarketDataQueued = 0;
    nQueuedMarketData = 0;
    manager->PostKeyed(m_subTaskID, [task = shared_from_this()] { task->RunStateJob(IcebergStateRunning); });
    ResetGates();
}

void MyVeilEngine::RunStateJob(char target)
{
    // The holder owns this object and install destroys it, so each case runs the entry action
    // first and does not touch state afterwards.
    MyIcebergState *state = m_holder->state();
    const auto self = m_holder->taskRef();
    switch (target) {
    case IcebergStateInitial:
        state->OnEnterInitial();
        m_holder->install(std::make_unique<MyIcebergStateInactive>(self));
        break;
    case IcebergStateRunning:
        state->OnEnterRunning();
        m_holder->install(std::make_unique<MyIcebergStateRunning>(self));
        // Decides on the current quote at once instead of waiting for the next one. This has to
        // follow both steps above: the event is dropped unless the record says running, and an
        // inactive state object would ignore the quote.
        OnEventMarketDataChanged(SecurityKey());
        break;
    case IcebergStatePaused:
        state->OnEnterPaused();
        m_holder->install(std::make_unique<MyIcebergStateInactive>(self));
        break;
    case IcebergStateStopped:
        state->OnEnterStopped();
        m_holder->install(std::make_unique<MyIcebergStateInactive>(self));
        break;
    case IcebergStateCompleted:
        state->OnEnterCompleted();
        m_holder->install(std::make_unique<MyIcebergStateInactive>(self));
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ entry actions

void MyVeilEngine::EnterInitial()
{
    std::string autoStart;
    {
        // The scope ends before the log call because Prefix takes the same lock, and a
        // shared_mutex must not be locked twice by one thread.
        UniqueLock lock(m_recordLock);
        m_record.State = IcebergStateInitial;
        autoStart = lanengine::fieldText(m_record.Param.AutoStartTime);
    }
    WriteBoth(Prefix() + text::kEnterInitial + autoStart);
    NotifySubTaskChanged();
    // Orders left live while the task waits would be watched by nothing.
    CancelAllOrders();
}

void MyVeilEngine::EnterRunning()
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    {
        UniqueLock lock(m_recordLock);
        // Each entry into running writes a new start time, so after a restart the record shows the
        // latest start and not the first.
        lanengine::formatTimeOfDay(manager->now(), m_record.StartTime);
        m_record.State = IcebergStateRunning;
    }
    WriteBoth(Prefix() + text::kEnterRunning);
    nLastLogCode = LogAlways;
    // The two lines keep the settings and the counts with which this run begins.
    WriteTaskLog(FormatParamLog());
    nLastLogCode = LogAlways;
    WriteTaskLog(FormatReturnLog());
    NotifySubTaskChanged();
}

void MyVeilEngine::EnterPaused()
{
    EnterEnd(IcebergStatePaused, text::kEnterPaused);
    CancelAllOrders();
}

void MyVeilEngine::EnterStopped()
{
    EnterEnd(IcebergStateStopped, text::kEnterStopped);
    CancelAllOrders();
}

void MyVeilEngine::EnterCompleted()
{
    // Unlike pause and stop this cancels nothing: JudgeTaskComplete orders completion only when
    // the live set is empty.
    EnterEnd(IcebergStateCompleted, text::kEnterCompleted);
}

void MyVeilEngine::EnterEnd(char state, const char *line)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    {
        // Time and state change under one lock, so a snapshot cannot show the end state with the
        // old end time.
        UniqueLock lock(m_recordLock);
        lanengine::formatTimeOfDay(manager->now(), m_record.EndTime);
        m_record.State = state;
    }
    WriteBoth(Prefix() + line);
    NotifySubTaskChanged();
}

// ------------------------------------------------------------ quote events

void MyVeilEngine::QueueMarketDataEvent(const std::string &securityKey)
{
    {
        SharedLock lock(m_recordLock);
        // Tests the record's state, so quotes are dropped until the running job has carried out
        // its entry action.
        if (securityKey != lanengine::fieldText(m_record.SecurityKey) || m_record.State != IcebergStateRunning)
            return;
    }
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // A waiting job reads the newest quote when it runs.
    if (bMarketDataQueued.load() && nQueuedMarketData.load() > 0)
        return;
    // The count says how many jobs wait, the mark whether a further quote may be skipped. Order
    // returns and timers clear the mark alone, so the next quote gets a job of its own behind
    // theirs and the count can pass 1.
    bMarketDataQueued = 1;
    ++nQueuedMarketData;
    manager->PostQueued(m_subTaskID, [task = shared_from_this(), securityKey] {
        // The task may have been paused between posting and running.
        if (task->State() == IcebergStateRunning)
            task->OnEventMarketDataChanged(securityKey);
        // Start may set the count to 0 while an old job still waits; that job then brings it to
        // -1, which is put back to 0 here.
        if (--task->nQueuedMarketData <= 0) {
            task->nQueuedMarketData = 0;
            task->bMarketDataQueued = 0;
        }
    });
}

void MyVeilEngine::OnEventMarketDataChanged(const std::string &securityKey)
{
    {
        SharedLock lock(m_recordLock);
        if (m_record.State != IcebergStateRunning || securityKey != lanengine::fieldText(m_record.SecurityKey))
            return;
    }
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    IcebergMarketDataField quote;
    // The quote is fetched when the job runs, not carried along with it, so a job that waited
    // still decides on current prices.
    if (!GetMarketData(securityKey, quote)) {
        WriteLogOnce(LogNoMarketData, "[#" + std::to_string(m_subTaskID) + text::kNoMarketData, false);
        return;
    }
    MyIcebergState *state = m_holder->state();
    // The handler usually returns null, which leaves the state object in place.
    if (state && state->task())
        m_holder->install(state->HandleMarketData(quote));
}

bool MyVeilEngine::GetMarketData(const std::string &securityKey, IcebergMarketDataField &quote)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return false;
    // Filled apart from the caller's quote, which therefore stays unchanged on failure.
    IcebergMarketDataField fresh;
    if (!manager->spi().IcebergGetMarketData(securityKey, fresh))
        return false;
    quote = std::move(fresh);
    return true;
}

void MyVeilEngine::HandleOrderReturnEvent(const std::string &key)
{
    // The job may run after a pause, so the state is tested again before the state object is
    // asked.
    if (State() != IcebergStateRunning)
        return;
    m_holder->install(m_holder->state()->HandleOrderReturn(key));
}

void MyVeilEngine::HandleInsertTimerEvent()
{
    if (State() != IcebergStateRunning)
        return;
    m_holder->install(m_holder->state()->HandleInsertTimer());
}

void MyVeilEngine::HandleCancelTimerEvent()
{
    if (State() != IcebergStateRunning)
        return;
    m_holder->install(m_holder->state()->HandleCancelTimer());
}

// ------------------------------------------------------------ price and volume

bool MyVeilEngine::GetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info)
{
    const auto manager = m_manager.lock();
    // False covers both a missing manager and a security that has no data.
    return manager && manager->GetSecurityInfo(securityKey, info);
}

int MyVeilEngine::RandomInt(int lo, int hi)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return lo;
    // Without a manager the method has already returned lo, which is still a value within the
    // range.
    return manager->RandomInt(m_subTaskID, lo, hi);
}

bool MyVeilEngine::IsPriceBeyond(double oldPrice, double newPrice) const
{
    char direction;
    {
        SharedLock lock(m_recordLock);
        direction = m_record.Direction;
    }
    // Beyond means more aggressive: a buy moving from 10.00 to 10.01 is beyond, a sell only when
    // it moves down to 9.99. Differences within kEps count as equal, so rounding noise does not
    // trigger a cancel.
    if (isBuySide(direction))
        return newPrice - oldPrice > kEps;
    if (isSellSide(direction))
        return newPrice - oldPrice < -kEps;
    return false;
}

// Takes a quote level, adds the configured float, rounds to the tick and holds the result within
// the day's limits. With a level of 10.00, a tick of 0.01 and a float of two ticks the price is
// 10.02; with minus two it is 9.98. It returns 0 when security data, direction or level are
// unusable.
double MyVeilEngine::CalcInsertPrice(const IcebergMarketDataField &quote)
{
    MyIcebergSecInfo info;
    if (!GetSecurityInfo(SecurityKey(), info)) {
        WriteLogOnce(LogNoSecurity, Prefix() + text::kPriceNoSecurity, true);
        return 0;
    }
    const IcebergSubTaskField r = Record();
    int priceType, floatUnit;
    double floatValue;
    if (isBuySide(r.Direction)) {
        priceType = r.Param.BuyPriceType, floatUnit = r.Param.BuyFloatUnit, floatValue = r.Param.BuyFloatValue;
    } else if (isSellSide(r.Direction)) {
        priceType = r.Param.SellPriceType, floatUnit = r.Param.SellFloatUnit, floatValue = r.Param.SellFloatValue;
    } else {
        WriteLogOnce(LogBadDirection, Prefix() + text::kPriceBadDirection, true);
        return 0;
    }
    const double level = levelPrice(priceType, quote);
    // Written as a negated comparison so that NaN is refused along with zero.
    if (!(level >= kEps)) {
        WriteLogOnce(LogBadLevel, Prefix() + text::kPriceBadLevel + printfFloat(level) + ")", true);
        return 0;
    }
    const double tick = info.PriceTick;
    const bool onGrid = tick >= kEps && std::isfinite(tick);
    const double sign = floatValue > -kEps ? 1.0 : -1.0;
    double offset = 0;
    if (std::fabs(floatValue) > kEps) {
        const double magnitude = std::fabs(floatValue);
        // For a level of 20.00, a tick of 0.01 and a float of 0.5, unit 0 gives 0.50, unit 1 half
        // a tick or 0.005, and unit 2 half a percent or 0.10.
        switch (floatUnit) {
        case 0: offset = magnitude; break;
        case 1: offset = magnitude * tick; break;
        case 2: offset = magnitude * level / 100.0; break;
        default: offset = 0; break;
        }
        if (onGrid) {
            // The size is rounded without its sign. A float of 0.002 with a tick of 0.01 rounds to
            // 0 and is then raised to 0.01.
            offset = onTicks(offset, tick);
            // A float that is not zero always moves the price.
            if (!(offset > tick + kEps * tick))
                offset = tick;
        }
        offset *= sign;
    }
    double price = level + offset;
    if (onGrid) {
        // A large negative float can take the price to zero or below: 0.05 less 0.10 gives -0.05,
        // which becomes one tick. The limits come after this step, so they have the last word.
        price = onTicks(price, tick);
        if (!(price > tick + kEps * tick))
            price = tick;
    }
    // The day's limits: a price outside them would only be rejected.
    if (info.PriceLimitFlag) {
        if (quote.LowerLimitPrice > kEps && price < quote.LowerLimitPrice - kEps)
            price = quote.LowerLimitPrice;
        else if (quote.UpperLimitPrice > kEps && price > quote.UpperLimitPrice + kEps)
            price = quote.UpperLimitPrice;
    }
    if (!(price >= kEps))
        WriteLogOnce(LogBadPrice, Prefix() + text::kPriceBadResult + printfFloat(price) + ")", true);
    // A bad price is logged but still returned, so callers have to test it with usablePrice before
    // they use it.
    return price;
}

// Cuts the remaining volume to what money or position allows, then picks an order size between the
// configured bounds in whole lots. It returns 0 when no order can go out. The price must be
// usable, since the money is divided by it.
int MyVeilEngine::CalcInsertVolume(int remaining, double price)
{
    if (remaining < 1)
        return 0;
    const auto manager = m_manager.lock();
    if (!manager)
        return 0;
    const IcebergSubTaskField r = Record();
    const char direction = r.Direction;
    if (!isBuySide(direction) && !isSellSide(direction)) {
        WriteLogOnce(LogBadDirection, Prefix() + text::kVolumeBadDirection, true);
        return 0;
    }
    MyIcebergSecInfo info;
    if (!GetSecurityInfo(lanengine::fieldText(r.SecurityKey), info)) {
        WriteLogOnce(LogNoSecurity, Prefix() + text::kVolumeNoSecurity, true);
        return 0;
    }
    const int minimum = info.MinOrderVolume;
    const int unit = info.VolumeUnit;
    // Without a minimum a lot of 0 would divide by zero.
    const int lot = std::max(info.KindFlags[kStarFlag] ? 100 : minimum, 1);
    // From here a is the volume that may still be ordered; the cases below can only lower it.
    int lo = r.Param.MinOrderVolume;
    int hi = r.Param.MaxOrderVolume;
    int a = remaining;
    // A volume below the smallest order goes to the desk too, once until the
    // reason changes: in the log alone the user would see the task run and
    // never trade.
    const auto belowMinimum = [&] {
        return Prefix() + text::kVolumeEstimated + std::to_string(a) + text::kVolumeBelowMin + std::to_string(minimum);
    };

    switch (direction) {
    case '0':
    case 'l': {
        const double money = manager->spi().IcebergGetEstUsefulMoney();
        // NaN is refused here too, before it could reach the division.
        if (!(money >= kEps)) {
            WriteLogOnce(LogNoMoney, Prefix() + text::kVolumeNoMoney + printfFloat(money) + ")", false);
            return 0;
        }
        // In double: the quotient can pass the 32-bit range.
        const double affordable = std::floor(money / price / 1.0001);
        // The divisor 1.0001 keeps a small reserve: 10000 at a price of 10 would buy exactly 1000,
        // but gives 999.
        if (affordable < double(a))
            a = affordable > 0 ? int(affordable) : 0;
        if (a < minimum) {
            WriteLogOnce(LogBelowMinimum, belowMinimum(), true);
            return 0;
        }
        break;
    }
    case 'i':
    case 'j':
        // These two directions are checked against the minimum alone, not against money or
        // position.
        if (a < minimum) {
            WriteLogOnce(LogBelowMinimum, belowMinimum(), true);
            return 0;
        }
        break;
    case '1':
    case 'k': {
        const int available = manager->spi().IcebergGetEstAvailablePosition(lanengine::fieldText(r.SecurityKey));
        if (available <= 0) {
            WriteLogOnce(LogNoPosition, Prefix() + text::kVolumeNoPosition + std::to_string(available) + ")", false);
            return 0;
        }
        // With a minimum of 100, 500 remaining and 60 available, a becomes 60 and the whole
        // position is sold. With 60 remaining and 300 available nothing goes out, because 60 would
        // be only part of the position.
        a = std::min(a, available);
        if (a < minimum) {
            // The whole available position, an odd lot, sells at once.
            if (a == available)
                return available;
            WriteLogOnce(LogBelowMinimum, Prefix() + text::kVolumeOddLot, true);
            return 0;
        }
        break;
    }
    default:
        WriteLogOnce(LogBadDirection, Prefix() + text::kVolumeBadDirection2, true);
        return 0;
    }

    // Bounds below the exchange minimum are raised to it, so settings of 0 still lead to a valid
    // order size.
    lo = std::max(lo, minimum);
    hi = std::max(hi, minimum);
    int volume;
    // With a lot of 100, bounds of 300 and 800 and a at 500, the draw is 3 to 5 lots, so 300, 400
    // or 500. With a at 250 the lower bound is out of reach and the order is 200. A lower bound
    // above the upper one gives 0.
    if (a < lo)
        volume = a - a % lot;
    else if (lo == hi)
        volume = lo - lo % lot;
    else if (lo < hi)
        volume = lot * RandomInt(lo / lot, std::min(a, hi) / lot);
    else
        volume = 0;
    // What would be left is too small for an order: take the whole remainder.
    if (unit >= 1 && unit < minimum && a - volume < minimum)
        volume = a / unit * unit;
    // With a minimum of 200, a unit of 1, a at 450 and 300 drawn, 150 would be left, so the order
    // became 450. It can therefore exceed the configured upper bound.
    return volume;
}

// ------------------------------------------------------------ insert side

void MyVeilEngine::CheckAndInsertOrder()
{
    // Order returns and the insert timer bring no quote, so the newest one is fetched; without one
    // nothing is ordered.
    IcebergMarketDataField quote;
    if (GetMarketData(SecurityKey(), quote))
        JudgeAndInsertOrder(quote);
}

// Decides whether a new order may go out, and at what price and size. It needs a trading phase of
// '2' or 0, an open insert gate and no order that is still waiting for its send result.
void MyVeilEngine::JudgeAndInsertOrder(const IcebergMarketDataField &quote)
{
    if (quote.TradingPhase != '2' && quote.TradingPhase != 0)
        return;
    if (!bInsertGate.load())
        return;
    const IcebergSubTaskField r = Record();
    if (!isBuySide(r.Direction) && !isSellSide(r.Direction)) {
        WriteLogOnce(LogBadDirection, Prefix() + text::kInsertBadDirection, true);
        return;
    }
    double livePrice = 0;
    int liveVolume = 0;
    int finished = 0;
    {
        SharedLock lock(m_orderLock);
        const size_t pending = mapPendingOrder.size();
        const size_t live = usetRevoFSOkey.size();
        // An unanswered order blocks the next, as it is not yet known whether it is in the market.
        // Mode 0 allows one order at a time; other modes allow a second beside a live one, but not
        // a third.
        if (pending + live >= 2 || pending == 1 || (r.Param.IcebergMode == 0 && pending + live >= 1))
            return;
        if (live == 1) {
            const std::string &key = *usetRevoFSOkey.begin();
            const auto it = mapAllOrder.find(key);
            if (it == mapAllOrder.end() || !it->second) {
                // The text is built while key still refers into the locked set. The lock is then
                // dropped, because WriteBoth calls into the SPI and takes time that order returns
                // would spend waiting.
                const std::string line = std::string(text::kLiveKeyMissing) + key + text::kLiveKeyMissingTail;
                lock.unlock();
                WriteBoth(line);
                return;
            }
            const IcebergOrderField &o = *it->second;
            const double share = o.VolumeTotalOriginal > 0 ? double(o.VolumeTraded) / o.VolumeTotalOriginal : 0.0;
            // With a ratio of 50 and a live order of 1000, a second order waits while 400 have
            // traded and may follow at 500. The small allowance keeps rounding from holding back
            // an exact match.
            if (r.Param.PartialTradeRatio / 100.0 - kEps > share)
                return;
            livePrice = o.LimitPrice;
            liveVolume = o.VolumeTotalOriginal;
        }
        SharedLock record(m_recordLock);
        finished = m_record.FinishedTradedVolume;
    }
    // The locks are released by now; the price calculation takes m_recordLock itself and may call
    // out to write a log line.
    const double price = CalcInsertPrice(quote);
    if (!usablePrice(price))
        return;
    // A second order never goes out more aggressively than the live one;
    // that is for the cancel decision.
    if (usablePrice(livePrice) && IsPriceBeyond(livePrice, price))
        return;
    // The live order counts with its full volume, since its open part may still trade. A total of
    // 10000 with 3000 finished and 1000 live leaves 6000, however much of the 1000 has traded so
    // far.
    const int volume = CalcInsertVolume(r.TotalVolume - liveVolume - finished, price);
    if (volume <= 0)
        return;
    PushInsertOrders(r.Direction, {{price, volume}}, quote);
}

void MyVeilEngine::PushInsertOrders(char direction, const std::vector<std::pair<double, int>> &orders,
                                    const IcebergMarketDataField &quote)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    {
        UniqueLock lock(m_orderLock);
        mapPendingOrder.clear();
    }
    const IcebergSubTaskField r = Record();
    char built[9];
    lanengine::formatTimeOfDay(manager->now(), built);
    // The engine's records and the caller's copies are built side by side, so that handing out the
    // copies needs no lock.
    std::vector<std::unique_ptr<IcebergOrderField>> records;
    std::vector<IcebergOrderField *> handed;
    for (const auto &[price, volume] : orders) {
        auto o = std::make_unique<IcebergOrderField>();
        o->MainTaskID = r.MainTaskID;
        o->SubTaskID = r.SubTaskID;
        o->ExchangeID = r.ExchangeID;
        lanengine::putText(o->SecurityID, lanengine::fieldText(r.SecurityID), 8);
        o->Direction = direction;
        o->LimitPrice = price;
        o->VolumeTotalOriginal = volume;
        o->OrderPriceType = '2';
        o->TimeCondition = '3';
        o->VolumeCondition = '1';
        // The result comes back with this number, which is how OnOrderSent finds the record again.
        o->RequestID = manager->NextRequestID();
        lanengine::putText(o->StrategyTag, std::string("LOIb"));
        o->SubTaskID2 = r.SubTaskID;
        // Keeps the quote on which the price was decided together with the order.
        o->AskPrice1 = quote.AskPrice1;
        o->LastPrice = quote.LastPrice;
        o->BidPrice1 = quote.BidPrice1;
        o->QuoteSource = quote.QuoteSource;
        o->UpdateCount1 = quote.UpdateCount1;
        o->UpdateCount2 = quote.UpdateCount2;
        std::memcpy(o->InsertTime, built, sizeof built);
        o->SendState = IcebergSendBuilt;
        // The caller gets a copy of its own; the engine's record changes only
        // under its lock.
        handed.push_back(new IcebergOrderField(*o));
        records.push_back(std::move(o));
    }
    {
        // The records go into the map before any copy is posted. The answer may come back at once,
        // and OnOrderSent drops a result whose RequestID it does not find.
        UniqueLock lock(m_orderLock);
        for (auto &o : records) {
            const int id = o->RequestID;
            mapPendingOrder[id] = std::move(o);
        }
    }
    for (IcebergOrderField *copy : handed)
        PostToSpi(IcebergMsgOrder, copy);
}

// Pauses the task and returns true once the reject or cancel count reaches its limit. A limit of 0
// or less is off; with a limit of 3 the third reject pauses. If both are reached, both lines are
// logged and the remark names the cancel limit.
bool MyVeilEngine::JudgeCountLimits()
{
    std::string message;
    int maxReject, rejects, maxCancel, cancels;
    std::string prefix;
    {
        SharedLock lock(m_recordLock);
        maxReject = m_record.Param.MaxRejectCount;
        rejects = m_record.RejectCount;
        maxCancel = m_record.Param.MaxCancelCount;
        cancels = m_record.CancelCount;
        prefix = "[#" + std::to_string(m_subTaskID) + "] " + lanengine::fieldText(m_record.SecurityKey);
    }
    if (maxReject > 0 && rejects >= maxReject) {
        message = text::kRemarkRejectLimit;
        WriteLogOnce(LogRejectLimit,
                     Prefix() + text::kRejectCount + std::to_string(rejects) + text::kOverLimit + std::to_string(maxReject),
                     true);
    }
    if (maxCancel > 0 && cancels >= maxCancel) {
        message = text::kRemarkCancelLimit;
        WriteLogOnce(LogCancelLimit,
                     Prefix() + text::kCancelCount + std::to_string(cancels) + text::kOverLimit + std::to_string(maxCancel),
                     true);
    }
    if (message.empty())
        return false;
    SetRemark(message);
    // Pause takes no lock of the caller's and leaves a completed task alone, but the result is
    // still true, so callers stop in that case as well.
    Pause(false);
    return true;
}

// Completes the task when nothing is live and the rest is zero or too small to order. It goes by
// the volume from order returns, not by the trade reports that OnRtnTrade adds up.
bool MyVeilEngine::JudgeTaskComplete()
{
    {
        SharedLock lock(m_orderLock);
        if (!usetRevoFSOkey.empty())
            return false;
    }
    const IcebergSubTaskField r = Record();
    const int remaining = r.TotalVolume - r.OrderTradedVolume;
    if (remaining <= 0) {
        Complete();
        return true;
    }
    MyIcebergSecInfo info;
    // Without security data the minimum is unknown, so the task is left open.
    if (!GetSecurityInfo(lanengine::fieldText(r.SecurityKey), info) || remaining >= info.MinOrderVolume)
        return false;
    const auto manager = m_manager.lock();
    // When the manager asks for everything to be traded, a rest below the minimum does not
    // complete the task.
    if (!manager || manager->CompleteAllTraded())
        return false;
    if (r.Direction == '1' || r.Direction == 'k') {
        const int available = manager->spi().IcebergGetEstAvailablePosition(lanengine::fieldText(r.SecurityKey));
        // A small rest can be sold only if it takes the whole position. With 50 remaining and 300
        // available the task completes; with 50 available it goes on, since CalcInsertVolume still
        // sells those 50.
        if (remaining < available) {
            Complete();
            return true;
        }
        return false;
    }
    Complete();
    return true;
}

void MyVeilEngine::ResetGates()
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // Open gates leave the two timers nothing to do, so they are cancelled together.
    bInsertGate.exchange(1);
    bCancelGate.exchange(1);
    manager->schedule().CancelEvent(m_subTaskID, MyVeilSchedule::InsertTimer);
    manager->schedule().CancelEvent(m_subTaskID, MyVeilSchedule::CancelTimer);
}

// ------------------------------------------------------------ cancel side

bool MyVeilEngine::IsOrderCancellable(char orderStatus, char sendState)
{
    // An order that failed to send or was rejected has nothing to cancel, whatever its status
    // says. Apart from that only '4' to '7' are final, so a new or unknown status still counts as
    // cancellable.
    if (sendState == IcebergSendFailed || sendState == IcebergSendRejected)
        return false;
    return orderStatus != '4' && orderStatus != '5' && orderStatus != '6' && orderStatus != '7';
}

// Cancels live orders that the market has left behind, judged by the price a new order would get
// now. It works on a copy of the keys, because PushCancelOrder takes the order lock exclusively.
void MyVeilEngine::JudgeAndCancelOrder(const IcebergMarketDataField &quote)
{
    if ((quote.TradingPhase != '2' && quote.TradingPhase != 0) || !bCancelGate.load())
        return;
    std::vector<std::string> keys;
    {
        SharedLock lock(m_orderLock);
        keys.assign(usetRevoFSOkey.begin(), usetRevoFSOkey.end());
    }
    const char direction = Record().Direction;
    if (!isBuySide(direction) && !isSellSide(direction)) {
        WriteLogOnce(LogBadDirection, Prefix() + text::kCancelBadDirection, true);
        return;
    }
    const double next = CalcInsertPrice(quote);
    // Without a usable new price there is nothing to compare with, so the orders stay.
    if (!usablePrice(next))
        return;
    const double best = isBuySide(direction) ? quote.BidPrice1 : quote.AskPrice1;
    for (const std::string &key : keys) {
        double old = 0;
        {
            SharedLock lock(m_orderLock);
            const auto it = mapAllOrder.find(key);
            if (it != mapAllOrder.end() && it->second)
                old = it->second->LimitPrice;
        }
        // A missing record leaves old at 0 as well; PushCancelOrder then finds nothing to cancel
        // and returns.
        if (old <= kMinOrderPrice) {
            PushCancelOrder(key);
            continue;
        }
        if (old < kMaxOrderPrice && usablePrice(best)) {
            // At or ahead of the best price of its own side: this order and
            // the ones after it stay.
            const bool atBest = isBuySide(direction) ? old - best > -kEps : old - best < kEps;
            if (atBest)
                break;
        }
        // A buy at 10.00 with the best bid at 10.01 and a new price of 10.02 is cancelled. With
        // the best bid at 10.00 the loop has already ended above, though the new price is higher.
        if (old >= kMaxOrderPrice || IsPriceBeyond(old, next))
            PushCancelOrder(key);
    }
}

// Builds and posts one cancel request, provided the order is still live and cancellable. It looks
// at neither the cancel gate nor the price, so pause, stop and late send results can use it
// directly.
void MyVeilEngine::PushCancelOrder(const std::string &key)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    std::unique_ptr<IcebergOrderActionField> request;
    {
        UniqueLock lock(m_orderLock);
        if (!usetRevoFSOkey.count(key))
            return;
        const auto it = mapAllOrder.find(key);
        if (it == mapAllOrder.end() || !it->second)
            return;
        const IcebergOrderField &o = *it->second;
        if (!IsOrderCancellable(o.OrderStatus, o.SendState))
            return;
        // A cancel on its way is asked for again only after the cancel
        // interval, should it have got lost.
        const int64_t now = manager->now();
        int interval;
        {
            SharedLock record(m_recordLock);
            interval = m_record.Param.CancelInterval;
        }
        const auto pending = mapPendingCancel.find(key);
        // With an interval of 5, a request repeated after 3 seconds is dropped and one after 5
        // seconds goes out.
        if (pending != mapPendingCancel.end() && now - pending->second < int64_t(interval) * lanengine::kTicksPerSecond)
            return;
        // Noted while the lock is still held, so a second caller sees the request as under way.
        mapPendingCancel[key] = now;
        // The fields are copied because the record may change or go once the lock is released.
        request = std::make_unique<IcebergOrderActionField>();
        request->MainTaskID = o.MainTaskID;
        request->SubTaskID = o.SubTaskID;
        request->ExchangeID = o.ExchangeID;
        lanengine::putText(request->SecurityID, lanengine::fieldText(o.SecurityID), 8);
        request->Direction = o.Direction;
        request->LimitPrice = o.LimitPrice;
        request->VolumeTotalOriginal = o.VolumeTotalOriginal;
        request->OrderPriceType = o.OrderPriceType;
        request->TimeCondition = o.TimeCondition;
        request->VolumeCondition = o.VolumeCondition;
        request->FrontID = o.FrontID;
        request->SessionID = o.SessionID;
        request->OrderRef = o.OrderRef;
        request->OrderStatus = o.OrderStatus;
        lanengine::putText(request->OrderSysID, lanengine::fieldText(o.OrderSysID), 20);
    }
    // Posted outside the lock, and the receiver becomes the owner of the request.
    PostToSpi(IcebergMsgCancel, request.release());
}

void MyVeilEngine::CancelAllOrders()
{
    // Asks for each live order without regard to gate or price; the cancel interval of each order
    // still applies.
    if (!m_manager.lock())
        return;
    std::vector<std::string> keys;
    {
        SharedLock lock(m_orderLock);
        keys.assign(usetRevoFSOkey.begin(), usetRevoFSOkey.end());
    }
    for (const std::string &key : keys)
        PushCancelOrder(key);
}

// ------------------------------------------------------------ returns

void MyVeilEngine::OnOrderSent(int subTaskID, const IcebergOrderField &result)
{
    const auto manager = m_manager.lock();
    if (!manager || subTaskID != m_subTaskID)
        return;
    bool sent = false;
    bool remarkChanged = false;
    std::string key;
    {
        UniqueLock lock(m_orderLock);
        const auto it = mapPendingOrder.find(result.RequestID);
        if (it == mapPendingOrder.end() || !it->second)
            return;
        // The record leaves the pending map either way. After a failure it ends with this scope
        // and the gates keep their state, so the next decision can order again.
        std::unique_ptr<IcebergOrderField> record = std::move(it->second);
        mapPendingOrder.erase(it);
        record->SendState = result.SendState;
        record->FrontID = result.FrontID;
        record->SessionID = result.SessionID;
        record->OrderRef = result.OrderRef;
        lanengine::putText(record->ErrorText, lanengine::fieldText(result.ErrorText));
        if (result.SendState == IcebergSendSent) {
            // The key is built from the three numbers just copied, so it cannot be formed before
            // the result is known.
            key = fsoKey(*record);
            mapAllOrder[key] = std::move(record);   // a record under a reused key is replaced
            usetRevoFSOkey.insert(key);
            // A reused key could bring along the cancel time of an older order and hold back the
            // first cancel of this one.
            mapPendingCancel.erase(key);
            remarkChanged = SetRemark("");
            sent = true;
        } else {
            remarkChanged = SetRemark(lanengine::fieldText(result.ErrorText));
        }
    }
    if (sent) {
        int insertInterval, cancelInterval;
        {
            SharedLock lock(m_recordLock);
            insertInterval = m_record.Param.InsertInterval;
            cancelInterval = m_record.Param.CancelInterval;
        }
        // With an insert interval of 3, no insert decision is made for the next 3 seconds unless a
        // state command reopens the gates. The cancel gate works alike with its own interval, but
        // does not hold back the cancel of an order sent too late.
        bInsertGate = 0;
        bCancelGate = 0;
        const int64_t now = manager->now();
        manager->schedule().AddEvent(m_subTaskID, MyVeilSchedule::InsertTimer,
                                     now + int64_t(insertInterval) * lanengine::kTicksPerSecond);
        manager->schedule().AddEvent(m_subTaskID, MyVeilSchedule::CancelTimer,
                                     now + int64_t(cancelInterval) * lanengine::kTicksPerSecond);
    }
    if (remarkChanged)
        NotifySubTaskChanged();
    // Sent after the task was paused or stopped: nothing would watch it.
    if (sent && manager->CommittedState(*this) != IcebergStateRunning)
        PushCancelOrder(key);
}

// Applies an order return to the order and the task, then decides in turn on completion, limits
// and an exchange reject. Only if none of these ends the run does it post a job that may insert
// the next order. An unknown key is ignored.
void MyVeilEngine::OnRtnOrder(int subTaskID, const std::string &key, const IcebergOrderField &order)
{
    const auto manager = m_manager.lock();
    if (!manager || subTaskID != m_subTaskID)
        return;
    // This return ends the order (a repeat of its final return does not).
    bool ended = isFinalOrder(order.OrderStatus, order.SendState);
    bool changed = false;
    bool exchangeRejected = false;
    int traded = 0, total = 0, cancels = 0, rejects = 0;
    {
        UniqueLock lock(m_orderLock);
        const auto it = mapAllOrder.find(key);
        if (it == mapAllOrder.end() || !it->second)
            return;
        const int previous = it->second->VolumeTraded;
        *it->second = order;
        // With 300 known and 500 reported the task gains 200. If a late return then says 400, the
        // difference is -100, the order goes back to 500 and the task total stays.
        const int delta = order.VolumeTraded - previous;
        // A return that arrives late does not take traded volume back, or
        // the next one would count it twice.
        if (delta < 0)
            it->second->VolumeTraded = previous;
        if (ended) {
            // The platform may repeat a final return: an order ends, and
            // counts toward the cancel and reject limits, once.
            ended = usetRevoFSOkey.erase(key) != 0;
            mapPendingCancel.erase(key);
        }
        changed = SetRemark(lanengine::fieldText(order.ErrorText));
        // Taken only after SetRemark, which locks the record itself.
        UniqueLock record(m_recordLock);
        if (delta > 0)
            m_record.OrderTradedVolume += delta;
        // JudgeAndInsertOrder subtracts the finished volume from the total, next to the full
        // volume of a live order.
        if (order.OrderStatus == '4' || order.OrderStatus == '5')
            m_record.FinishedTradedVolume = m_record.OrderTradedVolume;
        // A reject in sending counts toward the limit like one by the exchange, but only status
        // '7' leads to the pause below.
        if (ended && (order.SendState == IcebergSendRejected || order.OrderStatus == '7')) {
            ++m_record.RejectCount;
            exchangeRejected = order.OrderStatus == '7';
            changed = true;
        } else if (ended && (order.OrderStatus == '5' || order.OrderStatus == '6')) {
            ++m_record.CancelCount;
            changed = true;
        }
        traded = m_record.OrderTradedVolume;
        total = m_record.TotalVolume;
        cancels = m_record.CancelCount;
        rejects = m_record.RejectCount;
    }
    // The numbers were copied under the locks, so the line is written without them and still shows
    // one consistent moment.
    if (ended) {
        std::string line = Prefix() + text::kFinalState + ", order:" + std::to_string(order.VolumeTraded) + "/" +
                           std::to_string(order.VolumeTotalOriginal) + ", task:" + std::to_string(traded) + "/" +
                           std::to_string(total) + ", Cancel:" + std::to_string(cancels) +
                           ", Fail:" + std::to_string(rejects) + ", los:";
        appendCode(line, order.SendState);
        line += ", os:";
        appendCode(line, order.OrderStatus);
        line += ", fso:" + key;
        nLastLogCode = LogAlways;
        WriteTaskLog(line);
    }
    // Completion comes first: a task whose last order fills it ends as completed even if a count
    // has reached its limit. Both judgements take the locks themselves, so they run after the
    // block above.
    if (JudgeTaskComplete())
        return;
    if (JudgeCountLimits())
        return;
    // One exchange reject pauses the task even below its reject limit. As the flag needs a first
    // final return, a repeated one shows no second message box.
    if (exchangeRejected) {
        SetRemark(text::kRemarkExchangeReject);
        const std::string line = Prefix() + text::kExchangeRejectPause;
        WriteLogOnce(LogRejectLimit, line, true);
        ShowMessageBox(line);
        Pause(false);
        return;
    }
    if (changed)
        NotifySubTaskChanged();
    manager->PostQueued(m_subTaskID, [task = shared_from_this(), key] { task->HandleOrderReturnEvent(key); });
    // Lets the next quote queue its own job even if an earlier quote job still waits.
    bMarketDataQueued = 0;
}

void MyVeilEngine::OnRtnTrade(const IcebergTradeField &trade)
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    // Trade number and exchange order number together identify a trade; a report that comes twice
    // is counted once.
    const std::string key = lanengine::fieldText(trade.TradeID) + "_" + lanengine::fieldText(trade.OrderSysID);
    if (!usetTradeKey.insert(key).second)
        return;
    // A trade of 200 at 10.05 adds 200 to the volume and 2010 to the amount, for the sub task and
    // the main task alike.
    const double amount = double(trade.Volume) * trade.Price;
    {
        UniqueLock lock(m_recordLock);
        m_record.TradeVolume += trade.Volume;
        m_record.TradeAmount += amount;
    }
    manager->AddTradeToMainTask(m_mainTaskID, trade.Volume, amount);
    NotifySubTaskChanged();
}

void MyVeilEngine::OnInsertTimer()
{
    // The gate opens before the job is posted, as the insert decision in that job would otherwise
    // return at once.
    bInsertGate = 1;
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    manager->PostQueued(m_subTaskID, [task = shared_from_this()] { task->HandleInsertTimerEvent(); });
    bMarketDataQueued = 0;
}

void MyVeilEngine::OnCancelTimer()
{
    // Opened first for the same reason; the job then looks again at orders that quotes passed over
    // while the gate was shut.
    bCancelGate = 1;
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    manager->PostQueued(m_subTaskID, [task = shared_from_this()] { task->HandleCancelTimerEvent(); });
    bMarketDataQueued = 0;
}

// Resets what belongs to one trading day: counts, times, orders and trade keys. The traded volumes
// stay, so the task can go on with its remaining volume.
void MyVeilEngine::ClearTradingDay()
{
    {
        UniqueLock lock(m_recordLock);
        m_record.CancelCount = 0;
        m_record.RejectCount = 0;
        m_record.Reserved = 0;
        std::memset(m_record.StartTime, 0, sizeof m_record.StartTime);
        std::memset(m_record.EndTime, 0, sizeof m_record.EndTime);
    }
    {
        UniqueLock lock(m_orderLock);
        // The three containers describe the same orders and are emptied under one lock, so no key
        // is left without its record.
        mapAllOrder.clear();
        usetRevoFSOkey.clear();
        mapPendingCancel.clear();
    }
    usetTradeKey.clear();
    // Comes last, so the cancels of the pause find none of the old orders. A completed task stays
    // completed.
    Pause(false);
}

size_t MyVeilEngine::PendingOrderCount() const
{
    SharedLock lock(m_orderLock);
    // Orders handed out whose send result has not come back yet.
    return mapPendingOrder.size();
}

size_t MyVeilEngine::LiveOrderCount() const
{
    SharedLock lock(m_orderLock);
    // Orders that were sent and have had no final return.
    return usetRevoFSOkey.size();
}

} // namespace MYVEILENGINEAPI
