/*
 * Sends the requests of a credit account to the trader library and owns the library object
 * together with its callback handler. init builds an object and publishes its pointer once it is
 * started; release swaps it out again. A typical request checks for shutdown, fills a zeroed
 * record and goes through send or sendIfApi, which hold the trader lock while they draw a request
 * number and call the library. Orders and cancels take that lock themselves, because they draw
 * references under it too. The result is the library's code, or -999 when nothing was sent.
 */
#include "account/credit/KplCreditUserTDApi.h"

#include "account/FieldText.h"
#include "account/UserData.h"
#include "account/credit/CreditFields.h"
#include "account/credit/CreditRecords.h"
#include "account/credit/KplCreditUserTDSpi.h"
#include "common/LanClock.h"
#include "common/Util.h"

#include "MiruCreditTraderApi.h"

#include <QDebug>

#include <cstring>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

// The stored trading account when it names a fund account.
const CMIRUMkplTradingAccountField *validTradingAccount(UserData *owner)
{
    // The owner hands out an untyped pointer, so it has to point to the credit library's account
    // record.
    const auto *ta = static_cast<const CMIRUMkplTradingAccountField *>(owner->vGetTradingAccount());
    // An empty AccountID counts as no account. The result points into the owner's data and is not
    // a copy; callers turn null into -999 without sending.
    return ta && ta->AccountID[0] ? ta : nullptr;
}

// The fund account a request is about, from the stored trading account.
template <class Record>
void fillFundAccount(Record &req, const CMIRUMkplTradingAccountField &ta)
{
    credit::copyField(req.DepartmentID, ta.DepartmentID, 10);
    credit::copyField(req.AccountID, ta.AccountID, 20);
    req.CurrencyID = ta.CurrencyID;
}

// Overwrites a secret that went into a request record.
template <size_t N>
void wipe(char (&field)[N])
{
    // The record is not read again after the wipe, so a compiler could drop ordinary writes as
    // useless. Volatile forces them to happen.
    volatile char *p = field;
    for (size_t i = 0; i < N; ++i)
        p[i] = 0;
}

QString price(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

} // namespace

KplCreditUserTDApi::KplCreditUserTDApi(UserData *owner) : UserTDApi(owner)
{
    // The handler has to exist before init, which registers it with each new library object.
    createSpi();
}

KplCreditUserTDApi::~KplCreditUserTDApi()
{
    // The order matters: release joins the library's thread, so no callback can be running in a
    // handler when the handlers are deleted below.
    release();
    delete pCreditTraderSpi;
    pCreditTraderSpi = nullptr;
    // Replaced handlers were kept until now and are freed together.
    qDeleteAll(retiredSpis);
}

// ---------------------------------------------------------------- library object

void KplCreditUserTDApi::init(bool resume)
{
    // The old object goes first, so two never run side by side. If a later step fails, no object
    // is left and requests return -999 until init succeeds.
    release();

    WindowManager *wm = WindowManager::instance();
    const QString name = QStringLiteral("%1_%2").arg(pOwner->getLoginUserID(), pOwner->getTDNodeID());
    const std::string flow = wm->getFlowDirectory(ApiType_Credit, name);
    if (flow.empty()) {
        credit::logWarn(QStringLiteral("两融TD流文件目录无效，无法创建交易接口：%1").arg(name));
        return;
    }
    Api *api = Api::CreateMkplTraderApi(flow.c_str(), true, '0', "");
    if (!api)
        return;
    const QString version = QString::fromLatin1(Api::GetApiVersion());
    qDebug().noquote() << "Credit TradeAPI Version: " << version;
    credit::logInfo(QStringLiteral("两融TD接口版本:") + version);

    // Registered before Init, so the handler is in place for the first callback.
    api->RegisterSpi(pCreditTraderSpi);
    // The buffer is zeroed and at most 199 characters are asked for, which leaves room for the
    // closing zero.
    char front[200] = {};
    setFieldText(front, pOwner->getTDAddress(), 199);
    api->RegisterFront(front);
    // Both flow modes are set before Init. resume affects the private flow alone; the public flow
    // gets the same mode in either case.
    api->SetPrivateFlowMode(resume ? 1 : 2);
    api->SetPublicFlowMode(1);
    api->Init();
    // Published only now: until here no other thread can reach the new object.
    setCreditTraderApi(api);
    // Reached on success only: the early returns above leave the owner's mark for a changed
    // address as it was.
    pOwner->setIsChangeTDAddress(false);
}

