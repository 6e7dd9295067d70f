// The TWAP engine object: its set-up, the strategy manager and the
// operations that reach one strategy by its id.

#include "PaceEngineApiImpl.h"

#include "TwapStrategy.h"

#include "EngineText.h"
#include "StrategyTextTable.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace MYPACEENGINEAPI {

// ---------------------------------------------------------------- launcher

TwapLauncher::~TwapLauncher()
{
    // The thread runs on this object's members, so it has to be joined before they go.
    stop();
}

// Queues a strategy whose threads the launcher thread will start. Returns false after stop or when
// no thread can be created, and nothing is queued then; PaceEngineApiImpl::launch falls back to
// the caller's own thread.
bool TwapLauncher::post(std::weak_ptr<TwapStrategy> strategy)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return false;
        if (!m_thread.joinable()) {
            try {
                // The thread is made with the first post. It blocks on the mutex held here until
                // the strategy is in the queue.
                m_thread = std::thread([this] { run(); });
            } catch (const std::system_error &) {
                return false;
            }
        }
        m_queue.push_back(std::move(strategy));
    }
    m_cv.notify_one();
    return true;
}

void TwapLauncher::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        // Launches not yet begun are discarded, so the join below waits for at most the one in
        // progress.
        m_queue.clear();
    }
    m_cv.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void TwapLauncher::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
        if (m_stopped)
            return;
        // The queue holds weak pointers, so a strategy deleted while waiting is simply skipped.
        const std::weak_ptr<TwapStrategy> next = std::move(m_queue.front());
        m_queue.pop_front();
        // LaunchThreads runs without the lock, so post and stop need not wait for it.
        lock.unlock();
        if (const auto strategy = next.lock())
            strategy->LaunchThreads();
        lock.lock();
    }
}

// ---------------------------------------------------------------- manager

TwapStrategyManager::~TwapStrategyManager()
{
    // Every strategy's threads end before the strategies go; no launch
    // starts a thread once its run is told to end.
    endAll(removeAll());
    launcher.stop();
}

void TwapStrategyManager::endAll(const std::vector<std::shared_ptr<TwapStrategy>> &strategies)
{
    // Every strategy is told to quit before the first is retired, so they wind down side by side
    // and not one after the other.
    for (const auto &s : strategies)
        s->RequestQuit();
    for (const auto &s : strategies)
        s->Retire();
}

std::shared_ptr<TwapStrategy> TwapStrategyManager::find(int id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_strategies.find(id);
    return it == m_strategies.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TwapStrategy>> TwapStrategyManager::all() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A copy, so callers can walk the strategies and call into them without holding m_lock.
    return m_creationOrder;
}

bool TwapStrategyManager::add(const std::shared_ptr<TwapStrategy> &strategy)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // emplace changes nothing when the id is taken, and the order list is then left alone too.
    // Both containers change under one lock and always hold the same strategies.
    if (!m_strategies.emplace(strategy->Id(), strategy).second)
        return false;
    m_creationOrder.push_back(strategy);
    return true;
}

std::shared_ptr<TwapStrategy> TwapStrategyManager::remove(int id)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_strategies.find(id);
    if (it == m_strategies.end())
        return nullptr;
    std::shared_ptr<TwapStrategy> s = it->second;
    m_strategies.erase(it);
    // From the back: an import drops the task it has just made.
    const auto pos = std::find(m_creationOrder.rbegin(), m_creationOrder.rend(), s);
    // A reverse iterator's base() lies one element further on, hence the next. With three
    // strategies and the last one sought, pos.base() is the end, and next(pos).base() is the third
    // element.
    if (pos != m_creationOrder.rend())
        m_creationOrder.erase(std::next(pos).base());
    return s;
}

std::vector<std::shared_ptr<TwapStrategy>> TwapStrategyManager::removeAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strategies.clear();
    std::vector<std::shared_ptr<TwapStrategy>> out;
    // Handing the strategies to the caller lets them be retired and destroyed outside m_lock.
    out.swap(m_creationOrder);
    return out;
}

// ---------------------------------------------------------------- engine object

PaceEngineApiImpl::PaceEngineApiImpl(lanengine::TickClock clock)
    : m_clock(clock ? std::move(clock) : lanengine::TickClock(lanengine::systemTicks))
{
}

PaceEngineApiImpl::~PaceEngineApiImpl() = default;

MyTwapSecInfo PaceEngineApiImpl::defaultSecInfo()
{
    // The braces zero every field not set below.
    MyTwapSecInfo info{};
    info.PriceLimitFlag = 1;
    info.PriceDigits = 3;
    info.VolumeDivisor = -1;
    info.VolumeMultiplier = -1;
    return info;
}

