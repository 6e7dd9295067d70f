#pragma once
// Stock-option trader library (libsptraderapi.so in data/api/kpl).

#include "MiruKplRecords.h"

namespace MIRUSPAPI {

MIRU_RECORD(CMIRUMkplSPRspInfoField, RspInfoBody);
MIRU_RECORD(CMIRUMkplSPConnectionInfoField, ConnectionInfoBody);
MIRU_RECORD(CMIRUMkplSPReqUserLoginField, ReqUserLoginBody);
MIRU_RECORD(CMIRUMkplSPRspUserLoginField, RspUserLoginBody);
MIRU_RECORD(CMIRUMkplSPUserLogoutField, UserLogoutBody);
MIRU_RECORD(CMIRUMkplSPUserPasswordUpdateField, UserPasswordUpdateBody);
MIRU_RECORD(CMIRUMkplSPInputOrderField, SPInputOrderBody);
MIRU_RECORD(CMIRUMkplSPOrderField, SPOrderBody);
MIRU_RECORD(CMIRUMkplSPTradeField, SPTradeBody);
MIRU_RECORD(CMIRUMkplSPInputOrderActionField, InputOrderActionBody);
MIRU_RECORD(CMIRUMkplSPInputTransferFundField, InputTransferFundBody);
MIRU_RECORD(CMIRUMkplSPTransferFundField, TransferFundBody);
MIRU_RECORD(CMIRUMkplSPFundTransferDetailField, FundTransferDetailBody);
MIRU_RECORD(CMIRUMkplSPInquiryJZFundField, InquiryJZFundBody);
MIRU_RECORD(CMIRUMkplSPRspInquiryJZFundField, RspInquiryJZFundBody);
MIRU_RECORD(CMIRUMkplSPInquiryBankAccountFundField, InquiryBankAccountFundBody);
MIRU_RECORD(CMIRUMkplSPRspInquiryBankAccountFundField, RspInquiryBankAccountFundBody);
MIRU_RECORD(CMIRUMkplSPInquiryStockPositionField, InquiryStockPositionBody);
MIRU_RECORD(CMIRUMkplSPRspInquiryStockPositionField, RspInquiryStockPositionBody);
MIRU_RECORD(CMIRUMkplSPSecurityField, SPSecurityBody);
MIRU_RECORD(CMIRUMkplSPShareholderAccountField, ShareholderAccountBody);
MIRU_RECORD(CMIRUMkplSPTradingAccountField, SPTradingAccountBody);
MIRU_RECORD(CMIRUMkplSPPositionField, SPPositionBody);
MIRU_RECORD(CMIRUMkplSPTradingFeeField, TradingFeeBody);
MIRU_RECORD(CMIRUMkplSPInvestorTradingFeeField, InvestorTradingFeeBody);
MIRU_RECORD(CMIRUMkplSPOrderFundDetailField, SPOrderFundDetailBody);
MIRU_RECORD(CMIRUMkplSPInputExerciseField, SPInputExerciseBody);
MIRU_RECORD(CMIRUMkplSPExerciseField, SPExerciseBody);
MIRU_RECORD(CMIRUMkplSPInputExerciseActionField, SPInputExerciseActionBody);
MIRU_RECORD(CMIRUMkplSPInputLockField, SPInputLockBody);
MIRU_RECORD(CMIRUMkplSPLockField, SPLockBody);
MIRU_RECORD(CMIRUMkplSPLockPositionField, SPLockPositionBody);
MIRU_RECORD(CMIRUMkplSPInputCombOrderField, SPInputCombOrderBody);
MIRU_RECORD(CMIRUMkplSPCombOrderField, SPCombOrderBody);
MIRU_RECORD(CMIRUMkplSPInputCombOrderActionField, SPInputCombOrderActionBody);
MIRU_RECORD(CMIRUMkplSPCombPositionField, SPCombPositionBody);
MIRU_RECORD(CMIRUMkplSPCombPosDetailField, SPCombPosDetailBody);
MIRU_RECORD(CMIRUMkplSPCombSecurityField, SPCombSecurityBody);
MIRU_RECORD(CMIRUMkplSPInputCombExerciseField, SPInputCombExerciseBody);
MIRU_RECORD(CMIRUMkplSPCombExerciseField, SPCombExerciseBody);
MIRU_RECORD(CMIRUMkplSPInputCombExerciseActionField, SPInputCombExerciseActionBody);
MIRU_RECORD(CMIRUMkplSPInquirySplitCombMarginDifferenceField, SPInquirySplitCombMarginDifferenceBody);
MIRU_RECORD(CMIRUMkplSPRspInquirySplitCombMarginDifferenceField, SPRspInquirySplitCombMarginDifferenceBody);
MIRU_RECORD(CMIRUMkplSPMarketStatusField, SPMarketStatusBody);
MIRU_RECORD(CMIRUMkplSPInvestorLimitPositionField, SPInvestorLimitPositionBody);
MIRU_RECORD(CMIRUMkplSPInvestorLimitAmountField, SPInvestorLimitAmountBody);
MIRU_RECORD(CMIRUMkplSPQrySecurityField, QrySecurityBody);
MIRU_RECORD(CMIRUMkplSPQryShareholderAccountField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryTradingAccountField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryOrderField, QryOrderBody);
MIRU_RECORD(CMIRUMkplSPQryTradeField, QryTradeBody);
MIRU_RECORD(CMIRUMkplSPQryPositionField, QryPositionBody);
MIRU_RECORD(CMIRUMkplSPQryTradingFeeField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplSPQryInvestorTradingFeeField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryOrderFundDetailField, SPQryOrderFundDetailBody);
MIRU_RECORD(CMIRUMkplSPQryFundTransferDetailField, InquiryJZFundBody);
MIRU_RECORD(CMIRUMkplSPQryLockField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryExerciseField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryLockPositionField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryInvestorLimitPositionField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryInvestorLimitAmountField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryCombOrderField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryCombPositionField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryCombPosDetailField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplSPQryCombSecurityField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplSPQryCombExerciseField, QryByInvestorBody);

class CMIRUMkplSPTraderSpi {
public:
    virtual ~CMIRUMkplSPTraderSpi() = default;
    virtual void OnFrontConnected() {}
    virtual void OnFrontDisconnected(int nReason) {}
    virtual void OnRspError(CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspGetConnectionInfo(CMIRUMkplSPConnectionInfoField* pConnectionInfoField,
                                        CMIRUMkplSPRspInfoField* pRspInfoField, int nRequestID) {}
    virtual void OnRspUserLogin(CMIRUMkplSPRspUserLoginField* pRspUserLogin,
                                CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspUserLogout(CMIRUMkplSPUserLogoutField* pUserLogout,
                                 CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspUserPasswordUpdate(CMIRUMkplSPUserPasswordUpdateField* pUserPasswordUpdate,
                                         CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspOrderInsert(CMIRUMkplSPInputOrderField* pInputOrder,
                                  CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnOrder(CMIRUMkplSPOrderField* pOrder) {}
    virtual void OnErrRtnOrderInsert(CMIRUMkplSPInputOrderField* pInputOrder,
                                     CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspOrderAction(CMIRUMkplSPInputOrderActionField* pInputOrderAction,
                                  CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnTrade(CMIRUMkplSPTradeField* pTrade) {}
    virtual void OnRspExerciseInsert(CMIRUMkplSPInputExerciseField* pInputExercise,
                                     CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnExercise(CMIRUMkplSPExerciseField* pExercise) {}
    virtual void OnRspExerciseAction(CMIRUMkplSPInputExerciseActionField* pInputExerciseAction,
                                     CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspLockInsert(CMIRUMkplSPInputLockField* pInputLock,
                                 CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnLock(CMIRUMkplSPLockField* pLock) {}
    virtual void OnRspCombOrderInsert(CMIRUMkplSPInputCombOrderField* pInputCombOrder,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnCombOrder(CMIRUMkplSPCombOrderField* pCombOrder) {}
    virtual void OnRspCombOrderAction(CMIRUMkplSPInputCombOrderActionField* pInputCombOrderAction,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspCombExerciseInsert(CMIRUMkplSPInputCombExerciseField* pInputCombExercise,
                                         CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnCombExercise(CMIRUMkplSPCombExerciseField* pCombExercise) {}
    virtual void OnRspCombExerciseAction(CMIRUMkplSPInputCombExerciseActionField* pInputCombExerciseAction,
                                         CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspInquirySplitCombMarginDifference(
        CMIRUMkplSPRspInquirySplitCombMarginDifferenceField* pRspInquirySplitCombMarginDifference,
        CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspTransferFund(CMIRUMkplSPInputTransferFundField* pInputTransferFund,
                                   CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnTransferFund(CMIRUMkplSPTransferFundField* pTransferFund) {}
    virtual void OnRspInquiryJZFund(CMIRUMkplSPRspInquiryJZFundField* pRspInquiryJZFund,
                                    CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspInquiryBankAccountFund(
        CMIRUMkplSPRspInquiryBankAccountFundField* pRspInquiryBankAccountFund,
        CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRspInquiryStockPosition(
        CMIRUMkplSPRspInquiryStockPositionField* pRspInquiryStockPosition,
        CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID) {}
    virtual void OnRtnMarketStatus(CMIRUMkplSPMarketStatusField* pMarketStatus) {}
    virtual void OnRspQrySecurity(CMIRUMkplSPSecurityField* pSecurity, CMIRUMkplSPRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) {}
    virtual void OnRspQryShareholderAccount(CMIRUMkplSPShareholderAccountField* pShareholderAccount,
                                            CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                            bool bIsLast) {}
    virtual void OnRspQryTradingAccount(CMIRUMkplSPTradingAccountField* pTradingAccount,
                                        CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                        bool bIsLast) {}
    virtual void OnRspQryOrder(CMIRUMkplSPOrderField* pOrder, CMIRUMkplSPRspInfoField* pRspInfo,
                               int nRequestID, bool bIsLast) {}
    virtual void OnRspQryTrade(CMIRUMkplSPTradeField* pTrade, CMIRUMkplSPRspInfoField* pRspInfo,
                               int nRequestID, bool bIsLast) {}
    virtual void OnRspQryPosition(CMIRUMkplSPPositionField* pPosition, CMIRUMkplSPRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) {}
    virtual void OnRspQryTradingFee(CMIRUMkplSPTradingFeeField* pTradingFee,
                                    CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryInvestorTradingFee(CMIRUMkplSPInvestorTradingFeeField* pInvestorTradingFee,
                                            CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                            bool bIsLast) {}
    virtual void OnRspQryOrderFundDetail(CMIRUMkplSPOrderFundDetailField* pOrderFundDetail,
                                         CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                         bool bIsLast) {}
    virtual void OnRspQryFundTransferDetail(CMIRUMkplSPFundTransferDetailField* pFundTransferDetail,
                                            CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                            bool bIsLast) {}
    virtual void OnRspQryLock(CMIRUMkplSPLockField* pLock, CMIRUMkplSPRspInfoField* pRspInfo,
                              int nRequestID, bool bIsLast) {}
    virtual void OnRspQryExercise(CMIRUMkplSPExerciseField* pExercise, CMIRUMkplSPRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) {}
    virtual void OnRspQryLockPosition(CMIRUMkplSPLockPositionField* pLockPosition,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
    virtual void OnRspQryInvestorLimitPosition(
        CMIRUMkplSPInvestorLimitPositionField* pInvestorLimitPosition,
        CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryInvestorLimitAmount(CMIRUMkplSPInvestorLimitAmountField* pInvestorLimitAmount,
                                             CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                             bool bIsLast) {}
    virtual void OnRspQryCombOrder(CMIRUMkplSPCombOrderField* pCombOrder,
                                   CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryCombPosition(CMIRUMkplSPCombPositionField* pCombPosition,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
    virtual void OnRspQryCombPosDetail(CMIRUMkplSPCombPosDetailField* pCombPosDetail,
                                       CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                       bool bIsLast) {}
    virtual void OnRspQryCombSecurity(CMIRUMkplSPCombSecurityField* pCombSecurity,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
    virtual void OnRspQryCombExercise(CMIRUMkplSPCombExerciseField* pCombExercise,
                                      CMIRUMkplSPRspInfoField* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
};

// Requests return 0 when accepted (answer follows with the same request id)
// or a negative code (no answer follows); see MiruTraderCommon.inc.
class MIRU_API_EXPORT CMIRUMkplSPTraderApi {
public:
    static CMIRUMkplSPTraderApi* CreateMkplSPTraderApi(const char* pszFlowPath, bool bEnableLog = true,
                                                       char chRunMode = '0',
                                                       const char* pszExtraParam = "");
    static const char* GetApiVersion();

    virtual const char* GetTradingDay() = 0;
    virtual void Release() = 0;
    virtual void Init() = 0;
    virtual int Join() = 0;
    virtual void RegisterSpi(CMIRUMkplSPTraderSpi* pSpi) = 0;
    virtual void RegisterFront(const char* pszFrontAddress) = 0;
    virtual void SetPrivateFlowMode(int nMode) = 0;
    virtual void SetPublicFlowMode(int nMode) = 0;
    virtual int ReqGetConnectionInfo(int nRequestID) = 0;
    virtual int ReqUserLogin(CMIRUMkplSPReqUserLoginField* pReqUserLogin, int nRequestID) = 0;
    virtual int ReqUserLogout(CMIRUMkplSPUserLogoutField* pUserLogout, int nRequestID) = 0;
    virtual int ReqUserPasswordUpdate(CMIRUMkplSPUserPasswordUpdateField* pUserPasswordUpdate,
                                      int nRequestID) = 0;
    virtual int ReqOrderInsert(CMIRUMkplSPInputOrderField* pInputOrder, int nRequestID) = 0;
    virtual int ReqOrderAction(CMIRUMkplSPInputOrderActionField* pInputOrderAction, int nRequestID) = 0;
    virtual int ReqExerciseInsert(CMIRUMkplSPInputExerciseField* pInputExercise, int nRequestID) = 0;
    virtual int ReqExerciseAction(CMIRUMkplSPInputExerciseActionField* pInputExerciseAction,
                                  int nRequestID) = 0;
    virtual int ReqLockInsert(CMIRUMkplSPInputLockField* pInputLock, int nRequestID) = 0;
    virtual int ReqCombOrderInsert(CMIRUMkplSPInputCombOrderField* pInputCombOrder, int nRequestID) = 0;
    virtual int ReqCombOrderAction(CMIRUMkplSPInputCombOrderActionField* pInputCombOrderAction,
                                   int nRequestID) = 0;
    virtual int ReqCombExerciseInsert(CMIRUMkplSPInputCombExerciseField* pInputCombExercise,
                                      int nRequestID) = 0;
    virtual int ReqCombExerciseAction(CMIRUMkplSPInputCombExerciseActionField* pInputCombExerciseAction,
                                      int nRequestID) = 0;
    virtual int ReqInquirySplitCombMarginDifference(
        CMIRUMkplSPInquirySplitCombMarginDifferenceField* pInquiry, int nRequestID) = 0;
    virtual int ReqTransferFund(CMIRUMkplSPInputTransferFundField* pInputTransferFund, int nRequestID) = 0;
    virtual int ReqInquiryJZFund(CMIRUMkplSPInquiryJZFundField* pInquiry, int nRequestID) = 0;
    virtual int ReqInquiryBankAccountFund(CMIRUMkplSPInquiryBankAccountFundField* pInquiry,
                                          int nRequestID) = 0;
    virtual int ReqInquiryStockPosition(CMIRUMkplSPInquiryStockPositionField* pInquiry,
                                        int nRequestID) = 0;
    virtual int ReqQrySecurity(CMIRUMkplSPQrySecurityField* pQry, int nRequestID) = 0;
    virtual int ReqQryShareholderAccount(CMIRUMkplSPQryShareholderAccountField* pQry, int nRequestID) = 0;
    virtual int ReqQryTradingAccount(CMIRUMkplSPQryTradingAccountField* pQry, int nRequestID) = 0;
    virtual int ReqQryOrder(CMIRUMkplSPQryOrderField* pQry, int nRequestID) = 0;
    virtual int ReqQryTrade(CMIRUMkplSPQryTradeField* pQry, int nRequestID) = 0;
    virtual int ReqQryPosition(CMIRUMkplSPQryPositionField* pQry, int nRequestID) = 0;
    virtual int ReqQryTradingFee(CMIRUMkplSPQryTradingFeeField* pQry, int nRequestID) = 0;
    virtual int ReqQryInvestorTradingFee(CMIRUMkplSPQryInvestorTradingFeeField* pQry, int nRequestID) = 0;
    virtual int ReqQryOrderFundDetail(CMIRUMkplSPQryOrderFundDetailField* pQry, int nRequestID) = 0;
    virtual int ReqQryFundTransferDetail(CMIRUMkplSPQryFundTransferDetailField* pQry, int nRequestID) = 0;
    virtual int ReqQryLock(CMIRUMkplSPQryLockField* pQry, int nRequestID) = 0;
    virtual int ReqQryExercise(CMIRUMkplSPQryExerciseField* pQry, int nRequestID) = 0;
    virtual int ReqQryLockPosition(CMIRUMkplSPQryLockPositionField* pQry, int nRequestID) = 0;
    virtual int ReqQryInvestorLimitPosition(CMIRUMkplSPQryInvestorLimitPositionField* pQry,
                                            int nRequestID) = 0;
    virtual int ReqQryInvestorLimitAmount(CMIRUMkplSPQryInvestorLimitAmountField* pQry,
                                          int nRequestID) = 0;
    virtual int ReqQryCombOrder(CMIRUMkplSPQryCombOrderField* pQry, int nRequestID) = 0;
    virtual int ReqQryCombPosition(CMIRUMkplSPQryCombPositionField* pQry, int nRequestID) = 0;
    virtual int ReqQryCombPosDetail(CMIRUMkplSPQryCombPosDetailField* pQry, int nRequestID) = 0;
    virtual int ReqQryCombSecurity(CMIRUMkplSPQryCombSecurityField* pQry, int nRequestID) = 0;
    virtual int ReqQryCombExercise(CMIRUMkplSPQryCombExerciseField* pQry, int nRequestID) = 0;

protected:
    virtual ~CMIRUMkplSPTraderApi() = default;
};

} // namespace MIRUSPAPI
