// A TWAP strategy's life: security, slices, start, status changes, cancel-all,
// logging and its two threads.

#include "TwapStrategy.h"

#include "PaceEngineApiImpl.h"

#include "EngineDay.h"
#include "EngineTicks.h"
#include "EngineLog.h"
#include "EngineOrders.h"
#include "EngineSecurity.h"
#include "EngineText.h"

#include <algorithm>
#include <system_error>

using lanengine::format;
using lanengine::formatTime;
using lanengine::price3;

namespace MYPACEENGINEAPI {

// Runs work only between enterCallOut and leaveCallOut. If the api refuses entry, work is skipped
// and false is returned, which the thread loops take as the sign to end.
template <class Work>
bool TwapStrategy::CallOut(Work &&work)
{
    if (!m_api->enterCallOut())
        return false;
    // Leaves in a destructor, so the call-out is also closed when work throws.
    struct Leave
    {
        PaceEngineApiImpl *api;
        ~Leave() { api->leaveCallOut(); }
    } leave{m_api};
    work();
    return true;
}

TwapStrategy::TwapStrategy(int id, PaceEngineApiImpl *api) : m_api(api), m_id(id) {}

TwapStrategy::~TwapStrategy()
{
    Retire();
}

void TwapStrategy::Retire()
{
    // Start takes the same mutex and looks at m_retired first, so no run can begin after this,
    // while a Start already under way finishes before its threads are joined here.
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    m_retired = true;
    JoinThreads();
}

std::string TwapStrategy::Prefix() const
{
    return LAN_GBK("[TWAP策略") + std::to_string(m_id) + "]" + m_securityCode;
}

void TwapStrategy::SetSecurity(const std::string &code, const std::string &name)
{
    m_securityCode = code;
    m_name = name;
    m_securityKey = lanengine::securityKeyOfCode(code);
    m_secInfo.reset();
    if (PaceEngineSpi *spi = m_api->spi()) {
        // The spi fills a copy of the defaults, which is kept only if it reports success.
        // Otherwise m_secInfo stays null and DayMinVolume falls back to m_minVolume.
        MyTwapSecInfo info = PaceEngineApiImpl::defaultSecInfo();
        if (spi->TwapGetSecurityInfo(m_securityKey, &info))
            m_secInfo = std::make_unique<MyTwapSecInfo>(info);
    }
}

// The caller holds m_slicesLock exclusively, as the sort moves the slices. The position after the
// sort is the slice number used by m_curSlice and the order maps. Slices with equal StartTime keep
// their given order.
void TwapStrategy::UpdateEndTime()
{
    if (m_slices.size() > 1)
        std::stable_sort(m_slices.begin(), m_slices.end(),
                         [](const TwapSliceField &a, const TwapSliceField &b) { return a.StartTime < b.StartTime; });
    // The end is that of the slice starting last: with 9:00-9:30 and 9:30-10:00 it is 10:00.
    // Without slices it is today's 0:00:00.
    m_endTime.store(m_slices.empty() ? lanengine::todayAt(m_api->now(), 0, 0, 0) : m_slices.back().EndTime);
}

void TwapStrategy::AddSlice(const TwapSliceField &slice)
{
    std::unique_lock<std::shared_mutex> lock(m_slicesLock);
    m_slices.push_back(slice);
    UpdateEndTime();
}

void TwapStrategy::SetSlices(std::vector<TwapSliceField> slices)
{
    std::unique_lock<std::shared_mutex> lock(m_slicesLock);
    // The old slices move into the parameter and are freed with it, after the lock is released.
    m_slices.swap(slices);
    UpdateEndTime();
}

std::vector<TwapSliceField> TwapStrategy::Slices() const
{
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    return m_slices;
}

int64_t TwapStrategy::TotalVolume() const
{
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    return TotalVolumeLocked();
}

// For callers that already hold m_slicesLock, such as Start: a shared_mutex must not be locked
// again by the thread that holds it. Slices of 300 and 200 give 500.
int64_t TwapStrategy::TotalVolumeLocked() const
{
    int64_t total = 0;
    for (const TwapSliceField &s : m_slices)
        total += s.SliceVolume;
    return total;
}

void TwapStrategy::SetMarketTime(const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_marketTime = text;
}

// Each atomic is read on its own, so a record taken during a run is not a picture of one single
// instant.
MYSTRATEGYBASEAPI::MyStrategyField TwapStrategy::Record() const
{
    MYSTRATEGYBASEAPI::MyStrategyField r{};
    r.Language = m_api->language();
    r.ApiType = m_api->apiType();
    r.StrategyType = 1;
    r.StrategyID = m_id;
    lanengine::putText(r.SecurityCode, m_securityCode);
    lanengine::putText(r.SecurityKey, m_securityKey);
    lanengine::putText(r.StrategyName, m_name);
    r.Status = m_status.load();
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        lanengine::putText(r.StatusTime, m_statusTime);
        lanengine::putText(r.MarketDataTime, m_marketTime);
    }
    r.AvgTradePrice = m_avgPrice.load();
    r.Direction = m_direction.load();
    r.IsAdditional = m_additional.load() ? 1 : 0;
    r.TotalVolume = TotalVolume();
    r.TradedVolume = m_tradedVolume.load();
    // Uses the traded figure already put in the record, so the two always add up to the planned
    // volume read here: planned 1000 and traded 400 give 600 pending.
    r.PendingVolume = m_plannedVolume.load() - r.TradedVolume;
    r.CurrentRound = m_curSlice.load();
    return r;
}

