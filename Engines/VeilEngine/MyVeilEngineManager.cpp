/*
 * Keeps the tables of main tasks and sub tasks behind one engine object and passes each outside
 * input on to the sub task it names. Operations look a task up under the task lock, copy its
 * shared pointer out and call the task once the lock is released. Tasks report back through
 * CommitState and AddTradeToMainTask, which keep the main task's counts and totals in step and
 * notify the callback object after unlocking. Security data, positions and money are pulled from
 * the callback object into caches with their own locks. Timed events are handled when
 * CheckAutoStartStop is called, and quotes reach a sub task only after a start has entered it in
 * the watcher table.
 */
#include "MyVeilEngineManager.h"

#include "EngineText.h"
#include "VeilEngineTexts.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace MYVEILENGINEAPI {

namespace {

using SharedLock = std::shared_lock<std::shared_mutex>;
using UniqueLock = std::unique_lock<std::shared_mutex>;

// Returns a pointer to the counter so that callers can raise, lower or recount through one
// mapping. A state outside the five gives nullptr, which callers must test for; such a sub task is
// still part of SubTaskCount, so its main task can then be neither Initial nor Completed.
int *stateCount(IcebergMainTaskField &mainTask, char state)
{
    switch (state) {
    case IcebergStateInitial: return &mainTask.InitialCount;
    case IcebergStateRunning: return &mainTask.RunningCount;
    case IcebergStatePaused: return &mainTask.PausedCount;
    case IcebergStateStopped: return &mainTask.StoppedCount;
    case IcebergStateCompleted: return &mainTask.CompletedCount;
    default: return nullptr;
    }
}

// The order of the tests is part of the rule: the two "all sub tasks" cases come first, then a
// single running sub task is enough for Running. The counts must be up to date before the call.
char derivedState(const IcebergMainTaskField &m)
{
    // With no sub tasks both sides are 0, so an empty main task is Initial and never reaches the
    // Completed test.
    if (m.InitialCount == m.SubTaskCount)
        return IcebergStateInitial;
    if (m.CompletedCount == m.SubTaskCount)
        return IcebergStateCompleted;
    if (m.RunningCount > 0)
        return IcebergStateRunning;
    // Any other mix ends here. With SubTaskCount 3, two Completed and one Stopped give Paused;
    // Stopped is never derived for a main task, even when all its sub tasks are stopped.
    return IcebergStatePaused;
}

// Lets ModifySubTaskParam leave scheduled events alone when a parameter change does not touch the
// timing.
bool sameTiming(const IcebergParamField &a, const IcebergParamField &b)
{
    return a.IsTimed == b.IsTimed && lanengine::fieldText(a.AutoStartTime) == lanengine::fieldText(b.AutoStartTime) &&
           lanengine::fieldText(a.AutoStopTime) == lanengine::fieldText(b.AutoStopTime);
}

} // namespace

// The callback object is held by reference, so it must outlive the manager.
MyVeilEngineManager::MyVeilEngineManager(VeilEngineSpi &spi, lanengine::TickClock clock,
                                         std::optional<uint32_t> seed)
    : m_spi(spi), m_clock(std::move(clock)), m_pool(seed)
{
}

MyVeilEngineManager::~MyVeilEngineManager()
{
    // Runs before any member is destroyed, because jobs still on the workers can reach the tables,
    // caches and schedule.
    Shutdown();
}

void MyVeilEngineManager::Start()
{
    m_pool.start();
}

void MyVeilEngineManager::Shutdown()
{
    m_pool.stop();
}

// Both bounds are inclusive, and equal bounds return that value. The number comes from the pool's
// generator for this sub task, and no lock is taken here around the draw.
int MyVeilEngineManager::RandomInt(int subTaskID, int lo, int hi)
{
    // The distribution requires lo <= hi and has undefined behaviour otherwise, so reversed bounds
    // are accepted by swapping them.
    if (hi < lo)
        std::swap(lo, hi);
    std::uniform_int_distribution<int> draw(lo, hi);
    return draw(m_pool.random(subTaskID));
}

