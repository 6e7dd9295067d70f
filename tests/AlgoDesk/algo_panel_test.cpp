// The algorithmic panel on a test store with the real engines: quick
// creation, the commands over checked tasks, the additional run and its
// dialog, the add-task dialog, counter refusals, the order worker, and the
// day's orders of tasks read back from their files.
#include "algo_fixture.h"

#include "AddStrategyWid.h"
#include "StrategyAdditionalOrderWid.h"
#include "StrategyTaskDelegate.h"

#include "account/StrategyRecords.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "strategy/ServiceStrategyBase.h"
#include "strategy/ServiceTwapPov.h"
#include "strategy/TaskEngines.h"
#include "table/MyCompleterEdit.h"
#include "table/MyCompleterSecurityInfoField.h"
#include "table/TableHeader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

// The module factories under their C names. The first argument is the account's id, and an id
// without an account yields null.
extern "C" LOZ_SC_Space::ISubModuleWid *CreateISubModuleWid_StrategyMainWid(int, int, QWidget *);
extern "C" LOZ_SC_Space::ISubModuleDlg *CreateISubModuleDlg_AddStrategyWid(int, int, QWidget *);

namespace LOZ_SC_Space {

// What the tests reach inside the panel.
struct StrategyMainWidTestAccess
{
    // The result tells who ended the order: -999 when the panel refuses it, -998 when it was
    // passed on but the store has no trader.
    static int send(StrategyMainWid *p, MYSTRATEGYBASEAPI::MyOrderInsertInfo *o) { return p->vReqOrderInsert(o); }
    static bool startWorker(StrategyMainWid *p) { return p->startWorkerIfStopped(); }
};

} // namespace LOZ_SC_Space

