/*
 * Runs a credit store without any network. CreditEnv renews the process-wide WindowManager around
 * each test and restores the clock afterwards, so a store has to be created after its SetUp and
 * destroyed before its TearDown. TestCreditStore swaps the wrapper made by its base class for a
 * TestCreditTDApi that points to its own FakeCreditApi; requests then pass from the store through
 * the wrapper into a list of calls. The fake sends no answers: tests call the store's slots
 * themselves, with records from orderRecord, tradeRecord or logIn. Accessors open the store's
 * inner containers, timers and counters for checks and preparation.
 */
#pragma once
// Shared parts of the credit store tests: a program folder with a general
// log that the tests read back, a trader library object that records what
// it is asked, and a credit store that uses it.

#include "account/credit/KplCreditUserData.h"
#include "account/credit/KplCreditUserTDApi.h"
#include "account/credit/KplCreditUserTDSpi.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include "TestSupport.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace credittest {

using namespace MIRUCREDITAPI;
using LOZ_SC_Space::KplCreditUserData;
using LOZ_SC_Space::WindowManager;

// A fresh WindowManager over an empty program folder, its general log open.
class CreditEnv : public ::testing::Test
{
protected:
    // The folder is removed when the fixture object is destroyed, which is after TearDown. The
    // WindowManager with its open log has been deleted by then.
    QTemporaryDir tmp;
    // Borrowed from the singleton, not owned. It must not be used after TearDown, which deletes
    // the instance.
    WindowManager *wm = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // An instance left by an earlier test is removed first, so that the new one is created
        // only after the program directory has been set to this test's folder.
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(tmp.path());
        wm = WindowManager::instance();
        wm->initSpdLogGeneral();
        LOZ_SC_Space::registerRecordMetaTypes();
    }
    void TearDown() override
    {
        // The clock function is shared by the whole process. The empty function takes out a time
        // frozen by the test, which would otherwise carry over into the next one.
        LOZ_SC_Space::LanClock::setNowFunction({});
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(QString());
    }

    // The texts of the general log's lines so far.
    QStringList logLines() const
    {
        // The name is built from the machine's date, not from LanClock, so a test may freeze the
        // program clock without losing sight of the log.
        QFile f(tmp.path() + QStringLiteral("/logs/Detail_")
                + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
        QStringList out;
        // No file yet means no lines, so logHas answers false instead of failing the test.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        // A line is a stamp in square brackets, a blank and the text in Base64, which is group 1.
        // The optional \r allows for Windows line ends. Lines of another form, such as the empty
        // piece after the last line break, are skipped.
        static const QRegularExpression frame(QStringLiteral("^\\[[^\\]]*\\] ([A-Za-z0-9+/=]*)\\r?$"));
        for (const QByteArray &line : f.readAll().split('\n')) {
            const auto m = frame.match(QString::fromLatin1(line));
            // Undoes the writing in reverse: Base64 to bytes, then GBK bytes to Unicode. Without
            // the second step Chinese texts would not match the literals in the tests.
            if (m.hasMatch())
                out.append(QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(m.captured(1).toLatin1())));
        }
        return out;
    }
    // The log lines written after `before` lines.
    QStringList logSince(int before) const { return logLines().mid(before); }
    // Reads the file anew on every call and looks for a part of a line, so stamps and surrounding
    // text need not be known. It covers the whole test so far, including lines written before the
    // step under test.
    bool logHas(const QString &part) const
    {
        for (const QString &l : logLines())
            if (l.contains(part))
                return true;
        return false;
    }
};

// Fills a fixed character field of a record. N comes from the array itself, so a plain pointer
// does not compile here. The field is zeroed first, which removes the rest of a longer earlier
// text and guarantees the closing zero: of 12 characters, an array of 9 takes the first 8. The
// text must not be null.
template <size_t N>
void put(char (&dst)[N], const char *text)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, text, std::min(std::strlen(text), N - 1));
}

