// End to end in a stock main window on the simulated broker: the trigger
// panel opens from the menu through the shell, its parameter dialog sets a
// sealed-volume condition, the ticket arms a task to sell 1000 of a security
// sealed at its upper limit, and when the seal shrinks below the threshold
// the task fires, its order fills, and the monitor shows the order, the
// trade and the task's states.
#include "SimLogin.h"
#include "mainwindow_fixture.h"

#include "account/UserDataManager.h"
#include "strategy/MDTriggerConditionManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/HandOff.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/SubwinType.h"

#include "KplSimControl.h"
#include "table/PriceBox.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

constexpr int kTimeoutMs = 60000;

class TrigOrdWindowSim : public lantest::MainWindowTest
{
protected:
    // The program folder the desks and engines are installed in.
    QString folder;
    virtual QString programFolder() const { return tmp.path(); }
    QString at(const QString &rel) const { return folder + QLatin1Char('/') + rel; }

    // The trigger desk, the desks it embeds and its engines.
    virtual void install()
    {
        for (auto [sub, file] : {std::pair{"data/api/multialgo", LAN_HUB_ENGINE_FILE},
                                 std::pair{"data/api/basicsplit", LAN_SLICE_ENGINE_FILE}}) {
            ASSERT_TRUE(QDir().mkpath(at(QLatin1String(sub))));
            ASSERT_TRUE(QFile::copy(QLatin1String(file), at(QLatin1String(sub)) + QLatin1Char('/')
                                                             + QFileInfo(QLatin1String(file)).fileName()));
        }
        QDir().mkpath(at(QStringLiteral("data/submodule")));
        for (const char *desk :
             {"libTripDesk.so", "libTicketDesk.so", "libWorkingDesk.so", "libFillsDesk.so", "libHoldingsDesk.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + QLatin1String(desk),
                                    at(QStringLiteral("data/submodule/")) + QLatin1String(desk)))
                << desk;
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder = programFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        WindowManager::setProgramDirectory(folder);
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return static_cast<UserData *>(new KplStockUserData()); });
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
        install();
    }

    UserData *logIn()
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        UserData *ud = UserDataManager::instance()->getUserData(id);
        lantest::SimLogin login;
        login.user = QStringLiteral("100001");
        login.password = QStringLiteral("111111");
        login.trader.Address = QStringLiteral("tcp://127.0.0.1:17001");
        login.trader.NodeID = QStringLiteral("1001");
        login.trader.AddressAccount = 2;
        login.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
        login.timeoutMs = kTimeoutMs;
        bool securities = false;
        QObject context;
        QObject::connect(ud, &UserData::signal_UpdateAllSecurity, &context, [&] { securities = true; });
        const QString failure = lantest::logInOnSimulatedBroker(ud, login);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(lantest::waitFor([&] { return securities && ud->getIsAllSecInfoQryFinishedOnce(); }, kTimeoutMs));
        return ud;
    }

    // The text of a column, by its caption, in the row of a view's model.
    static QString cell(QAbstractItemModel *m, int row, const QString &caption)
    {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == caption)
                return m->index(row, c).data().toString();
        return QString();
    }

    // The rows of the table on a monitor tab.
    static int rowsOnTab(QTabWidget *tabs, const QString &title)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title) {
                const QList<QTableView *> views = tabs->widget(i)->findChildren<QTableView *>();
                int rows = 0;
                for (QTableView *v : views)
                    if (v->model())
                        rows = std::max(rows, v->model()->rowCount());
                return rows;
            }
        return -1;
    }

    template <class T>
    static T *named(QObject *parent, const char *name)
    {
        T *w = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The account's main window.
    Lanterm *openWindow(UserData *ud)
    {
        wm->initMainWindow(ApiType_Stock, ud->getUserDataID(), true);
        Lanterm *window = wm->mainWindows.all().last();
        EXPECT_NE(window->getLayout(), nullptr);
        return window;
    }

    // Opens the trigger panel from the menu, arms a task in it and lets the
    // shrinking seal fire it; its order fills.
    void armedTaskFiresAndFills(Lanterm *window, UserData *ud);
};

