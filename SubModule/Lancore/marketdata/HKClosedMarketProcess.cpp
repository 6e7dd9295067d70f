/*
 * Gets depth quotes for wanted Hong Kong codes and passes them to the account's security table.
 * The work runs as a chain of signals: the connect slot sends the login, a login answer without
 * error opens subscribeSecurities, and a subscription answer starts the timer that ends that
 * subscription. mpRequested is the shared state: it prevents repeated requests and decides which
 * quotes and subscription answers are acted on. The slots that receive heap records own them and
 * delete them once the text or quote has been used.
 */
#include "marketdata/HKClosedMarketProcess.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/HKConnectSecurity.h"
#include "marketdata/MyDorvaneMDSpi.h"

#include <QDebug>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace LOZ_SC_Space {

using namespace DORVANEMDAPI;

namespace {

// The Hong Kong exchange of the market-data service.
constexpr char ServiceHKExchange = '3';
// The time runs from the subscription answer, so a depth quote has this long to arrive before the
// code is dropped.
constexpr int UnsubscribeDelayMs = 5000;

} // namespace

HKClosedMarketProcess::HKClosedMarketProcess(int accountID, QObject *parent)
    : QObject(parent), nAccountID(accountID)
{
    // An unknown account gives null; quotes then add nothing, because addHKConnectSecurities
    // returns 0 for a null store.
    pUserData = UserDataManager::instance()->mpUserData.value(accountID, nullptr);
    setupDorvane();
}

HKClosedMarketProcess::~HKClosedMarketProcess()
{
    // The socket thread must not outlive its owner.
    delete pClient;
    pClient = nullptr;
    // Cleared without a delete: the client has already freed the adapter, and a second delete
    // would free it twice.
    pAdapter = nullptr;
}

void HKClosedMarketProcess::setupDorvane()
{
    if (pClient)
        return;
    pClient = new DorvaneMDApi;
    pAdapter = new MyDorvaneMDSpi;
    pClient->RegisterSpi(pAdapter);
    if (pUserData)
        pClient->SetServerAddress(pUserData->GetIPDorvane(), pUserData->GetPortDorvane());
    connect(pAdapter, &MyDorvaneMDSpi::signalOnConnected, this,
            &HKClosedMarketProcess::slot_DorvaneMdApi_OnFrontConncted);
    connect(pAdapter, &MyDorvaneMDSpi::signalOnDisconnected, this,
            &HKClosedMarketProcess::slot_DorvaneMdApi_OnFrontDisconncted);
    connect(pAdapter, &MyDorvaneMDSpi::signalOnRspUserLogin, this,
            &HKClosedMarketProcess::slog_DorvaneMdApi_OnRspUserLogin);
    connectHandedOff(pAdapter, &MyDorvaneMDSpi::signalOnRspSubscribeMarketData, this,
                     &HKClosedMarketProcess::slot_DorvaneMdApi_OnRspSubscribeMarketData);
    connectHandedOff(pAdapter, &MyDorvaneMDSpi::signalOnRspUnSubscribeMarketData, this,
                     &HKClosedMarketProcess::slot_DorvaneMdApi_OnRspUnSubscribeMarketData);
    connectHandedOff(pAdapter, &MyDorvaneMDSpi::signalOnRtnDepthMarket, this,
                     &HKClosedMarketProcess::slot_DorvaneMdApi_OnRtnDepthMarket);
    // Started only after the adapter, the address and the slots are in place, so that the first
    // connect event finds its receiver.
    pClient->Init();
    if (pUserData) {
        connect(pUserData, &UserData::signal_TDConnectionState, this, &HKClosedMarketProcess::slot_TDConnectionState);
        connect(pUserData, &UserData::signal_UpdateAllSecurity, this, &HKClosedMarketProcess::slot_UpdateAllSecurity);
    }
}

// Ids count up from 1. A negative counter, as after wrapping past the largest int, is first set
// back to 0, so the next id is 1 again.
unsigned int HKClosedMarketProcess::nextRequestID()
{
    int current = nRequestID.load();
    if (current < 0)
        nRequestID.compare_exchange_strong(current, 0);
    return static_cast<unsigned int>(nRequestID.fetch_add(1) + 1);
}

