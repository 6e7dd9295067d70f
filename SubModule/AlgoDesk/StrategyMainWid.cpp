// The panel's construction, opening, timers, account returns and closing.
#include "StrategyMainWid.h"

#include "StrategySimplifiedParamWid.h"
#include "StrategyTaskDelegate.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/Lanterm.h"
#include "shell/LogLevel.h"
#include "shell/PositionClickedEvent.h"
#include "shell/ProgramFile.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceTwapPov.h"
#include "strategy/TaskDay.h"
#include "strategy/TaskEngines.h"
#include "strategy/TaskFileFaults.h"
#include "table/MyTableView.h"
#include "table/OperationLogWid.h"
#include "table/myTableModelInstances.h"
#include "table/DeskPanelSupport.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QTextDocument>

namespace LOZ_SC_Space {

namespace {
// As the account's own task file.
constexpr qint64 kMaxSharedTaskFileBytes = 4 * 1024 * 1024;
} // namespace

// Sets up the log, the account's strategy interfaces and the two engines, in that order, then
// builds a form that is still empty of live data. Tables, timers and account signals wait for
// initContent and completeContent. An unknown account leaves userData null and apiType 0, and the
// methods below test for that null before calling into the account.
StrategyMainWid::StrategyMainWid(int udID_, int, QWidget *parent) : ISubModuleWid(parent), udID(udID_)
{
    WindowManager::instance()->initSpdLogStrategy();
    userData = UserDataManager::instance()->getUserData(udID);
    if (userData) {
        userData->vInitStrategyApis();
        apiType = userData->getApiType();
    }
    twapApi = makeTaskEngine(userData, StrategyType::TWAP);
    povApi = makeTaskEngine(userData, StrategyType::POV);
    // The tasks outlive the panel in the account's engines.
    ServiceTwapPov::ofAccount(udID);
    buildForm();
}

StrategyMainWid::~StrategyMainWid()
{
    qDebug() << "~StrategyMainWid()";
    // The worker is joined before the queues are emptied, so it cannot be using an entry that is
    // deleted here. The queues own their entries, and whatever is still queued goes with them.
    shutdownWorker();
    // Iterates over a copy, because unsubscribeSecurity removes the key from subscribedKeys.
    for (const QString &key : QSet<QString>(subscribedKeys))
        unsubscribeSecurity(key);
    qDeleteAll(orderQueue);
    orderQueue.clear();
    qDeleteAll(cancelQueue);
    cancelQueue.clear();
}

// May be called more than once: the flag lets the files be saved only the first time, so a later
// call cannot overwrite them with tasks already stopped, and a thread already joined is no longer
// joinable.
void StrategyMainWid::shutdownWorker()
{
    // Before the stop: a task the end cuts short comes back paused.
    if (!tasksSavedAtEnd) {
        tasksSavedAtEnd = true;
        saveTaskFiles();
    }
    stopAllTasks();
    {
        // stopAllTasks has set the flag already; taking the mutex before the notify keeps a worker
        // that waits under mtxWorker from slipping between its test of the flag and its sleep,
        // which would leave join waiting.
        std::lock_guard<std::mutex> lock(mtxWorker);
        stopWorker = true;
    }
    cvWorker.notify_all();
    if (worker.joinable())
        worker.join();
}

// Algorithm 1 is TWAP and 2 is POV throughout the panel. Another number, such as the 255 of the
// radio button for all types, gives null, so a caller that is handed its number must test the
// result. The engine stays with the panel's member; the pointer is only lent.
StrategyMainWid::TaskEngine *StrategyMainWid::engineOf(int algorithm) const
{
    return algorithm == 1 ? twapApi.get() : algorithm == 2 ? povApi.get() : nullptr;
}

StrategyType StrategyMainWid::toStrategyType(int algorithm)
{
    return algorithm == 1 ? StrategyType::TWAP : algorithm == 2 ? StrategyType::POV : StrategyType(0);
}

void StrategyMainWid::info(const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
}

QPushButton *StrategyMainWid::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

// ---------------------------------------------------------------- form

void StrategyMainWid::buildForm()
{
    resize(814, 551);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 5, 5);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);

    quickColumn = new QWidget(this);
    quickColumn->setObjectName(QStringLiteral("widget_strategymain_quickcreate"));
    quickColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *qc = new QVBoxLayout(quickColumn);
    qc->setSpacing(2);
    qc->setContentsMargins(0, 0, 0, 0);
    qc->addWidget(new QLabel(QStringLiteral("  创建即时任务"), quickColumn));
    // Two empty holders of fixed width; completeContent puts the order ticket and the parameter
    // form into their layouts.
    ticketPlace = new QWidget(quickColumn);
    ticketPlace->setFixedWidth(250);
    new QVBoxLayout(ticketPlace);
    ticketPlace->layout()->setContentsMargins(0, 0, 0, 0);
    paramPlace = new QWidget(quickColumn);
    paramPlace->setFixedWidth(250);
    new QVBoxLayout(paramPlace);
    paramPlace->layout()->setContentsMargins(0, 0, 0, 0);
    qc->addWidget(ticketPlace);
    qc->addWidget(paramPlace);
    qc->addStretch();
    row->addWidget(quickColumn);

    splitter = new QSplitter(Qt::Vertical, this);
    row->addWidget(splitter, 1);
    auto *upper = new QWidget(splitter);
    auto *ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 4);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    auto arrow = [&](const char *name, const char *icon, const QString &tip) {
        auto *b = new QPushButton(upper);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(19, 19);
        b->setFlat(true);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setIconSize(QSize(16, 16));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(tip);
        head->addWidget(b);
        return b;
    };
    // Both arrows are made here, and the show and hide slots keep just one of them visible.
    btnQuickHide = arrow("pushButton_strategymain_quickcreate_hide", ":/image/leftarrow.png",
                         QStringLiteral("隐藏\"快速创建\""));
    btnQuickShow = arrow("pushButton_strategymain_quickcreate_show", ":/image/rightarrow.png",
                         QStringLiteral("显示\"快速创建\""));
    head->addSpacing(10);
    typeGroup = new QButtonGroup(this);
    typeGroup->setExclusive(true);
    // The button ids are the filter's values: 1 and 2 are the algorithm numbers of engineOf, and
    // 255 is the entry for all. idClicked hands the id to the filter slot, so a new algorithm
    // needs the same number in both places.
    const QPair<QString, int> radios[] = {{QStringLiteral("全部"), 255}, {QStringLiteral("TWAP"), 1}, {QStringLiteral("POV"), 2}};
    for (const auto &r : radios) {
        auto *rb = new QRadioButton(r.first, upper);
        rb->setObjectName(QStringLiteral("radioButton_strategymain_") + r.first);
        typeGroup->addButton(rb, r.second);
        head->addWidget(rb);
    }
    typeGroup->button(255)->setChecked(true);
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("算法信息(双击查看详细信息)"), upper));
    auto *settings = new QPushButton(QStringLiteral("设 置"), upper);
    settings->setObjectName(QStringLiteral("pushButton_strategymain_systemsetting"));
    settings->setFixedSize(50, 20);
    head->addWidget(settings);
    ul->addLayout(head);

    taskArea = new QWidget(upper);
    new QVBoxLayout(taskArea);
    taskArea->layout()->setContentsMargins(0, 0, 0, 0);
    // An empty table that fills the space until completeContent hides it and adds the real one.
    placeholderTable = new QTableView(taskArea);
    taskArea->layout()->addWidget(placeholderTable);
    ul->addWidget(taskArea, 1);

    auto *tools = new QHBoxLayout;
    tools->setContentsMargins(0, 5, 0, 0);
    tools->setSpacing(6);
    auto toolButton = [&](const char *name, const QString &text, int width) {
        auto *b = new QPushButton(text, upper);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(width, 23);
        tools->addWidget(b);
        return b;
    };
    toolButton("pushButton_strategymain_checkall", QStringLiteral("全选"), 50);
    toolButton("pushButton_strategymain_checkinverse", QStringLiteral("反选"), 50);
    tools->addStretch();
    toolButton("pushButton_strategymain_start", QStringLiteral("启动"), 70);
    toolButton("pushButton_strategymain_pause", QStringLiteral("暂停"), 70);
    toolButton("pushButton_strategymain_stop", QStringLiteral("停止"), 70);
    toolButton("pushButton_strategymain_additionalOrder", QStringLiteral("一键补单"), 70);
    toolButton("pushButton_strategymain_paramSetting", QStringLiteral("参数设置"), 70);
    // The button has no menu yet; completeContent attaches the two log entries, and InstantPopup
    // then opens them on a plain click.
    logButton = new QToolButton(upper);
    logButton->setObjectName(QStringLiteral("toolButton_strategymain_openlogfile"));
    logButton->setText(QStringLiteral("查看日志"));
    logButton->setFixedSize(70, 23);
    logButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    logButton->setArrowType(Qt::DownArrow);
    logButton->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(logButton);
    ul->addLayout(tools);

    auto *lower = new QWidget(splitter);
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 2, 0, 0);
    tabs = new QTabWidget(lower);
    tabs->setTabPosition(QTabWidget::South);
    const QString names[] = {QStringLiteral("持仓明细"), QStringLiteral("算法委托"), QStringLiteral("算法成交"),
                             QStringLiteral("提示信息")};
    // Page order is relied on elsewhere: embedPanels fills pages 0 to 2 by index with positions,
    // orders and trades, and the log widget goes to page 3.
    for (int i = 0; i < 4; ++i) {
        tabPages[i] = new QWidget(tabs);
        auto *l = new QVBoxLayout(tabPages[i]);
        l->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(tabPages[i], names[i]);
    }
    ll->addWidget(tabs);
    tabs->setCurrentIndex(0);
    // The lower tables get two fifths of the height, enough for several
    // rows; neither part collapses, so the handle always moves back.
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({300, 200});

    // Ties slots to widgets by name, for example pushButton_strategymain_systemsetting to
    // on_pushButton_strategymain_systemsetting_clicked. It must come after the widgets are made
    // and named, since it looks only at children that exist at this moment.
    QMetaObject::connectSlotsByName(this);
    on_pushButton_strategymain_quickcreate_show_clicked();
}

