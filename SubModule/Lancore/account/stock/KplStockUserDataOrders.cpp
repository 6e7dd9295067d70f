// Today's orders and trades of a spot-stock account: the answers and pushes
// are filed at once and their keys queued; the refresh tick hands the queued
// keys to the table models in batches.

#include "account/stock/KplStockUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/FieldText.h"
#include "account/TradeCheck.h"
#include "account/stock/KplStockSupport.h"
#include "account/stock/StockFieldCopy.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "table/MyStandardTableModel.h"

#include <QDebug>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Counts at which the order and trade queries report progress during the
// login; shared by every spot-stock account, GUI thread only.
int g_orderProgressThreshold = 0;
// Both thresholds go back to 0 with the last answer of their query, ready for the next account's
// login.
int g_tradeProgressThreshold = 0;
constexpr int kProgressStep = 500;
constexpr int kProgressInterval = 20000;
// More changed rows than this refresh the whole order table at once.
constexpr int kMaxRowUpdates = 200;
// The counter's "no figure" markers in order returns.
constexpr double kUnknownMoney = 999999999999.0;
// Figures are compared with "<", so the marker itself and anything above it are kept from the
// calculators.
constexpr int kUnknownVolume = 999999999;

} // namespace

// The first call since the last flush decides the list: a new order that changes before the tick
// stays in newOrderKeys. Nothing is lost, because the flush hands over the live entry and not a
// copy.
void KplStockUserData::queueOrderKey(const QString &key, bool isNew)
{
    if (queuedOrderKeys.contains(key))
        return;
    queuedOrderKeys.insert(key);
    (isNew ? newOrderKeys : modifiedOrderKeys).append(key);
}

// ---------------------------------------------------------------- order answers and returns

void KplStockUserData::slot_RspOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID)
{
    // Both records are owned here, and the signal and log texts are built from them before they
    // are freed at the end.
    std::unique_ptr<CMIRUMkplInputOrderField> order(pInputOrder);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing() || !order || !rsp)
        return;
    const QString key = Util::GetSecurityKey(order->SecurityID, order->ExchangeID);
    const int errorID = rsp->ErrorID;
    const QString msg = Util::char2QStr(rsp->ErrorMsg);
    // Sent for accepted and refused orders alike; errorID tells them apart.
    emit signal_RspOrderInsert(key, order->Direction, errorID, msg, order->OrderRef,
                               Util::char2QStr(order->OrderSysID), nRequestID);

    // Refusals are logged even when detailed logging is off.
    if (detailed() || errorID != 0) {
        logLine(QStringLiteral("报单请求响应RspOrderInsert：[") + Util::char2QStr(order->OrderSysID) +
                QStringLiteral("] ") + Util::char2QStr(order->SecurityID) + QStringLiteral("-") +
                Translate2SecurityName(order->SecurityID, order->ExchangeID) + QStringLiteral(",方向:") +
                Util::ParseDirection(ApiType_Stock, order->Direction) + QStringLiteral("类型:") +
                Util::ParseExchangeOrderPriceType(ApiType_Stock, order->OrderPriceType, order->TimeCondition,
                                                  order->VolumeCondition, vIsHKConnectSecurity(key)) +
                QStringLiteral(",价格:") + QString::number(order->LimitPrice, 'f', 4) + QStringLiteral(",数量:") +
                QString::number(order->VolumeTotalOriginal) + QStringLiteral(",委托有效性:") + msg);
    }
    if (errorID != 0) {
        const int front = vGetFrontID();
        const int session = vGetSessionID();
        // Front and session both at -1 mean that there is no session to build an order key from.
        if (!(front == -1 && session == -1)) {
            // The same key as in vOrderInsertOK, made of front, session and order reference, so
            // the calculators can find what was booked for this order.
            const QString orderKey = QString::fromStdString(Util::getFSOKey(front, session, order->OrderRef));
            if (pMoneyCalculator)
                pMoneyCalculator->HandleRspOrderInsertError(orderKey);
            // Only a sell, direction '1', booked a position in vOrderInsertOK, so only a sell is
            // reported here.
            if (order->Direction == '1' && pAvlPosCalculator)
                pAvlPosCalculator->HandleRspOrderInsertError(orderKey);
        }
        qDebug().noquote() << QStringLiteral("slot_RspOrderInsert %1, ErrorID=%2, ErrorMsg=").arg(key).arg(errorID) + msg;
        logLine(QStringLiteral("报单请求响应错误：错误代码:%1,错误消息:").arg(errorID) + msg, LogLevel::warn);
    }
}

