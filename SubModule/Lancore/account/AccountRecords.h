#pragma once
// Records of the account store that every account kind shares. Plain data:
// text fields are NUL-terminated, in the platform's 8-bit code page.

#include <QString>

#include <climits>
#include <string>

namespace LOZ_SC_Space {

// One cancellable own order, element of the revocable-order index (security
// key -> limit price text -> orders).
struct CRevocableOrderField
{
    char OrderSysID[21] = {};
    int nVolume = 0;        // volume minus traded volume
    char Direction = 0;
    bool bIsBuy = false;
    bool bIsLimit = false;  // order price type '2'
};

// The terminal's own record of one order action (cancel or modification),
// built from the value-added service's answer and the order it acts on.
// Created zero-filled; keyed by local order number + "_" + local cancel number.
struct StockCreditOrderActionField
{
    char CancelTime[9];          // 撤单时间
    char ActionStatus;           // 撤单状态
    char SecurityID[31];         // 证券代码
    char ExchangeID;
    char Direction;              // 方向
    double LimitPrice;           // 委托价格
    int VolumeTotalOriginal;     // 委托数量
    char OrderPriceType;         // with the next two: the order type
    char TimeCondition;
    char VolumeCondition;
    char LotType;                // '1' board lot, '0' odd lot (Hong Kong connect)
    char InsertTime[9];          // 委托时间
    char InvestorID[13];         // 客户号
    char ShareholderID[11];      // 股东号
    char NodeID[11];             // 节点, decimal text
    char ActionFlag;             // 撤单类型: '0' cancel, '3' modify, '4' forced cancel
    char OrderSysID[21];         // 委托编号
    char LocalOrderID[13];       // 本地报单号
    char LocalCancelID[13];      // 本地撤单号
    char Info[81];               // 其他信息
};

// The engines' order key table: exchange order id -> (order key, strategy id).
struct KEYID
{
    std::string key;   // front id "_" session id "_" order reference
    int stgyID = 0;
};

// The record of the current security of the primary-market panel, filled by
// vGetIPOInfo, vGetSecurityBriefInfo and vGetTenderInfo. A default record has
// every text empty and every number and code 0.
struct MyPurRedSecInfo
{
    char ExchangeID = 0;
    QString Code;          // subscription code, security id or declaration code
    QString Name;
    QString Code2;         // second code
    QString Name2;         // second name
    char MarketID = 0;
    char ProductID = 0;
    char SecurityType = 0;
    double Price = 0;
    double Amount2 = 0;    // second amount
    int Int1 = 0;
    int Int2 = 0;
    int Int3 = 0;
    char IssueMode = 0;    // IPO issue mode code
    QString Text1;         // first text
    QString AcquirerCode;  // tender: acquirer code
    QString StartDate;     // tender: start date
    QString EndDate;       // tender: end date
};

// The key of the fee queries, which the caller fills: security id,
// exchange, security type, direction.
struct FeeQryKey
{
    QString SecurityID;
    char ExchangeID = 0;
    char SecurityType = 0;
    char Direction = 0;         // '0' buy, '1' sell (the business code)
};

// Commission rate query; the store fills the two results.
struct MyInvestorTradingFeeQry : FeeQryKey
{
    double CommissionRatio = 0;
    double MinCommission = 0;
};

// Base trading fee query; five fees of a rate and a minimum each, in the
// platform record's order (values 1, 3, 5, 7, 9 are rates).
struct MyTradingFeeQry : FeeQryKey
{
    double Fee[10] = {};
};

// The order-flow limits of the trader login answer, in the answer's order;
// the first is the counter's orders-per-second limit. INT_MAX: not known.
struct OrderFlowLimits
{
    int Limit[5] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
};

} // namespace LOZ_SC_Space
