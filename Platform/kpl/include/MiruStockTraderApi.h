#pragma once
// Stock trader library (libtraderapi.so in data/api/kpl).

#include "MiruKplRecords.h"

namespace MIRUSTOCKAPI {

MIRU_RECORD(CMIRUMkplTradingAccountField, TradingAccountBody);
#include "detail/MiruTraderCommon.inc"

MIRU_RECORD(CMIRUMkplETFFileField, ETFFileBody);
MIRU_RECORD(CMIRUMkplETFBasketField, ETFBasketBody);
MIRU_RECORD(CMIRUMkplImcParamsField, ImcParamsBody);
MIRU_RECORD(CMIRUMkplImcExchangeRateField, ImcExchangeRateBody);
MIRU_RECORD(CMIRUMkplHKPriceTickInfoField, HKPriceTickInfoBody);
MIRU_RECORD(CMIRUMkplPrematurityRepoOrderField, PrematurityRepoOrderBody);
MIRU_RECORD(CMIRUMkplTenderInfoField, TenderInfoBody);
MIRU_RECORD(CMIRUMkplQryETFFileField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplQryETFBasketField, QryETFBasketBody);
MIRU_RECORD(CMIRUMkplQryImcParamsField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplQryImcExchangeRateField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplQryHKPriceTickInfoField, QryEmptyBody);
MIRU_RECORD(CMIRUMkplQryPrematurityRepoOrderField, QryByInvestorBody);
MIRU_RECORD(CMIRUMkplQryTenderInfoField, QryEmptyBody);

static_assert(sizeof(CMIRUMkplSecurityField) == 432, "security record must be 432 bytes");

class CMIRUMkplTraderSpi {
public:
    virtual ~CMIRUMkplTraderSpi() = default;
    MIRU_TRADER_COMMON_SPI
    // Name kept for the callers: condition orders of the day.
    virtual void OnRspQryCondOrder(CMIRUMkplConditionOrderField* pCondOrder,
                                   CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryETFFile(CMIRUMkplETFFileField* pETFFile, CMIRUMkplRspInfoField* pRspInfo,
                                 int nRequestID, bool bIsLast) {}
    virtual void OnRspQryETFBasket(CMIRUMkplETFBasketField* pETFBasket,
                                   CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryImcParams(CMIRUMkplImcParamsField* pImcParams,
                                   CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
    virtual void OnRspQryImcExchangeRate(CMIRUMkplImcExchangeRateField* pImcExchangeRate,
                                         CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                         bool bIsLast) {}
    virtual void OnRspQryHKPriceTickInfo(CMIRUMkplHKPriceTickInfoField* pHKPriceTickInfo,
                                         CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                         bool bIsLast) {}
    virtual void OnRspQryPrematurityRepoOrder(CMIRUMkplPrematurityRepoOrderField* pPrematurityRepoOrder,
                                              CMIRUMkplRspInfoField* pRspInfo, int nRequestID,
                                              bool bIsLast) {}
    virtual void OnRspQryTenderInfo(CMIRUMkplTenderInfoField* pTenderInfo,
                                    CMIRUMkplRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
};

class MIRU_API_EXPORT CMIRUMkplTraderApi {
public:
    // pszFlowPath: existing folder for the flow files (local 8-bit path).
    // The flags are accepted for compatibility; the simulated counter ignores them.
    static CMIRUMkplTraderApi* CreateMkplTraderApi(const char* pszFlowPath, bool bEnableLog = true,
                                                   char chRunMode = '0',
                                                   const char* pszExtraParam = "",
                                                   bool bHighSpeed = false);
    static const char* GetApiVersion();

    MIRU_TRADER_COMMON_API
    virtual int ReqQryETFFile(CMIRUMkplQryETFFileField* pQry, int nRequestID) = 0;
    virtual int ReqQryETFBasket(CMIRUMkplQryETFBasketField* pQry, int nRequestID) = 0;
    virtual int ReqQryImcParams(CMIRUMkplQryImcParamsField* pQry, int nRequestID) = 0;
    virtual int ReqQryImcExchangeRate(CMIRUMkplQryImcExchangeRateField* pQry, int nRequestID) = 0;
    virtual int ReqQryHKPriceTickInfo(CMIRUMkplQryHKPriceTickInfoField* pQry, int nRequestID) = 0;
    virtual int ReqQryPrematurityRepoOrder(CMIRUMkplQryPrematurityRepoOrderField* pQry,
                                           int nRequestID) = 0;
    virtual int ReqQryTenderInfo(CMIRUMkplQryTenderInfoField* pQry, int nRequestID) = 0;

protected:
    virtual ~CMIRUMkplTraderApi() = default;
};

} // namespace MIRUSTOCKAPI
