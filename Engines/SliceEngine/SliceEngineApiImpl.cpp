/*
 * Forwards engine calls to the task manager that Init builds once m_spi is set. Until then lookups
 * give null, StartTask gives false, the next id is 0 and the other calls do nothing. Calls for one
 * task go through find, so an unknown id is ignored in the same way as a missing manager.
 */
#include "SliceEngineApiImpl.h"

namespace MYSLICEENGINEAPI {

SliceEngineApi *SliceEngineApi::CreateBasicSplitApi()
{
    return new SliceEngineApiImpl();
}

const char *SliceEngineApi::GetApiVersion()
{
    return "BasicSplitApi_v1.0.0_20250814";
}

SliceEngineApiImpl::SliceEngineApiImpl(lanengine::TickClock clock) : m_clock(std::move(clock)) {}

SliceEngineApiImpl::~SliceEngineApiImpl() = default;

void SliceEngineApiImpl::Init()
{
    // A further call builds a new manager in place of the old one, which drops the tasks and
    // restarts the id counters at 0.
    if (m_spi)
        m_manager = std::make_shared<MySliceEngineManager>(*m_spi, m_clock);
}

void SliceEngineApiImpl::SetApiType(int apiType)
{
    m_apiType = apiType;
}

MySliceEngine *SliceEngineApiImpl::find(int taskID) const
{
    return m_manager ? m_manager->find(taskID) : nullptr;
}

const BasicSplitTaskField *SliceEngineApiImpl::task(int taskID) const
{
    const MySliceEngine *t = find(taskID);
    // The pointer leads into the task's own record, so it ends with the task.
    return t ? &t->record() : nullptr;
}

int SliceEngineApiImpl::GetNextTaskID()
{
    // The counter is raised before it is returned, so the first id is 1 and 0 can only mean that
    // no manager exists.
    return m_manager ? m_manager->nextTaskID() : 0;
}

void SliceEngineApiImpl::AddTask(const BasicSplitTaskField *task)
{
    if (m_manager && task)
        m_manager->addTask(*task);
}

void SliceEngineApiImpl::DeleteTask(int taskID)
{
    if (m_manager)
        m_manager->deleteTask(taskID);
}

void SliceEngineApiImpl::SetTaskExtra(int taskID, const BasicSplitParamField *param)
{
    if (MySliceEngine *t = find(taskID); t && param)
        t->setParam(*param);
}

bool SliceEngineApiImpl::IsTaskExist(int taskID)
{
    return find(taskID) != nullptr;
}

bool SliceEngineApiImpl::StartTask(int taskID, const MyMarketDataField *triggerQuote)
{
    MySliceEngine *t = find(taskID);
    return t && t->start(triggerQuote);
}

void SliceEngineApiImpl::StopTask(int taskID)
{
    if (MySliceEngine *t = find(taskID))
        t->stop();
}

void SliceEngineApiImpl::OnOrderSent(int taskID, int orderNo, const BasicSplitOrderSentField *sent)
{
    if (MySliceEngine *t = find(taskID); t && sent)
        t->onOrderSent(orderNo, *sent);
}

void SliceEngineApiImpl::OnRtnOrder(int taskID, const std::string &orderKey, const BasicSplitOrderRtnField *rtn)
{
    if (MySliceEngine *t = find(taskID); t && rtn)
        t->onRtnOrder(orderKey, *rtn);
}

void SliceEngineApiImpl::OnTDDataCleared(bool newDay)
{
    // A call with newDay false leaves the tasks untouched.
    if (m_manager && newDay)
        m_manager->clearTradingDay();
}

void SliceEngineApiImpl::OnUpdateAllSecurity()
{
    if (m_manager)
        m_manager->refreshSecurities();
}

} // namespace MYSLICEENGINEAPI

MYSLICEENGINEAPI::SliceEngineApi *CreateBasicSplitApi()
{
    return MYSLICEENGINEAPI::SliceEngineApi::CreateBasicSplitApi();
}

const char *GetBasicSplitApiVersion()
{
    return MYSLICEENGINEAPI::SliceEngineApi::GetApiVersion();
}
