/*
 * Sends value-added queries, logins and push subscriptions to a vendor library, and holds the
 * queries to one in flight at a time. A query method fills a zeroed record and hands it to
 * enqueue(), which sends it at once when the queue was empty and otherwise lets it wait. The head
 * stays in the queue until its end notification, a refused send or the timeout removes it, and
 * then sendHead() moves on to the next. Logins, logouts and subscriptions bypass the queue. The
 * library object is created on a separate thread and published through the atomic pApi, while the
 * queue, selfPagedIDs and the timer have no lock and must stay on one thread.
 */
#include "marketdata/LZVAApi.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "marketdata/DorvaneWire.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>

#include <cstring>
#include <sstream>

namespace LOZ_SC_Space {

using namespace LZVALUEADDPROAPI;

namespace {

constexpr int HistoryPageSize = 200;
// Thirty seconds, counted from the send of the head to its end notification; answers arriving in
// between do not restart the wait.
constexpr int DefaultHeadTimeoutMs = 30000;

CLZValueAddProApi *createVaLibrary()
{
    return CLZValueAddProApi::CreateInfoQryApi();
}

// InitApi() reads this on the initialisation thread without a lock, so a replacement factory has
// to be set before startInitThread().
LZVAApi::VendorFactory gVaVendorFactory = &createVaLibrary;

void logGeneral(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

// Request texts are UTF-8, cut at their limit between characters.
template <size_t N>
void putText(char (&dst)[N], const QString &text, int maxChars = int(N) - 1)
{
    // Two limits apply: maxChars counts UTF-16 units, N counts bytes. A text of 15 Chinese
    // characters passes a limit of 15 but needs 45 bytes in UTF-8, so the copy is bounded by N as
    // well.
    DORVANEMDAPI::DorvaneWire::copyUtf8(dst, N, text.left(maxChars).toUtf8().toStdString());
}

// T must be a plain C record. Clearing it whole means that a field which a query method does not
// set goes out as zero or as empty text, and several methods below rely on that.
template <typename T>
T zeroed()
{
    T record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    return record;
}

// Owns one request record behind the untyped Record base, so that a single queue can hold every
// kind. The record lives on the heap, and its address therefore stays the same when the entry is
// moved. clone() makes the separate copy from which the next page is built.
template <typename T>
struct TypedRecord final : ValueAddRequestEntry::Record
{
    explicit TypedRecord(const T &v) : value(v) {}
    std::unique_ptr<Record> clone() const override { return std::make_unique<TypedRecord<T>>(value); }
    T value;
};

// The cast is unchecked: T must be the very type that enqueue() stored for this entry's kind. A
// kind paired with another record type would read foreign memory without any error.
template <typename T>
T &recordOf(ValueAddRequestEntry &e)
{
    return static_cast<TypedRecord<T> &>(*e.record).value;
}

// The library method is a template argument, so each instance is an ordinary function with the
// same signature, and methods taking different record types fit into one table column.
template <typename T, int (CLZValueAddProApi::*Op)(T *, int)>
int sendAs(CLZValueAddProApi *api, ValueAddRequestEntry &e)
{
    return (api->*Op)(&recordOf<T>(e), e.requestId);
}

// What the sender knows of each kind: its log title and how it is sent.
// The history kinds' first log line: title, the record's leading account
// field and, except for the profit kinds, the page.
template <typename T>
QString pageLine(const char *title, ValueAddRequestEntry &e)
{
    const T &r = recordOf<T>(e);
    return QString::fromUtf8(title) + QStringLiteral(": ") + QString::fromUtf8(r.CustomerID) + QStringLiteral(" 第")
           + QString::number(r.PageNum) + QStringLiteral("页");
}

// The profit kinds need their own line because history() sets no page for them.
template <typename T>
QString profitLine(const char *title, ValueAddRequestEntry &e)
{
    return QString::fromUtf8(title) + QStringLiteral(": ") + QString::fromUtf8(recordOf<T>(e).CustomerID);
}

// One row of the send table. A null firstLine means that the kind logs its result line and nothing
// before it.
struct KindInfo
{
    char code;
    const char *title;
    int (*send)(CLZValueAddProApi *, ValueAddRequestEntry &);
    QString (*firstLine)(const char *, ValueAddRequestEntry &);
};

using Api = CLZValueAddProApi;
// The record type in a row must be the one the query method enqueues under that code, since
// recordOf() casts without a check. Codes are case-sensitive: 'A' and 'a' are different queries.
// In the lower-case rows 'a' to 'n' the cash account's code comes first and the credit account's
// follows, as 'a' then 'b'; 'o' exists for credit alone. A new kind needs a row here, or
// sendEntry() refuses it.
const KindInfo kKinds[] = {
    {'A', "增值服务查询账号登录记录", &sendAs<CLZVDReqQryNexarityLoginRecordField, &Api::ReqQryNexarityLoginRecord>, nullptr},
    {'B', "查询VA现货资金账号", &sendAs<CLZVDQryTradingAccountField, &Api::ReqQryVATradingAccount>, nullptr},
    {'C', "查询VA两融资金账号", &sendAs<CLZVDCreditQryTradingAccountField, &Api::ReqCreditQryVATradingAccount>, nullptr},
    {'D', "查询VA历史分红信息", &sendAs<CLZVDQryDividendInfoField, &Api::ReqInquiryDividendData>, nullptr},
    {'E', "查询VA股票日K信息", &sendAs<CLZVDReqQryStockDayQuotationField, &Api::ReqInquiryStockDayQuotation>, nullptr},
    {'F', "查询VA债券日K行情信息", &sendAs<CLZVDQryBondDayQuotationField, &Api::ReqInquiryBondDayQuotation>, nullptr},
    {'G', "查询VA股票股本结构信息", &sendAs<CLZVDQryEquityStructureInfoField, &Api::ReqInquiryEquityStructureData>, nullptr},
    {'H', "增值服务查询投资者信息(现货)", &sendAs<CLZVDQryInvestorField, &Api::ReqQryInvestor>, nullptr},
    {'I', "增值服务查询投资者信息(两融)", &sendAs<CLZVDCreditQryInvestorField, &Api::ReqCreditQryInvestor>, nullptr},
    {'J', "增值服务查询普通账号的多节点信息",
     &sendAs<CLZVDQryInvestorNodePosStockField, &Api::ReqQryInvestorNodePosStock>, nullptr},
    {'K', "增值服务查询信用账号的多节点信息",
     &sendAs<CLZVDQryInvestorNodePosCreditField, &Api::ReqQryInvestorNodePosCredit>, nullptr},
    {'L', "查询港股权益事件", &sendAs<CLZVDQryHKshareEventField, &Api::ReqQryHKshareEvent>, nullptr},
    {'M', "查询VA当日撤单记录（现货）", &sendAs<CLZVDQryOrderActionField, &Api::ReqQryOrderAction>, nullptr},
    {'N', "查询VA当日撤单记录（两融）", &sendAs<CLZVDCreditQryOrderActionField, &Api::ReqCreditQryOrderAction>, nullptr},
    {'a', "现货历史委托记录查询请求", &sendAs<CLZVDReqQryHistoryOrderEXField, &Api::ReqInquiryHistoryOrderEX>, &pageLine<CLZVDReqQryHistoryOrderEXField>},
    {'b', "两融历史委托记录查询请求",
     &sendAs<CLZVDCreditQryHistoryOrderEXField, &Api::ReqCreditInquiryHistoryOrderEX>, &pageLine<CLZVDCreditQryHistoryOrderEXField>},
    {'c', "现货历史成交记录查询请求", &sendAs<CLZVDReqQryHistoryTradeEXField, &Api::ReqInquiryHistoryTradeEX>, &pageLine<CLZVDReqQryHistoryTradeEXField>},
    {'d', "两融历史成交记录查询请求",
     &sendAs<CLZVDCreditQryHistoryTradeEXField, &Api::ReqCreditInquiryHistoryTradeEX>, &pageLine<CLZVDCreditQryHistoryTradeEXField>},
    {'e', "现货历史交割单查询请求", &sendAs<CLZVDReqQryHistoryDeliveryField, &Api::ReqInquiryHistoryDelivery>, &pageLine<CLZVDReqQryHistoryDeliveryField>},
    {'f', "两融历史交割单查询请求",
     &sendAs<CLZVDCreditQryHistoryDeliveryField, &Api::ReqCreditInquiryHistoryDelivery>, &pageLine<CLZVDCreditQryHistoryDeliveryField>},
    {'g', "现货历史资金查询请求", &sendAs<CLZVDReqQryHistoryCapitalField, &Api::ReqInquiryHistoryCapital>, &pageLine<CLZVDReqQryHistoryCapitalField>},
    {'h', "两融历史资金查询请求", &sendAs<CLZVDCreditQryHistoryCapitalField, &Api::ReqCreditInquiryHistoryCapital>, &pageLine<CLZVDCreditQryHistoryCapitalField>},
    {'i', "现货历史资金流水查询请求",
     &sendAs<CLZVDReqQryHistoryFundDetailField, &Api::ReqInquiryHistoryFundDetail>, &pageLine<CLZVDReqQryHistoryFundDetailField>},
    {'j', "两融历史资金流水查询请求",
     &sendAs<CLZVDCreditQryHistoryFundDetailField, &Api::ReqCreditInquiryHistoryFundDetail>, &pageLine<CLZVDCreditQryHistoryFundDetailField>},
    {'k', "现货历史持仓查询请求", &sendAs<CLZVDReqQryHistoryHoldField, &Api::ReqInquiryHistoryHold>, &pageLine<CLZVDReqQryHistoryHoldField>},
    {'l', "两融历史持仓查询请求", &sendAs<CLZVDCreditQryHistoryHoldField, &Api::ReqCreditInquiryHistoryHold>, &pageLine<CLZVDCreditQryHistoryHoldField>},
    {'m', "现货历史盈亏查询请求", &sendAs<CLZVDReqQryHisShareProfitField, &Api::ReqInquiryHisShareProfit>, &profitLine<CLZVDReqQryHisShareProfitField>},
    {'n', "两融历史盈亏查询请求",
     &sendAs<CLZVDCreditQryHisShareProfitField, &Api::ReqCreditInquiryHisShareProfit>, &profitLine<CLZVDCreditQryHisShareProfitField>},
    {'o', "两融历史负债信息查询请求", &sendAs<CLZVDCreditQryHistoryDebtInfoField, &Api::ReqQryCreditHistoryDebtInfo>, &pageLine<CLZVDCreditQryHistoryDebtInfoField>},
};

const KindInfo *kindInfo(char code)
{
    for (const KindInfo &k : kKinds)
        if (k.code == code)
            return &k;
    // An unknown code ends as ErrCodeRefused in sendEntry(), and sendHead() then drops the entry.
    return nullptr;
}

// Only 0 counts as success; a positive result is logged as a failure just like a negative one.
void logSend(const char *title, int result)
{
    logGeneral((result == 0 ? QStringLiteral("发送请求成功：") : QStringLiteral("发送请求失败："))
               + QString::fromUtf8(title) + QStringLiteral("。返回值: ") + QString::number(result));
}

} // namespace

// Null restores the library's own factory, so a test can undo its replacement.
void LZVAApi::setVendorFactory(VendorFactory factory)
{
    gVaVendorFactory = factory ? factory : &createVaLibrary;
}

// The owner is kept as a plain pointer and not as the Qt parent, so Qt does not delete this object
// along with it. The timer is a child of this object and needs the event loop of the thread it
// lives in.
LZVAApi::LZVAApi(UserData *owner) : QObject(nullptr), pOwner(owner)
{
    pSpi = new LZVASpi;
    pSpi->setNodeID(QString());
    headTimer = new QTimer(this);
    headTimer->setSingleShot(true);
    headTimer->setInterval(DefaultHeadTimeoutMs);
    connect(headTimer, &QTimer::timeout, this, &LZVAApi::onHeadTimeout);
}

LZVAApi::~LZVAApi()
{
    // The library was given pSpi in InitApi(), so it is released before the adapter is deleted;
    // the other order would leave it with a dangling callback pointer.
    Release();
    delete pSpi;
    pSpi = nullptr;
}

void LZVAApi::setHeadTimeout(int ms)
{
    // Qt restarts a running timer when its interval changes, so a head already in flight gets the
    // full new time from this moment.
    headTimer->setInterval(ms);
}

void LZVAApi::setNodeID(QString nodeID)
{
    pSpi->setNodeID(nodeID);
}

void LZVAApi::Release()
{
    // The initialisation thread may still be creating the library object.
    if (initThread.joinable())
        initThread.join();
    // The exchange takes the pointer out in one step, so a second call, such as the destructor's
    // after an explicit Release(), finds null and does nothing. The join above has to come first:
    // otherwise the thread could store a library object after this point, and nobody would release
    // it.
    if (CLZValueAddProApi *api = pApi.exchange(nullptr, std::memory_order_acq_rel))
        api->Release();
}

// ---------------------------------------------------------------- initialisation

void LZVAApi::startInitThread()
{
    if (initStarted)
        return;
    // Release() does not reset this flag, so one object goes through initialisation once.
    initStarted = true;
    // The address is read here, on the store's thread, and handed over.
    if (pOwner) {
        initAddress = pOwner->getLZVAAddress();
        initName = pOwner->getLZVAName();
    }
    initThread = std::thread([this] { InitApi(); });
}

// Runs on initThread and works from initAddress and initName, which were filled before the thread
// started. Release() waits for this function to return, the Init() call included.
void LZVAApi::InitApi()
{
    std::ostringstream tid;
    tid << std::this_thread::get_id();
    qDebug().noquote() << "\n LZVAApi::InitApi(), threadID= " << QString::fromStdString(tid.str());
    CLZValueAddProApi *api = gVaVendorFactory();
    if (!api)
        return;
    const QString version = QString::fromLatin1(CLZValueAddProApi::GetApiVersion());
    qDebug().noquote() << QStringLiteral("ValueAddApi Version: ") + version;
    logGeneral(QStringLiteral("增值服务接口版本:") + version);

    // The address has the form host:port. "host:7000" gives two parts; "a:b:7000" gives three and
    // is rejected, as is an address without a colon.
    const QStringList parts = initAddress.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        // Stored although it is not initialised, so that Release() still finds the object and
        // releases it.
        pApi.store(api, std::memory_order_release);
        WindowManager::instance()->LogDetail(QStringLiteral("增值服务配置地址无效:") + initName
                                                 + QStringLiteral(", ") + initAddress,
                                             LogLevel::info);
        return;
    }
    // Kept in a named variable because constData() points into it; the bytes stay valid until this
    // function returns.
    const QByteArray host = parts[0].trimmed().toUtf8();
    const int port = parts[1].trimmed().toInt();
    api->RegisterFront(host.constData(), port);
    api->RegisterSpi(pSpi);
    // Published before Init(), so pApi is already set while Init() runs. The release order makes
    // the registrations above visible to a thread that loads the pointer with acquire order.
    pApi.store(api, std::memory_order_release);
    const int ret = api->Init(true);
    qDebug() << "_LZVAapi quitID=" << ret;
}

// ---------------------------------------------------------------- refusals

bool LZVAApi::refused() const
{
    // The null test comes first because the last test uses pOwner. A false result therefore also
    // tells the caller that pOwner may be used, as the request methods do straight afterwards.
    return !pOwner || closing() || pOwner->getApiType() == ApiType_SOption;
}

bool LZVAApi::isCredit() const
{
    // Does not test pOwner itself, so it may be called only after refused() has returned false.
    return pOwner->getApiType() == ApiType_Credit;
}

// ---------------------------------------------------------------- login and logout

int LZVAApi::ReqUserLogin(QString userID, QString password)
{
    // Login goes straight to the library without entering the queue, so a query in flight does not
    // delay it and no end notification is awaited.
    if (refused())
        return ErrCodeRefused;
    CLZVDReqUserLoginField req = zeroed<CLZVDReqUserLoginField>();
    putText(req.UserID, userID, 20);
    req.AccountType = isCredit() ? LZVD_ACCOUNT_CREDIT : LZVD_ACCOUNT_STOCK;
    putText(req.Password, password, 40);
    putText(req.ProductInfo, WindowManager::instance()->getProductInfo(), 10);
    putText(req.OuterIPAddress, pOwner->vGetOuterIPAddress(), 15);
    req.ClientType = '0';
    req.LoginFlag = '1';
    CLZValueAddProApi *api = library();
    // Without a library object the result is ErrCodeRefused, no request id is used up, and the
    // failure is logged below like a refusal by the library.
    const int ret = api ? api->ReqUserLogin(&req, pOwner->GetNextReqID()) : ErrCodeRefused;
    // The password stays nowhere once sent.
    std::memset(req.Password, 0, sizeof req.Password);
    logGeneral((ret == 0 ? QStringLiteral("发送请求成功：增值服务登录") : QStringLiteral("发送请求失败：增值服务登录"))
               + userID + QStringLiteral("，返回值: ") + QString::number(ret));
    return ret;
}

int LZVAApi::ReqUserLogout(QString userID)
{
    if (refused())
        return ErrCodeRefused;
    CLZVDReqUserLogoutField req = zeroed<CLZVDReqUserLogoutField>();
    putText(req.UserID, userID, 15);
    CLZValueAddProApi *api = library();
    const int ret = api ? api->ReqUserLogout(&req, pOwner->GetNextReqID()) : ErrCodeRefused;
    logGeneral((ret == 0 ? QStringLiteral("发送请求成功：增值服务登出") : QStringLiteral("发送请求失败：增值服务登出"))
               + userID + QStringLiteral("，返回值: ") + QString::number(ret));
    return ret;
}

// ---------------------------------------------------------------- the queue

template <typename T>
int LZVAApi::enqueue(char kind, int requestID, const T &record)
{
    // The record is copied into the entry, so the caller's local variable may go out of scope
    // while the query waits its turn.
    ValueAddRequestEntry entry;
    entry.kind = kind;
    entry.requestId = requestID;
    entry.record = std::make_unique<TypedRecord<T>>(record);
    // Must be read before the push. A non-empty queue means that a head is in flight, and sending
    // now would put two queries under way.
    const bool wasEmpty = queue.empty();
    queue.push_back(std::move(entry));
    // 0 means sent or merely queued. A query that waits behind others can still be refused later;
    // that result goes to the log and not to this caller.
    return wasEmpty ? sendHead() : 0;
}

// Sends without touching the queue; removing a refused entry is left to sendHead(). The log lines
// are written after the send, so they can carry its result.
int LZVAApi::sendEntry(ValueAddRequestEntry &entry)
{
    const KindInfo *info = kindInfo(entry.kind);
    if (!info)
        return ErrCodeRefused;
    CLZValueAddProApi *api = library();
    const int ret = api ? info->send(api, entry) : ErrCodeRefused;
    if (info->firstLine)
        logGeneral(info->firstLine(info->title, entry));
    logSend(info->title, ret);
    return ret;
}

// Sends the front entry and drops refused ones until a send succeeds or the queue is empty. With
// requests 7 and 8 queued, where 7 returns -3 and 8 returns 0, 7 is removed, 8 stays as the head
// with the timer running, and the result is -3. The caller must make sure that the front entry has
// not been sent already.
int LZVAApi::sendHead()
{
    if (queue.empty())
        return ErrCodeNothingToSend;
    const int first = sendEntry(queue.front());
    int ret = first;
    // No answer follows a refused send: the entry leaves the queue so that
    // the queries behind it are not held back.
    while (ret != 0) {
        const ValueAddRequestEntry &head = queue.front();
        logGeneral(QStringLiteral("增值服务查询发送失败，移出队列。请求号: %1，返回值: %2")
                       .arg(head.requestId)
                       .arg(ret));
        // The id leaves the set together with its entry, as no end notification will come to
        // remove it. This has to precede the pop, because head refers to the entry being
        // destroyed.
        selfPagedIDs.remove(head.requestId);
        queue.pop_front();
        if (queue.empty()) {
            // With nothing in flight the timer must not run on, or it could expire during a query
            // sent later.
            headTimer->stop();
            return first;
        }
        ret = sendEntry(queue.front());
    }
    // start() begins a fresh interval, so time spent on refused entries is not charged to this
    // one.
    headTimer->start();
    // The result of the first entry, not of the one finally sent. enqueue() calls this when its
    // entry is alone in the queue, so its caller learns the fate of its own query.
    return first;
}

// Requires a non-empty queue. It stops the timer and sends nothing; callers follow it with
// sendHead(), which starts the timer again for the next entry.
void LZVAApi::removeHead()
{
    queue.pop_front();
    headTimer->stop();
}

// Gives up on a head whose end did not arrive in time, so that one lost answer cannot block the
// queue. The library is not told. If the end still arrives later, slot_LZVA_OneReqFinished()
// compares it with the new head and ignores it when the ids differ.
void LZVAApi::onHeadTimeout()
{
    if (queue.empty())
        return;
    const ValueAddRequestEntry &head = queue.front();
    logGeneral(QStringLiteral("增值服务查询超时未结束，移出队列。请求号: %1").arg(head.requestId));
    // For a query that pages itself this ends the whole sequence: no further page is requested.
    selfPagedIDs.remove(head.requestId);
    removeHead();
    sendHead();
}

// Ends the query in flight, queues the next page where this class does the paging itself, and
// sends the next head. For an id outside selfPagedIDs, bIsTotalLast is not looked at: the caller
// has to request further pages.
void LZVAApi::slot_LZVA_OneReqFinished(int reqID, bool bIsTotalLast)
{
    if (queue.empty())
        return;
    ValueAddRequestEntry &head = queue.front();
    if (head.requestId != reqID) {
        // An end for something not in flight: the head is still awaited.
        logGeneral(QStringLiteral("增值服务查询结束通知与在途查询不符，请求号: %1，在途请求号: %2")
                       .arg(reqID)
                       .arg(head.requestId));
        return;
    }
    // Moved out first because removeHead() destroys the front entry, while its kind and record are
    // still needed for the next page. After that call head must not be used.
    ValueAddRequestEntry finished = std::move(head);
    removeHead();
    if (selfPagedIDs.contains(reqID)) {
        if (bIsTotalLast) {
            selfPagedIDs.remove(reqID);
        } else if (finished.kind == ReqInquiryDividendData_Type || finished.kind == ReqQryHKshareEvent_Type) {
            ValueAddRequestEntry next;
            next.kind = finished.kind;
            // The same id is kept for every page, so the receiver can match all of them to its one
            // request and the id stays valid in selfPagedIDs.
            next.requestId = reqID;
            next.record = finished.record->clone();
            if (next.kind == ReqInquiryDividendData_Type)
                ++recordOf<CLZVDQryDividendInfoField>(next).PageNum;
            else
                ++recordOf<CLZVDQryHKshareEventField>(next).PageNum;
            // The next page goes to the back, so a long result does not starve other queries: with
            // page 1 of request 5 finished and request 6 waiting, the order becomes 6, then page 2
            // of 5. It is pushed directly, since enqueue() would send it at once into an empty
            // queue and sendHead() below would send it a second time.
            queue.push_back(std::move(next));
        }
    }
    sendHead();
}

// Forgets all queries, the one in flight included, without telling the library. An end that still
// arrives for it meets an empty queue or a head with another id and is ignored.
void LZVAApi::slot_LZVA_clearAllReqingTask()
{
    queue.clear();
    selfPagedIDs.clear();
    headTimer->stop();
}

// ---------------------------------------------------------------- queries

int LZVAApi::ReqQryNexarityLoginRecord(int selector)
{
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<CLZVDReqQryNexarityLoginRecordField>();
    r.MarketType = isCredit() ? '2' : '1';
    r.QryType = selector;
    r.QryFlag = '1';
    return enqueue(ReqQryNexarityLoginRecord_Type, pOwner->GetNextReqID(), r);
}

int LZVAApi::ReqQryVATradingAccount(QString accountID)
{
    if (refused())
        return ErrCodeRefused;
    // One id is drawn for both branches; the record type and the kind then have to be chosen
    // together, because the send table ties them to each other.
    const int id = pOwner->GetNextReqID();
    if (isCredit()) {
        auto r = zeroed<CLZVDCreditQryTradingAccountField>();
        putText(r.AccountID, accountID, 46);
        return enqueue(ReqQryVATradingAccount_Credit_Type, id, r);
    }
    auto r = zeroed<CLZVDQryTradingAccountField>();
    putText(r.AccountID, accountID, 46);
    return enqueue(ReqQryVATradingAccount_Stock_Type, id, r);
}

int LZVAApi::ReqInquiryDividendData(QString securityID, int exchange, int &requestID)
{
    // The id is taken before the refusal test and always handed out.
    requestID = pOwner ? pOwner->GetNextReqID() : 0;
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<CLZVDQryDividendInfoField>();
    // A range of 1900 to 2099 stands for all dates.
    putText(r.BeginDate, QStringLiteral("19000101"));
    putText(r.EndDate, QStringLiteral("20990101"));
    r.ExchangeID = char(exchange);
    putText(r.SecurityID, securityID, 30);
    // Paging starts at 1, and slot_LZVA_OneReqFinished() raises the number by one per page until
    // the total end is reported.
    r.PageNum = 1;
    // The id is marked for automatic paging only once the query is sent or queued. After a refusal
    // the entry is already gone, and the mark would stay behind.
    const int ret = enqueue(ReqInquiryDividendData_Type, requestID, r);
    if (ret == 0)
        selfPagedIDs.insert(requestID);
    return ret;
}

namespace {

// Fills the fields that the stock and bond day queries have in common. value1 becomes the page
// size and value2 the page number.
template <typename T>
T dayQuotation(const QString &securityID, char exchange, const QString &beginDate, const QString &endDate, char flag,
               int value1, int value2)
{
    auto r = zeroed<T>();
    putText(r.BeginDate, beginDate, 8);
    putText(r.EndDate, endDate, 8);
    r.ExchangeID = exchange;
    putText(r.SecurityID, securityID, 30);
    r.AdjustFlag = flag;
    r.PageSize = value1;
    r.PageNum = value2;
    return r;
}

} // namespace

int LZVAApi::ReqInquiryStockDayQuotation(QString securityID, char exchange, QString beginDate, QString endDate,
                                         char flag, int value1, int value2, int &requestID)
{
    // On a refusal requestID is left untouched, unlike in ReqInquiryDividendData(), so the caller
    // must test the result before using the id.
    if (refused())
        return ErrCodeRefused;
    requestID = pOwner->GetNextReqID();
    return enqueue(ReqInquiryStockDayQuotation_Type, requestID,
                   dayQuotation<CLZVDReqQryStockDayQuotationField>(securityID, exchange, beginDate, endDate, flag,
                                                                   value1, value2));
}

int LZVAApi::ReqInquiryBondDayQuotation(QString securityID, char exchange, QString beginDate, QString endDate,
                                        char flag, int value1, int value2, int &requestID)
{
    if (refused())
        return ErrCodeRefused;
    requestID = pOwner->GetNextReqID();
    return enqueue(ReqInquiryBondDayQuotation_Type, requestID,
                   dayQuotation<CLZVDQryBondDayQuotationField>(securityID, exchange, beginDate, endDate, flag, value1,
                                                               value2));
}

int LZVAApi::ReqInquiryEquityStructureData(QString securityID, int exchange, int &requestID)
{
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<CLZVDQryEquityStructureInfoField>();
    r.ExchangeID = char(exchange);
    putText(r.SecurityID, securityID, 30);
    // Page 1 is all that is requested here: the id does not enter selfPagedIDs, so no further page
    // follows by itself.
    r.PageNum = 1;
    r.LatestOnly = 1;
    requestID = pOwner->GetNextReqID();
    return enqueue(ReqInquiryEquityStructureData_Type, requestID, r);
}

int LZVAApi::ReqQryInvestor()
{
    if (refused())
        return ErrCodeRefused;
    const int id = pOwner->GetNextReqID();
    // The record goes out zeroed, with no selection criteria set.
    if (isCredit())
        return enqueue(ReqQryInvestor_Credit_Type, id, zeroed<CLZVDCreditQryInvestorField>());
    return enqueue(ReqQryInvestor_Stock_Type, id, zeroed<CLZVDQryInvestorField>());
}

int LZVAApi::ReqQryInvestorNodePos()
{
    if (refused())
        return ErrCodeRefused;
    const int id = pOwner->GetNextReqID();
    if (isCredit())
        return enqueue(ReqQryInvestorNodePos_Credit_Type, id, zeroed<CLZVDQryInvestorNodePosCreditField>());
    return enqueue(ReqQryInvestorNodePos_Stock_Type, id, zeroed<CLZVDQryInvestorNodePosStockField>());
}

int LZVAApi::ReqQryHKshareEvent(QString securityID, int &requestID)
{
    // The id is handed out even on a refusal, as for dividends; without an owner it is 0.
    requestID = pOwner ? pOwner->GetNextReqID() : 0;
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<CLZVDQryHKshareEventField>();
    putText(r.SecurityID, securityID, 30);
    r.EventType = 0;
    r.PageNum = 1;
    const int ret = enqueue(ReqQryHKshareEvent_Type, requestID, r);
    if (ret == 0)
        selfPagedIDs.insert(requestID);
    return ret;
}

// Requests one given page under an id the caller supplies, so pages fetched by hand can share one
// id. The id is not added to selfPagedIDs here, which leaves the paging to the caller.
int LZVAApi::ReqQryHKshareEventPage(QString securityID, int pageNo, int requestID)
{
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<CLZVDQryHKshareEventField>();
    putText(r.SecurityID, securityID, 30);
    r.PageNum = pageNo;
    return enqueue(ReqQryHKshareEvent_Type, requestID, r);
}

int LZVAApi::ReqQryOrderAction()
{
    if (refused())
        return ErrCodeRefused;
    const int id = pOwner->GetNextReqID();
    if (isCredit())
        return enqueue(ReqQryOrderAction_Credit_Type, id, zeroed<CLZVDCreditQryOrderActionField>());
    return enqueue(ReqQryOrderAction_Stock_Type, id, zeroed<CLZVDQryOrderActionField>());
}

// ---------------------------------------------------------------- history queries
// The account id is not placed in the record: the service answers for the
// logged-in customer.

template <typename Rec>
int LZVAApi::history(char stockKind, char creditKind, const QString &beginDate, const QString &endDate,
                     char queryFlag, const QString *securityID, int pageNo, int &requestID)
{
    // Tested before requestID is assigned, so a refused history query leaves the caller's variable
    // as it was.
    if (refused())
        return ErrCodeRefused;
    auto r = zeroed<Rec>();
    putText(r.BeginDate, beginDate, 8);
    putText(r.EndDate, endDate, 8);
    // The choice is made at compile time from the base class of the record. A record type outside
    // this family has its security silently left out, so a new one that needs it must derive from
    // the base or get a branch of its own. A null pointer means no security and gives empty text.
    if constexpr (std::is_base_of_v<CLZVDReqQryHistoryOrderEXField, Rec>) {
        putText(r.SecurityID, securityID ? *securityID : QString(), 30);
    }
    // Profit queries carry dates and a security but no flag or page, so the values passed for
    // those two have no effect.
    if constexpr (std::is_base_of_v<CLZVDReqQryHisShareProfitField, Rec>) {
        putText(r.SecurityID, securityID ? *securityID : QString(), 30);
        Q_UNUSED(queryFlag);
        Q_UNUSED(pageNo);
    } else {
        r.QryFlag = queryFlag;
        // The page size is fixed at 200. Further pages are up to the caller, and each call draws a
        // new request id.
        r.PageSize = HistoryPageSize;
        r.PageNum = pageNo;
    }
    requestID = pOwner->GetNextReqID();
    // This test must agree with the one by which the caller chose Rec, because the kind decides to
    // which type the stored record is cast. Passing a credit record under the stock kind would
    // break that cast.
    return enqueue(isCredit() ? creditKind : stockKind, requestID, r);
}

int LZVAApi::ReqInquiryHistoryOrderEX(QString, QString beginDate, QString endDate, char queryFlag, QString securityID,
                                      int pageNo, int &requestID)
{
    // refused() is tested first because isCredit() uses pOwner. When refused, control falls
    // through to the cash variant, whose history() call returns ErrCodeRefused. The other history
    // queries with two record types follow the same pattern.
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryOrderEXField>('a', 'b', beginDate, endDate, queryFlag, &securityID,
                                                          pageNo, requestID);
    return history<CLZVDReqQryHistoryOrderEXField>('a', 'b', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                   requestID);
}

int LZVAApi::ReqInquiryHistoryTradeEX(QString, QString beginDate, QString endDate, char queryFlag, QString securityID,
                                      int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryTradeEXField>('c', 'd', beginDate, endDate, queryFlag, &securityID,
                                                          pageNo, requestID);
    return history<CLZVDReqQryHistoryTradeEXField>('c', 'd', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                   requestID);
}

int LZVAApi::ReqInquiryHistoryDelivery(QString, QString beginDate, QString endDate, char queryFlag,
                                       QString securityID, int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryDeliveryField>('e', 'f', beginDate, endDate, queryFlag, &securityID,
                                                           pageNo, requestID);
    return history<CLZVDReqQryHistoryDeliveryField>('e', 'f', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                    requestID);
}

// The security parameter is unnamed and ignored; nullptr tells history() that there is none.
int LZVAApi::ReqInquiryHistoryCapital(QString, QString beginDate, QString endDate, char queryFlag, QString,
                                      int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryCapitalField>('g', 'h', beginDate, endDate, queryFlag, nullptr, pageNo,
                                                          requestID);
    return history<CLZVDReqQryHistoryCapitalField>('g', 'h', beginDate, endDate, queryFlag, nullptr, pageNo,
                                                   requestID);
}

int LZVAApi::ReqInquiryHistoryFundDetail(QString, QString beginDate, QString endDate, char queryFlag, QString,
                                         int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryFundDetailField>('i', 'j', beginDate, endDate, queryFlag, nullptr,
                                                             pageNo, requestID);
    return history<CLZVDReqQryHistoryFundDetailField>('i', 'j', beginDate, endDate, queryFlag, nullptr, pageNo,
                                                      requestID);
}

int LZVAApi::ReqInquiryHistoryHold(QString, QString beginDate, QString endDate, char queryFlag, QString securityID,
                                   int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHistoryHoldField>('k', 'l', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                       requestID);
    return history<CLZVDReqQryHistoryHoldField>('k', 'l', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                requestID);
}

// queryFlag and pageNo are accepted to keep the signature in line with the other history queries,
// but history() does not use them for this record type.
int LZVAApi::ReqInquiryHisShareProfit(QString, QString beginDate, QString endDate, char queryFlag, QString securityID,
                                      int pageNo, int &requestID)
{
    if (!refused() && isCredit())
        return history<CLZVDCreditQryHisShareProfitField>('m', 'n', beginDate, endDate, queryFlag, &securityID,
                                                          pageNo, requestID);
    return history<CLZVDReqQryHisShareProfitField>('m', 'n', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                   requestID);
}

int LZVAApi::ReqQryCreditHistoryDebtInfo(QString, QString beginDate, QString endDate, char queryFlag,
                                         QString securityID, int pageNo, int &requestID)
{
    // Both kinds are 'o' because there is a single record type and a single row for this query, so
    // the account type makes no difference here.
    return history<CLZVDCreditQryHistoryDebtInfoField>('o', 'o', beginDate, endDate, queryFlag, &securityID, pageNo,
                                                       requestID);
}

// ---------------------------------------------------------------- subscriptions

int LZVAApi::pushSubscription(int (CLZValueAddProApi::*stock)(int), int (CLZValueAddProApi::*credit)(int),
                              const char *title)
{
    // Subscriptions are sent directly and do not wait for the queue, since they have no end
    // notification to wait for here.
    if (refused())
        return ErrCodeRefused;
    auto op = isCredit() ? credit : stock;
    // A null method means that the account type does not offer this subscription; the call is
    // refused without a log line.
    if (!op)
        return ErrCodeRefused;
    CLZValueAddProApi *api = library();
    const int ret = api ? (api->*op)(pOwner->GetNextReqID()) : ErrCodeRefused;
    logSend(title, ret);
    return ret;
}

int LZVAApi::SubscribePositionPush()
{
    return pushSubscription(&Api::ReqSubRtnPosition, &Api::ReqCreditSubRtnPosition, "订阅持仓变动推送通知");
}

int LZVAApi::UnSubscribePositionPush()
{
    return pushSubscription(&Api::ReqUnSubRtnPosition, &Api::ReqCreditUnSubRtnPosition, "退订持仓变动推送通知");
}

int LZVAApi::SubscribeTradingAccountPush()
{
    return pushSubscription(&Api::ReqSubRtnTradingAccount, &Api::ReqCreditSubRtnTradingAccount,
                            "订阅资金变动推送通知");
}

int LZVAApi::UnSubscribeTradingAccountPush()
{
    return pushSubscription(&Api::ReqUnSubRtnTradingAccount, &Api::ReqCreditUnSubRtnTradingAccount,
                            "退订资金变动推送通知");
}

int LZVAApi::SubscribeInvestorRealTimeCreditInfo()
{
    // nullptr for the cash side: only a credit account gets through, others receive
    // ErrCodeRefused.
    return pushSubscription(nullptr, &Api::ReqSubInvestorRealTimeCreditInfo, "订阅投资者实时两融信息");
}

int LZVAApi::UnSubscribeInvestorRealTimeCreditInfo()
{
    return pushSubscription(nullptr, &Api::ReqUnSubInvestorRealTimeCreditInfo, "退订投资者实时两融信息");
}

int LZVAApi::fundsFlow(bool subscribe, const QString &securityID, char exchange)
{
    // Does not use refused(), because this quote subscription depends on no account type and stays
    // open to accounts that the queries turn away.
    if (!pOwner || closing())
        return ErrCodeRefused;
    int ret = ErrCodeRefused;
    if (CLZValueAddProApi *api = library()) {
        // The library takes a list of writable char pointers, so the id is copied into a local
        // buffer and passed as a list of one. The buffer lives until the call has returned.
        char id[32];
        putText(id, securityID, 31);
        char *list[1] = {id};
        ret = subscribe ? api->SubscribeFundsFlowMarketData(list, 1, exchange)
                        : api->UnSubscribeFundsFlowMarketData(list, 1, exchange);
    }
    // Results are logged only while debug logging is on. The extra failure line appears for
    // negative results; other values show up in the ret text alone.
    if (WindowManager::instance()->isLogDebugON.load()) {
        logGeneral(QStringLiteral("%1%2, ret:%3")
                       .arg(subscribe ? QStringLiteral("增值订阅资金流向行情:") : QStringLiteral("增值退订资金流向行情:"),
                            securityID, QString::number(ret)));
        if (ret < 0)
            logGeneral(subscribe ? QStringLiteral("增值订阅资金流向行情请求发送失败!")
                                 : QStringLiteral("增值退订资金流向行情请求发送失败!"));
    }
    return ret;
}

int LZVAApi::SubscribeFundsFlowMarketData(QString securityID, char exchange)
{
    return fundsFlow(true, securityID, exchange);
}

int LZVAApi::UnSubscribeFundsFlowMarketData(QString securityID, char exchange)
{
    return fundsFlow(false, securityID, exchange);
}

} // namespace LOZ_SC_Space
