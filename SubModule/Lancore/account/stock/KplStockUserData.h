#pragma once
// The account store of a spot-stock account (ApiType 1). It binds the stock
// trader wrapper and the level-1 wrapper, files the platform's answers and
// pushes in the stock containers of UserData, keeps today's orders, trades
// and positions for the table models, values the account, and answers the
// look-ups that panels and engines make. GUI thread, but for the look-ups
// the UserData header names as safe from other threads.

#include "account/UserData.h"

#include <QPointer>

class QAbstractItemModel;
class QThread;

namespace LOZ_SC_Space {

class HKClosedMarketProcess;
template <class T>
class myTableModel;

class LANCORE_EXPORT KplStockUserData : public UserData
{
    Q_OBJECT
public:
    KplStockUserData();
    ~KplStockUserData() override;

    // ------------------------------------------------------------ virtual operations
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
    double calcHKPriceTick(QString key, double price, bool upward) override;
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
    char vGetExchangeIDSH() override { return '1'; }
    char vGetExchangeIDSZ() override { return '2'; }
    char vGetExchangeIDBJ() override { return '4'; }
    char vGetExchangeIDHK() override { return '3'; }
    int vGetFrontID() override;
    int vGetSessionID() override;
    QString vGetTerminalInfo() override;
    QString vGetOuterIPAddress() override;
    void *vGetConnectionInfo() override { return pStockConnectionInfo; }
    void *vGetRspUserLogin() override { return pStockRspUserLogin; }
    OrderFlowLimits vGetOrderFlowLimits() override;
    QString vGetTradingDay() override;
    void *vGetTradingAccount() override { return pStockTradingAccount; }
    double vGetUsefulMoney() override;
    double vGetUsefulMoneyTotal() override;
    double vGetFetchLimit() override;
    int vGetAvailablePositionByKey(QString positionKey) override;
    int vGetAvailablePosition(const char *securityID, char exchange) override;
    void *vGetJZFund() override { return pStockJZFund; }
    void *vGetBankAccountFund() override { return pStockBankAccountFund; }
    QString vGetFundAccountID() override;
    void *vGetImcExchangeRate() override { return pStockImcExchangeRate; }
    void *vGetInvestorTradingFeeMap() override { return &mpStockInvestorTradingFee; }
    void *vGetTradingFeeMap() override { return &mpStockTradingFee; }
    void *vGetRationalInfoMap() override { return &mpStockRationalInfo; }
    void *vGetIPOInfoMap() override { return &mpStockIPOInfo; }
    void *vGetIPONumberResultMap() override { return &mpStockIPONumberResult; }
    void *vGetIPOMatchNumberResultMap() override { return &mpStockIPOMatchNumberResult; }
    void *vGetPositionMap() override { return &mpStockPosition; }
    void *vGetSecurityMapQrying() override { return &mpStockSecurityQrying; }
    void *vGetSecurityMap() override { return &mpStockSecurity; }
    void *vGetOrderMap() override { return &mpStockOrder; }
    void *vGetTradeMap() override { return &mpStockTrade; }
    void *vGetBondConversionInfoMap() override { return &mpStockBondConversionInfo; }
    void *vGetBondPutbackInfoMap() override { return &mpStockBondPutbackInfo; }
    void *vGetFundTransferDetailMap() override { return &mpStockFundTransferDetail; }
    void *getHistoryOrderInfo() override { return &vecStockHistoryOrder; }
    void *getHistoryTradeInfo() override { return &vecStockHistoryTrade; }
    void *getHistoryDeliveryInfo() override { return &vecStockHistoryDelivery; }
    void *getHistoryCapitalInfo() override { return &vecStockHistoryCapital; }
    void *getHistoryFundDetailInfo() override { return &vecStockHistoryFundDetail; }
    void *getHistoryHoldInfo() override { return &vecStockHistoryHold; }
    void *getHisShareProfitInfo() override { return &vecStockHisShareProfit; }
    QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &vGetLev1MarketDataMap() override
    {
        return mpLev1MarketData;
    }
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &vGetSimpMarketDataMap() override
    {
        return mpSimpMarketData;
    }
    void *vGetTradeSummaryMap() override { return &mpStockTradeSummary; }
    void *vGetAutoCalcResult() override { return pStockAutoCalcResult; }
    void vOrderInsertOK(void *order, const int &requestID) override;
    ServiceCompCond *vCreateCompCondService() override;
    void vAutoCalculate() override;

public slots:
    void vslot_timeoutOrderTrade() override;
    void vslot_timeoutAutoCalculate() override;
    void vslot_timeoutQryLiveData() override;
    void vslot_timeoutReqQryAllSec() override;

public:
    // ------------------------------------------------------------ table flushes (the refresh tick)
    void updateTodayOrderModel();
    void updateTodayTradeModel();
    void updateStgyOrderModel();
    void updateStgyTradeModel();
    void updateRevocableOrders();
    // Numbers the orders of the finished order query in insert order.
    void renumberTodayOrders();

