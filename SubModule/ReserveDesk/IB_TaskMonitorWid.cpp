/*
 * Builds the two-part monitor panel once, in the constructor: a vertical splitter with the main
 * task table on top and five tab pages below. Every area starts with a placeholder label;
 * initMonitorWidgets then creates the real panels and hands them to place, which hides the label
 * and adds the panel to the area's layout. The order, trade and position panels come from
 * WindowManager, while the two task tables and the log are created directly. Both tables receive
 * the same service pointer, which may be null.
 */
#include "IB_TaskMonitorWid.h"

#include "IB_TaskTables.h"
#include "ServiceIceberg.h"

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

// The title is UTF-8 and is read with fromUtf8. The other strings go through fromLatin1, so a
// character outside Latin-1 in them would come out garbled.
struct TabSpec
{
    const char *widget;
    const char *title;
    const char *layout;
    const char *blank;
    const char *blankText;
};

// The position in this array is also the index in m_pages and on the tab bar. initMonitorWidgets
// fills pages by fixed number, so reordering the entries would put panels under the wrong titles.
const TabSpec kTabs[5] = {
    {"tab_ibmonitor_taskdetail", "任务明细", "verticalLayout_ibmonitor_tableSubTask", "label_ibmonitor_taskdetail_blank",
     "TableTaskDetail"},
    {"tab_ibmonitor_order", "任务委托", "verticalLayout_ibmonitor_order", "label_ibmonitor_order_blank",
     "TableStrategyOrder"},
    {"tab_ibmonitor_trade", "任务成交", "verticalLayout_ibmonitor_trade", "label_ibmonitor_trade_blank",
     "TableStrategyTrade"},
    {"tab_ibmonitor_position", "持仓明细", "verticalLayout_ibmonitor_position", "label_ibmonitor_position_blank",
     "TableStrategyPosition"},
    {"tab_ibmonitor_logs", "提示信息", "verticalLayout_ibmonitor_logs", "label_ibmonitor_logs_blank",
     "TableStrategyInfo"},
};

// Looks at direct children only, so labels inside a panel already placed on the page stay visible
// even if their names end in _blank. Adding to the layout also makes the page the panel's parent.
// The page must already have a layout.
void place(QWidget *page, QWidget *panel)
{
    for (QLabel *blank : page->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (blank->objectName().endsWith(QLatin1String("_blank")))
            blank->hide();
    page->layout()->addWidget(panel);
}

} // namespace

IB_TaskMonitorWid::IB_TaskMonitorWid(int accountId, ServiceIceberg *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    setObjectName(QStringLiteral("IB_TaskMonitorWid"));
    setWindowTitle(QStringLiteral("IB_TaskMonitorWid"));
    resize(913, 546);
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_ibmonitor_outline"));
    outerLayout->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, outline);
    splitter->setObjectName(QStringLiteral("splitter_ibmonitor"));
    outlineLayout->addWidget(splitter);

    // A splitter stacks its children in the order they are created, so m_top has to be constructed
    // before the bottom widget to stay above it.
    m_top = new QWidget(splitter);
    m_top->setObjectName(QStringLiteral("widget_ibmonitor_top"));
    auto *topLayout = new QVBoxLayout(m_top);
    topLayout->setObjectName(QStringLiteral("verticalLayout_ibmonitor_tablemaintask"));
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *topBlank = new QLabel(QStringLiteral("TextLabel"), m_top);
    topBlank->setObjectName(QStringLiteral("label_ibmonitor_top_blank"));
    topLayout->addWidget(topBlank);

    auto *bottom = new QWidget(splitter);
    bottom->setObjectName(QStringLiteral("widget_ibmonitor_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(bottom);
    m_tabs->setObjectName(QStringLiteral("tabWidget_ibmonitor_tables"));
    m_tabs->setTabPosition(QTabWidget::North);
    bottomLayout->addWidget(m_tabs);
    for (int i = 0; i < 5; ++i) {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QString::fromLatin1(kTabs[i].widget));
        auto *layout = new QVBoxLayout(page);
        layout->setObjectName(QString::fromLatin1(kTabs[i].layout));
        layout->setContentsMargins(0, 0, 0, 0);
        auto *blank = new QLabel(QString::fromLatin1(kTabs[i].blankText), page);
        blank->setObjectName(QString::fromLatin1(kTabs[i].blank));
        layout->addWidget(blank);
        m_tabs->addTab(page, QString::fromUtf8(kTabs[i].title));
        m_pages[i] = page;
    }
    m_tabs->setCurrentIndex(0);
    initMonitorWidgets();
}

void IB_TaskMonitorWid::initMonitorWidgets()
{
    m_mainTable = new IB_TableMainTaskWid(m_accountId, m_service, this);
    place(m_top, m_mainTable);
    m_subTable = new IB_TableSubTaskWid(m_accountId, m_service, this);
    place(m_pages[0], m_subTable);
    WindowManager *wm = WindowManager::instance();
    // Maps 0, 1 and 2 to the order, trade and position panels. Panel i lands on page i + 1 because
    // page 0 holds the sub task table: trade, with i = 1, goes to m_pages[2].
    const auto make = [&](int page) {
        switch (page) {
        case 0: return wm->createOrderWid(m_accountId, Subwin_Type::Iceberg, this);
        case 1: return wm->createTradeWid(m_accountId, Subwin_Type::Iceberg, this);
        default: return wm->createPositionWid(m_accountId, Subwin_Type::Iceberg, this);
        }
    };
    for (int i = 0; i < 3; ++i) {
        // A desk that cannot be loaded leaves its tab with the placeholder.
        ISubModuleWid *panel = make(i);
        if (!panel)
            continue;
        panel->initContent();
        panel->reactivated();
        place(m_pages[i + 1], panel);
    }
    m_log = new OperationLogWid(m_accountId, Subwin_Type::Iceberg, this);
    place(m_pages[4], m_log);
    // Comes last, when the log panel and all the other panels have been created and placed.
    if (m_service)
        m_service->RestoreOpLog();
    m_tabs->setCurrentIndex(0);
}

} // namespace LOZ_SC_Space