// The credit trader library's object as a recorder: every request is
// remembered with its request id and answered with `result`.
class FakeCreditApi : public CMIRUMkplTraderApi
{
public:
    struct Call
    {
        std::string name;
        int requestID = 0;
    };
    // In the order of sending, which lets a test compare a whole sequence by way of names().
    std::vector<Call> calls;
    // The return value for all requests, 0 unless a test changes it. A call is recorded before
    // this value is returned, so a request that is made to fail still appears in the list.
    int result = 0;
    // These records hold the last request of their kind as a copy, because the caller's structure
    // may be gone once the call returns. The kinds without such a record leave only their name and
    // id.
    CMIRUMkplReqUserLoginField login{};
    CMIRUMkplInputOrderField order{};
    CMIRUMkplInputOrderActionField cancel{};
    CMIRUMkplInputTransferFundField transfer{};
    CMIRUMkplQrySecurityField security{};
    CMIRUMkplQryOrderField qryOrder{};
    CMIRUMkplQryTradingAccountField qryTradingAccount{};
    CMIRUMkplInquiryMaxOrderVolumeField maxVolume{};

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call &c : calls)
            out.push_back(c.name);
        return out;
    }
    // Searches from the newest call backwards, so repeated requests give the id of the latest. A
    // test can use it to answer that request; -1 means the name was not called.
    int lastID(const std::string &name) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name)
                return it->requestID;
        return -1;
    }

    // A fixed day that equals the default of logIn(), so the library object and the login answer
    // agree.
    const char *GetTradingDay() override { return "20270301"; }
    // Only notes the call. The fake is a member of TestCreditStore and must not delete itself, as
    // its owner destroys it.
    void Release() override { released = true; }
    // Opens no connection and so triggers no callback; a test reports the connection state itself
    // through the store's slot.
    void Init() override {}
    int Join() override { return 0; }
    // The callback object is dropped, so no request leads to an answer on its own. Tests stay in
    // control of when an answer arrives and what it holds.
    void RegisterSpi(CMIRUMkplTraderSpi *) override {}
    void RegisterFront(const char *) override {}
    void SetPrivateFlowMode(int) override {}
    void SetPublicFlowMode(int) override {}
    bool released = false;

    int ReqGetConnectionInfo(int id) override { return record("ReqGetConnectionInfo", id); }
    // The requests follow two patterns: keep() where a test may look at the fields sent, record()
    // where the name and id are enough.
    int ReqUserLogin(CMIRUMkplReqUserLoginField *p, int id) override { return keep(login, p, "ReqUserLogin", id); }
    int ReqUserLogout(CMIRUMkplUserLogoutField *, int id) override { return record("ReqUserLogout", id); }
    // The passwords in the request are not stored, so a test can check that the change was sent
    // but not what it contained.
    int ReqUserPasswordUpdate(CMIRUMkplUserPasswordUpdateField *, int id) override
    {
        return record("ReqUserPasswordUpdate", id);
    }
    int ReqOrderInsert(CMIRUMkplInputOrderField *p, int id) override { return keep(order, p, "ReqOrderInsert", id); }
    int ReqOrderAction(CMIRUMkplInputOrderActionField *p, int id) override
    {
        return keep(cancel, p, "ReqOrderAction", id);
    }
    int ReqTransferFund(CMIRUMkplInputTransferFundField *p, int id) override
    {
        return keep(transfer, p, "ReqTransferFund", id);
    }
    int ReqInquiryJZFund(CMIRUMkplInquiryJZFundField *, int id) override { return record("ReqInquiryJZFund", id); }
    int ReqInquiryBankAccountFund(CMIRUMkplInquiryBankAccountFundField *, int id) override
    {
        return record("ReqInquiryBankAccountFund", id);
    }
    int ReqInquiryMaxOrderVolume(CMIRUMkplInquiryMaxOrderVolumeField *p, int id) override
    {
        return keep(maxVolume, p, "ReqInquiryMaxOrderVolume", id);
    }
    int ReqQrySecurity(CMIRUMkplQrySecurityField *p, int id) override { return keep(security, p, "ReqQrySecurity", id); }
    int ReqQryIPOInfo(CMIRUMkplQryIPOInfoField *, int id) override { return record("ReqQryIPOInfo", id); }
    int ReqQryShareholderAccount(CMIRUMkplQryShareholderAccountField *, int id) override
    {
        return record("ReqQryShareholderAccount", id);
    }
    int ReqQryRationalInfo(CMIRUMkplQryRationalInfoField *, int id) override { return record("ReqQryRationalInfo", id); }
    // The query's filter is kept as well, so a test can see which orders were asked for.
    int ReqQryOrder(CMIRUMkplQryOrderField *p, int id) override { return keep(qryOrder, p, "ReqQryOrder", id); }
    int ReqQryTrade(CMIRUMkplQryTradeField *, int id) override { return record("ReqQryTrade", id); }
    int ReqQryTradingAccount(CMIRUMkplQryTradingAccountField *p, int id) override
    {
        return keep(qryTradingAccount, p, "ReqQryTradingAccount", id);
    }
    int ReqQryPosition(CMIRUMkplQryPositionField *, int id) override { return record("ReqQryPosition", id); }
    int ReqQryTradingFee(CMIRUMkplQryTradingFeeField *, int id) override { return record("ReqQryTradingFee", id); }
    int ReqQryInvestorTradingFee(CMIRUMkplQryInvestorTradingFeeField *, int id) override
    {
        return record("ReqQryInvestorTradingFee", id);
    }
    int ReqQryIPOQuota(CMIRUMkplQryIPOQuotaField *, int id) override { return record("ReqQryIPOQuota", id); }
    int ReqQryFundTransferDetail(CMIRUMkplQryFundTransferDetailField *, int id) override
    {
        return record("ReqQryFundTransferDetail", id);
    }
    int ReqQryBondConversionInfo(CMIRUMkplQryBondConversionInfoField *, int id) override
    {
        return record("ReqQryBondConversionInfo", id);
    }
    int ReqQryBondPutbackInfo(CMIRUMkplQryBondPutbackInfoField *, int id) override
    {
        return record("ReqQryBondPutbackInfo", id);
    }
    int ReqQryConditionOrder(CMIRUMkplQryConditionOrderField *, int id) override
    {
        return record("ReqQryConditionOrder", id);
    }
    int ReqQryIPONumberResult(CMIRUMkplQryIPONumberResultField *, int id) override
    {
        return record("ReqQryIPONumberResult", id);
    }
    int ReqQryIPOMatchNumberResult(CMIRUMkplQryIPOMatchNumberResultField *, int id) override
    {
        return record("ReqQryIPOMatchNumberResult", id);
    }
    int ReqQryPeripheryPositionTransferDetail(CMIRUMkplQryPeripheryPositionTransferDetailField *, int id) override
    {
        return record("ReqQryPeripheryPositionTransferDetail", id);
    }
    int ReqInquiryStockPosition(CMIRUMkplInquiryStockPositionField *, int id) override
    {
        return record("ReqInquiryStockPosition", id);
    }
    int ReqCreditTransfer(CMIRUMkplInputCreditTransferField *, int id) override { return record("ReqCreditTransfer", id); }
    int ReqCancelCreditTransfer(CMIRUMkplInputCancelCreditTransferField *, int id) override
    {
        return record("ReqCancelCreditTransfer", id);
    }
    int ReqQryInvestor(CMIRUMkplQryInvestorField *, int id) override { return record("ReqQryInvestor", id); }
    int ReqQryCreditTransfer(CMIRUMkplQryCreditTransferField *, int id) override
    {
        return record("ReqQryCreditTransfer", id);
    }
    int ReqQryInvestorCreditInfo(CMIRUMkplQryInvestorCreditInfoField *, int id) override
    {
        return record("ReqQryInvestorCreditInfo", id);
    }
    int ReqQryInvestorCreditInterestRate(CMIRUMkplQryInvestorCreditInterestRateField *, int id) override
    {
        return record("ReqQryInvestorCreditInterestRate", id);
    }
    int ReqQryCreditDebt(CMIRUMkplQryCreditDebtField *, int id) override { return record("ReqQryCreditDebt", id); }
    int ReqQryCreditFundQuota(CMIRUMkplQryCreditFundQuotaField *, int id) override
    {
        return record("ReqQryCreditFundQuota", id);
    }
    int ReqQryCreditPositionQuota(CMIRUMkplQryCreditPositionQuotaField *, int id) override
    {
        return record("ReqQryCreditPositionQuota", id);
    }
    int ReqQryBrokerCreditSecurity(CMIRUMkplQryBrokerCreditSecurityField *, int id) override
    {
        return record("ReqQryBrokerCreditSecurity", id);
    }
    int ReqInquiryInvestorRealTimeCreditInfo(CMIRUMkplInquiryInvestorRealTimeCreditInfoField *, int id) override
    {
        return record("ReqInquiryInvestorRealTimeCreditInfo", id);
    }
    int ReqQryDebtExtend(CMIRUMkplQryDebtExtendField *, int id) override { return record("ReqQryDebtExtend", id); }

