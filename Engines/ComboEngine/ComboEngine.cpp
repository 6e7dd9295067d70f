/*
 * Watches sets of market conditions and sends orders when they hold: each task joins its
 * conditions in one expression, and each of its sub tasks applies that to one security. Quotes and
 * indicator results only queue the security's key; a worker thread evaluates queued keys and, on a
 * timer, moves tasks through their monitoring windows. Tasks and counters are guarded by m_mutex,
 * the queue and key slots by m_inboxMutex, and where both are held m_mutex is taken first.
 * Callbacks owed to the terminal are collected in an Actions record under the lock, and perform
 * carries them out after it is released.
 */
#include "ComboEngine.h"


#include "EngineText.h"
#include "EngineTicks.h"
#include "LotVolume.h"
#include "QuoteLevel.h"
#include "TickPrice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace combo {

using namespace MYCOMBOENGINEAPI;

namespace {

// The refusal text in AddMainTasks names this number, so the two must change together.
constexpr size_t kMaxConditions = 20;
// While data is missing for a preprocessing task, the figures are asked for
// again at this pace.
constexpr int64_t kAdditionalQueryInterval = 5 * lanengine::kTicksPerSecond;

// Task and sub task codes agree only up to '3': preprocessing, waiting, monitoring. After that a
// task uses '4' paused, '5' finished, '6' stopped, while a sub task uses '4' fired, '5' finished,
// '6' paused, '7' stopped.
bool isRunning(char status)
{
    return status == '1' || status == '2' || status == '3';
}

// A sub task that has not fired yet.
bool isOpen(char subStatus)
{
    // Paused ('6') and stopped ('7') count as open, because StartMainTasks takes such sub tasks up
    // again.
    return subStatus == '1' || subStatus == '2' || subStatus == '3' || subStatus == '6' || subStatus == '7';
}

// fireLocked treats every other direction as a sell when it prices a market order.
bool buyLike(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l';
}

// The order has come to its end at the counter (or never got there).
bool isFinal(const CompCondOrderField &o)
{
    if (o.LocalSendState == 'B' || o.LocalSendState == 'C')
        return true;
    return o.OrderStatus == '4' || o.OrderStatus == '5' || o.OrderStatus == '6' || o.OrderStatus == '7';
}

// Each case here is also final in isFinal; being rejected is one way for an order to end.
bool isRejected(const CompCondOrderField &o)
{
    return o.LocalSendState == 'B' || o.LocalSendState == 'C' || o.OrderStatus == '7';
}

// Task 7 with sub task 3 gives "[#7-3] "; a subID of 0 leaves the second part out and gives "[#7]
// ".
std::string taskTag(int mainID, int subID)
{
    std::string s = "[#" + std::to_string(mainID);
    if (subID > 0)
        s += "-" + std::to_string(subID);
    return s + "] ";
}

// Returns 0 when the quote has no such level, which fireLocked turns into a refusal.
double pickPrice(int priceType, const CombCondSubTaskField &sub, const MIRULEV1API::CMIRUMkplMarketDataField &q)
{
    if (priceType == CCPT_Custom)
        return sub.LimitPrice;
    double price = 0;
    return lanengine::quoteLevel(priceType, q, q.PreClosePrice, price) ? price : 0;
}

std::string subStatusText(char s)
{
    switch (s) {
    case '1': return LAN_GBK("预处理中");
    case '2': return LAN_GBK("等待");
    case '3': return LAN_GBK("监控中");
    case '4': return LAN_GBK("已触发");
    case '5': return LAN_GBK("已完成");
    case '6': return LAN_GBK("暂停");
    case '7': return LAN_GBK("停止");
    default: return "-";
    }
}

} // namespace

Engine::Engine()
{
    m_clock = &lanengine::systemTicks;
}

Engine::~Engine()
{
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        // Set under the inbox mutex, because the worker tests it there: set outside, the change
        // could fall between that test and the wait, and the wake would be lost. m_mutex must not
        // be held during the join, as the worker may need it to finish its pass.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void Engine::setClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
}

void Engine::setTickMilliseconds(int ms)
{
    // Zero or less becomes 1 ms, so that the worker always has some time to wait. A new pace takes
    // effect after the next tick.
    m_tickMs.store(std::max(1, ms));
}

int64_t Engine::now() const
{
    return m_clock();
}

std::string Engine::timeText(int64_t t) const
{
    char buf[9];
    lanengine::formatTimeOfDay(t, buf);
    return buf;
}

// ---------------------------------------------------------------- lifecycle

void Engine::Release()
{
    // The object must have been created with new and must not be touched afterwards. The
    // destructor joins the worker, so this must not be called from a callback that runs on the
    // worker thread.
    delete this;
}

void Engine::Init()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second Init is ignored while there is a worker, so two threads never share the queue.
    if (m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        m_stop = false;
    }
    m_worker = std::thread([this] { workerLoop(); });
}

int Engine::WriteLog(const char *text)
{
    ComboEngineSpi *spi = m_spi.load();
    if (spi && text)
        spi->RspText(const_cast<char *>(text));
    return 0;
}

// A null pointer is allowed: perform then delivers nothing and frees the waiting payloads. Passes
// load the pointer when they need it, so the old object must outlive a pass that has already
// started.
void Engine::RegisterSpi(ComboEngineSpi *spi)
{
    m_spi.store(spi);
}

int Engine::GetLanguage()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_language;
}

int Engine::SetLanguage(int language)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = language == 1 ? 1 : 0;
    return 0;
}

// Each round waits for a queued key, the next tick or the stop flag, whichever comes first. Both
// mutexes are free while tick and evaluatePending start, since each takes the locks it needs.
void Engine::workerLoop()
{
    using Steady = std::chrono::steady_clock;
    // Quotes wake the worker at once; the windows are looked at on a
    // schedule of their own, not on every quote.
    Steady::time_point nextTick = Steady::now();
    std::vector<int> batch;
    for (;;) {
        {
            std::unique_lock<std::mutex> inbox(m_inboxMutex);
            m_wake.wait_until(inbox, nextTick, [this] { return m_stop || !m_pending.empty(); });
            if (m_stop)
                return;
        }
        // The tick comes before the queue, so the keys of a task that starts monitoring in it are
        // evaluated in the same round.
        if (Steady::now() >= nextTick) {
            tick();
            // Counted from the end of the tick, so a slow one is not followed by a burst of ticks
            // catching up.
            nextTick = Steady::now() + std::chrono::milliseconds(m_tickMs.load());
        }
        evaluatePending(batch);
    }
}