// Leaves ticks untouched when it returns false, so callers must test the result before using it.
bool MyVeilEngineManager::TodayAt(const std::string &timeOfDay, int64_t &ticks) const
{
    int hour = -1, minute = -1, second = -1;
    char rest = 0;
    // The text must be eight characters long, and exactly three conversions must succeed:
    // "09:30:00" passes, "9:30:00" is too short, and "09:30:0x" fails because the trailing %c
    // picks up the x and makes it four. The range tests then reject texts such as "24:00:00".
    if (timeOfDay.size() != 8 ||
        std::sscanf(timeOfDay.c_str(), "%2d:%2d:%2d%c", &hour, &minute, &second, &rest) != 3 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // The date comes from the engine clock, so a time that has already passed today is still a
    // valid result.
    ticks = lanengine::todayAt(now(), hour, minute, second);
    return true;
}

// ------------------------------------------------------------ caches

bool MyVeilEngineManager::RefreshSecurityInfo(const std::string &securityKey)
{
    // The callback object is asked before the cache lock is taken, so readers are not blocked by
    // the query and the callback may itself use the cache. A failed query leaves the old entry in
    // place; OnUpdateAllSecurity relies on the result to remove it.
    MyIcebergSecInfo info;
    if (!m_spi.IcebergGetSecurityInfo(securityKey, info))
        return false;
    UniqueLock lock(m_securityLock);
    m_securities[securityKey] = info;
    return true;
}

// A failed query keeps the last known position, and OnUpdatePosition does not drop it either,
// unlike the handling of security data.
bool MyVeilEngineManager::RefreshPosition(const std::string &securityKey)
{
    MyIcebergPosition position;
    if (!m_spi.IcebergGetPosition(securityKey, position))
        return false;
    UniqueLock lock(m_positionLock);
    m_positions[securityKey] = position;
    return true;
}

bool MyVeilEngineManager::RefreshAccountMoney()
{
    double money = 0;
    if (!m_spi.IcebergGetAccountMoney(money))
        return false;
    UniqueLock lock(m_moneyLock);
    m_money = money;
    return true;
}

// Hands out a copy, so the caller needs no lock afterwards. False means the key is not cached, and
// info is then unchanged.
bool MyVeilEngineManager::GetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info) const
{
    SharedLock lock(m_securityLock);
    const auto it = m_securities.find(securityKey);
    if (it == m_securities.end())
        return false;
    info = it->second;
    return true;
}

bool MyVeilEngineManager::GetPosition(const std::string &securityKey, MyIcebergPosition &position) const
{
    SharedLock lock(m_positionLock);
    const auto it = m_positions.find(securityKey);
    if (it == m_positions.end())
        return false;
    position = it->second;
    return true;
}

bool MyVeilEngineManager::GetAccountMoney(double &money) const
{
    SharedLock lock(m_moneyLock);
    // The optional stays empty until the first successful refresh, which keeps an unknown balance
    // apart from a balance of 0.
    if (!m_money)
        return false;
    money = *m_money;
    return true;
}

// Takes a snapshot so that callers can query the callback object for each key without holding the
// task lock.
std::vector<std::string> MyVeilEngineManager::WatchedKeys() const
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    std::vector<std::string> keys;
    keys.reserve(m_watchers.size());
    for (const auto &entry : m_watchers)
        keys.push_back(entry.first);
    return keys;
}

bool MyVeilEngineManager::IsWatched(const std::string &securityKey) const
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    return m_watchers.count(securityKey) != 0;
}

// Refreshes watched keys only. Entries whose query failed are erased afterwards, so
// GetSecurityInfo reports them as absent instead of returning old data; entries of keys nobody
// watches stay as they are.
void MyVeilEngineManager::OnUpdateAllSecurity()
{
    std::vector<std::string> failed;
    for (const std::string &key : WatchedKeys())
        if (!RefreshSecurityInfo(key))
            failed.push_back(key);
    UniqueLock lock(m_securityLock);
    for (const std::string &key : failed)
        m_securities.erase(key);
}

void MyVeilEngineManager::OnUpdatePosition()
{
    for (const std::string &key : WatchedKeys())
        RefreshPosition(key);
}