// Books an estimate of the frozen money, and for a sell of the position, as soon as an order is
// sent. The figures that the counter reports follow through slot_RtnOrder or, for a refusal,
// slot_RspOrderInsert.
void KplStockUserData::vOrderInsertOK(void *order, const int &)
{
    const auto *o = static_cast<const CMIRUMkplInputOrderField *>(order);
    if (closing() || !o || (o->Direction != '0' && o->Direction != '1') || o->VolumeTotalOriginal <= 0)
        return;
    const QString key = Util::GetSecurityKey(o->SecurityID, o->ExchangeID);
    MySecurityInfo info;
    if (!vGetMySecurityInfo(key, info))
        return;

    double price = 0;
    // Price types '2' and '4' are valued at the order's own limit price; other types need a
    // substitute.
    if (o->OrderPriceType == '2' || o->OrderPriceType == '4') {
        price = o->LimitPrice;
    } else {
        double upper = 0;
        // The upper limit is looked up only for a nonzero furtherInteger. Otherwise, or without a
        // usable limit, the newest price plus a tenth is taken: 10.00 gives 11.00. The quotes lock
        // ends before vGetNewestPriceLev1 is called.
        if (info.furtherInteger != 0) {
            StoreReadLock lock(this, StoreLock::Quotes);
            if (const auto *md = mpLev1MarketData.value(key, nullptr))
                upper = md->UpperLimitPrice;
        }
        price = Util::JudgeEffectivePrice(upper) ? upper : vGetNewestPriceLev1(key) * 1.1;
    }
    // Without a usable price there is nothing to estimate, and the order stays unbooked.
    if (!Util::JudgeEffectivePrice(price))
        return;

    MyInvestorTradingFeeQry commissionQry;
    commissionQry.SecurityID = info.securityID;
    commissionQry.ExchangeID = info.exchangeID;
    commissionQry.SecurityType = info.securityType;
    commissionQry.Direction = o->Direction;
    // A failed lookup may leave the fields unset, so rate and minimum are zeroed and the estimate
    // goes on without them.
    if (!vGetInvestorTradingFee(commissionQry)) {
        commissionQry.CommissionRatio = 0;
        commissionQry.MinCommission = 0;
    }
    MyTradingFeeQry feeQry;
    feeQry.SecurityID = info.securityID;
    feeQry.ExchangeID = info.exchangeID;
    feeQry.SecurityType = info.securityType;
    feeQry.Direction = o->Direction;
    if (!vGetTradingFee(feeQry))
        std::fill(feeQry.Fee, feeQry.Fee + 10, 0.0);

    const double amount = o->VolumeTotalOriginal * price;
    // The minimum applies to the sum of these three rates. An amount of 10000 at 0.0003 in all
    // gives 3, which a minimum of 5 raises to 5.
    double commission = amount * (feeQry.Fee[0] + commissionQry.CommissionRatio + feeQry.Fee[2]);
    if (commission <= commissionQry.MinCommission)
        commission = commissionQry.MinCommission;
    // These fees are added on top and do not count towards the minimum. With an amount of 10000, a
    // commission of 5 and no further fees, a buy freezes 10005.1 and a sell 5.1.
    const double fees = amount * (feeQry.Fee[4] + feeQry.Fee[6] + feeQry.Fee[8]);
    // A small margin so the estimate never shows more money than is left.
    const double frozen = (o->Direction == '0' ? amount : 0.0) + commission + fees + 0.1;

    const int front = vGetFrontID();
    const int session = vGetSessionID();
    if (front == -1 && session == -1)
        return;
    const QString orderKey = QString::fromStdString(Util::getFSOKey(front, session, o->OrderRef));
    if (pMoneyCalculator)
        pMoneyCalculator->HandleLocalOrderInsertOK(orderKey, frozen);
    // A sell also ties up shares, booked under the position of this security and shareholder.
    if (o->Direction == '1' && pAvlPosCalculator)
        pAvlPosCalculator->HandleSellLocalOrderInsertOK(
            orderKey, Util::GetPositionKey(key, Util::char2QStr(o->ShareholderID)), o->VolumeTotalOriginal);
}

namespace {

// An account without a default investor matches nothing, so its returns are dropped until one is
// set.
bool ofInvestor(UserData *ud, const char *investorID)
{
    const QString investor = ud->getDefaultInvestorID();
    return !investor.isEmpty() && investor == Util::char2QStr(investorID);
}

} // namespace

