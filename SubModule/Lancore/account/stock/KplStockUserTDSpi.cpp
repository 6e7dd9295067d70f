#include "account/stock/KplStockUserTDSpi.h"

#include "account/LoginNotice.h"
#include "account/stock/KplStockSupport.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

// An answer with a request id and no last flag.
#define LAN_ANSWER_CALLBACK(callback, Record, signal)                                                          \
    void KplStockUserTDSpi::callback(Record *pRecord, CMIRUMkplRspInfoField *pRspInfo, int nRequestID)        \
    {                                                                                                          \
        if (!closing())                                                                                        \
            emitHandedOff(this, &KplStockUserTDSpi::signal,                                                    \
                handOffCopy(pRecord), handOffCopy(pRspInfo), nRequestID);                                      \
    }

// A query answer: one record per call, the last flag on the final one.
#define LAN_QUERY_CALLBACK(callback, Record, signal)                                                           \
    void KplStockUserTDSpi::callback(Record *pRecord, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,         \
                                     bool bIsLast)                                                             \
    {                                                                                                          \
        if (!closing())                                                                                        \
            emitHandedOff(this, &KplStockUserTDSpi::signal,                                                    \
                handOffCopy(pRecord), handOffCopy(pRspInfo), nRequestID, bIsLast);                             \
    }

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

LAN_ANSWER_CALLBACK(OnRspGetConnectionInfo, CMIRUMkplConnectionInfoField, signalOnRspGetConnectionInfo)

void KplStockUserTDSpi::OnRspUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, CMIRUMkplRspInfoField *pRspInfo,
                                       int, bool)
{
    if (closing())
        return;
    if (pRspInfo && pRspInfo->ErrorID != 0) {
        emit signalRspTDUserLogin(nullptr, false, pRspInfo->ErrorID,
                                  loginRefusalText(pRspInfo->ErrorID, Util::fieldText(pRspInfo->ErrorMsg)));
        return;
    }
    if (pRspUserLogin)
        emitHandedOff(this, &KplStockUserTDSpi::signalRspTDUserLogin, handOffCopy(pRspUserLogin), true, 0,
                      loginAnswerText(pRspInfo ? Util::fieldText(pRspInfo->ErrorMsg) : QString()));
}

LAN_ANSWER_CALLBACK(OnRspUserPasswordUpdate, CMIRUMkplUserPasswordUpdateField, signalOnRspUserPasswordUpdate)
LAN_ANSWER_CALLBACK(OnRspOrderInsert, CMIRUMkplInputOrderField, signalOnRspOrderInsert)

void KplStockUserTDSpi::OnRtnOrder(CMIRUMkplOrderField *pOrder)
{
    if (closing() || !pOrder)
        return;
    emitHandedOff(this, &KplStockUserTDSpi::signalOnRtnOrder, handOffCopy(pOrder), false);
}

void KplStockUserTDSpi::OnErrRtnOrderInsert(CMIRUMkplInputOrderField *pInputOrder, CMIRUMkplRspInfoField *pRspInfo,
                                            int)
{
    if (closing())
        return;
    emitHandedOff(this, &KplStockUserTDSpi::signalOnErrRtnOrderInsert,
        handOffCopy(pInputOrder), handOffCopy(pRspInfo));
}

LAN_ANSWER_CALLBACK(OnRspOrderAction, CMIRUMkplInputOrderActionField, signalOnRspOrderAction)

void KplStockUserTDSpi::OnErrRtnOrderAction(CMIRUMkplOrderActionField *pOrderAction, CMIRUMkplRspInfoField *pRspInfo,
                                            int)
{
    if (closing())
        return;
    emitHandedOff(this, &KplStockUserTDSpi::signalOnErrRtnOrderAction,
        handOffCopy(pOrderAction), handOffCopy(pRspInfo));
}

void KplStockUserTDSpi::OnRtnTrade(CMIRUMkplTradeField *pTrade)
{
    if (closing() || !pTrade)
        return;
    emitHandedOff(this, &KplStockUserTDSpi::signalOnRtnTrade, handOffCopy(pTrade), false);
}

LAN_ANSWER_CALLBACK(OnRspTransferFund, CMIRUMkplInputTransferFundField, signalOnRspTransferFund)

void KplStockUserTDSpi::OnRtnTransferFund(CMIRUMkplTransferFundField *pTransferFund)
{
    if (closing())
        return;
    emitHandedOff(this, &KplStockUserTDSpi::signalOnRtnTransferFund, handOffCopy(pTransferFund));
}

