#pragma once
// Row layouts that the account kinds share; each kind's record header names
// its own types on them.

#include <QString>
#include <QtGlobal>

#include <memory>

namespace LOZ_SC_Space {

// One of today's orders: trade figures kept by the store beside the
// platform's order record.
template <class OrderRecord>
struct OrderRowFields
{
    char tradeDate[9] = {};        // date of the latest trade
    char tradeTime[9] = {};        // time of the latest trade
    char firstTradeTime[9] = {};   // "成交时间(第一笔)"
    char lastTradeTime[9] = {};    // "成交时间(最后一笔)"
    double lastTradePrice = 0;
    double tradeAmount = 0;        // "成交金额"
    qint64 tradeVolume = 0;        // summed in 64 bits: trades never wrap it
    double avgTradePrice = 0;      // "成交均价"
    bool isLocalReject = false;    // made from an order insert error return
    bool isQryRefreshable = true;  // a query answer may still replace the record
    int insertSeconds = 0;         // insert time, seconds since midnight
    int seqNo = 0;                 // display order
    std::shared_ptr<OrderRecord> orderRecord;
};

// An order the counter refused as the day's orders report it (a query or a
// replay after a restart): never submitted, all of it cancelled, nothing
// traded. It shows as the refusal it was answered as.
template <class OrderRecord>
bool isRefusedByCounter(const OrderRecord &o)
{
    return o.OrderSubmitStatus == '0' && o.OrderStatus == '6' && o.VolumeTraded == 0;
}

// The key of an order the counter refused: its number when the answer gave
// one, so that the day's orders name the same row later; else the next
// local key ("-1", "-2", ...).
inline QString refusedOrderKey(const QString &orderSysID, int &localRejectCounter)
{
    return orderSysID.isEmpty() ? QString::number(--localRejectCounter) : orderSysID;
}

// Trades summed per security, side and shareholder.
struct TradeSummaryFields
{
    char SecurityID[31] = {};
    char ExchangeID = 0;
    char InvestorID[16] = {};
    char ShareholderID[11] = {};
    char Direction = 0;
    double AvgPrice = 0;
    qint64 Volume = 0;
    double Amount = 0;
};

// One position row under its position key: the valuation's five estimates
// and today's buy and sell totals beside the platform's position record.
template <class PositionRecord>
struct PositionRowFields
{
    QString positionKey;
    double lastPrice = 0;
    double preClosePrice = 0;
    double marketValue = 0;
    double floatProfit = 0;
    double profitRatio = 0;        // a fraction
    qint64 todayBuyVolume = 0;     // "今买入量"
    double todayBuyAmount = 0;     // "今买入金额"
    double todayBuyAvgPrice = 0;
    qint64 todaySellVolume = 0;    // "今卖出量"
    double todaySellAmount = 0;    // "今卖出金额"
    double todaySellAvgPrice = 0;
    std::shared_ptr<PositionRecord> positionRecord;
};

} // namespace LOZ_SC_Space
