// The option store's answers and returns: fronts, logins, shareholders,
// funds, contracts, orders, trades and transfers. GUI thread only; every
// handler owns the copies it is handed.

#include "account/option/KplSPUserData.h"

#include "account/FieldText.h"
#include "account/LoginNotice.h"
#include "account/TradeCheck.h"
#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "account/option/KplSPSupport.h"
#include "common/LanClock.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace LOZ_SC_Space {

using namespace MIRUSPAPI;
using namespace kplsp;

namespace {

// Process-wide, GUI thread only: shared by every option store.
int s_reloginDelayMs = 0;
// Count of replayed orders at which the last progress message went out. slot_RspQryOrder announces
// the next one 500 further on and sets this back to 0 when the query ends.
int s_orderProgressThreshold = 0;
// The same mark for slot_RspQryTrade, kept apart because the order and trade queries count their
// answers separately.
int s_tradeProgressThreshold = 0;

// The one login error that slot_RspTDUserLogin answers by starting the relogin timer, and then
// only after an earlier successful login.
constexpr int kAlreadyLoggedIn = 61568;
// Checked in slot_RspQryTradingAccount, where it leads to a logout request instead of the usual
// error report.
constexpr int kNotLoggedIn = 16417;

// Frees the copies a handler does not keep.
template <class... Records>
void release(Records *...records)
{
    (delete records, ...);
}

// Fixed four decimals for log texts, so 0.05 reads 0.0500.
QString price4(double v)
{
    return QString::number(v, 'f', 4);
}

// Prices outside (1e-6, 999999] are no prices.
void cleanPrice(double &v)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // becomes 0. A filler such as the largest double is caught by the upper bound, while 0.0001
    // and 999999 pass unchanged.
    if (!(v > 1e-6) || v > 999999)
        v = 0;
}

// Works in place and has to run before the quote is stored, since readers of the quote map take
// the prices as they find them. A price field left out of the list below keeps its raw value.
void cleanQuote(MIRULEV1API::CMIRUMkplMarketDataField &q)
{
    // The loop goes over addresses, because a list of plain values would clean copies and leave
    // the quote untouched.
    for (double *p : {&q.PreClosePrice, &q.OpenPrice, &q.LastPrice, &q.HighestPrice, &q.LowestPrice, &q.ClosePrice,
                      &q.AskPrice1, &q.AskPrice2, &q.AskPrice3, &q.AskPrice4, &q.AskPrice5, &q.BidPrice1,
                      &q.BidPrice2, &q.BidPrice3, &q.BidPrice4, &q.BidPrice5})
        cleanPrice(*p);
}

// At most maxChars bytes of a text field, never past either field's end.
template <size_t N, size_t M>
void copyText(char (&dst)[N], const char (&src)[M], size_t maxChars)
{
    // Zeroing the whole target first supplies the terminator and leaves no old bytes behind a
    // shorter text.
    std::memset(dst, 0, N);
    // N - 1 reserves the terminator, and M stops the length scan at the end of a source field that
    // has no terminator. With a limit of 30, a 31-byte target and a 13-byte source, at most 13
    // bytes are copied.
    std::memcpy(dst, src, strnlen(src, std::min({maxChars, N - 1, M})));
}

} // namespace

// Gives the delay the next timer start will use, not the one now running, because the value is
// raised right after each start. After the first refusal the timer runs with 0 ms and this returns
// 1000.
int KplSPUserData::reloginDelayMs()
{
    return s_reloginDelayMs;
}

// Clears the two progress marks as well, so the process-wide counters go back to their start
// values together.
void KplSPUserData::resetReloginDelay()
{
    s_reloginDelayMs = 0;
    s_orderProgressThreshold = 0;
    s_tradeProgressThreshold = 0;
}

// ---------------------------------------------------------------- level-1 side

void KplSPUserData::slot_MDFront_ConnectState(bool connected, int reason)
{
    // A connect leaves the login flag alone; only a successful login answer sets it to true. A
    // disconnect clears it at once, before listeners hear of the change.
    if (connected) {
        log(QStringLiteral("期权XMD前置服务器已连接"));
    } else {
        bIsMDLoginNow = false;
        log(QStringLiteral("期权XMD前置服务器已断开！错误号:%1").arg(reason), LogLevel::warn);
    }
    bIsMDConnected = connected;
    // The noted quote keys belong to one connection, so they are dropped on connect and disconnect
    // alike and fill again as quotes arrive.
    stLev1MDReceived.clear();
    emit signal_MDConnectionState(connected, reason);

    if (!connected) {
        // After a loss the adapter is initialised again, and the handler ends here. The login
        // follows later, when the next connected state comes in.
        if (pXMdApi)
            pXMdApi->init();
        return;
    }
    // The automatic login only repeats one that has succeeded before. The first login, a change of
    // address, a switched-off auto login and a closing store are all left out.
    if (!bIsChangeMDAddress && bIsMDLoginOnce && bIsAutoReReqLoginON && !closing()) {
        // Passing this as context cancels the call if the store is destroyed within the 300 ms.
        // The adapter pointer and the credentials are read when the timer fires, so a password
        // changed in between is the one sent.
        QTimer::singleShot(300, this, [this] {
            if (pXMdApi)
                pXMdApi->reqUserLogin(strLoginUserID, strLoginPW);
        });
    }
}