std::string PaceEngineApiImpl::text(int key) const
{
    return getStrategyText(key, language());
}

std::string priceTypeName(int priceType, int language)
{
    // Maps a price type from 0 to 12 to a key of the text table: type 3 uses key 16. The list and
    // the bound below have to change together; a type outside the range gives an empty string.
    static const int keys[13] = {5, 10, 11, 16, 9, 12, 8, 13, 7, 14, 6, 15, 17};
    if (priceType < 0 || priceType > 12)
        return std::string();
    return getStrategyText(keys[priceType], language);
}

std::shared_ptr<TwapStrategy> PaceEngineApiImpl::find(int id) const
{
    // There is no manager until Init has run with a callback object registered; until then every
    // id is unknown.
    return m_manager ? m_manager->find(id) : nullptr;
}

void PaceEngineApiImpl::launch(const std::shared_ptr<TwapStrategy> &strategy)
{
    // When the launcher refuses the strategy, its threads are started here, on the caller's
    // thread, so the launch is not lost.
    if (!m_manager || !m_manager->launcher.post(strategy))
        strategy->LaunchThreads();
}

// Ends released engines off their caller's thread: telling two threads per
// task to end and joining them takes long with many tasks. Its thread comes
// with the first release and is joined when the library's statics go.
class Retirement
{
public:
    static Retirement &instance()
    {
        // Made at the first use; the language guarantees a single construction even when several
        // threads release engines at once.
        static Retirement r;
        return r;
    }
    ~Retirement()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The flag does not discard the queue: run leaves only once it is empty, so the join
            // below waits until every engine handed over is deleted.
            m_stopping = true;
        }
        m_cv.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    // False when no thread could be made: the caller ends the engine itself.
    bool retire(PaceEngineApiImpl *engine)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_thread.joinable()) {
                try {
                    m_thread = std::thread([this] { run(); });
                } catch (const std::system_error &) {
                    return false;
                }
            }
            // From here the queue owns the engine, and the caller must not touch it again.
            m_queue.push_back(engine);
        }
        m_cv.notify_one();
        return true;
    }

private:
    Retirement() = default;
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Every engine handed over is ended, also at the program's end.
            if (m_queue.empty())
                return;
            PaceEngineApiImpl *engine = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            // Deleted without the lock, so other engines can be handed over while this one takes
            // its time to end.
            delete engine;
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<PaceEngineApiImpl *> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

// Ends the engine's use; the pointer is invalid for the caller afterwards. It must not be called
// from inside a callback counted by enterCallOut, because closeCallOuts would then wait for that
// very callback to return.
void PaceEngineApiImpl::Release()
{
    // No callback comes once this returns; the strategies' threads end and
    // the engine goes afterwards.
    closeCallOuts();
    if (!Retirement::instance().retire(this))
        delete this;
}

bool PaceEngineApiImpl::enterCallOut()
{
    // Counted first and tested second. The other way round, a release could see a count of zero
    // between the test and the increment and return while this thread goes on to call out. A true
    // result has to be matched by one leaveCallOut.
    m_callsOut.fetch_add(1);
    if (m_released.load()) {
        leaveCallOut();
        return false;
    }
    return true;
}

void PaceEngineApiImpl::leaveCallOut()
{
    // Only the last one out after a release has anybody to wake. The mutex keeps the notification
    // from falling between the waiter's test and its sleep.
    if (m_callsOut.fetch_sub(1) == 1 && m_released.load()) {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_gateCv.notify_all();
    }
}

void PaceEngineApiImpl::closeCallOuts()
{
    // A thread either sees the release before it calls out, or is counted
    // here and waited for.
    m_released.store(true);
    std::unique_lock<std::mutex> lock(m_gateMutex);
    m_gateCv.wait(lock, [this] { return m_callsOut.load() == 0; });
}

void PaceEngineApiImpl::Init()
{
    // RegisterSpi has to come first: without a callback object no manager is made, and the
    // strategy operations find nothing. Another call with one registered replaces the manager,
    // which ends all its strategies.
    if (spi())
        m_manager = std::make_unique<TwapStrategyManager>(this);
}

int PaceEngineApiImpl::Reserved()
{
    return 0;
}

void PaceEngineApiImpl::RegisterSpi(PaceEngineSpi *spi)
{
    // The release order makes what was written to the object before this call visible to a thread
    // that loads the pointer with acquire.
    m_spi.store(spi, std::memory_order_release);
}

