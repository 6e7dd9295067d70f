// The option trader wrapper and its callback adapter.

#include "account/option/KplSOUserTDSpi.h"
#include "option_test_support.h"

#include "shell/WindowManager.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <functional>
#include <thread>

using namespace LOZ_SC_Space;
using namespace MIRUSPAPI;
using optiontest::ProbeOwner;
using optiontest::ProbeSOUserTDApi;
using optiontest::RecordingSPTraderApi;

namespace {

// Each test gets a new WindowManager over its own temporary directory, so the log, the closing
// flag and the request counters start afresh. Requests run from api, which was built on owner,
// into lib, which records what the platform library would have received; the tests compare that
// record with the returned code, the caller's id and the log.
class OptionWrapper : public ::testing::Test
{
protected:
    // The program directory of one test. It is a member, so it outlives TearDown and the log stays
    // readable for the whole test body.
    QTemporaryDir tmp;
    WindowManager *wm = nullptr;
    std::unique_ptr<ProbeOwner> owner;
    std::unique_ptr<ProbeSOUserTDApi> api;
    RecordingSPTraderApi lib;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // An instance left by an earlier test has to go first: instance() below must create a new
        // one after the program directory has been set.
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(tmp.path());
        wm = WindowManager::instance();
        wm->initSpdLogGeneral();
        // The owner comes before api because api is constructed with a pointer to it and draws
        // request ids and account data from it.
        owner = std::make_unique<ProbeOwner>();
        owner->setTDNodeID(QStringLiteral("3001"));
        // Transfers copy these account values. Tests set the first byte of AccountID to zero to
        // play a login that has no fund account.
        std::strcpy(owner->account.AccountID, "8800123");
        std::strcpy(owner->account.DepartmentID, "0101");
        owner->account.CurrencyID = '1';
        owner->account.BankID = '3';
        api = std::make_unique<ProbeSOUserTDApi>(owner.get());
        // The recorder stays a member of the fixture and api only points at it. Passing nullptr
        // instead plays a wrapper that has no library object.
        api->useLibrary(&lib);
    }
    void TearDown() override
    {
        // The api goes before the owner, the reverse of SetUp, so it never holds a pointer to a
        // destroyed owner.
        api.reset();
        owner.reset();
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(QString());
    }
    // Reads the log anew on each call, so a size taken before an action can be compared with one
    // taken after it.
    QStringList log() const { return optiontest::generalLogLines(tmp.path()); }

    // The order can be named in two ways: by front 3, session 44 and reference 12, or by the
    // exchange's id 0000000007. The cancel tests tell from the filled fields which of the two was
    // used. The other members start at zero.
    static CMIRUMkplSPOrderField order(char status)
    {
        CMIRUMkplSPOrderField o{};
        o.ExchangeID = '1';
        std::strcpy(o.SecurityID, "10000001");
        std::strcpy(o.InvestorID, "930001");
        std::strcpy(o.OrderSysID, "0000000007");
        o.FrontID = 3;
        o.SessionID = 44;
        o.OrderRef = 12;
        o.Direction = '0';
        o.OffsetFlag = '0';
        o.HedgeFlag = '1';
        o.LimitPrice = 0.1;
        o.VolumeTotalOriginal = 2;
        o.OrderStatus = status;
        return o;
    }
};

