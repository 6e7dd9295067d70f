/*
 * Builds the compound-condition desk and turns its input into tasks for the service. The
 * constructor lays out named holders, initContent fetches the service and baskets, and
 * initSubWidgets later fills the holders step by step from the event loop. A click on a ticket
 * leads to createSingleTask or createBasketTask, which check the input, read the condition editor,
 * fill one main task with its sub tasks and pass it to submitTask. Parts that could not be made
 * stay null, and the slots test for them. Subclasses differ in the security list they supply.
 */
#include "CompoundConditionWid.h"

#include "CCConditionVocabulary.h"
#include "CCFormParts.h"
#include "CC_ConditionSettingWid.h"
#include "CC_SecurityListWid.h"
#include "CC_TaskMonitorWid.h"

#include "account/BasketField.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCond.h"
#include "table/DeskPanelSupport.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace LOZ_SC_Space {

namespace {

// A ticket the shell made, placed on its page; null when the desk was
// missing or made something else.
template <class Ticket>
Ticket *embedTicket(ISubModuleWid *made, QStackedWidget *pages, int page, QWidget *inputRegion)
{
    // A null input and a widget of another type both end in the branch below, since deleting null
    // does nothing. A widget of the wrong type is deleted at once, so it does not linger as an
    // unplaced child of the panel.
    auto *ticket = qobject_cast<Ticket *>(made);
    if (!ticket) {
        delete made;
        return nullptr;
    }
    pages->widget(page)->layout()->addWidget(ticket);
    inputRegion->setFixedWidth(250);
    return ticket;
}

// Turns milliseconds since midnight into a time, with a negative number read as 00:00. For
// example, 34200000 gives 09:30:00 and -1 gives 00:00:00. A value of 86400000 or more lies outside
// the day and yields an invalid QTime.
QTime timeOfDay(int msecs) { return msecs < 0 ? QTime(0, 0) : QTime::fromMSecsSinceStartOfDay(msecs); }

// Item kinds the engine evaluates only on live data.
bool needsLiveEnvironment(char kind)
{
    return kind == 'F' || kind == 'H' || kind == 'I' || kind == 'M' || kind == 'N' || kind == 'O' || kind == 'P';
}
} // namespace

CompoundConditionWid::CompoundConditionWid(int id, int, QWidget *parent) : ISubModuleWid(parent), udID(id)
{
    // Fonts are scaled by ratio to this value, so 100 must stand for the size at which the form is
    // first built.
    m_scaleFactor = 100;
    userData = UserDataManager::instance()->getUserData(udID);
    // Account data may be absent; the panel is then still built, with 0 as the API type and no
    // service later on.
    apiType = userData ? int(userData->getApiType()) : 0;
    WindowManager::instance()->initSpdLogCompCond();
    if (userData)
        userData->initCompCondApi();
    // Creates only holders and placeholders. The real parts wait for initSubWidgets, partly
    // because the security list comes from a virtual method, and a call from this constructor
    // would not reach the subclass.
    buildForm();
}

CompoundConditionWid::~CompoundConditionWid() { qDebug() << "~CompoundConditionWid()"; }

