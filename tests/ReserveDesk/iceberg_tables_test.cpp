// The task tables on the built engine (tasks added paused, no quotes), and
// the basket list on the process's baskets.
#include "iceberg_fixture.h"

#include "IB_SecurityListWid.h"
#include "IB_TaskTables.h"
#include "IcebergWid.h"
#include "algo_ticket.h"

#include "ShanghaiClock.h"
#include "account/BasketField.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "table/MyTableView.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <memory>

namespace LOZ_SC_Space {

// Stores a bare pointer in the panel. The caller keeps owning the ticket, so it has to outlive its
// use by the panel or be replaced with null first, as the one test that uses this does.
struct IcebergWidTestAccess
{
    // In place of the ticket the shell could not load.
    static void useTicket(IcebergWid *panel, ISubModuleWidSingleOrderInsert *ticket) { panel->m_single = ticket; }
};

} // namespace LOZ_SC_Space

using namespace LOZ_SC_Space;
using namespace MYVEILENGINEAPI;

namespace {

// Tasks are created through the real service, and the tables built in the tests read that same
// service, so what a table shows can be compared with what the service holds.
class IcebergTables : public icebergtest::IcebergFixture
{
protected:
    ServiceIceberg *s = nullptr;

    void SetUp() override
    {
        // The steps depend on one another: the base fixture, the engine, the store, and only then
        // service(), whose engine is checked at once. Every test here uses s without testing it
        // again.
        IcebergFixture::SetUp();
        installEngine();
        makeStore();
        // Keeps added tasks paused, which the row counts and the state checks rely on. The timed
        // test switches this on for itself, before it adds its task.
        wm->Iceberg_isAutoStart = false;
        s = service();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->engine(), nullptr);
    }

    // Adds a buy through the ticket's entry point, AddSingleTask. ID and exchange join to the
    // security key, so "600000" with '1' becomes 600000_1. The display text ends up as the main
    // task's name.
    void addTask(const char *id, int volume)
    {
        SingleOrderParamField t;
        t.SecurityID = QString::fromLatin1(id);
        t.ExchangeID = '1';
        t.DisplayText = t.SecurityID + QStringLiteral("_名称");
        t.Direction = '0';
        t.Volume = volume;
        s->AddSingleTask(t);
    }

    // Lets the queued notifications arrive.
    static void settle() { lantest::waitFor([] { return false; }, 200); }