void MyVeilEngineManager::OnUpdatePositionBySecurity(const std::string &positionKey)
{
    // The security key is everything before the last underscore, so it may contain underscores
    // itself: "AB_1234_7" gives "AB_1234". That has 7 characters and passes the length test below,
    // while "AB_123_7" gives 6 and is ignored.
    const size_t cut = positionKey.rfind('_');
    if (cut == std::string::npos)
        return;
    const std::string securityKey = positionKey.substr(0, cut);
    if (securityKey.size() > 6 && IsWatched(securityKey))
        RefreshPosition(securityKey);
}

// ------------------------------------------------------------ tasks

std::shared_ptr<MyVeilEngine> MyVeilEngineManager::FindTask(int subTaskID) const
{
    // The returned pointer shares ownership, so the task stays alive for the caller even if
    // DeleteSubTasks removes it from the table meanwhile. An unknown id gives nullptr.
    std::lock_guard<std::mutex> lock(m_taskLock);
    const auto it = m_subTasks.find(subTaskID);
    return it == m_subTasks.end() ? nullptr : it->second;
}

// The id order comes from the ordered map. The copy lets callers call into the tasks without the
// task lock.
std::vector<std::shared_ptr<MyVeilEngine>> MyVeilEngineManager::TasksInIdOrder() const
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    std::vector<std::shared_ptr<MyVeilEngine>> tasks;
    tasks.reserve(m_subTasks.size());
    for (const auto &entry : m_subTasks)
        tasks.push_back(entry.second);
    return tasks;
}

// Unknown main tasks are skipped. The ids within one main task come in no particular order, since
// they are kept in an unordered set.
std::vector<int> MyVeilEngineManager::SubTaskIDsOf(const std::vector<int> &mainTaskIDs) const
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    std::vector<int> ids;
    for (int mainID : mainTaskIDs) {
        const auto it = m_subTasksOfMain.find(mainID);
        if (it != m_subTasksOfMain.end())
            ids.insert(ids.end(), it->second.begin(), it->second.end());
    }
    return ids;
}

// Rebuilds the counts from nothing, where CommitState and DeleteSubTasks only adjust them. It
// reads the committed state because that is the value those two later subtract from the counts;
// counting any other state would let the numbers drift.
bool MyVeilEngineManager::RecountLocked(IcebergMainTaskField &mainTask, const std::unordered_set<int> &subTaskIDs)
{
    const char before = mainTask.State;
    mainTask.SubTaskCount = int(subTaskIDs.size());
    mainTask.InitialCount = mainTask.RunningCount = mainTask.PausedCount = mainTask.StoppedCount =
        mainTask.CompletedCount = 0;
    for (int id : subTaskIDs) {
        const auto task = m_subTasks.find(id);
        if (task == m_subTasks.end())
            continue;
        if (int *count = stateCount(mainTask, task->second->m_committedState))
            ++*count;
    }
    mainTask.State = derivedState(mainTask);
    return mainTask.State != before;
}

// Changes the committed state and the counts under one lock, so they always move together. With
// two Initial sub tasks, the first to run makes the counts 1 Initial and 1 Running, and the main
// task goes to Running with a notice; the second makes them 0 and 2, the state stays Running and
// no notice is sent.
void MyVeilEngineManager::CommitState(MyVeilEngine &task, char target)
{
    const int mainID = task.MainTaskID();
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        const char old = task.m_committedState;
        // Stored ahead of the lookups below, so a sub task not yet listed under its main task
        // keeps its state, and RecountLocked picks it up in AddMainTask.
        task.m_committedState = target;
        if (old == target)
            return;
        const auto mainTask = m_mainTasks.find(mainID);
        const auto subs = m_subTasksOfMain.find(mainID);
        // A sub task already taken out of the set has had its count removed by DeleteSubTasks; a
        // late commit from it must not lower the count a second time.
        if (mainTask == m_mainTasks.end() || subs == m_subTasksOfMain.end() || !subs->second.count(task.SubTaskID()))
            return;
        IcebergMainTaskField &m = mainTask->second;
        if (int *count = stateCount(m, old))
            --*count;
        if (int *count = stateCount(m, target))
            ++*count;
        const char before = m.State;
        m.State = derivedState(m);
        changed = m.State != before;
    }
    // Sent outside the lock because the callback may ask for the main task, and GetOneMainTask
    // takes the same non-recursive mutex.
    if (changed)
        m_spi.IcebergRtnMainTaskChanged(mainID);
}

