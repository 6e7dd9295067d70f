// Orders and trades of a credit account: insert answers and error returns,
// order and trade returns (live, or replayed by today's queries), the
// renumbering after the order query, condition orders, the maximum-volume
// answer and the IOPV push. The handlers queue changed keys and count
// events; the refresh tick hands them to the table models.

#include "account/credit/KplCreditUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/FieldText.h"
#include "account/TradeCheck.h"
#include "account/credit/CreditFields.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTime>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

constexpr ApiType kKind = ApiType_Credit;
constexpr int kProgressStep = 500;
constexpr int kProgressInterval = 20000;

// Login progress of today's order and trade queries, one mark for all
// credit accounts of the process.
int orderProgressMark = 0;
int tradeProgressMark = 0;

int secondsOfDay(const QString &time)
{
    const QTime t = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

// Fixed fields are copied as the texts they hold, at most maxChars bytes.
template <size_t N, size_t M>
void copyText(char (&dst)[N], const char (&src)[M], size_t maxChars)
{
    credit::copyField(dst, src, maxChars);
}

bool isBuying(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l';
}

bool isSelling(char direction)
{
    return direction == '1' || direction == 'j' || direction == 'k';
}

bool isCreditDirection(char direction)
{
    return direction == 'i' || direction == 'j' || direction == 'k' || direction == 'l';
}

} // namespace

// ---------------------------------------------------------------- insert answers

void KplCreditUserData::slot_RspOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID)
{
    if (credit::closing() || !pInputOrder || !pRspInfo)
        return credit::dropAll(pInputOrder, pRspInfo);
    const std::unique_ptr<CMIRUMkplInputOrderField> order(pInputOrder);
    const std::unique_ptr<CMIRUMkplRspInfoField> status(pRspInfo);

    const QString id = credit::fieldText(order->SecurityID);
    const QString key = Util::GetSecurityKey(id, order->ExchangeID);
    const int errorID = status->ErrorID;
    const QString errorMsg = credit::fieldText(status->ErrorMsg);
    const QString orderSysID = credit::fieldText(order->OrderSysID);
    emit signal_RspOrderInsert(key, order->Direction, errorID, errorMsg, order->OrderRef, orderSysID, nRequestID);

    if (credit::debugLogOn() || errorID != 0)
        credit::logInfo(QStringLiteral("报单请求响应RspOrderInsert：[") + orderSysID + QStringLiteral("] ") + id
                        + QLatin1Char('-') + vTranslate2SecurityName(key) + QStringLiteral(",方向:")
                        + Util::ParseDirection(kKind, order->Direction) + QStringLiteral("类型:")
                        + Util::ParseExchangeOrderPriceType(kKind, order->OrderPriceType, order->TimeCondition,
                                                            order->VolumeCondition, false)
                        + QStringLiteral(",价格:") + QString::number(order->LimitPrice, 'f', 4)
                        + QStringLiteral(",数量:") + QString::number(order->VolumeTotalOriginal)
                        + QStringLiteral(",委托有效性:") + errorMsg);
    if (errorID == 0)
        return;
    const int front = vGetFrontID();
    const int session = vGetSessionID();
    if (front != -1 || session != -1) {
        const QString orderKey = QString::fromStdString(Util::getFSOKey(front, session, order->OrderRef));
        pMoneyCalculator->HandleRspOrderInsertError(orderKey);
        if (order->Direction == '1')
            pAvlPosCalculator->HandleRspOrderInsertError(orderKey);
    }
    qDebug().noquote() << "slot_RspOrderInsert ERROR msg: " << errorMsg;
    credit::logWarn(QStringLiteral("报单请求响应错误：错误代码:%1,错误消息:").arg(errorID) + errorMsg);
}

