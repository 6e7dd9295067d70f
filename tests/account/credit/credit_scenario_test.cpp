// A margin account end to end against the simulated broker: the account
// logs in as the login dialog drives it, buys on margin and the order
// fills, repays by selling, and cancels an order that rests.

#include "credit_test_support.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"
#include "KplSimCore.h"
#include "KplSimTrader.h"
#include "SimClock.h"

#include <QDateTime>
#include <QSignalSpy>

#include <cmath>

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

constexpr const char *kInvestor = "200001";
constexpr const char *kFront = "tcp://127.0.0.1:17101";

class CreditScenario : public CreditEnv
{
protected:
    KplCreditUserData *ud = nullptr;
    QStringList progress;

    void SetUp() override
    {
        CreditEnv::SetUp();
        kplsim::Control::reset();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        KplCreditUserData::registerStore();
        const int id = UserDataManager::instance()->createUserData(ApiType_Credit);
        ud = dynamic_cast<KplCreditUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(nullptr, ud);
    }
    void TearDown() override
    {
        UserDataManager::deleteInstance();
        CreditEnv::TearDown();
    }

    // What the login dialog does for one trader line; the refresh cycles
    // run by the store's timer unless a test drives them.
    void logIn(bool refreshTimer = true, int addressAccount = -1)
    {
        CurrentLoginInfoField login;
        login.UserID = QString::fromLatin1(kInvestor);
        login.MarketTypeUsing = 2;
        NodeLineInfoField td;
        td.AddressType = ApiType_Credit;
        td.Address = QString::fromLatin1(kFront);
        td.NodeID = QStringLiteral("2001");
        if (addressAccount >= 0)
            td.AddressAccount = addressAccount;
        ud->UpdateAllNodeInfo(login, td);
        ud->setLoginUserID(QString::fromLatin1(kInvestor));
        ud->setLoginPW(QStringLiteral("333333"));
        QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud,
                         [this] { ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW()); });
        QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                         [this, refreshTimer](bool success, QString msg, int) {
                             progress.append(msg);
                             if (success && msg == QStringLiteral("OK")) {
                                 ud->setIsTDLoginOnce(true);
                                 ud->setIsInitProcess(false);
                                 if (refreshTimer)
                                     ud->startTimerOrderTrade();
                             }
                         });
        ud->startInitProcess();
        ud->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return progress.contains(QStringLiteral("OK")); }, 20000))
            << progress.join(QStringLiteral(" | ")).toStdString();
    }

    CMIRUMkplInputOrderField order(const char *security, char direction, double price, int volume) const
    {
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        put(o.InvestorID, kInvestor);
        const std::string shareholder = ud->getDefaultShareholderID('1').toStdString();
        put(o.ShareholderID, shareholder.c_str());
        put(o.SecurityID, security);
        o.Direction = direction;
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        return o;
    }
    const CreditOrderMap &orders() const { return *static_cast<const CreditOrderMap *>(ud->vGetOrderMap()); }
    const CreditPositionField &position(const char *security) const
    {
        static const CreditPositionField none;
        const auto &map = *static_cast<const CreditPositionMap *>(ud->vGetPositionMap());
        const auto it = map.constFind(Util::GetPositionKey(Util::GetSecurityKey(security, '1'), ud->getDefaultShareholderID('1')));
        return it == map.constEnd() ? none : it.value();
    }
    const CreditTradeSummaryMap &summaries() const
    {
        return *static_cast<const CreditTradeSummaryMap *>(ud->vGetTradeSummaryMap());
    }
    // The order sent with this request id, once the counter accepted it.
    QString acceptedOrder(QSignalSpy &insertAnswers, int requestID)
    {
        QString sysID;
        lantest::waitFor([&] {
            for (const auto &a : insertAnswers)
                if (a[6].toInt() == requestID) {
                    EXPECT_EQ(0, a[2].toInt()) << a[3].toString().toStdString();
                    sysID = a[5].toString();
                    return true;
                }
            return false;
        });
        return sysID;
    }
    char orderStatus(const QString &sysID) const
    {
        const auto it = orders().constFind(sysID);
        return it == orders().constEnd() || !it->orderRecord ? 0 : it->orderRecord->OrderStatus;
    }
    std::vector<MIRUKPL::CreditDebtBody> debts() const
    {
        return kplsim::TraderEngine::instance().creditDebts(kInvestor);
    }
    // Logged in on Monday 21 December at 14:00 on a clock the test moves;
    // ref is the day's 600022.
    void logInOnMondayAfternoon(kplsim::SecurityRef *ref);
};