// The batch must come in empty, because the swap makes it the new inbox.
void Engine::evaluatePending(std::vector<int> &batch)
{
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        // The two buffers take turns, so the inbox keeps its capacity.
        batch.swap(m_pending);
        // Cleared before the evaluation and under the same lock as the swap. A quote that arrives
        // while its key is being evaluated then queues the key again; cleared afterwards, that
        // quote would be lost.
        for (int key : batch)
            m_keySlots[size_t(key)].pending = false;
    }
    for (int key : batch)
        evaluateKey(key);
    batch.clear();
}

// Does one round of the worker's job on the calling thread, without waiting for the pace or
// needing Init.
void Engine::runOnce()
{
    tick();
    std::vector<int> batch;
    evaluatePending(batch);
}

// ---------------------------------------------------------------- task operations

void Engine::OnTDDataCleared(bool newTradingDay)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Without a new trading day, only the log line is written and the tasks keep their orders
        // and condition states.
        if (newTradingDay) {
            // The day's order records are freed by the caller after this.
            for (auto &entry : m_tasks)
                for (SubRuntime &s : entry.second.subs) {
                    // Only the pointers are dropped here. OnRtnCCOrder and cancelWorkingLocked
                    // read through them, so none may stay once the records are gone.
                    s.orders.clear();
                    for (ConditionState &c : s.states)
                        c = ConditionState{};
                }
            m_orphans.clear();
            // Series are loaded afresh for the new day.
            m_indexValues.clear();
        }
        logLocked(a, (newTradingDay ? LAN_GBK("新交易日，清除当日委托") : LAN_GBK("交易数据已重新同步")));
    }
    perform(a);
}

// Queues the securities of all running tasks without waiting for a quote. evaluateKey drops a key
// again if no sub task on it is monitoring.
void Engine::OnUpdateAllSecurity()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &entry : m_tasks)
        if (isRunning(entry.second.rec.TaskStatus))
            for (const SubRuntime &rt : entry.second.subs)
                markLocked(rt.key);
}

int Engine::GetNextMainTaskID()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // AddMainTasks raises the counter to the highest id it accepts: after a task with id 40, the
    // next number is 41.
    return ++m_nextMainID;
}

int Engine::GetNextSubTaskID()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ++m_nextSubID;
}

bool Engine::CheckExpression(std::string expression, std::list<std::string> numbers,
                             CompCondExpressionErrorField *error, bool)
{
    return checkExpression(expression, numbers, error);
}

// Checks each task on its own: a refused one is logged with the first reason found, and the rest
// are still added. Nothing is subscribed here; StartMainTasks does that.
void Engine::AddMainTasks(const std::vector<CombCondTaskField> &tasks)
{
    Actions a;
    std::vector<int> added;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const CombCondTaskField &in : tasks) {
            const std::string tag = taskTag(in.MainTaskID, 0);
            std::string refusal;
            if (in.MainTaskID <= 0 || m_tasks.count(in.MainTaskID))
                refusal = LAN_GBK("任务号无效或重复");
            else if (in.ConditionSet.Conditions.empty() || in.ConditionSet.Conditions.size() > kMaxConditions)
                refusal = LAN_GBK("条件数量应为1至20个");
            else if (in.SubTasks.empty())
                refusal = LAN_GBK("没有证券");
            else if (std::any_of(in.ConditionSet.Conditions.begin(), in.ConditionSet.Conditions.end(),
                                 [](const CombCondConditionField &c) { return !isKnownItem(c); }))
                refusal = LAN_GBK("含有不支持的条件");
            std::unique_ptr<Expression> expression;
            if (refusal.empty()) {
                // Parsed only when the other checks have passed, as the parser is given the number
                // of conditions. The tree is built once and kept, so evaluation does not touch the
                // text again.
                expression = Expression::parse(in.ConditionSet.Expression, int(in.ConditionSet.Conditions.size()));
                if (!expression)
                    refusal = LAN_GBK("条件表达式无效");
            }
            if (!refusal.empty()) {
                logLocked(a, tag + LAN_GBK("新增任务失败: ") + refusal);
                continue;
            }
            Task t;
            t.rec = in;
            t.rec.TaskStatus = '1';
            t.rec.TriggerStatus = '1';
            // Whatever progress the caller's record carried is wiped, since this engine has placed
            // no order for the task yet.
            for (CombCondSubTaskField &s : t.rec.SubTasks) {
                s.MainTaskID = in.MainTaskID;
                s.SubTaskStatus = '1';
                s.SubTriggerStatus = '1';
                s.TradedVolume = 0;
                s.InsertVolume = 0;
                m_nextSubID = std::max(m_nextSubID, s.SubTaskID);
            }
            t.expression = std::move(expression);
            // Two sets of parallel lists: subs[i] belongs to SubTasks[i], and states[c],
            // results[c] and met[c] belong to Conditions[c]. Other methods index them together
            // without checking, so their sizes must stay equal.
            t.subs.resize(t.rec.SubTasks.size());
            for (SubRuntime &s : t.subs) {
                s.states.resize(t.rec.ConditionSet.Conditions.size());
                s.results.resize(t.rec.ConditionSet.Conditions.size());
                s.met.resize(t.rec.ConditionSet.Conditions.size());
            }
            m_nextMainID = std::max(m_nextMainID, in.MainTaskID);
            logLocked(a, tag + LAN_GBK("新增任务, 证券数量: ") + std::to_string(t.rec.SubTasks.size())
                             + LAN_GBK(", 条件数量: ") + std::to_string(t.rec.ConditionSet.Conditions.size()));
            added.push_back(in.MainTaskID);
            // The watchers keep the address of the task, so they are set up on the element stored
            // in m_tasks and not on the local one that is moved from.
            watchLocked(m_tasks.emplace(in.MainTaskID, std::move(t)).first->second);
        }
    }
    perform(a);
    // The callbacks run after the lock is released, so the terminal can read the new task from
    // inside them.
    ComboEngineSpi *spi = m_spi.load();
    if (spi)
        for (int id : added)
            spi->CompCondRtnMainTaskAdded(id);
}

