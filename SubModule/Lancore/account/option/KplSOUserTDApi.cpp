#include "account/option/KplSOUserTDApi.h"

#include "account/FieldText.h"
#include "account/UserData.h"
#include "account/option/KplSOUserTDSpi.h"
#include "account/option/KplSPSupport.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruSPTraderApi.h"

#include <QDebug>

#include <climits>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MIRUSPAPI;
using namespace kplsp;

namespace {

// The prefix of a debug-only request line: "[期权<what>请求发送成功] " or
// "[期权<what>请求发送失败(<result>)] ".
QString resultPrefix(const QString &what, int result)
{
    return result == 0 ? QStringLiteral("[期权%1请求发送成功] ").arg(what)
                       : QStringLiteral("[期权%1请求发送失败(%2)] ").arg(what).arg(result);
}

QString price(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

QString fso(int frontID, int sessionID, int orderRef)
{
    return QStringLiteral("FSO:") + QString::fromStdString(Util::getFSOKey(frontID, sessionID, orderRef));
}

template <class Record>
void wipe(Record &r)
{
    std::memset(static_cast<void *>(&r), 0, sizeof r);
}

} // namespace

KplSOUserTDApi::KplSOUserTDApi(UserData *owner) : UserTDApi(owner)
{
    pSOTraderSpi = new KplSOUserTDSpi();
}

KplSOUserTDApi::~KplSOUserTDApi()
{
    release();
    delete pSOTraderSpi;
    pSOTraderSpi = nullptr;
}

template <class Call>
int KplSOUserTDApi::send(Call call)
{
    std::lock_guard<std::recursive_mutex> guard(traderLock());
    return pSOTraderApi ? call(pSOTraderApi) : -999;
}

template <class Call>
int KplSOUserTDApi::sendQuery(const char *failText, Call call)
{
    const int result = send(call);
    if (result < 0)
        log(QString::fromUtf8(failText));
    return result;
}

const CMIRUMkplSPTradingAccountField *KplSOUserTDApi::fundAccount() const
{
    const auto *account = static_cast<const CMIRUMkplSPTradingAccountField *>(pOwner->vGetTradingAccount());
    return account && account->AccountID[0] ? account : nullptr;
}

// ---------------------------------------------------------------- the library object

void KplSOUserTDApi::init(bool resume)
{
    release();
    const QString folderName = QStringLiteral("%1_%2").arg(pOwner->getLoginUserID(), pOwner->getTDNodeID());
    const std::string flow = wm()->getFlowDirectory(ApiType_SOption, folderName);
    if (flow.empty()) {
        log(QStringLiteral("股票期权TD接口创建失败：流文件目录无效(%1)").arg(folderName), LogLevel::warn);
        return;
    }
    CMIRUMkplSPTraderApi *api = CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(flow.c_str(), true, '0', "");
    if (!api)
        return;
    const QString version = QString::fromLatin1(CMIRUMkplSPTraderApi::GetApiVersion());
    qDebug().noquote() << QStringLiteral("SOption TradeAPI Version: ") + version;
    log(QStringLiteral("股票期权TD接口版本:") + version);

    api->RegisterSpi(pSOTraderSpi);
    const std::string front = Util::QStr2str(pOwner->getTDAddress());
    api->RegisterFront(front.substr(0, 199).c_str());
    api->SetPrivateFlowMode(resume ? 1 : 2);
    api->SetPublicFlowMode(1);
    // Published before Init: the first callbacks may already send requests.
    setSOTraderApi(api);
    api->Init();
    pOwner->setIsChangeTDAddress(false);
}

QObject *KplSOUserTDApi::createSpi()
{
    // A library object keeps calling the adapter it was given: replacing it
    // then would orphan those callbacks, so the current one stays.
    std::lock_guard<std::recursive_mutex> guard(traderLock());
    if (!pSOTraderApi) {
        delete pSOTraderSpi;
        pSOTraderSpi = new KplSOUserTDSpi();
    }
    return pSOTraderSpi;
}

void KplSOUserTDApi::release()
{
    // Swapped out under the lock, released outside it: the library joins its
    // threads, whose callbacks must not wait for this lock.
    if (CMIRUMkplSPTraderApi *old = setSOTraderApi(nullptr))
        old->Release();
}

void KplSOUserTDApi::setFlowMode() {}

// ---------------------------------------------------------------- login

int KplSOUserTDApi::reqUserLogin(QString userID, QString password, QString terminalInfo)
{
    if (closing())
        return -999;
    CMIRUMkplSPReqUserLoginField req{};
    const QString user = userID.left(20);
    setFieldText(req.LogInAccount, user, 20);
    setFieldText(req.Password, password, 40);
    setFieldText(req.UserProductInfo, wm()->getProductInfo());
    setFieldText(req.TerminalInfo, terminalInfo);
    req.LogInAccountType = '0';
    req.AuthMode = '0';
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqUserLogin(&req, pOwner->GetNextReqID()); });
    wipe(req);
    log(QStringLiteral("%1%2, TerminalInfo: %3, ret:%4")
            .arg(QStringLiteral("请求TD账号登录:"), user, terminalInfo)
            .arg(result));
    if (result < 0)
        log(QStringLiteral("TD登录请求发送失败!"));
    return result;
}

