/*
 * Connects the scheduled order engine to one account. Questions are answered at once, mostly from
 * the UserData looked up in the constructor; task changes leave as Qt signals, and orders and log
 * lines as events posted to a service object. Without an account, the quote, security and price
 * look-ups give null, false or 0, and no event is posted.
 */
#include "SchedOrdSpi.h"

#include "SchedOrdEvents.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/EngineSecurityFields.h"
#include "strategy/ServiceStrategyBase.h"
#include "strategy/TwapPovSpi.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

SchedOrdSpi::SchedOrdSpi(int udID) : QObject(nullptr), m_udID(udID)
{
    // A queued connection can carry the set only if its type is registered under the name used in
    // the signal's signature.
    qRegisterMetaType<std::unordered_set<int>>("std::unordered_set<int>");
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

SchedOrdSpi::~SchedOrdSpi() = default;

const MIRULEV1API::CMIRUMkplMarketDataField *SchedOrdSpi::SchedOrdGetMarketData(std::string securityKey)
{
    if (!m_pUserData)
        return nullptr;
    const auto &quotes = m_pUserData->vGetLev1MarketDataMap();
    // constFind adds no entry for an unknown key; the engine gets null instead. For a known key it
    // gets the pointer held in the map, not a copy of the quote.
    const auto it = quotes.constFind(QString::fromStdString(securityKey));
    return it == quotes.constEnd() ? nullptr : it.value();
}

void SchedOrdSpi::SchedOrdGetSecurityKey(const char *securityID, char exchangeID, int size, char *out)
{
    StrategyEngineCallbacks::securityKey(securityID, exchangeID, size, out);
}

bool SchedOrdSpi::SchedOrdGetSecurityInfo(const std::string &securityKey, MySchedOrdSecInfo *info)
{
    if (!m_pUserData || !info)
        return false;
    MySecurityInfo si;
    if (!m_pUserData->vGetMySecurityInfo(QString::fromStdString(securityKey), si))
        return false;
    // Everything after the first byte is cleared, then filled.
    std::memset(reinterpret_cast<char *>(info) + 1, 0, sizeof *info - 1);
    info->ExchangeID = si.exchangeID;
    const std::string id = Util::QStr2str(si.securityID);
    // Copies at most the field size minus one, so the last byte stays 0 from the clearing above
    // and the ID is terminated; a longer ID is cut.
    std::memcpy(info->SecurityID, id.data(), std::min(id.size(), sizeof info->SecurityID - 1));
    info->KindCodes[0] = si.marketCode;
    info->KindCodes[1] = si.productID;
    info->KindCodes[2] = si.securityType;
    info->KindCodes[3] = si.fourthCode;
    info->VolumeLimit[0] = si.quantityDivisor;
    info->VolumeLimit[1] = si.volumeLimit[0];
    info->VolumeLimit[2] = si.volumeLimit[1];
    info->PriceTick = si.priceTick;
    securityLimitPrices(si, &info->RefPrices[0], &info->RefPrices[1]);
    info->HasPriceLimit = si.furtherInteger;
    info->VolumeDivisor = Util::ParseSecDivisor(si);
    info->VolumeMultiplier = Util::ParseSecMultiplier(si);
    securityKindFlags(si, info->KindFlags);
    return true;
}

double SchedOrdSpi::SchedOrdGetCageBuyLimitPrice(const std::string &securityKey)
{
    double lower = 0, upper = 0;
    if (m_pUserData)
        m_pUserData->vCalcValidPriceRange(QString::fromStdString(securityKey), lower, upper, true);
    // The upper bound of the range limits a buy; it stays 0 when there is no account.
    return upper;
}

double SchedOrdSpi::SchedOrdGetCageSellLimitPrice(const std::string &securityKey)
{
    double lower = 0, upper = 0;
    if (m_pUserData)
        m_pUserData->vCalcValidPriceRange(QString::fromStdString(securityKey), lower, upper, true);
    // A sell is limited by the lower bound of the same range.
    return lower;
}

bool SchedOrdSpi::SchedOrdIsSendOrderExpired()
{
    WindowManager *wm = WindowManager::instance();
    // Without a WindowManager the answer is false.
    return wm && wm->SchedOrd_isSendOrder_Expired;
}

void SchedOrdSpi::SchedOrdRtnMainTaskAdded(int mainTaskID)
{
    emit signalRtnMainTaskAdded(mainTaskID);
}

void SchedOrdSpi::SchedOrdRtnMainTaskChanged(int mainTaskID)
{
    emit signalRtnMainTaskChanged(mainTaskID);
}

void SchedOrdSpi::SchedOrdRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs)
{
    emit signalRtnSubTaskChanged(mainTaskID, subTaskIDs);
}

void SchedOrdSpi::SchedOrdRtnMainTaskDeleted()
{
    emit signalRtnMainTaskDeleted();
}

void SchedOrdSpi::RspText(const char *text)
{
    if (text)
        qDebug().noquote() << Util::char2QStr(text);
}

void SchedOrdSpi::RspLogInsert(const char *text)
{
    // Goes to the log kept by WindowManager, whereas RspText reaches only the debug output.
    if (text)
        WindowManager::instance()->LogStgy(Util::char2QStr(text), LogType_SchedOrd, LogLevel::info);
}

// The engine's message box requests have no effect here.
void SchedOrdSpi::RspMessageBox(const char *) {}

void SchedOrdSpi::RspPostMessage(int type, void *data)
{
    if (!m_pUserData)
        return;
    MyEventSchedOrd *event = nullptr;
    // The event class has to match the type, because the order and log events cast the payload to
    // a fixed type when they delete it; a log line wrapped as an order would be freed as the wrong
    // type.
    switch (type) {
    case SchedOrdMsgOrder: event = new MyEventSchedOrdPushOrder(data); break;
    case SchedOrdMsgCancel: event = new MyEventSchedOrdPushCancel(data); break;
    case SchedOrdMsgLog: event = new MyEventSchedOrdLog(data); break;
    default: return;
    }
    QObject *service = m_pUserData->GetServiceStgy(4);
    if (!service) {
        // Nobody to hand it to: the event frees what it carries.
        delete event;
        return;
    }
    // postEvent takes ownership and deletes the event after delivery, so it must come from new and
    // must not be touched after this call.
    QCoreApplication::postEvent(service, event, Qt::NormalEventPriority);
}

} // namespace LOZ_SC_Space