namespace {

using namespace algotest;
using Access = LOZ_SC_Space::StrategyMainWidTestAccess;

// Starts from an open panel and a ticket that would be accepted: buy 1000 of 600000 on exchange 1
// at ask 1, at 10:00. A test changes the fields it is about, so a refusal can be put down to that
// change.
class AlgoPanel : public AlgoFixture
{
public:
    void SetUp() override
    {
        AlgoFixture::SetUp();
        openPanel();
        ticket->param.SecurityID = QStringLiteral("600000");
        ticket->param.ExchangeID = '1';
        ticket->param.Direction = '0';
        ticket->param.PriceGear = 6;
        ticket->param.Volume = 1000;
    }
};

// Each case spoils a single input of the valid ticket, clicks, and expects the exact message and
// an empty TWAP engine. The texts hold the rejected value where there is one, such as the code
// 6000 or the volume 0.
TEST_F(AlgoPanel, QuickCreationRefusesBadInputWithItsMessageAndCreatesNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(AlgoPanel *)> set;
        QString message;
    };
    // The midnight case leaves the page's duration as it is: counted from 23:30 it runs into the
    // next day. Price gear 15 is the one that takes the trader's own price, so there a price of 0
    // is refused, while at ask 1 it is normal.
    const Case cases[] = {
        {"no ticket input", [](AlgoPanel *t) { t->ticket->hasParam = false; }, QStringLiteral("报单输入区域字段获取失败\n")},
        {"short code", [](AlgoPanel *t) { t->ticket->param.SecurityID = QStringLiteral("6000"); },
         QStringLiteral("无效的证券代码(6000)，请重新输入\n")},
        {"no volume", [](AlgoPanel *t) { t->ticket->param.Volume = 0; }, QStringLiteral("无效的委托数量(0)，请重新输入\n")},
        {"limit price 0",
         [](AlgoPanel *t) {
             t->ticket->param.PriceGear = 15;
             t->ticket->param.CustomPrice = 0;
         },
         QStringLiteral("指定委托价格要求大于0，请重新输入\n")},
        {"unknown security", [](AlgoPanel *t) { t->ticket->param.SecurityID = QStringLiteral("600001"); },
         QStringLiteral("获取证券信息失败(600001_1)\n")},
        {"past midnight",
         [](AlgoPanel *) { testClock().setToday(23, 30, 0); },
         QStringLiteral("计算任务时间段失败:持续时长过大，导致跨日\n")},
        {"monitor only", [](AlgoPanel *) { WindowManager::instance()->isDisableTrade = true; },
         QStringLiteral("当前为监控版，禁止交易权限\n(可在通用设置中修改)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.set(this);
        ticket->clickOrder();
        EXPECT_EQ(lastInfo(), c.message);
        EXPECT_TRUE(twap()->GetVecStrategy().empty());
        // A case also changes things outside the ticket, such as the clock and the trade switch,
        // so the whole fixture is rebuilt by hand for the next one. The last rebuild leaves a
        // fresh state for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(AlgoPanel, QuickCreationStartsOneTaskOfOneSliceFromNow)
{
    // The ticket and the engine number the float kinds differently: type 2 here arrives as
    // FloatMode 1, while the value -0.5 arrives unchanged.
    ticket->param.FloatType = 2;
    ticket->param.FloatValue = -0.5;
    params->twapPage().duration->setValue(30);
    ticket->clickOrder();
    const auto tasks = twap()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_STREQ(tasks[0].SecurityCode, "SH600000");
    EXPECT_EQ(tasks[0].Direction, '0');
    // Status 1 is a started task, so one click both creates and starts it.
    EXPECT_EQ(twap()->GetStrategyStatus(tasks[0].StrategyID), 1);
    const auto slices = twap()->GetStrategySlices(tasks[0].StrategyID);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].StartTime, lanengine::todayAt(testClock().now(), 10, 0, 0));
    // The end is one second past the 30 minutes, which makes the window 1801 s long.
    EXPECT_EQ(slices[0].EndTime, lanengine::todayAt(testClock().now(), 10, 30, 1));
    EXPECT_EQ(slices[0].SliceVolume, 1000);
    // 1000 in lots of 100 over 1801 s: ten orders spread over the whole
    // window, not one every 30 s from the start.
    EXPECT_EQ(slices[0].ExecMode, 0);
    EXPECT_EQ(slices[0].VolumePerOrder, 100);
    EXPECT_EQ(slices[0].OrderCount, 10);
    // 1801 s shared by 10 orders is 180.1, cut to whole seconds.
    EXPECT_EQ(slices[0].OrderInterval, 180);
    EXPECT_EQ(slices[0].PriceType, 1);   // ticket ask 1 -> engine ask 1
    EXPECT_EQ(slices[0].FloatMode, 1);
    EXPECT_DOUBLE_EQ(slices[0].FloatValue, -0.5);
    // A task that follows ask 1 carries no fixed price, so the order price stays 0.
    EXPECT_DOUBLE_EQ(slices[0].OrderPrice, 0.0);
    EXPECT_EQ(panel->model()->rowCount(), 1);
    EXPECT_TRUE(panel->workerRunning());

    // A market task keeps the price and gets the next id.
    ticket->param.PriceGear = 21;
    ticket->param.CustomPrice = 0;
    ticket->clickOrder();
    const auto after = twap()->GetVecStrategy();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[1].StrategyID, after[0].StrategyID);
    // Price gear 21 of the ticket becomes price type 3 of the engine, as gear 6 became type 1
    // above.
    EXPECT_EQ(twap()->GetStrategySlices(after[1].StrategyID)[0].PriceType, 3);
    // Ends the started tasks and the worker before TearDown takes the panel and the store apart.
    panel->stopAllTasks();
}

TEST_F(AlgoPanel, QuickCreationOfAPovTaskCarriesDepthAndRatio)
{
    // The box counts from 0 and the engines from 1: index 1 selects algorithm 2, the POV engine.
    params->algorithmBox()->setCurrentIndex(1);
    params->povPage().volRatio->setValue(12.5);
    params->povPage().sweepDepth->setCurrentIndex(2);
    ticket->param.SecurityID = QStringLiteral("000001");
    ticket->param.ExchangeID = '2';
    ticket->clickOrder();
    const auto tasks = pov()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    // Exchange '2' turns into the prefix SZ, as '1' turns into SH.
    EXPECT_STREQ(tasks[0].SecurityCode, "SZ000001");
    const auto s = pov()->GetStrategySlices(tasks[0].StrategyID);
    ASSERT_EQ(s.size(), 1u);
    // The third entry of the box, index 2, stands for a depth of 3 levels.
    EXPECT_EQ(s[0].Depth, 3);
    EXPECT_DOUBLE_EQ(s[0].SweepRatio, 12.5);
    EXPECT_EQ(s[0].CancelType, 1);   // the first POV cancel mode
    panel->stopAllTasks();
}

// A volume below the smallest order the engine may send never trades: it is
// refused, naming the minimum of the security and the price kind, and no
// task is made; the minimum itself is taken.
TEST_F(AlgoPanel, QuickCreationRefusesAVolumeBelowTheSmallestOrderAndMakesNoTask)
{
    // A board with a larger smallest order in single shares, and a higher
    // smallest market order than limit order.
    store->addSecurity(QStringLiteral("688981_1"), QStringLiteral("中芯国际"));
    // These limits are changed in the MySecurityInfo map alone; the trader's record of 688981
    // keeps its minimum of 100. The refusal that names 200 therefore shows which of the two the
    // check reads.
    store->securities[QStringLiteral("688981_1")].quantityDivisor = 1;
    store->securities[QStringLiteral("688981_1")].volumeLimit[0] = 200;
    // The market minimum of 600000 goes up to 500 while its limit minimum stays at 100, so the
    // same volume can pass at a limit and fail at the market.
    store->securities[QStringLiteral("600000_1")].volumeLimit[2] = 500;
    struct Case
    {
        const char *what;
        int algorithm;
        const char *security;
        int gear;   // 6 ask 1, 21 market
        int volume;
        // A value above 0 is the minimum the message must name; 0 means that the task is made and
        // started.
        int minimum;   // 0: taken
    };
    // The cases sit on both sides of each bound: 99 is refused and 100 taken, 300 at the market is
    // refused against 500 and 500 taken. 201 passes for 688981 because its divisor is 1, so the
    // volume need not be a multiple of 100.
    const Case cases[] = {
        {"TWAP of 5 shares", 1, "600000", 6, 5, 100},
        {"TWAP one share short", 1, "600000", 6, 99, 100},
        {"TWAP of the minimum", 1, "600000", 6, 100, 0},
        {"TWAP below a board's larger minimum", 1, "688981", 6, 150, 200},
        {"TWAP of an odd volume above it", 1, "688981", 6, 201, 0},
        {"POV at the market below the market minimum", 2, "600000", 21, 300, 500},
        {"POV at the market of it", 2, "600000", 21, 500, 0},
        {"POV at a limit", 2, "600000", 6, 50, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Algorithms are numbered from 1 in the case table and from 0 in the box.
        params->algorithmBox()->setCurrentIndex(c.algorithm - 1);
        ticket->param.SecurityID = QLatin1String(c.security);
        ticket->param.PriceGear = c.gear;
        ticket->param.CustomPrice = c.gear == 21 ? 10.0 : 0.0;
        ticket->param.Volume = c.volume;
        // Without this a message left by the case before could pass for this one's.
        seam.infos.clear();
        ticket->clickOrder();
        MYSTRATEGYBASEAPI::TaskEngine *e = c.algorithm == 1 ? twap() : pov();
        if (c.minimum > 0) {
            EXPECT_EQ(lastInfo(), QStringLiteral("委托数量%1小于最小单笔数量%2，请重新输入\n").arg(c.volume).arg(c.minimum));
            EXPECT_TRUE(e->GetVecStrategy().empty());
        } else {
            ASSERT_EQ(e->GetVecStrategy().size(), 1u);
            EXPECT_EQ(e->GetStrategyStatus(e->GetVecStrategy()[0].StrategyID), 1);
            // Stopped first and then deleted, so that the next case finds an empty engine and its
            // count of one task holds.
            panel->stopAllTasks();
            e->DeleteAllStrategy();
        }
        // Looks at both engines, so a task made in the wrong one is noticed too.
        EXPECT_TRUE(twap()->GetVecStrategy().empty() && pov()->GetVecStrategy().empty());
    }
}

// Takes two tasks through the commands and watches three answers at each stage: the engine's
// status, whether a task counts as running, and whether the panel may close. Status 1 is started,
// -4 paused and -3 stopped.
TEST_F(AlgoPanel, StartPauseStopActOnTheCheckedTasks)
{
    const int a = addTwapTask("SH600000", '0', 1000);
    const int b = addTwapTask("SH600000", '1', 500);
    // The tasks went straight into the engine, so the table has to be told to read them.
    panel->reloadTaskTable();
    ASSERT_EQ(panel->model()->rowCount(), 2);

    panel->on_pushButton_strategymain_start_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("请勾选策略号后，再点击启动"));

    // With row 0 checked, the inverse leaves row 1 checked alone. Checking all rows afterwards
    // lets the start command reach both tasks.
    checkRow(0);
    panel->on_pushButton_strategymain_checkinverse_clicked();
    EXPECT_EQ(panel->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(panel->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    panel->on_pushButton_strategymain_checkall_clicked();

    panel->on_pushButton_strategymain_start_clicked();
    // The start asks first; the recording seam keeps the question and answers it, so no box blocks
    // the test.
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("确认启动选中的策略？"));
    EXPECT_EQ(twap()->GetStrategyStatus(a), 1);
    EXPECT_EQ(twap()->GetStrategyStatus(b), 1);
    EXPECT_TRUE(panel->workerRunning());
    EXPECT_TRUE(panel->detectStgyRunning());
    EXPECT_FALSE(panel->judgeCanClose());
    EXPECT_TRUE(lastInfo().endsWith(QStringLiteral("有算法仍在执行中，请先停止所有运行中任务。"))) << lastInfo().toStdString();
    // Before their window opens they wait, and the refusal says so.
    const int64_t trading = testClock().now();
    // Ten minutes before the slices' start at 10:00. The tasks keep status 1, yet the refusal now
    // lists them as waiting instead of as running.
    testClock().setToday(9, 50, 0);
    EXPECT_FALSE(panel->judgeCanClose());
    EXPECT_TRUE(lastInfo().endsWith(QStringLiteral("有等待开始的任务(TWAP#%1、TWAP#%2)，请先停止这些任务再关闭。").arg(a).arg(b)))
        << lastInfo().toStdString();
    // Goes back to the moment kept above, 600 s on, so the pause below falls inside the window.
    testClock().advanceSeconds((trading - testClock().now()) / lanengine::kTicksPerSecond);

    panel->on_pushButton_strategymain_pause_clicked();
    EXPECT_EQ(twap()->GetStrategyStatus(a), -4);
    // A paused task no longer counts as running, so this answer and the one about closing part
    // here.
    EXPECT_FALSE(panel->detectStgyRunning());
    EXPECT_FALSE(panel->judgeCanClose());   // a paused task counts as active
    EXPECT_TRUE(lastInfo().endsWith(QStringLiteral("有暂停中的任务(TWAP#%1、TWAP#%2)，请先停止这些任务再关闭。").arg(a).arg(b)))
        << lastInfo().toStdString();

    panel->on_pushButton_strategymain_stop_clicked();
    EXPECT_EQ(twap()->GetStrategyStatus(a), -3);
    EXPECT_EQ(twap()->GetStrategyStatus(b), -3);
    // With no started task left, the stop command has also ended the worker.
    EXPECT_FALSE(panel->workerRunning());
    EXPECT_TRUE(panel->judgeCanClose());
}

TEST_F(AlgoPanel, StartWaitsForTheSecurityQueryAndNeedsTasks)
{
    // SetUp has marked the security query as finished, so this start gets as far as the empty
    // table.
    panel->on_pushButton_strategymain_start_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("当前无策略，点击设置参数可新增策略"));
    // The table is still empty, yet the message changes: the security query is checked before the
    // tasks are.
    store->setIsAllSecInfoQryFinishedOnce(false);
    panel->on_pushButton_strategymain_start_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("证券信息获取中，请稍后再尝试启动"));
    // The parameter button is held back by the same condition and gives the same text, although it
    // starts nothing.
    panel->on_pushButton_strategymain_paramSetting_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("证券信息获取中，请稍后再尝试启动"));
}

