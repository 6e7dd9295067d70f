#pragma once
// Rows and maps of the spot-stock account store. Data only.

#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"

#include <QMap>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// One of today's orders, under its exchange order id (locally rejected orders
// under "-1", "-2", ...). Default construction is what the map's operator[]
// makes: zero, with rowCode 3 and isQryRefreshable set.
struct StockOrderField
{
    char tradeDate[9] = {};        // date of the latest trade
    char tradeTime[9] = {};        // time of the latest trade
    char firstTradeTime[9] = {};   // "成交时间(第一笔)"
    char lastTradeTime[9] = {};    // "成交时间(最后一笔)"
    double lastTradePrice = 0;
    double tradeAmount = 0;        // sum of volume x price (x 100 for repos)
    int tradeVolume = 0;
    double avgTradePrice = 0;
    int rowCode = 3;               // 0 in a placeholder made by a trade
    bool isLocalReject = false;
    unsigned char reservedByte = 0;
    bool isQryRefreshable = true;  // a query answer may still replace the record
    int insertSeconds = 0;         // insert time, seconds since midnight
    int seqNo = 0;
    std::shared_ptr<MIRUSTOCKAPI::CMIRUMkplOrderField> orderRecord;
};

struct StockTradeField
{
    std::shared_ptr<MIRUSTOCKAPI::CMIRUMkplTradeField> tradeRecord;
};

// Trades summed per security, side and shareholder.
struct StockTradeSummaryField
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

// One position row under its position key. The valuation fills the five
// estimates; the trade handlers keep today's buy and sell totals.
struct StockPositionField
{
    QString positionKey;
    double lastPrice = 0;
    double preClosePrice = 0;
    double marketValue = 0;
    double floatProfit = 0;
    double profitRatio = 0;        // a fraction
    int todayBuyVolume = 0;
    double todayBuyAmount = 0;
    double todayBuyAvgPrice = 0;
    int todaySellVolume = 0;
    double todaySellAmount = 0;
    double todaySellAvgPrice = 0;
    std::shared_ptr<MIRUSTOCKAPI::CMIRUMkplPositionField> positionRecord;
};

// The account values of the spot-stock valuation, created on first use.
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