int KplSOUserTDApi::reqUserLogout(QString userID)
{
    if (closing())
        return -999;
    CMIRUMkplSPUserLogoutField req{};
    setFieldText(req.LogInAccount, userID);
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqUserLogout(&req, pOwner->GetNextReqID()); });
    log(QStringLiteral("请求TD账号登出。ret:%1").arg(result));
    if (result < 0)
        log(QStringLiteral("TD登出请求发送失败!"));
    return result;
}

int KplSOUserTDApi::reqGetConnectionInfo()
{
    if (closing())
        return -999;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqGetConnectionInfo(pOwner->GetNextReqID()); });
    log(QStringLiteral("请求获取连接信息。ret:%1").arg(result));
    if (result < 0)
        log(QStringLiteral("TD请求获取连接信息失败!"));
    return result;
}

// ---------------------------------------------------------------- queries

int KplSOUserTDApi::reqQryShareholder(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryShareholderAccountField req{};
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqQryShareholderAccount(&req, id); });
    log(QStringLiteral("请求查询股东号。ret:%1").arg(result));
    if (result < 0)
        log(QStringLiteral("查询股东请求发送失败!"));
    return result;
}

int KplSOUserTDApi::reqQryTradingAccount(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryTradingAccountField req{};
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqQryTradingAccount(&req, id); });
    if (pOwner->getIsNeedInitTD() || debugOn())
        log(QStringLiteral("请求查询资金账号。ret:%1").arg(result));
    if (result < 0)
        log(QStringLiteral("查询资金请求发送失败!"));
    return result;
}

// The spot-only operations: nothing to send for an option account.
int KplSOUserTDApi::reqQryImcParams(int &) { return -999; }
int KplSOUserTDApi::reqQryImcExchangeRate(int &) { return -999; }
int KplSOUserTDApi::reqQryRationalInfo(int &) { return -999; }
int KplSOUserTDApi::reqQryIPOInfo(int &) { return -999; }
int KplSOUserTDApi::reqQryIPOQuota(int &) { return -999; }
int KplSOUserTDApi::reqQryIPONumber(int &) { return -999; }
int KplSOUserTDApi::reqQryIPOMatch(int &) { return -999; }
int KplSOUserTDApi::reqQryHKPriceTickInfo(int &) { return -999; }
int KplSOUserTDApi::reqInquiryMaxOrderVolume(void *, int &) { return -999; }
int KplSOUserTDApi::reqQryPeripheryPositionTransferDetail(int &) { return -999; }
int KplSOUserTDApi::reqQryBondConversionInfo(int &) { return -999; }
int KplSOUserTDApi::reqQryBondPutbackInfo(int &) { return -999; }

