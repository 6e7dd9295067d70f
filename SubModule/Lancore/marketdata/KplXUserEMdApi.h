#pragma once
// The enhanced (fast) market-data wrapper, one per exchange front
// ('1' Shanghai, '2' Shenzhen), and its callback adapter, which turns the
// library's callbacks into Qt signals carrying the exchange code and heap
// copies that the receiver owns. Quotes reach the adapter's thread in
// batches, the latest of each security per batch, in one queue with the
// front events.

#include "account/UserEMdApi.h"
#include "common/LancoreExport.h"
#include "marketdata/QuoteHandOver.h"

#include "VaEMdApi.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplXUserEMdSpi : public QObject, public VAEMDAPI::VaEMdSpi
{
    Q_OBJECT
public:
    explicit KplXUserEMdSpi(int exchange);

    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    void OnRtnEnhancedMarketData(VAEMDAPI::VaEnhancedMarketDataField *pMarketData) override;
    void OnMessage(const char *pszMessage) override;

    int getExchangeID() const { return nExchangeID; }

signals:
    void signalOnFrontConnected(char exchangeID);
    void signalOnFrontDisconnected(char exchagneID, int nReason);
    void signalOnRtnEnhancedMarketData(VAEMDAPI::VaEnhancedMarketDataField *pMarketDataField);

private:
    bool hasQuoteReceiver() const;

    const int nExchangeID;
    QuoteHandOver handOver;
    int chQuotes = -1;
};

class LANCORE_EXPORT KplXUserEMdApi : public UserEMdApi
{
public:
    KplXUserEMdApi(UserData *owner, int exchange);
    // Releases the library object, then deletes the callback adapter.
    ~KplXUserEMdApi() override;

    void init() override;
    KplXUserEMdSpi *createSpi() override;
    void release() override;
    int subscribeMarketData(QString securityID) override;
    int unsubscribeMarketData(QString securityID) override;

    // The library's factory; tests put a recording library in its place.
    using VendorFactory = VAEMDAPI::VaEMdApi *(*)();
    static void setVendorFactory(VendorFactory factory);

private:
    int subscription(int (VAEMDAPI::VaEMdApi::*call)(const char *), const QString &securityID);
};

} // namespace LOZ_SC_Space
