#include "account/stock/KplStockUserTDApi.h"

#include "account/FieldText.h"
#include "account/UserData.h"
#include "account/stock/KplStockSupport.h"
#include "account/stock/KplStockUserTDSpi.h"
#include "account/stock/StockFieldCopy.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruStockTraderApi.h"

#include <QDebug>

#include <climits>
#include <cstring>
#include <mutex>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Calls the library object read under the trader lock; -999 without one.
template <class Call>
int sendLocked(std::recursive_mutex &lock, CMIRUMkplTraderApi *const &api, Call call)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return api ? call(api) : -999;
}

QString directionText(char direction)
{
    return Util::ParseDirection(ApiType_Stock, direction);
}

// Why a stored order can no longer be cancelled.
QString cancelRefusalReason(char status)
{
    switch (status) {
    case '4': return QStringLiteral(", 错误原因：该笔委托已经成交无法重复撤单！");
    case '5':
    case '6': return QStringLiteral(", 错误原因：该笔委托已经撤单无法重复撤单！");
    case '7': return QStringLiteral(", 错误原因：该笔委托为废单(交易所拒绝)无法撤单！");
    default: return QString();
    }
}

const CMIRUMkplTradingAccountField *tradingAccountWithFundID(UserData *owner)
{
    const auto *ta = owner ? static_cast<const CMIRUMkplTradingAccountField *>(owner->vGetTradingAccount()) : nullptr;
    if (!ta || ta->AccountID[0] == '\0')
        return nullptr;
    return ta;
}

// The fund account of the stored trading account, as a request names it.
template <class Request>
void fillFundAccount(Request &r, const CMIRUMkplTradingAccountField &ta)
{
    copyField(r.DepartmentID, ta.DepartmentID);
    copyField(r.AccountID, ta.AccountID);
    r.CurrencyID = ta.CurrencyID;
}

} // namespace

KplStockUserTDApi::KplStockUserTDApi(UserData *account) : UserTDApi(account)
{
    pStockTraderSpi = new KplStockUserTDSpi();
}

KplStockUserTDApi::~KplStockUserTDApi()
{
    // The library's threads call the adapter until the library is released.
    release();
    delete pStockTraderSpi;
    pStockTraderSpi = nullptr;
}

int KplStockUserTDApi::msecsSinceMidnight()
{
    return LanClock::currentTime().msecsSinceStartOfDay();
}

// ---------------------------------------------------------------- library object

void KplStockUserTDApi::init(bool resume)
{
    release();

    const QString name = QStringLiteral("%1_%2").arg(pOwner->getLoginUserID(), pOwner->getTDNodeID());
    const std::string flow = wm()->getFlowDirectory(ApiType_Stock, name);
    if (flow.empty()) {
        // No folder for the user and node it names: no library object, so
        // every request is refused until a valid login is given.
        logLine(QStringLiteral("现货TD流文件目录无效，未创建交易接口：%1").arg(name), LogLevel::warn);
        return;
    }
    CMIRUMkplTraderApi *api = CMIRUMkplTraderApi::CreateMkplTraderApi(flow.c_str(), true, '0', "", false);
    if (!api)
        return;
    const char *version = CMIRUMkplTraderApi::GetApiVersion();
    qDebug() << "Stock TradeAPI Version: " << version;
    logLine(QStringLiteral("现货TD接口版本:") + QString::fromLatin1(version));

    api->RegisterSpi(pStockTraderSpi);
    char front[200];   // the library reads at most 199 bytes
    setFieldText(front, pOwner->getTDAddress());
    api->RegisterFront(front);
    api->SetPrivateFlowMode(resume ? 1 : 2);
    api->SetPublicFlowMode(2);
    setStockTraderApi(api);
    api->Init();
    pOwner->setIsChangeTDAddress(false);
}

QObject *KplStockUserTDApi::createSpi()
{
    // The library object in use calls the old adapter; it goes first, and
    // the next init registers the new one.
    release();
    delete pStockTraderSpi;
    pStockTraderSpi = new KplStockUserTDSpi();
    return pStockTraderSpi;
}