// ---------------------------------------------------------------- logging

void TwapStrategy::WriteLog(const std::string &line, bool post)
{
    lanengine::writeLog(m_api->spi(), line, post, m_api->now());
}

void TwapStrategy::MessageBox(const std::string &text)
{
    lanengine::messageBox(m_api->spi(), text);
}

// Puts Prefix() in place of the opening that names the security. Any other text is kept whole
// behind the prefix and a comma. The second form needs a non-empty code, because an empty one
// would match every text.
void TwapStrategy::RefuseStart(const std::string &text)
{
    // The shared texts open with the security, "策略(SH600000)…" or
    // "SH600000 …": the task takes its place.
    const std::string opening = LAN_GBK("策略(") + m_securityCode + ")";
    if (text.compare(0, opening.size(), opening) == 0)
        MessageBox(Prefix() + "," + text.substr(opening.size()));
    else if (!m_securityCode.empty() && text.compare(0, m_securityCode.size(), m_securityCode) == 0)
        MessageBox(Prefix() + text.substr(m_securityCode.size()));
    else
        MessageBox(Prefix() + "," + text);
}

// Takes the order over: it goes to the spi or, without one, is deleted here. Callers must not
// touch it afterwards.
void TwapStrategy::Post(MYSTRATEGYBASEAPI::MyOrderInsertInfo *order)
{
    if (PaceEngineSpi *spi = m_api->spi())
        spi->RspPostMessage(3, order);
    else
        delete order;
}

// A maxPerOrder of 0 or less means no limit. With a limit of 1000, a volume of 2500 goes out as
// 1000, 1000 and 500, and a volume of exactly 1000 goes out whole.
void TwapStrategy::PostSplit(MYSTRATEGYBASEAPI::MyOrderInsertInfo *order, int maxPerOrder)
{
    // Above the largest order volume: full orders of it and one of the rest,
    // all with the same price, tag, slice and run.
    while (maxPerOrder > 0 && order->Volume > maxPerOrder) {
        // Each part is its own heap copy because Post gives it away. The original carries the rest
        // and must be posted last.
        auto *part = new MYSTRATEGYBASEAPI::MyOrderInsertInfo(*order);
        part->Volume = maxPerOrder;
        Post(part);
        order->Volume -= maxPerOrder;
    }
    Post(order);
}

// ---------------------------------------------------------------- status

std::string TwapStrategy::StatusText(int status) const
{
    // A key of 0 means the status has no text. Only -2 gets the end time appended.
    const int key = lanengine::statusTextKey(status, m_additional.load());
    if (!key)
        return std::string();
    return m_api->text(key) + (status == -2 ? formatTime(m_endTime.load()) : std::string());
}

