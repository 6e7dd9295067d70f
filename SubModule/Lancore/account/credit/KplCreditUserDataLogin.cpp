// Connection and login of a credit account: the trader and level-1 front
// states, the logins and the automatic re-logins after a reconnect, the
// investor, shareholder and password answers.

#include "account/credit/KplCreditUserData.h"

#include "account/LoginNotice.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "account/credit/CreditFields.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

// The credit accounts' trader re-login delay after a refusal with 61568.
int reloginDelay = 0;
// Both values are milliseconds: the wait grows by one step per refusal and stops growing at the
// cap.
constexpr int kReloginStep = 1000;
constexpr int kReloginMax = 30000;
constexpr int kAlreadyLoggedIn = 61568;

} // namespace

// Gives the wait that the next refusal would use, not the one already running: after a first
// refusal the timer was started with 0 and this returns 1000. The value lives at file level, so
// all objects of this class share it.
int KplCreditUserData::reloginDelayMs()
{
    return reloginDelay;
}

void KplCreditUserData::vTDFrontState(bool connected, int reason)
{
    slot_TDFront_ConnectState(connected, reason);
}

void KplCreditUserData::vMDFrontState(bool connected, int reason)
{
    // The quote merger hears the front as the level-1 adapter tells it.
    emit signal_ForwardOnFrontStateChangedLev1MD();
    slot_MDFront_ConnectState(connected, reason);
}

// ---------------------------------------------------------------- trader side

void KplCreditUserData::slot_TDFront_ConnectState(bool connected, int reason)
{
    if (!connected) {
        // While the program is closing, the request for a new initialisation is not raised.
        if (!credit::closing())
            setIsNeedInitTD(true);
        qDebug().noquote() << QStringLiteral("slot_TDFront_ConnectState: Disconnected(%1)").arg(reason);
        setIsTDLoginNow(false);
        // The periodic query runs only between a successful login, which starts it, and the loss
        // of the front.
        timerReqQryAllSec->stop();
        stLev1PosKeys.clear();
        stLev1PosHK.clear();
        credit::logInfo(QStringLiteral("交易TD前置服务器已断开！错误号:%1").arg(reason));
    } else {
        credit::logInfo(QStringLiteral("交易TD前置服务器已连接"));
    }

    // After a reconnect the order query may refresh every order again.
    for (CreditOrderField &row : mpCreditOrder)
        row.isQryRefreshable = true;
    // The flag is set before the signal goes out, so a directly connected receiver that asks for
    // the state already reads the new one.
    setIsTDConnected(connected);
    emit signal_TDConnectionState(connected, reason);

    if (!connected) {
        if (pTDApi) {
            setIsInitProcess(false);
            pTDApi->init(getIsResumeMode());
        }
    } else {
        reqGetConnectionInfo();
        resetReqID();
        resetOrderRef();
        // Only a session that has logged in before is resumed here; a first login is never started
        // by the connection itself. A change of address, a switched-off automatic re-login or
        // closing also prevents it. Passing this as context makes Qt drop the delayed call if the
        // object is destroyed within the 300 ms.
        if (!getIsChangeTDAddress() && getIsTDLoginOnce() && getIsAutoReReqLoginON() && !credit::closing())
            QTimer::singleShot(300, this, [this] { deferredTDLogin(); });
    }

    // Both calculators are reset on a connect as well as on a disconnect.
    pMoneyCalculator->ResetAll();
    pAvlPosCalculator->ResetAll();
}

