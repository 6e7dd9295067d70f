// The account store's requests to the trader and level-1 wrappers: the
// refusals that hold for every account kind (-999 closing, -998 no wrapper,
// -997 refused here), the account's defaults, and the trader re-login.

#include "account/UserData.h"

#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// The answer is fetched from the window manager for each request instead of being stored, so a
// switch to or from monitor-only mode applies from the next request on.
bool monitorOnly()
{
    return WindowManager::instance()->JudgeIsDisableTrade();
}

} // namespace

// Zero means go on; the refusal codes are nonzero, which is what lets callers write "if (int r =
// ...) return r". Closing is tested first, so an account that is closing and has no wrapper
// reports -999, not -998. After a zero the caller may dereference pTDApi without its own null
// test.
int UserData::PreJudgeMiruTdApi()
{
    if (closing())
        return -999;
    return pTDApi ? 0 : -998;
}

// The same gate for the level-1 wrapper. A missing trader wrapper does not matter here, so quotes
// can be requested while pTDApi is null.
int UserData::PreJudgeMiruXmdApi()
{
    if (closing())
        return -999;
    return pXMdApi ? 0 : -998;
}

// Guards the queries that are sent once per trading day. An empty day on either side counts as not
// yet queried, so the query goes out rather than being blocked before the trading day is known.
// Both sides are trimmed, so a recorded day with a trailing space still matches.
bool UserData::alreadyQueriedToday(const QString &recordedDay)
{
    const QString today = vGetTradingDay().trimmed();
    const QString recorded = recordedDay.trimmed();
    return !today.isEmpty() && !recorded.isEmpty() && today == recorded;
}

// ---------------------------------------------------------------- connection and login

int UserData::reqGetConnectionInfo()
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqGetConnectionInfo();
}

int UserData::reqTDUserLogin(QString userID, QString password)
{
    // The wrapper refuses by itself while the application closes.
    if (!pTDApi)
        return -998;
    return pTDApi->reqUserLogin(userID, password, vGetTerminalInfo());
}

void UserData::reqTDUserLogout()
{
    // Set before the wrapper is tested, so the flag is raised even when there is no trader object
    // to log out.
    bIsNeedInitTD = true;
    Util::Delayms(50);
    // Tested after the delay, so the decision rests on the pointer as it stands when the logout is
    // sent.
    if (pTDApi)
        pTDApi->reqUserLogout(strLoginUserID);
}

int UserData::reqMDUserLogin(QString user, QString password)
{
    if (!pXMdApi)
        return -998;
    return pXMdApi->reqUserLogin(user, password);
}

void UserData::reqMDUserLogout()
{
    Util::Delayms(50);
    if (pXMdApi)
        pXMdApi->reqUserLogout(strLoginUserID);
}

namespace {
// The reason a reconnect the user asked for gives its dropped connection.
constexpr int kUserReconnectReason = 0;
} // namespace

// The logout must come first: it goes through pTDApi, which the front-state handler may replace.
// Without a wrapper there is no connection to drop, and what remains is the bIsNeedInitTD flag set
// by the logout.
void UserData::reconnectTradingFront()
{
    reqTDUserLogout();
    // A logged-out session stays connected: drop it, and the kind re-creates
    // its trader object, which connects and logs in again.
    if (pTDApi)
        vTDFrontState(false, kUserReconnectReason);
}

void UserData::reconnectMarketDataFront()
{
    reqMDUserLogout();
    if (pXMdApi)
        vMDFrontState(false, kUserReconnectReason);
}

// Empty defaults for the front-state handlers. With these bodies a reconnect ends at the logout;
// dropping and re-creating the wrapper is up to the account kind's own handler.
void UserData::vTDFrontState(bool, int) {}
void UserData::vMDFrontState(bool, int) {}

int UserData::ReqInquiryMarketDataMirror(QString securityID, char exchange)
{
    if (int r = PreJudgeMiruXmdApi())
        return r;
    return pXMdApi->reqInquiryMarketDataMirror(securityID, exchange);
}

namespace {

// The trader re-login delays, one per account kind; GUI thread only.
int tdReLoginDelay[4] = {0, 0, 0, 0};

// Hands out a reference so that applyTDReLoginRule can change the slot in place. The range test
// keeps other types from indexing outside the array; they share slot 0. The enum values from
// ApiType_Stock to ApiType_SOption must stay within 0 to 3, the size of the table.
int &tdDelayOf(ApiType type)
{
    return tdReLoginDelay[(type >= ApiType_Stock && type <= ApiType_SOption) ? int(type) : 0];
}

} // namespace