private:
    // The single place where calls are added. Every request method ends here, either directly or
    // through keep().
    int record(const char *name, int id)
    {
        calls.push_back({name, id});
        return result;
    }
    template <class T>
    int keep(T &slot, const T *p, const char *name, int id)
    {
        // A null request leaves the previous copy in place, but the call itself is still recorded.
        if (p)
            slot = *p;
        return record(name, id);
    }
};

// The credit wrapper over a recording library object.
class TestCreditTDApi : public LOZ_SC_Space::KplCreditUserTDApi
{
public:
    using KplCreditUserTDApi::KplCreditUserTDApi;
    // Takes the library object out before the base class destructor runs, so that one finds none
    // in place. The attached object is released here and must still be alive.
    ~TestCreditTDApi() override { attach(nullptr); }
    // Puts a library object in place; the one it replaces is released.
    void attach(MIRUCREDITAPI::CMIRUMkplTraderApi *api)
    {
        // setCreditTraderApi returns the object that was in place, or null if there was none.
        // Releasing it here covers both a real library object and the fake, which merely notes it.
        if (MIRUCREDITAPI::CMIRUMkplTraderApi *old = setCreditTraderApi(api))
            old->Release();
    }
};

// A credit store whose trader wrapper sends to a FakeCreditApi.
class TestCreditStore : public KplCreditUserData
{
public:
    // Destroyed after the body of ~TestCreditStore but before the base class part, and that
    // decides where the shutdown has to stand.
    FakeCreditApi fake;