// The run is made in two steps: setAdditionalOrderParam checks the values and stores them in the
// task, and runAdditionalOrder then starts it. A failed check fills the error text with the task's
// number and security, so the trader can see which of several checked tasks was the cause.
TEST_F(AlgoPanel, TheAdditionalRunChecksEveryTaskAndRestartsThemInAdditionalMode)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    panel->reloadTaskTable();
    checkRow(0);
    QString error;
    // The arguments are price type, order interval, cancel seconds and volume per order. The
    // volume has to lie between the security's minimum of 100 and what the task has left, here
    // 1000: 50 and 1100 fail, and 1000 itself passes.
    EXPECT_FALSE(panel->setAdditionalOrderParam(0, 5, 99999, 50, error));
    EXPECT_EQ(error, QStringLiteral("[策略%1] 600000_1_浦发银行,单笔数量50不允许小于最小报单数量100").arg(id));
    EXPECT_FALSE(panel->setAdditionalOrderParam(0, 5, 99999, 1100, error));
    EXPECT_EQ(error, QStringLiteral("[策略%1] 600000_1_浦发银行,单笔数量1100超过任务剩余数量1000").arg(id));
    ASSERT_TRUE(panel->setAdditionalOrderParam(10, 5, 99999, 1000, error)) << error.toStdString();
    // The values are kept in the Add fields of the last slice, apart from the slice's normal
    // interval and cancel time.
    const auto last = twap()->GetStrategySlices(id).back();
    EXPECT_EQ(last.AddPriceType, 10);
    EXPECT_EQ(last.AddOrderInterval, 5);
    EXPECT_EQ(last.AddCancelSeconds, 99999);
    EXPECT_EQ(last.AddVolumePerOrder, 1000);

    panel->runAdditionalOrder();
    const auto task = twap()->GetOneStrategy(id);
    // The task is marked as additional and runs under its old number; no second task is made for
    // it.
    EXPECT_EQ(task.IsAdditional, 1);
    EXPECT_EQ(task.Status, 1);
    EXPECT_TRUE(panel->workerRunning());
    panel->stopAllTasks();
}

TEST_F(AlgoPanel, TheAdditionalOrderDialogHandsItsValuesToThePanelOnly)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    panel->reloadTaskTable();
    checkRow(0);
    // Built without a calling panel on purpose; setCallerWid supplies it later, and the steps
    // between show what the dialog does alone.
    StrategyAdditionalOrderWid dlg(store->getUserDataID(), 21, nullptr);
    QStringList texts;
    for (int i = 0; i < dlg.priceTypeBox()->count(); ++i)
        texts << dlg.priceTypeBox()->itemText(i);
    // The order of the entries matters, because the test below selects by index: index 1 is 卖五价,
    // which the engine knows as price type 10.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("最新价"), QStringLiteral("卖五价"), QStringLiteral("卖四价"),
                                  QStringLiteral("卖三价"), QStringLiteral("卖二价"), QStringLiteral("卖一价"),
                                  QStringLiteral("买一价"), QStringLiteral("买二价"), QStringLiteral("买三价"),
                                  QStringLiteral("买四价"), QStringLiteral("买五价"), QStringLiteral("市价")}));
    QSignalSpy ok(&dlg, &ISubModuleDlg::signal_pushbutton_ok);
    QSignalSpy cancel(&dlg, &ISubModuleDlg::signal_pushbutton_cancel);

    // The volume box has not been touched yet, and its starting value is refused by the dialog
    // itself under its own title, before a panel is needed.
    dlg.on_pushButton_stgyadditional_ok_clicked();
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("参数错误"));
    EXPECT_EQ(lastInfo(), QStringLiteral("每笔数量的数值无效，请重新输入"));

    // Without its panel the dialog refuses instead of calling into nothing.
    dlg.volumeBox()->setValue(500);
    dlg.on_pushButton_stgyadditional_ok_clicked();
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("一键撤补错误"));
    EXPECT_EQ(twap()->GetStrategyStatus(id), 0);

    dlg.setCallerWid(panel.get());
    // 50 gets past the dialog's own check and is refused by the panel's. The panel's text is
    // shown, the dialog sends no ok signal, and so its owner does not close it.
    dlg.volumeBox()->setValue(50);
    dlg.on_pushButton_stgyadditional_ok_clicked();
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("一键撤补错误"));
    EXPECT_TRUE(lastInfo().contains(QStringLiteral("不允许小于最小报单数量100")));
    EXPECT_EQ(ok.count(), 0);

    dlg.priceTypeBox()->setCurrentIndex(1);
    dlg.volumeBox()->setValue(500);
    dlg.on_pushButton_stgyadditional_ok_clicked();
    // The ok signal comes once the panel has taken the values, and the task has been started by
    // the same click.
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(twap()->GetStrategySlices(id).back().AddPriceType, 10);
    EXPECT_EQ(twap()->GetStrategyStatus(id), 1);
    panel->stopAllTasks();
}

