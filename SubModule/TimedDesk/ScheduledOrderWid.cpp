/*
 * Hosts the scheduled order desk: an order ticket on the left and the task monitor on the right.
 * The constructor finds or creates the account's service and lays out placeholders; initContent
 * then posts the slower build to the event loop, which embeds the ticket, adds the monitor and
 * finally applies the font scale. When the ticket's button is clicked, its values are checked,
 * turned into a main task with a single sub-task and handed to the service. The service lives with
 * the account data, not with this widget, so tasks are not tied to the life of one window.
 */
#include "ScheduledOrderWid.h"

#include "SchedOrdTexts.h"
#include "SchedOrdTime.h"
#include "SchedOrd_TaskMonitorWid.h"
#include "ServiceScheduledOrderKpl.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/LogLevel.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/TaskVolume.h"
#include "table/DeskPanelSupport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

// Without account data, or for an ApiType_SOption account, m_pService stays null; the form is
// built all the same, and the other methods test the pointer before using it.
ScheduledOrderWid::ScheduledOrderWid(int udID, int, QWidget *parent) : ISubModuleWid(parent), m_udID(udID)
{
    WindowManager::instance()->initSpdLogSchedOrd();
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    if (m_pUserData && m_apiType != ApiType_SOption) {
        // Slot 4 of the account holds the scheduled order service. An existing one is kept,
        // because replacing it would lose the tasks it carries when the desk is opened again.
        if (!m_pUserData->GetServiceStgy(4)) {
            ServiceScheduledOrder *created = nullptr;
            // Both kinds are created without a parent, so closing this widget does not delete
            // them. Any other account type leaves the slot as it was.
            if (m_apiType == ApiType_Stock)
                created = new ServiceScheduledOrderKplStock(udID, nullptr);
            else if (m_apiType == ApiType_Credit)
                created = new ServiceScheduledOrderKplCredit(udID, nullptr);
            if (created)
                m_pUserData->SetServiceStgy(4, created);
        }
        // Read back from the slot so that a new and an existing service take the same path. An
        // empty slot or an object of another class gives null.
        m_pService = qobject_cast<ServiceScheduledOrder *>(m_pUserData->GetServiceStgy(4));
    }
    buildForm();
}

// The service is deliberately left alone here: it belongs to the account data.
ScheduledOrderWid::~ScheduledOrderWid()
{
    qDebug() << "~ScheduledOrderWid()";
}

