#include "account/stock/KplStockUserTDSpi.h"

#include "account/stock/KplStockSupport.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// The platform lends its records for the call only; the signal carries ours.
template <class T>
T *copyOf(const T *record)
{
    return record ? new T(*record) : nullptr;
}

} // namespace

// An answer with a request id and no last flag.
#define LAN_FORWARD_RSP(signal, record, rsp, id)                                                               \
    do {                                                                                                       \
        if (closing())                                                                                         \
            return;                                                                                            \
        emit signal(copyOf(record), copyOf(rsp), id);                                                          \
    } while (0)

// A query answer: one record per call, the last flag on the final one.
#define LAN_FORWARD_QRY(signal, record, rsp, id, last)                                                         \
    do {                                                                                                       \
        if (closing())                                                                                         \
            return;                                                                                            \
        emit signal(copyOf(record), copyOf(rsp), id, last);                                                    \
    } while (0)

KplStockUserTDSpi::KplStockUserTDSpi() : QObject(nullptr) {}

KplStockUserTDSpi::~KplStockUserTDSpi() = default;

void KplStockUserTDSpi::OnFrontConnected()
{
    if (closing())
        return;
    emit signalFrontConn(true, -1);
}

void KplStockUserTDSpi::OnFrontDisconnected(int nReason)
{
    if (closing())
        return;
    logLine(QStringLiteral("交易服务已断开，nReason=%1").arg(nReason), LogLevel::warn);
    emit signalFrontConn(false, nReason);
}

void KplStockUserTDSpi::OnRspError(CMIRUMkplRspInfoField *pRspInfo, int, bool)
{
    if (closing() || !pRspInfo)
        return;
    qDebug() << "[OnRspError] ID:" << pRspInfo->ErrorID << ", MSG:" << pRspInfo->ErrorMsg;
}

void KplStockUserTDSpi::OnRspGetConnectionInfo(CMIRUMkplConnectionInfoField *pConnectionInfoField,
                                               CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspGetConnectionInfo, pConnectionInfoField, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRspUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, CMIRUMkplRspInfoField *pRspInfo,
                                       int, bool)
{
    if (closing())
        return;
    if (pRspInfo && pRspInfo->ErrorID != 0) {
        emit signalRspTDUserLogin(nullptr, false, pRspInfo->ErrorID, Util::char2QStr(pRspInfo->ErrorMsg));
        return;
    }
    if (pRspUserLogin)
        emit signalRspTDUserLogin(copyOf(pRspUserLogin), true, 0, QStringLiteral("交易登录成功"));
}

void KplStockUserTDSpi::OnRspUserPasswordUpdate(CMIRUMkplUserPasswordUpdateField *pUserPasswordUpdate,
                                                CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspUserPasswordUpdate, pUserPasswordUpdate, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRspOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                         int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspOrderInsert, pInputOrder, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRtnOrder(CMIRUMkplOrderField *pOrder)
{
    if (closing() || !pOrder)
        return;
    emit signalOnRtnOrder(copyOf(pOrder), false);
}

void KplStockUserTDSpi::OnErrRtnOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                            int)
{
    if (closing())
        return;
    emit signalOnErrRtnOrderInsert(copyOf(pInputOrder), copyOf(pRspInfo));
}