    // Finds the row by the main task ID in the last column and ticks column 0. It works through
    // the proxy, so a row hidden by a filter is not reached and an unknown ID ticks nothing. Ticks
    // already set stay. The header box is not told; a test that checks it calls
    // slotTableCheckStateChanged itself.
    static void tick(IB_TaskTableBase &table, int mainTaskID)
    {
        MySFProxyModel *proxy = table.proxy();
        const int last = proxy->columnCount() - 1;
        for (int r = 0; r < proxy->rowCount(); ++r)
            if (proxy->index(r, last).data().toInt() == mainTaskID)
                proxy->setData(proxy->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    }
};

// A task that could never trade is not made: a volume below the security's
// smallest order is refused naming it, unless it sells the whole available
// position, an odd lot the engine sends at once.
TEST_F(IcebergTables, TheTicketRefusesAVolumeBelowTheSmallestOrder)
{
    std::unique_ptr<ISubModuleWid> wid(createIcebergWid(store->getUserDataID(), 38, nullptr));
    auto *panel = static_cast<IcebergWid *>(wid.get());
    panel->initContent();
    // The panel may finish building after initContent returns, so the ticket is put in and the
    // button slot is called only once it reports itself built.
    ASSERT_TRUE(lantest::waitFor([panel] { return panel->isBuilt(); }, 10000));
    algotest::StubTicket ticket;
    IcebergWidTestAccess::useTicket(panel, &ticket);
    const QString position = Util::GetPositionKey(QStringLiteral("600000_1"), QStringLiteral("A001000010"));
    struct Case
    {
        const char *what;
        const char *security;
        char direction;
        int volume;
        int available;   // of 600000
        const char *refusal;   // none: made
    };
    // The smallest order is 100 for 600000 and 200 for 688001. It is a floor and not a step, so
    // 201 passes. For a sale below the floor the available position decides: 50 of 50 and 80
    // against 50 leave no remainder and are made, while 50 of 300 would leave 250 behind and is
    // refused.
    const Case cases[] = {
        {"a buy of 5", "600000", '0', 5, 0, "委托数量5小于最小单笔数量100，请重新输入"},
        {"a buy of the minimum", "600000", '0', 100, 0, nullptr},
        {"a buy below a larger minimum", "688001", '0', 150, 0, "委托数量150小于最小单笔数量200，请重新输入"},
        {"a buy of an odd volume above it", "688001", '0', 201, 0, nullptr},
        {"a sale of the whole odd lot", "600000", '1', 50, 50, nullptr},
        {"a sale of more than the odd lot", "600000", '1', 80, 50, nullptr},
        {"an odd lot out of a larger position", "600000", '1', 50, 300,
         "委托数量50小于最小单笔数量100，零股只能一次卖出全部可用数量(300)，请重新输入"},
    };
    // Runs on across the cases, because tasks made earlier stay in the service. A refused case
    // must leave the count where it was; after the last case it stands at 4.
    size_t made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store->setAvailablePosition(position, c.available);
        ticket.param.SecurityID = QLatin1String(c.security);
        ticket.param.ExchangeID = '1';
        ticket.param.DisplayText = ticket.param.SecurityID;
        ticket.param.Direction = c.direction;
        ticket.param.Volume = c.volume;
        // Emptied before each click, so that the last message, or the lack of one, belongs to this
        // case and not to an earlier refusal.
        seam.infos.clear();
        panel->slot_SingleOrderInsertBtnClicked();
        if (c.refusal) {
            ASSERT_FALSE(seam.infos.isEmpty());
            EXPECT_EQ(seam.infos.last().text, QString::fromUtf8(c.refusal));
        } else {
            ++made;
            EXPECT_TRUE(seam.infos.isEmpty()) << (seam.infos.isEmpty() ? "" : seam.infos.last().text.toStdString());
        }
        EXPECT_EQ(s->getVecMainTask().size(), made);
    }
    // The ticket is declared after the panel and is therefore destroyed before it. Clearing the
    // pointer keeps the panel from holding a dead object while it is torn down itself.
    IcebergWidTestAccess::useTicket(panel, nullptr);
}

// The automatic start the user sets is Shanghai's on a machine in New York:
// the task waits before 09:30 Shanghai time and starts at it.
TEST_F(IcebergTables, ATimedTaskStartsAtShanghaisTimeInAnyZone)
{
    // New York is 12 or 13 hours behind Shanghai, so a start time compared with the machine's
    // local time would give a different answer from the one expected below.
    const lantest::ScopedZone newYork("America/New_York");
    lantest::ShanghaiClock clock(QTime(9, 29, 58));
    // Works on a copy of the current parameters and hands it back before addTask, since the new
    // task has to be made with the timed settings already in force.
    IcebergParamField p = *s->getCurrentParam();
    p.IsTimed = 1;
    std::strcpy(p.AutoStartTime, "09:30:00");
    std::strcpy(p.AutoStopTime, "15:00:00");
    s->setCurrentParam(p);
    wm->Iceberg_isAutoStart = true;
    addTask("600000", 1000);
    const int main = s->getVecMainTask().back().MainTaskID;
    const auto state = [&] { return s->getVecSubTask(main).at(0).State; };
    // The check is run by hand on both sides of the start time: at 09:29:58 the sub task must stay
    // in state '1', at 09:30:01 it must go to '2'. The second result is polled for, as the state
    // may change only after the call returns.
    s->engine()->CheckAutoStartStop();
    settle();
    EXPECT_EQ(state(), '1') << "waits before the session";
    clock.set(QTime(9, 30, 1));
    s->engine()->CheckAutoStartStop();
    EXPECT_TRUE(lantest::waitFor([&] { return state() == '2'; })) << "starts in it: " << state();
}