// The code box's candidates, as the account store lists them.
void offerCandidates(LOZ_SC_Space::UserData *store)
{
    // The account's shared list, which the dialogs' code boxes search, so it is filled before a
    // dialog is built. The three lists run in parallel: entry 0 of the texts belongs to entry 0 of
    // the keys, and a new security needs a line in each.
    LOZ_SC_Space::MyCompleterSecurityInfoField &all = store->getCompleterModelAll();
    all.clear();
    all.displayTexts = QStringList{QStringLiteral("600000 浦发银行 上海"), QStringLiteral("000001 平安银行 深圳")};
    all.searchTexts = QStringList{QStringLiteral("600000|浦发银行|PFYH"), QStringLiteral("000001|平安银行|PAYH")};
    all.securityKeys = QStringList{QStringLiteral("600000_1"), QStringLiteral("000001_2")};
}

TEST_F(AlgoPanel, TheAddDialogPostsOnlyTheSecurityTheInputShows)
{
    offerCandidates(store);
    AddStrategyWid dlg(store->getUserDataID(), 20, nullptr);
    ASSERT_EQ(dlg.directionBox()->count(), 2);
    EXPECT_EQ(dlg.directionBox()->itemText(1), QStringLiteral("卖出"));
    // Stands in for the panel as the receiver. Qt deletes a posted event after delivery, so the
    // fields are copied out here and no pointer to the event is kept.
    struct Catcher : QWidget
    {
        QString key;
        char direction = 0;
        int count = 0;
        bool event(QEvent *e) override
        {
            // Other events still need the widget's own handling.
            if (e->type() != QEvent::Type(MyEventAddStrategy::EventType))
                return QWidget::event(e);
            auto *a = static_cast<MyEventAddStrategy *>(e);
            key = a->securityKey;
            direction = a->direction;
            ++count;
            return true;
        }
    } catcher;
    QSignalSpy ok(&dlg, &ISubModuleDlg::signal_pushbutton_ok);
    dlg.setCallerWid(&catcher);
    // The text comes first and the pick after it, because a change of the text drops a picked
    // security.
    dlg.completer()->setText(QStringLiteral("600000"));
    dlg.slot_mycompleteredit_textcomplete(QStringLiteral("600000_1"));
    EXPECT_EQ(dlg.nameLabel()->text(), QStringLiteral("浦发银行"));
    // Typing another code clears both the name and the stored key, so the label cannot go on
    // showing a security the input no longer names.
    dlg.completer()->setText(QStringLiteral("000001"));
    EXPECT_EQ(dlg.nameLabel()->text(), QStringLiteral("-"));
    EXPECT_TRUE(dlg.completedKey().isEmpty());
    // 确定 takes the code the input shows, as Enter would, never the one
    // picked before it.
    dlg.on_pushButton_addstrategy_ok_clicked();
    EXPECT_EQ(ok.count(), 1);
    // The dialog posts its event instead of calling the receiver, so it has to be delivered here
    // before the key can be checked.
    QCoreApplication::sendPostedEvents(&catcher);
    EXPECT_EQ(catcher.key, QStringLiteral("000001_2"));
    // The widget serves a second dialog below, whose single event is to be counted from 0.
    catcher.count = 0;

    AddStrategyWid posting(store->getUserDataID(), 20, nullptr);
    posting.setCallerWid(&catcher);
    // A pick from the list without typed text. The second direction entry, index 1, has to arrive
    // as the character '1'.
    posting.slot_mycompleteredit_textcomplete(QStringLiteral("000001_2"));
    posting.directionBox()->setCurrentIndex(1);
    QSignalSpy posted(&posting, &ISubModuleDlg::signal_pushbutton_ok);
    posting.on_pushButton_addstrategy_ok_clicked();
    EXPECT_EQ(posted.count(), 1);
    QCoreApplication::sendPostedEvents(&catcher);
    EXPECT_EQ(catcher.count, 1);
    EXPECT_EQ(catcher.key, QStringLiteral("000001_2"));
    EXPECT_EQ(catcher.direction, '1');
}