char MyVeilEngineManager::CommittedState(const MyVeilEngine &task) const
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    return task.m_committedState;
}

// Notifies on every trade, not just on a change of state, as the totals differ each time. A trade
// for a main task that has been deleted is dropped.
void MyVeilEngineManager::AddTradeToMainTask(int mainTaskID, int volume, double amount)
{
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        const auto it = m_mainTasks.find(mainTaskID);
        if (it == m_mainTasks.end())
            return;
        it->second.TradeVolume += volume;
        it->second.TradeAmount += amount;
    }
    m_spi.IcebergRtnMainTaskChanged(mainTaskID);
}

// Start and stop are handled separately, so an unreadable or empty text leaves out just its own
// event. Whether the time has already passed is not checked here. The times are fixed to one date,
// so this must be repeated on each new trading day.
void MyVeilEngineManager::ScheduleAutoStartStop(int subTaskID, const IcebergParamField &param)
{
    if (!param.IsTimed)
        return;
    int64_t start = 0, stop = 0;
    if (TodayAt(lanengine::fieldText(param.AutoStartTime), start))
        m_schedule.AddEvent(subTaskID, MyVeilSchedule::AutoStart, start);
    if (TodayAt(lanengine::fieldText(param.AutoStopTime), stop))
        m_schedule.AddEvent(subTaskID, MyVeilSchedule::AutoStop, stop);
}

void MyVeilEngineManager::CancelAutoStartStop(int subTaskID)
{
    m_schedule.CancelEvent(subTaskID, MyVeilSchedule::AutoStart);
    m_schedule.CancelEvent(subTaskID, MyVeilSchedule::AutoStop);
}

// The manager must already be owned by a shared_ptr here, since the tasks are given a weak pointer
// to it. That pointer is weak because the manager owns the tasks, and a strong one would form a
// cycle that keeps both alive.
void MyVeilEngineManager::AddMainTask(const IcebergMainTaskField &mainTask,
                                      const std::vector<IcebergSubTaskField> &subTasks)
{
    RefreshAccountMoney();
    for (const std::string &key : WatchedKeys())
        RefreshPosition(key);
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        IcebergMainTaskField &stored = m_mainTasks[mainTask.MainTaskID];
        stored = mainTask;
        // The bare lookup creates an empty set for a new main task and leaves an existing set
        // alone, so adding the same main task again replaces its record but keeps its sub tasks.
        m_subTasksOfMain[mainTask.MainTaskID];
    }
    std::vector<int> added;
    for (const IcebergSubTaskField &record : subTasks) {
        if (FindTask(record.SubTaskID))
            continue;   // every new sub task takes a new id
        // Comes before the task is built so that the data is cached by the time the task can ask
        // for it. A failed query does not stop the sub task from being added.
        RefreshSecurityInfo(lanengine::fieldText(record.SecurityKey));
        auto task = std::make_shared<MyVeilEngine>(weak_from_this(), record);
        // Called before the task enters the table, so FindTask cannot hand it to another thread
        // until this is done.
        task->InitStateHolder();
        {
            std::lock_guard<std::mutex> lock(m_taskLock);
            m_subTasks[record.SubTaskID] = task;
            m_subTasksOfMain[mainTask.MainTaskID].insert(record.SubTaskID);
        }
        int counter = m_subTaskCounter.load();
        // Raises the counter to at least the given id, so GetNextSubTaskID cannot hand it out
        // again: with the counter at 5, id 9 moves it to 9 and the next new id is 10, while id 3
        // changes nothing. A failed exchange reloads counter, so the loop also ends when another
        // thread has raised it far enough.
        while (counter < record.SubTaskID && !m_subTaskCounter.compare_exchange_weak(counter, record.SubTaskID)) {
        }
        ScheduleAutoStartStop(record.SubTaskID, record.Param);
        added.push_back(record.SubTaskID);
    }
    {
        // The counts follow the sub tasks that are there, in the states they
        // came in.
        std::lock_guard<std::mutex> lock(m_taskLock);
        // Overwrites the counts and the state the caller passed in. The result is not needed,
        // because the main task is announced below in any case.
        RecountLocked(m_mainTasks[mainTask.MainTaskID], m_subTasksOfMain[mainTask.MainTaskID]);
    }
    // The notices wait until the recount is done, so a callback that queries the main task sees
    // final counts.
    for (int id : added)
        m_spi.IcebergRtnSubTaskAdded(id);
    m_spi.IcebergRtnMainTaskAdded(mainTask.MainTaskID);
}