TEST_F(IcebergTables, TasksAddedPausedShowWithTheirVolumes)
{
    addTask("600000", 1000);
    // A copy, so the IDs and volumes read below do not shift when the basket task is added to the
    // service.
    const auto mains = s->getVecMainTask();
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(mains[0].TotalVolume, 1000);
    EXPECT_STREQ(mains[0].TaskName, Util::QStr2str(QStringLiteral("600000_名称")).c_str());
    const auto subs = s->getVecSubTask(mains[0].MainTaskID);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].Param.MinOrderVolume, 100);
    EXPECT_EQ(subs[0].Param.MaxOrderVolume, 100);
    EXPECT_STREQ(subs[0].SecurityKey, "600000_1");
    EXPECT_TRUE(s->level1Keys().isEmpty());   // paused: nothing subscribed

    // A basket skips the security the account does not know.
    BasketOrderParamField basket;
    // Direction 2 makes the basket take sellDirection, which is why its main task shows '1' below.
    // The parameter test further down uses 1 together with buyDirection.
    basket.direction = 2;
    basket.sellDirection = '1';
    basket.basketName = QStringLiteral("B1");
    // The 700 of 999999 is left out of the sub tasks and of the total alike: 500 + 400 = 900 over
    // two sub tasks.
    s->AddBasketTask(basket, {{QStringLiteral("600000_1"), 500}, {QStringLiteral("999999_1"), 700},
                              {QStringLiteral("688001_1"), 400}});
    const IcebergMainTaskField b = s->getVecMainTask().back();
    EXPECT_EQ(b.TotalVolume, 900);
    EXPECT_EQ(b.Direction, '1');
    EXPECT_EQ(Util::char2QStr(b.TaskName), QStringLiteral("[篮子] B1"));
    EXPECT_EQ(s->getVecSubTask(b.MainTaskID).size(), 2u);

    // Both tables are built after the tasks exist and must fill themselves from the service at
    // construction: two main tasks, and 1 + 2 = 3 sub tasks.
    IB_TableMainTaskWid mainTable(store->getUserDataID(), s, nullptr);
    IB_TableSubTaskWid subTable(store->getUserDataID(), s, nullptr);
    EXPECT_EQ(mainTable.model()->rowCount(), 2);
    EXPECT_EQ(subTable.model()->rowCount(), 3);
    // The main-task filter lists "全部" and both tasks; choosing one narrows
    // the sub tasks, typing a code narrows them further.
    ASSERT_EQ(subTable.mainTaskFilter()->count(), 3);
    // Entry 0 is "全部", 1 the single task and 2 the basket, so the basket's two sub tasks remain.
    // Filters narrow the proxy; the model keeps its rows.
    subTable.mainTaskFilter()->setCurrentIndex(2);
    EXPECT_EQ(subTable.proxy()->rowCount(), 2);
    subTable.securityFilter()->setText(QStringLiteral("688"));
    EXPECT_EQ(subTable.proxy()->rowCount(), 1);
    // Cleared before the deletion, so that the row count at the end depends on the main-task
    // filter alone. A leftover "688" would hide the remaining 600000 row.
    subTable.securityFilter()->clear();
    // Deleting the chosen main task falls back to "全部".
    ASSERT_TRUE(s->DeleteMainTasks({b.MainTaskID}));
    settle();
    EXPECT_EQ(subTable.mainTaskFilter()->currentIndex(), 0);
    EXPECT_EQ(subTable.proxy()->rowCount(), 1);
    EXPECT_EQ(mainTable.model()->rowCount(), 1);
}