// Replaces the callback handler and moves a running library object over to the new one.
QObject *KplCreditUserTDApi::createSpi()
{
    // The old handler is not deleted here, because the library's thread may still be inside one of
    // its callbacks. The destructor frees it after that thread has ended.
    if (pCreditTraderSpi)
        retiredSpis.push_back(pCreditTraderSpi);
    pCreditTraderSpi = new KplCreditUserTDSpi();
    {
        // The lock keeps the object from being swapped out between the null test and the call.
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        if (pCreditTraderApi)
            pCreditTraderApi->RegisterSpi(pCreditTraderSpi);
    }
    return pCreditTraderSpi;
}

void KplCreditUserTDApi::release()
{
    // Swapped out under the lock, so no order is inside the old object when
    // it is released; the release joins the library's thread.
    if (Api *old = setCreditTraderApi(nullptr))
        old->Release();
}

// Nothing to do here, since init sets both flow modes itself before it starts the object.
void KplCreditUserTDApi::setFlowMode() {}

// Common path for requests whose number the caller needs to match the answer. The callable runs
// before send returns, so lambdas may capture the caller's local record by reference.
int KplCreditUserTDApi::send(int &requestID, const char *failText, const std::function<int(Api *, int)> &call)
{
    int result = -999;
    {
        // One lock covers drawing the number and the call, so numbers reach the library in the
        // order they were drawn and the object cannot be released midway. The caller gets a number
        // even if no library object exists.
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        requestID = pOwner->GetNextReqID();
        if (pCreditTraderApi)
            result = call(pCreditTraderApi, requestID);
    }
    // Callers that write their own result line pass null as the text, which avoids two messages
    // for one failure.
    if (result < 0 && failText)
        credit::logInfo(QString::fromUtf8(failText));
    return result;
}

// For requests whose number nobody needs, such as login and logout. Unlike send it draws no number
// when there is no library object.
int KplCreditUserTDApi::sendIfApi(const std::function<int(Api *, int)> &call)
{
    std::lock_guard<std::recursive_mutex> lock(traderLock());
    if (!pCreditTraderApi)
        return -999;
    return call(pCreditTraderApi, pOwner->GetNextReqID());
}

// ---------------------------------------------------------------- login

int KplCreditUserTDApi::reqUserLogin(QString userID, QString password, QString terminalInfo)
{
    if (credit::closing())
        return -999;
    WindowManager *wm = WindowManager::instance();
    CMIRUMkplReqUserLoginField req{};
    // The same shortened name goes into the request and into the log line, so both show at most 20
    // characters.
    const QString user = userID.left(20);
    setFieldText(req.LogInAccount, user);
    setFieldText(req.Password, password, 40);
    setFieldText(req.UserProductInfo, wm->getProductInfo());
    setFieldText(req.TerminalInfo, terminalInfo);
    setFieldText(req.DynamicPassword, wm->GetDecodedDP());
    req.LogInAccountType = '0';
    req.AuthMode = '0';
    const int r = sendIfApi([&](Api *api, int id) { return api->ReqUserLogin(&req, id); });
    // Wiped as soon as the call returns, whether it succeeded or not. The log line below is built
    // without either password.
    wipe(req.Password);
    wipe(req.DynamicPassword);

    credit::logInfo(QStringLiteral("%1%2, %3, TerminalInfo: %4, NodeID:%5, ret:%6")
                        .arg(QStringLiteral("请求TD账号登录:"), user, wm->getProductInfo(), terminalInfo,
                             pOwner->getTDNodeID(), QString::number(r)));
    if (r < 0)
        credit::logInfo(QStringLiteral("TD登录请求发送失败!"));
    return r;
}

