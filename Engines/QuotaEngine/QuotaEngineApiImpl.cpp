// The POV engine object: set-up, the task list, the worker thread and the
// operations that reach one task by its id.

#include "QuotaEngineApiImpl.h"

#include "PovStrategy.h"

#include "EngineText.h"
#include "StrategyTextTable.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace MYQUOTAENGINEAPI {

QuotaEngineApiImpl::QuotaEngineApiImpl(lanengine::TickClock clock, bool ownWorker)
    : m_clock(clock ? std::move(clock) : lanengine::TickClock(lanengine::systemTicks)), m_ownWorker(ownWorker)
{
}

QuotaEngineApiImpl::~QuotaEngineApiImpl()
{
    stopWorker();
    std::lock_guard<std::mutex> lock(m_tasksLock);
    for (const auto &task : m_creationOrder)
        task->MarkDeleted();
}

MyPovSecInfo QuotaEngineApiImpl::defaultSecInfo()
{
    MyPovSecInfo info{};
    info.PriceLimitFlag = 1;
    info.PriceDigits = 3;
    info.VolumeDivisor = -1;
    info.VolumeMultiplier = -1;
    return info;
}

std::string QuotaEngineApiImpl::text(int key) const
{
    return getStrategyText(key, language());
}

// Returns a shared pointer, so the task stays alive for the caller even if DeleteStrategy drops it
// meanwhile. The methods below call the task after the lock is released; an unknown id gives null,
// which they turn into no action or a default result.
std::shared_ptr<PovStrategy> QuotaEngineApiImpl::find(int id) const
{
    std::lock_guard<std::mutex> lock(m_tasksLock);
    const auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- worker

void QuotaEngineApiImpl::startWorker()
{
    // A std::thread that is still joinable must not be assigned over, since that ends the program,
    // so an earlier worker is joined first.
    stopWorker();
    if (!m_ownWorker)
        return;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stop = false;
    }
    m_worker = std::thread(&QuotaEngineApiImpl::workerMain, this);
}

void QuotaEngineApiImpl::stopWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stop = true;
    }
    m_wakeCv.notify_all();
    // The join waits for a pass in progress to end. A thread cannot join itself, so Init and
    // Release must not be reached from a task's Tick on the worker.
    if (m_worker.joinable())
        m_worker.join();
}

void QuotaEngineApiImpl::StepAll()
{
    std::lock_guard<std::mutex> pass(m_passMutex);
    {
        // Only the copy is made under m_tasksLock, so tasks can be added or deleted while others
        // tick. A task deleted after the copy is still ticked in this pass and has only its
        // deleted mark to go by.
        std::lock_guard<std::mutex> lock(m_tasksLock);
        m_passTasks.assign(m_creationOrder.begin(), m_creationOrder.end());
    }
    for (const auto &task : m_passTasks)
        task->Tick();
    m_passTasks.clear();
}

void QuotaEngineApiImpl::workerMain()
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    while (!m_stop) {
        // The result is not looked at: a quote and a timeout both lead to a pass, so the tasks are
        // stepped even when no quotes come.
        m_wakeCv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop || m_quoteArrived; });
        if (m_stop)
            break;
        // Cleared before the pass, not after, so a quote that arrives during the pass leads to
        // another one.
        m_quoteArrived = false;
        lock.unlock();
        StepAll();
        // The pause that follows ends early only for a stop. A quote during it just sets
        // m_quoteArrived: one that comes 5 ms in waits the other 15 ms, and then the wait above
        // returns at once.
        lock.lock();
        // At most one pass per 20 ms, however fast the quotes come.
        m_wakeCv.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; });
    }
}

// The security key is not used: a quote for one security wakes a pass over the whole list. Quotes
// that arrive before the worker gets to them merge into one flag and one pass.
void QuotaEngineApiImpl::OnRtnMarketData(std::string)
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_quoteArrived = true;
    }
    m_wakeCv.notify_one();
}

// ---------------------------------------------------------------- set-up

void QuotaEngineApiImpl::Release()
{
    delete this;
}

// Needs a registered spi; without one it returns and changes nothing. Called again, it drops the
// existing tasks and starts the numbers at 1 again.
void QuotaEngineApiImpl::Init()
{
    if (!spi())
        return;
    stopWorker();
    {
        std::lock_guard<std::mutex> lock(m_tasksLock);
        for (const auto &task : m_creationOrder)
            task->MarkDeleted();
        m_tasks.clear();
        m_creationOrder.clear();
    }
    m_nextId.store(0);
    m_initialised = true;
    startWorker();
}

int QuotaEngineApiImpl::Reserved()
{
    return 0;
}

// The release store pairs with the acquire load in spi(), so a thread that sees the pointer also
// sees the object as it was set up before. The engine does not own the spi.
void QuotaEngineApiImpl::RegisterSpi(QuotaEngineSpi *spi)
{
    m_spi.store(spi, std::memory_order_release);
}

