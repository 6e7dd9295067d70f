#pragma once
// The store of one logged-in account (one object per account and trader node
// line) and the hub between the platform libraries and the panels: the
// wrappers that send requests, the maps the answers fill, the table models,
// the strategy engines, the timers, the counters and the signals that
// announce every change.
//
// UserData is abstract. It holds the containers of all three account kinds
// side by side (S: spot stock, C: credit, O: stock option); each kind's store
// fills and reads its own set, returns it through the virtual accessors, and
// leaves the others empty. A virtual accessor of a map or a single record
// returns void* to the kind's object (null where the kind has none); the
// kind's record headers (account/stock/StockRecords.h and its siblings) name
// the types to cast to.
//
// Threads and locks - the one rule of this store
// ----------------------------------------------
// The store lives on the GUI thread; every member is written there and only
// there. A few member families are also read from other threads (engine
// callbacks, the algorithmic desk's order worker, the trigger manager's
// thread). Each such family has one read-write lock, getStoreLock(family):
//  - Securities: the security maps (active and running query), the
//    rights-issue, IPO, bond conversion, bond putback and tender maps.
//  - Quotes: the level-1 full, simplified, IOPV and after-hours quote maps.
//  - Fees: the commission-rate and trading-fee maps.
//  - PriceTicks: the Hong Kong connect price-tick map.
//  - Account: the trader login answer, the default investor id and the
//    default shareholder map.
//  - ValueAdded: the funds-flow quotes, dividend records, circulating shares
//    and five-day average volumes the compound-condition engine reads.
// The GUI thread takes the family's write lock (StoreWriteLock) around every
// change of the family: inserting, erasing or clearing an entry, and
// overwriting a stored record in place. Any other thread takes the read lock
// (StoreReadLock) for as long as it looks at the family and copies out what
// it needs; it never keeps a pointer or reference into the family after
// letting go. GUI-thread readers need no lock (StoreReadLock skips it there).
// The look-ups that other threads call take the read lock themselves:
// vGetMySecurityInfo, vTranslate2SecurityName, vTranslate2Digits,
// vIsHKConnectSecurity, vGetNewestPriceLev1/Simp, vGetPreClosePrice,
// vGetInvestorTradingFee, vGetTradingFee, calcHKPriceTick,
// vCalcValidPriceRange, vGetFrontID, vGetSessionID, vGetTradingDay,
// getDefaultInvestorID, getDefaultShareholderID. Read locks are recursive,
// so one look-up may call another.
// Everything else stays on the GUI thread. Orders and cancels from other
// threads go through reqOrderInsert / reqOrderAction...: the trader wrapper
// takes getCS_InsertCancelOrder_OrderRef, under which the platform trader
// object is also swapped when the trader side is rebuilt (UserTDApi.h). The
// counters are atomic; the estimators and the cancel-time table have locks of
// their own; the strategy order records are guarded by the four strategy
// locks.

#include "account/AccountRecords.h"
#include "account/MySecurityInfo.h"
#include "account/RecordMetaTypes.h"
#include "account/ShareholderAccountInfo.h"
#include "account/StrategyRecords.h"
#include "account/credit/CreditRecords.h"
#include "account/option/OptionRecords.h"
#include "account/stock/StockRecords.h"
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "marketdata/MergedMarketDataField.h"
#include "shell/NodeLineInfoField.h"
#include "strategy/MDTrigCondRecords.h"
#include "strategy/StrategyEvents.h"
#include "table/MyCompleterSecurityInfoField.h"
#include "table/OperationLogField.h"

#include "LZValueAddProApi.h"
#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QThread;
class QTimer;

namespace MYPACEENGINEAPI {
class PaceEngineApi;
}
namespace MYQUOTAENGINEAPI {
class QuotaEngineApi;
}
namespace MYCOMBOENGINEAPI {
class ComboEngineApi;
}
namespace DORVANEMDAPI {
class DorvaneMDApi;
struct DorvaneSpecificInstrumentField;
struct DorvaneDepthMarketField;
struct DorvaneRspQryKDataField;
} // namespace DORVANEMDAPI

namespace LOZ_SC_Space {

class InitProcess;
class RealTimeMoneyCalculator;
class RealTimeAvlPosCalculator;
class UserTDApi;
class UserXMdApi;
class UserEMdApi;
class LZVAApi;
class MDMerger;
class MDTriggerConditionManager;
class MyDorvaneMDSpi;
class IndexCalcManager;
class ServiceCompCond;
class CompCondSpi;
class TwapSpi;
class PovSpi;
class ServiceStrategyBase;
class TaskFileFaults;
class MyStandardTableModel;
struct BasketField;
struct BasketReadReport;
struct UserDataParts;

// The member families that other threads read (see the rule above).
enum class StoreLock : int { Securities = 0, Quotes, Fees, PriceTicks, Account, ValueAdded, Count };

class LANCORE_EXPORT UserData : public QObject
{
    Q_OBJECT
public:
    explicit UserData(ApiType type);
    ~UserData() override;

    // Numbers the accounts of the run; the first account gets 1.
    static int globaluserdataID;

    // ------------------------------------------------------------ locks
    QReadWriteLock &getStoreLock(StoreLock family) const;
    // A reader's lock: taken off the store's thread, skipped on it.
    class LANCORE_EXPORT StoreReadLock
    {
    public:
        StoreReadLock(const UserData *store, StoreLock family);
        ~StoreReadLock();
        StoreReadLock(const StoreReadLock &) = delete;
        StoreReadLock &operator=(const StoreReadLock &) = delete;

    private:
        QReadWriteLock *lock = nullptr;
    };
    // The writer's lock, taken on the GUI thread around every change.
    class LANCORE_EXPORT StoreWriteLock
    {
    public:
        StoreWriteLock(const UserData *store, StoreLock family);
        ~StoreWriteLock();
        StoreWriteLock(const StoreWriteLock &) = delete;
        StoreWriteLock &operator=(const StoreWriteLock &) = delete;

    private:
        QReadWriteLock *lock;
    };

    // Five recursive critical sections.
    std::recursive_mutex &getCS_InsertCancelOrder_OrderRef() { return csInsertCancelOrderOrderRef; }
    std::recursive_mutex &getCS_Stgy_OrderInfo() { return csStgyOrderInfo; }
    std::recursive_mutex &getCS_Stgy_OrderStrategyType() { return csStgyOrderStrategyType; }
    std::recursive_mutex &getCS_Stgy_DetailedOrderInfo() { return csStgyDetailedOrderInfo; }
    std::recursive_mutex &getCS_Stgy_ListStgyOrderInfo() { return csStgyListStgyOrderInfo; }