void StrategyMainWid::on_pushButton_strategymain_quickcreate_hide_clicked()
{
    quickColumn->hide();
    btnQuickHide->hide();
    btnQuickShow->show();
}

void StrategyMainWid::on_pushButton_strategymain_quickcreate_show_clicked()
{
    quickColumn->show();
    btnQuickHide->show();
    btnQuickShow->hide();
}

// ---------------------------------------------------------------- opening

void StrategyMainWid::initContent()
{
    // The engines can already hold tasks from an earlier panel of this account. Loading then would
    // import the same lines again, so the files are read only when both engines are empty.
    if (twapApi->GetVecStrategy().empty() && povApi->GetVecStrategy().empty())
        loadTaskFiles();
    // The rest runs once control is back in the event loop. As the panel is the timer's context
    // object, a panel destroyed before then gets no call.
    QTimer::singleShot(0, this, &StrategyMainWid::completeContent);
}

void StrategyMainWid::reactivated() {}

void StrategyMainWid::setQuickCreateInputs(ISubModuleWidSingleOrderInsert *ticketWid, StrategySimplifiedParamWid *params)
{
    // Either argument may be null and then leaves its part unchanged. Inputs given before
    // completeContent runs are kept, and it creates only those still absent. The unique connection
    // stops a ticket passed in twice from calling the slot twice per click.
    if (ticketWid) {
        singleOrderInsert = ticketWid;
        connect(ticketWid, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, this,
                &StrategyMainWid::slot_SingleOrderInsertBtnClicked, Qt::UniqueConnection);
    }
    if (params)
        simplifiedParam = params;
}

