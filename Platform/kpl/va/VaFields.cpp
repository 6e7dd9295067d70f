#include "VaFields.h"

#include "TextField.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace kplva {

namespace {

template <class M>
constexpr char typeCode()
{
    if (std::is_array<M>::value)
        return 't';
    if (std::is_same<M, char>::value)
        return 'c';
    if (std::is_same<M, int32_t>::value)
        return 'i';
    if (std::is_same<M, int64_t>::value)
        return 'l';
    return 'd';
}

#define LZVD_FIELD(S, M) FieldDesc{#M, typeCode<decltype(S::M)>(), offsetof(S, M), sizeof(S::M)}

} // namespace

const FieldTable &fieldsOf(const CLZVDReqUserLoginField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqUserLoginField, UserID),
        LZVD_FIELD(CLZVDReqUserLoginField, AccountType),
        LZVD_FIELD(CLZVDReqUserLoginField, Password),
        LZVD_FIELD(CLZVDReqUserLoginField, ProductInfo),
        LZVD_FIELD(CLZVDReqUserLoginField, OuterIPAddress),
        LZVD_FIELD(CLZVDReqUserLoginField, ClientType),
        LZVD_FIELD(CLZVDReqUserLoginField, LoginFlag),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqUserLogoutField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqUserLogoutField, UserID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqQryNexarityLoginRecordField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqQryNexarityLoginRecordField, MarketType),
        LZVD_FIELD(CLZVDReqQryNexarityLoginRecordField, QryType),
        LZVD_FIELD(CLZVDReqQryNexarityLoginRecordField, QryFlag),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryTradingAccountField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryTradingAccountField, AccountID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditQryTradingAccountField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditQryTradingAccountField, AccountID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryDividendInfoField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryDividendInfoField, BeginDate),
        LZVD_FIELD(CLZVDQryDividendInfoField, EndDate),
        LZVD_FIELD(CLZVDQryDividendInfoField, ExchangeID),
        LZVD_FIELD(CLZVDQryDividendInfoField, SecurityID),
        LZVD_FIELD(CLZVDQryDividendInfoField, PageSize),
        LZVD_FIELD(CLZVDQryDividendInfoField, PageNum),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqQryStockDayQuotationField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, BeginDate),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, EndDate),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, ExchangeID),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, SecurityID),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, AdjustFlag),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, PageSize),
        LZVD_FIELD(CLZVDReqQryStockDayQuotationField, PageNum),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryEquityStructureInfoField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryEquityStructureInfoField, ExchangeID),
        LZVD_FIELD(CLZVDQryEquityStructureInfoField, SecurityID),
        LZVD_FIELD(CLZVDQryEquityStructureInfoField, PageNum),
        LZVD_FIELD(CLZVDQryEquityStructureInfoField, LatestOnly),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryInvestorField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryInvestorField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditQryInvestorField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditQryInvestorField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryInvestorNodePosStockField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryInvestorNodePosStockField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryInvestorNodePosCreditField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryInvestorNodePosCreditField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryHKshareEventField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryHKshareEventField, SecurityID),
        LZVD_FIELD(CLZVDQryHKshareEventField, EventType),
        LZVD_FIELD(CLZVDQryHKshareEventField, PageNum),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDQryOrderActionField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDQryOrderActionField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditQryOrderActionField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditQryOrderActionField, InvestorID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqQryHistoryOrderEXField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, CustomerID),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, BeginDate),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, EndDate),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, SecurityID),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, QryFlag),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, PageSize),
        LZVD_FIELD(CLZVDReqQryHistoryOrderEXField, PageNum),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqQryHistoryCapitalField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, CustomerID),
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, BeginDate),
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, EndDate),
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, QryFlag),
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, PageSize),
        LZVD_FIELD(CLZVDReqQryHistoryCapitalField, PageNum),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDReqQryHisShareProfitField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDReqQryHisShareProfitField, CustomerID),
        LZVD_FIELD(CLZVDReqQryHisShareProfitField, BeginDate),
        LZVD_FIELD(CLZVDReqQryHisShareProfitField, EndDate),
        LZVD_FIELD(CLZVDReqQryHisShareProfitField, SecurityID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDNexarityLoginRecordField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDNexarityLoginRecordField, UserID),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, MarketType),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, AuthMode),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, DeviceClass),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, IPAddress),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, MacAddress),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, LoginDate),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, LoginTime),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, LoginStatus),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, ErrorID),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, ErrorMsg),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, TerminalInfo),
        LZVD_FIELD(CLZVDNexarityLoginRecordField, NodeID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDDividendDataField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDDividendDataField, SecurityID),
        LZVD_FIELD(CLZVDDividendDataField, ExchangeID),
        LZVD_FIELD(CLZVDDividendDataField, ExDividendDate),
        LZVD_FIELD(CLZVDDividendDataField, RecordDate),
        LZVD_FIELD(CLZVDDividendDataField, CashPerShare),
        LZVD_FIELD(CLZVDDividendDataField, ShareRatio),
        LZVD_FIELD(CLZVDDividendDataField, PlanText),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDEquityStructureDataField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDEquityStructureDataField, SecurityID),
        LZVD_FIELD(CLZVDEquityStructureDataField, ExchangeID),
        LZVD_FIELD(CLZVDEquityStructureDataField, ChangeDate),
        LZVD_FIELD(CLZVDEquityStructureDataField, TotalShares),
        LZVD_FIELD(CLZVDEquityStructureDataField, FloatShares),
        LZVD_FIELD(CLZVDEquityStructureDataField, RestrictedShares),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHKshareEventField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHKshareEventField, SecurityID),
        LZVD_FIELD(CLZVDHKshareEventField, EventID),
        LZVD_FIELD(CLZVDHKshareEventField, EventType),
        LZVD_FIELD(CLZVDHKshareEventField, EventDate),
        LZVD_FIELD(CLZVDHKshareEventField, PayDate),
        LZVD_FIELD(CLZVDHKshareEventField, Amount),
        LZVD_FIELD(CLZVDHKshareEventField, Currency),
        LZVD_FIELD(CLZVDHKshareEventField, Description),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDStockDayQuotationField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDStockDayQuotationField, TradingDay),
        LZVD_FIELD(CLZVDStockDayQuotationField, SecurityID),
        LZVD_FIELD(CLZVDStockDayQuotationField, ExchangeID),
        LZVD_FIELD(CLZVDStockDayQuotationField, PreClosePrice),
        LZVD_FIELD(CLZVDStockDayQuotationField, OpenPrice),
        LZVD_FIELD(CLZVDStockDayQuotationField, HighestPrice),
        LZVD_FIELD(CLZVDStockDayQuotationField, LowestPrice),
        LZVD_FIELD(CLZVDStockDayQuotationField, ClosePrice),
        LZVD_FIELD(CLZVDStockDayQuotationField, Volume),
        LZVD_FIELD(CLZVDStockDayQuotationField, Turnover),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDBondDayQuotationField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDBondDayQuotationField, TradingDay),
        LZVD_FIELD(CLZVDBondDayQuotationField, SecurityID),
        LZVD_FIELD(CLZVDBondDayQuotationField, ExchangeID),
        LZVD_FIELD(CLZVDBondDayQuotationField, PreClosePrice),
        LZVD_FIELD(CLZVDBondDayQuotationField, OpenPrice),
        LZVD_FIELD(CLZVDBondDayQuotationField, HighestPrice),
        LZVD_FIELD(CLZVDBondDayQuotationField, LowestPrice),
        LZVD_FIELD(CLZVDBondDayQuotationField, ClosePrice),
        LZVD_FIELD(CLZVDBondDayQuotationField, Volume),
        LZVD_FIELD(CLZVDBondDayQuotationField, Turnover),
        LZVD_FIELD(CLZVDBondDayQuotationField, AccruedInterest),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryOrderEXField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryOrderEXField, CustomerID),
        LZVD_FIELD(CLZVDHistoryOrderEXField, SecurityID),
        LZVD_FIELD(CLZVDHistoryOrderEXField, PriceType),
        LZVD_FIELD(CLZVDHistoryOrderEXField, Direction),
        LZVD_FIELD(CLZVDHistoryOrderEXField, LimitPrice),
        LZVD_FIELD(CLZVDHistoryOrderEXField, VolumeTotalOriginal),
        LZVD_FIELD(CLZVDHistoryOrderEXField, TimeCondition),
        LZVD_FIELD(CLZVDHistoryOrderEXField, VolumeCondition),
        LZVD_FIELD(CLZVDHistoryOrderEXField, ExchangeID),
        LZVD_FIELD(CLZVDHistoryOrderEXField, ShareholderID),
        LZVD_FIELD(CLZVDHistoryOrderEXField, OrderStatus),
        LZVD_FIELD(CLZVDHistoryOrderEXField, VolumeTraded),
        LZVD_FIELD(CLZVDHistoryOrderEXField, OrderDate),
        LZVD_FIELD(CLZVDHistoryOrderEXField, OrderTime),
        LZVD_FIELD(CLZVDHistoryOrderEXField, StatusMsg),
        LZVD_FIELD(CLZVDHistoryOrderEXField, TradeAmount),
        LZVD_FIELD(CLZVDHistoryOrderEXField, OrderSysID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryTradeEXField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryTradeEXField, CustomerID),
        LZVD_FIELD(CLZVDHistoryTradeEXField, SecurityID),
        LZVD_FIELD(CLZVDHistoryTradeEXField, ExchangeID),
        LZVD_FIELD(CLZVDHistoryTradeEXField, TradeID),
        LZVD_FIELD(CLZVDHistoryTradeEXField, Direction),
        LZVD_FIELD(CLZVDHistoryTradeEXField, ShareholderID),
        LZVD_FIELD(CLZVDHistoryTradeEXField, Price),
        LZVD_FIELD(CLZVDHistoryTradeEXField, Volume),
        LZVD_FIELD(CLZVDHistoryTradeEXField, TradeDate),
        LZVD_FIELD(CLZVDHistoryTradeEXField, TradeTime),
        LZVD_FIELD(CLZVDHistoryTradeEXField, Commission),
        LZVD_FIELD(CLZVDHistoryTradeEXField, OrderSysID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryDeliveryField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryDeliveryField, CustomerID),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TradeDate),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TradeTime),
        LZVD_FIELD(CLZVDHistoryDeliveryField, SecurityID),
        LZVD_FIELD(CLZVDHistoryDeliveryField, SecurityName),
        LZVD_FIELD(CLZVDHistoryDeliveryField, Exchange),
        LZVD_FIELD(CLZVDHistoryDeliveryField, BSKind),
        LZVD_FIELD(CLZVDHistoryDeliveryField, ActualAmount),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TradeAmount),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TradeVolume),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TradePrice),
        LZVD_FIELD(CLZVDHistoryDeliveryField, StampTax),
        LZVD_FIELD(CLZVDHistoryDeliveryField, TransferFee),
        LZVD_FIELD(CLZVDHistoryDeliveryField, Commission),
        LZVD_FIELD(CLZVDHistoryDeliveryField, ExchangeFee),
        LZVD_FIELD(CLZVDHistoryDeliveryField, SerialNum),
        LZVD_FIELD(CLZVDHistoryDeliveryField, ShareholderID),
        LZVD_FIELD(CLZVDHistoryDeliveryField, ShareBalance),
        LZVD_FIELD(CLZVDHistoryDeliveryField, FundBalance),
        LZVD_FIELD(CLZVDHistoryDeliveryField, OpenCostPrice),
        LZVD_FIELD(CLZVDHistoryDeliveryField, CloseProfit),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditHistoryDeliveryField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, CustomerID),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TradeDate),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TradeTime),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, SecurityID),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, SecurityName),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, Exchange),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, BSKind),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, ActualAmount),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TradeAmount),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TradeVolume),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TradePrice),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, StampTax),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, TransferFee),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, Commission),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, ExchangeFee),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, SerialNum),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, ShareholderID),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, ShareBalance),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, FundBalance),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, OpenCostPrice),
        LZVD_FIELD(CLZVDCreditHistoryDeliveryField, CloseProfit),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryCapitalField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryCapitalField, TradingDay),
        LZVD_FIELD(CLZVDHistoryCapitalField, CustomerID),
        LZVD_FIELD(CLZVDHistoryCapitalField, TotalAsset),
        LZVD_FIELD(CLZVDHistoryCapitalField, CustomerFund),
        LZVD_FIELD(CLZVDHistoryCapitalField, TotalMarketValue),
        LZVD_FIELD(CLZVDHistoryCapitalField, Deposit),
        LZVD_FIELD(CLZVDHistoryCapitalField, Withdraw),
        LZVD_FIELD(CLZVDHistoryCapitalField, DayProfit),
        LZVD_FIELD(CLZVDHistoryCapitalField, BondNotDue),
        LZVD_FIELD(CLZVDHistoryCapitalField, FundMarketValue),
        LZVD_FIELD(CLZVDHistoryCapitalField, OTCAsset),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditHistoryCapitalField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, TradingDay),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, CustomerID),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, TotalAsset),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, CustomerFund),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, TotalMarketValue),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, Deposit),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, Withdraw),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, DayProfit),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, TotalDebt),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, NetAsset),
        LZVD_FIELD(CLZVDCreditHistoryCapitalField, TotalInterest),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryFundDetailField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryFundDetailField, SerialNum),
        LZVD_FIELD(CLZVDHistoryFundDetailField, TradingDay),
        LZVD_FIELD(CLZVDHistoryFundDetailField, PostTime),
        LZVD_FIELD(CLZVDHistoryFundDetailField, CustomerID),
        LZVD_FIELD(CLZVDHistoryFundDetailField, BizSubject),
        LZVD_FIELD(CLZVDHistoryFundDetailField, Deposit),
        LZVD_FIELD(CLZVDHistoryFundDetailField, Withdraw),
        LZVD_FIELD(CLZVDHistoryFundDetailField, FundBalance),
        LZVD_FIELD(CLZVDHistoryFundDetailField, Summary),
        LZVD_FIELD(CLZVDHistoryFundDetailField, Exchange),
        LZVD_FIELD(CLZVDHistoryFundDetailField, SecurityID),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHistoryHoldField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHistoryHoldField, TradingDay),
        LZVD_FIELD(CLZVDHistoryHoldField, CustomerID),
        LZVD_FIELD(CLZVDHistoryHoldField, ShareholderID),
        LZVD_FIELD(CLZVDHistoryHoldField, Exchange),
        LZVD_FIELD(CLZVDHistoryHoldField, SecurityID),
        LZVD_FIELD(CLZVDHistoryHoldField, Position),
        LZVD_FIELD(CLZVDHistoryHoldField, PositionCost),
        LZVD_FIELD(CLZVDHistoryHoldField, AccumProfit),
        LZVD_FIELD(CLZVDHistoryHoldField, OpenCostPrice),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDHisShareProfitField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDHisShareProfitField, CustomerID),
        LZVD_FIELD(CLZVDHisShareProfitField, ExchangeID),
        LZVD_FIELD(CLZVDHisShareProfitField, SecurityID),
        LZVD_FIELD(CLZVDHisShareProfitField, BeginMarketValue),
        LZVD_FIELD(CLZVDHisShareProfitField, EndMarketValue),
        LZVD_FIELD(CLZVDHisShareProfitField, OpenAmount),
        LZVD_FIELD(CLZVDHisShareProfitField, CloseAmount),
        LZVD_FIELD(CLZVDHisShareProfitField, Profit),
        LZVD_FIELD(CLZVDHisShareProfitField, EndDate),
        LZVD_FIELD(CLZVDHisShareProfitField, BeginPosition),
        LZVD_FIELD(CLZVDHisShareProfitField, EndPosition),
    };
    return table;
}