// Lays out three columns: a strip of 25 pixels for the two mode buttons, 250 pixels for the
// ticket, and tabs that take the remaining width. The labels mark the places that deferredBuild
// fills or removes.
void ScheduledOrderWid::buildForm()
{
    setObjectName(QStringLiteral("ScheduledOrderWid"));
    setWindowTitle(QStringLiteral("ScheduledOrderWid"));
    resize(1039, 581);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_scheduled_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(0);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_scheduled_content"));
    outlineLayout->addWidget(content);
    auto *row = new QHBoxLayout(content);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(10, 3, 10, 3);

    m_singleBasket = new QWidget(content);
    m_singleBasket->setObjectName(QStringLiteral("widget_scheduled_singlebasket"));
    m_singleBasket->setFixedWidth(25);
    auto *sbLayout = new QVBoxLayout(m_singleBasket);
    sbLayout->setContentsMargins(0, 0, 0, 0);
    // The line breaks set the characters one below the other, as the strip is too narrow for them
    // side by side.
    for (const auto &b : {std::make_pair("pushButton_scheduled_single", "个\n\n股"),
                          std::make_pair("pushButton_scheduled_basket", "篮\n\n子")}) {
        auto *button = new QPushButton(tr(b.second), m_singleBasket);
        button->setObjectName(QLatin1String(b.first));
        button->setCheckable(true);
        button->setFixedHeight(100);
        sbLayout->addWidget(button);
    }
    sbLayout->addStretch();
    row->addWidget(m_singleBasket);

    m_inputRegion = new QWidget(content);
    m_inputRegion->setObjectName(QStringLiteral("widget_scheduled_inputregion"));
    m_inputRegion->setFixedWidth(250);
    auto *inputLayout = new QVBoxLayout(m_inputRegion);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(m_inputRegion);
    stack->setObjectName(QStringLiteral("stackedWidget_scheduled_inputregion"));
    inputLayout->addWidget(stack);
    auto *single = new QWidget(stack);
    single->setObjectName(QStringLiteral("page_scheduled_inputregion_single"));
    m_singleLayout = new QVBoxLayout(single);
    m_singleLayout->setObjectName(QStringLiteral("verticalLayout_scheduled_inputregion_single"));
    m_singleLayout->setSpacing(6);
    // The ticket takes the region's whole width, as in the other desks: its
    // code row needs it for the box, a gap and the security's name.
    m_singleLayout->setContentsMargins(0, 9, 0, 9);
    m_singleBlank = new QLabel(QStringLiteral("space for single"), single);
    m_singleBlank->setObjectName(QStringLiteral("label_scheduled_inputregion_single_blank"));
    m_singleLayout->addWidget(m_singleBlank);
    auto *basket = new QWidget(stack);
    basket->setObjectName(QStringLiteral("page_scheduled_inputregion_basket"));
    auto *basketLayout = new QVBoxLayout(basket);
    m_basketBlank = new QLabel(QStringLiteral("space for basket"), basket);
    m_basketBlank->setObjectName(QStringLiteral("label_scheduled_inputregion_basket_blank"));
    basketLayout->addWidget(m_basketBlank);
    // The first page added becomes the current one, so the stack opens on the single-security
    // page.
    stack->addWidget(single);
    stack->addWidget(basket);
    row->addWidget(m_inputRegion);

    auto *right = new QWidget(content);
    right->setObjectName(QStringLiteral("widget_scheduled_right"));
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(10, 0, 0, 0);
    m_tabs = new QTabWidget(right);
    m_tabs->setObjectName(QStringLiteral("tabWidget_scheduled_setting_execution"));
    rightLayout->addWidget(m_tabs);
    auto *setting = new QWidget(m_tabs);
    setting->setObjectName(QStringLiteral("tabWidget_scheduled_setting"));
    auto *settingLayout = new QVBoxLayout(setting);
    m_settingParam = new QLabel(QStringLiteral("BLANK"), setting);
    m_settingParam->setObjectName(QStringLiteral("widget_scheduled_setting_param"));
    m_settingSecurity = new QLabel(QStringLiteral("BLANK"), setting);
    m_settingSecurity->setObjectName(QStringLiteral("widget_scheduled_setting_security"));
    settingLayout->addWidget(m_settingParam);
    settingLayout->addWidget(m_settingSecurity);
    auto *execution = new QWidget(m_tabs);
    execution->setObjectName(QStringLiteral("tabWidget_scheduled_execution"));
    m_executionLayout = new QVBoxLayout(execution);
    m_executionLayout->setObjectName(QStringLiteral("verticalLayout_schedord_execution"));
    m_executionBlank = new QLabel(QStringLiteral("BLANK"), execution);
    m_executionBlank->setObjectName(QStringLiteral("label_scheduled_execution_blank"));
    m_executionLayout->addWidget(m_executionBlank);
    m_tabs->addTab(setting, tr("条件设置"));
    m_tabs->addTab(execution, tr("任务执行"));
    // Index 1 is the execution page, the one that remains when deferredBuild takes out the setting
    // page.
    m_tabs->setCurrentIndex(1);
    row->addWidget(right);
}