TEST_F(IcebergTables, BatchButtonsActOnlyOnTickedTasksAfterAReload)
{
    for (const char *id : {"600000", "600002", "688001"})
        addTask(id, 1000);
    IB_TableMainTaskWid table(store->getUserDataID(), s, nullptr);
    ASSERT_EQ(table.model()->rowCount(), 3);
    const auto mains = s->getVecMainTask();
    // The IDs are taken down before anything is deleted. Row numbers move up when the first task
    // goes, while the IDs go on naming the same tasks.
    const int first = mains[0].MainTaskID, second = mains[1].MainTaskID, third = mains[2].MainTaskID;

    // Nothing ticked: refused with a message, nothing sent.
    table.findChild<QPushButton *>(QStringLiteral("pushButton_ibmaintask_start"))->click();
    // value(0) gives an empty string when there was no message, so a missing refusal shows as a
    // failed comparison instead of an access past the end of the list.
    EXPECT_EQ(infoTexts().value(0), QStringLiteral("请先勾选至少一个任务后，再点击按钮"));

    // Tick the second and the third, delete the first: after the reload no
    // row is ticked, so a start touches nothing.
    tick(table, second);
    tick(table, third);
    EXPECT_EQ(table.tickedIDs(), (std::vector<int>{second, third}));
    ASSERT_TRUE(s->DeleteMainTasks({first}));
    settle();
    // With the first task gone, the second and third move from rows 1 and 2 to rows 0 and 1. Ticks
    // kept by row number would now point at other tasks, so the reload has to drop them all.
    ASSERT_EQ(table.model()->rowCount(), 2);
    EXPECT_TRUE(table.tickedIDs().empty());
    seam.infos.clear();
    table.findChild<QPushButton *>(QStringLiteral("pushButton_ibmaintask_start"))->click();
    EXPECT_EQ(infoTexts().size(), 1);
    EXPECT_NE(s->getOneMainTask(second).State, IcebergStateRunning);

    // Tick one: the pause, start and delete act on that one alone.
    tick(table, third);
    // tick() writes to the model directly, so the slot is called by hand to bring the header up to
    // date. One ticked row of two gives the partial state.
    table.slotTableCheckStateChanged();
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    seam.confirmAnswer = QMessageBox::No;
    table.findChild<QPushButton *>(QStringLiteral("pushButton_ibmaintask_delete"))->click();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms[0], QStringLiteral("是否确认删除任务？\n "));
    settle();
    EXPECT_EQ(s->getVecMainTask().size(), 2u);
    // The refused deletion left the third task ticked, so the same button is clicked again without
    // a new tick. Answering yes must remove that task and leave the second.
    seam.confirmAnswer = QMessageBox::Yes;
    table.findChild<QPushButton *>(QStringLiteral("pushButton_ibmaintask_delete"))->click();
    settle();
    const auto left = s->getVecMainTask();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].MainTaskID, second);
    EXPECT_TRUE(table.tickedIDs().empty());

    // The header box ticks every shown row.
    table.slotHeaderCheckStateChanged(true);
    EXPECT_EQ(table.tickedIDs(), (std::vector<int>{second}));
}

TEST_F(IcebergTables, NewMainParametersReachEverySubTask)
{
    BasketOrderParamField basket;
    basket.direction = 1;
    basket.buyDirection = '0';
    // The two securities have different smallest orders, 100 and 200, so a value copied blindly
    // from the main task to both sub tasks would show up in one of them.
    s->AddBasketTask(basket, {{QStringLiteral("600000_1"), 500}, {QStringLiteral("688001_1"), 400}});
    IB_TableMainTaskWid table(store->getUserDataID(), s, nullptr);
    const int id = s->getVecMainTask()[0].MainTaskID;

    IcebergParamField p;
    p.BuyPriceType = 0;
    // The slot is called directly with the main task's ID, in place of a parameter dialog. Fields
    // of p that are not set here go in with their defaults.
    table.slot_IcebergParamOK(2, id, p);
    for (const IcebergSubTaskField &sub : s->getVecSubTask(id)) {
        EXPECT_EQ(sub.Param.BuyPriceType, 0);
        // Each sub task keeps its own security's smallest order even though one parameter set is
        // given for the whole task. Converting the key to a QByteArray compares its text and not
        // the address of the array.
        EXPECT_EQ(sub.Param.MinOrderVolume, QByteArray(sub.SecurityKey) == "600000_1" ? 100 : 200);
    }
    p.MaxLots = 3;
    table.slot_IcebergParamOK(2, id, p);
    // Three lots give 300 for both securities: a lot counts as 100 here even for 688001, whose
    // smallest order is 200.
    for (const IcebergSubTaskField &sub : s->getVecSubTask(id))
        EXPECT_EQ(sub.Param.MaxOrderVolume, 300) << sub.SecurityKey;
    EXPECT_EQ(s->getOneMainTask(id).Param.MaxLots, 3);
}

