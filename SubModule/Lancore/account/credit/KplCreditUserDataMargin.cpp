// Margin records of the credit store: credit information, interest rates,
// the real-time credit summary, debts, quotas and collateral transfers.

#include "account/credit/KplCreditUserData.h"

#include "account/credit/CreditFields.h"

#include <QTimer>

#include <memory>

using namespace MIRUCREDITAPI;
using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {

using credit::fieldText;
using credit::num;

void KplCreditUserData::slot_RspQryInvestorCreditInfo(CMIRUMkplInvestorCreditInfoField *pInfo,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pInfo, pRspInfo);
    if (pInfo) {
        const auto &r = *pInfo;
        if (credit::debugLogOn()) {
            QString line = QStringLiteral("投资者两融信息 信用评级:") + fieldText(r.CreditRating)
                           + QStringLiteral(", 资金普通头寸:") + fieldText(r.FundNormalPositionID)
                           + QStringLiteral(", 资金专项头寸:") + fieldText(r.FundSpecialPositionID)
                           + QStringLiteral(", 持仓普通头寸:") + fieldText(r.StockNormalPositionID)
                           + QStringLiteral(", 持仓专项头寸:") + fieldText(r.StockSpecialPositionID);
            const std::pair<const char *, double> amounts[] = {
                {", 融资额度上限:", r.CashQuota},
                {", 融券额度上限:", r.StockQuota},
                {", 融资买入金额:", r.CreditBuyAmount},
                {", 融资买入未成交金额:", r.CreditBuyUntradeAmount},
                {", 融资冻结保证金:", r.CreditBuyFrozenMargin},
                {", 融资买入利息:", r.CreditBuyInterestFee},
                {", 融券卖出金额:", r.CreditSellAmount},
                {", 融券卖出未成交金额:", r.CreditSellUntradeAmount},
                {", 融券冻结保证金:", r.CreditSellFrozenMargin},
                {", 融券卖出费用:", r.CreditSellInterestFee},
                {", 融资流动冻结保证金:", r.CreditBuyFrozenCirculateMargin},
                {", 融券流动冻结保证金:", r.CreditSellFrozenCirculateMargin},
            };
            for (const auto &a : amounts)
                line += QString::fromUtf8(a.first) + num(a.second, 3);
            credit::logInfo(line);
        }
        credit::storeSingle(pCreditInvestorCreditInfo, r);
        delete pInfo;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryInvestorCreditInfo",
                            QStringLiteral("查询投资者两融信息错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("投资者两融信息查询响应完成。"));
        emit signal_RspQryInvestorCreditInfoFinished(nRequestID);
    }
}

void KplCreditUserData::slot_RspQryInvestorCreditInterestRate(CMIRUMkplInvestorCreditInterestRateField *pRate,
                                                              CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                                              bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pRate, pRspInfo);
    if (pRate) {
        credit::storeSingle(pCreditInterestRate, *pRate);
        delete pRate;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryInvestorCreditInterestRate",
                            QStringLiteral("查询利率费率错误：错误代码:"));
    if (bIsLast)
        emit signal_RspQryInvestorCreditInterestRateFinished(nRequestID);
}