bool Engine::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int64_t t = now();
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end())
                continue;
            Task &task = it->second;
            // A new task and a started one that still waits for data both have status '1';
            // holdsData tells them apart, so starting the latter again does nothing.
            const char s = task.rec.TaskStatus;
            // A new, paused or stopped task starts; a running or finished one stays.
            if (s == '5' || (s != '1' && s != '4' && s != '6') || (s == '1' && task.holdsData))
                continue;
            task.rec.TaskStatus = '1';
            // Open sub tasks begin again with fresh condition states, so nothing seen before a
            // pause counts. Those that have fired are left as they are.
            for (size_t i = 0; i < task.rec.SubTasks.size(); ++i) {
                CombCondSubTaskField &sub = task.rec.SubTasks[i];
                if (isOpen(sub.SubTaskStatus)) {
                    sub.SubTaskStatus = '1';
                    for (ConditionState &c : task.subs[i].states)
                        c = ConditionState{};
                }
            }
            // The data is claimed before advanceLocked runs. If the window has already ended, that
            // call stops the task and gives the claim back.
            acquireDataLocked(task, a);
            logLocked(a, taskTag(id, 0) + LAN_GBK("任务启动"));
            // Run at once and not left to the next tick: a task whose indicator values are already
            // there goes straight to waiting or monitoring.
            advanceLocked(task, t, a);
            a.mainChanged.insert(id);
        }
        settleLocked(a);
    }
    perform(a);
    return true;
}

// Pausing gives up the market data but leaves orders already placed working; only stopping or
// deleting withdraws them.
bool Engine::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end() || !isRunning(it->second.rec.TaskStatus))
                continue;
            Task &task = it->second;
            task.rec.TaskStatus = '4';
            for (CombCondSubTaskField &sub : task.rec.SubTasks)
                if (isOpen(sub.SubTaskStatus)) {
                    sub.SubTaskStatus = '6';
                    a.subChanged[id].insert(sub.SubTaskID);
                }
            releaseDataLocked(task, a);
            logLocked(a, taskTag(id, 0) + LAN_GBK("任务暂停"));
            a.mainChanged.insert(id);
        }
        settleLocked(a);
    }
    perform(a);
    return true;
}

bool Engine::StopMainTasks(const std::vector<int> &mainTaskIDs)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end() || it->second.rec.TaskStatus == '6')
                continue;
            Task &task = it->second;
            // A finished task keeps '5', yet its orders that are still working are cancelled below
            // all the same.
            if (task.rec.TaskStatus != '5')
                task.rec.TaskStatus = '6';
            for (size_t i = 0; i < task.rec.SubTasks.size(); ++i) {
                CombCondSubTaskField &sub = task.rec.SubTasks[i];
                if (isOpen(sub.SubTaskStatus))
                    sub.SubTaskStatus = '7';
                cancelWorkingLocked(task, i, a, LAN_GBK("任务停止"));
                a.subChanged[id].insert(sub.SubTaskID);
            }
            releaseDataLocked(task, a);
            logLocked(a, taskTag(id, 0) + LAN_GBK("任务停止"));
            a.mainChanged.insert(id);
        }
        settleLocked(a);
    }
    perform(a);
    return true;
}

bool Engine::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end())
                continue;
            Task &task = it->second;
            // Orders the task left working go with it.
            for (size_t i = 0; i < task.rec.SubTasks.size(); ++i)
                cancelWorkingLocked(task, i, a, LAN_GBK("任务删除"));
            releaseDataLocked(task, a);
            logLocked(a, taskTag(id, 0) + LAN_GBK("任务删除"));
            // The watcher entries hold the task's address, so they have to go before the task is
            // erased. This also lowers the live counts, which is why no settleLocked follows.
            unwatchLocked(task);
            m_tasks.erase(it);
            // A flag and not a count: deleting five tasks in one call brings a single callback.
            a.deleted = true;
        }
    }
    perform(a);
    return true;
}

std::vector<CombCondTaskField> Engine::GetVecMainTask()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CombCondTaskField> out;
    out.reserve(m_tasks.size());
    for (const auto &entry : m_tasks)
        out.push_back(entry.second.rec);
    return out;
}

CombCondTaskField Engine::GetOneMainTask(int mainTaskID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_tasks.find(mainTaskID);
    if (it == m_tasks.end()) {
        // Unknown ids are told by statuses of 0; real ones are characters from '1' up.
        CombCondTaskField none;
        none.TaskStatus = 0;
        none.TriggerStatus = 0;
        return none;
    }
    return it->second.rec;
}

std::vector<CombCondSubTaskField> Engine::GetVecAllSubTask()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CombCondSubTaskField> out;
    for (const auto &entry : m_tasks)
        out.insert(out.end(), entry.second.rec.SubTasks.begin(), entry.second.rec.SubTasks.end());
    return out;
}

// Returns label and text pairs in display order: one row for each condition, numbered from 1, then
// the expression, the quote time and the state. They show the last evaluation and start none. An
// unknown task or sub task gives an empty list.
std::vector<std::pair<std::string, std::string>> Engine::GetDisplayRTValue(int mainTaskID, int subTaskID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<std::string, std::string>> out;
    const auto it = m_tasks.find(mainTaskID);
    if (it == m_tasks.end())
        return out;
    const Task &task = it->second;
    for (size_t i = 0; i < task.rec.SubTasks.size(); ++i) {
        const CombCondSubTaskField &sub = task.rec.SubTasks[i];
        if (sub.SubTaskID != subTaskID)
            continue;
        const SubRuntime &rt = task.subs[i];
        for (size_t c = 0; c < rt.results.size(); ++c) {
            const ConditionResult &r = rt.results[c];
            std::string verdict = r.known ? (r.met ? LAN_GBK("满足") : LAN_GBK("不满足")) : LAN_GBK("未判断");
            if (!r.value.empty())
                verdict += " (" + r.value + ")";
            out.emplace_back(LAN_GBK("条件") + std::to_string(c + 1), verdict);
        }
        out.emplace_back(LAN_GBK("条件表达式"), (rt.expressionMet ? LAN_GBK("满足") : LAN_GBK("不满足")));
        out.emplace_back(LAN_GBK("行情时间"), rt.quoteTime.empty() ? std::string("-") : rt.quoteTime);
        out.emplace_back(LAN_GBK("任务状态"), subStatusText(sub.SubTaskStatus));
        break;
    }
    return out;
}

// ---------------------------------------------------------------- inputs

int Engine::keyLocked(const std::string &key)
{
    // Gives each security a small number that serves as index into m_keySlots, m_keyNames,
    // m_watchers and m_liveCount: the third different key gets 2. Numbers are not given back when
    // a task goes, so a queued one stays valid. Only the slots and the key map sit behind the
    // inbox mutex, which lets the quote thread do without m_mutex.
    int id = 0;
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        const auto entry = m_keyIds.emplace(key, int(m_keySlots.size()));
        if (entry.second)
            m_keySlots.emplace_back();
        id = entry.first->second;
    }
    // Only a new key has a number equal to the current size, so the three lists grow in step with
    // the slots.
    if (size_t(id) >= m_keyNames.size()) {
        m_keyNames.push_back(key);
        m_watchers.emplace_back();
        m_liveCount.push_back(0);
    }
    return id;
}

