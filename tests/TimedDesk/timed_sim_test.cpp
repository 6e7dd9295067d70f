// The scheduled order desk on the simulated broker with a fake clock: the
// panel and its monitor on a logged-in stock account, an imported task of
// three sub-tasks that fire at their times and fill, the modify dialog before
// and after firing, closing with a running task, and the flow-rate control.

#include "timed_fixture.h"

#include "SimLogin.h"

#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "SchedOrdTaskTable.h"
#include "SchedOrd_TableMainTaskWid.h"
#include "SchedOrd_TableSubTaskWid.h"
#include "SchedOrd_TaskMonitorWid.h"
#include "ScheduledOrderWid.h"
#include "ServiceScheduledOrder.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/SubwinType.h"
#include "table/MyStandardTableModel.h"
#include "table/MyCompleterEdit.h"
#include "table/OperationLogWid.h"

#include "KplSimControl.h"
#include "table/PriceBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

// Declared here by hand with C linkage. The linker matches only the bare name, so a parameter
// changed in the definition but not here would still link and then fail at run time.
extern "C" LOZ_SC_Space::ISubModuleWid *CreateISubModuleWid_ScheduledOrderWid(int udID, int subwinType,
                                                                               QWidget *parent);

using namespace LOZ_SC_Space;
using namespace MYCLOCKENGINEAPI;

namespace {

// Upper bound for waits that depend on the broker: login, quotes, orders and fills. Waits on the
// panel's own state mostly use the helper's default instead.
constexpr int kTimeoutMs = 60000;

// googletest builds a new fixture object for each test, so tests share no clock, panel or login.
// Members are destroyed in reverse order of declaration, but the panel, service and user data need
// a stricter order, which TearDown carries out by hand.
class TimedSim : public ::testing::Test
{
protected:
    // The order matters: the message seam is in place before anything can raise a box, the broker
    // has its data and quote before the login, and the desk libraries are copied before a panel is
    // opened. A failed ASSERT here skips the test body, yet TearDown still runs, which is why it
    // checks ud for null.
    void SetUp() override
    {
        env.wm->setMsgBoxSeam(&seam);
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // The test's clock, at 10:00 in continuous trading, is the counter's too.
        ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
        // The desk as the shell loads it: the modify dialog comes from there.
        QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
        // QFile::copy never overwrites and returns false when the target exists, so this counts on
        // a temporary directory that does not hold these libraries yet.
        for (const char *desk : {"libTimedDesk.so", "libTicketDesk.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + QLatin1String(desk),
                                    env.tmp.path() + QStringLiteral("/data/submodule/") + QLatin1String(desk)));
        // A failed ASSERT inside login() returns only from login(). Being the last step, it leaves
        // nothing in SetUp to run on a half-made account; a step added below would need its own
        // check.
        login();
    }
    void TearDown() override
    {
        // The panel goes first because it works on the service deleted just below.
        panelHolder.reset();
        if (ud)
            if (QObject *s = ud->GetServiceStgy(4)) {
                // The slot is emptied before the delete, so the user data never holds a pointer to
                // a destroyed service.
                ud->SetServiceStgy(4, nullptr);
                delete s;
            }
        // No event loop runs between tests, so objects handed to deleteLater() would linger. A
        // null receiver means the deferred deletes of all objects are carried out now, while the
        // user data still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Dropping the singleton makes the next test's login start from a new manager. ud must not
        // be used after this.
        UserDataManager::deleteInstance();
    }