// A refused operation must leave no trace: the code is -999, the caller's id keeps its value, the
// owner's counter does not move, and neither the library nor the log sees anything.
TEST_F(OptionWrapper, SpotOnlyOperationsAreRefusedWithoutIdOrLog)
{
    // The volume inquiry gets the address of id as its record, a pointer that is not null, so its
    // refusal cannot come from a missing argument.
    const std::vector<std::function<int(int &)>> spotOnly = {
        [&](int &id) { return api->reqQryImcParams(id); },
        [&](int &id) { return api->reqQryImcExchangeRate(id); },
        [&](int &id) { return api->reqQryRationalInfo(id); },
        [&](int &id) { return api->reqQryIPOInfo(id); },
        [&](int &id) { return api->reqQryIPOQuota(id); },
        [&](int &id) { return api->reqQryIPONumber(id); },
        [&](int &id) { return api->reqQryIPOMatch(id); },
        [&](int &id) { return api->reqQryHKPriceTickInfo(id); },
        [&](int &id) { return api->reqInquiryMaxOrderVolume(&id, id); },
        [&](int &id) { return api->reqQryPeripheryPositionTransferDetail(id); },
        [&](int &id) { return api->reqQryBondConversionInfo(id); },
        [&](int &id) { return api->reqQryBondPutbackInfo(id); },
    };
    // A baseline count rather than zero, since SetUp has already started the log and may have left
    // lines in it.
    const int logLines = log().size();
    for (size_t i = 0; i < spotOnly.size(); ++i) {
        // 77 is a marker set again for each call. An operation that took a number would overwrite
        // it, and with a new counter that number would be 1.
        int id = 77;
        EXPECT_EQ(spotOnly[i](id), -999) << i;
        EXPECT_EQ(id, 77) << i;
    }
    EXPECT_EQ(owner->GetCurReqID(), 0);
    EXPECT_TRUE(lib.calls().empty());
    EXPECT_EQ(log().size(), logLines);
}

TEST_F(OptionWrapper, FundTransferDetailGoesOutUnderTheCallersId)
{
    // The counter starts at 0 and moves up, so it could not have produced -1. Finding -1 in the
    // library call proves that the caller's value was passed through without being renumbered.
    int id = -1;
    EXPECT_EQ(api->reqQryFundTransferDetail(id), 0);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(owner->GetCurReqID(), 0);
    ASSERT_EQ(lib.calls().size(), 1u);
    EXPECT_EQ(lib.calls()[0].name, "ReqQryFundTransferDetail");
    EXPECT_EQ(lib.calls()[0].requestID, -1);

    // Without a fund account nothing can be asked.
    owner->account.AccountID[0] = 0;
    EXPECT_EQ(api->reqQryFundTransferDetail(id), -999);
    // Still the one call from above: the empty account is noticed before the library is reached.
    EXPECT_EQ(lib.calls().size(), 1u);
}

// The password belongs in the request record and nowhere else. The test compares the record field
// by field and then searches the log for the password, the product text and the node id set in
// SetUp.
TEST_F(OptionWrapper, LoginCarriesNoCredentialAndLogsItsOwnLine)
{
    const QString user = QStringLiteral("optionuser0123456789abcde");   // 25 characters
    EXPECT_EQ(api->reqUserLogin(user, QStringLiteral("s3cret!"), QStringLiteral("PC;IIP=NA;")), 0);
    // The name is cut to its first 20 characters: ten letters and ten digits stay, and the
    // trailing abcde is dropped. The log line below shows the cut name as well.
    EXPECT_STREQ(lib.login.LogInAccount, "optionuser0123456789");
    EXPECT_STREQ(lib.login.Password, "s3cret!");
    EXPECT_STREQ(lib.login.UserProductInfo, "RVLOA1.1");
    EXPECT_STREQ(lib.login.TerminalInfo, "PC;IIP=NA;");
    EXPECT_STREQ(lib.login.DynamicPassword, "");
    EXPECT_EQ(lib.login.LogInAccountType, '0');
    EXPECT_EQ(lib.login.AuthMode, '0');
    EXPECT_EQ(owner->GetCurReqID(), 1);

    const QStringList lines = log();
    EXPECT_TRUE(lines.contains(QStringLiteral("请求TD账号登录:optionuser0123456789, TerminalInfo: PC;IIP=NA;, ret:0")));
    // The search covers the whole general log, so a leak through a line other than the login's own
    // would also be found.
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret")));
        EXPECT_FALSE(line.contains(QStringLiteral("RVLOA1.1")));
        EXPECT_FALSE(line.contains(QStringLiteral("3001")));
    }

    // Refused by the library: both lines; no object: no id taken.
    lib.result = -2;
    EXPECT_EQ(api->reqUserLogin(user, QStringLiteral("x"), QString()), -2);
    EXPECT_TRUE(log().contains(QStringLiteral("TD登录请求发送失败!")));
    api->useLibrary(nullptr);
    EXPECT_EQ(api->reqUserLogin(user, QStringLiteral("x"), QString()), -999);
    // One number for the accepted login and one for the one answered with -2. A send that the
    // library refuses still uses up its number.
    EXPECT_EQ(owner->GetCurReqID(), 2);
}