void StrategyMainWid::completeContent()
{
    // Runs once per panel, however often initContent is called; a second pass would double the
    // timers, the menu and the signal connections, and each account return would be handled twice.
    if (completed)
        return;
    completed = true;
    WindowManager *wm = WindowManager::instance();
    if (wm->Strategy_SOI_isDisplay)
        on_pushButton_strategymain_quickcreate_show_clicked();
    else
        on_pushButton_strategymain_quickcreate_hide_clicked();

    if (!singleOrderInsert) {
        ISubModuleWid *w = wm->createSingleOrderInsertWid(udID, Subwin_Type::Strategy, this);
        // A widget of another class has no ticket interface and is deleted; the quick column then
        // stays without a ticket, and the later uses of singleOrderInsert test for null.
        auto *t = qobject_cast<ISubModuleWidSingleOrderInsert *>(w);
        if (!t)
            delete w;
        if (t) {
            t->setFixedWidth(250);
            ticketPlace->layout()->addWidget(t);
            setQuickCreateInputs(t, nullptr);
            const QList<int> gears{2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 15, 21};
            t->setStrategyTypeText(QStringLiteral("算法"));
            t->setBuyPriceGearList(gears);
            t->setSellPriceGearList(gears);
            t->setShowPrice(true);
            t->setShowMonitorTime(false);
            t->setShowScheduledTime(false);
            t->setShowUpperLowerLimit(false);
            t->setDirection(wm->Strategy_SOI_isDirectionBuy ? 1 : 2);
            // The setting is a percentage and the ticket takes a fraction: 25 becomes 0.25.
            // slot_SystemSettingChanged repeats the same division.
            t->setMaxVolumeRatio(wm->Strategy_SOI_MaxVolumeRatio / 100.0);
            t->initContent();
        }
    }
    if (!simplifiedParam) {
        simplifiedParam = new StrategySimplifiedParamWid(paramPlace);
        simplifiedParam->setFixedWidth(250);
        paramPlace->layout()->addWidget(simplifiedParam);
    }
    connect(typeGroup, &QButtonGroup::idClicked, this,
            &StrategyMainWid::slot_btnGroupStrategyType_idClicked);
    auto *menu = new QMenu(logButton);
    connect(menu->addAction(QStringLiteral("TWAP日志路径")), &QAction::triggered, this,
            &StrategyMainWid::slot_actionLogTWAP_triggered);
    connect(menu->addAction(QStringLiteral("POV日志路径")), &QAction::triggered, this,
            &StrategyMainWid::slot_actionLogPOV_triggered);
    logButton->setMenu(menu);

    logWid = new OperationLogWid(udID, Subwin_Type::Strategy, tabPages[3]);
    tabPages[3]->layout()->addWidget(logWid);
    tabs->setCurrentIndex(0);
    setMouseTracking(true);

    if (!taskView) {
        taskView = new MyTableView(taskArea);
        taskView->setObjectName(QStringLiteral("mytableview_StrategyTask"));
        placeholderTable->hide();
        taskArea->layout()->addWidget(taskView);
        taskDelegate = new StrategyTaskDelegate(this);
        taskView->setItemDelegate(taskDelegate);
        QHeaderView *h = taskView->horizontalHeader();
        h->setObjectName(QStringLiteral("hHeaderStrategyTask"));
        h->setDefaultAlignment(Qt::AlignCenter);
        h->setStretchLastSection(false);
        h->setMinimumSectionSize(50);
        h->setFixedHeight(25);
        h->setHighlightSections(false);
        taskView->verticalHeader()->hide();
        taskView->verticalHeader()->setDefaultSectionSize(25);
        taskView->setFocusPolicy(Qt::NoFocus);
        taskView->setSelectionBehavior(QAbstractItemView::SelectRows);
        taskView->setSelectionMode(QAbstractItemView::SingleSelection);
        taskView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        taskView->setMouseTracking(true);
        taskView->setContextMenuPolicy(Qt::CustomContextMenu);
        taskView->setSortingEnabled(false);
        // Queued, so a task slot runs after the delegate has finished with the event that raised
        // the signal and may rebuild rows without pulling them from under it.
        connect(taskDelegate, &StrategyTaskDelegate::signalStartTask, this, &StrategyMainWid::slot_StartTask,
                Qt::QueuedConnection);
        connect(taskDelegate, &StrategyTaskDelegate::signalPauseTask, this, &StrategyMainWid::slot_PauseTask,
                Qt::QueuedConnection);
        connect(taskDelegate, &StrategyTaskDelegate::signalResumeTask, this, &StrategyMainWid::slot_ResumeTask,
                Qt::QueuedConnection);
        connect(taskDelegate, &StrategyTaskDelegate::signalStopTask, this, &StrategyMainWid::slot_StopTask,
                Qt::QueuedConnection);
        connect(taskView, &QTableView::clicked, this, &StrategyMainWid::slot_tableviewTask_clicked);
        connect(taskView, &QTableView::doubleClicked, this, &StrategyMainWid::slot_tableviewTask_doubleClicked);
        connect(taskView, &MyTableView::signalMousePress, this, &StrategyMainWid::slot_tableviewTask_mousePressed);
    }
    embedPanels();

    // The columns as the user left them, kept in the kind's column file.
    taskHeader = DeskPanel::sharedTableHeader(QStringLiteral("THStrategyExecution"), userData);
    // Header layout, model and then rows: each step builds on the one before, and the refresh
    // timer below is started only once the table is filled.
    if (!taskModel)
        taskModel = new MyStrategyExecModel<TaskRow>(QStringLiteral("THStrategyExecution"), udID, this);
    initTaskTableHeader();
    reloadTaskTable();

    timerRefresh = new QTimer(this);
    timerRefresh->setInterval(1000);
    connect(timerRefresh, &QTimer::timeout, this, &StrategyMainWid::slot_timerRefresh_timeout);
    timerRefresh->start();
    timerUnsub = new QTimer(this);
    timerUnsub->setInterval(30000);
    connect(timerUnsub, &QTimer::timeout, this, &StrategyMainWid::slot_TimerUnsub_timeout);
    timerUnsub->start();

    if (userData) {
        connect(userData, &UserData::signal_StrategyPushOrder, this, &StrategyMainWid::slot_StrategyPushOrder);
        connect(userData, &UserData::signal_StrategyPushCancel, this, &StrategyMainWid::slot_StrategyPushCancel);
        connect(userData, &UserData::signal_StrategyChangeSlice, this, &StrategyMainWid::slot_StrategyChangeSlice);
        // Forced to queue, so the box opens from the panel's own event loop and not in the middle
        // of the emitting call.
        connect(userData, &UserData::signal_StrategyPopupMessageBox, this, &StrategyMainWid::slot_PopupMessageBox,
                Qt::QueuedConnection);
        connect(userData, &UserData::signal_RspOrderInsert, this, &StrategyMainWid::slot_RspOrderInsert);
        connect(userData, &UserData::signal_RtnOrder, this, &StrategyMainWid::slot_RtnOrder);
        connect(userData, &UserData::signal_RtnTrade, this, &StrategyMainWid::slot_RtnTrade);
        connect(userData, &UserData::signal_RtnLev1MarketData, this, &StrategyMainWid::slot_RtnLev1MarketData);
        connect(userData, &UserData::signal_TDdatacleared, this, &StrategyMainWid::slot_TDdatacleared);
    }
    connect(wm, &WindowManager::signal_SettingChanged_Strategy, this, &StrategyMainWid::slot_SystemSettingChanged);

    // Fonts are scaled on a later turn of the event loop. Until scaleReady is set, setScaleFactor
    // only records the percentage, so this first pass applies the latest one once and in full.
    QTimer::singleShot(0, this, [this] {
        scaleFonts(m_scaleFactor / 100.0);
        scaleReady = true;
    });
}