void MyVeilEngineManager::DeleteMainTasks(const std::vector<int> &ids)
{
    std::vector<int> subIDs;
    {
        // The main task records go first. DeleteSubTasks then finds no main task to adjust, and
        // sends no change notices for one that is being deleted.
        std::lock_guard<std::mutex> lock(m_taskLock);
        for (int id : ids) {
            const auto subs = m_subTasksOfMain.find(id);
            if (subs != m_subTasksOfMain.end()) {
                subIDs.insert(subIDs.end(), subs->second.begin(), subs->second.end());
                m_subTasksOfMain.erase(subs);
            }
            m_mainTasks.erase(id);
        }
    }
    DeleteSubTasks(subIDs);
    m_spi.IcebergRtnMainTaskDeleted();
}

void MyVeilEngineManager::DeleteSubTasks(const std::vector<int> &ids)
{
    // Stops the tasks while they are still in the tables, so that a state they commit now is still
    // counted for their main task.
    StopSubTasks(ids);
    std::vector<int> noted;
    for (int id : ids) {
        const std::shared_ptr<MyVeilEngine> task = FindTask(id);
        if (!task)
            continue;
        // Copied before the task lock is taken, in keeping with the rule that no lock is held
        // while calling into something that may take another.
        const IcebergSubTaskField record = task->Record();
        const std::string key = lanengine::fieldText(record.SecurityKey);
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(m_taskLock);
            const auto mainTask = m_mainTasks.find(record.MainTaskID);
            const auto subs = m_subTasksOfMain.find(record.MainTaskID);
            if (mainTask != m_mainTasks.end() && subs != m_subTasksOfMain.end()) {
                IcebergMainTaskField &m = mainTask->second;
                // Several sub tasks of one main task lead to a single closing notice for it.
                if (std::find(noted.begin(), noted.end(), record.MainTaskID) == noted.end())
                    noted.push_back(record.MainTaskID);
                // Takes the sub task's share out of the totals: a main task of 1000 made up of 600
                // and 400 is left with 600 when the second goes. An id listed twice is subtracted
                // once, as FindTask no longer finds it the second time.
                m.TotalVolume -= record.TotalVolume;
                m.TradeVolume -= record.TradeVolume;
                m.TradeAmount -= record.TradeAmount;
                // The counts are lowered only if the sub task was in the set, since only then was
                // it counted. When the last one goes, every count is 0 and the main task returns
                // to Initial.
                if (subs->second.erase(id)) {
                    --m.SubTaskCount;
                    if (int *count = stateCount(m, task->m_committedState))
                        --*count;
                    const char before = m.State;
                    m.State = derivedState(m);
                    changed = m.State != before;
                }
            }
            m_subTasks.erase(id);
            const auto watchers = m_watchers.find(key);
            if (watchers != m_watchers.end()) {
                watchers->second.erase(id);
                // An empty set must go, or WatchedKeys would keep returning the key and it would
                // be refreshed for nobody.
                if (watchers->second.empty())
                    m_watchers.erase(watchers);
            }
        }
        // Covers all four kinds, so that no old event can fire for a sub task added later under
        // the same id.
        for (int kind : {MyVeilSchedule::AutoStart, MyVeilSchedule::AutoStop, MyVeilSchedule::InsertTimer,
                         MyVeilSchedule::CancelTimer})
            m_schedule.CancelEvent(id, kind);
        if (changed)
            m_spi.IcebergRtnMainTaskChanged(record.MainTaskID);
    }
    m_spi.IcebergRtnSubTaskDeleted();
    // These main tasks are notified even when their state is the same, because their volumes have
    // changed.
    for (int mainID : noted)
        m_spi.IcebergRtnMainTaskChanged(mainID);
}

