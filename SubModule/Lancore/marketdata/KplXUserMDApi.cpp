/*
 * Wraps the level-1 market-data library object: requests go out through KplXUserMDApi, and
 * callbacks come back through KplXUserMDSpi as Qt signals. Each kind of quote has its own channel
 * in handOver; queue puts a record in, and the channel's function later emits a heap copy through
 * emitCopy. Front events and login answers use the same handOver in order. Requests made while
 * closing return -999 without a log line, while a request without a library object yields -999
 * through the normal logging. init must have run before requests can reach the library.
 */
#include "marketdata/KplXUserMDApi.h"

#include "account/FieldText.h"
#include "account/RecordMetaTypes.h"
#include "account/UserData.h"
#include "common/HandOff.h"
#include "common/PlatformTextFields.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MIRULEV1API;

namespace {

CMIRUMkplXMdApi *createMdLibrary()
{
    return CMIRUMkplXMdApi::CreateMkplXMdApi('0', '0');
}

// Called by init alone, so a replacement affects the next library object, not the present one.
KplXUserMDApi::VendorFactory gMdVendorFactory = &createMdLibrary;

void logMd(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

} // namespace

// ---------------------------------------------------------------- callbacks

KplXUserMDSpi::KplXUserMDSpi() : QObject(nullptr)
{
    registerRecordMetaTypes();
    chFull = handOver.addChannel<CMIRUMkplMarketDataField>(
        [this](const CMIRUMkplMarketDataField &r) { emitCopy(&r, &KplXUserMDSpi::signalOnRtnLev1MarketData); });
    chPH = handOver.addChannel<CMIRUMkplPHMarketDataField>(
        [this](const CMIRUMkplPHMarketDataField &r) { emitCopy(&r, &KplXUserMDSpi::signalOnRtnPHMarketData); });
    chSimplify = handOver.addChannel<CMIRUMkplSimplifyMarketDataField>(
        [this](const CMIRUMkplSimplifyMarketDataField &r) {
            emitCopy(&r, &KplXUserMDSpi::signalOnRtnSimplifyMarketData);
        });
    chIOPV = handOver.addChannel<CMIRUMkplIOPVField>(
        [this](const CMIRUMkplIOPVField &r) { emitCopy(&r, &KplXUserMDSpi::signalOnRtnIOPV); });
    // Shares its record type with chFull but has a channel of its own. With a single channel, the
    // two kinds could not be told apart on delivery, and a quote of one kind could replace the
    // other for the same security.
    chSP = handOver.addChannel<CMIRUMkplMarketDataField>(
        [this](const CMIRUMkplMarketDataField &r) { emitCopy(&r, &KplXUserMDSpi::signalOnRtnSPMarketData); });
}

// Delivery end of a channel. The receiver check comes before the copy because the receiver is the
// one who frees it; without a receiver the copy would leak.
template <typename Rec, typename Signal>
void KplXUserMDSpi::emitCopy(const Rec *rec, Signal signal)
{
    if (!rec || closing() || !hasReceiver(signal))
        return;
    emitHandedOff(this, signal, handOffCopy(rec));
}

// Entry end of a channel. signal serves only to test for a receiver; what is emitted later depends
// on the function given to addChannel. Channel and signal must therefore name the same pair as in
// the constructor, or quotes are dropped or queued according to the wrong receivers.
template <typename Rec, typename Signal>
void KplXUserMDSpi::queue(int channel, const Rec *rec, Signal signal)
{
    if (!rec || closing() || !hasReceiver(signal))
        return;
    // Keyed by security and exchange, so the same code on two exchanges stays two separate
    // entries.
    handOver.put(channel, *rec, rec->SecurityID, rec->ExchangeID);
}

void KplXUserMDSpi::OnFrontConnected()
{
    if (closing())
        return;
    handOver.putInOrder([this] {
        // There is no reason code for a connect, so -1 fills the argument.
        if (!closing())
            emit signalFrontConn(true, -1);
    });
}

void KplXUserMDSpi::OnFrontDisconnected(int nReason)
{
    if (closing())
        return;
    // Logged at once, while the signal waits its turn in the queue; the log line can therefore
    // appear before quotes that were received earlier are delivered.
    WindowManager::instance()->LogOutput(LogType_General, QStringLiteral("行情服务已断开，nReason=%1").arg(nReason),
                                         LogLevel::warn);
    handOver.putInOrder([this, nReason] {
        if (!closing())
            emit signalFrontConn(false, nReason);
    });
}

// Turns the login answer into one signal with either an error or a record. A non-zero ErrorID
// sends a null record, false, the error and its text; a null pRspInfo counts as no error. Without
// an error and without a record, nothing is emitted.
void KplXUserMDSpi::OnRspUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, CMIRUMkplRspInfoField *pRspInfo,
                                   int, bool)
{
    if (closing())
        return;
    if (pRspInfo && pRspInfo->ErrorID != 0) {
        const int error = pRspInfo->ErrorID;
        // Taken out now, because the queued function runs after this callback may have returned,
        // when the library's record can no longer be relied on.
        const QString text = Util::fieldText(pRspInfo->ErrorMsg);
        handOver.putInOrder([this, error, text] {
            if (!closing())
                emit signalRspMDUserLogin(nullptr, false, error, text);
        });
        return;
    }
    if (!pRspUserLogin)
        return;
    // The record travels by value: one still queued when the adapter goes
    // is freed with it.
    CMIRUMkplRspUserLoginField answer;
    std::memcpy(&answer, pRspUserLogin, sizeof answer);
    // Done on the copy, so the library's own record stays unchanged.
    platformtext::terminateTexts(&answer);
    handOver.putInOrder([this, answer] {
        using Full = void (KplXUserMDSpi::*)(CMIRUMkplRspUserLoginField *, bool, int, QString);
        // The cast picks the signal by its full signature. The check matters here because the
        // record below is allocated for a receiver to free; the error branch sends null and needs
        // no such check.
        if (closing() || !hasReceiver(static_cast<Full>(&KplXUserMDSpi::signalRspMDUserLogin)))
            return;
        // Allocated only at this point, so no raw pointer ever waits in the queue.
        emit signalRspMDUserLogin(new CMIRUMkplRspUserLoginField(answer), true, 0, QStringLiteral("行情登录成功"));
    });
}