int KplCreditUserTDApi::reqUserLogout(QString userID)
{
    if (credit::closing())
        return -999;
    CMIRUMkplUserLogoutField req{};
    setFieldText(req.LogInAccount, userID);
    const int r = sendIfApi([&](Api *api, int id) { return api->ReqUserLogout(&req, id); });
    credit::logInfo(QStringLiteral("请求TD账号登出。ret:%1").arg(r));
    if (r < 0)
        credit::logInfo(QStringLiteral("TD登出请求发送失败!"));
    return r;
}

int KplCreditUserTDApi::reqGetConnectionInfo()
{
    if (credit::closing())
        return -999;
    const int r = sendIfApi([](Api *api, int id) { return api->ReqGetConnectionInfo(id); });
    credit::logInfo(QStringLiteral("请求获取连接信息。ret:%1").arg(r));
    if (r < 0)
        credit::logInfo(QStringLiteral("TD请求获取连接信息失败!"));
    return r;
}

int KplCreditUserTDApi::reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword,
                                              int &requestID)
{
    if (credit::closing())
        return -999;
    CMIRUMkplUserPasswordUpdateField req{};
    setFieldText(req.LogInAccount, userID, 15);
    setFieldText(req.OldPassword, oldPassword, 40);
    setFieldText(req.NewPassword, newPassword, 40);
    // No failure text is passed, because the outcome is logged below, and then only with debug
    // logging on.
    const int r = send(requestID, nullptr, [&](Api *api, int id) { return api->ReqUserPasswordUpdate(&req, id); });
    // Both passwords are cleared from the record before anything is logged.
    wipe(req.OldPassword);
    wipe(req.NewPassword);
    if (credit::debugLogOn())
        credit::logInfo(r == 0 ? QStringLiteral("[两融密码修改请求发送成功] ")
                               : QStringLiteral("[两融密码修改请求发送失败(%1)] ").arg(r));
    return r;
}

// ---------------------------------------------------------------- queries

int KplCreditUserTDApi::reqQryShareholder(QString, int &requestID)
{
    if (credit::closing())
        return -999;
    // The investor argument is ignored and the query goes out with an empty record.
    CMIRUMkplQryShareholderAccountField req{};
    const int r = send(requestID, "查询股东请求发送失败!",
                       [&](Api *api, int id) { return api->ReqQryShareholderAccount(&req, id); });
    credit::logInfo(QStringLiteral("请求查询股东号。ret:%1").arg(r));
    return r;
}

int KplCreditUserTDApi::reqQryTradingAccount(QString investorID, int &requestID)
{
    if (credit::closing())
        return -999;
    CMIRUMkplQryTradingAccountField req{};
    setFieldText(req.InvestorID, investorID);
    const int r = send(requestID, "查询资金请求发送失败!",
                       [&](Api *api, int id) { return api->ReqQryTradingAccount(&req, id); });
    // The refresh tick repeats this query all day, so its result is logged only during
    // initialisation or with debug logging on.
    if (pOwner->getIsNeedInitTD() || credit::debugLogOn())
        credit::logInfo(QStringLiteral("请求查询资金账号。ret:%1").arg(r));
    return r;
}

// Hong Kong connect is not traded on credit accounts.
int KplCreditUserTDApi::reqQryImcParams(int &)
{
    // Answers like a request that could not be sent and leaves the request number unchanged. The
    // two queries below do the same.
    return -999;
}

int KplCreditUserTDApi::reqQryImcExchangeRate(int &)
{
    return -999;
}

int KplCreditUserTDApi::reqQryHKPriceTickInfo(int &)
{
    return -999;
}

// Defines one query: shutdown check, zeroed record, filter, send. The first argument is the whole
// signature, whose commas are shielded by its parentheses. The last is an expression that sets the
// filter, or (void)0 for none.
#define LAN_CREDIT_QUERY(function, Record, call, text, fill)                                                   \
    int KplCreditUserTDApi::function                                                                           \
    {                                                                                                          \
        if (credit::closing())                                                                                 \
            return -999;                                                                                       \
        Record req{};                                                                                          \
        fill;                                                                                                  \
        return send(requestID, text, [&](Api *api, int id) { return api->call(&req, id); });                   \
    }

