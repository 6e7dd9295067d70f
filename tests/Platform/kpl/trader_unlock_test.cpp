// Contract of the second trader session the lock screen opens to check the
// trading password: the account's own session stays logged in and keeps
// trading, the second session logs in and out beside it, a wrong password is
// refused, a changed password is the one checked, and the flow path ".\NULL"
// keeps no flow and creates nothing.

#include "MiruCreditTraderApi.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"
#include "trader_test_support.h"

#include <QDir>

using namespace tradertest;

namespace {

// The doubled backslash is one character, so the library gets .\NULL. Where a backslash is an
// ordinary character of a file name, a library that took this for a path would leave an entry in
// the working folder, and the listing in TearDown would show it.
const char kUnlockFlow[] = ".\\NULL";

// The few callbacks the lock screen listens to, for any of the three kinds.
template <class SpiBase, class RspLogin, class Logout, class RspInfo, class PasswordUpdate>
class SessionSpi : public SpiBase {
public:
    // Holds a reference, not a copy: the log must exist before this object and outlive it. Session
    // sees to both by declaring its log first, since members are built in order and destroyed in
    // reverse.
    explicit SessionSpi(Log& log) : m_log(log) {}
    void OnFrontConnected() override { m_log.mark("OnFrontConnected"); }
    // The reason travels in the request id of the event; the dropped-front test reads it back from
    // there.
    void OnFrontDisconnected(int nReason) override { m_log.mark("OnFrontDisconnected", nReason); }
    void OnRspUserLogin(RspLogin* p, RspInfo* e, int id, bool last) override
    {
        m_log.add("OnRspUserLogin", p, e, id, last);
    }
    void OnRspUserLogout(Logout* p, RspInfo* e, int id, bool last) override
    {
        m_log.add("OnRspUserLogout", p, e, id, last);
    }
    // This callback brings no last flag. Passing true marks it as the end of the answer; without
    // it waitAnswer would find no last event for the request and run into its timeout.
    void OnRspUserPasswordUpdate(PasswordUpdate* p, RspInfo* e, int id) override
    {
        m_log.add("OnRspUserPasswordUpdate", p, e, id, true);
    }

private:
    Log& m_log;
};

namespace S = MIRUSTOCKAPI;
namespace C = MIRUCREDITAPI;
namespace O = MIRUSPAPI;

// Names one library's types for Session, whose code is then the same for the three kinds. The
// create functions hide that the stock library takes five arguments and the other two take four.
struct StockKind {
    using Api = S::CMIRUMkplTraderApi;
    using Spi = SessionSpi<S::CMIRUMkplTraderSpi, S::CMIRUMkplRspUserLoginField, S::CMIRUMkplUserLogoutField,
                           S::CMIRUMkplRspInfoField, S::CMIRUMkplUserPasswordUpdateField>;
    using Login = S::CMIRUMkplReqUserLoginField;
    using Logout = S::CMIRUMkplUserLogoutField;
    static Api* create(const char* flow) { return Api::CreateMkplTraderApi(flow, true, '0', "", false); }
};
struct CreditKind {
    using Api = C::CMIRUMkplTraderApi;
    using Spi = SessionSpi<C::CMIRUMkplTraderSpi, C::CMIRUMkplRspUserLoginField, C::CMIRUMkplUserLogoutField,
                           C::CMIRUMkplRspInfoField, C::CMIRUMkplUserPasswordUpdateField>;
    using Login = C::CMIRUMkplReqUserLoginField;
    using Logout = C::CMIRUMkplUserLogoutField;
    static Api* create(const char* flow) { return Api::CreateMkplTraderApi(flow, true, '0', ""); }
};
struct OptionKind {
    using Api = O::CMIRUMkplSPTraderApi;
    using Spi = SessionSpi<O::CMIRUMkplSPTraderSpi, O::CMIRUMkplSPRspUserLoginField, O::CMIRUMkplSPUserLogoutField,
                           O::CMIRUMkplSPRspInfoField, O::CMIRUMkplSPUserPasswordUpdateField>;
    using Login = O::CMIRUMkplSPReqUserLoginField;
    using Logout = O::CMIRUMkplSPUserLogoutField;
    static Api* create(const char* flow) { return Api::CreateMkplSPTraderApi(flow, true, '0', ""); }
};

// One session: its own log, callback object and library object.
template <class K>
struct Session {
    Log log;
    typename K::Spi spi{log};
    typename K::Api* api = nullptr;
    int req = 0;