void KplCreditUserData::slot_ErrRtnOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                               int)
{
    const QString investor = getDefaultInvestorID();
    if (credit::closing() || !pInputOrder || investor.isEmpty()
        || credit::fieldText(pInputOrder->InvestorID) != investor)
        return credit::dropAll(pInputOrder, pRspInfo);
    const std::unique_ptr<CMIRUMkplInputOrderField> in(pInputOrder);
    bReturnSinceQuery = true;

    auto record = std::make_shared<CMIRUMkplOrderField>();
    CMIRUMkplOrderField &o = *record;
    o.ExchangeID = in->ExchangeID;
    copyText(o.InvestorID, in->InvestorID, 15);
    copyText(o.ShareholderID, in->ShareholderID, 10);
    copyText(o.SecurityID, in->SecurityID, 30);
    o.Direction = in->Direction;
    o.OrderPriceType = in->OrderPriceType;
    o.TimeCondition = in->TimeCondition;
    o.VolumeCondition = in->VolumeCondition;
    o.LimitPrice = in->LimitPrice;
    o.VolumeTotalOriginal = in->VolumeTotalOriginal;
    copyText(o.SInfo, in->SInfo, 32);
    o.IInfo = in->IInfo;
    o.OrderRef = in->OrderRef;
    o.CreditPositionType = in->CreditPositionType;
    copyText(o.SDebtNo, in->SDebtNo, 20);
    o.Operway = in->Operway;
    o.LotType = in->LotType;
    copyText(o.OrderSysID, in->OrderSysID, 20);
    o.FrontID = vGetFrontID();
    o.SessionID = vGetSessionID();
    o.OrderStatus = '6';
    o.OrderSubmitStatus = '0';
    o.VolumeTraded = 0;
    o.VolumeCanceled = o.VolumeTotalOriginal;
    stampRefusedOrder(o, LanClock::now());

    if (pRspInfo) {
        const std::unique_ptr<CMIRUMkplRspInfoField> status(pRspInfo);
        const QString msg = credit::fieldText(status->ErrorMsg);
        if (credit::debugLogOn()) {
            const QString id = credit::fieldText(o.SecurityID);
            const QString key = Util::GetSecurityKey(id, o.ExchangeID);
            credit::logInfo(QStringLiteral("[") + (status->ErrorID != 0 ? QStringLiteral("X") : credit::fieldText(o.OrderSysID))
                            + QStringLiteral("] ") + id + QLatin1Char('-') + vTranslate2SecurityName(key)
                            + QStringLiteral(",委托价格:") + QString::number(o.LimitPrice, 'f', vTranslate2Digits(key))
                            + QStringLiteral(",委托数量:") + QString::number(o.VolumeTotalOriginal)
                            + QStringLiteral(",方向:") + Util::ParseDirection(kKind, o.Direction)
                            + QStringLiteral(",类型:")
                            + Util::ParseExchangeOrderPriceType(kKind, o.OrderPriceType, o.TimeCondition,
                                                                o.VolumeCondition, false)
                            + QStringLiteral(",错误信息:") + msg);
        }
        copyText(o.StatusMsg, status->ErrorMsg, 80);
    }

    const QString orderKey = refusedOrderKey(credit::fieldText(o.OrderSysID), localRejectCounter);
    const bool isNew = !mpCreditOrder.contains(orderKey);
    CreditOrderField &row = mpCreditOrder[orderKey];
    row.orderRecord = record;
    row.isLocalReject = true;
    if (isNew)
        row.seqNo = ++orderSeqCounter;
    if (!queuedOrderKeys.contains(orderKey)) {
        (isNew ? newOrderKeys : modifiedOrderKeys).append(orderKey);
        queuedOrderKeys.insert(orderKey);
    }
    ++orderEventCount;
}

void KplCreditUserData::slot_RspOrderAction(CMIRUMkplInputOrderActionField *pInputOrderAction,
                                            CMIRUMkplRspInfoField *pRspInfo, int)
{
    if (credit::closing() || !pInputOrderAction || !pRspInfo)
        return credit::dropAll(pInputOrderAction, pRspInfo);
    const std::unique_ptr<CMIRUMkplInputOrderActionField> action(pInputOrderAction);
    const credit::AnswerError e = credit::takeAnswerError(
        pRspInfo, "slot_RspOrderAction", QStringLiteral("撤单请求响应错误：错误代码:"), LogLevel::warn);

    // The order the cancel was for: by its exchange order id, else by its reference.
    QString orderSysID = credit::fieldText(action->OrderSysID);
    const CMIRUMkplOrderField *order = nullptr;
    const auto it = mpCreditOrder.constFind(orderSysID);
    if (!orderSysID.isEmpty() && it != mpCreditOrder.constEnd())
        order = it->orderRecord.get();
    for (auto i = mpCreditOrder.constBegin(); !order && action->OrderRef != 0 && i != mpCreditOrder.constEnd(); ++i) {
        const CMIRUMkplOrderField *o = i->orderRecord.get();
        if (o && o->OrderRef == action->OrderRef && o->FrontID == action->FrontID
            && o->SessionID == action->SessionID)
            order = o;
    }
    QString key;
    if (order) {
        key = Util::GetSecurityKey(credit::fieldText(order->SecurityID), order->ExchangeID);
        orderSysID = credit::fieldText(order->OrderSysID);
    }
    emit signal_RspOrderAction(key, e.id, e.msg, orderSysID);
}

