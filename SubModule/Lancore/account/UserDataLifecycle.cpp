// Lifecycle of the account store: its timers and worker threads, the
// wrappers' initialisation and release, the query chain's start and stop and
// the base step of clearing the day's trader data.

#include "account/UserData.h"
#include "common/HandOff.h"

#include "account/InitProcess.h"
#include "account/OwnedRecords.h"
#include "account/UserDataParts.h"
#include "account/UserEMdApi.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "common/Util.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerConditionManager.h"
#include "table/MyStandardTableModel.h"

#include "ComboEngineApi.h"

#include <QThread>
#include <QTimer>

#include <chrono>

namespace LOZ_SC_Space {

namespace {

// The Dorvane service's host; a deployment setting. The port is fixed.
constexpr const char *kDefaultDorvaneHost = "127.0.0.1";

} // namespace

void UserData::initDorvaneAddress()
{
    strDorvaneIP = QString::fromLatin1(kDefaultDorvaneHost);
    nDorvanePort = 9002;
}

void UserData::initCommonTimers()
{
    // Each timeout goes through the virtual slot, so the kind's override runs.
    timerOrderTrade = new QTimer(this);
    connect(timerOrderTrade, &QTimer::timeout, this, [this] { vslot_timeoutOrderTrade(); });

    timerReLoginTD = new QTimer(this);
    timerReLoginTD->setSingleShot(true);
    connect(timerReLoginTD, &QTimer::timeout, this, &UserData::slot_timeoutReLoginTD);

    timerAutoCalculate = new QTimer(this);
    timerAutoCalculate->setInterval(3000);
    connect(timerAutoCalculate, &QTimer::timeout, this, [this] { vslot_timeoutAutoCalculate(); });
    timerAutoCalculate->start();

    timerQryLiveData = new QTimer(this);
    timerQryLiveData->setInterval(5000);
    connect(timerQryLiveData, &QTimer::timeout, this, [this] { vslot_timeoutQryLiveData(); });
    timerQryLiveData->start();

    timerReLoginLZVA = new QTimer(this);
    timerReLoginLZVA->setSingleShot(true);
    connect(timerReLoginLZVA, &QTimer::timeout, this, &UserData::slot_timeoutReLoginLZVA);

    timerReqQryAllSec = new QTimer(this);
    timerReqQryAllSec->setInterval(60000);
    connect(timerReqQryAllSec, &QTimer::timeout, this, [this] { vslot_timeoutReqQryAllSec(); });
}

void UserData::initMDMerger()
{
    UserDataParts::initMDMerger(this);
    emit signal_MDMerger_SetRefreshInterval(Util::ConvertEMDtype2Interval(WindowManager::instance()->EMDtype));
}

void UserData::initMDTriggerConditionManager()
{
    pMDTrigCondManager = new MDTriggerConditionManager(this);
    pThreadMDTrigCond = new QThread(this);
    pThreadMDTrigCond->setObjectName(QStringLiteral("MDTrigCond"));
    pMDTrigCondManager->moveToThread(pThreadMDTrigCond);
    connect(pThreadMDTrigCond, &QThread::finished, pMDTrigCondManager, &QObject::deleteLater);
    markThreadEnd(pThreadMDTrigCond);
    pThreadMDTrigCond->start(QThread::InheritPriority);
}

void UserData::initLZVA()
{
    UserDataParts::initLZVA(this);
}

void UserData::initEMD()
{
    UserDataParts::initEMD(this);
}

void UserData::initCompCondApi()
{
    if (eApiType == ApiType_SOption)
        return;
    if (!pCompCondSpi)
        UserDataParts::initCompCond(this);
    WindowManager::instance()->setMyDllDirectorySubModule();
}

void UserData::initTDApi()
{
    // The ids name the account's flow and layout folders; a login that
    // cannot have them is refused rather than run without its journal.
    if (!hasValidAccountFolder()) {
        const QString msg = QStringLiteral("登录账号或节点编号含有不能用作文件夹名称的字符，无法登录：%1_%2")
                                .arg(strLoginUserID, nodeTD.NodeID);
        WindowManager::instance()->LogDetail(msg, LogLevel::warn);
        emit signal_LoginStatus(false, msg);
        return;
    }
    if (pTDApi)
        pTDApi->init(false);
}

void UserData::initXMdApi()
{
    if (pXMdApi)
        pXMdApi->init();
}

void UserData::initLZVAApi()
{
    UserDataParts::startLZVAInitThread(this);
}

void UserData::initEMdApi()
{
    // QMap keeps the exchange codes in order.
    for (UserEMdApi *api : qAsConst(mpEMdApi))
        if (api)
            api->init();
}

void UserData::releaseTDApi()
{
    if (pTDApi)
        pTDApi->release();
}

void UserData::releaseXMdApi()
{
    if (pXMdApi)
        pXMdApi->release();
}

void UserData::releaseEMdApi()
{
    for (UserEMdApi *api : qAsConst(mpEMdApi))
        if (api)
            api->release();
}

void UserData::releaseDorvaneMdApi()
{
    if (pDorvaneMdApi)
        pDorvaneMdApi->Release();
}

void UserData::releaseCompCondApi()
{
    if (pCompCondApi) {
        pCompCondApi->Release();
        pCompCondApi = nullptr;
    }
}

void UserData::startInitProcess()
{
    if (pInitProcess)
        pInitProcess->start();
}

void UserData::stopInitProcess()
{
    if (pInitProcess)
        pInitProcess->stop();
}

void UserData::startTimerOrderTrade()
{
    if (timerOrderTrade)
        timerOrderTrade->start(300);
}

bool UserData::checkCounterDayRolled()
{
    constexpr qint64 kCheckMs = 1000;
    const qint64 now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (now - counterDayCheckedMs < kCheckMs)
        return false;
    counterDayCheckedMs = now;
    if (!pTDApi || !getIsTDLoginNow() || getIsInitProcess() || strLoginTradingDay.isEmpty())
        return false;
    const QString day = pTDApi->counterTradingDay();
    if (day.size() != 8 || day <= strLoginTradingDay)
        return false;
    WindowManager::instance()->LogOutput(
        LogType_General, QStringLiteral("交易日已由%1切换为%2，重新登录交易柜台").arg(strLoginTradingDay, day),
        LogLevel::info);
    setIsInitProcess(true);
    reqTDUserLogout();
    reqTDUserLogin(getLoginUserID(), getLoginPW());
    return true;
}

void UserData::announceTDdatacleared(bool isSameTradingDay)
{
    handOffRelease(this);
    emit signal_TDdatacleared(isSameTradingDay);
}

void UserData::startQueriesAfresh()
{
    orderQueryCount = 0;
    tradeQueryCount = 0;
    nQryTradingAccountInFlight = 0;
    nQryPositionInFlight = 0;
    queriedOrderIds.clear();
}

void UserData::clearTDdata(bool isSameTradingDay)
{
    startQueriesAfresh();
    orderEventCount = 0;
    tradeEventCount = 0;
    dPreRepoAmount = 0;
    nNeedQryCreditDebt = 0;
    creditInfoRequeryCount = 0;
    bNeedQryTradingAccount = false;
    bNeedQryPosition = false;

    stInvestorAll.clear();
    mpShareholderAll.clear();
    {
        StoreWriteLock lock(this, StoreLock::Account);
        mpDefaultShareholder.clear();
    }

    bQryingAllSecurity = false;
    bIsAllSecInfoQryFinishedOnce = false;
    {
        std::lock_guard<std::mutex> lock(csLastCancelOrderTime);
        hashLastCancelOrderTime.clear();
    }

    if (isSameTradingDay)
        return;

    localRejectCounter = 0;
    rtCreditInfoPushCount = 0;
    dTodayRepoAmount = 0;

    RevocableOrders.clear();
    IPOInserted.clear();
    queuedOrderKeys.clear();
    riskTipKeys.clear();
    stHWLevelSecurities.clear();

    freeStrategyRecords();
    resetStgyLocalOrderID();
    resetStgyLocalTradeID();

    for (MyStandardTableModel *m : {pModelTodayOrder, pModelTodayTrade, pModelStgyOrder, pModelStgyTrade}) {
        if (m) {
            m->setDataSource(QList<std::any>());
            m->resetDataSource();
        }
    }
    newOrderKeys.clear();
    modifiedOrderKeys.clear();
    newTradeKeys.clear();
    QSetStgyOrderAll.clear();
    QSetStgyOrderNew.clear();
    QSetStgyOrderModified.clear();

    {
        StoreWriteLock lock(this, StoreLock::ValueAdded);
        freeOwnedValues(mpFundsFlowMD);
        freeNestedOwnedValues(mpDividendData);
        mpFloatShare.clear();
        mpQrrHistoryAvrVolume.clear();
    }
    freeNestedOwnedValues(mpHKShareEvent);
    mpEquityReqIDKey.clear();
    mpDailyVolume.clear();
    mpKDataReqIDKey.clear();

    freeOwnedValues(StockCreditOrderAction);
}

} // namespace LOZ_SC_Space
