/*
 * Connects the iceberg engine with the account: the engine decides about orders, and this service
 * sends them, records them and reports back. Engine decisions arrive as events in customEvent(),
 * pass through PushOrder() or PushCancel() to the account's request methods, and the send result
 * of an order returns through OnOrderSent(). Broker replies arrive as UserData signals, are
 * matched to stored order copies by a front, session and order reference key, and go on to the
 * engine. Timers refresh the tables, drive the engine's timed starts and stops, and fit the quote
 * subscriptions to the running tasks.
 */
#include "ServiceIceberg.h"

#include "IcebergSpi.h"
#include "IcebergTableHeaders.h"

#include "account/EngineBinding.h"
#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/ServiceCompCondKpl.h"
#include "strategy/StrategyTableRefresh.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"
#include "table/MyStandardTableModel.h"

#include <QDataStream>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

namespace {

// The parameter file starts with these two values, 4 bytes each, followed by the record: 8 + 88 =
// 96 bytes in all. Reading demands both values and the exact length.
constexpr qint32 kParamMagic = qint32(0xCF361BBA);
constexpr qint32 kParamVersion = 1;
// The last field starts at offset 84 and takes 4 bytes. Reader and writer use the same fixed
// offsets, so a changed layout needs both of them edited and a new version.
constexpr int kParamRecordSize = 88;

using compcondkpl::copyText;

// A GBK text cut to at most `bytes` bytes without splitting a character.
std::string localText(const QString &text, size_t bytes)
{
    // Characters are converted one at a time, and the loop stops at the first that does not fit.
    // With a limit of 5 and three characters of 2 bytes each, two are kept (4 bytes), since the
    // third would make 6.
    std::string out;
    for (const QChar c : text) {
        const std::string one = Util::QStr2str(QString(c));
        if (out.size() + one.size() > bytes)
            break;
        out += one;
    }
    return out;
}

template <size_t N>
QString text(const char (&field)[N])
{
    // The array length comes from the template argument and bounds the conversion, so the field's
    // size cannot be passed wrongly.
    return Util::char2QStr(field, N);
}

QString nowText()
{
    return LanClock::shanghaiTimeText();
}

} // namespace

// ---------------------------------------------------------------- construction