void CompoundConditionWid::buildForm()
{
    setObjectName(QStringLiteral("CompoundConditionWid"));
    setWindowTitle(QStringLiteral("CompoundConditionWid"));
    resize(1039, 581);
    auto *outer = ccVBox(this, "verticalLayout_3", 0, 0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_compcond_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = ccVBox(outline, "verticalLayout_2", 0, 0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_compcond_content"));
    outlineLayout->addWidget(content);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setObjectName(QStringLiteral("horizontalLayout"));
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(10, 3, 10, 3);

    auto *modes = new QWidget(content);
    modes->setObjectName(QStringLiteral("widget_compcond_singlebasket"));
    modes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    modes->setFixedWidth(25);
    auto *modesLayout = ccVBox(modes, "verticalLayout_4", 0, 0, 0, 0, 0);
    // The blank lines in the text stack the two characters vertically, which is what lets the
    // button fit a strip only 25 pixels wide.
    buttonSingle = new QPushButton(tr("个\n\n股"), modes);
    buttonSingle->setObjectName(QStringLiteral("pushButton_compcond_single"));
    buttonBasket = new QPushButton(tr("篮\n\n子"), modes);
    buttonBasket->setObjectName(QStringLiteral("pushButton_compcond_basket"));
    for (QPushButton *b : {buttonSingle, buttonBasket}) {
        b->setCheckable(true);
        b->setFixedHeight(100);
        modesLayout->addWidget(b);
    }
    modesLayout->addItem(new QSpacerItem(20, 332, QSizePolicy::Minimum, QSizePolicy::Expanding));
    contentLayout->addWidget(modes);

    inputRegion = new QWidget(content);
    inputRegion->setObjectName(QStringLiteral("widget_compcond_inputregion"));
    inputRegion->setFixedWidth(250);
    auto *inputLayout = ccVBox(inputRegion, "verticalLayout_5", 6, 0, 0, 0, 0);
    stackedInput = new QStackedWidget(inputRegion);
    stackedInput->setObjectName(QStringLiteral("stackedWidget_compcond_inputregion"));
    auto *singlePage = new QWidget;
    singlePage->setObjectName(QStringLiteral("page_compcond_inputregion_single"));
    // The ticket takes the region's whole width, as in the other desks: its
    // code row needs it for the box, a gap and the security's name.
    auto *singleLayout = ccVBox(singlePage, "verticalLayout_compcond_inputregion_single", 6, 0, 11, 0, 11);
    ccPlaceholder(singlePage, singleLayout, "label_compcond_inputregion_single_blank", QStringLiteral("space for single"));
    auto *basketPage = new QWidget;
    basketPage->setObjectName(QStringLiteral("page_compcond_inputregion_basket"));
    auto *basketLayout = ccVBox(basketPage, "verticalLayout_compcond_inputregion_basket", 6, 11, 11, 11, 11);
    ccPlaceholder(basketPage, basketLayout, "label_compcond_inputregion_basket_blank", QStringLiteral("space for basket"));
    // The order of these two calls fixes the page numbers used elsewhere: 0 is the single ticket
    // and 1 the basket ticket, both in embedTicket and when the mode is switched.
    stackedInput->addWidget(singlePage);
    stackedInput->addWidget(basketPage);
    inputLayout->addWidget(stackedInput);
    contentLayout->addWidget(inputRegion);

    auto *right = new QWidget(content);
    right->setObjectName(QStringLiteral("widget_compcond_right"));
    right->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto *rightLayout = ccVBox(right, "verticalLayout", 6, 10, 0, 0, 0);
    tabSettingExecution = new QTabWidget(right);
    tabSettingExecution->setObjectName(QStringLiteral("tabWidget_compcond_setting_execution"));
    auto *settingTab = new QWidget;
    settingTab->setObjectName(QStringLiteral("tabWidget_compcond_setting"));
    auto *settingLayout = new QHBoxLayout(settingTab);
    settingLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    settingLayout->setSpacing(6);
    settingLayout->setContentsMargins(3, 3, 3, 3);
    conditionBox = new QWidget(settingTab);
    conditionBox->setObjectName(QStringLiteral("widget_compcond_setting_condition"));
    // No side margins: the editor's tables take the column's whole width
    // less 4, and side margins would cut their last column.
    auto *conditionLayout = ccVBox(conditionBox, "verticalLayout_condsettingexpression", 6, 0, 11, 0, 11);
    ccPlaceholder(conditionBox, conditionLayout, "label_compcond_setting_blank", QStringLiteral("BLANK"));
    // The stretch below the placeholder pushes the content up. The condition editor is later
    // inserted at position 0 so that it lands above this spacer.
    conditionLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    settingLayout->addWidget(conditionBox);
    auto *securityBox = new QWidget(settingTab);
    securityBox->setObjectName(QStringLiteral("widget_compcond_setting_security"));
    auto *securityLayout = ccVBox(securityBox, "verticalLayout_compcond_securitylist", 6, 11, 11, 11, 11);
    ccPlaceholder(securityBox, securityLayout, "label_compcond_setting_security_blank", QStringLiteral("BLANK"));
    settingLayout->addWidget(securityBox);
    tabSettingExecution->addTab(settingTab, tr("条件设置"));
    auto *executionTab = new QWidget;
    executionTab->setObjectName(QStringLiteral("tabWidget_compcond_execution"));
    auto *executionLayout = ccVBox(executionTab, "verticalLayout_compcond_execution", 6, 11, 11, 11, 11);
    ccPlaceholder(executionTab, executionLayout, "label_compcond_execution_blank", QStringLiteral("BLANK"));
    // This tab gets index 1, the number submitTask selects to show a new task; a tab added before
    // it would shift that.
    tabSettingExecution->addTab(executionTab, tr("任务执行"));
    tabSettingExecution->setCurrentIndex(0);
    rightLayout->addWidget(tabSettingExecution);
    contentLayout->addWidget(right);
    // Connects slots named on_object_signal to the children that exist at this moment. Widgets
    // added later by initSubWidgets are not covered and need their own connect calls.
    QMetaObject::connectSlotsByName(this);
}

// ---------------------------------------------------------------- start-up

void CompoundConditionWid::initContent()
{
    // Has to run before initSubWidgets, which passes this pointer to the task monitor. It stays
    // null without account data, and the later uses test for that.
    service = userData ? userData->getCompCondService() : nullptr;
    WindowManager *wm = WindowManager::instance();
    // The basket list belongs to the window manager and not to this panel, so it is loaded only
    // while empty; a panel opened when baskets are already present leaves them as they are.
    if (wm->vecBasket.isEmpty())
        autoLoadBaskets();
    qDebug() << "vecBasket:";
    for (const BasketField *b : wm->vecBasket)
        if (b)
            qDebug() << "ID=" << b->BasketID << ", Name=" << b->BasketName
                     << ", listSecurity.size()=" << b->securities.size();
    for (const char *name : {"label_compcond_inputregion_single_blank", "label_compcond_setting_blank",
                             "label_compcond_setting_security_blank", "label_compcond_execution_blank"})
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(name)))
            label->clear();
    // Defers the heavy construction until control is back in the event loop. Since the panel is
    // the timer's context object, the call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, &CompoundConditionWid::initSubWidgets);
}

