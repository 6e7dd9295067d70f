// The order-action panel on the simulated broker: the factory, the query
// at open and its cool-down, the status and code filters, the columns and
// colours, export and the new trading day; and a cancel made on the counter
// that the panel lists.
#include "common/LanClock.h"
#include "SimAccounts.h"

#include "OrderActionWid.h"

#include "account/AccountRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"
#include "KplSimTrader.h"

#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

namespace {

// Fills a fixed char array of a record, with N deduced from the array itself. Text of N or more
// characters is cut to N - 1, so eight characters put in a char[8] keep seven and the closing
// zero.
template <size_t N>
void put(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// Counts the logged simulator requests of that name. The log is not emptied between the tests
// here, so a test takes a count before it acts and compares against that.
int requests(const char *name)
{
    int n = 0;
    for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
        n += r.name == name;
    return n;
}

// The accounts behind sim are shared, so what a test leaves in the store would be seen by the next
// one. SetUp therefore waits out running requests and drops old messages, and TearDown takes away
// the panel and the injected records.
class OrderActionDesk : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    std::unique_ptr<OrderActionWid> panel;
    // Keys that inject() has put in the store. TearDown removes these and leaves the account's
    // other records alone.
    QStringList injected;

    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(sim.logInValueAdded(sim.stock));
        idle();
        // Tests read infos.last(), so a message left from earlier could pass for the expected one.
        sim.seam.infos.clear();
        sim.wm->isDisableTrade = false;
    }
    void TearDown() override
    {
        // The panel goes before the records do, so it cannot react while entries are deleted. A
        // request still running is waited out before the map is touched.
        panel.reset();
        idle();
        auto &map = sim.stock->getStockCreditOrderAction();
        // A key injected twice is listed twice; take() then yields null the second time, and
        // deleting null does nothing.
        for (const QString &key : qAsConst(injected))
            delete map.take(key);
    }
    void idle()
    {
        // The wait may run out without failing the test, as its result is not looked at. Events
        // still queued are delivered afterwards.
        lantest::waitFor([this] { return !sim.stock->getIsLZVAReqing(); }, 20000);
        QCoreApplication::processEvents();
    }

    // The fixture owns the panel; the returned pointer ends with TearDown or the next open().
    // initContent() sends the opening query, so a test that injects records calls idle() first, or
    // the real answer could arrive among them.
    OrderActionWid *open(UserData *store)
    {
        panel = std::make_unique<OrderActionWid>(store->getUserDataID(), Subwin_Type::OrderAction);
        panel->initContent();
        return panel.get();
    }

    // A record in the store as the service's answer would leave it.
    StockCreditOrderActionField *inject(const char *local, const char *security, char exchange, char status,
                                        char direction, const char *time)
    {
        auto *a = new StockCreditOrderActionField{};
        put(a->CancelTime, time);
        a->ActionStatus = status;
        put(a->SecurityID, security);
        a->ExchangeID = exchange;
        a->Direction = direction;
        a->LimitPrice = 10.5;
        a->VolumeTotalOriginal = 100;
        a->OrderPriceType = '2';
        a->TimeCondition = '3';
        a->VolumeCondition = '1';
        put(a->InsertTime, "09:31:00");
        put(a->OrderSysID, (std::string("T") + local).c_str());
        put(a->LocalOrderID, local);
        put(a->LocalCancelID, "9");
        a->ActionFlag = '0';
        // The key joins the local order ID and the local cancel ID set above: "901" gives "901_9".
        const QString key = QString::fromLatin1(local) + QStringLiteral("_9");
        // The map holds raw pointers, and insert() on a present key would overwrite the old one
        // and leak its record. For a new key value() gives null.
        delete sim.stock->getStockCreditOrderAction().value(key);
        sim.stock->getStockCreditOrderAction().insert(key, a);
        injected << key;
        return a;
    }
    // Raises the signal that ends an action query without sending one. Injecting announces nothing
    // by itself; this makes the panel take its rows from the store again.
    void answered() { emit sim.stock->signal_LZVA_OnRspQryVAOrderActionFinished(0, 0); }

    // This is the model the view shows, so row numbers and counts are those after filtering and
    // sorting. A row found earlier must be looked up again once either changes.
    QAbstractItemModel *rows() const { return panel->tableView()->model(); }
    int column(const QString &title) const
    {
        for (int c = 0; c < rows()->columnCount(); ++c)
            if (rows()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }
    QStringList shown(const QString &title) const
    {
        QStringList out;
        const int c = column(title);
        for (int r = 0; r < rows()->rowCount(); ++r)
            out << rows()->index(r, c).data().toString();
        return out;
    }
};

} // namespace