// A code typed and not picked from the list is taken on 确定 as Enter takes
// it; a code that names no security is refused and nothing is posted.
TEST_F(AlgoPanel, TheAddDialogTakesATypedCodeOnOkAsEnterTakesIt)
{
    offerCandidates(store);
    struct Case
    {
        // The typed text and the key expected in the event. 999999 is well formed but not among
        // the candidates, and the empty input has nothing to look up; both must end in the same
        // message.
        const char *typed;
        const char *posted;   // null: refused
    } cases[] = {{"600000", "600000_1"}, {"000001", "000001_2"}, {"999999", nullptr}, {"", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        struct Catcher : QWidget
        {
            QStringList keys;
            bool event(QEvent *e) override
            {
                if (e->type() != QEvent::Type(MyEventAddStrategy::EventType))
                    return QWidget::event(e);
                keys << static_cast<MyEventAddStrategy *>(e)->securityKey;
                return true;
            }
        } catcher;
        // A new dialog for each case, so no code picked or typed earlier can be taken over.
        AddStrategyWid dlg(store->getUserDataID(), 20, nullptr);
        dlg.setCallerWid(&catcher);
        QSignalSpy ok(&dlg, &ISubModuleDlg::signal_pushbutton_ok);
        seam.infos.clear();
        // Sends real key presses, one for each character, as a trader's typing would; an empty
        // text sends none. The key stays empty afterwards, because typing alone does not pick a
        // security.
        QTest::keyClicks(dlg.completer(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(dlg.completedKey().isEmpty()) << "typed, not picked";
        // Clicks the real button, so the connection from the button to its handler is tested along
        // with the handler.
        dlg.findChild<QPushButton *>(QStringLiteral("pushButton_addstrategy_ok"))->click();
        QCoreApplication::sendPostedEvents(&catcher);
        if (c.posted) {
            EXPECT_EQ(ok.count(), 1);
            EXPECT_EQ(catcher.keys, QStringList(QLatin1String(c.posted)));
            EXPECT_TRUE(seam.infos.isEmpty());
        } else {
            // A refused code leaves no trace but the message: no ok signal and nothing posted to
            // the receiver.
            EXPECT_EQ(ok.count(), 0);
            EXPECT_TRUE(catcher.keys.isEmpty());
            ASSERT_EQ(seam.infos.size(), 1);
            EXPECT_EQ(seam.infos[0].text, QStringLiteral("请先从下拉列表中选择证券"));
        }
    }
}

// Registers an order by hand as if the engine had sent it, then plays the counter's answers to it.
// The panel finds the order by front, session and order reference, here 1, 7 and 12, so the
// store's front and session have to be those in the key.
TEST_F(AlgoPanel, ACounterRefusalMarksTheOrderAndReturnsItsVolume)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    store->frontID = 1;
    store->sessionID = 7;
    auto *row = new StrategyOrderField;
    // Clears the row, so the fields not set below hold zero and the status text starts out empty.
    std::memset(row, 0, sizeof *row);
    row->OrderRef = 12;
    row->VolumeTotalOriginal = 100;
    row->StrategyID = id;
    row->StrategyType = 1;
    row->LocalState = 2;
    const std::string key = Util::getFSOKey(1, 7, 12);
    // The kind of strategy, the lookup by key and the list the table shows are three containers;
    // the last two hold the same pointer, so a change made through one is seen through the other.
    store->getmpOrderStrategyType()[key] = StrategyType::TWAP;
    store->getmpStrategyOrderInfo()[key] = row;
    store->getlistStrategyOrderInfo().prepend(row);

    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 0, QString(), 12, QString(), 1);
    EXPECT_EQ(row->LocalState, 2);   // error id 0 is no refusal
    // An error number other than 0 turns the local state from 2 to 3. The counter's text is kept
    // as it came, so the characters of <b> are still there.
    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 1017, QStringLiteral("资金不足<b>"), 12, QString(), 1);
    EXPECT_EQ(row->LocalState, 3);
    EXPECT_EQ(Util::ParseLocalOrderStatus(row->LocalState), QStringLiteral("废单(柜台拒绝)"));
    EXPECT_EQ(Util::char2QStr(row->StatusMsg), QStringLiteral("资金不足<b>"));
    // The key is also put among the changed orders, next to the change in the row itself.
    EXPECT_TRUE(store->getQSetStgyOrderNew().contains(QString::fromStdString(key)));

    // An order no strategy sent is left alone.
    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 1017, QStringLiteral("x"), 13, QString(), 1);
    // Reference 13 gives a key that was not registered, so the set still holds the one order
    // refused above.
    EXPECT_EQ(store->getQSetStgyOrderAll().size(), 1);
}

TEST_F(AlgoPanel, TheDetailShowsTheCurrentSlice)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    // The first argument is the algorithm and the second the task's number, as 1 and id here for
    // TWAP.
    const QString text = panel->taskDetailText(1, id);
    // value() gives an empty text for a line that is not there, so a shortened detail fails a
    // comparison instead of ending the test run.
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("策略：TWAP#%1 SH600000").arg(id));
    EXPECT_EQ(lines.value(1), QStringLiteral("当前状态：初始"));
    EXPECT_EQ(lines.value(2), QStringLiteral("委托方向：买入"));
    // The first round is shown as 0; the times on the next line are those of its slice.
    EXPECT_EQ(lines.value(6), QStringLiteral("当前轮次：0"));
    EXPECT_EQ(lines.value(7), QStringLiteral("起止时间：10:00:00 - 10:30:00"));
    EXPECT_TRUE(lines.contains(QStringLiteral("执行模式：指定报单间隔")));
    EXPECT_TRUE(lines.contains(QStringLiteral("价格类型：卖一价")));
    EXPECT_EQ(lines.last(), QStringLiteral("撤单时间：30秒"));
    // A number the engine does not hold gives an empty text, with no heading.
    EXPECT_TRUE(panel->taskDetailText(1, id + 5).isEmpty());
}

TEST_F(AlgoPanel, TheWorkerSendsWhatIsQueuedAndOnlyOneRuns)
{
    for (int i = 0; i < 3; ++i) {
        // The object passes to the panel with the push; the test neither keeps nor frees it.
        auto *c = new MYSTRATEGYBASEAPI::MyOrderActionInfo{};
        c->ExchangeID = '1';
        c->StrategyType = 1;
        panel->slot_StrategyPushCancel(StrategyType::TWAP, c);
    }
    for (int i = 0; i < 2; ++i) {
        auto *o = new MYSTRATEGYBASEAPI::MyOrderInsertInfo{};
        o->ExchangeID = '1';
        o->Direction = '0';
        o->StrategyType = 1;
        panel->slot_StrategyPushOrder(StrategyType::TWAP, o);
    }
    // A null order is dropped at the push, so the count below stays at 2.
    panel->slot_StrategyPushOrder(StrategyType::TWAP, nullptr);
    EXPECT_EQ(panel->queuedCancels(), 3);
    EXPECT_EQ(panel->queuedOrders(), 2);
    EXPECT_TRUE(Access::startWorker(panel.get()));
    EXPECT_FALSE(Access::startWorker(panel.get()));   // one is running
    // The worker empties the queues in its own time, so the test waits for both. These orders name
    // no task of the engine, yet they have to leave the queue too.
    ASSERT_TRUE(lantest::waitFor([&] { return panel->queuedCancels() == 0 && panel->queuedOrders() == 0; }));
    panel->stopAllTasks();
    ASSERT_TRUE(Access::startWorker(panel.get()));    // reuses or restarts, never two
    panel->stopAllTasks();
}

// After a cleared trading day the running task must be stopped, saved and read back under its old
// number, unstarted. The notice can come twice, and the reload must still give one task and one
// row.
TEST_F(AlgoPanel, ANewTradingDayReloadsTheTasksFromTheirFileOnce)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    panel->reloadTaskTable();
    checkRow(0);
    panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(twap()->GetStrategyStatus(id), 1);
    // With true the notice leaves the running task alone; false is the one that ends the day.
    panel->slot_TDdatacleared(true);
    EXPECT_EQ(twap()->GetStrategyStatus(id), 1);
    panel->slot_TDdatacleared(false);
    panel->slot_TDdatacleared(false);   // a second notice while the first waits
    // The stop takes effect inside the call, while the reload comes later, which is why the test
    // sees -2 first and has to wait for 0.
    EXPECT_EQ(twap()->GetStrategyStatus(id), -2);
    EXPECT_FALSE(panel->workerRunning());
    // The continuation writes the file, empties the engine and reads it back.
    ASSERT_TRUE(lantest::waitFor([&] { return twap()->GetStrategyStatus(id) == 0; }, 8000));
    const auto tasks = twap()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_STREQ(tasks[0].SecurityCode, "SH600000");
    // A second reload on top of the first would show here as a second row.
    EXPECT_EQ(panel->model()->rowCount(), 1);
}