    // ------------------------------------------------------------ virtual operations
    // In the order of their slots (after QObject's 0 to 10).
    /* 11*/ virtual void initPostConstructor();
    /* 12*/ virtual void vReserved12() = 0;
    /* 13*/ virtual void vReqQryLZVAInvestor() = 0;
    /* 14*/ virtual void vInitDorvaneMd() = 0;
    /* 15*/ virtual bool vReadSecInfoDatFile(int &count) = 0;
    /* 16*/ virtual bool vReadSecInfoTxtFile(int &count) = 0;
    /* 17*/ virtual bool vReadBrokerCreditSecurityFile(int &count) = 0;
    /* 18*/ virtual bool JudgeAndReq() = 0;
    /* 19*/ virtual bool vJudgeAndReqBrokerCreditSecurity() = 0;
    /* 20*/ virtual void vUpdateCompleterModels() = 0;
    /* 21*/ virtual void clearTDdata(bool isSameTradingDay);
    /* 22*/ virtual void vReserved22() = 0;
    /* 23*/ virtual double calcHKPriceTick(QString key, double price, bool upward);
    /* 24*/ virtual void vInitStrategyApis() = 0;
    /* 25*/ virtual void vReleaseStrategyApis() = 0;
    /* 26*/ virtual QString vTranslate2SecurityName(QString key) = 0;
    /* 27*/ virtual QString Translate2TenderName(QString tenderKey);
    /* 28*/ virtual bool vIsHKConnectSecurity(QString key) = 0;
    /* 29*/ virtual bool vIsMVSecurity(QString key) = 0;
    /* 30*/ virtual char vMarketID2ExchangeID(char market) = 0;
    /* 31*/ virtual int vTranslate2Digits(QString key) = 0;
    /* 32*/ virtual int vGetVolumeMultiple(QString key) = 0;
    /* 33*/ virtual double vGetNewestPriceLev1(QString key) = 0;
    /* 34*/ virtual double vGetNewestPriceSimp(QString key) = 0;
    /* 35*/ virtual double vGetPreClosePrice(QString key) = 0;
    /* 36*/ virtual QString vGetMDTimeText(QString key) = 0;
    /* 37*/ virtual QString ParseOptionType(QString key);
    /* 38*/ virtual int ParseIntOptionType(QString key);
    // Valid order price range of a key (the price cage); the rule code 0..4,
    // 0 leaving the bounds untouched.
    /* 39*/ virtual int vCalcValidPriceRange(QString key, double &lower, double &upper, bool forceContinuous) = 0;
    /* 40*/ virtual bool vGetMySecurityInfo(QString key, MySecurityInfo &info) = 0;
    /* 41*/ virtual bool vGetRationalInfo(QString key, MySecurityInfo &info) = 0;
    /* 42*/ virtual bool vGetBondConversionInfo(QString key, MySecurityInfo &info) = 0;
    /* 43*/ virtual bool vGetBondPutbackInfo(QString key, MySecurityInfo &info) = 0;
    /* 44*/ virtual bool vGetIPOInfo(QString key, MyPurRedSecInfo &info) = 0;
    /* 45*/ virtual bool vGetSecurityBriefInfo(QString key, MyPurRedSecInfo &info) = 0;
    /* 46*/ virtual bool vGetTenderInfo(QString key, MyPurRedSecInfo &info) = 0;
    /* 47*/ virtual bool vGetInvestorTradingFee(MyInvestorTradingFeeQry &qry) = 0;
    /* 48*/ virtual bool vGetTradingFee(MyTradingFeeQry &qry) = 0;
    /* 49*/ virtual char vGetExchangeIDSH() = 0;
    /* 50*/ virtual char vGetExchangeIDSZ() = 0;
    /* 51*/ virtual char vGetExchangeIDBJ() = 0;
    /* 52*/ virtual char vGetExchangeIDHK() = 0;
    /* 53*/ virtual int vGetFrontID() = 0;
    /* 54*/ virtual int vGetSessionID() = 0;
    /* 55*/ virtual QString vGetTerminalInfo() = 0;
    /* 56*/ virtual QString vGetOuterIPAddress() = 0;
    // The kind's stored records (connection information, login answer,
    // trading account); the record types of the kind's platform namespace.
    /* 57*/ virtual void *vGetConnectionInfo() = 0;
    /* 58*/ virtual void *vGetRspUserLogin() = 0;
    /* 59*/ virtual OrderFlowLimits vGetOrderFlowLimits() = 0;
    /* 60*/ virtual QString vGetTradingDay() = 0;
    /* 61*/ virtual void *vGetTradingAccount() = 0;
    /* 62*/ virtual double vGetUsefulMoney() = 0;
    /* 63*/ virtual double vGetUsefulMoneyTotal() = 0;
    /* 64*/ virtual double vGetFetchLimit() = 0;
    /* 65*/ virtual int vGetAvailablePositionByKey(QString positionKey) = 0;
    /* 66*/ virtual int vGetAvailablePosition(const char *securityID, char exchange) = 0;
    /* 67*/ virtual void *vGetJZFund() = 0;
    /* 68*/ virtual void *vGetBankAccountFund() = 0;
    /* 69*/ virtual QString vGetFundAccountID() = 0;
    /* 70*/ virtual void *vGetImcExchangeRate() = 0;
    // The kind's maps (StockSecurityMap, CreditOrderMap, ...); null where
    // the kind has none.
    /* 71*/ virtual void *vGetInvestorTradingFeeMap() = 0;
    /* 72*/ virtual void *vGetTradingFeeMap() = 0;
    /* 73*/ virtual void *vGetRationalInfoMap() = 0;
    /* 74*/ virtual void *vGetIPOInfoMap() = 0;
    /* 75*/ virtual void *vGetIPONumberResultMap() = 0;
    /* 76*/ virtual void *vGetIPOMatchNumberResultMap() = 0;
    /* 77*/ virtual void *vGetPositionMap() = 0;
    /* 78*/ virtual void *vGetSecurityMapQrying() = 0;
    /* 79*/ virtual void *vGetSecurityMap() = 0;
    /* 80*/ virtual void *vGetOrderMap() = 0;
    /* 81*/ virtual void *vGetTradeMap() = 0;
    /* 82*/ virtual void *vGetBondConversionInfoMap() = 0;
    /* 83*/ virtual void *vGetBondPutbackInfoMap() = 0;
    /* 84*/ virtual void *vGetFundTransferDetailMap() = 0;
    // The value-added history results: QVector of the kind's history records
    // (stock CLZVDHistoryOrderEXField, credit CLZVDCreditHistoryOrderEXField, ...).
    /* 85*/ virtual void *getHistoryOrderInfo() = 0;
    /* 86*/ virtual void *getHistoryTradeInfo() = 0;
    /* 87*/ virtual void *getHistoryDeliveryInfo() = 0;
    /* 88*/ virtual void *getHistoryCapitalInfo() = 0;
    /* 89*/ virtual void *getHistoryFundDetailInfo() = 0;
    /* 90*/ virtual void *getHistoryHoldInfo() = 0;
    /* 91*/ virtual void *getHisShareProfitInfo() = 0;
    /* 92*/ virtual QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *> &getHistoryCreditDebtInfo();
    /* 93*/ virtual QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &vGetLev1MarketDataMap() = 0;
    /* 94*/ virtual QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &vGetSimpMarketDataMap() = 0;
    /* 95*/ virtual void *vGetTradeSummaryMap() = 0;
    /* 96*/ virtual void *vGetAutoCalcResult() = 0;
    /* 97*/ virtual void vOrderInsertOK(void *order, const int &requestID);
    /* 98*/ virtual ServiceCompCond *vCreateCompCondService() = 0;
    /* 99*/ virtual void vAutoCalculate() = 0;

public slots:
    /*100*/ virtual void vslot_timeoutOrderTrade() = 0;
    /*101*/ virtual void vslot_timeoutAutoCalculate() = 0;
    /*102*/ virtual void vslot_timeoutQryLiveData() = 0;
    /*103*/ virtual void vslot_timeoutReqQryAllSec() = 0;

public:
    // ------------------------------------------------------------ identity and login
    int getUserDataID() const { return nUserDataID; }
    ApiType getApiType() const { return eApiType; }
    QString getLoginUserID() const { return strLoginUserID; }
    void setLoginUserID(const QString &id) { strLoginUserID = id; }
    // The trading password stays in memory only: never logged or written;
    // cleared with the store.
    QString getLoginPW() const { return strLoginPW; }
    void setLoginPW(const QString &pw) { strLoginPW = pw; }
    int getEnvironmentType() const { return nEnvironmentType; }
    QString GetIPDorvane() const { return strDorvaneIP; }
    int GetPortDorvane() const { return nDorvanePort; }
    QStringList getMonitorAccountList() const { return listMonitorAccount; }
    QString getDefaultInvestorID() const;
    // The default shareholder id of an exchange, empty when none (locked copy).
    QString getDefaultShareholderID(char exchange) const;
    QString getExpireDayTipsTradingDay() const { return strExpireDayTipsTradingDay; }
    void setExpireDayTipsTradingDay(const QString &day) { strExpireDayTipsTradingDay = day; }

    // ------------------------------------------------------------ owned collaborators
    InitProcess *getInitProcess() const { return pInitProcess; }
    IndexCalcManager *getIndexManager() const { return pIndexManager; }
    MYPACEENGINEAPI::PaceEngineApi *getTwapApi() const { return pTwapApi; }
    MYQUOTAENGINEAPI::QuotaEngineApi *getPovApi() const { return pPovApi; }
    MYCOMBOENGINEAPI::ComboEngineApi *getCompCondApi() const { return pCompCondApi; }
    CompCondSpi *getCompCondSpi() const { return pCompCondSpi; }
    ServiceCompCond *getCompCondService() const { return pCompCondService; }
    void setCompCondService(ServiceCompCond *service) { pCompCondService = service; }
    UserTDApi *getTDApi() const { return pTDApi; }
    UserXMdApi *getXMdApi() const { return pXMdApi; }
    LZVAApi *getLZVAApi() const { return pLZVAApi; }
    MDMerger *getMDMerger() const { return pMDMerger; }
    MDTriggerConditionManager *getMDTrigCondManager() const { return pMDTrigCondManager; }
    const QMap<char, UserEMdApi *> &getEMdApis() const { return mpEMdApi; }

    // Strategy services by kind (4 scheduled, 5 iceberg, 6 grid, 7 trigger);
    // not owned.
    void SetServiceStgy(int kind, ServiceStrategyBase *service);
    ServiceStrategyBase *GetServiceStgy(int kind) const;

    // ------------------------------------------------------------ state flags
    bool getIsChangeTDAddress() const { return bIsChangeTDAddress; }
    void setIsChangeTDAddress(bool v) { bIsChangeTDAddress = v; }
    bool getIsChangeMDAddress() const { return bIsChangeMDAddress; }
    void setIsChangeMDAddress(bool v) { bIsChangeMDAddress = v; }
    bool getIsTDConnected() const { return bIsTDConnected; }
    void setIsTDConnected(bool v) { bIsTDConnected = v; }
    bool getIsMDConnected() const { return bIsMDConnected; }
    void setIsMDConnected(bool v) { bIsMDConnected = v; }
    bool getIsLZVAConnected() const { return bIsLZVAConnected; }
    bool getIsTDLoginNow() const { return bIsTDLoginNow; }
    void setIsTDLoginNow(bool v) { bIsTDLoginNow = v; }
    bool getIsMDLoginNow() const { return bIsMDLoginNow; }
    void setIsMDLoginNow(bool v) { bIsMDLoginNow = v; }
    bool getIsLZVALoginNow() const { return bIsLZVALoginNow; }
    bool getIsTDLoginOnce() const { return bIsTDLoginOnce; }
    void setIsTDLoginOnce(bool v) { bIsTDLoginOnce = v; }
    bool getIsMDLoginOnce() const { return bIsMDLoginOnce; }
    void setIsMDLoginOnce(bool v) { bIsMDLoginOnce = v; }
    bool getIsInitProcess() const { return bIsInitProcess; }
    void setIsInitProcess(bool v) { bIsInitProcess = v; }
    bool getIsNeedInitTD() const { return bIsNeedInitTD; }
    void setIsNeedInitTD(bool v) { bIsNeedInitTD = v; }
    bool getQryingAllSecurity() const { return bQryingAllSecurity; }
    void setQryingAllSecurity(bool v) { bQryingAllSecurity = v; }
    bool getIsAllSecInfoQryFinishedOnce() const { return bIsAllSecInfoQryFinishedOnce; }
    void setIsAllSecInfoQryFinishedOnce(bool v) { bIsAllSecInfoQryFinishedOnce = v; }
    // The private flow replays what the last trade query missed, but only
    // within that query's trading day: a login on another day queries again.
    bool getIsResumeMode() const
    {
        return bTradesQueriedOnce && bReturnSinceQuery && strTradesQueriedDay == strLoginTradingDay;
    }
    bool getIsAutoReReqLoginON() const { return bIsAutoReReqLoginON; }
    void setIsAutoReReqLoginON(bool v) { bIsAutoReReqLoginON = v; }
    bool getIsNeedQryCreditDebt() const { return nNeedQryCreditDebt > 0; }

    // Tells every receiver the day's records were cleared (the last step of
    // clearTDdata). The trigger manager reads the store on its own thread
    // when it hears it, so the clearing is handed over with the signal.
    void announceTDdatacleared(bool isSameTradingDay);
    // A new trader session: the last one's queries get no answers, so none
    // is in flight, and the next ones count their records from nothing
    // (part of clearTDdata; alone at a login that keeps the day's data).
    void startQueriesAfresh();