void KplStockUserTDApi::release()
{
    // Swapped out under the trader lock; released outside it, because the
    // release joins the library's threads.
    if (CMIRUMkplTraderApi *old = setStockTraderApi(nullptr))
        old->Release();
}

void KplStockUserTDApi::setFlowMode()
{
    sendLocked(traderLock(), pStockTraderApi, [](CMIRUMkplTraderApi *api) {
        api->SetPrivateFlowMode(1);
        return 0;
    });
}

// ---------------------------------------------------------------- login

int KplStockUserTDApi::reqUserLogin(QString userID, QString password, QString terminalInfo)
{
    if (closing())
        return -999;
    const QString user = userID.left(20);
    CMIRUMkplReqUserLoginField req{};
    setFieldText(req.LogInAccount, user, 20);
    setFieldText(req.Password, password, 40);
    setFieldText(req.UserProductInfo, wm()->getProductInfo());
    setFieldText(req.TerminalInfo, terminalInfo);
    setFieldText(req.DynamicPassword, wm()->GetDecodedDP());
    req.LogInAccountType = '0';
    req.AuthMode = '0';

    const int result = sendLocked(traderLock(), pStockTraderApi, [&](CMIRUMkplTraderApi *api) {
        return api->ReqUserLogin(&req, pOwner->GetNextReqID());
    });
    // The password and the credential stay out of every log.
    std::memset(req.Password, 0, sizeof req.Password);
    std::memset(req.DynamicPassword, 0, sizeof req.DynamicPassword);

    logLine(QStringLiteral("%1%2, %3, TerminalInfo: %4, NodeID:%5, ret:%6")
                .arg(QStringLiteral("请求TD账号登录:"), user, wm()->getProductInfo(), terminalInfo,
                     pOwner->getTDNodeID())
                .arg(result));
    if (result < 0)
        logLine(QStringLiteral("TD登录请求发送失败!"));
    return result;
}

int KplStockUserTDApi::reqUserLogout(QString userID)
{
    if (closing())
        return -999;
    CMIRUMkplUserLogoutField req{};
    setFieldText(req.LogInAccount, userID);
    const int result = sendLocked(traderLock(), pStockTraderApi, [&](CMIRUMkplTraderApi *api) {
        return api->ReqUserLogout(&req, pOwner->GetNextReqID());
    });
    logLine(QStringLiteral("请求TD账号登出。ret:%1").arg(result));
    if (result < 0)
        logLine(QStringLiteral("TD登出请求发送失败!"));
    return result;
}

int KplStockUserTDApi::reqGetConnectionInfo()
{
    if (closing())
        return -999;
    const int result = sendLocked(traderLock(), pStockTraderApi, [&](CMIRUMkplTraderApi *api) {
        return api->ReqGetConnectionInfo(pOwner->GetNextReqID());
    });
    logLine(QStringLiteral("请求获取连接信息。ret:%1").arg(result));
    if (result < 0)
        logLine(QStringLiteral("TD请求获取连接信息失败!"));
    return result;
}

// ---------------------------------------------------------------- queries

namespace {

// A query: the record is filled, the id taken (with or without a library
// object) and handed back, and a negative result logged with its text.
template <class Record, class Fill, class Call>
int sendQuery(UserData *owner, std::recursive_mutex &lock, CMIRUMkplTraderApi *const &api, int &requestID,
              const char *failText, Fill fill, Call call)
{
    if (closing())
        return -999;
    Record req{};
    fill(req);
    requestID = owner->GetNextReqID();
    const int id = requestID;
    const int result = sendLocked(lock, api, [&](CMIRUMkplTraderApi *a) { return call(a, &req, id); });
    if (result < 0)
        logLine(QString::fromUtf8(failText));
    return result;
}

} // namespace

#define LAN_STOCK_QUERY(Record, Call, failText, fill)                                                         \
    sendQuery<Record>(pOwner, traderLock(), pStockTraderApi, requestID, failText, fill,                       \
                      [](CMIRUMkplTraderApi *a, Record *r, int id) { return a->Call(r, id); })

