// Market-data subscription books: one platform subscription per security key
// serves every party that asked for it. A key is counted before any check,
// so a request that fails later still holds its reference. An unsubscription
// reaches the platform unless the key is still held by someone: the release
// of the last reference, and also one of a key that was never counted, so an
// unbalanced unsubscription is not swallowed here. GUI thread only.

#include "account/UserData.h"

#include "account/UserEMdApi.h"
#include "account/UserXMdApi.h"
#include "common/Util.h"
#include "marketdata/LZVAApi.h"
#include "shell/WindowManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

namespace {

// Callers compare with StillHeld alone: Released and NeverHeld both let the platform call go
// ahead.
enum class Release { StillHeld, Released, NeverHeld };

// Takes one reference of key.
Release release(QMap<QString, int> &counts, const QString &key)
{
    // find() is used rather than the index operator because the latter would create a zero entry
    // for an unknown key.
    const auto it = counts.find(key);
    if (it == counts.end())
        return Release::NeverHeld;
    // A count of 2 drops to 1 and the answer is StillHeld; a count of 1 drops to 0, the entry is
    // erased and the answer is Released. Erasing matters because renewLev1Subscriptions() walks
    // the keys of the level-1 and IOPV books and would subscribe a leftover zero entry again.
    if (--it.value() <= 0) {
        counts.erase(it);
        return Release::Released;
    }
    return Release::StillHeld;
}

// Releases one reference and writes the before/after trace of the book.
Release releaseTraced(QMap<QString, int> &counts, const QString &key, const char *book)
{
    const int sizeBefore = counts.size();
    // value() with a default inserts nothing, so tracing an unknown key leaves the size of the
    // book as it was.
    const int countBefore = counts.value(key, 0);
    const Release r = release(counts, key);
    const QString b = QString::fromLatin1(book);
    qDebug().noquote() << QStringLiteral("sec=") + key + QStringLiteral(", [BEFORE] ") + b + QStringLiteral(".size()=")
                              + QString::number(sizeBefore) + QStringLiteral(", ") + b + QStringLiteral("[key]=")
                              + QString::number(countBefore) + QStringLiteral(", [AFTER] ") + b
                              + QStringLiteral(".size()=") + QString::number(counts.size()) + QStringLiteral(", ") + b
                              + QStringLiteral("[key]=") + QString::number(counts.value(key, 0));
    return r;
}

} // namespace

// ---------------------------------------------------------------- full level-1 quotes

// Live: received, and not since its subscription was let go. A quote the
// feed sent before an unsubscription reached it may still arrive afterwards;
// it would otherwise stand for the security's price long after, when the
// security is chosen again.
bool UserData::isLev1QuoteLive(const QString &key)
{
    // The two sets work together: unsubscribeLev1MarketData() takes the key out of the received
    // set and puts it into the released one. If a late quote marks it received again, the released
    // entry still keeps it from counting as live until the next successful subscription.
    if (stLev1MDReceived.contains(key) && !stLev1MDReleased.contains(key))
        return true;
    // A Hong Kong connect security is quoted under its Shenzhen channel.
    QString quoted;
    // The conversion fails for any key that is not a Shanghai-side connect security, so for those
    // the answer is false here.
    return ConvertHkConnectSeckeySHtoSZ(key, quoted) && stLev1MDReceived.contains(quoted)
           && !stLev1MDReleased.contains(quoted);
}

// The last price of a live quote, or 0 for "no price": an empty key, a quote that is not live, no
// entry in the map, or a last price that is not positive. Callers must test for 0 before they
// calculate with it.
double UserData::liveLastPrice(const QString &key)
{
    if (key.isEmpty() || !isLev1QuoteLive(key))
        return 0;
    const MIRULEV1API::CMIRUMkplMarketDataField *q = vGetLev1MarketDataMap().value(key, nullptr);
    return q && q->LastPrice > 0 ? q->LastPrice : 0;
}

