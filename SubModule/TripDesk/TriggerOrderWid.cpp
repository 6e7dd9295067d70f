#include "TriggerOrderWid.h"

#include "ServiceTriggerOrder.h"
#include "TrigOrdParamDialog.h"
#include "TrigOrd_ConditionWid.h"
#include "TrigOrd_MarketDataWid.h"
#include "TrigOrd_TaskMonitorWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/TaskVolume.h"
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
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <memory>
#include <variant>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

QWidget *box(QWidget *parent, const char *name, QBoxLayout *layout, int spacing, QMargins margins)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setLayout(layout);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

ISubModuleWid *createTriggerOrderWid(int accountId, QWidget *parent)
{
    UserData *ud = UserDataManager::instance()->getUserData(accountId);
    if (!ud)
        return nullptr;
    if (ud->getApiType() == ApiType_Stock)
        return new TriggerOrderWidKplStock(accountId, parent);
    if (ud->getApiType() == ApiType_Credit)
        return new TriggerOrderWidKplCredit(accountId, parent);
    return nullptr;
}

TriggerOrderWid::TriggerOrderWid(int accountId, QWidget *parent) : ISubModuleWid(parent), m_accountId(accountId)
{
    WindowManager::instance()->initSpdLogTrigOrd();
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    if (m_apiType != ApiType_SOption) {
        // The first panel of the account creates the service; it stays with
        // the account after the panel closes.
        m_service = ServiceTriggerOrder::ofAccount(accountId);
        if (m_service)
            connect(m_service, &ServiceTriggerOrder::signalAutoFillSecurityKey, this,
                    &TriggerOrderWid::slot_AutoFillSecurityKey);
    }
    buildForm();
    m_tabs->removeTab(0);   // "条件设置": its page stays, hidden
}

TriggerOrderWid::~TriggerOrderWid()
{
    qDebug() << "~TriggerOrderWid()";
}

TriggerOrderWidKplStock::~TriggerOrderWidKplStock()
{
    qDebug() << "~TriggerOrderWidKplStock()";
}

TriggerOrderWidKplCredit::~TriggerOrderWidKplCredit()
{
    qDebug() << "~TriggerOrderWidKplCredit()";
}