    // ------------------------------------------------------------ position models
    // A table model whose rows point at this store's position rows. The
    // store drops a row from every attached model before it frees the row.
    void attachPositionModel(myTableModel<StockPositionField *> *model);
    void detachPositionModel(myTableModel<StockPositionField *> *model);

    // ------------------------------------------------------------ reference data
    // The search lists rebuilt after the last answer of a reference query.
    enum class ReferenceList { BondConversion, BondPutback, ETFFile, IPO, RightsIssue, TenderOffer };
    void rebuildReferenceSearchList(ReferenceList list);
    // Recomputes the amount of the unexpired reverse repos (getPreRepoAmount).
    void recalcPreRepoAmount();

    // The trader re-login delay shared by every spot-stock account.
    static int reLoginDelayMs();

    HKClosedMarketProcess *getHKClosedMarketProcess() const { return pHKClosedMarketProcess; }

    // Waits until the security cache files of the last full query are written.
    void joinSecurityCacheWriter();

public slots:
    // ------------------------------------------------------------ trader connection and login
    void slot_TDFront_ConnectState(bool is_connected, int nReason);
    void slot_RspGetConnectionInfo(MIRUSTOCKAPI::CMIRUMkplConnectionInfoField *pConnectionInfo,
                                   MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspTDUserLogin(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                             QString msg);

    // ------------------------------------------------------------ orders and trades
    void slot_RspOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pInputOrder,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_ErrRtnOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pInputOrder,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo);
    void slot_RtnOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pOrder, bool is_qry);
    void slot_RtnTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade, bool is_qry);
    void slot_RspQryOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pOrder, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast);
    void slot_RspQryTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast);
    void slot_RspQryCondOrder(MIRUSTOCKAPI::CMIRUMkplConditionOrderField *pCondOrder,
                              MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RtnTransferFund(MIRUSTOCKAPI::CMIRUMkplTransferFundField *pTransferFund);
    // A refused cancel: the answer and the error return.
    void slot_RspOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_ErrRtnOrderAction(MIRUSTOCKAPI::CMIRUMkplOrderActionField *pOrderAction,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo);

    // ------------------------------------------------------------ funds and positions
    void slot_RspQryTradingAccount(MIRUSTOCKAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                   MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryPosition(MIRUSTOCKAPI::CMIRUMkplPositionField *pPosition,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspInquiryBankAccountFund(MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField *pRecord,
                                        MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspInquiryJZFund(MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField *pRecord,
                               MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspInquiryMaxOrderVolume(MIRUSTOCKAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pRecord,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspTransferFund(MIRUSTOCKAPI::CMIRUMkplInputTransferFundField *pRecord,
                              MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void slot_RspQryFundTransferDetail(MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField *pRecord,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspUserPasswordUpdate(MIRUSTOCKAPI::CMIRUMkplUserPasswordUpdateField *pRecord,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);

    // ------------------------------------------------------------ reference data
    void slot_RspQryShareholderAccount(MIRUSTOCKAPI::CMIRUMkplShareholderAccountField *pRecord,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryInvestorTradingFee(MIRUSTOCKAPI::CMIRUMkplInvestorTradingFeeField *pRecord,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryTradingFee(MIRUSTOCKAPI::CMIRUMkplTradingFeeField *pRecord,
                               MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryRationalInfo(MIRUSTOCKAPI::CMIRUMkplRationalInfoField *pRecord,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPOInfo(MIRUSTOCKAPI::CMIRUMkplIPOInfoField *pRecord, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                            int nRequestID, bool bIsLast);
    void slot_RspQryIPOQuota(MIRUSTOCKAPI::CMIRUMkplIPOQuotaField *pRecord,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPONumberResult(MIRUSTOCKAPI::CMIRUMkplIPONumberResultField *pRecord,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryIPOMatchNumberResult(MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField *pRecord,
                                         MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryBondConversionInfo(MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *pRecord,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryBondPutbackInfo(MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField *pRecord,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryETFFile(MIRUSTOCKAPI::CMIRUMkplETFFileField *pRecord, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                            int nRequestID, bool bIsLast);
    void slot_RspQryETFBasket(MIRUSTOCKAPI::CMIRUMkplETFBasketField *pRecord,
                              MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryTenderInfo(MIRUSTOCKAPI::CMIRUMkplTenderInfoField *pRecord,
                               MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryPrematurityRepoOrder(MIRUSTOCKAPI::CMIRUMkplPrematurityRepoOrderField *pRecord,
                                         MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);

    // ------------------------------------------------------------ security master data and Hong Kong connect
    void slot_RspQrySecurity(MIRUSTOCKAPI::CMIRUMkplSecurityField *pRecord,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryImcParams(MIRUSTOCKAPI::CMIRUMkplImcParamsField *pRecord,
                              MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryImcExchangeRate(MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField *pRecord,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_RspQryHKPriceTickInfo(MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *pRecord,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);

    // ------------------------------------------------------------ level-1 market data
    void slot_MDFront_ConnectState(bool is_connected, int nReason);
    void slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                             QString msg);
    void slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pRecord);
    void slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pRecord);
    void slot_RtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pRecord);

    // ------------------------------------------------------------ value-added answers and pushes
    void slot_LZVA_RspStockInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *pRecord,
                                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                 bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspStockInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDHistoryTradeEXField *pRecord,
                                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                 bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryHistoryDelivery(LZVALUEADDPROAPI::CLZVDHistoryDeliveryField *pRecord,
                                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                             bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryHistoryCapital(LZVALUEADDPROAPI::CLZVDHistoryCapitalField *pRecord,
                                            LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryHistoryFundDetail(LZVALUEADDPROAPI::CLZVDHistoryFundDetailField *pRecord,
                                               LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryHistoryHold(LZVALUEADDPROAPI::CLZVDHistoryHoldField *pRecord,
                                         LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RspInquiryHisShareProfit(LZVALUEADDPROAPI::CLZVDHisShareProfitField *pRecord,
                                            LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsPageLast, bool bIsTotalLast);
    void slot_LZVA_RtnStockTradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pRecord);
    void slot_LZVA_RtnStockPosition(LZVALUEADDPROAPI::CLZVDPositionField *pRecord);
    void slot_LZVA_RspStockQryVATradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pRecord,
                                               LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsLast);
    void slot_LZVA_RspQryInvestorStock(LZVALUEADDPROAPI::CLZVDInvestorField *pRecord,
                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void slot_LZVA_RspQryStockOrderAction(LZVALUEADDPROAPI::CLZVDOrderActionField *pRecord,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);

protected:
    void vTDFrontState(bool connected, int reason) override;
    void vMDFrontState(bool connected, int reason) override;

private:
    // The 55 connections of the three callback adapters (and the cancel
    // answers), made once by the constructor.
    void initSpiConnections();
    void initTraderConnections();
    void initLev1Connections();
    void initLZVAConnections();
    // The parts built beside this store: created when they are in the build.
    void createLev1Wrapper();
    void subscribeClosedMarketSecurities(const QStringList &codes);
    void releaseHKClosedMarketProcess();

    // The valuation takes funds and positions of one moment: after a live
    // trade it waits until both have been reported again (and while a query
    // round is out), at most kMaxValuationHoldMs, and it runs as soon as the
    // second of them arrives. The reports and the trade come by different
    // lines in either order: a report of this or the last refresh cycle
    // counts for a trade that arrives after it.
    void noteFundsReported();
    void notePositionsReported();
    void noteLiveTrade();
    void scheduleValuation();
    bool valuationHeld();
    void valueAndPublish();
    // One position's values; a row whose record changes is valued at once,
    // so its volume and its market value always agree.
    struct PositionValue
    {
        bool counted = false;   // counts towards market value
        bool hk = false;
        bool priced = false;    // valued at a price, not at cost
        double value = 0;
        double profit = 0;
        double cost = 0;
        double previous = 0;    // previous day's value
    };
    PositionValue valuePosition(StockPositionField &p, QStringList *missing = nullptr);

    // Copies a value-added funds record of this account's fund account into
    // the stored trading account; false for another account.
    bool copyValueAddedFunds(const LZVALUEADDPROAPI::CLZVDTradingAccountField &push);
    // Removes a position row after dropping it from the attached models.
    void erasePosition(const QString &positionKey);
    void clearPositions();
    // Order entry of today's orders whose key is queued for the next tick.
    void queueOrderKey(const QString &key, bool isNew);
    // Progress of the day's order or trade query during the login.
    void reportQueryProgress(int count, int &threshold, const QString &text);

    template <class Record>
    bool fillFromBond(const QString &key, const Record *r, double price, bool conversion, MySecurityInfo &info);
    // Writes the security cache files of a completed full query on a thread
    // of its own, from a copy taken here.
    void startSecurityCacheWriter();
    // A security query that could not be sent: clears the running query so
    // the minute tick tries again.
    void securityQueryNotSent(char exchange, int code);

    HKClosedMarketProcess *pHKClosedMarketProcess = nullptr;
    // Live trades so far, and their count when funds and positions were last
    // reported; the hold began at holdSinceMs (0: not holding).
    qint64 liveTradeCount = 0;
    qint64 fundsReportedAt = 0;
    qint64 positionsReportedAt = 0;
    // Refresh cycles so far, and the cycle of the last funds and positions
    // report.
    qint64 refreshCycles = 0;
    qint64 fundsReportCycle = -2;
    qint64 positionsReportCycle = -2;
    qint64 holdSinceMs = 0;
    bool valuationScheduled = false;
    // The running full security query: exchanges done, answers of the current one.
    int allSecExchangesDone = 0;
    int allSecRecordCount = 0;
    // The last full query could not be sent; the minute tick retries it.
    bool allSecRetryPending = false;
    QThread *secCacheWriter = nullptr;
    QList<QPointer<QAbstractItemModel>> positionModels;
};

} // namespace LOZ_SC_Space
