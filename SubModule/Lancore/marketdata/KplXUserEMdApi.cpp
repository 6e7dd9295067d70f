/*
 * Wraps the enhanced market-data library object and relays its callbacks as Qt signals. The
 * wrapper creates the adapter first, and init then creates the library object and registers the
 * adapter and the front with it. A callback passes through the adapter's handOver queue before its
 * signal is emitted, so the closing and receiver checks are made once on entry and again on
 * delivery. The library object must be released before its adapter is deleted.
 */
#include "marketdata/KplXUserEMdApi.h"

#include "account/FieldText.h"
#include "account/RecordMetaTypes.h"
#include "account/UserData.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace VAEMDAPI;

namespace {

VaEMdApi *createEMdLibrary()
{
    return VaEMdApi::CreateVaEMdApi();
}

// Read by init alone, so a changed factory takes effect at the next init and leaves an existing
// library object as it is.
KplXUserEMdApi::VendorFactory gEMdVendorFactory = &createEMdLibrary;

} // namespace

// ---------------------------------------------------------------- callbacks

bool KplXUserEMdSpi::hasQuoteReceiver() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&KplXUserEMdSpi::signalOnRtnEnhancedMarketData));
}

KplXUserEMdSpi::KplXUserEMdSpi(int exchange) : QObject(nullptr), nExchangeID(exchange)
{
    registerRecordMetaTypes();
    // The receiver is tested again here, since it may have disconnected while the quote was
    // waiting; a copy emitted to nobody would never be freed.
    chQuotes = handOver.addChannel<VaEnhancedMarketDataField>([this](const VaEnhancedMarketDataField &r) {
        // A copy is made only when someone receives it, and then owns it.
        if (closing() || !hasQuoteReceiver())
            return;
        emitHandedOff(this, &KplXUserEMdSpi::signalOnRtnEnhancedMarketData, handOffCopy(&r));
    });
}

void KplXUserEMdSpi::OnFrontConnected()
{
    if (closing())
        return;
    // Queued together with the quotes instead of emitted at once, so the event keeps its place
    // among them.
    handOver.putInOrder([this] {
        // nExchangeID holds the character code, so 49 goes out as '1'.
        if (!closing())
            emit signalOnFrontConnected(char(nExchangeID));
    });
}

void KplXUserEMdSpi::OnFrontDisconnected(int nReason)
{
    if (closing())
        return;
    handOver.putInOrder([this, nReason] {
        if (!closing())
            emit signalOnFrontDisconnected(char(nExchangeID), nReason);
    });
}

void KplXUserEMdSpi::OnRtnEnhancedMarketData(VaEnhancedMarketDataField *pMarketData)
{
    if (!pMarketData || closing() || !hasQuoteReceiver())
        return;
    // Security and exchange form the key: of three quotes for one security in the same batch, only
    // the last is delivered.
    handOver.put(chQuotes, *pMarketData, pMarketData->SecurityID, pMarketData->ExchangeID);
}

void KplXUserEMdSpi::OnMessage(const char *pszMessage)
{
    qDebug().noquote() << Util::char2QStr(pszMessage);
}

// ---------------------------------------------------------------- wrapper

void KplXUserEMdApi::setVendorFactory(VendorFactory factory)
{
    // Null brings the default factory back.
    gEMdVendorFactory = factory ? factory : &createEMdLibrary;
}

KplXUserEMdApi::KplXUserEMdApi(UserData *owner, int exchange) : UserEMdApi(owner, exchange)
{
    pEMdSpi = new KplXUserEMdSpi(exchange);
}

KplXUserEMdApi::~KplXUserEMdApi()
{
    release();
    delete pEMdSpi;
    pEMdSpi = nullptr;
}

void KplXUserEMdApi::init()
{
    // A repeated init must not leave an earlier library object running. After each early return
    // below, pEMdApi is null and subscriptions give -999.
    release();
    // Only Shanghai and Shenzhen have enhanced fronts.
    QString address;
    if (nExchangeID == '1')
        address = pOwner ? pOwner->getEMDSHAddress() : QString();
    else if (nExchangeID == '2')
        address = pOwner ? pOwner->getEMDSZAddress() : QString();
    else {
        qDebug() << "no enhanced front for exchange" << nExchangeID;
        return;
    }
    pEMdApi = gEMdVendorFactory();
    if (!pEMdApi)
        return;
    const QString version = QString::fromLatin1(VaEMdApi::GetApiVersion());
    qDebug().noquote() << QStringLiteral("EMdApi Version: ") + version;
    WindowManager::instance()->LogOutput(LogType_General, QStringLiteral("EMd接口版本:") + version, LogLevel::info);
    // QObject is the adapter's first base, so the cast has to move the pointer to the VaEMdSpi
    // part.
    pEMdApi->RegisterSpi(pEMdSpi ? static_cast<VaEMdSpi *>(pEMdSpi) : nullptr);
    char front[200];
    setFieldText(front, address);
    pEMdApi->RegisterFront(front, char(nExchangeID));
    pEMdApi->Init();
}

// Connections to the old adapter end with its deletion, so receivers must connect to the returned
// one. Until init runs again there is no library object.
KplXUserEMdSpi *KplXUserEMdApi::createSpi()
{
    // The library object calls the old adapter until it is released; the
    // next init registers the new one.
    release();
    delete pEMdSpi;
    pEMdSpi = new KplXUserEMdSpi(nExchangeID);
    return pEMdSpi;
}

void KplXUserEMdApi::release()
{
    // A released object is gone: the pointer must not be used again.
    if (pEMdApi) {
        pEMdApi->Release();
        pEMdApi = nullptr;
    }
}

// Shared path of subscribe and unsubscribe, with the library method passed as a member pointer. It
// returns -999 when closing or without a library object, otherwise the library's own result.
int KplXUserEMdApi::subscription(int (VaEMdApi::*call)(const char *), const QString &securityID)
{
    if (closing() || !pEMdApi)
        return -999;
    char id[31];
    setFieldText(id, securityID);
    return (pEMdApi->*call)(id);
}

int KplXUserEMdApi::subscribeMarketData(QString securityID)
{
    return subscription(&VaEMdApi::SubscribeMarketData, securityID);
}

int KplXUserEMdApi::unsubscribeMarketData(QString securityID)
{
    return subscription(&VaEMdApi::UnSubscribeMarketData, securityID);
}

} // namespace LOZ_SC_Space
