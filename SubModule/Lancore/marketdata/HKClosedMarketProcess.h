#pragma once
// Fills in the security records of Hong Kong connect positions that the
// account's security table lacks (for example while the Hong Kong market is
// closed): it subscribes the missing codes on the market-data service's
// Hong Kong exchange with a connection of its own, turns the first depth
// quote of each code into a Shanghai and a Shenzhen connect record, and
// unsubscribes the code five seconds after the subscription answer.
// Lives on the GUI thread; its client's answers arrive queued.

#include "common/LancoreExport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

namespace DORVANEMDAPI {
class DorvaneMDApi;
struct DorvaneSpecificInstrumentField;
struct DorvaneDepthMarketField;
} // namespace DORVANEMDAPI

namespace LOZ_SC_Space {

class UserData;
class MyDorvaneMDSpi;

class LANCORE_EXPORT HKClosedMarketProcess : public QObject
{
    Q_OBJECT
public:
    HKClosedMarketProcess(int accountID, QObject *parent);
    // Stops the client's socket thread; the client deletes its adapter.
    ~HKClosedMarketProcess() override;

    // Subscribes the codes not requested since the last reset; nothing
    // before the client's login has succeeded.
    void subscribeSecurities(QStringList codes);

    bool isLoggedIn() const { return bLoggedIn; }
    DORVANEMDAPI::DorvaneMDApi *getClient() const { return pClient; }

private slots:
    void slot_DorvaneMdApi_OnFrontConncted();
    void slot_DorvaneMdApi_OnFrontDisconncted();
    void slog_DorvaneMdApi_OnRspUserLogin(int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRspSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument,
                                                    int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRspUnSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument,
                                                      int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *pDepthMarket);
    void slot_TDConnectionState(bool isConnected, int reason);
    void slot_UpdateAllSecurity();

private:
    void setupDorvane();
    unsigned int nextRequestID();
    int sendInstrument(bool subscribe, const QString &code);

    const int nAccountID;
    UserData *pUserData = nullptr;
    DORVANEMDAPI::DorvaneMDApi *pClient = nullptr;
    MyDorvaneMDSpi *pAdapter = nullptr;
    std::atomic<int> nRequestID{0};
    QMap<QString, bool> mpRequested;
    bool bLoggedIn = false;
};

} // namespace LOZ_SC_Space