// ---------------------------------------------------------------- basket list

class IcebergBasketList : public icebergtest::IcebergFixture
{
protected:
    // The list needs only the store and the process's baskets, so no engine is installed. Prices
    // are set before a test builds its list, because the estimates are worked out from them.
    void SetUp() override
    {
        IcebergFixture::SetUp();
        makeStore();
        auto *b = new BasketField;
        b->BasketID = 4;
        b->BasketName = QStringLiteral("测试篮");
        // 600000 is listed twice on purpose. It makes three rows but two security keys, which is
        // what the subscription checks need.
        for (const char *id : {"600000", "600002", "600000"}) {
            auto *sec = new BasketSecurityField;
            sec->SecurityID = QString::fromLatin1(id);
            sec->ExchangeID = '1';
            sec->OrderVolume = 1000;
            sec->FundWeight = 1;
            b->securities.append(sec);
        }
        wm->vecBasket.append(b);
        store->quote(QStringLiteral("600000_1")).LastPrice = 10;
        store->quote(QStringLiteral("600002_1")).LastPrice = 4;
    }
    void TearDown() override
    {
        // The basket list belongs to the process and outlives the fixture. qDeleteAll frees the
        // baskets but leaves their pointers in the list, so the clear has to follow, or the next
        // test would find dangling entries.
        qDeleteAll(wm->vecBasket);
        wm->vecBasket.clear();
        IcebergFixture::TearDown();
    }
    // The tests use mode 5 for an amount per security and mode 6 for a volume per security. The
    // value goes into both the whole-number field and the amount field; a test that needs fen
    // overwrites the amount afterwards.
    static BasketOrderParamField param(int basketID, int mode, int value)
    {
        BasketOrderParamField p;
        p.basketID = basketID;
        p.direction = 1;
        p.buyDirection = '0';
        p.distributionMode = mode;
        p.distributionParam = value;
        p.distributionAmount = value;   // as the ticket hands both over
        return p;
    }
};

TEST_F(IcebergBasketList, ListsTheBasketAndHandsOverTickedRows)
{
    IB_SecurityListWidKplStock list(store->getUserDataID(), nullptr);
    // The spy is attached before the basket is set, so signals sent during that call are counted.
    // The test asks for at least one, not for an exact number.
    QSignalSpy changed(&list, &IB_SecurityListWid::signal_securitylist_SelectionValueChanged);
    list.setBasketOrderParam(param(4, 5, 12345));
    EXPECT_EQ(list.basketLabel(), QStringLiteral("所选篮子：测试篮"));
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(list.headerCheckState(), int(Qt::Checked));
    // Hidden: nothing subscribed; shown: each key once.
    EXPECT_TRUE(list.subscribedKeys().isEmpty());
    list.show();
    EXPECT_EQ(list.subscribedKeys().size(), 2);
    // Two rows show 600000, yet the store must count a single holder: the list subscribes by key
    // and not by row.
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);

    list.model()->item(1, 0)->setCheckState(Qt::Unchecked);
    // Changing the item in code does not go through the delegate's mouse handling, so its slot is
    // called by hand to refresh the header box.
    list.slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged();
    EXPECT_EQ(list.headerCheckState(), int(Qt::PartiallyChecked));
    const QList<BasketSecurityField *> checked = list.getCheckedSecurities();
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(checked[0]->OrderAmount, 12345);
    // 12345 at a price of 10 would buy 1234.5, which is cut down to whole hundreds: 1200. The
    // amount itself stays as given.
    EXPECT_EQ(checked[0]->OrderVolume, 1200);
    EXPECT_EQ(checked[0]->FundWeight, 1);
    // The caller owns the objects that getCheckedSecurities returns and has to delete them.
    qDeleteAll(checked);

    // Editing a volume rounds it to the unit and prices it.
    QStandardItem *volume = list.model()->item(0, 7);
    // Column 7 holds the volume and column 6 the estimate. 250 goes down to 200, and 200 at 10
    // gives 2000.00.
    volume->setText(QStringLiteral("250"));
    list.slot_securitylist_ValueChanged(volume->index());
    EXPECT_EQ(list.rows()[0].pendingVolume, 200);
    EXPECT_EQ(list.model()->item(0, 6)->text(), QStringLiteral("2000.00"));

    // An unknown basket empties the list; the signal still comes.
    changed.clear();
    list.setBasketOrderParam(param(99, 5, 100));
    EXPECT_EQ(list.basketLabel(), QStringLiteral("所选篮子：无"));
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(list.headerCheckState(), int(Qt::Unchecked));
    EXPECT_GE(changed.size(), 1);
    list.hide();
    EXPECT_TRUE(list.subscribedKeys().isEmpty());
}