TEST_F(OptionWrapper, CancelsOfOneOrderAreNeverHeldBack)
{
    // Status '2' can still be cancelled; the next test covers '3' to '6', which cannot.
    CMIRUMkplSPOrderField o = order('2');
    int first = 0, second = 0;
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, first, true), 0);
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, second, true), 0);
    // Both cancels of the same order reach the library, each under its own request id. A second
    // cancel is not swallowed as a repeat of the first.
    EXPECT_EQ(lib.count("ReqOrderAction"), 2);
    EXPECT_NE(first, second);
    // By order reference: front, session and reference; the exchange id stays empty.
    EXPECT_EQ(lib.cancel.OrderRef, 12);
    EXPECT_STREQ(lib.cancel.OrderSysID, "");
    EXPECT_EQ(lib.cancel.FrontID, 3);
    EXPECT_EQ(lib.cancel.SessionID, 44);
    EXPECT_EQ(lib.cancel.ActionFlag, '0');
    EXPECT_STREQ(lib.cancel.SecurityID, "10000001");
    EXPECT_STREQ(lib.cancel.InvestorID, "930001");
    EXPECT_GT(lib.cancel.OrderActionRef, 0);

    int third = 0;
    // With the last argument false the exchange's id names the order and OrderRef stays 0, the
    // reverse of the two cancels above. Only one of the two ways is filled in at a time.
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, third, false), 0);
    EXPECT_EQ(lib.cancel.OrderRef, 0);
    EXPECT_STREQ(lib.cancel.OrderSysID, "0000000007");

    // By exchange order id through today's orders.
    owner->orders[QStringLiteral("0000000007")].orderRecord = std::make_shared<CMIRUMkplSPOrderField>(o);
    int fourth = 0;
    EXPECT_EQ(api->reqOrderActionByOrderSysID(QStringLiteral("0000000007"), fourth), 0);
    EXPECT_EQ(api->reqOrderActionByOrderSysID(QStringLiteral("0000000008"), fourth), -999);
    // Two cancels by reference, one by exchange id and one through the map make four. The unknown
    // id 0000000008 was refused without a send.
    EXPECT_EQ(lib.count("ReqOrderAction"), 4);
}

TEST_F(OptionWrapper, FinishedOrdersAreNotCancelled)
{
    // Statuses '4' and '5' give the same reason, while '3' and '6' have their own. The reason is
    // the end of the log line, so the wording is part of what is checked.
    const struct {
        char status;
        const char *reason;
    } cases[] = {{'3', "该笔委托已经成交无法重复撤单！"},
                 {'4', "该笔委托已经撤单无法重复撤单！"},
                 {'5', "该笔委托已经撤单无法重复撤单！"},
                 {'6', "该笔委托为废单无法撤单！"}};
    for (const auto &c : cases) {
        CMIRUMkplSPOrderField o = order(c.status);
        int id = 0;
        // The cancel is asked for by order reference, yet the log line names the order by its
        // exchange id.
        EXPECT_EQ(api->reqOrderActionByOrderField(&o, id, true), -999) << c.status;
        const QString line = log().last();
        // The line goes on with security and exchange, 10000001 and 1. What stands between this
        // start and the reason is left unchecked.
        EXPECT_TRUE(line.startsWith(QStringLiteral("[期权撤单失败][0000000007] 10000001_1_"))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral(", 错误原因：") + QString::fromUtf8(c.reason))) << line.toStdString();
    }
    int id = 0;
    // Both entry points accept a null pointer and refuse it with a message of their own: one
    // misses the order, the other the cancel record.
    EXPECT_EQ(api->reqOrderActionByOrderField(nullptr, id, true), -999);
    EXPECT_EQ(log().last(), QStringLiteral("[期权撤单失败] 没有找到该笔委托"));
    EXPECT_EQ(api->reqOrderAction(nullptr, id), -999);
    EXPECT_EQ(log().last(), QStringLiteral("[期权撤单失败] 撤单域为空"));
    // Four finished orders and two null pointers, and none of the six attempts reached the
    // library.
    EXPECT_EQ(lib.count("ReqOrderAction"), 0);
}

