/*
 * Answers the engine's questions about quotes, securities, positions and funds from one account's
 * store, and passes the engine's notices on to the GUI side. Position and funds calls first check
 * which thread they run on: the store's thread reads live figures, while other threads get the
 * copy made by the last refreshSnapshot(), so their answers are only as fresh as that call. Task
 * notices leave as Qt signals, and orders, cancels and log records as posted events that carry
 * their payload. The base class does not know the type of the account's position map; two
 * subclasses supply it through readPosition() and readAllPositions(), both built on one template.
 */
#include "IcebergSpi.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/EngineSecurityFields.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

namespace {

// Cuts the text to fit and keeps a closing zero: with N = 8, a 10-character source leaves 7
// characters and a zero. An empty source leaves the field all zeros.
template <size_t N>
void copyField(char (&dst)[N], const std::string &src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

// The exchange character of a security key, 0 when the key is too short.
char keyExchange(const std::string &key)
{
    return key.size() >= 7 ? key.back() : 0;
}

// The cast to PositionMap is unchecked, so the template argument must be the map type this account
// really holds. On false the three outputs are left as they were.
template <class PositionMap>
bool positionFigures(UserData *ud, const QString &positionKey, QString &securityID, int &position, int &available)
{
    auto *map = static_cast<PositionMap *>(ud ? ud->vGetPositionMap() : nullptr);
    if (!map)
        return false;
    const auto it = map->constFind(positionKey);
    // A key can be present with no record behind it; that counts as having no position.
    if (it == map->constEnd() || !it->positionRecord)
        return false;
    const auto &p = *it->positionRecord;
    securityID = Util::char2QStr(p.SecurityID, sizeof p.SecurityID);
    position = p.CurrentPosition;
    available = p.AvailablePosition;
    return true;
}

} // namespace

// The account is looked up once and the pointer kept. It may be null, so the methods that use it
// test it first and have their own fallback answer.
IcebergSpi::IcebergSpi(int udID) : QObject(nullptr), m_udID(udID)
{
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

IcebergSpi::~IcebergSpi()
{
    qDebug() << "~IcebergSpi()";
}

// Compares against the thread the account object lives in, which is where its unlocked maps may be
// read directly. Without an account it is false.
bool IcebergSpi::onStoreThread() const
{
    return m_pUserData && QThread::currentThread() == m_pUserData->thread();
}

void IcebergSpi::refreshSnapshot()
{
    if (!m_pUserData)
        return;
    QHash<QString, PositionFigures> positions = readAllPositions();
    const double money = m_pUserData->vGetUsefulMoney();
    // The slow reading is done before the lock is taken, so workers wait only for the swap. The
    // old table ends up in the local variable, which is destroyed after the lock is released.
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    m_positions.swap(positions);
    m_usefulMoney = money;
}

bool IcebergSpi::IcebergGetMarketData(const std::string &securityKey, IcebergMarketDataField &quote)
{
    if (!m_pUserData)
        return false;
    MergedMarketDataField md;
    std::memset(&md, 0, sizeof md);
    if (!m_pUserData->getOneMergedMD(securityKey, md))
        return false;
    // The ID may fill its array with no closing zero, hence the bounded length. ID "600000" with
    // exchange '1' gives "600000_1"; if either part is missing the key is empty, yet the quote is
    // still delivered.
    const size_t idLen = strnlen(md.SecurityID, sizeof md.SecurityID);
    quote.SecurityKey = idLen == 0 || md.ExchangeID == 0
                            ? std::string()
                            : std::string(md.SecurityID, idLen) + '_' + md.ExchangeID;
    // Takes at most the first eight characters of the trading day; clearing first keeps an
    // earlier, longer text from showing through.
    std::memset(quote.QuoteText, 0, sizeof quote.QuoteText);
    std::memcpy(quote.QuoteText, md.TradingDay, std::min(strnlen(md.TradingDay, sizeof md.TradingDay), size_t(8)));
    // The engine's field names say little about their source: this one is filled from the previous
    // close, and UpdateCount1 and UpdateCount2 below receive update times.
    quote.AuxPrice1 = md.PreClosePrice;
    quote.AuxPrice2 = md.RefPrice2;
    quote.LastPrice = md.LastPrice;
    quote.AskPrice1 = md.AskPrice1;
    quote.AskPrice2 = md.AskPrice2;
    quote.AskPrice3 = md.AskPrice3;
    quote.AskPrice4 = md.AskPrice4;
    quote.AskPrice5 = md.AskPrice5;
    quote.BidPrice1 = md.BidPrice1;
    quote.BidPrice2 = md.BidPrice2;
    quote.BidPrice3 = md.BidPrice3;
    quote.BidPrice4 = md.BidPrice4;
    quote.BidPrice5 = md.BidPrice5;
    quote.UpperLimitPrice = md.UpperLimitPrice;
    quote.LowerLimitPrice = md.LowerLimitPrice;
    quote.AuxPrice3 = md.RefPrice3;
    quote.QuoteSource = md.DataSource;
    quote.UpdateCount1 = md.Lev1UpdateTime;
    quote.UpdateCount2 = md.EnhancedUpdateTime;
    quote.TradingPhase = md.TradingPhase;
    quote.AuxInt = md.Lev1Code;
    return true;
}

bool IcebergSpi::IcebergGetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info)
{
    if (!m_pUserData)
        return false;
    MySecurityInfo si;
    // Starting values for the lookup: a field it leaves alone keeps a tick of 0.0001, a divisor of
    // 1 or volume limits of 1 to 1000000, rather than an undefined value.
    si.priceTick = 0.0001;
    si.quantityDivisor = 1;
    const int defaults[6] = {1, 1000000, 1, 1000000, 1, 1000000};
    std::copy(defaults, defaults + 6, si.volumeLimit);
    si.furtherInteger = 1;
    // The security map is read under the store's Securities lock.
    if (!m_pUserData->vGetMySecurityInfo(QString::fromStdString(securityKey), si))
        return false;
    std::memset(static_cast<void *>(&info), 0, sizeof info);   // padding too: the record is copied as bytes
    info.ExchangeID = si.exchangeID;
    copyField(info.SecurityID, Util::QStr2str(si.securityID));
    // The codes are told apart only by their index, so this order is part of the contract with
    // whoever reads the record.
    info.KindCodes[0] = si.marketCode;
    info.KindCodes[1] = si.productID;
    info.KindCodes[2] = si.securityType;
    info.KindCodes[3] = si.fourthCode;
    info.VolumeUnit = si.quantityDivisor;
    // Only the first minimum and maximum pair of the six limits is passed on.
    info.MinOrderVolume = si.volumeLimit[0];
    info.MaxOrderVolume = si.volumeLimit[1];
    info.PriceTick = si.priceTick;
    securityLimitPrices(si, &info.LimitPrice1, &info.LimitPrice2);
    info.PriceLimitFlag = si.furtherInteger;
    info.DecimalDigits = Util::ParseDecimalDigits(si.priceTick);
    info.Divisor = Util::ParseSecDivisor(si);
    info.Multiplier = Util::ParseSecMultiplier(si);
    securityKindFlags(si, info.KindFlags);
    return true;
}

bool IcebergSpi::IcebergGetPosition(const std::string &securityKey, MyIcebergPosition &position)
{
    // The last underscore must stand just before a single exchange character. "600000_1" has
    // length 8 and its underscore at 6, so it passes; "6000001" has none and is refused.
    if (!m_pUserData || securityKey.size() < 7 || securityKey.rfind('_') != securityKey.size() - 2)
        return false;
    // Only the row under the default shareholder ID of that exchange is consulted.
    const QString shareholder = m_pUserData->getDefaultShareholderID(keyExchange(securityKey));
    if (shareholder.isEmpty())
        return false;
    const QString positionKey = Util::GetPositionKey(QString::fromStdString(securityKey), shareholder);
    PositionFigures figures;
    if (onStoreThread()) {
        if (!readPosition(positionKey, figures))
            return false;
    } else {
        // The figures are copied out under the lock and converted after it is released. Before the
        // first refresh the table is empty, so a worker gets false for every key.
        std::lock_guard<std::mutex> lock(m_snapshotMutex);
        const auto it = m_positions.constFind(positionKey);
        if (it == m_positions.constEnd())
            return false;
        figures = it.value();
    }
    std::memset(static_cast<void *>(&position), 0, sizeof position);   // padding too: the record is copied as bytes
    position.ExchangeID = keyExchange(securityKey);
    copyField(position.SecurityID, Util::QStr2str(figures.securityID));
    position.Position = figures.position;
    position.AvailablePosition = figures.available;
    return true;
}

// The result is true in every case; no account, or a worker asking before the first refresh, shows
// up as an amount of 0.
bool IcebergSpi::IcebergGetAccountMoney(double &money)
{
    money = 0;
    if (!m_pUserData)
        return true;
    if (onStoreThread()) {
        money = m_pUserData->vGetUsefulMoney();
    } else {
        std::lock_guard<std::mutex> lock(m_snapshotMutex);
        money = m_usefulMoney;
    }
    return true;
}

// With no account, a key under 7 characters or no default shareholder, the answer is 999999999
// instead of zero, so callers must not read it as a real holding.
int IcebergSpi::IcebergGetEstAvailablePosition(const std::string &securityKey)
{
    if (!m_pUserData || securityKey.size() < 7)
        return 999999999;
    const QString shareholder = m_pUserData->getDefaultShareholderID(securityKey.back());
    if (shareholder.isEmpty())
        return 999999999;
    // The estimator keeps its own lock.
    return m_pUserData->GetEstAvailablePosition(Util::GetPositionKey(QString::fromStdString(securityKey), shareholder));
}

// With no account this gives a very large amount, whereas IcebergGetAccountMoney() gives 0.
double IcebergSpi::IcebergGetEstUsefulMoney()
{
    // An atomic of the money estimator.
    return m_pUserData ? m_pUserData->GetEstUsefulMoney() : 999999999999.0;
}

std::string IcebergSpi::IcebergGetFSOKey(int orderRef)
{
    if (!m_pUserData)
        return std::string();
    const int front = m_pUserData->vGetFrontID();
    const int session = m_pUserData->vGetSessionID();
    // Both numbers must be -1 for the empty answer; front 3 with session -1 still builds a key.
    if (front == -1 && session == -1)
        return std::string();
    return Util::getFSOKey(front, session, orderRef);
}

void IcebergSpi::IcebergReqSubscribeMD(const std::string &securityKey)
{
    emit signalReqSubscribeMD(Util::Str2QStr(securityKey));
}

// These are emitted on the engine's calling thread. Over Qt's automatic connections a receiver
// living in another thread runs later, when the task may have changed again, so the ID is a prompt
// to look the task up. The deletion notices carry no ID, so a receiver has to work out what is
// gone.
void IcebergSpi::IcebergRtnMainTaskAdded(int mainTaskID) { emit signalRtnMainTaskAdded(mainTaskID); }
void IcebergSpi::IcebergRtnMainTaskChanged(int mainTaskID) { emit signalRtnMainTaskChanged(mainTaskID); }
void IcebergSpi::IcebergRtnMainTaskDeleted() { emit signalRtnMainTaskDeleted(); }
void IcebergSpi::IcebergRtnSubTaskAdded(int subTaskID) { emit signalRtnSubTaskAdded(subTaskID); }
void IcebergSpi::IcebergRtnSubTaskChanged(int subTaskID) { emit signalRtnSubTaskChanged(subTaskID); }
void IcebergSpi::IcebergRtnSubTaskDeleted() { emit signalRtnSubTaskDeleted(); }

void IcebergSpi::RspText(const char *text)
{
    qDebug().noquote() << QStringLiteral("RspText: ") + Util::char2QStr(text);
}

void IcebergSpi::RspLogInsert(const char *text)
{
    // The text is data, never a format.
    WindowManager::instance()->LogStgy(Util::char2QStr(text), LogType_Iceberg, LogLevel::info);
}

void IcebergSpi::RspMessageBox(const char *text)
{
    emit signalRspMessageBox(Util::char2QStr(text));
}

// For the three known types the event takes ownership of data. The type code alone picks the cast,
// and with it how the payload is later deleted, so data must be a heap object of exactly the
// matching type.
void IcebergSpi::RspPostMessage(int type, void *data)
{
    QEvent *event = nullptr;
    switch (type) {
    case IcebergMsgOrder: event = new MyEventIcebergPushOrder(static_cast<IcebergOrderField *>(data)); break;
    case IcebergMsgCancel: event = new MyEventIcebergPushCancel(static_cast<IcebergOrderActionField *>(data)); break;
    case IcebergMsgLog: event = new MyEventIcebergLog(static_cast<std::string *>(data)); break;
    default: return;
    }
    // The receiver is set before the engine is bound and outlives it.
    QObject *receiver = m_pUserData ? m_receiver.data() : nullptr;
    // With no account or no receiver the push is dropped.
    if (!receiver) {
        delete event;   // frees the payload
        return;
    }
    // Must come before postEvent(): it pairs with the acquire in take() and in the event's
    // destructor, so the receiver sees the payload fully written. Once posted, the event belongs
    // to the queue and may already be gone.
    handOffRelease(event);
    QCoreApplication::postEvent(receiver, event, Qt::NormalEventPriority);
}

// ---------------------------------------------------------------- variants

IcebergSpiKplStock::IcebergSpiKplStock(int udID) : IcebergSpi(udID) {}

IcebergSpiKplStock::~IcebergSpiKplStock()
{
    qDebug() << "~IcebergSpiKplStock()";
}

bool IcebergSpiKplStock::readPosition(const QString &positionKey, PositionFigures &out)
{
    return positionFigures<StockPositionMap>(m_pUserData, positionKey, out.securityID, out.position, out.available);
}

// Indexing creates each entry first and readPosition() fills it in place, so a row without a
// record keeps an empty ID and zero figures. With no map the result is empty, and
// refreshSnapshot() then clears the old positions.
QHash<QString, IcebergSpi::PositionFigures> IcebergSpiKplStock::readAllPositions()
{
    QHash<QString, PositionFigures> out;
    if (auto *map = static_cast<StockPositionMap *>(m_pUserData ? m_pUserData->vGetPositionMap() : nullptr))
        for (auto it = map->constBegin(); it != map->constEnd(); ++it)
            readPosition(it.key(), out[it.key()]);
    return out;
}

IcebergSpiKplCredit::IcebergSpiKplCredit(int udID) : IcebergSpi(udID) {}

IcebergSpiKplCredit::~IcebergSpiKplCredit()
{
    qDebug() << "~IcebergSpiKplCredit()";
}

// Differs from the stock variant only in the map type, which has to match the one
// readAllPositions() below casts to.
bool IcebergSpiKplCredit::readPosition(const QString &positionKey, PositionFigures &out)
{
    return positionFigures<CreditPositionMap>(m_pUserData, positionKey, out.securityID, out.position, out.available);
}

QHash<QString, IcebergSpi::PositionFigures> IcebergSpiKplCredit::readAllPositions()
{
    QHash<QString, PositionFigures> out;
    if (auto *map = static_cast<CreditPositionMap *>(m_pUserData ? m_pUserData->vGetPositionMap() : nullptr))
        for (auto it = map->constBegin(); it != map->constEnd(); ++it)
            readPosition(it.key(), out[it.key()]);
    return out;
}

} // namespace LOZ_SC_Space
