#pragma once
// The multi-algorithm engine: a store of main tasks (one security each)
// that, once triggered with a quote, run their basic split in the basic
// split engine (bound by the absolute path the callback answers for type 0).
// Every sub-engine call and every order, cancel and log post runs on the
// engine's own thread, in the order the caller's operations arrived; the
// task store is guarded by one lock, so the caller may read it from any
// thread.

#include "HubEngineApi.h"
#include "SliceEngineApi.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace hub {

using namespace MYHUBENGINEAPI;

class Engine final : public HubEngineApi, private MYSLICEENGINEAPI::SliceEngineSpi
{
public:
    Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    void Release() override;
    void Init() override;
    int Reserved1() override { return 0; }
    void RegisterSpi(HubEngineSpi *spi) override { m_spi = spi; }
    void WriteLog(const char *text) override;
    void SetApiType(int apiType) override { m_apiType = apiType; }
    int GetNextMainTaskID() override;
    int GetNextSubTaskID() override;
    int AddMainTask(const MultiAlgoMainTaskField &task, const std::vector<MultiAlgoSubTaskField> &subTasks) override;
    int ModifyMainTask(int mainTaskID, const MultiAlgoParamVariant &param) override;
    int StartMainTasks(const std::vector<int> &mainTaskIDs) override;
    int StartExecution(int mainTaskID, const MYSTRATEGYBASEAPI::MyMarketDataField *quote) override;
    int PauseMainTasks(const std::vector<int> &mainTaskIDs) override;
    void OnOrderSent(MultiAlgoOrderField *order) override;
    void OnRtnOrder(MultiAlgoOrderField *order) override;
    void OnRtnTrade(MultiAlgoTradeField *trade) override;
    int DeleteMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool GetOneMainTask(int mainTaskID, MultiAlgoMainTaskField *task) override;
    void OnTDDataCleared(bool newDay) override;
    void OnUpdateAllSecurity() override;

    // For the tests: runs everything queued so far.
    void drain();
    bool hasSliceEngine() const { return m_slice != nullptr; }

private:
    ~Engine();

    struct Task
    {
        MultiAlgoMainTaskField main;
        MultiAlgoSubTaskField sub;
        int sliceTaskID = 0;
        bool hasQuote = false;
        MYSTRATEGYBASEAPI::MyMarketDataField quote{};
    };
    // Where an engine order came from.
    struct OrderLink
    {
        int mainTaskID = 0;
        int sliceTaskID = 0;
        int sliceOrderNo = 0;
    };

    // The basic split engine's side.
    bool BasicSplitGetSecurityInfo(const std::string &securityKey,
                                   MYSLICEENGINEAPI::MyBasicSplitSecInfo *info) override;
    void BasicSplitRtnTaskAdded(int) override {}
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspPostMessage(int type, void *data) override;

    void bindSliceEngine();
    void post(std::function<void()> job);
    void runSync(std::function<void()> job);
    void workerLoop();
    void stopWorker();

    // On the worker, under m_mutex.
    void log(int mainTaskID, const std::string &text);
    void changed(int mainTaskID);
    // Gives the task its sub-engine task, once.
    void bind(Task &task);
    void execute(Task &task);
    void pause(Task &task);
    MYSLICEENGINEAPI::BasicSplitParamField sliceParam(const Task &task) const;

    HubEngineSpi *m_spi = nullptr;
    int m_apiType = -1;
    void *m_library = nullptr;
    MYSLICEENGINEAPI::SliceEngineApi *m_slice = nullptr;

    std::mutex m_nextMutex;
    int m_nextMainTaskID = 0;
    int m_nextSubTaskID = 0;

    mutable std::mutex m_mutex;   // everything below
    std::map<int, Task> m_tasks;
    std::map<int, int> m_sliceToMain;
    std::map<int, OrderLink> m_orders;          // by EngineOrderNo
    std::map<std::string, int> m_orderKeys;     // FSO key -> EngineOrderNo
    int m_nextOrderNo = 0;
    int m_currentMainTaskID = 0;                // whose sub-engine call is running

    std::mutex m_queueMutex;
    std::condition_variable m_queueCv;
    std::deque<std::function<void()>> m_queue;
    bool m_stop = false;
    bool m_busy = false;
    std::thread m_worker;
};

} // namespace hub