void StrategyMainWid::embedPanels()
{
    WindowManager *wm = WindowManager::instance();
    // The array index is the tab index. A panel the shell did not create is skipped and leaves its
    // tab empty; the others are initialised before they are added.
    ISubModuleWid *panels[3] = {wm->createPositionWid(udID, Subwin_Type::Strategy, this),
                                wm->createOrderWid(udID, Subwin_Type::Strategy, this),
                                wm->createTradeWid(udID, Subwin_Type::Strategy, this)};
    for (int i = 0; i < 3; ++i) {
        if (!panels[i])
            continue;
        panels[i]->initContent();
        panels[i]->reactivated();
        tabPages[i]->layout()->addWidget(panels[i]);
    }
}

void StrategyMainWid::scaleFonts(double ratio)
{
    DeskPanel::scaleFonts(this, ratio);
}

void StrategyMainWid::setScaleFactor(int percent)
{
    // The ratio is relative to the percentage in force, not to 100: going from 100 to 150 gives
    // 1.5, and from there to 120 gives 0.8. The test above zero keeps the division valid.
    if (scaleReady && m_scaleFactor > 0)
        scaleFonts(double(percent) / m_scaleFactor);
    m_scaleFactor = percent;
}

// ---------------------------------------------------------------- task files

bool StrategyMainWid::autoLoadTaskFile(int algorithm)
{
    // The result tells only whether there was an engine and an account to load for; lines that
    // fail are counted and logged, and the result is still true.
    TaskEngine *engine = engineOf(algorithm);
    if (!engine || !userData)
        return false;
    const StrategyType type = toStrategyType(algorithm);
    int good = 0;
    int bad = 0;
    const QDate today = LanClock::currentDate();
    // The new files of saves the end of the process cut short: the file
    // holds the last whole one.
    removeReplaceLeftovers(userData->getStgyTaskFilePath(type));
    QByteArray original;
    const QStringList lines = userData->readStgyTaskFile(type, &original);
    TaskFileFaults faults(algorithm);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Refused before the engine reads it: the engine's text ends at a
        // NUL, and a field missing shifts the ones after it.
        const QString unread = line.contains(QChar(0)) ? Util::NulLineText()
                               : i > 0                 ? taskLineColumnsFault(line, lines.at(0), algorithm)
                                                       : QString();
        if (!unread.isEmpty()) {
            ++bad;
            faults.refuse(i, unread);
            continue;
        }
        // The engine reports by raising one of the counters, so comparing before and after tells
        // what became of this line. A line that raises neither is recorded as neither taken nor
        // refused.
        const int goodBefore = good;
        const int badBefore = bad;
        std::string refusal;
        // takeTaskRunState also fills runStates for this algorithm, which loadTaskFiles passes to
        // restoreTasksOfTheDay once the tasks are in the engine.
        engine->ImportStrategyLine(i, Util::QStr2str(takeTaskRunState(line, algorithm, today, &runStates[algorithm])),
                                   &good, &bad, &refusal);
        if (bad > badBefore)
            faults.refuse(i, Util::Str2QStr(refusal), line);
        else if (good > goodBefore)
            faults.take(i, line);
    }
    // The next write holds the engine's tasks only: what it would drop is
    // kept whole beside the file first, and the user told which lines.
    userData->keepStgyTaskFileFaults(type, original, lines, faults, good);
    WindowManager::instance()->LogStgy(QStringLiteral("自动加载") + Util::ParseStrategyType(toStrategyType(algorithm))
                                           + QStringLiteral("策略文件。成功%1条，失败%2条。").arg(good).arg(bad),
                                       Util::TransStgyType2LogType(toStrategyType(algorithm)));
    if (bad > 0)
        qDebug() << "FAIL to read strategy from file";
    return true;
}