// This and the following quote callbacks leave the null, closing and receiver checks to queue.
void KplXUserMDSpi::OnRtnMarketData(CMIRUMkplMarketDataField *p)
{
    queue(chFull, p, &KplXUserMDSpi::signalOnRtnLev1MarketData);
}

void KplXUserMDSpi::OnRtnPHMarketData(CMIRUMkplPHMarketDataField *p)
{
    queue(chPH, p, &KplXUserMDSpi::signalOnRtnPHMarketData);
}

void KplXUserMDSpi::OnRtnSimplifyMarketData(CMIRUMkplSimplifyMarketDataField *p)
{
    queue(chSimplify, p, &KplXUserMDSpi::signalOnRtnSimplifyMarketData);
}

void KplXUserMDSpi::OnRtnIOPV(CMIRUMkplIOPVField *p)
{
    queue(chIOPV, p, &KplXUserMDSpi::signalOnRtnIOPV);
}

void KplXUserMDSpi::OnRtnSPMarketData(CMIRUMkplMarketDataField *p)
{
    queue(chSP, p, &KplXUserMDSpi::signalOnRtnSPMarketData);
}

// ---------------------------------------------------------------- wrapper

void KplXUserMDApi::setVendorFactory(VendorFactory factory)
{
    // Null restores the default factory.
    gMdVendorFactory = factory ? factory : &createMdLibrary;
}

KplXUserMDApi::KplXUserMDApi(UserData *owner) : UserXMdApi(owner)
{
    pXMdSpi = new KplXUserMDSpi;
}

KplXUserMDApi::~KplXUserMDApi()
{
    // The library object must go first, since it may still call the adapter until it is released.
    release();
    delete pXMdSpi;
    pXMdSpi = nullptr;
}

