#include "account/UserData.h"
#include "common/HandOff.h"

#include "account/InitProcess.h"
#include "account/OwnedRecords.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/UserDataParts.h"
#include "account/UserEMdApi.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "common/Util.h"
#include "marketdata/DorvaneMDApi.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerConditionManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "strategy/StrategyEvents.h"
#include "strategy/TwapPovSpi.h"

#include "ComboEngineApi.h"
#include "QuotaEngineApi.h"
#include "PaceEngineApi.h"

#include <QDebug>
#include <QMetaType>
#include <QThread>
#include <QTimer>

#include <climits>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace LOZ_SC_Space {

int UserData::globaluserdataID = 0;

namespace {

template <class T>
void freeRecord(T *&p)
{
    delete p;
    p = nullptr;
}

// The text of a secret is overwritten before the string lets go of it.
void wipe(QString &s)
{
    if (!s.isEmpty() && !s.isDetached())
        s.detach();
    for (QChar &c : s)
        c = QChar(0);
    s.clear();
}

// The store's read-write locks live in Qt, which is not built for the race
// checker: it cannot see them order a writer's change before a reader's
// copy. Under ThreadSanitizer each lock and unlock is announced to it, so it
// checks the family rule instead of reporting every guarded read.
#if defined(__SANITIZE_THREAD__)
unsigned raceCheckerFlags(bool read)
{
    return read ? __tsan_mutex_read_lock : 0;
}
void raceCheckerPreLock(void *lock, bool read) { __tsan_mutex_pre_lock(lock, raceCheckerFlags(read)); }
void raceCheckerPostLock(void *lock, bool read) { __tsan_mutex_post_lock(lock, raceCheckerFlags(read), 0); }
void raceCheckerPreUnlock(void *lock, bool read) { __tsan_mutex_pre_unlock(lock, raceCheckerFlags(read)); }
void raceCheckerPostUnlock(void *lock, bool read) { __tsan_mutex_post_unlock(lock, raceCheckerFlags(read)); }
#else
void raceCheckerPreLock(void *, bool) {}
void raceCheckerPostLock(void *, bool) {}
void raceCheckerPreUnlock(void *, bool) {}
void raceCheckerPostUnlock(void *, bool) {}
#endif

} // namespace

// ---------------------------------------------------------------- locks

QReadWriteLock &UserData::getStoreLock(StoreLock family) const
{
    return storeLocks[int(family)];
}

UserData::StoreReadLock::StoreReadLock(const UserData *store, StoreLock family)
{
    // The GUI thread is the only writer, so its own reads need no lock.
    if (store && QThread::currentThread() != store->thread()) {
        lock = &store->getStoreLock(family);
        raceCheckerPreLock(lock, true);
        lock->lockForRead();
        raceCheckerPostLock(lock, true);
    }
}

UserData::StoreReadLock::~StoreReadLock()
{
    if (lock) {
        raceCheckerPreUnlock(lock, true);
        lock->unlock();
        raceCheckerPostUnlock(lock, true);
    }
}

UserData::StoreWriteLock::StoreWriteLock(const UserData *store, StoreLock family)
    : lock(&store->getStoreLock(family))
{
    raceCheckerPreLock(lock, false);
    lock->lockForWrite();
    raceCheckerPostLock(lock, false);
}

UserData::StoreWriteLock::~StoreWriteLock()
{
    raceCheckerPreUnlock(lock, false);
    lock->unlock();
    raceCheckerPostUnlock(lock, false);
}

// ---------------------------------------------------------------- construction

