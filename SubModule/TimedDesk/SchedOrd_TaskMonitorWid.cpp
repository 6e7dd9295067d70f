/*
 * Assembles the monitoring view in its constructor: a vertical splitter with the main task table
 * above and five tabs below. The two task tables are given the same service and follow it on their
 * own, so this widget passes no data between them. Order, trade and position panels come from the
 * window manager, and the log panel is created directly. Each area starts with a placeholder label
 * that is hidden when the real widget goes in.
 */
#include "SchedOrd_TaskMonitorWid.h"

#include "SchedOrd_TableMainTaskWid.h"
#include "SchedOrd_TableSubTaskWid.h"
#include "ServiceScheduledOrder.h"

#include "account/UserDataManager.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "table/OperationLogWid.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// A tab page with its layout and placeholder label.
QVBoxLayout *tabPage(QTabWidget *tabs, const char *name, const QString &text, const char *layoutName,
                     const char *placeholder, QLabel **blank)
{
    // The caller gets two things back: the page's layout, to add the real widget to, and the
    // placeholder through blank, to hide. The page belongs to the tab widget, and tabs appear in
    // the order of the calls.
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    *blank = new QLabel(QLatin1String(placeholder), page);
    layout->addWidget(*blank);
    tabs->addTab(page, text);
    return layout;
}

} // namespace

// The service may be null, as for an account type without one. The form is still built in full,
// and only the log restore is skipped.
SchedOrd_TaskMonitorWid::SchedOrd_TaskMonitorWid(int udID, ServiceScheduledOrder *service, QWidget *parent)
    : QWidget(parent), m_udID(udID), m_pService(service)
{
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    setObjectName(QStringLiteral("SchedOrd_TaskMonitorWid"));
    setWindowTitle(QStringLiteral("SchedOrd_TaskMonitorWid"));
    resize(913, 546);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_somonitor_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, outline);
    splitter->setObjectName(QStringLiteral("splitter_somonitor"));
    outlineLayout->addWidget(splitter);
    auto *top = new QWidget(splitter);
    top->setObjectName(QStringLiteral("widget_somonitor_top"));
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("verticalLayout_ccmonitor_tablemaintask"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *topBlank = new QLabel(QStringLiteral("TextLabel"), top);
    topBlank->setObjectName(QStringLiteral("label_somonitor_top_blank"));
    topLayout->addWidget(topBlank);
    auto *bottom = new QWidget(splitter);
    bottom->setObjectName(QStringLiteral("widget_somonitor_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("verticalLayout"));
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabWidget(bottom);
    m_tabs->setObjectName(QStringLiteral("tabWidget_somonitor_tables"));
    m_tabs->setTabPosition(QTabWidget::North);
    bottomLayout->addWidget(m_tabs);
    // Both panes are already children of the splitter. Adding them again moves each to the end,
    // which fixes the order as top, then bottom.
    splitter->addWidget(top);
    splitter->addWidget(bottom);

    QLabel *subBlank = nullptr, *orderBlank = nullptr, *tradeBlank = nullptr, *posBlank = nullptr,
           *logBlank = nullptr;
    QVBoxLayout *subLayout = tabPage(m_tabs, "tab_somonitor_taskdetail", tr("子任务明细"),
                                     "verticalLayout_ccmonitor_tableSubTask", "TableTaskDetail", &subBlank);
    QVBoxLayout *orderLayout = tabPage(m_tabs, "tab_somonitor_order", tr("任务委托"), "verticalLayout_ccmonitor_order",
                                       "TableStrategyOrder", &orderBlank);
    QVBoxLayout *tradeLayout = tabPage(m_tabs, "tab_somonitor_trade", tr("任务成交"), "verticalLayout_ccmonitor_trade",
                                       "TableStrategyTrade", &tradeBlank);
    QVBoxLayout *posLayout = tabPage(m_tabs, "tab_somonitor_position", tr("持仓明细"),
                                     "verticalLayout_ccmonitor_position", "TableStrategyPosition", &posBlank);
    QVBoxLayout *logLayout = tabPage(m_tabs, "tab_somonitor_logs", tr("提示信息"), "verticalLayout_strategymain_logs",
                                     "TableStrategyInfo", &logBlank);

    topBlank->hide();
    m_pTableMainTask = new SchedOrd_TableMainTaskWid(udID, service, this);
    topLayout->addWidget(m_pTableMainTask);
    subBlank->hide();
    // The sub-task table takes the service as a QObject and casts it back itself. This implicit
    // conversion needs the full class definition, so the service's header has to stay included
    // here.
    m_pTableSubTask = new SchedOrd_TableSubTaskWid(udID, service, this);
    subLayout->addWidget(m_pTableSubTask);

    WindowManager *wm = WindowManager::instance();
    // Hides the placeholder first, so when the window manager returns no panel the tab is simply
    // empty. A real panel gets its content and is activated before it enters the layout.
    const auto addPanel = [this](ISubModuleWid *panel, QLabel *blank, QVBoxLayout *layout) {
        blank->hide();
        if (!panel)
            return;
        panel->initContent();
        panel->reactivated();
        layout->addWidget(panel);
    };
    // The three panels and the log below share one window type, ScheduledOrder, which ties them to
    // this desk.
    addPanel(wm->createOrderWid(udID, Subwin_Type::ScheduledOrder, this), orderBlank, orderLayout);
    addPanel(wm->createTradeWid(udID, Subwin_Type::ScheduledOrder, this), tradeBlank, tradeLayout);
    addPanel(wm->createPositionWid(udID, Subwin_Type::ScheduledOrder, this), posBlank, posLayout);

    logBlank->hide();
    m_pLog = new OperationLogWid(udID, Subwin_Type::ScheduledOrder, this);
    logLayout->addWidget(m_pLog);
    // Called once the log panel exists, so restored entries have a place to appear.
    if (m_pService)
        m_pService->RestoreOpLog();
    // Tab 0 is the sub-task page, the first one built above.
    m_tabs->setCurrentIndex(0);
}

// The child widgets go with their Qt parent. The service and the account data are borrowed and
// must not be deleted here.
SchedOrd_TaskMonitorWid::~SchedOrd_TaskMonitorWid() = default;

} // namespace LOZ_SC_Space