ServiceIceberg::ServiceIceberg(int udID, QObject *parent) : ServiceStrategyBase(udID, parent)
{
    qDebug() << "ServiceIceberg()";
    // Read before the engine exists, so the stored set is in place when the first task is made. If
    // nothing valid is read, m_currentParam keeps its initial values.
    if (readDefaultParam())
        m_currentParam = m_defaultParam;
    initIcebergApi();
    initTimer();
    m_pModelOrder = new MyStandardTableModel(QStringLiteral("THIcebergOrder"), udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(QStringLiteral("THIcebergTrade"), udID, this);
    // The two headers are plain pointers without a Qt parent, so the destructor deletes them by
    // hand. The models above are children of this object.
    m_pHeaderOrder = new MyTableHeaderIcebergOrder();
    m_pHeaderTrade = new MyTableHeaderIcebergTrade();
}

ServiceIceberg::~ServiceIceberg()
{
    qDebug() << "~ServiceIceberg()";
    // No callback comes after Release() has returned.
    if (m_pApi)
        m_pApi->Release();
    m_pApi = nullptr;
    delete m_pSpi;
    m_pSpi = nullptr;
    // The row lists own the order and trade objects. m_orderCopies and m_tradeRecords point at the
    // same ones and must not free them too.
    qDeleteAll(m_orderRows);
    qDeleteAll(m_tradeRows);
    delete m_pHeaderOrder;
    delete m_pHeaderTrade;
    m_pHeaderOrder = m_pHeaderTrade = nullptr;
}

// Creates the callback object and the engine and joins both to the account's signals. A second
// call returns at once because m_pSpi is set. Without user data or for an unsupported kind nothing
// is created, and m_pApi stays null.
void ServiceIceberg::initIcebergApi()
{
    if (m_pSpi || !m_pUserData)
        return;
    const int kind = int(m_pUserData->getApiType());
    if (kind == ApiType_Stock)
        m_pSpi = new IcebergSpiKplStock(m_udID);
    else if (kind == ApiType_Credit)
        m_pSpi = new IcebergSpiKplCredit(m_udID);
    else
        return;
    m_pSpi->setReceiver(this);
    // The snapshot is filled before the engine is created, so the engine's workers find account
    // data from the start.
    m_pSpi->refreshSnapshot();

    WindowManager *wm = WindowManager::instance();
    // The library directory is switched for the load only and set back right after it, whether the
    // load worked or not.
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\iceberg"));
    // Bound by absolute path under the program folder; a missing library
    // is logged once and leaves the service without an engine.
    m_pApi = createEngine<VeilEngineApi>(QStringLiteral("VeilEngine"), kCreateIcebergApiSymbol,
                                         kGetIcebergApiVersionSymbol);
    wm->setMyDllDirectorySubModule();
    if (!m_pApi) {
        wm->LogDetail(QStringLiteral("冰山算法引擎VeilEngine加载失败，冰山算法不可用"), LogLevel::warn);
    } else {
        // The callback object is registered and the API type set before Init(), so the engine
        // knows both when it starts.
        m_pApi->RegisterSpi(m_pSpi->engineInterface());
        m_pApi->SetLanguage(0);
        // Stock is passed as 1 and credit as 2. The last branch cannot be reached here, since
        // other kinds have already returned above.
        m_pApi->SetApiType(kind == ApiType_Stock ? 1 : kind == ApiType_Credit ? 2 : -1);
        m_pApi->Init();
        m_pApi->SetCompleteAllTraded(wm->Iceberg_isComplete_AllTraded);
    }

    // The account's signals are connected even when the engine failed to load. The slots that pass
    // them on test m_pApi, and the snapshot is still refreshed.
    UserData *ud = m_pUserData;
    connect(ud, &UserData::signal_TDdatacleared, this, &ServiceIceberg::slot_TDdatacleared);
    connect(ud, &UserData::signal_MDConnectionState, this, &ServiceIceberg::slot_MDConnectionState);
    connect(ud, &UserData::signal_UpdateAllSecurity, this, &ServiceIceberg::slot_UpdateAllSecurity);
    connect(ud, &UserData::signal_RtnLev1MarketData, this, &ServiceIceberg::slot_RtnLev1MarketData);
    connect(ud, &UserData::signal_RtnMergedMarketDataChanged, this, &ServiceIceberg::slot_RtnMergedMarketDataChanged);
    connect(ud, &UserData::signal_RspOrderInsert, this, &ServiceIceberg::slot_RspOrderInsert);
    connect(ud, &UserData::signal_RtnOrder, this, &ServiceIceberg::slot_RtnOrder);
    connect(ud, &UserData::signal_RtnTrade, this, &ServiceIceberg::slot_RtnTrade);
    connect(ud, &UserData::signal_updateTradingAccount, this, &ServiceIceberg::slot_UpdateTradingAccount);
    connect(ud, &UserData::signal_updatePosition, this, &ServiceIceberg::slot_UpdatePosition);
    // Queued, so the slot runs from the event loop after the code that emitted the signal has
    // moved on.
    connect(ud, &UserData::signal_IcebergCompleteChanged, this, &ServiceIceberg::slot_IcebergCompleteChanged,
            Qt::QueuedConnection);

    // Subscription requests are handled by this service itself. The task signals below are only
    // passed on, so listeners can connect to the service and need not know m_pSpi.
    connect(m_pSpi, &IcebergSpi::signalReqSubscribeMD, this, &ServiceIceberg::slot_ReqSubscribeMD);
    connect(m_pSpi, &IcebergSpi::signalRtnMainTaskAdded, this, &ServiceIceberg::signalRtnMainTaskAdded);
    connect(m_pSpi, &IcebergSpi::signalRtnMainTaskChanged, this, &ServiceIceberg::signalRtnMainTaskChanged);
    connect(m_pSpi, &IcebergSpi::signalRtnMainTaskDeleted, this, &ServiceIceberg::signalRtnMainTaskDeleted);
    connect(m_pSpi, &IcebergSpi::signalRtnSubTaskAdded, this, &ServiceIceberg::signalRtnSubTaskAdded);
    connect(m_pSpi, &IcebergSpi::signalRtnSubTaskChanged, this, &ServiceIceberg::signalRtnSubTaskChanged);
    connect(m_pSpi, &IcebergSpi::signalRtnSubTaskDeleted, this, &ServiceIceberg::signalRtnSubTaskDeleted);
    // Queued, so a message box opened by a listener cannot hold up the engine callback that caused
    // the message.
    connect(m_pSpi, &IcebergSpi::signalRspMessageBox, this, &ServiceIceberg::signalRspMessageBox,
            Qt::QueuedConnection);
}

// Starts three repeating timers: 500 ms for the tables, 500 ms for the engine's start and stop
// check, and 30 s for the subscriptions. The null tests keep a second call from creating them
// again.
void ServiceIceberg::initTimer()
{
    if (!m_pTimerRefresh) {
        m_pTimerRefresh = new QTimer(this);
        m_pTimerRefresh->setInterval(500);
        connect(m_pTimerRefresh, &QTimer::timeout, this, &ServiceIceberg::slot_RefreshTableOrderTrade);
        m_pTimerRefresh->start();
    }
    if (!m_pTimerEngine) {
        m_pTimerEngine = new QTimer(this);
        m_pTimerEngine->setInterval(500);
        connect(m_pTimerEngine, &QTimer::timeout, this, [this] {
            // The timer also runs when there is no engine, hence the test on each tick.
            if (m_pApi)
                m_pApi->CheckAutoStartStop();
        });
        m_pTimerEngine->start();
    }
    if (!m_pTimerUnsub) {
        m_pTimerUnsub = new QTimer(this);
        m_pTimerUnsub->setInterval(30000);
        connect(m_pTimerUnsub, &QTimer::timeout, this, &ServiceIceberg::slot_TimerUnsub_timeout);
        m_pTimerUnsub->start();
    }
}

// Returns the account's one iceberg service and creates it on first use. Later calls find it in
// the account's service slot, so panels opened for the same account share tasks and parameters.
ServiceIceberg *icebergServiceOf(int udID)
{
    UserData *ud = UserDataManager::instance()->getUserData(udID);
    if (!ud)
        return nullptr;
    if (auto *existing = qobject_cast<ServiceIceberg *>(ud->GetServiceStgy(ServiceIceberg::ServiceNumber)))
        return existing;
    // The cast above failed although the slot is taken, so it holds an object of another type.
    // That object is left in place and the caller gets null.
    if (ud->GetServiceStgy(ServiceIceberg::ServiceNumber))
        return nullptr;
    ServiceIceberg *service = nullptr;
    if (ud->getApiType() == ApiType_Stock)
        service = new ServiceIcebergKplStock(udID, nullptr);
    else if (ud->getApiType() == ApiType_Credit)
        service = new ServiceIcebergKplCredit(udID, nullptr);
    // Registered at once, so the next call finds this service. It has no Qt parent; the account's
    // slot holds the pointer.
    if (service)
        ud->SetServiceStgy(ServiceIceberg::ServiceNumber, service);
    return service;
}

// ---------------------------------------------------------------- events and log

void ServiceIceberg::customEvent(QEvent *event)
{
    // The engine's events are made on its threads (see IcebergSpi).
    handOffAcquire(event);
    // The type number decides the cast, so each case may rely on the event's class. take() hands
    // over the payload, and the unique_ptr frees it even when the handler returns early.
    switch (int(event->type())) {
    case MyEventIcebergPushOrder::EventType: {
        std::unique_ptr<IcebergOrderField> order(static_cast<MyEventIcebergPushOrder *>(event)->take());
        PushOrder(order.get());
        break;
    }
    case MyEventIcebergPushCancel::EventType: {
        std::unique_ptr<IcebergOrderActionField> cancel(static_cast<MyEventIcebergPushCancel *>(event)->take());
        PushCancel(cancel.get());
        break;
    }
    case MyEventIcebergLog::EventType: {
        std::unique_ptr<std::string> line(static_cast<MyEventIcebergLog *>(event)->take());
        // The engine's text is in the local encoding and is converted before it is stored.
        if (line)
            appendLog(Util::Str2QStr(*line));
        break;
    }
    // Other custom events belong to the base class and must reach it.
    default: ServiceStrategyBase::customEvent(event); break;
    }
}

namespace {

// Expects the line to start with an 8-character time. "09:30:00 started" gives "09:30:00" for the
// first field and " started" for the last; a line of 8 characters or fewer leaves the last one
// empty.
OperationLogField logField(const QString &line)
{
    return OperationLogField{line.left(8), QString(), QStringLiteral("冰山算法"), QStringLiteral("任务"), line.mid(8)};
}

} // namespace

void ServiceIceberg::appendLog(const QString &line)
{
    // Kept even without user data. RestoreOpLog() sends the whole history again, for a view that
    // was opened after the lines came in.
    m_logHistory.append(line);
    if (m_pUserData)
        emit m_pUserData->signal_updateLogIceberg(logField(line));
}

void ServiceIceberg::RestoreOpLog()
{
    if (!m_pUserData)
        return;
    // Sends every stored line again in its old order. A view that already shows them would get
    // them twice, so it has to be empty before this is called.
    for (const QString &line : m_logHistory)
        emit m_pUserData->signal_updateLogIceberg(logField(line));
}

// ---------------------------------------------------------------- orders

bool ServiceIceberg::isEstUsefulMoneyEnough(const IcebergOrderField *o)
{
    // Estimates whether the free money covers the order's amount and fees. Without user data or an
    // order the answer is no.
    if (!m_pUserData || !o)
        return false;
    const double useful = m_pUserData->GetEstUsefulMoney();
    if (useful < 1e-6)
        return false;
    MySecurityInfo info;
    const QString key = Util::GetSecurityKey(text(o->SecurityID), o->ExchangeID);
    // For an unknown security or another direction no estimate is possible. The order is then let
    // through, and the decision is left to the broker's side.
    if (!m_pUserData->vGetMySecurityInfo(key, info) || (o->Direction != '0' && o->Direction != '1'))
        return true;
    MyInvestorTradingFeeQry commission;
    commission.SecurityID = info.securityID;
    commission.ExchangeID = info.exchangeID;
    commission.SecurityType = info.securityType;
    commission.Direction = o->Direction;
    // Missing rates count as zero, here and for the fees below, so the estimate then covers little
    // more than the amount itself.
    if (!m_pUserData->vGetInvestorTradingFee(commission))
        commission.CommissionRatio = commission.MinCommission = 0;
    MyTradingFeeQry fee;
    fee.SecurityID = info.securityID;
    fee.ExchangeID = info.exchangeID;
    fee.SecurityType = info.securityType;
    fee.Direction = o->Direction;
    if (!m_pUserData->vGetTradingFee(fee))
        std::fill(fee.Fee, fee.Fee + 10, 0.0);
    const double amount = o->LimitPrice * o->VolumeTotalOriginal;
    // These rates share the minimum commission. With a price of 10 and 1000 units, the amount is
    // 10000; rates of 0.0003 in sum give 3, and a minimum of 5 raises that to 5.
    double c = (fee.Fee[0] + commission.CommissionRatio + fee.Fee[2]) * amount;
    if (c < commission.MinCommission)
        c = commission.MinCommission;
    // These rates are added on top and are not subject to the minimum.
    const double f = (fee.Fee[4] + fee.Fee[6] + fee.Fee[8]) * amount;
    // The amount itself counts only for direction '0'; 0.1 is added as a margin. In the example
    // above with no further fees, 10000 + 5 + 0.1 = 10005.1 is required, and the free money must
    // exceed it.
    const double required = f + c + (o->Direction == '0' ? amount : 0.0) + 0.1;
    return useful - required > 1e-6;
}

// Sends one order the engine has decided on, stores a copy of it, logs the outcome and reports it
// back. Refusals are reported as well, so the engine learns the fate of each order handed in while
// it exists.
void ServiceIceberg::PushOrder(IcebergOrderField *r)
{
    if (!r)
        return;
    // 0 means sent. -999 and -996 are set here for a missing task and for too little money; other
    // values come from the request method.
    int result = 0;
    // A decision made before the user deleted its task arrives after the
    // engine let it go: nothing would watch or cancel that order.
    if (!m_pApi || m_pApi->GetOneSubTask(r->SubTaskID).SubTaskID != r->SubTaskID || r->SubTaskID <= 0) {
        result = -999;
    } else if (r->Direction == '0' && !isEstUsefulMoneyEnough(r)) {
        result = -996;
    } else {
        result = vReqIcebergOrderInsert(r);
    }
    r->OrderStatus = 0;
    if (result == 0) {
        r->SendState = IcebergSendSent;
        // The copy is stored after the request, so its key uses the front, session and reference
        // as they stand after sending. r itself is freed by customEvent() once this method
        // returns.
        auto *copy = new IcebergOrderField(*r);
        const std::string key = Util::getFSOKey(r->FrontID, r->SessionID, r->OrderRef);
        // An unknown key creates an empty slot. If the key is already known, the old copy leaves
        // m_orderRows before it is freed, so the list keeps no dead pointer.
        auto &slot = m_orderCopies[key];
        if (slot)
            m_orderRows.removeOne(slot), delete slot;
        slot = copy;
        // The list and the map share this object: the list owns it and feeds the table, the map
        // finds it for broker replies.
        m_orderRows.append(copy);
    } else {
        r->SendState = IcebergSendFailed;
        // Only the two local refusals get a text here. The limit is one byte less than the field,
        // which leaves room for the closing zero.
        if (result == -996)
            copyText(r->ErrorText, localText(QStringLiteral("预估可用资金不足"), sizeof r->ErrorText - 1));
        else if (result == -999)
            copyText(r->ErrorText, localText(QStringLiteral("任务不存在"), sizeof r->ErrorText - 1));
    }
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString line =
        QStringLiteral("[%1] [#%2] %3_%4 ").arg(nowText()).arg(r->SubTaskID).arg(text(r->SecurityID)).arg(QChar(r->ExchangeID))
        + (result != 0 ? QStringLiteral("报单发送失败(%1),").arg(result) : QStringLiteral("报单已发送,"))
        + Util::ParseDirection(kind, r->Direction) + QLatin1Char(',') + QString::number(r->LimitPrice, 'f', 3)
        + QLatin1Char(',') + QString::number(r->VolumeTotalOriginal) + QLatin1Char(',')
        + Util::ParseExchangeOrderPriceType(kind, r->OrderPriceType, r->TimeCondition, r->VolumeCondition, false)
        + QStringLiteral(",行情:") + QString::number(r->AskPrice1, 'f', 3) + QLatin1Char(',')
        + QString::number(r->LastPrice, 'f', 3) + QLatin1Char(',') + QString::number(r->BidPrice1, 'f', 3)
        + QStringLiteral(",L%1,%2,%3,Ref:%4").arg(r->QuoteSource).arg(r->UpdateCount1).arg(r->UpdateCount2).arg(r->OrderRef);
    // Logged before the engine is told, so the line for this order stands ahead of anything the
    // engine does in response.
    WindowManager::instance()->LogStgy(line, LogType_Iceberg, LogLevel::info);
    // The engine takes the send result by value.
    if (m_pApi)
        m_pApi->OnOrderSent(r->SubTaskID, *r);
}

// Sends a cancel request and logs the result. Nothing is reported to the engine from here; a
// change of the order comes back through slot_RtnOrder().
void ServiceIceberg::PushCancel(IcebergOrderActionField *k)
{
    if (!k)
        return;
    const int result = vReqIcebergOrderAction(k);
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString line =
        QStringLiteral("[#%1] %2_%3 ").arg(k->SubTaskID).arg(text(k->SecurityID)).arg(QChar(k->ExchangeID))
        + (result != 0 ? QStringLiteral("撤单发送失败(%1),").arg(result) : QStringLiteral("撤单已发送,"))
        + Util::ParseDirection(kind, k->Direction) + QLatin1Char(',') + QString::number(k->LimitPrice, 'f', 3)
        + QLatin1Char(',') + QString::number(k->VolumeTotalOriginal) + QLatin1Char(',')
        + Util::ParseExchangeOrderPriceType(kind, k->OrderPriceType, k->TimeCondition, k->VolumeCondition, false)
        + QStringLiteral(",FSO:%1_%2_%3").arg(k->FrontID).arg(k->SessionID).arg(k->OrderRef);
    WindowManager::instance()->LogStgy(line, LogType_Iceberg, LogLevel::info);
}

// Null means that the key is not one of this service's orders. The reply slots use this to pass
// over the account's other orders. The pointer stays owned by m_orderRows.
IcebergOrderField *ServiceIceberg::copyOf(const std::string &key) const
{
    const auto it = m_orderCopies.find(key);
    return it == m_orderCopies.end() ? nullptr : it->second;
}

void ServiceIceberg::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString, int)
{
    // Only failed inserts matter here; accepted orders are followed through slot_RtnOrder().
    if (errorID == 0 || !m_pUserData)
        return;
    const int front = m_pUserData->vGetFrontID();
    const int session = m_pUserData->vGetSessionID();
    // Both ids at -1 means there is no session to build a key from. The reference alone does not
    // identify an order, because the key needs all three parts.
    if (front == -1 && session == -1)
        return;
    const std::string key = Util::getFSOKey(front, session, orderref);
    IcebergOrderField *copy = copyOf(key);
    if (!copy)
        return;
    // The stored copy is changed first, since the table row and the engine report both take their
    // values from it.
    copy->OrderStatus = '6';
    copy->SendState = IcebergSendRejected;
    copyText(copy->ErrorText, localText(errorMsg, sizeof copy->ErrorText - 1));
    // The table is not touched here; the next refresh tick picks the key up. As this is a set,
    // several changes within one tick cause one update.
    m_changedOrderKeys.insert(QString::fromStdString(key));
    if (m_pApi)
        m_pApi->OnRtnOrder(copy->SubTaskID, key, *copy);
}