// Turns a refused input into an order record of its own, so that the refusal appears in the order
// table like any other order.
void KplStockUserData::slot_ErrRtnOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo)
{
    std::unique_ptr<CMIRUMkplInputOrderField> in(pInputOrder);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing() || !in || !ofInvestor(this, in->InvestorID))
        return;
    bReturnSinceQuery = true;

    // make_shared value-initialises the record, so the numbers and texts not copied below start as
    // zero or empty.
    auto record = std::make_shared<CMIRUMkplOrderField>();
    record->ExchangeID = in->ExchangeID;
    copyField(record->InvestorID, in->InvestorID);
    copyField(record->ShareholderID, in->ShareholderID);
    copyField(record->SecurityID, in->SecurityID);
    record->Direction = in->Direction;
    record->OrderPriceType = in->OrderPriceType;
    record->TimeCondition = in->TimeCondition;
    record->VolumeCondition = in->VolumeCondition;
    record->LimitPrice = in->LimitPrice;
    record->VolumeTotalOriginal = in->VolumeTotalOriginal;
    record->Operway = in->Operway;
    copyField(record->SInfo, in->SInfo);
    record->IInfo = in->IInfo;
    record->RequestID = in->RequestID;
    record->CreditPositionType = in->CreditPositionType;
    copyField(record->SDebtNo, in->SDebtNo);
    record->LotType = in->LotType;
    {
        // The input carries no session, so it comes from the login answer, which a new login
        // replaces under the write lock.
        StoreReadLock lock(this, StoreLock::Account);
        record->FrontID = pStockRspUserLogin->FrontID;
        record->SessionID = pStockRspUserLogin->SessionID;
    }
    record->OrderRef = in->OrderRef;
    copyField(record->OrderSysID, in->OrderSysID);
    // The record has to add up: nothing traded and the whole volume cancelled, under a final
    // status.
    record->OrderStatus = '6';
    record->OrderSubmitStatus = '0';
    record->VolumeTraded = 0;
    record->VolumeCanceled = in->VolumeTotalOriginal;
    stampRefusedOrder(*record, LanClock::now());

    if (rsp) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        if (detailed()) {
            logLine(QStringLiteral("[") +
                    (rsp->ErrorID != 0 ? QStringLiteral("X") : Util::char2QStr(in->OrderSysID)) +
                    QStringLiteral("] ") + Util::char2QStr(in->SecurityID) + QStringLiteral("-") +
                    Translate2SecurityName(in->SecurityID, in->ExchangeID) + QStringLiteral(",委托价格:") +
                    QString::number(in->LimitPrice, 'f', Translate2Digits(in->SecurityID, in->ExchangeID)) +
                    QStringLiteral(",委托数量:") + QString::number(in->VolumeTotalOriginal) + QStringLiteral(",方向:") +
                    Util::ParseDirection(ApiType_Stock, in->Direction) + QStringLiteral(",错误信息:") + msg);
        }
        copyField(record->StatusMsg, rsp->ErrorMsg, 80);
    }

    const QString key = refusedOrderKey(Util::char2QStr(record->OrderSysID), localRejectCounter);
    // Must be asked before the next line, because operator[] inserts a missing key and would make
    // every order look known.
    const bool isNew = !mpStockOrder.contains(key);
    StockOrderField &entry = mpStockOrder[key];
    entry.orderRecord = record;
    entry.isLocalReject = true;
    // A later report for the same key keeps the number and with it the order's place.
    if (isNew)
        entry.seqNo = ++orderSeqCounter;
    queueOrderKey(key, isNew);
    ++orderEventCount;
}

// Takes both pushes and, with is_qry set, the records that slot_RspQryOrder passes on. Either way
// it owns pOrder. Only pushes reach the calculators, the sound and the sequence counter.
void KplStockUserData::slot_RtnOrder(CMIRUMkplOrderField *pOrder, bool is_qry)
{
    std::unique_ptr<CMIRUMkplOrderField> order(pOrder);
    if (closing() || !order || !ofInvestor(this, order->InvestorID))
        return;
    if (!is_qry)
        bReturnSinceQuery = true;

    if (detailed()) {
        logLine(QStringLiteral("[") + Util::char2QStr(order->OrderSysID) + QStringLiteral("] ") +
                (is_qry ? QStringLiteral("QRY ") : QString()) + Util::char2QStr(order->SecurityID) +
                QStringLiteral("-") + Translate2SecurityName(order->SecurityID, order->ExchangeID) +
                QStringLiteral("报单类型:") +
                Util::ParseExchangeOrderPriceType(
                    ApiType_Stock, order->OrderPriceType, order->TimeCondition, order->VolumeCondition,
                    vIsHKConnectSecurity(Util::GetSecurityKey(order->SecurityID, order->ExchangeID))) +
                QStringLiteral(",委托价格:") +
                QString::number(order->LimitPrice, 'f', Translate2Digits(order->SecurityID, order->ExchangeID)) +
                QStringLiteral(",委托数量:") + QString::number(order->VolumeTotalOriginal) + QStringLiteral(",方向:") +
                Util::ParseDirection(ApiType_Stock, order->Direction) + QStringLiteral(",状态:") +
                Util::ParseOrderStatus(ApiType_Stock, order->OrderStatus) + QStringLiteral(",委托时间:") +
                Util::char2QStr(order->InsertTime));
    }

    const QString key = Util::char2QStr(order->OrderSysID);
    // Remembers the order id per security for direction '4' in status '2', and only for the
    // default shareholder of that exchange, so orders of other shareholders are left out.
    if (order->Direction == '4' && order->OrderStatus == '2') {
        const QString shareholder = getDefaultShareholderID(order->ExchangeID);
        if (!shareholder.isEmpty() && shareholder == Util::char2QStr(order->ShareholderID))
            IPOInserted.insert(Util::GetSecurityKey(order->SecurityID, order->ExchangeID), key);
    }

    // An entry counts as known only with a record. The placeholder that slot_RtnTrade makes has
    // one, so the first push for its order fills it in this branch.
    auto existing = mpStockOrder.find(key);
    if (existing != mpStockOrder.end() && existing->orderRecord) {
        // Once a push has updated the entry, query answers no longer replace
        // it until the next change of the front's state.
        if (is_qry && !existing->isQryRefreshable)
            return;
        // Query answers clear the flag as well, so after a reconnect an entry takes one answer and
        // from then on pushes alone. The record is overwritten in place, which keeps pointers to
        // it valid.
        existing->isQryRefreshable = false;
        *existing->orderRecord = *order;
        queueOrderKey(key, false);
    } else {
        StockOrderField &entry = mpStockOrder[key];
        // Has to be evaluated before the record is released on the next line, since order is null
        // afterwards.
        entry.isLocalReject = isRefusedByCounter(*order, kStockRefusalCodes);
        entry.orderRecord.reset(order.release());
        // Seconds since midnight, used by renumberTodayOrders: 09:30:05 gives 34205. A time that
        // cannot be parsed gives 0.
        entry.insertSeconds =
            QTime::fromString(Util::char2QStr(entry.orderRecord->InsertTime), QStringLiteral("hh:mm:ss"))
                .msecsSinceStartOfDay() /
            1000;
        entry.isQryRefreshable = false;
        // Queried orders get their number from renumberTodayOrders when the query ends.
        if (!is_qry)
            entry.seqNo = ++orderSeqCounter;
        queueOrderKey(key, true);
    }
    ++orderEventCount;

    // Read from the map, because order is already empty if its record was just moved into the
    // entry.
    const CMIRUMkplOrderField &stored = *mpStockOrder[key].orderRecord;
    if (!is_qry) {
        const QString orderKey =
            QString::fromStdString(Util::getFSOKey(stored.FrontID, stored.SessionID, stored.OrderRef));
        // Money and position are tested separately, as a return may carry just one of the two
        // figures.
        if (stored.UsefulMoney < kUnknownMoney && pMoneyCalculator)
            pMoneyCalculator->HandleRtnOrder(orderKey, stored.UsefulMoney);
        if (stored.AvailablePosition < kUnknownVolume && pAvlPosCalculator)
            pAvlPosCalculator->HandleRtnOrder(
                orderKey, Util::GetPositionKey(stored.SecurityID, stored.ExchangeID, stored.ShareholderID),
                stored.AvailablePosition);
        if ((stored.OrderStatus == '5' || stored.OrderStatus == '6') && wm()->isSoundTypeCancel)
            wm()->PlayNotificationSound();
    }
    emit signal_RtnOrder(key);
}