// Builds a new library object and connects it to the present adapter. The adapter and the front
// are registered before Init starts the library, so no early callback is missed. If the factory
// returns null, pXMdApi stays null and later requests give -999.
void KplXUserMDApi::init()
{
    release();
    pXMdApi = gMdVendorFactory();
    if (!pXMdApi)
        return;
    const QString version = QString::fromLatin1(CMIRUMkplXMdApi::GetApiVersion());
    qDebug().noquote() << QStringLiteral("XMDAPI Version: ") + version;
    logMd(QStringLiteral("XMD接口版本:") + version);
    pXMdApi->RegisterSpi(pXMdSpi ? static_cast<CMIRUMkplXMdSpi *>(pXMdSpi) : nullptr);
    char front[200];
    setFieldText(front, pOwner ? pOwner->getMDAddress() : QString());
    pXMdApi->RegisterFront(front);
    pXMdApi->Init("");
    // Reached only after Init, so a failed creation leaves the changed-address mark as it was.
    if (pOwner)
        pOwner->setIsChangeMDAddress(false);
}

// Receivers must connect to the returned adapter, since their connections to the old one end with
// its deletion. Requests give -999 until init runs again.
KplXUserMDSpi *KplXUserMDApi::createSpi()
{
    // The library object calls the old adapter until it is released; the
    // next init registers the new one.
    release();
    delete pXMdSpi;
    pXMdSpi = new KplXUserMDSpi;
    return pXMdSpi;
}

// May be called repeatedly: init, createSpi and the destructor all start with it, and a second
// call finds null and does nothing.
void KplXUserMDApi::release()
{
    // A released object is gone: the pointer must not be used again.
    if (pXMdApi) {
        pXMdApi->Release();
        pXMdApi = nullptr;
    }
}

// Writes the outcome of a request to the log. With always false and debug logging off, nothing is
// written, not even a failure. Subject 600000 with result 0 gives the prefix followed by "600000,
// ret:0"; a negative result, -999 included, adds the failure text as a second line.
void KplXUserMDApi::logResult(const char *prefix, const QString &subject, int result, const char *failure,
                              bool always)
{
    if (!always && !WindowManager::instance()->isLogDebugON.load())
        return;
    // The test is for a null string, not an empty one: callers pass QString() to get the short
    // form, while an empty subject still gets the long one.
    if (subject.isNull())
        logMd(QString::fromUtf8(prefix) + QString::number(result));
    else
        logMd(QStringLiteral("%1%2, ret:%3").arg(QString::fromUtf8(prefix), subject, QString::number(result)));
    if (result < 0)
        logMd(QString::fromUtf8(failure));
}

int KplXUserMDApi::reqGetConnectionInfo()
{
    if (closing())
        return -999;
    // A request number is drawn only when there is a library object to use it.
    const int ret = pXMdApi ? pXMdApi->ReqGetConnectionInfo(pOwner->GetNextReqID()) : -999;
    logResult("xmd请求获取连接信息。ret:", QString(), ret, "xmd请求获取连接信息失败!", true);
    return ret;
}

int KplXUserMDApi::reqUserLogin(QString user, QString password)
{
    // The level-1 login carries no password.
    Q_UNUSED(password);
    if (closing())
        return -999;
    // The request and the log line both use the cut name: a user of 24 characters is sent and
    // logged with the first 20.
    const QString cut = user.left(20);
    int ret = -999;
    if (pXMdApi) {
        CMIRUMkplReqUserLoginField req;
        // Zeroed first, so the fields not set below go out as zeros.
        std::memset(&req, 0, sizeof req);
        setFieldText(req.UserID, cut);
        req.LoginMode = '0';
        ret = pXMdApi->ReqUserLogin(&req, pOwner->GetNextReqID());
    }
    logResult("请求MD账号登录:", cut, ret, "MD登录请求发送失败!", true);
    return ret;
}

// Logged without the user name, hence the null subject and the short log form.
int KplXUserMDApi::reqUserLogout(QString user)
{
    if (closing())
        return -999;
    int ret = -999;
    if (pXMdApi) {
        CMIRUMkplUserLogoutField req;
        setFieldText(req.UserID, user);
        ret = pXMdApi->ReqUserLogout(&req, pOwner->GetNextReqID());
    }
    logResult("请求MD账号登出。ret:", QString(), ret, "MD登出请求发送失败!", true);
    return ret;
}

