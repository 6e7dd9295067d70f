// The credit trader wrapper: where it differs from the stock wrapper, the
// common request rules, and the cancel guard.

#include "credit_test_support.h"

#include "account/UserData.h"

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

class CreditWrapper : public CreditEnv
{
protected:
    std::unique_ptr<TestCreditStore> store;
    FakeCreditApi *fake = nullptr;
    UserTDApi *api = nullptr;

    void SetUp() override
    {
        CreditEnv::SetUp();
        store = std::make_unique<TestCreditStore>();
        fake = &store->fake;
        api = store->getTDApi();
        store->setDefaultInvestor(QStringLiteral("200001"));
        store->logIn();
        put(store->tradingAccount().AccountID, "8200001");
        put(store->tradingAccount().DepartmentID, "0001");
        store->tradingAccount().CurrencyID = '1';
        store->tradingAccount().BankID = '3';
    }
    void TearDown() override
    {
        store.reset();
        CreditEnv::TearDown();
    }

    CMIRUMkplInputOrderField order(char direction, char quotaCode = 0) const
    {
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        put(o.InvestorID, "200001");
        put(o.ShareholderID, "A002000012");
        put(o.SecurityID, "600022");
        o.Direction = direction;
        o.CreditPositionType = quotaCode;
        o.LimitPrice = 10.5;
        o.VolumeTotalOriginal = 200;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        return o;
    }
};

TEST_F(CreditWrapper, OrderGetsQuotaCodeSelfTradeCodeAndIdsUnderTheLock)
{
    struct Case {
        char direction;
        char given;
        bool normalQuota;
        bool selfDeal;
        char quota;
        char selfTrade;
    } cases[] = {
        {'j', 0, true, true, '0', '1'},     // a short sale takes the normal quota
        {'j', 0, false, false, '1', '0'},   // ... or the special one
        {'j', '0', false, true, '0', '1'},  // the caller's choice stays
        {'i', 0, false, true, 0, '1'},      // other directions keep what they have
        {'0', 0, true, false, 0, '0'},
    };
    int lastRef = 0;
    for (const Case &c : cases) {
        wm->isPosQuotaTypeNormal = c.normalQuota;
        wm->isSelfDeal = c.selfDeal;
        CMIRUMkplInputOrderField o = order(c.direction, c.given);
        int requestID = -1;
        EXPECT_EQ(0, store->reqOrderInsert(&o, requestID));
        EXPECT_EQ(c.quota, fake->order.CreditPositionType) << c.direction;
        EXPECT_EQ(c.selfTrade, fake->order.SelfTradeControl) << c.direction;
        EXPECT_EQ(requestID, fake->lastID("ReqOrderInsert"));
        EXPECT_EQ(o.OrderRef, fake->order.OrderRef);
        EXPECT_EQ(lastRef + 1, o.OrderRef);
        lastRef = o.OrderRef;
    }
}

TEST_F(CreditWrapper, DebugOrderLineNamesTheDebtOfRepaymentsOnly)
{
    wm->isLogDebugON = true;
    struct Case {
        char direction;
        bool showsDebt;
    } cases[] = {{'k', true}, {'l', true}, {'0', false}, {'i', false}};
    for (const Case &c : cases) {
        CMIRUMkplInputOrderField o = order(c.direction);
        put(o.SDebtNo, "D202703010001");
        int requestID = -1;
        const int before = logLines().size();
        ASSERT_EQ(0, api->reqOrderInsert(&o, requestID));
        const QStringList lines = logSince(before);
        ASSERT_EQ(1, lines.size());
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[两融报单请求发送成功] 600022-")));
        EXPECT_EQ(c.showsDebt, lines[0].contains(QStringLiteral(", 指定负债编号:D202703010001"))) << c.direction;
        EXPECT_TRUE(lines[0].contains(QStringLiteral(", 股东号:A002000012")));
        EXPECT_FALSE(lines[0].contains(QStringLiteral("数量类型")));
    }
    wm->isLogDebugON = false;
    CMIRUMkplInputOrderField o = order('k');
    int requestID = -1;
    const int before = logLines().size();
    api->reqOrderInsert(&o, requestID);
    EXPECT_TRUE(logSince(before).isEmpty());
}