    // ------------------------------------------------------------ query bookkeeping
    double getPreRepoAmount() const { return dPreRepoAmount; }
    double getTodayRepoAmount() const { return dTodayRepoAmount; }
    int getIPOQuotaMaxVolume(int market) const { return ipoQuotaMap.value(market, 0); }

    // ------------------------------------------------------------ counters
    // Atomic; the first value after construction or a reset is 1.
    int GetNextReqID();
    int GetCurReqID() const;
    void resetReqID();
    int GetNextOrderRef();
    void resetOrderRef();
    int GetNextStgyLocalOrderID();
    void resetStgyLocalOrderID();
    int GetNextStgyLocalTradeID();
    void resetStgyLocalTradeID();

    // ------------------------------------------------------------ search lists and models
    MyCompleterSecurityInfoField &getCompleterModelAll() { return completerAll; }
    MyCompleterSecurityInfoField &getCompleterModelSHSZ() { return completerSHSZ; }
    MyCompleterSecurityInfoField &getCompleterModelHK() { return completerHK; }
    MyCompleterSecurityInfoField &getCompleterModelRepo() { return completerRepo; }
    MyCompleterSecurityInfoField &getCompleterModelOeFund() { return completerOeFund; }
    MyCompleterSecurityInfoField &getCompleterModelRation() { return completerRation; }
    MyCompleterSecurityInfoField &getCompleterModelBondConversion() { return completerBondConversion; }
    MyCompleterSecurityInfoField &getCompleterModelBondPutback() { return completerBondPutback; }
    MyCompleterSecurityInfoField &getCompleterModelIPO() { return completerIPO; }
    MyCompleterSecurityInfoField &getCompleterModelETFFile() { return completerETFFile; }
    MyCompleterSecurityInfoField &getCompleterModelTenderInfo() { return completerTenderInfo; }
    MyStandardTableModel *getTableModelTodayOrder() const { return pModelTodayOrder; }
    MyStandardTableModel *getTableModelTodayTrade() const { return pModelTodayTrade; }
    MyStandardTableModel *getTableModelStgyOrder() const { return pModelStgyOrder; }
    MyStandardTableModel *getTableModelStgyTrade() const { return pModelStgyTrade; }
    // The compound-condition service's models; null without the service.
    MyStandardTableModel *getTableModelCompCondOrder() const;
    MyStandardTableModel *getTableModelCompCondTrade() const;

    // ------------------------------------------------------------ investors and shareholders
    QSet<QString> &getstInvestorAll() { return stInvestorAll; }
    QMap<QString, QMap<char, ShareholderAccountInfo>> &getmpShareholderAll() { return mpShareholderAll; }
    // Written on the GUI thread under the Account lock; other threads use
    // getDefaultShareholderID.
    QMap<char, QString> &getmpDefaultShareholder() { return mpDefaultShareholder; }
    void selectDefaultMonitorInvestorID();
    void selectSHSZshareholder();
    void SelectedShareholderIDChanged(QString sh, QString sz, QString bj);

    // ------------------------------------------------------------ strategy order bookkeeping
    QMap<std::string, StrategyType> &getmpOrderStrategyType() { return mpOrderStrategyType; }
    QMap<std::string, StrategyOrderField *> &getmpStrategyOrderInfo() { return mpStrategyOrderInfo; }
    QList<StrategyOrderField *> &getlistStrategyOrderInfo() { return listStrategyOrderInfo; }
    QMap<int, QList<StrategyOrderField *>> &getmpStrategyFilteredOrderInfo() { return mpStrategyFilteredOrderInfo; }
    QSet<QString> &getsetStrategyTradeKey() { return setStrategyTradeKey; }
    QList<StrategyTradeField *> &getlistStrategyTradeInfo() { return listStrategyTradeInfo; }
    QMap<int, QList<StrategyTradeField *>> &getmpStrategyFilteredTradeInfo() { return mpStrategyFilteredTradeInfo; }
    QSet<QString> &getQSetStgyOrderAll() { return QSetStgyOrderAll; }
    QSet<QString> &getQSetStgyOrderNew() { return QSetStgyOrderNew; }
    QSet<QString> &getQSetStgyOrderModified() { return QSetStgyOrderModified; }
    QMap<QString, KEYID> &getOrderKey() { return mpOrderKey; }
    QHash<QString, QString> &getIPOInserted() { return IPOInserted; }
    QMap<QString, QMap<QString, QVector<CRevocableOrderField>>> getRevocableOrders() const { return RevocableOrders; }
    QMap<QString, StockCreditOrderActionField *> &getStockCreditOrderAction() { return StockCreditOrderAction; }

    // ------------------------------------------------------------ kind-only containers
    // Spot stock.
    StockTenderInfoMap &getStockTenderInfo() { return mpStockTenderInfo; }
    StockPreRepoMap &getPreRepo() { return mpStockPreRepo; }
    HKPriceTickMap &getHKPriceTick() { return mpHKPriceTick; }
    StockETFFileMap &getStockETFFile() { return mpStockETFFile; }
    StockETFBasketMap &getStockETFBasket() { return mpStockETFBasket; }
    Lev1PHMarketDataMap &getStockLev1MDPH() { return mpStockLev1MDPH; }
    QMap<QString, MIRULEV1API::CMIRUMkplIOPVField *> &getLev1IOPV() { return mpLev1IOPV; }
    bool isHKMarketOpen();
    double getHKBidRate();
    double getHKOfferRate();
    double getHKMidPointRate();
    // Credit.
    MIRUCREDITAPI::CMIRUMkplInvestorField *getCreditInvestor() const { return pCreditInvestor; }
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *getCreditInvestorCreditInfo() const
    {
        return pCreditInvestorCreditInfo;
    }
    MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField *getCreditRealTimeInvestorCreditInfo() const
    {
        return pCreditRealTimeInvestorCreditInfo;
    }
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *getCreditInterestRate() const
    {
        return pCreditInterestRate;
    }
    CreditBrokerSecurityMap &getCreditBrokerSecurity() { return mpCreditBrokerSecurity; }
    QSet<QString> getCBSCollateralList() const { return stCBSCollateral; }
    QSet<QString> getCBSCreditBuyList() const { return stCBSCreditBuy; }
    QSet<QString> getCBSCreditSellList() const { return stCBSCreditSell; }
    CreditTransferDetailMap &getCreditCreditTransferDetail() { return mpCreditCreditTransferDetail; }
    CreditDebtMap &getCreditDebt() { return mpCreditDebt; }
    CreditPositionQuotaMap &getCreditPositionQuota() { return mpCreditPositionQuota; }
    CreditStockPositionMap &getCreditStockPosition() { return mpCreditStockPosition; }
    // Stock option.
    SOptionPositionMap &getPositionNet() { return mpSOPositionNet; }
    // The underlying's shares that cover no short yet, by the underlying's
    // security key, as the counter last answered: what a covered sell-open
    // can still lock. 0 for an underlying it did not name.
    int getCoverSharesAvailable(const QString &underlyingKey) const { return mpSOCoverShares.value(underlyingKey, 0); }
    QHash<QString, int> &getCoverShares() { return mpSOCoverShares; }

    // ------------------------------------------------------------ value-added and market-data caches
    QMap<QString, LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *> &getFundsFlowMD() { return mpFundsFlowMD; }
    QMap<QString, QMap<QString, LZVALUEADDPROAPI::CLZVDDividendDataField *>> &getDividendData()
    {
        return mpDividendData;
    }
    const QMap<QString, double> &getFloatShare() const { return mpFloatShare; }
    const QMap<QString, double> &getQrrHistoryAvrVolume() const { return mpQrrHistoryAvrVolume; }
    QSet<QString> &getHWLevelSecurities() { return stHWLevelSecurities; }

    // ------------------------------------------------------------ lifecycle
    void initCompCondApi();
    // Binds the TWAP and POV engines from their folders under the program
    // folder ("data/api/twap", "data/api/pov"), once; apiType 1 stock, 2
    // credit. A library that cannot be loaded leaves its engine unbound.
    void bindTwapPovEngines(int apiType);
    // Releases both engines (their tasks and threads) once.
    void releaseTwapPovEngines();
    void initTDApi();
    void initXMdApi();
    void initLZVAApi();
    void initEMdApi();
    void releaseTDApi();
    void releaseXMdApi();
    void releaseEMdApi();
    void releaseDorvaneMdApi();
    void releaseCompCondApi();
    void startInitProcess();
    void stopInitProcess();
    void startTimerOrderTrade();

