// The order panel on the simulated broker with the real stock and credit
// stores: orders placed after the login show in the panel, cancel-selected
// and cancel-all reach the counter, its answers reach the rows, and a second
// cancel of one order within 3 s is refused before it leaves the terminal.
#include "OrderWidKpl.h"

#include "SimLogin.h"
#include "TestSupport.h"
#include "account/RecordMetaTypes.h"
#include "account/UserDataManager.h"
#include "account/credit/KplCreditUserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTableView.h"

#include "KplSimControl.h"
#include "KplSimTrader.h"
#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

constexpr int kLoginTimeoutMs = 60000;

struct Account
{
    ApiType kind;
    const char *front;
    const char *nodeId;
    const char *user;
    const char *password;
    const char *security;
};

// Fills a fixed-size record field. The array length is deduced, the field is zeroed first and at
// most N - 1 characters are copied, so the text stays terminated and a longer source is cut short.
template <size_t N>
void put(char (&dst)[N], const char *src)
{
    std::memset(dst, 0, N);
    std::strncpy(dst, src, N - 1);
}

// A limit buy of the account's kind, below the market so that it rests.
template <class Input>
int placeBuy(UserData *ud, const char *security, double price)
{
    // The stock and credit records are separate types with the same field names, hence the
    // template. Value initialisation leaves the fields not set below at zero.
    Input o{};
    o.ExchangeID = '1';
    put(o.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()).c_str());
    put(o.ShareholderID, Util::QStr2str(ud->getDefaultShareholderID('1')).c_str());
    put(o.SecurityID, security);
    o.Direction = '0';
    o.LimitPrice = price;
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    // The store writes the request's number here; acceptedOrder() later matches the counter's
    // answer by it. The check is an EXPECT because a fatal assertion cannot return from a function
    // with a result.
    int requestID = -1;
    EXPECT_EQ(ud->reqOrderInsert(&o, requestID), 0);
    return requestID;
}