void ServiceIceberg::slot_RtnOrder(QString ordersysID)
{
    if (ordersysID.isEmpty())
        return;
    // The virtual method brings the stored copy up to date and returns its key. An empty key, or
    // one without a copy, means the order is not ours.
    const std::string key = vUpdateIBOrder(ordersysID);
    IcebergOrderField *copy = key.empty() ? nullptr : copyOf(key);
    if (!copy)
        return;
    // The first key recorded for an exchange order id is kept; later reports for the same id do
    // not replace it.
    if (m_orderKeysBySysID.value(ordersysID).empty())
        m_orderKeysBySysID.insert(ordersysID, key);
    m_changedOrderKeys.insert(QString::fromStdString(key));
    if (m_pApi)
        m_pApi->OnRtnOrder(copy->SubTaskID, key, *copy);
}

void ServiceIceberg::slot_RtnTrade(QString tradeKey)
{
    if (tradeKey.isEmpty())
        return;
    // An empty key means there is nothing to record for this trade here, so it ends without a row
    // or a report.
    const std::string key = vNewIBTrade(tradeKey);
    if (key.empty())
        return;
    IcebergTradeField *trade = m_tradeRecords.value(tradeKey);
    if (!trade)
        return;
    // From here on m_tradeRows owns the record for cleanup, while m_tradeRecords only finds it by
    // trade key.
    m_tradeRows.append(trade);
    if (m_pApi)
        m_pApi->OnRtnTrade(trade->SubTaskID, key, *trade);
}