    void login()
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        // The cast gives null if the manager made another kind of user data, and the ASSERT then
        // stops the login before ud is used.
        ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        lantest::SimLogin how;
        how.user = QStringLiteral("100001");
        how.password = QStringLiteral("111111");
        how.trader.Address = QStringLiteral("tcp://127.0.0.1:17001");
        how.trader.NodeID = QStringLiteral("1001");
        how.trader.AddressAccount = 2;
        how.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
        how.timeoutMs = kTimeoutMs;
        // An empty string means success; otherwise it holds the reason, which becomes the test's
        // failure message.
        const QString failure = lantest::logInOnSimulatedBroker(ud, how);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // The day's security list is asked for only once the login is done;
        // until it is in, the code boxes and imports know no security.
        ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsAllSecInfoQryFinishedOnce(); }, kTimeoutMs));
    }

    // The panel as the shell builds it, with its deferred build done.
    ScheduledOrderWid *openPanel()
    {
        // The panel has no parent widget, so panelHolder is its only owner and callers get a
        // borrowed pointer. A second call would destroy the panel returned by the first.
        panelHolder.reset(
            CreateISubModuleWid_ScheduledOrderWid(ud->getUserDataID(), int(Subwin_Type::ScheduledOrder), nullptr));
        auto *panel = dynamic_cast<ScheduledOrderWid *>(panelHolder.get());
        if (!panel)
            return nullptr;
        panel->initContent();
        // The monitor does not exist yet when initContent() returns, so its appearance marks the
        // build as done. The result is null if it never comes, and each test checks for that
        // before going on.
        return lantest::waitFor([&] { return panel->monitor() != nullptr; }) ? panel : nullptr;
    }

    // The main task the engine holds under an id.
    SchedOrdTaskField task(ServiceScheduledOrder *service, int id) { return service->getOneMainTask(id); }
    // The QFile destructor flushes and closes the file on return, so the path always names a
    // finished file. EXPECT is used because ASSERT cannot appear in a function that returns a
    // value.
    QString writeCsv(const QString &name, const QString &text)
    {
        const QString p = env.tmp.path() + QLatin1Char('/') + name;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return p;
    }

    stocktest::AppEnv env;
    // Collects the message boxes as text in infos instead of showing them. Tests clear it before a
    // step so that the count or last entry belongs to that step alone.
    lantest::RecordingSeam seam;
    // Tests move this clock themselves, and every sub-task time in them is chosen relative to the
    // 10:00:00 start.
    timedtest::FakeClock clock{QTime(10, 0, 0)};
    // Borrowed from UserDataManager and never deleted here; it stays null if the login fails
    // early.
    KplStockUserData *ud = nullptr;
    std::unique_ptr<ISubModuleWid> panelHolder;
};