void KplCreditUserData::slot_RspQryInvestorRealTimeCreditInfo(CMIRUMkplInvestorRealTimeCreditInfoField *pInfo,
                                                              CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                                              bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pInfo, pRspInfo);
    if (pInfo) {
        const auto &r = *pInfo;
        if (credit::debugLogOn()) {
            QString line = QStringLiteral("投资者实时两融信息 维持担保比例:") + num(r.MaintenanceRatio * 100, 2)
                           + QLatin1Char('%');
            const std::pair<const char *, double> amounts[] = {
                {", 可用保证金:", r.MarginAvailable},
                {", 总资产:", r.TotalAsset},
                {", 总负债:", r.TotalDebt},
                {", 净资产:", r.NetAsset},
                {", 证券市值:", r.SecurityMarketValue},
                {", 冲抵保证金证券市值:", r.CollateralValue},
                {", 未偿还融资负债:", r.FinancingDebt},
                {", 融资未成交负债:", r.CreditBuyUntradeDebt},
                {", 融资未成交冻结保证金:", r.CreditBuyFrozenMargin},
                {", 融资盈亏:", r.CreditBuyProfit},
                {", 融资占用保证金:", r.CreditBuyMargin},
                {", 折算后融资盈亏:", r.ConvertedCreditBuyProfit},
                {", 融资流动占用保证金:", r.CreditBuyCirculateMargin},
                {", 融资流动冻结保证金:", r.CreditBuyFrozenCirculateMargin},
                {", 未偿还融券金额:", r.CreditSellMoney},
                {", 未偿还融券负债市值:", r.ShortSellingDebt},
                {", 融券卖出未成交负债:", r.CreditSellUntradeDebt},
                {", 融券冻结保证金:", r.CreditSellFrozenMargin},
                {", 融券盈亏:", r.CreditSellProfit},
                {", 融券占用保证金:", r.CreditSellMargin},
                {", 折算后融券盈亏:", r.ConvertedCreditSellProfit},
                {", 融券流动占用保证金:", r.CreditSellCirculateMargin},
                {", 融券流动冻结保证金:", r.CreditSellFrozenCirculateMargin},
                {", 利息费用:", r.InterestFee},
                {", 剩余流动总资产:", r.RemainCirculateAsset},
            };
            for (const auto &a : amounts)
                line += QString::fromUtf8(a.first) + num(a.second, 3);
            credit::logInfo(line + QStringLiteral(", 更新时间:") + fieldText(r.UpdateTime));
        }
        credit::storeSingle(pCreditRealTimeInvestorCreditInfo, r);
        delete pInfo;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryInvestorRealTimeCreditInfo",
                            QStringLiteral("查询投资者实时两融信息错误：错误代码:"));
    if (bIsLast) {
        ++tradingAccountChangeCount;
        emit signal_RspQryInvestorRealTimeCreditInfoFinished(nRequestID);
        emit signal_updateInvestorRealTimeCreditInfo();
    }
}

