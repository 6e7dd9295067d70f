// Level-1 market data of a spot-stock account: the front, the login that
// renews every subscription, the quote maps; and the valid order price
// range computed from them.

#include "account/stock/KplStockUserData.h"

#include "account/UserXMdApi.h"
#include "account/ValidPriceRange.h"
#include "account/stock/KplStockAnswerSupport.h"
#include "account/stock/KplStockSupport.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "marketdata/QuoteKey.h"

#include <QDebug>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Prices out of (1e-6, 999999] are absent.
void cleanPrice(double &price)
{
    // The negated comparison also catches NaN, for which every comparison is false; a plain "<="
    // would let it through.
    if (!(price > 0.000001) || price > 999999)
        price = 0;
}

// Works in place through pointers to the members, so it has to run before the record is copied to
// the map, to the twin and to the merger.
void cleanPrices(MIRULEV1API::CMIRUMkplMarketDataField &md)
{
    for (double *p : {&md.PreClosePrice, &md.OpenPrice, &md.LastPrice, &md.ClosePrice, &md.UpperLimitPrice,
                      &md.LowerLimitPrice, &md.AskPrice1, &md.AskPrice2, &md.AskPrice3, &md.AskPrice4, &md.AskPrice5,
                      &md.BidPrice1, &md.BidPrice2, &md.BidPrice3, &md.BidPrice4, &md.BidPrice5})
        cleanPrice(*p);
}

void cleanPrices(MIRULEV1API::CMIRUMkplSimplifyMarketDataField &md)
{
    for (double *p : {&md.PreClosePrice, &md.LastPrice, &md.BidPrice1, &md.AskPrice1, &md.ClosePrice,
                      &md.UpperLimitPrice, &md.LowerLimitPrice})
        cleanPrice(*p);
}

// The Shanghai twin of a Shenzhen-quoted Hong Kong connect record.
template <class Record>
void mirrorTwin(QMap<QString, Record *> &map, const QString &twin, const Record &source)
{
    // The lookup inserts a null pointer for a new twin, which is why the slot is tested next. The
    // source is a heap record and not a map node, so this insertion cannot move it.
    Record *&slot = map[twin];
    if (!slot)
        slot = new Record{};
    *slot = source;
    // The copied exchange is that of the source; it has to agree with the twin's key, where '1' is
    // Shanghai.
    slot->ExchangeID = '1';
}

} // namespace

// ---------------------------------------------------------------- front and login

void KplStockUserData::slot_MDFront_ConnectState(bool is_connected, int nReason)
{
    if (is_connected) {
        qDebug() << "slot_MDFront_ConnectState: Connected";
        logLine(QStringLiteral("行情MD前置服务器已连接"));
    } else {
        // A lost front takes the login with it, so the flag falls before signal_MDConnectionState
        // is sent.
        setIsMDLoginNow(false);
        qDebug().noquote() << QStringLiteral("slot_MDFront_ConnectState: Disconnected(%1)").arg(nReason);
        logLine(QStringLiteral("行情MD前置服务器已断开！错误号:%1").arg(nReason), LogLevel::warn);
    }
    setIsMDConnected(is_connected);
    stLev1MDReceived.clear();
    emit signal_MDConnectionState(is_connected, nReason);

    if (!is_connected) {
        // Starts the quote object again and returns, so the login request below belongs to a
        // connected front.
        if (pXMdApi)
            pXMdApi->init();
        return;
    }
    // As on the trader side, a login must have succeeded once before it is repeated automatically.
    // The object is tested again when the shot fires, since it may be gone by then.
    if (!getIsChangeMDAddress() && getIsMDLoginOnce() && getIsAutoReReqLoginON() && !closing()) {
        QTimer::singleShot(300, this, [this] {
            if (pXMdApi)
                pXMdApi->reqUserLogin(getLoginUserID(), getLoginPW());
        });
    }
}

void KplStockUserData::slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin, bool success,
                                           int errorID, QString msg)
{
    std::unique_ptr<MIRULEV1API::CMIRUMkplRspUserLoginField> answer(pRspUserLogin);
    if (closing())
        return;
    setIsMDLoginNow(success);
    if (success) {
        setIsMDLoginOnce(true);
        logLine(QStringLiteral("现货XMD行情账号登录成功！"));
    } else {
        logLine(QStringLiteral("现货XMD行情账号登录失败，错误提示：") + msg, LogLevel::warn);
    }
    // The content of the answer is not used; the record was taken over just to be freed.
    answer.reset();
    // Cleared after a refusal too. Keys left in the subscribed sets would describe the previous
    // session when the subscriptions are renewed.
    stLev1MDSubscribed.clear();
    stLev1SimpSubscribed.clear();
    stLev1MDReceived.clear();

    if (success) {
        {
            // The maps own their records. Deleting and clearing share one write lock, so a reader
            // under the lock cannot meet a freed pointer; a pointer kept after the lock is
            // released may dangle from here on. A refused login keeps the old quotes.
            StoreWriteLock lock(this, StoreLock::Quotes);
            qDeleteAll(mpLev1MarketData);
            mpLev1MarketData.clear();
            qDeleteAll(mpSimpMarketData);
            mpSimpMarketData.clear();
            qDeleteAll(mpStockLev1MDPH);
            mpStockLev1MDPH.clear();
            qDeleteAll(mpLev1IOPV);
            mpLev1IOPV.clear();
        }
        logLine(QStringLiteral("现货XMD行情登录成功，开始订阅行情（持仓:%1条, 其他:%2条）")
                    .arg(stLev1PosKeys.size())
                    .arg(slLev1MD.size()));
        // Called after the maps are emptied, so a new quote cannot be wiped by the clearing above.
        renewLev1Subscriptions();
    }
    emit signal_RspMDUserLogin(success, errorID, msg);
}

