/*
 * Lets market-data tests drive the client and look at what it did. A test fills the store's nodes
 * and tables, hands the store to the code under test, then checks the recorded library calls or
 * the decoded log. LogCapture works on the process-wide WindowManager and replaces it both when it
 * is built and when it goes, so two captures must not overlap. FakeVaApi is reached through
 * gFakeVa and makeFakeVa(), and stays the property of the test because Release() only sets a flag.
 * Its calls list is appended under a mutex, so ops() can be read on one thread while another makes
 * requests.
 */
#pragma once
// Shared pieces of the market-data client tests: a store whose node lines
// and security table a test sets, the general log read back line by line,
// and recording stand-ins of the platform libraries for the checks of
// exact arguments.

#include "TestSupport.h"
#include "TestUserData.h"

#include "marketdata/MyDorvaneMDSpi.h"
#include "shell/WindowManager.h"

#include "LZValueAddProApi.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace mdtest {

// A store with the parts these tests reach into.
class Store : public lantest::TestUserData
{
public:
    explicit Store(ApiType type = LOZ_SC_Space::ApiType_Stock) : TestUserData(type) {}
    // Replaces the whole node, so fields other than the address and name go back to their
    // defaults. The names "md", "va" and "emdsh" are matched exactly; whatever else is passed, a
    // misspelling included, sets nodeEMDSZ.
    void setNode(const char *which, const QString &address, const QString &name = QStringLiteral("line"))
    {
        LOZ_SC_Space::NodeLineInfoField n;
        n.Address = address;
        n.AddressName = name;
        const std::string w = which;
        (w == "md" ? nodeMD : w == "va" ? nodeLZVA : w == "emdsh" ? nodeEMDSH : nodeEMDSZ) = n;
    }
    // The table is handed out untyped, so a caller has to cast it back to StockSecurityMap. It is
    // the same object that securities() returns, whatever ApiType the store was built with.
    void *vGetSecurityMap() override { return &mpStockSecurity; }
    LOZ_SC_Space::StockSecurityMap &securities() { return mpStockSecurity; }
    void setDorvaneAddress(const QString &host, int port)
    {
        strDorvaneIP = host;
        nDorvanePort = port;
    }
    // Protected parts the tests look at.
    const QMap<QString, int> &lev1Book() const { return slLev1MD; }
    const QMap<QString, int> &lev1HKBook() const { return slLev1MDHK; }
    const QSet<QString> &lev1Subscribed() const { return stLev1MDSubscribed; }
    const QMap<QString, int> &emdBook() const { return slEMD; }
    const QSet<QString> &emdSubscribed() const { return stEMDSubscribed; }
    const QMap<QString, double> &floatShares() const { return mpFloatShare; }
    // The next three return writable references: a test uses them to plant volumes or pending
    // request ids before it calls a slot, and to see what the slot left behind.
    QMap<QString, QMap<QString, double>> &dailyVolume() { return mpDailyVolume; }
    QMap<unsigned int, QString> &pendingKData() { return mpKDataReqIDKey; }
    QMap<int, QString> &equityRequests() { return mpEquityReqIDKey; }
    DORVANEMDAPI::DorvaneMDApi *dorvane() const { return pDorvaneMdApi; }
    QObject *dorvaneAdapter() const { return pDorvaneMdSpi; }
    void setLZVALoggedIn(bool v) { bIsLZVALoginNow = v; }
    void setLZVALoginOnce(bool v) { bLZVALoginOnce = v; }
    void average(unsigned int id) { UpdateLast5DaysAvrVolumePerMinute(id); }
    using UserData::slot_DorvaneMdApi_OnRspQryKData;
    using UserData::slot_DorvaneMdApi_OnRtnDepthMarket;
    using UserData::slot_EMd_OnFrontConnected;
    using UserData::slot_EMd_OnFrontDisconnected;
    using UserData::slot_LZVA_OnRspInquiryDividendData;
    using UserData::slot_LZVA_OnRspInquiryEquityStructureData;
    using UserData::slot_LZVA_RspUserLogin;
    using UserData::slot_LZVA_RtnFundsFlowMarketData;
    using UserData::slot_timeoutReLoginLZVA;
    QTimer *reLoginTimer() const { return timerReLoginLZVA; }
};