void TwapStrategy::Start()
{
    // Held for the whole start, so stops, restores and other starts wait. It is recursive because
    // Complete and SetStatus lock it again from in here.
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    if (m_retired)
        return;
    const bool additional = m_additional.load();
    if (additional) {
        // An additional run needs at least one minimum order left. With a total of 1000, 950
        // traded and a minimum of 100, the remaining 50 ends the task at once.
        if (TotalVolume() - m_tradedVolume.load() < m_minVolume.load()) {
            Complete();
            return;
        }
    } else {
        // Read in a block of its own, so m_slicesLock is free again before SetStatus further down,
        // which locks it on its way through CancelAllOrders.
        bool empty;
        {
            std::shared_lock<std::shared_mutex> lock(m_slicesLock);
            empty = m_slices.empty();
        }
        if (empty) {
            RefuseStart(format(m_api->text(1).c_str(), m_securityCode.c_str()));
            WriteLog(Prefix() + LAN_GBK(",没有设置时间片,不可启动"), true);
            return;
        }
        if (IsEndTimePassed()) {
            SetStatus(-2);
            return;
        }
        // A resumed run of a restored task with nothing left is done; a
        // fresh run forgets the day.
        const int status = m_status.load();
        bool dayLeavesNothing = false;
        // Volume still working at the exchange counts as used. With a total of 1000, 700 traded,
        // 250 working and a minimum of 100, only 50 is left, so the task is done. The result
        // leaves the block in a flag because Complete needs m_slicesLock itself.
        if (status == -4 || status == -5) {
            std::shared_lock<std::shared_mutex> lock(m_slicesLock);
            dayLeavesNothing =
                !m_dayOrders.empty() &&
                TotalVolumeLocked() - m_tradedVolume.load() - lanengine::dayWorking(m_dayOrders) < DayMinVolume();
        }
        if (dayLeavesNothing) {
            Complete();
            return;
        }
    }
    PaceEngineSpi *spi = m_api->spi();
    if (!spi || !spi->TwapIsAppRunning()) {
        WriteLog(Prefix() + LAN_GBK(",父窗口指针为空，不可启动策略！"), true);
        return;
    }
    // A refused second start returns before JoinThreads, so the run in progress keeps its threads.
    if (m_status.load() == 1) {
        WriteLog(Prefix() + LAN_GBK("正在运行！"), true);
        return;
    }
    // The previous run's threads end before anything of the new run changes.
    JoinThreads();
    // On failure the status and counters stay as they are and no launch is requested, though the
    // threads of the previous run are already gone.
    if (!InitParams()) {
        WriteLog(Prefix() + (additional ? LAN_GBK(";一键撤补策略初始化参数失败！") : LAN_GBK(";策略初始化参数失败！")),
                 false);
        return;
    }
    WriteLog(Prefix() + (additional ? LAN_GBK(";一键撤补策略初始化参数成功！") : LAN_GBK(";策略初始化参数成功！")),
             false);

    // Read before the status becomes 1, since the counters and the cancel below depend on what the
    // task is coming from.
    const int previous = m_status.load();
    m_startCount.fetch_add(1);
    // A resume from -4 or -5 continues the same run, and an additional run belongs to the run
    // before it, so neither gets a new run number.
    if (!additional && previous != -4 && previous != -5)
        m_runNumber.fetch_add(1);
    // Leaving a pause moves the pause count and leaving -3 moves the stop count. The very first
    // start moves both from 0 to 1, and a start from -1 or -2 moves neither.
    if (previous == -5 || previous == -4) {
        m_pauseSeq.fetch_add(1);
    } else if (previous == -3) {
        m_stopSeq.fetch_add(1);
    } else if (previous == 0) {
        m_pauseSeq.fetch_add(1);
        m_stopSeq.fetch_add(1);
    }
    // Status -5 keeps its orders working, so a resume from it goes on with them. Every other start
    // first cancels what is still open.
    if (previous != -5)
        CancelAllOrders();
    // Must be set before the launch: both thread loops run only while the status is 1.
    m_status.exchange(1);
    {
        // The pending flag is the launcher's permit. RequestQuit withdraws it under the same
        // mutex, so a stop that joins before the launch leaves no threads behind. An additional
        // run asks for the order thread alone.
        std::lock_guard<std::mutex> lock(m_runMutex);
        m_launchPending = true;
        m_launchCancel = !additional;
    }
    // Creating the threads takes long enough to hold the caller when many
    // tasks start at once: the engine's launcher does it.
    m_api->launch(shared_from_this());
}