// Counts a reference and subscribes only if the platform does not serve the key yet. The result
// -997 means that it is already subscribed; the reference is held all the same and needs its own
// ReqUnsubLev1(). A key that cannot be split gives -999.
int UserData::ReqSubLev1(QString key)
{
    // This book counts connect securities under the key as it was asked for, before the
    // conversion. One request by the Shanghai key and one by the Shenzhen key give two entries of
    // 1 here, but a single entry of 2 in slLev1MD.
    if (vIsHKConnectSecurity(key))
        ++slLev1MDHK[key];
    // Preset with the key itself, since the conversion writes its output only when it succeeds.
    QString lev1Key = key;
    ConvertHkConnectSeckeySHtoSZ(key, lev1Key);
    ++slLev1MD[lev1Key];
    // The subscribed set is filled only after the platform call returned 0. The count alone would
    // not do for this test: after a failed first request it is already 1, and the second request
    // must still try the platform.
    if (stLev1MDSubscribed.contains(lev1Key))
        return -997;
    // On a refusal the reference stays in the book, and renewLev1Subscriptions() can subscribe the
    // key from there later.
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(lev1Key, id, exchange))
        return -999;
    return subscribeLev1MarketData(id, exchange);
}

int UserData::ReqSubLev1(QString securityID, char exchange)
{
    return ReqSubLev1(Util::GetSecurityKey(securityID, exchange));
}

// The counterpart of ReqSubLev1(); it must be given the same form of the key, or the count in
// slLev1MDHK is not taken back.
int UserData::ReqUnsubLev1(QString key)
{
    // The outcome is ignored on purpose: whether the platform is told depends on slLev1MD alone,
    // where both channels of a connect security are counted together.
    if (vIsHKConnectSecurity(key) && slLev1MDHK.contains(key))
        release(slLev1MDHK, key);
    QString lev1Key = key;
    ConvertHkConnectSeckeySHtoSZ(key, lev1Key);
    // With two holders the first call ends here with -997 and the quotes go on; the second takes
    // the count to 0 and goes on to the platform.
    if (releaseTraced(slLev1MD, lev1Key, "slLev1MD") == Release::StillHeld)
        return -997;
    // The reference is already given back at this point, and a refusal does not restore it.
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(lev1Key, id, exchange))
        return -999;
    return unsubscribeLev1MarketData(id, exchange);
}

int UserData::ReqUnsubLev1(QString securityID, char exchange)
{
    return ReqUnsubLev1(Util::GetSecurityKey(securityID, exchange));
}

// ---------------------------------------------------------------- IOPV

int UserData::ReqSubLev1IOPV(QString key)
{
    // IOPV keys are counted as given; no connect conversion takes place, so the subscription and
    // its release need the identical key.
    ++slLev1IOPV[key];
    if (stLev1IOPVSubscribed.contains(key))
        return -997;
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(key, id, exchange))
        return -999;
    return subscribeLev1IOPV(id, exchange);
}

int UserData::ReqSubLev1IOPV(QString securityID, char exchange)
{
    return ReqSubLev1IOPV(Util::GetSecurityKey(securityID, exchange));
}

int UserData::ReqUnsubLev1IOPV(QString key)
{
    // Same rule as for the full quotes: -997 tells the caller that others still hold the key and
    // that the platform was not called.
    if (releaseTraced(slLev1IOPV, key, "slLev1IOPV") == Release::StillHeld)
        return -997;
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(key, id, exchange))
        return -999;
    return unsubscribeLev1IOPV(id, exchange);
}

int UserData::ReqUnsubLev1IOPV(QString securityID, char exchange)
{
    return ReqUnsubLev1IOPV(Util::GetSecurityKey(securityID, exchange));
}

// ---------------------------------------------------------------- simplified quotes of positions