void StrategyMainWid::loadTaskFiles()
{
    for (int algorithm : {1, 2}) {
        // Order matters: the shared file's tasks are moved into the account's own file first, so
        // the load right after picks them up, and progress can be restored only for tasks the
        // engine already holds. The run states are dropped afterwards, so a later load in the same
        // panel starts without them.
        adoptSharedTaskFile(algorithm);
        autoLoadTaskFile(algorithm);
        const int restored = restoreTasksOfTheDay(userData, engineOf(algorithm), runStates.value(algorithm));
        runStates.remove(algorithm);
        if (restored > 0)
            WindowManager::instance()->LogStgy(
                QStringLiteral("%1个%2任务按当日委托恢复了执行进度").arg(restored).arg(Util::ParseStrategyType(toStrategyType(algorithm))),
                Util::TransStgyType2LogType(toStrategyType(algorithm)));
    }
}

void StrategyMainWid::adoptSharedTaskFile(int algorithm)
{
    // The kind's folder held one task file for all its accounts: each
    // account takes the tasks its orders of the day carry; the others stay
    // there for their own accounts or the settings dialog's import.
    if (!userData)
        return;
    const StrategyType type = toStrategyType(algorithm);
    const QString path = userData->getStgyTaskFilePath(type);
    if (path.isEmpty())
        return;
    // The shared file has the same name as the account's own file but lies in the kind's folder.
    const QString shared = userData->getStgyDirPath() + QLatin1Char('/') + QFileInfo(path).fileName();
    const QString name = QStringLiteral("旧的共用") + Util::ParseStrategyType(type) + QStringLiteral("任务文件");
    QByteArray bytes;
    // Any result but Read ends the move here: without the bytes there is nothing to split, and
    // loadTaskFiles goes on to the account's own file.
    if (readDeskFile(shared, kMaxSharedTaskFileBytes, name, &bytes) != DeskFileRead::Read)
        return;
    WindowManager *wm = WindowManager::instance();
    const LogType channel = Util::TransStgyType2LogType(type);
    const SharedTaskFileLines lines = splitSharedTaskFile(userData, bytes, algorithm == 1 ? 15 : 16, algorithm != 1);
    QString why;
    // An account that has its own file already leaves its lines for the import.
    const bool hasOwnFile = programPathTaken(path);
    // With 2 own and 3 other tasks, an account without a file takes its 2 and leaves 3 waiting;
    // one that has a file takes none, and all 5 wait.
    const int waiting = lines.otherTasks + (hasOwnFile ? lines.ownTasks : 0);
    if (lines.ownTasks > 0 && !hasOwnFile) {
        // The account's file is written before the shared one is touched, so a failure here leaves
        // the shared tasks in place and ends the move. If only the later rewrite or removal fails,
        // the tasks stand in both files; at the next load the account has its own file, so they
        // are not moved a second time.
        if (!writeProgramFile(path, lines.header + lines.own, &why)) {
            const QString text = QStringLiteral("%1(%2)未能移入本账号：%3").arg(name, shared, why);
            wm->LogStgy(text, channel, LogLevel::warn);
            info(text);
            return;
        }
        wm->LogStgy(QStringLiteral("%1(%2)中的%3个任务已移入本账号").arg(name, shared).arg(lines.ownTasks), channel);
        if (lines.otherTasks == 0) {
            // Left behind, its lines would wait for this account's import.
            if (!removeProgramFile(shared, &why)) {
                const QString text = QStringLiteral("%1(%2)未能删除：%3").arg(name, shared, why);
                wm->LogStgy(text, channel, LogLevel::warn);
                info(text);
            }
        } else if (!writeProgramFile(shared, lines.header + lines.rest, &why)) {
            const QString text = QStringLiteral("%1(%2)未能保存：%3").arg(name, shared, why);
            wm->LogStgy(text, channel, LogLevel::warn);
            info(text);
        }
    }
    if (waiting == 0)
        return;
    const QString text = QStringLiteral("%1(%2)中还有%3个任务未加载（本账号只移入当日委托属于本账号的任务）。\n"
                                        "该文件留待其所属账号登录时移入，也可在策略设置中手动导入。")
                             .arg(name, shared)
                             .arg(waiting);
    wm->LogStgy(text, channel, LogLevel::warn);
    info(text);
}