// To be called once for each stored task; a second call would enter its sub tasks twice.
void Engine::watchLocked(Task &t)
{
    for (size_t i = 0; i < t.subs.size(); ++i) {
        SubRuntime &rt = t.subs[i];
        rt.key = keyLocked(t.rec.SubTasks[i].SecurityKey);
        // Kept in task order, so that tasks on one security fire in the
        // order of their ids.
        std::vector<Watcher> &list = m_watchers[size_t(rt.key)];
        // Pairs are compared by task id, then by sub task position: with (3,0) and (9,0) in the
        // list, (5,1) goes between them.
        const auto at = std::upper_bound(list.begin(), list.end(), std::make_pair(t.rec.MainTaskID, i),
                                         [](const std::pair<int, size_t> &v, const Watcher &w) {
                                             return v < std::make_pair(w.task->rec.MainTaskID, w.sub);
                                         });
        list.insert(at, Watcher{&t, i});
    }
}

void Engine::unwatchLocked(Task &t)
{
    for (SubRuntime &rt : t.subs) {
        if (rt.key < 0)
            continue;
        // A live sub task still counts in m_liveCount. Without this step the security would stay
        // watched and its quotes would go on waking the worker for nothing.
        if (rt.live) {
            rt.live = false;
            if (--m_liveCount[size_t(rt.key)] == 0) {
                std::lock_guard<std::mutex> inbox(m_inboxMutex);
                m_keySlots[size_t(rt.key)].watched = false;
            }
        }
        std::vector<Watcher> &list = m_watchers[size_t(rt.key)];
        list.erase(std::remove_if(list.begin(), list.end(), [&t](const Watcher &w) { return w.task == &t; }),
                   list.end());
    }
}

// Brings the live flags in line with the statuses. The counts let several sub tasks share a
// security, and the slot is switched only at the edges: 0 to 1 turns the quotes on, 1 to 0 turns
// them off, and 2 to 1 changes nothing.
void Engine::refreshLiveLocked(Task &t)
{
    for (size_t i = 0; i < t.subs.size(); ++i) {
        SubRuntime &rt = t.subs[i];
        // Only a monitoring sub task of a monitoring task looks at quotes.
        const bool live = t.rec.TaskStatus == '3' && t.rec.SubTasks[i].SubTaskStatus == '3';
        if (live == rt.live || rt.key < 0)
            continue;
        rt.live = live;
        int &count = m_liveCount[size_t(rt.key)];
        count += live ? 1 : -1;
        if (count == (live ? 1 : 0)) {
            std::lock_guard<std::mutex> inbox(m_inboxMutex);
            m_keySlots[size_t(rt.key)].watched = live;
        }
    }
}

// Goes through mainChanged only, so a path that changes a status must enter the task's id there.
// If it did not, the security could stay unwatched while a sub task monitors it. Called before
// m_mutex is released.
void Engine::settleLocked(const Actions &a)
{
    for (int id : a.mainChanged) {
        const auto it = m_tasks.find(id);
        if (it != m_tasks.end())
            refreshLiveLocked(it->second);
    }
}

void Engine::markLocked(int key)
{
    if (key < 0)
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        KeySlot &slot = m_keySlots[size_t(key)];
        if (slot.pending)
            return;
        slot.pending = true;
        // Only the first key in an empty queue needs a wake; with others waiting, the worker has
        // been notified and takes the whole queue at once.
        wake = m_pending.empty();
        m_pending.push_back(key);
    }
    if (wake)
        m_wake.notify_one();
}

void Engine::OnRtnMarketData(std::string securityKey)
{
    // Every quote of the account arrives here, on the terminal's thread:
    // only the inbox is touched, and only for a watched security.
    bool wake = false;
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        const auto id = m_keyIds.find(securityKey);
        if (id == m_keyIds.end())
            return;
        KeySlot &slot = m_keySlots[size_t(id->second)];
        // A key that is already queued is not added again, so a burst of quotes on one security
        // costs one evaluation.
        if (!slot.watched || slot.pending)
            return;   // a waiting evaluation reads the newest quote anyway
        slot.pending = true;
        wake = m_pending.empty();
        m_pending.push_back(id->second);
    }
    if (wake)
        m_wake.notify_one();
}

void Engine::OnRtnFundsFlowMarketData(std::string securityKey)
{
    // The flow data itself is not passed along; the key is queued as for a quote, and the
    // evaluation fetches what it needs.
    OnRtnMarketData(std::move(securityKey));
}

void Engine::indexResultLocked(const CompCondIndexHeadField &head, const IndexValue &v)
{
    // strnlen keeps the read inside the array even if the text fills it without a terminator.
    const std::string key(head.SecurityKey, strnlen(head.SecurityKey, sizeof head.SecurityKey));
    auto refs = m_indexRefs.find(key);
    // Results of indicators no running task asked for are not kept.
    if (refs == m_indexRefs.end() || !refs->second.count(head.SubIndex))
        return;
    // Only the newest result for each indicator is kept. It serves two readers: dataReadyLocked,
    // which waits for it to appear, and the conditions, which get it through lookupIndex.
    m_indexValues[key][head.SubIndex] = v;
    int id = -1;
    {
        std::lock_guard<std::mutex> inbox(m_inboxMutex);
        const auto known = m_keyIds.find(key);
        if (known != m_keyIds.end())
            id = known->second;
    }
    // Queued even if no quote comes, since a new indicator value alone can make a condition true.
    // An unknown key leaves -1, which markLocked ignores.
    markLocked(id);
}

void Engine::OnRtnIndexMA(const CompCondIndexMAField &field, int, bool)
{
    IndexValue v;
    v.valid = true;
    v.barTime.assign(field.Head.BarTime, strnlen(field.Head.BarTime, sizeof field.Head.BarTime));
    v.ma = field.MA;
    v.close = field.Close;
    // The value is put together first, so the lock is held only while it is stored.
    std::lock_guard<std::mutex> lock(m_mutex);
    indexResultLocked(field.Head, v);
}

void Engine::OnRtnIndexMACD(const CompCondIndexMACDField &field, int, bool)
{
    IndexValue v;
    v.valid = true;
    v.barTime.assign(field.Head.BarTime, strnlen(field.Head.BarTime, sizeof field.Head.BarTime));
    v.dif = field.DIF;
    v.dea = field.DEA;
    v.macd = field.MACD;
    v.prevMacd = field.PrevMACD;
    std::lock_guard<std::mutex> lock(m_mutex);
    indexResultLocked(field.Head, v);
}