// Follows one task from file to fill: import, start, three firings, completion, and finally the
// tables. Each stage is checked first in the service and only then in the widgets, which catch up
// later.
TEST_F(TimedSim, AnImportedTaskFiresEachSubTaskAtItsTimeAndTheOrdersFill)
{
    ScheduledOrderWid *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ServiceScheduledOrder *service = panel->service();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->engine(), nullptr);
    SchedOrd_TaskMonitorWid *monitor = panel->monitor();
    EXPECT_EQ(monitor->tabs()->currentIndex(), 0);
    EXPECT_EQ(monitor->tabs()->tabText(0), QStringLiteral("子任务明细"));

    // Three buys at the offer, ten seconds apart; one more due later.
    const QString file = writeCsv(QStringLiteral("morning.csv"),
                                  QStringLiteral("SCHED,SH600036,0,10:00:10,,1,0,0,0,100,0,0\n"
                                                 "SCHED,SH600036,0,10:00:20,,1,0,0,0,200,0,0\n"
                                                 "SCHED,SH600036,0,10:00:30,,1,0,0,0,300,0,0\n"));
    // No start call follows: the import alone must bring the task to state '2', checked below.
    monitor->mainTaskTable()->importFile(file);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("文件批量导入定时单任务。成功3条，失败0条。"));
    const std::vector<SchedOrdTaskField> all = service->getVecMainTask();
    ASSERT_EQ(all.size(), 1u);
    // Only the id is kept, since the engine's tasks are handed out as copies. Later checks fetch
    // the task again through task(), as an old copy would never show a new state.
    const int mainID = all.front().MainTaskID;
    EXPECT_EQ(task(service, mainID).MainTaskState, '2');
    EXPECT_TRUE(service->subscribedKeys().contains(QStringLiteral("600036_1")));
    // The quote has to be in before the clock moves, or the first sub-task would come due with no
    // market data to price it.
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600036_1")); },
                                 kTimeoutMs));
    // The tables follow the engine's notices.
    ASSERT_TRUE(lantest::waitFor([&] {
        return monitor->mainTaskTable()->cachedTasks().size() == 1 && monitor->subTaskTable()->cachedSubTasks().size() == 3;
    }));

    // Running: the panel refuses to close, and quitting must ask.
    EXPECT_TRUE(panel->detectStgyRunning());
    // Removes the import message, so the single entry expected next can only be the refusal to
    // close.
    seam.infos.clear();
    EXPECT_FALSE(panel->judgeCanClose());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("有定时委托任务仍处在运行中，本窗口无法关闭。请先停止所有运行中任务"));

    // Volumes and times stand in the same order as the rows of the file; index i is used for the
    // row, the order and the sub-task alike.
    const int volumes[3] = {100, 200, 300};
    const QTime times[3] = {QTime(10, 0, 10), QTime(10, 0, 20), QTime(10, 0, 30)};
    // For i = 1 the clock goes to 10:00:19 and the count must stay at 1; at 10:00:20 it must reach
    // 2, and the new order must carry 200.
    for (int i = 0; i < 3; ++i) {
        // Just before its time nothing more goes out.
        clock.set(times[i].addSecs(-1));
        QCoreApplication::processEvents();
        // The condition is never true, so this simply lets 600 ms of real time pass with the fake
        // clock one second short, giving an early order the chance to show up.
        lantest::waitFor([] { return false; }, 600);
        EXPECT_EQ(service->orders().size(), i);
        clock.set(times[i]);
        ASSERT_TRUE(lantest::waitFor([&] { return service->orders().size() == i + 1; }, kTimeoutMs)) << i;
        const SchedOrdOrderField *o = service->orders().at(i);
        EXPECT_EQ(o->SendState, 'A');
        EXPECT_EQ(o->Volume, volumes[i]);
        EXPECT_EQ(o->MainTaskID, mainID);
        // At least, not exactly, i + 1: one order may be filled in several trades. That is also
        // why the volumes are summed further down rather than the trades counted.
        ASSERT_TRUE(lantest::waitFor([&] { return service->trades().size() >= i + 1; }, kTimeoutMs)) << i;
        // The sub-task's state is waited for separately, because it need not have changed yet when
        // the trade arrives.
        ASSERT_TRUE(lantest::waitFor(
            [&] { return task(service, mainID).SubTasks.at(i).SubTriggerState == '6'; }, kTimeoutMs))
            << i;
    }
    const SchedOrdTaskField done = task(service, mainID);
    EXPECT_EQ(done.TriggerState, '3');
    // 100 + 200 + 300 must give 600, however many trades the fills were split into.
    int traded = 0;
    for (const SchedOrdTradeField *t : service->trades())
        traded += t->TradeVolume;
    EXPECT_EQ(traded, 600);
    EXPECT_FALSE(panel->detectStgyRunning());
    EXPECT_TRUE(panel->judgeCanClose());

    // What the monitor shows: the main row complete, every sub-task filled,
    // the service's order and trade tables, the log.
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto &rows = monitor->mainTaskTable()->cachedTasks();
        return rows.size() == 1 && rows.front()->TriggerState == '3';
    }));
    SchedOrdTaskTable *mainTable = monitor->mainTaskTable()->table();
    // The column is looked up by its heading, so moving columns does not break the test. If the
    // heading is gone, the -1 is caught before it is used as an index.
    int triggerCol = -1;
    for (int c = 0; c < mainTable->proxy->columnCount(); ++c)
        if (mainTable->proxy->headerData(c, Qt::Horizontal).toString() == QStringLiteral("触发状态"))
            triggerCol = c;
    ASSERT_GE(triggerCol, 0);
    ASSERT_EQ(mainTable->proxy->rowCount(), 1) << mainTable->model->rowCount() << " col " << triggerCol;
    // Read through the proxy, so this checks the text a user sees, with triggered and total
    // sub-tasks in the brackets.
    EXPECT_EQ(mainTable->proxy->index(0, triggerCol).data().toString(), QStringLiteral("全部触发(3/3)"));
    ASSERT_TRUE(lantest::waitFor([&] {
        for (const SchedOrdSubTaskField *s : monitor->subTaskTable()->cachedSubTasks())
            if (s->SubTriggerState != '6')
                return false;
        return true;
    }));
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->getModelOrder()->rowCount() == 3 && service->getModelTrade()->rowCount() >= 3;
    }));
    EXPECT_FALSE(service->logLines().isEmpty());
}