// Direction 'c' sends account, department and amount but leaves the bank and node fields empty,
// whatever the caller passed. Direction '6' fills the bank id and both passwords.
TEST_F(OptionWrapper, TransfersCarryBankFieldsOnlyForTheBankDirections)
{
    int id = 0;
    EXPECT_EQ(api->reqTransferFund('c', 100.5, QStringLiteral("fundpw"), QStringLiteral("bankpw"),
                                   QStringLiteral("9"), QStringLiteral("x"), id),
              0);
    EXPECT_EQ(lib.transfer.TransferDirection, 'c');
    // The call did pass "9", "x" and two passwords, and the owner has a bank id. The empty fields
    // therefore show that the direction decides, not the lack of a value.
    EXPECT_EQ(lib.transfer.ExternalNodeID, 0);
    EXPECT_STREQ(lib.transfer.ExternalNodeText, "");
    EXPECT_STREQ(lib.transfer.AccountPassword, "");
    EXPECT_EQ(lib.transfer.BankID, 0);
    EXPECT_EQ(lib.transfer.ApplySerial, INT_MAX);
    EXPECT_STREQ(lib.transfer.AccountID, "8800123");
    EXPECT_STREQ(lib.transfer.DepartmentID, "0101");

    EXPECT_EQ(api->reqTransferFund('6', 100.5, QStringLiteral("fundpw"), QStringLiteral("bankpw"), QString(),
                                   QString(), id),
              0);
    // The bank id is not an argument of the call; it comes from the owner's account as set in
    // SetUp.
    EXPECT_EQ(lib.transfer.BankID, '3');
    EXPECT_STREQ(lib.transfer.AccountPassword, "fundpw");
    EXPECT_STREQ(lib.transfer.BankPassword, "bankpw");
    EXPECT_DOUBLE_EQ(lib.transfer.Amount, 100.5);

    // Even a bank direction needs the fund account. The refusal is logged, unlike the silent one
    // of the spot-only operations.
    owner->account.AccountID[0] = 0;
    EXPECT_EQ(api->reqTransferFund('6', 1, QString(), QString(), QString(), QString(), id), -999);
    EXPECT_EQ(log().last(), QStringLiteral("[期权资金转账请求发送失败]找不到有效的资金账号！"));
}