// Runs on the 500 ms timer, so bursts of broker replies reach the tables in batches and not one by
// one.
void ServiceIceberg::slot_RefreshTableOrderTrade()
{
    if (m_pModelOrder) {
        showNewRows(m_pModelOrder, m_orderRows, [this](const QList<IcebergOrderField *> &fresh) {
            QList<std::any> rows;
            QList<QString> keys;
            for (IcebergOrderField *o : fresh) {
                // The model receives pointers, not copies. Later changes to an order are therefore
                // visible to its row, and the key lets the model find which row to redraw.
                rows.append(std::any(o));
                keys.append(QString::fromStdString(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef)));
            }
            m_pModelOrder->setInsertedDataSource(rows, keys);
        });
        // Comes after the insertion, so an order that was added and changed within the same tick
        // already has its row.
        if (!m_changedOrderKeys.isEmpty()) {
            m_pModelOrder->setModifiedDataSource(QStringList(m_changedOrderKeys.values()));
            m_changedOrderKeys.clear();
        }
    }
    if (m_pModelTrade) {
        showNewRows(m_pModelTrade, m_tradeRows, [this](const QList<IcebergTradeField *> &fresh) {
            QList<std::any> rows;
            for (IcebergTradeField *t : fresh)
                rows.append(std::any(t));
            // Trades are inserted without keys, as they are not changed after they have been
            // recorded.
            m_pModelTrade->setInsertedDataSource(rows);
        });
    }
}

// Drops the records of a finished trading day. The order matters: the models hold raw pointers
// into the row lists, so they are emptied before the objects are freed, and the lookup maps are
// cleared with them.
void ServiceIceberg::freeDayRecords()
{
    m_logHistory.clear();
    if (m_pModelOrder) {
        m_pModelOrder->setDataSource({});
        m_pModelOrder->resetDataSource();
    }
    if (m_pModelTrade) {
        m_pModelTrade->setDataSource({});
        m_pModelTrade->resetDataSource();
    }
    qDeleteAll(m_orderRows);
    m_orderRows.clear();
    // Only cleared, as the objects were already freed through m_orderRows.
    m_orderCopies.clear();
    qDeleteAll(m_tradeRows);
    m_tradeRows.clear();
    m_tradeRecords.clear();
    m_changedOrderKeys.clear();
    m_orderKeysBySysID.clear();
}

void ServiceIceberg::slot_TDdatacleared(bool isSameTradingDay)
{
    // On a reconnect within the same trading day the orders and trades are kept.
    if (!isSameTradingDay)
        freeDayRecords();
    if (m_pSpi)
        m_pSpi->refreshSnapshot();
    // The engine's flag has the opposite sense: true stands for a new trading day.
    if (m_pApi)
        m_pApi->OnTDDataCleared(!isSameTradingDay);
}

void ServiceIceberg::slot_UpdateAllSecurity()
{
    if (m_pApi)
        m_pApi->OnUpdateAllSecurity();
}

// The engine's refresh operations are not called here; the snapshot the
// engine's workers read is kept current.
void ServiceIceberg::slot_UpdateTradingAccount()
{
    if (m_pSpi)
        m_pSpi->refreshSnapshot();
}

void ServiceIceberg::slot_UpdatePosition()
{
    if (m_pSpi)
        m_pSpi->refreshSnapshot();
}

void ServiceIceberg::slot_IcebergCompleteChanged()
{
    if (m_pApi)
        m_pApi->SetCompleteAllTraded(WindowManager::instance()->Iceberg_isComplete_AllTraded);
}

