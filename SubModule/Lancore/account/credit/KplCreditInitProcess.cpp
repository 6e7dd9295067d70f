/*
 * Drives the queries that follow a trader login as a chain of handlers, where no step sends the
 * next query before its own answer has passed canStep. The one piece of state that links the steps
 * is nRecordedReqID: each chained request is handed it, and the next handler checks the finished
 * request's id through canStep. Side queries are sent along the way without that id, so nothing
 * waits for them. The chain ends in finish, reached from the trade answer or, in resume mode,
 * already from the condition orders.
 */
#include "account/credit/KplCreditInitProcess.h"

#include "account/credit/CreditFields.h"
#include "account/credit/KplCreditUserData.h"

namespace LOZ_SC_Space {

namespace {
// These go out as the last argument of signal_update_LoginStatus. The order and trade steps report
// four times the value of the other steps, 120000 against 30000.
constexpr int kStepInterval = 30000;
constexpr int kOrderTradeInterval = 120000;
} // namespace

// Runs inside the store's own constructor, when only its UserData part is complete. It therefore
// connects to signals of that base and calls nothing on the account.
KplCreditInitProcess::KplCreditInitProcess(KplCreditUserData *account) : InitProcess(account)
{
    UserData *ud = account;
    connect(ud, &UserData::signal_RspTDUserLogin, this, &KplCreditInitProcess::onTDUserLogin);
    connect(ud, &UserData::signal_RspQryShareholderFinished, this, &KplCreditInitProcess::onShareholder);
    connect(ud, &UserData::signal_RspQryTradingAccountFinished, this, &KplCreditInitProcess::onTradingAccount);
    connect(ud, &UserData::signal_RspQryInvestorCreditInfoFinished, this,
            &KplCreditInitProcess::onInvestorCreditInfo);
    connect(ud, &UserData::signal_RspQryInvestorCreditInterestRateFinished, this,
            &KplCreditInitProcess::onInterestRate);
    connect(ud, &UserData::signal_RspQryInvestorTradingFeeFinished, this,
            &KplCreditInitProcess::onInvestorTradingFee);
    connect(ud, &UserData::signal_RspQryTradingFeeFinished, this, &KplCreditInitProcess::onTradingFee);
    connect(ud, &UserData::signal_RspQryPositionFinished, this, &KplCreditInitProcess::onPosition);
    connect(ud, &UserData::signal_RspQryIPOInfoFinished, this, &KplCreditInitProcess::onIPOInfo);
    connect(ud, &UserData::signal_RspQryCreditTransferFinished, this, &KplCreditInitProcess::onCreditTransfer);
    connect(ud, &UserData::signal_RspQryFundTransferDetailFinished, this,
            &KplCreditInitProcess::onFundTransferDetail);
    connect(ud, &UserData::signal_RspQryCreditDebtFinished, this, &KplCreditInitProcess::onCreditDebt);
    connect(ud, &UserData::signal_RspQryCondOrderFinished, this, &KplCreditInitProcess::onCondOrder);
    connect(ud, &UserData::signal_RspQryOrderFinished, this, &KplCreditInitProcess::onOrder);
    connect(ud, &UserData::signal_RspQryTradeFinished, this, &KplCreditInitProcess::onTrade);
    // Not a link of the chain: this signal carries no request id to check and may arrive before,
    // during or after the login queries.
    connect(ud, &UserData::signal_UpdateAllSecurity, this, &KplCreditInitProcess::onAllSecurityUpdated);
}

void KplCreditInitProcess::step(const QString &logText, const QString &progressText, int interval)
{
    credit::logInfo(logText);
    emit signal_update_LoginStatus(true, progressText, interval);
}

// Entry point of the chain. beginAtLogin judges the login answer, and when it returns false no
// query is sent.
void KplCreditInitProcess::onTDUserLogin(bool success, int, QString msg, bool isSameTradingDay)
{
    if (!beginAtLogin(success, msg, isSameTradingDay))
        return;
    // Clears the id left by an earlier run before the first request of this one is handed the
    // variable.
    nRecordedReqID = -1;
    pUserData->reqQryShareholder(nRecordedReqID);
}

void KplCreditInitProcess::onShareholder(int requestID)
{
    if (!canStep(requestID))
        return;
    // An answer without a single shareholder account ends the chain here: the status goes out as
    // false and no further query is sent. Only another accepted login starts it again.
    if (pUserData->getmpDefaultShareholder().isEmpty()) {
        credit::logInfo(QStringLiteral("查询股东账号失败，股东账号不存在！"));
        emit signal_update_LoginStatus(false, QStringLiteral("股东号账号不存在!"), kStepInterval);
        return;
    }
    step(QStringLiteral("查询股东账号成功，开始查询资金账号"), QStringLiteral("获取资金信息..."), kStepInterval);
    pUserData->reqQryTradingAccount(nRecordedReqID);
}

void KplCreditInitProcess::onTradingAccount(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询资金账号成功，开始查询投资者两融信息"), QStringLiteral("获取投资者两融信息..."),
         kStepInterval);
    // Sent without the recorded id, so the chain goes on whether or not this answer arrives. Only
    // the credit information query below is awaited.
    pUserData->reqInquiryInvestorRealTimeCreditInfo();
    pUserData->reqQryInvestorCreditInfo(nRecordedReqID);
}

