/*
 * Passes the interface's calls on to a manager that exists only after a successful Init(). Until
 * then, calls that return something give 0, false or an empty record or list, and the others are
 * dropped without a sign. Language and API type live in this object and work without a manager.
 * m_manager is replaced without a lock, so callers must keep Init() and destruction apart from
 * every other call.
 */
#include "VeilEngineApiImpl.h"

#include <cstdio>
#include <system_error>

namespace MYVEILENGINEAPI {

VeilEngineApi *VeilEngineApi::CreateIcebergApi()
{
    // The caller owns the object and ends it with Release(), which deletes it. The default
    // arguments give it the system clock and random seeds.
    return new VeilEngineApiImpl();
}

const char *VeilEngineApi::GetApiVersion()
{
    // A string literal: it stays valid for the life of the program and must not be freed.
    return "IcebergApi_v1.0.0_20241129";
}

VeilEngineApiImpl::VeilEngineApiImpl(lanengine::TickClock clock, std::optional<uint32_t> seed)
    : m_clock(std::move(clock)), m_seed(seed)
{
}

VeilEngineApiImpl::~VeilEngineApiImpl()
{
    // Shut down here while the clock, seed and callback pointer still exist, as members are
    // destroyed only after this body.
    dropManager();
}

// The workers are joined before the manager goes, so nothing the manager
// owns is used and no callback is made afterwards.
void VeilEngineApiImpl::dropManager()
{
    if (!m_manager)
        return;
    // Called explicitly because reset() destroys the manager only if this is its last reference.
    m_manager->Shutdown();
    m_manager.reset();
}

void VeilEngineApiImpl::Init()
{
    // RegisterSpi() has to come first. With no callback object nothing is built, and a manager
    // from an earlier Init() stays as it is.
    if (!m_spi)
        return;
    // The old manager goes before the new one is built, so the two never report to the callback
    // object at the same time.
    dropManager();
    // The manager is given the callback object registered at this moment; a later RegisterSpi()
    // reaches it only through another Init().
    auto manager = std::make_shared<MyVeilEngineManager>(*m_spi, m_clock, m_seed);
    try {
        manager->Start();
    } catch (const std::system_error &e) {
        std::fprintf(stderr, "VeilEngine: cannot start the workers: %s\n", e.what());
        // m_manager is still null here, so after a failed start the object behaves as it did
        // before Init(), and Init() can be called again.
        return;
    }
    m_manager = std::move(manager);
}

void VeilEngineApiImpl::waitIdle()
{
    if (m_manager)
        m_manager->pool().waitIdle();
}

void VeilEngineApiImpl::SetLanguage(int language)
{
    // Anything but 1 falls back to 0, so SetLanguage(2) stores 0.
    m_language = language == 1 ? 1 : 0;
}

int VeilEngineApiImpl::GetLanguage()
{
    if (m_language != 0 && m_language != 1)
        m_language = 0;
    return m_language;
}

void VeilEngineApiImpl::SetApiType(int apiType)
{
    // Stored as given, with no range check, and not passed to the manager.
    m_apiType = apiType;
}

void VeilEngineApiImpl::OnTDDataCleared(bool newTradingDay)
{
    if (m_manager)
        m_manager->OnTDDataCleared(newTradingDay);
}

// The text is accepted and ignored; a connection change has no effect on the tasks through this
// call.
void VeilEngineApiImpl::OnMDConnectionState(std::string)
{
}

void VeilEngineApiImpl::OnUpdateAllSecurity()
{
    if (m_manager)
        m_manager->OnUpdateAllSecurity();
}

void VeilEngineApiImpl::OnUpdateTradingAccount()
{
    if (m_manager)
        m_manager->OnUpdateTradingAccount();
}

void VeilEngineApiImpl::OnUpdatePosition()
{
    if (m_manager)
        m_manager->OnUpdatePosition();
}

int VeilEngineApiImpl::GetNextMainTaskID()
{
    // 0 means that no id could be given, as there is no manager to count them.
    return m_manager ? m_manager->GetNextMainTaskID() : 0;
}

void VeilEngineApiImpl::AddMainTask(const IcebergMainTaskField &mainTask,
                                    const std::vector<IcebergSubTaskField> &subTasks)
{
    // Tasks added before Init() are not kept for later, and the caller gets no result to tell.
    if (m_manager)
        m_manager->AddMainTask(mainTask, subTasks);
}

void VeilEngineApiImpl::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (m_manager)
        m_manager->DeleteMainTasks(mainTaskIDs);
}

void VeilEngineApiImpl::ModifyMainTaskParam(int mainTaskID, const IcebergParamField &param)
{
    if (m_manager)
        m_manager->ModifyMainTaskParam(mainTaskID, param);
}

