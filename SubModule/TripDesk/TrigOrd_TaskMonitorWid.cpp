#include "TrigOrd_TaskMonitorWid.h"

#include "ServiceTriggerOrder.h"
#include "TrigOrd_TableTaskWid.h"

#include "shell/ISubModuleWid.h"
#include "shell/PositionClickedEvent.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "table/OperationLogWid.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

struct TabSpec
{
    const char *page;
    const char *title;
    const char *layout;
};

// In the order the monitor shows them.
enum { PositionTab, OrderTab, TradeTab, LogTab };
const TabSpec kTabs[4] = {
    {"tab_trigord_monitor_position", "持仓明细", "verticalLayout_trigord_monitor_position"},
    {"tab_trigord_monitor_order", "任务委托", "verticalLayout_trigord_monitor_order"},
    {"tab_trigord_monitor_trade", "任务成交", "verticalLayout_trigord_monitor_trade"},
    {"tab_trigord_monitor_logs", "提示信息", "verticalLayout_trigord_monitor_logs"},
};

} // namespace

TrigOrd_TaskMonitorWid::TrigOrd_TaskMonitorWid(int accountId, ServiceTriggerOrder *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    buildForm();
    initSubWidgets();
}

void TrigOrd_TaskMonitorWid::buildForm()
{
    setObjectName(QStringLiteral("TrigOrd_TaskMonitorWid"));
    resize(913, 546);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_trigord_monitor_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, outline);
    splitter->setObjectName(QStringLiteral("splitter_trigord_monitor"));
    outlineLayout->addWidget(splitter);

    m_top = new QWidget(splitter);
    m_top->setObjectName(QStringLiteral("widget_trigord_monitor_top"));
    auto *topLayout = new QVBoxLayout(m_top);
    topLayout->setObjectName(QStringLiteral("verticalLayout_trigord_monitor_tabletask"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 2);

    auto *bottom = new QWidget(splitter);
    bottom->setObjectName(QStringLiteral("widget_trigord_monitor_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("verticalLayout"));
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabWidget(bottom);
    m_tabs->setObjectName(QStringLiteral("tabWidget_trigord_monitor_tables"));
    m_tabs->setTabPosition(QTabWidget::North);
    bottomLayout->addWidget(m_tabs);
    for (int i = 0; i < 4; ++i) {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QString::fromLatin1(kTabs[i].page));
        auto *layout = new QVBoxLayout(page);
        layout->setObjectName(QString::fromLatin1(kTabs[i].layout));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, QString::fromUtf8(kTabs[i].title));
        m_pages[i] = page;
    }
}

void TrigOrd_TaskMonitorWid::initSubWidgets()
{
    m_taskTable = new TrigOrd_TableTaskWid(m_accountId, m_service, this);
    m_top->layout()->addWidget(m_taskTable);

    WindowManager *wm = WindowManager::instance();
    const auto make = [&](int tab) -> ISubModuleWid * {
        switch (tab) {
        case OrderTab: return wm->createOrderWid(m_accountId, Subwin_Type::TriggerOrder, this);
        case TradeTab: return wm->createTradeWid(m_accountId, Subwin_Type::TriggerOrder, this);
        default: return wm->createPositionWid(m_accountId, Subwin_Type::TriggerOrder, this);
        }
    };
    for (int tab : {OrderTab, TradeTab, PositionTab}) {
        ISubModuleWid *panel = make(tab);
        if (!panel) {
            // The desk cannot be loaded: say so in its tab instead.
            auto *placeholder = new QLabel(QStringLiteral("无法加载%1").arg(m_tabs->tabText(tab)), m_pages[tab]);
            placeholder->setObjectName(QStringLiteral("label_trigord_monitor_unavailable"));
            placeholder->setAlignment(Qt::AlignCenter);
            m_pages[tab]->layout()->addWidget(placeholder);
            continue;
        }
        panel->initContent();
        panel->reactivated();
        m_pages[tab]->layout()->addWidget(panel);
    }

    m_log = new OperationLogWid(m_accountId, Subwin_Type::TriggerOrder, this);
    m_pages[LogTab]->layout()->addWidget(m_log);
    // The earlier lines go to this log only; logs already open have them.
    if (m_service)
        m_service->restoreOpLog(m_log);
    m_tabs->setCurrentIndex(PositionTab);
}

void TrigOrd_TaskMonitorWid::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(MyEventPositionClicked::EventType) || !m_service)
        return;
    if (auto *e = dynamic_cast<MyEventPositionClicked *>(event))
        emit m_service->signalAutoFillSecurityKey(e->securityKey);
}

} // namespace LOZ_SC_Space
