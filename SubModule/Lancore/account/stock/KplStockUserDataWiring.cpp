// Wiring of a spot-stock store: the callback adapters' signals to the
// handlers, the table models, the strategy engines and the parts built
// beside the store (level-1 wrapper, value-added client, Hong Kong
// closed-market completion, compound-condition service).

#include "account/stock/KplStockUserData.h"

#include "account/EngineBinding.h"
#include "account/UserTDApi.h"
#include "account/stock/KplStockUserTDSpi.h"
#include "marketdata/HKClosedMarketProcess.h"
#include "marketdata/KplXUserMDApi.h"
#include "marketdata/LZVAApi.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCondKplStock.h"
#include "strategy/TwapPovSpi.h"
#include "table/MyStandardTableModel.h"

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include <QDebug>

namespace LOZ_SC_Space {

void KplStockUserData::createLev1Wrapper()
{
    pXMdApi = new KplXUserMDApi(this);
}

void KplStockUserData::initSpiConnections()
{
    initLev1Connections();
    initTraderConnections();
    initLZVAConnections();
}

void KplStockUserData::initLev1Connections()
{
    KplXUserMDSpi *md = pXMdApi ? pXMdApi->getSpi() : nullptr;
    if (!md)
        return;
    connect(md, &KplXUserMDSpi::signalFrontConn, this, &UserData::signal_ForwardOnFrontStateChangedLev1MD);
    connect(md, &KplXUserMDSpi::signalFrontConn, this, &KplStockUserData::slot_MDFront_ConnectState);
    connect(md,
            QOverload<MIRULEV1API::CMIRUMkplRspUserLoginField *, bool, int, QString>::of(
                &KplXUserMDSpi::signalRspMDUserLogin),
            this, &KplStockUserData::slot_RspMDUserLogin);
    connect(md, &KplXUserMDSpi::signalOnRtnLev1MarketData, this, &KplStockUserData::slot_RtnLev1MarketData);
    connect(md, &KplXUserMDSpi::signalOnRtnSimplifyMarketData, this, &KplStockUserData::slot_RtnSimplifyMarketData);
    connect(md, &KplXUserMDSpi::signalOnRtnIOPV, this, &KplStockUserData::slot_RtnIOPV);
}

void KplStockUserData::initTraderConnections()
{
    KplStockUserTDSpi *td = pTDApi ? pTDApi->getStockSpi() : nullptr;
    if (!td)
        return;
    using S = KplStockUserTDSpi;
    using D = KplStockUserData;
    connect(td, &S::signalFrontConn, this, &D::slot_TDFront_ConnectState);
    connect(td, &S::signalOnRspGetConnectionInfo, this, &D::slot_RspGetConnectionInfo);
    connect(td, &S::signalRspTDUserLogin, this, &D::slot_RspTDUserLogin);
    connect(td, &S::signalOnRspQryShareholderAccount, this, &D::slot_RspQryShareholderAccount);
    connect(td, &S::signalOnRspQryTradingAccount, this, &D::slot_RspQryTradingAccount);
    connect(td, &S::signalOnRspQryImcParams, this, &D::slot_RspQryImcParams);
    connect(td, &S::signalOnRspQryImcExchangeRate, this, &D::slot_RspQryImcExchangeRate);
    connect(td, &S::signalOnRspQryInvestorTradingFee, this, &D::slot_RspQryInvestorTradingFee);
    connect(td, &S::signalOnRspQryTradingFee, this, &D::slot_RspQryTradingFee);
    connect(td, &S::signalOnRspQryRationalInfo, this, &D::slot_RspQryRationalInfo);
    connect(td, &S::signalOnRspQryIPOInfo, this, &D::slot_RspQryIPOInfo);
    connect(td, &S::signalOnRspQryIPOQuota, this, &D::slot_RspQryIPOQuota);
    connect(td, &S::signalOnRspQryPosition, this, &D::slot_RspQryPosition);
    connect(td, &S::signalOnRspQryPrematurityRepoOrder, this, &D::slot_RspQryPrematurityRepoOrder);
    connect(td, &S::signalOnRspQryOrder, this, &D::slot_RspQryOrder);
    connect(td, &S::signalOnRspQryTrade, this, &D::slot_RspQryTrade);
    connect(td, &S::signalOnRspQryHKPriceTickInfo, this, &D::slot_RspQryHKPriceTickInfo);
    connect(td, &S::signalOnRspQrySecurity, this, &D::slot_RspQrySecurity);
    connect(td, &S::signalOnRspOrderInsert, this, &D::slot_RspOrderInsert);
    connect(td, &S::signalOnRtnOrder, this, &D::slot_RtnOrder);
    connect(td, &S::signalOnErrRtnOrderInsert, this, &D::slot_ErrRtnOrderInsert);
    connect(td, &S::signalOnRtnTrade, this, &D::slot_RtnTrade);
    connect(td, &S::signalOnRspInquiryJZFund, this, &D::slot_RspInquiryJZFund);
    connect(td, &S::signalOnRspQryFundTransferDetail, this, &D::slot_RspQryFundTransferDetail);
    connect(td, &S::signalOnRspTransferFund, this, &D::slot_RspTransferFund);
    connect(td, &S::signalOnRtnTransferFund, this, &D::slot_RtnTransferFund);
    connect(td, &S::signalOnRspInquiryBankAccountFund, this, &D::slot_RspInquiryBankAccountFund);
    connect(td, &S::signalOnRspInquiryMaxOrderVolume, this, &D::slot_RspInquiryMaxOrderVolume);
    connect(td, &S::singalOnRspQryBondConversionInfo, this, &D::slot_RspQryBondConversionInfo);
    connect(td, &S::signalOnRspQryBondPutbackInfo, this, &D::slot_RspQryBondPutbackInfo);
    connect(td, &S::signalOnRspQryETFFile, this, &D::slot_RspQryETFFile);
    connect(td, &S::signalOnRspQryETFBasket, this, &D::slot_RspQryETFBasket);
    connect(td, &S::signalOnRspQryIPONumberResult, this, &D::slot_RspQryIPONumberResult);
    connect(td, &S::signalOnRspQryIPOMatchNumberResult, this, &D::slot_RspQryIPOMatchNumberResult);
    connect(td, &S::signalOnRspQryTenderInfo, this, &D::slot_RspQryTenderInfo);
    connect(td, &S::signalOnRspUserPasswordUpdate, this, &D::slot_RspUserPasswordUpdate);
    connect(td, &S::signalOnRspQryCondOrder, this, &D::slot_RspQryCondOrder);
    // A refused cancel reaches the user through signal_RspOrderAction.
    connect(td, &S::signalOnRspOrderAction, this, &D::slot_RspOrderAction);
    connect(td, &S::signalOnErrRtnOrderAction, this, &D::slot_ErrRtnOrderAction);
}

void KplStockUserData::initLZVAConnections()
{
    LZVASpi *va = pLZVAApi ? pLZVAApi->getSpi() : nullptr;
    if (!va)
        return;
    using D = KplStockUserData;
    connect(va, &LZVASpi::signalOnRspStockInquiryHistoryOrderEX, this, &D::slot_LZVA_RspStockInquiryHistoryOrderEX);
    connect(va, &LZVASpi::signalOnRspStockInquiryHistoryTradeEX, this, &D::slot_LZVA_RspStockInquiryHistoryTradeEX);
    connect(va, &LZVASpi::signalOnRspInquiryHistoryDelivery, this, &D::slot_LZVA_RspInquiryHistoryDelivery);
    connect(va, &LZVASpi::signalOnRspInquiryHistoryCapital, this, &D::slot_LZVA_RspInquiryHistoryCapital);
    connect(va, &LZVASpi::signalOnRspInquiryHistoryFundDetail, this, &D::slot_LZVA_RspInquiryHistoryFundDetail);
    connect(va, &LZVASpi::signalOnRspInquiryHistoryHold, this, &D::slot_LZVA_RspInquiryHistoryHold);
    connect(va, &LZVASpi::signalOnRspInquiryHisShareProfit, this, &D::slot_LZVA_RspInquiryHisShareProfit);
    connect(va, &LZVASpi::signalOnRtnStockTradingAccount, this, &D::slot_LZVA_RtnStockTradingAccount);
    connect(va, &LZVASpi::signalOnRtnStockPosition, this, &D::slot_LZVA_RtnStockPosition);
    connect(va, &LZVASpi::signalOnRspStockQryVATradingAccount, this, &D::slot_LZVA_RspStockQryVATradingAccount);
    connect(va, &LZVASpi::signalOnRspQryInvestorStock, this, &D::slot_LZVA_RspQryInvestorStock);
    connect(va, &LZVASpi::signalOnRspQryOrderAction, this, &D::slot_LZVA_RspQryStockOrderAction);
}

// ---------------------------------------------------------------- models

void KplStockUserData::initPostConstructor()
{
    struct ModelSpec
    {
        MyStandardTableModel **member;
        const char *tableId;
        bool checkboxes;
    };
    const ModelSpec specs[] = {
        {&pModelTodayOrder, "THStockOrder", true},
        {&pModelTodayTrade, "THStockTradeDetail", false},
        {&pModelStgyOrder, "THStrategyStockOrder", true},
        {&pModelStgyTrade, "THStrategyStockTrade", false},
    };
    for (const ModelSpec &spec : specs) {
        if (*spec.member)
            continue;
        *spec.member = new MyStandardTableModel(QString::fromLatin1(spec.tableId), getUserDataID(), this);
        if (spec.checkboxes)
            (*spec.member)->setIsCheckboxEnabled(true);
    }
}

// ---------------------------------------------------------------- strategy engines

void KplStockUserData::vInitStrategyApis()
{
    bindTwapPovEngines(ApiType_Stock);
}

void KplStockUserData::vReleaseStrategyApis()
{
    releaseTwapPovEngines();
}

// ---------------------------------------------------------------- services built beside the store

ServiceCompCond *KplStockUserData::vCreateCompCondService()
{
    return new ServiceCompCondKplStock(getUserDataID(), nullptr);
}

void KplStockUserData::subscribeClosedMarketSecurities(const QStringList &codes)
{
    if (!pHKClosedMarketProcess)
        pHKClosedMarketProcess = new HKClosedMarketProcess(getUserDataID(), this);
    pHKClosedMarketProcess->subscribeSecurities(codes);
}

void KplStockUserData::releaseHKClosedMarketProcess()
{
    delete pHKClosedMarketProcess;
    pHKClosedMarketProcess = nullptr;
}

} // namespace LOZ_SC_Space
