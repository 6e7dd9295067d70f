#pragma once
// The account's client of the value-added query service. Queries go one at a
// time through a first-in-first-out queue: the head is sent and its end,
// reported back by the account store, sends the next. Dividend and Hong Kong
// share-event queries page themselves under one request id. Login, logout
// and the push subscriptions bypass the queue.
//
// Everything but InitApi runs on the GUI thread. InitApi runs on the
// client's initialisation thread and publishes the library object
// atomically; the queue is touched on the GUI thread only.

#include "common/LancoreExport.h"
#include "marketdata/LZVASpi.h"

#include "LZValueAddProApi.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <list>
#include <memory>
#include <thread>

class QTimer;

namespace LOZ_SC_Space {

class UserData;

// One queued query: its kind code, its request id and a copy of its record.
struct ValueAddRequestEntry
{
    struct Record
    {
        virtual ~Record() = default;
        virtual std::unique_ptr<Record> clone() const = 0;
    };
    char kind = 0;
    int requestId = 0;
    std::unique_ptr<Record> record;
};

class LANCORE_EXPORT LZVAApi : public QObject
{
    Q_OBJECT
public:
    // Kind codes of the queued queries.
    static constexpr char ReqQryNexarityLoginRecord_Type = 'A';
    static constexpr char ReqQryVATradingAccount_Stock_Type = 'B';
    static constexpr char ReqQryVATradingAccount_Credit_Type = 'C';
    static constexpr char ReqInquiryDividendData_Type = 'D';
    static constexpr char ReqInquiryStockDayQuotation_Type = 'E';
    static constexpr char ReqInquiryBondDayQuotation_Type = 'F';
    static constexpr char ReqInquiryEquityStructureData_Type = 'G';
    static constexpr char ReqQryInvestor_Stock_Type = 'H';
    static constexpr char ReqQryInvestor_Credit_Type = 'I';
    static constexpr char ReqQryInvestorNodePos_Stock_Type = 'J';
    static constexpr char ReqQryInvestorNodePos_Credit_Type = 'K';
    static constexpr char ReqQryHKshareEvent_Type = 'L';
    static constexpr char ReqQryOrderAction_Stock_Type = 'M';
    static constexpr char ReqQryOrderAction_Credit_Type = 'N';
    static constexpr char ReqInquiryHistoryOrderEX_Stock_Type = 'a';
    static constexpr char ReqInquiryHistoryOrderEX_Credit_Type = 'b';
    static constexpr char ReqInquiryHistoryTradeEX_Stock_Type = 'c';
    static constexpr char ReqInquiryHistoryTradeEX_Credit_Type = 'd';
    static constexpr char ReqInquiryHistoryDelivery_Stock_Type = 'e';
    static constexpr char ReqInquiryHistoryDelivery_Credit_Type = 'f';
    static constexpr char ReqInquiryHistoryCapital_Stock_Type = 'g';
    static constexpr char ReqInquiryHistoryCapital_Credit_Type = 'h';
    static constexpr char ReqInquiryHistoryFundDetail_Stock_Type = 'i';
    static constexpr char ReqInquiryHistoryFundDetail_Credit_Type = 'j';
    static constexpr char ReqInquiryHistoryHold_Stock_Type = 'k';
    static constexpr char ReqInquiryHistoryHold_Credit_Type = 'l';
    static constexpr char ReqInquiryHisShareProfit_Stock_Type = 'm';
    static constexpr char ReqInquiryHisShareProfit_Credit_Type = 'n';
    static constexpr char ReqQryCreditHistoryDebtInfo_Type = 'o';

    const int ErrCodeRefused = -999;
    const int ErrCodeNothingToSend = -101;

    explicit LZVAApi(UserData *owner);
    // Waits for the initialisation thread, releases the library object,
    // then deletes the callback object and the queue.
    ~LZVAApi() override;

    void startInitThread();
    void InitApi();

    int ReqUserLogin(QString userID, QString password);
    int ReqUserLogout(QString userID);