// ---------------------------------------------------------------- order returns

void KplCreditUserData::slot_RtnOrder(CMIRUMkplOrderField *pOrder, bool isQry)
{
    const QString investor = getDefaultInvestorID();
    if (credit::closing() || !pOrder || investor.isEmpty() || credit::fieldText(pOrder->InvestorID) != investor)
        return credit::dropAll(pOrder);
    fileOrderReturn(pOrder, isQry);
}

void KplCreditUserData::fileOrderReturn(CMIRUMkplOrderField *pOrder, bool isQry)
{
    std::unique_ptr<CMIRUMkplOrderField> record(pOrder);
    if (!isQry)
        bReturnSinceQuery = true;

    const QString id = credit::fieldText(record->SecurityID);
    const QString securityKey = Util::GetSecurityKey(id, record->ExchangeID);
    if (credit::debugLogOn())
        credit::logInfo(QStringLiteral("[") + credit::fieldText(record->OrderSysID) + QStringLiteral("] ")
                        + (isQry ? QStringLiteral("QRY ") : QString()) + id + QLatin1Char('-')
                        + vTranslate2SecurityName(securityKey) + QStringLiteral("报单类型:")
                        + Util::ParseExchangeOrderPriceType(
                            kKind, record->OrderPriceType, record->TimeCondition, record->VolumeCondition,
                            isHKConnectSecurity(credit::fieldBytes(record->SecurityID).c_str(), record->ExchangeID))
                        + QStringLiteral(",委托价格:")
                        + QString::number(record->LimitPrice, 'f', vTranslate2Digits(securityKey))
                        + QStringLiteral(",委托数量:") + QString::number(record->VolumeTotalOriginal)
                        + QStringLiteral(",方向:") + Util::ParseDirection(kKind, record->Direction)
                        + QStringLiteral(",状态:") + Util::ParseOrderStatus(kKind, record->OrderStatus)
                        + QStringLiteral(",委托时间:") + credit::fieldText(record->InsertTime));

    const QString orderKey = credit::fieldText(record->OrderSysID);

    // An IPO subscription the exchange accepted for the default shareholder.
    if (record->Direction == '4' && record->OrderStatus == '2') {
        const auto sh = mpDefaultShareholder.constFind(record->ExchangeID);
        if (sh != mpDefaultShareholder.constEnd() && sh.value() == credit::fieldText(record->ShareholderID))
            IPOInserted.insert(securityKey, orderKey);
    }

    // Read before the record may be adopted.
    const int front = record->FrontID;
    const int session = record->SessionID;
    const int orderRef = record->OrderRef;
    const char status = record->OrderStatus;
    const double usefulMoney = record->UsefulMoney;
    const int availablePosition = record->AvailablePosition;
    const QString positionKey =
        Util::GetPositionKey(credit::fieldBytes(record->SecurityID).c_str(), record->ExchangeID,
                             credit::fieldBytes(record->ShareholderID).c_str());

    const auto it = mpCreditOrder.find(orderKey);
    if (it != mpCreditOrder.end() && it->orderRecord) {
        if (isQry && !it->isQryRefreshable)
            return;
        it->isQryRefreshable = false;
        if (it->seqNo == 0 && !it->isLocalReject) {
            // A placeholder an early trade made gets its place now.
            it->insertSeconds = secondsOfDay(credit::fieldText(record->InsertTime));
            it->seqNo = ++orderSeqCounter;
        }
        // The row keeps its record object: models and panels point at it.
        *it->orderRecord = *record;
        if (!queuedOrderKeys.contains(orderKey)) {
            modifiedOrderKeys.append(orderKey);
            queuedOrderKeys.insert(orderKey);
        }
    } else {
        CreditOrderField &row = mpCreditOrder[orderKey];
        row.isLocalReject = isRefusedByCounter(*record, kStockRefusalCodes);
        row.insertSeconds = secondsOfDay(credit::fieldText(record->InsertTime));
        row.orderRecord = std::shared_ptr<CMIRUMkplOrderField>(record.release());
        row.isQryRefreshable = false;
        row.seqNo = ++orderSeqCounter;
        queuedOrderKeys.insert(orderKey);
        newOrderKeys.append(orderKey);
    }
    ++orderEventCount;

    if (!isQry) {
        const QString fsoKey = QString::fromStdString(Util::getFSOKey(front, session, orderRef));
        returnedOrderKeys.insert(fsoKey);
        if (usefulMoney < 1e12)
            pMoneyCalculator->HandleRtnOrder(fsoKey, usefulMoney);
        if (availablePosition < RealTimeAvlPosCalculator::kUnknownVolume)
            pAvlPosCalculator->HandleRtnOrder(fsoKey, positionKey, availablePosition);
        if ((status == '5' || status == '6') && WindowManager::instance()->isSoundTypeCancel)
            WindowManager::instance()->PlayNotificationSound();
    }
    emit signal_RtnOrder(orderKey);
}