#define LAN_NO_FILL [](auto &) {}

int KplStockUserTDApi::reqQryShareholder(QString, int &requestID)
{
    if (closing())
        return -999;
    const int result = LAN_STOCK_QUERY(CMIRUMkplQryShareholderAccountField, ReqQryShareholderAccount,
                                       "查询股东请求发送失败!", LAN_NO_FILL);
    logLine(QStringLiteral("请求查询股东号。ret:%1").arg(result));
    return result;
}

int KplStockUserTDApi::reqQryTradingAccount(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    const int result =
        LAN_STOCK_QUERY(CMIRUMkplQryTradingAccountField, ReqQryTradingAccount, "查询资金请求发送失败!",
                        [&](CMIRUMkplQryTradingAccountField &r) { setFieldText(r.InvestorID, investorID); });
    if (pOwner->getIsNeedInitTD() || detailed())
        logLine(QStringLiteral("请求查询资金账号。ret:%1").arg(result));
    return result;
}

int KplStockUserTDApi::reqQryImcParams(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryImcParamsField, ReqQryImcParams, "查询港股通互联状态请求发送失败!",
                           LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryImcExchangeRate(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryImcExchangeRateField, ReqQryImcExchangeRate, "查询汇率请求发送失败!",
                           LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryInvestorTradingFee(QString investorID, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryInvestorTradingFeeField, ReqQryInvestorTradingFee, "查询佣金率请求发送失败!",
                           [&](CMIRUMkplQryInvestorTradingFeeField &r) { setFieldText(r.InvestorID, investorID); });
}

int KplStockUserTDApi::reqQryTradingFee(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryTradingFeeField, ReqQryTradingFee, "查询手续费率请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryRationalInfo(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryRationalInfoField, ReqQryRationalInfo, "查询配股配债请求发送失败!",
                           LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryIPOInfo(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryIPOInfoField, ReqQryIPOInfo, "查询IPO信息请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryIPOQuota(int &requestID)
{
    const QString investor = pOwner->getDefaultInvestorID();
    return LAN_STOCK_QUERY(CMIRUMkplQryIPOQuotaField, ReqQryIPOQuota, "查询IPO额度请求发送失败!",
                           [&](CMIRUMkplQryIPOQuotaField &r) { setFieldText(r.InvestorID, investor, 15); });
}

int KplStockUserTDApi::reqQryIPONumber(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryIPONumberResultField, ReqQryIPONumberResult, "查询IPO配号请求发送失败!",
                           LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryIPOMatch(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryIPOMatchNumberResultField, ReqQryIPOMatchNumberResult,
                           "查询IPO中签号请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryPosition(QString investorID, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryPositionField, ReqQryPosition, "查询持仓请求发送失败!",
                           [&](CMIRUMkplQryPositionField &r) { setFieldText(r.InvestorID, investorID); });
}

int KplStockUserTDApi::reqQryCondOrder(QString investorID, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryConditionOrderField, ReqQryConditionOrder, "查询当日条件单请求发送失败!",
                           [&](CMIRUMkplQryConditionOrderField &r) { setFieldText(r.InvestorID, investorID); });
}

int KplStockUserTDApi::reqQryOrder(QString investorID, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryOrderField, ReqQryOrder, "查询当日委托请求发送失败!",
                           [&](CMIRUMkplQryOrderField &r) {
                               setFieldText(r.InvestorID, investorID);
                               r.QryCount = INT_MAX;
                           });
}

int KplStockUserTDApi::reqQryTrade(QString investorID, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryTradeField, ReqQryTrade, "查询当日成交请求发送失败!",
                           [&](CMIRUMkplQryTradeField &r) { setFieldText(r.InvestorID, investorID); });
}

int KplStockUserTDApi::reqQryHKPriceTickInfo(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryHKPriceTickInfoField, ReqQryHKPriceTickInfo,
                           "查询深港通最小价差请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQrySecurity(char exchange, char kind, int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQrySecurityField, ReqQrySecurity, "查询证券信息请求发送失败!",
                           [&](CMIRUMkplQrySecurityField &r) {
                               r.ExchangeID = exchange;
                               r.ProductID = kind;
                           });
}