void TriggerOrderWid::buildForm()
{
    setObjectName(QStringLiteral("TriggerOrderWid"));
    setWindowTitle(QStringLiteral("TriggerOrderWid"));
    resize(1039, 588);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *outline = box(this, "widget_trigord_outline", new QVBoxLayout, 0, {});
    outer->addWidget(outline);
    QWidget *content = box(outline, "widget_trigord_content", new QHBoxLayout, 0, {10, 3, 10, 3});
    outline->layout()->addWidget(content);

    // 1. The single/basket switch.
    m_switchColumn = box(content, "widget_trigord_singlebasket", new QVBoxLayout, 6, {});
    m_switchColumn->setFixedWidth(25);
    m_singleButton = button(m_switchColumn, "pushButton_trigord_single", tr("个\n\n股"));
    m_basketButton = button(m_switchColumn, "pushButton_trigord_basket", tr("篮\n\n子"));
    for (QPushButton *b : {m_singleButton, m_basketButton}) {
        b->setCheckable(true);
        b->setFixedHeight(70);
        m_switchColumn->layout()->addWidget(b);
    }
    static_cast<QVBoxLayout *>(m_switchColumn->layout())->addStretch();
    content->layout()->addWidget(m_switchColumn);

    // 2. The ticket above the parameter summary.
    m_inputRegion = box(content, "widget_trigord_inputregion", new QVBoxLayout, 3, {});
    m_inputRegion->setFixedWidth(250);
    content->layout()->addWidget(m_inputRegion);
    m_pages = new QStackedWidget(m_inputRegion);
    m_pages->setObjectName(QStringLiteral("stackedWidget_trigord_inputregion"));
    m_singlePage = box(m_pages, "page_trigord_inputregion_single", new QVBoxLayout, 6, {});
    m_singlePage->layout()->setObjectName(QStringLiteral("verticalLayout_trigord_inputregion_single"));
    m_singleBlank = label(m_singlePage, "label_trigord_inputregion_single_blank", QStringLiteral("singleorderinput"));
    m_singleBlank->setAlignment(Qt::AlignCenter);
    m_singlePage->layout()->addWidget(m_singleBlank);
    m_basketPage = box(m_pages, "page_trigord_inputregion_basket", new QVBoxLayout, 6, {});
    m_basketPage->layout()->addWidget(
        label(m_basketPage, "label_trigord_inputregion_basket_blank", QStringLiteral("basketorderinput")));
    m_pages->addWidget(m_singlePage);
    m_pages->addWidget(m_basketPage);
    m_inputRegion->layout()->addWidget(m_pages);

    QWidget *paramOutline = box(m_inputRegion, "widget_trigord_setting_param_outline", new QVBoxLayout, 2, {0, 3, 0, 0});
    m_inputRegion->layout()->addWidget(paramOutline);
    QWidget *paramRegion = box(paramOutline, "widget_trigord_param_region", new QVBoxLayout, 3, {5, 3, 5, 5});
    paramOutline->layout()->addWidget(paramRegion);
    QWidget *title = box(paramRegion, "widget_trigord_param_title", new QHBoxLayout, 6, {});
    title->layout()->addWidget(label(title, "label_trigord_param_title", tr("条件和报单参数")));
    static_cast<QHBoxLayout *>(title->layout())->addStretch();
    paramRegion->layout()->addWidget(title);
    QWidget *display = box(paramRegion, "widget_trigord_param_display", new QVBoxLayout, 0, {});
    m_paramText = new QTextBrowser(display);
    m_paramText->setObjectName(QStringLiteral("textBrowser_trigord_param_display"));
    m_paramText->setMinimumHeight(150);
    display->layout()->addWidget(m_paramText);
    paramRegion->layout()->addWidget(display);
    QWidget *buttons = box(paramRegion, "widget_trigord_param_btns", new QHBoxLayout, 10, {});
    m_systemSetting = button(buttons, "pushButton_trigord_param_systemsetting", tr("设 置"));
    m_systemSetting->setFixedSize(50, 25);
    QPushButton *edit = button(buttons, "pushButton_trigord_param_setting", tr("编辑参数"));
    edit->setFixedSize(80, 25);
    buttons->layout()->addWidget(m_systemSetting);
    static_cast<QHBoxLayout *>(buttons->layout())->addStretch();
    buttons->layout()->addWidget(edit);
    paramRegion->layout()->addWidget(buttons);
    static_cast<QVBoxLayout *>(paramOutline->layout())->addStretch();
    static_cast<QVBoxLayout *>(m_inputRegion->layout())->addStretch();
    connect(edit, &QPushButton::clicked, this, &TriggerOrderWid::on_pushButton_trigord_param_setting_clicked);

    // 3. The tabs.
    QWidget *right = box(content, "widget_trigord_right", new QVBoxLayout, 0, {10, 0, 0, 0});
    right->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    content->layout()->addWidget(right);
    static_cast<QHBoxLayout *>(content->layout())->setStretchFactor(right, 1);
    m_tabs = new QTabWidget(right);
    m_tabs->setObjectName(QStringLiteral("tabWidget_trigord"));
    right->layout()->addWidget(m_tabs);

    QWidget *settingPage = box(m_tabs, "widget_trigord_paramsetting", new QHBoxLayout, 0, {});
    QWidget *parammd = box(settingPage, "widget_trigord_setting_parammd", new QHBoxLayout, 0, {});
    settingPage->layout()->addWidget(parammd);
    QWidget *mdOutline = box(parammd, "widget_trigord_setting_md_outline", new QVBoxLayout, 0, {});
    mdOutline->setFixedWidth(260);
    m_marketDataLayout = static_cast<QVBoxLayout *>(mdOutline->layout());
    m_marketDataLayout->setObjectName(QStringLiteral("verticalLayout_trigord_setting_md"));
    m_marketDataBlank = label(mdOutline, "label_trigord_setting_md_blank", QString());
    m_marketDataLayout->addWidget(m_marketDataBlank);
    parammd->layout()->addWidget(mdOutline);
    static_cast<QHBoxLayout *>(parammd->layout())->addStretch();
    m_tabs->addTab(settingPage, tr("条件设置"));

    m_executionTab = box(m_tabs, "widget_trigord_execution", new QVBoxLayout, 0, {});
    m_executionTab->layout()->setObjectName(QStringLiteral("verticalLayout_trigord_execution"));
    m_executionBlank = label(m_executionTab, "label_trigord_execution_blank", QStringLiteral("BLANK"));
    m_executionTab->layout()->addWidget(m_executionBlank);
    m_tabs->addTab(m_executionTab, tr("任务执行"));
    m_tabs->setCurrentIndex(0);
}