int PaceEngineApiImpl::WriteLog(const char *text)
{
    // Null is treated as an empty text, both for the output and for the callback.
    const char *t = text ? text : "";
    std::fputs(t, stdout);
    std::fflush(stdout);
    if (PaceEngineSpi *s = spi())
        s->RspText(t);
    return 0;
}

int PaceEngineApiImpl::SetLanguage(int language)
{
    // Every value other than 1 becomes 0: a call with 2 selects 0.
    m_language.store(language == 1 ? 1 : 0);
    return 0;
}

int PaceEngineApiImpl::GetLanguage()
{
    const int l = m_language.load();
    if (l < 0 || l > 1) {
        m_language.store(0);
        return 0;
    }
    return l;
}

void PaceEngineApiImpl::SetApiType(int apiType)
{
    m_apiType.store(apiType);
}

std::string PaceEngineApiImpl::GetPriceTypeName(int priceType)
{
    return priceTypeName(priceType, GetLanguage());
}

int PaceEngineApiImpl::GetNextStrategyID()
{
    // The counter is raised and the new value returned, so concurrent callers get different ids.
    // Without a manager the result is 0.
    return m_manager ? m_manager->nextId.fetch_add(1) + 1 : 0;
}

std::vector<MYSTRATEGYBASEAPI::MyStrategyField> PaceEngineApiImpl::GetVecStrategy()
{
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> out;
    if (!m_manager)
        return out;
    // The records come in the order of creation. Each is taken by its own call, so the list is not
    // a picture of a single moment.
    for (const auto &s : m_manager->all())
        out.push_back(s->Record());
    return out;
}

std::vector<TwapSliceField> PaceEngineApiImpl::GetStrategySlices(int strategyID)
{
    const auto s = find(strategyID);
    return s ? s->Slices() : std::vector<TwapSliceField>();
}

bool PaceEngineApiImpl::IsStrategyExist(int strategyID)
{
    return find(strategyID) != nullptr;
}

void PaceEngineApiImpl::StartStrategy(int strategyID)
{
    // The shared pointer keeps the strategy alive for the whole call, even if another thread
    // deletes it meanwhile. An unknown id does nothing here and in the other operations that
    // forward to one strategy.
    if (const auto s = find(strategyID))
        s->Start();
}

void PaceEngineApiImpl::SetStrategyStatus(int strategyID, int status)
{
    if (const auto s = find(strategyID))
        s->SetStatus(status);
}

bool PaceEngineApiImpl::IsAnyStrategyActive()
{
    if (!m_manager)
        return false;
    for (const auto &s : m_manager->all()) {
        const int status = s->Status();
        // Two negative states count as active along with 1, so a test for a positive status would
        // miss them.
        if (status == 1 || status == -4 || status == -5)
            return true;
    }
    return false;
}

bool PaceEngineApiImpl::IsStrategyEndTimePassed(int strategyID)
{
    const auto s = find(strategyID);
    return s ? s->IsEndTimePassed() : false;
}

MYSTRATEGYBASEAPI::MyStrategyField PaceEngineApiImpl::GetOneStrategy(int strategyID)
{
    const auto s = find(strategyID);
    return s ? s->Record() : MYSTRATEGYBASEAPI::MyStrategyField{};
}

void PaceEngineApiImpl::GetStrategySecurityID(int strategyID, char *out)
{
    const auto s = find(strategyID);
    if (!s || !out)
        return;
    const std::string &code = s->SecurityCode();
    // Writes at most eight characters and a terminating zero, so the caller's buffer needs nine
    // bytes; a longer code is cut. For an unknown id the buffer is left untouched and not even
    // terminated.
    const size_t n = std::min<size_t>(code.size(), 8);
    std::memcpy(out, code.data(), n);
    out[n] = 0;
}

char PaceEngineApiImpl::GetStrategyDirection(int strategyID)
{
    const auto s = find(strategyID);
    return s ? s->Direction() : 0;
}

int PaceEngineApiImpl::GetStrategyStatus(int strategyID)
{
    const auto s = find(strategyID);
    // An unknown id also gives 0; IsStrategyExist tells whether the id is known.
    return s ? s->Status() : 0;
}

void PaceEngineApiImpl::SetStrategyDirection(int strategyID, char direction)
{
    if (const auto s = find(strategyID))
        s->SetDirection(direction);
}

void PaceEngineApiImpl::SetStrategyAdditional(int strategyID, bool additional)
{
    if (const auto s = find(strategyID))
        s->SetAdditional(additional);
}

void PaceEngineApiImpl::SetStrategyText(int strategyID, const char *text)
{
    if (const auto s = find(strategyID))
        s->SetMarketTime(text ? text : "");
}