// Files one trade and adds it to the totals of its order, position and summary. The totals are
// running sums, so a trade must pass through here once; the checks at the top see to that.
void KplStockUserData::slot_RtnTrade(CMIRUMkplTradeField *pTrade, bool is_qry)
{
    std::unique_ptr<CMIRUMkplTradeField> trade(pTrade);
    if (closing() || !trade || !ofInvestor(this, trade->InvestorID))
        return;
    // Refused before anything is stored, because a bad price or volume could not be taken out of
    // the sums again.
    if (!isSummableTrade(trade->Price, trade->Volume)) {
        logLine(refusedTradeText(Util::char2QStr(trade->TradeID), Util::char2QStr(trade->OrderSysID), trade->Price,
                                 trade->Volume),
                LogLevel::warn);
        return;
    }
    if (!is_qry)
        bReturnSinceQuery = true;

    if (detailed()) {
        logLine(QStringLiteral("[") + Util::char2QStr(trade->OrderSysID) + QStringLiteral("] ") +
                (is_qry ? QStringLiteral("QRY ") : QString()) + Util::char2QStr(trade->SecurityID) +
                QStringLiteral("-") + Translate2SecurityName(trade->SecurityID, trade->ExchangeID) +
                QStringLiteral(",成交价格:") +
                QString::number(trade->Price, 'f', Translate2Digits(trade->SecurityID, trade->ExchangeID)) +
                QStringLiteral(",成交数量:") + QString::number(trade->Volume) + QStringLiteral(",方向:") +
                Util::ParseDirection(ApiType_Stock, trade->Direction) + QStringLiteral(",成交时间:") +
                Util::char2QStr(trade->TradeTime));
    }

    // A query delivers trades that were already pushed, and a push may repeat. The key of trade
    // and order id drops them before they are added twice.
    const QString tradeKey = Util::GetTradeKey(trade->TradeID, trade->OrderSysID);
    if (mpStockTrade.contains(tradeKey)) {
        qDebug().noquote() << QStringLiteral("检测到重复的成交记录!!!");
        return;
    }
    // Ownership moves to the shared pointer. From here trade is null and t has to be used.
    const std::shared_ptr<CMIRUMkplTradeField> t(trade.release());
    mpStockTrade[tradeKey].tradeRecord = t;
    // Funds and positions no longer match until both are reported again.
    if (!is_qry)
        noteLiveTrade();

    // The order this trade belongs to; a placeholder when it is not known yet.
    const QString orderKey = Util::char2QStr(t->OrderSysID);
    if (!mpStockOrder.contains(orderKey)) {
        // The placeholder is not queued for the table. It appears when its order arrives and
        // updateTodayOrderModel finds no row for it.
        StockOrderField &placeholder = mpStockOrder[orderKey];
        placeholder.rowCode = 0;
        placeholder.isQryRefreshable = false;
        auto record = std::make_shared<CMIRUMkplOrderField>();
        copyField(record->SecurityID, t->SecurityID);
        record->ExchangeID = t->ExchangeID;
        copyField(record->OrderSysID, t->OrderSysID);
        placeholder.orderRecord = record;
    }
    StockOrderField &entry = mpStockOrder[orderKey];
    // Trades may arrive out of time order. Times of 10:00:00, 09:59:00 and 10:01:00 end with
    // 09:59:00 as first and 10:01:00 as last, with the price of the latter. Comparing text works
    // because the fields have a fixed width; an equal time changes nothing.
    if (entry.firstTradeTime[0] == '\0') {
        copyField(entry.firstTradeTime, t->TradeTime);
        copyField(entry.lastTradeTime, t->TradeTime);
        copyField(entry.tradeTime, t->TradeTime);
        entry.lastTradePrice = t->Price;
    } else if (t->TradeTime[0] != '\0' && std::strcmp(t->TradeTime, entry.firstTradeTime) < 0) {
        copyField(entry.firstTradeTime, t->TradeTime);
    } else if (t->TradeTime[0] != '\0' && std::strcmp(entry.lastTradeTime, t->TradeTime) < 0) {
        copyField(entry.lastTradeTime, t->TradeTime);
        copyField(entry.tradeTime, t->TradeTime);
        entry.lastTradePrice = t->Price;
    }
    copyField(entry.tradeDate, t->TradeDate);
    // Decided by the security's type and not by the trade's direction; a security missing from the
    // map counts as no repo.
    bool isRepo = false;
    {
        StoreReadLock lock(this, StoreLock::Securities);
        auto sec = mpStockSecurity.constFind(Util::GetSecurityKey(t->SecurityID, t->ExchangeID));
        isRepo = sec != mpStockSecurity.constEnd() && (sec->SecurityType == 'p' || sec->SecurityType == 'U');
    }
    const double amount = settledAmount(t->Price, t->Volume);
    // A repo counts 100 for each unit whatever its price, so a volume of 10 adds 1000, and the
    // average comes out as 100.
    entry.tradeAmount += isRepo ? t->Volume * 100.0 : amount;
    entry.tradeVolume += t->Volume;
    if (entry.tradeVolume != 0)
        entry.avgTradePrice = entry.tradeAmount / entry.tradeVolume;

    // Creates the position if the account held none, so a first buy today already shows its
    // totals.
    StockPositionField &position = mpStockPosition[Util::GetPositionKey(t->SecurityID, t->ExchangeID, t->ShareholderID)];
    if (t->Direction == '0') {
        position.todayBuyVolume += t->Volume;
        position.todayBuyAmount += amount;
        // The average is derived from the sums each time: 1000 for 100 shares and 3600 for 300
        // give 4600 / 400 = 11.5. The test guards the division by zero.
        if (position.todayBuyVolume != 0)
            position.todayBuyAvgPrice = position.todayBuyAmount / position.todayBuyVolume;
    } else if (t->Direction == '1') {
        position.todaySellVolume += t->Volume;
        position.todaySellAmount += amount;
        if (position.todaySellVolume != 0)
            position.todaySellAvgPrice = position.todaySellAmount / position.todaySellVolume;
    }
    // This total goes by direction '6' alone, whatever type the security map gives.
    if (t->Direction == '6')
        dTodayRepoAmount += t->Volume * 100.0;

    if (t->Direction == '0' || t->Direction == '1' || t->Direction == '6') {
        const QString summaryKey =
            Util::GetTradeSummaryKey(t->SecurityID, t->ExchangeID, t->Direction, t->ShareholderID);
        // Asked before operator[] creates the entry; the identifying fields are then filled just
        // once.
        const bool isNew = !mpStockTradeSummary.contains(summaryKey);
        StockTradeSummaryField &summary = mpStockTradeSummary[summaryKey];
        if (isNew) {
            copyField(summary.SecurityID, t->SecurityID, 30);
            summary.ExchangeID = t->ExchangeID;
            summary.Direction = t->Direction;
            copyField(summary.InvestorID, t->InvestorID, 15);
            copyField(summary.ShareholderID, t->ShareholderID, 10);
        }
        summary.Volume += t->Volume;
        // Direction '6' is summed at 100 per unit here too, in step with dTodayRepoAmount.
        summary.Amount += t->Direction == '6' ? t->Volume * 100.0 : amount;
        if (summary.Volume > 0)
            summary.AvgPrice = summary.Amount / summary.Volume;
    }

    ++orderEventCount;
    ++tradeEventCount;
    // Needs no check for repeats, unlike the order keys, since a known trade has already returned
    // above.
    newTradeKeys.append(tradeKey);
    if (!is_qry && wm()->isSoundTypeTrade)
        wm()->PlayNotificationSound();
    emit signal_RtnTrade(tradeKey);
}