// ---------------------------------------------------------------- market data

void ServiceIceberg::SubscribeLev1(const QString &key)
{
    // m_lev1Keys records what has been requested, so a repeated request for the same key ends
    // here. Nothing new is subscribed once the program is about to quit.
    if (WindowManager::instance()->getReadyToQuit() || !m_pUserData || m_lev1Keys.contains(key))
        return;
    m_lev1Keys.insert(key);
    m_pUserData->ReqSubLev1(key);
}

void ServiceIceberg::SubscribeEMD(const QString &key)
{
    if (WindowManager::instance()->getReadyToQuit() || !m_pUserData || m_emdKeys.contains(key))
        return;
    m_emdKeys.insert(key);
    m_pUserData->ReqSubEMD(key);
}

// A task needs both kinds of quotes, so they are requested together; each method filters its own
// repeats.
void ServiceIceberg::slot_ReqSubscribeMD(QString seckey)
{
    SubscribeLev1(seckey);
    SubscribeEMD(seckey);
}

void ServiceIceberg::slot_RtnLev1MarketData(QString securitykey)
{
    // The account reports quotes for other windows too. Only keys this service has subscribed are
    // passed on.
    if (m_lev1Keys.contains(securitykey))
        emit signalRtnLev1MarketData(securitykey);
}

void ServiceIceberg::slot_RtnMergedMarketDataChanged(QSet<QString> seckeys)
{
    if (!m_pApi)
        return;
    // Tests both sets, so a key subscribed in either way is forwarded to the engine.
    for (const QString &key : seckeys)
        if (m_lev1Keys.contains(key) || m_emdKeys.contains(key))
            m_pApi->OnRtnMarketData(key.toStdString());
}

void ServiceIceberg::slot_MDConnectionState(bool, int)
{
    if (m_pApi)
        m_pApi->OnMDConnectionState(std::string());
}

// Runs every 30 s and fits the subscriptions to the running sub tasks. With A and B held and B and
// C needed, A is dropped, B stays and C is added. Pausing a task therefore ends its quotes only at
// a later tick.
void ServiceIceberg::slot_TimerUnsub_timeout()
{
    QSet<QString> needed;
    for (const IcebergSubTaskField &s : getVecAllSubTask())
        if (s.State == IcebergStateRunning)
            needed.insert(text(s.SecurityKey));
    const bool closing = WindowManager::instance()->getReadyToQuit();
    // The loop removes keys from m_lev1Keys, so it walks over a copy.
    const QSet<QString> held = m_lev1Keys;
    for (const QString &key : held) {
        // Nothing is unsubscribed while the program is closing.
        if (needed.contains(key) || closing || !m_pUserData)
            continue;
        if (m_lev1Keys.remove(key)) {
            m_pUserData->ReqUnsubLev1(key);
            // The engine is told by key that this security's quotes have stopped.
            if (m_pApi)
                m_pApi->OnMDConnectionState(key.toStdString());
        }
        if (m_emdKeys.remove(key))
            m_pUserData->ReqUnsubEMD(key);
    }
    // Covers running tasks whose quotes are not held, for example when a task was started inside
    // the engine and not through StartMainTasks().
    for (const QString &key : needed) {
        if (!m_lev1Keys.contains(key)) {
            SubscribeLev1(key);
            SubscribeEMD(key);
        }
    }
}

// ---------------------------------------------------------------- tasks

bool ServiceIceberg::convertLotsToUnits(const QString &securityKey, int minLots, int maxLots, int &minUnits,
                                        int &maxUnits)
{
    MySecurityInfo info;
    if (!m_pUserData || !m_pUserData->vGetMySecurityInfo(securityKey, info)) {
        // For an unknown security both results are set to 0, so the caller's variables hold a
        // defined value.
        minUnits = maxUnits = 0;
        return false;
    }
    // A missing or zero lot size counts as 1. The products below are formed in 64 bits and then
    // capped, so large lot counts cannot overflow an int.
    const qint64 lot = std::max(1, info.volumeLimit[0]);
    auto clamp = [](qint64 v) { return int(std::min<qint64>(v, 999999999)); };
    if (Util::JudgeSecTypeSHKCstock(info.securityType) || info.isSHKCStock) {
        // Here a lot counts as 100 units, and the security's own limit acts as a lower bound. With
        // a limit of 200, 1 lot gives 100 and is raised to 200, while 3 lots give 300.
        minUnits = clamp(std::max<qint64>(qint64(minLots) * 100, lot));
        maxUnits = clamp(std::max<qint64>(qint64(maxLots) * 100, lot));
    } else {
        // Otherwise a lot is the security's own size: 2 lots of 100 give 200.
        minUnits = clamp(qint64(minLots) * lot);
        maxUnits = clamp(qint64(maxLots) * lot);
    }
    return true;
}

// Wraps one security in a main task with a single sub task, so single orders and baskets take the
// same path through AddMainTask().
void ServiceIceberg::AddSingleTask(const SingleOrderParamField &ticket)
{
    const QString key = Util::GetSecurityKey(ticket.SecurityID, ticket.ExchangeID);
    const std::string created = nowText().toStdString();
    IcebergSubTaskField sub;
    IcebergMainTaskField main;
    // The engine hands out the ids. Without an engine they are -1, and AddMainTask() then drops
    // the task.
    main.MainTaskID = m_pApi ? m_pApi->GetNextMainTaskID() : -1;
    sub.MainTaskID = main.MainTaskID;
    sub.SubTaskID = m_pApi ? m_pApi->GetNextSubTaskID() : -1;
    copyText(sub.SecurityKey, key.toStdString());
    copyText(sub.SecurityID, ticket.SecurityID.toStdString());
    sub.ExchangeID = ticket.ExchangeID;
    sub.Direction = ticket.Direction;
    sub.TotalVolume = ticket.Volume;
    // The parameters are copied into the task, so a later change of the current set does not reach
    // it.
    sub.Param = m_currentParam;
    // The sub task also needs the order sizes in units, since lots mean different amounts for
    // different securities.
    convertLotsToUnits(key, m_currentParam.MinLots, m_currentParam.MaxLots, sub.Param.MinOrderVolume,
                       sub.Param.MaxOrderVolume);
    sub.State = IcebergStateInitial;
    copyText(sub.CreateTime, created);
    copyText(main.TaskName, localText(ticket.DisplayText, sizeof main.TaskName - 1));
    main.Direction = ticket.Direction;
    main.TotalVolume = ticket.Volume;
    main.Param = m_currentParam;
    main.State = IcebergStateInitial;
    copyText(main.CreateTime, created);
    AddMainTask(main, {sub});
}