void TwapStrategy::LaunchThreads()
{
    bool failed = false;
    {
        // Held while the threads are created, so JoinThreads either calls the launch off
        // beforehand or finds both thread objects in their final state.
        std::lock_guard<std::mutex> lock(m_runMutex);
        // A stop, restart or delete came first: the run gets no threads.
        if (!m_launchPending)
            return;
        // Uses the permit up, so a second call for the same start creates nothing.
        m_launchPending = false;
        try {
            m_orderThread = std::thread(&TwapStrategy::OrderThreadMain, this);
            if (m_launchCancel)
                m_cancelThread = std::thread(&TwapStrategy::CancelThreadMain, this);
        } catch (const std::system_error &) {
            // Only noted here, because JoinThreads below locks m_runMutex itself.
            failed = true;
        }
    }
    if (failed) {
        // Without its threads the run cannot go on: it ends as stopped.
        CallOut([this] {
            WriteLog(Prefix() + LAN_GBK(",无法创建策略线程,策略已停止"), true);
            SetStatus(-1);
        });
        // The order thread may already be running when creating the second one failed, so it is
        // told to quit and joined here even if the call-out was refused.
        JoinThreads();
    }
}

void TwapStrategy::SetStatus(int status)
{
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    ChangeStatus(status);
}

// Ends with status -2 like a passed end time, but gives its own reason, so the log says completed
// instead of naming the end time.
void TwapStrategy::Complete()
{
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    ChangeStatus(-2, m_api->language() == 1 ? std::string("completed") : LAN_GBK("执行完成"));
}

// A running task ends as -1. A task in -5 keeps its status and only has its orders cancelled, as
// that pause left them working. In any other status nothing is done.
void TwapStrategy::StopAtExit()
{
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    const int current = m_status.load();
    if (current == 1)
        ChangeStatus(-1, m_api->language() == 1 ? std::string("program exit") : LAN_GBK("程序退出"));
    else if (current == -5)
        CancelAllOrders();
}

// Gives the counts in the form RestoreDay takes as its state, so a later restore can continue
// them.
MYSTRATEGYBASEAPI::MyTaskRunState TwapStrategy::RunState() const
{
    MYSTRATEGYBASEAPI::MyTaskRunState r{};
    r.Status = m_status.load();
    r.StartCount = m_startCount.load();
    r.StopCount = m_stopSeq.load();
    r.PauseCount = m_pauseSeq.load();
    r.RunNumber = m_runNumber.load();
    return r;
}

// The caller holds m_commandMutex, so the check of the current status and the change cannot be
// split by another command.
void TwapStrategy::ChangeStatus(int status, const std::string &reason)
{
    const int current = m_status.load();
    if (status == -3 && (current == -3 || current == -2)) {
        WriteLog(Prefix() + LAN_GBK("已经停止！"), true);
        return;
    }
    // An end is told once: a finished or stopped task does not end again.
    if (status == -2 && current == -2)
        return;
    if (status == -4 && current == -5) {
        WriteLog(Prefix() + LAN_GBK("已经暂停！"), true);
        return;
    }
    // Stored before the orders are cancelled, so the thread loops already see the end of the run
    // while the cancels go out.
    m_status.exchange(status);
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_statusTime = formatTime(m_api->now());
    }
    WriteLog(lanengine::statusLine(Prefix(), status, m_pauseSeq.load(), m_stopSeq.load(),
                                   reason.empty() ? StatusText(status) : reason),
             true);
    // Status -5 is the one change that leaves the open orders working.
    if (m_status.load() != -5)
        CancelAllOrders();
    if (m_status.load() == -2) {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        const int cur = m_curSlice.load();
        if (!m_additional.load() && cur >= 0 && size_t(cur) < m_slices.size())
            m_plannedVolume.store(m_slices[size_t(cur)].SliceVolume);
    }
}