void KplSPUserData::slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *login, bool success, int errorID,
                                        QString message)
{
    // Once the store is closing, an answer changes no state and raises no signal, but the record
    // must still be freed because the handler owns it. The other answer handlers open with the
    // same guard.
    if (closing()) {
        release(login);
        return;
    }
    bIsMDLoginNow = success;
    if (success) {
        bIsMDLoginOnce = true;
        log(QStringLiteral("期权XMD行情账号登录成功！"));
    } else {
        log(QStringLiteral("期权XMD行情账号登录失败，错误提示：") + message, LogLevel::warn);
    }
    // The record's content is not used on this side; the outcome comes in through success, errorID
    // and message.
    release(login);

    // Subscriptions end with the session they were made in, so the sets are emptied on a refusal
    // too. On success this has to come before the loops below, or keys noted while subscribing
    // would be wiped again.
    stLev1MDSubscribed.clear();
    stLev1SimpSubscribed.clear();
    stLev1MDReceived.clear();

    if (success) {
        {
            // The inner block ends the write lock before the subscriptions start. The map owns its
            // quotes, so pointers taken from it earlier are dangling once qDeleteAll has run.
            StoreWriteLock lock(this, StoreLock::Quotes);
            qDeleteAll(mpLev1MarketData);
            mpLev1MarketData.clear();
        }
        log(QStringLiteral("期权XMD行情登录成功，开始订阅行情（持仓:%1条, 其他:%2条）")
                .arg(stLev1PosKeys.size())
                .arg(slLev1MD.size()));
        // Both are filled anew by SplitSecurityKey for each key; a key that cannot be split is
        // skipped.
        QString id;
        char exchange = 0;
        // Runs over a copy of the set, so a subscription that changes the set cannot disturb the
        // loop. Contracts held as positions take the simplified call, those of slLev1MD the full
        // one.
        for (const QString &key : QStringList(stLev1PosKeys.values())) {
            if (Util::SplitSecurityKey(key, id, exchange))
                subscribeSPSimplifyMarketData(id, exchange);
        }
        // keys() returns a list of its own, which gives this loop the same protection.
        for (const QString &key : slLev1MD.keys()) {
            if (Util::SplitSecurityKey(key, id, exchange))
                subscribeSPMarketData(id, exchange);
        }
    }
    // Sent for success and refusal alike, and on success only after the old quotes are gone and
    // the subscriptions are requested.
    emit signal_RspMDUserLogin(success, errorID, message);
}

// Files one quote under its contract and exchange. The first quote of a key becomes the stored
// record itself; later ones are copied into it, so the address in the map stays the same until the
// next successful login clears the map.
void KplSPUserData::slot_RtnSPMarketData(MIRULEV1API::CMIRUMkplMarketDataField *quote)
{
    if (closing() || !quote) {
        release(quote);
        return;
    }
    const QString key = Util::GetSecurityKey(quote->SecurityID, quote->ExchangeID);
    stLev1MDReceived.insert(key);
    // Done before the lock is taken and before the record can be seen in the map, so no reader
    // meets an uncleaned price.
    cleanQuote(*quote);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        // A key that is present with a null value is treated like a missing one, which keeps the
        // copy below from writing through null.
        auto it = mpLev1MarketData.find(key);
        if (it == mpLev1MarketData.end() || !it.value()) {
            mpLev1MarketData.insert(key, quote);
            // The map owns the record from here on. With the pointer set to null, the release
            // below does nothing, as deleting null has no effect.
            quote = nullptr;
        } else {
            *it.value() = *quote;
        }
    }
    release(quote);
    // Raised after the lock's block has ended, so a directly connected receiver can lock the
    // quotes itself. The signal carries only the key; receivers look the quote up.
    emit signal_RtnSPMarketData(key);
}

// ---------------------------------------------------------------- trader front and login

void KplSPUserData::vTDFrontState(bool connected, int reason)
{
    // Front changes that come in through the virtual hook take the same path as those from the
    // adapter.
    slot_TDFront_ConnectState(connected, reason);
}

void KplSPUserData::vMDFrontState(bool connected, int reason)
{
    slot_MDFront_ConnectState(connected, reason);
}

// Handles both directions of the trader front. A loss marks the store for a new initialisation and
// restarts the adapter; a connect asks for the connection information and, after an earlier login,
// schedules the relogin.
void KplSPUserData::slot_TDFront_ConnectState(bool connected, int reason)
{
    if (!connected) {
        // While this flag is set, the query handlers report progress and slot_RtnOrder does not
        // count covered orders for the lock re-query. A closing store will not be initialised
        // again, so it stays unmarked.
        if (!closing())
            bIsNeedInitTD = true;
        bIsTDLoginNow = false;
        // The position keys decide which contracts slot_RspMDUserLogin subscribes in the
        // simplified way, so without a trader connection the old ones must not linger.
        stLev1PosKeys.clear();
        stLev1PosHK.clear();
        log(QStringLiteral("交易TD前置服务器已断开！错误号:%1").arg(reason), LogLevel::warn);
        bIsTDConnected = false;
        emit signal_TDConnectionState(false, reason);
        if (pTDApi) {
            // Cleared before init, because a flag left over from an unfinished login would make
            // the relogin below return without sending anything.
            bIsInitProcess = false;
            pTDApi->init(getIsResumeMode());
        }
        return;
    }
    log(QStringLiteral("交易TD前置服务器已连接"));
    bIsTDConnected = true;
    emit signal_TDConnectionState(true, reason);
    // As the other kinds: the connection information opens the login (the
    // login dialog waits for its answer) and goes with the terminal
    // information of every trader login.
    reqGetConnectionInfo();
    // Request numbers and order references start over with every connect, not with the login that
    // follows.
    resetReqID();
    resetOrderRef();
    if (!bIsChangeTDAddress && bIsTDLoginOnce && bIsAutoReReqLoginON && !closing()) {
        // The flag is tested when the timer fires, not when it is set. Two connects within 300 ms
        // therefore set two timers, but the second finds the first one's login under way and
        // returns.
        QTimer::singleShot(300, this, [this] {
            if (bIsInitProcess)
                return;
            bIsInitProcess = true;
            if (pTDApi)
                reqTDUserLogin(strLoginUserID, strLoginPW);
        });
    }
}