    // The lock screen subscribes no flow; the account's own session does.
    void open(const char* front, const char* flow, bool subscribe)
    {
        api = K::create(flow);
        // The callback object and the front are registered before Init, so the first
        // OnFrontConnected finds a receiver; the flow mode too is set before the start.
        api->RegisterSpi(&spi);
        api->RegisterFront(front);
        if (subscribe)
            api->SetPrivateFlowMode(2);
        api->Init();
    }
    Ev login(const char* user, const char* password)
    {
        // Satisfied by a connection logged earlier, so a second login on a session goes straight
        // on. After a dropped front the caller must wait for the second connection first, since
        // the first one still counts here.
        EXPECT_TRUE(log.waitCount("OnFrontConnected", 1));
        typename K::Login r{};
        fill(r.LogInAccount, user);
        fill(r.Password, password);
        fill(r.UserProductInfo, "RVLOA1.1");
        fill(r.TerminalInfo, "PC;HD=NA;");
        r.LogInAccountType = '0';
        r.AuthMode = '0';
        // A fresh id per request keeps the answers apart: a refused login is id 1, the next login
        // id 2, and forRequest(2) returns nothing of the refusal.
        const int id = ++req;
        EXPECT_EQ(0, api->ReqUserLogin(&r, id));
        EXPECT_TRUE(log.waitAnswer(id));
        return log.forRequest(id).back();
    }
    Ev logout(const char* user)
    {
        typename K::Logout r{};
        fill(r.LogInAccount, user);
        const int id = ++req;
        EXPECT_EQ(0, api->ReqUserLogout(&r, id));
        EXPECT_TRUE(log.waitAnswer(id));
        return log.forRequest(id).back();
    }
    void release()
    {
        if (api)
            api->Release();
        api = nullptr;
    }
    // The body runs before the members go, so the library object is released while the callback
    // object and the log it writes to still exist. After an earlier release() the null pointer
    // makes this do nothing.
    ~Session() { release(); }
};

class UnlockSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetBroker();
        ASSERT_TRUE(m_flow.isValid());
        // A working folder of the test's own: the shared one changes while
        // other tests run beside this one.
        ASSERT_TRUE(m_cwd.isValid());
        // The working folder belongs to the whole process, so the old one is kept for TearDown to
        // restore before the temporary folder is removed with the fixture.
        m_cwdBeforeTest = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_cwd.path()));
    }
    void TearDown() override
    {
        // The unlock's flow path names no folder: nothing appears beside the program.
        EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
        QDir::setCurrent(m_cwdBeforeTest);
    }

    template <class K>
    void loginBesideOwnSession(const char* front, const char* user, const char* password)
    {
        Session<K> own;
        own.open(front, m_flow.path().toLocal8Bit().constData(), true);
        const Ev first = own.login(user, password);
        ASSERT_TRUE(first.hasRecord) << first.errorMsg.toStdString();

        Session<K> unlock;
        unlock.open(front, kUnlockFlow, false);
        // The refusal comes first and the right password follows on the same session, so this also
        // shows that a refused login does not end the connection.
        const Ev refused = unlock.login(user, "wrong9");
        EXPECT_FALSE(refused.hasRecord);
        EXPECT_EQ(kplsim::kErrBadPassword, refused.errorId);
        EXPECT_FALSE(refused.errorMsg.isEmpty());
        const Ev second = unlock.login(user, password);
        ASSERT_TRUE(second.hasRecord) << second.errorMsg.toStdString();
        EXPECT_EQ(0, second.errorId);
        // as() reads the copied bytes as the record type, which needs a record to be there; the
        // two asserts on hasRecord above make sure of it.
        EXPECT_NE(first.as<MIRUKPL::RspUserLoginBody>().SessionID, second.as<MIRUKPL::RspUserLoginBody>().SessionID);

        const Ev out = unlock.logout(user);
        EXPECT_EQ(0, out.errorId);
        // Released before the counts, so that what ending the second session causes is in the logs
        // as well: neither the own session nor the released one may report a disconnection.
        unlock.release();
        EXPECT_EQ(0u, own.log.count("OnFrontDisconnected"));
        EXPECT_EQ(0u, unlock.log.count("OnFrontDisconnected"));
    }

    QTemporaryDir m_flow;
    QTemporaryDir m_cwd;
    QString m_cwdBeforeTest;
};

} // namespace