int UserData::ReqSubLev1Pos(QString key)
{
    // Positions are kept in sets, not counted: asking twice for one key holds it once, and a
    // single ReqUnsubLev1Pos() lets it go.
    if (vIsHKConnectSecurity(key))
        stLev1PosHK.insert(key);
    QString lev1Key = key;
    ConvertHkConnectSeckeySHtoSZ(key, lev1Key);
    // Entered before the checks, so that a key whose subscription is refused now is still found by
    // renewLev1Subscriptions().
    stLev1PosKeys.insert(lev1Key);
    if (stLev1SimpSubscribed.contains(lev1Key))
        return -997;
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(lev1Key, id, exchange))
        return -999;
    return subscribeLev1SimplifyMarketData(id, exchange);
}

int UserData::ReqSubLev1Pos(QString securityID, char exchange)
{
    return ReqSubLev1Pos(Util::GetSecurityKey(securityID, exchange));
}

int UserData::ReqUnsubLev1Pos(QString key)
{
    if (vIsHKConnectSecurity(key)) {
        stLev1PosHK.remove(key);
        // Both channels of a connect security share the one quote under the Shenzhen key. If
        // positions exist under both and the Shanghai one goes, the Shenzhen one is still in
        // stLev1PosHK, so the quote stays and -997 is returned. At most one of the two conversions
        // applies, depending on the exchange at the end of the key. The key's own entry has to be
        // removed first.
        QString sh, sz;
        if ((ConvertHkConnectSeckeySZtoSH(key, sh) && stLev1PosHK.contains(sh))
            || (ConvertHkConnectSeckeySHtoSZ(key, sz) && stLev1PosHK.contains(sz)))
            return -997;
    }
    QString lev1Key = key;
    ConvertHkConnectSeckeySHtoSZ(key, lev1Key);
    // Removed before the platform is asked, so that a later renewal leaves the key out even if the
    // call below is refused. unsubscribeLev1MarketData() also reads this set to see whether an
    // option contract is still held.
    stLev1PosKeys.remove(lev1Key);
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(lev1Key, id, exchange))
        return -999;
    return unsubscribeLev1SimplifyMarketData(id, exchange);
}

int UserData::ReqUnsubLev1Pos(QString securityID, char exchange)
{
    return ReqUnsubLev1Pos(Util::GetSecurityKey(securityID, exchange));
}

// ---------------------------------------------------------------- enhanced quotes

int UserData::ReqSubEMD(QString key)
{
    // The enhanced quotes have a book of their own, independent of the level-1 counts, and use the
    // key without conversion.
    ++slEMD[key];
    if (stEMDSubscribed.contains(key))
        return -997;
    QString id;
    char exchange = 0;
    // The split comes before the guard here because the enhanced clients are kept per exchange and
    // the guard needs to know which one to look for.
    Util::SplitSecurityKey(key, id, exchange);
    if (int ret = PreJudgeEMdApi(exchange))
        return ret;
    return subscribeEnhancedMarketData(id, exchange);
}

int UserData::ReqSubEMD(QString securityID, char exchange)
{
    return ReqSubEMD(Util::GetSecurityKey(securityID, exchange));
}

int UserData::ReqUnsubEMD(QString key)
{
    // The count goes down before the guard is asked, so a missing client does not keep the
    // reference alive.
    if (releaseTraced(slEMD, key, "slEMD") == Release::StillHeld)
        return -997;
    QString id;
    char exchange = 0;
    Util::SplitSecurityKey(key, id, exchange);
    if (int ret = PreJudgeEMdApi(exchange))
        return ret;
    return unsubscribeEnhancedMarketData(id, exchange);
}

int UserData::ReqUnsubEMD(QString securityID, char exchange)
{
    return ReqUnsubEMD(Util::GetSecurityKey(securityID, exchange));
}

// ---------------------------------------------------------------- value-added pushes
// A refusal is reported: -999 without a client, else the client's own code.

int UserData::SubscribeFundsFlowMarketData(QString securityID, char exchange)
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->SubscribeFundsFlowMarketData(securityID, exchange);
}

