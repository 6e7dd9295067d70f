#pragma once
// Fixtures of the account store tests: a program folder of its own with the
// general log, and wrappers that record what the store asks of them.

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "shell/WindowManager.h"

#include "TestSupport.h"
#include "TestUserData.h"
#include "../shell/windowmanager_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace coretest {

// A trader wrapper that answers every operation with `result` and records
// the calls ("name:args"); operations with a request id take one from the
// owner, as a real wrapper does.
class FakeTDApi : public LOZ_SC_Space::UserTDApi
{
public:
    explicit FakeTDApi(LOZ_SC_Space::UserData *owner) : UserTDApi(owner) {}
    ~FakeTDApi() override
    {
        if (destroyed)
            ++*destroyed;
    }

    std::atomic<int> result{0};
    int *destroyed = nullptr;
    std::function<void()> onRelease;
    std::function<void()> onInit;

    QStringList calls() const
    {
        std::lock_guard<std::mutex> g(mutex);
        return log;
    }
    void clearCalls()
    {
        std::lock_guard<std::mutex> g(mutex);
        log.clear();
    }

    void init(bool resume) override
    {
        record(QStringLiteral("init:%1").arg(resume));
        if (onInit)
            onInit();
    }
    QObject *createSpi() override { return nullptr; }
    void release() override
    {
        record(QStringLiteral("release"));
        if (onRelease)
            onRelease();
    }
    int reqUserLogin(QString u, QString p, QString t) override { return call("login:" + u + "," + p + "," + t); }
    int reqUserLogout(QString u) override { return call("logout:" + u); }
    int reqGetConnectionInfo() override { return call("connectionInfo"); }
    int reqQryShareholder(QString i, int &r) override { return call("shareholder:" + i, &r); }
    int reqQryTradingAccount(QString i, int &r) override { return call("tradingAccount:" + i, &r); }
    int reqQryImcParams(int &r) override { return call("imcParams", &r); }
    int reqQryImcExchangeRate(int &r) override { return call("imcExchangeRate", &r); }
    int reqQryInvestorTradingFee(QString i, int &r) override { return call("investorTradingFee:" + i, &r); }
    int reqQryTradingFee(int &r) override { return call("tradingFee", &r); }
    int reqQryRationalInfo(int &r) override { return call("rationalInfo", &r); }
    int reqQryIPOInfo(int &r) override { return call("ipoInfo", &r); }
    int reqQryIPOQuota(int &r) override { return call("ipoQuota", &r); }
    int reqQryIPONumber(int &r) override { return call("ipoNumber", &r); }
    int reqQryIPOMatch(int &r) override { return call("ipoMatch", &r); }
    int reqQryPosition(QString i, int &r) override { return call("position:" + i, &r); }
    int reqQryCondOrder(QString i, int &r) override { return call("condOrder:" + i, &r); }
    int reqQryOrder(QString i, int &r) override { return call("order:" + i, &r); }
    int reqQryTrade(QString i, int &r) override { return call("trade:" + i, &r); }
    int reqQryHKPriceTickInfo(int &r) override { return call("hkPriceTick", &r); }
    int reqQrySecurity(char e, char k, int &r) override
    {
        return call(QStringLiteral("security:%1,%2").arg(int(e)).arg(int(k)), &r);
    }
    int reqInquiryJZFund(int &r) override { return call("jzFund", &r); }
    int reqInquiryBankAccountFund(QString t) override { return call("bankFund:" + t); }
    int reqOrderInsert(void *, int &r) override { return call("orderInsert", &r); }
    int reqOrderActionByOrderField(void *, int &r, bool f) override
    {
        return call(QStringLiteral("cancelByField:%1").arg(f), &r);
    }
    int reqOrderActionByOrderSysID(QString id, int &r) override { return call("cancelBySysID:" + id, &r); }
    int reqOrderAction(void *, int &r) override { return call("cancel", &r); }
    int reqTransferFund(char d, double a, QString t1, QString t2, QString t3, QString t4, int &r) override
    {
        return call(QStringLiteral("transfer:%1,%2,%3,%4,%5,%6").arg(d).arg(a).arg(t1, t2, t3, t4), &r);
    }
    int reqInquiryMaxOrderVolume(void *, int &r) override { return call("maxOrderVolume", &r); }
    int reqQryPeripheryPositionTransferDetail(int &r) override { return call("peripheryTransfer", &r); }
    int reqQryFundTransferDetail(int &r) override { return call("fundTransferDetail", &r); }
    int reqUserPasswordUpdate(QString u, QString o, QString n, int &r) override
    {
        return call("password:" + u + "," + o + "," + n, &r);
    }
    int reqQryBondConversionInfo(int &r) override { return call("bondConversion", &r); }
    int reqQryBondPutbackInfo(int &r) override { return call("bondPutback", &r); }

private:
    void record(const QString &what)
    {
        std::lock_guard<std::mutex> g(mutex);
        log.append(what);
    }
    int call(const QString &what, int *requestID = nullptr)
    {
        if (requestID)
            *requestID = getOwner()->GetNextReqID();
        record(what);
        return result;
    }