void TrigOrdWindowSim::armedTaskFiresAndFills(Lanterm *window, UserData *ud)
{
    QAction *open = menuAction(window, {QStringLiteral("交易"), QStringLiteral("条件交易"), QStringLiteral("条件触发单")});
    ASSERT_NE(open, nullptr);
    open->trigger();
    ASSERT_EQ(window->getLayout()->subWins(int(Subwin_Type::TriggerOrder)).size(), 1);
    QWidget *panel = window->findChild<QWidget *>(QStringLiteral("TriggerOrderWid"));
    ASSERT_NE(panel, nullptr);
    QTableView *tasks = nullptr;
    ASSERT_TRUE(lantest::waitFor([&] {
        tasks = panel->findChild<QTableView *>(QStringLiteral("tableview_TO_monitorTask"));
        return tasks && panel->findChild<ISubModuleWidSingleOrderInsert *>();
    }, kTimeoutMs));
    EXPECT_EQ(ud->GetServiceStgy(7) != nullptr, true) << "the panel registered the account's service";

    // The dialog: watch at once, fire below 5000 lots of sealed volume.
    bool answered = false;
    QTimer::singleShot(0, window, [&] {
        auto *dlg = qobject_cast<FramelessFloatDlg *>(QApplication::activeModalWidget());
        if (!dlg)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<FramelessFloatDlg *>(w); d && d->isVisible())
                    dlg = d;
        ASSERT_NE(dlg, nullptr);
        named<QCheckBox>(dlg, "checkBox_TOparam_ULVD_AutoStartStop_OnOff")->setChecked(false);
        auto *kind = named<QComboBox>(dlg, "comboBox_TOparam_ULVD_dec_volamt");
        kind->setCurrentIndex(0);
        named<PriceBox>(dlg, "spinBox_TOparam_ULVD_dec_volume")->setValue(5000);
        answered = true;
        named<QPushButton>(dlg, "pushButton_TOparam_ok")->click();
        if (dlg->isVisible())
            dlg->reject();
    });
    named<QPushButton>(panel, "pushButton_trigord_param_setting")->click();
    ASSERT_TRUE(answered);
    const QString summary = named<QTextBrowser>(panel, "textBrowser_trigord_param_display")->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("任务启动后立即监控"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("当封单数量减少至低于5000手"))) << summary.toStdString();

    // The ticket: sell 1000 of 600000.
    auto *ticket = panel->findChild<ISubModuleWidSingleOrderInsert *>();
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    auto *volume = named<PriceBox>(ticket, "spinBox_singleOI_VolumeOriginal");
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto p = ticket->getSingleOrderParam();
        return p && p->SecurityID == QStringLiteral("600000");
    }, kTimeoutMs));
    volume->setValue(1000);
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 900000));
    named<QPushButton>(ticket, "pushButton_singleOI_bottom_Insert")->click();
    QAbstractItemModel *model = tasks->model();
    ASSERT_TRUE(lantest::waitFor([&] { return model->rowCount() == 1; }, kTimeoutMs))
        << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
    EXPECT_EQ(cell(model, 0, QStringLiteral("买卖方向")).contains(QStringLiteral("卖")), true);
    ASSERT_TRUE(lantest::waitFor([&] { return cell(model, 0, QStringLiteral("触发状态")) == QStringLiteral("监控中"); },
                                 kTimeoutMs));
    EXPECT_FALSE(window->getLayout()->subWins(int(Subwin_Type::TriggerOrder)).isEmpty());

    // Above the threshold nothing fires; below it the task fires and fills.
    // The trigger conditions live on their own thread: a call queued there
    // after a request or a quote runs once that has been handled.
    const auto conditionsCaughtUp = [ud] {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        queueCall(ud->getMDTrigCondManager(), [ran] { *ran = true; });
        return lantest::waitFor([ran] { return ran->load(); }, kTimeoutMs);
    };
    const auto sealedIs = [ud](int64_t volume) {
        return lantest::waitFor([&] {
            const auto *q = ud->vGetLev1MarketDataMap().value(QStringLiteral("600000_1"), nullptr);
            return q && q->BidVolume1 == volume;
        }, kTimeoutMs);
    };
    ASSERT_TRUE(conditionsCaughtUp());
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 700000));
    ASSERT_TRUE(sealedIs(700000));
    ASSERT_TRUE(conditionsCaughtUp());
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(model, 0, QStringLiteral("触发状态")), QStringLiteral("监控中"));
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 400000));
    ASSERT_TRUE(lantest::waitFor([&] { return cell(model, 0, QStringLiteral("触发状态")) == QStringLiteral("已触发"); },
                                 kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor(
        [&] { return cell(model, 0, QStringLiteral("执行状态")) == QStringLiteral("全部完成"); }, kTimeoutMs));
    EXPECT_EQ(cell(model, 0, QStringLiteral("成交/目标数量")), QStringLiteral("1000/1000"));

    auto *tabs = named<QTabWidget>(panel, "tabWidget_trigord_monitor_tables");
    ASSERT_TRUE(lantest::waitFor([&] {
        return rowsOnTab(tabs, QStringLiteral("任务委托")) >= 1 && rowsOnTab(tabs, QStringLiteral("任务成交")) >= 1;
    }, kTimeoutMs)) << rowsOnTab(tabs, QStringLiteral("任务委托")) << " " << rowsOnTab(tabs, QStringLiteral("任务成交"));
}