int KplSOUserTDApi::reqQryInvestorTradingFee(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryInvestorTradingFeeField req{};
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询佣金率请求发送失败!",
                     [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryInvestorTradingFee(&req, id); });
}

int KplSOUserTDApi::reqQryTradingFee(int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryTradingFeeField req{};
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询手续费率请求发送失败!",
                     [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryTradingFee(&req, id); });
}

int KplSOUserTDApi::reqQryPosition(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryPositionField req{};
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询持仓请求发送失败!", [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryPosition(&req, id); });
}

int KplSOUserTDApi::reqQryCondOrder(QString, int &requestID)
{
    // The option library has no condition orders: the id is taken as for any
    // query, and the answer is the one for a missing library object.
    if (closing())
        return -999;
    requestID = pOwner->GetNextReqID();
    log(QStringLiteral("查询当日条件单请求发送失败!"));
    return -999;
}

int KplSOUserTDApi::reqQryOrder(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryOrderField req{};
    setFieldText(req.InvestorID, investorID);
    req.QryCount = INT_MAX;
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询当日委托请求发送失败!", [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryOrder(&req, id); });
}

int KplSOUserTDApi::reqQryTrade(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQryTradeField req{};
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询当日成交请求发送失败!", [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryTrade(&req, id); });
}

int KplSOUserTDApi::reqQrySecurity(char exchange, char, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPQrySecurityField req{};
    req.ExchangeID = exchange;
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询全市场期权合约信息请求发送失败!",
                     [&](CMIRUMkplSPTraderApi *api) { return api->ReqQrySecurity(&req, id); });
}

// ---------------------------------------------------------------- funds

int KplSOUserTDApi::reqInquiryJZFund(int &requestID)
{
    if (closing())
        return -999;
    const CMIRUMkplSPTradingAccountField *account = fundAccount();
    if (!account)
        return -999;
    CMIRUMkplSPInquiryJZFundField req{};
    std::memcpy(req.DepartmentID, account->DepartmentID, sizeof req.DepartmentID - 1);
    std::memcpy(req.AccountID, account->AccountID, sizeof req.AccountID - 1);
    req.CurrencyID = account->CurrencyID;
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendQuery("查询集中柜台资金请求发送失败!",
                     [&](CMIRUMkplSPTraderApi *api) { return api->ReqInquiryJZFund(&req, id); });
}

int KplSOUserTDApi::reqInquiryBankAccountFund(QString bankPassword)
{
    if (closing())
        return -999;
    const CMIRUMkplSPTradingAccountField *account = fundAccount();
    if (!account)
        return -999;
    CMIRUMkplSPInquiryBankAccountFundField req{};
    std::memcpy(req.DepartmentID, account->DepartmentID, sizeof req.DepartmentID - 1);
    std::memcpy(req.AccountID, account->AccountID, sizeof req.AccountID - 1);
    req.CurrencyID = account->CurrencyID;
    setFieldText(req.BankPassword, bankPassword, 40);
    const int id = pOwner->GetNextReqID();
    const int result = sendQuery("查询银行余额请求发送失败!",
                                 [&](CMIRUMkplSPTraderApi *api) { return api->ReqInquiryBankAccountFund(&req, id); });
    wipe(req);
    return result;
}

int KplSOUserTDApi::reqQryFundTransferDetail(int &requestID)
{
    if (closing())
        return -999;
    const CMIRUMkplSPTradingAccountField *account = fundAccount();
    if (!account)
        return -999;
    CMIRUMkplSPQryFundTransferDetailField req{};
    std::memcpy(req.DepartmentID, account->DepartmentID, sizeof req.DepartmentID - 1);
    std::memcpy(req.AccountID, account->AccountID, sizeof req.AccountID - 1);
    req.CurrencyID = account->CurrencyID;
    // Sent under the id the caller holds; no new one is taken.
    const int id = requestID;
    return sendQuery("查询当日转账流水单请求发送失败!",
                     [&](CMIRUMkplSPTraderApi *api) { return api->ReqQryFundTransferDetail(&req, id); });
}

