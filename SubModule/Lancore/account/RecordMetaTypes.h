/*
 * Holds one macro list of record types and expands it to declare a metatype id for a pointer to
 * each of them. The list takes another macro as its argument, so RecordMetaTypes.cpp reuses it for
 * the definitions and for the registration by name, and a type added to the list reaches all three
 * steps. Declarations take effect by including the header, while the names exist at run time only
 * after registerRecordMetaTypes has been called. The ids cover raw pointers, so copying a queued
 * argument copies the address and not the record.
 */
#pragma once
// Pointer types of the platform records that cross threads in queued
// signals (the callback adapters hand heap copies to the GUI thread).

#include "LZValueAddProApi.h"
#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"
#include "VaEMdApi.h"

#include "common/MetaTypeId.h"

// Every record type above, as X(type).
#define LAN_RECORD_POINTER_TYPES(X) \
    X(MIRUSTOCKAPI::CMIRUMkplRspInfoField)                            \
    X(MIRUSTOCKAPI::CMIRUMkplConnectionInfoField)                     \
    X(MIRUSTOCKAPI::CMIRUMkplReqUserLoginField)                       \
    X(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField)                       \
    X(MIRUSTOCKAPI::CMIRUMkplUserLogoutField)                         \
    X(MIRUSTOCKAPI::CMIRUMkplUserPasswordUpdateField)                 \
    X(MIRUSTOCKAPI::CMIRUMkplInputOrderField)                         \
    X(MIRUSTOCKAPI::CMIRUMkplOrderField)                              \
    X(MIRUSTOCKAPI::CMIRUMkplTradeField)                              \
    X(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField)                   \
    X(MIRUSTOCKAPI::CMIRUMkplOrderActionField)                        \
    X(MIRUSTOCKAPI::CMIRUMkplInputTransferFundField)                  \
    X(MIRUSTOCKAPI::CMIRUMkplTransferFundField)                       \
    X(MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField)                 \
    X(MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField)                   \
    X(MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField)          \
    X(MIRUSTOCKAPI::CMIRUMkplRspInquiryMaxOrderVolumeField)           \
    X(MIRUSTOCKAPI::CMIRUMkplSecurityField)                           \
    X(MIRUSTOCKAPI::CMIRUMkplShareholderAccountField)                 \
    X(MIRUSTOCKAPI::CMIRUMkplTradingAccountField)                     \
    X(MIRUSTOCKAPI::CMIRUMkplPositionField)                           \
    X(MIRUSTOCKAPI::CMIRUMkplTradingFeeField)                         \
    X(MIRUSTOCKAPI::CMIRUMkplInvestorTradingFeeField)                 \
    X(MIRUSTOCKAPI::CMIRUMkplIPOInfoField)                            \
    X(MIRUSTOCKAPI::CMIRUMkplIPOQuotaField)                           \
    X(MIRUSTOCKAPI::CMIRUMkplIPONumberResultField)                    \
    X(MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField)               \
    X(MIRUSTOCKAPI::CMIRUMkplRationalInfoField)                       \
    X(MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField)                 \
    X(MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField)                    \
    X(MIRUSTOCKAPI::CMIRUMkplConditionOrderField)                     \
    X(MIRUSTOCKAPI::CMIRUMkplPeripheryPositionTransferDetailField)    \
    X(MIRUSTOCKAPI::CMIRUMkplETFFileField)                            \
    X(MIRUSTOCKAPI::CMIRUMkplETFBasketField)                          \
    X(MIRUSTOCKAPI::CMIRUMkplImcParamsField)                          \
    X(MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField)                    \
    X(MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField)                    \
    X(MIRUSTOCKAPI::CMIRUMkplPrematurityRepoOrderField)               \
    X(MIRUSTOCKAPI::CMIRUMkplTenderInfoField)                         \
    X(MIRUCREDITAPI::CMIRUMkplRspInfoField)                           \
    X(MIRUCREDITAPI::CMIRUMkplConnectionInfoField)                    \
    X(MIRUCREDITAPI::CMIRUMkplReqUserLoginField)                      \
    X(MIRUCREDITAPI::CMIRUMkplRspUserLoginField)                      \
    X(MIRUCREDITAPI::CMIRUMkplUserLogoutField)                        \
    X(MIRUCREDITAPI::CMIRUMkplUserPasswordUpdateField)                \
    X(MIRUCREDITAPI::CMIRUMkplInputOrderField)                        \
    X(MIRUCREDITAPI::CMIRUMkplOrderField)                             \
    X(MIRUCREDITAPI::CMIRUMkplTradeField)                             \
    X(MIRUCREDITAPI::CMIRUMkplInputOrderActionField)                  \
    X(MIRUCREDITAPI::CMIRUMkplOrderActionField)                       \
    X(MIRUCREDITAPI::CMIRUMkplInputTransferFundField)                 \
    X(MIRUCREDITAPI::CMIRUMkplTransferFundField)                      \
    X(MIRUCREDITAPI::CMIRUMkplFundTransferDetailField)                \
    X(MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField)                  \
    X(MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField)         \
    X(MIRUCREDITAPI::CMIRUMkplRspInquiryMaxOrderVolumeField)          \
    X(MIRUCREDITAPI::CMIRUMkplSecurityField)                          \
    X(MIRUCREDITAPI::CMIRUMkplShareholderAccountField)                \
    X(MIRUCREDITAPI::CMIRUMkplTradingAccountField)                    \
    X(MIRUCREDITAPI::CMIRUMkplPositionField)                          \
    X(MIRUCREDITAPI::CMIRUMkplTradingFeeField)                        \
    X(MIRUCREDITAPI::CMIRUMkplInvestorTradingFeeField)                \
    X(MIRUCREDITAPI::CMIRUMkplIPOInfoField)                           \
    X(MIRUCREDITAPI::CMIRUMkplIPOQuotaField)                          \
    X(MIRUCREDITAPI::CMIRUMkplIPONumberResultField)                   \
    X(MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField)              \
    X(MIRUCREDITAPI::CMIRUMkplRationalInfoField)                      \
    X(MIRUCREDITAPI::CMIRUMkplBondConversionInfoField)                \
    X(MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField)                   \
    X(MIRUCREDITAPI::CMIRUMkplConditionOrderField)                    \
    X(MIRUCREDITAPI::CMIRUMkplPeripheryPositionTransferDetailField)   \
    X(MIRUCREDITAPI::CMIRUMkplInvestorField)                          \
    X(MIRUCREDITAPI::CMIRUMkplInputCreditTransferField)               \
    X(MIRUCREDITAPI::CMIRUMkplCreditTransferField)                    \
    X(MIRUCREDITAPI::CMIRUMkplInputCancelCreditTransferField)         \
    X(MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField)           \
    X(MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField)                \
    X(MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField)        \
    X(MIRUCREDITAPI::CMIRUMkplCreditDebtField)                        \
    X(MIRUCREDITAPI::CMIRUMkplCreditFundQuotaField)                   \
    X(MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField)               \
    X(MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField)              \
    X(MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField)        \
    X(MIRUCREDITAPI::CMIRUMkplDebtExtendField)                        \
    X(MIRUSPAPI::CMIRUMkplSPRspInfoField)                             \
    X(MIRUSPAPI::CMIRUMkplSPConnectionInfoField)                      \
    X(MIRUSPAPI::CMIRUMkplSPReqUserLoginField)                        \
    X(MIRUSPAPI::CMIRUMkplSPRspUserLoginField)                        \
    X(MIRUSPAPI::CMIRUMkplSPUserLogoutField)                          \
    X(MIRUSPAPI::CMIRUMkplSPUserPasswordUpdateField)                  \
    X(MIRUSPAPI::CMIRUMkplSPInputOrderField)                          \
    X(MIRUSPAPI::CMIRUMkplSPOrderField)                               \
    X(MIRUSPAPI::CMIRUMkplSPTradeField)                               \
    X(MIRUSPAPI::CMIRUMkplSPInputOrderActionField)                    \
    X(MIRUSPAPI::CMIRUMkplSPInputTransferFundField)                   \
    X(MIRUSPAPI::CMIRUMkplSPTransferFundField)                        \
    X(MIRUSPAPI::CMIRUMkplSPFundTransferDetailField)                  \
    X(MIRUSPAPI::CMIRUMkplSPInquiryJZFundField)                       \
    X(MIRUSPAPI::CMIRUMkplSPRspInquiryJZFundField)                    \
    X(MIRUSPAPI::CMIRUMkplSPInquiryBankAccountFundField)              \
    X(MIRUSPAPI::CMIRUMkplSPRspInquiryBankAccountFundField)           \
    X(MIRUSPAPI::CMIRUMkplSPInquiryStockPositionField)                \
    X(MIRUSPAPI::CMIRUMkplSPRspInquiryStockPositionField)             \
    X(MIRUSPAPI::CMIRUMkplSPSecurityField)                            \
    X(MIRUSPAPI::CMIRUMkplSPShareholderAccountField)                  \
    X(MIRUSPAPI::CMIRUMkplSPTradingAccountField)                      \
    X(MIRUSPAPI::CMIRUMkplSPPositionField)                            \
    X(MIRUSPAPI::CMIRUMkplSPTradingFeeField)                          \
    X(MIRUSPAPI::CMIRUMkplSPInvestorTradingFeeField)                  \
    X(MIRUSPAPI::CMIRUMkplSPOrderFundDetailField)                     \
    X(MIRUSPAPI::CMIRUMkplSPInputExerciseField)                       \
    X(MIRUSPAPI::CMIRUMkplSPExerciseField)                            \
    X(MIRUSPAPI::CMIRUMkplSPInputExerciseActionField)                 \
    X(MIRUSPAPI::CMIRUMkplSPInputLockField)                           \
    X(MIRUSPAPI::CMIRUMkplSPLockField)                                \
    X(MIRUSPAPI::CMIRUMkplSPLockPositionField)                        \
    X(MIRUSPAPI::CMIRUMkplSPInputCombOrderField)                      \
    X(MIRUSPAPI::CMIRUMkplSPCombOrderField)                           \
    X(MIRUSPAPI::CMIRUMkplSPInputCombOrderActionField)                \
    X(MIRUSPAPI::CMIRUMkplSPCombPositionField)                        \
    X(MIRUSPAPI::CMIRUMkplSPCombPosDetailField)                       \
    X(MIRUSPAPI::CMIRUMkplSPCombSecurityField)                        \
    X(MIRUSPAPI::CMIRUMkplSPInputCombExerciseField)                   \
    X(MIRUSPAPI::CMIRUMkplSPCombExerciseField)                        \
    X(MIRUSPAPI::CMIRUMkplSPInputCombExerciseActionField)             \
    X(MIRUSPAPI::CMIRUMkplSPInquirySplitCombMarginDifferenceField)    \
    X(MIRUSPAPI::CMIRUMkplSPRspInquirySplitCombMarginDifferenceField) \
    X(MIRUSPAPI::CMIRUMkplSPMarketStatusField)                        \
    X(MIRUSPAPI::CMIRUMkplSPInvestorLimitPositionField)               \
    X(MIRUSPAPI::CMIRUMkplSPInvestorLimitAmountField)                 \
    X(MIRULEV1API::CMIRUMkplRspInfoField)                             \
    X(MIRULEV1API::CMIRUMkplReqUserLoginField)                        \
    X(MIRULEV1API::CMIRUMkplRspUserLoginField)                        \
    X(MIRULEV1API::CMIRUMkplUserLogoutField)                          \
    X(MIRULEV1API::CMIRUMkplSpecificSecurityField)                    \
    X(MIRULEV1API::CMIRUMkplConnectionInfoField)                      \
    X(MIRULEV1API::CMIRUMkplMarketDataField)                          \
    X(MIRULEV1API::CMIRUMkplSimplifyMarketDataField)                  \
    X(MIRULEV1API::CMIRUMkplIOPVField)                                \
    X(MIRULEV1API::CMIRUMkplPHMarketDataField)                        \
    X(LZVALUEADDPROAPI::CLZVDRspInfoField)                            \
    X(LZVALUEADDPROAPI::CLZVDRspUserLoginField)                       \
    X(LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField)                \
    X(LZVALUEADDPROAPI::CLZVDTradingAccountField)                     \
    X(LZVALUEADDPROAPI::CLZVDPositionField)                           \
    X(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField)               \
    X(LZVALUEADDPROAPI::CLZVDCreditPositionField)                     \
    X(LZVALUEADDPROAPI::CLZVDCreditInvestorRealTimeCreditInfoField)   \
    X(LZVALUEADDPROAPI::CLZVDInvestorField)                           \
    X(LZVALUEADDPROAPI::CLZVDCreditInvestorField)                     \
    X(LZVALUEADDPROAPI::CLZVDInvestorNodePosStockField)               \
    X(LZVALUEADDPROAPI::CLZVDInvestorNodePosCreditField)              \
    X(LZVALUEADDPROAPI::CLZVDOrderActionField)                        \
    X(LZVALUEADDPROAPI::CLZVDCreditCancelOrderField)                  \
    X(LZVALUEADDPROAPI::CLZVDDividendDataField)                       \
    X(LZVALUEADDPROAPI::CLZVDEquityStructureDataField)                \
    X(LZVALUEADDPROAPI::CLZVDHKshareEventField)                       \
    X(LZVALUEADDPROAPI::CLZVDIndustryCodeListDataField)               \
    X(LZVALUEADDPROAPI::CLZVDStockDayQuotationField)                  \
    X(LZVALUEADDPROAPI::CLZVDBondDayQuotationField)                   \
    X(LZVALUEADDPROAPI::CLZVDIndexDayQuotationField)                  \
    X(LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField)                \
    X(LZVALUEADDPROAPI::CLZVDHistoryOrderEXField)                     \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField)               \
    X(LZVALUEADDPROAPI::CLZVDHistoryTradeEXField)                     \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField)               \
    X(LZVALUEADDPROAPI::CLZVDHistoryDeliveryField)                    \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField)              \
    X(LZVALUEADDPROAPI::CLZVDHistoryCapitalField)                     \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField)               \
    X(LZVALUEADDPROAPI::CLZVDHistoryFundDetailField)                  \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField)            \
    X(LZVALUEADDPROAPI::CLZVDHistoryHoldField)                        \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField)                  \
    X(LZVALUEADDPROAPI::CLZVDHisShareProfitField)                     \
    X(LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField)               \
    X(LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField)              \
    X(VAEMDAPI::VaEnhancedMarketDataField)

// Each pointer type's id is declared here and defined once, in
// RecordMetaTypes.cpp.
#define LAN_DECLARE_RECORD_POINTER(T) LAN_DECLARE_METATYPE(T *)

// Expands to one declaration per entry; MIRUSTOCKAPI::CMIRUMkplOrderField, for instance, becomes
// LAN_DECLARE_METATYPE(MIRUSTOCKAPI::CMIRUMkplOrderField *). Entries must keep their namespace:
// the stock and credit APIs share many record names, and the qualified form is what keeps both the
// types and their registered names apart. It stands outside LOZ_SC_Space, at global scope. A new
// entry needs its API header included above and, unless it is the last, a backslash as the final
// character of its line.
LAN_RECORD_POINTER_TYPES(LAN_DECLARE_RECORD_POINTER)

namespace LOZ_SC_Space {

// Registers every type above under its written name; once per process.
LANCORE_EXPORT void registerRecordMetaTypes();

} // namespace LOZ_SC_Space