int HKClosedMarketProcess::sendInstrument(bool subscribe, const QString &code)
{
    DorvaneSpecificInstrumentField instrument;
    std::memset(&instrument, 0, sizeof instrument);
    // snprintf cuts a code that is too long for the field and still ends it with a NUL.
    std::snprintf(instrument.InstrumentID, sizeof instrument.InstrumentID, "%s", code.toLatin1().constData());
    instrument.ExchangeID = ServiceHKExchange;
    const unsigned int id = nextRequestID();
    return subscribe ? pClient->SubscribeMarketData(&instrument, id) : pClient->UnSubscribeMarketData(&instrument, id);
}

void HKClosedMarketProcess::subscribeSecurities(QStringList codes)
{
    if (!pClient || !bLoggedIn)
        return;
    QStringList fresh;
    for (const QString &code : qAsConst(codes)) {
        if (mpRequested.contains(code))
            continue;
        // Marked before anything is sent, so a code that stands twice in codes goes out once.
        mpRequested.insert(code, true);
        fresh.append(code);
    }
    for (const QString &code : qAsConst(fresh)) {
        // Checked again before each send, so that a lost login stops the rest of the list.
        if (!bLoggedIn)
            break;
        sendInstrument(true, code);
    }
}

void HKClosedMarketProcess::slot_DorvaneMdApi_OnFrontConncted()
{
    // A new connection starts logged out: subscribeSecurities does nothing until the login answer
    // arrives with error 0.
    bLoggedIn = false;
    DorvaneReqUserLoginField login;
    std::memset(&login, 0, sizeof login);
    if (pClient)
        pClient->ReqUserLogin(&login, nextRequestID());
}

void HKClosedMarketProcess::slot_DorvaneMdApi_OnFrontDisconncted()
{
    bLoggedIn = false;
    // Forgetting the codes lets them be subscribed again after the next login.
    mpRequested.clear();
}

void HKClosedMarketProcess::slog_DorvaneMdApi_OnRspUserLogin(int errorID, QString, uint)
{
    bLoggedIn = errorID == 0;
}

void HKClosedMarketProcess::slot_DorvaneMdApi_OnRspSubscribeMarketData(DorvaneSpecificInstrumentField *pRspInstrument,
                                                                      int, QString, uint)
{
    if (!pRspInstrument)
        return;
    // The length is bounded because the array may be full without a NUL, and the text is taken
    // before the record is deleted.
    const QString code = QString::fromLatin1(
        pRspInstrument->InstrumentID, int(strnlen(pRspInstrument->InstrumentID, sizeof pRspInstrument->InstrumentID)));
    delete pRspInstrument;
    qDebug().noquote() << QStringLiteral("[slot_DorvaneMdApi_OnRspSubscribeMarketData] ") + code;
    if (!mpRequested.contains(code))
        return;
    // With this as its context, the timer is dropped by Qt if the object dies first. The code
    // stays in mpRequested after the unsubscription, so it is not requested again until a reset.
    QTimer::singleShot(UnsubscribeDelayMs, this, [this, code] {
        if (bLoggedIn && pClient)
            sendInstrument(false, code);
    });
}

void HKClosedMarketProcess::slot_DorvaneMdApi_OnRspUnSubscribeMarketData(
    DorvaneSpecificInstrumentField *pRspInstrument, int, QString, uint)
{
    QString code;
    if (pRspInstrument)
        code = QString::fromLatin1(pRspInstrument->InstrumentID,
                                   int(strnlen(pRspInstrument->InstrumentID, sizeof pRspInstrument->InstrumentID)));
    // Deleting null does nothing, so an answer without a record needs no branch of its own.
    delete pRspInstrument;
    qDebug().noquote() << QStringLiteral("[slot_DorvaneMdApi_OnRspUnSubscribeMarketData] ") + code;
}

void HKClosedMarketProcess::slot_DorvaneMdApi_OnRtnDepthMarket(DorvaneDepthMarketField *pDepthMarket)
{
    if (!pDepthMarket)
        return;
    // Only a code this process asked for may write the security table.
    const QString code = QString::fromLatin1(
        pDepthMarket->SecurityID, int(strnlen(pDepthMarket->SecurityID, sizeof pDepthMarket->SecurityID)));
    if (mpRequested.contains(code))
        addHKConnectSecurities(pUserData, *pDepthMarket);
    // Freed only here, because the call above still reads the record by reference.
    delete pDepthMarket;
}

void HKClosedMarketProcess::slot_TDConnectionState(bool, int)
{
    // Both arguments are ignored: a connect as well as a disconnect makes the codes requestable
    // again.
    mpRequested.clear();
}

void HKClosedMarketProcess::slot_UpdateAllSecurity()
{
    mpRequested.clear();
}

} // namespace LOZ_SC_Space
