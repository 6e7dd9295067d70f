/*
 * Answers the grid engine's queries from one account's store and passes its notifications on as
 * signals, log lines and posted events. Query results are copied into structures the engine
 * supplies, and a query whose data cannot be found returns false without touching them.
 * RspPostMessage wraps a raw pointer in an event and posts it to the receiver, which must have
 * been set by then; take() moves the payload out, and whatever is not taken dies with the event.
 * The stock and credit classes only choose the type of the position map.
 */
#include "GridOrderSpi.h"

#include "GridTextFields.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/EngineSecurityFields.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

} // namespace

// The acquire pairs with the handOffRelease that RspPostMessage does before posting. It must stay
// ahead of the delete, which reads a pointer stored by the posting thread.
MyEventGridOrdPushCancel::~MyEventGridOrdPushCancel()
{
    handOffAcquire(this);
    delete cancel;
}

// The caller owns the result from here on. Clearing the member makes the destructor's delete a
// no-op and a second call return null.
GridOrdOrderActionField *MyEventGridOrdPushCancel::take()
{
    GridOrdOrderActionField *c = cancel;
    cancel = nullptr;
    return c;
}

MyEventGridOrdLog::~MyEventGridOrdLog()
{
    handOffAcquire(this);
    delete line;
}

// Ownership moves as with the cancel record: the line is the caller's to delete, and a second call
// gives null.
std::string *MyEventGridOrdLog::take()
{
    std::string *l = line;
    line = nullptr;
    return l;
}

GridOrderSpi::GridOrderSpi(int accountId) : QObject(nullptr), m_accountId(accountId)
{
    // Looked up once and kept as a plain pointer. It may be null, so the methods below that use it
    // test it first.
    m_userData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
}

GridOrderSpi::~GridOrderSpi()
{
    qDebug() << "~GridOrderSpi()";
}

bool GridOrderSpi::GridOrdGetMarketData(const std::string &securityKey, MyGridOrdMarketData *out)
{
    if (!m_userData || !out)
        return false;
    // Held until the return, so the lookup and the copying of all the fields happen under one read
    // lock and the quote cannot mix two updates.
    UserData::StoreReadLock lock(m_userData, StoreLock::Quotes);
    const auto &map = m_userData->vGetLev1MarketDataMap();
    const auto it = map.constFind(QString::fromStdString(securityKey));
    if (it == map.constEnd() || !it.value())
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField &md = *it.value();
    out->SecurityKey = securityKey;
    gridtext::write(out->QuoteText, md.TradingDay, sizeof md.TradingDay);
    out->QuotePrice1 = md.PreClosePrice;
    out->QuotePrice2 = md.OpenPrice;
    out->LastPrice = md.LastPrice;
    out->AskPrice1 = md.AskPrice1;
    out->BidPrice1 = md.BidPrice1;
    out->UpperLimitPrice = md.UpperLimitPrice;
    out->LowerLimitPrice = md.LowerLimitPrice;
    out->QuotePrice3 = md.ClosePrice;
    gridtext::write(out->UpdateTime, md.UpdateTime, sizeof md.UpdateTime);
    out->QuoteCode = md.TradingPhase;
    out->QuoteNumber = md.SecurityStatus;
    return true;
}

bool GridOrderSpi::GridOrdGetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo *out)
{
    if (!m_userData || !out)
        return false;
    MySecurityInfo si;
    if (!m_userData->vGetMySecurityInfo(QString::fromStdString(securityKey), si))
        return false;
    // Clears all but the first byte, so fields not assigned below read as zero. Clearing raw bytes
    // is valid only while the structure holds plain data; a std::string member would be destroyed
    // by it.
    std::memset(reinterpret_cast<char *>(out) + 1, 0, sizeof *out - 1);
    out->ExchangeID = si.exchangeID;
    const std::string id = Util::QStr2str(si.securityID);
    gridtext::write(out->SecurityID, id.c_str(), id.size());
    out->KindCodes[0] = si.marketCode;
    out->KindCodes[1] = si.productID;
    out->KindCodes[2] = si.securityType;
    out->KindCodes[3] = si.fourthCode;
    out->VolumeUnit = si.quantityDivisor;
    out->MinVolume = si.volumeLimit[0];
    out->MaxVolume = si.volumeLimit[1];
    out->PriceTick = si.priceTick;
    securityLimitPrices(si, &out->LimitPrices[0], &out->LimitPrices[1]);
    out->HasPriceLimit = si.furtherInteger;
    out->DecimalDigits = Util::ParseDecimalDigits(si.priceTick);
    out->Divisor = Util::ParseSecDivisor(si);
    out->Multiplier = Util::ParseSecMultiplier(si);
    // The fifteen kind flags fill KindFlags, IsHKConnect and MoreKindFlags.
    char flags[15];
    securityKindFlags(si, flags);
    // The copy deliberately runs past KindFlags into the members behind it. Those must stay
    // adjacent, in the same order and without padding, and take 15 bytes together, or flags land
    // in the wrong members.
    std::memcpy(reinterpret_cast<char *>(out) + offsetof(MyGridOrdSecInfo, KindFlags), flags, sizeof flags);
    return true;
}