void KplSPUserData::slot_RspGetConnectionInfo(CMIRUMkplSPConnectionInfoField *record, CMIRUMkplSPRspInfoField *info,
                                              int requestID)
{
    if (closing()) {
        release(record, info);
        return;
    }
    // Without a record the connection data held so far stays, and the terminal information goes on
    // using it.
    if (record) {
        log(QStringLiteral("成功获取当前连接信息, 内:%1:%2, 外:%3:%4, MAC:%5")
                .arg(Util::char2QStr(record->InnerIPAddress))
                .arg(record->InnerPort)
                .arg(Util::char2QStr(record->OuterIPAddress))
                .arg(record->OuterPort)
                .arg(Util::char2QStr(record->MacAddress)));
        *pSOConnectionInfo = *record;
    }
    // Reads info, so it has to come before the release. The signal after it goes out with or
    // without an error, so whoever waits for the answer is not left hanging.
    reportError("slot_RspGetConnectionInfo", "获取连接信息错误：错误代码:", info);
    release(record, info);
    // The login dialog sends the first trader login on this answer.
    emit signal_RspGetConnectionInfoFinished(requestID);
}

// Takes the outcome of a trader login: stores the login record, steers the relogin timer, and
// tells listeners whether the trading day is still the one held.
void KplSPUserData::slot_RspTDUserLogin(CMIRUMkplSPRspUserLoginField *login, bool success, int errorID,
                                        QString message)
{
    if (closing()) {
        release(login);
        return;
    }
    bIsTDLoginNow = success;
    if (success) {
        bIsTDLoginOnce = true;
        log(QStringLiteral("期权TD交易账号登录成功！"));
        if (login) {
            // Record and flag change under one lock, so a reader holding the Account lock never
            // sees the flag set with an unfilled record. A success without a record leaves both as
            // they were.
            StoreWriteLock lock(this, StoreLock::Account);
            *pSORspUserLogin = *login;
            loginAnswered = true;
        }
        // A later refusal starts its retries from 0 ms again.
        s_reloginDelayMs = 0;
        timerReLoginTD->stop();
        // A successful answer can still carry a message the user has to see; isLoginNotice decides
        // which texts count.
        if (login && isLoginNotice(message))
            tellLoginNotice(QStringLiteral("期权"), message, loginFlowFolder(ApiType_SOption, getLoginUserID(), getTDNodeID()));
    } else {
        log(QStringLiteral("期权TD交易账号登录失败，错误提示：#%1,%2").arg(errorID).arg(message), LogLevel::warn);
        // Ends the login attempt, so that the next connect can start another.
        bIsInitProcess = false;
        timerReLoginTD->stop();
        if (bIsTDLoginOnce && errorID == kAlreadyLoggedIn) {
            // Started with the current delay before it is raised. Refusals in a row wait 0, 1000,
            // 2000 ms and so on; from the 31st on the wait stays at 30000 ms.
            timerReLoginTD->start(s_reloginDelayMs);
            s_reloginDelayMs = std::min(s_reloginDelayMs + 1000, 30000);
        } else {
            // Other errors, and a first login that never succeeded, leave the timer stopped and
            // forget the delay built up.
            s_reloginDelayMs = 0;
        }
    }

    // Copied out of the record, which is freed below.
    const QString day = login ? Util::char2QStr(login->TradingDay).trimmed() : QString();
    // Has to be worked out before the held day is replaced, otherwise a new day would compare
    // equal to itself. With no day held yet the result is true. A refusal without a record gives
    // false once a day is held, so receivers should read it together with success.
    const bool sameDay = strLoginTradingDay.isEmpty() || strLoginTradingDay == day;
    // A refusal carries no day: the day held stays, so the next login still
    // sees a change of trading day.
    if (success && !day.isEmpty())
        strLoginTradingDay = day;
    release(login);
    emit signal_RspTDUserLogin(success, errorID, message, sameDay);
}

void KplSPUserData::slot_RspTDUserLogout(CMIRUMkplSPUserLogoutField *logout, bool, QString)
{
    // The answer changes no state here; the login flag falls when the front reports the
    // disconnect.
    release(logout);
}

// ---------------------------------------------------------------- shareholders and funds

void KplSPUserData::slot_RspQryShareholderAccount(CMIRUMkplSPShareholderAccountField *record,
                                                  CMIRUMkplSPRspInfoField *info, int requestID, bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    reportError("slot_RspQryShareholderAccount", "查询股东账号错误：错误代码:", info);
    if (record) {
        // Taken as QString copies, which stay valid after the record is freed.
        const QString investor = Util::char2QStr(record->InvestorID);
        const QString shareholder = Util::char2QStr(record->ShareholderID);
        log(QStringLiteral("客户号:") + investor + QStringLiteral(", 股东号:") + shareholder
            + QStringLiteral(", 交易所:") + Util::ParseExchangeName(eApiType, record->ExchangeID)
            + QStringLiteral(", 市场:") + Util::ParseMarketID(eApiType, record->MarketID));
        stInvestorAll.insert(investor);
        // Both map levels are created on first use, and the shareholder numbers keep their order
        // of arrival within one investor and exchange.
        mpShareholderAll[investor][record->ExchangeID].listShareholderID.append(shareholder);
    }
    release(record, info);
    if (!last)
        return;
    // The default investor and the shareholders are chosen from the complete list, hence only
    // after the last answer. The order handlers later drop refusals and trades of an investor
    // other than this default.
    selectDefaultMonitorInvestorID();
    selectSHSZshareholder();
    emit signal_RspQryShareholderFinished(requestID);
    emit wm()->signalUpdateInvestorIDList();
}