void KplCreditUserData::slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(CLZVDCreditInvestorRealTimeCreditInfoField *pInfo)
{
    std::unique_ptr<CLZVDCreditInvestorRealTimeCreditInfoField> push(pInfo);
    if (credit::closing() || !push)
        return;
    const CLZVDCreditInvestorRealTimeCreditInfoField &p = *push;
    if (!isOwnInvestorAndShareholder(fieldText(p.InvestorID), QString())) {
        qDebug().noquote() << "slot_LZVA_RtnCreditInvestorRealTimeCreditInfo: not this account's investor,"
                           << fieldText(p.InvestorID);
        return;
    }
    if (!pCreditRealTimeInvestorCreditInfo)
        pCreditRealTimeInvestorCreditInfo = new CMIRUMkplInvestorRealTimeCreditInfoField{};
    CMIRUMkplInvestorRealTimeCreditInfoField &r = *pCreditRealTimeInvestorCreditInfo;
    // The push's amounts, in the order the stored record keeps them.
    const std::pair<double *, double> fields[] = {
        {&r.MaintenanceRatio, p.CltlRto},
        {&r.MarginAvailable, p.UsfMgn},
        {&r.PreDeposit, p.Predpst},
        {&r.UsefulMoney, p.UsfMny},
        {&r.Deposit, p.Dpst},
        {&r.Withdraw, p.Wtd},
        {&r.SecurityMarketValue, p.StkMV},
        {&r.CollateralValue, p.CltlMV},
        {&r.FinancingDebt, p.CBDebt},
        {&r.CreditBuyUntradeDebt, p.CBUtDebt},
        {&r.CreditBuyFrozenMargin, p.CBFrzMgn},
        {&r.CreditBuyProfit, p.CBPft},
        {&r.CreditSellMoney, p.CSMny},
        {&r.ShortSellingDebt, p.CSDebt},
        {&r.CreditSellUntradeDebt, p.CSUtDebt},
        {&r.CreditSellFrozenMargin, p.CSFrzMgn},
        {&r.CreditSellProfit, p.CSPft},
        {&r.InterestFee, p.IntFee},
        {&r.TotalAsset, p.TotlAst},
        {&r.TotalDebt, p.TotlDebt},
        {&r.NetAsset, p.NetAst},
        {&r.CreditBuyMargin, p.CBMgn},
        {&r.CreditSellMargin, p.CSMgn},
        {&r.ConvertedCreditBuyProfit, p.CCBuyPft},
        {&r.ConvertedCreditSellProfit, p.CCSellPft},
        {&r.PredictMaintenanceRatio, p.PdtCltlRto},
        {&r.TotalCirculateAsset, p.TotlCcltAst},
        {&r.RemainCirculateAsset, p.RmnCcltAst},
        {&r.CreditBuyCirculateMargin, p.CBCcltMgn},
        {&r.CreditBuyFrozenCirculateMargin, p.CBFrzCcltMgn},
        {&r.CreditSellCirculateMargin, p.CSCcltMgn},
        {&r.CreditSellFrozenCirculateMargin, p.CSFrzCcltMgn},
    };
    for (const auto &f : fields)
        *f.first = f.second;
    credit::copyField(r.UpdateTime, p.UpdTime, 8);
    if (credit::debugLogOn()) {
        QString line = QStringLiteral("[RtnRTCreditInfo]SvrID:") + fieldText(p.SvrID) + QStringLiteral(", UpdTime:")
                       + fieldText(p.UpdTime) + QStringLiteral(", CltlRto:") + num(p.CltlRto * 100, 1)
                       + QLatin1Char('%');
        const std::pair<const char *, double> labelled[] = {
            {", UsfMgn:", p.UsfMgn},   {", Predpst:", p.Predpst},     {", UsfMny:", p.UsfMny},
            {", Dpst:", p.Dpst},       {", Wtd:", p.Wtd},             {", StkMV:", p.StkMV},
            {", CltlMV:", p.CltlMV},   {", CBDebt:", p.CBDebt},       {", CBUtDebt:", p.CBUtDebt},
            {", CBFrzMgn:", p.CBFrzMgn}, {", CBPft:", p.CBPft},       {", CSMny:", p.CSMny},
            {", CSDebt:", p.CSDebt},
        };
        for (const auto &a : labelled)
            line += QString::fromUtf8(a.first) + num(a.second, 2);
        line += QStringLiteral(", CSUtDebt:") + num(p.CSUtDebt, 2) + QLatin1Char('/') + num(p.CSDebt, 2);
        const std::pair<const char *, double> rest[] = {
            {", CSFrzMgn:", p.CSFrzMgn},     {", CSPft:", p.CSPft},           {", IntFee:", p.IntFee},
            {", TotlAst:", p.TotlAst},       {", TotlDebt:", p.TotlDebt},     {", NetAst:", p.NetAst},
            {", CBMgn:", p.CBMgn},           {", CSMgn:", p.CSMgn},           {", CCBuyPft:", p.CCBuyPft},
            {", CCSellPft:", p.CCSellPft},   {", PdtCltlRto:", p.PdtCltlRto}, {", TotlCcltAst:", p.TotlCcltAst},
            {", RmnCcltAst:", p.RmnCcltAst}, {", CBCcltMgn:", p.CBCcltMgn},   {", CBFrzCcltMgn:", p.CBFrzCcltMgn},
            {", CSCcltMgn:", p.CSCcltMgn},   {", CSFrzCcltMgn:", p.CSFrzCcltMgn},
        };
        for (const auto &a : rest)
            line += QString::fromUtf8(a.first) + num(a.second, 2);
        credit::logInfo(line);
    }
    ++rtCreditInfoPushCount;
    // Net assets, debts and the margin ratio of the top bar follow within
    // the refresh cycle, with the positions of the same fill.
    ++tradingAccountChangeCount;
}