TEST_F(OrderActionDesk, FactoryServesStockAndCreditAccountsOfTypeFortyThreeOnly)
{
    ASSERT_TRUE(sim.installDesk(QStringLiteral("libAmendDesk.so")));
    QWidget parent;
    const int stock = sim.stock->getUserDataID();
    // Declared after parent, so destroyed before it. A dying QWidget leaves its parent's child
    // list, and the panel is not deleted twice.
    std::unique_ptr<ISubModuleWid> w(sim.wm->createOrderActionWid(stock, Subwin_Type::OrderAction, &parent));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), "LOZ_SC_Space::OrderActionWid");
    EXPECT_EQ(sim.wm->createOrderActionWid(stock, Subwin_Type(24), &parent), nullptr);
    EXPECT_EQ(sim.wm->createOrderActionWid(987654, Subwin_Type::OrderAction, &parent), nullptr);
    // This account exists, so it is refused for its type, unlike the unknown ID before it. It is
    // deleted again because the manager is shared.
    const int option = UserDataManager::instance()->createUserData(ApiType_SOption);
    EXPECT_EQ(sim.wm->createOrderActionWid(option, Subwin_Type::OrderAction, &parent), nullptr);
    UserDataManager::instance()->deleteUserData(option);
    EXPECT_NE(createOrderActionPanel(sim.credit->getUserDataID(), Subwin_Type::OrderAction, &parent), nullptr);
}