void KplSPUserData::slot_RspQryTradingAccount(CMIRUMkplSPTradingAccountField *record, CMIRUMkplSPRspInfoField *info,
                                              int requestID, bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    // Here the session is gone, so neither the stored funds nor the finished signals are touched;
    // the logout request is the whole reaction. The copies are freed first, since nothing after
    // this point needs them.
    if (info && info->ErrorID == kNotLoggedIn) {
        qDebug() << "查询资金账号错误：用户未登录";
        log(QStringLiteral("查询资金账号错误:%1, %2").arg(info->ErrorID).arg(errorMsg(info)));
        release(record, info);
        reqTDUserLogout();
        return;
    }
    if (record) {
        // The reference points into the record and is valid only until the release below.
        // RiskDegree is a ratio, so 0.85 is logged as 85 percent.
        const CMIRUMkplSPTradingAccountField &r = *record;
        debugLine(QStringLiteral("资金账户:") + Util::char2QStr(r.AccountID) + QStringLiteral(", 币种:")
                  + QLatin1Char(r.CurrencyID) + QStringLiteral(", 可用:") + money(r.UsefulMoney)
                  + QStringLiteral(", 实时可用:") + money(r.RealTimeUsefulMoney) + QStringLiteral(", 可取:")
                  + money(r.FetchLimit) + QStringLiteral(", 入金:") + money(r.Deposit) + QStringLiteral(", 出金:")
                  + money(r.Withdraw) + QStringLiteral(", 权利金收入:") + money(r.RoyaltyIn)
                  + QStringLiteral(", 权利金支出:") + money(r.RoyaltyOut) + QStringLiteral(", 占用保证金:")
                  + money(r.CurrMargin) + QStringLiteral(", 手续费:") + money(r.Commission)
                  + QStringLiteral(", 冻结资金:") + money(r.FrozenCash) + QStringLiteral(", 冻结保证金:")
                  + money(r.FrozenMargin) + QStringLiteral(", 冻结手续费:") + money(r.FrozenCommission)
                  + QStringLiteral(", 公司实时风险度:") + money(r.RiskDegree * 100) + QLatin1Char('%')
                  + QStringLiteral(", 实时风险级别:") + Util::ParseRiskLevelType(r.RiskLevel));
        *pSOTradingAccount = r;
    }
    reportError("slot_RspQryTradingAccount", "查询资金账号错误：错误代码:", info);
    release(record, info);
    if (!last)
        return;
    // Held at 0, so an answer to a request that was not counted cannot push the number below zero
    // and hide a later request in flight.
    nQryTradingAccountInFlight = std::max(0, nQryTradingAccountInFlight - 1);
    log(QStringLiteral("资金账号查询响应完成。"));
    emit signal_RspQryTradingAccountFinished(requestID);
    // Tells the fund displays to reload, apart from the signal above, which lets a caller match
    // the answer to its request.
    emit signal_updateTradingAccount();
}

void KplSPUserData::slot_RspInquiryJZFund(CMIRUMkplSPRspInquiryJZFundField *record, CMIRUMkplSPRspInfoField *info,
                                          int requestID)
{
    if (closing()) {
        release(record, info);
        return;
    }
    if (record) {
        debugLine(QStringLiteral("资金账户:") + Util::char2QStr(record->AccountID) + QStringLiteral(", 币种:")
                  + QLatin1Char(record->CurrencyID) + QStringLiteral(", 普通柜台可用:") + money(record->UsefulMoney)
                  + QStringLiteral(", 普通柜台可取:") + money(record->FetchLimit));
        // Created by the first answer that carries a record and overwritten in place afterwards,
        // so its address stays the same. A null pointer means that no such answer has come yet.
        if (!pSOJZFund)
            pSOJZFund = new CMIRUMkplSPRspInquiryJZFundField{};
        *pSOJZFund = *record;
    }
    reportError("slot_RspInquiryJZFund", "查询集中柜台资金错误：错误代码:", info);
    // Error number and text are taken out before info is freed, as the signal at the end needs
    // both.
    const int err = errorID(info);
    const QString msg = errorMsg(info);
    release(record, info);
    log(QStringLiteral("集中柜台资金查询响应完成。"));
    emit signal_RspInquiryJZFund(err, msg, requestID);
}

// Collects the shares available as cover, one underlying per answer. Since no answer is marked as
// the last, a change of request number is the only sign that a new set begins.
void KplSPUserData::slot_RspInquiryCoverStock(CMIRUMkplSPRspInquiryStockPositionField *record,
                                              CMIRUMkplSPRspInfoField *info, int requestID)
{
    if (closing()) {
        release(record, info);
        return;
    }
    reportError("slot_RspInquiryCoverStock", "查询备兑标的持仓错误：错误代码:", info, LogLevel::warn);
    // Read before info is freed on the next line; the record is still needed and is freed on each
    // path below.
    const bool failed = errorID(info) != 0;
    release(info);
    // An answer of an older inquiry, or a refusal, leaves what is known.
    if (requestID != coverInquiryID || failed) {
        release(record);
        return;
    }
    // If inquiry 12 is out and the map still holds the answers of 11, the first answer to 12
    // empties the map and notes 12; the second one only adds to it. An accepted answer without a
    // record also empties it, which is how an account without cover shares ends up with an empty
    // map.
    if (requestID != coverAnsweredID) {
        mpSOCoverShares.clear();
        coverAnsweredID = requestID;
    }
    if (record) {
        // A negative figure counts as no shares. If one request names an underlying twice, the
        // later answer replaces the earlier.
        mpSOCoverShares.insert(Util::GetSecurityKey(record->SecurityID, record->ExchangeID),
                               std::max(0, record->AvailablePosition));
        release(record);
    }
    // Sent after each accepted answer, because the handler cannot tell whether more will follow.
    emit signal_updatePosition();
}

void KplSPUserData::slot_RspInquiryBankAccountFund(CMIRUMkplSPRspInquiryBankAccountFundField *record,
                                                   CMIRUMkplSPRspInfoField *info, int requestID)
{
    if (closing()) {
        release(record, info);
        return;
    }
    if (record) {
        debugLine(QStringLiteral("资金账户:") + Util::char2QStr(record->AccountID) + QStringLiteral(", 币种:")
                  + Util::ParseCurrencyID(eApiType, record->CurrencyID) + QStringLiteral(", 银行:")
                  + Util::ParseBankID(eApiType, record->BankID) + QStringLiteral(", 签约银行账户:")
                  + Util::char2QStr(record->BankAccountID) + QStringLiteral(", 银行账户余额:")
                  + money(record->Balance));
        // Made on the first record and then reused in place, as with the counter funds above.
        if (!pSOBankAccountFund)
            pSOBankAccountFund = new CMIRUMkplSPRspInquiryBankAccountFundField{};
        *pSOBankAccountFund = *record;
    }
    reportError("slot_RspInquiryBankAccountFund", "查询银行账户错误：错误代码:", info);
    // Kept for the signal, since info is gone by then.
    const int err = errorID(info);
    const QString msg = errorMsg(info);
    release(record, info);
    log(QStringLiteral("银行账户查询响应完成。"));
    emit signal_RspInquiryBankAccountFund(err, msg, requestID);
}