// Common path of the subscribe and unsubscribe methods, which differ in the library method and the
// texts. The library takes a list of codes, so the single code goes out as a list of one. A
// non-null traceName also writes the result to the debug output, whatever the debug-log switch
// says.
int KplXUserMDApi::subscription(ListCall call, const QString &securityID, char exchange, const char *prefix,
                                const char *failure, const char *traceName, const char *traceLabel)
{
    if (closing())
        return -999;
    int ret = -999;
    if (pXMdApi) {
        char id[32];
        setFieldText(id, securityID);
        // The list needs pointers to writable characters, which is why the code is first put into
        // a local buffer.
        char *list[1] = {id};
        ret = (pXMdApi->*call)(list, 1, exchange);
    }
    logResult(prefix, securityID, ret, failure, false);
    if (traceName) {
        qDebug() << traceName;
        qDebug().noquote() << QStringLiteral("%1%2, ret:%3")
                                  .arg(QString::fromUtf8(traceLabel), securityID, QString::number(ret));
    }
    return ret;
}

int KplXUserMDApi::subscribeMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::SubscribeMarketData, securityID, exchange, "订阅完整行情:",
                        "订阅完整行情请求发送失败!");
}

// The trace text carries a different name from this method, so search the debug output for
// unsubscribeLev1MarketData.
int KplXUserMDApi::unsubscribeMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::UnSubscribeMarketData, securityID, exchange, "退订完整行情:",
                        "退订完整行情请求发送失败!", "LOZ_SC_Space::KplXUserMDApi::unsubscribeLev1MarketData",
                        "退订完整行情请求:");
}

int KplXUserMDApi::subscribeSimplifyMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::SubscribeSimplifyMarketData, securityID, exchange, "订阅简易行情:",
                        "订阅简易行情请求发送失败!");
}

int KplXUserMDApi::unsubscribeSimplifyMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::UnSubscribeSimplifyMarketData, securityID, exchange, "退订简易行情:",
                        "退订简易行情请求发送失败!",
                        "LOZ_SC_Space::KplXUserMDApi::unsubscribeSimplifyMarketData", "退订简易行情请求:");
}

int KplXUserMDApi::subscribeMarketDataPH(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::SubscribePHMarketData, securityID, exchange, "订阅盘后行情:",
                        "订阅盘后行情请求发送失败!");
}

int KplXUserMDApi::subscribeSPMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::SubscribeSPMarketData, securityID, exchange, "订阅期权行情:",
                        "订阅行情请求发送失败!");
}

int KplXUserMDApi::unsubscribeSPMarketData(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::UnSubscribeSPMarketData, securityID, exchange, "退订期权行情:",
                        "退订期权行情请求发送失败!");
}

int KplXUserMDApi::subscribeIOPV(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::SubscribeIOPV, securityID, exchange, "订阅IOPV行情:",
                        "订阅IOPV行情请求发送失败!");
}

// Traced under the name unsubscribeLev1IOPV, which is the text to look for in the debug output.
int KplXUserMDApi::unsubscribeIOPV(QString securityID, char exchange)
{
    return subscription(&CMIRUMkplXMdApi::UnSubscribeIOPV, securityID, exchange, "退订IOPV行情:",
                        "退订IOPV行情请求发送失败!", "LOZ_SC_Space::KplXUserMDApi::unsubscribeLev1IOPV",
                        "退订IOPV行情请求:");
}

// Does not go through subscription, because this call takes a filled record and a request number
// instead of a list of codes. Like the subscriptions, it is logged only while debug logging is on.
int KplXUserMDApi::reqInquiryMarketDataMirror(QString securityID, char exchange)
{
    if (closing())
        return -999;
    int ret = -999;
    if (pXMdApi) {
        CMIRUMkplInquiryMarketDataField req;
        std::memset(&req, 0, sizeof req);
        req.ExchangeID = exchange;
        setFieldText(req.SecurityID, securityID);
        ret = pXMdApi->ReqInquiryMarketDataMirror(&req, pOwner->GetNextReqID());
    }
    logResult("查询行情快照:", securityID, ret, "查询行情快照请求发送失败!", false);
    return ret;
}

} // namespace LOZ_SC_Space