// This is the delay in milliseconds that the next retry will use, not the one last used: after the
// first retry has been scheduled with 0 it already returns 1000.
int UserData::getTDReLoginDelay(ApiType type)
{
    return tdDelayOf(type);
}

// Decides after each login answer whether to try again. Retryable failures in a row start the
// timer with 0, 1000, 2000 ms and so on; the 31st and later ones use 30000 ms. The slot is shared
// by all accounts of the same kind, so a success or another error on one of them resets the wait
// for the others too.
void UserData::applyTDReLoginRule(bool success, int errorID)
{
    int &delay = tdDelayOf(eApiType);
    // Any pending retry is cancelled before the answer is judged, so a login that has succeeded is
    // not followed by a leftover attempt.
    if (timerReLoginTD)
        timerReLoginTD->stop();
    if (success) {
        delay = 0;
        return;
    }
    const int retryCode = eApiType == ApiType_Stock ? 256 : 61568;
    // A retry needs both an earlier login, as bIsTDLoginOnce records it, and the one error code of
    // this account kind.
    if (bIsTDLoginOnce && errorID == retryCode) {
        if (timerReLoginTD)
            timerReLoginTD->start(delay);
        // Raised after the timer has been started, so the new value counts for the next failure.
        delay = qMin(delay + 1000, 30000);
    } else {
        // Other failures schedule nothing, and a later retryable one begins again at 0.
        delay = 0;
    }
}

// Adds 300 ms to the delay the timer has already waited. Passing this as the context object makes
// Qt drop the call if the account is destroyed in the meantime.
void UserData::slot_timeoutReLoginTD()
{
    WindowManager::instance()->LogOutput(LogType_General, QStringLiteral("玄枢TD登录失败后重新请求登录"),
                                         LogLevel::info);
    // The stored credentials are read when the deferred login runs.
    QTimer::singleShot(300, this, [this] { reqTDUserLogin(strLoginUserID, strLoginPW); });
}

// ---------------------------------------------------------------- queries

#define LAN_QUERY_BOTH(function, call)                                                                        \
    int UserData::function()                                                                                   \
    {                                                                                                          \
        int requestID = -1;                                                                                    \
        return function(requestID);                                                                            \
    }                                                                                                          \
    int UserData::function(int &requestID)                                                                     \
    {                                                                                                          \
        if (int r = PreJudgeMiruTdApi())                                                                       \
            return r;                                                                                          \
        return call;                                                                                           \
    }