// A fresh WindowManager over a temporary program folder with the general
// log open; lines() reads it back decoded.
class LogCapture
{
public:
    LogCapture()
    {
        // The order matters: the old manager goes first and the directory is set before instance()
        // is asked for again, so the general log opens below tmp, where lines() looks for it.
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        LOZ_SC_Space::WindowManager::instance()->initSpdLogGeneral();
    }
    ~LogCapture()
    {
        // This body runs before tmp is destroyed, so the manager that holds the log is gone by the
        // time its folder is removed. The empty directory keeps later tests from pointing at a
        // deleted folder.
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(QString());
    }
    LOZ_SC_Space::WindowManager *wm() const { return LOZ_SC_Space::WindowManager::instance(); }
    // Every line written since the last call (the start-up line skipped).
    QStringList lines()
    {
        // The whole file of the current day is read and decoded on each call; what is new is
        // worked out afterwards from the number of lines seen before.
        QFile f(tmp.path() + QStringLiteral("/logs/Detail_")
                + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
        QStringList all;
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                // The text of a line follows the first "] " as Base64 of GBK bytes. A line ending
                // in "] 08O7pw==" gives the bytes D3 C3 BB A7, which are "用户". Pieces without the
                // marker are skipped, such as the empty one after the last newline.
                const int at = line.indexOf("] ");
                if (at < 0)
                    continue;
                all.append(QTextCodec::codecForName("GBK")->toUnicode(
                    QByteArray::fromBase64(line.mid(at + 2).trimmed())));
            }
        }
        // With 3 lines seen and 5 in the file, this yields the last 2; with nothing new it yields
        // an empty list.
        const QStringList fresh = all.mid(seen);
        seen = all.size();
        // Only the first call can drop a line. If that call finds the log empty, started is set
        // all the same and the next call returns its lines in full.
        if (!started && !fresh.isEmpty()) {
            started = true;
            return fresh.mid(1);
        }
        started = true;
        return fresh;
    }

private:
    QTemporaryDir tmp;
    // Counts decoded lines, not raw lines of the file, so it indexes the list that lines() builds.
    int seen = 0;
    bool started = false;
};

// Recording stand-in of the value-added library: every call with its
// request id and the bytes of its record; results set per operation.
class FakeVaApi : public LZVALUEADDPROAPI::CLZValueAddProApi
{
public:
    struct Call
    {
        std::string op;
        int requestId = 0;
        // A copy of the record's raw bytes, since the caller's record may be gone when the test
        // looks. Empty for calls that carry no record.
        std::string bytes;
    };
    std::vector<Call> calls;
    // The key is the method name, as in "ReqUserLogin", except for the funds-flow pair, which uses
    // "SubFundsFlow" and "UnsubFundsFlow".
    std::map<std::string, int> results;   // by operation, default 0
    std::string host;
    int port = 0;
    bool inited = false;
    bool released = false;
    LZVALUEADDPROAPI::CLZValueAddProSpi *spi = nullptr;
    std::mutex mutex;

    template <typename T>
    const T &record(size_t i) const
    {
        // The type is not checked: T must be the record type of the operation at i. at() throws on
        // an index out of range. No lock is taken, and the reference must not be kept across
        // further calls, because a growing vector moves the bytes.
        return *reinterpret_cast<const T *>(calls.at(i).bytes.data());
    }
    std::vector<std::string> ops()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        for (const Call &c : calls)
            out.push_back(c.op);
        return out;
    }

    // Nothing is deleted here, so the test can still read the recorded calls after the code under
    // test has let go of the library.
    void Release() override { released = true; }
    int Init(bool) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        inited = true;
        return 0;
    }
    void RegisterFront(const char *h, int p) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        host = h;
        port = p;
    }
    void RegisterSpi(LZVALUEADDPROAPI::CLZValueAddProSpi *s) override { spi = s; }