const FieldTable &fieldsOf(const CLZVDCreditHistoryDebtInfoField *)
{
    static const FieldTable table = {
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, TradingDate),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, CustomerID),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, OpenDate),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, DebtKind),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, ExchangeID),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, ShareholderID),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, SecurityID),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, FinanceVolume),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, ShortVolume),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, DebtAmount),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, DebtInterest),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, RepaidAmount),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, RepaidVolume),
        LZVD_FIELD(CLZVDCreditHistoryDebtInfoField, DebtStatus),
    };
    return table;
}

bool allTerminated(const void *record, const FieldTable &table)
{
    const char *base = static_cast<const char *>(record);
    for (const auto &f : table) {
        if (f.type == 't' && !std::memchr(base + f.offset, '\0', f.size))
            return false;
    }
    return true;
}

void fromJson(const QJsonObject &obj, void *record, const FieldTable &table)
{
    char *base = static_cast<char *>(record);
    for (const auto &f : table) {
        auto it = obj.find(QLatin1String(f.name));
        if (it == obj.end())
            continue;
        char *at = base + f.offset;
        switch (f.type) {
        case 't': {
            kplsim::putText(at, f.size, kplsim::toGbk(it->toString()));
            break;
        }
        case 'c': {
            QString s = it->toString();
            *at = s.isEmpty() ? '\0' : char(s.at(0).toLatin1());
            break;
        }
        case 'i': {
            // Out-of-range numbers of the file are held at the type's limits.
            double d = std::clamp(it->toDouble(), double(INT32_MIN), double(INT32_MAX));
            int32_t v = int32_t(d);
            std::memcpy(at, &v, sizeof v);
            break;
        }
        case 'l': {
            double d = std::clamp(it->toDouble(), -9.0e18, 9.0e18);
            int64_t v = int64_t(d);
            std::memcpy(at, &v, sizeof v);
            break;
        }
        default: {
            double v = it->toDouble();
            std::memcpy(at, &v, sizeof v);
            break;
        }
        }
    }
}

} // namespace kplva