UserData::UserData(ApiType type) : QObject(nullptr), eApiType(type)
{
    // Types that cross threads in queued connections.
    qRegisterMetaType<QSet<QString>>("QSet<QString>");
    qRegisterMetaType<std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField>>(
        "std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField>");
    qRegisterMetaType<std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>>(
        "std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>");
    qRegisterMetaType<std::shared_ptr<MergedMarketDataField>>("std::shared_ptr<MergedMarketDataField>");
    qRegisterMetaType<std::shared_ptr<ReqSubMDTrigCondField>>("std::shared_ptr<ReqSubMDTrigCondField>");
    qRegisterMetaType<std::shared_ptr<ReqUnsubMDTrigCondField>>("std::shared_ptr<ReqUnsubMDTrigCondField>");
    qRegisterMetaType<std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>>(
        "std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>");
    qRegisterMetaType<OperationLogField>("OperationLogField");
    qRegisterMetaType<StrategyType>("StrategyType");
    registerRecordMetaTypes();

    nUserDataID = ++globaluserdataID;
    initDorvaneAddress();
    initCommonTimers();
    initLZVA();
    initEMD();
    initMDMerger();
    initMDTriggerConditionManager();
    pMoneyCalculator = new RealTimeMoneyCalculator(this);
    pAvlPosCalculator = new RealTimeAvlPosCalculator(this);
}

int UserData::generateID()
{
    return ++globaluserdataID;
}

// ---------------------------------------------------------------- destruction

void UserData::shutdownOwnedParts()
{
    // The desks' strategy services save their tasks and release their
    // engines while the store they read is still whole: their engine
    // threads call the store's virtual look-ups, so this runs before the
    // first destructor does.
    const QMap<int, ServiceStrategyBase *> services = mpServiceStgy;
    mpServiceStgy.clear();
    qDeleteAll(services);

    // Timers next, so no tick runs against what is released below.
    for (QTimer **t : {&timerOrderTrade, &timerReLoginTD, &timerAutoCalculate, &timerQryLiveData,
                       &timerReLoginLZVA, &timerReqQryAllSec}) {
        if (*t) {
            (*t)->stop();
            delete *t;
            *t = nullptr;
        }
    }

    if (pTDApi) {
        pTDApi->release();
        delete pTDApi;
        pTDApi = nullptr;
    }
    if (pXMdApi) {
        pXMdApi->release();
        delete pXMdApi;
        pXMdApi = nullptr;
    }
    for (UserEMdApi *api : qAsConst(mpEMdApi)) {
        if (api) {
            api->release();
            delete api;
        }
    }
    mpEMdApi.clear();

    UserDataParts::releaseLZVA(this);

    // Engines read merged quotes from their own threads: they go before the
    // merger does.
    releaseTwapPovEngines();
    delete pTwapSpi;
    pTwapSpi = nullptr;
    delete pPovSpi;
    pPovSpi = nullptr;
    if (pCompCondApi) {
        pCompCondApi->Release();
        pCompCondApi = nullptr;
    }
    UserDataParts::deleteCompCond(this);

    // The workers are deleted on their own threads when the threads finish.
    UserDataParts::stopMDMerger(this);
    if (pThreadMDTrigCond) {
        pThreadMDTrigCond->quit();
        waitForThread(pThreadMDTrigCond);
    }
    pMDMerger = nullptr;
    pMDTrigCondManager = nullptr;

    delete pInitProcess;
    pInitProcess = nullptr;
    delete pMoneyCalculator;
    pMoneyCalculator = nullptr;
    delete pAvlPosCalculator;
    pAvlPosCalculator = nullptr;

    // The Dorvane client joins its socket thread and deletes the adapter,
    // which it took over when it started.
    delete pDorvaneMdApi;
    pDorvaneMdApi = nullptr;
    pDorvaneMdSpi = nullptr;
}

UserData::~UserData()
{
    qDebug() << "~UserData() begin";
    shutdownOwnedParts();

    freeOwnedValues(vecLZVALoginRecord);
    freeStrategyRecords();

    freeNestedOwnedValues(mpDividendData);
    freeNestedOwnedValues(mpHKShareEvent);

    releaseOwnedRecords();
    wipe(strLoginPW);
    wipe(strNewPW);

    qDebug() << "~UserData() end";
}