// Points to watch in this list: the IPO quota query takes the owner's default investor instead of
// an argument, the security query ignores its second character, and the order query sets two
// fields, so its comma expression needs the extra parentheses to stay one macro argument.
LAN_CREDIT_QUERY(reqQryInvestorTradingFee(QString investorID, int &requestID), CMIRUMkplQryInvestorTradingFeeField,
                 ReqQryInvestorTradingFee, "查询佣金率请求发送失败!", setFieldText(req.InvestorID, investorID))
LAN_CREDIT_QUERY(reqQryTradingFee(int &requestID), CMIRUMkplQryTradingFeeField, ReqQryTradingFee,
                 "查询手续费率请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryRationalInfo(int &requestID), CMIRUMkplQryRationalInfoField, ReqQryRationalInfo,
                 "查询配股配债请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryIPOInfo(int &requestID), CMIRUMkplQryIPOInfoField, ReqQryIPOInfo,
                 "查询IPO信息请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryIPOQuota(int &requestID), CMIRUMkplQryIPOQuotaField, ReqQryIPOQuota,
                 "查询IPO额度请求发送失败!", setFieldText(req.InvestorID, pOwner->getDefaultInvestorID(), 15))
LAN_CREDIT_QUERY(reqQryIPONumber(int &requestID), CMIRUMkplQryIPONumberResultField, ReqQryIPONumberResult,
                 "查询IPO配号请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryIPOMatch(int &requestID), CMIRUMkplQryIPOMatchNumberResultField, ReqQryIPOMatchNumberResult,
                 "查询IPO中签号请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryPosition(QString investorID, int &requestID), CMIRUMkplQryPositionField, ReqQryPosition,
                 "查询持仓请求发送失败!", setFieldText(req.InvestorID, investorID))
LAN_CREDIT_QUERY(reqQryCondOrder(QString investorID, int &requestID), CMIRUMkplQryConditionOrderField,
                 ReqQryConditionOrder, "查询当日条件单请求发送失败!", setFieldText(req.InvestorID, investorID))
LAN_CREDIT_QUERY(reqQryOrder(QString investorID, int &requestID), CMIRUMkplQryOrderField, ReqQryOrder,
                 "查询当日委托请求发送失败!",
                 (setFieldText(req.InvestorID, investorID), req.QryCount = MIRUKPL::kIntUnset))
LAN_CREDIT_QUERY(reqQryTrade(QString investorID, int &requestID), CMIRUMkplQryTradeField, ReqQryTrade,
                 "查询当日成交请求发送失败!", setFieldText(req.InvestorID, investorID))
LAN_CREDIT_QUERY(reqQrySecurity(char exchange, char, int &requestID), CMIRUMkplQrySecurityField, ReqQrySecurity,
                 "查询证券信息请求发送失败!", req.ExchangeID = exchange)
LAN_CREDIT_QUERY(reqQryPeripheryPositionTransferDetail(int &requestID),
                 CMIRUMkplQryPeripheryPositionTransferDetailField, ReqQryPeripheryPositionTransferDetail,
                 "查询外围持仓划转请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryBondConversionInfo(int &requestID), CMIRUMkplQryBondConversionInfoField,
                 ReqQryBondConversionInfo, "查询债转股信息请求发送失败!", (void)0)
LAN_CREDIT_QUERY(reqQryBondPutbackInfo(int &requestID), CMIRUMkplQryBondPutbackInfoField, ReqQryBondPutbackInfo,
                 "查询债券回售信息请求发送失败!", (void)0)

#undef LAN_CREDIT_QUERY