int KplStockUserTDApi::reqQryPeripheryPositionTransferDetail(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryPeripheryPositionTransferDetailField, ReqQryPeripheryPositionTransferDetail,
                           "查询外围持仓划转请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryBondConversionInfo(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryBondConversionInfoField, ReqQryBondConversionInfo,
                           "查询债转股信息请求发送失败!", LAN_NO_FILL);
}

int KplStockUserTDApi::reqQryBondPutbackInfo(int &requestID)
{
    return LAN_STOCK_QUERY(CMIRUMkplQryBondPutbackInfoField, ReqQryBondPutbackInfo, "查询债券回售信息请求发送失败!",
                           LAN_NO_FILL);
}

// ---------------------------------------------------------------- fund inquiries

int KplStockUserTDApi::reqInquiryJZFund(int &requestID)
{
    if (closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = tradingAccountWithFundID(pOwner);
    if (!ta)
        return -999;
    return LAN_STOCK_QUERY(CMIRUMkplInquiryJZFundField, ReqInquiryJZFund, "查询集中柜台资金请求发送失败!",
                           [&](CMIRUMkplInquiryJZFundField &r) { fillFundAccount(r, *ta); });
}

int KplStockUserTDApi::reqQryFundTransferDetail(int &requestID)
{
    if (closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = tradingAccountWithFundID(pOwner);
    if (!ta)
        return -999;
    return LAN_STOCK_QUERY(CMIRUMkplQryFundTransferDetailField, ReqQryFundTransferDetail,
                           "查询当日资金划转流水请求发送失败!",
                           [&](CMIRUMkplQryFundTransferDetailField &r) { fillFundAccount(r, *ta); });
}

int KplStockUserTDApi::reqInquiryBankAccountFund(QString bankPassword)
{
    if (closing())
        return -999;
    const CMIRUMkplTradingAccountField *ta = tradingAccountWithFundID(pOwner);
    if (!ta)
        return -999;
    int requestID = -1;   // not handed back
    return LAN_STOCK_QUERY(CMIRUMkplInquiryBankAccountFundField, ReqInquiryBankAccountFund,
                                       "查询银行余额请求发送失败!", [&](CMIRUMkplInquiryBankAccountFundField &r) {
                                           fillFundAccount(r, *ta);
                                           r.BankID = ta->BankID;
                                           setFieldText(r.BankPassword, bankPassword, 40);
                                       });
}

int KplStockUserTDApi::reqInquiryMaxOrderVolume(void *inquiry, int &requestID)
{
    if (closing() || !inquiry)
        return -999;
    auto *req = static_cast<CMIRUMkplInquiryMaxOrderVolumeField *>(inquiry);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendLocked(traderLock(), pStockTraderApi,
                      [&](CMIRUMkplTraderApi *api) { return api->ReqInquiryMaxOrderVolume(req, id); });
}

#undef LAN_STOCK_QUERY
#undef LAN_NO_FILL

// ---------------------------------------------------------------- orders and cancels

int KplStockUserTDApi::reqOrderInsert(void *order, int &requestID)
{
    if (closing() || !order)
        return -999;
    auto *o = static_cast<CMIRUMkplInputOrderField *>(order);
    o->SelfTradeControl = wm()->isSelfDeal.load() ? '1' : '0';

    int result;
    {
        std::lock_guard<std::recursive_mutex> guard(traderLock());
        requestID = pOwner->GetNextReqID();
        o->OrderRef = pOwner->GetNextOrderRef();
        pOwner->orderRefDrawn(o->OrderRef);
        result = pStockTraderApi ? pStockTraderApi->ReqOrderInsert(o, requestID) : -999;
    }

    if (detailed()) {
        const QString key = Util::GetSecurityKey(o->SecurityID, o->ExchangeID);
        const bool hk = pOwner->vIsHKConnectSecurity(key);
        QString line = result == 0 ? QStringLiteral("[现货报单请求发送成功] ")
                                   : QStringLiteral("[现货报单请求发送失败(%1)] ").arg(result);
        line += Util::char2QStr(o->SecurityID) + QStringLiteral("-") +
                pOwner->Translate2SecurityName(o->SecurityID, o->ExchangeID) + QStringLiteral(",  委托价格:") +
                QString::number(o->LimitPrice, 'f', pOwner->Translate2Digits(o->SecurityID, o->ExchangeID)) +
                QStringLiteral(",  委托数量:") + QString::number(o->VolumeTotalOriginal) + QStringLiteral(", 方向:") +
                directionText(o->Direction) + QStringLiteral(", 类型:") +
                Util::ParseExchangeOrderPriceType(ApiType_Stock, o->OrderPriceType, o->TimeCondition,
                                                  o->VolumeCondition, hk) +
                QStringLiteral(", 报单引用:") + QString::number(o->OrderRef) + QStringLiteral(", 股东号:") +
                Util::char2QStr(o->ShareholderID);
        if (hk)
            line += QStringLiteral(", 数量类型(港):") + Util::ParseLotType(ApiType_Stock, o->LotType);
        logLine(line);
    }
    return result;
}

int KplStockUserTDApi::reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef)
{
    if (closing())
        return -999;
    const auto *o = static_cast<const CMIRUMkplOrderField *>(order);
    if (!o) {
        logLine(QStringLiteral("[现货撤单失败] 没有找到该笔委托"), LogLevel::warn);
        return -997;
    }
    if (!Util::JudgeRevocableOrder(ApiType_Stock, o->OrderStatus)) {
        logLine(QStringLiteral("[现货撤单失败][") + Util::char2QStr(o->OrderSysID) + QStringLiteral("] ") +
                    Util::char2QStr(o->SecurityID) + QStringLiteral("_") + QChar::fromLatin1(o->ExchangeID) +
                    QStringLiteral("_") + pOwner->Translate2SecurityName(o->SecurityID, o->ExchangeID) +
                    QStringLiteral(",  委托价格:") +
                    QString::number(o->LimitPrice, 'f', pOwner->Translate2Digits(o->SecurityID, o->ExchangeID)) +
                    QStringLiteral(",  委托数量:") + QString::number(o->VolumeTotalOriginal) +
                    QStringLiteral(", 方向:") + directionText(o->Direction) + cancelRefusalReason(o->OrderStatus),
                LogLevel::warn);
        return -999;
    }
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = o->ExchangeID;
    cancel.FrontID = o->FrontID;
    cancel.SessionID = o->SessionID;
    if (byOrderRef)
        cancel.OrderRef = o->OrderRef;
    else
        copyField(cancel.OrderSysID, o->OrderSysID);
    cancel.ActionFlag = '0';
    return reqOrderAction(&cancel, requestID);
}

int KplStockUserTDApi::reqOrderActionByOrderSysID(QString orderSysID, int &requestID)
{
    if (closing())
        return -999;
    auto *orders = static_cast<StockOrderMap *>(pOwner->vGetOrderMap());
    if (!orders)
        return -999;
    const auto it = orders->constFind(orderSysID);
    if (it == orders->constEnd() || !it->orderRecord ||
        !Util::JudgeRevocableOrder(ApiType_Stock, it->orderRecord->OrderStatus))
        return -999;
    // A copy: the stored record may change while the cancel is built.
    CMIRUMkplOrderField copy = *it->orderRecord;
    return reqOrderActionByOrderField(&copy, requestID, false);
}

int KplStockUserTDApi::reqOrderAction(void *cancel, int &requestID)
{
    if (closing())
        return -999;
    auto *c = static_cast<CMIRUMkplInputOrderActionField *>(cancel);
    if (!c) {
        logLine(QStringLiteral("[现货撤单失败] 撤单域为空"), LogLevel::warn);
        return -999;
    }
    const QString key = c->OrderRef != 0 ? QString::fromStdString(Util::getFSOKey(c->FrontID, c->SessionID, c->OrderRef))
                                         : Util::char2QStr(c->OrderSysID);
    const int now = msecsSinceMidnight();
    if (!pOwner->PreJudgeLastCancelOrderTime(key, now)) {
        qDebug().noquote() << QStringLiteral("[现货撤单失败] 同笔订单重复撤单间隔过短, orderref:%1, ordersysID:%2")
                                  .arg(c->OrderRef)
                                  .arg(Util::char2QStr(c->OrderSysID));
        return -997;
    }

    int result;
    {
        std::lock_guard<std::recursive_mutex> guard(traderLock());
        c->OrderActionRef = pOwner->GetNextOrderRef();
        requestID = pOwner->GetNextReqID();
        result = pStockTraderApi ? pStockTraderApi->ReqOrderAction(c, requestID) : -999;
    }
    if (result == 0)
        pOwner->SetLastCancelOrderTime(key, now);

    if (detailed()) {
        const QString head = result == 0 ? QStringLiteral("[现货撤单请求发送成功] ")
                                         : QStringLiteral("[现货撤单请求发送失败(%1)] ").arg(result);
        logLine(head + QStringLiteral("FSO:%1_%2_%3, OrderSysID:").arg(c->FrontID).arg(c->SessionID).arg(c->OrderRef) +
                Util::char2QStr(c->OrderSysID));
    }
    return result;
}

// ---------------------------------------------------------------- transfers and password

int KplStockUserTDApi::reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                                       QString externalNodeID, QString, int &requestID)
{
    if (closing())
        return -999;
    const auto *ta = static_cast<const CMIRUMkplTradingAccountField *>(pOwner->vGetTradingAccount());
    if (!ta || ta->AccountID[0] == '\0') {
        logLine(QStringLiteral("[现货资金转账请求发送失败]找不到有效的资金账号！"));
        return -999;
    }
    CMIRUMkplInputTransferFundField req{};
    fillFundAccount(req, *ta);
    req.TransferDirection = direction;
    req.Amount = amount;
    req.ApplySerial = INT_MAX;
    if (direction == '6' || direction == '7') {
        req.BankID = ta->BankID;
        setFieldText(req.AccountPassword, fundPassword, 40);
        setFieldText(req.BankPassword, bankPassword, 40);
    } else if (direction == 'c' || direction == 'd') {
        bool ok = false;
        const int node = externalNodeID.toInt(&ok, 10);
        req.ExternalNodeID = ok ? node : 0;
    }
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = sendLocked(traderLock(), pStockTraderApi,
                                  [&](CMIRUMkplTraderApi *api) { return api->ReqTransferFund(&req, id); });
    std::memset(req.AccountPassword, 0, sizeof req.AccountPassword);
    std::memset(req.BankPassword, 0, sizeof req.BankPassword);

    if (detailed()) {
        const QString head = result == 0 ? QStringLiteral("[现货资金划转请求发送成功] ")
                                         : QStringLiteral("[现货资金划转请求发送失败(%1)] ").arg(result);
        logLine(head + QStringLiteral("方向:") + Util::ParseTransferDirection(ApiType_Stock, direction) +
                QStringLiteral(", 转账金额:") + QString::number(amount, 'f', 3));
    }
    return result;
}

int KplStockUserTDApi::reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword,
                                             int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplUserPasswordUpdateField req{};
    setFieldText(req.LogInAccount, userID, 15);
    setFieldText(req.OldPassword, oldPassword, 40);
    setFieldText(req.NewPassword, newPassword, 40);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = sendLocked(traderLock(), pStockTraderApi,
                                  [&](CMIRUMkplTraderApi *api) { return api->ReqUserPasswordUpdate(&req, id); });
    std::memset(req.OldPassword, 0, sizeof req.OldPassword);
    std::memset(req.NewPassword, 0, sizeof req.NewPassword);
    if (detailed())
        logLine(result == 0 ? QStringLiteral("[现货密码修改请求发送成功] ")
                            : QStringLiteral("[现货密码修改请求发送失败(%1)] ").arg(result));
    return result;
}

} // namespace LOZ_SC_Space