TEST_F(OptionWrapper, OrdersAndQueriesTakeTheirIds)
{
    // The record starts zeroed, so the reference and the self-trade flag found in the library's
    // copy were put there by the wrapper.
    CMIRUMkplSPInputOrderField o{};
    int id = 0;
    EXPECT_EQ(api->reqOrderInsert(&o, id), 0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(lib.order.OrderRef, 1);
    EXPECT_EQ(lib.order.SelfTradeControl, '1');
    // The setting is read at each send: the first order went out with '1', and the next one
    // carries '0' without the wrapper being rebuilt.
    wm->isSelfDeal = false;
    EXPECT_EQ(api->reqOrderInsert(&o, id), 0);
    EXPECT_EQ(lib.order.SelfTradeControl, '0');
    // References count up by one per order, just as request ids do.
    EXPECT_EQ(lib.order.OrderRef, 2);
    EXPECT_EQ(api->reqOrderInsert(nullptr, id), -999);

    // The contract query names the exchange only.
    EXPECT_EQ(api->reqQrySecurity('1', 'X', id), 0);
    EXPECT_EQ(lib.securityQuery.ExchangeID, '1');
    EXPECT_EQ(lib.securityQuery.ProductID, 0);
    api->useLibrary(nullptr);
    EXPECT_EQ(api->reqQrySecurity(0, 0, id), -999);
    EXPECT_EQ(log().last(), QStringLiteral("查询全市场期权合约信息请求发送失败!"));
}

TEST_F(OptionWrapper, NothingIsSentOrCountedWhileClosing)
{
    // From here on each request must stop before it takes a number, writes to the caller's id or
    // touches the library.
    wm->setReadyToQuit(true);
    CMIRUMkplSPInputOrderField o{};
    // An order in status '2' would normally be cancelled, so its refusal here can only come from
    // the closing flag.
    CMIRUMkplSPOrderField stored = order('2');
    int id = 5;
    EXPECT_EQ(api->reqOrderInsert(&o, id), -999);
    EXPECT_EQ(api->reqOrderActionByOrderField(&stored, id, true), -999);
    EXPECT_EQ(api->reqQryPosition(QString(), id), -999);
    EXPECT_EQ(api->reqUserLogin(QStringLiteral("u"), QStringLiteral("p"), QString()), -999);
    EXPECT_EQ(api->reqTransferFund('6', 1, QString(), QString(), QString(), QString(), id), -999);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(owner->GetCurReqID(), 0);
    EXPECT_TRUE(lib.calls().empty());
    wm->setReadyToQuit(false);
}

// A worker sends orders while the trader side is rebuilt: every send sees a
// whole library object or none.
TEST_F(OptionWrapper, OrdersFromAnotherThreadMeetTheSwapUnderTheLock)
{
    // Declared in the test body, so it is destroyed before TearDown runs. The swap loop must
    // therefore not leave api pointing at it.
    RecordingSPTraderApi other;
    // The worker writes these counters. They are compared only after join(), when no send is still
    // running.
    std::atomic<int> sent{0}, refused{0};
    std::thread worker([&] {
        for (int i = 0; i < 3000; ++i) {
            CMIRUMkplSPInputOrderField o{};
            int id = 0;
            const int r = api->reqOrderInsert(&o, id);
            (r == 0 ? sent : refused)++;
        }
    });
    // The cycle is none, other, lib. The last round is i = 2999, and 2999 % 3 is 2, so api ends on
    // the fixture's own lib rather than on the local recorder.
    for (int i = 0; i < 3000; ++i)
        api->useLibrary(i % 3 == 0 ? nullptr : i % 3 == 1 ? &other : &lib);
    worker.join();
    EXPECT_EQ(sent + refused, 3000);
    // An accepted send must appear in exactly one of the two recorders and a refused one in
    // neither. A send lost or doubled by a swap would break the sum.
    EXPECT_EQ(lib.count("ReqOrderInsert") + other.count("ReqOrderInsert"), sent.load());
}

// ---------------------------------------------------------------- adapter

class OptionAdapter : public OptionWrapper
{
protected:
    // The lambdas are connected without a receiver object, so Qt runs them directly inside the
    // emitting call. Counters can be checked as soon as the callback returns.
    KplSOUserTDSpi spi;
};

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
// Tests clear it before they install the handler.
QStringList capturedDebug;
void captureDebug(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedDebug.append(text);
}

TEST_F(OptionAdapter, EveryCallbackIsDroppedWhileClosing)
{
    int emitted = 0;
    QObject::connect(&spi, &KplSOUserTDSpi::signalFrontConn, [&](bool, int) { ++emitted; });
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnTransferFund, [&] { ++emitted; });
    // The receiver of a record signal owns the pointer and deletes it.
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnLock, [&](CMIRUMkplSPLockField *p) {
        ++emitted;
        delete p;
    });
    capturedDebug.clear();
    // The handler applies to the whole process, so the previous one is kept and put back before
    // the test ends.
    const QtMessageHandler old = qInstallMessageHandler(captureDebug);
    wm->setReadyToQuit(true);
    const int logLines = log().size();
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(0);
    // Outside closing, these two callbacks emit even for a null record, as the next test shows.
    // Silence here is therefore due to the closing flag and not to the null.
    spi.OnRtnTransferFund(nullptr);
    spi.OnRtnLock(nullptr);
    CMIRUMkplSPOrderFundDetailField detail{};
    spi.OnRspQryOrderFundDetail(&detail, nullptr, 1, true);
    CMIRUMkplSPRspInfoField err{};
    err.ErrorID = 1;
    spi.OnRspError(&err, 1, true);
    wm->setReadyToQuit(false);
    qInstallMessageHandler(old);
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(capturedDebug.isEmpty());
    EXPECT_EQ(log().size(), logLines);
}