// ---------------------------------------------------------------- queries of the day

void KplStockUserData::reportQueryProgress(int count, int &threshold, const QString &text)
{
    // Every 500 records while the login waits, with time for 500 more.
    if (!getIsNeedInitTD() || count != threshold + kProgressStep)
        return;
    // The text must hold one placeholder, which takes the count.
    emit signal_LoginStatus(true, text.arg(count), kProgressInterval);
    // From 0 the first report comes at 500 and the next at exactly 1000. The test above is for
    // equality, so callers must count up one by one.
    threshold += kProgressStep;
}

// One call for each record of the query. The last call may come without an order, so an empty
// result also reaches the closing steps.
void KplStockUserData::slot_RspQryOrder(CMIRUMkplOrderField *pOrder, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsLast)
{
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    // pOrder is left as a raw pointer because slot_RtnOrder takes it over; on this path nobody
    // else would free it.
    if (closing()) {
        delete pOrder;
        return;
    }
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspQryOrder ERROR msg: ") + msg;
        logLine(QStringLiteral("查询当日委托错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg, LogLevel::warn);
    }
    if (pOrder) {
        // Copied beforehand, since slot_RtnOrder owns the record and may have freed it on return.
        const char exchange = pOrder->ExchangeID;
        const QString id = Util::char2QStr(pOrder->OrderSysID);
        slot_RtnOrder(pOrder, true);
        // Noted even if slot_RtnOrder ignored the order; renumberTodayOrders passes over ids that
        // it cannot find.
        queriedOrderIds[exchange].append(id);
        reportQueryProgress(++orderQueryCount, g_orderProgressThreshold, QStringLiteral("获取当日委托记录... %1条"));
    }
    if (bIsLast) {
        qDebug() << "RspQryOrder Finished, Order Count:" << orderQueryCount;
        logLine(QStringLiteral("当日委托记录获取完毕：%1").arg(orderQueryCount));
        g_orderProgressThreshold = 0;
        // Runs before the signal, so listeners already find the final numbers.
        renumberTodayOrders();
        emit signal_RspQryOrderFinished(nRequestID);
    }
}

void KplStockUserData::slot_RspQryTrade(CMIRUMkplTradeField *pTrade, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsLast)
{
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing()) {
        // As with orders, the raw pointer is freed here because slot_RtnTrade will not get it.
        delete pTrade;
        return;
    }
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspQryTrade ERROR msg: ") + msg;
        logLine(QStringLiteral("查询当日成交错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg);
    }
    if (pTrade) {
        slot_RtnTrade(pTrade, true);
        reportQueryProgress(++tradeQueryCount, g_tradeProgressThreshold, QStringLiteral("获取当日成交记录... %1条"));
    }
    // Independent of pTrade, so a day without trades is also reported as finished.
    if (bIsLast) {
        qDebug() << "RspQryTrade Finished, Trade Count:" << tradeQueryCount;
        logLine(QStringLiteral("当日成交记录获取完毕：%1").arg(tradeQueryCount));
        g_tradeProgressThreshold = 0;
        emit signal_RspQryTradeFinished(nRequestID);
        noteTradesQueried();
        if (timerOrderTrade)
            timerOrderTrade->setInterval(300);
    }
}

void KplStockUserData::slot_RspQryCondOrder(CMIRUMkplConditionOrderField *pCondOrder, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    delete pCondOrder;   // not kept
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspQryCondOrder ERROR msg: ") + msg;
        logLine(QStringLiteral("查询当日条件单错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg);
    }
    if (bIsLast)
        emit signal_RspQryCondOrderFinished(nRequestID);
}

// Merges the queried orders of the three exchanges by insert time and numbers them in that
// sequence. Ids of any other exchange are not looked at.
void KplStockUserData::renumberTodayOrders()
{
    // Shanghai before Shenzhen before Beijing on equal insert times.
    const char exchanges[3] = {'1', '2', '4'};
    QStringList lists[3];
    int heads[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        lists[i] = queriedOrderIds.value(exchanges[i]);
        // The merge compares only the heads of the lists, so within one exchange the text order of
        // the ids decides, whatever the insert times say.
        std::sort(lists[i].begin(), lists[i].end());
    }
    const auto headTime = [&](int i) {
        // A used-up list reports the largest time. An id without a stored order reports 0, so it
        // is taken quickly and does not hold up its list.
        if (heads[i] >= lists[i].size())
            return INT_MAX;
        auto it = mpStockOrder.constFind(lists[i].at(heads[i]));
        return it != mpStockOrder.constEnd() ? it->insertSeconds : 0;
    };
    // Starting near the bottom of the int range keeps queried orders below those numbered by
    // slot_RtnOrder, as long as orderSeqCounter is not negative.
    int number = INT_MIN + 1;
    for (;;) {
        int pick = -1;
        int best = INT_MAX;
        for (int i = 0; i < 3; ++i) {
            if (heads[i] >= lists[i].size())
                continue;
            const int t = headTime(i);
            // The strict comparison makes ties go to the earlier list: with both heads at 34200,
            // Shanghai is taken before Shenzhen. The test for no pick accepts the first list that
            // still has an id.
            if (pick < 0 || t < best) {
                pick = i;
                best = t;
            }
        }
        if (pick < 0)
            break;
        auto it = mpStockOrder.find(lists[pick].at(heads[pick]++));
        if (it != mpStockOrder.end())
            it->seqNo = number;
        // Advances for an id that was not found as well. The gap does no harm, as the numbers
        // serve to order the rows.
        ++number;
    }
    // The lists belong to the query that just ended.
    for (char exchange : exchanges)
        queriedOrderIds.remove(exchange);
}

// ---------------------------------------------------------------- transfers

void KplStockUserData::slot_RtnTransferFund(CMIRUMkplTransferFundField *pTransferFund)
{
    std::unique_ptr<CMIRUMkplTransferFundField> push(pTransferFund);
    if (closing() || !push)
        return;
    const int serial = push->FundSerial;
    // A reference to the map's own pointer, null for a new serial, so the allocation below lands
    // directly in the map.
    CMIRUMkplFundTransferDetailField *&detail = mpStockFundTransferDetail[serial];
    const bool isNew = detail == nullptr;
    if (isNew)
        detail = new CMIRUMkplFundTransferDetailField{};
    detail->FundSerial = push->FundSerial;
    detail->ApplySerial = push->ApplySerial;
    copyField(detail->DepartmentID, push->DepartmentID);
    copyField(detail->AccountID, push->AccountID);
    detail->CurrencyID = push->CurrencyID;
    detail->TransferDirection = push->TransferDirection;
    detail->Amount = push->Amount;
    detail->TransferStatus = push->TransferStatus;
    copyField(detail->OperateDate, push->OperateDate);
    copyField(detail->OperateTime, push->OperateTime);
    copyField(detail->StatusMsg, push->StatusMsg);
    detail->BankID = push->BankID;
    copyField(detail->BankAccountID, push->BankAccountID);
    detail->ExternalNodeID = push->ExternalNodeID;
    copyField(detail->ExternalNodeText, push->ExternalNodeText);
    // The first argument names an added row and the second a changed one, with 0 for none. Serial
    // 7 gives (7, 0) on its first push and (0, 7) afterwards.
    emit signal_RtnTransferFund(isNew ? serial : 0, isNew ? 0 : serial);
}

// ---------------------------------------------------------------- refused cancels

namespace {

// The stored order a cancel names: by exchange order id, else by the
// front, session and order reference it carries.
const CMIRUMkplOrderField *orderOfCancel(const StockOrderMap &orders, const char *orderSysID, int front, int session,
                                         int orderRef)
{
    // An id that matches no stored order is not final; the search goes on with the reference.
    if (orderSysID[0] != '\0') {
        auto it = orders.constFind(Util::char2QStr(orderSysID));
        if (it != orders.constEnd() && it->orderRecord)
            return it->orderRecord.get();
    }
    // Zero means that no reference was given. Placeholder records carry zeros in these fields, so
    // searching for it could hit an unrelated order.
    if (orderRef == 0)
        return nullptr;
    for (const StockOrderField &entry : orders) {
        const CMIRUMkplOrderField *o = entry.orderRecord.get();
        if (o && o->OrderRef == orderRef && o->FrontID == front && o->SessionID == session)
            return o;
    }
    return nullptr;
}

} // namespace

void KplStockUserData::slot_RspOrderAction(CMIRUMkplInputOrderActionField *pInputOrderAction,
                                           CMIRUMkplRspInfoField *pRspInfo, int)
{
    std::unique_ptr<CMIRUMkplInputOrderActionField> action(pInputOrderAction);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing() || !action)
        return;
    // A missing response counts as error 0 with an empty text.
    const int errorID = rsp ? rsp->ErrorID : 0;
    const QString msg = rsp ? Util::char2QStr(rsp->ErrorMsg) : QString();
    // Points into a record owned by mpStockOrder, so it is used within this call and not stored.
    const CMIRUMkplOrderField *order =
        orderOfCancel(mpStockOrder, action->OrderSysID, action->FrontID, action->SessionID, action->OrderRef);
    // A stored order takes precedence here and for the id, so a cancel that named just front,
    // session and reference is still reported with the exchange's order id.
    const QString securityKey = order ? Util::GetSecurityKey(order->SecurityID, order->ExchangeID)
                                      : Util::GetSecurityKey(action->SecurityID, action->ExchangeID);
    const QString orderSysID = order ? Util::char2QStr(order->OrderSysID) : Util::char2QStr(action->OrderSysID);
    if (errorID != 0) {
        qDebug().noquote() << QStringLiteral("slot_RspOrderAction ERROR msg: ") + msg;
        logLine(QStringLiteral("撤单请求响应错误：[") + orderSysID + QStringLiteral("] 错误代码:%1,错误消息:").arg(errorID) +
                    msg,
                LogLevel::warn);
    }
    // Sent for accepted cancels too, with errorID 0.
    emit signal_RspOrderAction(securityKey, errorID, msg, orderSysID);
}

void KplStockUserData::slot_ErrRtnOrderAction(CMIRUMkplOrderActionField *pOrderAction, CMIRUMkplRspInfoField *pRspInfo)
{
    std::unique_ptr<CMIRUMkplOrderActionField> action(pOrderAction);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing() || !action)
        return;
    // The answer to the cancel request already told the user; the error
    // return is kept in the log.
    const int errorID = rsp ? rsp->ErrorID : 0;
    // Without a response record the text comes from the returned cancel itself.
    const QString msg = rsp ? Util::char2QStr(rsp->ErrorMsg) : Util::char2QStr(action->StatusMsg);
    logLine(QStringLiteral("撤单错误回报：[") + Util::char2QStr(action->OrderSysID) +
                QStringLiteral("] FSO:%1_%2_%3, 错误代码:%4,错误消息:")
                    .arg(action->FrontID)
                    .arg(action->SessionID)
                    .arg(action->OrderRef)
                    .arg(errorID) +
                msg,
            LogLevel::warn);
}