void Engine::OnRtnIndexKDJ(const CompCondIndexKDJField &field, int, bool)
{
    IndexValue v;
    v.valid = true;
    v.barTime.assign(field.Head.BarTime, strnlen(field.Head.BarTime, sizeof field.Head.BarTime));
    v.rsv = field.RSV;
    v.k = field.K;
    v.d = field.D;
    v.j = field.J;
    v.prevK = field.PrevK;
    v.prevD = field.PrevD;
    std::lock_guard<std::mutex> lock(m_mutex);
    indexResultLocked(field.Head, v);
}

// Adds the sub task's figures up again from all its order records instead of applying a
// difference, so a return that arrives twice does no harm. The terminal must have updated the
// records before it calls.
void Engine::OnRtnCCOrder(int mainTaskID, int subTaskID)
{
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_tasks.find(mainTaskID);
        if (it == m_tasks.end()) {
            // An order of a deleted task that went out after all: withdraw it.
            for (auto o = m_orphans.begin(); o != m_orphans.end();) {
                CompCondOrderField *r = *o;
                // Records of other sub tasks, and those still at '0', stay in the list for a later
                // return. The rest leave it, with a cancel only if the order was sent and is not
                // final.
                if (r->MainTaskID != mainTaskID || r->SubTaskID != subTaskID || r->LocalSendState == '0') {
                    ++o;
                    continue;
                }
                if (r->LocalSendState == 'A' && !isFinal(*r)) {
                    auto *cancel = new CompCondOrderActionField{};
                    cancel->MainTaskID = r->MainTaskID;
                    cancel->SubTaskID = r->SubTaskID;
                    cancel->FrontID = r->FrontID;
                    cancel->SessionID = r->SessionID;
                    cancel->OrderRef = r->OrderRef;
                    cancel->ExchangeID = r->ExchangeID;
                    std::memcpy(cancel->SecurityID, r->SecurityID, sizeof cancel->SecurityID);
                    std::memcpy(cancel->OrderSysID, r->OrderSysID, sizeof cancel->OrderSysID);
                    a.posts.emplace_back(CCMSG_Cancel, uint64_t(reinterpret_cast<uintptr_t>(cancel)));
                    logLocked(a, taskTag(mainTaskID, subTaskID) + LAN_GBK("任务已删除, 撤销其委托"));
                }
                o = m_orphans.erase(o);
            }
        } else {
            Task &task = it->second;
            for (size_t i = 0; i < task.rec.SubTasks.size(); ++i) {
                CombCondSubTaskField &sub = task.rec.SubTasks[i];
                if (sub.SubTaskID != subTaskID)
                    continue;
                const SubRuntime &rt = task.subs[i];
                int traded = 0;
                int ordered = 0;
                int sent = 0;
                bool rejected = false;
                // Starts as false when there are no orders, so a sub task without any is not taken
                // for finished.
                bool allFinal = !rt.orders.empty();
                std::string reason;
                for (const CompCondOrderField *o : rt.orders) {
                    traded += o->VolumeTraded;
                    ordered += o->VolumeTotalOriginal;
                    // Only orders reported as sent count here. fireLocked subtracts this volume
                    // from the target.
                    if (o->LocalSendState == 'A')
                        sent += o->VolumeTotalOriginal;
                    if (isRejected(*o)) {
                        rejected = true;
                        reason.assign(o->StatusMsg, strnlen(o->StatusMsg, sizeof o->StatusMsg));
                    }
                    allFinal = allFinal && isFinal(*o);
                }
                // Kept for comparison, so that a fill or failure is logged when the status changes
                // and not on every further return.
                const char before = sub.SubTriggerStatus;
                sub.TradedVolume = traded;
                sub.InsertVolume = sent;
                // Two orders of 1000 and 500 are filled at 1500 traded. A rejection sets '3' only
                // while nothing has traded; with a partial fill the status stays. The test for
                // ordered > 0 keeps 0 of 0 from counting as filled.
                if (ordered > 0 && traded >= ordered)
                    sub.SubTriggerStatus = '4';
                else if (rejected && traded == 0)
                    sub.SubTriggerStatus = '3';
                // Fired becomes finished only when every order of the sub task has come to its
                // end; a stopped sub task keeps '7'.
                if (allFinal && sub.SubTaskStatus == '4')
                    sub.SubTaskStatus = '5';
                if (sub.SubTriggerStatus != before) {
                    if (sub.SubTriggerStatus == '4')
                        logLocked(a, taskTag(mainTaskID, subTaskID) + sub.SecurityKey + LAN_GBK(" 委托全部成交, 成交数量: ")
                                         + std::to_string(traded));
                    else if (sub.SubTriggerStatus == '3')
                        logLocked(a, taskTag(mainTaskID, subTaskID) + sub.SecurityKey + LAN_GBK(" 委托失败: ") + reason);
                }
                a.subChanged[mainTaskID].insert(subTaskID);
                a.mainChanged.insert(mainTaskID);
                refreshMainStatusLocked(task, a);
            }
            settleLocked(a);
        }
    }
    perform(a);
}

// ---------------------------------------------------------------- the worker's passes

void Engine::tick()
{
    // Runs on the worker's pace, moves each running task on by the clock and notes whether one is
    // still waiting for data.
    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int64_t t = now();
        bool missing = false;
        for (auto &entry : m_tasks) {
            Task &task = entry.second;
            if (!isRunning(task.rec.TaskStatus))
                continue;
            advanceLocked(task, t, a);
            missing = missing || task.rec.TaskStatus == '1';
        }
        // Figures still unknown are asked for again now and then.
        if (missing && t - m_lastAdditionalQuery >= kAdditionalQueryInterval) {
            // One request for each security joins the bits still in use: references to two
            // different figures give a single mask with both bits set.
            m_lastAdditionalQuery = t;
            for (const auto &entry : m_figureRefs) {
                CompCondRealTimeIndicator bits = 0;
                for (const auto &f : entry.second)
                    bits |= f.second > 0 ? f.first : 0;
                if (bits)
                    a.additional[entry.first] = bits;
            }
        }
        settleLocked(a);
    }
    perform(a);
}