void KplCreditUserData::slot_RspQryOrder(CMIRUMkplOrderField *pOrder, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pOrder, pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryOrder", QStringLiteral("查询当日委托错误：错误代码:"));
    if (pOrder) {
        const char exchange = pOrder->ExchangeID;
        const QString orderSysID = credit::fieldText(pOrder->OrderSysID);
        slot_RtnOrder(pOrder, true);
        ++orderQueryCount;
        queriedOrderIds[exchange].append(orderSysID);
    }
    if (getIsNeedInitTD() && orderQueryCount >= orderProgressMark + kProgressStep) {
        emit signal_LoginStatus(true, QStringLiteral("获取委托:%1条").arg(orderQueryCount), kProgressInterval);
        orderProgressMark += kProgressStep;
    }
    if (bIsLast) {
        qDebug() << "RspQryOrder Finished, Order Count:" << orderQueryCount;
        credit::logInfo(QStringLiteral("当日委托记录获取完毕：%1").arg(orderQueryCount));
        orderProgressMark = 0;
        renumberQueriedOrders();
        emit signal_RspQryOrderFinished(nRequestID);
    }
}

void KplCreditUserData::renumberQueriedOrders()
{
    QStringList lists[3] = {queriedOrderIds.value('1'), queriedOrderIds.value('2'), queriedOrderIds.value('4')};
    for (QStringList &l : lists)
        std::sort(l.begin(), l.end());
    const auto insertSeconds = [this](const QString &id) {
        const auto it = mpCreditOrder.constFind(id);
        return it == mpCreditOrder.constEnd() ? 0 : it->insertSeconds;
    };

    int heads[3] = {0, 0, 0};
    int number = INT_MIN + 1;
    for (;;) {
        // The head with the earliest insert time; Shanghai, then Shenzhen,
        // then Beijing on a tie.
        int best = -1;
        int bestSeconds = 0;
        for (int i = 0; i < 3; ++i) {
            if (heads[i] >= lists[i].size())
                continue;
            const int s = insertSeconds(lists[i].at(heads[i]));
            if (best < 0 || s < bestSeconds) {
                best = i;
                bestSeconds = s;
            }
        }
        if (best < 0)
            break;
        const QString &id = lists[best].at(heads[best]++);
        const auto it = mpCreditOrder.find(id);
        if (it != mpCreditOrder.end())
            it->seqNo = number;
        ++number;
    }
}

// ---------------------------------------------------------------- trade returns