void TwapStrategy::CancelAllOrders()
{
    const int apiType = m_api->apiType();
    // With other api types no cancel requests are sent; only the offset is cleared.
    if (apiType != 1 && apiType != 2) {
        m_offsetNumber.exchange(0);
        return;
    }
    // Works on copies of the open orders and cancel types, so neither m_ordersMutex nor
    // m_slicesLock is held while the spi is called.
    std::map<int, std::map<std::string, OrderRecord>> open;
    {
        std::lock_guard<std::recursive_mutex> lock(m_ordersMutex);
        open = m_openOrders;
    }
    if (open.empty())
        return;
    std::vector<int> cancelTypes;
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        for (const TwapSliceField &s : m_slices)
            cancelTypes.push_back(s.CancelType);
    }
    PaceEngineSpi *spi = m_api->spi();
    bool cancelledAny = false;
    for (const auto &slice : open) {
        // Orders of a manually cancelled slice stay; the later slices' go.
        if (slice.first >= 0 && size_t(slice.first) < cancelTypes.size() && cancelTypes[size_t(slice.first)] == 2)
            continue;
        for (const auto &entry : slice.second) {
            const OrderRecord &o = entry.second;
            // Stays -99 without an spi, so the line below reports the cancel as failed.
            int result = -99;
            if (apiType == 1) {
                MIRUSTOCKAPI::CMIRUMkplInputOrderActionField c;
                lanengine::fillCancel(c, o);
                if (spi)
                    result = spi->TwapReqStockOrderAction(&c);
            } else {
                MIRUCREDITAPI::CMIRUMkplInputOrderActionField c;
                lanengine::fillCancel(c, o);
                if (spi)
                    result = spi->TwapReqCreditOrderAction(&c);
            }
            cancelledAny = true;
            // The task number of the tag, without the run after "~".
            std::string tag = lanengine::fieldText(o.SInfo);
            // Without a "~" find returns npos and the tag stays whole: "12~3" becomes "12", "12"
            // stays "12".
            tag = tag.substr(0, tag.find('~'));
            const std::string securityID = lanengine::fieldText(o.SecurityID);
            std::string line;
            if (!tag.empty())
                line += LAN_GBK("[TWAP策略") + tag + "]";
            line += LAN_GBK("撤单,");
            line += lanengine::exchangeLetters(o.ExchangeID);
            // A five-character code gets an H before it, so 00700 is written as H00700 after the
            // exchange letters.
            if (securityID.size() == 5)
                line += "H";
            line += securityID + "," + price3(o.LimitPrice) + ",";
            line += result == 0 ? LAN_GBK("发送撤单成功,") : LAN_GBK("发送撤单失败,");
            line += std::to_string(o.OrderRef) + "," + lanengine::fieldText(o.OrderSysID);
            WriteLog(line, result != 0);
        }
    }
    if (cancelledAny)
        m_offsetNumber.exchange(0);
}

// ---------------------------------------------------------------- the day before a restore

int TwapStrategy::DayMinVolume() const
{
    // The 1 keeps the limit positive, so a remainder of 0 always counts as finished. A unit of 100
    // and a minimum order of 200 give 200.
    return m_secInfo ? std::max({m_secInfo->VolumeUnit, m_secInfo->MinOrderVolume, 1}) : m_minVolume.load();
}

