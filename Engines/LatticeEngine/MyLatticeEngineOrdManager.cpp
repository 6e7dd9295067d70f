/*
 * Keeps the grid tasks by id and carries data between the callback object and those tasks. A quote
 * event refreshes its cache through the callback object first and then goes by security key to the
 * tasks in the key map, which only StartTask fills. Order and trade reports go by task id instead.
 * An order record handed to KeepPush is claimed once through TakePush when its send is reported.
 * Timed starts and stops take effect only when CheckAutoStartStop is called, so the caller has to
 * call it repeatedly.
 */
#include "MyLatticeEngineOrdManager.h"

#include "EngineText.h"
#include "GridPriceRules.h"
#include "LatticeEngineTexts.h"

#include <cstddef>
#include <cstring>

namespace MYLATTICEENGINEORDAPI {

using lanengine::fieldText;

// The callback object is held by reference and has to outlive the manager. Init only creates the
// workers; jobs posted before Start wait in their inboxes.
MyLatticeEngineOrdManager::MyLatticeEngineOrdManager(LatticeEngineOrdSpi &spi, lanengine::TickClock clock)
    : m_spi(spi), m_clock(std::move(clock)), m_schedule(std::make_unique<MyGoScheduler>()),
      m_pool(std::make_shared<MyLatticeEngineOrdThreadManager>())
{
    m_pool->Init();
}

MyLatticeEngineOrdManager::~MyLatticeEngineOrdManager()
{
    // The workers are joined here, in the body, before any member is destroyed, so no running job
    // can read a cache or the clock while it is being torn down.
    Shutdown();
}

void MyLatticeEngineOrdManager::Start()
{
    m_pool->Start();
}

void MyLatticeEngineOrdManager::Shutdown()
{
    if (m_pool)
        m_pool->Stop();
}

void MyLatticeEngineOrdManager::WaitIdle()
{
    m_pool->WaitIdle();
}

void MyLatticeEngineOrdManager::PostTaskEvent(int taskId, GridJob job)
{
    m_pool->PostTaskEvent(taskId, std::move(job));
}

void MyLatticeEngineOrdManager::PostTaskJob(int taskId, GridJob job)
{
    m_pool->PostTaskJob(taskId, std::move(job));
}

std::shared_ptr<MyLatticeEngineOrd> MyLatticeEngineOrdManager::Find(int id) const
{
    const auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : it->second;
}

// ---- caches -------------------------------------------------------------

bool MyLatticeEngineOrdManager::RefreshQuote(const std::string &securityKey)
{
    // The callback fills a local record with no lock held, and the exclusive lock covers only the
    // store, so a slow callback does not block readers. When it fails, the quote cached earlier
    // stays; the other refreshes work the same way.
    MyGridOrdMarketData quote;
    if (!m_spi.GridOrdGetMarketData(securityKey, &quote))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_quoteLock);
    m_quotes[securityKey] = std::move(quote);
    return true;
}

bool MyLatticeEngineOrdManager::RefreshSecurity(const std::string &securityKey)
{
    MyGridOrdSecInfo info{};
    // These presets reach the cache wherever the callback reports success but leaves the field
    // alone.
    info.DecimalDigits = 3;
    info.Divisor = -1;
    if (!m_spi.GridOrdGetSecurityInfo(securityKey, &info))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_securityLock);
    m_securities[securityKey] = info;
    return true;
}

bool MyLatticeEngineOrdManager::RefreshPosition(const std::string &securityKey)
{
    MyGridOrdPosition position{};
    if (!m_spi.GridOrdGetPosition(securityKey, &position))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_positionLock);
    m_positions[securityKey] = position;
    return true;
}

bool MyLatticeEngineOrdManager::RefreshAccountMoney()
{
    double money = 0;
    if (!m_spi.GridOrdGetAccountMoney(&money))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_moneyLock);
    // m_money stays null until the first successful refresh, which lets GetAvailableMoney tell an
    // unknown balance (false) from a balance of 0 (true, 0).
    if (m_money)
        *m_money = money;
    else
        m_money = std::make_unique<double>(money);
    return true;
}