// Makes one main task with a sub task per security. All sub tasks share the main task's id, the
// direction and the creation time.
void ServiceIceberg::AddBasketTask(const BasketOrderParamField &basket, const QList<QPair<QString, int>> &securities)
{
    const char direction = basket.direction == 1 ? basket.buyDirection : basket.direction == 2 ? basket.sellDirection : 0;
    const std::string created = nowText().toStdString();
    IcebergMainTaskField main;
    main.MainTaskID = m_pApi ? m_pApi->GetNextMainTaskID() : -1;
    std::vector<IcebergSubTaskField> subs;
    // Summed in 64 bits because many volumes can exceed an int. Two of 1,500,000,000 make
    // 3,000,000,000, which is stored as 2,147,483,647 below.
    qint64 total = 0;
    for (const auto &entry : securities) {
        MySecurityInfo info;
        // An entry without security data gets no sub task, and its volume does not count in the
        // total.
        if (!m_pUserData || !m_pUserData->vGetMySecurityInfo(entry.first, info))
            continue;
        IcebergSubTaskField sub;
        sub.MainTaskID = main.MainTaskID;
        sub.SubTaskID = m_pApi ? m_pApi->GetNextSubTaskID() : -1;
        copyText(sub.SecurityKey, entry.first.toStdString());
        copyText(sub.SecurityID, info.securityID.toStdString());
        sub.ExchangeID = info.exchangeID;
        sub.Direction = direction;
        sub.TotalVolume = entry.second;
        sub.Param = m_currentParam;
        convertLotsToUnits(entry.first, m_currentParam.MinLots, m_currentParam.MaxLots, sub.Param.MinOrderVolume,
                           sub.Param.MaxOrderVolume);
        sub.State = IcebergStateInitial;
        copyText(sub.CreateTime, created);
        total += entry.second;
        subs.push_back(sub);
    }
    copyText(main.TaskName, localText(QStringLiteral("[篮子] %1").arg(basket.basketName), sizeof main.TaskName - 1));
    main.Direction = direction;
    main.TotalVolume = int(std::min<qint64>(total, INT32_MAX));
    main.Param = m_currentParam;
    main.State = IcebergStateInitial;
    copyText(main.CreateTime, created);
    AddMainTask(main, subs);
}

void ServiceIceberg::AddMainTask(const IcebergMainTaskField &mainTask, const std::vector<IcebergSubTaskField> &subTasks)
{
    if (!m_pApi)
        return;
    m_pApi->AddMainTask(mainTask, subTasks);
    // The start goes through this service's own method and not straight to the engine, because
    // that method subscribes the quotes first. Without automatic start the task is put into the
    // paused state and waits for the user.
    if (WindowManager::instance()->Iceberg_isAutoStart)
        StartMainTasks({mainTask.MainTaskID});
    else
        m_pApi->PauseMainTasks({mainTask.MainTaskID});
}

bool ServiceIceberg::StartMainTasks(const std::vector<int> &ids)
{
    if (!m_pApi)
        return false;
    // Quotes are requested before the start, so a starting task does not have to wait for the 30 s
    // timer to subscribe them.
    for (int id : ids)
        for (const IcebergSubTaskField &s : getVecSubTask(id))
            slot_ReqSubscribeMD(text(s.SecurityKey));
    return m_pApi->StartMainTasks(ids);
}

bool ServiceIceberg::StartSubTasks(const std::vector<int> &ids)
{
    if (!m_pApi)
        return false;
    for (int id : ids)
        slot_ReqSubscribeMD(text(getOneSubTask(id).SecurityKey));
    return m_pApi->StartSubTasks(ids);
}

void ServiceIceberg::PauseMainTasks(const std::vector<int> &ids)
{
    if (m_pApi)
        m_pApi->PauseMainTasks(ids);
}

// The result only says whether an engine was there to take the request, not whether the ids
// existed; the same goes for the two delete methods.
bool ServiceIceberg::PauseSubTasks(const std::vector<int> &ids)
{
    if (!m_pApi)
        return false;
    m_pApi->PauseSubTasks(ids);
    return true;
}

bool ServiceIceberg::DeleteMainTasks(const std::vector<int> &ids)
{
    if (!m_pApi)
        return false;
    m_pApi->DeleteMainTasks(ids);
    return true;
}

bool ServiceIceberg::DeleteSubTasks(const std::vector<int> &ids)
{
    if (!m_pApi)
        return false;
    m_pApi->DeleteSubTasks(ids);
    return true;
}

void ServiceIceberg::ModifyMainTaskParam(int mainTaskID, const IcebergParamField &param)
{
    if (m_pApi)
        m_pApi->ModifyMainTaskParam(mainTaskID, param);
}

void ServiceIceberg::ModifySubTaskParam(int subTaskID, const IcebergParamField &param)
{
    if (m_pApi)
        m_pApi->ModifySubTaskParam(subTaskID, param);
}

IcebergMainTaskField ServiceIceberg::getOneMainTask(int mainTaskID)
{
    // Without an engine the getters return default-constructed tasks or empty lists, so callers
    // need no null test but may have to check the id.
    return m_pApi ? m_pApi->GetOneMainTask(mainTaskID) : IcebergMainTaskField();
}

IcebergSubTaskField ServiceIceberg::getOneSubTask(int subTaskID)
{
    return m_pApi ? m_pApi->GetOneSubTask(subTaskID) : IcebergSubTaskField();
}

std::vector<IcebergMainTaskField> ServiceIceberg::getVecMainTask()
{
    return m_pApi ? m_pApi->GetVecMainTask() : std::vector<IcebergMainTaskField>();
}

std::vector<IcebergSubTaskField> ServiceIceberg::getVecAllSubTask()
{
    // An id of 0 asks the engine for the sub tasks of all main tasks.
    return m_pApi ? m_pApi->GetVecSubTask(0) : std::vector<IcebergSubTaskField>();
}

std::vector<IcebergSubTaskField> ServiceIceberg::getVecSubTask(int mainTaskID)
{
    return m_pApi ? m_pApi->GetVecSubTask(mainTaskID) : std::vector<IcebergSubTaskField>();
}

bool ServiceIceberg::isExistsRunningTask()
{
    const std::vector<IcebergSubTaskField> subs = getVecAllSubTask();
    return std::any_of(subs.begin(), subs.end(), [](const IcebergSubTaskField &s) { return s.State == IcebergStateRunning; });
}

int ServiceIceberg::taskWindowKind() const
{
    return Subwin_Type::Iceberg;
}

bool ServiceIceberg::detectStgyRunning()
{
    return isExistsRunningTask();
}

// Lists the main tasks that would be lost at the end of the program, as text for the user.
QStringList ServiceIceberg::unrestoredTasks()
{
    // Tasks live only in the engine: one waiting for its start or paused is
    // gone after the end.
    QStringList lost;
    for (const IcebergMainTaskField &t : getVecMainTask()) {
        bool waiting = false;
        bool paused = false;
        for (const IcebergSubTaskField &s : getVecSubTask(t.MainTaskID)) {
            waiting |= s.State == IcebergStateInitial;
            paused |= s.State == IcebergStatePaused;
        }
        // Paused wins when a main task has both kinds: one waiting and one paused sub task show as
        // paused. A main task with neither is left out.
        if (waiting || paused)
            lost << QStringLiteral("#%1 %2(%3)")
                        .arg(t.MainTaskID)
                        .arg(Util::char2QStr(t.TaskName, sizeof t.TaskName),
                             paused ? QStringLiteral("暂停") : QStringLiteral("等待"));
    }
    return lost;
}