int UserData::UnSubscribeFundsFlowMarketData(QString securityID, char exchange)
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->UnSubscribeFundsFlowMarketData(securityID, exchange);
}

// No references are counted for the pushes of this section: each call that passes the test goes
// straight to the client, and its code is returned unchanged.
int UserData::SubscribeRtnPosition()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->SubscribePositionPush();
}

int UserData::UnSubscribeRtnPosition()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->UnSubscribePositionPush();
}

int UserData::SubscribeRtnTradingAccount()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->SubscribeTradingAccountPush();
}

int UserData::UnSubscribeRtnTradingAccount()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->UnSubscribeTradingAccountPush();
}

int UserData::SubscribeRtnCreditInvestorRealTimeCreditInfo()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->SubscribeInvestorRealTimeCreditInfo();
}

int UserData::UnSubscribeRtnCreditInvestorRealTimeCreditInfo()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->UnSubscribeInvestorRealTimeCreditInfo();
}

// ---------------------------------------------------------------- platform calls

int UserData::subscribeLev1MarketData(QString securityID, char exchange)
{
    // Tested again although ReqSubLev1() has done so, because renewLev1Subscriptions() comes here
    // directly.
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    // An option account keeps the quotes of the option stream (its quote
    // login subscribes these keys there again).
    const int ret = eApiType == ApiType_SOption ? pXMdApi->subscribeSPMarketData(securityID, exchange)
                                                : pXMdApi->subscribeMarketData(securityID, exchange);
    // The sets change only on success; after a failure the key is not marked subscribed by this
    // call, so the next request can try again.
    if (ret == 0) {
        const QString key = Util::GetSecurityKey(securityID, exchange);
        stLev1MDSubscribed.insert(key);
        // What was received before is no quote of this subscription.
        stLev1MDReceived.remove(key);
        // Without this a key that was let go once would never count as live again, whatever quotes
        // arrive.
        stLev1MDReleased.remove(key);
        // Emitted after the sets are up to date, so a directly connected slot already sees the new
        // state.
        emit signal_ReqSubLev1xmdLocalOK(key);
    }
    return ret;
}

int UserData::unsubscribeLev1MarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    const QString key = Util::GetSecurityKey(securityID, exchange);
    // Stays 0 when an option contract is still held for its position: no call is made, yet the
    // steps below run as after a success. The full quote then counts as let go while the option
    // stream keeps running.
    int ret = 0;
    if (eApiType != ApiType_SOption)
        ret = pXMdApi->unsubscribeMarketData(securityID, exchange);
    else if (!stLev1PosKeys.contains(key))   // a held contract keeps its quotes for its position
        ret = pXMdApi->unsubscribeSPMarketData(securityID, exchange);
    // If the platform refuses, the key stays marked as subscribed and its last quote can remain
    // live.
    if (ret == 0) {
        stLev1MDSubscribed.remove(key);
        stLev1MDReceived.remove(key);
        stLev1MDReleased.insert(key);
        emit signal_ReqUnsubLev1xmdLocalOK(key);
    }
    return ret;
}

int UserData::subscribeLev1SimplifyMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    // Simplified quotes have only their subscribed set; they touch neither the received and
    // released sets nor the signals of the full quotes.
    const int ret = pXMdApi->subscribeSimplifyMarketData(securityID, exchange);
    if (ret == 0)
        stLev1SimpSubscribed.insert(Util::GetSecurityKey(securityID, exchange));
    return ret;
}

int UserData::unsubscribeLev1SimplifyMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    const int ret = pXMdApi->unsubscribeSimplifyMarketData(securityID, exchange);
    if (ret == 0)
        stLev1SimpSubscribed.remove(Util::GetSecurityKey(securityID, exchange));
    return ret;
}