bool MyLatticeEngineOrdManager::GetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo &out) const
{
    std::shared_lock<std::shared_mutex> lock(m_securityLock);
    const auto it = m_securities.find(securityKey);
    if (it == m_securities.end())
        return false;
    // Copied out while the shared lock is held: a reference into the map could change under the
    // reader at the next refresh.
    out = it->second;
    return true;
}

bool MyLatticeEngineOrdManager::GetMarketData(const std::string &securityKey, MyGridOrdMarketData &out) const
{
    std::shared_lock<std::shared_mutex> lock(m_quoteLock);
    const auto it = m_quotes.find(securityKey);
    if (it == m_quotes.end())
        return false;
    out = it->second;
    return true;
}

bool MyLatticeEngineOrdManager::GetPosition(const std::string &securityKey, MyGridOrdPosition &out) const
{
    std::shared_lock<std::shared_mutex> lock(m_positionLock);
    const auto it = m_positions.find(securityKey);
    if (it == m_positions.end())
        return false;
    out = it->second;
    return true;
}

bool MyLatticeEngineOrdManager::GetAvailableMoney(double &out) const
{
    std::shared_lock<std::shared_mutex> lock(m_moneyLock);
    if (!m_money)
        return false;
    out = *m_money;
    return true;
}

// ---- pushed records -----------------------------------------------------

GridOrdOrderField *MyLatticeEngineOrdManager::KeepPush(std::unique_ptr<GridOrdOrderField> order)
{
    // The plain pointer is taken before the move and stays valid while the map grows, since the
    // record itself is on the heap. LocalOrderNo has to be unique among the records kept: a second
    // one under the same number destroys the first and leaves its pointer dangling.
    GridOrdOrderField *raw = order.get();
    std::lock_guard<std::mutex> lock(m_pushLock);
    m_pushes[raw->LocalOrderNo] = std::move(order);
    return raw;
}

std::unique_ptr<GridOrdOrderField> MyLatticeEngineOrdManager::TakePush(int taskId, int localOrderNo)
{
    std::lock_guard<std::mutex> lock(m_pushLock);
    const auto it = m_pushes.find(localOrderNo);
    // A number that belongs to another task is not taken. With record 12 kept for task 5, a call
    // for task 6 and number 12 returns null and leaves the record for task 5.
    if (it == m_pushes.end() || it->second->TaskID != taskId)
        return nullptr;
    std::unique_ptr<GridOrdOrderField> order = std::move(it->second);
    m_pushes.erase(it);
    return order;
}

size_t MyLatticeEngineOrdManager::PushesAwaitingSend() const
{
    std::lock_guard<std::mutex> lock(m_pushLock);
    return m_pushes.size();
}

// ---- tasks --------------------------------------------------------------

int MyLatticeEngineOrdManager::GetNextTaskID()
{
    // fetch_add returns the value before the addition, hence the extra 1: a counter at 7 becomes 8
    // and 8 is returned.
    return m_taskIdCounter.fetch_add(1) + 1;
}

void MyLatticeEngineOrdManager::ScheduleAuto(const GridOrdTaskField &task)
{
    if (!task.IsAutoStartStop)
        return;
    // Both times are resolved against one reading of the clock, so midnight passing between the
    // two calls cannot make them refer to different days.
    const int64_t now = Now();
    int64_t due = 0;
    // A time that is no "hh:mm:ss" gets no event.
    if (ParseTimeOfDay(fieldText(task.StartTime), now, due))
        m_schedule->Schedule(task.TaskID, GoScheduledEvent::StartTask, due);
    if (ParseTimeOfDay(fieldText(task.EndTime), now, due))
        m_schedule->Schedule(task.TaskID, GoScheduledEvent::StopTask, due);
}

void MyLatticeEngineOrdManager::CancelAuto(int id)
{
    m_schedule->Cancel(id, GoScheduledEvent::StartTask);
    m_schedule->Cancel(id, GoScheduledEvent::StopTask);
}