void TwapStrategy::RestoreDay(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders,
                              const MYSTRATEGYBASEAPI::MyTaskRunState *state)
{
    // Only a task that has not run since it was added: a running one knows
    // its own orders. A start from another thread waits until it is done.
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    if (m_startCount.load() != 0 || m_status.load() != 0)
        return;
    // With its runs known, the figures are those of the latest run; the
    // orders of earlier runs stay the task's without counting in them.
    int64_t lastRun = 0;
    MYSTRATEGYBASEAPI::MyTaskRunState stale{};
    // Afterwards past holds the orders of earlier runs, and the totals below cover what is in
    // orders. A lastRun of 0 means the runs are not known, and state is not read then.
    const std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> past =
        lanengine::splitLatestRun(orders, state, stale, lastRun);
    const lanengine::DayPart total = lanengine::dayTotals(orders);
    if (lastRun == 0 && total.traded + total.working <= 0)
        return;
    {
        // The orders before the slices, as the order returns take them.
        std::lock_guard<std::recursive_mutex> ordersLock(m_ordersMutex);
        std::unique_lock<std::shared_mutex> lock(m_slicesLock);
        // From here on orders is empty; the totals needed later were taken before the move.
        m_dayOrders = std::move(orders);
        const int64_t now = m_api->now();
        const std::vector<lanengine::DayPart> parts = lanengine::dayBySlice(m_slices, m_dayOrders, now);
        for (size_t i = 0; i < m_slices.size(); ++i)
            m_slices[i].TradedVolume = parts[i].traded;
        // The orders of the earlier run are the task's own: their returns
        // reach it, and a stop or a new start cancels those still working.
        // They belong to run 0, which no start of this task ever has.
        const auto adopt = [&](const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d, const std::string &key) {
            // Without slices all orders are filed under slice 0.
            const int slice = m_slices.empty() ? 0 : int(lanengine::daySliceOf(m_slices, d, now));
            {
                std::unique_lock<std::shared_mutex> l(m_orderSliceLock);
                m_orderSlice[key] = slice;
            }
            {
                std::unique_lock<std::shared_mutex> l(m_orderRunLock);
                m_orderRun[key] = 0;
            }
            const std::string sysID = lanengine::fieldText(d.Order.OrderSysID);
            if (!sysID.empty())
                m_orderKeyOfSysId[sysID] = key;
            m_allOrders[slice][key] = d.Order;
            // An order with volume left goes among the open ones, where CancelAllOrders finds it.
            // The others are marked as finished.
            if (d.WorkingVolume > 0) {
                m_openOrders[slice][key] = d.Order;
                std::lock_guard<std::mutex> l(m_sendTimesMutex);
                m_sendTimes[key] = lanengine::fieldText(d.InsertTime);
            } else {
                m_finishedOrders.insert(key);
            }
        };
        // m_dayOrderOf stores positions in m_dayOrders, so that vector must not be reordered
        // afterwards. Orders skipped as not known still count in the totals, which were taken over
        // all of them.
        for (size_t i = 0; i < m_dayOrders.size(); ++i) {
            const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d = m_dayOrders[i];
            if (!lanengine::dayOrderKnown(d))
                continue;
            const std::string key = OrderKeyOf(d.Order);
            m_dayOrderOf[key] = i;
            adopt(d, key);
        }
        // These orders get no entry in m_dayOrderOf, so OnDayOrderReturn returns false for them
        // and leaves the figures alone.
        for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d : past) {
            if (!lanengine::dayOrderKnown(d))
                continue;
            const std::string key = OrderKeyOf(d.Order);
            m_pastRunOrders.insert(key);
            adopt(d, key);
        }
    }
    // Checked after the block because TotalVolume locks m_slicesLock itself. With a total of 1000,
    // 600 traded, 350 working and a minimum of 100, the 50 left means done.
    const bool done = TotalVolume() - total.traded - total.working < DayMinVolume();
    int status;
    if (lastRun > 0) {
        // It ran today: its counts go on from the day's.
        m_startCount.store(state->StartCount);
        m_stopSeq.store(std::max<int64_t>(state->StopCount, 1));
        m_pauseSeq.store(std::max<int64_t>(state->PauseCount, 1));
        m_runNumber.store(lastRun);
        status = lanengine::restoredStatus(state->Status, done);
    } else {
        // The task ran at least once today: its run and stop counts go on.
        m_startCount.store(1);
        m_stopSeq.store(1);
        m_pauseSeq.store(1);
        m_runNumber.store(1);
        // With -4 the next Start resumes: it keeps the run number and checks the day's orders for
        // a remainder.
        status = done ? -2 : -4;
    }
    // Working volume counts as planned but not as sent: 600 traded and 350 working give 600 sent,
    // 950 planned and so 350 pending in Record.
    m_tradedVolume.store(total.traded);
    m_sentVolume.store(total.traded);
    m_tradedAmount.store(total.amount);
    m_avgPrice.store(total.traded > 0 ? total.amount / double(total.traded) : 0.0);
    m_plannedVolume.store(total.traded + total.working);
    // Set directly and not through ChangeStatus, which would cancel the orders just taken over.
    m_status.exchange(status);
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_statusTime = formatTime(m_api->now());
    }
    WriteLog(Prefix() + (lastRun > 0 ? lanengine::dayRestoredText(total, status, lastRun, int64_t(past.size()))
                                     : lanengine::dayRestoredText(total, done)),
             true);
}

