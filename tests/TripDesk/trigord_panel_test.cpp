// The trigger-order panel on a test store with the built engines: the
// service it creates or reuses, the insert checks with a stand-in ticket,
// the parameters it adopts, the summary and the closing check.

#include "trigord_fixture.h"

#include "algo_ticket.h"

#include "TrigOrd_TaskMonitorWid.h"
#include "TrigOrd_TableTaskWid.h"
#include "TriggerOrderWid.h"

#include "shell/PositionClickedEvent.h"
#include "shell/SubwinType.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>

#include <memory>

namespace LOZ_SC_Space {

// Reaches into the panel's ticket member, which the tests could not set otherwise.
struct TriggerOrderWidTestAccess
{
    // In place of the ticket the shell could not load, wired as the build wires one.
    static void useTicket(TriggerOrderWid *panel, ISubModuleWidSingleOrderInsert *ticket)
    {
        panel->m_single = ticket;
        // The connection ends with either object, so nothing needs to be undone when the panel is
        // deleted.
        QObject::connect(ticket, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, panel,
                         &TriggerOrderWid::slot_SingleOrderInsertBtnClicked);
    }
};

} // namespace LOZ_SC_Space

using namespace trigordtest;

namespace {

// Tests the panel together with the service it makes for itself, not with the scripted one.
// Messages that would open a box are caught in seam.infos and compared there.
class TrigOrdPanel : public TrigOrdTest
{
protected:
    void SetUp() override
    {
        TrigOrdTest::SetUp();
        start(true);   // the engines in the program folder
        // start() was needed only for the engine files. The scripted service must go, because the
        // first panel has to find an account without one.
        delete service;
        service = nullptr;
    }
    void TearDown() override
    {
        // Panels are destroyed while the store and its service still exist, since they hold
        // pointers to both.
        panels.clear();
        // Objects given to deleteLater are freed only by this event type when no event loop runs,
        // so it is asked for by name before the store goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrigOrdTest::TearDown();
    }
    // A panel as the host builds it, with a stand-in ticket.
    TriggerOrderWid *open()
    {
        auto *panel = static_cast<TriggerOrderWid *>(createTriggerOrderWid(store->getUserDataID(), nullptr));
        // Takes ownership at once, so the panel is freed even when a later check fails.
        panels.emplace_back(panel);
        panel->initContent();
        // initContent() returns before the form is built, so the rest must wait for it.
        EXPECT_TRUE(lantest::waitFor([&] { return panel->isContentReady(); }));
        // The ticket is a child of the panel and is deleted with it.
        auto *ticket = new algotest::StubTicket(panel);
        ticket->param = ticket_("600000", '1', 1000);
        TriggerOrderWidTestAccess::useTicket(panel, ticket);
        tickets.push_back(ticket);
        return panel;
    }
    // A second name for the fixture's helper: in tests that have a local variable called ticket,
    // the plain name would mean that variable.
    static SingleOrderParamField ticket_(const char *code, char direction, int volume)
    {
        return TrigOrdTest::ticket(code, direction, volume);
    }
    // Null when no service is registered, so it can be used before the first panel opens.
    ServiceTriggerOrder *registered() const
    {
        return qobject_cast<ServiceTriggerOrder *>(store->GetServiceStgy(ServiceTriggerOrder::ServiceKind));
    }
    QString lastInfo() const { return seam.infos.isEmpty() ? QString() : seam.infos.last().text; }