void MyVeilEngineManager::ModifyMainTaskParam(int id, const IcebergParamField &param)
{
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        const auto it = m_mainTasks.find(id);
        if (it == m_mainTasks.end())
            return;
        // Changes the main task's own record only; its sub tasks keep their parameters until
        // ModifySubTaskParam is called for them.
        it->second.Param = param;
    }
    m_spi.IcebergRtnMainTaskChanged(id);
}

void MyVeilEngineManager::ModifySubTaskParam(int id, const IcebergParamField &param)
{
    const std::shared_ptr<MyVeilEngine> task = FindTask(id);
    if (!task)
        return;
    // Read before SetParam, or the comparison of old and new timing below would compare the new
    // values with themselves.
    const IcebergParamField before = task->Record().Param;
    task->SetParam(param);
    task->NotifySubTaskChanged();
    if (!sameTiming(before, param)) {
        // Cancelling comes first and unconditionally, so the old times are gone even if the new
        // parameters are not timed or hold unreadable times.
        CancelAutoStartStop(id);
        ScheduleAutoStartStop(id, param);
    }
}

std::vector<IcebergMainTaskField> MyVeilEngineManager::GetVecMainTask()
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    std::vector<IcebergMainTaskField> tasks;
    tasks.reserve(m_mainTasks.size());
    for (const auto &entry : m_mainTasks)
        tasks.push_back(entry.second);
    return tasks;
}

IcebergMainTaskField MyVeilEngineManager::GetOneMainTask(int id)
{
    std::lock_guard<std::mutex> lock(m_taskLock);
    const auto it = m_mainTasks.find(id);
    // An unknown id yields a default record, not an error.
    return it == m_mainTasks.end() ? IcebergMainTaskField() : it->second;
}

// A main task id of 0 or less asks for all sub tasks, in id order. A positive id gives that main
// task's sub tasks in no fixed order, or an empty list if it is unknown. The records are read
// after the lock is released.
std::vector<IcebergSubTaskField> MyVeilEngineManager::GetVecSubTask(int mainTaskID)
{
    std::vector<std::shared_ptr<MyVeilEngine>> tasks;
    if (mainTaskID > 0) {
        std::lock_guard<std::mutex> lock(m_taskLock);
        const auto subs = m_subTasksOfMain.find(mainTaskID);
        if (subs != m_subTasksOfMain.end()) {
            for (int id : subs->second) {
                const auto task = m_subTasks.find(id);
                if (task != m_subTasks.end())
                    tasks.push_back(task->second);
            }
        }
    } else {
        tasks = TasksInIdOrder();
    }
    std::vector<IcebergSubTaskField> records;
    records.reserve(tasks.size());
    for (const auto &task : tasks)
        records.push_back(task->Record());
    return records;
}

IcebergSubTaskField MyVeilEngineManager::GetOneSubTask(int id)
{
    const std::shared_ptr<MyVeilEngine> task = FindTask(id);
    return task ? task->Record() : IcebergSubTaskField();
}

// True means the sub task was found, not that it is running.
bool MyVeilEngineManager::StartOneSubTask(int id)
{
    const std::shared_ptr<MyVeilEngine> task = FindTask(id);
    if (!task)
        return false;
    task->Start();
    const std::string key = task->SecurityKey();
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        // The task may have been deleted since FindTask. Checking and inserting under one lock
        // prevents a watcher entry that nothing would remove. The entry outlives pauses and stops
        // and goes only with DeleteSubTasks.
        if (m_subTasks.count(id))
            m_watchers[key].insert(id);
    }
    // Subscribes after the watcher is entered, so that even a quote delivered during this call
    // finds its way to the task.
    m_spi.IcebergReqSubscribeMD(key);
    return true;
}

bool MyVeilEngineManager::PauseOneSubTask(int id)
{
    const std::shared_ptr<MyVeilEngine> task = FindTask(id);
    if (!task)
        return false;
    task->Pause(false);
    return true;
}

