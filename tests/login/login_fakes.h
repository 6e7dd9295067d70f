#pragma once
// Stand-ins for the login tests: trader and level-1 wrappers that record
// what the store sends, a store built on the shared test store, and a
// recorder of message boxes.
#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"

#include "TestUserData.h"
#include "../shell/windowmanager_fixture.h"

#include <QStringList>
#include <QWidget>

namespace logintest {

using namespace LOZ_SC_Space;

// Records each request as "name:args"; every request answers `result`;
// requests with a request id take the owner's next one.
class RecordingTDApi : public UserTDApi
{
public:
    explicit RecordingTDApi(UserData *owner, QStringList *log) : UserTDApi(owner), calls(log) {}
    QStringList *calls;
    int result = 0;

    int call(const QString &what, int *requestID = nullptr)
    {
        if (requestID)
            *requestID = pOwner->GetNextReqID();
        calls->append(what);
        return result;
    }
    void init(bool) override { calls->append(QStringLiteral("td.init")); }
    QObject *createSpi() override { return nullptr; }
    void release() override {}
    int reqUserLogin(QString u, QString p, QString) override { return call("td.login:" + u + "," + p); }
    int reqUserLogout(QString u) override { return call("td.logout:" + u); }
    int reqGetConnectionInfo() override { return call("td.connectionInfo"); }
    int reqUserPasswordUpdate(QString u, QString o, QString n, int &r) override
    {
        return call("td.password:" + u + "," + o + "," + n, &r);
    }
#define LOGINTEST_NONE(sig) \
    int sig override { return -999; }
    LOGINTEST_NONE(reqQryShareholder(QString, int &))
    LOGINTEST_NONE(reqQryTradingAccount(QString, int &))
    LOGINTEST_NONE(reqQryImcParams(int &))
    LOGINTEST_NONE(reqQryImcExchangeRate(int &))
    LOGINTEST_NONE(reqQryInvestorTradingFee(QString, int &))
    LOGINTEST_NONE(reqQryTradingFee(int &))
    LOGINTEST_NONE(reqQryRationalInfo(int &))
    LOGINTEST_NONE(reqQryIPOInfo(int &))
    LOGINTEST_NONE(reqQryIPOQuota(int &))
    LOGINTEST_NONE(reqQryIPONumber(int &))
    LOGINTEST_NONE(reqQryIPOMatch(int &))
    LOGINTEST_NONE(reqQryPosition(QString, int &))
    LOGINTEST_NONE(reqQryCondOrder(QString, int &))
    LOGINTEST_NONE(reqQryOrder(QString, int &))
    LOGINTEST_NONE(reqQryTrade(QString, int &))
    LOGINTEST_NONE(reqQryHKPriceTickInfo(int &))
    LOGINTEST_NONE(reqQrySecurity(char, char, int &))
    LOGINTEST_NONE(reqInquiryJZFund(int &))
    LOGINTEST_NONE(reqInquiryBankAccountFund(QString))
    LOGINTEST_NONE(reqOrderInsert(void *, int &))
    LOGINTEST_NONE(reqOrderActionByOrderField(void *, int &, bool))
    LOGINTEST_NONE(reqOrderActionByOrderSysID(QString, int &))
    LOGINTEST_NONE(reqOrderAction(void *, int &))
    LOGINTEST_NONE(reqTransferFund(char, double, QString, QString, QString, QString, int &))
    LOGINTEST_NONE(reqInquiryMaxOrderVolume(void *, int &))
    LOGINTEST_NONE(reqQryPeripheryPositionTransferDetail(int &))
    LOGINTEST_NONE(reqQryFundTransferDetail(int &))
    LOGINTEST_NONE(reqQryBondConversionInfo(int &))
    LOGINTEST_NONE(reqQryBondPutbackInfo(int &))
#undef LOGINTEST_NONE
};

class RecordingXMdApi : public UserXMdApi
{
public:
    explicit RecordingXMdApi(UserData *owner, QStringList *log) : UserXMdApi(owner), calls(log) {}
    QStringList *calls;
    void init() override { calls->append(QStringLiteral("md.init")); }
    KplXUserMDSpi *createSpi() override { return nullptr; }
    void release() override {}
    int reqGetConnectionInfo() override { return 0; }
    int reqUserLogin(QString u, QString p) override
    {
        calls->append("md.login:" + u + "," + p);
        return 0;
    }
    int reqUserLogout(QString u) override
    {
        calls->append("md.logout:" + u);
        return 0;
    }
    int subscribeMarketData(QString, char) override { return 0; }
    int unsubscribeMarketData(QString, char) override { return 0; }
    int subscribeSimplifyMarketData(QString, char) override { return 0; }
    int unsubscribeSimplifyMarketData(QString, char) override { return 0; }
    int subscribeMarketDataPH(QString, char) override { return 0; }
    int subscribeSPMarketData(QString, char) override { return 0; }
    int unsubscribeSPMarketData(QString, char) override { return 0; }
    int reqInquiryMarketDataMirror(QString, char) override { return 0; }
    int subscribeIOPV(QString, char) override { return 0; }
    int unsubscribeIOPV(QString, char) override { return 0; }
};

// A store whose wrappers record into one shared log, with a query chain
// whose progress the test drives through signal_LoginStatus.
class LoginStore : public lantest::TestUserData
{
public:
    LoginStore(ApiType type, QStringList *log) : TestUserData(type), calls(log)
    {
        setTDApi(new RecordingTDApi(this, log));
        setXMdApi(new RecordingXMdApi(this, log));
    }
    void initPostConstructor() override
    {
        TestUserData::initPostConstructor();
        setInitProcess(new InitProcess(this));
    }
    QStringList *calls;
    using UserData::adoptPasswordUpdate;
    // The trader wrapper, to script its answer code.
    RecordingTDApi *td() const { return static_cast<RecordingTDApi *>(getTDApi()); }
};

// Whether w is the one its window gives the focus to (also without an
// active window, which a headless run never has).
inline bool focused(QWidget *w)
{
    return w && w->window()->focusWidget() == w;
}

// Makes the registry build LoginStores recording into `log`.
inline void registerLoginStores(QStringList *log)
{
    for (ApiType t : {ApiType_Stock, ApiType_Credit})
        UserDataManager::registerStoreMaker(t, [t, log] { return new LoginStore(t, log); });
}

} // namespace logintest