void CompoundConditionWid::autoLoadBaskets()
{
    if (!userData)
        return;
    // The report is filled by the load and only feeds the log line, which gives the number of
    // entries read and the number that failed.
    BasketReadReport report;
    userData->loadBasketListFile(report);
    WindowManager::instance()->LogDetail(tr("自动加载") + tr("篮子列表文件。成功") + QString::number(report.good) + tr("条，失败")
                                             + QString::number(report.bad) + tr("条。"),
                                         LogLevel::info);
}

void CompoundConditionWid::initSubWidgets()
{
    // The event loop runs between the steps, so the window paints meanwhile;
    // a step stops when the panel went away.
    QPointer<CompoundConditionWid> self(this);
    // Handling events here can run any pending slot, even one that deletes this panel. The guarded
    // pointer then turns null and the caller must return at once without touching a member. A
    // false result therefore means "this is gone", not that a step failed.
    const auto pump = [&self] {
        QCoreApplication::processEvents();
        return !self.isNull();
    };
    initButtonGroup();
    if (!pump())
        return;
    initSingleOrderInsert();
    if (!pump())
        return;
    tabSettingExecution->setCurrentIndex(0);
    // The editor is told the same 350 pixels that its column is fixed to below; the two numbers
    // have to be changed together.
    conditionSetting = new CC_ConditionSettingWid(udID, 350, this);
    findChild<QLabel *>(QStringLiteral("label_compcond_setting_blank"))->hide();
    static_cast<QVBoxLayout *>(conditionBox->layout())->insertWidget(0, conditionSetting);
    conditionBox->setFixedWidth(350);
    if (!pump())
        return;
    findChild<QLabel *>(QStringLiteral("label_compcond_setting_security_blank"))->hide();
    // Virtual call: the account-specific subclass decides which list is built. A null result is
    // accepted, and basket mode then works without a list while the basket submit slot does
    // nothing.
    securityListWid = createSecurityListWid();
    if (securityListWid) {
        // The desk starts in single mode, where the list has no use; switching to basket mode
        // shows it.
        securityListWid->hide();
        auto *box = findChild<QWidget *>(QStringLiteral("widget_compcond_setting_security"));
        static_cast<QVBoxLayout *>(box->layout())->insertWidget(0, securityListWid);
        connect(securityListWid, &CC_SecurityListWid::signal_securitylist_SelectionValueChanged, this,
                &CompoundConditionWid::slot_SecurityList_SelectionValueChanged);
    }
    if (!pump())
        return;
    initBasketOrderInsert();
    if (!pump())
        return;
    // Creates the monitor at most once, so a second pass through this method would not stack
    // another one into the tab.
    if (!taskMonitorWid) {
        taskMonitorWid = new CC_TaskMonitorWid(udID, service, this);
        findChild<QLabel *>(QStringLiteral("label_compcond_execution_blank"))->hide();
        findChild<QWidget *>(QStringLiteral("tabWidget_compcond_execution"))->layout()->addWidget(taskMonitorWid);
    }
    connect(WindowManager::instance(), &WindowManager::signal_BasketSettingChanged, this,
            &CompoundConditionWid::slot_BasketSettingChanged);
    // The first scaling waits for one more turn of the event loop, after the parts above exist. A
    // factor set before then was only stored: with 125 set early, the fonts are scaled here by
    // 1.25, and from then on setScaleFactor applies changes itself.
    QTimer::singleShot(0, this, [this] {
        scaleFonts(m_scaleFactor / 100.0);
        isInitFinished = true;
    });
}