bool MyVeilEngineManager::StartSubTasks(const std::vector<int> &ids)
{
    bool any = false;
    // The call stands before "|| any" on purpose: the other way round, the first success would
    // short-circuit the rest and leave them unstarted.
    for (int id : ids)
        any = StartOneSubTask(id) || any;
    return any;
}

void MyVeilEngineManager::PauseSubTasks(const std::vector<int> &ids)
{
    for (int id : ids)
        PauseOneSubTask(id);
}

// True when at least one id was known; unknown ids are passed over.
bool MyVeilEngineManager::StopSubTasks(const std::vector<int> &ids)
{
    bool any = false;
    for (int id : ids) {
        if (const std::shared_ptr<MyVeilEngine> task = FindTask(id)) {
            task->Stop();
            any = true;
        }
    }
    return any;
}

bool MyVeilEngineManager::StartMainTasks(const std::vector<int> &ids)
{
    return StartSubTasks(SubTaskIDsOf(ids));
}

bool MyVeilEngineManager::PauseMainTasks(const std::vector<int> &ids)
{
    bool any = false;
    // As in StartSubTasks, the call comes first so that every sub task is paused, not just those
    // up to the first success.
    for (int id : SubTaskIDsOf(ids))
        any = PauseOneSubTask(id) || any;
    return any;
}

bool MyVeilEngineManager::StopMainTasks(const std::vector<int> &ids)
{
    return StopSubTasks(SubTaskIDsOf(ids));
}

// ------------------------------------------------------------ caller inputs

void MyVeilEngineManager::OnRtnMarketData(const std::string &securityKey)
{
    if (securityKey.size() <= 6)
        return;
    m_routeScratch.clear();
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        const auto watchers = m_watchers.find(securityKey);
        if (watchers == m_watchers.end())
            return;
        for (int id : watchers->second) {
            const auto task = m_subTasks.find(id);
            if (task != m_subTasks.end())
                m_routeScratch.push_back(task->second);
        }
    }
    // Paused and stopped tasks are still in the watcher table, so the state has to be tested here.
    // The lock is already released at this point.
    for (const auto &task : m_routeScratch)
        if (task->State() == IcebergStateRunning)
            task->QueueMarketDataEvent(securityKey);
    // Drops the shared pointers now, as they would otherwise keep a deleted task alive until the
    // next quote; the vector keeps its capacity.
    m_routeScratch.clear();
}

void MyVeilEngineManager::OnOrderSent(int subTaskID, const IcebergOrderField &order)
{
    // Reports for a sub task that is unknown or already deleted are dropped without a notice; the
    // same holds for the two methods below.
    if (const std::shared_ptr<MyVeilEngine> task = FindTask(subTaskID))
        task->OnOrderSent(subTaskID, order);
}

void MyVeilEngineManager::OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order)
{
    if (const std::shared_ptr<MyVeilEngine> task = FindTask(subTaskID))
        task->OnRtnOrder(subTaskID, fsoKey, order);
}

void MyVeilEngineManager::OnRtnTrade(int subTaskID, const IcebergTradeField &trade)
{
    if (const std::shared_ptr<MyVeilEngine> task = FindTask(subTaskID))
        task->OnRtnTrade(trade);
}

void MyVeilEngineManager::LogAutoEvent(MyVeilEngine &task, const std::string &line)
{
    task.nLastLogCode = LogAlways;
    task.WriteTaskLog(line);
    task.PostTaskLog(line);
}

