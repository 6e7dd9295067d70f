#pragma once
// Rows and maps of the spot-stock account store. Data only.

#include "account/AccountRows.h"

#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"

#include <QMap>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// One of today's orders, under its exchange order id (locally rejected orders
// under "-1", "-2", ...). Default construction is what the map's operator[]
// makes: zero, with rowCode 3 and isQryRefreshable set.
struct StockOrderField : OrderRowFields<MIRUSTOCKAPI::CMIRUMkplOrderField>
{
    int rowCode = 3;               // 0 in a placeholder made by a trade
    unsigned char reservedByte = 0;
};

struct StockTradeField
{
    std::shared_ptr<MIRUSTOCKAPI::CMIRUMkplTradeField> tradeRecord;
};

struct StockTradeSummaryField : TradeSummaryFields
{
};

struct StockPositionField : PositionRowFields<MIRUSTOCKAPI::CMIRUMkplPositionField>
{
};

// The account values of the spot-stock valuation, created on first use.
// The funds and reverse repo amounts are those of the moment the positions
// were valued, so that every figure built from them agrees.
struct StockAutoCalcResult
{
    double totalMarketValue = 0;   // CNY: HK value in CNY + market value
    double marketValue = 0;        // positions that are not Hong Kong connect
    double hkMarketValue = 0;      // HKD
    double hkMarketValueCNY = 0;
    double preMarketValue = 0;
    double totalProfit = 0;        // CNY
    double profit = 0;
    double hkProfit = 0;           // HKD
    double hkProfitCNY = 0;
    MIRUSTOCKAPI::CMIRUMkplTradingAccountField funds{};
    double todayRepoAmount = 0;
    double preRepoAmount = 0;
};

// The maps of the spot-stock kind, as the store's accessors hand them out.
using StockSecurityMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplSecurityField>;
using StockOrderMap = QMap<QString, StockOrderField>;
using StockTradeMap = QMap<QString, StockTradeField>;
using StockTradeSummaryMap = QMap<QString, StockTradeSummaryField>;
using StockPositionMap = QMap<QString, StockPositionField>;
using StockInvestorTradingFeeMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplInvestorTradingFeeField *>;
using StockTradingFeeMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplTradingFeeField *>;
using StockRationalInfoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplRationalInfoField *>;
using StockIPOInfoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplIPOInfoField *>;
using StockIPONumberResultMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplIPONumberResultField *>;
using StockIPOMatchNumberResultMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField *>;
using StockBondConversionInfoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *>;
using StockBondPutbackInfoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField *>;
using StockFundTransferDetailMap = QMap<int, MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField *>;
using StockTenderInfoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplTenderInfoField *>;
using StockPreRepoMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplPrematurityRepoOrderField *>;
using StockETFFileMap = QMap<QString, MIRUSTOCKAPI::CMIRUMkplETFFileField *>;
using StockETFBasketMap = QMap<QString, QMap<QString, MIRUSTOCKAPI::CMIRUMkplETFBasketField *>>;
using HKPriceTickMap = QMap<QString, QMap<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *>>;
using Lev1PHMarketDataMap = QMap<QString, MIRULEV1API::CMIRUMkplPHMarketDataField *>;

} // namespace LOZ_SC_Space