void KplCreditUserData::slot_RtnTrade(CMIRUMkplTradeField *pTrade, bool isQry)
{
    const QString investor = getDefaultInvestorID();
    if (credit::closing() || !pTrade || investor.isEmpty() || credit::fieldText(pTrade->InvestorID) != investor)
        return credit::dropAll(pTrade);
    if (!isSummableTrade(pTrade->Price, pTrade->Volume)) {
        credit::logWarn(refusedTradeText(credit::fieldText(pTrade->TradeID), credit::fieldText(pTrade->OrderSysID),
                                         pTrade->Price, pTrade->Volume));
        return credit::dropAll(pTrade);
    }
    std::shared_ptr<CMIRUMkplTradeField> trade(pTrade);
    if (!isQry)
        bReturnSinceQuery = true;

    const std::string securityID = credit::fieldBytes(trade->SecurityID);
    const std::string shareholderID = credit::fieldBytes(trade->ShareholderID);
    const QString id = QString::fromStdString(securityID);
    const QString securityKey = Util::GetSecurityKey(id, trade->ExchangeID);
    const int digits = vTranslate2Digits(securityKey);
    const QString tradeTime = credit::fieldText(trade->TradeTime);
    if (credit::debugLogOn())
        credit::logInfo(QStringLiteral("[") + credit::fieldText(trade->OrderSysID) + QStringLiteral("] ")
                        + (isQry ? QStringLiteral("QRY ") : QString()) + credit::fieldText(trade->SecurityID)
                        + QLatin1Char('-') + vTranslate2SecurityName(securityKey) + QStringLiteral(",成交价格:")
                        + QString::number(trade->Price, 'f', digits) + QStringLiteral(",成交数量:")
                        + QString::number(trade->Volume) + QStringLiteral(",方向:")
                        + Util::ParseDirection(kKind, trade->Direction) + QStringLiteral(",成交时间:") + tradeTime);

    const QString tradeKey = Util::GetTradeKey(credit::fieldBytes(trade->TradeID).c_str(),
                                               credit::fieldBytes(trade->OrderSysID).c_str());
    if (mpCreditTrade.contains(tradeKey)) {
        qDebug() << "检测到重复的成交记录!!!";
        return;
    }
    mpCreditTrade.insert(tradeKey, trade);

    const char direction = trade->Direction;
    const double price = trade->Price;
    const int volume = trade->Volume;
    const double amount = settledAmount(price, volume);

    // The order row; a placeholder when the order itself has not come yet.
    // The placeholder's record is no order record, so the first return of
    // the order, live or replayed, fills it.
    const QString orderKey = credit::fieldText(trade->OrderSysID);
    auto orderIt = mpCreditOrder.find(orderKey);
    if (orderIt == mpCreditOrder.end()) {
        auto placeholder = std::make_shared<CMIRUMkplOrderField>();
        placeholder->ExchangeID = trade->ExchangeID;
        copyText(placeholder->SecurityID, trade->SecurityID, 30);
        copyText(placeholder->OrderSysID, trade->OrderSysID, 20);
        CreditOrderField row;
        row.isQryRefreshable = true;
        row.orderRecord = placeholder;
        orderIt = mpCreditOrder.insert(orderKey, row);
    }
    CreditOrderField &row = orderIt.value();
    const QByteArray time = tradeTime.toLatin1();
    if (!row.firstTradeTime[0]) {
        qstrncpy(row.firstTradeTime, time.constData(), sizeof row.firstTradeTime);
        qstrncpy(row.lastTradeTime, time.constData(), sizeof row.lastTradeTime);
        qstrncpy(row.tradeTime, time.constData(), sizeof row.tradeTime);
        row.lastTradePrice = price;
    } else if (!time.isEmpty() && time < QByteArray(row.firstTradeTime)) {
        qstrncpy(row.firstTradeTime, time.constData(), sizeof row.firstTradeTime);
    } else if (!time.isEmpty() && time > QByteArray(row.lastTradeTime)) {
        qstrncpy(row.lastTradeTime, time.constData(), sizeof row.lastTradeTime);
        qstrncpy(row.tradeTime, time.constData(), sizeof row.tradeTime);
        row.lastTradePrice = price;
    }
    qstrncpy(row.tradeDate, credit::fieldBytes(trade->TradeDate).c_str(), sizeof row.tradeDate);
    row.tradeAmount += amount;
    row.tradeVolume += volume;
    if (row.tradeVolume != 0)
        row.avgTradePrice = row.tradeAmount / row.tradeVolume;

    // Today's buying and selling of the position.
    const QString positionKey =
        Util::GetPositionKey(securityID.c_str(), trade->ExchangeID, shareholderID.c_str());
    CreditPositionField &position = mpCreditPosition[positionKey];
    position.positionKey = positionKey;
    if (isBuying(direction)) {
        position.todayBuyVolume += volume;
        position.todayBuyAmount += amount;
        if (std::abs(position.todayBuyVolume) > 1e-6)
            position.todayBuyAvgPrice = position.todayBuyAmount / position.todayBuyVolume;
    } else if (isSelling(direction)) {
        position.todaySellVolume += volume;
        position.todaySellAmount += amount;
        if (std::abs(position.todaySellVolume) > 1e-6)
            position.todaySellAvgPrice = position.todaySellAmount / position.todaySellVolume;
    }
    if (direction == '0' || direction == 'i')
        position.buyTrades.insert(tradeKey, qMakePair(price, volume));
    else if (direction == '1' || direction == 'j')
        position.sellTrades.insert(tradeKey, qMakePair(price, volume));

    if (isBuying(direction) || isSelling(direction)) {
        const QString summaryKey = Util::GetTradeSummaryKey(securityID.c_str(), trade->ExchangeID, direction,
                                                            shareholderID.c_str());
        auto summaryIt = mpCreditTradeSummary.find(summaryKey);
        if (summaryIt == mpCreditTradeSummary.end()) {
            CreditTradeSummaryField summary;
            copyText(summary.SecurityID, trade->SecurityID, 30);
            summary.ExchangeID = trade->ExchangeID;
            summary.Direction = direction;
            copyText(summary.InvestorID, trade->InvestorID, 15);
            copyText(summary.ShareholderID, trade->ShareholderID, 10);
            summaryIt = mpCreditTradeSummary.insert(summaryKey, summary);
        }
        summaryIt->Volume += volume;
        summaryIt->Amount += amount;
        if (summaryIt->Volume != 0)
            summaryIt->AvgPrice = summaryIt->Amount / summaryIt->Volume;
    }

    ++orderEventCount;
    ++tradeEventCount;
    newTradeKeys.append(tradeKey);
    if (isCreditDirection(direction)) {
        ++creditInfoRequeryCount;
        nNeedQryCreditDebt = 1;
    }
    if (!isQry && WindowManager::instance()->isSoundTypeTrade)
        WindowManager::instance()->PlayNotificationSound();
    emit signal_RtnTrade(tradeKey);
}