    std::vector<std::unique_ptr<ISubModuleWid>> panels;
    // Not owned: after panels.clear() the pointers in here are stale and must not be used.
    std::vector<algotest::StubTicket *> tickets;
};

// Panels come and go while the service stays with the account. Parameters and tasks are kept in
// the service, which is why two panels agree and a third finds the old task again.
TEST_F(TrigOrdPanel, TheFirstPanelCreatesTheServiceLaterOnesReuseItAndItOutlivesThem)
{
    EXPECT_EQ(registered(), nullptr);
    TriggerOrderWid *first = open();
    ServiceTriggerOrder *s = registered();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(first->service(), s);
    // The factory chose the stock form from the account's kind.
    EXPECT_NE(dynamic_cast<TriggerOrderWidKplStock *>(first), nullptr);
    EXPECT_FALSE(first->detectStgyRunning());

    // The form after the build: only "任务执行", the switch and "设 置" hidden,
    // the monitor in place, the quote panel made on the removed tab.
    ASSERT_EQ(first->tabs()->count(), 1);
    EXPECT_EQ(first->tabs()->tabText(0), QStringLiteral("任务执行"));
    EXPECT_TRUE(first->findChild<QWidget *>(QStringLiteral("widget_trigord_singlebasket"))->isHidden());
    EXPECT_TRUE(first->findChild<QPushButton *>(QStringLiteral("pushButton_trigord_param_systemsetting"))->isHidden());
    ASSERT_NE(first->monitor(), nullptr);
    EXPECT_NE(first->marketData(), nullptr);
    EXPECT_TRUE(first->paramText()->toPlainText().startsWith(QStringLiteral("监控时段：09:30:00~14:57:00\n")))
        << first->paramText()->toPlainText().toStdString();

    // Parameters adopted in one panel are the other's.
    TriggerOrderWid *second = open();
    EXPECT_EQ(second->service(), s);
    TrigOrdConditionParamField c = window("10:00:00", "11:00:00");
    c.IsByVolume = true;
    // The first panel writes the parameters into the shared service. The second shows them once
    // its own slot runs and refreshes the text.
    first->slot_TOParamOK(0, c, MultiAlgoParamBasicSplitField());
    EXPECT_STREQ(s->currentCondition.StartTime, "10:00:00");
    second->slot_SingleOrderInsertBOIChanged(0);
    EXPECT_TRUE(second->paramText()->toPlainText().startsWith(QStringLiteral("监控时段：10:00:00~11:00:00\n")));
    // The task is created from the second panel, with the window that was set in the first.
    second->slot_SingleOrderInsertBtnClicked();
    ASSERT_EQ(s->tasks().size(), 1);
    EXPECT_STREQ(s->tasks().first()->ConditionParam.StartTime, "10:00:00");
    // The tables take up the new task through posted events, so the row count is right only after
    // these are delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(first->monitor()->taskTable()->model()->rowCount(), 1) << "both panels list the task";

    // Destroys both panels; the service and its one task must survive.
    panels.clear();
    EXPECT_EQ(registered(), s);
    EXPECT_EQ(s->tasks().size(), 1);
    EXPECT_EQ(open()->service(), s);
}

// Each case spoils one thing in an otherwise good order. Exactly one message is expected, so the
// checks must stop at the first failure and create no task.
TEST_F(TrigOrdPanel, TheInsertButtonChecksTheTicketAndTheParametersInOrder)
{
    TriggerOrderWid *panel = open();
    ServiceTriggerOrder *s = panel->service();
    algotest::StubTicket *ticket = tickets.back();
    struct Case
    {
        const char *what;
        std::function<void()> set;
        QString message;
    };
    // A copy of the good parameters, because the last two cases overwrite the current ones in the
    // service.
    const MultiAlgoParamVariant split = s->currentExecParam;
    const Case cases[] = {
        {"short code", [&] { ticket->param.SecurityID = QStringLiteral("6000"); },
         QStringLiteral("无效的证券代码(6000)，请重新输入\n")},
        {"markup in the code", [&] { ticket->param.SecurityID = QStringLiteral("<i>"); },
         QStringLiteral("无效的证券代码(<i>)，请重新输入\n")},
        {"no volume", [&] { ticket->param.Volume = 0; }, QStringLiteral("无效的委托数量(0)，请重新输入\n")},
        {"below the smallest order",
         [&] {
             // This limit stays in the store for the later cases. They order 1000, well above 100,
             // so it does not disturb them.
             store->securities[QStringLiteral("600000_1")].volumeLimit[0] = 100;
             ticket->param = ticket_("600000", '0', 50);
         },
         QStringLiteral("委托数量50小于最小单笔数量100，请重新输入\n")},
        {"TWAP parameters", [&] { s->currentExecParam = MultiAlgoParamTWAPField(); },
         QStringLiteral("无效的报单参数，请重新进行参数设置\n")},
        {"POV parameters", [&] { s->currentExecParam = MultiAlgoParamPOVField(); },
         QStringLiteral("无效的报单参数，请重新进行参数设置\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Ticket and parameters are restored before each case, so no case inherits the fault of
        // the one before.
        ticket->param = ticket_("600000", '1', 1000);
        s->currentExecParam = split;
        c.set();
        seam.infos.clear();
        // Goes the real way, from the ticket's signal to the panel's slot.
        ticket->clickOrder();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(lastInfo(), c.message);
        EXPECT_TRUE(s->tasks().isEmpty());
    }

    // The service's own check: a condition without a type.
    ticket->param = ticket_("600000", '1', 1000);
    s->currentExecParam = split;
    TrigOrdConditionParamField none = window();
    // The panel's own checks let this pass; the refusal comes from the service and reaches the
    // user as one message too.
    none.ConditionType = -1;
    panel->slot_TOParamOK(0, none, split);
    seam.infos.clear();
    ticket->clickOrder();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(s->tasks().isEmpty());

    // A good insert creates, starts and shows the task.
    panel->slot_TOParamOK(0, window(), split);
    seam.infos.clear();
    // Also proves that the refused attempts left nothing behind that blocks a good order.
    ticket->clickOrder();
    EXPECT_TRUE(seam.infos.isEmpty()) << lastInfo().toStdString();
    ASSERT_EQ(s->tasks().size(), 1);
    EXPECT_EQ(s->tasks().first()->MonitorStatus, '3') << "09:00, before its window";
    EXPECT_EQ(panel->tabs()->currentWidget()->objectName(), QStringLiteral("widget_trigord_execution"));
}

// One task is put through its status pairs by hand. The panel, the account's services and the list
// of tasks that will not return must agree for each pair.
TEST_F(TrigOrdPanel, ClosingIsRefusedWhileATaskWaitsIsMonitoredOrRuns)
{
    TriggerOrderWid *panel = open();
    ServiceTriggerOrder *s = panel->service();
    // Without tasks nothing holds the panel open.
    EXPECT_TRUE(panel->judgeCanClose());
    tickets.back()->clickOrder();
    ASSERT_EQ(s->tasks().size(), 1);
    const auto task = s->tasks().first();
    const QString refusal = QStringLiteral("有任务仍处于监控中，本窗口无法关闭。请先停止所有运行中任务");
    // The same tasks hold up the program's end and the log-out; a task not
    // started or paused is named as one that will not come back.
    const QString lost = QStringLiteral("#%1 %2").arg(task->TaskID).arg(QLatin1String(task->SecurityKey));
    // Waiting '3' and monitoring '4' block whatever the execution says; otherwise only a running
    // execution '2' does. A paused or unstarted task lets the panel close but is named as lost,
    // and a finished one ('5', '5') is not.
    const struct {
        char monitor;
        char exec;
        bool canClose;
        QString unrestored;
    } cases[] = {{'3', 0, false, QString()},
                 {'4', 0, false, QString()},
                 {'2', '2', false, QString()},
                 {'2', '3', true, lost + QStringLiteral("(暂停)")},
                 {'5', '5', true, QString()},
                 {'5', '3', true, lost + QStringLiteral("(暂停)")},
                 {'1', '1', true, lost + QStringLiteral("(未启动)")}};
    for (const auto &c : cases) {
        // The task pointer leads to the service's own record, so the change is seen at once.
        task->MonitorStatus = c.monitor;
        task->ExecStatus = c.exec;
        seam.infos.clear();
        EXPECT_EQ(panel->judgeCanClose(), c.canClose) << c.monitor << c.exec;
        // When closing is allowed no message may appear, hence the empty text.
        EXPECT_EQ(lastInfo(), c.canClose ? QString() : refusal);
        EXPECT_EQ(panel->detectStgyRunning(), !c.canClose) << c.monitor << c.exec;
        // The account's services answer also with no panel open.
        const int id = store->getUserDataID();
        EXPECT_EQ(ServiceStrategyBase::runningTaskKinds(id).contains(Subwin_Type::TriggerOrder), !c.canClose);
        EXPECT_EQ(ServiceStrategyBase::unrestoredTasksOf(id).value(Subwin_Type::TriggerOrder),
                  c.unrestored.isEmpty() ? QStringList() : QStringList{c.unrestored})
            << c.monitor << c.exec;
    }
}

// One slot does three things: it makes the parameters current, keeps them as the template and
// writes both template files.
TEST_F(TrigOrdPanel, ATemplateSavedInTheDialogBecomesCurrentAndIsWritten)
{
    TriggerOrderWid *panel = open();
    ServiceTriggerOrder *s = panel->service();
    TrigOrdConditionParamField c = window("13:00:00", "14:00:00");
    MultiAlgoParamBasicSplitField split;
    split.SplitMode = 2;
    split.SplitVolume1 = 300;
    panel->slot_TOParamTemplateSaved(c, split);
    // Current and template are separate copies, so both are compared.
    EXPECT_STREQ(s->currentCondition.StartTime, "13:00:00");
    EXPECT_STREQ(s->templateCondition.StartTime, "13:00:00");
    EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(s->templateExecParam).SplitVolume1, 300);
    EXPECT_TRUE(QFile::exists(s->conditionTemplatePath()));
    EXPECT_TRUE(QFile::exists(s->splitTemplatePath()));
    EXPECT_TRUE(panel->paramText()->toPlainText().contains(QStringLiteral("拆单类型：")));

    // Outside a main window the parameter button opens nothing.
    seam.infos.clear();
    // The panel was created without a parent, so there is no main window to host the dialog.
    panel->findChild<QPushButton *>(QStringLiteral("pushButton_trigord_param_setting"))->click();
    EXPECT_TRUE(seam.infos.isEmpty());

    // A position click in the monitor reaches the ticket.
    QCoreApplication::postEvent(panel->monitor(), new MyEventPositionClicked(QStringLiteral("600036_1")));
    // Delivers only the monitor's events, at once, so the ticket can be checked in the next line.
    QCoreApplication::sendPostedEvents(panel->monitor());
    EXPECT_EQ(tickets.back()->selectedKey, QStringLiteral("600036_1"));
}

TEST_F(TrigOrdPanel, FontsAreScaledOnceByTheFactorSetBeforeTheBuildThenByEachChange)
{
    std::unique_ptr<ISubModuleWid> owner(createTriggerOrderWid(store->getUserDataID(), nullptr));
    auto *panel = static_cast<TriggerOrderWid *>(owner.get());
    auto *title = panel->findChild<QLabel *>(QStringLiteral("label_trigord_param_title"));
    ASSERT_NE(title, nullptr);
    // Taken before the build, as the size all later factors are measured against.
    const double base = title->font().pointSizeF();
    ASSERT_GT(base, 0);
    panel->initContent();
    panel->setScaleFactor(150);
    // Replaces the stored 150. At the build only 200 counts, so the title becomes base * 2 and not
    // base * 3, as it would if both were applied.
    panel->setScaleFactor(200);
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), base) << "only stored before the build";
    ASSERT_TRUE(lantest::waitFor([&] { return panel->isContentReady(); }));
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), base * 2);
    // Factors refer to the original size and not to the last one: 100 after 200 leads back to
    // base.
    panel->setScaleFactor(100);
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), base);
}