TEST_F(UnlockSession, SecondLoginOfEachKindBesideTheAccountsOwn)
{
    loginBesideOwnSession<StockKind>(kStockFront, "910001", "pass01");
    loginBesideOwnSession<CreditKind>(kCreditFront, "920001", "pass02");
    loginBesideOwnSession<OptionKind>(kOptionFront, "930001", "pass03");
}

TEST_F(UnlockSession, OwnSessionKeepsTradingAndTheChangedPasswordIsChecked)
{
    Session<StockKind> own;
    own.open(kStockFront, m_flow.path().toLocal8Bit().constData(), true);
    ASSERT_TRUE(own.login("910001", "pass01").hasRecord);

    // The password change of the account's own session.
    S::CMIRUMkplUserPasswordUpdateField change{};
    fill(change.LogInAccount, "910001");
    fill(change.OldPassword, "pass01");
    fill(change.NewPassword, "pass01new");
    const int changeId = ++own.req;
    ASSERT_EQ(0, own.api->ReqUserPasswordUpdate(&change, changeId));
    ASSERT_TRUE(own.log.waitAnswer(changeId));
    EXPECT_EQ(0, own.log.forRequest(changeId).back().errorId);

    Session<StockKind> unlock;
    unlock.open(kStockFront, kUnlockFlow, false);
    EXPECT_EQ(kplsim::kErrBadPassword, unlock.login("910001", "pass01").errorId);
    ASSERT_TRUE(unlock.login("910001", "pass01new").hasRecord);
    EXPECT_EQ(0, unlock.logout("910001").errorId);
    unlock.release();

    // The own session is still logged in: it changes the password back.
    fill(change.OldPassword, "pass01new");
    fill(change.NewPassword, "pass01");
    const int backId = ++own.req;
    ASSERT_EQ(0, own.api->ReqUserPasswordUpdate(&change, backId));
    ASSERT_TRUE(own.log.waitAnswer(backId));
    EXPECT_EQ(0, own.log.forRequest(backId).back().errorId);
}

TEST_F(UnlockSession, ADroppedFrontIsReportedAndTheSessionComesBack)
{
    Session<StockKind> unlock;
    unlock.open(kStockFront, kUnlockFlow, false);
    ASSERT_TRUE(unlock.log.waitCount("OnFrontConnected", 1));
    ASSERT_TRUE(kplsim::Control::dropFront(kStockFront));
    ASSERT_TRUE(unlock.log.waitCount("OnFrontDisconnected", 1));
    EXPECT_NE(0, unlock.log.events("OnFrontDisconnected")[0].requestId);   // the reason
    ASSERT_TRUE(kplsim::Control::restoreFront(kStockFront));
    // The log keeps the first connection, so the reconnect is the second event of that name;
    // waiting for one would return at once.
    ASSERT_TRUE(unlock.log.waitCount("OnFrontConnected", 2));
    EXPECT_TRUE(unlock.login("910001", "pass01").hasRecord);
}