bool TwapStrategy::IsPastRunOrder(const std::string &key) const
{
    // m_slicesLock also guards the two key collections, which RestoreDay fills while holding it
    // exclusively.
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    return m_pastRunOrders.count(key) != 0;
}

bool TwapStrategy::IsDayOrder(const std::string &key) const
{
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    return m_dayOrderOf.count(key) != 0;
}

// Returns false, with nothing changed, when the key is not an order of the restored day.
bool TwapStrategy::OnDayOrderReturn(const std::string &key, int slice, const OrderRecord &record)
{
    lanengine::DayReturn change;
    {
        std::unique_lock<std::shared_mutex> lock(m_slicesLock);
        const auto it = m_dayOrderOf.find(key);
        if (it == m_dayOrderOf.end() || it->second >= m_dayOrders.size())
            return false;
        // Yields only what is new against the stored order: if 300 was known as traded and the
        // return says 500, the change is 200.
        change = lanengine::takeDayReturn(m_dayOrders[it->second], record);
        if (change.traded > 0 && slice >= 0 && size_t(slice) < m_slices.size())
            m_slices[size_t(slice)].TradedVolume += change.traded;
    }
    if (change.traded > 0) {
        // Counted from the order's running totals, not from its trades: a
        // trade the restore already saw is never counted twice.
        const double amount = m_tradedAmount.load() + change.amount;
        m_tradedAmount.store(amount);
        // fetch_add returns the old value, so the change is added once more to get the new total
        // for the average.
        const int64_t traded = m_tradedVolume.fetch_add(change.traded) + change.traded;
        if (traded > 0)
            m_avgPrice.store(amount / double(traded));
    }
    // The volume the order no longer holds is not pending any more.
    if (change.freed > 0)
        m_plannedVolume.fetch_sub(change.freed);
    // Only a running task places the volume again: an additional run through a higher target, a
    // normal one through the offset. Otherwise the lower planned volume is the only effect.
    if (change.freed > 0 && m_status.load() == 1) {
        // The run held this volume for the order: it is placed again.
        if (m_additional.load())
            m_addTarget.fetch_add(change.freed);
        else
            m_offsetNumber.fetch_add(change.freed);
        WriteLog(Prefix() + LAN_GBK(",当日委托未成交部分退回") + std::to_string(change.freed) + ",KEY" + key, true);
    }
    // Runs with m_slicesLock released, because both TotalVolume and the status change lock it.
    if (change.traded > 0 && TotalVolume() - m_tradedVolume.load() < m_minVolume.load() && m_status.load() != -2)
        Complete();
    return true;
}

// ---------------------------------------------------------------- threads

bool TwapStrategy::Sleep(int ms)
{
    // Returns true after the full time and false as soon as a quit is requested, at once if it
    // already was. The predicate also keeps a spurious wake-up from ending the wait early.
    std::unique_lock<std::mutex> lock(m_runMutex);
    return !m_runCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_quit; });
}

bool TwapStrategy::Quitting()
{
    std::lock_guard<std::mutex> lock(m_runMutex);
    return m_quit;
}

void TwapStrategy::RequestQuit()
{
    {
        // The flag changes under the mutex Sleep waits with, so a thread about to wait cannot miss
        // it. A launch not yet carried out is called off in the same step.
        std::lock_guard<std::mutex> lock(m_runMutex);
        m_quit = true;
        m_launchPending = false;
    }
    m_runCv.notify_all();
}