int KplCreditUserTDApi::reqInquiryJZFund(int &requestID)
{
    if (credit::closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = validTradingAccount(pOwner);
    // Without a fund account nothing is sent and the caller's request number stays as it was.
    if (!ta)
        return -999;
    CMIRUMkplInquiryJZFundField req{};
    fillFundAccount(req, *ta);
    return send(requestID, "查询集中柜台资金请求发送失败!",
                [&](Api *api, int id) { return api->ReqInquiryJZFund(&req, id); });
}

int KplCreditUserTDApi::reqInquiryBankAccountFund(QString bankPassword)
{
    if (credit::closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = validTradingAccount(pOwner);
    if (!ta)
        return -999;
    CMIRUMkplInquiryBankAccountFundField req{};
    fillFundAccount(req, *ta);
    req.BankID = ta->BankID;
    setFieldText(req.BankPassword, bankPassword, 40);
    // The number stays local: this function offers the caller no way to match the answer by
    // request number.
    int requestID = -1;
    const int r = send(requestID, "查询银行余额请求发送失败!",
                       [&](Api *api, int id) { return api->ReqInquiryBankAccountFund(&req, id); });
    // Follows the send directly, before the return, so the bank password is cleared on failure as
    // well.
    wipe(req.BankPassword);
    return r;
}

int KplCreditUserTDApi::reqQryFundTransferDetail(int &requestID)
{
    if (credit::closing())
        return -999;
    // The same condition as for the other fund requests: no stored fund account, no query.
    const CMIRUMkplTradingAccountField *ta = validTradingAccount(pOwner);
    if (!ta)
        return -999;
    CMIRUMkplQryFundTransferDetailField req{};
    fillFundAccount(req, *ta);
    return send(requestID, "查询当日资金划转流水请求发送失败!",
                [&](Api *api, int id) { return api->ReqQryFundTransferDetail(&req, id); });
}

int KplCreditUserTDApi::reqInquiryMaxOrderVolume(void *inquiry, int &requestID)
{
    if (credit::closing() || !inquiry)
        return -999;
    // The caller's own record is passed on, so it must be of this type. The result is not logged
    // here; the caller judges it from the return value.
    auto *req = static_cast<CMIRUMkplInquiryMaxOrderVolumeField *>(inquiry);
    return send(requestID, nullptr, [&](Api *api, int id) { return api->ReqInquiryMaxOrderVolume(req, id); });
}

// ---------------------------------------------------------------- orders and cancels

int KplCreditUserTDApi::reqOrderInsert(void *order, int &requestID)
{
    if (credit::closing() || !order)
        return -999;
    // The caller's record is changed, not copied: the self-trade setting and the order reference
    // are written into it, and sometimes the position type.
    auto *o = static_cast<CMIRUMkplInputOrderField *>(order);
    WindowManager *wm = WindowManager::instance();
    // Fills in the default from the settings for direction 'j' when the caller left the type at 0.
    // A type the caller chose is kept.
    if (o->Direction == 'j' && o->CreditPositionType == 0)
        o->CreditPositionType = wm->isPosQuotaTypeNormal.load() ? '0' : '1';
    o->SelfTradeControl = wm->isSelfDeal.load() ? '1' : '0';

    int r = -999;
    {
        // Held from the first draw to the send, so two threads cannot send their references in a
        // different order than they were drawn.
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        requestID = pOwner->GetNextReqID();
        o->OrderRef = pOwner->GetNextOrderRef();
        // The owner hears of the reference before the order leaves, so it already knows it when
        // the first return for the order arrives, however quickly that comes.
        pOwner->orderRefDrawn(o->OrderRef);
        if (pCreditTraderApi)
            r = pCreditTraderApi->ReqOrderInsert(o, requestID);
    }

    // The text is built after the lock is released, so name lookups and formatting do not delay
    // other senders.
    if (credit::debugLogOn()) {
        const QString id = credit::fieldText(o->SecurityID);
        const QString key = Util::GetSecurityKey(id, o->ExchangeID);
        QString line = r == 0 ? QStringLiteral("[两融报单请求发送成功] ")
                              : QStringLiteral("[两融报单请求发送失败(%1)] ").arg(r);
        line += id + QLatin1Char('-') + pOwner->vTranslate2SecurityName(key) + QStringLiteral(",  委托价格:")
                + price(o->LimitPrice, pOwner->vTranslate2Digits(key)) + QStringLiteral(",  委托数量:")
                + QString::number(o->VolumeTotalOriginal) + QStringLiteral(", 方向:")
                + Util::ParseDirection(ApiType_Credit, o->Direction) + QStringLiteral(", 类型:")
                + Util::ParseExchangeOrderPriceType(ApiType_Credit, o->OrderPriceType, o->TimeCondition, o->VolumeCondition,
                                                    pOwner->vIsHKConnectSecurity(key));
        // These two directions can name a debt, so its number is logged with them.
        if (o->Direction == 'k' || o->Direction == 'l')
            line += QStringLiteral(", 指定负债编号:") + credit::fieldText(o->SDebtNo);
        line += QStringLiteral(", 报单引用:") + QString::number(o->OrderRef) + QStringLiteral(", 股东号:")
                + credit::fieldText(o->ShareholderID);
        credit::logInfo(line);
    }
    return r;
}

// Cancels an order from its record. An order that can no longer be cancelled is refused here with
// a logged reason, so no request is spent on it.
int KplCreditUserTDApi::reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef)
{
    if (credit::closing())
        return -999;
    if (!order) {
        credit::logWarn(QStringLiteral("[两融撤单失败] 没有找到该笔委托"));
        return -999;
    }
    const auto *o = static_cast<const CMIRUMkplOrderField *>(order);
    if (!Util::JudgeRevocableOrder(ApiType_Credit, o->OrderStatus)) {
        const QString id = credit::fieldText(o->SecurityID);
        const QString key = Util::GetSecurityKey(id, o->ExchangeID);
        QString line = QStringLiteral("[两融撤单失败][") + credit::fieldText(o->OrderSysID) + QStringLiteral("] ")
                       + id + QLatin1Char('_') + QLatin1Char(o->ExchangeID) + QLatin1Char('_')
                       + pOwner->vTranslate2SecurityName(key) + QStringLiteral(",  委托价格:")
                       + price(o->LimitPrice, pOwner->vTranslate2Digits(key)) + QStringLiteral(",  委托数量:")
                       + QString::number(o->VolumeTotalOriginal) + QStringLiteral(", 方向:")
                       + Util::ParseDirection(ApiType_Credit, o->Direction);
        // Adds the reason for a filled order, a cancelled one or one the exchange rejected. For
        // other states the line is logged without a reason.
        switch (o->OrderStatus) {
        case '4':
            line += QStringLiteral(", 错误原因：该笔委托已经成交无法重复撤单！");
            break;
        case '5':
        case '6':
            line += QStringLiteral(", 错误原因：该笔委托为已撤状态无法重复撤单！");
            break;
        case '7':
            line += QStringLiteral(", 错误原因：该笔委托为废单(交易所拒绝)无法撤单！");
            break;
        default:
            break;
        }
        credit::logWarn(line);
        return -999;
    }
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = o->ExchangeID;
    cancel.FrontID = o->FrontID;
    cancel.SessionID = o->SessionID;
    // One of the two names is filled and the other stays zeroed. reqOrderAction reads a zero
    // OrderRef as a cancel by OrderSysID, so this choice also decides the key of the repeat check.
    if (byOrderRef)
        cancel.OrderRef = o->OrderRef;
    else
        credit::copyField(cancel.OrderSysID, o->OrderSysID);
    cancel.ActionFlag = '0';
    return reqOrderAction(&cancel, requestID);
}

// Finds the order in the owner's map and cancels it by OrderSysID. An unknown order, a row without
// an order record and a state that allows no cancel all return -999 without a log line.
int KplCreditUserTDApi::reqOrderActionByOrderSysID(QString orderSysID, int &requestID)
{
    if (credit::closing())
        return -999;
    // The owner returns an untyped pointer; the cast holds only if it is the credit order map.
    const auto *orders = static_cast<const CreditOrderMap *>(pOwner->vGetOrderMap());
    if (!orders)
        return -999;
    const auto it = orders->constFind(orderSysID);
    if (it == orders->constEnd() || !it->orderRecord
        || !Util::JudgeRevocableOrder(ApiType_Credit, it->orderRecord->OrderStatus))
        return -999;
    return reqOrderActionByOrderField(it->orderRecord.get(), requestID, false);
}

int KplCreditUserTDApi::reqOrderAction(void *cancel, int &requestID)
{
    if (credit::closing())
        return -999;
    if (!cancel) {
        credit::logWarn(QStringLiteral("[两融撤单失败] 撤单域为空"));
        return -999;
    }
    auto *c = static_cast<CMIRUMkplInputOrderActionField *>(cancel);
    // The key follows the way the cancel names its order: front, session and reference when
    // OrderRef is set, otherwise the OrderSysID.
    const QString key = c->OrderRef != 0 ? QString::fromStdString(Util::getFSOKey(c->FrontID, c->SessionID, c->OrderRef))
                                         : credit::fieldText(c->OrderSysID);
    // Milliseconds since midnight, so 09:30 is 34200000.
    const int now = LanClock::currentTime().msecsSinceStartOfDay();

    int r = -999;
    {
        // The repeat check and the record of the send stay together, so two
        // threads cannot both pass the check for one order.
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        if (!pOwner->PreJudgeLastCancelOrderTime(key, now)) {
            qDebug().noquote() << QStringLiteral("[两融撤单失败] 同笔订单重复撤单间隔过短, orderref:%1, ordersysID:%2")
                                      .arg(QString::number(c->OrderRef), credit::fieldText(c->OrderSysID));
            // A code of its own lets callers tell a repeat that came too soon from a failed send.
            // No reference or request number has been drawn at this point.
            return -997;
        }
        // Cancels draw from the same counter as orders, so a cancel's reference does not repeat an
        // order's.
        c->OrderActionRef = pOwner->GetNextOrderRef();
        requestID = pOwner->GetNextReqID();
        if (pCreditTraderApi)
            r = pCreditTraderApi->ReqOrderAction(c, requestID);
        // Only an accepted cancel starts the waiting time. After a failed send the user can try
        // again at once.
        if (r == 0)
            pOwner->SetLastCancelOrderTime(key, now);
    }
    if (credit::debugLogOn())
        credit::logInfo((r == 0 ? QStringLiteral("[两融撤单请求发送成功] ")
                                : QStringLiteral("[两融撤单请求发送失败(%1)] ").arg(r))
                        + QStringLiteral("FSO:%1_%2_%3").arg(c->FrontID).arg(c->SessionID).arg(c->OrderRef));
    return r;
}

// ---------------------------------------------------------------- transfers

int KplCreditUserTDApi::reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                                        QString externalNodeID, QString debtNo, int &requestID)
{
    if (credit::closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = validTradingAccount(pOwner);
    // The account supplies the department, account and currency of the transfer, so without it the
    // request is refused and logged.
    if (!ta) {
        credit::logInfo(QStringLiteral("[两融资金转账请求发送失败]找不到有效的资金账号！"));
        return -999;
    }
    CMIRUMkplInputTransferFundField req{};
    fillFundAccount(req, *ta);
    req.TransferDirection = direction;
    req.Amount = amount;
    req.TransferCode = '0';
    req.ApplySerial = MIRUKPL::kIntUnset;
    // A designated debt goes with a direct repayment; shorter texts are no debt number.
    if (debtNo.size() > 3)
        setFieldText(req.SDebtNo, debtNo, 20);
    // Directions '6' and '7' carry the bank and both passwords, 'c' and 'd' the external node. For
    // any other direction these fields stay zeroed and the arguments are ignored.
    if (direction == '6' || direction == '7') {
        req.BankID = ta->BankID;
        setFieldText(req.AccountPassword, fundPassword, 40);
        setFieldText(req.BankPassword, bankPassword, 40);
    } else if (direction == 'c' || direction == 'd') {
        setFieldText(req.ExternalNodeText, externalNodeID, 10);
    }
    const int r = send(requestID, nullptr, [&](Api *api, int id) { return api->ReqTransferFund(&req, id); });
    // Runs for every direction; where no password was filled in, it overwrites zeros with zeros.
    wipe(req.AccountPassword);
    wipe(req.BankPassword);
    if (credit::debugLogOn())
        credit::logInfo((r == 0 ? QStringLiteral("[两融资金划转请求发送成功] ")
                                : QStringLiteral("[两融资金划转请求发送失败(%1)] ").arg(r))
                        + QStringLiteral("方向:") + Util::ParseTransferDirection(ApiType_Credit, direction)
                        + QStringLiteral(", 转账金额:") + QString::number(amount, 'f', 3));
    return r;
}

} // namespace LOZ_SC_Space