    // ------------------------------------------------------------ trader requests
    // 0 sent; -999 closing; -998 no trader wrapper; -997 refused here; any
    // other value is the wrapper's or the platform's code.
    int reqGetConnectionInfo();
    int reqTDUserLogin(QString userID, QString password);
    void reqTDUserLogout();
    int reqQryShareholder();
    int reqQryShareholder(int &requestID);
    int reqQryTradingAccount();
    int reqQryTradingAccount(int &requestID);
    int reqQryImcParams();
    int reqQryImcParams(int &requestID);
    int reqQryImcExchangeRate();
    int reqQryImcExchangeRate(int &requestID);
    int reqQryInvestorTradingFee();
    int reqQryInvestorTradingFee(int &requestID);
    int reqQryTradingFee();
    int reqQryTradingFee(int &requestID);
    int reqQryRationalInfo();
    int reqQryRationalInfo(int &requestID);
    int reqQryIPOInfo();
    int reqQryIPOInfo(int &requestID);
    int reqQryIPOQuota();
    int reqQryIPOQuota(int &requestID);
    int reqQryIPONumber();
    int reqQryIPONumber(int &requestID);
    int reqQryIPOMatch();
    int reqQryIPOMatch(int &requestID);
    int reqQryPosition();
    int reqQryPosition(int &requestID);
    int reqQryCondOrder();
    int reqQryCondOrder(int &requestID);
    int reqQryOrder();
    int reqQryOrder(int &requestID);
    int reqQryTrade();
    int reqQryTrade(int &requestID);
    int reqQryHKPriceTickInfo();
    int reqQryHKPriceTickInfo(int &requestID);
    int reqQrySecurity(char exchange, char kind);
    int reqQrySecurity(char exchange, char kind, int &requestID);
    int reqInquiryJZFund();
    int reqInquiryJZFund(int &requestID);
    int reqInquiryBankAccountFund(QString text);
    // Orders and cancels may come from any thread.
    int reqOrderInsert(void *order, int &requestID);
    // The same; beforeSend gets the order reference drawn for the order
    // before the platform sees it, so a caller files the order before any
    // answer to it can arrive. It is not called when the order is refused
    // before a reference is drawn.
    int reqOrderInsert(void *order, int &requestID, const std::function<void(int orderRef)> &beforeSend);
    // Called by the trader wrappers between drawing an order's reference
    // and handing the order to the platform.
    void orderRefDrawn(int orderRef);
    int reqOrderActionByOrderField(void *order, int &requestID, bool flag);
    int reqOrderActionByOrderField(void *order, bool flag);
    int reqOrderActionByOrderSysID(QString orderSysID, int &requestID);
    int reqOrderAction(void *cancel, int &requestID);
    int reqTransferFund(char direction, double amount, QString text1, QString text2, QString text3, QString text4);
    int reqTransferFund(char direction, double amount, QString text1, QString text2, QString text3, QString text4,
                        int &requestID);
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID);
    int reqQryPeripheryPositionTransferDetail(int &requestID);
    int reqQryFundTransferDetail(char kind);
    int reqQryFundTransferDetail(int &requestID, char kind);
    int reqUserPasswordUpdate(QString oldPassword, QString newPassword, int &requestID);
    int reqQryBondConversionInfo();
    int reqQryBondConversionInfo(int &requestID);
    int reqQryBondPutbackInfo();
    int reqQryBondPutbackInfo(int &requestID);
    // Base requests of one kind.
    int reqCancelCreditTransferByField(void *transfer, int &requestID);
    int reqCreditTransfer(QString securityID, char exchange, char direction, int volume, QString text,
                          int &requestID);
    int reqInquiryInvestorRealTimeCreditInfo();
    int reqInquiryInvestorRealTimeCreditInfo(int &requestID);
    int reqQryCreditInvestor();
    int reqQryCreditInvestor(int &requestID);
    int reqQryCreditPositionQuota();
    int reqQryCreditPositionQuota(int &requestID);
    int reqQryDebtExtend();
    int reqQryDebtExtend(int &requestID);
    int reqQryInvestorCreditInfo();
    int reqQryInvestorCreditInfo(int &requestID);
    int reqQryInvestorCreditInterestRate();
    int reqQryInvestorCreditInterestRate(int &requestID);
    int reqQryTenderInfo();
    int reqQryTenderInfo(int &requestID);
    int reqQryCreditTransfer(int &requestID);
    int reqQryCreditDebt();
    int reqQryCreditDebt(int &requestID);
    int reqQryBrokerCreditSecurity();
    int reqQryBrokerCreditSecurity(int &requestID);
    int reqQryCombExercise();
    int reqQryCombExercise(int &requestID);
    int reqQryCombOrder();
    int reqQryCombOrder(int &requestID);
    int reqQryCombPosDetail();
    int reqQryCombPosDetail(int &requestID);
    int reqQryCombPosition();
    int reqQryCombPosition(int &requestID);
    int reqQryExercise();
    int reqQryExercise(int &requestID);
    int reqQryLock();
    int reqQryLock(int &requestID);
    int reqQryLockPosition();
    int reqQryLockPosition(int &requestID);
    int reqInquiryCoverStock();
    int reqInquiryCoverStock(int &requestID);
    int reqQryPrematurityRepoOrder();
    int reqQryPrematurityRepoOrder(int &requestID);
    int reqQryETFBasket(QString etfID, char exchange, int &requestID);
    int reqQryETFFile();
    int reqQryETFFile(int &requestID);
    int reqInquiryStockPosition(QString securityKey, int &requestID);
    int reqInquiryStockPosition(QString securityID, char exchange, char market, int &requestID);
    int reqInquiryStockPositionAll();
    int reqInquiryStockPositionAll(int &requestID);
    // Level-1 requests.
    int reqMDUserLogin(QString user, QString password);
    void reqMDUserLogout();

    // A reconnect the user asks for (系统 > 重连交易服务器 / 重连行情服务器):
    // the logout, then the connection dropped and built anew as when the
    // front is lost, so that the store connects, logs in again by itself and
    // renews what a login renews (query chain, subscriptions). Its
    // connection and login states, and so the status bar, follow each step.
    void reconnectTradingFront();
    void reconnectMarketDataFront();