// ---------------------------------------------------------------- parameter texts

QString ServiceIceberg::priceTypeText(int code)
{
    // The code is the position in this table, so new names may only be added at the end. The bound
    // 16 below is the table's length and has to grow with it.
    static const char *const names[] = {"最新价", "卖一价", "买一价", "市价",   "卖二价", "买二价", "卖三价",   "买三价",
                                        "卖四价", "买四价", "卖五价", "买五价", "自定价", "昨收盘价", "涨停价", "跌停价"};
    return code >= 0 && code < 16 ? QString::fromUtf8(names[code]) : QString();
}

QString ServiceIceberg::floatUnitText(int unit)
{
    switch (unit) {
    case 0: return QStringLiteral("元");
    case 1: return QStringLiteral("tick");
    case 2: return QStringLiteral("%");
    default: return QString();
    }
}

namespace {

QString offsetText(double value, int unit)
{
    // An offset of practically zero is described as no adjustment, whatever its unit.
    if (std::fabs(value) < 1e-6)
        return QStringLiteral("无价格优化\n");
    const double magnitude = std::fabs(value);
    QString amount;
    // The number of decimals follows the unit: -0.05 in unit 0 reads "向下0.050元", and 2 in unit 1
    // reads "向上2tick". The sign appears only as the word for up or down, hence the magnitude.
    if (unit == 0)
        amount = QString::number(magnitude, 'f', 3);
    else if (unit == 1)
        amount = QString::number(qint64(magnitude));
    else if (unit == 2)
        amount = QString::number(magnitude, 'f', 2);
    return (value > 0 ? QStringLiteral("向上") : QStringLiteral("向下")) + amount + ServiceIceberg::floatUnitText(unit)
           + QLatin1Char('\n');
}

} // namespace

// Describes a parameter set line by line, for the panel as well as for single tasks. The key
// decides how the order size is worded.
QString ServiceIceberg::getParamText(const QString &securityKey, const IcebergParamField &p)
{
    QString out;
    if (p.IsTimed)
        out += QStringLiteral("自动启动时间：%1\n").arg(text(p.AutoStartTime))
               + QStringLiteral("自动停止时间：%1\n").arg(text(p.AutoStopTime));
    else
        out += QStringLiteral("自动执行时段：已关闭\n");
    out += QStringLiteral("买入价格类型：%1 + ").arg(priceTypeText(p.BuyPriceType)) + offsetText(p.BuyFloatValue, p.BuyFloatUnit);
    out += QStringLiteral("卖出价格类型：%1 + ").arg(priceTypeText(p.SellPriceType))
           + offsetText(p.SellFloatValue, p.SellFloatUnit);
    MySecurityInfo info;
    // With a known security the size is given in its units, taken from the volumes that
    // convertLotsToUnits() filled in. Without a key, or for an unknown security, the lots are
    // shown.
    if (!securityKey.isEmpty() && m_pUserData && m_pUserData->vGetMySecurityInfo(securityKey, info)) {
        const QString unit = Util::ParseOrderUnit(m_pUserData->getApiType(), info.fourthCode);
        // Equal bounds are worded as a fixed size, others as a random size within the range.
        if (p.MinOrderVolume == p.MaxOrderVolume)
            out += QStringLiteral("单笔委托数量：固定%1%2\n").arg(p.MinOrderVolume).arg(unit);
        else
            out += QStringLiteral("单笔委托数量：随机 %1%3~%2%3\n").arg(p.MinOrderVolume).arg(p.MaxOrderVolume).arg(unit);
    } else if (p.MinLots == p.MaxLots) {
        out += QStringLiteral("单笔委托数量：固定%1手\n").arg(p.MinLots);
    } else {
        out += QStringLiteral("单笔委托数量：随机 %1手~%2手\n").arg(p.MinLots).arg(p.MaxLots);
    }
    out += QStringLiteral("冰山触发模式：")
           + (p.IcebergMode == 0   ? QStringLiteral("全部成交")
              : p.IcebergMode == 1 ? QStringLiteral("部分成交") + QStringLiteral(" + 占比%1%").arg(p.PartialTradeRatio)
                                   : QString())
           + QLatin1Char('\n');
    out += QStringLiteral("最小报单间隔：%1秒\n").arg(p.InsertInterval);
    out += QStringLiteral("最小撤单间隔：%1秒\n").arg(p.CancelInterval);
    // The two limits below appear only when they are positive; at 0 their line is left out.
    if (p.MaxCancelCount > 0)
        out += QStringLiteral("最大撤单次数：%1次\n").arg(p.MaxCancelCount);
    if (p.MaxRejectCount > 0)
        out += QStringLiteral("最大废单次数：%1次\n").arg(p.MaxRejectCount);
    return out;
}

// Reports the first rule that is broken, in the order of the chain below. The callers show the
// message; a null parameter set returns false without one.
bool ServiceIceberg::checkParam(const IcebergParamField *p, QString &message)
{
    if (!p)
        return false;
    QString failure;
    const QString start = text(p->AutoStartTime);
    const QString stop = text(p->AutoStopTime);
    // The times are compared as text, which gives the right order only for zero-padded times:
    // "09:30:00" sorts before "14:00:00", but "9:30:00" would sort after it. Equal times are
    // refused, and untimed sets skip the test.
    if (p->IsTimed && start >= stop)
        failure = QStringLiteral("开始时间(%1)不能超过结束时间(%2)").arg(start, stop);
    else if (p->MinLots <= 0)
        failure = QStringLiteral("单笔最小数量(%1手)必须大于0").arg(p->MinLots);
    else if (p->MaxLots <= 0)
        failure = QStringLiteral("单笔最大数量(%1手)必须大于0").arg(p->MaxLots);
    else if (p->MinLots > p->MaxLots)
        failure = QStringLiteral("单笔最小数量(%1手)不能超过单笔最大数量(%2手)").arg(p->MinLots).arg(p->MaxLots);
    else if (p->InsertInterval <= 0)
        failure = QStringLiteral("最小报单间隔(%1秒)必须大于0").arg(p->InsertInterval);
    else if (p->CancelInterval <= 0)
        failure = QStringLiteral("最小撤单间隔(%1秒)必须大于0").arg(p->CancelInterval);
    if (failure.isEmpty())
        return true;
    message = QStringLiteral("参数错误请修改：\n") + failure;
    return false;
}