void PaceEngineApiImpl::SetStrategyPriceTick(int strategyID, double tick)
{
    if (const auto s = find(strategyID))
        s->SetPriceTick(tick);
}

void PaceEngineApiImpl::AddOffsetNumber(int strategyID, int, int64_t, int64_t volume)
{
    // Only the volume is used; the two unnamed parameters are ignored.
    if (const auto s = find(strategyID))
        s->AddOffsetNumber(volume);
}

void PaceEngineApiImpl::OnOrderSent(int strategyID, std::string fsoKey, int sliceIndex, int64_t runNumber)
{
    if (const auto s = find(strategyID))
        s->OnOrderSent(fsoKey, sliceIndex, runNumber);
}

void PaceEngineApiImpl::OnRtnOrderCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplOrderField *order)
{
    if (const auto s = find(strategyID))
        s->OnRtnOrder(order);
}

void PaceEngineApiImpl::OnRtnOrderStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplOrderField *order)
{
    if (const auto s = find(strategyID))
        s->OnRtnOrder(order);
}

void PaceEngineApiImpl::OnRtnTradeCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplTradeField *trade)
{
    if (const auto s = find(strategyID))
        s->OnRtnTrade(trade);
}

void PaceEngineApiImpl::OnRtnTradeStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplTradeField *trade)
{
    if (const auto s = find(strategyID))
        s->OnRtnTrade(trade);
}

void PaceEngineApiImpl::OnRspOrderInsert(int strategyID, int orderRef, int volume, int errorID, const char *errorMsg)
{
    if (const auto s = find(strategyID))
        s->OnRspOrderInsert(orderRef, volume, errorID, errorMsg);
}

void PaceEngineApiImpl::AddStrategy(int strategyID, const char *securityCode, const char *name)
{
    if (!m_manager)
        return;
    if (m_manager->find(strategyID)) {
        // One id names one task: a second task under it could no longer be
        // stopped by its id.
        if (PaceEngineSpi *s = spi())
            s->RspLogInsert(lanengine::format(LAN_GBK("[TWAP策略%d]策略号已存在，不可重复添加").c_str(), strategyID)
                                .c_str());
        return;
    }
    auto strategy = std::make_shared<TwapStrategy>(strategyID, this);
    // Set before the strategy is added, so no other thread can find it while its security is still
    // missing.
    strategy->SetSecurity(securityCode ? securityCode : "", name ? name : "");
    m_manager->add(strategy);
}

void PaceEngineApiImpl::DeleteStrategy(int strategyID)
{
    if (!m_manager)
        return;
    // Taken out first and retired afterwards, outside the manager's lock: from then on the id
    // finds nothing, and other strategies stay reachable while this one ends.
    if (const auto s = m_manager->remove(strategyID))
        s->Retire();
}

void PaceEngineApiImpl::DeleteAllStrategy()
{
    if (!m_manager)
        return;
    TwapStrategyManager::endAll(m_manager->removeAll());
}

void PaceEngineApiImpl::AddSlice(int strategyID, TwapSliceField *slice)
{
    const auto s = find(strategyID);
    if (!s || !slice)
        return;
    // Raises both values to at least 3 in the caller's own structure, so the caller sees the
    // change: an OrderInterval of 1 comes back as 3, and 10 stays 10. The strategy receives a copy
    // of the corrected slice.
    slice->OrderInterval = std::max(slice->OrderInterval, 3);
    slice->CancelSeconds = std::max(slice->CancelSeconds, 3);
    s->AddSlice(*slice);
}

void PaceEngineApiImpl::SetSlices(int strategyID, std::vector<TwapSliceField> slices)
{
    if (const auto s = find(strategyID))
        s->SetSlices(std::move(slices));
}

void PaceEngineApiImpl::RestoreStrategyDay(int strategyID, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders)
{
    if (const auto s = find(strategyID))
        s->RestoreDay(std::move(orders));
}

MYSTRATEGYBASEAPI::MyTaskRunState PaceEngineApiImpl::GetStrategyRunState(int strategyID)
{
    const auto s = find(strategyID);
    return s ? s->RunState() : MYSTRATEGYBASEAPI::MyTaskRunState{};
}

void PaceEngineApiImpl::RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                                           std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders)
{
    if (const auto s = find(strategyID))
        s->RestoreDay(std::move(orders), &state);
}

void PaceEngineApiImpl::StopStrategyAtExit(int strategyID)
{
    if (const auto s = find(strategyID))
        s->StopAtExit();
}

} // namespace MYPACEENGINEAPI