// ---------------------------------------------------------------- flushes of the refresh tick

void KplStockUserData::updateTodayOrderModel()
{
    // An idle tick ends here without touching the model.
    if (newOrderKeys.isEmpty() && modifiedOrderKeys.isEmpty())
        return;
    MyStandardTableModel *model = pModelTodayOrder;
    // A changed order that the model has not shown yet (its entry was a
    // placeholder made by an early trade) is added now.
    QStringList changed;
    QStringList toInsert = newOrderKeys;
    for (const QString &key : qAsConst(modifiedOrderKeys)) {
        // Without a model every modified key lands in changed, which is then dropped together with
        // the queues.
        if (model && model->findRowByKey(key) < 0)
            toInsert.append(key);
        else
            changed.append(key);
    }
    if (model && !toInsert.isEmpty()) {
        QList<std::any> rows;
        QList<QString> keys;
        rows.reserve(toInsert.size());
        keys.reserve(toInsert.size());
        for (const QString &key : qAsConst(toInsert)) {
            // The row carries the entry's address. Inserting into the map leaves its nodes in
            // place, but removing an entry or detaching the map from a shared copy would make
            // addresses held by the model stale.
            StockOrderField &entry = mpStockOrder[key];
            rows.append(std::any(&entry));
            keys.append(entry.orderRecord ? Util::char2QStr(entry.orderRecord->OrderSysID) : QString());
        }
        model->setInsertedDataSource(rows, keys);
    }
    if (model && !changed.isEmpty()) {
        // Exactly 200 changed rows are still updated one by one; from 201 on the whole layout is
        // refreshed once.
        if (changed.size() > kMaxRowUpdates)
            model->setLayoutChanged(QAbstractItemModel::VerticalSortHint);
        else
            model->setModifiedDataSource(changed);
    }
    // The set must be emptied with both lists, or queueOrderKey would go on refusing these keys.
    // This happens without a model too, so one attached later does not get them from here.
    queuedOrderKeys.clear();
    newOrderKeys.clear();
    modifiedOrderKeys.clear();
}