void KplCreditUserData::slot_RspGetConnectionInfo(CMIRUMkplConnectionInfoField *pConnectionInfo,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    // The answer structs belong to the receiving slot, which deletes them on its normal path. The
    // early exit therefore hands them to dropAll instead of just returning; the other answer slots
    // follow the same rule.
    if (credit::closing())
        return credit::dropAll(pConnectionInfo, pRspInfo);
    if (pConnectionInfo) {
        credit::logInfo(QStringLiteral("成功获取当前连接信息, 内:%1:%2, 外:%3:%4, MAC:%5")
                            .arg(credit::fieldText(pConnectionInfo->InnerIPAddress),
                                 QString::number(pConnectionInfo->InnerPort),
                                 credit::fieldText(pConnectionInfo->OuterIPAddress),
                                 QString::number(pConnectionInfo->OuterPort),
                                 credit::fieldText(pConnectionInfo->MacAddress)));
        *pCreditConnectionInfo = *pConnectionInfo;
        // The content was copied by value just above, so nothing stored here points into the freed
        // struct.
        delete pConnectionInfo;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspGetConnectionInfo", QStringLiteral("获取连接信息错误：错误代码:"));
    emit signal_RspGetConnectionInfoFinished(nRequestID);
}

void KplCreditUserData::slot_RspTDUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                                            QString msg)
{
    if (credit::closing())
        return credit::dropAll(pRspUserLogin);
    setIsTDLoginNow(success);
    // Stays true for a refused login, so the last argument of the closing signal tells something
    // only when the login succeeded.
    bool isSameTradingDay = true;
    if (success) {
        setIsTDLoginOnce(true);
        credit::logInfo(QStringLiteral("两融TD交易账号登录成功！"));
        if (!pRspUserLogin)
            return;
        const QString day = credit::fieldText(pRspUserLogin->TradingDay).trimmed();
        QString time = credit::fieldText(pRspUserLogin->LoginTime).trimmed();
        {
            // The lock covers the stored answer, its flag and the trading day together, and its
            // scope ends before the signal, so receivers run without this lock held.
            StoreWriteLock lock(this, StoreLock::Account);
            *pCreditRspUserLogin = *pRspUserLogin;
            hasLoginAnswer = true;
            // The comparison must come before the stored day is overwritten. With nothing stored
            // yet the login counts as the same day; a stored day followed by a different one gives
            // false.
            isSameTradingDay = strLoginTradingDay.isEmpty() || strLoginTradingDay == day;
            strLoginTradingDay = day;
            // A day missing from the answer is replaced by the Shanghai date, or by a fixed text
            // if that is empty too, so the stored day is never left empty after a login.
            if (strLoginTradingDay.isEmpty()) {
                strLoginTradingDay = LanClock::shanghaiNow().toString(QStringLiteral("yyyyMMdd"));
                if (strLoginTradingDay.isEmpty())
                    strLoginTradingDay = QStringLiteral("19700101");
            }
        }
        if (time.isEmpty()) {
            time = LanClock::shanghaiTimeText();
            if (time.isEmpty())
                time = QStringLiteral("00:00:00");
        }
        strLoginTime = time;
        // A success starts the back-off from zero again and cancels a pending retry, which would
        // otherwise send another login into the running session.
        reloginDelay = 0;
        timerReLoginTD->stop();
        timerReqQryAllSec->start(60000);
        delete pRspUserLogin;
        if (isLoginNotice(msg))
            tellLoginNotice(QStringLiteral("两融"), msg, loginFlowFolder(ApiType_Credit, getLoginUserID(), getTDNodeID()));
    } else {
        credit::logWarn(QStringLiteral("两融TD交易账号登录失败，错误提示：#%1,%2").arg(QString::number(errorID), msg));
        setIsInitProcess(false);
        timerReLoginTD->stop();
        // The current wait is used first and raised afterwards: successive refusals wait 0, 1000,
        // 2000 ms and so on. The 31st waits 30000, and from there min(31000, 30000) keeps it at
        // the cap.
        if (getIsTDLoginOnce() && errorID == kAlreadyLoggedIn) {
            timerReLoginTD->start(reloginDelay);
            reloginDelay = std::min(reloginDelay + kReloginStep, kReloginMax);
        } else {
            // Any other error, or a refusal before the first successful login, ends the chain: the
            // timer was stopped above and is not started again.
            reloginDelay = 0;
        }
        delete pRspUserLogin;
    }
    emit signal_RspTDUserLogin(success, errorID, msg, isSameTradingDay);
}

void KplCreditUserData::slot_RspQryInvestor(CMIRUMkplInvestorField *pInvestor, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pInvestor, pRspInfo);
    if (pInvestor) {
        // The struct is allocated on the first answer and overwritten by later ones, so the
        // pointer stays the same across repeated queries.
        if (!pCreditInvestor)
            pCreditInvestor = new CMIRUMkplInvestorField{};
        *pCreditInvestor = *pInvestor;
        delete pInvestor;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryInvestor", QStringLiteral("查询投资者信息错误：错误代码:"));
    // Rows arrive one per call; the end is signalled once, with the last call, even if that call
    // carried no row.
    if (bIsLast)
        emit signal_RspQryInvestorFinished(nRequestID);
}