    // ------------------------------------------------------------ value-added requests
    int ReqVAUserLogin(QString userID, QString password);
    int ReqVAUserLogout();
    int ReqQryDividendInfoAll(QString securityID, char exchange, int &requestID);
    int ReqQryEquityStructureInfo(QString securityID, char exchange);
    int ReqQryHKShareEventAll(QString securityID, int &requestID);
    int ReqQryLZVAInvestor();
    int ReqQryLZVAInvestorNodePos();
    int ReqQryNexarityLoginRecord(int selector);
    int ReqQryVAOrderAction();
    int ReqQryVATradingAccount();
    int ReqQryHistoryCapital(QString investorID, QString beginDate, QString endDate, char queryMode,
                             QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryCreditDebtInfo(QString investorID, QString beginDate, QString endDate, char queryMode,
                                    QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryDelivery(QString investorID, QString beginDate, QString endDate, char queryMode,
                              QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryFundDetail(QString investorID, QString beginDate, QString endDate, char queryMode,
                                QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryOrderEx(QString investorID, QString beginDate, QString endDate, char queryMode,
                             QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryPosition(QString investorID, QString beginDate, QString endDate, char queryMode,
                              QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryProfit(QString investorID, QString beginDate, QString endDate, char queryMode,
                            QString securityID, int pageNo, int &requestID);
    int ReqQryHistoryTradeEx(QString investorID, QString beginDate, QString endDate, char queryMode,
                             QString securityID, int pageNo, int &requestID);

    // ------------------------------------------------------------ market-data subscriptions
    // Whether the stored full quote of the key arrived while it is subscribed;
    // a quote kept from before it was last released may be far behind.
    bool isLev1QuoteLive(const QString &key);
    // The latest price of the key while its quote is live; 0 when there is
    // none to count from.
    double liveLastPrice(const QString &key);
    int ReqSubLev1(QString key);
    int ReqSubLev1(QString securityID, char exchange);
    int ReqUnsubLev1(QString key);
    int ReqUnsubLev1(QString securityID, char exchange);
    int ReqSubLev1IOPV(QString key);
    int ReqSubLev1IOPV(QString securityID, char exchange);
    int ReqUnsubLev1IOPV(QString key);
    int ReqUnsubLev1IOPV(QString securityID, char exchange);
    int ReqSubLev1Pos(QString key);
    int ReqSubLev1Pos(QString securityID, char exchange);
    int ReqUnsubLev1Pos(QString key);
    int ReqUnsubLev1Pos(QString securityID, char exchange);
    int ReqSubEMD(QString key);
    int ReqSubEMD(QString securityID, char exchange);
    int ReqUnsubEMD(QString key);
    int ReqUnsubEMD(QString securityID, char exchange);
    int ReqSubMDTriggerCondition(std::shared_ptr<ReqSubMDTrigCondField> field);
    int ReqUnsubMDTriggerCondition(std::shared_ptr<ReqUnsubMDTrigCondField> field);
    int SubscribeFundsFlowMarketData(QString securityID, char exchange);
    int UnSubscribeFundsFlowMarketData(QString securityID, char exchange);
    int SubscribeRtnPosition();
    int UnSubscribeRtnPosition();
    int SubscribeRtnTradingAccount();
    int UnSubscribeRtnTradingAccount();
    int SubscribeRtnCreditInvestorRealTimeCreditInfo();
    int UnSubscribeRtnCreditInvestorRealTimeCreditInfo();
    // Level-1 and enhanced subscriptions at the platform (also used to
    // restore the books after a reconnect).
    int subscribeLev1MarketData(QString securityID, char exchange);
    int unsubscribeLev1MarketData(QString securityID, char exchange);
    int subscribeLev1SimplifyMarketData(QString securityID, char exchange);
    int unsubscribeLev1SimplifyMarketData(QString securityID, char exchange);
    int subscribeLev1IOPV(QString securityID, char exchange);
    int unsubscribeLev1IOPV(QString securityID, char exchange);
    int subscribeLev1MarketDataPH(QString securityID, char exchange);
    int subscribeSPMarketData(QString securityID, char exchange);
    int unsubscribeSPMarketData(QString securityID, char exchange);
    int subscribeSPSimplifyMarketData(QString securityID, char exchange);
    int unsubscribeSPSimplifyMarketData(QString securityID, char exchange);
    int subscribeEnhancedMarketData(QString securityID, char exchange);
    int unsubscribeEnhancedMarketData(QString securityID, char exchange);

    // ------------------------------------------------------------ Dorvane
    void initDorvaneMdApi();
    int DorvaneMdReqSubscribeMarketData(const char *securityID, char exchange, unsigned int requestID);
    int DorvaneMdReqSubscribeMarketData(QString key);
    int DorvaneMdReqUnSubscribeMarketData(const char *securityID, char exchange, unsigned int requestID);
    int DorvaneMdReqUnSubscribeMarketData(QString key);
    int DorvaneReqQryKDataLastSeveralDays(QString securityID, char exchange, int days);

    // ------------------------------------------------------------ files
    // Absolute paths under the program folder; the getters create the
    // folders they name. The account folder is "<login user id>_<trader node
    // id>", each id encoded (encodedFolderPart); ids the login refuses give
    // an empty path. A folder named by an earlier rule is still used.
    static QString programFolder();
    QString getBasketFilePath();
    QString getConfigFilePath();
    QString getSecInfoDirPath();
    QString getSecInfoDatFilePath();
    QString getSecInfoTxtFilePath();
    QString getBrokerCreditSecurityDatFilePath();
    QString getStgyDirPath();
    // The account's own strategy folder, "<kind folder>/<login user id>"
    // with the id encoded as the layout folder's: every desk's task and
    // template files live there, so no account sees another's. Empty when
    // the login refuses the id.
    QString getStgyAccountDirPath();
    QString getStgyTwapFilePath();
    QString getStgyPovFilePath();
    // A template file of a desk in the account's strategy folder. One the
    // kind's folder still holds from when the desks shared it is copied in
    // first: templates hold no task, so every account keeps them.
    QString getStgyTemplateFilePath(const QString &name);
    QString getLayoutDirectory();
    QString getSubWinJsonFilePath();
    QString getTableHeaderDirectory();
    QString getTableHeaderFilePath();
    QString getAddrSpeedTestExeDir();
    // Copies the kind's template layout into a new account's folder.
    void PreProcessLayoutFolder();
    // Whether the account's ids make a folder name (see accountFolderName).
    bool hasValidAccountFolder() const;
    void WriteBasketToFile(int basketID, std::string path);
    void ReadBasketFromFile(int basketID, std::string path, int &goodLines, int &badLines, std::string &messages);
    void ReadBasketLine(int basketID, QMap<int, BasketField *> &baskets, const std::string &line, int lineNo,
                        bool &accepted, std::string &messages);
    // The reader above, telling what it did. A line whose security this
    // account does not know is kept (the file serves every account).
    void ReadBasketFromFile(int basketID, const QString &path, BasketReadReport &report);
    void writeStgyToFile(StrategyType type, QString path);
    // The two writers above, telling whether the file was replaced. When it
    // was not, the old file stays and error holds the reason (also in the
    // general log), or is empty when there was nothing to write: a null
    // path, a kind without task file, or no engine of that kind.
    bool WriteBasketToFile(int basketID, const QString &path, QString *error);
    bool writeStgyToFile(StrategyType type, const QString &path, QString *error);
    // The program folder's basket list and TWAP/POV task files, read and
    // written as desk files (shell/ProgramFile.h): regular files within a
    // cap, never through a link; one that cannot be read is set aside with
    // one message. The writers answer as the two above.
    void loadBasketListFile(BasketReadReport &report);
    bool saveBasketListFile(QString *error);
    QString getStgyTaskFilePath(StrategyType type);
    // The engine's tasks with what today's runs of each started one were
    // (TaskDay.h), so that a restart on the day brings them back as they
    // were; without runs (a new trading day, on which none ran yet) only
    // the header names the state columns. Nothing is written without an
    // engine of the kind.
    bool saveStgyTaskFile(StrategyType type, QString *error, bool withRuns = true);
    // The task file's lines, decoded; none when it is missing or was set
    // aside. bytes: the file as read.
    QStringList readStgyTaskFile(StrategyType type, QByteArray *bytes = nullptr);
    // The task numbers of the file's lines as it stands, read without
    // setting anything aside: none when it cannot be read.
    QSet<int> stgyTaskFileNumbers(StrategyType type);
    // After a load that found faults in the file's lines (original as read,
    // lines as readStgyTaskFile gave them): with none of them taken, the
    // file is set aside; otherwise it is kept whole beside itself and then
    // holds only the lines taken (taken: their count). The user is told
    // which lines and why.
    void keepStgyTaskFileFaults(StrategyType type, const QByteArray &original, const QStringList &lines,
                                const TaskFileFaults &faults, int taken);

    // ------------------------------------------------------------ utility operations
    bool PreJudgeLastCancelOrderTime(QString orderKey, int now);
    void SetLastCancelOrderTime(QString orderKey, int now);
    bool CheckIsNeedAutoReqQry();
    QString GetDisplaySecurityID(QString securityID, char exchange);
    bool isHKConnectSecurity(const char *securityID, char exchange);
    bool isMVSecurity(const char *securityID, char exchange);
    double GetEstUsefulMoney();
    int GetEstAvailablePosition(QString positionKey);
    void ForceAutoCalculate();
    void PosCostMethodChanged();
    int Translate2Digits(const char *securityID, char exchange);
    QString Translate2SecurityName(const char *securityID, char exchange);
    QString Translate2SecurityName(QString securityID, char exchange);
    int GetMySecInfoDivisor(const MySecurityInfo &info);
    bool getOneMergedMD(std::string key, MergedMarketDataField &out);
    void UpdateAllNodeInfo(const CurrentLoginInfoField &login, const NodeLineInfoField &td);
    QString getTDAddress() const { return nodeTD.Address; }
    QString getTDNodeID() const { return nodeTD.NodeID; }
    QString getTDName() const { return nodeTD.AddressName; }
    QString getMDAddress() const { return nodeMD.Address; }
    QString getXMDName() const { return nodeMD.AddressName; }
    QString getLZVAAddress() const { return nodeLZVA.Address; }
    QString getLZVAName() const { return nodeLZVA.AddressName; }
    QString getEMDSHAddress() const { return nodeEMDSH.Address; }
    QString getEMDSHName() const { return nodeEMDSH.AddressName; }
    QString getEMDSZAddress() const { return nodeEMDSZ.Address; }
    QString getEMDSZName() const { return nodeEMDSZ.AddressName; }
    // "stock", "credit", "option", or empty for another kind.
    static QString ParseApiTypeName(int apiType);
    bool getIsLZVAReqing();
    QString getLZVAlastloginrecord();

    // Securities whose high-risk tip the order entry panels have shown.
    QSet<QString> riskTipKeys;

signals:
    // 1. Connection and login.
    void signal_MDConnectionState(bool isConnected, int reason);
    void signal_TDConnectionState(bool isConnected, int reason);
    void signal_LoginStatus(bool success, QString msg, int interval = 10000);
    void signal_RspGetConnectionInfoFinished(int requestID = -1);
    void signal_RspTDUserLogin(bool is_success, int errorID, QString msg, bool isSameTradingDay);
    void signal_RspMDUserLogin(bool is_success, int errorID, QString msg);
    void signal_LZVAConnectionState(bool isConnected, int reason);
    void signal_LZVARspUserLogin(int errorID, QString msg);
    void signal_LZVA_ClearAllReqingTask();
    void signal_TDdatacleared(bool isSameTradingDay);
    // 2. Query finished, once per query after its last record.
    void signal_RspQryShareholderFinished(int requestID = -1);
    void signal_RspQryTradingAccountFinished(int requestID = -1);
    void signal_RspQryInvestorTradingFeeFinished(int requestID = -1);
    void signal_RspQryTradingFeeFinished(int requestID = -1);
    void signal_RspQryRationalFinished(int requestID = -1);
    void signal_RspQryIPOInfoFinished(int requestID = -1);
    void signal_RspQryIPOQuotaFinished(int requestID = -1);
    void signal_RspQryIPONumberResultFinished(int requestID = -1);
    void signal_RspQryIPOMatchNumberResultFinished(int requestID = -1);
    void signal_RspQryTenderInfoFinished(int requestID = -1);
    void signal_RspQryPositionFinished(int requestID = -1);
    void signal_RspQryPrematurityRepoOrderFinished(int requestID = -1);
    void signal_RspQryCondOrderFinished(int requestID = -1);
    void signal_RspQryOrderFinished(int requestID = -1);
    void signal_RspQryTradeFinished(int requestID = -1);
    void signal_RspQryHKPriceTickInfoFinished(int requestID = -1);
    void signal_RspQryInvestorCreditInfoFinished(int requestID = -1);
    void signal_RspQryBrokerCreditSecurityFinished(int requestID = -1);
    void signal_RspQryInvestorRealTimeCreditInfoFinished(int requestID = -1);
    void signal_RspQryCreditTransferFinished(int requestID = -1);
    void signal_RspQryCreditDebtFinished(int requestID = -1);
    void signal_RspQryCreditFundQuotaFinished(int requestID = -1);
    void signal_RspQryCreditPositionQuotaFinished(int requestID = -1);
    void signal_RspQryInvestorCreditInterestRateFinished(int requestID = -1);
    void signal_RspQryInvestorFinished(int requestID = -1);
    void signal_RspQryBondConversionInfoFinished(int requestID = -1);
    void signal_RspQryBondPutbackInfoFinished(int requestID = -1);
    void signal_RspQryETFFileFinished(int requestID = -1);
    void signal_RspQryETFBasketFinished(int requestID = -1);
    void signal_RspInquiryStockPositionFinished(int requestID = -1);
    // 3. Answers and returns with content.
    void signal_RtnOrder(QString ordersysID);
    void signal_RtnTrade(QString tradeKey);
    void signal_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                               QString OrderSysID, int requestID);
    void signal_RspOrderAction(QString securityKey, int errorID, QString errorMsg, QString orderSysID);
    void signal_RspQrySecurity(QString skey, int requestID = -1);
    void signal_RspInquiryJZFund(int errorID, QString errorMsg, int requestID = -1);
    void signal_RspInquiryBankAccountFund(int errorID, QString errorMsg, int requestID = -1);
    void signal_RspTransferFund(char dir, double amount, int errorID, QString errorMsg, int requestID = -1);
    void signal_RtnTransferFund(int serialNew, int serialModified);
    void signal_RspQryFundTransferDetailFinished(int errorID, QString errorMsg, int requestID = -1);
    void signal_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg,
                                                 int requestID = -1);
    void signal_RspCreditTransfer(QString securitykey, int error_id, QString error_msg, QString ordersysid,
                                  int requestID);
    void signal_RspCancelCreditTransfer(int error_id, QString error_msg, QString ordersysid, int requestID);
    void signal_RspUserPasswordUpdate(int error_id, QString error_msg, int requestID);
    // 4. Market data. The quote merger and the trigger manager emit theirs
    // from their own threads.
    void signal_RtnLev1MarketData(QString securityKey);
    void signal_RtnSimpMarketData(QString securityKey);
    void signal_RtnIOPV(QString securityKey);
    void signal_RtnLev1MarketDataPH(QString securityKey);
    void signal_RtnSPMarketData(QString securityKey);
    void signal_RtnCompleteMarketDataLev1(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> md);
    void signal_RtnCompleteMarketDataLev2(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> md);
    void signal_RtnMergedMarketData(std::shared_ptr<MergedMarketDataField> md);
    void signal_RtnMergedMarketDataChanged(QSet<QString> seckeys);
    // Sent from the trigger manager's thread: a receiver takes both by
    // reference and the hand-off with handOffAcquire(md.get()) before it
    // reads either record.
    void signal_MDConditionTriggered(std::shared_ptr<ReqSubMDTrigCondField> condition,
                                     std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> md);
    // 5. Forwarding to the quote merger.
    void signal_ForwardOnRtnLev1MD(MIRULEV1API::CMIRUMkplMarketDataField *pLev1MarketData);
    void signal_ForwardOnRtnEnhancedMD(VAEMDAPI::VaEnhancedMarketDataField *pEnhancedMarketData);
    void signal_ForwardOnFrontStateChangedLev1MD();
    void signal_ForwardOnFrontStateChangedEnhancedMD();
    void signal_ReqSubLev1xmdLocalOK(QString seckey);
    void signal_ReqUnsubLev1xmdLocalOK(QString seckey);
    void signal_MDMerger_SetRefreshInterval(int itv);
    // 6. Value-added results.
    void signal_LZVA_RspQryInvestorFinished();
    void signal_LZVA_RspInquiryHistoryOrderFinished(int errorID, QString errorMsg, bool isTotalLast, int nRequestID);
    void signal_LZVA_RspInquiryHistoryTradeFinished(int errorID, QString errorMsg, bool isTotalLast, int nRequestID);
    void signal_LZVA_RspInquiryHistoryDeliveryFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                       int nRequestID);
    void signal_LZVA_RspInquiryHistoryCapitalFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                      int nRequestID);
    void signal_LZVA_RspInquiryHistoryFundDetailFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                         int nRequestID);
    void signal_LZVA_RspInquiryHistoryHoldFinished(int errorID, QString errorMsg, bool isTotalLast, int nRequestID);
    void signal_LZVA_RspInquiryHisShareProfitFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                      int nRequestID);
    void signal_LZVA_RspQryCreditHistoryDebtInfoFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                         int nRequestID);
    void signal_LZVA_RspInquiryCustPeriodCapiDataFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                          int nRequestID);
    void signal_LZVA_RspInquiryCustPeriodProfitDataFinished(int errorID, QString errorMsg, bool isTotalLast,
                                                            int nRequestID);
    void signal_LZVA_RspQryTradingAccountFinished(int nRequestID);
    void signal_LZVA_OnRspInquiryDividendDataFinished(int errorID, int nRequestID);
    void signal_LZVA_OnRspQryHKshareEventFinished(int errorID, int nRequestID);
    void signal_LZVA_OnRspQryVAOrderActionFinished(int errorID, int nRequestID);
    void signal_LZVA_OneReqFinished(int reqID, bool bIsTotalLast = true);
    void signal_LZVARspQryNexarityLoginRecord();
    // 7. Store updates.
    void signal_updateOrderTrade();
    void signal_updateTrade();
    void signal_updateTradingAccount();
    void signal_updatePosition();
    void signal_updateAutoCalculate();
    void signal_UpdateAllSecurity();
    void signal_updateInvestorRealTimeCreditInfo();
    void signal_updateCreditTransfer();
    void signal_UpdateBrokerCreditSecurity();
    // 8. Operation-log lines.
    void signal_updateLogStrategy(StrategyType stgytype, OperationLogField field);
    void signal_updateLogCompCond(OperationLogField field);
    void signal_updateLogSchedOrd(OperationLogField field);
    void signal_updateLogGridOrd(OperationLogField field);
    void signal_updateLogIceberg(OperationLogField field);
    void signal_updateLogTrigOrd(OperationLogField field);
    void signal_updateLog(OperationLogField field);
    // 9. Setting changes.
    void signal_PosCostMethodChanged();
    void signal_PosQuotaTypeNormalChanged();
    void signal_FIDefaultPriceChanged();
    void signal_FIInsertAmountParamChanged();
    void signal_CompCondAdjustTypeChanged();
    void signal_IcebergCompleteChanged();
    // 10. Navigation requests.
    void signalNavigateToCIWidRation(QString seckey = QString());
    void signalNavigateToCIWidRepo();
    void signalNavigateToIPOETFPR();
    void signalNavigateToIPOFundPR();
    void signalNavigateToTenderAcceptRelieve();
    // 11. Strategy engine events. The receivers of the order and cancel
    // signals own the records.
    void signal_StrategyPushOrder(StrategyType stgytype, MYSTRATEGYBASEAPI::MyOrderInsertInfo *orderinsertinfo);
    void signal_StrategyPushCancel(StrategyType stgytype, MYSTRATEGYBASEAPI::MyOrderActionInfo *orderactioninfo);
    void signal_StrategyChangeSlice(StrategyType stgytype, int stgyID);
    void signal_StrategyPopupMessageBox(QString str);