    TestCreditStore()
    {
        // The base constructor has already made a wrapper of its own, which is deleted before the
        // pointer is replaced.
        delete pTDApi;
        auto *api = new TestCreditTDApi(this);
        api->attach(&fake);
        pTDApi = api;
        // The callbacks are connected and the construction is finished only now, when pTDApi
        // points to the replacement; done earlier, they would concern the deleted wrapper.
        connectTraderCallbacks();
        initPostConstructor();
        nodeTD.NodeID = QStringLiteral("2001");
        setLoginUserID(QStringLiteral("200001"));
        setLoginPW(QStringLiteral("333333"));
    }
    // The owned parts are shut down in the destructor body, while the fake still exists. Left to
    // the base class destructor, this would come after the fake's end.
    ~TestCreditStore() override { shutdownOwnedParts(); }

    void setSimulatedNode() { nodeTD.AddressAccount = 2; }
    // The cast is unchecked and rests on the constructor having put a TestCreditTDApi into pTDApi.
    TestCreditTDApi *tdApi() const { return static_cast<TestCreditTDApi *>(pTDApi); }

    // Sets the investor directly, in place of the shareholder query that would otherwise supply
    // it. The write takes the Account lock, which guards the default shareholders too.
    void setDefaultInvestor(const QString &id)
    {
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Account);
        strDefaultInvestorID = id;
    }
    void setDefaultShareholder(char exchange, const QString &id)
    {
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Account);
        mpDefaultShareholder.insert(exchange, id);
    }
    // A logged-in session: front 3, session 7.
    void logIn(const char *tradingDay = "20270301")
    {
        // Allocated with new and handed to the slot; nothing here deletes it, and the caller must
        // not touch it afterwards.
        auto *rsp = new CMIRUMkplRspUserLoginField{};
        put(rsp->TradingDay, tradingDay);
        rsp->FrontID = 3;
        rsp->SessionID = 7;
        slot_RspTDUserLogin(rsp, true, 0, QStringLiteral("交易登录成功"));
    }
    // A second call with the same id and exchange replaces the whole record, so fields set through
    // an earlier reference fall back to zero. Set the further fields through the returned
    // reference each time.
    CMIRUMkplSecurityField &addSecurity(const char *id, char exchange, char product, double tick = 0.01)
    {
        CMIRUMkplSecurityField s{};
        put(s.SecurityID, id);
        s.ExchangeID = exchange;
        s.ProductID = product;
        s.PriceTick = tick;
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Securities);
        // The key must be built as the store builds it: 600001 on exchange '1' becomes 600001_1.
        // The lock ends with this function, so later writes through the reference are not covered
        // by it.
        return mpCreditSecurity[LOZ_SC_Space::Util::GetSecurityKey(id, exchange)] = s;
    }
    // Unlike addSecurity, a repeated call gives the existing quote back with its prices and phase
    // unchanged; only the id and the exchange are written again.
    MIRULEV1API::CMIRUMkplMarketDataField &addQuote(const char *id, char exchange)
    {
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Quotes);
        // A reference to the pointer inside the map: a missing key is inserted as null, and the
        // object created below is thereby stored without a second look-up.
        auto *&md = mpLev1MarketData[LOZ_SC_Space::Util::GetSecurityKey(id, exchange)];
        if (!md)
            md = new MIRULEV1API::CMIRUMkplMarketDataField{};
        put(md->SecurityID, id);
        md->ExchangeID = exchange;
        return *md;
    }

    // These accessors give the containers themselves and take no lock. They suit tests that drive
    // the store from their own thread.
    LOZ_SC_Space::CreditOrderMap &orders() { return mpCreditOrder; }
    LOZ_SC_Space::CreditTradeMap &trades() { return mpCreditTrade; }
    LOZ_SC_Space::CreditTradeSummaryMap &summaries() { return mpCreditTradeSummary; }
    LOZ_SC_Space::CreditPositionMap &positions() { return mpCreditPosition; }
    LOZ_SC_Space::CreditInvestorTradingFeeMap &commissions() { return mpCreditInvestorTradingFee; }
    LOZ_SC_Space::CreditTradingFeeMap &tradingFees() { return mpCreditTradingFee; }
    LOZ_SC_Space::CreditDebtMap &debts() { return mpCreditDebt; }
    LOZ_SC_Space::CreditTransferDetailMap &creditTransfers() { return mpCreditCreditTransferDetail; }
    // The reference is to the store's own record, so a test can prepare the fields before it asks
    // for a text made from them.
    CMIRUMkplConnectionInfoField &connectionInfo() { return *pCreditConnectionInfo; }
    CMIRUMkplTradingAccountField &tradingAccount() { return *pCreditTradingAccount; }
    QTimer *orderTradeTimer() const { return timerOrderTrade; }
    // Gives access to the planned retry, so a test can check its delay without waiting for it.
    QTimer *reloginTimer() const { return timerReLoginTD; }
    int &orderEvents() { return orderEventCount; }
    int &tradeEvents() { return tradeEventCount; }
    QStringList &newOrders() { return newOrderKeys; }
    QStringList &modifiedOrders() { return modifiedOrderKeys; }
    QSet<QString> &queuedOrders() { return queuedOrderKeys; }
    // Returned by reference, so a test can also set the count and need not send the queries first.
    int &pendingTradingAccountQueries() { return nQryTradingAccountInFlight; }
    QSet<QString> &positionKeys() { return stLev1PosKeys; }
    QMap<QString, int> &lev1References() { return slLev1MD; }
    // As after a login on logIn()'s day whose trade query answered, or not.
    bool resumeParts(bool tradesQueried, bool returnSeen)
    {
        // The same day as the default of logIn(), without going through the login handler and its
        // other effects.
        strLoginTradingDay = QStringLiteral("20270301");
        // False merely skips the note and does not take back one made by an earlier call on the
        // same store.
        if (tradesQueried)
            noteTradesQueried();
        // Written after noteTradesQueried(), so the caller's value stands whatever that call did
        // to the flag.
        bReturnSinceQuery = returnSeen;
        return getIsResumeMode();
    }
};

