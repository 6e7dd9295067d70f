#include "account/InitProcess.h"

#include "account/UserData.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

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

bool InitProcess::beginAtLogin(bool success, const QString &msg, bool isSameTradingDay, DayData clearing)
{
    if (!canStep(-1, false))
        return false;
    if (!success) {
        emit signal_update_LoginStatus(false, QStringLiteral("登录失败! ") + msg, 30000);
        return false;
    }
    WindowManager::instance()->LogOutput(LogType_General, QStringLiteral("交易TD登录成功，开始查询股东账号"),
                                         LogLevel::info);
    emit signal_update_LoginStatus(true, QStringLiteral("获取股东号..."), 30000);
    if (clearing == DayData::EveryLogin || !isSameTradingDay)
        pUserData->clearTDdata(isSameTradingDay);
    else
        pUserData->startQueriesAfresh();
    return true;
}

} // namespace LOZ_SC_Space