void TriggerOrderWid::initContent()
{
    m_singleBlank->clear();
    m_executionBlank->clear();
    QPointer<TriggerOrderWid> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->deferredBuild();
    });
}

void TriggerOrderWid::deferredBuild()
{
    // The panel may be closed while events are processed between the steps.
    QPointer<TriggerOrderWid> self(this);
    auto pump = [&self] {
        QCoreApplication::processEvents();
        return !self.isNull();
    };
    WindowManager *wm = WindowManager::instance();

    m_modes = new QButtonGroup(this);
    m_modes->addButton(m_singleButton, m_singleId);
    m_modes->addButton(m_basketButton, m_basketId);
    m_singleButton->setChecked(true);
    m_basketButton->setChecked(false);
    m_pages->setCurrentWidget(m_singlePage);
    connect(m_modes, &QButtonGroup::idClicked, this, &TriggerOrderWid::slot_btngroup_SingleOrBasket_idClicked);
    m_switchColumn->hide();
    if (!pump())
        return;

    m_singleBlank->hide();
    m_single = qobject_cast<ISubModuleWidSingleOrderInsert *>(
        wm->createSingleOrderInsertWid(m_accountId, Subwin_Type::TriggerOrder, this));
    if (m_single) {
        m_singlePage->layout()->addWidget(m_single);
        m_inputRegion->setFixedWidth(250);
        connect(m_single, &ISubModuleWidSingleOrderInsert::signalSingleOrderBOIChanged, this,
                &TriggerOrderWid::slot_SingleOrderInsertBOIChanged);
        connect(m_single, &ISubModuleWidSingleOrderInsert::signalSingleOrderSecChanged, this,
                &TriggerOrderWid::slot_SingleOrderInsertSecChanged);
        connect(m_single, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, this,
                &TriggerOrderWid::slot_SingleOrderInsertBtnClicked);
        m_single->setStrategyTypeText(tr("条件"));
        const QList<int> gears{1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 15, 21};
        m_single->setBuyPriceGearList(gears);
        m_single->setSellPriceGearList(gears);
        m_single->setShowPrice(true);
        m_single->setShowMonitorTime(false);
        m_single->setShowScheduledTime(false);
        m_single->setShowUpperLowerLimit(false);
        m_single->setDirection(2);
        m_single->setMaxVolumeRatio(wm->TrigOrd_SOI_MaxVolumeRatio / 100.0);
        m_single->initContent();
    }
    if (!pump())
        return;

    m_systemSetting->hide();
    refreshSummary();
    if (!pump())
        return;

    m_marketDataBlank->hide();
    m_marketData = new TrigOrd_MarketDataWid(m_accountId, this);
    m_marketDataLayout->addWidget(m_marketData);
    if (!pump())
        return;

    if (!m_monitor) {
        m_monitor = new TrigOrd_TaskMonitorWid(m_accountId, m_service, this);
        m_executionBlank->hide();
        m_executionTab->layout()->addWidget(m_monitor);
    }
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->applyScale(self->m_scaleFactor / 100.0);
        self->m_contentReady = true;
    });
}

void TriggerOrderWid::applyScale(double factor)
{
    if (factor <= 0 || qFuzzyCompare(factor, 1.0))
        return;
    DeskPanel::scaleFonts(this, factor);
}

void TriggerOrderWid::setScaleFactor(int percent)
{
    if (percent <= 0)
        return;
    if (m_contentReady)
        applyScale(double(percent) / m_scaleFactor);
    m_scaleFactor = percent;
}

bool TriggerOrderWid::detectStgyRunning()
{
    return m_service && m_service->detectStgyRunning();
}

bool TriggerOrderWid::judgeCanClose()
{
    if (!detectStgyRunning())
        return true;
    WindowManager::instance()->popupMsgBoxInfo(tr("有任务仍处于监控中，本窗口无法关闭。请先停止所有运行中任务"), this);
    return false;
}

QString TriggerOrderWid::ticketSecurityKey() const
{
    if (!m_single)
        return QString();
    const std::unique_ptr<SingleOrderParamField> ticket = m_single->getSingleOrderParam();
    if (!ticket || ticket->SecurityID.isEmpty())
        return QString();
    return Util::GetSecurityKey(ticket->SecurityID, ticket->ExchangeID);
}