int KplSOUserTDApi::reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                                    QString, QString, int &requestID)
{
    if (closing())
        return -999;
    const CMIRUMkplSPTradingAccountField *account = fundAccount();
    if (!account) {
        log(QStringLiteral("[期权资金转账请求发送失败]找不到有效的资金账号！"));
        return -999;
    }
    CMIRUMkplSPInputTransferFundField req{};
    std::memcpy(req.AccountID, account->AccountID, sizeof req.AccountID - 1);
    std::memcpy(req.DepartmentID, account->DepartmentID, sizeof req.DepartmentID - 1);
    req.CurrencyID = account->CurrencyID;
    req.TransferDirection = direction;
    req.Amount = amount;
    req.ApplySerial = INT_MAX;
    // Only the bank directions carry the bank and the passwords; transfers
    // between nodes are not offered for options.
    if (direction == '6' || direction == '7') {
        req.BankID = account->BankID;
        setFieldText(req.AccountPassword, fundPassword, 40);
        setFieldText(req.BankPassword, bankPassword, 40);
    }
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqTransferFund(&req, id); });
    wipe(req);
    if (debugOn())
        log(resultPrefix(QStringLiteral("资金划转"), result) + QStringLiteral("方向:")
            + Util::ParseTransferDirection(ApiType_SOption, direction) + QStringLiteral(", 转账金额:")
            + QString::number(amount, 'f', 3));
    return result;
}

int KplSOUserTDApi::reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword, int &requestID)
{
    if (closing())
        return -999;
    CMIRUMkplSPUserPasswordUpdateField req{};
    setFieldText(req.LogInAccount, userID, 15);
    setFieldText(req.OldPassword, oldPassword, 40);
    setFieldText(req.NewPassword, newPassword, 40);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqUserPasswordUpdate(&req, id); });
    wipe(req);
    if (debugOn())
        log(resultPrefix(QStringLiteral("密码修改"), result));
    return result;
}

// ---------------------------------------------------------------- orders and cancels (any thread)

int KplSOUserTDApi::reqOrderInsert(void *order, int &requestID)
{
    if (closing() || !order)
        return -999;
    auto *o = static_cast<CMIRUMkplSPInputOrderField *>(order);
    o->SelfTradeControl = wm()->isSelfDeal.load() ? '1' : '0';
    requestID = pOwner->GetNextReqID();
    o->OrderRef = pOwner->GetNextOrderRef();
    pOwner->orderRefDrawn(o->OrderRef);
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqOrderInsert(o, id); });
    if (debugOn()) {
        const int digits = pOwner->Translate2Digits(o->SecurityID, o->ExchangeID);
        log(resultPrefix(QStringLiteral("报单"), result) + Util::char2QStr(o->SecurityID) + QLatin1Char('-')
            + pOwner->Translate2SecurityName(o->SecurityID, o->ExchangeID) + QStringLiteral(",  委托价格:")
            + price(o->LimitPrice, digits) + QStringLiteral(",  委托数量:") + QString::number(o->VolumeTotalOriginal)
            + QStringLiteral(", 方向:") + directionText(o->Direction, o->OffsetFlag, o->HedgeFlag)
            + QStringLiteral(", 类型:")
            + Util::ParseExchangeOrderPriceType(ApiType_SOption, o->OrderPriceType, o->TimeCondition,
                                                o->VolumeCondition, false)
            + QStringLiteral(", 报单引用:") + QString::number(o->OrderRef) + QStringLiteral(", 股东号:")
            + Util::char2QStr(o->ShareholderID));
    }
    return result;
}

