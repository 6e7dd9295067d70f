/*
 * Forwards the calls of the engine interface to one task manager, which a successful Init creates
 * and a later Init or the destructor takes down. Until there is a manager, notifications and
 * commands are dropped and queries answer 0, false, an empty list or a default record. A callback
 * object must therefore be set and Init called before tasks are added. Language and API type are
 * kept in this object itself and work without a manager.
 */
#include "LatticeEngineApiImpl.h"

#include <system_error>

namespace MYLATTICEENGINEORDAPI {

// Nothing here keeps the pointer, so the new object belongs to the receiver.
LatticeEngineOrdApi *LatticeEngineOrdApi::CreateGridOrderApi()
{
    return new LatticeEngineOrdApiImpl();
}

const char *LatticeEngineOrdApi::GetApiVersion()
{
    return "GridOrdApi_v1.0.0_20240517";
}

LatticeEngineOrdApiImpl::LatticeEngineOrdApiImpl(lanengine::TickClock clock) : m_clock(std::move(clock)) {}

LatticeEngineOrdApiImpl::~LatticeEngineOrdApiImpl()
{
    dropManager();
}

void LatticeEngineOrdApiImpl::dropManager()
{
    if (!m_manager)
        return;
    // No worker may hold the last reference: the threads are joined here,
    // never from one of them.
    m_manager->Shutdown();
    m_manager.reset();
}

// Without a callback object nothing happens, and a manager from an earlier call stays in place.
// Otherwise the old manager is shut down before the new one is built, so the workers of two
// managers never run side by side.
void LatticeEngineOrdApiImpl::Init()
{
    if (!m_spi)
        return;
    dropManager();
    auto manager = std::make_shared<MyLatticeEngineOrdManager>(*m_spi, m_clock);
    // The standard library throws std::system_error when a thread cannot be started. It is turned
    // into a message for the callback object; other exceptions pass on to the caller.
    try {
        manager->Start();
    } catch (const std::system_error &e) {
        const std::string text = std::string("LatticeEngine: the workers could not be started: ") + e.what();
        // The pointer refers to a local string and is valid only during this call.
        m_spi->RspText(text.c_str());
        return;
    }
    // Set only after Start has returned, so a failed start leaves the engine without a manager
    // instead of with a half-started one.
    m_manager = std::move(manager);
}

int LatticeEngineOrdApiImpl::SetLanguage(int language)
{
    // Values other than 1 become 0, so a call with 2 selects 0.
    m_language = language == 1 ? 1 : 0;
    return 0;
}

int LatticeEngineOrdApiImpl::GetLanguage()
{
    if (m_language != 0 && m_language != 1)
        m_language = 0;
    return m_language;
}

void LatticeEngineOrdApiImpl::SetApiType(int apiType)
{
    m_apiType = apiType;
}

void LatticeEngineOrdApiImpl::OnTDDataCleared(bool isNewDay, std::string tradingDay)
{
    if (m_manager)
        m_manager->OnTDDataCleared(isNewDay, tradingDay);
}

void LatticeEngineOrdApiImpl::OnMDConnectionState(std::string securityKey)
{
    if (m_manager)
        m_manager->OnMDConnectionState(securityKey);
}

void LatticeEngineOrdApiImpl::OnUpdateAllSecurity()
{
    if (m_manager)
        m_manager->OnUpdateAllSecurity();
}

void LatticeEngineOrdApiImpl::OnUpdateTradingAccount()
{
    if (m_manager)
        m_manager->RefreshAccountMoney();
}

void LatticeEngineOrdApiImpl::OnUpdatePosition()
{
    if (m_manager)
        m_manager->OnUpdatePosition();
}

int LatticeEngineOrdApiImpl::GetNextTaskID()
{
    return m_manager ? m_manager->GetNextTaskID() : 0;
}

void LatticeEngineOrdApiImpl::AddTask(const std::vector<GridOrdTaskField> &tasks)
{
    if (m_manager)
        m_manager->AddTasks(tasks);
}

void LatticeEngineOrdApiImpl::ModifyTask(const std::vector<GridOrdTaskField> &tasks)
{
    if (m_manager)
        m_manager->ModifyTasks(tasks);
}

bool LatticeEngineOrdApiImpl::StartTasks(const std::vector<int> &ids)
{
    bool any = false;
    if (m_manager) {
        // StartTask stands before the || so that it runs for each id; with the operands swapped,
        // the first success would skip the remaining tasks. The result is true as soon as one task
        // was started.
        for (int id : ids)
            any = m_manager->StartTask(id) || any;
    }
    return any;
}

void LatticeEngineOrdApiImpl::PauseTasks(const std::vector<int> &ids)
{
    if (m_manager)
        m_manager->PauseTasks(ids);
}

bool LatticeEngineOrdApiImpl::StopTasks(const std::vector<int> &ids)
{
    // False also when there is no manager.
    return m_manager && m_manager->StopTasks(ids);
}

void LatticeEngineOrdApiImpl::DeleteTasks(const std::vector<int> &ids)
{
    if (m_manager)
        m_manager->DeleteTasks(ids);
}

std::vector<GridOrdTaskField> LatticeEngineOrdApiImpl::GetVecTask()
{
    return m_manager ? m_manager->GetVecTask() : std::vector<GridOrdTaskField>();
}

GridOrdTaskField LatticeEngineOrdApiImpl::GetOneTask(int id)
{
    return m_manager ? m_manager->GetOneTask(id) : GridOrdTaskField();
}

void LatticeEngineOrdApiImpl::OnRtnMarketData(std::string securityKey)
{
    if (m_manager)
        m_manager->OnRtnMarketData(securityKey);
}

void LatticeEngineOrdApiImpl::OnUpdatePositionBySecurity(std::string securityKey)
{
    if (m_manager)
        m_manager->OnUpdatePositionBySecurity(securityKey);
}

void LatticeEngineOrdApiImpl::OnOrderSent(int taskId, int localOrderNo)
{
    if (m_manager)
        m_manager->OnOrderSent(taskId, localOrderNo);
}

void LatticeEngineOrdApiImpl::OnRtnOrder(int taskId, std::string fsoKey, const GridOrdOrderField *order)
{
    // The order is passed on by reference, so a null pointer has to be stopped here.
    if (m_manager && order)
        m_manager->OnRtnOrder(taskId, fsoKey, *order);
}

void LatticeEngineOrdApiImpl::OnRtnTrade(int taskId, const GridOrdTradeField *trade)
{
    if (m_manager && trade)
        m_manager->OnRtnTrade(taskId, *trade);
}

void LatticeEngineOrdApiImpl::CheckAutoStartStop()
{
    if (m_manager)
        m_manager->CheckAutoStartStop();
}

} // namespace MYLATTICEENGINEORDAPI

// Lies outside the namespace, so that users of the library can call it by its plain name.
MYLATTICEENGINEORDAPI::LatticeEngineOrdApi *CreateGridOrderApi()
{
    return MYLATTICEENGINEORDAPI::LatticeEngineOrdApi::CreateGridOrderApi();
}

const char *GetGridOrderApiVersion()
{
    return MYLATTICEENGINEORDAPI::LatticeEngineOrdApi::GetApiVersion();
}