std::vector<IcebergMainTaskField> VeilEngineApiImpl::GetVecMainTask()
{
    return m_manager ? m_manager->GetVecMainTask() : std::vector<IcebergMainTaskField>();
}

IcebergMainTaskField VeilEngineApiImpl::GetOneMainTask(int mainTaskID)
{
    // Without a manager the caller gets a default-constructed record rather than an error.
    return m_manager ? m_manager->GetOneMainTask(mainTaskID) : IcebergMainTaskField();
}

bool VeilEngineApiImpl::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    // The null test comes first and short-circuits, so a missing manager yields false.
    return m_manager && m_manager->StartMainTasks(mainTaskIDs);
}

bool VeilEngineApiImpl::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    return m_manager && m_manager->PauseMainTasks(mainTaskIDs);
}

bool VeilEngineApiImpl::StopMainTasks(const std::vector<int> &mainTaskIDs)
{
    return m_manager && m_manager->StopMainTasks(mainTaskIDs);
}

int VeilEngineApiImpl::GetNextSubTaskID()
{
    return m_manager ? m_manager->GetNextSubTaskID() : 0;
}

void VeilEngineApiImpl::DeleteSubTasks(const std::vector<int> &subTaskIDs)
{
    if (m_manager)
        m_manager->DeleteSubTasks(subTaskIDs);
}

void VeilEngineApiImpl::ModifySubTaskParam(int subTaskID, const IcebergParamField &param)
{
    if (m_manager)
        m_manager->ModifySubTaskParam(subTaskID, param);
}

std::vector<IcebergSubTaskField> VeilEngineApiImpl::GetVecSubTask(int mainTaskID)
{
    return m_manager ? m_manager->GetVecSubTask(mainTaskID) : std::vector<IcebergSubTaskField>();
}

IcebergSubTaskField VeilEngineApiImpl::GetOneSubTask(int subTaskID)
{
    return m_manager ? m_manager->GetOneSubTask(subTaskID) : IcebergSubTaskField();
}

bool VeilEngineApiImpl::StartSubTasks(const std::vector<int> &subTaskIDs)
{
    return m_manager && m_manager->StartSubTasks(subTaskIDs);
}

void VeilEngineApiImpl::PauseSubTasks(const std::vector<int> &subTaskIDs)
{
    if (m_manager)
        m_manager->PauseSubTasks(subTaskIDs);
}

bool VeilEngineApiImpl::StopSubTasks(const std::vector<int> &subTaskIDs)
{
    return m_manager && m_manager->StopSubTasks(subTaskIDs);
}

void VeilEngineApiImpl::OnRtnMarketData(std::string securityKey)
{
    if (m_manager)
        m_manager->OnRtnMarketData(securityKey);
}

void VeilEngineApiImpl::OnUpdatePositionBySecurity(std::string positionKey)
{
    if (m_manager)
        m_manager->OnUpdatePositionBySecurity(positionKey);
}

void VeilEngineApiImpl::OnOrderSent(int subTaskID, const IcebergOrderField &order)
{
    if (m_manager)
        m_manager->OnOrderSent(subTaskID, order);
}

void VeilEngineApiImpl::OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order)
{
    if (m_manager)
        m_manager->OnRtnOrder(subTaskID, fsoKey, order);
}

// The key is left unnamed because the manager is given only the sub task id and the trade, unlike
// OnRtnOrder(), which passes its key on.
void VeilEngineApiImpl::OnRtnTrade(int subTaskID, const std::string &, const IcebergTradeField &trade)
{
    if (m_manager)
        m_manager->OnRtnTrade(subTaskID, trade);
}

void VeilEngineApiImpl::CheckAutoStartStop()
{
    // This class has no timer of its own, so the caller has to make this call regularly.
    if (m_manager)
        m_manager->CheckAutoStartStop();
}

void VeilEngineApiImpl::SetCompleteAllTraded(bool completeAllTraded)
{
    // The setting is not remembered here: made before Init() it is lost, and a repeated Init()
    // needs it set again.
    if (m_manager)
        m_manager->SetCompleteAllTraded(completeAllTraded);
}

} // namespace MYVEILENGINEAPI

// Global entry point outside the namespace; it returns the same kind of object, with the same
// ownership, as the static member.
MYVEILENGINEAPI::VeilEngineApi *CreateIcebergApi()
{
    return MYVEILENGINEAPI::VeilEngineApi::CreateIcebergApi();
}

const char *GetIcebergApiVersion()
{
    return MYVEILENGINEAPI::VeilEngineApi::GetApiVersion();
}
