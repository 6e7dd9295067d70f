/*
 * Holds the tasks in a map by id and in a list by creation order, and turns calls that name an id
 * into calls on one PovStrategy. A caller registers a spi, calls Init, then adds and starts tasks;
 * without the spi Init does nothing, and without Init no task is added. Quote calls and a timer
 * wake the worker, which runs StepAll over a snapshot of the list. Three mutexes divide the shared
 * state: one for the tasks, one for the pass and one for the wake-up flags.
 */
#pragma once
// The POV engine object: its tasks and the one worker thread that steps
// every running task on each level-1 update of the account and at least
// every 100 ms.

#include "QuotaEngineApi.h"

#include "EngineTicks.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace MYQUOTAENGINEAPI {

class PovStrategy;

class QuotaEngineApiImpl final : public QuotaEngineApi
{
public:
    // Without its own worker (tests), StepAll is the only step.
    explicit QuotaEngineApiImpl(lanengine::TickClock clock = lanengine::systemTicks, bool ownWorker = true);
    virtual ~QuotaEngineApiImpl();

    void Release() override;
    void Init() override;
    int Reserved() override;
    void RegisterSpi(QuotaEngineSpi *spi) override;
    int WriteLog(const char *text) override;
    int SetLanguage(int language) override;
    int GetLanguage() override;
    void SetApiType(int apiType) override;
    std::string GetPriceTypeName(int priceType) override;
    int GetNextStrategyID() override;
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() override;
    std::vector<PovSliceField> GetStrategySlices(int strategyID) override;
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
    void AddSlice(int strategyID, PovSliceField *slice) override;
    void SetSlices(int strategyID, std::vector<PovSliceField> slices) override;
    void OnRtnMarketData(std::string securityKey) override;
    void RestoreStrategyDay(int strategyID, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override;
    MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int strategyID) override;
    void RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                            std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override;
    void StopStrategyAtExit(int strategyID) override;

    // For the tasks.
    QuotaEngineSpi *spi() const { return m_spi.load(std::memory_order_acquire); }
    // Relaxed loads are enough, as the language and the api type are single values that no other
    // data here depends on.
    int language() const { return m_language.load(std::memory_order_relaxed); }
    int apiType() const { return m_apiType.load(std::memory_order_relaxed); }
    int64_t now() const { return m_clock(); }
    std::string text(int key) const;
    static MyPovSecInfo defaultSecInfo();

    // One pass of the worker over the running tasks (tests step it by hand).
    void StepAll();

    // The task-line import's steps (Engines/common/EngineImport.h).
    void reportImportError(const std::string &message, std::string *errors);
    void raiseNextId(int id);
    bool parseSliceFields(int strategyID, const std::vector<std::string> &fields, int lineNo,
                          std::string *errors);

private:
    std::shared_ptr<PovStrategy> find(int id) const;
    void startWorker();
    void stopWorker();
    void workerMain();

    const lanengine::TickClock m_clock;
    const bool m_ownWorker;
    std::atomic<QuotaEngineSpi *> m_spi{nullptr};
    std::atomic<int> m_language{0};
    std::atomic<int> m_apiType{1};

    // Set by a successful Init and not cleared again. Until then GetNextStrategyID returns 0 and
    // AddStrategy does nothing.
    bool m_initialised = false;
    // The last id handed out, so the next one is this plus 1. Init sets it back to 0.
    std::atomic<int> m_nextId{0};
    // Guards m_tasks and m_creationOrder, which hold the same tasks and must change together. It
    // is mutable because find() is const.
    mutable std::mutex m_tasksLock;
    std::map<int, std::shared_ptr<PovStrategy>> m_tasks;
    std::vector<std::shared_ptr<PovStrategy>> m_creationOrder;
    // Held for a whole pass, ticks included, so passes never overlap. StepAll takes it before
    // m_tasksLock; taking the two the other way round could deadlock.
    std::mutex m_passMutex;
    std::vector<std::shared_ptr<PovStrategy>> m_passTasks;   // reused snapshot of one pass

    // Guards m_stop and m_quoteArrived. Both are set under it, so the worker cannot test them,
    // miss a change and then sleep through the notify.
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCv;
    bool m_stop = false;
    bool m_quoteArrived = false;
    // Joinable only from startWorker to stopWorker. Destroying a joinable std::thread ends the
    // program, so the engine's destructor has to stop it first.
    std::thread m_worker;
};

} // namespace MYQUOTAENGINEAPI