// On a line that polls, the refresh cycle after a margin buy asks for the
// funds, the positions and the credit figures; once they are answered the
// next cycle tells the top bar, whose debt and net assets then hold the buy.
TEST_F(CreditScenario, AMarginBuyReachesThePositionRowAndTheCreditFiguresWithinARefresh)
{
    logIn(false, 2);
    ASSERT_TRUE(ud->CheckIsNeedAutoReqQry());
    ASSERT_TRUE(kplsim::Control::setQuote("600022", '1', 49.26));
    // The login's inquiry is answered after the chain's end.
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getCreditRealTimeInvestorCreditInfo() != nullptr; }));
    const CMIRUMkplInvestorRealTimeCreditInfoField *figures = ud->getCreditRealTimeInvestorCreditInfo();
    const double debtBefore = figures->FinancingDebt;
    const int heldBefore = position("600022").positionRecord ? position("600022").positionRecord->CurrentPosition : 0;

    QSignalSpy inserts(ud, &UserData::signal_RspOrderInsert);
    CMIRUMkplInputOrderField buy = order("600022", 'i', 49.26, 200);
    int requestID = -1;
    ASSERT_EQ(0, ud->reqOrderInsert(&buy, requestID));
    const QString buyID = acceptedOrder(inserts, requestID);
    ASSERT_FALSE(buyID.isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return orderStatus(buyID) == '4'; }));

    QSignalSpy funds(ud, &UserData::signal_RspQryTradingAccountFinished);
    QSignalSpy rows(ud, &UserData::signal_RspQryPositionFinished);
    QSignalSpy credit(ud, &UserData::signal_RspQryInvestorRealTimeCreditInfoFinished);
    kplsim::Control::clearRequestLog();
    ud->vslot_timeoutOrderTrade();
    bool asked = false;
    for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
        asked = asked || r.name == "ReqInquiryInvestorRealTimeCreditInfo";
    EXPECT_TRUE(asked);
    ASSERT_TRUE(lantest::waitFor([&] { return !funds.isEmpty() && !rows.isEmpty() && !credit.isEmpty(); }));
    QSignalSpy topBar(ud, &UserData::signal_updateTradingAccount);
    ud->vslot_timeoutOrderTrade();
    EXPECT_EQ(1, topBar.size());
    ASSERT_TRUE(position("600022").positionRecord);
    EXPECT_EQ(heldBefore + 200, position("600022").positionRecord->CurrentPosition);
    MIRUKPL::InvestorRealTimeCreditInfoBody counter{};
    ASSERT_TRUE(kplsim::TraderEngine::instance().realTimeCreditInfo(kInvestor, &counter));
    EXPECT_GE(counter.FinancingDebt, debtBefore + 9852.0 - 1e-6);
    EXPECT_DOUBLE_EQ(counter.FinancingDebt, figures->FinancingDebt);
    EXPECT_DOUBLE_EQ(counter.NetAsset, figures->NetAsset);
}