// ---------------------------------------------------------------- engine requests and account returns

void StrategyMainWid::slot_StrategyPushOrder(StrategyType, MYSTRATEGYBASEAPI::MyOrderInsertInfo *orderinsertinfo)
{
    // The queue takes over the pointer; entries still there at the end are deleted by the
    // destructor. The request is only stored here, under the queue's lock, so the engine that
    // emits it is not held up by the sending.
    if (!orderinsertinfo)
        return;
    std::lock_guard<std::mutex> lock(mtxOrderInsert);
    orderQueue.append(orderinsertinfo);
}

void StrategyMainWid::slot_StrategyPushCancel(StrategyType, MYSTRATEGYBASEAPI::MyOrderActionInfo *orderactioninfo)
{
    // Cancels have their own queue and lock, so adding one never waits for the mutex of the order
    // queue.
    if (!orderactioninfo)
        return;
    std::lock_guard<std::mutex> lock(mtxOrderAction);
    cancelQueue.append(orderactioninfo);
}

void StrategyMainWid::slot_StrategyChangeSlice(StrategyType stgytype, int stgyID)
{
    updateTaskRow(int(stgytype), QString::number(stgyID), -1);
}

void StrategyMainWid::slot_PopupMessageBox(QString str)
{
    // Engine texts are shown as they are, never as markup.
    info(Qt::convertFromPlainText(str, Qt::WhiteSpaceNormal));
}

void StrategyMainWid::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString, int)
{
    if (errorID == 0 || !userData)
        return;
    // The reference number alone is not enough: the key joins it with the front and session
    // identifiers. An order whose key is not in the strategy map is ignored. The map's lock is
    // released before vRspOrderInsert is called.
    const std::string key = Util::getFSOKey(userData->vGetFrontID(), userData->vGetSessionID(), orderref);
    bool known = false;
    {
        std::lock_guard<std::recursive_mutex> lock(userData->getCS_Stgy_OrderStrategyType());
        known = userData->getmpOrderStrategyType().contains(key);
    }
    if (!known)
        return;
    if (vRspOrderInsert(key, errorID, errorMsg)) {
        const QString k = QString::fromStdString(key);
        // The All set remembers which keys have been seen: the first return of an order puts its
        // key into All and New, and a second one puts it into Modified. slot_RtnOrder keeps the
        // same rule.
        if (!userData->getQSetStgyOrderAll().contains(k)) {
            userData->getQSetStgyOrderAll().insert(k);
            userData->getQSetStgyOrderNew().insert(k);
        } else {
            userData->getQSetStgyOrderModified().insert(k);
        }
    }
}