// Works in three steps: read under the lock which figures are needed, ask the terminal without it,
// then evaluate under the lock. Tasks may be paused or deleted in the gap, so nothing but the key,
// its number and the two flags is carried across.
void Engine::evaluateKey(int id)
{
    ComboEngineSpi *spi = m_spi.load();
    bool needFloat = false;
    bool needAverage = false;
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The key may have been queued while its last sub task was being paused or fired; the
        // terminal is then not asked.
        if (m_liveCount[size_t(id)] == 0)
            return;
        key = m_keyNames[size_t(id)];
        const auto refs = m_figureRefs.find(key);
        if (refs != m_figureRefs.end()) {
            const auto f = refs->second.find(CCRTI_CirculationStock);
            needFloat = f != refs->second.end() && f->second > 0;
            const auto v = refs->second.find(CCRTI_AvgVolumeLast5Days);
            needAverage = v != refs->second.end() && v->second > 0;
        }
    }
    // The terminal is asked without the engine's lock held.
    Snapshot snap;
    // Without a terminal object the snapshot stays without a quote, and nothing can fire.
    if (spi) {
        if (const MIRULEV1API::CMIRUMkplMarketDataField *q = spi->CompCondGetMarketData(key)) {
            snap.quote = *q;
            snap.hasQuote = true;
        }
        snap.hasInfo = spi->CompCondGetSecurityInfo(key, &snap.info);
        if (needFloat)
            snap.figures.floatShares = spi->CompCondGetCirculationStock(key);
        if (needAverage)
            snap.figures.avgVolumePerMinute = spi->CompCondGetAverageTradedVolumePerMinuteLast5Days(key);
    }

    Actions a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto values = m_indexValues.find(key);
        EvalInput in;
        in.quote = snap.hasQuote ? &snap.quote : nullptr;
        in.figures = snap.figures;
        in.index = &Engine::lookupIndex;
        // The pointer stays good through the loop although fireLocked may release data:
        // releaseDataLocked erases single values but leaves the inner map in place.
        in.indexCtx = values == m_indexValues.end() ? nullptr : &values->second;
        // The array sizes give room for both texts and the space between them; snprintf keeps to
        // the buffer in any case.
        char quoteTime[sizeof snap.quote.TradingDay + sizeof snap.quote.UpdateTime + 1] = {};
        if (snap.hasQuote)
            std::snprintf(quoteTime, sizeof quoteTime, "%.*s %.*s",
                          int(strnlen(snap.quote.TradingDay, sizeof snap.quote.TradingDay)), snap.quote.TradingDay,
                          int(strnlen(snap.quote.UpdateTime, sizeof snap.quote.UpdateTime)), snap.quote.UpdateTime);
        // Only the sub tasks on this security are looked at.
        for (const Watcher &w : m_watchers[size_t(id)]) {
            Task &task = *w.task;
            CombCondSubTaskField &sub = task.rec.SubTasks[w.sub];
            // Tested again for each watcher, as the status may have changed since the key was
            // queued, or through an earlier firing in this very loop.
            if (task.rec.TaskStatus != '3' || sub.SubTaskStatus != '3')
                continue;
            SubRuntime &rt = task.subs[w.sub];
            // Every condition is evaluated, even when the first ones already settle the
            // expression: each has its own state to carry on, and the display shows every result.
            for (size_t c = 0; c < rt.met.size(); ++c) {
                rt.results[c] = evaluateCondition(task.rec.ConditionSet.Conditions[c], rt.states[c], in);
                // A condition that cannot be judged yet goes into the expression as not met.
                rt.met[c] = rt.results[c].known && rt.results[c].met;
            }
            rt.quoteTime = quoteTime;
            rt.expressionMet = task.expression && task.expression->evaluate(rt.met);
            // Indicators alone can satisfy the expression, but fireLocked takes its price from the
            // quote. Without one the sub task goes on monitoring.
            if (rt.expressionMet && snap.hasQuote)
                fireLocked(task, w.sub, snap, a);
        }
        settleLocked(a);
    }
    perform(a);
}