class OrderCancelScenario : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    // Owned by UserDataManager; deleteInstance() ends it, so the pointer is stale until the next
    // logIn().
    UserData *ud = nullptr;
    // Parent and owner of the panel: resetting it deletes the panel as well.
    std::unique_ptr<QWidget> host;
    OrderWid *panel = nullptr;
    // The time the replaced LanClock returns while a test controls the clock; the test moves it
    // forward by hand.
    QDateTime frozenNow;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The old instance goes before the directory is set, so that the next instance() call
        // starts with the temporary folder.
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(tmp.path());
        WindowManager::instance()->initSpdLogGeneral();
        registerRecordMetaTypes();
        KplCreditUserData::registerStore();
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
    }
    // The order matters. The panel goes before the store it shows, and the clock function is
    // removed because it captures this fixture, which is about to be destroyed.
    void TearDown() override
    {
        host.reset();
        LanClock::setNowFunction({});
        UserDataManager::deleteInstance();
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(QString());
    }

    // What the login dialog does, up to the query chain's "OK".
    void logIn(const Account &a)
    {
        // The fatal assertions in here leave this helper but not the test, so callers check
        // HasFatalFailure() before going on.
        ud = UserDataManager::instance()->getUserData(UserDataManager::instance()->createUserData(a.kind));
        ASSERT_NE(ud, nullptr);
        lantest::SimLogin login;
        login.user = QString::fromLatin1(a.user);
        login.password = QString::fromLatin1(a.password);
        login.trader.AddressType = a.kind;
        login.trader.Address = QString::fromLatin1(a.front);
        login.trader.NodeID = QString::fromLatin1(a.nodeId);
        login.timeoutMs = kLoginTimeoutMs;
        const QString failure = lantest::logInOnSimulatedBroker(ud, login);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // The counter's order id of an accepted insert.
    QString acceptedOrder(QSignalSpy &answers, int requestID)
    {
        // In the answer signal, argument 6 is the request number, 2 the error code (0 for
        // accepted) and 5 the order id. The spy must exist before the order is placed. A rejected
        // or unanswered insert ends in a timeout and an empty id, which callers must check.
        QString id;
        lantest::waitFor([&] {
            for (const auto &a : answers)
                if (a.at(6).toInt() == requestID && a.at(2).toInt() == 0)
                    id = a.at(5).toString();
            return !id.isEmpty();
        });
        return id;
    }

    int placeResting(const Account &a, double price)
    {
        // The account kind picks the record type, which has to match the store that receives it as
        // an untyped request.
        return a.kind == ApiType_Stock ? placeBuy<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(ud, a.security, price)
                                       : placeBuy<MIRUCREDITAPI::CMIRUMkplInputOrderField>(ud, a.security, price);
    }

    void openPanel(ApiType kind)
    {
        host = std::make_unique<QWidget>();
        if (kind == ApiType_Stock)
            panel = new OrderWidKplStock(ud->getUserDataID(), Subwin_Type::OrderDetail, host.get());
        else
            panel = new OrderWidKplCredit(ud->getUserDataID(), Subwin_Type::OrderDetail, host.get());
        panel->initContent();
        panel->reactivated();
    }

    // The view's row of an order, -1 while it is not shown.
    int rowOf(const QString &orderId) const
    {
        // This walks the view's own model, so the row is a view row and can change with sorting or
        // filtering. It has to be looked up anew for each use.
        const QAbstractItemModel *m = panel->tableView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (panel->getOrderKeyOfRow(m->index(r, 1)) == orderId)
                return r;
        return -1;
    }
    // The shown text of a column of an order's row, by the column's title.
    QString cell(const QString &orderId, const QString &title) const
    {
        const QAbstractItemModel *m = panel->tableView()->model();
        const int r = rowOf(orderId);
        // A row of -1 skips the loop, so an order that is not shown gives an empty text, just as
        // an unknown title does.
        for (int c = 0; r >= 0 && c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return m->index(r, c).data(Qt::DisplayRole).toString();
        return QString();
    }
    QString status(const QString &orderId) const { return cell(orderId, QStringLiteral("委托状态")); }
    void tick(const QString &orderId)
    {
        QAbstractItemModel *m = panel->tableView()->model();
        // Column 0 holds the check box. The order must be shown, since a row of -1 would give an
        // invalid index and no tick.
        m->setData(m->index(rowOf(orderId), 0), Qt::Checked, Qt::CheckStateRole);
    }
    void click(const char *button) { panel->findChild<QPushButton *>(QLatin1String(button))->click(); }

    static int cancelsSent()
    {
        int n = 0;
        // Counts the cancel requests accepted for sending since the log was last cleared, so the
        // number is cumulative across clicks.
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == "ReqOrderAction" && r.result == 0;
        return n;
    }
};

TEST_F(OrderCancelScenario, CancelSelectedAndCancelAllReachTheCounterAndTheRows)
{
    // The same scenario runs for both stores, each with its own front, login and security.
    const Account accounts[] = {
        {ApiType_Stock, "tcp://127.0.0.1:17001", "1001", "100001", "111111", "600036"},
        {ApiType_Credit, "tcp://127.0.0.1:17101", "2001", "200001", "333333", "600022"},
    };
    for (const Account &a : accounts) {
        SCOPED_TRACE(Util::ParseApiTypeCN(a.kind).toStdString());
        kplsim::Control::reset();
        kplsim::Control::setQuoteInterval(0);
        // With the market at 50.00, the buys at 48.00, 47.50 and 47.00 stay below it and rest
        // instead of filling.
        ASSERT_TRUE(kplsim::Control::setQuote(a.security, '1', 50.00));
        logIn(a);
        if (HasFatalFailure())
            return;
        // Limits cancel-all to plain buys and sells. The three orders are buys, so the setting
        // leaves them all eligible.
        WindowManager::instance()->isCancelAllBtn_OnlyBS = true;
        openPanel(a.kind);

        // Three resting buys show in the panel with the counter's status.
        QSignalSpy inserts(ud, &UserData::signal_RspOrderInsert);
        const int refs[] = {placeResting(a, 48.00), placeResting(a, 47.50), placeResting(a, 47.00)};
        QStringList ids;
        for (int ref : refs)
            ids << acceptedOrder(inserts, ref);
        // acceptedOrder() returns an empty id on failure, so one empty entry here means that an
        // insert was not accepted.
        ASSERT_FALSE(ids.contains(QString())) << ids.join(QLatin1Char(',')).toStdString();
        const QString resting = Util::ParseOrderStatus(a.kind, '2');
        ASSERT_TRUE(lantest::waitFor([&] {
            for (const QString &id : ids)
                if (status(id) != resting)
                    return false;
            return true;
        })) << status(ids.first()).toStdString();
        EXPECT_EQ(cell(ids.first(), QStringLiteral("证券代码")), QString::fromLatin1(a.security));

        // Cancel-selected sends the ticked order only. The counter answers
        // late, so the order is still cancellable when the button is pressed
        // again: the store refuses the repeat within 3 s.
        frozenNow = LanClock::now();
        // With the clock frozen, the 3 s window depends on frozenNow and not on how fast the test
        // runs.
        LanClock::setNowFunction([this] { return frozenNow; });
        kplsim::Control::clearRequestLog();
        // The delay has to be set before the click that sends the cancel, because it applies to
        // the next request.
        kplsim::Control::delayNextRequest(1500);
        click("pushButton_neworderwid_cancelselected");
        EXPECT_EQ(cancelsSent(), 0) << "nothing ticked";
        tick(ids.at(0));
        click("pushButton_neworderwid_cancelselected");
        EXPECT_EQ(cancelsSent(), 1);
        // The terminal's clock is now 2.9 s on, just inside the window, while little real time has
        // passed and the delayed answer is still on its way.
        frozenNow = frozenNow.addMSecs(2900);
        // The condition never holds, so this simply waits 200 ms, well short of the 1500 ms delay.
        lantest::waitFor([] { return false; }, 200);
        ASSERT_EQ(status(ids.at(0)), resting) << "the answer came early; the repeat would not be tried";
        click("pushButton_neworderwid_cancelselected");
        EXPECT_EQ(cancelsSent(), 1) << "a repeat within 3 s left the terminal";

        const QString cancelled = Util::ParseOrderStatus(a.kind, '6');
        // The prefix is enough here: the status cell may show more text after the status name.
        ASSERT_TRUE(lantest::waitFor([&] { return status(ids.at(0)).startsWith(cancelled); }))
            << status(ids.at(0)).toStdString();
        EXPECT_EQ(status(ids.at(1)), resting);
        EXPECT_EQ(status(ids.at(2)), resting);

        // Cancel-all: the two orders still resting; the cancelled one is skipped.
        frozenNow = frozenNow.addMSecs(5000);
        click("pushButton_neworderwid_cancelall");
        // The log has not been cleared since the first cancel, so one earlier request plus two new
        // ones make 3. The clock stands at 7.9 s after the first cancel, outside the window.
        EXPECT_EQ(cancelsSent(), 3);
        ASSERT_TRUE(lantest::waitFor([&] {
            return status(ids.at(1)).startsWith(cancelled) && status(ids.at(2)).startsWith(cancelled);
        })) << status(ids.at(1)).toStdString();
        // Cancelled orders keep their rows.
        EXPECT_EQ(panel->tableView()->model()->rowCount(), 3);

        // The panel goes before the store, and the real clock returns before the next account logs
        // in.
        host.reset();
        panel = nullptr;
        LanClock::setNowFunction({});
        UserDataManager::deleteInstance();
    }
}

TEST_F(OrderCancelScenario, ASubscriptionsCancelIsRefusedByTheCounterAndItsRowStays)
{
    const Account stock{ApiType_Stock, "tcp://127.0.0.1:17001", "1001", "100001", "111111", "732000"};
    logIn(stock);
    if (HasFatalFailure())
        return;
    openPanel(stock.kind);

    // Filled by hand because placeBuy() fixes the direction to a buy and the volume to 100.
    MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    put(o.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()).c_str());
    put(o.ShareholderID, Util::QStr2str(ud->getDefaultShareholderID('1')).c_str());
    put(o.SecurityID, stock.security);
    o.Direction = '4';   // new-share subscription
    o.LimitPrice = 26.03;
    o.VolumeTotalOriginal = 1000;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    QSignalSpy inserts(ud, &UserData::signal_RspOrderInsert);
    int requestID = -1;
    ASSERT_EQ(ud->reqOrderInsert(&o, requestID), 0);
    const QString id = acceptedOrder(inserts, requestID);
    ASSERT_FALSE(id.isEmpty());
    const QString resting = Util::ParseOrderStatus(stock.kind, '2');
    ASSERT_TRUE(lantest::waitFor([&] { return status(id) == resting; })) << status(id).toStdString();

    // Watching starts before the click so that a quick answer is not missed.
    QSignalSpy refused(ud, &UserData::signal_RspOrderAction);
    tick(id);
    click("pushButton_neworderwid_cancelselected");
    ASSERT_TRUE(lantest::waitFor([&] { return !refused.isEmpty(); }));
    // Argument 1 is the error code and argument 2 the text shown to the user.
    EXPECT_EQ(refused.first().at(1).toInt(), kplsim::kErrNotCancellable);
    EXPECT_EQ(refused.first().at(2).toString(), QStringLiteral("撤单失败：新股申购委托不能撤单"));
    // Gives a late status change 300 ms to arrive; without the wait the next check could pass too
    // early.
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(status(id), resting) << "the subscription stays";
    EXPECT_EQ(kplsim::TraderEngine::instance().ipoNumbers("100001").size(), 1u) << "with its numbers";
}

} // namespace