// On a line that polls, a cash repayment's return has the next refresh ask
// for the positions, as a sale to repay does, so 600022's row follows the
// partial and the full repayment of its debt (52,000.00 for 2,000 shares,
// 118.60 interest) without 刷新. Interest comes first:
//   20,000.00: 118.60 interest, 19,881.40 of the amount: 融资金额 32,118.60, 融资仓位 2,000
//   32,118.60, all it owes: settled, 融资金额 0.00, 融资仓位 0 (the shares are collateral)
TEST_F(CreditScenario, ThePositionRowFollowsEachCashRepayment)
{
    logIn(false, 2);
    ASSERT_TRUE(ud->CheckIsNeedAutoReqQry());
    QString debtNo;
    for (const MIRUKPL::CreditDebtBody &d : debts())
        if (d.DebtType == '0' && std::strcmp(d.SecurityID, "600022") == 0)
            debtNo = QString::fromLatin1(d.DebtNo);
    ASSERT_FALSE(debtNo.isEmpty());
    ASSERT_TRUE(position("600022").positionRecord);
    ASSERT_NEAR(52000.00, position("600022").positionRecord->CreditBuyAmount, 1e-6);
    const struct {
        double repaid;
        double financed;   // 融资金额
        int shares;        // 融资仓位
    } steps[] = {{20000.00, 32118.60, 2000}, {32118.60, 0.00, 0}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.repaid);
        QSignalSpy returns(ud, &UserData::signal_RtnTransferFund);
        int requestID = -1;
        ASSERT_EQ(0, ud->reqTransferFund('f', s.repaid, QString(), QString(), QString(), debtNo, requestID));
        ASSERT_TRUE(lantest::waitFor([&] { return !returns.isEmpty(); }));
        QSignalSpy rows(ud, &UserData::signal_RspQryPositionFinished);
        ud->vslot_timeoutOrderTrade();
        ASSERT_TRUE(lantest::waitFor([&] { return !rows.isEmpty(); }));
        const CMIRUMkplPositionField *p = position("600022").positionRecord.get();
        ASSERT_TRUE(p);
        EXPECT_NEAR(s.financed, p->CreditBuyAmount, 1e-6);
        EXPECT_EQ(s.shares, p->CreditBuyPos);
        EXPECT_EQ(2000, p->CurrentPosition);
    }
}