TEST_F(OptionAdapter, SingleReturnsAndTheirNullRecords)
{
    int nullSignals = 0, orderSignals = 0, transferSignals = 0;
    // Counts null records and frees real ones. Deleting a null pointer does nothing, so one lambda
    // serves all five signals.
    const auto countNull = [&](auto *p) {
        nullSignals += p == nullptr;
        delete p;
    };
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnExercise, countNull);
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnLock, countNull);
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnCombOrder, countNull);
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnCombExercise, countNull);
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnMarketStatus, countNull);
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnOrder, [&](CMIRUMkplSPOrderField *p, bool qry) {
        // An order pushed by the counter is marked as not coming from a query.
        EXPECT_FALSE(qry);
        ++orderSignals;
        delete p;
    });
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnTrade, [&](CMIRUMkplSPTradeField *p, bool) {
        ++orderSignals;
        delete p;
    });
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnRtnTransferFund, [&] { ++transferSignals; });
    spi.OnRtnExercise(nullptr);
    spi.OnRtnLock(nullptr);
    spi.OnRtnCombOrder(nullptr);
    spi.OnRtnCombExercise(nullptr);
    spi.OnRtnMarketStatus(nullptr);
    // Orders and trades without a record are dropped, whereas the five callbacks above pass the
    // null on.
    spi.OnRtnOrder(nullptr);
    spi.OnRtnTrade(nullptr);
    CMIRUMkplSPTransferFundField transfer{};
    spi.OnRtnTransferFund(&transfer);
    spi.OnRtnTransferFund(nullptr);
    EXPECT_EQ(nullSignals, 5);
    EXPECT_EQ(orderSignals, 0);
    // The transfer signal carries no record, only the news that something changed, so it fires
    // with and without one: twice for two calls.
    EXPECT_EQ(transferSignals, 2);

    CMIRUMkplSPOrderField o{};
    std::strcpy(o.OrderSysID, "9");
    spi.OnRtnOrder(&o);
    EXPECT_EQ(orderSignals, 1);
}