// PositionMap must be the very type behind the store's untyped map pointer, since the cast cannot
// be checked. False stands for a malformed key, no default shareholder or no position alike.
template <class PositionMap>
bool GridOrderSpi::positionFromMap(const std::string &securityKey, MyGridOrdPosition *out)
{
    if (!m_userData || !out)
        return false;
    const QString key = QString::fromStdString(securityKey);
    const int underscore = key.lastIndexOf(QLatin1Char('_'));
    // The key must end in an underscore and a one-character exchange, with at least five
    // characters before them. "123456_1" has size 8 and its underscore at 6, so it passes with
    // exchange '1'; "123456_12" has size 9 and its underscore at 6 instead of 7, so it is refused.
    if (key.size() < 7 || underscore < 0 || underscore != key.size() - 2)
        return false;
    const char exchange = key.at(key.size() - 1).toLatin1();
    const QString shareholder = m_userData->getDefaultShareholderID(exchange);
    if (shareholder.isEmpty())
        return false;
    const void *raw = m_userData->vGetPositionMap();
    if (!raw)
        return false;
    const PositionMap &map = *static_cast<const PositionMap *>(raw);
    const auto it = map.constFind(Util::GetPositionKey(key, shareholder));
    if (it == map.constEnd() || !it->positionRecord)
        return false;
    const auto &p = *it->positionRecord;
    // Comes after the last test, so a failed query leaves the caller's structure as it was.
    std::memset(out, 0, sizeof *out);
    out->ExchangeID = p.ExchangeID;
    gridtext::write(out->SecurityID, p.SecurityID, sizeof p.SecurityID);
    out->AvailablePosition = p.AvailablePosition;
    out->CurrentPosition = p.CurrentPosition;
    return true;
}

// Reports success in every case: without a store the amount is 0, and a null target is simply
// skipped.
bool GridOrderSpi::accountMoney(double *out)
{
    if (!out)
        return true;
    *out = 0;
    if (m_userData)
        *out = m_userData->vGetUsefulMoney();
    return true;
}

std::string GridOrderSpi::GridOrdGetFSOKey(int orderRef)
{
    if (!m_userData)
        return std::string();
    const int front = m_userData->vGetFrontID();
    const int session = m_userData->vGetSessionID();
    // Only both ids at -1 give an empty key; with just one of them at -1 a key is still built.
    if (front == -1 && session == -1)
        return std::string();
    return Util::getFSOKey(front, session, orderRef);
}

void GridOrderSpi::GridOrdReqSubscribeMD(const std::string &securityKey)
{
    emit signalReqSubscribeMD(Util::Str2QStr(securityKey));
}

void GridOrderSpi::GridOrdRtnTaskAdded(int taskID)
{
    emit signalRtnTaskAdded(taskID);
}

void GridOrderSpi::GridOrdRtnTaskChanged(int taskID)
{
    emit signalRtnTaskChanged(taskID);
}

void GridOrderSpi::GridOrdRtnTaskDeleted()
{
    emit signalRtnTaskDeleted();
}

void GridOrderSpi::RspText(const char *text)
{
    qDebug().noquote() << QStringLiteral("RspText: ") + Util::char2QStr(text ? text : "");
}

void GridOrderSpi::RspLogInsert(const char *text)
{
    WindowManager::instance()->LogStgy(Util::char2QStr(text ? text : ""), LogType_GridOrd, LogLevel::info);
}

// Only emits, because engine calls can come from any thread and Qt allows widgets only on the GUI
// thread.
void GridOrderSpi::RspMessageBox(const char *text)
{
    emit signalRspMessageBox(Util::char2QStr(text ? text : ""));
}

// The type alone decides what data is cast to, so the two must match. A cancel record or log line
// belongs to the event from here on; an order record is only pointed to and must stay valid until
// the event has been handled.
void GridOrderSpi::RspPostMessage(int type, void *data)
{
    QEvent *event = nullptr;
    switch (type) {
    case GridOrdMsgOrder: event = new MyEventGridOrdPushOrder(static_cast<GridOrdOrderField *>(data)); break;
    case GridOrdMsgCancel: event = new MyEventGridOrdPushCancel(static_cast<GridOrdOrderActionField *>(data)); break;
    case GridOrdMsgLog: event = new MyEventGridOrdLog(static_cast<std::string *>(data)); break;
    // No event is made, and data is left untouched.
    default: return;
    }
    if (!m_userData || !m_receiver) {
        // Nobody takes the handed-over payload: the event frees it.
        delete event;
        return;
    }
    // Must come before postEvent: after that call the event belongs to the queue, and the
    // receiver's thread may already have handled and deleted it.
    handOffRelease(event);
    QCoreApplication::postEvent(m_receiver, event, Qt::NormalEventPriority);
}

GridOrderSpiKplStock::GridOrderSpiKplStock(int accountId) : GridOrderSpi(accountId) {}

GridOrderSpiKplStock::~GridOrderSpiKplStock()
{
    qDebug() << "~GridOrderSpiKplStock()";
}

bool GridOrderSpiKplStock::GridOrdGetPosition(const std::string &securityKey, MyGridOrdPosition *out)
{
    return positionFromMap<StockPositionMap>(securityKey, out);
}

bool GridOrderSpiKplStock::GridOrdGetAccountMoney(double *out)
{
    return accountMoney(out);
}

GridOrderSpiKplCredit::GridOrderSpiKplCredit(int accountId) : GridOrderSpi(accountId) {}

GridOrderSpiKplCredit::~GridOrderSpiKplCredit()
{
    qDebug() << "~GridOrderSpiKplCredit()";
}

// Differs from the stock class only in the map type, which has to match a credit account's store.
bool GridOrderSpiKplCredit::GridOrdGetPosition(const std::string &securityKey, MyGridOrdPosition *out)
{
    return positionFromMap<CreditPositionMap>(securityKey, out);
}

bool GridOrderSpiKplCredit::GridOrdGetAccountMoney(double *out)
{
    return accountMoney(out);
}

} // namespace LOZ_SC_Space
