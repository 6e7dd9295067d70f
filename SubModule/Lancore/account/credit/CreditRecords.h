#pragma once
// Rows and maps of the credit (margin) account store. Data only.

#include "MiruCreditTraderApi.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// One of today's orders under its exchange order id (locally rejected orders
// under negative counter texts).
struct CreditOrderField
{
    char tradeDate[9] = {};
    char tradeTime[9] = {};
    char firstTradeTime[9] = {};   // "成交时间(第一笔)"
    char lastTradeTime[9] = {};    // "成交时间(最后一笔)"
    double lastTradePrice = 0;
    double tradeAmount = 0;        // "成交金额"
    int tradeVolume = 0;
    double avgTradePrice = 0;      // "成交均价"
    bool isLocalReject = false;
    bool isQryRefreshable = true;
    int insertSeconds = 0;
    int seqNo = 0;
    std::shared_ptr<MIRUCREDITAPI::CMIRUMkplOrderField> orderRecord;
};

struct CreditTradeSummaryField
{
    char SecurityID[31] = {};
    char ExchangeID = 0;
    char InvestorID[16] = {};
    char ShareholderID[11] = {};
    char Direction = 0;
    double AvgPrice = 0;
    int Volume = 0;
    double Amount = 0;
};

struct CreditPositionField
{
    QString positionKey;
    double lastPrice = 0;
    double preClosePrice = 0;
    double marketValue = 0;
    double floatProfit = 0;
    double profitRatio = 0;
    int todayBuyVolume = 0;        // "今买入量"
    double todayBuyAmount = 0;     // "今买入金额"
    double todayBuyAvgPrice = 0;
    int todaySellVolume = 0;       // "今卖出量"
    double todaySellAmount = 0;    // "今卖出金额"
    double todaySellAvgPrice = 0;
    // Trade key -> (price, volume) of today's trades of the position.
    QMap<QString, QPair<double, int>> buyTrades;
    QMap<QString, QPair<double, int>> sellTrades;
    std::shared_ptr<MIRUCREDITAPI::CMIRUMkplPositionField> positionRecord;
};

struct CreditAutoCalcResult
{
    double totalMarketValue = 0;   // positions that count towards market value
    double totalFloatProfit = 0;
    double totalCreditBuyInterest = 0;
};

using CreditSecurityMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplSecurityField>;
using CreditOrderMap = QMap<QString, CreditOrderField>;
// One of today's trades; the today-trade model's rows point at the entries
// of the trade map.
using CreditTradeField = std::shared_ptr<MIRUCREDITAPI::CMIRUMkplTradeField>;
using CreditTradeMap = QMap<QString, CreditTradeField>;
using CreditTradeSummaryMap = QMap<QString, CreditTradeSummaryField>;
using CreditPositionMap = QMap<QString, CreditPositionField>;
using CreditInvestorTradingFeeMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplInvestorTradingFeeField *>;
using CreditTradingFeeMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplTradingFeeField *>;
using CreditRationalInfoMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplRationalInfoField *>;
using CreditIPOInfoMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplIPOInfoField *>;
using CreditIPONumberResultMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplIPONumberResultField *>;
using CreditIPOMatchNumberResultMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField *>;
using CreditBondConversionInfoMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplBondConversionInfoField *>;
using CreditBondPutbackInfoMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField *>;
using CreditFundTransferDetailMap = QMap<int, MIRUCREDITAPI::CMIRUMkplFundTransferDetailField *>;
using CreditBrokerSecurityMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField *>;
using CreditTransferDetailMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplCreditTransferField *>;
using CreditDebtMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplCreditDebtField *>;
using CreditFundQuotaMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplCreditFundQuotaField *>;
using CreditPositionQuotaMap = QMap<QString, QMap<QString, MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField *>>;
using CreditStockPositionMap = QMap<QString, MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField *>;

} // namespace LOZ_SC_Space