// ---------------------------------------------------------------- debts and quotas

void KplCreditUserData::slot_RspQryCreditDebt(CMIRUMkplCreditDebtField *pDebt, CMIRUMkplRspInfoField *pRspInfo,
                                              int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pDebt, pRspInfo);
    if (pDebt)
        credit::keepOrOverwrite(mpCreditDebt, fieldText(pDebt->DebtNo), pDebt);
    credit::takeAnswerError(pRspInfo, "slot_RspQryCreditDebt", QStringLiteral("查询信用负债错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("信用负债查询响应完成。"));
        emit signal_RspQryCreditDebtFinished(nRequestID);
    }
}

void KplCreditUserData::slot_RspQryCreditFundQuota(CMIRUMkplCreditFundQuotaField *pQuota,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pQuota, pRspInfo);
    if (pQuota)
        credit::keepOrOverwrite(mpCreditFundQuota, fieldText(pQuota->QuotaID), pQuota);
    credit::takeAnswerError(pRspInfo, "slot_RspQryCreditFundQuota", QStringLiteral("查询融资资金头寸错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("查询融资资金头寸响应完成。"));
        emit signal_RspQryCreditFundQuotaFinished(nRequestID);
    }
}

void KplCreditUserData::slot_RspQryCreditPositionQuota(CMIRUMkplCreditPositionQuotaField *pQuota,
                                                       CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pQuota, pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryCreditPositionQuota",
                            QStringLiteral("查询融券证券头寸错误：错误代码:"));
    if (pQuota) {
        auto &inner = mpCreditPositionQuota[fieldText(pQuota->PositionID)];
        credit::keepOrOverwrite(inner, Util::GetSecurityKey(fieldText(pQuota->SecurityID), pQuota->ExchangeID),
                                pQuota);
    }
    if (bIsLast) {
        credit::logInfo(QStringLiteral("查询融券证券头寸响应完成。"));
        emit signal_RspQryCreditPositionQuotaFinished(nRequestID);
    }
}

// ---------------------------------------------------------------- collateral transfers

void KplCreditUserData::slot_RspCreditTransfer(CMIRUMkplInputCreditTransferField *pInputTransfer,
                                               CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputTransfer, pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspCreditTransfer",
                                                          QStringLiteral("信用划转请求响应错误：错误代码:"));
    if (!pInputTransfer)
        return;
    std::unique_ptr<CMIRUMkplInputCreditTransferField> input(pInputTransfer);
    const QString securityID = fieldText(input->SecurityID);
    const QString key = Util::GetSecurityKey(securityID, input->ExchangeID);
    // The request's text is the caller's own (a designated debt, say): the
    // counter's number comes with the transfer's return.
    const QString orderSysID = e.id != 0 ? QString() : ownTransferNumber(input->OrderRef);
    if (credit::debugLogOn())
        credit::logInfo(QLatin1Char('[') + (e.id != 0 ? QStringLiteral("X") : orderSysID) + QStringLiteral("] ")
                        + securityID + QLatin1Char('-') + vTranslate2SecurityName(key) + QStringLiteral(",划转方向:")
                        + Util::ParseDirection(ApiType_Credit, input->TransferDirection)
                        + QStringLiteral(",数量:%1").arg(input->Volume)
                        + (e.id != 0 ? QStringLiteral(",错误信息:") : QStringLiteral(",划转有效性:")) + e.msg);
    if (key.isEmpty())
        return;
    if (e.id == 0 && orderSysID.isEmpty()) {
        const int ref = input->OrderRef;
        pendingTransferAnswers.insert(ref, {key, e.msg, nRequestID});
        QTimer::singleShot(transferNumberWaitMs, this, [this, ref] { answerPendingTransfer(ref, QString()); });
        return;
    }
    emit signal_RspCreditTransfer(key, e.id, e.msg, orderSysID, nRequestID);
}

int KplCreditUserData::transferNumberWaitMs = 3000;