// Records the credit store makes a handler of, with the fields the tests set.
inline CMIRUMkplOrderField *orderRecord(const char *sysID, const char *security, char direction, char status,
                                        const char *insertTime = "09:30:00", int volume = 100, double price = 10.0)
{
    // Zeroed by the braces, so each field not named below is 0 or empty. The record is meant for a
    // handler such as slot_RtnOrder, and the tests do not delete it.
    auto *o = new CMIRUMkplOrderField{};
    // The exchange is fixed, so security 600022 belongs to the key 600022_1.
    o->ExchangeID = '1';
    put(o->InvestorID, "200001");
    put(o->ShareholderID, "A002000012");
    put(o->SecurityID, security);
    put(o->OrderSysID, sysID);
    put(o->InsertTime, insertTime);
    o->Direction = direction;
    o->OrderStatus = status;
    o->OrderPriceType = '2';
    o->LimitPrice = price;
    o->VolumeTotalOriginal = volume;
    // Front and session equal those of logIn(), which makes the order one of the logged-in
    // session.
    o->FrontID = 3;
    o->SessionID = 7;
    o->UsefulMoney = 1e12;   // no figure
    o->AvailablePosition = 999999999;
    return o;
}

// Belongs to an order through sysID, which has to repeat the one given to orderRecord, such as
// 1001. The exchange, investor and shareholder are the same fixed values there and here, so the
// two records fit together.
inline CMIRUMkplTradeField *tradeRecord(const char *tradeID, const char *sysID, const char *security, char direction,
                                        double price, int volume, const char *time)
{
    auto *t = new CMIRUMkplTradeField{};
    t->ExchangeID = '1';
    put(t->InvestorID, "200001");
    put(t->ShareholderID, "A002000012");
    put(t->SecurityID, security);
    put(t->TradeID, tradeID);
    put(t->OrderSysID, sysID);
    // The trade date is the default day of logIn(); a test that logs in on another day has to
    // change it in the returned record.
    put(t->TradeDate, "20270301");
    put(t->TradeTime, time);
    t->Direction = direction;
    t->Price = price;
    t->Volume = volume;
    return t;
}

} // namespace credittest
