// The account store's parts that live in classes of their own: the
// value-added client, the enhanced market-data wrappers, the quote merger and
// the compound-condition service.

#include "account/UserDataParts.h"

#include "account/EngineBinding.h"
#include "account/UserData.h"
#include "account/UserEMdApi.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "marketdata/KplXUserEMdApi.h"
#include "marketdata/LZVAApi.h"
#include "marketdata/MDMerger.h"
#include "shell/WindowManager.h"
#include "strategy/CompCondSpi.h"
#include "strategy/IndexCalcManager.h"
#include "strategy/ServiceCompCond.h"
#include "strategy/ServiceStrategyBase.h"

#include "ComboEngineApi.h"

#include <QDebug>
#include <QThread>

namespace LOZ_SC_Space {

// ---------------------------------------------------------------- value-added client

void UserDataParts::initLZVA(UserData *ud)
{
    delete ud->pLZVAApi;
    ud->pLZVAApi = new LZVAApi(ud);
    LZVASpi *spi = ud->pLZVAApi->getSpi();
    QObject::connect(spi, &LZVASpi::signalOnFrontConnectState, ud, &UserData::slot_LZVA_ConnectState);
    QObject::connect(spi, &LZVASpi::signalOnRspUserLogin, ud, &UserData::slot_LZVA_RspUserLogin);
    QObject::connect(spi, &LZVASpi::signalOnRspQryNexarityLoginRecord, ud,
                     &UserData::slot_LZVA_RspQryNexarityLoginRecord);
    QObject::connect(spi, &LZVASpi::signalOnRtnFundsFlowMarketData, ud, &UserData::slot_LZVA_RtnFundsFlowMarketData);
    QObject::connect(spi, &LZVASpi::signalOnRspInquiryDividendData, ud,
                     &UserData::slot_LZVA_OnRspInquiryDividendData);
    QObject::connect(spi, &LZVASpi::signalOnRspInquiryEquityStructureData, ud,
                     &UserData::slot_LZVA_OnRspInquiryEquityStructureData);
    QObject::connect(spi, &LZVASpi::signalOnRspQryHKshareEvent, ud, &UserData::slot_LZVA_OnRspQryHKshareEvent);
    QObject::connect(ud, &UserData::signal_LZVA_ClearAllReqingTask, ud->pLZVAApi,
                     &LZVAApi::slot_LZVA_clearAllReqingTask);
    QObject::connect(ud, &UserData::signal_LZVA_OneReqFinished, ud->pLZVAApi, &LZVAApi::slot_LZVA_OneReqFinished);
}

void UserDataParts::releaseLZVA(UserData *ud)
{
    if (ud->pLZVAApi) {
        ud->pLZVAApi->Release();
        delete ud->pLZVAApi;
        ud->pLZVAApi = nullptr;
    }
}

void UserDataParts::startLZVAInitThread(UserData *ud)
{
    if (ud->pLZVAApi)
        ud->pLZVAApi->startInitThread();
}

void UserDataParts::setLZVANodeID(UserData *ud, const QString &nodeID)
{
    if (ud->pLZVAApi)
        ud->pLZVAApi->setNodeID(nodeID);
}

bool UserDataParts::lzvaHasReqingTask(UserData *ud)
{
    return ud->pLZVAApi && ud->pLZVAApi->hasReqingTask();
}

// ---------------------------------------------------------------- enhanced market data

void UserDataParts::initEMD(UserData *ud)
{
    for (char exchange : {'1', '2'}) {
        auto *api = new KplXUserEMdApi(ud, exchange);
        ud->mpEMdApi.insert(exchange, api);
        KplXUserEMdSpi *spi = api->getSpi();
        if (!spi)
            continue;
        QObject::connect(spi, &KplXUserEMdSpi::signalOnFrontConnected, ud, &UserData::slot_EMd_OnFrontConnected);
        QObject::connect(spi, &KplXUserEMdSpi::signalOnFrontDisconnected, ud,
                         &UserData::slot_EMd_OnFrontDisconnected);
        QObject::connect(spi, &KplXUserEMdSpi::signalOnRtnEnhancedMarketData, ud,
                         &UserData::signal_ForwardOnRtnEnhancedMD);
    }
}

// ---------------------------------------------------------------- quote merger

void UserDataParts::initMDMerger(UserData *ud)
{
    ud->pMDMerger = new MDMerger(ud);
    ud->pThreadMDMerger = new QThread(ud);
    ud->pThreadMDMerger->setObjectName(QStringLiteral("MDMerger"));
    ud->pMDMerger->moveToThread(ud->pThreadMDMerger);
    MDMerger *m = ud->pMDMerger;
    // Quotes (the merger frees them) and requests cross to the merger's thread
    // in marked queued calls.
    connectHandedOff(ud, &UserData::signal_ForwardOnRtnLev1MD, m, &MDMerger::slot_OnRtnLev1MD);
    connectHandedOff(ud, &UserData::signal_ForwardOnRtnEnhancedMD, m, &MDMerger::slot_OnRtnEnhancedMD);
    connectHandedOff(ud, &UserData::signal_ForwardOnFrontStateChangedLev1MD, m,
                     &MDMerger::slot_OnFrontStateChangedLev1MD);
    connectHandedOff(ud, &UserData::signal_ReqSubLev1xmdLocalOK, m, &MDMerger::slot_ReqSubLev1xmdLocalOK);
    connectHandedOff(ud, &UserData::signal_ReqUnsubLev1xmdLocalOK, m, &MDMerger::slot_ReqUnsubLev1xmdLocalOK);
    connectHandedOff(ud, &UserData::signal_MDMerger_SetRefreshInterval, m, &MDMerger::slot_SetRefreshInterval);
    QObject::connect(ud->pThreadMDMerger, &QThread::finished, m, &QObject::deleteLater);
    markThreadEnd(ud->pThreadMDMerger);
    ud->pThreadMDMerger->start(QThread::InheritPriority);
}

void UserDataParts::stopMDMerger(UserData *ud)
{
    QThread *t = ud->pThreadMDMerger;
    if (!t)
        return;
    if (ud->pMDMerger) {
        // Quotes already queued for the merger are its to free: the quit
        // queues behind them.
        ud->pMDMerger->stopMerging();
        queueCall(ud->pMDMerger, [t] { t->quit(); });
    } else {
        t->quit();
    }
    waitForThread(t);
}

bool UserDataParts::mergedMarketData(UserData *ud, const std::string &key, MergedMarketDataField &out)
{
    return ud->pMDMerger && ud->pMDMerger->getMergedMarketData(key, out);
}

// ---------------------------------------------------------------- compound conditions

void UserDataParts::initCompCond(UserData *ud)
{
    WindowManager *wm = WindowManager::instance();
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\compcond"));
    ud->pCompCondSpi = new CompCondSpi(ud->getUserDataID());
    ud->pCompCondApi = createEngine<MYCOMBOENGINEAPI::ComboEngineApi>(
        QStringLiteral("ComboEngine"), MYCOMBOENGINEAPI::kCreateCompCondApiSymbol,
        MYCOMBOENGINEAPI::kGetApiVersionSymbol);
    if (ud->pCompCondApi) {
        ud->pCompCondApi->RegisterSpi(static_cast<MYCOMBOENGINEAPI::ComboEngineSpi *>(ud->pCompCondSpi));
        ud->pCompCondApi->SetLanguage(0);
        ud->pCompCondApi->Init();
    }
    ud->pCompCondService = ud->vCreateCompCondService();
    if (ServiceCompCond *s = ud->pCompCondService) {
        QObject::connect(ud, &UserData::signal_RtnLev1MarketData, s, &ServiceCompCond::slot_RtnLev1MarketData);
        QObject::connect(ud, &UserData::signal_RspOrderInsert, s, &ServiceCompCond::slot_RspOrderInsert);
        QObject::connect(ud, &UserData::signal_RtnOrder, s, &ServiceCompCond::slot_RtnOrder);
        QObject::connect(ud, &UserData::signal_RtnTrade, s, &ServiceCompCond::slot_RtnTrade);
        if (!ud->pIndexManager)
            ud->pIndexManager = new IndexCalcManager(ud->getUserDataID(), ud);
        QObject::connect(ud->pIndexManager, &IndexCalcManager::signal_RtnIndexMA, s,
                         &ServiceCompCond::slot_RtnIndexMA);
        QObject::connect(ud->pIndexManager, &IndexCalcManager::signal_RtnIndexMACD, s,
                         &ServiceCompCond::slot_RtnIndexMACD);
        QObject::connect(ud->pIndexManager, &IndexCalcManager::signal_RtnIndexKDJ, s,
                         &ServiceCompCond::slot_RtnIndexKDJ);
    }
    ud->initDorvaneMdApi();
}

void UserDataParts::deleteCompCond(UserData *ud)
{
    delete ud->pCompCondSpi;
    delete ud->pCompCondService;
    delete ud->pIndexManager;
    ud->pCompCondSpi = nullptr;
    ud->pCompCondService = nullptr;
    ud->pIndexManager = nullptr;
}

MyStandardTableModel *UserDataParts::compCondOrderModel(ServiceCompCond *service)
{
    return service ? static_cast<ServiceStrategyBase *>(service)->m_pModelOrder : nullptr;
}

MyStandardTableModel *UserDataParts::compCondTradeModel(ServiceCompCond *service)
{
    return service ? static_cast<ServiceStrategyBase *>(service)->m_pModelTrade : nullptr;
}

} // namespace LOZ_SC_Space
