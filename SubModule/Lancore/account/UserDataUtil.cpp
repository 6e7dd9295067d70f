// Small operations of the account store: request guards, the cancel-time
// table, Hong Kong connect helpers, the estimators, security look-ups, node
// lines and the value-added login record.

#include "account/UserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/UserDataParts.h"
#include "account/UserEMdApi.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerConditionManager.h"

namespace LOZ_SC_Space {

// Returns 0 when a request may go on, -999 while the program is quitting and -998 when the
// exchange has no client. The look-up adds no entry for an unknown exchange, and callers rely on 0
// meaning that the client pointer is not null.
int UserData::PreJudgeEMdApi(char exchange)
{
    if (WindowManager::instance()->getReadyToQuit())
        return -999;
    return mpEMdApi.value(exchange, nullptr) ? 0 : -998;
}

// True if the order may be cancelled now. With 10000 recorded, 12999 is refused (2999 passed) and
// 13000 is let through; 500 is let through as well, being earlier than the record. An order
// without a record passes. This only asks: the caller has to note the time with
// SetLastCancelOrderTime().
bool UserData::PreJudgeLastCancelOrderTime(QString orderKey, int now)
{
    std::lock_guard<std::mutex> lock(csLastCancelOrderTime);
    const auto it = hashLastCancelOrderTime.constFind(orderKey);
    if (it == hashLastCancelOrderTime.constEnd())
        return true;
    // A time before the recorded one: the clock passed midnight.
    return now < it.value() || now - it.value() >= 3000;
}

void UserData::SetLastCancelOrderTime(QString orderKey, int now)
{
    std::lock_guard<std::mutex> lock(csLastCancelOrderTime);
    // Replaces the earlier time of the order, so the waiting time runs from the latest call. Both
    // times must be in the same unit.
    hashLastCancelOrderTime.insert(orderKey, now);
}

bool UserData::CheckIsNeedAutoReqQry()
{
    // True only if both hold: the trading node's AddressAccount is not 1, and there is no
    // value-added login.
    return !(nodeTD.AddressAccount == 1 || bIsLZVALoginNow);
}

// ---------------------------------------------------------------- Hong Kong connect

// The exchange is checked before the security table is searched: most
// quotes are not of the exchange asked for.
bool UserData::ConvertHkConnectSeckeySHtoSZ(const QString &key, QString &out)
{
    // The test for an empty key has to come first, since back() must not be called on an empty
    // string.
    if (key.isEmpty() || key.back() != QLatin1Char(vGetExchangeIDSH()) || !vIsHKConnectSecurity(key))
        return false;
    // Only the last character, the exchange, is exchanged. On every false return the output is
    // left untouched; the subscription methods rely on this and preset it with the original key.
    out = key;
    out.back() = QLatin1Char(vGetExchangeIDSZ());
    return true;
}

// The reverse direction under the same rules. ReqUnsubLev1Pos() uses both to find the other
// channel of a connect security.
bool UserData::ConvertHkConnectSeckeySZtoSH(const QString &key, QString &out)
{
    if (key.isEmpty() || key.back() != QLatin1Char(vGetExchangeIDSZ()) || !vIsHKConnectSecurity(key))
        return false;
    out = key;
    out.back() = QLatin1Char(vGetExchangeIDSH());
    return true;
}

// Adds a channel suffix to connect securities only; any other ID comes back unchanged.
QString UserData::GetDisplaySecurityID(QString securityID, char exchange)
{
    if (!vIsHKConnectSecurity(Util::GetSecurityKey(securityID, exchange)))
        return securityID;
    if (exchange == vGetExchangeIDSH())
        return securityID + QStringLiteral(".SHHK");
    if (exchange == vGetExchangeIDSZ())
        return securityID + QStringLiteral(".SZHK");
    return securityID;
}

bool UserData::isHKConnectSecurity(const char *securityID, char exchange)
{
    return vIsHKConnectSecurity(Util::GetSecurityKey(securityID, exchange));
}

bool UserData::isMVSecurity(const char *securityID, char exchange)
{
    return vIsMVSecurity(Util::GetSecurityKey(securityID, exchange));
}

bool UserData::isHKMarketOpen()
{
    // One open channel is enough, and a channel whose parameters have not been set counts as
    // closed.
    return (pStockImcParamsSH && pStockImcParamsSH->OpenFlag != 0)
           || (pStockImcParamsSZ && pStockImcParamsSZ->OpenFlag != 0);
}

double UserData::getHKBidRate()
{
    // The threshold treats a zero or negative rate like a missing one. A BidRate of 0 gives
    // 0.8745, a BidRate of 0.91 is returned as it is.
    return pStockImcExchangeRate && pStockImcExchangeRate->BidRate > 1e-5 ? pStockImcExchangeRate->BidRate : 0.8745;
}

double UserData::getHKOfferRate()
{
    return pStockImcExchangeRate && pStockImcExchangeRate->OfferRate > 1e-5 ? pStockImcExchangeRate->OfferRate
                                                                            : 0.9285;
}

double UserData::getHKMidPointRate()
{
    // The substitute is the middle of the two above: (0.8745 + 0.9285) / 2 = 0.9015. Change the
    // three together to keep them consistent.
    return pStockImcExchangeRate && pStockImcExchangeRate->MidPointRate > 1e-5
               ? pStockImcExchangeRate->MidPointRate
               : 0.9015;
}

// ---------------------------------------------------------------- estimates and account values

double UserData::GetEstUsefulMoney()
{
    // Without a calculator the figure is so large that it works as "no limit" in a comparison; it
    // is not an amount to show.
    return pMoneyCalculator ? pMoneyCalculator->getEstUsefulMoney() : 999999999999.0;
}

int UserData::GetEstAvailablePosition(QString positionKey)
{
    // The same idea for a quantity; the value still fits a 32-bit int, but adding to it or
    // multiplying it can overflow.
    return pAvlPosCalculator ? pAvlPosCalculator->GetAvailablePosition(positionKey) : 999999999;
}

void UserData::ForceAutoCalculate()
{
    vAutoCalculate();
}

void UserData::PosCostMethodChanged()
{
    // The recalculation is requested before the listeners are told.
    vAutoCalculate();
    emit signal_PosCostMethodChanged();
}

// ---------------------------------------------------------------- securities

int UserData::Translate2Digits(const char *securityID, char exchange)
{
    return vTranslate2Digits(Util::GetSecurityKey(securityID, exchange));
}

QString UserData::Translate2SecurityName(const char *securityID, char exchange)
{
    return vTranslate2SecurityName(Util::GetSecurityKey(securityID, exchange));
}

QString UserData::Translate2SecurityName(QString securityID, char exchange)
{
    return vTranslate2SecurityName(Util::GetSecurityKey(securityID, exchange));
}

int UserData::GetMySecInfoDivisor(const MySecurityInfo &info)
{
    // The order decides when several flags are set: the first two give 100 before the flags for 1
    // are looked at, and the security's own quantityDivisor counts only if none of the five is
    // set.
    if (info.isSHKCStock || info.isBJStock)
        return 100;
    if (info.isSHRepo || info.isSHBond || info.isHKConnect)
        return 1;
    return info.quantityDivisor;
}

void UserData::ProcessLev1MD(MIRULEV1API::CMIRUMkplMarketDataField *pLev1MarketData)
{
    // The pointer itself is passed on, not a copy, so the quote must stay valid until the receiver
    // is done with it. A null is dropped.
    if (pLev1MarketData)
        emit signal_ForwardOnRtnLev1MD(pLev1MarketData);   // the merger's thread takes it over
}

bool UserData::getOneMergedMD(std::string key, MergedMarketDataField &out)
{
    return UserDataParts::mergedMarketData(this, key, out);
}

// ---------------------------------------------------------------- node lines and value-added state

void UserData::UpdateAllNodeInfo(const CurrentLoginInfoField &login, const NodeLineInfoField &td)
{
    // Type 1 enters every trading line of the login, types 2 and 3 only the line in use. Lines
    // without a NodeID are left out; a known NodeID is overwritten, and older entries stay in the
    // map.
    if (login.MarketTypeUsing == 1) {
        for (const NodeLineInfoField &line : login.TDNodeLines)
            if (!line.NodeID.isEmpty())
                mpNodeLineInfo.insert(line.NodeID, line);
    } else if (login.MarketTypeUsing == 2 || login.MarketTypeUsing == 3) {
        if (!td.NodeID.isEmpty())
            mpNodeLineInfo.insert(td.NodeID, td);
    }
    nodeTD = td;
    // For any other type the previous market-data node is kept, while the remaining nodes are
    // replaced regardless.
    if (login.MarketTypeUsing >= 1 && login.MarketTypeUsing <= 3)
        nodeMD = login.MDNodeLine;
    nodeLZVA = login.LZNodeLine;
    nodeEMDSH = login.EMDSHNodeLine;
    nodeEMDSZ = login.EMDSZNodeLine;
    // Has to follow the assignment of nodeTD above, whose NodeID it passes on.
    UserDataParts::setLZVANodeID(this, nodeTD.NodeID);
}

QString UserData::GetSecTDGroupFlag()
{
    // An empty address means that no trading node is set, so AddressAccount is not looked at.
    if (nodeTD.Address.isEmpty())
        return QString();
    if (nodeTD.AddressAccount == 1)
        return QStringLiteral("PROD");
    if (nodeTD.AddressAccount == 2)
        return nodeTD.NodeID.trimmed();
    return QString();
}

QString UserData::ParseApiTypeName(int apiType)
{
    switch (apiType) {
    case ApiType_Stock: return QStringLiteral("stock");
    case ApiType_Credit: return QStringLiteral("credit");
    case ApiType_SOption: return QStringLiteral("option");
    default: return QString();
    }
}

int UserData::ReqSubMDTriggerCondition(std::shared_ptr<ReqSubMDTrigCondField> field)
{
    if (WindowManager::instance()->getReadyToQuit())
        return -999;
    // Tested after the quit flag, so during shutdown the answer is -999 whether or not a manager
    // exists.
    if (!pMDTrigCondManager)
        return -998;
    return pMDTrigCondManager->ReqSubMDTriggerCondition(std::move(field));
}

int UserData::ReqUnsubMDTriggerCondition(std::shared_ptr<ReqUnsubMDTrigCondField> field)
{
    if (WindowManager::instance()->getReadyToQuit())
        return -999;
    if (!pMDTrigCondManager)
        return -998;
    return pMDTrigCondManager->ReqUnsubMDTriggerCondition(std::move(field));
}

bool UserData::getIsLZVAReqing()
{
    return UserDataParts::lzvaHasReqingTask(this);
}

QString UserData::getLZVAlastloginrecord()
{
    // A single record is not enough: with fewer than two, or with a null last entry, the text says
    // that there is no earlier login.
    if (vecLZVALoginRecord.size() < 2 || !vecLZVALoginRecord.last())
        return QStringLiteral("无上次登录信息");
    const LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *r = vecLZVALoginRecord.last();
    QString text = QStringLiteral("上次登录:") + Util::char2QStr(r->LoginDate) + QLatin1Char(' ')
                   + Util::char2QStr(r->LoginTime);
    // The error number and message appear only for a failed login; the IP address follows in both
    // cases.
    if (r->ErrorID != 0)
        text += QStringLiteral(",登录失败: #") + QString::number(r->ErrorID) + QLatin1Char(' ')
                + Util::char2QStr(r->ErrorMsg);
    text += QStringLiteral(", ") + Util::char2QStr(r->IPAddress);
    return text;
}

} // namespace LOZ_SC_Space
