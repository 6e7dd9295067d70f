// Each part below is compiled in once its class's header is in the tree. The
// builder of such a class brings the header with the constructor and the
// operations named in the steps; a clean build then wires the part (an
// incremental build needs this file touched once).

#include "account/UserDataParts.h"

#include "account/EngineBinding.h"
#include "account/UserData.h"
#include "account/UserEMdApi.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"

#include "ComboEngineApi.h"

#include <QDebug>
#include <QThread>

#if __has_include("marketdata/LZVAApi.h")
#include "marketdata/LZVAApi.h"
#define LAN_HAVE_LZVA 1
#endif
#if __has_include("marketdata/KplXUserEMdApi.h")
#include "marketdata/KplXUserEMdApi.h"
#define LAN_HAVE_EMD 1
#endif
#if __has_include("marketdata/MDMerger.h")
#include "marketdata/MDMerger.h"
#define LAN_HAVE_MDMERGER 1
#endif
#if __has_include("strategy/CompCondSpi.h") && __has_include("strategy/ServiceCompCond.h") \
    && __has_include("strategy/IndexCalcManager.h")
#include "strategy/CompCondSpi.h"
#include "strategy/IndexCalcManager.h"
#include "strategy/ServiceCompCond.h"
#define LAN_HAVE_COMPCOND 1
#endif

namespace LOZ_SC_Space {

namespace {

void missingPart(const char *what)
{
    static QSet<QByteArray> told;
    if (told.contains(what))
        return;
    told.insert(what);
    qDebug() << "account store part not in this build:" << what;
}

} // namespace

// ---------------------------------------------------------------- value-added client

void UserDataParts::initLZVA(UserData *ud)
{
#ifdef LAN_HAVE_LZVA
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
#else
    Q_UNUSED(ud);
    missingPart("LZVAApi");
#endif
}

void UserDataParts::releaseLZVA(UserData *ud)
{
#ifdef LAN_HAVE_LZVA
    if (ud->pLZVAApi) {
        ud->pLZVAApi->Release();
        delete ud->pLZVAApi;
        ud->pLZVAApi = nullptr;
    }
#else
    Q_UNUSED(ud);
#endif
}

void UserDataParts::startLZVAInitThread(UserData *ud)
{
#ifdef LAN_HAVE_LZVA
    if (ud->pLZVAApi)
        ud->pLZVAApi->startInitThread();
#else
    Q_UNUSED(ud);
#endif
}

void UserDataParts::setLZVANodeID(UserData *ud, const QString &nodeID)
{
#ifdef LAN_HAVE_LZVA
    if (ud->pLZVAApi)
        ud->pLZVAApi->setNodeID(nodeID);
#else
    Q_UNUSED(ud);
    Q_UNUSED(nodeID);
#endif
}

bool UserDataParts::lzvaHasReqingTask(UserData *ud)
{
#ifdef LAN_HAVE_LZVA
    return ud->pLZVAApi && ud->pLZVAApi->hasReqingTask();
#else
    Q_UNUSED(ud);
    return false;
#endif
}

// ---------------------------------------------------------------- enhanced market data

void UserDataParts::initEMD(UserData *ud)
{
#ifdef LAN_HAVE_EMD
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
#else
    Q_UNUSED(ud);
    missingPart("KplXUserEMdApi");
#endif
}

// ---------------------------------------------------------------- quote merger

void UserDataParts::initMDMerger(UserData *ud)
{
#ifdef LAN_HAVE_MDMERGER
    ud->pMDMerger = new MDMerger(ud);
    ud->pThreadMDMerger = new QThread(ud);
    ud->pThreadMDMerger->setObjectName(QStringLiteral("MDMerger"));
    ud->pMDMerger->moveToThread(ud->pThreadMDMerger);
    MDMerger *m = ud->pMDMerger;
    QObject::connect(ud, &UserData::signal_ForwardOnRtnLev1MD, m, &MDMerger::slot_OnRtnLev1MD);
    QObject::connect(ud, &UserData::signal_ForwardOnRtnEnhancedMD, m, &MDMerger::slot_OnRtnEnhancedMD);
    QObject::connect(ud, &UserData::signal_ForwardOnFrontStateChangedLev1MD, m,
                     &MDMerger::slot_OnFrontStateChangedLev1MD);
    QObject::connect(ud, &UserData::signal_ReqSubLev1xmdLocalOK, m, &MDMerger::slot_ReqSubLev1xmdLocalOK);
    QObject::connect(ud, &UserData::signal_ReqUnsubLev1xmdLocalOK, m, &MDMerger::slot_ReqUnsubLev1xmdLocalOK);
    QObject::connect(ud, &UserData::signal_MDMerger_SetRefreshInterval, m, &MDMerger::slot_SetRefreshInterval);
    QObject::connect(ud->pThreadMDMerger, &QThread::finished, m, &QObject::deleteLater);
    ud->pThreadMDMerger->start(QThread::InheritPriority);
#else
    Q_UNUSED(ud);
    missingPart("MDMerger");
#endif
}

void UserDataParts::stopMDMerger(UserData *ud)
{
    QThread *t = ud->pThreadMDMerger;
    if (!t)
        return;
#ifdef LAN_HAVE_MDMERGER
    if (ud->pMDMerger) {
        // Quotes already queued for the merger are its to free: the quit
        // queues behind them.
        ud->pMDMerger->stopMerging();
        queueCall(ud->pMDMerger, [t] { t->quit(); });
    } else {
        t->quit();
    }
#else
    t->quit();
#endif
    t->wait();
}

bool UserDataParts::mergedMarketData(UserData *ud, const std::string &key, MergedMarketDataField &out)
{
#ifdef LAN_HAVE_MDMERGER
    return ud->pMDMerger && ud->pMDMerger->getMergedMarketData(key, out);
#else
    Q_UNUSED(ud);
    Q_UNUSED(key);
    Q_UNUSED(out);
    return false;
#endif
}

// ---------------------------------------------------------------- compound conditions

void UserDataParts::initCompCond(UserData *ud)
{
#ifdef LAN_HAVE_COMPCOND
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
#else
    Q_UNUSED(ud);
    missingPart("ServiceCompCond");
#endif
}

void UserDataParts::deleteCompCond(UserData *ud)
{
#ifdef LAN_HAVE_COMPCOND
    delete ud->pCompCondSpi;
    delete ud->pCompCondService;
    delete ud->pIndexManager;
#endif
    ud->pCompCondSpi = nullptr;
    ud->pCompCondService = nullptr;
    ud->pIndexManager = nullptr;
}

MyStandardTableModel *UserDataParts::compCondOrderModel(ServiceCompCond *service)
{
#ifdef LAN_HAVE_COMPCOND
    return service ? static_cast<ServiceStrategyBase *>(service)->m_pModelOrder : nullptr;
#else
    Q_UNUSED(service);
    return nullptr;
#endif
}

MyStandardTableModel *UserDataParts::compCondTradeModel(ServiceCompCond *service)
{
#ifdef LAN_HAVE_COMPCOND
    return service ? static_cast<ServiceStrategyBase *>(service)->m_pModelTrade : nullptr;
#else
    Q_UNUSED(service);
    return nullptr;
#endif
}

} // namespace LOZ_SC_Space