void KplStockUserData::updateTodayTradeModel()
{
    if (newTradeKeys.isEmpty())
        return;
    if (pModelTodayTrade) {
        QList<std::any> rows;
        rows.reserve(newTradeKeys.size());
        // Stored trades are not changed afterwards, so there are only insertions; the row points
        // at the entry in mpStockTrade.
        for (const QString &key : qAsConst(newTradeKeys))
            rows.append(std::any(&mpStockTrade[key]));
        pModelTodayTrade->setInsertedDataSource(rows);
    }
    newTradeKeys.clear();
}

void KplStockUserData::updateStgyOrderModel()
{
    if (QSetStgyOrderNew.isEmpty() && QSetStgyOrderModified.isEmpty())
        return;
    // The map is copied under its lock and read outside it, so the worker is held up only briefly.
    // The copy shares the pointers, so the lock covers the map and not the contents of the orders.
    QMap<std::string, StrategyOrderField *> orders;
    {
        // The map's own lock: an algorithm's worker books its orders under it.
        std::lock_guard<std::recursive_mutex> lock(getCS_Stgy_DetailedOrderInfo());
        orders = mpStrategyOrderInfo;
    }
    if (pModelStgyOrder) {
        QList<std::any> rows;
        QList<QString> keys;
        for (const QString &key : qAsConst(QSetStgyOrderNew)) {
            auto it = orders.constFind(key.toStdString());
            // A queued key whose order is not in the map is skipped, and its key is left out too,
            // so rows and keys stay in step.
            if (it == orders.constEnd())
                continue;
            rows.append(std::any(it.value()));
            keys.append(key);
        }
        if (!rows.isEmpty())
            pModelStgyOrder->setInsertedDataSource(rows, keys);
        if (QSetStgyOrderModified.size() > kMaxRowUpdates)
            pModelStgyOrder->setLayoutChanged(QAbstractItemModel::VerticalSortHint);
        else if (!QSetStgyOrderModified.isEmpty())
            pModelStgyOrder->setModifiedDataSource(QSetStgyOrderModified.values());
    }
    QSetStgyOrderNew.clear();
    QSetStgyOrderModified.clear();
}