// Returns quickly and leaves the heavy part to the next turn of the event loop. With this as the
// timer's context, the call is dropped if the widget is destroyed before then.
void ScheduledOrderWid::initContent()
{
    m_singleBlank->clear();
    // The casts hold because buildForm creates both of these as QLabel.
    static_cast<QLabel *>(m_settingParam)->clear();
    static_cast<QLabel *>(m_settingSecurity)->clear();
    m_executionBlank->clear();
    QTimer::singleShot(0, this, &ScheduledOrderWid::deferredBuild);
}

// Meant to run once per widget, since the tab at index 0 is removed without a test. Each
// processEvents call lets pending work through, including a close that deletes this widget, so the
// guard is checked after every one before a member is touched.
void ScheduledOrderWid::deferredBuild()
{
    QPointer<ScheduledOrderWid> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    embedTicket();
    QCoreApplication::processEvents();
    if (!self)
        return;
    // removeTab takes the setting page out of the tabs without deleting it, so the pointers to its
    // labels stay valid. The execution page moves to index 0, and with a single tab left the bar
    // hides itself.
    m_tabs->removeTab(0);
    m_tabs->tabBar()->setAutoHide(true);
    if (!m_pMonitor) {
        m_pMonitor = new SchedOrd_TaskMonitorWid(m_udID, m_pService, this);
        m_executionBlank->hide();
        m_executionLayout->addWidget(m_pMonitor);
    }
    QCoreApplication::processEvents();
    if (!self)
        return;
    // The scale waits for one more turn, after the ticket and the monitor have been created.
    QTimer::singleShot(0, this, &ScheduledOrderWid::applyScale);
}

// Puts the single-order ticket into the input region and sets it up for timed orders. The options
// are set before initContent, so the ticket builds its content with them in place.
void ScheduledOrderWid::embedTicket()
{
    m_singleBasket->hide();
    m_singleBlank->hide();
    ISubModuleWid *w = WindowManager::instance()->createSingleOrderInsertWid(m_udID, Subwin_Type::ScheduledOrder, this);
    m_pTicket = qobject_cast<ISubModuleWidSingleOrderInsert *>(w);
    // Covers both no widget and a widget of another class. Deleting null does nothing, and a wrong
    // widget must not linger as a child of this one. The region then stays without a ticket.
    if (!m_pTicket) {
        delete w;
        return;
    }
    m_singleLayout->addWidget(m_pTicket);
    m_inputRegion->setFixedWidth(250);
    connect(m_pTicket, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, this,
            &ScheduledOrderWid::slot_SingleOrderInsertBtnClicked);
    m_pTicket->setStrategyTypeText(tr("定时"));
    // The buy and sell lists differ in one entry: 13 for buying, 14 for selling. Their order is
    // not numeric, as 0 sits between 6 and 7.
    m_pTicket->setBuyPriceGearList({1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 15, 21});
    m_pTicket->setSellPriceGearList({1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 14, 15, 21});
    m_pTicket->setShowPrice(true);
    m_pTicket->setShowMonitorTime(false);
    m_pTicket->setShowScheduledTime(true);
    m_pTicket->setShowUpperLowerLimit(true);
    m_pTicket->initContent();
}

void ScheduledOrderWid::applyScale()
{
    DeskPanel::scaleFonts(this, m_scalePercent / 100.0);
    m_scaleApplied = true;
}

// Before the first applyScale the percentage is merely remembered. After it the fonts are already
// scaled, so the step is relative: going from 125 to 150 multiplies by 1.2, not 1.5. The test for
// a positive old value keeps the division from running on zero.
void ScheduledOrderWid::setScaleFactor(int percent)
{
    if (m_scaleApplied && m_scalePercent > 0)
        DeskPanel::scaleFonts(this, double(percent) / m_scalePercent);
    m_scalePercent = percent;
    m_scaleFactor = percent;
}

void ScheduledOrderWid::reactivated() {}
bool ScheduledOrderWid::needExtraWidth() { return false; }
bool ScheduledOrderWid::needExtraHeight() { return false; }
void ScheduledOrderWid::subwinStateChanged(Qt::WindowStates) {}
void ScheduledOrderWid::subwinMoved() {}
void ScheduledOrderWid::setAdditionalParam(int, double) {}

