/*
 * Builds the panel in two stages and turns button clicks into iceberg tasks. The constructor
 * creates a frame with placeholder pages; initContent() queues deferredBuild(), which fills them
 * with the order tickets, the security list and the task monitor and lets events run between the
 * steps. A click in a ticket passes the checks here and the service's checkParam() before the
 * service makes the task. Because events can arrive in the middle of the build, the slots test the
 * pointers that the build sets before they use them.
 */
#include "IcebergWid.h"

#include "IB_ParamSettingWid.h"
#include "IB_SecurityListWid.h"
#include "IB_TaskMonitorWid.h"
#include "IB_TaskTables.h"
#include "ServiceIceberg.h"

#include "account/BasketField.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/Lanterm.h"
#include "shell/LogLevel.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/TaskVolume.h"
#include "table/DeskPanelSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

ISubModuleWid *createIcebergWid(int accountId, int subwinType, QWidget *parent)
{
    // The account's API type alone picks the panel class. Callers have to handle a null result,
    // which they get for an unknown account as well as for an unsupported type.
    UserData *ud = UserDataManager::instance()->getUserData(accountId);
    if (!ud)
        return nullptr;
    if (ud->getApiType() == ApiType_Stock)
        return new IcebergWidKplStock(accountId, subwinType, parent);
    if (ud->getApiType() == ApiType_Credit)
        return new IcebergWidKplCredit(accountId, subwinType, parent);
    return nullptr;
}

IcebergWid::IcebergWid(int accountId, int, QWidget *parent) : ISubModuleWid(parent), m_accountId(accountId)
{
    WindowManager::instance()->initSpdLogIceberg();
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    // Only the two supported kinds get a service: the one already registered for the account, or a
    // new one. In other cases m_service stays null, which is why the slots test it.
    if (m_apiType == ApiType_Stock || m_apiType == ApiType_Credit)
        m_service = icebergServiceOf(accountId);
    // Only the frame is built here. createSecurityListWid() is pure virtual in this class, so it
    // cannot be called before the derived constructor has run; the parts that need it wait for
    // deferredBuild().
    buildForm();
}

IcebergWid::~IcebergWid()
{
    qDebug() << "~IcebergWid()";
}

IcebergWidKplStock::~IcebergWidKplStock()
{
    qDebug() << "~IcebergWidKplStock()";
}

IcebergWidKplCredit::~IcebergWidKplCredit()
{
    qDebug() << "~IcebergWidKplCredit()";
}

IB_SecurityListWid *IcebergWidKplStock::createSecurityListWid()
{
    return new IB_SecurityListWidKplStock(accountId(), this);
}

IB_SecurityListWid *IcebergWidKplCredit::createSecurityListWid()
{
    return new IB_SecurityListWidKplCredit(accountId(), this);
}

namespace {

// Makes a page with one placeholder label. blankName has to end in "_blank", because hideBlank()
// finds the label by that suffix once the real content arrives.
QWidget *pageWithBlank(QWidget *parent, const char *name, const char *blankName)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *blank = new QLabel(QStringLiteral("TextLabel"), page);
    blank->setObjectName(QString::fromLatin1(blankName));
    layout->addWidget(blank);
    return page;
}

// Looks at direct children only: an embedded ticket or list may hold labels of its own, and those
// must not be touched. The label is hidden, not deleted, so a second call changes nothing.
void hideBlank(QWidget *page)
{
    for (QLabel *blank : page->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (blank->objectName().endsWith(QLatin1String("_blank"))) {
            blank->clear();
            blank->hide();
        }
}

} // namespace