QString KplCreditUserData::ownTransferNumber(int orderRef)
{
    const int front = vGetFrontID();
    const int session = vGetSessionID();
    for (const auto *t : mpCreditCreditTransferDetail)
        if (t && t->OrderRef == orderRef && t->FrontID == front && t->SessionID == session)
            return fieldText(t->OrderSysID);
    return QString();
}

void KplCreditUserData::answerPendingTransfer(int orderRef, const QString &orderSysID)
{
    const auto it = pendingTransferAnswers.find(orderRef);
    if (it == pendingTransferAnswers.end())
        return;
    const PendingTransferAnswer a = it.value();
    pendingTransferAnswers.erase(it);
    if (!credit::closing())
        emit signal_RspCreditTransfer(a.key, 0, a.msg, orderSysID, a.requestID);
}

void KplCreditUserData::slot_RspCancelCreditTransfer(CMIRUMkplInputCancelCreditTransferField *pInputCancel,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputCancel, pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspCancelCreditTransfer",
                                                          QStringLiteral("信用划转的撤单请求响应错误：错误代码:"));
    if (!pInputCancel)
        return;
    const QString orderSysID = fieldText(pInputCancel->OrderSysID);
    delete pInputCancel;
    if (credit::debugLogOn())
        credit::logInfo(QLatin1Char('[') + (e.id != 0 ? QStringLiteral("X") : orderSysID) + QStringLiteral("] ")
                        + (e.id != 0 ? QStringLiteral(",错误信息:") : QStringLiteral("撤单有效性:")) + e.msg);
    if (!orderSysID.isEmpty())
        emit signal_RspCancelCreditTransfer(e.id, e.msg, orderSysID, nRequestID);
}

void KplCreditUserData::slot_RtnCreditTransfer(CMIRUMkplCreditTransferField *pTransfer, bool isQry)
{
    if (credit::closing() || !pTransfer) {
        delete pTransfer;
        return;
    }
    const QString orderSysID = fieldText(pTransfer->OrderSysID);
    const CMIRUMkplCreditTransferField &t = *credit::keepOrOverwrite(mpCreditCreditTransferDetail, orderSysID, pTransfer);
    if (!isQry) {
        ++orderEventCount;
        if (t.TransferDirection == 'm' && t.TransferStatus == '3')
            nNeedQryCreditDebt = 1;
    }
    if (credit::debugLogOn()) {
        const QString securityID = fieldText(t.SecurityID);
        credit::logInfo(QLatin1Char('[') + orderSysID + QStringLiteral("] ") + securityID + QLatin1Char('-')
                        + vTranslate2SecurityName(Util::GetSecurityKey(securityID, t.ExchangeID))
                        + QStringLiteral(",划转数量:%1").arg(t.Volume) + QStringLiteral(",划转方向:")
                        + Util::ParseDirection(ApiType_Credit, t.TransferDirection) + QStringLiteral(",状态:")
                        + Util::ParseCreditTransferStatus(t.TransferStatus) + QStringLiteral(",委托时间:")
                        + fieldText(t.OperateTime));
    }
    if (!isQry) {
        emit signal_updateCreditTransfer();
        if (pendingTransferAnswers.contains(t.OrderRef)) {
            const QString number = ownTransferNumber(t.OrderRef);
            if (!number.isEmpty())
                answerPendingTransfer(t.OrderRef, number);
        }
    }
}

void KplCreditUserData::slot_RspQryCreditTransfer(CMIRUMkplCreditTransferField *pTransfer,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pTransfer, pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryCreditTransfer", QStringLiteral("查询当日信用划转错误：错误代码:"));
    if (pTransfer) {
        // The live returns keep a held record current: a replay never replaces it.
        if (mpCreditCreditTransferDetail.value(fieldText(pTransfer->OrderSysID)))
            delete pTransfer;
        else
            slot_RtnCreditTransfer(pTransfer, true);
    }
    if (bIsLast) {
        qDebug() << "RspQryCreditTransfer Finished";
        emit signal_RspQryCreditTransferFinished(nRequestID);
    }
}

} // namespace LOZ_SC_Space