// ---------------------------------------------------------------- quotes

void KplStockUserData::slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pRecord)
{
    // Takes ownership at once, so the early return frees the record.
    std::unique_ptr<MIRULEV1API::CMIRUMkplMarketDataField> record(pRecord);
    if (closing() || !record)
        return;
    const QString key = quoteKey(record->SecurityID, record->ExchangeID);
    stLev1MDReceived.insert(key);
    cleanPrices(*record);
    QString twin;
    const bool hasTwin = ConvertHkConnectSeckeySZtoSH(key, twin);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        // The map gets a record of its own, allocated once per key and then overwritten in place,
        // because the received one is handed to ProcessLev1MD below.
        MIRULEV1API::CMIRUMkplMarketDataField *&slot = mpLev1MarketData[key];
        if (!slot)
            slot = new MIRULEV1API::CMIRUMkplMarketDataField{};
        *slot = *record;
        if (hasTwin)
            mirrorTwin(mpLev1MarketData, twin, *slot);
    }
    // The merger's thread takes this record over; the map keeps its copy.
    ProcessLev1MD(record.release());
    // Sent after the lock is released, so a directly connected listener may take the quotes lock
    // itself. The twin is announced only if it is listed in slLev1MDHK, though its record is
    // stored regardless.
    emit signal_RtnLev1MarketData(key);
    if (hasTwin && slLev1MDHK.contains(twin))
        emit signal_RtnLev1MarketData(twin);
}

void KplStockUserData::slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pRecord)
{
    std::unique_ptr<MIRULEV1API::CMIRUMkplSimplifyMarketDataField> record(pRecord);
    if (closing() || !record)
        return;
    const QString key = quoteKey(record->SecurityID, record->ExchangeID);
    cleanPrices(*record);
    QString twin;
    const bool hasTwin = ConvertHkConnectSeckeySZtoSH(key, twin);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        // Here the received record goes to fileRecord and is not read again; the twin is copied
        // from the pointer that comes back, still under the lock.
        const MIRULEV1API::CMIRUMkplSimplifyMarketDataField *filed = fileRecord(mpSimpMarketData, key, record);
        if (hasTwin)
            mirrorTwin(mpSimpMarketData, twin, *filed);
    }
    emit signal_RtnSimpMarketData(key);
    // The condition differs from the full quotes: a twin is announced when it is among the
    // position keys.
    if (hasTwin && stLev1PosHK.contains(twin))
        emit signal_RtnSimpMarketData(twin);
}

void KplStockUserData::slot_RtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pRecord)
{
    std::unique_ptr<MIRULEV1API::CMIRUMkplIOPVField> record(pRecord);
    if (closing() || !record)
        return;
    const QString key = quoteKey(record->SecurityID, record->ExchangeID);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        fileRecord(mpLev1IOPV, key, record);
    }
    emit signal_RtnIOPV(key);
}

void KplStockUserData::vInitDorvaneMd()
{
    initDorvaneMdApi();
    // The key is the security code and the exchange joined by an underscore, here 00001_3. The
    // result of the subscription is only logged.
    const QString key = QStringLiteral("%1_%2").arg(QStringLiteral("00001")).arg(QChar::fromLatin1('3'));
    const int ret = DorvaneMdReqSubscribeMarketData(key);
    qDebug().noquote() << QStringLiteral("DVSub:%1, ret:%2").arg(key).arg(ret);
}

// ---------------------------------------------------------------- valid order price range

int KplStockUserData::vCalcValidPriceRange(QString key, double &lower, double &upper, bool forceContinuous)
{
    // The two locks are taken one after the other and not nested, and the figures are copied out,
    // so the calculation at the end runs without a lock.
    char product = 0;
    double tick = 0;
    int priceLimited = 0;
    {
        StoreReadLock lock(this, StoreLock::Securities);
        const auto it = mpStockSecurity.constFind(key);
        // An unknown security, like a missing quote below, returns 0 and leaves lower and upper
        // untouched, so callers must not read them then.
        if (it == mpStockSecurity.constEnd())
            return 0;
        product = it->ProductID;
        tick = it->PriceTick;
        priceLimited = it->PriceLimitType;
    }
    MIRULEV1API::CMIRUMkplMarketDataField md;
    {
        StoreReadLock lock(this, StoreLock::Quotes);
        const auto it = mpLev1MarketData.constFind(key);
        if (it == mpLev1MarketData.constEnd() || !it.value())
            return 0;
        // Copies the whole record under the lock, because slot_RtnLev1MarketData overwrites it in
        // place and a new quote login deletes it.
        md = *it.value();
    }
    return calcValidPriceRange(product, tick, priceLimited, md, forceContinuous, lower, upper);
}

} // namespace LOZ_SC_Space