void CompoundConditionWid::initButtonGroup()
{
    // A button group is exclusive by default, so checking one mode button releases the other. The
    // ids given here are what the click slot compares to choose the page.
    btngroupSingleBasket = new QButtonGroup(this);
    btngroupSingleBasket->addButton(buttonSingle, singleID);
    btngroupSingleBasket->addButton(buttonBasket, basketID);
    buttonSingle->setChecked(true);
    buttonBasket->setChecked(false);
    stackedInput->setCurrentIndex(0);
    connect(btngroupSingleBasket, &QButtonGroup::idClicked, this, &CompoundConditionWid::slot_btngroup_SingleOrBasket_idClicked);
}

void CompoundConditionWid::initSingleOrderInsert()
{
    findChild<QLabel *>(QStringLiteral("label_compcond_inputregion_single_blank"))->hide();
    singleOrderInsert = embedTicket<ISubModuleWidSingleOrderInsert>(
        WindowManager::instance()->createSingleOrderInsertWid(udID, Subwin_Type::CompoundCondition, this), stackedInput,
        0, inputRegion);
    if (!singleOrderInsert)
        return;
    connect(singleOrderInsert, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, this,
            &CompoundConditionWid::slot_SingleOrderInsertBtnClicked);
    singleOrderInsert->setStrategyTypeText(tr("条件"));
    // The list sets the order in which price levels are offered, and the numbers are those
    // toCombCondPriceType reads. It runs from the upper limit (1) through ask five to ask one (2
    // to 6), the last price (0), bid one to bid five (7 to 11) and the lower limit (12), which is
    // why 0 stands in the middle.
    const QList<int> gears{1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};
    singleOrderInsert->setBuyPriceGearList(gears);
    singleOrderInsert->setSellPriceGearList(gears);
    singleOrderInsert->setShowPrice(true);
    singleOrderInsert->setShowMonitorTime(true);
    singleOrderInsert->setShowScheduledTime(false);
    singleOrderInsert->setShowUpperLowerLimit(false);
    // Comes last, so the ticket already knows its price levels and which fields to show when it
    // sets itself up.
    singleOrderInsert->initContent();
}

void CompoundConditionWid::initBasketOrderInsert()
{
    findChild<QLabel *>(QStringLiteral("label_compcond_inputregion_basket_blank"))->hide();
    basketOrderInsert = embedTicket<ISubModuleWidBasketOrderInsert>(
        WindowManager::instance()->createBasketOrderInsertWid(udID, Subwin_Type::CompoundCondition, this), stackedInput,
        1, inputRegion);
    if (!basketOrderInsert)
        return;
    // A change of basket and a change of parameters lead to the same refresh of the security list.
    // Both are connected before initContent, so signals sent while the ticket fills itself are
    // received too.
    connect(basketOrderInsert, &ISubModuleWidBasketOrderInsert::signalBasketListChanged, this,
            &CompoundConditionWid::slot_BasketListChanged);
    connect(basketOrderInsert, &ISubModuleWidBasketOrderInsert::signalBasketParamChanged, this,
            &CompoundConditionWid::slot_BasketParamChanged);
    connect(basketOrderInsert, &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked, this,
            &CompoundConditionWid::slot_BasketOrderInsertBtnClicked);
    basketOrderInsert->initContent();
}