TEST_F(OrderActionDesk, QueriesOnceAtOpenAndCoolsDownFiveSeconds)
{
    const int before = requests("ReqQryOrderAction");
    open(sim.stock);
    EXPECT_EQ(requests("ReqQryOrderAction"), before + 1);
    EXPECT_EQ(panel->cooldownSeconds(), 5);
    // The click falls within the cool-down begun by the opening query, so it brings a message and
    // the count stays at before + 1.
    panel->refreshButton()->click();
    ASSERT_FALSE(sim.seam.infos.isEmpty());
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("查询频率过快，请5秒后再试。"));
    EXPECT_EQ(requests("ReqQryOrderAction"), before + 1);

    // The columns: the default ones, then the hidden sort column.
    const QStringList titles = {"撤单时间", "证券代码", "证券名称", "撤单状态", "方向", "报单类型", "委托价格",
                                "委托数量", "委托时间", "节点", "撤单类型", "委托编号", "其他信息", "本地报单号",
                                "本地撤单号", "hiddenColumn"};
    ASSERT_EQ(rows()->columnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(rows()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    // The sort column is the last of sixteen, index 15: present in the model, hidden in the view.
    // The delegate finds 方向 by position, index 4 counted from zero, so a column moved before it
    // must move that number too.
    EXPECT_TRUE(panel->tableView()->isColumnHidden(titles.size() - 1));
    EXPECT_EQ(panel->itemDelegate()->directionColumn(), 4);
}

TEST_F(OrderActionDesk, FiltersSortsAndColoursTheRecords)
{
    open(sim.stock);
    idle();
    // The insertion order differs from the time order, so sorting shows. 902 is the one rejected
    // record among the four, and 904 has a status that the panel has no text for.
    inject("901", "600000", '1', '2', '0', "10:00:01");
    inject("902", "000001", '2', '3', '1', "10:00:03");
    inject("903", "601398", '1', '2', '6', "10:00:02");
    inject("904", "600036", '1', '7', 'E', "09:59:00");
    answered();
    // Newest cancel first.
    QStringList codes = shown(QStringLiteral("证券代码"));
    // The account may have other records in the store, hence at least four and a check of the
    // first three.
    ASSERT_GE(codes.size(), 4);
    EXPECT_EQ(codes.mid(0, 3), QStringList({"000001", "601398", "600000"}));
    EXPECT_EQ(shown(QStringLiteral("撤单状态")).mid(0, 3), QStringList({"被拒绝", "成功", "成功"}));
    const int row904 = codes.indexOf(QStringLiteral("600036"));
    EXPECT_EQ(rows()->index(row904, column(QStringLiteral("撤单状态"))).data().toString(), QStringLiteral("-"));
    // The number of decimals is asked of the account with the key code_exchange, so the expected
    // text follows the security and not a fixed format.
    EXPECT_EQ(rows()->index(row904, column(QStringLiteral("委托价格"))).data().toString(),
              QString::number(10.5, 'f', sim.stock->vTranslate2Digits(QStringLiteral("600036_1"))));

    panel->filterAcceptedButton()->click();
    for (const QString &s : shown(QStringLiteral("撤单状态")))
        EXPECT_EQ(s, QStringLiteral("成功"));
    // The two filters work together: 600000 and 601398 are accepted and start with 60. 600036
    // starts with 60 as well, but its status '7' keeps it out.
    panel->codeFilterEdit()->setText(QStringLiteral("60"));
    codes = shown(QStringLiteral("证券代码"));
    EXPECT_TRUE(codes.contains(QStringLiteral("600000")));
    EXPECT_TRUE(codes.contains(QStringLiteral("601398")));
    for (const QString &c : codes)
        EXPECT_TRUE(c.startsWith(QStringLiteral("60"))) << c.toStdString();
    panel->filterRejectedButton()->click();
    // The rejected record is 000001, which the code filter 60 still hides. Clearing the text
    // brings it back without a new answer.
    EXPECT_EQ(rows()->rowCount(), 0);
    panel->codeFilterEdit()->clear();
    EXPECT_EQ(shown(QStringLiteral("证券代码")), QStringList({"000001"}));
    panel->filterAllButton()->click();

    // Sell-side and reverse-repo directions are green, the others red; the
    // other cells alternate.
    MyItemDelegateOrderAction *d = panel->itemDelegate();
    codes = shown(QStringLiteral("证券代码"));
    const int dir = column(QStringLiteral("方向"));
    EXPECT_EQ(d->backgroundFor(rows()->index(codes.indexOf("000001"), dir)), QColor(203, 255, 185));
    EXPECT_EQ(d->backgroundFor(rows()->index(codes.indexOf("601398"), dir)), QColor(203, 255, 185));
    EXPECT_EQ(d->backgroundFor(rows()->index(codes.indexOf("600000"), dir)), QColor(255, 206, 206));
    EXPECT_EQ(d->backgroundFor(rows()->index(0, 0)), QColor(255, 255, 255));
    EXPECT_EQ(d->backgroundFor(rows()->index(1, 0)), QColor(254, 249, 228));

    // Sorting by status follows the code, and the default order comes back.
    panel->tableView()->sortByColumn(column(QStringLiteral("撤单状态")), Qt::AscendingOrder);
    // By code, '2' comes before '3' and '7', so 成功 leads. Sorted by the shown text, the dash of
    // status '7' would come first.
    EXPECT_EQ(shown(QStringLiteral("撤单状态")).first(), QStringLiteral("成功"));
    panel->slot_defaultSort_triggered(true);
    EXPECT_EQ(shown(QStringLiteral("证券代码")).first(), QStringLiteral("000001"));
}

TEST_F(OrderActionDesk, ExportCarriesTheExchangeSuffixAndANewDayEmptiesTheTable)
{
    open(sim.stock);
    idle();
    sim.seam.saveFileAnswer.clear();
    inject("911", "000001", '2', '2', '0', "11:00:00");
    answered();
    // Narrows the table to the injected code, so the row counts of 1 and 0 below do not depend on
    // other securities.
    panel->codeFilterEdit()->setText(QStringLiteral("000001"));
    const QString investor = sim.stock->getDefaultInvestorID();
    EXPECT_EQ(panel->exportBaseName(), investor + QStringLiteral("_普通当日撤单"));
    const QVector<QStringList> lines = panel->exportRows();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 15);
    EXPECT_FALSE(lines[0].contains(QStringLiteral("hiddenColumn")));
    // Exchange '2' adds .SZ in the exported row; the table cell keeps the bare code.
    EXPECT_EQ(lines[1][1], QStringLiteral("000001.SZ"));
    EXPECT_EQ(rows()->index(0, 1).data().toString(), QStringLiteral("000001"));

    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/cancels.csv");
    panel->exportButton()->click();
    EXPECT_TRUE(sim.seam.proposedPath.contains(investor + QStringLiteral("_普通当日撤单_"))) << sim.seam.proposedPath.toStdString();
    EXPECT_TRUE(QFile::exists(sim.seam.saveFileAnswer));

    // A new trading day empties the table; the same day keeps it.
    sim.stock->announceTDdatacleared(true);
    EXPECT_EQ(rows()->rowCount(), 1);
    sim.stock->announceTDdatacleared(false);
    EXPECT_EQ(rows()->rowCount(), 0);
    sim.seam.infos.clear();
    panel->exportButton()->click();
    ASSERT_FALSE(sim.seam.infos.isEmpty());
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("委托表格内容为空"));
}