// One override per request: the stringized method name becomes the operation, and sizeof *p takes
// in the full record. The list below must use the library's exact method and record names, or
// override fails to compile.
#define MDTEST_VA_QUERY(Name, Type)                                                                                  \
    int Name(LZVALUEADDPROAPI::Type *p, int id) override { return take(#Name, p, sizeof *p, id); }
// For requests that have only an id. Their bytes stay empty, so record() must not be used on them.
#define MDTEST_VA_PUSH(Name)                                                                                         \
    int Name(int id) override { return take(#Name, nullptr, 0, id); }
    MDTEST_VA_QUERY(ReqUserLogin, CLZVDReqUserLoginField)
    MDTEST_VA_QUERY(ReqUserLogout, CLZVDReqUserLogoutField)
    MDTEST_VA_QUERY(ReqQryNexarityLoginRecord, CLZVDReqQryNexarityLoginRecordField)
    MDTEST_VA_QUERY(ReqQryInvestor, CLZVDQryInvestorField)
    MDTEST_VA_QUERY(ReqQryOrderAction, CLZVDQryOrderActionField)
    MDTEST_VA_QUERY(ReqQryVATradingAccount, CLZVDQryTradingAccountField)
    MDTEST_VA_QUERY(ReqInquiryHisShareProfit, CLZVDReqQryHisShareProfitField)
    MDTEST_VA_QUERY(ReqInquiryHistoryCapital, CLZVDReqQryHistoryCapitalField)
    MDTEST_VA_QUERY(ReqInquiryHistoryDelivery, CLZVDReqQryHistoryDeliveryField)
    MDTEST_VA_QUERY(ReqInquiryHistoryFundDetail, CLZVDReqQryHistoryFundDetailField)
    MDTEST_VA_QUERY(ReqInquiryHistoryHold, CLZVDReqQryHistoryHoldField)
    MDTEST_VA_QUERY(ReqInquiryHistoryOrderEX, CLZVDReqQryHistoryOrderEXField)
    MDTEST_VA_QUERY(ReqInquiryHistoryTradeEX, CLZVDReqQryHistoryTradeEXField)
    MDTEST_VA_PUSH(ReqSubRtnPosition)
    MDTEST_VA_PUSH(ReqUnSubRtnPosition)
    MDTEST_VA_PUSH(ReqSubRtnTradingAccount)
    MDTEST_VA_PUSH(ReqUnSubRtnTradingAccount)
    MDTEST_VA_QUERY(ReqCreditQryInvestor, CLZVDCreditQryInvestorField)
    MDTEST_VA_QUERY(ReqCreditQryVATradingAccount, CLZVDCreditQryTradingAccountField)
    MDTEST_VA_QUERY(ReqCreditQryOrderAction, CLZVDCreditQryOrderActionField)
    MDTEST_VA_QUERY(ReqCreditInquiryHisShareProfit, CLZVDCreditQryHisShareProfitField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryCapital, CLZVDCreditQryHistoryCapitalField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryDelivery, CLZVDCreditQryHistoryDeliveryField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryFundDetail, CLZVDCreditQryHistoryFundDetailField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryHold, CLZVDCreditQryHistoryHoldField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryOrderEX, CLZVDCreditQryHistoryOrderEXField)
    MDTEST_VA_QUERY(ReqCreditInquiryHistoryTradeEX, CLZVDCreditQryHistoryTradeEXField)
    MDTEST_VA_QUERY(ReqQryCreditHistoryDebtInfo, CLZVDCreditQryHistoryDebtInfoField)
    MDTEST_VA_PUSH(ReqCreditSubRtnPosition)
    MDTEST_VA_PUSH(ReqCreditUnSubRtnPosition)
    MDTEST_VA_PUSH(ReqCreditSubRtnTradingAccount)
    MDTEST_VA_PUSH(ReqCreditUnSubRtnTradingAccount)
    MDTEST_VA_PUSH(ReqSubInvestorRealTimeCreditInfo)
    MDTEST_VA_PUSH(ReqUnSubInvestorRealTimeCreditInfo)
    MDTEST_VA_QUERY(ReqInquiryDividendData, CLZVDQryDividendInfoField)
    MDTEST_VA_QUERY(ReqInquiryEquityStructureData, CLZVDQryEquityStructureInfoField)
    MDTEST_VA_QUERY(ReqInquiryStockDayQuotation, CLZVDReqQryStockDayQuotationField)
    MDTEST_VA_QUERY(ReqInquiryBondDayQuotation, CLZVDQryBondDayQuotationField)
    MDTEST_VA_QUERY(ReqQryInvestorNodePosStock, CLZVDQryInvestorNodePosStockField)
    MDTEST_VA_QUERY(ReqQryInvestorNodePosCredit, CLZVDQryInvestorNodePosCreditField)
    MDTEST_VA_QUERY(ReqQryHKshareEvent, CLZVDQryHKshareEventField)
#undef MDTEST_VA_QUERY
#undef MDTEST_VA_PUSH
    int SubscribeFundsFlowMarketData(char *ids[], int n, char ex) override { return funds("Sub", ids, n, ex); }
    int UnSubscribeFundsFlowMarketData(char *ids[], int n, char ex) override { return funds("Unsub", ids, n, ex); }

private:
    int take(const char *op, const void *p, size_t n, int id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The record is copied inside the call; a null pointer gives empty bytes instead of being
        // read.
        calls.push_back({op, id, std::string(static_cast<const char *>(p), p ? n : 0)});
        const auto it = results.find(op);
        return it == results.end() ? 0 : it->second;
    }
    int funds(const char *op, char *ids[], int n, char ex)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the first id is kept, next to the count and the exchange, so n must be at least 1.
        // One id "600100" on exchange '1' is stored as "600100|1|1". The request id is 0 because
        // these calls have none.
        calls.push_back({std::string(op) + "FundsFlow", 0, std::string(ids[0]) + "|" + std::to_string(n) + "|" + ex});
        const auto it = results.find(std::string(op) + "FundsFlow");
        return it == results.end() ? 0 : it->second;
    }
};

// The value-added library a test's factory hands out: set before the
// wrapper creates its library.
inline FakeVaApi *gFakeVa = nullptr;
// A plain function, so that it can serve as a factory; it reaches the test's object through the
// global pointer and returns null while none is set. Ownership is not passed on.
inline LZVALUEADDPROAPI::CLZValueAddProApi *makeFakeVa()
{
    return gFakeVa;
}

} // namespace mdtest