void KplCreditUserData::slot_RspQryShareholderAccount(CMIRUMkplShareholderAccountField *pShareholder,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pShareholder, pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryShareholderAccount",
                            QStringLiteral("查询股东账号错误：错误代码:"));
    if (pShareholder) {
        const QString investor = credit::fieldText(pShareholder->InvestorID);
        const QString shareholder = credit::fieldText(pShareholder->ShareholderID);
        const bool isMain = pShareholder->IsMain != 0;
        credit::logInfo(QStringLiteral("客户号:") + investor + QStringLiteral(", 股东号:") + shareholder
                        + (isMain ? QStringLiteral("（主）") : QString()) + QStringLiteral(", 交易所:")
                        + Util::ParseExchangeName(getApiType(), pShareholder->ExchangeID) + QStringLiteral(", 市场:")
                        + Util::ParseMarketID(getApiType(), pShareholder->MarketID));
        stInvestorAll.insert(investor);
        // The index operators create missing entries, so the first row of an investor or exchange
        // needs no special case. Shareholder numbers are collected per investor and exchange, and
        // a later main row replaces an earlier main number.
        ShareholderAccountInfo &info = mpShareholderAll[investor][pShareholder->ExchangeID];
        info.listShareholderID.append(shareholder);
        if (isMain)
            info.strMainShareholderID = shareholder;
        delete pShareholder;
    }
    if (bIsLast) {
        // The selections wait for the last row so that they work on the complete map, and they run
        // before the signals so that receivers find them already made.
        selectDefaultMonitorInvestorID();
        selectSHSZshareholder();
        emit signal_RspQryShareholderFinished(nRequestID);
        emit WindowManager::instance()->signalUpdateInvestorIDList();
    }
}

void KplCreditUserData::slot_RspUserPasswordUpdate(CMIRUMkplUserPasswordUpdateField *pPasswordUpdate,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pPasswordUpdate, pRspInfo);
    // Nothing in the struct is read; the outcome comes from the status and the request number
    // alone.
    delete pPasswordUpdate;
    // An answer without status is a success (error 0).
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspUserPasswordUpdate",
                                                          QStringLiteral("两融密码修改错误：错误代码:"));
    // Only a success for the change in flight replaces what later logins send.
    adoptPasswordUpdate(e.id, nRequestID);
    emit signal_RspUserPasswordUpdate(e.id, e.msg, nRequestID);
}

// ---------------------------------------------------------------- level-1 side

void KplCreditUserData::slot_MDFront_ConnectState(bool connected, int reason)
{
    if (connected) {
        qDebug() << "slot_MDFront_ConnectState: Connected";
        credit::logInfo(QStringLiteral("行情MD前置服务器已连接"));
    } else {
        // Only a disconnect clears the login flag here; after a connect it changes with the login
        // answer.
        setIsMDLoginNow(false);
        qDebug().noquote() << QStringLiteral("slot_MDFront_ConnectState: Disconnected(%1)").arg(reason);
        credit::logInfo(QStringLiteral("行情MD前置服务器已断开！错误号:%1").arg(reason));
    }
    setIsMDConnected(connected);
    stLev1MDReceived.clear();
    emit signal_MDConnectionState(connected, reason);

    // Follows the trader side: a lost front is initialised again, and a restored one leads to a
    // delayed login only if an earlier login succeeded.
    if (!connected) {
        if (pXMdApi)
            pXMdApi->init();
    } else if (!getIsChangeMDAddress() && getIsMDLoginOnce() && getIsAutoReReqLoginON() && !credit::closing()) {
        QTimer::singleShot(300, this, [this] { deferredLev1Login(); });
    }
}

void KplCreditUserData::slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success,
                                            int errorID, QString msg)
{
    if (credit::closing())
        return credit::dropAll(pRspUserLogin);
    setIsMDLoginNow(success);
    if (success) {
        setIsMDLoginOnce(true);
        credit::logInfo(QStringLiteral("两融XMD行情账号登录成功！"));
    } else {
        credit::logInfo(QStringLiteral("两融XMD行情账号登录失败，错误提示：") + msg);
    }
    delete pRspUserLogin;

    // These sets describe the former session. They are emptied before the subscriptions are
    // renewed below, so no old key still counts as subscribed or received.
    stLev1MDSubscribed.clear();
    stLev1SimpSubscribed.clear();
    stLev1MDReceived.clear();

    if (success) {
        {
            // The maps own their values. qDeleteAll frees them but leaves the pointers in place,
            // so each map is cleared right after, and the lock keeps other lock holders from
            // seeing freed entries in between.
            StoreWriteLock lock(this, StoreLock::Quotes);
            qDeleteAll(mpLev1MarketData);
            mpLev1MarketData.clear();
            qDeleteAll(mpSimpMarketData);
            mpSimpMarketData.clear();
            qDeleteAll(mpLev1IOPV);
            mpLev1IOPV.clear();
        }
        credit::logInfo(QStringLiteral("两融XMD行情登录成功，开始订阅行情（持仓:%1条, 其他:%2条）")
                            .arg(stLev1PosKeys.size())
                            .arg(slLev1MD.size()));
        // Runs after the quote lock is released and the old quotes are gone, so data arriving for
        // the renewed subscriptions is not wiped by the clean-up.
        renewLev1Subscriptions();
    }
    emit signal_RspMDUserLogin(success, errorID, msg);
}

} // namespace LOZ_SC_Space
