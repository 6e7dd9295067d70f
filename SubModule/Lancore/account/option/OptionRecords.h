#pragma once
// Rows and maps of the stock-option account store. Data only. Option
// contracts take the place of securities.

#include "account/AccountRows.h"

#include "MiruSPTraderApi.h"

#include <QMap>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// Row of both position maps (by direction, and net). Zero on construction.
struct SOptionPositionField
{
    QString positionKey;
    double lastPrice = 0;
    double preClosePrice = 0;
    std::shared_ptr<MIRUSPAPI::CMIRUMkplSPPositionField> positionRecord;
    // Net rows.
    double tradeProfit = 0;            // "交易盈亏"
    double positionProfit = 0;         // "持仓盈亏"
    double netMarketValue = 0;
    int closableShortVolume = 0;       // "可用买入数量"
    int availableLongVolume = 0;       // "可用卖出数量"
    int frozenBuyVolume = 0;
    double frozenBuyAmount = 0;
    int frozenSellVolume = 0;
    double frozenSellAmount = 0;
    int longExerciseFrozenVolume = 0;
    double profitSum = 0;
    // Rows by direction.
    double marketValue = 0;            // "持仓市值", signed by direction
    double floatProfit = 0;            // "盈亏"
};

struct SOptionOrderField : OrderRowFields<MIRUSPAPI::CMIRUMkplSPOrderField>
{
    int rowCode = 3;
    bool reservedFlag = false;
};

// One row per contract, exchange and shareholder, both sides together.
struct SOptionTradeSummaryField
{
    char SecurityID[31] = {};
    char ExchangeID = 0;
    char InvestorID[16] = {};
    char ShareholderID[11] = {};
    double BuyAvgPrice = 0;
    double SellAvgPrice = 0;
    qint64 BuyVolume = 0;
    qint64 SellVolume = 0;
    double BuyAmount = 0;
    double SellAmount = 0;
};

struct SOptionAutoCalcResult
{
    double totalMarketValue = 0;
    double totalPositionProfit = 0;
    double reserved = 0;
    double totalProfit = 0;
    double totalFee = 0;
    qint64 totalTradeVolume = 0;
};

// One of today's trades: the trade map's value, which the trade tables'
// rows point at.
using SOptionTradeField = std::shared_ptr<MIRUSPAPI::CMIRUMkplSPTradeField>;

using SOptionSecurityMap = QMap<QString, MIRUSPAPI::CMIRUMkplSPSecurityField>;
using SOptionOrderMap = QMap<QString, SOptionOrderField>;
using SOptionTradeMap = QMap<QString, std::shared_ptr<MIRUSPAPI::CMIRUMkplSPTradeField>>;
using SOptionTradeSummaryMap = QMap<QString, SOptionTradeSummaryField>;
using SOptionPositionMap = QMap<QString, SOptionPositionField>;
using SOptionFundTransferDetailMap = QMap<int, MIRUSPAPI::CMIRUMkplSPFundTransferDetailField *>;

} // namespace LOZ_SC_Space