// Each refusal is provoked with just one wrong input, the rest being valid, so the message can be
// tied to its cause. The same ticket then schedules a good order, which is paused, restarted and
// sent.
TEST_F(TimedSim, TheTicketSchedulesAnOrderThatIsSentAtItsTime)
{
    ScheduledOrderWid *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ISubModuleWidSingleOrderInsert *ticket = panel->ticket();
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(panel->tabs()->count(), 1);
    // The ticket's direction 1 arrives in the sub-task as Direction '0', as checked below; the two
    // codings are not the same.
    ticket->setDirection(1);
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    // The ticket must have taken over the security before a volume or time is entered for it.
    ASSERT_TRUE(lantest::waitFor([&] { return ticket->getSingleOrderParam()->SecurityID == QLatin1String("600036"); }));
    auto *volume = ticket->findChild<PriceBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal"));
    auto *time = ticket->findChild<QTimeEdit *>(QStringLiteral("timeEdit_singleOI_ScheduledTime"));
    // findChild returns null when an object name no longer matches, so a renamed control stops the
    // test here instead of crashing it.
    ASSERT_TRUE(volume && time);
    ServiceScheduledOrder *service = panel->service();

    // A volume the exchange takes in no order: refused, nothing made.
    volume->setValue(5);
    // Fifteen seconds ahead of the clock and therefore valid, which leaves the volume of 5 as the
    // only reason to refuse.
    time->setTime(QTime(10, 0, 15));
    seam.infos.clear();
    panel->slot_SingleOrderInsertBtnClicked();
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("委托数量5小于最小单笔数量100，请重新输入。"));
    EXPECT_TRUE(service->getVecMainTask().empty());
    volume->setValue(100);

    // The ticket's default time has passed: refused, nothing made.
    time->setTime(QTime(9, 30, 0));
    seam.infos.clear();
    panel->slot_SingleOrderInsertBtnClicked();
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("设定时间（09:30:00）不能早于当前时间（10:00:00），请重新输入。\n\n"
                                                    "注：可在设置中修改对应配置项。"));
    EXPECT_TRUE(service->getVecMainTask().empty());

    time->setTime(QTime(10, 0, 15));
    panel->slot_SingleOrderInsertBtnClicked();
    // A copy taken now. The reference t below points into it and keeps showing the first state, so
    // the later pause and start are read through task().
    const std::vector<SchedOrdTaskField> tasks = service->getVecMainTask();
    ASSERT_EQ(tasks.size(), 1u);
    const SchedOrdTaskField &t = tasks.front();
    EXPECT_EQ(t.MainTaskState, '2');
    EXPECT_EQ(Util::Str2QStr(t.TaskName).left(7), QStringLiteral("600036_"));
    ASSERT_EQ(t.SubTasks.size(), 1u);
    EXPECT_EQ(t.SubTasks[0].SecurityKey, "600036_1");
    EXPECT_EQ(t.SubTasks[0].Direction, '0');
    EXPECT_EQ(t.SubTasks[0].TargetVolume, 100);
    EXPECT_EQ(t.SubTasks[0].SetTime, timedtest::ticksAt(QTime(10, 0, 15)));
    EXPECT_TRUE(panel->detectStgyRunning());
    // A running task is not listed here, but the same task is once it has been paused.
    EXPECT_TRUE(service->unrestoredTasks().isEmpty());

    // Paused, it holds up nothing, but quitting names it: tasks live only in
    // memory. Started again, it waits for its time.
    ASSERT_TRUE(service->PauseMainTasks({t.MainTaskID}));
    // In MainTaskState '3' means paused. TriggerState uses the same character for a task whose
    // sub-tasks have all triggered, so the two fields must not be mixed up.
    ASSERT_TRUE(lantest::waitFor([&] { return task(service, t.MainTaskID).MainTaskState == '3'; }));
    EXPECT_FALSE(panel->detectStgyRunning());
    EXPECT_EQ(service->unrestoredTasks(),
              QStringList{QStringLiteral("#%1 %2(暂停)").arg(t.MainTaskID).arg(Util::Str2QStr(t.TaskName))});
    ASSERT_TRUE(service->StartMainTasks({t.MainTaskID}));
    ASSERT_TRUE(lantest::waitFor([&] { return task(service, t.MainTaskID).MainTaskState == '2'; }));
    EXPECT_TRUE(panel->detectStgyRunning());

    clock.set(QTime(10, 0, 15));
    ASSERT_TRUE(lantest::waitFor([&] { return service->orders().size() == 1; }, kTimeoutMs));
    EXPECT_EQ(service->orders().front()->SendState, 'A');
    EXPECT_EQ(service->orders().front()->Volume, 100);
}

