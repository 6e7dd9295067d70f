#pragma once
// The account store of a margin (credit) account. It builds the credit
// trader wrapper with its callback adapter, the level-1 wrapper and the
// post-login query chain, connects every platform callback to a handler of
// its own, files the answers in the credit set of the base's containers and
// announces changes through the base's signals. Panels, services and engines
// read it through UserData's virtual operations.
//
// Threads: the store lives on the GUI thread and every handler runs there
// (the adapters' signals arrive queued). The look-ups that engine and worker
// threads call take the store's read locks (UserData.h); the handlers take
// the write lock of a family around every change of it. vOrderInsertOK may
// be called on a worker thread and moves its work to the GUI thread.
//
// Rows handed to the table models are pointers into the order map (the
// CreditOrderField values), the trade map (its shared pointers) and the
// strategy record lists; the maps are never copied, so the rows keep their
// addresses until clearTDdata resets the models with them.

#include "account/SecInfoCache.h"
#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "common/LancoreExport.h"

#include "LZValueAddProApi.h"
#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace LOZ_SC_Space {

class KplCreditUserTDSpi;
template <class T>
class myTableModel;

class LANCORE_EXPORT KplCreditUserData : public UserData
{
    Q_OBJECT
public:
    KplCreditUserData();
    ~KplCreditUserData() override;

    // Makes UserDataManager::createUserData build this store for ApiType 2.
    // Done once when the library loads; callable again (tests).
    static void registerStore();

    // The delays of the automatic trader re-login after a refusal with
    // 61568, one for all credit accounts of the process (ms).
    static int reloginDelayMs();
    // What a refresh tick with `events` order events in an interval of
    // `intervalMs` sets as the next interval (ms).
    static int nextOrderTradeInterval(int events, int intervalMs);

    // ---------------------------------------------------------------- virtual operations
    void initPostConstructor() override;
    void vReserved12() override;
    void vReqQryLZVAInvestor() override;
    void vInitDorvaneMd() override;
    bool vReadSecInfoDatFile(int &count) override;
    bool vReadSecInfoTxtFile(int &count) override;
    bool vReadBrokerCreditSecurityFile(int &count) override;
    bool JudgeAndReq() override;
    bool vJudgeAndReqBrokerCreditSecurity() override;
    void vUpdateCompleterModels() override;
    void clearTDdata(bool isSameTradingDay) override;
    void vReserved22() override;
    void vInitStrategyApis() override;
    void vReleaseStrategyApis() override;
    QString vTranslate2SecurityName(QString key) override;
    bool vIsHKConnectSecurity(QString key) override;
    bool vIsMVSecurity(QString key) override;
    char vMarketID2ExchangeID(char market) override;
    int vTranslate2Digits(QString key) override;
    int vGetVolumeMultiple(QString key) override;
    double vGetNewestPriceLev1(QString key) override;
    double vGetNewestPriceSimp(QString key) override;
    double vGetPreClosePrice(QString key) override;
    QString vGetMDTimeText(QString key) override;
    int vCalcValidPriceRange(QString key, double &lower, double &upper, bool forceContinuous) override;
    bool vGetMySecurityInfo(QString key, MySecurityInfo &info) override;
    bool vGetRationalInfo(QString key, MySecurityInfo &info) override;
    bool vGetBondConversionInfo(QString key, MySecurityInfo &info) override;
    bool vGetBondPutbackInfo(QString key, MySecurityInfo &info) override;
    bool vGetIPOInfo(QString key, MyPurRedSecInfo &info) override;
    bool vGetSecurityBriefInfo(QString key, MyPurRedSecInfo &info) override;
    bool vGetTenderInfo(QString key, MyPurRedSecInfo &info) override;
    bool vGetInvestorTradingFee(MyInvestorTradingFeeQry &qry) override;
    bool vGetTradingFee(MyTradingFeeQry &qry) override;
    char vGetExchangeIDSH() override;
    char vGetExchangeIDSZ() override;
    char vGetExchangeIDBJ() override;
    char vGetExchangeIDHK() override;
    int vGetFrontID() override;
    int vGetSessionID() override;
    QString vGetTerminalInfo() override;
    QString vGetOuterIPAddress() override;
    void *vGetConnectionInfo() override;
    void *vGetRspUserLogin() override;
    OrderFlowLimits vGetOrderFlowLimits() override;
    QString vGetTradingDay() override;
    void *vGetTradingAccount() override;
    double vGetUsefulMoney() override;
    // The available money plus the not yet delivered money that the
    // value-added funds answer fills in.
    double vGetUsefulMoneyTotal() override;
    double vGetFetchLimit() override;
    int vGetAvailablePositionByKey(QString positionKey) override;
    int vGetAvailablePosition(const char *securityID, char exchange) override;
    void *vGetJZFund() override;
    void *vGetBankAccountFund() override;
    QString vGetFundAccountID() override;
    void *vGetImcExchangeRate() override;
    void *vGetInvestorTradingFeeMap() override;
    void *vGetTradingFeeMap() override;
    void *vGetRationalInfoMap() override;
    void *vGetIPOInfoMap() override;
    void *vGetIPONumberResultMap() override;
    void *vGetIPOMatchNumberResultMap() override;
    void *vGetPositionMap() override;
    void *vGetSecurityMapQrying() override;
    void *vGetSecurityMap() override;
    void *vGetOrderMap() override;
    void *vGetTradeMap() override;
    void *vGetBondConversionInfoMap() override;
    void *vGetBondPutbackInfoMap() override;
    void *vGetFundTransferDetailMap() override;
    void *getHistoryOrderInfo() override;
    void *getHistoryTradeInfo() override;
    void *getHistoryDeliveryInfo() override;
    void *getHistoryCapitalInfo() override;
    void *getHistoryFundDetailInfo() override;
    void *getHistoryHoldInfo() override;
    void *getHisShareProfitInfo() override;
    QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &vGetLev1MarketDataMap() override;
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &vGetSimpMarketDataMap() override;
    void *vGetTradeSummaryMap() override;
    void *vGetAutoCalcResult() override;
    // Reserves money and position for an order this terminal sent; on any
    // thread, the work itself runs on the GUI thread.
    void vOrderInsertOK(void *order, const int &requestID) override;
    ServiceCompCond *vCreateCompCondService() override;
    void vAutoCalculate() override;

