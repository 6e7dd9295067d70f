/*
 * Stands in for a real account store, so that code working on UserData can run without a broker.
 * Answers come from three sources: the public fields a test fills in, the level-1 records made by
 * quote(), and fixed neutral values (null, 0, false, "-") for the rest. The calls worth checking
 * are recorded in counters and in ordersInserted. Set the plain fields before other threads use
 * the store, since writing to them takes no lock. A test needing a richer answer overrides that
 * one operation in a derived class.
 */
#pragma once
// A concrete account store for tests: every operation the kinds must give is
// answered trivially, from a few public fields the test sets. Tests that need
// a store without a kind's machinery derive from it or use it as is;
// registerTestStores() makes UserDataManager::createUserData build it.

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/UserEMdApi.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "common/Util.h"

#include <QMap>
#include <QString>

#include <cstring>
#include <mutex>

namespace lantest {

// The setters and id helpers below open up members of the base class to tests; the overrides after
// them are the answers.
class TestUserData : public LOZ_SC_Space::UserData
{
public:
    using ApiType = LOZ_SC_Space::ApiType;
    // The constructor does not run initPostConstructor(): a virtual call from the base constructor
    // could not reach the override here, so it takes a separate call once the object is complete,
    // and postConstructed counts those.
    explicit TestUserData(ApiType type = LOZ_SC_Space::ApiType_Stock) : UserData(type) {}
    ~TestUserData() override
    {
        // Comes first, while the overrides and the fields they read still exist; once the base
        // destructor runs, virtual calls no longer arrive in this class.
        shutdownOwnedParts();
        qDeleteAll(mpLev1MarketData);
        // Cleared so that the base destructor finds no pointers to the freed records.
        mpLev1MarketData.clear();
    }

    // ---- what the answers come from
    QMap<QString, LOZ_SC_Space::MySecurityInfo> securities;   // by security key
    // A key without an entry is named "-".
    QMap<QString, QString> names;                             // by security key
    QSet<QString> hkConnectKeys;
    QString tradingDay;
    int frontID = -1;
    int sessionID = -1;
    // Decides whether vGetRspUserLogin() gives a pointer or null.
    bool hasLoginAnswer = false;
    QString terminalInfo = QStringLiteral("PC;HD=NA;");
    int postConstructed = 0;
    // Raised without a lock, unlike ordersInserted, so read it on the thread that runs
    // vAutoCalculate().
    int autoCalculated = 0;
    // vOrderInsertOK calls; orders may come from worker threads, so read it
    // once they have ended.
    QList<std::pair<void *, int>> ordersInserted;
    std::mutex ordersInsertedMutex;

    // The level-1 record of a key as one just received, zeroed when first
    // asked for; the store frees them.
    MIRULEV1API::CMIRUMkplMarketDataField &quote(const QString &key)
    {
        // A reference to the map's own slot: operator[] adds a null pointer for a new key, and the
        // assignment below stores the record in the map. The map holds pointers, so a record's
        // address stays good when other keys are added.
        auto *&r = vGetLev1MarketDataMap()[key];
        if (!r) {
            r = new MIRULEV1API::CMIRUMkplMarketDataField;
            // A plain new may leave the members of a C struct unset.
            std::memset(r, 0, sizeof *r);
        }
        // Marked at every call, not just the first: quote() after makeQuoteStale() makes the key
        // fresh again. To change a stale record, keep the reference from an earlier call.
        stLev1MDReceived.insert(key);
        return *r;
    }
    // The key's record kept from before it was last released.
    void makeQuoteStale(const QString &key) { stLev1MDReceived.remove(key); }

    // ---- access to the store's own parts
    void setTDApi(LOZ_SC_Space::UserTDApi *api) { pTDApi = api; }
    void setXMdApi(LOZ_SC_Space::UserXMdApi *api) { pXMdApi = api; }
    // One api per exchange: a second insert replaces the pointer and does not delete the former
    // api.
    void setEMdApi(char exchange, LOZ_SC_Space::UserEMdApi *api) { mpEMdApi.insert(exchange, api); }
    void setInitProcess(LOZ_SC_Space::InitProcess *p) { pInitProcess = p; }
    // Changes the id alone and leaves the node's address and other fields; setTDNode() replaces
    // them all.
    void setTDNodeID(const QString &id) { nodeTD.NodeID = id; }
    void setTDNode(const LOZ_SC_Space::NodeLineInfoField &node) { nodeTD = node; }
    void setDefaultInvestor(const QString &id)
    {
        // Written under the Account lock, so the default can change while other threads read it
        // under that lock.
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Account);
        strDefaultInvestorID = id;
    }
    void setDefaultShareholder(char exchange, const QString &id)
    {
        StoreWriteLock lock(this, LOZ_SC_Space::StoreLock::Account);
        mpDefaultShareholder.insert(exchange, id);
    }
    void setDorvaneCounter(int v) { nDorvaneReqID = v; }
    unsigned int nextDorvane() { return GetNextDorvaneReqID(); }
    // Static, so ids can be drawn without a store, and whatever they are counted with is shared by
    // all stores.
    static int nextId() { return generateID(); }