    mutable std::mutex mutex;
    QStringList log;
};

class FakeXMdApi : public LOZ_SC_Space::UserXMdApi
{
public:
    explicit FakeXMdApi(LOZ_SC_Space::UserData *owner) : UserXMdApi(owner) {}
    QStringList calls;
    int result = 0;

    void init() override { calls << QStringLiteral("init"); }
    LOZ_SC_Space::KplXUserMDSpi *createSpi() override { return nullptr; }
    void release() override { calls << QStringLiteral("release"); }
    int reqGetConnectionInfo() override { return note("connectionInfo"); }
    int reqUserLogin(QString u, QString p) override { return note("login:" + u + "," + p); }
    int reqUserLogout(QString u) override { return note("logout:" + u); }
    int subscribeMarketData(QString s, char e) override { return note("sub:" + s + e); }
    int unsubscribeMarketData(QString s, char e) override { return note("unsub:" + s + e); }
    int subscribeSimplifyMarketData(QString s, char e) override { return note("subSimp:" + s + e); }
    int unsubscribeSimplifyMarketData(QString s, char e) override { return note("unsubSimp:" + s + e); }
    int subscribeMarketDataPH(QString s, char e) override { return note("subPH:" + s + e); }
    int subscribeSPMarketData(QString s, char e) override { return note("subSP:" + s + e); }
    int unsubscribeSPMarketData(QString s, char e) override { return note("unsubSP:" + s + e); }
    int reqInquiryMarketDataMirror(QString s, char e) override { return note("mirror:" + s + e); }
    int subscribeIOPV(QString s, char e) override { return note("subIOPV:" + s + e); }
    int unsubscribeIOPV(QString s, char e) override { return note("unsubIOPV:" + s + e); }

private:
    int note(const QString &what)
    {
        calls << what;
        return result;
    }
};

// A test store that exposes what the tests look at.
class Store : public lantest::TestUserData
{
public:
    explicit Store(LOZ_SC_Space::ApiType type = LOZ_SC_Space::ApiType_Stock) : TestUserData(type) {}
    using UserData::applyTDReLoginRule;
    using UserData::getTDReLoginDelay;
    using UserData::customEvent;
    using UserData::ReqInquiryMarketDataMirror;
    int orderTradeTicks = 0;
    int autoCalcTicks = 0;
    void vslot_timeoutOrderTrade() override { ++orderTradeTicks; }
    void vslot_timeoutAutoCalculate() override { ++autoCalcTicks; }
    using UserData::ConvertHkConnectSeckeySHtoSZ;
    using UserData::ConvertHkConnectSeckeySZtoSH;
    using UserData::GetSecTDGroupFlag;
    QVector<LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *> &loginRecords() { return vecLZVALoginRecord; }
    QString pendingNewPassword() const { return strNewPW; }
    int tradingAccountInFlight() const { return nQryTradingAccountInFlight; }
    int positionInFlight() const { return nQryPositionInFlight; }
    int needQryCreditDebt() const { return nNeedQryCreditDebt; }
    void setNeedQryCreditDebt(int v) { nNeedQryCreditDebt = v; }
    void setETFFileDay(const QString &d) { strETFFileQryDay = d; }
    void setIPONumberDay(const QString &d) { strIPONumberQryDay = d; }
    void setIPOMatchDay(const QString &d) { strIPOMatchQryDay = d; }
    LOZ_SC_Space::CreditBrokerSecurityMap &brokerSecurities() { return mpCreditBrokerSecurity; }
    QSet<QString> &collateral() { return stCBSCollateral; }
    QTimer *reLoginTimer() const { return timerReLoginTD; }
    QTimer *orderTradeTimer() const { return timerOrderTrade; }
    QTimer *autoCalculateTimer() const { return timerAutoCalculate; }
    QTimer *liveDataTimer() const { return timerQryLiveData; }
    QTimer *allSecTimer() const { return timerReqQryAllSec; }
    QThread *trigThread() const { return pThreadMDTrigCond; }
};

// A program folder of the test's own, with the general log running.
class CoreTest : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        wm->initSpdLogGeneral();
    }
    void TearDown() override
    {
        LOZ_SC_Space::UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    QStringList logLines() const { return lantest::decodedLogLines(lantest::generalLogPath(tmp.path())); }
    bool logHas(const QString &text) const { return logLines().contains(text); }
};

} // namespace coretest