// Every task the panel lists goes into the task file, a quick one whose
// start failed (waiting unstarted) as one the file held before, also with
// the panel closed: the end names none of them. What the service names is
// a task no file could take.
TEST_F(AlgoPanel, AQuickTaskGoesIntoTheTaskFileAndOnlyOneNoFileTookIsNamed)
{
    // The first of three tasks, which differ in how they reach the file: this one is saved
    // outright, the quick one by its creation, and the stopped one when the panel closes.
    const int saved = addTwapTask("SH600000", '0', 500);
    QString error;
    ASSERT_TRUE(store->saveStgyTaskFile(StrategyType::TWAP, &error)) << error.toStdString();
    // While the window manager is ready to quit, a task can be created but not started, which
    // gives the failed start this test needs. It is set back at once so the later steps run
    // normally.
    wm->setReadyToQuit(true);
    ticket->clickOrder();
    wm->setReadyToQuit(false);
    ASSERT_EQ(twap()->GetVecStrategy().size(), 2u);
    const int quick = twap()->GetVecStrategy()[1].StrategyID;
    ASSERT_EQ(twap()->GetStrategyStatus(quick), 0);
    EXPECT_EQ(lastInfo(), QStringLiteral("任务创建成功，但启动失败\n"));
    // Reads the task numbers from the file, the second column of each line; mid(1) leaves out the
    // heading.
    const auto numbers = [&] {
        QStringList n;
        for (const QString &line : store->readStgyTaskFile(StrategyType::TWAP))
            n << line.section(QLatin1Char(','), 1, 1);
        return n.mid(1);
    };
    EXPECT_EQ(numbers(), (QStringList{QString::number(saved), QString::number(quick)}));
    // Set up in the engine behind the panel's back, so it is not in the file yet; it gets there
    // when the panel closes.
    const int stopped = addTwapTask("SZ000001", '1', 500);
    twap()->SetStrategyStatus(stopped, -3);
    EXPECT_TRUE(ServiceStrategyBase::unrestoredTasksOf(store->getUserDataID()).isEmpty());
    EXPECT_TRUE(panel->unrestoredTasks().isEmpty());

    // Closed, the panel leaves the waiting task waiting in the engine and
    // writes the file once more.
    panel.reset();
    // twap() goes through the panel, which is gone, so the engine is asked for through the store.
    const auto engine = makeTaskEngine(store, StrategyType::TWAP);
    EXPECT_EQ(engine->GetStrategyStatus(quick), 0);
    EXPECT_EQ(engine->GetStrategyStatus(saved), 0);
    EXPECT_EQ(numbers(), (QStringList{QString::number(saved), QString::number(quick), QString::number(stopped)}));
    EXPECT_TRUE(ServiceStrategyBase::unrestoredTasksOf(store->getUserDataID()).isEmpty());

    // The account's folder a link: nothing is written through it. The end
    // tries the file once more, so the service names the waiting tasks as
    // not saved, with why, not as lost.
    const QString folder = QFileInfo(store->getStgyTwapFilePath()).path();
    QTemporaryDir elsewhere;
    // The folder has to go before a link can take its name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    // The service belongs to the account and not to the panel, so it can still save after the
    // panel was closed.
    auto *service = ServiceTwapPov::ofAccount(store->getUserDataID());
    ASSERT_NE(service, nullptr);
    const QStringList failed = service->saveTaskFiles();
    // One failure, for TWAP; the POV engine holds no task.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("TWAP任务文件未能保存："))) << failed[0].toStdString();
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty()) << "nothing written through the link";
    // The two tasks in the initial state, under the window kind they belong to. The stopped task
    // is not listed, although it was in the file as well.
    const QMap<int, QStringList> both{{Subwin_Type::Strategy,
                                       {QStringLiteral("TWAP #%1 SH600000(初始)").arg(saved),
                                        QStringLiteral("TWAP #%1 SH600000(初始)").arg(quick)}}};
    // The two questions do not overlap: while a save is still tried, the tasks are unsaved and not
    // unrestored. After the read below the answers change places.
    EXPECT_TRUE(ServiceStrategyBase::unrestoredTasksOf(store->getUserDataID()).isEmpty());
    QStringList whys;
    EXPECT_EQ(ServiceStrategyBase::unsavedTasksOf(store->getUserDataID(), &whys), both);
    ASSERT_EQ(whys.size(), 1);
    EXPECT_TRUE(whys[0].startsWith(QStringLiteral("TWAP任务文件未能保存：")) && whys[0].contains(QStringLiteral("链接")))
        << whys[0].toStdString();
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty()) << "the question's write neither";

    // Once a read found the link, the run leaves the file alone: the end
    // writes nothing, and the same tasks are named as lost.
    EXPECT_TRUE(store->readStgyTaskFile(StrategyType::TWAP).isEmpty());
    EXPECT_EQ(ServiceStrategyBase::unrestoredTasksOf(store->getUserDataID()), both);
    whys.clear();
    EXPECT_TRUE(ServiceStrategyBase::unsavedTasksOf(store->getUserDataID(), &whys).isEmpty());
    EXPECT_TRUE(whys.isEmpty());
    EXPECT_TRUE(ServiceStrategyBase::runningTaskKinds(store->getUserDataID()).isEmpty());
}

// Leaves the panel closed after SetUp, because the task files and the day's orders must be in
// place before the panel opens and reads them.
class AlgoDayPanel : public AlgoFixture
{
public:
    void writeFile(const QString &path, const QByteArray &lines)
    {
        QFile f(path);
        // A failed assertion leaves this helper alone and not the test, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The file closes when f goes out of scope, so its content is
        // written out before the panel reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(lines);
    }
};

