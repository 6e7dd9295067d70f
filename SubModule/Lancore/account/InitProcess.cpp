#include "account/InitProcess.h"

#include "account/UserData.h"

#include <QDebug>

namespace LOZ_SC_Space {

InitProcess::InitProcess(UserData *account) : QObject(nullptr), pUserData(account)
{
    if (!account)
        return;
    nUDID = account->getUserDataID();
    account->setIsNeedInitTD(true);
    // The store's own reports and the chain's steps reach the login as one stream.
    connect(account, &UserData::signal_LoginStatus, this, &InitProcess::signal_update_LoginStatus);
}

InitProcess::~InitProcess()
{
    qDebug() << "~InitProcess()";
}

void InitProcess::start()
{
    bRunning = true;
}

void InitProcess::stop()
{
    bRunning = false;
    if (!pUserData)
        return;
    pUserData->setIsAutoReReqLoginON(false);
    pUserData->reqMDUserLogout();
    pUserData->reqTDUserLogout();
    pUserData->ReqVAUserLogout();
}

bool InitProcess::canStep(int requestID, bool checkReqID) const
{
    if (!pUserData || !bRunning || !pUserData->getIsNeedInitTD())
        return false;
    return !checkReqID || requestID == nRecordedReqID;
}

} // namespace LOZ_SC_Space