    int ReqQryNexarityLoginRecord(int selector);
    int ReqQryVATradingAccount(QString accountID);
    int ReqInquiryDividendData(QString securityID, int exchange, int &requestID);
    int ReqInquiryStockDayQuotation(QString securityID, char exchange, QString beginDate, QString endDate, char flag,
                                    int value1, int value2, int &requestID);
    int ReqInquiryBondDayQuotation(QString securityID, char exchange, QString beginDate, QString endDate, char flag,
                                   int value1, int value2, int &requestID);
    int ReqInquiryEquityStructureData(QString securityID, int exchange, int &requestID);
    int ReqQryInvestor();
    int ReqQryInvestorNodePos();
    int ReqQryHKshareEvent(QString securityID, int &requestID);
    int ReqQryHKshareEventPage(QString securityID, int pageNo, int requestID);
    int ReqQryOrderAction();
    int ReqInquiryHistoryOrderEX(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                 QString securityID, int pageNo, int &requestID);
    int ReqInquiryHistoryTradeEX(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                 QString securityID, int pageNo, int &requestID);
    int ReqInquiryHistoryDelivery(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                  QString securityID, int pageNo, int &requestID);
    int ReqInquiryHistoryCapital(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                 QString securityID, int pageNo, int &requestID);
    int ReqInquiryHistoryFundDetail(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                    QString securityID, int pageNo, int &requestID);
    int ReqInquiryHistoryHold(QString accountID, QString beginDate, QString endDate, char queryFlag,
                              QString securityID, int pageNo, int &requestID);
    int ReqInquiryHisShareProfit(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                 QString securityID, int pageNo, int &requestID);
    int ReqQryCreditHistoryDebtInfo(QString accountID, QString beginDate, QString endDate, char queryFlag,
                                    QString securityID, int pageNo, int &requestID);

    int SubscribeFundsFlowMarketData(QString securityID, char exchange);
    int UnSubscribeFundsFlowMarketData(QString securityID, char exchange);
    int SubscribePositionPush();
    int UnSubscribePositionPush();
    int SubscribeTradingAccountPush();
    int UnSubscribeTradingAccountPush();
    int SubscribeInvestorRealTimeCreditInfo();
    int UnSubscribeInvestorRealTimeCreditInfo();

    bool hasReqingTask() const { return !queue.empty(); }
    LZVASpi *getSpi() const { return pSpi; }
    void setNodeID(QString nodeID);
    void Release();

    // A head whose end is not reported within this many milliseconds is
    // given up and the next query sent.
    void setHeadTimeout(int ms);
    // The library's factory; tests put a recording library in its place.
    using VendorFactory = LZVALUEADDPROAPI::CLZValueAddProApi *(*)();
    static void setVendorFactory(VendorFactory factory);

public slots:
    void slot_LZVA_OneReqFinished(int reqID, bool bIsTotalLast);
    void slot_LZVA_clearAllReqingTask();

private:
    // -999 when the request must be refused (no store, closing, option account).
    bool refused() const;
    bool isCredit() const;
    template <typename T>
    int enqueue(char kind, int requestID, const T &record);
    // Sends the head; a head the library refuses leaves the queue (logged)
    // and the next one is sent. Returns the result of the first send.
    int sendHead();
    int sendEntry(ValueAddRequestEntry &entry);
    void removeHead();
    void onHeadTimeout();
    template <typename Rec>
    int history(char stockKind, char creditKind, const QString &beginDate, const QString &endDate, char queryFlag,
                const QString *securityID, int pageNo, int &requestID);
    int pushSubscription(int (LZVALUEADDPROAPI::CLZValueAddProApi::*stock)(int),
                         int (LZVALUEADDPROAPI::CLZValueAddProApi::*credit)(int), const char *title);
    int fundsFlow(bool subscribe, const QString &securityID, char exchange);
    LZVALUEADDPROAPI::CLZValueAddProApi *library() const { return pApi.load(std::memory_order_acquire); }

    UserData *const pOwner;
    std::atomic<LZVALUEADDPROAPI::CLZValueAddProApi *> pApi{nullptr};
    LZVASpi *pSpi = nullptr;
    std::thread initThread;
    bool initStarted = false;
    // Read by the initialisation thread; set before it starts.
    QString initAddress;
    QString initName;
    std::list<ValueAddRequestEntry> queue;
    QSet<int> selfPagedIDs;
    QTimer *headTimer = nullptr;
};

} // namespace LOZ_SC_Space