// An order of the day goes to the task with its number, security and direction. Orders that match
// no task still count for the numbering, since a new task must not take a number that an order of
// the day already carries.
TEST_F(AlgoDayPanel, TasksReadBackTakeTheirDaysOrdersAndNewTasksNoNumberTheDayCarries)
{
    // TWAP 7 buys 600000, TWAP 8 sells 000001, POV 7 sells 600000.
    ASSERT_NO_FATAL_FAILURE(writeFile(store->getStgyTwapFilePath(),
                                      "TWAP,7,SH600000,10:00:00,10:30:00,1000,100,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n"
                                      "TWAP,8,SZ000001,10:00:00,10:30:00,500,100,1,0,30,0.000,0,0.000,0.000,0.000,1,0,0\r\n"));
    ASSERT_NO_FATAL_FAILURE(writeFile(store->getStgyPovFilePath(),
                                      "POV,7,SH600000,10:00:00,10:30:00,300,0,1,0,30,0.000,1,10.00,1,0.000,0.000,1\r\n"));
    // tag, security, exchange, direction, volume, traded, status
    store->addDayOrder("7", "600000", '1', '0', 200, 200, '4');
    // Adds nothing traded to TWAP 7 but 100 pending, as the order has not ended.
    store->addDayOrder("7", "600000", '1', '0', 100, 0, '2');       // still working
    store->addDayOrder("07", "600000", '1', '0', 100, 100, '4');    // no task number
    store->addDayOrder("LOGrid", "600000", '1', '0', 100, 100, '4');
    store->addDayOrder("7", "600000", '1', '1', 300, 300, '4');     // POV 7's
    // The number and the security fit TWAP 8, but that task sells and this order buys, so the task
    // stays untouched.
    store->addDayOrder("8", "000001", '2', '0', 100, 100, '4');     // not TWAP 8's direction
    store->addDayOrder("9", "600036", '1', '0', 100, 100, '6');     // a task that did not come back
    // Opened after the files and the orders are there; this is where they are read and matched.
    openPanel();

    // TWAP 7 has 200 traded and 100 pending and comes back paused, -4; counting "07" or "LOGrid"
    // would have given 300 or more. TWAP 8 matched nothing and stays at 0. POV 7 has its full 300
    // traded and comes back as -2.
    const struct
    {
        int algorithm;
        int id;
        int status;
        int64_t traded;
        int64_t pending;
    } expected[] = {{1, 7, -4, 200, 100}, {1, 8, 0, 0, 0}, {2, 7, -2, 300, 0}};
    for (const auto &e : expected) {
        // Puts the algorithm and the number into one trace value: 107 is TWAP 7 and 207 is POV 7.
        SCOPED_TRACE(e.algorithm * 100 + e.id);
        const auto task = panel->engineOf(e.algorithm)->GetOneStrategy(e.id);
        ASSERT_EQ(task.StrategyID, e.id);
        EXPECT_EQ(task.Status, e.status);
        EXPECT_EQ(task.TradedVolume, e.traded);
        EXPECT_EQ(task.PendingVolume, e.pending);
    }

    // New tasks of either engine pass over the numbers of both engines'
    // tasks and those the day's orders carry.
    ticket->param.SecurityID = QStringLiteral("600000");
    ticket->param.ExchangeID = '1';
    ticket->param.Direction = '0';
    ticket->param.PriceGear = 6;
    ticket->param.Volume = 1000;
    ticket->clickOrder();
    ASSERT_EQ(twap()->GetVecStrategy().size(), 3u);
    // 7 and 8 are taken by tasks, and 9 by the order whose task did not come back, so the next
    // number is 10.
    EXPECT_EQ(twap()->GetVecStrategy()[2].StrategyID, 10);
    params->algorithmBox()->setCurrentIndex(1);
    ticket->clickOrder();
    ASSERT_EQ(pov()->GetVecStrategy().size(), 2u);
    // The new TWAP task has just taken 10, and the POV engine passes over it.
    EXPECT_EQ(pov()->GetVecStrategy()[1].StrategyID, 11);
    panel->stopAllTasks();
}

// The letter P after the number marks an order of a POV task. A bare number is looked for among
// the TWAP tasks first and goes to a POV task when no TWAP task has that number.
TEST_F(AlgoDayPanel, TheDaysOrdersGoToTheTaskOfTheirKind)
{
    // A TWAP and a POV task of one number, security and direction (a file of
    // an earlier version), and a POV task no TWAP task shares a number with.
    ASSERT_NO_FATAL_FAILURE(writeFile(store->getStgyTwapFilePath(),
                                      "TWAP,5,SH600000,10:00:00,10:30:00,1000,100,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n"));
    ASSERT_NO_FATAL_FAILURE(writeFile(store->getStgyPovFilePath(),
                                      "POV,5,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,0.000,0\r\n"
                                      "POV,6,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,0.000,0\r\n"));
    store->addDayOrder("5", "600000", '1', '0', 200, 200, '4');
    // Same number, security and direction as the order before; the P alone decides that these 300
    // belong to POV 5.
    store->addDayOrder("5P", "600000", '1', '0', 300, 300, '4');
    store->addDayOrder("6", "600000", '1', '0', 400, 400, '4');   // a POV order of an earlier version
    // The tag fits POV 6, but the order sells and the task buys, so the 400 stay as they are.
    store->addDayOrder("6P", "600000", '1', '1', 100, 100, '4');  // not POV 6's direction
    openPanel();

    // "5" gives TWAP 5 its 200, "5P" gives POV 5 its 300, and the bare "6" gives POV 6 its 400,
    // since there is no TWAP 6.
    const struct
    {
        int algorithm;
        int id;
        int64_t traded;
    } expected[] = {{1, 5, 200}, {2, 5, 300}, {2, 6, 400}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.algorithm * 100 + e.id);
        const auto task = panel->engineOf(e.algorithm)->GetOneStrategy(e.id);
        ASSERT_EQ(task.StrategyID, e.id);
        EXPECT_EQ(task.TradedVolume, e.traded);
        // Each task has traded less than its 1000, so they come back paused and not as ended.
        EXPECT_EQ(task.Status, -4);
    }
    panel->stopAllTasks();
}