void StrategyMainWid::slot_RtnOrder(QString ordersysID)
{
    std::string key;
    // The call fills key; false or an empty key means there is no order to record in the sets.
    if (!vRtnOrder(ordersysID, key) || key.empty() || !userData)
        return;
    const QString k = QString::fromStdString(key);
    if (!userData->getQSetStgyOrderAll().contains(k)) {
        userData->getQSetStgyOrderAll().insert(k);
        userData->getQSetStgyOrderNew().insert(k);
    } else {
        userData->getQSetStgyOrderModified().insert(k);
    }
}

void StrategyMainWid::slot_RtnTrade(QString tradeKey)
{
    vRtnTrade(tradeKey);
}

void StrategyMainWid::slot_RtnLev1MarketData(QString securityKey)
{
    // Only the POV engine is fed with quotes; the TWAP engine gets none from here.
    povApi->OnRtnMarketData(Util::QStr2str(securityKey));
}

// ---------------------------------------------------------------- timers and subscriptions

void StrategyMainWid::subscribeSecurity(const QString &key)
{
    if (subscribedKeys.contains(key) || !userData)
        return;
    // The set holds one entry per security however many tasks trade it, so one request goes out;
    // the same set decides in unsubscribeSecurity whether there is something to cancel.
    subscribedKeys.insert(key);
    userData->ReqSubLev1(key);
}

void StrategyMainWid::unsubscribeSecurity(const QString &key)
{
    if (!subscribedKeys.contains(key) || !userData)
        return;
    subscribedKeys.remove(key);
    userData->ReqUnsubLev1(key);
}

void StrategyMainWid::slot_timerRefresh_timeout()
{
    // Status 1 marks a running task. With none left the worker's stop flag is set, while the rows
    // are refreshed on each tick either way.
    if (!detectStgyRunning())
        stopWorker = true;
    updateAllTaskRows();
}

void StrategyMainWid::slot_TimerUnsub_timeout()
{
    // Matches subscriptions to the tasks of status 1. With A and B subscribed and B and C running,
    // A is dropped, C is requested and B is left alone. A paused task therefore loses its quotes
    // at the next tick unless a running one shares the security.
    QSet<QString> running;
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy())
            if (t.Status == 1)
                running.insert(Util::char2QStr(t.SecurityKey));
    for (const QString &key : QSet<QString>(subscribedKeys))
        if (!running.contains(key))
            unsubscribeSecurity(key);
    for (const QString &key : running)
        subscribeSecurity(key);
}

void StrategyMainWid::slot_SystemSettingChanged()
{
    if (singleOrderInsert)
        singleOrderInsert->setMaxVolumeRatio(WindowManager::instance()->Strategy_SOI_MaxVolumeRatio / 100.0);
}

void StrategyMainWid::customEvent(QEvent *event)
{
    // The type is compared before the cast, so custom events of other kinds pass by. The event
    // carries the security key of a clicked position, which is put into the order ticket.
    if (event->type() != QEvent::Type(MyEventPositionClicked::EventType) || !singleOrderInsert)
        return;
    if (auto *e = dynamic_cast<MyEventPositionClicked *>(event))
        singleOrderInsert->setSecurityKeyText(e->securityKey);
}

void StrategyMainWid::on_pushButton_strategymain_systemsetting_clicked()
{
    if (Lanterm *main = WindowManager::instance()->getCurrentMainWindow())
        main->OpenSettingSystemPageStrategy();
}

void StrategyMainWid::slot_actionLogTWAP_triggered(bool)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/logs/TWAP")));
}

void StrategyMainWid::slot_actionLogPOV_triggered(bool)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/logs/POV")));
}

// ---------------------------------------------------------------- trading-day change

void StrategyMainWid::slot_TDdatacleared(bool isSameTradingDay)
{
    // The flag holds from here until finishTradingDayChange, so a second notice within the five
    // seconds does not schedule another reload.
    if (isSameTradingDay || dayChangePending)
        return;
    dayChangePending = true;
    endTheDaysTasks();
    // The tasks' threads end and their cancels leave before the reload; a
    // timer continuation, so nothing runs on after the panel is gone.
    QTimer::singleShot(5000, this, &StrategyMainWid::finishTradingDayChange);
}

void StrategyMainWid::finishTradingDayChange()
{
    dayChangePending = false;
    if (userData) {
        QString error;
        // The runs were the day before's: the new day starts without them.
        for (int type : {1, 2}) {
            // The files are written from the engines' tasks, so this must come before
            // DeleteAllStrategy. A failed write is logged and the change of day goes on.
            if (!userData->saveStgyTaskFile(StrategyType(type), &error, false) && !error.isEmpty())
                WindowManager::instance()->LogStgy(error, Util::TransStgyType2LogType(StrategyType(type)),
                                                   LogLevel::warn);
        }
    }
    // Emptied before the reload, because loadTaskFiles adds to what the engines hold and would
    // otherwise leave the same tasks in twice.
    twapApi->DeleteAllStrategy();
    povApi->DeleteAllStrategy();
    loadTaskFiles();
    reloadTaskTable();
}