void TriggerOrderWid::refreshSummary()
{
    if (!m_service)
        return;
    // Both sides are described whatever the ticket's direction.
    m_paramText->setPlainText(m_service->getConditionDesc(m_service->currentCondition) + QLatin1Char('\n')
                              + m_service->getExecParamDesc(m_service->currentExecParam, ticketSecurityKey(), 0, true));
}

void TriggerOrderWid::slot_AutoFillSecurityKey(QString seckey)
{
    if (m_single)
        m_single->setSecurityKeyText(seckey);
}

void TriggerOrderWid::slot_btngroup_SingleOrBasket_idClicked(int id)
{
    if (!m_modes)
        return;
    for (QAbstractButton *b : m_modes->buttons())
        b->setChecked(m_modes->id(b) == id);
    if (id == m_singleId)
        m_pages->setCurrentWidget(m_singlePage);
    else if (id == m_basketId)
        m_pages->setCurrentWidget(m_basketPage);
}

void TriggerOrderWid::slot_SingleOrderInsertBOIChanged(int)
{
    refreshSummary();
}

void TriggerOrderWid::slot_SingleOrderInsertSecChanged(QString seckey)
{
    refreshSummary();
    if (m_marketData)
        m_marketData->setSecurityKey(seckey.size() >= 5 ? seckey : QString());
}

void TriggerOrderWid::slot_SingleOrderInsertBtnClicked()
{
    if (!m_single || !m_service)
        return;
    const std::unique_ptr<SingleOrderParamField> ticket = m_single->getSingleOrderParam();
    if (!ticket)
        return;
    WindowManager *wm = WindowManager::instance();
    if (ticket->SecurityID.size() < 5) {
        wm->popupMsgBoxInfo(tr("无效的证券代码(%1)，请重新输入\n").arg(ticket->SecurityID), this);
        return;
    }
    if (ticket->Volume <= 0) {
        wm->popupMsgBoxInfo(tr("无效的委托数量(%1)，请重新输入\n").arg(ticket->Volume), this);
        return;
    }
    // A task that could never trade is not made.
    const QString tooSmall = smallestOrderRefusal(m_pUserData, Util::GetSecurityKey(ticket->SecurityID, ticket->ExchangeID),
                                                  ticket->Direction, ticket->Volume);
    if (!tooSmall.isEmpty()) {
        wm->popupMsgBoxInfo(tooSmall + tr("，请重新输入\n"), this);
        return;
    }
    if (!std::holds_alternative<MultiAlgoParamBasicSplitField>(m_service->currentExecParam)) {
        wm->popupMsgBoxInfo(tr("无效的报单参数，请重新进行参数设置\n"), this);
        return;
    }
    QString message;
    if (!m_service->checkConditionParam(m_service->currentCondition, message)
        || !m_service->checkSplitParam(m_service->currentExecParam, message)
        || !m_service->createTask(ticket.get(), m_service->currentCondition, m_service->currentExecParam, message)) {
        wm->popupMsgBoxInfo(message, this);
        return;
    }
    m_tabs->setCurrentWidget(m_executionTab);
}

void TriggerOrderWid::on_pushButton_trigord_param_setting_clicked()
{
    if (!m_service)
        return;
    QPointer<TriggerOrderWid> self(this);
    const QString key = ticketSecurityKey();
    runTrigOrdParamDialog(this, m_accountId, [&](TrigOrd_ConditionWid *dlg) {
        dlg->setTemplateParam(m_service->currentCondition, m_service->currentExecParam, key);
        connect(dlg, &TrigOrd_ConditionWid::signalTOParamOK, self, &TriggerOrderWid::slot_TOParamOK);
        connect(dlg, &TrigOrd_ConditionWid::signalTOParamTemplateSaved, self,
                &TriggerOrderWid::slot_TOParamTemplateSaved);
    });
}

void TriggerOrderWid::slot_TOParamOK(int, TrigOrdConditionParamField cond, MultiAlgoParamVariant split)
{
    if (!m_service)
        return;
    m_service->currentCondition = cond;
    m_service->currentExecParam = split;
    refreshSummary();
}

void TriggerOrderWid::slot_TOParamTemplateSaved(TrigOrdConditionParamField cond, MultiAlgoParamVariant split)
{
    if (!m_service)
        return;
    m_service->currentCondition = cond;
    m_service->currentExecParam = split;
    m_service->templateCondition = cond;
    m_service->templateExecParam = split;
    m_service->writeConditionParamTemplate();
    m_service->writeSplitParamTemplate();
    refreshSummary();
}

} // namespace LOZ_SC_Space