void MyLatticeEngineOrdManager::AddTasks(const std::vector<GridOrdTaskField> &tasks)
{
    // Money and the positions of started securities are refreshed once for the whole batch, before
    // any task of it exists. The results are not checked: after a failure the tasks read what was
    // cached before.
    RefreshAccountMoney();
    for (const auto &entry : m_keyMap)
        RefreshPosition(entry.first);
    for (const GridOrdTaskField &record : tasks) {
        // Ids pick the task's worker and -1 means "no task": only positive
        // ids are tasks.
        if (record.TaskID <= 0) {
            m_spi.RspText(("AddTask: task id " + std::to_string(record.TaskID) + " refused").c_str());
            continue;
        }
        // An id already registered is skipped silently, so a repeated add cannot replace a task
        // that may be running. Changes to an existing task go through ModifyTasks.
        if (m_tasks.count(record.TaskID))
            continue;
        // Fetched before the task is created, so that the information is already cached when the
        // task first asks for it.
        RefreshSecurity(fieldText(record.SecurityKey));
        // The task gets a weak pointer because the manager owns the task, and a shared one would
        // keep both alive for good. weak_from_this yields a usable pointer only if the manager
        // itself is held by a shared_ptr.
        auto task = std::make_shared<MyLatticeEngineOrd>(weak_from_this(), record.TaskID);
        task->Register(record);
        m_tasks[record.TaskID] = task;
        // Raises the id counter to at least this id, so GetNextTaskID never hands it out again.
        // With the counter at 3 and a task 10 added, the counter becomes 10 and the next id is 11;
        // a task 2 leaves it at 3. A failed exchange reloads counter, and the loop then tests the
        // new value.
        int counter = m_taskIdCounter.load();
        while (counter < record.TaskID && !m_taskIdCounter.compare_exchange_weak(counter, record.TaskID)) {
        }
        ScheduleAuto(record);
        m_spi.GridOrdRtnTaskAdded(record.TaskID);
    }
}

void MyLatticeEngineOrdManager::ModifyTasks(const std::vector<GridOrdTaskField> &tasks)
{
    // Records with an unknown id are collected and added in one call at the end, so AddTasks
    // refreshes money and positions once and not per record.
    std::vector<GridOrdTaskField> added;
    for (const GridOrdTaskField &record : tasks) {
        if (record.TaskID <= 0) {
            m_spi.RspText(("ModifyTask: task id " + std::to_string(record.TaskID) + " refused").c_str());
            continue;
        }
        const std::shared_ptr<MyLatticeEngineOrd> task = Find(record.TaskID);
        if (!task) {
            added.push_back(record);
            continue;
        }
        // Copied before the update, because the custom price and the automatic times are compared
        // with their former values below.
        const GridOrdTaskField old = task->Record();
        task->UpdateRecord([&](GridOrdTaskField &r) {
            // Only the bytes in front of Status are taken from the caller; Status and the fields
            // behind it keep the task's own values. The place of a field in the structure
            // therefore decides whether a modification overwrites it.
            std::memcpy(static_cast<void *>(&r), &record, offsetof(GridOrdTaskField, Status));
            r.RiseGap = r.RiseFloatGap = r.FallGap = r.FallFloatGap = 0;
            r.PendingBasePrice = 0;
            if (r.BasePriceType == 1) {
                // A custom price edited from 10.00 to 10.50 becomes the new RealTimeBasePrice,
                // while an edit that leaves it at 10.00 does not touch RealTimeBasePrice here. The
                // epsilon keeps rounding noise from counting as an edit.
                if (std::abs(r.CustomBasePrice - old.CustomBasePrice) > grid::kEpsilon)
                    r.RealTimeBasePrice = r.CustomBasePrice;
            } else if (r.BasePriceType == 0) {
                r.RealTimeBasePrice = 0;
            }
        });
        // An edit that changes none of these three leaves the pending events alone. Otherwise the
        // old events are cancelled first, because ScheduleAuto returns at once when the automatic
        // mode is switched off and would leave them in place.
        if (old.IsAutoStartStop != record.IsAutoStartStop ||
            fieldText(old.StartTime) != fieldText(record.StartTime) ||
            fieldText(old.EndTime) != fieldText(record.EndTime)) {
            CancelAuto(record.TaskID);
            ScheduleAuto(record);
        }
    }
    if (!added.empty())
        AddTasks(added);
}

