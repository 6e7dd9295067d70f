/*
 * Names every table by a fixed string key under which its column set is stored and found again.
 * Each value is "TH" followed by the part of the constant's name after the underscore, which keeps
 * the keys distinct as long as the names are. The constants are private to each including source,
 * so separately built binaries agree only through equal text, not through a shared object.
 */
#pragma once

#include <QString>

// Identifiers of the tables whose column sets are kept in TableHeader.json.
// A value written by one deliverable is read back by another: never change one.

namespace LOZ_SC_Space {

// Account tables
const QString TableHeaderId_StockOrder = QStringLiteral("THStockOrder");
// Stock and credit tables have separate keys even where their names run parallel, so a column
// change saved under one does not reach the other.
const QString TableHeaderId_CreditOrder = QStringLiteral("THCreditOrder");
const QString TableHeaderId_SOptionOrder = QStringLiteral("THSOptionOrder");
const QString TableHeaderId_StockPosition = QStringLiteral("THStockPosition");
const QString TableHeaderId_CreditPosition = QStringLiteral("THCreditPosition");
// This account kind splits its positions over two keys, where stock and credit have one each in
// this group. Code that derives a key from the account kind needs a further choice here.
const QString TableHeaderId_SOptionBPosition = QStringLiteral("THSOptionBPosition");
const QString TableHeaderId_SOptionNPosition = QStringLiteral("THSOptionNPosition");
// Trades come in pairs for each of the three account kinds: one key for the detail table and one
// for the summary.
const QString TableHeaderId_StockTradeDetail = QStringLiteral("THStockTradeDetail");
const QString TableHeaderId_StockTradeSummary = QStringLiteral("THStockTradeSummary");
const QString TableHeaderId_CreditTradeDetail = QStringLiteral("THCreditTradeDetail");
const QString TableHeaderId_CreditTradeSummary = QStringLiteral("THCreditTradeSummary");
const QString TableHeaderId_SOptionTradeDetail = QStringLiteral("THSOptionTradeDetail");
const QString TableHeaderId_SOptionTradeSummary = QStringLiteral("THSOptionTradeSummary");
// One key serves stock and credit together, so a column set saved under it applies to both.
const QString TableHeaderId_StockCreditOrderAction = QStringLiteral("THStockCreditOrderAction");

// Strategy tables
const QString TableHeaderId_StrategyExecution = QStringLiteral("THStrategyExecution");
// Four keys per family, stock or credit crossed with order or trade. The CompCond, SchedOrd and
// GridOrd families below follow the same pattern, so a new family of this shape needs all four.
const QString TableHeaderId_StrategyStockOrder = QStringLiteral("THStrategyStockOrder");
const QString TableHeaderId_StrategyCreditOrder = QStringLiteral("THStrategyCreditOrder");
const QString TableHeaderId_StrategyStockTrade = QStringLiteral("THStrategyStockTrade");
const QString TableHeaderId_StrategyCreditTrade = QStringLiteral("THStrategyCreditTrade");
const QString TableHeaderId_CompCondStockOrder = QStringLiteral("THCompCondStockOrder");
const QString TableHeaderId_CompCondCreditOrder = QStringLiteral("THCompCondCreditOrder");
const QString TableHeaderId_CompCondStockTrade = QStringLiteral("THCompCondStockTrade");
const QString TableHeaderId_CompCondCreditTrade = QStringLiteral("THCompCondCreditTrade");
const QString TableHeaderId_SchedOrdStockOrder = QStringLiteral("THSchedOrdStockOrder");
const QString TableHeaderId_SchedOrdCreditOrder = QStringLiteral("THSchedOrdCreditOrder");
const QString TableHeaderId_SchedOrdStockTrade = QStringLiteral("THSchedOrdStockTrade");
const QString TableHeaderId_SchedOrdCreditTrade = QStringLiteral("THSchedOrdCreditTrade");
const QString TableHeaderId_GridOrdStockOrder = QStringLiteral("THGridOrdStockOrder");
const QString TableHeaderId_GridOrdCreditOrder = QStringLiteral("THGridOrdCreditOrder");
const QString TableHeaderId_GridOrdStockTrade = QStringLiteral("THGridOrdStockTrade");
const QString TableHeaderId_GridOrdCreditTrade = QStringLiteral("THGridOrdCreditTrade");
// No account split from here to the end of the group: Iceberg and TrigOrd have just an order key
// and a trade key. Building a name with "Stock" or "Credit" in it would give a key that is not
// defined here.
const QString TableHeaderId_IcebergOrder = QStringLiteral("THIcebergOrder");
const QString TableHeaderId_IcebergTrade = QStringLiteral("THIcebergTrade");
const QString TableHeaderId_TrigOrdOrder = QStringLiteral("THTrigOrdOrder");
const QString TableHeaderId_TrigOrdTrade = QStringLiteral("THTrigOrdTrade");

// Integrated information tables
const QString TableHeaderId_StockCIPosition = QStringLiteral("THStockCIPosition");
const QString TableHeaderId_StockCITodayRevocableOrder = QStringLiteral("THStockCITodayRevocableOrder");
const QString TableHeaderId_StockCIRationalInfo = QStringLiteral("THStockCIRationalInfo");
const QString TableHeaderId_StockCIBondConversionInfo = QStringLiteral("THStockCIBondConversionInfo");
const QString TableHeaderId_StockCIBondPutbackInfo = QStringLiteral("THStockCIBondPutbackInfo");
// Distinct from the StockPosition key that follows and from ClearPosition at the end of this
// group: three credit position tables, each with its own columns.
const QString TableHeaderId_CreditCIPosition = QStringLiteral("THCreditCIPosition");
const QString TableHeaderId_CreditCIStockPosition = QStringLiteral("THCreditCIStockPosition");
const QString TableHeaderId_CreditCICollateralTransfer = QStringLiteral("THCreditCICollateralTransfer");
// Has a stock twin above, as do the RationalInfo, BondConversionInfo and BondPutbackInfo keys
// further down. The debt, repayment, transfer and quota keys between them exist for credit alone.
const QString TableHeaderId_CreditCITodayRevocableOrder = QStringLiteral("THCreditCITodayRevocableOrder");
const QString TableHeaderId_CreditCICreditBuyDebt = QStringLiteral("THCreditCICreditBuyDebt");
const QString TableHeaderId_CreditCICreditSellDebt = QStringLiteral("THCreditCICreditSellDebt");
const QString TableHeaderId_CreditCIMoneyRepayRecord = QStringLiteral("THCreditCIMoneyRepayRecord");
const QString TableHeaderId_CreditCISecurityRepayRecord = QStringLiteral("THCreditCISecurityRepayRecord");
// The CollateralTransfer key above is a prefix of this one, so keys must be compared whole; a
// starts-with test would mix up the two tables.
const QString TableHeaderId_CreditCICollateralTransferRecord = QStringLiteral("THCreditCICollateralTransferRecord");
const QString TableHeaderId_CreditCICancelCreditTransferRecord = QStringLiteral("THCreditCICancelCreditTransferRecord");
const QString TableHeaderId_CreditCICreditSellQuota = QStringLiteral("THCreditCICreditSellQuota");
const QString TableHeaderId_CreditCIRationalInfo = QStringLiteral("THCreditCIRationalInfo");
const QString TableHeaderId_CreditCIBondConversionInfo = QStringLiteral("THCreditCIBondConversionInfo");
const QString TableHeaderId_CreditCIBondPutbackInfo = QStringLiteral("THCreditCIBondPutbackInfo");
const QString TableHeaderId_CreditCIClearPosition = QStringLiteral("THCreditCIClearPosition");

// Margin query tables
const QString TableHeaderId_CreditReqCreditDebt = QStringLiteral("THCreditReqCreditDebt");
// The three keys of this group are credit ones without stock twins.
const QString TableHeaderId_CreditReqBrokerSecurity = QStringLiteral("THCreditReqBrokerSecurity");
const QString TableHeaderId_CreditReqInterestRate = QStringLiteral("THCreditReqInterestRate");

// Primary market tables
const QString TableHeaderId_StockPRPosition = QStringLiteral("THStockPRPosition");
const QString TableHeaderId_StockPRIPOStockInfo = QStringLiteral("THStockPRIPOStockInfo");
const QString TableHeaderId_StockPRIPODebtInfo = QStringLiteral("THStockPRIPODebtInfo");
const QString TableHeaderId_StockPRAddIssueInfo = QStringLiteral("THStockPRAddIssueInfo");
const QString TableHeaderId_StockPRIPOBJInfo = QStringLiteral("THStockPRIPOBJInfo");
const QString TableHeaderId_StockPRIPONumber = QStringLiteral("THStockPRIPONumber");
const QString TableHeaderId_StockPRIPOMatch = QStringLiteral("THStockPRIPOMatch");
// This key and the two after it have no credit counterpart in the list below.
const QString TableHeaderId_StockPRETFFile = QStringLiteral("THStockPRETFFile");
const QString TableHeaderId_StockPRETFBasket = QStringLiteral("THStockPRETFBasket");
const QString TableHeaderId_StockPRTenderInfo = QStringLiteral("THStockPRTenderInfo");
// The credit side repeats seven of the ten stock suffixes, in the same order. Swapping "Stock" for
// "Credit" at the front of a key therefore works for those seven and for no others in this group.
const QString TableHeaderId_CreditPRPosition = QStringLiteral("THCreditPRPosition");
const QString TableHeaderId_CreditPRIPOStockInfo = QStringLiteral("THCreditPRIPOStockInfo");
const QString TableHeaderId_CreditPRIPODebtInfo = QStringLiteral("THCreditPRIPODebtInfo");
const QString TableHeaderId_CreditPRAddIssueInfo = QStringLiteral("THCreditPRAddIssueInfo");
const QString TableHeaderId_CreditPRIPOBJInfo = QStringLiteral("THCreditPRIPOBJInfo");
const QString TableHeaderId_CreditPRIPONumber = QStringLiteral("THCreditPRIPONumber");
const QString TableHeaderId_CreditPRIPOMatch = QStringLiteral("THCreditPRIPOMatch");

} // namespace LOZ_SC_Space