// ---------------------------------------------------------------- default parameter file

QString ServiceIceberg::defaultParamFilePath()
{
    // The path is asked from the account's user data, so it is empty without one.
    return m_pUserData ? m_pUserData->getStgyTemplateFilePath(QStringLiteral("VeilEngine_DefaultParam.dat"))
                       : QString();
}

bool ServiceIceberg::readDefaultParam()
{
    const QString path = defaultParamFilePath();
    const QString name = QStringLiteral("冰山委托的默认参数");
    QByteArray bytes;
    // The expected total of 96 bytes is passed along. A result other than Read leaves
    // m_defaultParam as it was.
    if (readDeskFile(path, 8 + kParamRecordSize, name, &bytes) != DeskFileRead::Read)
        return false;
    QDataStream in(bytes);
    qint32 magic = 0, version = 0;
    in >> magic >> version;
    // The header is tested before the length, so a foreign file is reported as unrecognized and
    // not as one of the wrong size. In both cases the file is set aside and the defaults stay
    // unchanged.
    if (in.status() != QDataStream::Ok || magic != kParamMagic || version != kParamVersion) {
        setDeskFileAside(path, name, QStringLiteral("文件头无法识别"));
        return false;
    }
    // A torn file is refused: its zeros would become the parameters of
    // every new task.
    if (bytes.size() != 8 + kParamRecordSize) {
        setDeskFileAside(path, name, QStringLiteral("文件长度%1字节，应为%2字节").arg(bytes.size()).arg(8 + kParamRecordSize));
        return false;
    }
    // The header was read through the stream, which uses big-endian order. The record is plain
    // memory in the machine's own byte order and is therefore copied by offset.
    const char *record = bytes.constData() + 8;
    IcebergParamField p;
    std::memset(static_cast<void *>(&p), 0, sizeof p);   // padding too: the record is copied as bytes
    // Each time takes 8 bytes without its closing zero. The bytes at offsets 8 and 17 are gaps
    // that are not read, and the memset above supplies the zeros after the text.
    std::memcpy(p.AutoStartTime, record, 8);
    std::memcpy(p.AutoStopTime, record + 9, 8);
    p.IsTimed = record[18];
    std::memcpy(&p.BuyPriceType, record + 20, 4);
    std::memcpy(&p.BuyFloatUnit, record + 24, 4);
    // The 8-byte value starts at 32, so bytes 28 to 31 stay unused.
    std::memcpy(&p.BuyFloatValue, record + 32, 8);
    std::memcpy(&p.SellPriceType, record + 40, 4);
    std::memcpy(&p.SellFloatUnit, record + 44, 4);
    std::memcpy(&p.SellFloatValue, record + 48, 8);
    std::memcpy(&p.MinLots, record + 56, 4);
    std::memcpy(&p.MaxLots, record + 60, 4);
    std::memcpy(&p.IcebergMode, record + 64, 4);
    std::memcpy(&p.PartialTradeRatio, record + 68, 4);
    std::memcpy(&p.InsertInterval, record + 72, 4);
    std::memcpy(&p.CancelInterval, record + 76, 4);
    std::memcpy(&p.MaxCancelCount, record + 80, 4);
    std::memcpy(&p.MaxRejectCount, record + 84, 4);
    // The float fields are raw bytes and could hold NaN or infinity. Such a value becomes 0, which
    // means no price offset, before it can enter a price.
    if (!std::isfinite(p.BuyFloatValue))
        p.BuyFloatValue = 0;
    if (!std::isfinite(p.SellFloatValue))
        p.SellFloatValue = 0;
    // Assigned only after all checks, so a refused file never leaves a half-read set behind.
    m_defaultParam = p;
    WindowManager::instance()->LogDetail(
        QStringLiteral("读取%1VeilEngine_DefaultParam.dat完成").arg(Util::ParseApiTypeCN(m_pUserData->getApiType())));
    return true;
}

bool ServiceIceberg::writeDefaultParam()
{
    if (!m_pUserData)
        return false;
    const QString kind = Util::ParseApiTypeCN(m_pUserData->getApiType());
    WindowManager *wm = WindowManager::instance();
    wm->LogDetail(QStringLiteral("%1VeilEngine_DefaultParam.dat文件已成功打开").arg(kind));
    const IcebergParamField &p = m_defaultParam;
    // Zero-filled, so the unused offsets and the rest of a short time text have defined contents
    // in the file.
    char record[kParamRecordSize] = {};
    // strnlen() stops at 8, so the copy stays within the 8 bytes that the reader takes back.
    std::memcpy(record, p.AutoStartTime, strnlen(p.AutoStartTime, 8));
    std::memcpy(record + 9, p.AutoStopTime, strnlen(p.AutoStopTime, 8));
    record[18] = p.IsTimed;
    std::memcpy(record + 20, &p.BuyPriceType, 4);
    std::memcpy(record + 24, &p.BuyFloatUnit, 4);
    std::memcpy(record + 32, &p.BuyFloatValue, 8);
    std::memcpy(record + 40, &p.SellPriceType, 4);
    std::memcpy(record + 44, &p.SellFloatUnit, 4);
    std::memcpy(record + 48, &p.SellFloatValue, 8);
    std::memcpy(record + 56, &p.MinLots, 4);
    std::memcpy(record + 60, &p.MaxLots, 4);
    std::memcpy(record + 64, &p.IcebergMode, 4);
    std::memcpy(record + 68, &p.PartialTradeRatio, 4);
    std::memcpy(record + 72, &p.InsertInterval, 4);
    std::memcpy(record + 76, &p.CancelInterval, 4);
    std::memcpy(record + 80, &p.MaxCancelCount, 4);
    std::memcpy(record + 84, &p.MaxRejectCount, 4);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kParamMagic << kParamVersion;
    // The stream version does not change how the two integers above or the raw bytes below are
    // written.
    out.setVersion(19);
    // Written raw, without a length in front, so the record starts exactly at byte 8, where
    // readDefaultParam() expects it.
    out.writeRawData(record, kParamRecordSize);
    QString why;
    if (out.status() != QDataStream::Ok || !writeDeskFile(defaultParamFilePath(), bytes, QStringLiteral("冰山委托的默认参数"), &why)) {
        wm->LogDetail(QStringLiteral("尝试写文件：打开%1VeilEngine_DefaultParam.dat失败").arg(kind));
        wm->LogDetail(why, LogLevel::warn);
        return false;
    }
    wm->LogDetail(QStringLiteral("%1VeilEngine_DefaultParam.dat文件更新完毕").arg(kind));
    return true;
}

void ServiceIceberg::setDefaultParam(const IcebergParamField &param)
{
    // Has to come before the write, which takes its data from m_defaultParam. The new default also
    // holds in memory when the file cannot be written; the failure is logged there.
    m_defaultParam = param;
    writeDefaultParam();
}

} // namespace LOZ_SC_Space