// Passed to the conditions as a plain function with an untyped context, which must be the map type
// named in the cast. Null means that no value is held for the security.
const IndexValue *Engine::lookupIndex(const void *ctx, const CompCondSubIndexField &f)
{
    if (!ctx)
        return nullptr;
    const auto &values = *static_cast<const std::map<CompCondSubIndexField, IndexValue> *>(ctx);
    const auto it = values.find(f);
    return it == values.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- state changes (mutex held)

void Engine::advanceLocked(Task &t, int64_t now, Actions &a)
{
    // With data at hand and a window from 09:30 to 10:00, a task at 09:20 goes to '2', at 09:30 to
    // '3', and after 10:00 to '6'; at exactly 10:00 it still runs. A bound of 0 is no bound. The
    // end is tested first, so a task past its window stops even if its data never came.
    const int id = t.rec.MainTaskID;
    const int64_t start = t.rec.ConditionSet.MonitorStartTime;
    const int64_t end = t.rec.ConditionSet.MonitorEndTime;
    char next = t.rec.TaskStatus;
    if (end > 0 && now > end) {
        next = '6';
    } else if (t.rec.TaskStatus == '1') {
        if (dataReadyLocked(t))
            next = start > 0 && now < start ? '2' : '3';
    } else if (t.rec.TaskStatus == '2' && (start <= 0 || now >= start)) {
        next = '3';
    }
    if (next == t.rec.TaskStatus)
        return;
    t.rec.TaskStatus = next;
    // A stopped task is '6' but a stopped sub task is '7'; the other codes used here are the same
    // for both.
    const char subNext = next == '6' ? '7' : next;
    for (CombCondSubTaskField &sub : t.rec.SubTasks)
        if (isOpen(sub.SubTaskStatus) && sub.SubTaskStatus != subNext) {
            sub.SubTaskStatus = subNext;
            a.subChanged[id].insert(sub.SubTaskID);
        }
    a.mainChanged.insert(id);
    switch (next) {
    case '2': logLocked(a, taskTag(id, 0) + LAN_GBK("等待监控时段开始")); break;
    case '3':
        logLocked(a, taskTag(id, 0) + LAN_GBK("开始监控"));
        // Queued so that conditions which already hold are found without waiting for a quote. The
        // worker cannot look at the keys before settleLocked has set the live counts, because
        // m_mutex is held until then.
        for (const SubRuntime &rt : t.subs)
            markLocked(rt.key);
        break;
    case '6':
        releaseDataLocked(t, a);
        logLocked(a, taskTag(id, 0) + LAN_GBK("监控时段结束, 任务停止"));
        break;
    default: break;
    }
}

// Asks only whether each indicator value has arrived, for every open sub task: one missing value
// holds the whole task back. Extra figures are not waited for, and a task without indicator
// conditions is ready at once.
bool Engine::dataReadyLocked(const Task &t) const
{
    for (const CombCondSubTaskField &sub : t.rec.SubTasks) {
        if (!isOpen(sub.SubTaskStatus))
            continue;
        const auto values = m_indexValues.find(sub.SecurityKey);
        for (const CombCondConditionField &c : t.rec.ConditionSet.Conditions)
            for (const CompCondSubIndexField &f : requiredIndexes(c))
                if (values == m_indexValues.end() || !values->second.count(f))
                    return false;
    }
    return true;
}

void Engine::acquireDataLocked(Task &t, Actions &a)
{
    if (t.holdsData)
        return;
    t.holdsData = true;
    // Counts over all sub tasks, fired ones included. releaseDataLocked walks the same lists, so
    // the counts come out even whatever fired in between.
    for (const CombCondSubTaskField &sub : t.rec.SubTasks) {
        for (const CombCondConditionField &c : t.rec.ConditionSet.Conditions) {
            // Only the first user of a series subscribes: two tasks with the same average on one
            // security bring its count to 2 and cause one request.
            for (const CompCondSubIndexField &f : requiredIndexes(c))
                if (++m_indexRefs[sub.SecurityKey][f] == 1)
                    a.subscribe[sub.SecurityKey].insert(f);
            if (const CompCondRealTimeIndicator bits = requiredFigures(c)) {
                ++m_figureRefs[sub.SecurityKey][bits];
                a.additional[sub.SecurityKey] |= bits;
            }
        }
    }
}

void Engine::releaseDataLocked(Task &t, Actions &a)
{
    // Stopping, finishing and deleting may each come here for the same task; the flag makes sure
    // its claims are given back once.
    if (!t.holdsData)
        return;
    t.holdsData = false;
    for (const CombCondSubTaskField &sub : t.rec.SubTasks) {
        for (const CombCondConditionField &c : t.rec.ConditionSet.Conditions) {
            for (const CompCondSubIndexField &f : requiredIndexes(c)) {
                // Looked up afresh in each round, because the end of a round may erase the
                // security's whole entry.
                auto &refs = m_indexRefs[sub.SecurityKey];
                if (--refs[f] <= 0) {
                    refs.erase(f);
                    a.unsubscribe[sub.SecurityKey].insert(f);
                    // The value goes with the last user. A later start then waits for a new result
                    // and does not judge by an old one.
                    auto values = m_indexValues.find(sub.SecurityKey);
                    if (values != m_indexValues.end())
                        values->second.erase(f);
                }
                if (refs.empty())
                    m_indexRefs.erase(sub.SecurityKey);
            }
            if (const CompCondRealTimeIndicator bits = requiredFigures(c)) {
                auto &refs = m_figureRefs[sub.SecurityKey];
                if (--refs[bits] <= 0)
                    refs.erase(bits);
                if (refs.empty())
                    m_figureRefs.erase(sub.SecurityKey);
            }
        }
    }
}

void Engine::fireLocked(Task &t, size_t i, const Snapshot &s, Actions &a)
{
    CombCondSubTaskField &sub = t.rec.SubTasks[i];
    SubRuntime &rt = t.subs[i];
    const int mainID = t.rec.MainTaskID;
    const std::string tag = taskTag(mainID, sub.SubTaskID);
    const int64_t when = now();
    // The status changes before anything can be refused, so the sub task has left monitoring and
    // cannot fire again on the next quote.
    sub.SubTaskStatus = '4';
    sub.SubTriggerStatus = '2';
    sub.TriggerTime = when;
    a.subChanged[mainID].insert(sub.SubTaskID);
    a.mainChanged.insert(mainID);

    const MIRULEV1API::CMIRUMkplMarketDataField &q = s.quote;
    const double tick = s.hasInfo && lanengine::usableTick(s.info.PriceTick) ? s.info.PriceTick : 0.01;
    const double upper = q.UpperLimitPrice > 1e-9 ? q.UpperLimitPrice : (s.hasInfo ? s.info.UpperLimitPrice : 0);
    const double lower = q.LowerLimitPrice > 1e-9 ? q.LowerLimitPrice : (s.hasInfo ? s.info.LowerLimitPrice : 0);
    const bool market = sub.PriceType == CCPT_Market;
    // A market order is priced at the limit on its own side, upper for a buy and lower for a sell,
    // and skips the float and the rounding.
    double price = market ? (buyLike(sub.Direction) ? upper : lower) : pickPrice(sub.PriceType, sub, q);
    std::string refusal;
    // Written as a negation so that a NaN is refused as well.
    if (!(price > 1e-9)) {
        refusal = LAN_GBK("所选价格无报价");
    } else if (!market) {
        // From 10.00 with a tick of 0.01, a float of 5 gives 10.05 in ticks or 10.50 in percent;
        // with an upper limit of 10.20 the second is cut to 10.20.
        if (sub.PriceFloatUnit == '1')
            price *= 1.0 + sub.PriceFloatValue / 100.0;
        else
            price += sub.PriceFloatValue * tick;
        int64_t ticks = 0;
        price = lanengine::nearestTickCount(price, tick, ticks) ? lanengine::priceOfTicks(ticks, tick) : 0;
        if (upper > 1e-9)
            price = std::min(price, upper);
        if (lower > 1e-9)
            price = std::max(price, lower);
        if (!(price > 1e-9))
            refusal = LAN_GBK("委托价格无效");
    }
    const int lot = s.hasInfo && s.info.VolumeUnit > 0 ? s.info.VolumeUnit : 100;
    // A target volume goes before an amount: with a target of 1000 and 300 already sent, 700
    // remain. The amount is used only when no target is given.
    long long volume = sub.TargetVolume > 0 ? (long long)sub.TargetVolume - sub.InsertVolume : 0;
    if (sub.TargetVolume <= 0 && sub.OrderAmount > 0 && price > 1e-9)
        volume = lanengine::lotVolumeForAmount(sub.OrderAmount, price, lot);
    if (refusal.empty() && volume <= 0)
        refusal = LAN_GBK("委托数量不足");

    std::string logText = tag + sub.SecurityKey + LAN_GBK(" 条件满足, 触发");
    // A refusal still uses up the firing: the sub task ends as failed and finished, and counts as
    // fired for the main task.
    if (!refusal.empty()) {
        sub.SubTriggerStatus = '3';
        sub.SubTaskStatus = '5';
        logLocked(a, logText + LAN_GBK(", 未报单: ") + refusal);
        refreshMainStatusLocked(t, a);
        return;
    }
    // Orders above the security's largest single order are split.
    const long long maxPerOrder = s.hasInfo && s.info.MaxLimitVolume > 0 ? s.info.MaxLimitVolume : volume;
    // A volume of 2500 with a largest order of 1000 goes out as 1000, 1000 and 500. Both numbers
    // are above 0 here, since smaller volumes were refused, so the loop comes to an end.
    long long rest = volume;
    while (rest > 0) {
        const int v = int(std::min(rest, maxPerOrder));
        rest -= v;
        auto *o = new CompCondOrderField{};
        o->ExchangeID = sub.ExchangeID;
        lanengine::putText(o->SecurityID, sub.SecurityID);
        o->Direction = sub.Direction;
        o->LimitPrice = price;
        o->VolumeTotalOriginal = v;
        o->OrderPriceType = market ? '5' : '2';
        o->TimeCondition = market ? '1' : '3';
        o->VolumeCondition = '1';
        lanengine::formatTimeOfDay(when, o->LocalSendTime);
        // Marks the order with its origin: task 12 and sub task 34 give "CC12_34".
        lanengine::putText(o->SInfo, "CC" + std::to_string(mainID) + "_" + std::to_string(sub.SubTaskID));
        o->IInfo = mainID;
        o->LastPrice = q.LastPrice;
        const double bids[5] = {q.BidPrice1, q.BidPrice2, q.BidPrice3, q.BidPrice4, q.BidPrice5};
        const double asks[5] = {q.AskPrice1, q.AskPrice2, q.AskPrice3, q.AskPrice4, q.AskPrice5};
        for (int k = 0; k < 5; ++k) {
            o->BidPrice[k] = bids[k];
            o->AskPrice[k] = asks[k];
        }
        o->MainTaskID = mainID;
        o->SubTaskID = sub.SubTaskID;
        o->LocalSendState = '0';
        // The same record is kept here and posted to the terminal, and OnRtnCCOrder later reads
        // its progress through this pointer.
        rt.orders.push_back(o);
        a.posts.emplace_back(CCMSG_Order, uint64_t(reinterpret_cast<uintptr_t>(o)));
        logLocked(a, logText + LAN_GBK(", 报单: 价格 ") + fixed(price, 3) + LAN_GBK(", 数量 ") + std::to_string(v));
    }
    refreshMainStatusLocked(t, a);
}

void Engine::refreshMainStatusLocked(Task &t, Actions &a)
{
    size_t fired = 0;
    for (const CombCondSubTaskField &sub : t.rec.SubTasks)
        fired += sub.SubTriggerStatus != '1' ? 1 : 0;
    // With two of three sub tasks fired the result is '2'. Failed ones count as fired, so a task
    // can finish without a single trade.
    const char trigger = fired == 0 ? '1' : fired == t.rec.SubTasks.size() ? '3' : '2';
    t.rec.TriggerStatus = trigger;
    // Only a running task becomes finished here; a stopped or paused one keeps its status when a
    // late return comes in. Callers enter the task in mainChanged themselves.
    if (trigger == '3' && isRunning(t.rec.TaskStatus)) {
        t.rec.TaskStatus = '5';
        // Nothing of the task is watched any more: drop what it held.
        releaseDataLocked(t, a);
    }
}

void Engine::cancelWorkingLocked(Task &t, size_t i, Actions &a, const std::string &why)
{
    const CombCondSubTaskField &sub = t.rec.SubTasks[i];
    for (CompCondOrderField *o : t.subs[i].orders) {
        if (o->LocalSendState == '0') {
            // Not reported sent yet: withdrawn once it is.
            m_orphans.push_back(o);
            continue;
        }
        if (o->LocalSendState != 'A' || isFinal(*o))
            continue;
        // The cancel names the order both by front, session and reference and by its system
        // number. It is a record of its own, handed over in posts, so it does not depend on the
        // order record later on.
        auto *cancel = new CompCondOrderActionField{};
        cancel->MainTaskID = o->MainTaskID;
        cancel->SubTaskID = o->SubTaskID;
        cancel->FrontID = o->FrontID;
        cancel->SessionID = o->SessionID;
        cancel->OrderRef = o->OrderRef;
        cancel->ExchangeID = o->ExchangeID;
        std::memcpy(cancel->SecurityID, o->SecurityID, sizeof cancel->SecurityID);
        std::memcpy(cancel->OrderSysID, o->OrderSysID, sizeof cancel->OrderSysID);
        a.posts.emplace_back(CCMSG_Cancel, uint64_t(reinterpret_cast<uintptr_t>(cancel)));
        logLocked(a, taskTag(t.rec.MainTaskID, sub.SubTaskID) + why + LAN_GBK(", 撤销未成交委托"));
    }
}

void Engine::logLocked(Actions &a, const std::string &text)
{
    // Each line starts with exactly eight characters of time, and perform relies on that width.
    a.logs.push_back(timeText(now()) + text);
}

// ---------------------------------------------------------------- carrying out

void Engine::perform(Actions &a)
{
    // Must be called without m_mutex: the terminal may call back into the engine, and the mutex
    // cannot be taken twice by one thread.
    ComboEngineSpi *spi = m_spi.load();
    if (!spi) {
        // Nobody takes the payloads over: they are freed here.
        for (const auto &p : a.posts) {
            if (p.first == CCMSG_Order)
                delete reinterpret_cast<CompCondOrderField *>(uintptr_t(p.second));
            else if (p.first == CCMSG_Cancel)
                delete reinterpret_cast<CompCondOrderActionField *>(uintptr_t(p.second));
        }
        return;
    }
    // Unsubscribing goes first: when one task drops a series and another takes it up in the same
    // pass, the series ends up subscribed.
    if (!a.unsubscribe.empty())
        spi->CompCondUnSubscribeIndex(a.unsubscribe);
    if (!a.subscribe.empty())
        spi->CompCondSubscribeIndex(a.subscribe);
    if (!a.additional.empty())
        spi->CompCondQryAdditionalData(a.additional);
    for (const std::string &line : a.logs) {
        // Cuts the time off for the log file: "09:30:05[#7] ..." becomes "[#7] ...". The posted
        // copy keeps it and is allocated for the receiver to free.
        std::string text = line.substr(std::min<size_t>(8, line.size()));
        spi->RspLogInsert(const_cast<char *>(text.c_str()));
        spi->RspPostMessage(CCMSG_Log, uint64_t(reinterpret_cast<uintptr_t>(new std::string(line))));
    }
    // Orders and cancels are posted before the change callbacks, which tell the terminal to read
    // the new states.
    for (const auto &p : a.posts)
        spi->RspPostMessage(p.first, p.second);
    for (const auto &entry : a.subChanged)
        spi->CompCondRtnSubTaskChanged(entry.first, entry.second);
    for (int id : a.mainChanged)
        spi->CompCondRtnMainTaskChanged(id);
    if (a.deleted)
        spi->CompCondRtnMainTaskDeleted();
}

} // namespace combo