void KplCreditUserData::slot_RspQryTrade(CMIRUMkplTradeField *pTrade, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pTrade, pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryTrade", QStringLiteral("查询当日成交错误：错误代码:"));
    if (pTrade) {
        slot_RtnTrade(pTrade, true);
        ++tradeQueryCount;
    }
    if (getIsNeedInitTD() && tradeQueryCount >= tradeProgressMark + kProgressStep) {
        emit signal_LoginStatus(true, QStringLiteral("获取成交%1条").arg(tradeQueryCount), kProgressInterval);
        tradeProgressMark += kProgressStep;
    }
    if (bIsLast) {
        qDebug() << "RspQryTrade Finished, Trade Count:" << tradeQueryCount;
        credit::logInfo(QStringLiteral("当日成交记录获取完毕：%1").arg(tradeQueryCount));
        tradeProgressMark = 0;
        emit signal_RspQryTradeFinished(nRequestID);
        noteTradesQueried();
        timerOrderTrade->setInterval(300);
    }
}

// ---------------------------------------------------------------- other answers

void KplCreditUserData::slot_RspQryCondOrder(CMIRUMkplConditionOrderField *pCondOrder, CMIRUMkplRspInfoField *pRspInfo,
                                             int nRequestID, bool bIsLast)
{
    // Condition orders are not kept for credit accounts.
    delete pCondOrder;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_RspQryCondOrder", QStringLiteral("查询当日条件单错误：错误代码:"));
    if (bIsLast)
        emit signal_RspQryCondOrderFinished(nRequestID);
}

void KplCreditUserData::slot_RspInquiryMaxOrderVolume(CMIRUMkplRspInquiryMaxOrderVolumeField *pMaxVolume,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pMaxVolume, pRspInfo);
    QString key;
    int maxVolume = 0;
    if (pMaxVolume) {
        key = Util::GetSecurityKey(credit::fieldText(pMaxVolume->SecurityID), pMaxVolume->ExchangeID);
        maxVolume = pMaxVolume->MaxVolume;
        delete pMaxVolume;
    }
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryMaxOrderVolume",
                                                          QStringLiteral("查询最大可买卖数量错误：错误代码:"));
    emit signal_RspInquiryMaxOrderVolumeFinished(key, maxVolume, e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pIOPV)
{
    if (credit::closing() || !pIOPV)
        return credit::dropAll(pIOPV);
    const QString key = Util::GetSecurityKey(credit::fieldText(pIOPV->SecurityID), pIOPV->ExchangeID);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        MIRULEV1API::CMIRUMkplIOPVField *&stored = mpLev1IOPV[key];
        if (!stored) {
            stored = pIOPV;
        } else {
            *stored = *pIOPV;
            delete pIOPV;
        }
    }
    emit signal_RtnIOPV(key);
}

} // namespace LOZ_SC_Space