// Lays out a 25 pixel mode strip, a 250 pixel input column and a tab area for the rest. Widgets
// get a parent on creation, so Qt deletes them together with the panel.
void IcebergWid::buildForm()
{
    setObjectName(QStringLiteral("IcebergWid"));
    resize(1039, 588);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QHBoxLayout();
    content->setSpacing(0);
    content->setContentsMargins(10, 3, 10, 3);
    outer->addLayout(content);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("widget_iceberg_singlebasket"));
    strip->setFixedWidth(25);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    m_singleButton = new QPushButton(QStringLiteral("个\n\n股"), strip);
    m_singleButton->setObjectName(QStringLiteral("pushButton_iceberg_single"));
    m_basketButton = new QPushButton(QStringLiteral("篮\n\n子"), strip);
    m_basketButton->setObjectName(QStringLiteral("pushButton_iceberg_basket"));
    // The buttons can be checked independently of each other until deferredBuild() puts them into
    // a button group.
    for (QPushButton *b : {m_singleButton, m_basketButton}) {
        b->setCheckable(true);
        b->setFixedHeight(70);
        stripLayout->addWidget(b);
    }
    stripLayout->addStretch();
    content->addWidget(strip);

    m_inputRegion = new QWidget(this);
    m_inputRegion->setObjectName(QStringLiteral("widget_iceberg_inputregion"));
    m_inputRegion->setFixedWidth(250);
    auto *inputLayout = new QVBoxLayout(m_inputRegion);
    inputLayout->setSpacing(20);
    inputLayout->setContentsMargins(0, 0, 0, 20);
    m_pages = new QStackedWidget(m_inputRegion);
    m_singlePage = pageWithBlank(m_pages, "page_iceberg_single", "label_iceberg_single_blank");
    m_basketPage = pageWithBlank(m_pages, "page_iceberg_basket", "label_iceberg_basket_blank");
    m_pages->addWidget(m_singlePage);
    m_pages->addWidget(m_basketPage);
    inputLayout->addWidget(m_pages);
    auto *paramBox = new QWidget(m_inputRegion);
    paramBox->setObjectName(QStringLiteral("widget_iceberg_paramdisplay"));
    auto *paramLayout = new QVBoxLayout(paramBox);
    paramLayout->setSpacing(3);
    paramLayout->setContentsMargins(5, 3, 5, 5);
    auto *paramTitle = new QLabel(QStringLiteral("冰山算法参数"), paramBox);
    paramTitle->setFixedHeight(25);
    paramTitle->setAlignment(Qt::AlignCenter);
    paramLayout->addWidget(paramTitle);
    m_paramText = new QTextBrowser(paramBox);
    m_paramText->setObjectName(QStringLiteral("textBrowser_iceberg_paramdisplay"));
    m_paramText->setMinimumHeight(180);
    paramLayout->addWidget(m_paramText);
    auto *buttons = new QWidget(paramBox);
    buttons->setObjectName(QStringLiteral("widget_iceberg_paramdisplay_btns"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    auto *system = new QPushButton(QStringLiteral("设 置"), buttons);
    system->setObjectName(QStringLiteral("pushButton_iceberg_systemsetting"));
    system->setFixedSize(50, 25);
    auto *edit = new QPushButton(QStringLiteral("修改参数"), buttons);
    edit->setObjectName(QStringLiteral("pushButton_iceberg_setting"));
    edit->setFixedSize(80, 25);
    buttonLayout->addWidget(system);
    buttonLayout->addStretch();
    buttonLayout->addWidget(edit);
    paramLayout->addWidget(buttons);
    inputLayout->addWidget(paramBox);
    inputLayout->addStretch();
    content->addWidget(m_inputRegion);
    // The slot names fit Qt's connection by name, but the connections are made by hand. Calling
    // QMetaObject::connectSlotsByName() on this panel as well would run each of these slots twice
    // per click.
    connect(system, &QPushButton::clicked, this, &IcebergWid::on_pushButton_iceberg_systemsetting_clicked);
    connect(edit, &QPushButton::clicked, this, &IcebergWid::on_pushButton_iceberg_setting_clicked);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_iceberg_right"));
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(10, 0, 0, 0);
    m_tabs = new QTabWidget(right);
    m_tabs->setObjectName(QStringLiteral("tabWidget_iceberg"));
    m_basketTab = pageWithBlank(m_tabs, "widget_iceberg_basket", "label_iceberg_securitylist_blank");
    m_basketTab->layout()->setContentsMargins(3, 3, 3, 3);
    m_executionTab = pageWithBlank(m_tabs, "widget_iceberg_execution", "label_iceberg_execution_blank");
    // Both tabs are present at first. deferredBuild() takes the basket tab out again, because the
    // panel starts in single mode.
    m_tabs->addTab(m_basketTab, QStringLiteral("篮子明细"));
    m_tabs->addTab(m_executionTab, QStringLiteral("任务执行"));
    m_tabs->setCurrentIndex(0);
    rightLayout->addWidget(m_tabs);
    // The strip and the input column have fixed widths, so the stretch factor hands the extra
    // width to the tabs.
    content->addWidget(right, 1);
}

void IcebergWid::initContent()
{
    // The basket list is held by WindowManager and not by this panel, so it is read from file only
    // while it is empty.
    if (WindowManager::instance()->vecBasket.isEmpty())
        loadBaskets();
    for (const BasketField *b : WindowManager::instance()->vecBasket)
        qDebug().noquote() << QStringLiteral("vecBasket: ID=%1, Name=%2, listSecurity.size()=%3")
                                  .arg(b->BasketID)
                                  .arg(b->BasketName)
                                  .arg(b->securities.size());
    QPointer<IcebergWid> self(this);
    // A zero timer runs the build from the event loop after the current call chain has returned.
    // As the panel is the timer's context object, Qt drops the call if the panel is destroyed
    // first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->deferredBuild();
    });
}

