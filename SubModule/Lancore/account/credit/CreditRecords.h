#pragma once
// Rows and maps of the credit (margin) account store. Data only.

#include "account/AccountRows.h"

#include "MiruCreditTraderApi.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// One of today's orders under its exchange order id (locally rejected orders
// under negative counter texts).
struct CreditOrderField : OrderRowFields<MIRUCREDITAPI::CMIRUMkplOrderField>
{
};

struct CreditTradeSummaryField : TradeSummaryFields
{
};

struct CreditPositionField : PositionRowFields<MIRUCREDITAPI::CMIRUMkplPositionField>
{
    // Trade key -> (price, volume) of today's trades of the position.
    QMap<QString, QPair<double, int>> buyTrades;
    QMap<QString, QPair<double, int>> sellTrades;
};

struct CreditAutoCalcResult
{
    double totalMarketValue = 0;   // positions that count towards market value
    double totalFloatProfit = 0;
    double totalCreditBuyInterest = 0;
};

// One of today's trades: the trade map's value, which the trade tables'
// rows point at.
using CreditTradeField = std::shared_ptr<MIRUCREDITAPI::CMIRUMkplTradeField>;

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