void UserData::freeStrategyRecords()
{
    mpOrderKey.clear();
    {
        std::lock_guard<std::recursive_mutex> lock(csStgyOrderStrategyType);
        mpOrderStrategyType.clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lockDetail(csStgyDetailedOrderInfo);
        std::lock_guard<std::recursive_mutex> lockList(csStgyListStgyOrderInfo);
        freeOwnedValues(mpStrategyOrderInfo);
        listStrategyOrderInfo.clear();
        mpStrategyFilteredOrderInfo.clear();
    }
    setStrategyTradeKey.clear();
    freeOwnedValues(listStrategyTradeInfo);
    mpStrategyFilteredTradeInfo.clear();
}

void UserData::releaseOwnedRecords()
{
    // Single records and the records that maps hold by plain pointer.
    freeRecord(pStockConnectionInfo);
    freeRecord(pStockRspUserLogin);
    freeRecord(pStockTradingAccount);
    freeRecord(pStockJZFund);
    freeRecord(pStockBankAccountFund);
    freeRecord(pStockImcExchangeRate);
    freeRecord(pStockImcParamsSH);
    freeRecord(pStockImcParamsSZ);
    freeRecord(pStockAutoCalcResult);
    freeRecord(pCreditConnectionInfo);
    freeRecord(pCreditRspUserLogin);
    freeRecord(pCreditTradingAccount);
    freeRecord(pCreditJZFund);
    freeRecord(pCreditBankAccountFund);
    freeRecord(pCreditAutoCalcResult);
    freeRecord(pCreditInvestor);
    freeRecord(pCreditInvestorCreditInfo);
    freeRecord(pCreditRealTimeInvestorCreditInfo);
    freeRecord(pCreditInterestRate);
    freeRecord(pSOConnectionInfo);
    freeRecord(pSORspUserLogin);
    freeRecord(pSOTradingAccount);
    freeRecord(pSOJZFund);
    freeRecord(pSOBankAccountFund);
    freeRecord(pSOAutoCalcResult);

    freeOwnedValues(mpStockInvestorTradingFee);
    freeOwnedValues(mpStockTradingFee);
    freeOwnedValues(mpStockRationalInfo);
    freeOwnedValues(mpStockIPOInfo);
    freeOwnedValues(mpStockIPONumberResult);
    freeOwnedValues(mpStockIPOMatchNumberResult);
    freeOwnedValues(mpStockBondConversionInfo);
    freeOwnedValues(mpStockBondPutbackInfo);
    freeOwnedValues(mpStockFundTransferDetail);
    freeOwnedValues(mpStockTenderInfo);
    freeOwnedValues(mpStockPreRepo);
    freeNestedOwnedValues(mpHKPriceTick);
    freeOwnedValues(mpStockETFFile);
    freeNestedOwnedValues(mpStockETFBasket);
    freeOwnedValues(mpStockLev1MDPH);
    freeOwnedValues(vecStockHistoryOrder);
    freeOwnedValues(vecStockHistoryTrade);
    freeOwnedValues(vecStockHistoryDelivery);
    freeOwnedValues(vecStockHistoryCapital);
    freeOwnedValues(vecStockHistoryFundDetail);
    freeOwnedValues(vecStockHistoryHold);
    freeOwnedValues(vecStockHisShareProfit);

    freeOwnedValues(mpCreditInvestorTradingFee);
    freeOwnedValues(mpCreditTradingFee);
    freeOwnedValues(mpCreditRationalInfo);
    freeOwnedValues(mpCreditIPOInfo);
    freeOwnedValues(mpCreditIPONumberResult);
    freeOwnedValues(mpCreditIPOMatchNumberResult);
    freeOwnedValues(mpCreditBondConversionInfo);
    freeOwnedValues(mpCreditBondPutbackInfo);
    freeOwnedValues(mpCreditFundTransferDetail);
    freeOwnedValues(mpCreditBrokerSecurity);
    freeOwnedValues(mpCreditCreditTransferDetail);
    freeOwnedValues(mpCreditDebt);
    freeOwnedValues(mpCreditFundQuota);
    freeNestedOwnedValues(mpCreditPositionQuota);
    freeOwnedValues(mpCreditStockPosition);
    freeOwnedValues(vecCreditHistoryOrder);
    freeOwnedValues(vecCreditHistoryTrade);
    freeOwnedValues(vecCreditHistoryDelivery);
    freeOwnedValues(vecCreditHistoryCapital);
    freeOwnedValues(vecCreditHistoryFundDetail);
    freeOwnedValues(vecCreditHistoryHold);
    freeOwnedValues(vecCreditHisShareProfit);
    freeOwnedValues(vecHistoryCreditDebtInfo);

    freeOwnedValues(mpSOFundTransferDetail);

    freeOwnedValues(mpLev1MarketData);
    freeOwnedValues(mpSimpMarketData);
    freeOwnedValues(mpLev1IOPV);
    freeOwnedValues(mpFundsFlowMD);
    freeOwnedValues(StockCreditOrderAction);
}