void IcebergWid::loadBaskets()
{
    if (!m_pUserData)
        return;
    // Collects how many entries were read and how many failed; both numbers go into the log line,
    // so a partly readable file can be noticed there.
    BasketReadReport report;
    m_pUserData->loadBasketListFile(report);
    WindowManager::instance()->LogDetail(QStringLiteral("自动加载") + QStringLiteral("篮子列表文件。成功")
                                             + QString::number(report.good) + QStringLiteral("条，失败")
                                             + QString::number(report.bad) + QStringLiteral("条。"),
                                         LogLevel::info);
}

void IcebergWid::deferredBuild()
{
    // The panel may be closed while events are processed between the steps.
    QPointer<IcebergWid> self(this);
    // Handles pending events and tells whether the panel still exists. After a false result no
    // member may be touched, so each call is followed by an immediate return. The test works
    // because self is a local that becomes null when the panel is deleted.
    auto pump = [&self] {
        QCoreApplication::processEvents();
        return !self.isNull();
    };
    WindowManager *wm = WindowManager::instance();

    // The ids given to the buttons are the values that the click slot compares with. idClicked
    // comes from clicks, so setting the initial check state does not run the slot.
    m_modes = new QButtonGroup(this);
    m_modes->addButton(m_singleButton, m_singleId);
    m_modes->addButton(m_basketButton, m_basketId);
    m_singleButton->setChecked(true);
    m_basketButton->setChecked(false);
    m_pages->setCurrentWidget(m_singlePage);
    connect(m_modes, &QButtonGroup::idClicked, this, &IcebergWid::slot_btngroup_SingleOrBasket_idClicked);
    if (!pump())
        return;

    hideBlank(m_singlePage);
    // qobject_cast gives null both for a missing widget and for one of another type. The single
    // page then stays empty and slot_SingleOrderInsertBtnClicked() returns early.
    m_single = qobject_cast<ISubModuleWidSingleOrderInsert *>(
        wm->createSingleOrderInsertWid(m_accountId, Subwin_Type::Iceberg, this));
    if (m_single) {
        m_singlePage->layout()->addWidget(m_single);
        m_inputRegion->setFixedWidth(250);
        connect(m_single, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, this,
                &IcebergWid::slot_SingleOrderInsertBtnClicked);
        m_single->setStrategyTypeText(QStringLiteral("冰山"));
        const QList<int> gears{1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};
        m_single->setBuyPriceGearList(gears);
        m_single->setSellPriceGearList(gears);
        m_single->setShowPrice(false);
        m_single->setShowMonitorTime(false);
        m_single->setShowScheduledTime(false);
        m_single->setShowUpperLowerLimit(false);
        // Comes after the options above, so the ticket fills itself with them already in place.
        m_single->initContent();
    }
    if (!pump())
        return;

    refreshParamText();
    // The title has to be read before the tab is removed, since it goes with the tab. removeTab()
    // does not delete the page; the mode slot inserts the same page again under the saved title.
    m_basketTabTitle = m_tabs->tabText(m_tabs->indexOf(m_basketTab));
    m_tabs->removeTab(m_tabs->indexOf(m_basketTab));
    m_tabs->setCurrentWidget(m_executionTab);
    if (!pump())
        return;

    hideBlank(m_basketTab);
    m_securityList = createSecurityListWid();
    // Stays hidden until basket mode is chosen.
    m_securityList->hide();
    static_cast<QVBoxLayout *>(m_basketTab->layout())->insertWidget(0, m_securityList);
    connect(m_securityList, &IB_SecurityListWid::signal_securitylist_SelectionValueChanged, this,
            &IcebergWid::slot_SecurityList_SelectionValueChanged);
    if (!pump())
        return;

    hideBlank(m_basketPage);
    m_basket = qobject_cast<ISubModuleWidBasketOrderInsert *>(
        wm->createBasketOrderInsertWid(m_accountId, Subwin_Type::Iceberg, this));
    if (m_basket) {
        m_basketPage->layout()->addWidget(m_basket);
        m_inputRegion->setFixedWidth(250);
        // These connections precede initContent(), so a change that the ticket announces while
        // filling itself already reaches the security list.
        connect(m_basket, &ISubModuleWidBasketOrderInsert::signalBasketListChanged, this, &IcebergWid::slot_BasketListChanged);
        connect(m_basket, &ISubModuleWidBasketOrderInsert::signalBasketParamChanged, this,
                &IcebergWid::slot_BasketParamChanged);
        connect(m_basket, &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked, this,
                &IcebergWid::slot_BasketOrderInsertBtnClicked);
        m_basket->initContent();
    }
    if (!pump())
        return;

    if (!m_monitor) {
        m_monitor = new IB_TaskMonitorWid(m_accountId, m_service, this);
        hideBlank(m_executionTab);
        m_executionTab->layout()->addWidget(m_monitor);
    }
    connect(wm, &WindowManager::signal_BasketSettingChanged, this, &IcebergWid::slot_BasketSettingChanged);
    // Connected near the end, so boxes from the service appear over a panel whose parts are all in
    // place.
    if (m_service)
        connect(m_service, &ServiceIceberg::signalRspMessageBox, this, &IcebergWid::slot_RspMessageBox);
    m_built = true;
    // The panel stays open without an engine. The user is told once per build, and AddMainTask()
    // in the service then drops new tasks.
    if (m_service && !m_service->engine())
        wm->popupMsgBoxInfo(QStringLiteral("冰山算法引擎VeilEngine无法加载，暂不能创建冰山任务"), this);
    // Scaling waits for one more turn of the event loop, when the widgets have been added. With
    // 125 stored, the factor is 1.25. From then on m_fontsScaled lets setScaleFactor() apply
    // changes directly; before that it only stores the number.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->applyScale(self->m_scaleFactor / 100.0);
        self->m_fontsScaled = true;
    });
}