void KplSPUserData::slot_RspQryFundTransferDetail(CMIRUMkplSPFundTransferDetailField *record,
                                                  CMIRUMkplSPRspInfoField *info, int requestID, bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    if (record) {
        // Keyed by the serial number, so a repeated query refreshes a known transfer instead of
        // listing it twice.
        auto it = mpSOFundTransferDetail.find(record->FundSerial);
        if (it == mpSOFundTransferDetail.end() || !it.value()) {
            mpSOFundTransferDetail.insert(record->FundSerial, record);
            // The map has taken the record over; with null here the release below frees only info.
            // In the other branch the content was copied and the record itself is freed.
            record = nullptr;
        } else {
            *it.value() = *record;
        }
    }
    reportError("slot_RspQryFundTransferDetail", "查询当日资金转移流水错误：错误代码:", info);
    // The signal reports the error of the last answer only; errors of earlier ones have just been
    // logged by reportError.
    const int err = errorID(info);
    const QString msg = errorMsg(info);
    release(record, info);
    if (!last)
        return;
    log(QStringLiteral("当日资金转移流水查询响应完成。"));
    emit signal_RspQryFundTransferDetailFinished(err, msg, requestID);
}

void KplSPUserData::slot_RspTransferFund(CMIRUMkplSPInputTransferFundField *echo, CMIRUMkplSPRspInfoField *info,
                                         int requestID)
{
    if (closing()) {
        release(echo, info);
        return;
    }
    // The echo may be missing. Direction and amount then go out as 0, and the receiver has only
    // the error and the request number to go by.
    const char direction = echo ? echo->TransferDirection : 0;
    const double amount = echo ? echo->Amount : 0;
    const int err = errorID(info);
    const QString msg = errorMsg(info);
    if (err != 0) {
        qDebug().noquote() << QStringLiteral("slot_RspTransferFund ERROR msg: ") + msg;
        log(QStringLiteral("期权资金划转请求失败：错误代码:%1,错误消息:%2").arg(err).arg(msg));
    } else {
        log(QStringLiteral("期权资金划转成功"));
    }
    release(echo, info);
    emit signal_RspTransferFund(direction, amount, err, msg, requestID);
}

// The return changes nothing in the store; the outcome of a transfer is reported by
// slot_RspTransferFund.
void KplSPUserData::slot_RtnTransferFund() {}

void KplSPUserData::slot_RspUserPasswordUpdate(CMIRUMkplSPUserPasswordUpdateField *record,
                                               CMIRUMkplSPRspInfoField *info, int requestID)
{
    // Freed before all checks, because nothing in it is read; the store takes the outcome from
    // info alone.
    release(record);
    if (closing()) {
        release(info);
        return;
    }
    reportError("slot_RspUserPasswordUpdate", "期权账户密码修改错误：错误代码:", info);
    // Without info there is neither a confirmation nor a refusal, so the password stays as it is
    // and no signal is sent. There is nothing left to free either.
    if (!info)
        return;
    // Only a confirmed answer to the change in flight replaces the password
    // later logins send.
    adoptPasswordUpdate(info->ErrorID, requestID);
    const int err = info->ErrorID;
    const QString msg = errorMsg(info);
    release(info);
    emit signal_RspUserPasswordUpdate(err, msg, requestID);
}

// ---------------------------------------------------------------- contracts

void KplSPUserData::slot_RspQrySecurity(CMIRUMkplSPSecurityField *record, CMIRUMkplSPRspInfoField *info, int,
                                        bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    if (record) {
        // Trimmed in the record itself before it is copied, so the map and the search list built
        // from it get the trimmed name.
        Util::TrimChar(record->SecurityName);
        const QString key = Util::GetSecurityKey(record->SecurityID, record->ExchangeID);
        // Every answer refreshes the stored contract: prices and limits
        // change from day to day.
        StoreWriteLock lock(this, StoreLock::Securities);
        mpSOSecurity[key] = *record;
    }
    // Outside the block above, so the Securities lock is already released while the error is
    // reported.
    reportError("slot_RspQrySecurity", "查询证券信息错误：错误代码:", info);
    release(record, info);
    if (!last)
        return;
    // Cleared only with the last answer, and before the search list is rebuilt and the listeners
    // are told.
    bQryingAllSecurity = false;
    // The contracts are the search list's only source: without this a typed
    // contract code would find nothing.
    vUpdateCompleterModels();
    emit signal_UpdateAllSecurity();
}

// ---------------------------------------------------------------- orders