void TwapStrategy::JoinThreads()
{
    // Lets one caller at a time end the threads, so none is joined twice. m_runMutex is not held
    // during the joins, since the ending threads need it in Sleep and Quitting.
    std::lock_guard<std::mutex> ending(m_joinMutex);
    RequestQuit();
    // Once the launch is called off under the run lock, the thread objects
    // no longer change.
    for (std::thread *t : {&m_orderThread, &m_cancelThread}) {
        if (!t->joinable())
            continue;
        if (t->get_id() == std::this_thread::get_id())
            t->detach();   // never happens: a run's own threads never end it
        else
            t->join();
    }
    // Cleared only after both threads have ended; earlier, one of them could miss the request and
    // run on. The next run needs it false, or its first Sleep would end it.
    std::lock_guard<std::mutex> lock(m_runMutex);
    m_quit = false;
}

void TwapStrategy::OrderThreadMain()
{
    const bool additional = m_additional.load();
    const bool open = CallOut([this] {
        WriteLog(Prefix() + LAN_GBK("第") + std::to_string(m_startCount.load()) + LAN_GBK("次启动！"), true);
    });
    if (!open)
        return;
    // Set back before the first tick, so each run starts with fresh notes on the price check.
    m_priceCheckState.store(0);
    m_breakNoted.store(false);
    Quote quote;
    for (;;) {
        bool fetched = false;
        if (!CallOut([&] { fetched = FetchQuote(quote); }))
            return;
        if (fetched)
            break;
        // The wait for a first quote is split in two, with a look at the status in between, so a
        // stop is noticed while no quote arrives.
        if (!Sleep(50) || m_status.load() != 1)
            return;
        if (!Sleep(50))
            return;
    }
    while (m_status.load() == 1) {
        // An additional run ends once its target is sent. The target is read anew each round
        // because OnDayOrderReturn can raise it.
        if (additional && m_sentVolume.load() >= m_addTarget.load())
            break;
        if (!CallOut([this] { OrderTick(); }))
            break;
        if (!Sleep(m_tickMs.load()))
            break;
    }
}

void TwapStrategy::CancelThreadMain()
{
    if (m_additional.load())
        return;
    while (m_status.load() == 1 && !Quitting()) {
        bool trading = false;
        // The spi is asked and the tick done within one call-out, but the wait comes after it, so
        // sleeping never holds the call-out open.
        const bool open = CallOut([&] {
            PaceEngineSpi *spi = m_api->spi();
            trading = spi && spi->TwapIsNotLunchBreak();
            if (trading)
                AutoCancelTick();
        });
        // Outside trading there is nothing to cancel, so a fixed 200 ms pause replaces the tick
        // length.
        if (!open || !Sleep(trading ? m_tickMs.load() : 200))
            break;
    }
    // Late returns of the run come in before the summary is written; a
    // restart, a delete or the release cut the wait short.
    Sleep(1500);
    CallOut([this] {
        // Logs from a copy, so m_slicesLock is not held during the output.
        const std::vector<TwapSliceField> slices = Slices();
        for (size_t i = 0; i < slices.size(); ++i) {
            const TwapSliceField &s = slices[i];
            // NextOrderNo is the order to come, so the current one is one less: 4 is logged as 3.
            // Slices are numbered from 1 in the text.
            WriteLog(Prefix() + LAN_GBK(",时间片") + std::to_string(i + 1) + LAN_GBK(",计划开始时间") +
                         formatTime(s.StartTime) + LAN_GBK(",计划结束时间") + formatTime(s.EndTime) +
                         LAN_GBK(",片内总量") + std::to_string(s.SliceVolume) + LAN_GBK(",每笔") +
                         std::to_string(s.VolumePerOrder) + LAN_GBK(",笔数") + std::to_string(s.OrderCount) +
                         LAN_GBK(",当前第") + std::to_string(s.NextOrderNo - 1) + LAN_GBK("笔,成交量") +
                         std::to_string(s.TradedVolume),
                     false);
        }
        WriteLog(Prefix() + LAN_GBK(",总报单量") + std::to_string(m_sentVolume.load()) + LAN_GBK(",总偏移量") +
                     std::to_string(m_offsetNumber.load()) + LAN_GBK(",总成交量") +
                     std::to_string(m_tradedVolume.load()) + LAN_GBK(",成交均价") + price3(m_avgPrice.load()) +
                     LAN_GBK(",成交金额") + price3(m_tradedAmount.load()),
                 false);
    });
}

} // namespace MYPACEENGINEAPI