// Each use defines two overloads: one for callers that don't need the request id, which passes a
// throwaway -1, and one that hands the id back by reference. The call argument is pasted behind
// the check, so pTDApi is dereferenced and the default investor read only once the request is
// allowed. The name requestID in it refers to the macro's own parameter and must not be changed on
// one side alone.
LAN_QUERY_BOTH(reqQryShareholder, pTDApi->reqQryShareholder(QString(), requestID))
LAN_QUERY_BOTH(reqQryImcParams, pTDApi->reqQryImcParams(requestID))
LAN_QUERY_BOTH(reqQryImcExchangeRate, pTDApi->reqQryImcExchangeRate(requestID))
LAN_QUERY_BOTH(reqQryTradingFee, pTDApi->reqQryTradingFee(requestID))
LAN_QUERY_BOTH(reqQryRationalInfo, pTDApi->reqQryRationalInfo(requestID))
LAN_QUERY_BOTH(reqQryIPOInfo, pTDApi->reqQryIPOInfo(requestID))
LAN_QUERY_BOTH(reqQryIPOQuota, pTDApi->reqQryIPOQuota(requestID))
LAN_QUERY_BOTH(reqQryHKPriceTickInfo, pTDApi->reqQryHKPriceTickInfo(requestID))
LAN_QUERY_BOTH(reqInquiryJZFund, pTDApi->reqInquiryJZFund(requestID))
LAN_QUERY_BOTH(reqQryBondConversionInfo, pTDApi->reqQryBondConversionInfo(requestID))
LAN_QUERY_BOTH(reqQryBondPutbackInfo, pTDApi->reqQryBondPutbackInfo(requestID))
LAN_QUERY_BOTH(reqQryInvestorTradingFee, pTDApi->reqQryInvestorTradingFee(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryCondOrder, pTDApi->reqQryCondOrder(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryOrder, pTDApi->reqQryOrder(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryTrade, pTDApi->reqQryTrade(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqInquiryInvestorRealTimeCreditInfo, pTDApi->reqInquiryInvestorRealTimeCreditInfo(requestID))
LAN_QUERY_BOTH(reqQryCreditInvestor, pTDApi->reqQryCreditInvestor(requestID))
LAN_QUERY_BOTH(reqQryCreditPositionQuota, pTDApi->reqQryCreditPositionQuota(requestID))
LAN_QUERY_BOTH(reqQryDebtExtend, pTDApi->reqQryDebtExtend(requestID))
LAN_QUERY_BOTH(reqQryInvestorCreditInfo, pTDApi->reqQryInvestorCreditInfo(requestID))
LAN_QUERY_BOTH(reqQryInvestorCreditInterestRate, pTDApi->reqQryInvestorCreditInterestRate(requestID))
LAN_QUERY_BOTH(reqQryTenderInfo, pTDApi->reqQryTenderInfo(requestID))
LAN_QUERY_BOTH(reqQryCombExercise, pTDApi->reqQryCombExercise(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryCombOrder, pTDApi->reqQryCombOrder(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryCombPosDetail, pTDApi->reqQryCombPosDetail(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryCombPosition, pTDApi->reqQryCombPosition(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryExercise, pTDApi->reqQryExercise(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryLock, pTDApi->reqQryLock(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryLockPosition, pTDApi->reqQryLockPosition(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqInquiryCoverStock, pTDApi->reqInquiryCoverStock(getDefaultInvestorID(), requestID))
LAN_QUERY_BOTH(reqQryPrematurityRepoOrder, pTDApi->reqQryPrematurityRepoOrder(getDefaultInvestorID(), requestID))

#undef LAN_QUERY_BOTH

int UserData::reqQryTradingAccount()
{
    int requestID = -1;
    return reqQryTradingAccount(requestID);
}

// Unlike the macro queries that pass the default investor on as it is, this one refuses with -997
// while no investor is selected.
int UserData::reqQryTradingAccount(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const QString investor = getDefaultInvestorID();
    if (investor.isEmpty())
        return -997;
    const int r = pTDApi->reqQryTradingAccount(investor, requestID);
    // Counts requests the wrapper accepted; a refused one gets no answer to balance the count, so
    // it must not be added.
    if (r == 0)
        ++nQryTradingAccountInFlight;
    return r;
}

int UserData::reqQryPosition()
{
    int requestID = -1;
    return reqQryPosition(requestID);
}

// Written out instead of using the macro because an accepted request also raises the in-flight
// count. The investor id is passed on without a check for empty.
int UserData::reqQryPosition(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const int r = pTDApi->reqQryPosition(getDefaultInvestorID(), requestID);
    if (r == 0)
        ++nQryPositionInFlight;
    return r;
}

int UserData::reqQryIPONumber()
{
    int requestID = -1;
    return reqQryIPONumber(requestID);
}

// The recorded day is read here but not set, so sending the query does not block a repeat by
// itself; that starts once strIPONumberQryDay holds the current trading day. The match and ETF
// file queries follow the same rule, each with its own day.
int UserData::reqQryIPONumber(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (alreadyQueriedToday(strIPONumberQryDay))
        return -997;
    return pTDApi->reqQryIPONumber(requestID);
}

int UserData::reqQryIPOMatch()
{
    int requestID = -1;
    return reqQryIPOMatch(requestID);
}

int UserData::reqQryIPOMatch(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (alreadyQueriedToday(strIPOMatchQryDay))
        return -997;
    return pTDApi->reqQryIPOMatch(requestID);
}

int UserData::reqQryETFFile()
{
    int requestID = -1;
    return reqQryETFFile(requestID);
}

int UserData::reqQryETFFile(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (alreadyQueriedToday(strETFFileQryDay))
        return -997;
    return pTDApi->reqQryETFFile(requestID);
}

int UserData::reqQrySecurity(char exchange, char kind)
{
    int requestID = -1;
    return reqQrySecurity(exchange, kind, requestID);
}

int UserData::reqQrySecurity(char exchange, char kind, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqQrySecurity(exchange, kind, requestID);
}

int UserData::reqInquiryBankAccountFund(QString text)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqInquiryBankAccountFund(text);
}

int UserData::reqTransferFund(char direction, double amount, QString text1, QString text2, QString text3,
                              QString text4)
{
    int requestID = -1;
    return reqTransferFund(direction, amount, text1, text2, text3, text4, requestID);
}

// Moving money counts as trading, so monitor-only mode refuses it with -997. That test comes after
// the wrapper check, so -999 and -998 take precedence, as they do for orders and cancels.
int UserData::reqTransferFund(char direction, double amount, QString text1, QString text2, QString text3,
                              QString text4, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqTransferFund(direction, amount, text1, text2, text3, text4, requestID);
}

int UserData::reqInquiryMaxOrderVolume(void *inquiry, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqInquiryMaxOrderVolume(inquiry, requestID);
}

int UserData::reqQryPeripheryPositionTransferDetail(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqQryPeripheryPositionTransferDetail(requestID);
}

int UserData::reqQryFundTransferDetail(char kind)
{
    int requestID = -1;
    return reqQryFundTransferDetail(requestID, kind);
}

int UserData::reqQryFundTransferDetail(int &requestID, char)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqQryFundTransferDetail(requestID);
}

int UserData::reqUserPasswordUpdate(QString oldPassword, QString newPassword, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const int r = pTDApi->reqUserPasswordUpdate(strLoginUserID, oldPassword, newPassword, requestID);
    // The new password is only parked until the answer arrives. strLoginPW must stay as it is for
    // now, since the automatic re-login reads it and the server may still reject the change.
    if (r == 0) {
        strNewPW = newPassword;
        nPasswordUpdateReqID = requestID;
    }
    return r;
}

// Completes reqUserPasswordUpdate when its answer comes. A negative nPasswordUpdateReqID means no
// change is pending, and answers with another id are ignored. With id 7 pending, an answer 7 with
// error 0 adopts the new password, while 7 with any other error keeps the old one; both end the
// pending state.
void UserData::adoptPasswordUpdate(int errorID, int requestID)
{
    if (nPasswordUpdateReqID < 0 || requestID != nPasswordUpdateReqID)
        return;
    if (errorID == 0)
        strLoginPW = strNewPW;
    // QString copies on write, so the fill detaches strNewPW from strLoginPW and the password just
    // adopted stays intact.
    strNewPW.fill(QChar(0));
    strNewPW.clear();
    nPasswordUpdateReqID = -1;
}

// ---------------------------------------------------------------- orders and cancels (any thread)

namespace {
// The hook of the reqOrderInsert in progress on this thread.
thread_local const std::function<void(int)> *tlsBeforeSend = nullptr;
} // namespace

// Passes the hook to orderRefDrawn through a thread-local pointer, since the plain overload has no
// parameter for it. The pointer refers to the caller's function object and is valid only during
// this call. Being per thread, it keeps orders sent at the same time on different threads from
// seeing each other's hooks.
int UserData::reqOrderInsert(void *order, int &requestID, const std::function<void(int orderRef)> &beforeSend)
{
    const std::function<void(int)> *outer = tlsBeforeSend;
    tlsBeforeSend = beforeSend ? &beforeSend : nullptr;
    const int r = reqOrderInsert(order, requestID);
    // Puts back the hook of an enclosing insert on this thread, so an order placed from inside
    // another one does not lose the outer hook. It also clears a hook that was not used because
    // the order was refused early.
    tlsBeforeSend = outer;
    return r;
}

// Runs the caller's hook with the order reference. It has to be called on the thread that is
// inside reqOrderInsert; elsewhere, or when no hook was given, the pointer is null and nothing
// happens.
void UserData::orderRefDrawn(int orderRef)
{
    if (const std::function<void(int)> *hook = tlsBeforeSend) {
        // Cleared before the hook runs, so an order the hook itself places through the plain
        // overload does not trigger it again.
        tlsBeforeSend = nullptr;   // one order, one call
        (*hook)(orderRef);
    }
}

// The path shared by both insert forms. vOrderInsertOK runs after the wrapper has returned 0, so
// it sees the final requestID, and it is not told of refused orders.
int UserData::reqOrderInsert(void *order, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    const int r = pTDApi->reqOrderInsert(order, requestID);
    if (r == 0)
        vOrderInsertOK(order, requestID);
    return r;
}

// Cancels are held back in monitor-only mode just like new orders. The order is handed on as an
// untyped pointer, so its type has to be the one this account's wrapper expects.
int UserData::reqOrderActionByOrderField(void *order, int &requestID, bool flag)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqOrderActionByOrderField(order, requestID, flag);
}

int UserData::reqOrderActionByOrderField(void *order, bool flag)
{
    int requestID = -1;
    return reqOrderActionByOrderField(order, requestID, flag);
}

int UserData::reqOrderActionByOrderSysID(QString orderSysID, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqOrderActionByOrderSysID(orderSysID, requestID);
}

int UserData::reqOrderAction(void *cancel, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqOrderAction(cancel, requestID);
}

// ---------------------------------------------------------------- base requests of one kind

int UserData::reqCancelCreditTransferByField(void *transfer, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqCancelCreditTransferByField(transfer, requestID);
}

int UserData::reqCreditTransfer(QString securityID, char exchange, char direction, int volume, QString text,
                                int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    if (monitorOnly())
        return -997;
    return pTDApi->reqCreditTransfer(securityID, exchange, direction, volume, text, requestID);
}

int UserData::reqQryCreditTransfer(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqQryCreditTransfer(requestID);
}

int UserData::reqQryCreditDebt()
{
    int requestID = -1;
    return reqQryCreditDebt(requestID);
}

int UserData::reqQryCreditDebt(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const int r = pTDApi->reqQryCreditDebt(requestID);
    // The need is cleared only when the query was accepted; after a refusal it stands, and the
    // debt can be asked for again.
    if (r == 0)
        nNeedQryCreditDebt = 0;
    return r;
}

int UserData::reqQryBrokerCreditSecurity()
{
    int requestID = -1;
    return reqQryBrokerCreditSecurity(requestID);
}

int UserData::reqQryBrokerCreditSecurity(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const int r = pTDApi->reqQryBrokerCreditSecurity(requestID);
    // The old entries go only once the query is accepted, so a refusal leaves the previous list
    // usable. The map owns its objects through raw pointers: qDeleteAll must run before clear,
    // which would drop the pointers without freeing them.
    if (r == 0) {
        // The answers refill the map and the three sets.
        qDeleteAll(mpCreditBrokerSecurity);
        mpCreditBrokerSecurity.clear();
        stCBSCollateral.clear();
        stCBSCreditBuy.clear();
        stCBSCreditSell.clear();
    }
    return r;
}

int UserData::reqQryETFBasket(QString etfID, char exchange, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    return pTDApi->reqQryETFBasket(etfID, exchange, requestID);
}

// Resolves the key before the other form runs its checks, so an unknown security gives -997 even
// when the account is closing or has no wrapper.
int UserData::reqInquiryStockPosition(QString securityKey, int &requestID)
{
    MySecurityInfo info;
    if (!vGetMySecurityInfo(securityKey, info))
        return -997;
    return reqInquiryStockPosition(info.securityID, info.exchangeID, info.marketCode, requestID);
}

int UserData::reqInquiryStockPosition(QString securityID, char exchange, char market, int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    const int r = pTDApi->reqInquiryStockPosition(securityID, exchange, market, requestID);
    // Remembers what was asked under the request id, so that answers can be matched to it. The
    // entry starts with an empty last member and is made only for accepted requests.
    if (r == 0)
        stockInquiries.insert(requestID, {securityID.trimmed(), exchange, {}});
    return r;
}

int UserData::reqInquiryStockPositionAll()
{
    int requestID = -1;
    return reqInquiryStockPositionAll(requestID);
}

// The three requests are independent: each is sent whatever the one before returned, and each
// accepted one is entered in stockInquiries under the id it was given. The empty security id
// stands for no particular security.
int UserData::reqInquiryStockPositionAll(int &requestID)
{
    if (int r = PreJudgeMiruTdApi())
        return r;
    // Shenzhen, Shanghai, Beijing; the third's id and result are the answer.
    reqInquiryStockPosition(QString(), '2', '2', requestID);
    reqInquiryStockPosition(QString(), '1', '1', requestID);
    return reqInquiryStockPosition(QString(), '4', 'a', requestID);
}

} // namespace LOZ_SC_Space