// Refuses while a task is running and tells the user why. Tasks that are not running do not hold
// the window open, nor does a missing service.
bool ScheduledOrderWid::judgeCanClose()
{
    if (m_pService && m_pService->isExistsRunningTask()) {
        WindowManager::instance()->popupMsgBoxInfo(
            tr("有定时委托任务仍处在运行中，本窗口无法关闭。请先停止所有运行中任务"), this, QString());
        return false;
    }
    return true;
}

bool ScheduledOrderWid::detectStgyRunning()
{
    // Tasks live only in memory: quitting or logging out must ask first.
    return m_pService && m_pService->detectStgyRunning();
}

// Runs the checks first, each ending with a message or a silent return, and touches the service
// only when they have passed. The sub-task is filled in before the main task, which copies its
// times and direction.
void ScheduledOrderWid::slot_SingleOrderInsertBtnClicked()
{
    qDebug() << "LOZ_SC_Space::ScheduledOrderWid::slot_SingleOrderInsertBtnClicked";
    if (!m_pTicket || !m_pService)
        return;
    WindowManager *wm = WindowManager::instance();
    const std::unique_ptr<SingleOrderParamField> p = m_pTicket->getSingleOrderParam();
    if (!p)
        return;
    // A code needs at least five characters: "600000" passes, "6000" is refused.
    if (p->SecurityID.size() < 5) {
        wm->popupMsgBoxInfo(tr("证券代码(%1)无效，请检查。\n").arg(p->SecurityID), this, QString());
        return;
    }
    // The times are milliseconds since midnight, so 34200000 means 09:30:00. A negative start
    // stands for none given and becomes midnight; a negative end takes the start time.
    const QTime start = p->StartTime >= 0 ? QTime::fromMSecsSinceStartOfDay(p->StartTime) : QTime(0, 0, 0);
    const QTime end = p->EndTime >= 0 ? QTime::fromMSecsSinceStartOfDay(p->EndTime) : start;
    const QTime nowFull = LanClock::currentTime();
    // Both sides are cut to whole seconds. At 09:30:00.700 a start of 09:30:00 counts as expired,
    // because equal is refused too, while 09:30:01 is accepted. The SchedOrd_isSendOrder_Expired
    // setting lets past times through.
    const QTime now(nowFull.hour(), nowFull.minute(), nowFull.second());
    const QTime startSec(start.hour(), start.minute(), start.second());
    if (startSec <= now && !wm->SchedOrd_isSendOrder_Expired) {
        wm->popupMsgBoxInfo(tr("设定时间（%1）不能早于当前时间（%2），请重新输入。")
                                    .arg(startSec.toString(QStringLiteral("hh:mm:ss")), now.toString(QStringLiteral("hh:mm:ss")))
                                + QStringLiteral("\n\n") + tr("注：可在设置中修改对应配置项。"),
                            this, QString());
        return;
    }
    // Monitor-only mode: no task is made that could never trade.
    if (wm->JudgeIsDisableTrade(this))
        return;
    const QString key = Util::GetSecurityKey(p->SecurityID, p->ExchangeID);
    // Nor one whose order the exchange would never take.
    const QString tooSmall = smallestOrderRefusal(m_pUserData, key, p->Direction, p->Volume);
    if (!tooSmall.isEmpty()) {
        wm->popupMsgBoxInfo(tooSmall + tr("，请重新输入。"), this, QString());
        return;
    }
    // The IDs are drawn after the last check, so a refused order uses up none.
    const int mainID = m_pService->getNextMainTaskID();
    const int subID = m_pService->getNextSubTaskID();
    SchedOrdSubTaskField s;
    s.MainTaskID = mainID;
    s.SubTaskID = subID;
    s.SecurityKey = key.toStdString();
    s.SecurityID = p->SecurityID.toStdString();
    s.ExchangeID = p->ExchangeID;
    s.Direction = p->Direction;
    // The task has not fired yet, so the field starts at today's midnight.
    s.TriggeredTime = schedtime::todayTicks(QTime(0, 0, 0));
    s.TargetVolume = p->Volume;
    s.TradedVolume = 0;
    // Both states start at '1'. The sub-task table's modify dialog turns away trigger states '2'
    // to '6', so a new sub-task can still be edited.
    s.SubTaskState = '1';
    s.SubTriggerState = '1';
    s.Reserved = 0;
    s.OrderVolume = 0;
    s.PriceType = schedOrdPriceTypeOfChoice(p->PriceGear);
    // Float type 2 becomes unit '1', which the sub-task table shows as a percentage; any other
    // type becomes '0', shown as ticks.
    s.FloatUnit = p->FloatType == 2 ? '1' : '0';
    s.FloatValue = p->FloatValue;
    s.CustomPrice = p->CustomPrice;
    s.ReservedValue = 0;
    // The time of day is placed on the current date, so a task made here is meant for today.
    s.SetTime = schedtime::todayTicks(start);
    s.ReservedTime = schedtime::todayTicks(end);
    s.NoSellAtLimitUp = p->NoSellAtLimitUp ? 1 : 0;
    s.NoBuyAtLimitDown = p->NoBuyAtLimitDown ? 1 : 0;

    SchedOrdTaskField t;
    t.MainTaskID = mainID;
    // Code and name are joined by an underscore. Without account data the name is empty and the
    // text ends with the underscore.
    t.TaskName = Util::QStr2str(p->SecurityID + QLatin1Char('_')
                                + (m_pUserData ? m_pUserData->vTranslate2SecurityName(key) : QString()));
    t.MainTaskState = '1';
    t.TriggerState = '1';
    t.CreateTime = schedtime::todayTicks(LanClock::currentTime());
    // With a single sub-task the summary fields follow directly: its times are both earliest and
    // latest, the two "same" flags are 1, and its direction is the common one. A task with several
    // sub-tasks would have to work these out.
    t.EarliestSetTime = s.SetTime;
    t.LatestReservedTime = s.ReservedTime;
    t.IsSameSetTime = 1;
    t.IsSameReservedTime = 1;
    t.CommonDirection = s.Direction;
    t.SubTasks = {s};
    // The task is added first and started by its ID afterwards, and only if the auto-start setting
    // is on. Otherwise it waits in its initial state.
    m_pService->AddMainTask({t});
    if (wm->SchedOrd_isAutoStart_uigenerate)
        m_pService->StartMainTasks({mainID});
    // The last tab is the execution page both before and after the setting page is removed, so no
    // fixed index is used.
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
    wm->LogStgy(QStringLiteral("[#%1][#%2]成功创建定时单任务").arg(mainID).arg(subID), LogType_SchedOrd, LogLevel::info);
    m_pService->logSubTaskParam(s);
}

// Adds no behaviour of its own. The base class picks the service by the account's API type, not by
// which of these two classes was created.
ScheduledOrderWidKplStock::ScheduledOrderWidKplStock(int udID, int subwinType, QWidget *parent)
    : ScheduledOrderWid(udID, subwinType, parent)
{
}

ScheduledOrderWidKplStock::~ScheduledOrderWidKplStock()
{
    qDebug() << "~ScheduledOrderWidKplStock()";
}

ScheduledOrderWidKplCredit::ScheduledOrderWidKplCredit(int udID, int subwinType, QWidget *parent)
    : ScheduledOrderWid(udID, subwinType, parent)
{
}

ScheduledOrderWidKplCredit::~ScheduledOrderWidKplCredit()
{
    qDebug() << "~ScheduledOrderWidKplCredit()";
}

} // namespace LOZ_SC_Space