// factor is relative to the present font size, not to the original one. Values of zero or less, or
// equal to 1 within rounding, change nothing.
void IcebergWid::applyScale(double factor)
{
    if (factor <= 0 || qFuzzyCompare(factor, 1.0))
        return;
    DeskPanel::scaleFonts(this, factor);
}

void IcebergWid::setScaleFactor(int percent)
{
    if (percent <= 0)
        return;
    // Only the ratio to the previous percentage is applied, because the fonts already carry that
    // one: going from 125 to 150 gives 150 / 125 = 1.2. m_scaleFactor must be updated after this
    // division, which needs the old value.
    if (m_fontsScaled)
        applyScale(double(percent) / m_scaleFactor);
    m_scaleFactor = percent;
}

bool IcebergWid::detectStgyRunning()
{
    return m_service && m_service->detectStgyRunning();
}

bool IcebergWid::judgeCanClose()
{
    // Only running sub tasks hold the panel open; paused or unstarted ones do not. Without a
    // service nothing can be running and the panel may close.
    if (m_service && m_service->isExistsRunningTask()) {
        WindowManager::instance()->popupMsgBoxInfo(
            QStringLiteral("有任务仍处于监控中，本窗口无法关闭。请先停止所有运行中任务"), this);
        return false;
    }
    return true;
}

void IcebergWid::refreshParamText()
{
    // No security key is passed, so the text states the order size in lots. The general parameters
    // are not tied to one security whose units could be used.
    if (m_service)
        m_paramText->setPlainText(m_service->getParamText(QString(), *m_service->getCurrentParam()));
}

void IcebergWid::slot_RspMessageBox(QString str)
{
    // Engine and broker texts are shown as they are, never as markup.
    WindowManager::instance()->popupMsgBoxInfo(str, this);
}

