/*
 * Builds the grid order panel of one account and connects it to the account's grid service. The
 * constructor finds or creates the service and lays out two panes with blank labels. initContent
 * then schedules buildContent, which adds the task table and the monitor one after the other, lets
 * events run in between, and finally schedules the font scaling. The service is kept in the
 * account's store and has no Qt parent, so it does not go away with the panel.
 */
#include "GridOrderWid.h"

#include "GridOrder_MonitorWid.h"
#include "GridOrder_TableTaskWid.h"
#include "ServiceGridOrder.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

// Creates the service on the first request and returns the stored one afterwards, so later panels
// of the account share it. Null comes back without a store or for an account that is neither stock
// nor credit; the panel then opens without a service.
ServiceGridOrder *GridOrderWid::serviceOf(UserData *store, int accountId)
{
    if (!store)
        return nullptr;
    const ApiType kind = store->getApiType();
    if (kind != ApiType_Stock && kind != ApiType_Credit)
        return nullptr;
    if (!store->GetServiceStgy(kGridServiceNumber)) {
        // The cast gives both branches of the conditional one common pointer type; two sibling
        // classes alone would not compile.
        ServiceGridOrder *service = kind == ApiType_Stock
                                        ? static_cast<ServiceGridOrder *>(new ServiceGridOrderKplStock(accountId, nullptr))
                                        : new ServiceGridOrderKplCredit(accountId, nullptr);
        store->SetServiceStgy(kGridServiceNumber, service);
    }
    // Gives null if the slot holds an object of another class.
    return qobject_cast<ServiceGridOrder *>(store->GetServiceStgy(kGridServiceNumber));
}

GridOrderWid::GridOrderWid(int accountId, int, QWidget *parent) : ISubModuleWid(parent), m_accountId(accountId)
{
    WindowManager::instance()->initSpdLogGridOrd();
    m_userData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    m_service = serviceOf(m_userData, accountId);

    setWindowTitle(QStringLiteral("GridOrderWid"));
    resize(915, 551);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(5, 3, 5, 5);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_gridorder_outline"));
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, outline);
    splitter->setObjectName(QStringLiteral("splitter_gridorder"));
    auto *top = new QWidget(splitter);
    top->setObjectName(QStringLiteral("widget_gridorder_top"));
    m_topLayout = new QVBoxLayout(top);
    m_topLayout->setObjectName(QStringLiteral("verticalLayout_gotasktable"));
    m_topLayout->setSpacing(0);
    m_topLayout->setContentsMargins(0, 0, 0, 4);
    // Holds the place of the task table until buildContent hides it.
    m_topBlank = new QLabel(top);
    m_topBlank->setObjectName(QStringLiteral("label_gridorder_top_blank1"));
    m_topLayout->addWidget(m_topBlank);
    auto *bottom = new QWidget(splitter);
    bottom->setObjectName(QStringLiteral("widget_gridorder_bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_bottomLayout = new QVBoxLayout(bottom);
    m_bottomLayout->setObjectName(QStringLiteral("verticalLayout_go_bottom"));
    m_bottomLayout->setSpacing(0);
    m_bottomLayout->setContentsMargins(0, 2, 0, 0);
    m_bottomBlank = new QLabel(bottom);
    m_bottomBlank->setObjectName(QStringLiteral("label_gridorder_bottom_blank1"));
    m_bottomLayout->addWidget(m_bottomBlank);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    outlineLayout->addWidget(splitter);
    outer->addWidget(outline);
}

GridOrderWid::~GridOrderWid()
{
    qDebug() << "~GridOrderWid()";
}

void GridOrderWid::initContent()
{
    // Runs once control is back in the event loop. With this as context, the call is dropped if
    // the panel is destroyed first.
    QTimer::singleShot(0, this, [this] { buildContent(); });
}

void GridOrderWid::buildContent()
{
    // Pending events run below: the panel may be closed meanwhile.
    QPointer<GridOrderWid> self(this);
    m_topBlank->hide();
    // Keeps a second run from adding another table; the monitor below has the same guard.
    if (!m_taskTable) {
        m_taskTable = new GridOrder_TableTaskWid(m_accountId, m_service, this);
        m_topLayout->addWidget(m_taskTable);
    }
    // Lets the table appear before the monitor is built.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // If the panel was deleted while events ran, its members are gone and must not be touched, so
    // the function leaves at once.
    if (!self)
        return;
    m_bottomBlank->hide();
    if (!m_monitor) {
        m_monitor = new GridOrder_MonitorWid(m_accountId, m_service, this);
        m_bottomLayout->addWidget(m_monitor);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!self)
        return;
    // The unique connection keeps a repeated run from showing each message twice.
    if (m_service)
        connect(m_service, &ServiceGridOrder::signalRspMessageBox, this, &GridOrderWid::slotRspMessageBox,
                Qt::UniqueConnection);
    // Scaling waits for another turn of the event loop and covers both child panels. A stored 125
    // becomes a factor of 1.25. Until the flag is set, setScaleFactor only records its value, so
    // this first pass applies the latest one.
    QTimer::singleShot(0, this, [this] {
        scaleFonts(m_scaleFactor / 100.0);
        m_fontsScaled = true;
    });
}

void GridOrderWid::scaleFonts(double factor)
{
    DeskPanel::scaleFonts(this, factor);
}

// Once fonts are scaled, only the step from the old percentage is applied, because they already
// carry it: going from 125 to 150 scales by 1.2. The old value must be above zero to divide by,
// and it is replaced only after the division.
void GridOrderWid::setScaleFactor(int percent)
{
    if (m_fontsScaled && m_scaleFactor > 0)
        scaleFonts(double(percent) / double(m_scaleFactor));
    m_scaleFactor = percent;
}

// Without a service nothing counts as running.
bool GridOrderWid::detectStgyRunning()
{
    return m_service && m_service->detectStgyRunning();
}

// Refuses while the service has a running task and tells the user why. Without a service the panel
// can close.
bool GridOrderWid::judgeCanClose()
{
    if (m_service && m_service->isExistsRunningTask()) {
        WindowManager::instance()->popupMsgBoxInfo(
            tr("有网格单任务仍处在运行中，本窗口无法关闭。请先停止所有运行中任务"), this, QString());
        return false;
    }
    return true;
}

// Connected at the end of buildContent, so this panel shows no messages sent before then.
void GridOrderWid::slotRspMessageBox(QString str)
{
    WindowManager::instance()->popupMsgBoxInfo(str, this, QString());
}

// Adds no behaviour of its own. The service is chosen in serviceOf by the store's account kind,
// not by this class, so the class created has to suit the account.
GridOrderWidKplStock::GridOrderWidKplStock(int accountId, int subwinType, QWidget *parent)
    : GridOrderWid(accountId, subwinType, parent)
{
}

GridOrderWidKplStock::~GridOrderWidKplStock()
{
    qDebug() << "~GridOrdWidKplStock()";
}

GridOrderWidKplCredit::GridOrderWidKplCredit(int accountId, int subwinType, QWidget *parent)
    : GridOrderWid(accountId, subwinType, parent)
{
}

GridOrderWidKplCredit::~GridOrderWidKplCredit()
{
    qDebug() << "~GridOrderWidKplCredit()";
}

} // namespace LOZ_SC_Space
