/*
 * Builds the whole tab widget in the constructor and keeps the panel pointers for the accessors.
 * The window manager supplies the order, trade and position panels under the grid subwindow type,
 * while the log panel is constructed directly. Pages start with a placeholder label that is hidden
 * when the panel moves in. The service is asked to restore its log last, after the log panel
 * exists.
 */
#include "GridOrder_MonitorWid.h"

#include "ServiceGridOrder.h"

#include "account/UserDataManager.h"
#include "shell/ISubModuleWid.h"
#include "shell/WindowManager.h"
#include "table/OperationLogWid.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

GridOrder_MonitorWid::GridOrder_MonitorWid(int accountId, ServiceGridOrder *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    m_userData = UserDataManager::instance()->getUserData(accountId);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_gomonitor_outline"));
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *bottom = new QWidget(outline);
    bottom->setObjectName(QStringLiteral("widget_gomonitor_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("verticalLayout"));
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabWidget(bottom);
    m_tabs->setObjectName(QStringLiteral("tabWidget_gomonitor_tables"));
    bottomLayout->addWidget(m_tabs);
    outlineLayout->addWidget(bottom);
    outer->addWidget(outline);

    // Returns the layout together with the placeholder, so the caller can hide the one and fill
    // the other.
    auto addTab = [&](const char *tab, const char *layout, const char *blank, const QString &title) {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QLatin1String(tab));
        auto *l = new QVBoxLayout(page);
        l->setObjectName(QLatin1String(layout));
        l->setSpacing(0);
        l->setContentsMargins(0, 0, 0, 0);
        auto *placeholder = new QLabel(page);
        placeholder->setObjectName(QLatin1String(blank));
        l->addWidget(placeholder);
        m_tabs->addTab(page, title);
        return std::make_pair(l, placeholder);
    };
    WindowManager *wm = WindowManager::instance();
    // Hides the placeholder even when no panel was created, which leaves the page empty. A panel
    // gets its content before it is laid out; addWidget then reparents it from this widget to the
    // page, which owns it from there on.
    auto embed = [&](ISubModuleWid *panel, std::pair<QVBoxLayout *, QLabel *> tab) {
        tab.second->hide();
        if (!panel)
            return;
        panel->initContent();
        panel->reactivated();
        tab.first->addWidget(panel);
    };
    // Tabs are appended in the order of these calls, so the order page has index 0, the one
    // selected at the end.
    const auto orderTab = addTab("tab_gomonitor_order", "verticalLayout_gomonitor_order", "label_gomonitor_order_blank",
                                 tr("任务委托"));
    m_order = wm->createOrderWid(accountId, Subwin_Type::GridOrder, this);
    embed(m_order, orderTab);
    const auto tradeTab = addTab("tab_gomonitor_trade", "verticalLayout_gomonitor_trade", "label_gomonitor_trade_blank",
                                 tr("任务成交"));
    m_trade = wm->createTradeWid(accountId, Subwin_Type::GridOrder, this);
    embed(m_trade, tradeTab);
    const auto positionTab = addTab("tab_gomonitor_position", "verticalLayout_gomonitor_position",
                                    "label_gomonitor_position_blank", tr("持仓明细"));
    m_position = wm->createPositionWid(accountId, Subwin_Type::GridOrder, this);
    embed(m_position, positionTab);
    const auto logTab =
        addTab("tab_gomonitor_logs", "verticalLayout_gomonitor_logs", "label_gomonitor_logs_blank", tr("提示信息"));
    logTab.second->hide();
    m_log = new OperationLogWid(accountId, Subwin_Type::GridOrder, this);
    // Both children are looked up by object name, and a log panel without them is accepted. The
    // type filter is hidden because this panel serves one strategy.
    if (auto *filter = m_log->findChild<QWidget *>(QStringLiteral("widget_log_stgytype")))
        filter->hide();
    if (auto *scroll = m_log->findChild<QCheckBox *>(QStringLiteral("checkBox_log_AutoScrollLog")))
        scroll->setChecked(true);
    logTab.first->addWidget(m_log);
    // Has to follow the creation of the log panel, so that the panel is there when the entries
    // come back. An account without a grid service skips this.
    if (m_service)
        m_service->RestoreOpLog();
    m_tabs->setCurrentIndex(0);
}

GridOrder_MonitorWid::~GridOrder_MonitorWid() = default;

} // namespace LOZ_SC_Space
