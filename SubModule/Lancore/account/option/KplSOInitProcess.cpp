#include "account/option/KplSOInitProcess.h"

#include "account/UserData.h"
#include "account/option/KplSPSupport.h"
#include "account/option/KplSPUserData.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QTimer>

namespace LOZ_SC_Space {

using namespace kplsp;

KplSOInitProcess::KplSOInitProcess(UserData *account) : InitProcess(account)
{
    if (!account)
        return;
    connect(account, &UserData::signal_RspTDUserLogin, this, &KplSOInitProcess::slot_RspTDUserLogin);
    connect(account, &UserData::signal_RspQryShareholderFinished, this,
            &KplSOInitProcess::slot_RspQryShareholderFinished);
    connect(account, &UserData::signal_RspQryTradingAccountFinished, this,
            &KplSOInitProcess::slot_RspQryTradingAccountFinished);
    connect(account, &UserData::signal_UpdateAllSecurity, this, &KplSOInitProcess::slot_UpdateAllSecurity);
    connect(account, &UserData::signal_RspQryPositionFinished, this, &KplSOInitProcess::slot_RspQryPositionFinished);
    connect(account, &UserData::signal_RspQryOrderFinished, this, &KplSOInitProcess::slot_RspQryOrderFinished);
    connect(account, &UserData::signal_RspQryTradeFinished, this, &KplSOInitProcess::slot_RspQryTradeFinished);
}

KplSOInitProcess::~KplSOInitProcess() = default;

void KplSOInitProcess::slot_RspTDUserLogin(bool success, int, QString msg, bool isSameTradingDay)
{
    // The same day keeps the shareholders, the cancel guard and the panels'
    // data; a later day starts them again, as it must.
    if (!beginAtLogin(success, msg, isSameTradingDay, DayData::LaterDayOnly))
        return;
    // The summaries start again from the trades the store still holds: the
    // trade query that follows replays those without counting them.
    if (auto *store = dynamic_cast<KplSPUserData *>(pUserData))
        store->rebuildTradeSummary();
    nRecordedReqID = -1;
    pUserData->reqQryShareholder(nRecordedReqID);
}

void KplSOInitProcess::slot_RspQryShareholderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    if (pUserData->getmpDefaultShareholder().isEmpty()) {
        log(QStringLiteral("查询股东账号失败，股东账号不存在！"));
        emit signal_update_LoginStatus(false, QStringLiteral("股东号账号不存在!"), 30000);
        return;
    }
    log(QStringLiteral("查询股东账号成功，开始查询资金账号"));
    emit signal_update_LoginStatus(true, QStringLiteral("获取资金信息..."), 30000);
    pUserData->reqQryTradingAccount(nRecordedReqID);
}

void KplSOInitProcess::slot_RspQryTradingAccountFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    log(QStringLiteral("查询资金账号成功，开始查询期权合约信息"));
    emit signal_update_LoginStatus(true, QStringLiteral("获取期权合约信息..."), 60000);
    pUserData->setQryingAllSecurity(true);
    pUserData->reqQrySecurity(0, 0, nRecordedReqID);
}

void KplSOInitProcess::slot_UpdateAllSecurity()
{
    // The contract list carries no request id.
    if (!canStep(-1, false))
        return;
    log(QStringLiteral("查询期权合约信息成功，开始查询持仓"));
    emit signal_update_LoginStatus(true, QStringLiteral("获取持仓信息..."), 30000);
    pUserData->reqQryLockPosition();
    QTimer::singleShot(100, this, [this] {
        if (!pUserData)
            return;
        emit signal_update_LoginStatus(true, QStringLiteral("获取持仓..."), 30000);
        pUserData->reqQryPosition(nRecordedReqID);
    });
}

void KplSOInitProcess::slot_RspQryPositionFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    if (pUserData->getIsResumeMode()) {
        log(QStringLiteral("查询持仓信息完成"));
        finish();
        return;
    }
    log(QStringLiteral("查询持仓信息完成，开始查询当日委托"));
    emit signal_update_LoginStatus(true, QStringLiteral("获取当日委托记录..."), 120000);
    pUserData->reqQryOrder(nRecordedReqID);
}

void KplSOInitProcess::slot_RspQryOrderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    log(QStringLiteral("查询当日委托完成，开始查询当日成交"));
    emit signal_update_LoginStatus(true, QStringLiteral("获取当日成交记录..."), 120000);
    pUserData->reqQryTrade(nRecordedReqID);
}

void KplSOInitProcess::slot_RspQryTradeFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    log(QStringLiteral("查询当日成交完成"));
    finish();
}

void KplSOInitProcess::finish()
{
    log(QStringLiteral("初始化完成"));
    if (pUserData->getIsNeedInitTD()) {
        pUserData->setIsNeedInitTD(false);
        pUserData->setIsInitProcess(false);
    }
    pUserData->setIsAutoReReqLoginON(true);
    pUserData->vReserved22();
    emit signal_update_LoginStatus(true, QStringLiteral("OK"), 0);
}

} // namespace LOZ_SC_Space