void KplSPUserData::slot_RspOrderInsert(CMIRUMkplSPInputOrderField *input, CMIRUMkplSPRspInfoField *info,
                                        int requestID)
{
    // The signal needs the order and the error together, so an answer that lacks one of them is
    // dropped whole.
    if (closing() || !input || !info) {
        release(input, info);
        return;
    }
    const int err = info->ErrorID;
    const QString msg = errorMsg(info);
    // Sent for accepted and refused orders alike; receivers tell them apart by err. The arguments
    // are read from input, which is why the release stands at the very end.
    emit signal_RspOrderInsert(Util::GetSecurityKey(input->SecurityID, input->ExchangeID), input->Direction, err, msg,
                               input->OrderRef, Util::char2QStr(input->OrderSysID), requestID);
    // Refusals are logged every time, accepted orders only with debugging on.
    if (debugOn() || err != 0)
        log(QStringLiteral("报单请求响应RspOrderInsert：") + Util::char2QStr(input->SecurityID) + QLatin1Char('-')
            + Translate2SecurityName(input->SecurityID, input->ExchangeID) + QStringLiteral(",方向:")
            + Util::ParseDirection(eApiType, input->Direction) + Util::ParseOffsetFlag(input->OffsetFlag)
            + QStringLiteral("类型:") + Util::ParseHedgeFlag(input->HedgeFlag) + QStringLiteral(",价格:")
            + price4(input->LimitPrice) + QStringLiteral(",数量:") + QString::number(input->VolumeTotalOriginal)
            + QStringLiteral(",委托有效性:") + msg);
    if (err != 0) {
        qDebug().noquote() << QStringLiteral("slot_RspOrderInsert ERROR msg: ") + msg;
        log(QStringLiteral("报单请求响应错误：错误代码:%1,错误消息:%2").arg(err).arg(msg), LogLevel::warn);
    }
    release(input, info);
}

void KplSPUserData::slot_RspOrderAction(CMIRUMkplSPInputOrderActionField *action, CMIRUMkplSPRspInfoField *info, int)
{
    // As with the order answer, both records are needed, and those that came are freed.
    if (closing() || !action || !info) {
        release(action, info);
        return;
    }
    const int err = info->ErrorID;
    const QString msg = errorMsg(info);
    const QString sysID = Util::char2QStr(action->OrderSysID);
    // The signal names the order by its system number, the same text slot_RtnOrder uses as the row
    // key.
    emit signal_RspOrderAction(Util::GetSecurityKey(action->SecurityID, action->ExchangeID), err, msg, sysID);
    if (debugOn() || err != 0)
        log(QStringLiteral("撤单请求响应RspOrderAction：[") + sysID + QStringLiteral("] ")
            + Util::char2QStr(action->SecurityID) + QLatin1Char('-')
            + Translate2SecurityName(action->SecurityID, action->ExchangeID) + QStringLiteral(",撤单有效性:") + msg);
    if (err != 0) {
        qDebug().noquote() << QStringLiteral("slot_RspOrderAction ERROR msg: ") + msg;
        log(QStringLiteral("撤单请求响应错误：错误代码:%1,错误消息:%2").arg(err).arg(msg), LogLevel::warn);
    }
    release(action, info);
}

// Turns a refused order input into an order row of its own, so that the refusal shows up in the
// day's orders. The row owns a newly built order record; both copies handed in are freed.
void KplSPUserData::slot_ErrRtnOrderInsert(CMIRUMkplSPInputOrderField *input, CMIRUMkplSPRspInfoField *info, int)
{
    const QString investor = getDefaultInvestorID();
    if (closing() || !input || investor.isEmpty() || investor != Util::char2QStr(input->InvestorID)) {
        release(input, info);
        return;
    }
    // Notes that a live return has come in; rows replayed by a query do not set this.
    bReturnSinceQuery = true;
    // make_shared value-initialises the record, so fields not filled below are zero and the texts
    // are terminated.
    auto order = std::make_shared<CMIRUMkplSPOrderField>();
    CMIRUMkplSPOrderField &o = *order;
    o.ExchangeID = input->ExchangeID;
    // The lengths are those of the target fields, so this relies on the input fields being at
    // least as long. The other text copies below follow the same rule.
    std::memcpy(o.InvestorID, input->InvestorID, sizeof o.InvestorID);
    std::memcpy(o.ShareholderID, input->ShareholderID, sizeof o.ShareholderID);
    std::memcpy(o.SecurityID, input->SecurityID, sizeof o.SecurityID);
    o.Direction = input->Direction;
    o.OffsetFlag = input->OffsetFlag;
    o.HedgeFlag = input->HedgeFlag;
    o.OrderPriceType = input->OrderPriceType;
    o.TimeCondition = input->TimeCondition;
    o.VolumeCondition = input->VolumeCondition;
    o.LimitPrice = input->LimitPrice;
    o.VolumeTotalOriginal = input->VolumeTotalOriginal;
    o.OrderRef = input->OrderRef;
    std::memcpy(o.OrderSysID, input->OrderSysID, sizeof o.OrderSysID);
    std::memcpy(o.SInfo, input->SInfo, sizeof o.SInfo);
    o.IInfo = input->IInfo;
    o.RequestID = input->RequestID;
    // Nothing is copied from the input for these two states; they are fixed here for a refused
    // order.
    o.OrderSubmitStatus = '5';
    o.OrderStatus = '6';
    stampRefusedOrder(o, LanClock::now());
    if (info) {
        // With an error the log shows X in place of the system number.
        debugLine(QLatin1Char('[') + (info->ErrorID != 0 ? QStringLiteral("X") : Util::char2QStr(input->OrderSysID))
                  + QStringLiteral("] ") + Util::char2QStr(input->SecurityID) + QLatin1Char('-')
                  + Translate2SecurityName(input->SecurityID, input->ExchangeID) + QStringLiteral(",委托价格:")
                  + QString::number(input->LimitPrice, 'f', Translate2Digits(input->SecurityID, input->ExchangeID))
                  + QStringLiteral(",委托数量:") + QString::number(input->VolumeTotalOriginal)
                  + QStringLiteral(",方向:") + Util::ParseDirection(eApiType, input->Direction)
                  + QStringLiteral(",错误信息:") + errorMsg(info));
        // Must happen while info still exists. The limit of one less than the field keeps the
        // terminator.
        copyText(o.StatusMsg, info->ErrorMsg, sizeof o.StatusMsg - 1);
    }
    // From here on only o is used, which lives on through the shared pointer.
    release(input, info);
    const QString key = refusedOrderKey(Util::char2QStr(o.OrderSysID), localRejectCounter);
    // Has to be asked before the next line, because operator[] creates the row and the key would
    // then always be found.
    const bool isNew = !mpSOOrder.contains(key);
    SOptionOrderField &row = mpSOOrder[key];
    row.orderRecord = order;
    row.isLocalReject = true;
    // The sequence number is given once, so a repeated refusal with the same key keeps its place.
    if (isNew)
        row.seqNo = ++orderSeqCounter;
    // The day's orders list it at the next tick, as any order return.
    queueOrderKey(key, isNew);
    ++orderEventCount;
}