void CompoundConditionWid::scaleFonts(double factor)
{
    DeskPanel::scaleFonts(this, factor);
}

void CompoundConditionWid::setScaleFactor(int percent)
{
    // Font sizes already carry the earlier factor, so only the ratio of new to old is applied:
    // going from 125 to 150 multiplies by 1.2. Before set-up is finished nothing is scaled, and
    // the stored value is used by the last step of initSubWidgets. The greater-than-zero test
    // keeps the division valid.
    if (isInitFinished && m_scaleFactor > 0)
        scaleFonts(double(percent) / m_scaleFactor);
    m_scaleFactor = percent;
}

bool CompoundConditionWid::detectStgyRunning()
{
    return service && service->detectStgyRunning();
}

bool CompoundConditionWid::judgeCanClose()
{
    // Closing is refused while the service reports a running task, and the user is told to stop it
    // first. Without a service there is nothing to wait for and the panel may close.
    if (service && service->isExistsRunningTask()) {
        WindowManager::instance()->popupMsgBoxInfo(tr("有任务仍处于监控中，本窗口无法关闭。请先停止所有运行中任务"), this,
                                                   QString());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- modes and summary

void CompoundConditionWid::slot_btngroup_SingleOrBasket_idClicked(int id)
{
    // Checks the button as well as switching the page, so a direct call with an id keeps button
    // and page in step just as a click does.
    if (QAbstractButton *b = btngroupSingleBasket ? btngroupSingleBasket->button(id) : nullptr)
        b->setChecked(true);
    if (id == singleID) {
        stackedInput->setCurrentIndex(0);
        if (securityListWid)
            securityListWid->hide();
    } else if (id == basketID) {
        stackedInput->setCurrentIndex(1);
        if (securityListWid) {
            securityListWid->show();
            // The list was not necessarily showing the ticket's present settings while hidden, so
            // it is handed the current parameters on every switch to basket mode. If the ticket
            // has none to give, the list is left as it was.
            if (basketOrderInsert)
                if (const auto param = basketOrderInsert->getBasketOrderParam())
                    securityListWid->setBasketOrderParam(*param);
        }
    }
}

void CompoundConditionWid::slot_BasketListChanged(int)
{
    if (!basketOrderInsert)
        return;
    // The argument is ignored; the whole parameter set is read afresh from the ticket, so the list
    // cannot be given a mix of old and new settings.
    const auto param = basketOrderInsert->getBasketOrderParam();
    if (securityListWid && param)
        securityListWid->setBasketOrderParam(*param);
}

void CompoundConditionWid::slot_BasketParamChanged(int id) { slot_BasketListChanged(id); }

void CompoundConditionWid::slot_SecurityList_SelectionValueChanged()
{
    if (!securityListWid)
        return;
    // The returned records belong to the caller, and qDeleteAll below releases them after the last
    // use. Two checked rows with amounts of 1200.5 and 800 give a count of 2 and the text 2000.50.
    // With no row checked the tip shows 0 and 0.00.
    const QList<BasketSecurityField *> checked = securityListWid->getCheckedSecurities();
    double sum = 0;
    for (const BasketSecurityField *e : checked)
        sum += e->OrderAmount;
    const QString text =
        tr("标的数量:%1  预计金额:%2元").arg(checked.size()).arg(QString::number(sum, 'f', 2));
    if (basketOrderInsert)
        basketOrderInsert->setTipsText(text);
    qDeleteAll(checked);
}

void CompoundConditionWid::slot_BasketSettingChanged(int BasketID)
{
    qDebug() << "LOZ_SC_Space::CompoundConditionWid::slot_BasketSettingChanged, BasketID=" << BasketID;
}

// ---------------------------------------------------------------- tasks

int CompoundConditionWid::toCombCondPriceType(int p)
{
    // Maps the ticket's price level to the engine's constant, for example 6 to ask one and 7 to
    // bid one. The default covers level 0, the last price, and also every number not listed, so a
    // new level needs its own case or it will silently be priced at the last trade.
    switch (p) {
    case 1: return MYCOMBOENGINEAPI::CCPT_UpperLimit;
    case 2: return MYCOMBOENGINEAPI::CCPT_Ask5;
    case 3: return MYCOMBOENGINEAPI::CCPT_Ask4;
    case 4: return MYCOMBOENGINEAPI::CCPT_Ask3;
    case 5: return MYCOMBOENGINEAPI::CCPT_Ask2;
    case 6: return MYCOMBOENGINEAPI::CCPT_Ask1;
    case 7: return MYCOMBOENGINEAPI::CCPT_Bid1;
    case 8: return MYCOMBOENGINEAPI::CCPT_Bid2;
    case 9: return MYCOMBOENGINEAPI::CCPT_Bid3;
    case 10: return MYCOMBOENGINEAPI::CCPT_Bid4;
    case 11: return MYCOMBOENGINEAPI::CCPT_Bid5;
    case 12: return MYCOMBOENGINEAPI::CCPT_LowerLimit;
    default: return MYCOMBOENGINEAPI::CCPT_Last;
    }
}

int64_t CompoundConditionWid::toTimePoint(const QTime &time) { return CCTimePointOfDay(time); }

void CompoundConditionWid::refuse(const QString &text) { WindowManager::instance()->popupMsgBoxInfo(text, this, QString()); }

bool CompoundConditionWid::checkWindow(const QTime &start, const QTime &end)
{
    // The start must be strictly earlier, so equal times are refused too. Two unset times both
    // become 00:00 in timeOfDay and fail here, and a window across midnight such as 22:00 to 02:00
    // is not accepted.
    if (start < end)
        return true;
    refuse(tr("监控的起始时间（%1）不能晚于结束时间（%2），请重新输入\n")
               .arg(start.toString(QStringLiteral("hh:mm:ss")), end.toString(QStringLiteral("hh:mm:ss"))));
    return false;
}

bool CompoundConditionWid::readConditions(QString &expression,
                                          std::vector<MYCOMBOENGINEAPI::CombCondConditionField> &conditions)
{
    QString error;
    // Callers must have checked that conditionSetting exists. On a bad expression the user sees
    // the editor's own error text and the conditions are left untouched; the task must not be
    // built then.
    if (!conditionSetting->getExpression(expression, error)) {
        refuse(tr("条件运算表达式有误，请重新输入。\n") + error);
        return false;
    }
    const QVector<CombCondConditionField> list = conditionSetting->getConditions();
    conditions.assign(list.begin(), list.end());
    return true;
}

void CompoundConditionWid::submitTask(MYCOMBOENGINEAPI::CombCondTaskField &task)
{
    if (service) {
        // The task is registered before it is started or paused, because both of those calls refer
        // to it by number alone. The auto-start setting of the window manager decides which of the
        // two follows.
        service->AddMainTasks({task});
        if (WindowManager::instance()->CC_isAutoStart)
            service->StartMainTasks({task.MainTaskID});
        else
            service->PauseMainTasks({task.MainTaskID});
    }
    // Brings the monitor tab forward, so the user sees the task list straight after submitting.
    tabSettingExecution->setCurrentIndex(1);
}

void CompoundConditionWid::slot_SingleOrderInsertBtnClicked()
{
    if (!singleOrderInsert || !conditionSetting)
        return;
    // The unique_ptr owns the parameters for the length of the call; null means that the ticket
    // supplied none, and no task is made.
    if (const std::unique_ptr<SingleOrderParamField> param = singleOrderInsert->getSingleOrderParam())
        createSingleTask(*param);
}

void CompoundConditionWid::createSingleTask(const SingleOrderParamField &param)
{
    if (!conditionSetting)
        return;
    const SingleOrderParamField *p = &param;
    // Only the length is tested: a code of four characters is refused, one of five or more goes
    // on. This and the checks that follow all come before a task number is drawn, so refused input
    // uses none up.
    if (p->SecurityID.size() < 5) {
        refuse(tr("证券代码(%1)异常，请检查。\n").arg(p->SecurityID));
        return;
    }
    const QTime start = timeOfDay(p->StartTime);
    const QTime end = timeOfDay(p->EndTime);
    if (!checkWindow(start, end))
        return;
    QString expression;
    std::vector<MYCOMBOENGINEAPI::CombCondConditionField> conditions;
    if (!readConditions(expression, conditions))
        return;
    // Without account data the value 1 is assumed, which skips the check below. For any other
    // value, a single condition of a live-only kind refuses the whole task rather than being
    // dropped from it.
    const int environment = userData ? userData->getEnvironmentType() : 1;
    qDebug() << "end = " << environment;
    if (environment != 1)
        for (const auto &c : conditions)
            if (needsLiveEnvironment(c.ItemKind)) {
                refuse(tr("检测到当前非实盘环境，不支持换手率、量比、MA、MACD、KDJ等条件\n请从已选条件表中删除上述类型条件"));
                return;
            }
    const QString key = Util::GetSecurityKey(p->SecurityID, p->ExchangeID);
    MYCOMBOENGINEAPI::CombCondTaskField task;
    // Without a service there is no source of numbers and -1 is put in as a filler; submitTask
    // sends nothing in that case.
    task.MainTaskID = service ? service->getNextMainTaskID() : -1;
    // The name joins code and security name with an underscore. Without account data the second
    // half is empty, which leaves "600000_" for the code 600000.
    task.TaskName = Util::QStr2str(p->SecurityID + QLatin1Char('_')
                                   + (userData ? userData->vTranslate2SecurityName(key) : QString()));
    task.TaskStatus = '1';
    task.TriggerStatus = '1';
    task.CreateTime = toTimePoint(LanClock::currentTime());
    task.ConditionSet.MonitorStartTime = toTimePoint(start);
    task.ConditionSet.MonitorEndTime = toTimePoint(end);
    task.ConditionSet.Conditions = conditions;
    task.ConditionSet.Expression = Util::QStr2str(expression);
    task.Direction = p->Direction;
    task.PriceType = toCombCondPriceType(p->PriceGear);
    // The ticket's type 2 becomes the character '1' and every other type '0'; the field holds a
    // character, not the number.
    task.PriceFloatUnit = p->FloatType == 2 ? '1' : '0';
    task.PriceFloatValue = p->FloatValue;

    MYCOMBOENGINEAPI::CombCondSubTaskField sub;
    // A single order is a main task with exactly one sub task. The sub task carries the main
    // task's number as its link and repeats direction and price settings, so these are copied only
    // after the main task has been filled.
    sub.MainTaskID = task.MainTaskID;
    sub.SubTaskID = service ? service->getNextSubTaskID() : -1;
    sub.SecurityKey = key.toStdString();
    sub.SecurityID = p->SecurityID.toStdString();
    sub.ExchangeID = p->ExchangeID;
    sub.Direction = task.Direction;
    // No trigger has happened yet, so the time starts out as midnight.
    sub.TriggerTime = toTimePoint(QTime(0, 0));
    sub.TargetVolume = p->Volume;
    sub.PriceType = task.PriceType;
    sub.PriceFloatUnit = task.PriceFloatUnit;
    sub.PriceFloatValue = task.PriceFloatValue;
    task.SubTasks.push_back(sub);
    submitTask(task);
}

void CompoundConditionWid::slot_BasketOrderInsertBtnClicked()
{
    qDebug() << "LOZ_SC_Space::CompoundConditionWid::slot_BasketOrderInsertBtnClicked";
    // Basket tasks need the list as well as the ticket and the editor, because the securities come
    // from the rows checked there.
    if (!basketOrderInsert || !conditionSetting || !securityListWid)
        return;
    if (const std::unique_ptr<BasketOrderParamField> param = basketOrderInsert->getBasketOrderParam())
        createBasketTask(*param);
}

void CompoundConditionWid::createBasketTask(const BasketOrderParamField &param)
{
    if (!conditionSetting || !securityListWid)
        return;
    const BasketOrderParamField *p = &param;
    const QTime start = timeOfDay(p->monitorStartTime);
    const QTime end = timeOfDay(p->monitorEndTime);
    if (!checkWindow(start, end))
        return;
    const QList<BasketSecurityField *> checked = securityListWid->getCheckedSecurities();
    // Frees the checked records on every way out, including the refusals below. It holds only a
    // reference to the list, so it must be declared after it: locals are destroyed in reverse
    // order, and the list is then still alive when the destructor runs.
    const struct Release
    {
        const QList<BasketSecurityField *> &list;
        ~Release() { qDeleteAll(list); }
    } release{checked};
    // At least one checked row must have a positive volume: volumes 0, 0 and 300 pass, while 0 and
    // 0, or no checked row, are refused.
    bool anyVolume = false;
    for (const BasketSecurityField *e : checked)
        anyVolume |= e->OrderVolume > 0;
    // A task without a security to order would only block closing the panel.
    if (!anyVolume) {
        refuse(tr("请至少勾选一只证券"));
        return;
    }
    QString expression;
    std::vector<MYCOMBOENGINEAPI::CombCondConditionField> conditions;
    if (!readConditions(expression, conditions))
        return;
    // Direction 1 takes the ticket's buy settings, any other value the sell settings. The one flag
    // drives all four choices below, so the sides cannot mix. Selling with price type 7 and float
    // type 2, for instance, gives bid one and the unit '1'.
    const bool buy = p->direction == 1;
    MYCOMBOENGINEAPI::CombCondTaskField task;
    task.MainTaskID = service ? service->getNextMainTaskID() : -1;
    task.TaskName = Util::QStr2str(p->basketName);
    task.TaskStatus = '1';
    task.TriggerStatus = '1';
    task.CreateTime = toTimePoint(LanClock::currentTime());
    task.ConditionSet.MonitorStartTime = toTimePoint(start);
    task.ConditionSet.MonitorEndTime = toTimePoint(end);
    task.ConditionSet.Conditions = conditions;
    task.ConditionSet.Expression = Util::QStr2str(expression);
    task.Direction = buy ? p->buyDirection : p->sellDirection;
    task.PriceType = toCombCondPriceType(buy ? p->buyPriceType : p->sellPriceType);
    task.PriceFloatUnit = (buy ? p->buyFloatType : p->sellFloatType) == 2 ? '1' : '0';
    task.PriceFloatValue = buy ? p->buyFloatValue : p->sellFloatValue;
    // Makes one sub task per checked row. All share the main task's number, direction and price
    // settings, while each draws its own sub task number and takes code, exchange, amount, volume
    // and limit price from its row. Strings and numbers are copied out, so nothing in the task
    // points at the records once they are freed.
    for (const BasketSecurityField *e : checked) {
        MYCOMBOENGINEAPI::CombCondSubTaskField sub;
        sub.MainTaskID = task.MainTaskID;
        sub.SubTaskID = service ? service->getNextSubTaskID() : -1;
        sub.SecurityKey = Util::GetSecurityKey(e->SecurityID, e->ExchangeID).toStdString();
        sub.SecurityID = e->SecurityID.toStdString();
        sub.ExchangeID = e->ExchangeID;
        sub.Direction = task.Direction;
        sub.TriggerTime = toTimePoint(QTime(0, 0));
        sub.OrderAmount = e->OrderAmount;
        sub.TargetVolume = e->OrderVolume;
        sub.PriceType = task.PriceType;
        sub.PriceFloatUnit = task.PriceFloatUnit;
        sub.PriceFloatValue = task.PriceFloatValue;
        sub.LimitPrice = e->LimitPrice;
        task.SubTasks.push_back(sub);
    }
    submitTask(task);
}

// ---------------------------------------------------------------- account kinds

CompoundConditionWidKplStock::CompoundConditionWidKplStock(int id, int type, QWidget *parent)
    : CompoundConditionWid(id, type, parent)
{
}

CompoundConditionWidKplStock::~CompoundConditionWidKplStock() { qDebug() << "~CompoundConditionWidKplStock()"; }

CC_SecurityListWid *CompoundConditionWidKplStock::createSecurityListWid()
{
    // Called from initSubWidgets through the base class, which hides the list and places it in the
    // layout. The panel is passed as parent and so owns it.
    return new CC_SecurityListWidKplStock(udID, this);
}

CompoundConditionWidKplCredit::CompoundConditionWidKplCredit(int id, int type, QWidget *parent)
    : CompoundConditionWid(id, type, parent)
{
}

CompoundConditionWidKplCredit::~CompoundConditionWidKplCredit() { qDebug() << "~CompoundConditionWidKplCredit()"; }

CC_SecurityListWid *CompoundConditionWidKplCredit::createSecurityListWid()
{
    // Supplies the credit variant of the list; everything else on the desk, including how tasks
    // are built, is shared with the base class.
    return new CC_SecurityListWidKplCredit(udID, this);
}

} // namespace LOZ_SC_Space
