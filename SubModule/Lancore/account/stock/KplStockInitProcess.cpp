/*
 * Drives the initial queries of a spot-stock account after the trader login as a chain of slots,
 * where the last answer to one main query sends the next. Between two steps control is back with
 * the caller and returns through a UserData signal; nRecordedReqID links the two, since a slot
 * goes on only when canStep accepts the id the signal brings. The slots fix the order:
 * shareholders, money, fees, positions, reference data and conditional orders, then orders and
 * trades unless resume mode skips them, and Hong Kong price ticks last. That last slot clears the
 * initialisation flags and reports "OK".
 */
#include "account/stock/KplStockInitProcess.h"

#include "account/UserData.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruStockTraderApi.h"

namespace LOZ_SC_Space {

namespace {

// Passed along with each progress report. The queries for today's orders and trades get four times
// the usual value, 120000 against 30000.
constexpr int kStepInterval = 30000;
constexpr int kLongStepInterval = 120000;   // today's orders and trades

} // namespace

// Without an account no signal is connected, so no slot that uses pUserData is ever started from
// here. The order of the connections has no effect on the chain; each slot itself names the query
// that follows it.
KplStockInitProcess::KplStockInitProcess(UserData *account) : InitProcess(account)
{
    if (!account)
        return;
    connect(account, &UserData::signal_RspTDUserLogin, this, &KplStockInitProcess::onTDUserLogin);
    connect(account, &UserData::signal_RspQryShareholderFinished, this, &KplStockInitProcess::onShareholderFinished);
    connect(account, &UserData::signal_RspQryTradingAccountFinished, this,
            &KplStockInitProcess::onTradingAccountFinished);
    connect(account, &UserData::signal_RspQryInvestorTradingFeeFinished, this,
            &KplStockInitProcess::onInvestorTradingFeeFinished);
    connect(account, &UserData::signal_RspQryTradingFeeFinished, this, &KplStockInitProcess::onTradingFeeFinished);
    connect(account, &UserData::signal_RspQryRationalFinished, this, &KplStockInitProcess::onRationalFinished);
    connect(account, &UserData::signal_RspQryPositionFinished, this, &KplStockInitProcess::onPositionFinished);
    connect(account, &UserData::signal_RspQryIPOInfoFinished, this, &KplStockInitProcess::onIPOInfoFinished);
    connect(account, &UserData::signal_RspQryBondPutbackInfoFinished, this,
            &KplStockInitProcess::onBondPutbackInfoFinished);
    connect(account, &UserData::signal_RspQryTenderInfoFinished, this, &KplStockInitProcess::onTenderInfoFinished);
    connect(account, &UserData::signal_RspQryPrematurityRepoOrderFinished, this,
            &KplStockInitProcess::onPrematurityRepoOrderFinished);
    connect(account, &UserData::signal_RspQryCondOrderFinished, this, &KplStockInitProcess::onCondOrderFinished);
    connect(account, &UserData::signal_RspQryOrderFinished, this, &KplStockInitProcess::onOrderFinished);
    connect(account, &UserData::signal_RspQryTradeFinished, this, &KplStockInitProcess::onTradeFinished);
    connect(account, &UserData::signal_RspQryHKPriceTickInfoFinished, this,
            &KplStockInitProcess::onHKPriceTickInfoFinished);
}

KplStockInitProcess::~KplStockInitProcess() = default;

void KplStockInitProcess::log(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

// The query receives nRecordedReqID itself by reference, so a lambda passed here has to take its
// id as int & and hand it on the same way. With a copy the member would stay at -1 and the answer
// could not be matched.
void KplStockInitProcess::sendMain(const MainQuery &mainQuery)
{
    // The wrapper writes the new id here before the platform call returns,
    // so no answer can be matched before the id is recorded.
    nRecordedReqID = -1;
    mainQuery(pUserData, nRecordedReqID);
}

// The status goes out before anything is sent, so listeners hear of a step before its answer can
// arrive. Ids of side queries are not recorded: their answers never move the chain, and the chain
// does not wait for them. A null sideQueries is an empty std::function, which must be tested
// because calling it would throw.
void KplStockInitProcess::step(const QString &logText, const QString &progress, int interval,
                               const Query &sideQueries, const MainQuery &mainQuery)
{
    log(logText);
    emit signal_update_LoginStatus(true, progress, interval);
    if (sideQueries)
        sideQueries(pUserData);
    sendMain(mainQuery);
}

void KplStockInitProcess::onTDUserLogin(bool is_success, int, QString msg, bool isSameTradingDay)
{
    if (!beginAtLogin(is_success, msg, isSameTradingDay))
        return;
    // Sent beside the chain: the next step waits for the shareholder answer alone.
    pUserData->reqQryImcParams();
    sendMain([](UserData *ud, int &id) { ud->reqQryShareholder(id); });
}

void KplStockInitProcess::onShareholderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    // An account without shareholders ends the chain here: failure is reported and no further
    // query goes out. Later look-ups, such as the available position, build their keys from the
    // default shareholder and would find nothing.
    if (pUserData->getmpDefaultShareholder().isEmpty()) {
        log(QStringLiteral("查询股东账号失败，股东账号不存在！"));
        emit signal_update_LoginStatus(false, QStringLiteral("股东号账号不存在!"), kStepInterval);
        return;
    }
    step(QStringLiteral("查询股东账号成功，开始查询资金账号"), QStringLiteral("获取资金信息..."), kStepInterval, nullptr,
         [](UserData *ud, int &id) { ud->reqQryTradingAccount(id); });
}

void KplStockInitProcess::onTradingAccountFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    log(QStringLiteral("查询资金账号成功，开始查询佣金费率"));
    const auto *rate = static_cast<const MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField *>(
        pUserData->vGetImcExchangeRate());
    // The store starts with a zero-filled exchange rate record, so a missing rate shows as 0 as
    // well as by a null pointer. The limit of 0.00001 treats both as absent without comparing a
    // double for equality. The request runs beside the chain, which goes on with the commission
    // query at once.
    if (!rate || rate->MidPointRate < 0.00001)
        pUserData->reqQryImcExchangeRate();
    emit signal_update_LoginStatus(true, QStringLiteral("获取佣金信息..."), kStepInterval);
    sendMain([](UserData *ud, int &id) { ud->reqQryInvestorTradingFee(id); });
}

