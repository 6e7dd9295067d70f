/*
 * Declares the credit trader's record types, its callback class and its abstract request class in
 * one namespace. Requests go out through CMIRUMkplTraderApi with a caller-chosen nRequestID;
 * answers come back through CMIRUMkplTraderSpi, where the same parameter lets a handler tell which
 * request it belongs to. The fields themselves live in the shared bodies of MiruKplRecords.h, so
 * changing a body there changes the records of the other trader namespaces that use it too. Login
 * and the other common calls enter both classes through macros.
 */
#pragma once
// Credit (margin) trader library (libcredittraderapi.so in data/api/kpl).

#include "MiruKplRecords.h"

namespace MIRUCREDITAPI {

// Stands ahead of the common include so that the text included there can already name this type.
// The credit body adds to TradingAccountBody and repeats the names CreditSellAmount and
// CreditSellFrozenAmount; through this type the plain names reach the credit body's own members,
// not the inherited ones.
MIRU_RECORD(CMIRUMkplTradingAccountField, CreditTradingAccountBody);
#include "detail/MiruTraderCommon.inc"

MIRU_RECORD(CMIRUMkplInvestorField, InvestorBody);
MIRU_RECORD(CMIRUMkplInputCreditTransferField, InputCreditTransferBody);
MIRU_RECORD(CMIRUMkplCreditTransferField, CreditTransferBody);
MIRU_RECORD(CMIRUMkplInputCancelCreditTransferField, InputCancelCreditTransferBody);
MIRU_RECORD(CMIRUMkplInquiryStockPositionField, InquiryStockPositionBody);
MIRU_RECORD(CMIRUMkplRspInquiryStockPositionField, RspInquiryStockPositionBody);
MIRU_RECORD(CMIRUMkplInvestorCreditInfoField, InvestorCreditInfoBody);
MIRU_RECORD(CMIRUMkplInvestorCreditInterestRateField, InvestorCreditInterestRateBody);
MIRU_RECORD(CMIRUMkplCreditDebtField, CreditDebtBody);
MIRU_RECORD(CMIRUMkplCreditFundQuotaField, CreditFundQuotaBody);
MIRU_RECORD(CMIRUMkplCreditPositionQuotaField, CreditPositionQuotaBody);
// Must stay an empty derivation, since the cache file copies by position: the first 72 bytes end
// after ShortSellingMarginRatio (48 + 3 * 8), ConcentrationRatio takes 72 to 79, and the last two
// integers take 80 to 87.
MIRU_RECORD(CMIRUMkplBrokerCreditSecurityField, BrokerCreditSecurityBody);
MIRU_RECORD(CMIRUMkplInvestorRealTimeCreditInfoField, InvestorRealTimeCreditInfoBody);
MIRU_RECORD(CMIRUMkplDebtExtendField, DebtExtendBody);
// The query records below that share QryByInvestorBody have equal fields but are unrelated types,
// so passing one query's record to another's request method does not compile.
MIRU_RECORD(CMIRUMkplQryInvestorField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryCreditTransferField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryInvestorCreditInfoField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryInvestorCreditInterestRateField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryCreditDebtField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryCreditFundQuotaField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryCreditPositionQuotaField, QryByInvestorBody);
// The body holds just a reserved character, so this query has no investor or security filter to
// fill in.
MIRU_RECORD(CMIRUMkplQryBrokerCreditSecurityField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplInquiryInvestorRealTimeCreditInfoField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryDebtExtendField, QryByInvestorBody);

// Checks this namespace's derived type, where the shared header checks only the body. The last
// double starts at 424, and 424 + 8 gives 432; a member added to either would move the size.
static_assert(sizeof(CMIRUMkplSecurityField) == 432, "security record must be 432 bytes");

// Callbacks have empty default bodies, so a handler overrides just those it needs. Mark overrides
// with "override": a signature that differs slightly would otherwise compile as a new function
// while the empty default keeps running.
class CMIRUMkplTraderSpi {
public:
    virtual ~CMIRUMkplTraderSpi() = default;
    MIRU_TRADER_COMMON_SPI
    virtual void OnRspInquiryStockPosition(CMIRUMkplRspInquiryStockPositionField* pRspInquiryStockPosition,
                                           CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                           bool bIsLast) {}
    // Has no bIsLast, unlike the query answers, so a handler must not wait for a closing record.
    virtual void OnRspCreditTransfer(CMIRUMkplInputCreditTransferField* pInputCreditTransfer,
                                     CMIRUMkplRspInfoField* pRspInfo, int nRequestID) {}
    // Carries no request id or error record. The transfer's own FrontID, SessionID and OrderRef
    // are what can tie it to a session and a request.
    virtual void OnRtnCreditTransfer(CMIRUMkplCreditTransferField* pCreditTransfer) {}
    virtual void OnRspCancelCreditTransfer(
        CMIRUMkplInputCancelCreditTransferField* pInputCancelCreditTransfer,
        CMIRUMkplRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspQryInvestor(CMIRUMkplInvestorField* pInvestor, CMIRUMkplRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) {}
    virtual void OnRspQryConditionOrder(CMIRUMkplConditionOrderField* pCondOrder,
                                        CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                        bool bIsLast) {}
    virtual void OnRspQryCreditTransfer(CMIRUMkplCreditTransferField* pCreditTransfer,
                                        CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                        bool bIsLast) {}
    virtual void OnRspQryInvestorCreditInfo(CMIRUMkplInvestorCreditInfoField* pInvestorCreditInfo,
                                            CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                            bool bIsLast) {}
    virtual void OnRspQryInvestorCreditInterestRate(
        CMIRUMkplInvestorCreditInterestRateField* pInvestorCreditInterestRate,
        CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryCreditDebt(CMIRUMkplCreditDebtField* pCreditDebt,
                                    CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryCreditFundQuota(CMIRUMkplCreditFundQuotaField* pCreditFundQuota,
                                         CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                         bool bIsLast) {}
    virtual void OnRspQryCreditPositionQuota(CMIRUMkplCreditPositionQuotaField* pCreditPositionQuota,
                                             CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                             bool bIsLast) {}
    virtual void OnRspQryBrokerCreditSecurity(CMIRUMkplBrokerCreditSecurityField* pBrokerCreditSecurity,
                                              CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                              bool bIsLast) {}
    virtual void OnRspQryInvestorRealTimeCreditInfo(
        CMIRUMkplInvestorRealTimeCreditInfoField* pInvestorRealTimeCreditInfo,
        CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryDebtExtend(CMIRUMkplDebtExtendField* pDebtExtend,
                                    CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
};

// Abstract, so callers get an instance from the static factory. Method order fixes the virtual
// table: inserting or reordering methods means rebuilding the library and its callers together.
class MIRU_API_EXPORT CMIRUMkplTraderApi {
public:
    // pszFlowPath: existing folder for the flow files (local 8-bit path).
    static CMIRUMkplTraderApi* CreateMkplTraderApi(const char* pszFlowPath, bool bEnableLog = true,
                                                   char chRunMode = '0',
                                                   const char* pszExtraParam = "");
    static const char* GetApiVersion();

    // Expands ahead of the credit requests, so a virtual method added to this macro shifts the
    // table slots of those that follow.
    MIRU_TRADER_COMMON_API
    virtual int ReqInquiryStockPosition(CMIRUMkplInquiryStockPositionField* pInquiry,
                                        int nRequestID) = 0;
    virtual int ReqCreditTransfer(CMIRUMkplInputCreditTransferField* pInputCreditTransfer,
                                  int nRequestID) = 0;
    // The cancel record names the transfer by exchange and system id and has no volume field, so
    // it cannot ask for a partial cancel.
    virtual int ReqCancelCreditTransfer(CMIRUMkplInputCancelCreditTransferField* pInputCancel,
                                        int nRequestID) = 0;
    virtual int ReqQryInvestor(CMIRUMkplQryInvestorField* pQry, int nRequestID) = 0;
    virtual int ReqQryCreditTransfer(CMIRUMkplQryCreditTransferField* pQry, int nRequestID) = 0;
    virtual int ReqQryInvestorCreditInfo(CMIRUMkplQryInvestorCreditInfoField* pQry,
                                         int nRequestID) = 0;
    virtual int ReqQryInvestorCreditInterestRate(CMIRUMkplQryInvestorCreditInterestRateField* pQry,
                                                 int nRequestID) = 0;
    virtual int ReqQryCreditDebt(CMIRUMkplQryCreditDebtField* pQry, int nRequestID) = 0;
    virtual int ReqQryCreditFundQuota(CMIRUMkplQryCreditFundQuotaField* pQry, int nRequestID) = 0;
    virtual int ReqQryCreditPositionQuota(CMIRUMkplQryCreditPositionQuotaField* pQry,
                                          int nRequestID) = 0;
    virtual int ReqQryBrokerCreditSecurity(CMIRUMkplQryBrokerCreditSecurityField* pQry,
                                           int nRequestID) = 0;
    // Named "Inquiry" here while its callback is OnRspQryInvestorRealTimeCreditInfo; searching for
    // the shared ending finds both.
    virtual int ReqInquiryInvestorRealTimeCreditInfo(
        CMIRUMkplInquiryInvestorRealTimeCreditInfoField* pQry, int nRequestID) = 0;
    virtual int ReqQryDebtExtend(CMIRUMkplQryDebtExtendField* pQry, int nRequestID) = 0;

protected:
    // Protected, so outside code holding this pointer cannot delete it; destruction has to go
    // through the class or its implementation.
    virtual ~CMIRUMkplTraderApi() = default;
};

} // namespace MIRUCREDITAPI