TEST_F(CreditWrapper, TransferCarriesDebtNumberNodeTextAndBankFields)
{
    struct Case {
        char direction;
        const char *debt;
        const char *node;
        const char *sentDebt;
        const char *sentNode;
        bool bank;
    } cases[] = {
        {'f', "12", "", "", "", false},        // too short to name a debt
        {'f', "D2027", "", "D2027", "", false},
        {'c', "", "00123", "", "00123", false},   // the node id goes as text, zeros kept
        {'d', "", "7", "", "7", false},
        {'6', "", "", "", "", true},
        {'2', "", "9", "", "", false},         // neither bank fields nor a node
    };
    for (const Case &c : cases) {
        int requestID = -1;
        ASSERT_EQ(0, api->reqTransferFund(c.direction, 1000.5, QStringLiteral("fundpw"), QStringLiteral("bankpw"),
                                          QString::fromLatin1(c.node), QString::fromLatin1(c.debt), requestID));
        const CMIRUMkplInputTransferFundField &t = fake->transfer;
        EXPECT_EQ(requestID, fake->lastID("ReqTransferFund"));
        EXPECT_STREQ(c.sentDebt, t.SDebtNo) << c.direction;
        EXPECT_STREQ(c.sentNode, t.ExternalNodeText) << c.direction;
        EXPECT_EQ(c.bank ? '3' : 0, t.BankID) << c.direction;
        EXPECT_STREQ("8200001", t.AccountID);
        EXPECT_STREQ("0001", t.DepartmentID);
        EXPECT_EQ('0', t.TransferCode);
        EXPECT_EQ(2147483647, t.ApplySerial);
        EXPECT_DOUBLE_EQ(1000.5, t.Amount);
        EXPECT_STREQ(c.bank ? "fundpw" : "", t.AccountPassword) << c.direction;
        EXPECT_STREQ(c.bank ? "bankpw" : "", t.BankPassword) << c.direction;
    }

    put(store->tradingAccount().AccountID, "");
    int requestID = -1;
    const int calls = int(fake->calls.size());
    EXPECT_EQ(-999, api->reqTransferFund('f', 1, {}, {}, {}, {}, requestID));
    EXPECT_EQ(calls, int(fake->calls.size()));
    EXPECT_TRUE(logHas(QStringLiteral("[两融资金转账请求发送失败]找不到有效的资金账号！")));
}

TEST_F(CreditWrapper, HongKongQueriesAreNotOffered)
{
    const int idBefore = store->GetCurReqID();
    const int linesBefore = logLines().size();
    int requestID = -1;
    EXPECT_EQ(-999, api->reqQryHKPriceTickInfo(requestID));
    EXPECT_EQ(-999, api->reqQryImcParams(requestID));
    EXPECT_EQ(-999, api->reqQryImcExchangeRate(requestID));
    EXPECT_EQ(idBefore, store->GetCurReqID());
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(logSince(linesBefore).isEmpty());

    // The security query sends the exchange only.
    EXPECT_EQ(0, api->reqQrySecurity('2', 'x', requestID));
    EXPECT_EQ('2', fake->security.ExchangeID);
    EXPECT_EQ(0, fake->security.ProductID);
    // Today's orders: every order, however many.
    EXPECT_EQ(0, api->reqQryOrder(QStringLiteral("200001"), requestID));
    EXPECT_EQ(2147483647, fake->qryOrder.QryCount);
    EXPECT_STREQ("200001", fake->qryOrder.InvestorID);
}

TEST_F(CreditWrapper, CancelRefusalsAndTheRepeatGuard)
{
    // A null order is refused with -999, not -997.
    int requestID = -1;
    EXPECT_EQ(-999, api->reqOrderActionByOrderField(nullptr, requestID, true));
    EXPECT_TRUE(logHas(QStringLiteral("[两融撤单失败] 没有找到该笔委托")));

    struct Refused {
        char status;
        const char *reason;
    } refused[] = {{'4', "该笔委托已经成交无法重复撤单"},
                   {'5', "该笔委托为已撤状态无法重复撤单"},
                   {'6', "该笔委托为已撤状态无法重复撤单"},
                   {'7', "该笔委托为废单(交易所拒绝)无法撤单"}};
    for (const Refused &r : refused) {
        std::unique_ptr<CMIRUMkplOrderField> o(orderRecord("1001", "600022", '0', r.status));
        EXPECT_EQ(-999, api->reqOrderActionByOrderField(o.get(), requestID, true));
        const QStringList lines = logLines();
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("[两融撤单失败][1001] 600022_1_"))) << r.status;
        EXPECT_TRUE(lines.last().contains(QString::fromUtf8(r.reason))) << r.status;
    }
    EXPECT_TRUE(fake->calls.empty());

    // A live order: by reference, then again within 3 s, then after 3.5 s.
    QDateTime now = QDateTime::currentDateTime();
    LanClock::setNowFunction([&] { return now; });
    std::unique_ptr<CMIRUMkplOrderField> o(orderRecord("1002", "600022", '0', '3'));
    o->OrderRef = 11;
    EXPECT_EQ(0, api->reqOrderActionByOrderField(o.get(), requestID, true));
    EXPECT_EQ(11, fake->cancel.OrderRef);
    EXPECT_STREQ("", fake->cancel.OrderSysID);
    EXPECT_EQ('0', fake->cancel.ActionFlag);
    EXPECT_EQ(3, fake->cancel.FrontID);
    const int idAfterFirst = store->GetCurReqID();
    now = now.addMSecs(1000);
    EXPECT_EQ(-997, api->reqOrderActionByOrderField(o.get(), requestID, true));
    EXPECT_EQ(idAfterFirst, store->GetCurReqID());
    now = now.addMSecs(2500);
    EXPECT_EQ(0, api->reqOrderActionByOrderField(o.get(), requestID, true));

    // By exchange order id the repeat key is that id; a refused send
    // records nothing, so a retry goes out at once.
    fake->result = -2;
    EXPECT_EQ(-2, api->reqOrderActionByOrderField(o.get(), requestID, false));
    EXPECT_STREQ("1002", fake->cancel.OrderSysID);
    EXPECT_EQ(0, fake->cancel.OrderRef);
    fake->result = 0;
    EXPECT_EQ(0, api->reqOrderActionByOrderField(o.get(), requestID, false));
}