// Guards against a leftover pick: once another code is typed over it, the earlier security must be
// neither shown nor ordered.
TEST_F(TimedSim, ACodeOfNoSecurityTypedOverTheTicketSchedulesNothing)
{
    ScheduledOrderWid *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ISubModuleWidSingleOrderInsert *ticket = panel->ticket();
    ASSERT_NE(ticket, nullptr);
    auto *code = ticket->findChild<MyCompleterEdit *>(QStringLiteral("myCompleterEdit"));
    auto *name = ticket->findChild<QLabel *>(QStringLiteral("label_singleOI_SecurityName"));
    auto *volume = ticket->findChild<PriceBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal"));
    auto *time = ticket->findChild<QTimeEdit *>(QStringLiteral("timeEdit_singleOI_ScheduledTime"));
    auto *order = ticket->findChild<QPushButton *>(QStringLiteral("pushButton_singleOI_bottom_Insert"));
    ASSERT_TRUE(code && name && volume && time && order);
    ServiceScheduledOrder *service = panel->service();

    // 600036 picked, then 999999 typed over it.
    QTest::keyClicks(code, QStringLiteral("600036"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_FALSE(name->text().isEmpty());
    volume->setValue(100);
    time->setTime(QTime(10, 0, 15));
    // With the old text selected, typing replaces it; otherwise the digits would be added to
    // 600036.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("999999"));
    EXPECT_FALSE(code->isListDisplayed());
    EXPECT_TRUE(name->text().isEmpty());

    seam.infos.clear();
    order->click();
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("无效的证券代码，请重新输入"));
    EXPECT_TRUE(service->getVecMainTask().empty());
    // The clock is moved to the time entered, so a task made in spite of the message would have to
    // send its order now.
    clock.set(QTime(10, 0, 15));
    lantest::waitFor([] { return false; }, 600);
    EXPECT_TRUE(service->orders().isEmpty());

    // Picked again, the same button schedules the security shown.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("600036"));
    QTest::keyClick(code, Qt::Key_Return);
    volume->setValue(100);
    // The clock already stands at 10:00:15, so the earlier time would no longer lie ahead; a later
    // one is needed.
    time->setTime(QTime(10, 0, 30));
    order->click();
    const std::vector<SchedOrdTaskField> tasks = service->getVecMainTask();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front().SubTasks.at(0).SecurityKey, "600036_1");
}