LAN_ANSWER_CALLBACK(OnRspInquiryJZFund, CMIRUMkplRspInquiryJZFundField, signalOnRspInquiryJZFund)
LAN_ANSWER_CALLBACK(OnRspInquiryBankAccountFund, CMIRUMkplRspInquiryBankAccountFundField, signalOnRspInquiryBankAccountFund)
LAN_ANSWER_CALLBACK(OnRspInquiryMaxOrderVolume, CMIRUMkplRspInquiryMaxOrderVolumeField, signalOnRspInquiryMaxOrderVolume)
LAN_QUERY_CALLBACK(OnRspQrySecurity, CMIRUMkplSecurityField, signalOnRspQrySecurity)
LAN_QUERY_CALLBACK(OnRspQryIPOInfo, CMIRUMkplIPOInfoField, signalOnRspQryIPOInfo)
LAN_QUERY_CALLBACK(OnRspQryShareholderAccount, CMIRUMkplShareholderAccountField, signalOnRspQryShareholderAccount)
LAN_QUERY_CALLBACK(OnRspQryRationalInfo, CMIRUMkplRationalInfoField, signalOnRspQryRationalInfo)
LAN_QUERY_CALLBACK(OnRspQryOrder, CMIRUMkplOrderField, signalOnRspQryOrder)
LAN_QUERY_CALLBACK(OnRspQryTrade, CMIRUMkplTradeField, signalOnRspQryTrade)
LAN_QUERY_CALLBACK(OnRspQryTradingAccount, CMIRUMkplTradingAccountField, signalOnRspQryTradingAccount)
LAN_QUERY_CALLBACK(OnRspQryPosition, CMIRUMkplPositionField, signalOnRspQryPosition)
LAN_QUERY_CALLBACK(OnRspQryTradingFee, CMIRUMkplTradingFeeField, signalOnRspQryTradingFee)
LAN_QUERY_CALLBACK(OnRspQryInvestorTradingFee, CMIRUMkplInvestorTradingFeeField, signalOnRspQryInvestorTradingFee)
LAN_QUERY_CALLBACK(OnRspQryIPOQuota, CMIRUMkplIPOQuotaField, signalOnRspQryIPOQuota)
LAN_QUERY_CALLBACK(OnRspQryFundTransferDetail, CMIRUMkplFundTransferDetailField, signalOnRspQryFundTransferDetail)
LAN_QUERY_CALLBACK(OnRspQryBondConversionInfo, CMIRUMkplBondConversionInfoField, singalOnRspQryBondConversionInfo)
LAN_QUERY_CALLBACK(OnRspQryBondPutbackInfo, CMIRUMkplBondPutbackInfoField, signalOnRspQryBondPutbackInfo)
LAN_QUERY_CALLBACK(OnRspQryCondOrder, CMIRUMkplConditionOrderField, signalOnRspQryCondOrder)
LAN_QUERY_CALLBACK(OnRspQryIPONumberResult, CMIRUMkplIPONumberResultField, signalOnRspQryIPONumberResult)
LAN_QUERY_CALLBACK(OnRspQryIPOMatchNumberResult, CMIRUMkplIPOMatchNumberResultField, signalOnRspQryIPOMatchNumberResult)
LAN_QUERY_CALLBACK(OnRspQryETFFile, CMIRUMkplETFFileField, signalOnRspQryETFFile)
LAN_QUERY_CALLBACK(OnRspQryETFBasket, CMIRUMkplETFBasketField, signalOnRspQryETFBasket)
LAN_QUERY_CALLBACK(OnRspQryImcParams, CMIRUMkplImcParamsField, signalOnRspQryImcParams)
LAN_QUERY_CALLBACK(OnRspQryImcExchangeRate, CMIRUMkplImcExchangeRateField, signalOnRspQryImcExchangeRate)
LAN_QUERY_CALLBACK(OnRspQryHKPriceTickInfo, CMIRUMkplHKPriceTickInfoField, signalOnRspQryHKPriceTickInfo)
LAN_QUERY_CALLBACK(OnRspQryPrematurityRepoOrder, CMIRUMkplPrematurityRepoOrderField, signalOnRspQryPrematurityRepoOrder)
LAN_QUERY_CALLBACK(OnRspQryTenderInfo, CMIRUMkplTenderInfoField, signalOnRspQryTenderInfo)

#undef LAN_ANSWER_CALLBACK
#undef LAN_QUERY_CALLBACK

} // namespace LOZ_SC_Space