protected slots:
    void slot_timeoutReLoginTD();
    void slot_timeoutReLoginLZVA();
    void slot_LZVA_ConnectState(bool is_connected, int reason);
    void slot_LZVA_RspUserLogin(LZVALUEADDPROAPI::CLZVDRspUserLoginField *pRspUserLogin,
                                LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_LZVA_RspQryNexarityLoginRecord(LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *pRecord,
                                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                             bool bIsLast);
    void slot_LZVA_RtnFundsFlowMarketData(LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *pFundsFlow);
    void slot_LZVA_OnRspInquiryDividendData(LZVALUEADDPROAPI::CLZVDDividendDataField *pDividend,
                                            LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_OnRspInquiryStockDayQuotation(LZVALUEADDPROAPI::CLZVDStockDayQuotationField *pQuotation,
                                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                 bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_OnRspInquiryBondDayQuotation(LZVALUEADDPROAPI::CLZVDBondDayQuotationField *pQuotation,
                                                LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_OnRspInquiryEquityStructureData(LZVALUEADDPROAPI::CLZVDEquityStructureDataField *pEquity,
                                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                   bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_OnRspQryHKshareEvent(LZVALUEADDPROAPI::CLZVDHKshareEventField *pEvent,
                                        LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsPageLast, bool bIsTotalLast);
    void slot_DorvaneMdApi_OnFrontConncted();
    void slot_DorvaneMdApi_OnFrontDisconncted();
    void slog_DorvaneMdApi_OnRspUserLogin(int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRspSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pInstrument,
                                                    int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRspUnSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pInstrument,
                                                      int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *pDepthMarket);
    void slot_DorvaneMdApi_OnRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *pRspQryKData, int errorID,
                                         QString errorMsg, uint nRequestID, bool isLast);
    void slot_EMd_OnFrontConnected(char exchangeID);
    void slot_EMd_OnFrontDisconnected(char exchangeID, int reason);

protected:
    // A counter that rolls into the next trading day while the session runs
    // (past midnight) keeps the session: once its library reports a later
    // day than the login's, the store logs in to it again, and every
    // day-bound figure and list starts afresh as after a login on another
    // day. The kinds' refresh ticks call it; it looks at most once a second
    // and is true when it logged in again.
    bool checkCounterDayRolled();
    qint64 counterDayCheckedMs = 0;

    // The kinds call it when the day's trade query has answered in full.
    void noteTradesQueried()
    {
        bTradesQueriedOnce = true;
        strTradesQueriedDay = strLoginTradingDay;
    }

    // The kind's handling of a lost (false) or new (true) trader and
    // level-1 front; a reconnect the user asks for goes through them.
    virtual void vTDFrontState(bool connected, int reason);
    virtual void vMDFrontState(bool connected, int reason);

    // Stops the timers, releases the wrappers and engines and joins the
    // worker threads: the first steps of the destruction, in its order.
    // Worker and engine threads call the kind's virtual look-ups, so a kind's
    // destructor runs this first, while the object is still whole; the base
    // destructor runs it again and finds nothing left to do.
    void shutdownOwnedParts();

    // Turns the strategy engines' events 50001 to 50004 into signals.
    void customEvent(QEvent *event) override;

    // Lifecycle steps of the constructor.
    void initCommonTimers();
    void initMDMerger();
    void initMDTriggerConditionManager();
    void initLZVA();
    void initEMD();
    void initDorvaneAddress();

    // Takes the next account identifier of the run.
    static int generateID();
    // Dorvane request ids: continue at 1 after passing INT_MAX.
    unsigned int GetNextDorvaneReqID();

    // The answer to a password change: the new password becomes the login
    // password only on success for the change in flight (its request id).
    // The kinds call it from their answer handler.
    void adoptPasswordUpdate(int errorID, int requestID);

    // Guards of the requests: -999 closing, -998 no wrapper, else 0.
    int PreJudgeMiruTdApi();
    int PreJudgeMiruXmdApi();
    int PreJudgeEMdApi(char exchange);
    int ReqInquiryMarketDataMirror(QString securityID, char exchange);
    // Once per trading day: -997 when the day recorded for the query equals
    // the login answer's trading day.
    bool alreadyQueriedToday(const QString &recordedDay);
    // The re-login rule of a trader login answer, for the kinds' handlers:
    // success stops the re-login timer and resets the kind's delay; a refusal
    // with the kind's "already logged in" code (256 stock, 61568 credit and
    // option) after a first success retries after the kind's delay, which
    // grows by 1000 ms up to 30000 ms and is shared by the kind's accounts;
    // any other refusal resets it.
    void applyTDReLoginRule(bool success, int errorID);
    static int getTDReLoginDelay(ApiType type);

    bool ConvertHkConnectSeckeySHtoSZ(const QString &key, QString &out);
    bool ConvertHkConnectSeckeySZtoSH(const QString &key, QString &out);
    QString GetSecTDGroupFlag();
    void ProcessLev1MD(MIRULEV1API::CMIRUMkplMarketDataField *pLev1MarketData);
    void UpdateLast5DaysAvrVolumePerMinute(unsigned int requestID);

    QString kindDataDir(const QString &firstLevel);
    QString accountFolderName() const;

    // ------------------------------------------------------------ 1. identity and login
    int nUserDataID = 0;
    const ApiType eApiType;
    QString strLoginUserID;
    QString strLoginPW;
    QString strNewPW;            // the new password of a change in flight
    int nPasswordUpdateReqID = -1;   // the request id of that change
    int nEnvironmentType = 1;
    QString strDorvaneIP;
    int nDorvanePort = 9002;
    QStringList listMonitorAccount;
    QString strDefaultInvestorID;   // Account lock

    // ------------------------------------------------------------ 2. owned collaborators
    InitProcess *pInitProcess = nullptr;
    RealTimeMoneyCalculator *pMoneyCalculator = nullptr;
    RealTimeAvlPosCalculator *pAvlPosCalculator = nullptr;
    UserTDApi *pTDApi = nullptr;
    UserXMdApi *pXMdApi = nullptr;
    QMap<char, UserEMdApi *> mpEMdApi;
    LZVAApi *pLZVAApi = nullptr;
    MDMerger *pMDMerger = nullptr;
    QThread *pThreadMDMerger = nullptr;
    MDTriggerConditionManager *pMDTrigCondManager = nullptr;
    QThread *pThreadMDTrigCond = nullptr;
    DORVANEMDAPI::DorvaneMDApi *pDorvaneMdApi = nullptr;
    MyDorvaneMDSpi *pDorvaneMdSpi = nullptr;
    IndexCalcManager *pIndexManager = nullptr;
    MYPACEENGINEAPI::PaceEngineApi *pTwapApi = nullptr;
    TwapSpi *pTwapSpi = nullptr;
    MYQUOTAENGINEAPI::QuotaEngineApi *pPovApi = nullptr;
    PovSpi *pPovSpi = nullptr;
    MYCOMBOENGINEAPI::ComboEngineApi *pCompCondApi = nullptr;
    CompCondSpi *pCompCondSpi = nullptr;
    ServiceCompCond *pCompCondService = nullptr;
    QTimer *timerOrderTrade = nullptr;
    QTimer *timerReLoginTD = nullptr;
    QTimer *timerAutoCalculate = nullptr;
    QTimer *timerQryLiveData = nullptr;
    QTimer *timerReLoginLZVA = nullptr;
    QTimer *timerReqQryAllSec = nullptr;

    // ------------------------------------------------------------ 3. strategy services
    QMap<int, ServiceStrategyBase *> mpServiceStgy;

    // ------------------------------------------------------------ 4. locks
    std::recursive_mutex csInsertCancelOrderOrderRef;
    std::recursive_mutex csStgyOrderInfo;
    std::recursive_mutex csStgyOrderStrategyType;
    std::recursive_mutex csStgyDetailedOrderInfo;
    std::recursive_mutex csStgyListStgyOrderInfo;
    std::mutex csLastCancelOrderTime;   // hashLastCancelOrderTime
    mutable QReadWriteLock storeLocks[int(StoreLock::Count)] = {
        QReadWriteLock(QReadWriteLock::Recursive), QReadWriteLock(QReadWriteLock::Recursive),
        QReadWriteLock(QReadWriteLock::Recursive), QReadWriteLock(QReadWriteLock::Recursive),
        QReadWriteLock(QReadWriteLock::Recursive), QReadWriteLock(QReadWriteLock::Recursive)};

    // ------------------------------------------------------------ 5. node lines
    QMap<QString, NodeLineInfoField> mpNodeLineInfo;
    NodeLineInfoField nodeTD;
    NodeLineInfoField nodeMD;
    NodeLineInfoField nodeLZVA;
    NodeLineInfoField nodeEMDSH;
    NodeLineInfoField nodeEMDSZ;

    // ------------------------------------------------------------ 6. state flags
    bool bIsChangeTDAddress = false;
    bool bIsChangeMDAddress = false;
    bool bIsTDConnected = false;
    bool bIsMDConnected = false;
    bool bIsLZVAConnected = false;
    bool bIsTDLoginNow = false;
    bool bIsMDLoginNow = false;
    bool bIsLZVALoginNow = false;
    bool bIsTDLoginOnce = false;
    bool bIsMDLoginOnce = false;
    bool bLZVALoginOnce = false;
    bool bIsInitProcess = false;
    bool bIsNeedInitTD = false;
    bool bQryingAllSecurity = false;
    bool bIsAllSecInfoQryFinishedOnce = false;
    bool bTradesQueriedOnce = false;
    bool bReturnSinceQuery = false;
    bool bNeedQryTradingAccount = false;
    bool bNeedQryPosition = false;
    bool bIsAutoReReqLoginON = false;

    // ------------------------------------------------------------ 7. query bookkeeping
    int nQryTradingAccountInFlight = 0;
    int nQryPositionInFlight = 0;
    QString strLoginTradingDay;
    QString strTradesQueriedDay;   // the login day of the last full trade query
    QString strLoginTime;
    QString strExpireDayTipsTradingDay;
    QString strETFFileQryDay;
    QString strIPONumberQryDay;
    QString strIPOMatchQryDay;
    QString strSecCacheDate;
    QString strSecCacheTime;
    QString strSecCacheGroupFlag;
    // Says which day, time and node group the held security list is of;
    // all empty when it stands for none.
    void setSecCacheStamp(const QString &date = QString(), const QString &time = QString(),
                          const QString &group = QString())
    {
        strSecCacheDate = date;
        strSecCacheTime = time;
        strSecCacheGroupFlag = group;
    }
    QString strAllSecQryDay;
    QString strAllSecQryTime;
    int nAllSecQryReqID = -1;
    int nNeedQryCreditDebt = 0;
    double dPreRepoAmount = 0;
    double dTodayRepoAmount = 0;
    // Per-tick and per-day counters of the kind's handlers and refresh tick.
    int orderEventCount = 0;
    int tradeEventCount = 0;
    int tradingAccountChangeCount = 0;
    int positionChangeCount = 0;
    int orderQueryCount = 0;
    int tradeQueryCount = 0;
    int localRejectCounter = 0;      // decremented before each use as a key
    int orderSeqCounter = 0;         // incremented before each use; never reset
    int rtTradingAccountPushCount = 0;
    int rtPositionPushCount = 0;
    int rtCreditInfoPushCount = 0;
    int creditInfoRequeryCount = 0;
    QHash<QString, int> hashLastCancelOrderTime;   // csLastCancelOrderTime

    // ------------------------------------------------------------ 9. search lists, models, row lists
    MyCompleterSecurityInfoField completerAll;
    MyCompleterSecurityInfoField completerSHSZ;
    MyCompleterSecurityInfoField completerHK;
    MyCompleterSecurityInfoField completerRepo;
    MyCompleterSecurityInfoField completerOeFund;
    MyCompleterSecurityInfoField completerRation;
    MyCompleterSecurityInfoField completerBondConversion;
    MyCompleterSecurityInfoField completerBondPutback;
    MyCompleterSecurityInfoField completerIPO;
    MyCompleterSecurityInfoField completerETFFile;
    MyCompleterSecurityInfoField completerTenderInfo;
    MyStandardTableModel *pModelTodayOrder = nullptr;
    MyStandardTableModel *pModelTodayTrade = nullptr;
    MyStandardTableModel *pModelStgyOrder = nullptr;
    MyStandardTableModel *pModelStgyTrade = nullptr;
    QStringList newOrderKeys;        // to insert at the next tick
    QStringList modifiedOrderKeys;   // to refresh at the next tick
    QSet<QString> queuedOrderKeys;   // already in one of the two lists
    QStringList newTradeKeys;
    QMap<char, QStringList> queriedOrderIds;   // per exchange, by the running order query

    // ------------------------------------------------------------ 10. investors and shareholders
    QSet<QString> stInvestorAll;
    QMap<QString, QMap<char, ShareholderAccountInfo>> mpShareholderAll;
    QMap<char, QString> mpDefaultShareholder;   // Account lock
    QSet<QString> stSelectedShareholderSH;
    QSet<QString> stSelectedShareholderSZ;
    QSet<QString> stSelectedShareholderBJ;

    // ------------------------------------------------------------ 11. strategy order bookkeeping
    QMap<std::string, StrategyType> mpOrderStrategyType;
    QMap<std::string, StrategyOrderField *> mpStrategyOrderInfo;   // owned
    QList<StrategyOrderField *> listStrategyOrderInfo;
    QMap<int, QList<StrategyOrderField *>> mpStrategyFilteredOrderInfo;
    QSet<QString> setStrategyTradeKey;
    QList<StrategyTradeField *> listStrategyTradeInfo;              // owned
    QMap<int, QList<StrategyTradeField *>> mpStrategyFilteredTradeInfo;
    QSet<QString> QSetStgyOrderAll;
    QSet<QString> QSetStgyOrderNew;
    QSet<QString> QSetStgyOrderModified;
    QMap<QString, KEYID> mpOrderKey;
    QHash<QString, QString> IPOInserted;
    QMap<QString, QMap<QString, QVector<CRevocableOrderField>>> RevocableOrders;
    QMap<QString, StockCreditOrderActionField *> StockCreditOrderAction;   // owned

    // ------------------------------------------------------------ 12. per-kind records and maps
    // Spot stock (MIRUSTOCKAPI).
    MIRUSTOCKAPI::CMIRUMkplConnectionInfoField *pStockConnectionInfo = nullptr;
    MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *pStockRspUserLogin = nullptr;        // Account lock
    MIRUSTOCKAPI::CMIRUMkplTradingAccountField *pStockTradingAccount = nullptr;
    MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField *pStockJZFund = nullptr;
    MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField *pStockBankAccountFund = nullptr;
    MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField *pStockImcExchangeRate = nullptr;
    MIRUSTOCKAPI::CMIRUMkplImcParamsField *pStockImcParamsSH = nullptr;   // Shanghai connect, market '9'
    MIRUSTOCKAPI::CMIRUMkplImcParamsField *pStockImcParamsSZ = nullptr;   // Shenzhen connect, market '8'
    StockAutoCalcResult *pStockAutoCalcResult = nullptr;
    StockInvestorTradingFeeMap mpStockInvestorTradingFee;        // Fees lock
    StockTradingFeeMap mpStockTradingFee;                        // Fees lock
    StockRationalInfoMap mpStockRationalInfo;                    // Securities lock
    StockIPOInfoMap mpStockIPOInfo;                              // Securities lock
    StockIPONumberResultMap mpStockIPONumberResult;
    StockIPOMatchNumberResultMap mpStockIPOMatchNumberResult;
    StockPositionMap mpStockPosition;
    StockSecurityMap mpStockSecurityQrying;                      // Securities lock
    StockSecurityMap mpStockSecurity;                            // Securities lock
    StockOrderMap mpStockOrder;
    StockTradeMap mpStockTrade;
    StockTradeSummaryMap mpStockTradeSummary;
    StockBondConversionInfoMap mpStockBondConversionInfo;        // Securities lock
    StockBondPutbackInfoMap mpStockBondPutbackInfo;              // Securities lock
    StockFundTransferDetailMap mpStockFundTransferDetail;
    StockTenderInfoMap mpStockTenderInfo;                        // Securities lock
    StockPreRepoMap mpStockPreRepo;
    HKPriceTickMap mpHKPriceTick;                                // PriceTicks lock
    StockETFFileMap mpStockETFFile;
    StockETFBasketMap mpStockETFBasket;
    Lev1PHMarketDataMap mpStockLev1MDPH;                         // Quotes lock
    QVector<LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *> vecStockHistoryOrder;
    QVector<LZVALUEADDPROAPI::CLZVDHistoryTradeEXField *> vecStockHistoryTrade;
    QVector<LZVALUEADDPROAPI::CLZVDHistoryDeliveryField *> vecStockHistoryDelivery;
    QVector<LZVALUEADDPROAPI::CLZVDHistoryCapitalField *> vecStockHistoryCapital;
    QVector<LZVALUEADDPROAPI::CLZVDHistoryFundDetailField *> vecStockHistoryFundDetail;
    QVector<LZVALUEADDPROAPI::CLZVDHistoryHoldField *> vecStockHistoryHold;
    QVector<LZVALUEADDPROAPI::CLZVDHisShareProfitField *> vecStockHisShareProfit;
    // Credit (MIRUCREDITAPI).
    MIRUCREDITAPI::CMIRUMkplConnectionInfoField *pCreditConnectionInfo = nullptr;
    MIRUCREDITAPI::CMIRUMkplRspUserLoginField *pCreditRspUserLogin = nullptr;      // Account lock
    MIRUCREDITAPI::CMIRUMkplTradingAccountField *pCreditTradingAccount = nullptr;
    MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField *pCreditJZFund = nullptr;
    MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField *pCreditBankAccountFund = nullptr;
    CreditAutoCalcResult *pCreditAutoCalcResult = nullptr;
    MIRUCREDITAPI::CMIRUMkplInvestorField *pCreditInvestor = nullptr;
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *pCreditInvestorCreditInfo = nullptr;
    MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField *pCreditRealTimeInvestorCreditInfo = nullptr;
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *pCreditInterestRate = nullptr;
    CreditInvestorTradingFeeMap mpCreditInvestorTradingFee;      // Fees lock
    CreditTradingFeeMap mpCreditTradingFee;                      // Fees lock
    CreditRationalInfoMap mpCreditRationalInfo;                  // Securities lock
    CreditIPOInfoMap mpCreditIPOInfo;                            // Securities lock
    CreditIPONumberResultMap mpCreditIPONumberResult;
    CreditIPOMatchNumberResultMap mpCreditIPOMatchNumberResult;
    CreditPositionMap mpCreditPosition;
    CreditSecurityMap mpCreditSecurityQrying;                    // Securities lock
    CreditSecurityMap mpCreditSecurity;                          // Securities lock
    CreditOrderMap mpCreditOrder;
    CreditTradeMap mpCreditTrade;
    CreditTradeSummaryMap mpCreditTradeSummary;
    CreditBondConversionInfoMap mpCreditBondConversionInfo;      // Securities lock
    CreditBondPutbackInfoMap mpCreditBondPutbackInfo;            // Securities lock
    CreditFundTransferDetailMap mpCreditFundTransferDetail;
    CreditBrokerSecurityMap mpCreditBrokerSecurity;
    QSet<QString> stCBSCollateral;
    QSet<QString> stCBSCreditBuy;
    QSet<QString> stCBSCreditSell;
    CreditTransferDetailMap mpCreditCreditTransferDetail;
    CreditDebtMap mpCreditDebt;
    CreditFundQuotaMap mpCreditFundQuota;
    CreditPositionQuotaMap mpCreditPositionQuota;
    CreditStockPositionMap mpCreditStockPosition;
    // Ordinary-holdings inquiries under way, by request id: the security
    // asked for (empty for all) and its exchange, and the holdings the answer
    // has named so far. The answer names every holding it covers: one it
    // leaves out is held no more (moved to the credit account, say).
    struct StockInquiryScope
    {
        QString securityID;
        char exchange = 0;
        QSet<QString> named;
    };
    QMap<int, StockInquiryScope> stockInquiries;
    QSet<QString> stLZVAInvestorNode;      // value-added investor node ids
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField *> vecCreditHistoryOrder;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField *> vecCreditHistoryTrade;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField *> vecCreditHistoryDelivery;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField *> vecCreditHistoryCapital;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField *> vecCreditHistoryFundDetail;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField *> vecCreditHistoryHold;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField *> vecCreditHisShareProfit;
    QVector<LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *> vecHistoryCreditDebtInfo;
    // Stock option (MIRUSPAPI).
    MIRUSPAPI::CMIRUMkplSPConnectionInfoField *pSOConnectionInfo = nullptr;
    MIRUSPAPI::CMIRUMkplSPRspUserLoginField *pSORspUserLogin = nullptr;            // Account lock
    MIRUSPAPI::CMIRUMkplSPTradingAccountField *pSOTradingAccount = nullptr;
    MIRUSPAPI::CMIRUMkplSPRspInquiryJZFundField *pSOJZFund = nullptr;
    MIRUSPAPI::CMIRUMkplSPRspInquiryBankAccountFundField *pSOBankAccountFund = nullptr;
    SOptionAutoCalcResult *pSOAutoCalcResult = nullptr;
    SOptionSecurityMap mpSOSecurity;                             // Securities lock
    SOptionPositionMap mpSOPosition;
    SOptionPositionMap mpSOPositionNet;
    QHash<QString, int> mpSOCoverShares;
    SOptionOrderMap mpSOOrder;
    SOptionTradeMap mpSOTrade;
    SOptionTradeSummaryMap mpSOTradeSummary;
    SOptionFundTransferDetailMap mpSOFundTransferDetail;
    // Every kind.
    QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> mpLev1MarketData;        // Quotes lock
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> mpSimpMarketData; // Quotes lock
    QMap<QString, MIRULEV1API::CMIRUMkplIOPVField *> mpLev1IOPV;                    // Quotes lock
    QMap<int, int> ipoQuotaMap;   // 1 Shanghai main board, 2 STAR market, 3 Shenzhen

    // ------------------------------------------------------------ 13. value-added and market-data caches
    QMap<QString, LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *> mpFundsFlowMD;   // owned
    QMap<QString, QMap<QString, LZVALUEADDPROAPI::CLZVDDividendDataField *>> mpDividendData;   // owned
    QMap<QString, double> mpFloatShare;
    QMap<QString, QMap<QString, LZVALUEADDPROAPI::CLZVDHKshareEventField *>> mpHKShareEvent;   // owned
    QMap<QString, QMap<QString, double>> mpDailyVolume;
    QMap<QString, double> mpQrrHistoryAvrVolume;
    QMap<int, QString> mpEquityReqIDKey;
    QMap<unsigned int, QString> mpKDataReqIDKey;
    QSet<QString> stDorvaneSubscribed;   // keys the store subscribed at the Dorvane service
    QVector<LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *> vecLZVALoginRecord;   // owned
    QSet<QString> stLZVAInvestor;
    QSet<QString> stHWLevelSecurities;

    // ------------------------------------------------------------ 14. subscription books
    QMap<QString, int> slLev1MD;
    QMap<QString, int> slLev1MDHK;
    QSet<QString> stLev1MDSubscribed;
    QSet<QString> stLev1MDReceived;
    // Keys whose full subscription the platform let go: a quote of one that
    // arrives afterwards was sent before, and nothing follows it.
    QSet<QString> stLev1MDReleased;
    QSet<QString> stLev1PosKeys;
    QSet<QString> stLev1PosHK;
    QSet<QString> stLev1SimpSubscribed;
    QMap<QString, int> slLev1IOPV;
    QSet<QString> stLev1IOPVSubscribed;
    QMap<QString, int> slEMD;
    QSet<QString> stEMDSubscribed;

    // ------------------------------------------------------------ 8. counters
    std::atomic<int> nReqID{0};
    std::atomic<int> nOrderRef{0};
    std::atomic<int> nStgyLocalOrderID{0};
    std::atomic<int> nStgyLocalTradeID{0};
    std::atomic<int> nDorvaneReqID{0};

    // After a level-1 login: every held, watched and IOPV key is subscribed
    // again on the new session.
    void renewLev1Subscriptions();

private:
    friend struct UserDataParts;
    friend class UserDataManager;   // stops a store's workers before deleting it
    // The strategy order and trade records and their indexes.
    void freeStrategyRecords();
    void releaseOwnedRecords();
    // Writes the task file of the engine of the kind, as a desk file of the
    // program folder (with the state columns, and the day's runs when asked)
    // or where the user chose; false without that engine.
    bool writeStgyTasks(StrategyType type, const QString &path, bool programFile, bool withRuns, QString *error);
    // The same for the baskets (all of them for an id of 0 or less).
    bool writeBaskets(int basketID, const QString &path, bool programFile, QString *error);
};

} // namespace LOZ_SC_Space

LAN_DECLARE_METATYPE(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField>)
LAN_DECLARE_METATYPE(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>)
LAN_DECLARE_METATYPE(LOZ_SC_Space::StrategyType)