// Covers three moments for the modify dialog: after firing, before firing, and a firing while the
// dialog is open.
TEST_F(TimedSim, ASubTaskIsModifiedBeforeItFiresAndRefusedAfter)
{
    ScheduledOrderWid *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ServiceScheduledOrder *service = panel->service();
    SchedOrd_TableSubTaskWid *subTable = panel->monitor()->subTaskTable();
    // The rows lie almost half an hour apart, so moving the clock to 10:00:05 fires the first and
    // leaves the second waiting.
    panel->monitor()->mainTaskTable()->importFile(writeCsv(
        QStringLiteral("two.csv"), QStringLiteral("SCHED,SH600036,0,10:00:05,,1,0,0,0,100,0,0\n"
                                                  "SCHED,SH600036,0,10:30:00,,1,0,0,0,100,0,0\n")));
    const int mainID = service->getVecMainTask().front().MainTaskID;
    clock.set(QTime(10, 0, 5));
    // State '1' is a sub-task still waiting for its time. Any other value proves that it fired,
    // whatever has become of its order since.
    ASSERT_TRUE(lantest::waitFor([&] { return task(service, mainID).SubTasks.at(0).SubTriggerState != '1'; },
                                 kTimeoutMs));
    // The button works on the table's rows, so the table must have caught up with the engine
    // before it is clicked.
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto &rows = subTable->cachedSubTasks();
        return rows.size() == 2 && rows.at(0)->SubTriggerState != '1';
    }));

    // The row button of a sub-task, found by its key.
    SchedOrdTaskTable *t = subTable->table();
    // Rows are matched by key, so sorting does not matter: sub-task 2 of main task 1 has the key
    // 1_2. If no row matches nothing happens, so callers must check for a dialog or a message.
    auto clickModify = [&](int subID) {
        for (int r = 0; r < t->proxy->rowCount(); ++r)
            if (t->keyOfRow(r).toString() == QStringLiteral("%1_%2").arg(mainID).arg(subID))
                subTable->slotSubTaskBtnClicked(t->proxy->index(r, 1), TableBtnType::Modify);
    };
    const int firedID = task(service, mainID).SubTasks.at(0).SubTaskID;
    const int laterID = task(service, mainID).SubTasks.at(1).SubTaskID;

    // Fired: refused before any dialog.
    bool dialogRan = false;
    // The runner stands in for showing the dialog and receives it ready built. It captures locals
    // by reference and is replaced before each new scenario.
    subTable->setDialogRunner([&](FramelessFloatDlg *) { dialogRan = true; });
    seam.infos.clear();
    clickModify(firedID);
    EXPECT_FALSE(dialogRan);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("该子任务已触发过，无法修改参数"));

    // Not fired: a time already past is refused by the dialog itself, then
    // a new quantity and time are taken.
    seam.infos.clear();
    // An ASSERT that fails in this lambda leaves only the lambda, not the test. The checks after
    // clickModify then show that the change was not made.
    subTable->setDialogRunner([&](FramelessFloatDlg *dlg) {
        dialogRan = true;
        QWidget *content = dlg->getSubWid();
        ASSERT_NE(content, nullptr);
        auto *volume = content->findChild<PriceBox *>(QStringLiteral("spinBox_SO_MST_VolumeOriginal"));
        auto *time = content->findChild<QTimeEdit *>(QStringLiteral("timeEdit_SO_MST_ScheduledTime"));
        auto *ok = content->findChild<QPushButton *>(QStringLiteral("pushButton_SO_MST_bottom_OK"));
        ASSERT_TRUE(volume && time && ok);
        EXPECT_EQ(volume->value(), 100);
        EXPECT_EQ(time->time(), QTime(10, 30, 0));
        time->setTime(QTime(9, 59, 0));
        ok->click();
        // The refused click leaves the dialog usable, so the same one takes the corrected values.
        // The count is still 1 after the second click, which shows that it raised no message.
        EXPECT_EQ(seam.infos.size(), 1);
        volume->setValue(300);
        time->setTime(QTime(10, 40, 0));
        ok->click();
    });
    clickModify(laterID);
    EXPECT_TRUE(dialogRan);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos.at(0).text.startsWith(QStringLiteral("设定时间（09:59:00）不能早于当前时间（10:00:05）")));
    const SchedOrdSubTaskField later = task(service, mainID).SubTasks.at(1);
    EXPECT_EQ(later.TargetVolume, 300);
    EXPECT_EQ(later.SetTime, timedtest::ticksAt(QTime(10, 40, 0)));
    EXPECT_EQ(later.SubTriggerState, '1');

    // A sub-task that fires while its dialog is open is not armed again.
    const int before = service->orders().size();
    // The sub-task is still waiting when the dialog opens, so the first check lets it through. It
    // fires at 10:40 with the dialog open, and the state must be checked again on OK.
    subTable->setDialogRunner([&](FramelessFloatDlg *dlg) {
        clock.set(QTime(10, 40, 0));
        ASSERT_TRUE(lantest::waitFor([&] { return task(service, mainID).SubTasks.at(1).SubTriggerState != '1'; },
                                     kTimeoutMs));
        auto *time = dlg->getSubWid()->findChild<QTimeEdit *>(QStringLiteral("timeEdit_SO_MST_ScheduledTime"));
        // 10:50 is later than the clock, so the time itself is acceptable and only the firing can
        // cause the refusal.
        time->setTime(QTime(10, 50, 0));
        dlg->getSubWid()->findChild<QPushButton *>(QStringLiteral("pushButton_SO_MST_bottom_OK"))->click();
    });
    seam.infos.clear();
    clickModify(laterID);
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("该子任务已触发过，无法修改参数"));
    lantest::waitFor([] { return false; }, 600);
    // The one extra order comes from the firing at 10:40; a second would mean the sub-task had
    // been armed again.
    EXPECT_EQ(service->orders().size(), before + 1);
    EXPECT_NE(task(service, mainID).SubTasks.at(1).SetTime, timedtest::ticksAt(QTime(10, 50, 0)));
}