TEST_F(CreditScenario, LogInBuyOnMarginRepayAndCancel)
{
    logIn();
    EXPECT_EQ(QStringLiteral("获取股东号..."), progress.first());
    EXPECT_FALSE(ud->getIsNeedInitTD());
    EXPECT_EQ(QStringLiteral("A002000012"), ud->getDefaultShareholderID('1'));
    EXPECT_EQ(QStringLiteral("8200001"), ud->vGetFundAccountID());
    QSignalSpy inserts(ud, &UserData::signal_RspOrderInsert);
    QSignalSpy updates(ud, &UserData::signal_updateOrderTrade);

    // A margin buy that fills at the quote.
    ASSERT_TRUE(kplsim::Control::setQuote("600022", '1', 49.26));
    const size_t debtsBefore = debts().size();
    CMIRUMkplInputOrderField buy = order("600022", 'i', 49.26, 200);
    int requestID = -1;
    ASSERT_EQ(0, ud->reqOrderInsert(&buy, requestID));
    const QString buyID = acceptedOrder(inserts, requestID);
    ASSERT_FALSE(buyID.isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return orderStatus(buyID) == '4'; }));
    const CreditOrderField &bought = orders()[buyID];
    EXPECT_EQ(200, bought.tradeVolume);
    EXPECT_DOUBLE_EQ(49.26, bought.avgTradePrice);
    EXPECT_EQ(200, summaries()[QStringLiteral("600022_1_i_A002000012")].Volume);
    // The day's buying of the position, with the trade itself.
    const CreditPositionField &held = position("600022");
    EXPECT_EQ(200, held.todayBuyVolume);
    EXPECT_NEAR(9852.0, held.todayBuyAmount, 1e-6);
    EXPECT_DOUBLE_EQ(49.26, held.todayBuyAvgPrice);
    EXPECT_EQ(1, held.buyTrades.size());
    EXPECT_EQ(0, held.todaySellVolume);
    EXPECT_TRUE(ud->getIsNeedQryCreditDebt());
    const auto afterBuy = debts();
    ASSERT_EQ(debtsBefore + 1, afterBuy.size());
    const MIRUKPL::CreditDebtBody newDebt = afterBuy.back();
    EXPECT_EQ('0', newDebt.DebtType);

    // The tick shows the order and its trade.
    ASSERT_TRUE(lantest::waitFor([&] {
        return ud->getTableModelTodayOrder()->findRowByKey(buyID) >= 0
               && ud->getTableModelTodayTrade()->rowCount() >= 1;
    }));
    EXPECT_FALSE(updates.isEmpty());

    // A repayment: sell held shares to repay the new debt.
    ASSERT_TRUE(kplsim::Control::setQuote("600491", '1', 79.03));
    CMIRUMkplInputOrderField repay = order("600491", 'k', 79.03, 100);
    put(repay.SDebtNo, newDebt.DebtNo);
    ASSERT_EQ(0, ud->reqOrderInsert(&repay, requestID));
    const QString repayID = acceptedOrder(inserts, requestID);
    ASSERT_TRUE(lantest::waitFor([&] { return orderStatus(repayID) == '4'; }));
    EXPECT_EQ(100, summaries()[QStringLiteral("600491_1_k_A002000012")].Volume);
    // Selling to repay counts as selling, without entering the sell trades.
    EXPECT_EQ(100, position("600491").todaySellVolume);
    EXPECT_TRUE(position("600491").sellTrades.isEmpty());
    bool repaid = false;
    for (const MIRUKPL::CreditDebtBody &d : debts())
        if (std::strcmp(d.DebtNo, newDebt.DebtNo) == 0)
            repaid = d.RepaidAmount > 0;
    EXPECT_TRUE(repaid);

    // An order below the market rests and is cancelled.
    CMIRUMkplInputOrderField rest = order("600022", '0', 48.00, 100);
    ASSERT_EQ(0, ud->reqOrderInsert(&rest, requestID));
    const QString restID = acceptedOrder(inserts, requestID);
    ASSERT_TRUE(lantest::waitFor([&] { return orderStatus(restID) == '2' || orderStatus(restID) == '3'; }));
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto revocable = ud->getRevocableOrders().value(QStringLiteral("600022_1"));
        return revocable.contains(QStringLiteral("48.0000"));
    }));
    ASSERT_EQ(0, ud->reqOrderActionByOrderSysID(restID, requestID));
    ASSERT_TRUE(lantest::waitFor([&] { return orderStatus(restID) == '6'; }));
    EXPECT_EQ(100, orders()[restID].orderRecord->VolumeCanceled);
    ASSERT_TRUE(lantest::waitFor(
        [&] { return !ud->getRevocableOrders().value(QStringLiteral("600022_1")).contains(QStringLiteral("48.0000")); }));
    // A second cancel of the finished order is refused here.
    EXPECT_EQ(-999, ud->reqOrderActionByOrderSysID(restID, requestID));
}

} // namespace

namespace {
void CreditScenario::logInOnMondayAfternoon(kplsim::SecurityRef *ref)
{
    lantest::HandClock::startAt(QDate(2026, 12, 21), 14, 0);
    logIn();
    ASSERT_EQ(QStringLiteral("20261221"), ud->vGetTradingDay());
    ASSERT_TRUE(kplsim::Core::instance().security("600022", '1', ref));
}
} // namespace

TEST_F(CreditScenario, ALiveRollPastMidnightStartsTheDaysListsAfresh)
{
    // Monday, a buy resting below the market; then the clock passes midnight.
    kplsim::SecurityRef ref;
    ASSERT_NO_FATAL_FAILURE(logInOnMondayAfternoon(&ref));
    QSignalSpy inserts(ud, &UserData::signal_RspOrderInsert);
    CMIRUMkplInputOrderField buy = order("600022", '0', ref.lowerLimit, 100);
    int requestID = -1;
    ASSERT_EQ(0, ud->reqOrderInsert(&buy, requestID));
    ASSERT_FALSE(acceptedOrder(inserts, requestID).isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return orders().size() == 1; }));

    QSignalSpy cleared(ud, &UserData::signal_TDdatacleared);
    progress.clear();
    lantest::HandClock::moveTo(QDate(2026, 12, 22), 0, 5);
    ASSERT_TRUE(lantest::waitFor([&] { return progress.contains(QStringLiteral("OK")); }, 20000))
        << progress.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QStringLiteral("20261222"), ud->vGetTradingDay());
    bool anotherDay = false;
    for (const QList<QVariant> &c : cleared)
        anotherDay = anotherDay || !c.at(0).toBool();
    EXPECT_TRUE(anotherDay);
    EXPECT_TRUE(orders().isEmpty()) << "the day before's order is no order of the new day";
    kplsim::Control::setClockAt(10, 0);
}