void KplStockUserTDSpi::OnRspOrderAction(CMIRUMkplInputOrderActionField *pInputOrderAction,
                                         CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspOrderAction, pInputOrderAction, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnErrRtnOrderAction(CMIRUMkplOrderActionField *pOrderAction, CMIRUMkplRspInfoField *pRspInfo,
                                            int)
{
    if (closing())
        return;
    emit signalOnErrRtnOrderAction(copyOf(pOrderAction), copyOf(pRspInfo));
}

void KplStockUserTDSpi::OnRtnTrade(CMIRUMkplTradeField *pTrade)
{
    if (closing() || !pTrade)
        return;
    emit signalOnRtnTrade(copyOf(pTrade), false);
}

void KplStockUserTDSpi::OnRspTransferFund(CMIRUMkplInputTransferFundField *pInputTransferFund,
                                          CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspTransferFund, pInputTransferFund, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRtnTransferFund(CMIRUMkplTransferFundField *pTransferFund)
{
    if (closing())
        return;
    emit signalOnRtnTransferFund(copyOf(pTransferFund));
}

void KplStockUserTDSpi::OnRspInquiryJZFund(CMIRUMkplRspInquiryJZFundField *pRspInquiryJZFund,
                                           CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspInquiryJZFund, pRspInquiryJZFund, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRspInquiryBankAccountFund(CMIRUMkplRspInquiryBankAccountFundField *pRspInquiryBankAccountFund,
                                                    CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspInquiryBankAccountFund, pRspInquiryBankAccountFund, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRspInquiryMaxOrderVolume(CMIRUMkplRspInquiryMaxOrderVolumeField *pRspInquiryMaxOrderVolume,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    LAN_FORWARD_RSP(signalOnRspInquiryMaxOrderVolume, pRspInquiryMaxOrderVolume, pRspInfo, nRequestID);
}

void KplStockUserTDSpi::OnRspQrySecurity(CMIRUMkplSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo,
                                         int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQrySecurity, pSecurity, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryIPOInfo(CMIRUMkplIPOInfoField *pIPOInfo, CMIRUMkplRspInfoField *pRspInfo,
                                        int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryIPOInfo, pIPOInfo, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryShareholderAccount(CMIRUMkplShareholderAccountField *pShareholderAccount,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryShareholderAccount, pShareholderAccount, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryRationalInfo(CMIRUMkplRationalInfoField *pRationalInfo,
                                             CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryRationalInfo, pRationalInfo, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryOrder(CMIRUMkplOrderField *pOrder, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryOrder, pOrder, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryTrade(CMIRUMkplTradeField *pTrade, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryTrade, pTrade, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryTradingAccount(CMIRUMkplTradingAccountField *pTradingAccount,
                                               CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryTradingAccount, pTradingAccount, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryPosition(CMIRUMkplPositionField *pPosition, CMIRUMkplRspInfoField *pRspInfo,
                                         int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryPosition, pPosition, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryTradingFee(CMIRUMkplTradingFeeField *pTradingFee, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryTradingFee, pTradingFee, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryInvestorTradingFee(CMIRUMkplInvestorTradingFeeField *pInvestorTradingFee,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryInvestorTradingFee, pInvestorTradingFee, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryIPOQuota(CMIRUMkplIPOQuotaField *pIPOQuota, CMIRUMkplRspInfoField *pRspInfo,
                                         int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryIPOQuota, pIPOQuota, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryFundTransferDetail(CMIRUMkplFundTransferDetailField *pFundTransferDetail,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryFundTransferDetail, pFundTransferDetail, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryBondConversionInfo(CMIRUMkplBondConversionInfoField *pBondConversionInfo,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(singalOnRspQryBondConversionInfo, pBondConversionInfo, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryBondPutbackInfo(CMIRUMkplBondPutbackInfoField *pBondPutbackInfo,
                                                CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryBondPutbackInfo, pBondPutbackInfo, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryCondOrder(CMIRUMkplConditionOrderField *pCondOrder, CMIRUMkplRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryCondOrder, pCondOrder, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryIPONumberResult(CMIRUMkplIPONumberResultField *pIPONumberResult,
                                                CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryIPONumberResult, pIPONumberResult, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryIPOMatchNumberResult(CMIRUMkplIPOMatchNumberResultField *pIPOMatchNumberResult,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryIPOMatchNumberResult, pIPOMatchNumberResult, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryETFFile(CMIRUMkplETFFileField *pETFFile, CMIRUMkplRspInfoField *pRspInfo,
                                        int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryETFFile, pETFFile, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryETFBasket(CMIRUMkplETFBasketField *pETFBasket, CMIRUMkplRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryETFBasket, pETFBasket, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryImcParams(CMIRUMkplImcParamsField *pImcParams, CMIRUMkplRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryImcParams, pImcParams, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryImcExchangeRate(CMIRUMkplImcExchangeRateField *pImcExchangeRate,
                                                CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryImcExchangeRate, pImcExchangeRate, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryHKPriceTickInfo(CMIRUMkplHKPriceTickInfoField *pHKPriceTickInfo,
                                                CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryHKPriceTickInfo, pHKPriceTickInfo, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryPrematurityRepoOrder(CMIRUMkplPrematurityRepoOrderField *pPrematurityRepoOrder,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryPrematurityRepoOrder, pPrematurityRepoOrder, pRspInfo, nRequestID, bIsLast);
}

void KplStockUserTDSpi::OnRspQryTenderInfo(CMIRUMkplTenderInfoField *pTenderInfo, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    LAN_FORWARD_QRY(signalOnRspQryTenderInfo, pTenderInfo, pRspInfo, nRequestID, bIsLast);
}

#undef LAN_FORWARD_RSP
#undef LAN_FORWARD_QRY

} // namespace LOZ_SC_Space