// ---------------------------------------------------------------- closing

void StrategyMainWid::stopAllTasks()
{
    // Goes to each task whatever its status, unlike endTheDaysTasks, which passes over those at
    // status 0.
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy())
            e->StopStrategyAtExit(t.StrategyID);
    stopWorker = true;
}

void StrategyMainWid::endTheDaysTasks()
{
    // Each task that is not at status 0 is set to -2. The threads are not waited for here, which
    // is why finishTradingDayChange comes five seconds later.
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy())
            if (t.Status != 0)
                e->SetStrategyStatus(t.StrategyID, -2);
    stopWorker = true;
}

void StrategyMainWid::saveTaskFiles(bool tell)
{
    // The service returns one text per failed save, and tell decides whether the user sees them in
    // a box. An account without a service counts as having nothing to report.
    ServiceTwapPov *service = ServiceTwapPov::ofAccount(udID);
    const QStringList failed = service ? service->saveTaskFiles() : QStringList();
    if (tell && !failed.isEmpty())
        info(failed.join(QLatin1Char('\n')));
}

bool StrategyMainWid::hasNoActiveTask()
{
    // Paused tasks, -4 and -5, hold the panel as much as running ones. detectStgyRunning looks at
    // status 1 alone, so with only paused tasks both methods return false.
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy())
            if (t.Status == 1 || t.Status == -4 || t.Status == -5)
                return false;
    return true;
}

bool StrategyMainWid::detectStgyRunning()
{
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy())
            if (t.Status == 1)
                return true;
    return false;
}

bool StrategyMainWid::judgeCanClose()
{
    if (hasNoActiveTask())
        return true;
    const QString account = Util::ParseApiTypeCN(ApiType(apiType)) + QStringLiteral("账号")
                            + (userData ? userData->getLoginUserID() : QString());
    // What holds the panel: a task that trades, else the paused ones and
    // those started that wait for their window to open.
    const int64_t now = LanClock::nowTicks();
    QStringList paused;
    QStringList waiting;
    bool trading = false;
    for (TaskEngine *e : {twapApi.get(), povApi.get()})
        for (const TaskRow &t : e->GetVecStrategy()) {
            const QString name = (e == twapApi.get() ? QStringLiteral("TWAP#") : QStringLiteral("POV#"))
                                 + QString::number(t.StrategyID);
            if (t.Status == -4 || t.Status == -5) {
                paused << name;
            } else if (t.Status == 1) {
                // A started task whose first slice still lies ahead is waiting, not trading. This
                // takes the front slice as the earliest, so the slices must be in start order. A
                // task without slices counts as trading.
                const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> slices = e->GetStrategySlices(t.StrategyID);
                if (!slices.empty() && slices.front().StartTime > now)
                    waiting << name;
                else
                    trading = true;
            }
        }
    if (trading) {
        info(account + QStringLiteral("有算法仍在执行中，请先停止所有运行中任务。"));
        return false;
    }
    QStringList held;
    if (!paused.isEmpty())
        held << QStringLiteral("暂停中的任务(%1)").arg(paused.join(QStringLiteral("、")));
    if (!waiting.isEmpty())
        held << QStringLiteral("等待开始的任务(%1)").arg(waiting.join(QStringLiteral("、")));
    // With TWAP#3 paused and POV#5 waiting, the text names 暂停中的任务(TWAP#3)和等待开始的任务(POV#5).
    info(account + QStringLiteral("有") + held.join(QStringLiteral("和"))
         + QStringLiteral("，请先停止这些任务再关闭。"));
    return false;
}

} // namespace LOZ_SC_Space

namespace LOZ_SC_Space {

void StrategyMainWid::addStrategyOffset(int algorithm, int strategyID, int sliceIndex, int64_t runNumber,
                                        int64_t volume)
{
    // Algorithm numbers other than 1 and 2 are ignored. For POV the volume passes through 32 bits,
    // so it has to lie within the range of int32_t to arrive unchanged.
    if (TaskEngine *e = engineOf(algorithm))
        e->AddOffsetNumber(strategyID, sliceIndex, runNumber, algorithm == 2 ? int64_t(int32_t(volume)) : volume);
}

void StrategyMainWid::notifyStrategyOrderSent(int algorithm, int strategyID, const std::string &orderKey,
                                              int sliceIndex, int64_t runNumber)
{
    // The engine is chosen by algorithm number, and the slice index and run number tell it which
    // part of the task the order key belongs to.
    if (TaskEngine *e = engineOf(algorithm))
        e->OnOrderSent(strategyID, orderKey, sliceIndex, runNumber);
}

} // namespace LOZ_SC_Space