// Files one order, whether pushed or replayed by a query. Pushed data wins: a replay overwrites a
// filled row only when the row was marked for it.
void KplSPUserData::slot_RtnOrder(CMIRUMkplSPOrderField *record, bool replayed)
{
    if (closing() || !record) {
        release(record);
        return;
    }
    if (!replayed)
        bReturnSinceQuery = true;
    debugLine(QStringLiteral("委托回报RtnOrder：[") + Util::char2QStr(record->OrderSysID) + QStringLiteral("] ")
              + (replayed ? QStringLiteral("QRY ") : QString()) + Util::char2QStr(record->SecurityID)
              + QLatin1Char('-') + Translate2SecurityName(record->SecurityID, record->ExchangeID)
              + QStringLiteral(",委托价格:") + price4(record->LimitPrice) + QStringLiteral(",委托数量:")
              + QString::number(record->VolumeTotalOriginal) + QStringLiteral(",方向:")
              + directionText(record->Direction, record->OffsetFlag, record->HedgeFlag) + QStringLiteral(",状态:")
              + Util::ParseOrderStatus(eApiType, record->OrderStatus) + QStringLiteral(",操作状态:")
              + Util::ParseOrderSubmitStatus(eApiType, record->OrderSubmitStatus));

    // Read now because the record may be freed before the flag is used at the end.
    const bool covered = record->HedgeFlag == '4';
    const QString key = Util::char2QStr(record->OrderSysID);
    // Creates the row if needed. A row can also exist without a record, when slot_RtnTrade filed a
    // trade before its order arrived; it then goes through the else branch and keeps its traded
    // figures.
    SOptionOrderField &row = mpSOOrder[key];
    if (row.orderRecord) {
        // A query replays what the row may already hold from a push.
        if (replayed && !row.isQryRefreshable) {
            // Leaves before the counters below, so a skipped replay is not an order event and asks
            // for no lock re-query.
            release(record);
            return;
        }
        // The permission covers one refresh. The new content is copied into the existing record,
        // so other holders of the shared pointer see it too.
        row.isQryRefreshable = false;
        *row.orderRecord = *record;
        release(record);
        queueOrderKey(key, false);
    } else {
        row.isLocalReject = isRefusedByCounter(*record, kOptionRefusalCodes);
        // The row takes the record over, so this branch must not release it.
        row.orderRecord.reset(record);
        row.isQryRefreshable = false;
        row.seqNo = ++orderSeqCounter;
        // Listed as new even if a trade made the row earlier, since slot_RtnTrade queues only rows
        // that have an order.
        queueOrderKey(key, true);
    }
    ++orderEventCount;
    // A covered order changes what is locked, so the lock has to be asked for again. During
    // initialisation this is left out.
    if (!bIsNeedInitTD && covered)
        ++lockRequeryCount;
}

void KplSPUserData::slot_RspQryOrder(CMIRUMkplSPOrderField *record, CMIRUMkplSPRspInfoField *info, int requestID,
                                     bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    reportError("slot_RspQryOrder", "当日委托查询响应错误：错误代码:", info, LogLevel::warn);
    // Info is finished with here, while the record passes to slot_RtnOrder, which keeps or frees
    // it. It must not be touched after that call.
    release(info);
    if (record) {
        slot_RtnOrder(record, true);
        // Counts the answers received, including those slot_RtnOrder skips because the row is
        // already filled.
        ++orderQueryCount;
        // With the mark at 0 the message comes at 500 orders and moves the mark to 500, the next
        // comes at 1000. Outside initialisation no progress is shown.
        if (bIsNeedInitTD && orderQueryCount == s_orderProgressThreshold + 500) {
            emit signal_LoginStatus(true, QStringLiteral("获取委托:%1条").arg(orderQueryCount), 20000);
            s_orderProgressThreshold += 500;
        }
    }
    if (!last)
        return;
    qDebug() << "RspQryOrder Finished, Order Count:" << orderQueryCount;
    log(QStringLiteral("当日委托记录获取完毕：%1").arg(orderQueryCount));
    // Ready for the next query, which announces its first 500 again.
    s_orderProgressThreshold = 0;
    emit signal_RspQryOrderFinished(requestID);
}

// ---------------------------------------------------------------- trades