bool MyLatticeEngineOrdManager::StartTask(int id)
{
    const std::shared_ptr<MyLatticeEngineOrd> task = Find(id);
    if (!task)
        return false;
    task->Start();
    const std::string key = task->SecurityKey();
    // Entered before subscribing, so a quote that arrives in answer to the subscription already
    // finds the task. The entry is weak: the registry alone decides how long the task is kept
    // here.
    m_keyMap[key][id] = task;
    m_spi.GridOrdReqSubscribeMD(key);
    return true;
}

void MyLatticeEngineOrdManager::PauseTasks(const std::vector<int> &ids)
{
    for (int id : ids) {
        if (const auto task = Find(id))
            task->Pause();
    }
}

bool MyLatticeEngineOrdManager::StopTasks(const std::vector<int> &ids)
{
    // True when at least one id was known; unknown ids are passed over.
    bool any = false;
    for (int id : ids) {
        if (const auto task = Find(id)) {
            task->Stop();
            any = true;
        }
    }
    return any;
}

void MyLatticeEngineOrdManager::DeleteTasks(const std::vector<int> &ids)
{
    // The stop has to come before the erase below, since StopTasks finds the tasks through the
    // registry.
    StopTasks(ids);
    for (int id : ids) {
        const auto it = m_tasks.find(id);
        if (it == m_tasks.end())
            continue;
        // A copy, because erasing the entry may destroy the task the key comes from.
        const std::string key = it->second->SecurityKey();
        // The posted stop still runs on the task object it holds.
        m_tasks.erase(it);
        CancelAuto(id);
        const auto entry = m_keyMap.find(key);
        if (entry != m_keyMap.end())
            entry->second.erase(id);
    }
    // Reported once per call, not per id, and also when no id was known.
    m_spi.GridOrdRtnTaskDeleted();
}

std::vector<GridOrdTaskField> MyLatticeEngineOrdManager::GetVecTask() const
{
    std::vector<GridOrdTaskField> out;
    out.reserve(m_tasks.size());
    for (const auto &entry : m_tasks)
        out.push_back(entry.second->Record());
    return out;
}

GridOrdTaskField MyLatticeEngineOrdManager::GetOneTask(int id) const
{
    const auto task = Find(id);
    return task ? task->Record() : GridOrdTaskField();
}

void MyLatticeEngineOrdManager::OnTDDataCleared(bool isNewDay, const std::string &tradingDay)
{
    if (!isNewDay)
        return;
    {
        std::unique_lock<std::shared_mutex> lock(m_securityLock);
        m_securities.clear();
    }
    // Due moments belong to one day, so the events are dropped and set anew from each task's
    // record.
    m_schedule->Reset();
    for (const auto &entry : m_tasks) {
        ScheduleAuto(entry.second->Record());
        entry.second->NewTradingDay(tradingDay);
    }
}

void MyLatticeEngineOrdManager::OnMDConnectionState(const std::string &securityKey)
{
    // No task may trade on a quote from before a reconnection.
    std::unique_lock<std::shared_mutex> lock(m_quoteLock);
    // An empty key stands for all securities.
    if (securityKey.empty())
        m_quotes.clear();
    else
        m_quotes.erase(securityKey);
}

void MyLatticeEngineOrdManager::OnUpdateAllSecurity()
{
    std::vector<std::string> keys;
    keys.reserve(m_keyMap.size());
    for (const auto &entry : m_keyMap)
        keys.push_back(entry.first);
    std::vector<std::string> unknown;
    for (const std::string &key : keys) {
        if (!RefreshSecurity(key))
            unknown.push_back(key);
    }
    // Taken only after the loop, because RefreshSecurity locks the same mutex and would deadlock
    // otherwise. A failed refresh keeps the old entry, so the keys that failed are erased here.
    std::unique_lock<std::shared_mutex> lock(m_securityLock);
    for (const std::string &key : unknown)
        m_securities.erase(key);
}

