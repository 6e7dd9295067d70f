#pragma once
// The compound-condition engine: main tasks of sub tasks (one per security),
// each watching its security's quotes, figures and indicators against a
// condition set and an expression, and asking for an order when the
// expression becomes true inside the monitoring window.
//
// Threads: the operations of ComboEngineApi run on the caller's thread; the
// engine's own worker thread evaluates quotes and moves tasks through their
// monitoring window. The tasks are guarded by one mutex, held for one
// security's sub tasks at a time; quotes are handed over through an inbox
// of their own, so that the caller never waits for an evaluation. Callbacks
// to the terminal are made without holding either. An order record, once
// posted, is read again only inside OnRtnCCOrder and DeleteMainTasks, on the
// thread that owns it.

#include "ComboEngineApi.h"
#include "Conditions.h"
#include "Expression.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace combo {

// Time as 100-ns units since 1970-01-01 00:00:00 UTC.
using Clock = std::function<int64_t()>;

class Engine final : public MYCOMBOENGINEAPI::ComboEngineApi
{
public:
    Engine();
    ~Engine();

    // Before Init: the time source and how often the worker looks at the
    // monitoring windows.
    void setClock(Clock clock);
    void setTickMilliseconds(int ms);
    // Runs the window and evaluation work of the worker once, on the calling
    // thread (for tests with a stopped clock).
    void runOnce();

    void Release() override;
    void Init() override;
    int WriteLog(const char *text) override;
    void RegisterSpi(MYCOMBOENGINEAPI::ComboEngineSpi *spi) override;
    int GetLanguage() override;
    int SetLanguage(int language) override;
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
    void OnTDDataCleared(bool newTradingDay) override;
    void OnUpdateAllSecurity() override;
    int GetNextMainTaskID() override;
    int GetNextSubTaskID() override;
    bool CheckExpression(std::string expression, std::list<std::string> numbers,
                         MYCOMBOENGINEAPI::CompCondExpressionErrorField *error, bool reserved) override;
    void AddMainTasks(const std::vector<MYCOMBOENGINEAPI::CombCondTaskField> &tasks) override;
    bool StartMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool PauseMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool StopMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool DeleteMainTasks(const std::vector<int> &mainTaskIDs) override;
    std::vector<MYCOMBOENGINEAPI::CombCondTaskField> GetVecMainTask() override;
    MYCOMBOENGINEAPI::CombCondTaskField GetOneMainTask(int mainTaskID) override;
    std::vector<MYCOMBOENGINEAPI::CombCondSubTaskField> GetVecAllSubTask() override;
    std::vector<std::pair<std::string, std::string>> GetDisplayRTValue(int mainTaskID, int subTaskID) override;
    void OnRtnMarketData(std::string securityKey) override;
    void OnRtnFundsFlowMarketData(std::string securityKey) override;
    void OnRtnIndexMA(const MYCOMBOENGINEAPI::CompCondIndexMAField &field, int pubID, bool isLast) override;
    void OnRtnIndexMACD(const MYCOMBOENGINEAPI::CompCondIndexMACDField &field, int pubID, bool isLast) override;
    void OnRtnIndexKDJ(const MYCOMBOENGINEAPI::CompCondIndexKDJField &field, int pubID, bool isLast) override;
    void OnRtnCCOrder(int mainTaskID, int subTaskID) override;

private:
    struct SubRuntime
    {
        std::vector<ConditionState> states;
        std::vector<ConditionResult> results;
        std::vector<bool> met;   // of the last evaluation
        bool expressionMet = false;
        std::string quoteTime;
        std::vector<MYCOMBOENGINEAPI::CompCondOrderField *> orders;
        int key = -1;            // its security's number
        bool live = false;       // counted among the security's watchers
    };
    struct Task
    {
        MYCOMBOENGINEAPI::CombCondTaskField rec;
        std::unique_ptr<Expression> expression;
        std::vector<SubRuntime> subs;   // parallel to rec.SubTasks
        bool holdsData = false;         // its indicators and figures are subscribed
    };
    // What a pass decided, carried out once the mutex is let go.
    struct Actions
    {
        std::vector<std::pair<int, uint64_t>> posts;
        std::vector<std::string> logs;
        std::set<int> mainChanged;
        std::map<int, std::unordered_set<int>> subChanged;
        std::map<std::string, MYCOMBOENGINEAPI::CompCondSubIndexSet> subscribe;
        std::map<std::string, MYCOMBOENGINEAPI::CompCondSubIndexSet> unsubscribe;
        std::map<std::string, MYCOMBOENGINEAPI::CompCondRealTimeIndicator> additional;
        bool deleted = false;
    };
    // What the worker fetched for one security before a pass.
    struct Snapshot
    {
        bool hasQuote = false;
        MIRULEV1API::CMIRUMkplMarketDataField quote{};
        bool hasInfo = false;
        MYCOMBOENGINEAPI::MyCompCondSecInfo info{};
        Figures figures;
    };