// ---------------------------------------------------------------- base virtual operations

void UserData::initPostConstructor() {}

double UserData::calcHKPriceTick(QString, double, bool)
{
    return 0.0;
}

QString UserData::Translate2TenderName(QString tenderKey)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpStockTenderInfo.constFind(tenderKey);
    if (eApiType != ApiType_Stock || it == mpStockTenderInfo.constEnd() || !it.value())
        return QString();
    return Util::char2QStr(it.value()->TenderName);
}

QString UserData::ParseOptionType(QString)
{
    return QStringLiteral("-");
}

int UserData::ParseIntOptionType(QString)
{
    return 0;
}

QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *> &UserData::getHistoryCreditDebtInfo()
{
    return vecHistoryCreditDebtInfo;
}

void UserData::vOrderInsertOK(void *, const int &) {}

// ---------------------------------------------------------------- accessors

QString UserData::getDefaultInvestorID() const
{
    StoreReadLock lock(this, StoreLock::Account);
    return strDefaultInvestorID;
}

QString UserData::getDefaultShareholderID(char exchange) const
{
    StoreReadLock lock(this, StoreLock::Account);
    return mpDefaultShareholder.value(exchange);
}

void UserData::SetServiceStgy(int kind, ServiceStrategyBase *service)
{
    mpServiceStgy[kind] = service;
    // A service its desk deletes first leaves the registry with itself.
    if (service)
        connect(service, &QObject::destroyed, this, [this, kind, service] {
            if (mpServiceStgy.value(kind) == service)
                mpServiceStgy.remove(kind);
        });
}

ServiceStrategyBase *UserData::GetServiceStgy(int kind) const
{
    return mpServiceStgy.value(kind, nullptr);
}

MyStandardTableModel *UserData::getTableModelCompCondOrder() const
{
    return UserDataParts::compCondOrderModel(pCompCondService);
}

MyStandardTableModel *UserData::getTableModelCompCondTrade() const
{
    return UserDataParts::compCondTradeModel(pCompCondService);
}

// ---------------------------------------------------------------- counters

int UserData::GetNextReqID() { return nReqID.fetch_add(1) + 1; }
int UserData::GetCurReqID() const { return nReqID.load(); }
void UserData::resetReqID() { nReqID.exchange(0); }
int UserData::GetNextOrderRef() { return nOrderRef.fetch_add(1) + 1; }
void UserData::resetOrderRef() { nOrderRef.exchange(0); }
int UserData::GetNextStgyLocalOrderID() { return nStgyLocalOrderID.fetch_add(1) + 1; }
void UserData::resetStgyLocalOrderID() { nStgyLocalOrderID.exchange(0); }
int UserData::GetNextStgyLocalTradeID() { return nStgyLocalTradeID.fetch_add(1) + 1; }
void UserData::resetStgyLocalTradeID() { nStgyLocalTradeID.exchange(0); }

unsigned int UserData::GetNextDorvaneReqID()
{
    if (static_cast<unsigned int>(nDorvaneReqID.load()) > static_cast<unsigned int>(INT_MAX))
        nDorvaneReqID.exchange(0);
    // Atomic increments wrap; the arithmetic stays unsigned to avoid signed overflow.
    return static_cast<unsigned int>(nDorvaneReqID.fetch_add(1)) + 1u;
}

} // namespace LOZ_SC_Space