TEST_F(CreditWrapper, ClosingRefusesEverythingAndTakesNoIds)
{
    wm->setReadyToQuit(true);
    const int id = store->GetCurReqID();
    CMIRUMkplInputOrderField o = order('0');
    int requestID = -1;
    EXPECT_EQ(-999, api->reqOrderInsert(&o, requestID));
    EXPECT_EQ(0, o.OrderRef);
    EXPECT_EQ(-999, api->reqQryPosition(QStringLiteral("200001"), requestID));
    EXPECT_EQ(-999, api->reqUserLogin(QStringLiteral("200001"), QStringLiteral("x"), QStringLiteral("PC;")));
    EXPECT_EQ(id, store->GetCurReqID());
    EXPECT_TRUE(fake->calls.empty());
    wm->setReadyToQuit(false);
}

TEST_F(CreditWrapper, WithoutLibraryObjectQueriesTakeAnIdAndLoginDoesNot)
{
    store->tdApi()->attach(nullptr);
    const int id = store->GetCurReqID();
    int requestID = -1;
    EXPECT_EQ(-999, api->reqQryTrade(QStringLiteral("200001"), requestID));
    EXPECT_EQ(id + 1, requestID);
    EXPECT_TRUE(logHas(QStringLiteral("查询当日成交请求发送失败!")));

    const QString user = QStringLiteral("2000011234567890123456789");   // 25 characters
    EXPECT_EQ(-999, api->reqUserLogin(user, QStringLiteral("secret"), QStringLiteral("PC;")));
    EXPECT_EQ(id + 1, store->GetCurReqID());
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2],
              QStringLiteral("请求TD账号登录:") + user.left(20)
                  + QStringLiteral(", RVLOA1.1, TerminalInfo: PC;, NodeID:2001, ret:-999"));
    EXPECT_EQ(lines.last(), QStringLiteral("TD登录请求发送失败!"));
    for (const QString &l : lines)
        EXPECT_FALSE(l.contains(QStringLiteral("secret")));
}

TEST_F(CreditWrapper, LoginRecordIsCutAndCarriesProductAndCodes)
{
    const QString user = QStringLiteral("2000011234567890123456789");
    EXPECT_EQ(0, api->reqUserLogin(user, QStringLiteral("pw"), QStringLiteral("PC;IIP=NA;")));
    EXPECT_STREQ("20000112345678901234", fake->login.LogInAccount);
    EXPECT_STREQ("RVLOA1.1", fake->login.UserProductInfo);
    EXPECT_STREQ("PC;IIP=NA;", fake->login.TerminalInfo);
    EXPECT_EQ('0', fake->login.LogInAccountType);
    EXPECT_EQ('0', fake->login.AuthMode);
}

TEST_F(CreditWrapper, InitBuildsTheFlowFolderAndReleasesTheOldObject)
{
    // The real library object over the simulated broker.
    LOZ_SC_Space::KplCreditUserTDApi wrapper(store.get());
    wrapper.init(false);
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/data/.flow/credit/200001_2001")).exists());
    EXPECT_TRUE(logHas(QStringLiteral("两融TD接口版本:")));
    store->setIsChangeTDAddress(true);
    wrapper.init(true);
    EXPECT_FALSE(store->getIsChangeTDAddress());
}

} // namespace