    // ---- the kinds' operations
    void initPostConstructor() override { ++postConstructed; }
    void vReserved12() override {}
    void vReqQryLZVAInvestor() override {}
    void vInitDorvaneMd() override {}
    // The readers report failure and still set count, so a caller that looks at it regardless
    // finds 0.
    bool vReadSecInfoDatFile(int &count) override { count = 0; return false; }
    bool vReadSecInfoTxtFile(int &count) override { count = 0; return false; }
    bool vReadBrokerCreditSecurityFile(int &count) override { count = 0; return false; }
    bool JudgeAndReq() override { return false; }
    bool vJudgeAndReqBrokerCreditSecurity() override { return false; }
    void vUpdateCompleterModels() override {}
    void vReserved22() override {}
    void vInitStrategyApis() override {}
    void vReleaseStrategyApis() override {}
    QString vTranslate2SecurityName(QString key) override { return names.value(key, QStringLiteral("-")); }
    bool vIsHKConnectSecurity(QString key) override { return hkConnectKeys.contains(key); }
    bool vIsMVSecurity(QString key) override { return securities.contains(key); }
    // The null character, not the digit '0'.
    char vMarketID2ExchangeID(char) override { return 0; }
    // Three decimals for every key, known or not.
    int vTranslate2Digits(QString) override { return 3; }
    // With 1, an amount is simply price times volume: 10.00 by 100 is 1000.
    int vGetVolumeMultiple(QString) override { return 1; }
    // The price answers stay 0 even after quote() has filled a record; they are not taken from it.
    // Code under test that asks for prices here needs an override.
    double vGetNewestPriceLev1(QString) override { return 0.0; }
    double vGetNewestPriceSimp(QString) override { return 0.0; }
    double vGetPreClosePrice(QString) override { return 0.0; }
    QString vGetMDTimeText(QString) override { return QStringLiteral("-"); }
    // Leaves both price arguments as the caller set them.
    int vCalcValidPriceRange(QString, double &, double &, bool) override { return 0; }
    bool vGetMySecurityInfo(QString key, LOZ_SC_Space::MySecurityInfo &info) override
    {
        // Held through the copy below, so the caller gets a whole record that stays valid after
        // the lock is gone.
        StoreReadLock lock(this, LOZ_SC_Space::StoreLock::Securities);
        const auto it = securities.constFind(key);
        // For an unknown key info is left untouched; the caller must go by the result.
        if (it == securities.constEnd())
            return false;
        info = it.value();
        return true;
    }
    // These lookups find nothing and do not write to their argument.
    bool vGetRationalInfo(QString, LOZ_SC_Space::MySecurityInfo &) override { return false; }
    bool vGetBondConversionInfo(QString, LOZ_SC_Space::MySecurityInfo &) override { return false; }
    bool vGetBondPutbackInfo(QString, LOZ_SC_Space::MySecurityInfo &) override { return false; }
    bool vGetIPOInfo(QString, LOZ_SC_Space::MyPurRedSecInfo &) override { return false; }
    bool vGetSecurityBriefInfo(QString, LOZ_SC_Space::MyPurRedSecInfo &) override { return false; }
    bool vGetTenderInfo(QString, LOZ_SC_Space::MyPurRedSecInfo &) override { return false; }
    bool vGetInvestorTradingFee(LOZ_SC_Space::MyInvestorTradingFeeQry &) override { return false; }
    bool vGetTradingFee(LOZ_SC_Space::MyTradingFeeQry &) override { return false; }
    char vGetExchangeIDSH() override { return '1'; }
    char vGetExchangeIDSZ() override { return '2'; }
    char vGetExchangeIDBJ() override { return '4'; }
    // '3' is Hong Kong and '4' Beijing; a test's security keys and exchange arguments have to
    // agree with these four characters.
    char vGetExchangeIDHK() override { return '3'; }
    int vGetFrontID() override { return frontID; }
    int vGetSessionID() override { return sessionID; }
    QString vGetTerminalInfo() override { return terminalInfo; }
    QString vGetOuterIPAddress() override { return QString(); }
    void *vGetConnectionInfo() override { return nullptr; }
    // The store's own address serves as a mark that is not null. It may be compared with null but
    // never cast to a login answer and read.
    void *vGetRspUserLogin() override { return hasLoginAnswer ? this : nullptr; }
    // Each limit has its default value, or zero where the struct gives none.
    LOZ_SC_Space::OrderFlowLimits vGetOrderFlowLimits() override { return {}; }
    QString vGetTradingDay() override { return tradingDay; }
    void *vGetTradingAccount() override { return nullptr; }
    double vGetUsefulMoney() override { return 0.0; }
    double vGetUsefulMoneyTotal() override { return 0.0; }
    double vGetFetchLimit() override { return 0.0; }
    int vGetAvailablePositionByKey(QString) override { return 0; }
    int vGetAvailablePosition(const char *, char) override { return 0; }
    void *vGetJZFund() override { return nullptr; }
    void *vGetBankAccountFund() override { return nullptr; }
    QString vGetFundAccountID() override { return QString(); }
    void *vGetImcExchangeRate() override { return nullptr; }
    // The untyped maps are null rather than empty, so code that casts and walks one needs an
    // override giving a real map.
    void *vGetInvestorTradingFeeMap() override { return nullptr; }
    void *vGetTradingFeeMap() override { return nullptr; }
    void *vGetRationalInfoMap() override { return nullptr; }
    void *vGetIPOInfoMap() override { return nullptr; }
    void *vGetIPONumberResultMap() override { return nullptr; }
    void *vGetIPOMatchNumberResultMap() override { return nullptr; }
    void *vGetPositionMap() override { return nullptr; }
    void *vGetSecurityMapQrying() override { return nullptr; }
    void *vGetSecurityMap() override { return nullptr; }
    void *vGetOrderMap() override { return nullptr; }
    void *vGetTradeMap() override { return nullptr; }
    void *vGetBondConversionInfoMap() override { return nullptr; }
    void *vGetBondPutbackInfoMap() override { return nullptr; }
    void *vGetFundTransferDetailMap() override { return nullptr; }
    void *getHistoryOrderInfo() override { return nullptr; }
    void *getHistoryTradeInfo() override { return nullptr; }
    void *getHistoryDeliveryInfo() override { return nullptr; }
    void *getHistoryCapitalInfo() override { return nullptr; }
    void *getHistoryFundDetailInfo() override { return nullptr; }
    void *getHistoryHoldInfo() override { return nullptr; }
    void *getHisShareProfitInfo() override { return nullptr; }
    // quote() adds its records through this accessor, while the destructor frees those in
    // mpLev1MarketData: a derived class that returns another map must free that map's records
    // itself.
    QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &vGetLev1MarketDataMap() override
    {
        return mpLev1MarketData;
    }
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &vGetSimpMarketDataMap() override
    {
        return mpSimpMarketData;
    }
    void *vGetTradeSummaryMap() override { return nullptr; }
    void *vGetAutoCalcResult() override { return nullptr; }
    void vOrderInsertOK(void *order, const int &requestID) override
    {
        std::lock_guard<std::mutex> lock(ordersInsertedMutex);
        // Keeps the bare pointer, not a copy of the order. Count or compare the entries, and read
        // through one only if the test knows the order is still alive.
        ordersInserted.append({order, requestID});
    }
    LOZ_SC_Space::ServiceCompCond *vCreateCompCondService() override { return nullptr; }
    void vAutoCalculate() override { ++autoCalculated; }
    // The timer slots do nothing, so a running timer changes no state here.
    void vslot_timeoutOrderTrade() override {}
    void vslot_timeoutAutoCalculate() override {}
    void vslot_timeoutQryLiveData() override {}
    void vslot_timeoutReqQryAllSec() override {}
};

// Makes the registry build TestUserData for the stock, credit and option kinds.
inline void registerTestStores()
{
    using namespace LOZ_SC_Space;
    // Call this before the first createUserData(). The maker captures t by value because it runs
    // after the loop variable is gone. A test with a derived store can register its own maker the
    // same way.
    for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
        UserDataManager::registerStoreMaker(t, [t] { return new TestUserData(t); });
}

} // namespace lantest
