/*
 * Forwards the scheduled-order interface to one MyClockEngineManager, which holds the task logic;
 * this layer adds only the null checks, the language and account type settings and the two ID
 * counters. The manager exists once Init has run with a callback registered. Until then task calls
 * do nothing, queries return empty values and calls that report success return false. The plain C
 * functions at the end lead to the same static factory and version text.
 */
#include "ClockEngineApiImpl.h"

namespace MYCLOCKENGINEAPI {

ClockEngineApi *ClockEngineApi::CreateScheduledOrderApi()
{
    return new ClockEngineApiImpl();
}

const char *ClockEngineApi::GetApiVersion()
{
    return "SchedOrdApi_v1.0.0_20240109";
}

ClockEngineApiImpl::ClockEngineApiImpl(lanengine::TickClock clock) : m_clock(std::move(clock)) {}

ClockEngineApiImpl::~ClockEngineApiImpl() = default;

void ClockEngineApiImpl::Init()
{
    // Without a callback this leaves the engine as it was. A repeated call with one builds a fresh
    // manager and destroys the previous one, while the ID counters run on.
    if (m_spi)
        m_manager = std::make_unique<MyClockEngineManager>(*m_spi, m_clock);
}

void ClockEngineApiImpl::SetLanguage(int language)
{
    // Anything but 1 falls back to 0, so 2 or -1 is stored as 0.
    m_language = language == 1 ? 1 : 0;
}

int ClockEngineApiImpl::GetLanguage()
{
    if (m_language != 0 && m_language != 1)
        m_language = 0;
    return m_language;
}

void ClockEngineApiImpl::SetApiType(int apiType)
{
    m_apiType = apiType;
}

void ClockEngineApiImpl::OnTDDataCleared(bool newDay)
{
    // With newDay false the call leaves the manager untouched.
    if (m_manager && newDay)
        m_manager->clearTradingDay();
}

void ClockEngineApiImpl::OnUpdateAllSecurity()
{
    if (m_manager)
        m_manager->refreshSecurities();
}

int ClockEngineApiImpl::GetNextMainTaskID()
{
    // Incremented before it is returned, so the first ID is 1 and 0 can stand apart from those
    // handed out. It works before Init too.
    return ++m_mainTaskID;
}

int ClockEngineApiImpl::GetNextSubTaskID()
{
    return ++m_subTaskID;
}

void ClockEngineApiImpl::AddMainTask(const std::vector<SchedOrdTaskField> &tasks)
{
    if (m_manager)
        m_manager->addMainTasks(tasks);
}

bool ClockEngineApiImpl::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    return m_manager && m_manager->startMainTasks(mainTaskIDs);
}

void ClockEngineApiImpl::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (m_manager)
        m_manager->changeState(mainTaskIDs, '3', '5');
}

void ClockEngineApiImpl::StopMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (m_manager)
        m_manager->changeState(mainTaskIDs, '5', '6');
}

void ClockEngineApiImpl::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (m_manager)
        m_manager->deleteMainTasks(mainTaskIDs);
}

bool ClockEngineApiImpl::ModifySubTask(const SchedOrdSubTaskField &subTask)
{
    return m_manager && m_manager->modifySubTask(subTask);
}

std::vector<SchedOrdTaskField> ClockEngineApiImpl::GetVecMainTask()
{
    return m_manager ? m_manager->mainTasks() : std::vector<SchedOrdTaskField>();
}

SchedOrdTaskField ClockEngineApiImpl::GetOneMainTask(int mainTaskID)
{
    return m_manager ? m_manager->mainTask(mainTaskID) : SchedOrdTaskField();
}

std::vector<SchedOrdSubTaskField> ClockEngineApiImpl::GetVecAllSubTask()
{
    return m_manager ? m_manager->allSubTasks() : std::vector<SchedOrdSubTaskField>();
}

void ClockEngineApiImpl::OnRtnMarketData(std::string)
{
}

void ClockEngineApiImpl::OnRtnOrder(const SchedOrdOrderField *order)
{
    if (m_manager && order)
        m_manager->onRtnOrder(*order);
}

void ClockEngineApiImpl::CheckTimeTrigger()
{
    if (m_manager)
        m_manager->checkTimeTrigger();
}

bool ClockEngineApiImpl::ConfirmOrderInsert(SchedOrdOrderField *order)
{
    // False has two sources: the manager refused the order, or there was no manager or no order to
    // ask about. The order of the tests keeps a null pointer from being dereferenced.
    return m_manager && order && m_manager->confirmOrderInsert(*order);
}

void ClockEngineApiImpl::ReleaseOrder(const SchedOrdOrderField *order)
{
    if (m_manager && order)
        m_manager->releaseOrder(order);
}

} // namespace MYCLOCKENGINEAPI

MYCLOCKENGINEAPI::ClockEngineApi *CreateScheduledOrderApi()
{
    return MYCLOCKENGINEAPI::ClockEngineApi::CreateScheduledOrderApi();
}

const char *GetScheduledOrderApiVersion()
{
    return MYCLOCKENGINEAPI::ClockEngineApi::GetApiVersion();
}