// For an unknown account or an option account the factory returns null rather than an empty panel,
// so a caller has to check the pointer.
TEST_F(TrigOrdPanel, TheFactoryServesStockAndCreditAccountsOnly)
{
    EXPECT_EQ(createTriggerOrderWid(-5, nullptr), nullptr);
    lantest::TestUserData option(ApiType_SOption);
    UserDataManager::instance()->mpUserData.insert(option.getUserDataID(), &option);
    EXPECT_EQ(createTriggerOrderWid(option.getUserDataID(), nullptr), nullptr);
    UserDataManager::instance()->mpUserData.remove(option.getUserDataID());

    lantest::TestUserData credit(ApiType_Credit);
    UserDataManager::instance()->mpUserData.insert(credit.getUserDataID(), &credit);
    {
        // The inner block ends the panel's life before the store is taken out of the manager and
        // destroyed.
        std::unique_ptr<ISubModuleWid> panel(createTriggerOrderWid(credit.getUserDataID(), nullptr));
        EXPECT_NE(dynamic_cast<TriggerOrderWidKplCredit *>(panel.get()), nullptr);
        // Making the panel is enough to register the service; its content was never built here.
        EXPECT_NE(credit.GetServiceStgy(ServiceTriggerOrder::ServiceKind), nullptr);
    }
    // Runs the deferred deletions while the credit store, a local object, still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserDataManager::instance()->mpUserData.remove(credit.getUserDataID());
}

} // namespace