void KplCreditInitProcess::onInvestorCreditInfo(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询投资者两融信息成功，开始查询两融利率信息"), QStringLiteral("获取两融利率信息..."),
         kStepInterval);
    // Another side query that the chain does not wait for.
    pUserData->reqQryCreditInvestor();
    pUserData->reqQryInvestorCreditInterestRate(nRecordedReqID);
}

void KplCreditInitProcess::onInterestRate(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询两融利率信息成功，开始查询佣金费率"), QStringLiteral("获取佣金费率..."), kStepInterval);
    pUserData->reqQryInvestorTradingFee(nRecordedReqID);
}

void KplCreditInitProcess::onInvestorTradingFee(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询佣金费率成功，开始查询交易费率"), QStringLiteral("获取交易费率..."), kStepInterval);
    pUserData->reqQryTradingFee(nRecordedReqID);
}

void KplCreditInitProcess::onTradingFee(int requestID)
{
    if (!canStep(requestID))
        return;
    // Does in two parts what step does in one, so that the rational info query goes out between
    // the log line and the progress report.
    credit::logInfo(QStringLiteral("查询手续费率成功，开始查询持仓"));
    pUserData->reqQryRationalInfo();
    emit signal_update_LoginStatus(true, QStringLiteral("获取持仓..."), kStepInterval);
    pUserData->reqQryPosition(nRecordedReqID);
}

void KplCreditInitProcess::onPosition(int requestID)
{
    if (!canStep(requestID))
        return;
    credit::logInfo(QStringLiteral("查询持仓完成，开始查询新股信息"));
    // The two bond queries and the quota query below are not awaited; onIPOInfo is triggered by
    // the IPO info request, which alone gets the recorded id.
    pUserData->reqQryBondConversionInfo();
    pUserData->reqQryBondPutbackInfo();
    emit signal_update_LoginStatus(true, QStringLiteral("获取新股信息..."), kStepInterval);
    pUserData->reqQryIPOQuota();
    pUserData->reqQryIPOInfo(nRecordedReqID);
}

void KplCreditInitProcess::onIPOInfo(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询新股信息完成，开始查询信用划转流水"), QStringLiteral("获取信用划转记录..."),
         kStepInterval);
    pUserData->reqQryCreditTransfer(nRecordedReqID);
}

void KplCreditInitProcess::onCreditTransfer(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询信用划转流水完成，开始查询资金划转流水"), QStringLiteral("获取资金划转记录..."),
         kStepInterval);
    pUserData->reqQryFundTransferDetail(nRecordedReqID, 0);
}

// The error id and message are left unnamed because the step does not use them: an answer that
// passes canStep moves the chain on, whatever error it reports.
void KplCreditInitProcess::onFundTransferDetail(int, QString, int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询资金划转流水完成，开始查询信用负债"), QStringLiteral("获取负债记录..."), kStepInterval);
    pUserData->reqQryCreditDebt(nRecordedReqID);
}

void KplCreditInitProcess::onCreditDebt(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询信用负债完成，开始查询当日条件单"), QStringLiteral("获取条件单信息..."), kStepInterval);
    pUserData->reqQryCondOrder(nRecordedReqID);
}

void KplCreditInitProcess::onCondOrder(int requestID)
{
    if (!canStep(requestID))
        return;
    // Resume mode leaves out the order and trade queries. The return matters, since without it the
    // chain would finish and then query the orders as well.
    if (pUserData->getIsResumeMode()) {
        // The day's orders and trades are already here and came on live since.
        credit::logInfo(QStringLiteral("查询当日条件单记录完成"));
        finish();
        return;
    }
    step(QStringLiteral("查询当日条件单记录完成，开始查询当日委托"), QStringLiteral("获取当日委托记录..."),
         kOrderTradeInterval);
    pUserData->reqQryOrder(nRecordedReqID);
}

void KplCreditInitProcess::onOrder(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询当日委托完成，开始查询当日成交"), QStringLiteral("获取当日成交记录..."),
         kOrderTradeInterval);
    pUserData->reqQryTrade(nRecordedReqID);
}

void KplCreditInitProcess::onTrade(int requestID)
{
    if (!canStep(requestID))
        return;
    credit::logInfo(QStringLiteral("查询当日成交完成"));
    finish();
}

// Common end of both paths, from onCondOrder in resume mode and from onTrade otherwise.
void KplCreditInitProcess::finish()
{
    credit::logInfo(QStringLiteral("初始化完成"));
    // The init flag is lowered only where initialisation was still pending; the re-login switch
    // and the final status below are set in either case.
    if (pUserData->getIsNeedInitTD()) {
        pUserData->setIsNeedInitTD(false);
        pUserData->setIsInitProcess(false);
    }
    pUserData->setIsAutoReReqLoginON(true);
    emit signal_update_LoginStatus(true, QStringLiteral("OK"), 0);
    // The broker credit security list is requested here only when JudgeAndReq returns false. When
    // it returns true, that request is left to onAllSecurityUpdated, once the full security update
    // is announced.
    if (!pUserData->JudgeAndReq())
        pUserData->vJudgeAndReqBrokerCreditSecurity();
}

void KplCreditInitProcess::onAllSecurityUpdated()
{
    // This handler does not go through canStep, so it checks the pointer itself.
    if (pUserData)
        pUserData->vJudgeAndReqBrokerCreditSecurity();
}

} // namespace LOZ_SC_Space
