#pragma once
// The TWAP engine object and its strategy manager.

#include "PaceEngineApi.h"

#include "EngineTicks.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace MYPACEENGINEAPI {

class TwapStrategy;
class PaceEngineApiImpl;

// Creates the threads of started strategies on a thread of its own, in the
// order of the starts, so that starting many tasks does not hold the caller.
// Its thread comes with the first start.
class TwapLauncher
{
public:
    TwapLauncher() = default;
    ~TwapLauncher();
    TwapLauncher(const TwapLauncher &) = delete;
    TwapLauncher &operator=(const TwapLauncher &) = delete;

    // False when the launcher has no thread (none could be made, or it was
    // stopped): the caller launches itself.
    bool post(std::weak_ptr<TwapStrategy> strategy);
    // Finishes the launch under way and drops the others; joins the thread.
    void stop();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::weak_ptr<TwapStrategy>> m_queue;
    bool m_stopped = false;
    std::thread m_thread;
};

// The strategies of one engine object. The map and the list change on the
// caller's thread only; the lock lets the order worker's lookups (OnOrderSent,
// AddOffsetNumber) run beside them. Strategies are shared so that a lookup
// keeps its strategy alive while it works on it.
class TwapStrategyManager
{
public:
    explicit TwapStrategyManager(PaceEngineApiImpl *api) : api(api) {}
    ~TwapStrategyManager();

    // Ends the runs of the strategies and waits for their threads: every
    // run is told first, so that the threads wind down side by side.
    static void endAll(const std::vector<std::shared_ptr<TwapStrategy>> &strategies);

    std::shared_ptr<TwapStrategy> find(int id) const;
    std::vector<std::shared_ptr<TwapStrategy>> all() const;
    // False (nothing changed) when the id is taken.
    bool add(const std::shared_ptr<TwapStrategy> &strategy);
    std::shared_ptr<TwapStrategy> remove(int id);
    std::vector<std::shared_ptr<TwapStrategy>> removeAll();

    PaceEngineApiImpl *const api;
    std::atomic<int> nextId{0};
    TwapLauncher launcher;

private:
    mutable std::mutex m_lock;
    std::map<int, std::shared_ptr<TwapStrategy>> m_strategies;
    std::vector<std::shared_ptr<TwapStrategy>> m_creationOrder;
};

class PaceEngineApiImpl final : public PaceEngineApi
{
public:
    explicit PaceEngineApiImpl(lanengine::TickClock clock = lanengine::systemTicks);
    virtual ~PaceEngineApiImpl();

    void Release() override;
    void Init() override;
    int Reserved() override;
    void RegisterSpi(PaceEngineSpi *spi) override;
    int WriteLog(const char *text) override;
    int SetLanguage(int language) override;
    int GetLanguage() override;
    void SetApiType(int apiType) override;
    std::string GetPriceTypeName(int priceType) override;
    int GetNextStrategyID() override;
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() override;
    std::vector<TwapSliceField> GetStrategySlices(int strategyID) override;
    bool IsStrategyExist(int strategyID) override;
    void StartStrategy(int strategyID) override;
    void SetStrategyStatus(int strategyID, int status) override;
    bool IsAnyStrategyActive() override;
    bool IsStrategyEndTimePassed(int strategyID) override;
    MYSTRATEGYBASEAPI::MyStrategyField GetOneStrategy(int strategyID) override;
    void GetStrategySecurityID(int strategyID, char *out) override;
    char GetStrategyDirection(int strategyID) override;
    int GetStrategyStatus(int strategyID) override;
    void SetStrategyDirection(int strategyID, char direction) override;
    void SetStrategyAdditional(int strategyID, bool additional) override;
    void SetStrategyText(int strategyID, const char *text) override;
    void SetStrategyPriceTick(int strategyID, double tick) override;
    void AddOffsetNumber(int strategyID, int sliceIndex, int64_t runNumber, int64_t volume) override;
    void OnOrderSent(int strategyID, std::string fsoKey, int sliceIndex, int64_t runNumber) override;
    void OnRtnOrderCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplOrderField *order) override;
    void OnRtnOrderStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplOrderField *order) override;
    void OnRtnTradeCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplTradeField *trade) override;
    void OnRtnTradeStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplTradeField *trade) override;
    void OnRspOrderInsert(int strategyID, int orderRef, int volume, int errorID, const char *errorMsg) override;
    bool ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                            std::string *errors) override;
    void AddStrategy(int strategyID, const char *securityCode, const char *name) override;
    void DeleteStrategy(int strategyID) override;
    void DeleteAllStrategy() override;
    void AddSlice(int strategyID, TwapSliceField *slice) override;
    void SetSlices(int strategyID, std::vector<TwapSliceField> slices) override;
    TwapSliceCalcResultField CalcSliceParam(TwapSliceCalcParamField &param) override;
    int CalcEffectiveSeconds(int64_t &start, int64_t &end) override;
    void RestoreStrategyDay(int strategyID, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override;
    MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int strategyID) override;
    void RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                            std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override;
    void StopStrategyAtExit(int strategyID) override;

    // For the strategies.
    PaceEngineSpi *spi() const { return m_spi.load(std::memory_order_acquire); }
    int language() const { return m_language.load(std::memory_order_relaxed); }
    int apiType() const { return m_apiType.load(std::memory_order_relaxed); }
    int64_t now() const { return m_clock(); }
    // The message of a table key in the engine's language.
    std::string text(int key) const;

    // The security data record with the engine's defaults.
    static MyTwapSecInfo defaultSecInfo();

    // The strategy of an id, or null (tests step strategies through it).
    std::shared_ptr<TwapStrategy> find(int id) const;
    // Has the threads of a started run created off the caller's thread.
    void launch(const std::shared_ptr<TwapStrategy> &strategy);

    // A strategy thread calls the callback object or reads the clock only
    // between these two; enterCallOut is false once the engine is released.
    bool enterCallOut();
    void leaveCallOut();

    // The task-line import's steps (Engines/common/EngineImport.h).
    void reportImportError(const std::string &message, std::string *errors);
    void raiseNextId(int id);
    bool parseSliceFields(int strategyID, const std::vector<std::string> &fields, int lineNo,
                          std::string *errors);

private:
    // Lets no strategy thread call out any more and waits for the calls
    // under way.
    void closeCallOuts();

    const lanengine::TickClock m_clock;
    std::atomic<PaceEngineSpi *> m_spi{nullptr};
    std::atomic<int> m_language{0};
    std::atomic<int> m_apiType{1};
    // The strategies' threads use these until the manager has joined them:
    // declared before it, so they go after it.
    std::atomic<int> m_callsOut{0};
    std::atomic<bool> m_released{false};
    std::mutex m_gateMutex;
    std::condition_variable m_gateCv;
    std::unique_ptr<TwapStrategyManager> m_manager;
};

// Texts of price types 0..12 in a language; empty for other values.
std::string priceTypeName(int priceType, int language);

} // namespace MYPACEENGINEAPI