// A task line of the program folder keeps, after its own columns, what the
// task's runs were on its day: the task comes back in that status with its
// latest run's figures and counts; a line of another day or of an earlier
// version comes back from the day's orders alone. The end writes every task
// back with its run of the day.
TEST_F(AlgoDayPanel, ATaskLineKeepsWhatItsRunsWereOnItsDay)
{
    // Taken from LanClock, which reads the test clock, so the date in the file is the one the
    // panel will call today.
    const QByteArray today = LanClock::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray yesterday = LanClock::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    // The columns from the start time to the upper price limit, the same for the three tasks;
    // direction, mode and interval follow it in each line.
    const QByteArray task = ",10:00:00,10:30:00,1000,100,1,0,30,0.000,0,0.000,0.000,0.000,";
    // The same history, status -3 with 3 starts, 2 stops, 1 pause and round 2, is given to task 7
    // with today's date and to task 8 with yesterday's. Task 9 has no such columns. This shows
    // that the date decides whether the history is used.
    ASSERT_NO_FATAL_FAILURE(writeFile(
        store->getStgyTwapFilePath(),
        QByteArray("算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
                   "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔,状态日期,运行状态,启动次数,停止次数,"
                   "暂停次数,执行轮次\r\n")
            + "TWAP,7,SH600000" + task + "0,0,0," + today + ",-3,3,2,1,2\r\n"
            + "TWAP,8,SZ000001" + task + "1,0,0," + yesterday + ",-3,3,2,1,2\r\n"
            + "TWAP,9,SH600036" + task + "0,0,0\r\n"));
    // The number after the tilde is the run, so task 7 has 800 from its first run and 300 from its
    // second.
    store->addDayOrder("7~1", "600000", '1', '0', 800, 800, '4');
    store->addDayOrder("7~2", "600000", '1', '0', 300, 300, '4', "10:05:00");
    store->addDayOrder("8~1", "000001", '2', '1', 200, 200, '4');
    store->addDayOrder("9", "600036", '1', '0', 100, 100, '4');
    openPanel();

    // Task 7 keeps status -3 and its 3 starts and shows the 300 of run 2, not the 1100 of both.
    // Tasks 8 and 9 are rebuilt from their orders: paused, with 200 and 100 traded and one start.
    const struct
    {
        int id;
        int status;
        int64_t traded;
        int64_t starts;
    } expected[] = {{7, -3, 300, 3}, {8, -4, 200, 1}, {9, -4, 100, 1}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.id);
        const auto t = twap()->GetOneStrategy(e.id);
        ASSERT_EQ(t.StrategyID, e.id);
        EXPECT_EQ(t.Status, e.status);
        EXPECT_EQ(t.TradedVolume, e.traded);
        EXPECT_EQ(twap()->GetStrategyRunState(e.id).StartCount, e.starts);
    }

    QString error;
    // Writes from the engine's state and not from the lines read, so the comparison below covers
    // both reading and writing.
    ASSERT_TRUE(store->saveStgyTaskFile(StrategyType::TWAP, &error)) << error.toStdString();
    const QStringList lines = store->readStgyTaskFile(StrategyType::TWAP);
    // The heading and three tasks.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",报单间隔,状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次")));
    // As the engine holds the slices: an order interval of at least 3 s.
    EXPECT_EQ(lines[1], QString::fromLatin1("TWAP,7,SH600000" + task + "0,0,3," + today + ",-3,3,2,1,2"));
    // The old history is gone: the line carries today's date and the single run worked out from
    // the orders. Task 9 gains the columns it did not have.
    EXPECT_EQ(lines[2], QString::fromLatin1("TWAP,8,SZ000001" + task + "1,0,3," + today + ",-4,1,1,1,1"));
    EXPECT_EQ(lines[3], QString::fromLatin1("TWAP,9,SH600036" + task + "0,0,3," + today + ",-4,1,1,1,1"));
    panel->stopAllTasks();
}

TEST(AlgoTaskDelegate, DirectionsAndRowsGetTheirColours)
{
    // The delegate is given pointers, so the columns are declared before it and outlive it.
    ColProperty id, direction;
    id.id = 0;
    direction.id = 4;
    StrategyTaskDelegate delegate;
    delegate.setColumns({&id, &direction});
    // The direction column is recognised by its id 4, and the answer is its place in the list, so
    // it still fits when columns are moved or hidden.
    EXPECT_EQ(delegate.directionColumn(), 1);
    QStandardItemModel model(4, 2);
    model.setData(model.index(0, 1), QStringLiteral("融券卖出"));
    model.setData(model.index(1, 1), QStringLiteral("买入"));
    // A direction cell is coloured by its side, and 融券卖出 counts as a sale just as a plain one
    // would.
    EXPECT_EQ(delegate.backgroundFor(model.index(0, 1)), QColor(203, 255, 185));
    EXPECT_EQ(delegate.backgroundFor(model.index(1, 1)), QColor(255, 206, 206));
    // Cells outside the direction column take the row's colour, which differs between row 0 and
    // row 3.
    EXPECT_EQ(delegate.backgroundFor(model.index(0, 0)), QColor(255, 255, 255));
    EXPECT_EQ(delegate.backgroundFor(model.index(3, 0)), QColor(254, 249, 228));
}

class AlgoCreditPanel : public AlgoFixture
{
protected:
    // SetUp asks for the kind, so this alone gives the test a credit store and the credit panel.
    ApiType kind() const override { return ApiType_Credit; }
};

TEST_F(AlgoCreditPanel, OnlyTheAccountKindsDirectionsReachTheTrader)
{
    openPanel();
    AddStrategyWid dlg(store->getUserDataID(), 20, nullptr);
    QStringList dirs;
    // Joins the text shown and the direction character behind it, so one comparison covers the
    // wording, the character and the order.
    for (int i = 0; i < dlg.directionBox()->count(); ++i)
        dirs << dlg.directionBox()->itemText(i) + QLatin1Char(':') + dlg.directionBox()->itemData(i).toChar();
    EXPECT_EQ(dirs, (QStringList{QStringLiteral("担保品买入:0"), QStringLiteral("担保品卖出:1"), QStringLiteral("融资买入:i"),
                                 QStringLiteral("融券卖出:j")}));
    MYSTRATEGYBASEAPI::MyOrderInsertInfo o{};
    o.ExchangeID = '1';
    o.StrategyType = 1;
    // The order must name a task the engine holds, or it would be refused for that and the
    // direction would not be tested.
    o.StrategyID = addTwapTask("SH600000", '0', 1000);
    o.Volume = 100;
    // A character that is not among the four directions listed above.
    o.Direction = 'x';
    EXPECT_EQ(Access::send(panel.get(), &o), -999);
    o.Direction = 'i';
    EXPECT_EQ(Access::send(panel.get(), &o), -998);   // passed on; the test store has no trader
    // An order still queued when its task was deleted is not passed on.
    twap()->DeleteStrategy(o.StrategyID);
    EXPECT_EQ(Access::send(panel.get(), &o), -999);
    // None of the three attempts left an order in the store, not even the one that was passed on.
    EXPECT_TRUE(store->getmpStrategyOrderInfo().isEmpty());
}

TEST_F(AlgoPanel, TheFactoriesServeStockAndCreditAccountsOnly)
{
    // No account has the number 9999, so both factories return null and build nothing.
    EXPECT_EQ(CreateISubModuleWid_StrategyMainWid(9999, 18, &host), nullptr);
    EXPECT_EQ(CreateISubModuleDlg_AddStrategyWid(9999, 20, &host), nullptr);
    // Made without a parent, so the unique_ptr is its single owner.
    std::unique_ptr<ISubModuleDlg> add(CreateISubModuleDlg_AddStrategyWid(store->getUserDataID(), 20, nullptr));
    EXPECT_NE(add, nullptr);
}

} // namespace