void KplSPUserData::slot_RtnTrade(CMIRUMkplSPTradeField *record, bool replayed)
{
    const QString investor = getDefaultInvestorID();
    if (closing() || !record || investor.isEmpty() || investor != Util::char2QStr(record->InvestorID)) {
        release(record);
        return;
    }
    // The contract size behind the amounts. It can be unusable while the contract is unknown,
    // which the checks on m below allow for.
    const int m = vGetVolumeMultiple(Util::GetSecurityKey(record->SecurityID, record->ExchangeID));
    // Tested before the trade is filed, so a price or volume that cannot be summed reaches neither
    // the order row nor the summary. An unusable multiplier counts as 1 for this test only.
    if (!isSummableTrade(record->Price, record->Volume, std::max(1, m))) {
        log(refusedTradeText(Util::char2QStr(record->TradeID), Util::char2QStr(record->OrderSysID), record->Price,
                             record->Volume),
            LogLevel::warn);
        release(record);
        return;
    }
    if (!replayed)
        bReturnSinceQuery = true;
    debugLine(QStringLiteral("成交推送RtnTrade：[") + Util::char2QStr(record->OrderSysID) + QStringLiteral("] ")
              + (replayed ? QStringLiteral("QRY ") : QString()) + Util::char2QStr(record->SecurityID)
              + QLatin1Char('-') + Translate2SecurityName(record->SecurityID, record->ExchangeID)
              + QStringLiteral(",成交价格:") + price4(record->Price) + QStringLiteral(",成交数量:")
              + QString::number(record->Volume) + QStringLiteral(",方向:")
              + directionText(record->Direction, record->OffsetFlag, record->HedgeFlag) + QStringLiteral(",成交时间:")
              + Util::char2QStr(record->TradeTime));

    // Trade number and order number together identify a trade.
    const QString key = Util::GetTradeKey(record->TradeID, record->OrderSysID);
    // A query replays trades that were already pushed. Stopping here, ahead of the sums, keeps
    // their volume from being added twice.
    if (mpSOTrade.contains(key)) {
        qDebug() << "检测到重复的成交记录!!!";
        release(record);
        return;
    }
    // The shared pointer owns the record from this line on, so no path below may release it.
    std::shared_ptr<CMIRUMkplSPTradeField> trade(record);
    mpSOTrade.insert(key, trade);

    const QString orderKey = Util::char2QStr(trade->OrderSysID);
    SOptionOrderField &row = mpSOOrder[orderKey];
    row.tradeVolume += trade->Volume;
    row.tradeAmount += settledAmount(trade->Price, trade->Volume, m);
    // The average is a price per unit, so the multiplier is divided out again: an amount of 26000
    // over 40 contracts of 10000 units gives 0.065. Without a valid multiplier the old average
    // stays.
    if (row.tradeVolume != 0 && m > 0)
        row.avgTradePrice = row.tradeAmount / row.tradeVolume / m;
    // The order's traded figures changed; a row made here waits for its order.
    if (row.orderRecord)
        queueOrderKey(orderKey, false);
    // Collected for the next refresh tick, like the order keys.
    newTradeKeys.append(key);

    addToTradeSummary(*trade, m);
    ++orderEventCount;
    ++tradeEventCount;
}

void KplSPUserData::queueOrderKey(const QString &key, bool isNew)
{
    // A key goes into one list per tick. An order that is new and then changes stays in the new
    // list; only keys are queued, so its row is read in its latest state. Whoever empties the
    // lists has to empty this set too, or the key would never be queued again.
    if (queuedOrderKeys.contains(key))
        return;
    queuedOrderKeys.insert(key);
    (isNew ? newOrderKeys : modifiedOrderKeys).append(key);
}

// Adds one trade to the sums of its contract, exchange and shareholder. It does not detect
// repeats, so callers must pass each trade once.
void KplSPUserData::addToTradeSummary(const CMIRUMkplSPTradeField &trade, int multiplier)
{
    const QString key = Util::GetTradeSummaryKey(trade.SecurityID, trade.ExchangeID, trade.ShareholderID);
    auto it = mpSOTradeSummary.find(key);
    if (it == mpSOTradeSummary.end()) {
        SOptionTradeSummaryField row;
        copyText(row.SecurityID, trade.SecurityID, 30);
        row.ExchangeID = trade.ExchangeID;
        copyText(row.InvestorID, trade.InvestorID, 12);
        copyText(row.ShareholderID, trade.ShareholderID, 10);
        it = mpSOTradeSummary.insert(key, row);
    }
    SOptionTradeSummaryField &s = it.value();
    const double amount = settledAmount(trade.Price, trade.Volume, multiplier);
    // Buys and sells are summed apart, whatever the offset flag, so opening and closing trades
    // share a sum. A trade with another direction still gets its row but adds nothing.
    if (trade.Direction == '0') {
        s.BuyVolume += trade.Volume;
        s.BuyAmount += amount;
        if (s.BuyVolume != 0 && multiplier > 0)
            s.BuyAvgPrice = s.BuyAmount / s.BuyVolume / multiplier;
    } else if (trade.Direction == '1') {
        s.SellVolume += trade.Volume;
        s.SellAmount += amount;
        if (s.SellVolume != 0 && multiplier > 0)
            s.SellAvgPrice = s.SellAmount / s.SellVolume / multiplier;
    }
}

// Starts from empty sums and uses the multipliers known now, so a trade that arrived before its
// contract is counted with the right size afterwards.
void KplSPUserData::rebuildTradeSummary()
{
    mpSOTradeSummary.clear();
    for (const auto &trade : qAsConst(mpSOTrade)) {
        if (trade)
            addToTradeSummary(*trade, vGetVolumeMultiple(Util::GetSecurityKey(trade->SecurityID, trade->ExchangeID)));
    }
}

void KplSPUserData::slot_RspQryTrade(CMIRUMkplSPTradeField *record, CMIRUMkplSPRspInfoField *info, int requestID,
                                     bool last)
{
    if (closing()) {
        release(record, info);
        return;
    }
    reportError("slot_RspQryTrade", "当日成交查询响应错误：错误代码:", info, LogLevel::warn);
    release(info);
    if (record) {
        // Hands the record over; slot_RtnTrade files or frees it, and a trade already filed is
        // dropped there.
        slot_RtnTrade(record, true);
        // Counts answers, not filed trades, so the total can exceed the number of trades in the
        // map.
        ++tradeQueryCount;
        // The same steps of 500 as for orders, with a mark of its own.
        if (bIsNeedInitTD && tradeQueryCount == s_tradeProgressThreshold + 500) {
            emit signal_LoginStatus(true, QStringLiteral("获取成交%1条").arg(tradeQueryCount), 20000);
            s_tradeProgressThreshold += 500;
        }
    }
    if (!last)
        return;
    qDebug() << "RspQryTrade Finished, Trade Count:" << tradeQueryCount;
    log(QStringLiteral("当日成交记录获取完毕：%1").arg(tradeQueryCount));
    s_tradeProgressThreshold = 0;
    emit signal_RspQryTradeFinished(requestID);
    // Comes last, after the listeners of the finished signal have been told.
    noteTradesQueried();
}

} // namespace LOZ_SC_Space