TEST_F(OptionAdapter, AnswersCarryCopiesAndTheRequestId)
{
    int seenID = 0;
    QString seenMsg;
    QObject::connect(&spi, &KplSOUserTDSpi::signalOnErrRtnOrderInsert,
                     [&](CMIRUMkplSPInputOrderField *p, CMIRUMkplSPRspInfoField *info, int id) {
                         seenID = id;
                         seenMsg = QString::fromLocal8Bit(info->ErrorMsg);
                         // Both records passed to the callback live on the stack. Deleting these
                         // pointers works only because the signal carries heap copies, which the
                         // receiver owns.
                         delete p;
                         delete info;
                     });
    CMIRUMkplSPInputOrderField in{};
    CMIRUMkplSPRspInfoField err{};
    err.ErrorID = 3;
    std::strcpy(err.ErrorMsg, "no");
    spi.OnErrRtnOrderInsert(&in, &err, 41);
    EXPECT_EQ(seenID, 41);
    EXPECT_EQ(seenMsg, QStringLiteral("no"));

    QList<std::tuple<bool, bool, int, QString>> logins;
    QObject::connect(&spi, &KplSOUserTDSpi::signalRspTDUserLogin,
                     [&](CMIRUMkplSPRspUserLoginField *p, bool ok, int id, QString msg) {
                         logins.append({p != nullptr, ok, id, msg});
                         delete p;
                     });
    CMIRUMkplSPRspUserLoginField login{};
    // err still holds the text "no" from above, so that text is expected as the login message.
    err.ErrorID = 61568;
    spi.OnRspUserLogin(&login, &err, 1, true);
    CMIRUMkplSPRspInfoField ok{};
    spi.OnRspUserLogin(&login, &ok, 2, true);
    spi.OnRspUserLogin(nullptr, nullptr, 3, true);
    // Three answers but two signals: the one with neither a record nor an error record emits
    // nothing.
    ASSERT_EQ(logins.size(), 2);
    // The third value is the error number, not the request id: request 1 arrives as 61568 and
    // request 2 as 0. A failed login also comes without its record.
    EXPECT_EQ(logins[0], std::make_tuple(false, false, 61568, QStringLiteral("no")));
    EXPECT_EQ(logins[1], std::make_tuple(true, true, 0, QStringLiteral("交易登录成功")));
    // The counter's own text: only a notice of its journal is passed on.
    CMIRUMkplSPRspInfoField greeting{};
    std::strcpy(greeting.ErrorMsg, "\xB5\xC7\xC2\xBC\xB3\xC9\xB9\xA6");   // GBK 登录成功
    spi.OnRspUserLogin(&login, &greeting, 4, true);
    CMIRUMkplSPRspInfoField notice{};
    std::strcpy(notice.ErrorMsg, "\xC1\xF7\xCB\xAE x.flow");                 // GBK 流水 x.flow
    spi.OnRspUserLogin(&login, &notice, 5, true);
    ASSERT_EQ(logins.size(), 4);
    EXPECT_EQ(logins[2], std::make_tuple(true, true, 0, QStringLiteral("交易登录成功")));
    EXPECT_EQ(logins[3], std::make_tuple(true, true, 0, QStringLiteral("流水 x.flow")));

    QList<std::pair<bool, int>> fronts;
    QObject::connect(&spi, &KplSOUserTDSpi::signalFrontConn, [&](bool c, int r) { fronts.append({c, r}); });
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(0);
    // A connection has no reason and reports -1, which keeps it apart from a disconnection with
    // reason 0.
    EXPECT_EQ(fronts, (QList<std::pair<bool, int>>{{true, -1}, {false, 0}}));
    EXPECT_EQ(log().last(), QStringLiteral("交易服务已断开，nReason=0"));
}

TEST_F(OptionAdapter, OrderFundDetailGoesToTheDebugOutputOnly)
{
    capturedDebug.clear();
    const QtMessageHandler old = qInstallMessageHandler(captureDebug);
    // Without a record just the function name is printed, giving the first of the three expected
    // messages. The second call adds the name again and then the values.
    spi.OnRspQryOrderFundDetail(nullptr, nullptr, 1, true);
    CMIRUMkplSPOrderFundDetailField d{};
    std::strcpy(d.AccountID, "8800123");
    d.StampTax = 1.5;
    d.Commission = 5;
    d.OrderInitFrozenAmount = 1000.25;
    spi.OnRspQryOrderFundDetail(&d, nullptr, 2, true);
    qInstallMessageHandler(old);
    ASSERT_EQ(capturedDebug.size(), 3);
    EXPECT_EQ(capturedDebug[0], QStringLiteral("LOZ_SC_Space::KplSOUserTDSpi::OnRspQryOrderFundDetail"));
    EXPECT_EQ(capturedDebug[1], capturedDebug[0]);
    // Amounts that were never set print as 0 rather than being left out, so the text has the same
    // lines for each record.
    EXPECT_EQ(capturedDebug[2],
              QStringLiteral("[OnRspQryOrderFundDetail] 资金账户代码 = 8800123\n印花税 = 1.5\n经手费 = 0\n过户费 = 0\n"
                             "证管费 = 0\n佣金 = 5\n结算费 = 0\n初始冻结费用合计 = 0\n报单初始冻结金额 = 1000.25"));
}

} // namespace