    // A sub task on a security, in the security's list of them.
    struct Watcher
    {
        Task *task;
        size_t sub;
    };
    // Per security in the inbox: whether a running sub task watches it and
    // whether it waits for the worker.
    struct KeySlot
    {
        bool watched = false;
        bool pending = false;
    };

    void workerLoop();
    void evaluatePending(std::vector<int> &batch);
    void evaluateKey(int key);
    void tick();
    void perform(Actions &a);

    // With the mutex held.
    void advanceLocked(Task &t, int64_t now, Actions &a);
    void acquireDataLocked(Task &t, Actions &a);
    void releaseDataLocked(Task &t, Actions &a);
    bool dataReadyLocked(const Task &t) const;
    void fireLocked(Task &t, size_t sub, const Snapshot &s, Actions &a);
    void refreshMainStatusLocked(Task &t, Actions &a);
    void cancelWorkingLocked(Task &t, size_t sub, Actions &a, const std::string &why);   // why: GBK
    void logLocked(Actions &a, const std::string &text);
    void indexResultLocked(const MYCOMBOENGINEAPI::CompCondIndexHeadField &head, const IndexValue &v);
    // The number of a security, made on first use.
    int keyLocked(const std::string &key);
    void watchLocked(Task &t);
    void unwatchLocked(Task &t);
    // Brings the security watch counts up to the statuses of the tasks the
    // pass changed.
    void settleLocked(const Actions &a);
    void refreshLiveLocked(Task &t);
    void markLocked(int key);
    std::string timeText(int64_t t) const;
    int64_t now() const;

    static const IndexValue *lookupIndex(const void *ctx, const MYCOMBOENGINEAPI::CompCondSubIndexField &f);

    mutable std::mutex m_mutex;
    std::atomic<MYCOMBOENGINEAPI::ComboEngineSpi *> m_spi{nullptr};
    Clock m_clock;
    std::atomic<int> m_tickMs{200};
    int m_language = 0;
    std::thread m_worker;
    int m_nextMainID = 0;
    int m_nextSubID = 0;
    std::map<int, Task> m_tasks;
    // Per security number: its name, the sub tasks on it (by main task id)
    // and how many of them monitor now.
    std::vector<std::string> m_keyNames;
    std::vector<std::vector<Watcher>> m_watchers;
    std::vector<int> m_liveCount;

    // The inbox, behind its own lock (taken after m_mutex, never before it).
    std::mutex m_inboxMutex;
    std::condition_variable m_wake;
    std::unordered_map<std::string, int> m_keyIds;
    std::vector<KeySlot> m_keySlots;
    std::vector<int> m_pending;   // securities to evaluate, in the order they came
    bool m_stop = false;
    // Security key -> indicator -> latest value.
    std::map<std::string, std::map<MYCOMBOENGINEAPI::CompCondSubIndexField, IndexValue>> m_indexValues;
    // Security key -> indicator -> number of running tasks that need it.
    std::map<std::string, std::map<MYCOMBOENGINEAPI::CompCondSubIndexField, int>> m_indexRefs;
    // Security key -> figures -> number of running tasks that need them.
    std::map<std::string, std::map<MYCOMBOENGINEAPI::CompCondRealTimeIndicator, int>> m_figureRefs;
    // Orders of deleted tasks not yet reported sent; cancelled when they are.
    std::vector<MYCOMBOENGINEAPI::CompCondOrderField *> m_orphans;
    int64_t m_lastAdditionalQuery = 0;
};

} // namespace combo
