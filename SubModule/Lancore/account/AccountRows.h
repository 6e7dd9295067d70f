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

// The codes an account kind's counter reports a refused order with: the
// submit states of an order that never went on, and the state it ends in.
// The kinds number their states differently: an option order in '0' was
// submitted ("已经提交"), and its '6' is any "废单", not a cancel.
struct RefusalCodes
{
    const char *submitStatuses;
    char orderStatus;
};
// "未提交" and "全部撤单" (stock and credit)
constexpr RefusalCodes kStockRefusalCodes{"0", '6'};
// "报单已经被拒绝" or "未提交", and "废单" (option)
constexpr RefusalCodes kOptionRefusalCodes{"35", '6'};

// An order the counter refused as the day's orders report it (a query or a
// replay after a restart): never submitted, ended as the kind's refusal,
// nothing traded. It shows as the refusal it was answered as.
template <class OrderRecord>
bool isRefusedByCounter(const OrderRecord &o, const RefusalCodes &codes)
{
    if (o.OrderStatus != codes.orderStatus || o.VolumeTraded != 0)
        return false;
    for (const char *s = codes.submitStatuses; *s; ++s)
        if (o.OrderSubmitStatus == *s)
            return true;
    return false;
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