void IcebergWid::slot_BasketSettingChanged(int BasketID)
{
    // The id only goes to the debug output; the security list takes its changes from the basket
    // ticket's signals instead.
    qDebug().noquote() << QStringLiteral("LOZ_SC_Space::IcebergWid::slot_BasketSettingChanged, BasketID=%1").arg(BasketID);
}

// Switches the input page, the security list and the tabs together. It does nothing until the
// button group exists, and an id that is neither mode leaves page and tabs as they are.
void IcebergWid::slot_btngroup_SingleOrBasket_idClicked(int id)
{
    if (!m_modes)
        return;
    // A click has already set these states. Setting them again keeps the buttons in step when the
    // slot is called directly with an id.
    for (QAbstractButton *b : m_modes->buttons())
        b->setChecked(m_modes->id(b) == id);
    if (id == m_singleId) {
        m_pages->setCurrentWidget(m_singlePage);
        if (m_securityList)
            m_securityList->hide();
        // The index is -1 when the tab is already out, for example after a second click on the
        // single button.
        const int at = m_tabs->indexOf(m_basketTab);
        if (at >= 0)
            m_tabs->removeTab(at);
        m_tabs->setCurrentWidget(m_executionTab);
    } else if (id == m_basketId) {
        m_pages->setCurrentWidget(m_basketPage);
        // Basket mode can be chosen while deferredBuild() is still between two steps, so either
        // object may not exist yet.
        if (m_securityList) {
            m_securityList->show();
            if (m_basket)
                m_securityList->setBasketOrderParam(*m_basket->getBasketOrderParam());
        }
        // The test prevents a second insertion when the basket button is clicked twice; position 0
        // puts the tab before the execution tab.
        if (m_tabs->indexOf(m_basketTab) < 0)
            m_tabs->insertTab(0, m_basketTab, m_basketTabTitle);
        m_tabs->setCurrentWidget(m_basketTab);
    }
}

// The form checks come first and the service's parameter check last. The first refusal shows its
// message and ends the attempt, so a task is made only after all of them have passed.
void IcebergWid::slot_SingleOrderInsertBtnClicked()
{
    if (!m_single || !m_service)
        return;
    const std::unique_ptr<SingleOrderParamField> ticket = m_single->getSingleOrderParam();
    if (!ticket)
        return;
    WindowManager *wm = WindowManager::instance();
    // Catches incomplete codes: "0070" has 4 characters and is refused, "00700" has 5 and goes on.
    if (ticket->SecurityID.size() < 5) {
        wm->popupMsgBoxInfo(QStringLiteral("无效的证券代码(%1)，请重新输入\n").arg(ticket->SecurityID), this);
        return;
    }
    if (ticket->Volume <= 0) {
        wm->popupMsgBoxInfo(QStringLiteral("无效的委托数量(%1)，请重新输入\n").arg(ticket->Volume), this);
        return;
    }
    // A task that could never trade is not made.
    const QString tooSmall = smallestOrderRefusal(m_pUserData, Util::GetSecurityKey(ticket->SecurityID, ticket->ExchangeID),
                                                  ticket->Direction, ticket->Volume);
    // An empty text means the volume is acceptable; otherwise it holds the reason, which is shown
    // to the user.
    if (!tooSmall.isEmpty()) {
        wm->popupMsgBoxInfo(tooSmall + QStringLiteral("，请重新输入"), this);
        return;
    }
    QString message;
    if (!m_service->checkParam(m_service->getCurrentParam(), message)) {
        wm->popupMsgBoxInfo(message, this);
        return;
    }
    m_service->AddSingleTask(*ticket);
    m_tabs->setCurrentWidget(m_executionTab);
}