TEST_F(OrderActionDesk, TheProposedExportNameNamesNoPath)
{
    open(sim.stock);
    QVector<QStringList> lines{{"a"}, {"b"}};
    sim.seam.saveFileAnswer.clear();
    // The dots, slashes and the backslash, doubled in the literal, are dropped: ../x/y\z_ becomes
    // xyz_, so no part of the name acts as a folder. The date is taken from LanClock, and the
    // expected text must use the same clock.
    sim.wm->exportToFile(QStringLiteral("../x/y\\z_普通当日撤单"), lines, panel.get());
    EXPECT_TRUE(sim.seam.proposedPath.endsWith(QStringLiteral("/表格导出/xyz_普通当日撤单_")
                                               + LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                               + QStringLiteral(".csv")))
        << sim.seam.proposedPath.toStdString();
}

TEST_F(OrderActionDesk, ACancelMadeOnTheCounterIsListed)
{
    // With the quote at 50.00, a buy at 47.00 is not matched and rests, which leaves an order to
    // cancel.
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
    MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    put(o.InvestorID, Util::QStr2str(sim.stock->getDefaultInvestorID()).c_str());
    put(o.ShareholderID, Util::QStr2str(sim.stock->getDefaultShareholderID('1')).c_str());
    put(o.SecurityID, "600036");
    o.Direction = '0';
    o.LimitPrice = 47.0;
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    // The spy must exist before the request goes out, or an early answer would be missed.
    QSignalSpy inserts(sim.stock, &UserData::signal_RspOrderInsert);
    int requestID = -1;
    ASSERT_EQ(sim.stock->reqOrderInsert(&o, requestID), 0);
    QString orderSysID;
    ASSERT_TRUE(lantest::waitFor([&] {
        // An answer counts if argument 6 is the request ID filled in by reqOrderInsert() and
        // argument 2, the error, is 0. Argument 5 is then the order number that the rest of the
        // test follows.
        for (const auto &a : inserts)
            if (a.at(6).toInt() == requestID && a.at(2).toInt() == 0)
                orderSysID = a.at(5).toString();
        return !orderSysID.isEmpty();
    }, 20000));
    // The answer and the order's return come on their own ways: a cancel by
    // number needs the order in the store, resting.
    auto *orders = static_cast<StockOrderMap *>(sim.stock->vGetOrderMap());
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto it = orders->constFind(orderSysID);
        return it != orders->constEnd() && it->orderRecord &&
               Util::JudgeRevocableOrder(ApiType_Stock, it->orderRecord->OrderStatus);
    }, 20000));
    int cancelID = -1;
    // A zero return does not yet mean that the order is cancelled, hence the wait for status '6'
    // after it.
    ASSERT_EQ(sim.stock->reqOrderActionByOrderSysID(orderSysID, cancelID), 0);
    // The counter has cancelled the order once its return says so.
    ASSERT_TRUE(lantest::waitFor([&] {
        for (const StockOrderField &f : qAsConst(*orders))
            if (f.orderRecord && Util::char2QStr(f.orderRecord->OrderSysID) == orderSysID)
                return f.orderRecord->OrderStatus == '6';
        return false;
    }, 20000));

    // Opened after the cancel and with nothing injected, so the record has to come from the
    // panel's own opening query.
    open(sim.stock);
    const int sysColumn = column(QStringLiteral("委托编号"));
    ASSERT_TRUE(lantest::waitFor([&] {
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (rows()->index(r, sysColumn).data().toString() == orderSysID)
                return true;
        return false;
    }, 20000));
    // The wait above ended on a match, so this search finds a row and -1 does not reach the
    // checks.
    int row = -1;
    for (int r = 0; r < rows()->rowCount(); ++r)
        if (rows()->index(r, sysColumn).data().toString() == orderSysID)
            row = r;
    EXPECT_EQ(rows()->index(row, column(QStringLiteral("证券代码"))).data().toString(), QStringLiteral("600036"));
    EXPECT_EQ(rows()->index(row, column(QStringLiteral("方向"))).data().toString(), QStringLiteral("买入"));
    EXPECT_EQ(rows()->index(row, column(QStringLiteral("委托价格"))).data().toString(), QStringLiteral("47.00"));
}