    // Table models that show the position map's rows by pointer: a row
    // that the store removes leaves them first.
    void attachPositionModel(myTableModel<CreditPositionField *> *model);
    void detachPositionModel(myTableModel<CreditPositionField *> *model);

    // The credit financing fund quotas (quota id -> owned record).
    CreditFundQuotaMap &getCreditFundQuota() { return mpCreditFundQuota; }
    // Node ids of the value-added investor answers.
    QSet<QString> &getLZVANodeSet() { return stLZVAInvestorNode; }

    // ---------------------------------------------------------------- handlers
    // Connected to the adapters' signals; they run on the GUI thread and own
    // the record copies they receive.

    // Connection and login.
    void slot_TDFront_ConnectState(bool connected, int reason);
    void slot_RspGetConnectionInfo(MIRUCREDITAPI::CMIRUMkplConnectionInfoField *pConnectionInfo,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspTDUserLogin(MIRUCREDITAPI::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                             QString msg);
    void slot_MDFront_ConnectState(bool connected, int reason);
    void slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                             QString msg);
    void slot_RspQryInvestor(MIRUCREDITAPI::CMIRUMkplInvestorField *pInvestor,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryShareholderAccount(MIRUCREDITAPI::CMIRUMkplShareholderAccountField *pShareholder,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspUserPasswordUpdate(MIRUCREDITAPI::CMIRUMkplUserPasswordUpdateField *pPasswordUpdate,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);

    // Orders and trades.
    void slot_RspOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pInputOrder,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_ErrRtnOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pInputOrder,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RtnOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder, bool isQry);
    void slot_RspQryOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast);
    void slot_RtnTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade, bool isQry);
    void slot_RspQryTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast);
    void slot_RspQryCondOrder(MIRUCREDITAPI::CMIRUMkplConditionOrderField *pCondOrder,
                              MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspInquiryMaxOrderVolume(MIRUCREDITAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pMaxVolume,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pIOPV);

    // Funds, positions and fees.
    void slot_RspQryTradingAccount(MIRUCREDITAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryPosition(MIRUCREDITAPI::CMIRUMkplPositionField *pPosition,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryInvestorTradingFee(MIRUCREDITAPI::CMIRUMkplInvestorTradingFeeField *pFee,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryTradingFee(MIRUCREDITAPI::CMIRUMkplTradingFeeField *pFee,
                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspInquiryJZFund(MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField *pJZFund,
                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspInquiryBankAccountFund(MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField *pBankFund,
                                        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspQryFundTransferDetail(MIRUCREDITAPI::CMIRUMkplFundTransferDetailField *pDetail,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspTransferFund(MIRUCREDITAPI::CMIRUMkplInputTransferFundField *pInputTransfer,
                              MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspInquiryStockPosition(MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField *pStockPosition,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_LZVA_RtnCreditTradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *pTradingAccount);
    void slot_LZVA_RtnCreditPosition(LZVALUEADDPROAPI::CLZVDCreditPositionField *pPosition);

    // Margin records.
    void slot_RtnTransferFund(MIRUCREDITAPI::CMIRUMkplTransferFundField *pTransfer);
    void slot_RspQryInvestorCreditInfo(MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *pInfo,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryInvestorRealTimeCreditInfo(MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField *pInfo,
                                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsLast);
    void slot_RspQryInvestorCreditInterestRate(MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *pRate,
                                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsLast);
    void slot_RspQryCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pTransfer,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspCreditTransfer(MIRUCREDITAPI::CMIRUMkplInputCreditTransferField *pInputTransfer,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RtnCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pTransfer, bool isQry);
    void slot_RspCancelCreditTransfer(MIRUCREDITAPI::CMIRUMkplInputCancelCreditTransferField *pInputCancel,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspQryCreditDebt(MIRUCREDITAPI::CMIRUMkplCreditDebtField *pDebt,
                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryCreditFundQuota(MIRUCREDITAPI::CMIRUMkplCreditFundQuotaField *pQuota,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryCreditPositionQuota(MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField *pQuota,
                                        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsLast);
    void slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(
        LZVALUEADDPROAPI::CLZVDCreditInvestorRealTimeCreditInfoField *pInfo);

    // Reference data and quotes.
    void slot_RspQryRationalInfo(MIRUCREDITAPI::CMIRUMkplRationalInfoField *pRational,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPOInfo(MIRUCREDITAPI::CMIRUMkplIPOInfoField *pIPOInfo,
                            MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPOQuota(MIRUCREDITAPI::CMIRUMkplIPOQuotaField *pIPOQuota,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPONumberResult(MIRUCREDITAPI::CMIRUMkplIPONumberResultField *pResult,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPOMatchNumberResult(MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField *pResult,
                                         MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsLast);
    void slot_RspQryBondConversionInfo(MIRUCREDITAPI::CMIRUMkplBondConversionInfoField *pInfo,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryBondPutbackInfo(MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField *pInfo,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pMarketData);
    void slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pMarketData);

    // Security lists.
    void slot_RspQrySecurity(MIRUCREDITAPI::CMIRUMkplSecurityField *pSecurity,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryBrokerCreditSecurity(MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField *pField,
                                         MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsLast);

    // Value-added answers.
    void slot_LZVA_RspCreditInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField *pRecord,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                  bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspCreditInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField *pRecord,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                  bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryCreditHistoryDelivery(LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField *pRecord,
                                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                   bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryCreditHistoryCapital(LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField *pRecord,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                  bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryCreditHistoryFundDetail(LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField *pRecord,
                                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                     bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryCreditHistoryHold(LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField *pRecord,
                                               LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspQryCreditHisShareProfit(LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField *pRecord,
                                              LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                              bool bIsLast);
    void slot_LZVA_RspQryCreditHistoryDebtInfo(LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *pRecord,
                                               LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspCreditQryVATradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *pRecord,
                                                LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                bool bIsLast);
    void slot_LZVA_RspQryInvestorCredit(LZVALUEADDPROAPI::CLZVDCreditInvestorField *pRecord,
                                        LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_LZVA_RspQryCreditOrderAction(LZVALUEADDPROAPI::CLZVDCreditCancelOrderField *pRecord,
                                           LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                           bool bIsLast);

    // ---------------------------------------------------------------- the refresh tick's steps
    void rebuildRevocableOrders();
    void flushTodayOrders();
    void flushStrategyOrders();
    void flushTodayTrades();
    void flushStrategyTrades();
    // The money a buy or sell order of this terminal is expected to take
    // (fees, the amount of a buy and 0.1); false when it cannot be told:
    // another direction, unknown security, no price.
    bool localOrderReservation(const MIRUCREDITAPI::CMIRUMkplInputOrderField &order, double &money);
    // Gives the orders of today's order query one sequence in insert-time
    // order, ahead of every order that arrives later.
    void renumberQueriedOrders();

    // The two logins a reconnect sends 300 ms later.
    void deferredLev1Login();
    void deferredTDLogin();

public slots:
    void vslot_timeoutOrderTrade() override;
    void vslot_timeoutAutoCalculate() override;
    void vslot_timeoutQryLiveData() override;
    void vslot_timeoutReqQryAllSec() override;

protected:
    // Wires the adapters' signals to the handlers above, in the order of
    // the level-1, trader and value-added adapters.
    void connectCallbacks();
    void connectTraderCallbacks();
    // Files an order record (live or replayed by the order query) under its
    // exchange order id; the record is adopted or freed.
    void fileOrderReturn(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder, bool isQry);
    // Reserves for one locally sent order, on the GUI thread.
    void reserveForLocalOrder(const MIRUCREDITAPI::CMIRUMkplInputOrderField &order);

    // Trading day and node group of the broker credit security list.
    QString brokerSecCacheDate;
    QString brokerSecCacheGroup;
    bool isQryingBrokerSecurity = false;
    // Exchange passes of the running full security query already finished,
    // and the records received in the current pass.
    int secInfoQryPass = 0;
    int secInfoQryCount = 0;
    // The security cache writers: each runs on a thread of its own over
    // copies taken on the GUI thread; the store joins them before it goes.
    struct SecInfoSnapshot
    {
        QString path, txtPath;
        secinfocache::Header header;
        std::vector<secinfocache::PlatformRecord> records;
    };
    struct BrokerSnapshot
    {
        QString path;
        QString header;   // date|group
        QVector<MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField> records;
    };
    SecInfoSnapshot secInfoSnapshot();
    static void writeSecInfoFiles(const SecInfoSnapshot &s);
    static void writeSecInfoDatFile(const SecInfoSnapshot &s);
    static void writeSecInfoTxtFile(const SecInfoSnapshot &s);
    static void writeBrokerCreditSecurityFile(const BrokerSnapshot &s);
    void startSecInfoFileWriter();
    // Files security records read from a cache into the active map.
    void storeSecInfoRecords(const std::vector<secinfocache::PlatformRecord> &records);
    void startBrokerFileWriter();
    void joinCacheWriters();
    int brokerSecRecordCount = 0;
    int brokerSecRequestID = -1;

    // The search lists of the reference data, rebuilt from their maps.
    void updateCompleterModelBondConversion();
    void updateCompleterModelBondPutback();
    void updateCompleterModelIPO();
    void updateCompleterModelRation();
    template <class Map, class Record, class Touch, class Finish>
    void fileReference(Map &map, Record *record, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, bool bIsLast,
                       const char *handler, const char *errorPrefix, const char *completion, const QString &key,
                       bool securitiesLock, Touch touch, Finish finish);

    // Removes a position row, telling the models first.
    void erasePosition(const QString &positionKey);
    // Pushes name their investor and shareholder: only this account's own
    // are filed (a null shareholder is not checked).
    bool isOwnInvestorAndShareholder(const QString &investor, const QString &shareholder);
    // Copies a value-added funds record into the trading account when it is
    // the account's own (with the premiums and short-sale money of a push);
    // false otherwise.
    bool copyValueAddedFunds(const LZVALUEADDPROAPI::CLZVDCreditTradingAccountField &p, bool withShortSale = false);

protected:
    void vTDFrontState(bool connected, int reason) override;
    void vMDFrontState(bool connected, int reason) override;

private:
    // One position row's values from its record and the newest price; false
    // for a security that does not count towards market value. A row whose
    // record changes is valued at once, so its volume and value agree.
    bool valuePosition(CreditPositionField &row, double *value = nullptr, double *profit = nullptr);

    struct CacheWriter
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void startWriter(std::function<void()> body);
    void reapFinishedWriters();
    std::vector<CacheWriter> cacheWriters;

    QList<QPointer<QAbstractItemModel>> positionModels;
    // The stored login answer holds a real answer (it exists zero-filled
    // from construction); Account lock.
    bool hasLoginAnswer = false;
    // Orders (front, session, reference) whose live return has arrived: a
    // reservation that reaches the GUI thread after them is not made.
    QSet<QString> returnedOrderKeys;

public:
    // How long an accepted collateral transfer's answer waits for the return
    // that carries the counter's number (ms); replaceable for tests.
    static int transferNumberWaitMs;

private:
    // Accepted transfers whose answer waits for the counter's number, by the
    // request's order reference. The answer names the number of the return;
    // without a return in time it goes out without one.
    struct PendingTransferAnswer
    {
        QString key;
        QString msg;
        int requestID = -1;
    };
    QMap<int, PendingTransferAnswer> pendingTransferAnswers;
    // The counter's number of this session's transfer of the order
    // reference, empty when no return of it is in.
    QString ownTransferNumber(int orderRef);
    void answerPendingTransfer(int orderRef, const QString &orderSysID);
};

} // namespace LOZ_SC_Space