void MyVeilEngineManager::CheckAutoStartStop()
{
    // Read once, so every event of this pass is measured against the same moment.
    const int64_t tickTime = now();
    std::vector<MyVeilSchedule::Due> collected = m_schedule.CollectDue(tickTime);
    // Automatic starts and stops go before the gate events, in their own
    // time order: after a stall, a gate that reopened before the stop time
    // must not let the task place one more order past it, and a start and a
    // later stop found in one tick leave the task stopped.
    std::stable_partition(collected.begin(), collected.end(), [](const MyVeilSchedule::Due &d) {
        // The partition is stable, so each group keeps its order: an insert timer due at 10, a
        // start at 20 and a stop at 30 are handled as 20, 30, 10.
        return d.kind == MyVeilSchedule::AutoStart || d.kind == MyVeilSchedule::AutoStop;
    });
    for (const MyVeilSchedule::Due &due : collected) {
        const std::shared_ptr<MyVeilEngine> task = FindTask(due.subTaskID);
        if (!task)
            continue;
        const IcebergSubTaskField record = task->Record();
        if (record.SubTaskID != due.subTaskID)
            continue;
        const std::string head = "[#" + std::to_string(record.SubTaskID) + "] " + lanengine::fieldText(record.SecurityKey);
        switch (due.kind) {
        case MyVeilSchedule::InsertTimer:
            task->OnInsertTimer();
            break;
        case MyVeilSchedule::CancelTimer:
            task->OnCancelTimer();
            break;
        case MyVeilSchedule::AutoStop: {
            // The record was read just now, so a task whose timing was switched off after the
            // event was scheduled is left alone.
            if (!record.Param.IsTimed)
                break;
            // However late, a stop is carried out: a task left running past
            // its stop time would trade on for the rest of the day.
            std::string line = head + text::kAutoStopReached + lanengine::fieldText(record.Param.AutoStopTime) + ")";
            // Whole seconds, rounded down: a delay of 2.9 seconds is logged as 2.
            if (due.late)
                line += text::kLateBy + std::to_string((tickTime - due.time) / lanengine::kTicksPerSecond) +
                        text::kLateSeconds;
            LogAutoEvent(*task, line);
            // The automatic stop is carried out as a pause, not through StopSubTasks.
            PauseOneSubTask(due.subTaskID);
            break;
        }
        case MyVeilSchedule::AutoStart: {
            if (!record.Param.IsTimed)
                break;
            const std::string time = lanengine::fieldText(record.Param.AutoStartTime);
            // Unlike a stop, a late start is not caught up: it is logged and dropped, and the task
            // stays as it is.
            if (due.late) {
                LogAutoEvent(*task, head + text::kAutoStartMissed + time + text::kAutoStartMissedTail);
                break;
            }
            std::string line = head + text::kAutoStartReached + time + ")";
            bool start = false;
            // Only a task that is not running and has traded nothing is started. One paused after
            // trading 100 gets just the log line, so the timer cannot resume a task that someone
            // halted midway.
            if (task->State() == IcebergStateRunning)
                line += std::string(text::kCurrentState) + stateText(record.State) + text::kNoRepeatStart;
            else if (record.OrderTradedVolume >= 1)
                line += text::kAlreadyTraded;
            else
                start = true;
            // Logged before the start, so this line precedes whatever the task logs while
            // starting.
            LogAutoEvent(*task, line);
            if (start)
                StartOneSubTask(due.subTaskID);
            break;
        }
        default:
            break;
        }
    }
}

void MyVeilEngineManager::OnTDDataCleared(bool newTradingDay)
{
    if (!newTradingDay)
        return;
    {
        UniqueLock lock(m_securityLock);
        m_securities.clear();
    }
    // The reset must come before the loop, which lays down the automatic times again for the new
    // date. Positions and money are not cleared here; only the security data is.
    m_schedule.Reset();
    for (const auto &task : TasksInIdOrder()) {
        ScheduleAutoStartStop(task->SubTaskID(), task->Record().Param);
        task->ClearTradingDay();
    }
}

void MyVeilEngineManager::SetCompleteAllTraded(bool completeAllTraded)
{
    // Set before the loop, so tasks that ask CompleteAllTraded while being judged again see the
    // new value.
    m_completeAllTraded = completeAllTraded;
    // Every task is judged again under the new rule. One that no longer counts as complete but is
    // still committed as Completed is taken on through Pause(true), whereas PauseOneSubTask passes
    // false. The committed state is read after the judgement, so it includes any change made by
    // it.
    for (const auto &task : TasksInIdOrder())
        if (!task->JudgeTaskComplete() && CommittedState(*task) == IcebergStateCompleted)
            task->Pause(true);
}

} // namespace MYVEILENGINEAPI