int QuotaEngineApiImpl::WriteLog(const char *text)
{
    const char *t = text ? text : "";
    std::fputs(t, stdout);
    std::fflush(stdout);
    if (QuotaEngineSpi *s = spi())
        s->RspText(t);
    return 0;
}

int QuotaEngineApiImpl::SetLanguage(int language)
{
    m_language.store(language == 1 ? 1 : 0);
    return 0;
}

int QuotaEngineApiImpl::GetLanguage()
{
    const int l = m_language.load();
    if (l < 0 || l > 1) {
        m_language.store(0);
        return 0;
    }
    return l;
}

void QuotaEngineApiImpl::SetApiType(int apiType)
{
    m_apiType.store(apiType);
}

std::string QuotaEngineApiImpl::GetPriceTypeName(int priceType)
{
    // The price types of a POV slice: 0 to 11 (no specified limit price).
    static const int keys[12] = {5, 10, 11, 16, 9, 12, 8, 13, 7, 14, 6, 15};
    // The table gives the text key by price type: type 2 reads keys[2], which is 11. A type
    // outside the 12 entries has an empty name.
    if (priceType < 0 || priceType > 11)
        return std::string();
    return getStrategyText(keys[priceType], GetLanguage());
}

int QuotaEngineApiImpl::GetNextStrategyID()
{
    // fetch_add returns the old value, hence the + 1: the first call after Init gives 1, and
    // concurrent calls get different ids. 0 means Init has not succeeded yet.
    return m_initialised ? m_nextId.fetch_add(1) + 1 : 0;
}

// ---------------------------------------------------------------- tasks

std::vector<MYSTRATEGYBASEAPI::MyStrategyField> QuotaEngineApiImpl::GetVecStrategy()
{
    std::vector<std::shared_ptr<PovStrategy>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_tasksLock);
        tasks = m_creationOrder;
    }
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> out;
    out.reserve(tasks.size());
    for (const auto &task : tasks)
        out.push_back(task->Record());
    return out;
}

std::vector<PovSliceField> QuotaEngineApiImpl::GetStrategySlices(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->Slices() : std::vector<PovSliceField>();
}

bool QuotaEngineApiImpl::IsStrategyExist(int strategyID)
{
    return find(strategyID) != nullptr;
}

void QuotaEngineApiImpl::StartStrategy(int strategyID)
{
    if (const auto task = find(strategyID)) {
        // Start has to come before the wake-up, or the pass could step the task while it is not
        // yet started.
        task->Start();
        OnRtnMarketData(task->SecurityKey());   // the first step need not wait for a quote
    }
}

void QuotaEngineApiImpl::SetStrategyStatus(int strategyID, int status)
{
    if (const auto task = find(strategyID))
        task->SetStatus(status);
}

bool QuotaEngineApiImpl::IsAnyStrategyActive()
{
    // Unlike the calls by id, this one keeps m_tasksLock while it asks the tasks, so Status() must
    // not lead back to a method that takes it. 1, -4 and -5 count as active.
    std::lock_guard<std::mutex> lock(m_tasksLock);
    for (const auto &task : m_creationOrder) {
        const int status = task->Status();
        if (status == 1 || status == -4 || status == -5)
            return true;
    }
    return false;
}

bool QuotaEngineApiImpl::IsStrategyEndTimePassed(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->IsEndTimePassed() : false;
}

MYSTRATEGYBASEAPI::MyStrategyField QuotaEngineApiImpl::GetOneStrategy(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->Record() : MYSTRATEGYBASEAPI::MyStrategyField{};
}

void QuotaEngineApiImpl::GetStrategySecurityID(int strategyID, char *out)
{
    const auto task = find(strategyID);
    // out needs room for 9 bytes: up to 8 characters and the closing zero. A code of 6 characters
    // puts the zero in out[6]. For an unknown id out is left as it was.
    if (!task || !out)
        return;
    const std::string &code = task->SecurityCode();
    const size_t n = std::min<size_t>(code.size(), 8);
    std::memcpy(out, code.data(), n);
    out[n] = 0;
}

char QuotaEngineApiImpl::GetStrategyDirection(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->Direction() : 0;
}

int QuotaEngineApiImpl::GetStrategyStatus(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->Status() : 0;
}

void QuotaEngineApiImpl::SetStrategyDirection(int strategyID, char direction)
{
    if (const auto task = find(strategyID))
        task->SetDirection(direction);
}

void QuotaEngineApiImpl::SetStrategyAdditional(int strategyID, bool additional)
{
    if (const auto task = find(strategyID))
        task->SetAdditional(additional);
}

void QuotaEngineApiImpl::SetStrategyText(int strategyID, const char *text)
{
    if (const auto task = find(strategyID))
        task->SetMarketTime(text ? text : "");
}

void QuotaEngineApiImpl::SetStrategyPriceTick(int strategyID, double tick)
{
    if (const auto task = find(strategyID))
        task->SetPriceTick(tick);
}

void QuotaEngineApiImpl::AddOffsetNumber(int strategyID, int sliceIndex, int64_t runNumber, int64_t volume)
{
    if (const auto task = find(strategyID))
        task->AddOffsetNumber(sliceIndex, runNumber, volume);
}