// Orders the counter takes just after midnight, before the store notices the
// new day, and orders sent while its new login runs: the login on the later
// day queries the day's orders, so each is in 委托 once, with its freeze,
// though the day before had pushes since its last query.
TEST_F(CreditScenario, OrdersTakenBeforeTheStoreNoticesTheNewDayAreListedWithTheirFreeze)
{
    kplsim::SecurityRef ref;
    ASSERT_NO_FATAL_FAILURE(logInOnMondayAfternoon(&ref));
    const auto send = [&](double price) {
        CMIRUMkplInputOrderField buy = order("600022", '0', price, 100);
        int requestID = -1;
        EXPECT_EQ(0, ud->reqOrderInsert(&buy, requestID));
    };
    // A buy resting below the market: a push since the day's queries.
    send(ref.lowerLimit);
    ASSERT_TRUE(lantest::waitFor([&] { return orders().size() == 1; }));

    // Sent while the chain runs: pushed, and answered by the order query too.
    constexpr int kDuringLogin = 3;
    bool rolled = false;
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                     [&](bool, QString msg, int) {
                         if (rolled && msg == QStringLiteral("获取资金信息..."))
                             for (int i = 0; i < kDuringLogin; ++i)
                                 send(ref.preClose);
                     });
    // Midnight passes; the orders reach the counter before the store's next
    // look at the trading day, which can come only once this returns.
    constexpr int kAfterMidnight = 21;
    progress.clear();
    rolled = true;
    lantest::HandClock::moveTo(QDate(2026, 12, 22), 0, 5);
    for (int i = 0; i < kAfterMidnight; ++i)
        send(ref.preClose);
    ASSERT_TRUE(lantest::waitFor([&] { return progress.contains(QStringLiteral("OK")); }, 20000))
        << progress.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(QStringLiteral("20261222"), ud->vGetTradingDay());

    const auto funds = [&] { return static_cast<CMIRUMkplTradingAccountField *>(ud->vGetTradingAccount()); };
    MyStandardTableModel *orderModel = ud->getTableModelTodayOrder();
    const auto frozenOfOrders = [&] {
        double sum = 0;
        for (const CreditOrderField &o : orders())
            sum += o.orderRecord ? o.orderRecord->FrozenCash : 0;
        return sum;
    };
    ASSERT_EQ(0, ud->reqQryTradingAccount());
    ASSERT_TRUE(lantest::waitFor([&] {
        return orders().size() == kAfterMidnight + kDuringLogin && orderModel->rowCount() == orders().size() &&
               funds() && std::fabs(funds()->FrozenCash - frozenOfOrders()) < 0.005;
    }, 20000)) << orders().size() << " orders, " << orderModel->rowCount() << " rows, "
               << (funds() ? funds()->FrozenCash : -1) << " frozen against " << frozenOfOrders();
    for (auto it = orders().constBegin(); it != orders().constEnd(); ++it) {
        const CMIRUMkplOrderField &o = *it->orderRecord;
        EXPECT_GE(orderModel->findRowByKey(it.key()), 0) << it.key().toStdString();
        EXPECT_EQ(0, o.VolumeTraded) << "no trading before the open";
        // The money a resting buy holds: at least its price times its volume.
        EXPECT_GE(o.FrozenCash, o.LimitPrice * o.VolumeTotalOriginal) << it.key().toStdString();
    }
    kplsim::Control::setClockAt(10, 0);
}