void KplStockUserData::updateStgyTradeModel()
{
    // The model's row count marks how far the list has been shown, so the list may only grow at
    // its end. With 3 rows and 5 trades, entries 3 and 4 are added.
    if (!pModelStgyTrade || pModelStgyTrade->rowCount() >= listStrategyTradeInfo.size())
        return;
    QList<std::any> rows;
    for (int i = pModelStgyTrade->rowCount(); i < listStrategyTradeInfo.size(); ++i)
        rows.append(std::any(listStrategyTradeInfo.at(i)));
    pModelStgyTrade->setInsertedDataSource(rows);
}

// Builds the index anew on each call: security key, then price as text, then the orders at that
// price. An order that can no longer be revoked drops out simply by not being added.
void KplStockUserData::updateRevocableOrders()
{
    QMap<QString, QMap<QString, QVector<CRevocableOrderField>>> index;
    for (const StockOrderField &entry : qAsConst(mpStockOrder)) {
        const CMIRUMkplOrderField *o = entry.orderRecord.get();
        if (!o || !Util::JudgeRevocableOrder(ApiType_Stock, o->OrderStatus))
            continue;
        // Other directions are left out, and the buy flag below relies on that: of '0', '1' and
        // '6', only '0' remains as a buy.
        if (o->Direction != '0' && o->Direction != '1' && o->Direction != '6')
            continue;
        CRevocableOrderField r;
        copyField(r.OrderSysID, o->OrderSysID, 20);
        // The open remainder: 1000 ordered and 300 traded leave 700.
        r.nVolume = o->VolumeTotalOriginal - o->VolumeTraded;
        r.Direction = o->Direction;
        r.bIsBuy = o->Direction != '1' && o->Direction != '6';
        r.bIsLimit = o->OrderPriceType == '2';
        // Four fixed decimals make equal prices share one key, for example 10.5000; a lookup has
        // to format its price the same way.
        index[Util::GetSecurityKey(o->SecurityID, o->ExchangeID)][QString::number(o->LimitPrice, 'f', 4)].append(r);
    }
    // Replaced in one assignment after the loop, so no half-built index is left in the member.
    RevocableOrders = index;
}

} // namespace LOZ_SC_Space