// Follows the single path, but gathers the refusals of all checked securities before it reports
// them. The user sees them in one box, one per line, and a single refusal stops the whole basket.
void IcebergWid::slot_BasketOrderInsertBtnClicked()
{
    qDebug() << "LOZ_SC_Space::IcebergWid::slot_BasketOrderInsertBtnClicked";
    if (!m_basket || !m_securityList || !m_service)
        return;
    const std::unique_ptr<BasketOrderParamField> param = m_basket->getBasketOrderParam();
    if (!param)
        return;
    QList<QPair<QString, int>> securities;
    // The objects in this list belong to the caller. Their keys and volumes are copied below, so
    // they can be freed right after the loop, ahead of the returns that follow.
    const QList<BasketSecurityField *> checked = m_securityList->getCheckedSecurities();
    // 1 takes the ticket's buy direction, 2 its sell direction, and anything else gives 0.
    // AddBasketTask() uses the same rule; if the two differed, the volume check would judge
    // another side than the one traded.
    const char direction = param->direction == 1 ? param->buyDirection : param->direction == 2 ? param->sellDirection : 0;
    QStringList tooSmall;
    for (const BasketSecurityField *s : checked) {
        // Rows without a positive volume are left out silently: they neither count as refusals nor
        // reach the service.
        if (s->OrderVolume <= 0)
            continue;
        const QString key = Util::GetSecurityKey(s->SecurityID, s->ExchangeID);
        const QString refusal = smallestOrderRefusal(m_pUserData, key, direction, s->OrderVolume);
        if (!refusal.isEmpty())
            tooSmall << s->SecurityID + QLatin1Char(' ') + refusal;
        securities.append({key, s->OrderVolume});
    }
    qDeleteAll(checked);
    // A basket with a security that could never trade is not made.
    if (!tooSmall.isEmpty()) {
        WindowManager::instance()->popupMsgBoxInfo(tooSmall.join(QLatin1Char('\n'))
                                                       + QStringLiteral("\n请修改篮子数量后重新下单"),
                                                   this);
        return;
    }
    QString message;
    if (!m_service->checkParam(m_service->getCurrentParam(), message)) {
        WindowManager::instance()->popupMsgBoxInfo(message, this);
        return;
    }
    m_service->AddBasketTask(*param, securities);
    m_tabs->setCurrentWidget(m_executionTab);
}

// The argument is not used, since the list takes the complete current parameters from the ticket.
// Changes of the list and of its parameters both end here.
void IcebergWid::slot_BasketListChanged(int)
{
    if (m_basket && m_securityList)
        m_securityList->setBasketOrderParam(*m_basket->getBasketOrderParam());
}

void IcebergWid::slot_BasketParamChanged(int BasketID)
{
    slot_BasketListChanged(BasketID);
}

void IcebergWid::slot_SecurityList_SelectionValueChanged()
{
    if (!m_securityList)
        return;
    const QList<BasketSecurityField *> checked = m_securityList->getCheckedSecurities();
    const int n = checked.size();
    // The objects were needed only for their number, which is read before they are freed. The
    // amount comes from the list itself and is shown with two decimals, so 1234.5 reads 1234.50.
    qDeleteAll(checked);
    if (m_basket)
        m_basket->setTipsText(
            QStringLiteral("标的数量:%1  预计金额:%2元").arg(n).arg(m_securityList->checkedAmount(), 0, 'f', 2));
}

void IcebergWid::on_pushButton_iceberg_systemsetting_clicked()
{
    // There may be no current main window, and the click then has no effect.
    if (Lanterm *main = WindowManager::instance()->getCurrentMainWindow())
        main->OpenSettingSystemPageIceberg();
}

void IcebergWid::on_pushButton_iceberg_setting_clicked()
{
    if (!m_service)
        return;
    QPointer<IcebergWid> self(this);
    // Taken as a copy, so the dialog is filled from one fixed set even if the service's parameters
    // change meanwhile.
    const IcebergParamField current = *m_service->getCurrentParam();
    runIcebergParamDialog(this, m_accountId, [&](IB_ParamSettingWid *dlg) {
        dlg->loadGeneralParam(current);
        connect(dlg, &IB_ParamSettingWid::signalIcebergParamOK, self, &IcebergWid::slot_IcebergParamOK);
        connect(dlg, &IB_ParamSettingWid::signalIcebergParamTemplateSaved, self,
                &IcebergWid::slot_IcebergParamTemplateSaved);
    });
}

void IcebergWid::slot_IcebergParamOK(int, int, IcebergParamField param)
{
    if (!m_service)
        return;
    // Affects tasks made from now on. Tasks that already exist carry their own copy of the
    // parameters.
    m_service->setCurrentParam(param);
    refreshParamText();
}

void IcebergWid::slot_IcebergParamTemplateSaved(IcebergParamField param)
{
    if (!m_service)
        return;
    m_service->setCurrentParam(param);
    // Goes further than the OK path: the set is also written to the default file, from which the
    // service's constructor reads it at the next start.
    m_service->setDefaultParam(param);
    refreshParamText();
}

} // namespace LOZ_SC_Space
