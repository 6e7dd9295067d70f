#pragma once
// The level-1 market-data wrapper over the platform's level-1 library, and
// its callback adapter, which turns the library's callbacks (on the
// library's threads) into Qt signals carrying heap copies that the receiver
// owns. Quotes reach the adapter's thread in batches, the latest of each
// security per batch; front and login events travel in the same queue, so
// the signals come in the order of the callbacks. The wrapper keeps no
// subscription state; the account store counts.

#include "account/UserXMdApi.h"
#include "common/LancoreExport.h"
#include "marketdata/QuoteHandOver.h"

#include "MiruLev1Api.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplXUserMDSpi : public QObject, public MIRULEV1API::CMIRUMkplXMdSpi
{
    Q_OBJECT
public:
    KplXUserMDSpi();

    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    void OnRspUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin,
                        MIRULEV1API::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRtnMarketData(MIRULEV1API::CMIRUMkplMarketDataField *pMarketData) override;
    void OnRtnPHMarketData(MIRULEV1API::CMIRUMkplPHMarketDataField *pPHMarketData) override;
    void OnRtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pSimplifyMarketData) override;
    void OnRtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pIOPV) override;
    void OnRtnSPMarketData(MIRULEV1API::CMIRUMkplMarketDataField *pMarketData) override;

signals:
    void signalFrontConn(bool is_connected, int nReason);
    void signalRspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *field, bool success, int errorID,
                              QString msg);
    void signalRspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *field, bool success, int errorID);
    void signalOnRtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pDepthMarketData);
    void signalOnRtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pSimplifyMarketDataField);
    void signalOnRtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pIOPVField);
    void signalOnRtnPHMarketData(MIRULEV1API::CMIRUMkplPHMarketDataField *pPHMarketData);
    void signalOnRtnSPMarketData(MIRULEV1API::CMIRUMkplMarketDataField *pDepthMarketData);
    // Declared for completeness; nothing sends the snapshot query today.
    void signalOnRspInquiryMarketDataMirror(MIRULEV1API::CMIRUMkplMarketDataField *pMarketDataField,
                                            MIRULEV1API::CMIRUMkplRspInfoField *pRspInfoField, int nRequestID,
                                            bool bIsLast);

private:
    // A copy is made only for a signal that has a receiver, which then owns it.
    template <typename Signal>
    bool hasReceiver(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
    template <typename Rec, typename Signal>
    void emitCopy(const Rec *rec, Signal signal);
    // Library thread: queues the record when its signal has a receiver.
    template <typename Rec, typename Signal>
    void queue(int channel, const Rec *rec, Signal signal);

    QuoteHandOver handOver;
    int chFull = -1;
    int chPH = -1;
    int chSimplify = -1;
    int chIOPV = -1;
    int chSP = -1;
};

class LANCORE_EXPORT KplXUserMDApi : public UserXMdApi
{
public:
    explicit KplXUserMDApi(UserData *owner);
    // Releases the library object, then deletes the callback adapter.
    ~KplXUserMDApi() override;

    void init() override;
    KplXUserMDSpi *createSpi() override;
    void release() override;
    int reqGetConnectionInfo() override;
    int reqUserLogin(QString user, QString password) override;
    int reqUserLogout(QString user) override;
    int subscribeMarketData(QString securityID, char exchange) override;
    int unsubscribeMarketData(QString securityID, char exchange) override;
    int subscribeSimplifyMarketData(QString securityID, char exchange) override;
    int unsubscribeSimplifyMarketData(QString securityID, char exchange) override;
    int subscribeMarketDataPH(QString securityID, char exchange) override;
    int subscribeSPMarketData(QString securityID, char exchange) override;
    int unsubscribeSPMarketData(QString securityID, char exchange) override;
    int reqInquiryMarketDataMirror(QString securityID, char exchange) override;
    int subscribeIOPV(QString securityID, char exchange) override;
    int unsubscribeIOPV(QString securityID, char exchange) override;

    // The library's factory; tests put a recording library in its place.
    using VendorFactory = MIRULEV1API::CMIRUMkplXMdApi *(*)();
    static void setVendorFactory(VendorFactory factory);

private:
    using ListCall = int (MIRULEV1API::CMIRUMkplXMdApi::*)(char *[], int, char);
    // One security per call: a one-element list, count 1, the exchange.
    int subscription(ListCall call, const QString &securityID, char exchange, const char *prefix,
                     const char *failure, const char *traceName = nullptr, const char *traceLabel = nullptr);
    // Writes "<prefix><subject>, ret:<result>" and, for a negative result,
    // the failure text on a line of its own.
    void logResult(const char *prefix, const QString &subject, int result, const char *failure, bool always);
};

} // namespace LOZ_SC_Space