TEST_F(TimedSim, TheFlowRateControlSpacesOrdersAndSwitchingItOffSendsWhatWaits)
{
    WindowManager *w = env.wm;
    // Set before the panel is opened. With FromCounter off, the custom value of 5 is the limit
    // that flowLimit() reports below.
    w->SchedOrd_FlowRateControlMode_Enable = true;
    w->SchedOrd_FlowRateControl_Param_FromCounter = false;
    w->SchedOrd_FlowRateControl_Param_CustomValue = 5;
    w->SchedOrd_isAutoStart_import = true;
    ScheduledOrderWid *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ServiceScheduledOrder *service = panel->service();
    // A second main-task table on the panel's own service. As a local it is gone before TearDown
    // deletes that service.
    SchedOrd_TableMainTaskWid table(ud->getUserDataID(), service, nullptr);
    QString lines;
    // Twelve identical rows make twelve sub-tasks due at the same moment. With a limit of 5 they
    // go out as 5, then 5, with 2 left for the last step.
    for (int i = 0; i < 12; ++i)
        lines += QStringLiteral("SCHED,SH600036,0,10:00:10,,1,0,0,0,100,0,0\n");
    table.importFile(writeCsv(QStringLiteral("burst.csv"), lines));
    ASSERT_EQ(service->getVecMainTask().size(), 1u);
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600036_1")); },
                                 kTimeoutMs));

    clock.set(QTime(10, 0, 10));
    ASSERT_TRUE(lantest::waitFor([&] { return service->orders().size() == 5; }, kTimeoutMs));
    EXPECT_EQ(service->flowLimit(), 5);
    // Within the window nothing more goes out.
    lantest::waitFor([] { return false; }, 800);
    EXPECT_EQ(service->orders().size(), 5);
    // 12 due less 5 sent leaves 7 waiting.
    EXPECT_EQ(service->waitingCount(), 7);

    // The window includes its end: exactly 1000 ms after the first batch nothing may go out, while
    // one millisecond more releases the next five.
    clock.advanceMs(1000);
    lantest::waitFor([] { return false; }, 600);
    EXPECT_EQ(service->orders().size(), 5);
    clock.advanceMs(1);
    ASSERT_TRUE(lantest::waitFor([&] { return service->orders().size() == 10; }, kTimeoutMs));
    // Once 10 is reached, this pause shows that the second batch also stops at the limit and
    // leaves 12 - 10 = 2 waiting.
    lantest::waitFor([] { return false; }, 600);
    EXPECT_EQ(service->orders().size(), 10);
    EXPECT_EQ(service->waitingCount(), 2);

    // Off with two waiting: they are sent, not dropped.
    w->SchedOrd_FlowRateControlMode_Enable = false;
    // The clock is not moved here, so the last two orders go out because of the switch alone and
    // not because a new window opened.
    ASSERT_TRUE(lantest::waitFor([&] { return service->orders().size() == 12; }, kTimeoutMs));
    EXPECT_EQ(service->waitingCount(), 0);
    for (const SchedOrdOrderField *o : service->orders())
        EXPECT_EQ(o->SendState, 'A');
    // The tasks are fetched anew on each pass, since a copy would never change. The wait ends when
    // no sub-task is left in state '1' or '3'.
    ASSERT_TRUE(lantest::waitFor([&] {
        const std::vector<SchedOrdTaskField> tasks = service->getVecMainTask();
        for (const SchedOrdSubTaskField &s : tasks.front().SubTasks)
            if (s.SubTriggerState == '3' || s.SubTriggerState == '1')
                return false;
        return true;
    }, kTimeoutMs));
}

} // namespace