int UserData::subscribeLev1IOPV(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    const int ret = pXMdApi->subscribeIOPV(securityID, exchange);
    if (ret == 0)
        stLev1IOPVSubscribed.insert(Util::GetSecurityKey(securityID, exchange));
    return ret;
}

int UserData::unsubscribeLev1IOPV(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    const int ret = pXMdApi->unsubscribeIOPV(securityID, exchange);
    if (ret == 0)
        stLev1IOPVSubscribed.remove(Util::GetSecurityKey(securityID, exchange));
    return ret;
}

// Passes the request on without recording the key, so a renewal does not bring it back from here.
// The same holds for the two option calls that follow.
int UserData::subscribeLev1MarketDataPH(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    return pXMdApi->subscribeMarketDataPH(securityID, exchange);
}

int UserData::subscribeSPMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    return pXMdApi->subscribeSPMarketData(securityID, exchange);
}

int UserData::unsubscribeSPMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeMiruXmdApi())
        return ret;
    return pXMdApi->unsubscribeSPMarketData(securityID, exchange);
}

// Does nothing and reports success, as does its counterpart below.
int UserData::subscribeSPSimplifyMarketData(QString, char) { return 0; }
int UserData::unsubscribeSPSimplifyMarketData(QString, char) { return 0; }

int UserData::subscribeEnhancedMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeEMdApi(exchange))
        return ret;
    // The client can be used without a null test because the guard returned 0 only after finding
    // one for this exchange.
    const int ret = mpEMdApi.value(exchange)->subscribeMarketData(securityID);
    if (ret == 0) {
        stEMDSubscribed.insert(Util::GetSecurityKey(securityID, exchange));
        qDebug().noquote() << QStringLiteral("SubEMD(%1, %2) OK").arg(securityID, QString(QLatin1Char(exchange)));
    } else {
        qDebug().noquote() << QStringLiteral("SubEMD(%1, %2) Failed. ret=%3")
                                  .arg(securityID, QString(QLatin1Char(exchange)), QString::number(ret));
    }
    return ret;
}

int UserData::unsubscribeEnhancedMarketData(QString securityID, char exchange)
{
    if (int ret = PreJudgeEMdApi(exchange))
        return ret;
    const int ret = mpEMdApi.value(exchange)->unsubscribeMarketData(securityID);
    if (ret == 0) {
        stEMDSubscribed.remove(Util::GetSecurityKey(securityID, exchange));
        qDebug().noquote() << QStringLiteral("UnsubEMD(%1, %2) OK").arg(securityID, QString(QLatin1Char(exchange)));
    } else {
        qDebug().noquote() << QStringLiteral("UnsubEMD(%1, %2) Failed. ret=%3")
                                  .arg(securityID, QString(QLatin1Char(exchange)), QString::number(ret));
    }
    return ret;
}

// Subscribes again what the books hold, not what the subscribed sets say, so keys whose first
// request failed get another try. The counts do not change. Enhanced quotes are not renewed here,
// and a renewed full quote is not live until a new one is received.
void UserData::renewLev1Subscriptions()
{
    // The three subscribers share one signature, so one loop serves them through a member pointer.
    // Their results are dropped: one refused key does not stop the rest. The key lists are copies,
    // so a slot that changes a book during the loop does not disturb it.
    const auto subscribeAll = [this](const QStringList &keys, int (UserData::*subscribe)(QString, char)) {
        for (const QString &key : keys) {
            QString id;
            char exchange = 0;
            // A key that cannot be split is skipped.
            if (Util::SplitSecurityKey(key, id, exchange))
                (this->*subscribe)(id, exchange);
        }
    };
    subscribeAll(stLev1PosKeys.values(), &UserData::subscribeLev1SimplifyMarketData);
    subscribeAll(slLev1MD.keys(), &UserData::subscribeLev1MarketData);
    subscribeAll(slLev1IOPV.keys(), &UserData::subscribeLev1IOPV);
}

} // namespace LOZ_SC_Space
