#include "login/AutoLockTDSpi.h"

#include "common/Util.h"
#include "shell/WindowManager.h"

namespace LOZ_SC_Space {

AutoLockTDSpi::AutoLockTDSpi(QObject *parent) : QObject(parent) {}

AutoLockTDSpi::~AutoLockTDSpi() = default;

bool AutoLockTDSpi::closing()
{
    return WindowManager::instance()->getReadyToQuit();
}

template <class Rsp>
void AutoLockTDSpi::forwardLogin(const Rsp *rsp, int nRequestID)
{
    if (closing() || !rsp)
        return;
    emit signalRspUserLogin(rsp->ErrorID, Util::char2QStr(rsp->ErrorMsg), nRequestID);
}

template <class Rsp>
void AutoLockTDSpi::forwardLogout(const Rsp *rsp, int nRequestID)
{
    if (closing() || !rsp)
        return;
    emit signalRspUserLogout(rsp->ErrorID, Util::char2QStr(rsp->ErrorMsg), nRequestID);
}

// The three kinds differ only in the platform's record types.
#define LAN_AUTOLOCK_SPI_BODIES(Class, Ns, RspUserLogin, UserLogout, RspInfo)                                 \
    void Class::OnFrontConnected()                                                                          \
    {                                                                                                       \
        if (!closing())                                                                                     \
            emit signalFrontConnected();                                                                    \
    }                                                                                                       \
    void Class::OnFrontDisconnected(int nReason)                                                            \
    {                                                                                                       \
        if (!closing())                                                                                     \
            emit signalFrontDisconnected(nReason);                                                          \
    }                                                                                                       \
    void Class::OnRspUserLogin(Ns::RspUserLogin *, Ns::RspInfo *pRspInfo, int nRequestID, bool)              \
    {                                                                                                       \
        forwardLogin(pRspInfo, nRequestID);                                                                 \
    }                                                                                                       \
    void Class::OnRspUserLogout(Ns::UserLogout *, Ns::RspInfo *pRspInfo, int nRequestID, bool)               \
    {                                                                                                       \
        forwardLogout(pRspInfo, nRequestID);                                                                \
    }

LAN_AUTOLOCK_SPI_BODIES(AutoLockKplStockTDSpi, MIRUSTOCKAPI, CMIRUMkplRspUserLoginField, CMIRUMkplUserLogoutField,
                        CMIRUMkplRspInfoField)
LAN_AUTOLOCK_SPI_BODIES(AutoLockKplCreditTDSpi, MIRUCREDITAPI, CMIRUMkplRspUserLoginField, CMIRUMkplUserLogoutField,
                        CMIRUMkplRspInfoField)
LAN_AUTOLOCK_SPI_BODIES(AutoLockKplSOptionTDSpi, MIRUSPAPI, CMIRUMkplSPRspUserLoginField, CMIRUMkplSPUserLogoutField,
                        CMIRUMkplSPRspInfoField)

#undef LAN_AUTOLOCK_SPI_BODIES

} // namespace LOZ_SC_Space