// A row's estimate is its volume at the latest price, to the fen: 100 of
// 600002 at 8.2799 is 827.99, never 828 nor 827; the basket's 预计金额 is
// what the ticked rows' estimates come to, 1,000.00 + 827.99 + 1,000.00.
// The estimate's editor starts from the amount shown and takes fen.
TEST_F(IcebergBasketList, TheEstimateIsToTheFen)
{
    store->quote(QStringLiteral("600002_1")).LastPrice = 8.2799;
    IB_SecurityListWidKplStock list(store->getUserDataID(), nullptr);
    list.setBasketOrderParam(param(4, 6, 100));   // 100 of each
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.model()->item(1, 6)->text(), QStringLiteral("827.99"));
    EXPECT_EQ(list.model()->item(0, 6)->text(), QStringLiteral("1000.00"));
    EXPECT_DOUBLE_EQ(list.checkedAmount(), 2827.99);
    // No slot is called after the untick: checkedAmount must follow the ticks as they stand,
    // 2827.99 - 1000.00 = 1827.99.
    list.model()->item(2, 0)->setCheckState(Qt::Unchecked);
    EXPECT_DOUBLE_EQ(list.checkedAmount(), 1827.99);

    QWidget parent;
    const QModelIndex estimate = list.model()->index(1, 6);
    auto *editor = qobject_cast<PriceBox *>(list.view()->itemDelegate()->createEditor(&parent, {}, estimate));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("827.99"));
    editor->lineEdit()->setText(QStringLiteral("1656.5"));
    // Writes the editor's text back as the view would at the end of an edit. Both the cell and the
    // row data behind it must take the new amount.
    list.view()->itemDelegate()->setModelData(editor, list.model(), estimate);
    EXPECT_EQ(list.model()->item(1, 6)->text(), QStringLiteral("1656.50"));
    EXPECT_DOUBLE_EQ(list.rows()[1].estimatedAmount, 1656.5);
}

// 单证券委托金额 typed to the fen is each row's estimate to the fen, and the
// basket's 预计金额 what they come to: 827.99 three times is 2,483.97, never
// 827.00 a row.
TEST_F(IcebergBasketList, AnAmountPerSecurityIsTakenToTheFen)
{
    store->quote(QStringLiteral("600002_1")).LastPrice = 8.2799;
    IB_SecurityListWidKplStock list(store->getUserDataID(), nullptr);
    BasketOrderParamField p = param(4, 5, 827);
    // The whole-number field still says 827. Reading that one instead of the amount would show
    // 827.00 in each row.
    p.distributionAmount = 827.99;
    list.setBasketOrderParam(p);
    ASSERT_EQ(list.model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.model()->item(row, 6)->text(), QStringLiteral("827.99")) << row;
    EXPECT_DOUBLE_EQ(list.checkedAmount(), 2483.97);
    // 827 / 8.2799 is about 99.88, less than one lot, so losing the fen would leave a volume of 0.
    // With them the quotient is 100, and the division must not fall just short of it and lose the
    // lot.
    EXPECT_EQ(list.rows()[1].pendingVolume, 100) << "827.99 buys 100 at 8.2799";
}

TEST_F(IcebergBasketList, RowsCannotBeDraggedOutOfStep)
{
    // Row data is addressed by the model's row number, as in rows()[1] beside item(1, 6). Moving
    // or sorting the shown rows would pair a security with another one's amounts.
    IB_SecurityListWidKplStock list(store->getUserDataID(), nullptr);
    EXPECT_FALSE(list.view()->dragEnabled());
    EXPECT_FALSE(list.view()->isSortingEnabled());
}

} // namespace