int KplSOUserTDApi::reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef)
{
    if (closing())
        return -999;
    const auto *o = static_cast<const CMIRUMkplSPOrderField *>(order);
    if (!o) {
        log(QStringLiteral("[期权撤单失败] 没有找到该笔委托"), LogLevel::warn);
        return -999;
    }
    if (!Util::JudgeRevocableOrder(ApiType_SOption, o->OrderStatus)) {
        QString reason;
        switch (o->OrderStatus) {
        case '3': reason = QStringLiteral(", 错误原因：该笔委托已经成交无法重复撤单！"); break;
        case '4':
        case '5': reason = QStringLiteral(", 错误原因：该笔委托已经撤单无法重复撤单！"); break;
        case '6': reason = QStringLiteral(", 错误原因：该笔委托为废单无法撤单！"); break;
        default: break;
        }
        const int digits = pOwner->Translate2Digits(o->SecurityID, o->ExchangeID);
        log(QStringLiteral("[期权撤单失败][") + Util::char2QStr(o->OrderSysID) + QStringLiteral("] ")
                + Util::char2QStr(o->SecurityID) + QLatin1Char('_') + QLatin1Char(o->ExchangeID) + QLatin1Char('_')
                + pOwner->Translate2SecurityName(o->SecurityID, o->ExchangeID) + QStringLiteral(",  委托价格:")
                + price(o->LimitPrice, digits) + QStringLiteral(",  委托数量:")
                + QString::number(o->VolumeTotalOriginal) + QStringLiteral(", 方向:")
                + directionText(o->Direction, o->OffsetFlag, o->HedgeFlag) + reason,
            LogLevel::warn);
        return -999;
    }
    CMIRUMkplSPInputOrderActionField req{};
    req.ActionFlag = '0';
    req.FrontID = o->FrontID;
    req.SessionID = o->SessionID;
    if (byOrderRef)
        req.OrderRef = o->OrderRef;
    else
        std::memcpy(req.OrderSysID, o->OrderSysID, sizeof req.OrderSysID - 1);
    req.ExchangeID = o->ExchangeID;
    std::memcpy(req.SecurityID, o->SecurityID, sizeof req.SecurityID - 1);
    std::memcpy(req.InvestorID, o->InvestorID, sizeof req.InvestorID - 1);
    req.OrderActionRef = pOwner->GetNextOrderRef();
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqOrderAction(&req, id); });
    if (debugOn())
        log(resultPrefix(QStringLiteral("撤单"), result)
            + (byOrderRef ? fso(o->FrontID, o->SessionID, o->OrderRef)
                          : QStringLiteral("OrderSysID:") + Util::char2QStr(o->OrderSysID)));
    return result;
}

int KplSOUserTDApi::reqOrderActionByOrderSysID(QString orderSysID, int &requestID)
{
    if (closing())
        return -999;
    const auto *orders = static_cast<const SOptionOrderMap *>(pOwner->vGetOrderMap());
    if (!orders)
        return -999;
    const auto it = orders->constFind(orderSysID);
    if (it == orders->constEnd() || !it->orderRecord
        || !Util::JudgeRevocableOrder(ApiType_SOption, it->orderRecord->OrderStatus))
        return -999;
    // A copy: the stored row may be replaced while the cancel goes out.
    CMIRUMkplSPOrderField order = *it->orderRecord;
    return reqOrderActionByOrderField(&order, requestID, false);
}

int KplSOUserTDApi::reqOrderAction(void *cancel, int &requestID)
{
    if (closing())
        return -999;
    auto *req = static_cast<CMIRUMkplSPInputOrderActionField *>(cancel);
    if (!req) {
        log(QStringLiteral("[期权撤单失败] 撤单域为空"), LogLevel::warn);
        return -999;
    }
    req->OrderActionRef = pOwner->GetNextOrderRef();
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    const int result = send([&](CMIRUMkplSPTraderApi *api) { return api->ReqOrderAction(req, id); });
    if (debugOn())
        log(resultPrefix(QStringLiteral("撤单"), result) + fso(req->FrontID, req->SessionID, req->OrderRef));
    return result;
}

} // namespace LOZ_SC_Space