void QuotaEngineApiImpl::OnOrderSent(int strategyID, std::string fsoKey, int sliceIndex, int64_t runNumber)
{
    if (const auto task = find(strategyID))
        task->OnOrderSent(fsoKey, sliceIndex, runNumber);
}

void QuotaEngineApiImpl::OnRtnOrderCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplOrderField *order)
{
    if (const auto task = find(strategyID))
        task->OnRtnOrder(order);
}

void QuotaEngineApiImpl::OnRtnOrderStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplOrderField *order)
{
    if (const auto task = find(strategyID))
        task->OnRtnOrder(order);
}

void QuotaEngineApiImpl::OnRtnTradeCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplTradeField *trade)
{
    if (const auto task = find(strategyID))
        task->OnRtnTrade(trade);
}

void QuotaEngineApiImpl::OnRtnTradeStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplTradeField *trade)
{
    if (const auto task = find(strategyID))
        task->OnRtnTrade(trade);
}

void QuotaEngineApiImpl::OnRspOrderInsert(int strategyID, int orderRef, int volume, int errorID,
                                          const char *errorMsg)
{
    if (const auto task = find(strategyID))
        task->OnRspOrderInsert(orderRef, volume, errorID, errorMsg);
}

void QuotaEngineApiImpl::AddStrategy(int strategyID, const char *securityCode, const char *name)
{
    if (!m_initialised)
        return;
    if (find(strategyID)) {
        if (QuotaEngineSpi *s = spi())
            s->RspLogInsert(
                lanengine::format(LAN_GBK("[POV策略%d]策略号已存在，不可重复添加").c_str(), strategyID).c_str());
        return;
    }
    auto task = std::make_shared<PovStrategy>(strategyID, this);
    // The security is set before the task joins the list, so the worker never ticks a task without
    // it.
    task->SetSecurity(securityCode ? securityCode : "", name ? name : "");
    {
        std::lock_guard<std::mutex> lock(m_tasksLock);
        m_tasks.emplace(strategyID, task);
        m_creationOrder.push_back(task);
    }
    // GetNextStrategyID never hands out an id a task already has.
    raiseNextId(strategyID);
}

void QuotaEngineApiImpl::DeleteStrategy(int strategyID)
{
    std::shared_ptr<PovStrategy> task;
    {
        std::lock_guard<std::mutex> lock(m_tasksLock);
        const auto it = m_tasks.find(strategyID);
        if (it == m_tasks.end())
            return;
        // This reference keeps the task alive past the erase, so MarkDeleted can wait without
        // m_tasksLock and other lookups go on.
        task = it->second;
        m_tasks.erase(it);
        // From the back: an import drops the task it has just made.
        const auto pos = std::find(m_creationOrder.rbegin(), m_creationOrder.rend(), task);
        // A reverse iterator's base() lies one past its element, so next(pos).base() is the
        // element itself: with A, B, C and pos on C, pos.base() is end() and next(pos).base()
        // points to C.
        if (pos != m_creationOrder.rend())
            m_creationOrder.erase(std::next(pos).base());
    }
    // Waits for a step of the worker that is working on it.
    task->MarkDeleted();
}

void QuotaEngineApiImpl::DeleteAllStrategy()
{
    // The list is swapped out under the lock and the marking, which can wait for a step, is done
    // outside it. m_nextId is kept, so unlike Init this does not start the numbers over.
    std::vector<std::shared_ptr<PovStrategy>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_tasksLock);
        m_tasks.clear();
        tasks.swap(m_creationOrder);
    }
    for (const auto &task : tasks)
        task->MarkDeleted();
}

void QuotaEngineApiImpl::AddSlice(int strategyID, PovSliceField *slice)
{
    const auto task = find(strategyID);
    if (task && slice)
        task->AddSlice(*slice);
}

void QuotaEngineApiImpl::SetSlices(int strategyID, std::vector<PovSliceField> slices)
{
    if (const auto task = find(strategyID))
        task->SetSlices(std::move(slices));
}

void QuotaEngineApiImpl::RestoreStrategyDay(int strategyID, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders)
{
    if (const auto task = find(strategyID))
        task->RestoreDay(std::move(orders));
}

MYSTRATEGYBASEAPI::MyTaskRunState QuotaEngineApiImpl::GetStrategyRunState(int strategyID)
{
    const auto task = find(strategyID);
    return task ? task->RunState() : MYSTRATEGYBASEAPI::MyTaskRunState{};
}

void QuotaEngineApiImpl::RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                                            std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders)
{
    // The same RestoreDay as in RestoreStrategyDay, with the run state added. &state points to
    // this call's own parameter, so the task must not keep the pointer.
    if (const auto task = find(strategyID))
        task->RestoreDay(std::move(orders), &state);
}

void QuotaEngineApiImpl::StopStrategyAtExit(int strategyID)
{
    if (const auto task = find(strategyID))
        task->StopAtExit();
}

} // namespace MYQUOTAENGINEAPI