void MyLatticeEngineOrdManager::OnUpdatePosition()
{
    for (const auto &entry : m_keyMap)
        RefreshPosition(entry.first);
}

void MyLatticeEngineOrdManager::OnUpdatePositionBySecurity(const std::string &text)
{
    // Cuts at the last underscore, so the key may contain others: "AB_CDEF_12" gives "AB_CDEF",
    // whose seven characters are just enough.
    const size_t cut = text.rfind('_');
    if (cut == std::string::npos)
        return;
    const std::string key = text.substr(0, cut);
    if (key.size() >= 7 && m_keyMap.count(key))
        RefreshPosition(key);
}

void MyLatticeEngineOrdManager::OnRtnMarketData(const std::string &securityKey)
{
    if (securityKey.size() <= 6)
        return;
    const auto entry = m_keyMap.find(securityKey);
    if (entry == m_keyMap.end())
        return;
    // If the new quote cannot be fetched, the tasks are not called, so none of them acts on the
    // older cached one.
    if (!RefreshQuote(securityKey))
        return;
    // A task not running lets the quote go itself.
    for (const auto &started : entry->second) {
        if (const auto task = started.second.lock())
            task->OnRtnMarketData(securityKey);
    }
}

void MyLatticeEngineOrdManager::OnOrderSent(int taskId, int localOrderNo)
{
    // Taking the record out also filters repeats: a second report of the same number finds nothing
    // and ends here.
    std::unique_ptr<GridOrdOrderField> order = TakePush(taskId, localOrderNo);
    if (!order)
        return;   // unknown, or reported before
    if (const auto task = Find(taskId))
        task->OnOrderSent(std::move(order));
    // A record of a task deleted meanwhile ends here.
}

void MyLatticeEngineOrdManager::OnRtnOrder(int taskId, const std::string &fsoKey, const GridOrdOrderField &order)
{
    if (const auto task = Find(taskId))
        task->OnRtnOrder(fsoKey, order);
}

void MyLatticeEngineOrdManager::OnRtnTrade(int taskId, const GridOrdTradeField &trade)
{
    if (trade.TaskID != taskId)
        return;
    if (const auto task = Find(taskId))
        task->OnRtnTrade(trade);
}

void MyLatticeEngineOrdManager::CheckAutoStartStop()
{
    const int64_t now = Now();
    // One reading of the clock serves the whole batch. An on-time start is carried out, a late one
    // is only logged, and a stop is carried out either way. The lateness in the log is in whole
    // seconds: 90.7 seconds late shows as 90.
    for (const GoDueEvent &due : m_schedule->TakeDue(now)) {
        const int id = due.TaskID;
        const auto task = Find(id);
        if (!task)
            continue;
        const GridOrdTaskField record = task->Record();
        // The record is read again at the due moment, as the automatic mode may have been switched
        // off since the event was set.
        if (record.TaskID != id || !record.IsAutoStartStop)
            continue;
        const std::string key = fieldText(record.SecurityKey);
        task->SetLastMessageNumber(0);
        if (due.Kind == GoScheduledEvent::StartTask) {
            const std::string line = grid::fillText(due.Late ? text::kAutoStartMissed : text::kAutoStart,
                                                    {std::to_string(id), key, fieldText(record.StartTime)});
            task->WriteStrategyLog(line);
            task->PostLog(line);
            if (!due.Late)
                StartTask(id);
        } else if (due.Kind == GoScheduledEvent::StopTask) {
            // However late, a stop is carried out: a task left running past
            // its end time would trade on for the rest of the day.
            const std::string line =
                due.Late ? grid::fillText(text::kAutoStopLate,
                                          {std::to_string(id), key, fieldText(record.EndTime),
                                           std::to_string((now - due.DueTicks) / lanengine::kTicksPerSecond)})
                         : grid::fillText(text::kAutoStop, {std::to_string(id), key, fieldText(record.EndTime)});
            task->WriteStrategyLog(line);
            task->PostLog(line);
            task->Stop();
        }
    }
}

} // namespace MYLATTICEENGINEORDAPI
