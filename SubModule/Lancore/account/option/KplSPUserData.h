#pragma once
// Account store of a stock-option account (ApiType 3). Option contracts take
// the place of securities: the contract map is the store's security map.
// The handlers below are connected by function pointer to the option trader
// adapter and the level-1 adapter; they run on the GUI thread, own the record
// copies they are handed and keep or free each of them.
//
// The login creates one when the last login named the option kind (the
// login dialog offers no button for it).

#include "account/UserData.h"

#include "MiruLev1Api.h"
#include "MiruSPTraderApi.h"

class QTimer;

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplSPUserData : public UserData
{
public:
    KplSPUserData();
    ~KplSPUserData() override;

    // ------------------------------------------------------------ virtual operations
    // Creates the day's order and trade table models.
    void initPostConstructor() override;
    void vReserved12() override;
    void vReqQryLZVAInvestor() override;
    void vInitDorvaneMd() override;
    bool vReadSecInfoDatFile(int &count) override;
    bool vReadSecInfoTxtFile(int &count) override;
    bool vReadBrokerCreditSecurityFile(int &count) override;
    // Never called for an option store (no security list decision).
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
    QString ParseOptionType(QString key) override;
    int ParseIntOptionType(QString key) override;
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
    // Never called for an option store: options have no simplified quotes.
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &vGetSimpMarketDataMap() override;
    void *vGetTradeSummaryMap() override;
    void *vGetAutoCalcResult() override;
    ServiceCompCond *vCreateCompCondService() override;
    void vAutoCalculate() override;
    void vslot_timeoutOrderTrade() override;
    void vslot_timeoutAutoCalculate() override;
    void vslot_timeoutQryLiveData() override;
    // Never called for an option store: its 60000 ms timer is not started.
    void vslot_timeoutReqQryAllSec() override;

    // ------------------------------------------------------------ handlers
    // Level-1 side.
    void slot_MDFront_ConnectState(bool connected, int reason);
    void slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *login, bool success, int errorID,
                             QString message);
    void slot_RtnSPMarketData(MIRULEV1API::CMIRUMkplMarketDataField *quote);
    // Trader side.
    void slot_TDFront_ConnectState(bool connected, int reason);
    void slot_RspGetConnectionInfo(MIRUSPAPI::CMIRUMkplSPConnectionInfoField *record,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RspTDUserLogin(MIRUSPAPI::CMIRUMkplSPRspUserLoginField *login, bool success, int errorID,
                             QString message);
    void slot_RspTDUserLogout(MIRUSPAPI::CMIRUMkplSPUserLogoutField *logout, bool success, QString message);
    void slot_RspQryShareholderAccount(MIRUSPAPI::CMIRUMkplSPShareholderAccountField *record,
                                       MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID, bool last);
    void slot_RspQryTradingAccount(MIRUSPAPI::CMIRUMkplSPTradingAccountField *record,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID, bool last);
    void slot_RspQryPosition(MIRUSPAPI::CMIRUMkplSPPositionField *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                             int requestID, bool last);
    void slot_RspQrySecurity(MIRUSPAPI::CMIRUMkplSPSecurityField *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                             int requestID, bool last);
    void slot_RtnOrder(MIRUSPAPI::CMIRUMkplSPOrderField *record, bool replayed);
    void slot_RspQryOrder(MIRUSPAPI::CMIRUMkplSPOrderField *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                          int requestID, bool last);
    void slot_RtnTrade(MIRUSPAPI::CMIRUMkplSPTradeField *record, bool replayed);
    void slot_RspQryTrade(MIRUSPAPI::CMIRUMkplSPTradeField *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                          int requestID, bool last);
    void slot_RspOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *input, MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                             int requestID);
    void slot_ErrRtnOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *input,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RspOrderAction(MIRUSPAPI::CMIRUMkplSPInputOrderActionField *action,
                             MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RspInquiryJZFund(MIRUSPAPI::CMIRUMkplSPRspInquiryJZFundField *record,
                               MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RspInquiryBankAccountFund(MIRUSPAPI::CMIRUMkplSPRspInquiryBankAccountFundField *record,
                                        MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    // One underlying of the cover inquiry (an answer without a last flag:
    // the first of a new request replaces what the last one named).
    void slot_RspInquiryCoverStock(MIRUSPAPI::CMIRUMkplSPRspInquiryStockPositionField *record,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RspQryFundTransferDetail(MIRUSPAPI::CMIRUMkplSPFundTransferDetailField *record,
                                       MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID, bool last);
    void slot_RspTransferFund(MIRUSPAPI::CMIRUMkplSPInputTransferFundField *echo,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    void slot_RtnTransferFund();
    void slot_RspUserPasswordUpdate(MIRUSPAPI::CMIRUMkplSPUserPasswordUpdateField *record,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int requestID);
    // Lock re-query tick (500 ms, from construction on).
    void slot_timeoutQryLock();

    // ------------------------------------------------------------ derived data
    // Rebuilds the net position map from the position map.
    void rebuildNetPositions();
    // Rebuilds the revocable orders from the order map.
    void rebuildRevocableOrders();
    // Rebuilds the trade summaries from the trade map (at every login: the
    // trades a query replays are already filed and are not counted again).
    void rebuildTradeSummary();

    // ------------------------------------------------------------ state read by tests and panels
    int getLockRequeryCount() const { return lockRequeryCount; }
    int getCoverInquiryID() const { return coverInquiryID; }
    QTimer *getTimerQryLock() const { return timerQryLock; }
    QTimer *getTimerOrderTrade() const { return timerOrderTrade; }
    QTimer *getTimerReLoginTD() const { return timerReLoginTD; }
    // The terminal information text of a trader login, from the connection
    // record, the disk serial and the program's version texts.
    static QString composeTerminalInfo(const MIRUSPAPI::CMIRUMkplSPConnectionInfoField &connection,
                                       const QString &diskSerial, const QString &version,
                                       const QString &updateDate, const QString &updateTime,
                                       const QString &productInfo);
    // Process-wide: shared by every option store.
    static int reloginDelayMs();
    static void resetReloginDelay();

protected:
    void vTDFrontState(bool connected, int reason) override;
    void vMDFrontState(bool connected, int reason) override;

private:
    void connectCallbacks();
    void addToTradeSummary(const MIRUSPAPI::CMIRUMkplSPTradeField &trade, int multiplier);
    // Queues an order row for the next refresh tick, once per tick.
    void queueOrderKey(const QString &key, bool isNew);
    // The newest quote price, else the record's own last price when valid.
    double newestPriceOrRecord(const QString &securityKey, double recordLastPrice);
    // Whether a login answer has filled the stored login record.
    bool hasLoginRecord() const { return loginAnswered; }

    QTimer *timerQryLock = nullptr;
    int lockRequeryCount = 0;
    int coverInquiryID = -1;      // the cover inquiry last sent
    int coverAnsweredID = -1;     // the one whose answers the cover shares hold
    bool loginAnswered = false;   // Account lock
};

} // namespace LOZ_SC_Space
