/*
 * Assembles the monitor page in two passes. buildForm makes the splitter, the tabs and a named
 * holder with a placeholder label for each table; initTables then finds the holders by object
 * name, hides the labels and puts the real widgets in. The object names are the link between the
 * two methods, so a name changed in one must change in the other. The order, trade and position
 * panels come from the window manager, which is allowed to return none, while the two task tables
 * and the log are created directly.
 */
#include "CC_TaskMonitorWid.h"

#include "CCFormParts.h"
#include "CC_TableMainTaskWid.h"
#include "CC_TableSubTaskWid.h"

#include "account/UserDataManager.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCond.h"
#include "table/OperationLogWid.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

CC_TaskMonitorWid::CC_TaskMonitorWid(int id, ServiceCompCond *svc, QWidget *parent)
    : QWidget(parent), udID(id), service(svc)
{
    userData = UserDataManager::instance()->getUserData(udID);
    // buildForm has to run first, because initTables looks up the holders and labels it creates
    // and uses them at once.
    buildForm();
    initTables();
}

void CC_TaskMonitorWid::buildForm()
{
    setObjectName(QStringLiteral("CC_TaskMonitorWid"));
    setWindowTitle(tr("CC_TaskMonitorWid"));
    resize(913, 546);
    auto *outer = ccVBox(this, "verticalLayout_3", 0, 1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_ccmonitor_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = ccVBox(outline, "verticalLayout_5", 6, 0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, outline);
    splitter->setObjectName(QStringLiteral("splitter_ccmonitor"));
    outlineLayout->addWidget(splitter);

    auto *top = new QWidget(splitter);
    top->setObjectName(QStringLiteral("widget_ccmonitor_top"));
    auto *topLayout = ccVBox(top, "verticalLayout_ccmonitor_tablemaintask", 0, 11, 11, 11, 11);
    auto *topBlank = new QLabel(QStringLiteral("TextLabel"), top);
    topBlank->setObjectName(QStringLiteral("label_ccmonitor_top_blank"));
    topLayout->addWidget(topBlank);
    // The widget is already a child of the splitter; adding it explicitly fixes its place, so the
    // main tasks stay above the tabs.
    splitter->addWidget(top);

    auto *bottom = new QWidget(splitter);
    bottom->setObjectName(QStringLiteral("widget_ccmonitor_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *bottomLayout = ccVBox(bottom, "verticalLayout", 0, 0, 2, 0, 0);
    tabTables = new QTabWidget(bottom);
    tabTables->setObjectName(QStringLiteral("tabWidget_ccmonitor_tables"));
    tabTables->setTabPosition(QTabWidget::North);
    bottomLayout->addWidget(tabTables);
    splitter->addWidget(bottom);

    // Task details: two nested wrappers as the form has them.
    auto *detailTab = new QWidget;
    detailTab->setObjectName(QStringLiteral("tab_ccmonitor_taskdetail"));
    auto *detailOuter = ccVBox(detailTab, "verticalLayout_4", 0, 0, 0, 0, 0);
    auto *detail = new QWidget(detailTab);
    detail->setObjectName(QStringLiteral("widget_ccmonitor_taskdetail"));
    detailOuter->addWidget(detail);
    auto *detailLayout = ccVBox(detail, "verticalLayout_6", 6, 0, 0, 0, 0);
    auto *detailTable = new QWidget(detail);
    detailTable->setObjectName(QStringLiteral("widget_ccmonitor_taskdetail_table"));
    detailLayout->addWidget(detailTable);
    auto *subLayout = ccVBox(detailTable, "verticalLayout_ccmonitor_tableSubTask", 6, 11, 11, 11, 11);
    auto *detailBlank = new QLabel(QStringLiteral("TableTaskDetail"), detailTable);
    detailBlank->setObjectName(QStringLiteral("label_ccmonitor_taskdetail_blank"));
    subLayout->addWidget(detailBlank);
    tabTables->addTab(detailTab, tr("任务明细"));

    // One row for each tab that has the same plain shape: a page, a layout and a label. The page
    // names are looked up again in initTables. Row order is tab order after the details tab, which
    // gives 任务明细 index 0, 任务委托 1, 任务成交 2, 持仓明细 3 and 提示信息 4.
    const struct
    {
        const char *page, *layout, *blank, *blankText;
        QString title;
    } tabs[] = {{"tab_ccmonitor_order", "verticalLayout_ccmonitor_order", "label_ccmonitor_order_blank",
                 "TableStrategyOrder", tr("任务委托")},
                {"tab_ccmonitor_trade", "verticalLayout_ccmonitor_trade", "label_ccmonitor_trade_blank",
                 "TableStrategyTrade", tr("任务成交")},
                {"tab_ccmonitor_position", "verticalLayout_ccmonitor_position", "label_ccmonitor_position_blank",
                 "TableStrategyPosition", tr("持仓明细")},
                {"tab_ccmonitor_logs", "verticalLayout_strategymain_logs", "label_ccmonitor_logs_blank",
                 "TableStrategyInfo", tr("提示信息")}};
    for (const auto &t : tabs) {
        // Made without a parent because addTab below hands the page over to the tab widget, which
        // then owns it.
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(t.page));
        auto *layout = ccVBox(page, t.layout, 0, 11, 11, 11, 11);
        auto *blank = new QLabel(QString::fromLatin1(t.blankText), page);
        blank->setObjectName(QString::fromLatin1(t.blank));
        layout->addWidget(blank);
        tabTables->addTab(page, t.title);
    }
    // Selects 任务成交 for the moment only: initTables ends by selecting index 0, so the constructor
    // leaves the task details in front.
    tabTables->setCurrentIndex(2);
}

void CC_TaskMonitorWid::initTables()
{
    findChild<QLabel *>(QStringLiteral("label_ccmonitor_top_blank"))->hide();
    tableMainTask = new CC_TableMainTaskWid(udID, service, this);
    findChild<QWidget *>(QStringLiteral("widget_ccmonitor_top"))->layout()->addWidget(tableMainTask);

    findChild<QLabel *>(QStringLiteral("label_ccmonitor_taskdetail_blank"))->hide();
    tableSubTask = new CC_TableSubTaskWid(udID, service, this);
    findChild<QWidget *>(QStringLiteral("widget_ccmonitor_taskdetail_table"))->layout()->addWidget(tableSubTask);

    WindowManager *wm = WindowManager::instance();
    const struct
    {
        // A pointer to the factory method lets one loop build three kinds of panel; each method
        // named here must keep exactly this signature.
        ISubModuleWid *(WindowManager::*create)(int, Subwin_Type, QWidget *);
        const char *page, *blank;
    } panels[] = {{&WindowManager::createOrderWid, "tab_ccmonitor_order", "label_ccmonitor_order_blank"},
                  {&WindowManager::createTradeWid, "tab_ccmonitor_trade", "label_ccmonitor_trade_blank"},
                  {&WindowManager::createPositionWid, "tab_ccmonitor_position", "label_ccmonitor_position_blank"}};
    for (const auto &p : panels) {
        ISubModuleWid *panel = (wm->*p.create)(udID, Subwin_Type::CompoundCondition, this);
        // With no panel made, the loop skips the hide as well, so that tab goes on showing its
        // placeholder label and the others are still filled.
        if (!panel)
            continue;
        // The panel gets its content first and is then activated, both before it enters the page's
        // layout.
        panel->initContent();
        panel->reactivated();
        findChild<QLabel *>(QString::fromLatin1(p.blank))->hide();
        findChild<QWidget *>(QString::fromLatin1(p.page))->layout()->addWidget(panel);
    }

    findChild<QLabel *>(QStringLiteral("label_ccmonitor_logs_blank"))->hide();
    logWid = new OperationLogWid(udID, Subwin_Type::CompoundCondition, this);
    findChild<QWidget *>(QStringLiteral("tab_ccmonitor_logs"))->layout()->addWidget(logWid);
    // Asked for only once logWid exists, so the log page is in place for whatever the service
    // reports during the call. Without a service the page simply starts with nothing restored.
    if (service)
        service->RestoreOpLog();
    tabTables->setCurrentIndex(0);
}

} // namespace LOZ_SC_Space