TEST_F(TrigOrdWindowSim, ATaskArmedInThePanelFiresOnTheShrinkingSealAndFills)
{
    UserData *ud = logIn();
    ASSERT_FALSE(HasFailure());
    Lanterm *window = openWindow(ud);
    ASSERT_NE(window->getLayout(), nullptr);
    armedTaskFiresAndFills(window, ud);
}

// The whole program folder copied under a path with a space and Chinese
// characters: from there every desk loads its engines, every log is written
// into the copy's logs/ (and nowhere else), and a trigger order trades.
class CopiedProgramFolder : public TrigOrdWindowSim
{
protected:
    QString programFolder() const override { return tmp.path() + QStringLiteral("/岚鸥 终端 副本/bin"); }
    void install() override
    {
        const QString failure = lantest::installProgramLibraries(folder);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // Whether this process maps the library from the copy's file.
    bool mappedFromCopy(const QString &rel) const
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(at(rel)) + '\n');
    }
};

TEST_F(CopiedProgramFolder, EveryEngineLoadsEveryLogIsWrittenThereAndATriggerOrderTrades)
{
    wm->initSpdLogGeneral();
    UserData *ud = logIn();
    ASSERT_FALSE(HasFailure());
    Lanterm *window = openWindow(ud);
    ASSERT_NE(window->getLayout(), nullptr);
    for (Subwin_Type kind : {Subwin_Type::Strategy, Subwin_Type::Iceberg, Subwin_Type::GridOrder,
                             Subwin_Type::ScheduledOrder, Subwin_Type::CompoundCondition}) {
        window->getLayout()->addSubWin(kind);
        EXPECT_EQ(window->getLayout()->subWins(kind).size(), 1) << int(kind);
    }
    armedTaskFiresAndFills(window, ud);
    ASSERT_FALSE(HasFailure());

    // The engines of the account store and of every desk, and the basic
    // split engine the trigger engine opens by the path it is given.
    for (const char *engine : {"twap/libPaceEngine.so", "pov/libQuotaEngine.so", "compcond/libComboEngine.so",
                               "iceberg/libVeilEngine.so", "gridord/libLatticeEngine.so",
                               "schedord/libClockEngine.so", "multialgo/libHubEngine.so",
                               "basicsplit/libSliceEngine.so"})
        EXPECT_TRUE(mappedFromCopy(QStringLiteral("data/api/") + QLatin1String(engine))) << engine;
    for (const char *desk : {"libAlgoDesk.so", "libReserveDesk.so", "libLadderDesk.so", "libTimedDesk.so",
                             "libRulesDesk.so", "libTripDesk.so", "libTicketDesk.so"})
        EXPECT_TRUE(mappedFromCopy(QStringLiteral("data/submodule/") + QLatin1String(desk))) << desk;

    // Every log channel has its file in the copy's logs/; the trigger's
    // log tells what the task did.
    for (const char *channel : {"", "TWAP", "POV", "CompCond", "GridOrd", "SchedOrd", "Iceberg", "TrigOrd"}) {
        const QString name = QLatin1String(channel);
        const QString dir = at(QStringLiteral("logs/") + name);
        const QStringList files =
            QDir(dir).entryList({(name.isEmpty() ? QStringLiteral("Detail") : name) + QStringLiteral("_*.log")},
                                QDir::Files);
        ASSERT_EQ(files.size(), 1) << channel;
        if (name == QLatin1String("TrigOrd")) {
            EXPECT_FALSE(lantest::decodedLogLines(dir + QLatin1Char('/') + files.first()).isEmpty());
        }
    }
    const QStringList general = lantest::decodedLogLines(lantest::generalLogPath(folder));
    EXPECT_FALSE(general.isEmpty());
    for (const QString &line : general)
        EXPECT_FALSE(line.contains(QStringLiteral("无法加载")) || line.contains(QStringLiteral("加载失败")))
            << line.toStdString();
    // Nothing was made beside the copy (a folder of the path in another
    // encoding would be).
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList(QStringLiteral("岚鸥 终端 副本")));
}

} // namespace