void KplStockInitProcess::onInvestorTradingFeeFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询佣金费率成功，开始查询手续费率"), QStringLiteral("获取费率信息..."), kStepInterval,
         nullptr, [](UserData *ud, int &id) { ud->reqQryTradingFee(id); });
}

void KplStockInitProcess::onTradingFeeFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询手续费率成功，开始查询配股配债信息"), QStringLiteral("获取配股配债信息..."),
         kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryRationalInfo(id); });
}

void KplStockInitProcess::onRationalFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询配股配债信息成功，开始查询持仓"), QStringLiteral("获取持仓..."), kStepInterval, nullptr,
         [](UserData *ud, int &id) { ud->reqQryPosition(id); });
}

void KplStockInitProcess::onPositionFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询持仓完成，开始查询新股信息"), QStringLiteral("获取新股信息..."), kStepInterval,
         [](UserData *ud) { ud->reqQryIPOQuota(); }, [](UserData *ud, int &id) { ud->reqQryIPOInfo(id); });
}

void KplStockInitProcess::onIPOInfoFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    // The conversion records are a side query, so the put-back answer alone leads to the next
    // step, even if conversion records are still arriving.
    step(QStringLiteral("查询新股信息完成，开始查询债转股和回售信息"), QStringLiteral("获取债转股回售信息..."),
         kStepInterval, [](UserData *ud) { ud->reqQryBondConversionInfo(); },
         [](UserData *ud, int &id) { ud->reqQryBondPutbackInfo(id); });
}

void KplStockInitProcess::onBondPutbackInfoFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询债转股回售信息完成，开始查询要约收信息"), QStringLiteral("获取要约收购信息..."),
         kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryTenderInfo(id); });
}

void KplStockInitProcess::onTenderInfoFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询要约收购信息完成，开始查询未到期逆回购记录"), QStringLiteral("获取未到期逆回购..."),
         kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryPrematurityRepoOrder(id); });
}

void KplStockInitProcess::onPrematurityRepoOrderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询未到期逆回购记录完成，开始查询当日条件单"), QStringLiteral("获取条件单信息..."),
         kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryCondOrder(id); });
}

// Two routes leave this slot. The full one runs through orders and trades, the short one goes
// straight to the price ticks. Both meet in onHKPriceTickInfoFinished, so the closing flags are
// set either way.
void KplStockInitProcess::onCondOrderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    // After a reconnect on the same trading day with pushes since the last
    // trade query, the private flow replays what was missed: no need to query
    // orders and trades again.
    if (pUserData->getIsResumeMode()) {
        step(QStringLiteral("查询当日条件单记录完成，开始查询深港通最小价差"), QStringLiteral("获取深港通信息..."),
             kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryHKPriceTickInfo(id); });
        return;
    }
    step(QStringLiteral("查询当日条件单记录完成，开始查询当日委托"), QStringLiteral("获取当日委托记录..."),
         kLongStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryOrder(id); });
}

void KplStockInitProcess::onOrderFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    // Trades are requested only after the last order answer, so the day's orders have been
    // delivered before the first queried trade comes in.
    step(QStringLiteral("查询当日委托完成，开始查询当日成交"), QStringLiteral("获取当日成交记录..."),
         kLongStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryTrade(id); });
}

void KplStockInitProcess::onTradeFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    step(QStringLiteral("查询当日成交完成，开始查询深港通最小价差"), QStringLiteral("获取深港通信息..."),
         kStepInterval, nullptr, [](UserData *ud, int &id) { ud->reqQryHKPriceTickInfo(id); });
}

void KplStockInitProcess::onHKPriceTickInfoFinished(int requestID)
{
    if (!canStep(requestID))
        return;
    log(QStringLiteral("查询深港通最小价差完成"));
    log(QStringLiteral("初始化完成"));
    // The flags change before "OK" is emitted, so a listener that reads them in its slot finds the
    // initialisation finished. JudgeAndReq comes last, when the chain has no query of its own
    // outstanding.
    pUserData->setIsNeedInitTD(false);
    pUserData->setIsInitProcess(false);
    pUserData->setIsAutoReReqLoginON(true);
    emit signal_update_LoginStatus(true, QStringLiteral("OK"), 0);
    pUserData->JudgeAndReq();
}

} // namespace LOZ_SC_Space
