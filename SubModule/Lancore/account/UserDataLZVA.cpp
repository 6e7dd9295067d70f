// The account store's side of the value-added query client: the value-added
// login and logout with the trader credentials, the re-login after a
// reconnection or a refusal, the local refusals of the history queries, the
// requests it forwards and the answers it files itself. GUI thread only;
// each slot owns the heap copies it receives.

#include "account/UserData.h"

#include "common/Util.h"
#include "marketdata/LZVAApi.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

using namespace LZVALUEADDPROAPI;

namespace {

// The value-added re-login delay, shared by all accounts.
constexpr int ReLoginDelayStartMs = 3000;
constexpr int ReLoginDelayStepMs = 1000;
constexpr int ReLoginDelayMaxMs = 30000;
constexpr int ReLoginDeferMs = 300;
int gLZVAReLoginDelayMs = ReLoginDelayStartMs;

void logGeneral(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

template <size_t N>
QString text(const char (&field)[N])
{
    return Util::char2QStr(std::string(field, strnlen(field, N)).c_str());
}

// Files a heap copy under two keys: copied over a record already filed
// there (so pointers handed out stay valid), else stored.
template <typename Rec>
void fileTwoLevel(QMap<QString, QMap<QString, Rec *>> &map, const QString &outer, const QString &inner, Rec *rec)
{
    QMap<QString, Rec *> &level = map[outer];
    const auto it = level.find(inner);
    if (it != level.end() && it.value()) {
        std::memcpy(static_cast<void *>(it.value()), rec, sizeof(Rec));
        delete rec;
    } else {
        level.insert(inner, rec);
    }
}

} // namespace

// ---------------------------------------------------------------- login and logout

int UserData::ReqVAUserLogin(QString userID, QString password)
{
    if (closing())
        return -999;
    if (bIsLZVALoginNow) {
        logGeneral(QStringLiteral("增值服务已登录，不再重复登录:") + userID);
        return -999;
    }
    if (!pLZVAApi)
        return -999;
    return pLZVAApi->ReqUserLogin(userID, password);
}

int UserData::ReqVAUserLogout()
{
    if (closing())
        return -999;
    qDeleteAll(vecLZVALoginRecord);
    vecLZVALoginRecord.clear();
    if (!bIsLZVALoginNow) {
        logGeneral(QStringLiteral("增值服务不处于登录状态，不再重复登出"));
        return -999;
    }
    if (!pLZVAApi)
        return -999;
    return pLZVAApi->ReqUserLogout(strLoginUserID);
}

// ---------------------------------------------------------------- forwarded requests

int UserData::ReqQryDividendInfoAll(QString securityID, char exchange, int &requestID)
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqInquiryDividendData(securityID, exchange, requestID);
}

int UserData::ReqQryEquityStructureInfo(QString securityID, char exchange)
{
    if (closing() || !pLZVAApi)
        return -999;
    int requestID = 0;
    const int ret = pLZVAApi->ReqInquiryEquityStructureData(securityID, exchange, requestID);
    if (ret == 0)
        mpEquityReqIDKey.insert(requestID, Util::GetSecurityKey(securityID, exchange));
    return ret;
}

int UserData::ReqQryHKShareEventAll(QString securityID, int &requestID)
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryHKshareEvent(securityID, requestID);
}

int UserData::ReqQryLZVAInvestor()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryInvestor();
}

int UserData::ReqQryLZVAInvestorNodePos()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryInvestorNodePos();
}

int UserData::ReqQryNexarityLoginRecord(int selector)
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryNexarityLoginRecord(selector);
}

int UserData::ReqQryVAOrderAction()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryOrderAction();
}

int UserData::ReqQryVATradingAccount()
{
    if (closing() || !pLZVAApi)
        return -999;
    return pLZVAApi->ReqQryVATradingAccount(getDefaultInvestorID());
}

// ---------------------------------------------------------------- history queries
// One value-added request at a time: a history query is refused while any
// is queued or in flight, and before the value-added login.

namespace {

using HistoryOp = int (LZVAApi::*)(QString, QString, QString, char, QString, int, int &);

int historyQuery(LZVAApi *api, bool loggedIn, const char *label, HistoryOp op,
                        const QString &investorID, const QString &beginDate, const QString &endDate, char queryMode,
                 const QString &securityID, int pageNo, int &requestID)
{
    if (closing())
        return -999;
    if (!loggedIn) {
        logGeneral(QString::fromUtf8(label) + QStringLiteral(": 本地拒绝（登录失败）"));
        return -999;
    }
    if (api && api->hasReqingTask()) {
        logGeneral(QString::fromUtf8(label) + QStringLiteral(": 本地拒绝（存在在途查询）"));
        return -999;
    }
    if (!api)
        return -999;
    return (api->*op)(investorID, beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

} // namespace

int UserData::ReqQryHistoryCapital(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                   int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史资金查询请求", &LZVAApi::ReqInquiryHistoryCapital,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryCreditDebtInfo(QString, QString beginDate, QString endDate, char queryMode,
                                          QString securityID, int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史两融负债查询请求", &LZVAApi::ReqQryCreditHistoryDebtInfo,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryDelivery(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                    int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史交割单查询请求", &LZVAApi::ReqInquiryHistoryDelivery,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryFundDetail(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                      int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史资金流水查询请求", &LZVAApi::ReqInquiryHistoryFundDetail,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryOrderEx(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                   int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史委托记录查询请求", &LZVAApi::ReqInquiryHistoryOrderEX,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryPosition(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                    int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史持仓查询请求", &LZVAApi::ReqInquiryHistoryHold,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryProfit(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                  int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史盈亏查询请求", &LZVAApi::ReqInquiryHisShareProfit,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

int UserData::ReqQryHistoryTradeEx(QString, QString beginDate, QString endDate, char queryMode, QString securityID,
                                   int pageNo, int &requestID)
{
    return historyQuery(pLZVAApi, bIsLZVALoginNow, "历史成交记录查询请求", &LZVAApi::ReqInquiryHistoryTradeEX,
                        getDefaultInvestorID(), beginDate, endDate, queryMode, securityID, pageNo, requestID);
}

// ---------------------------------------------------------------- connection and login answers

void UserData::slot_LZVA_ConnectState(bool is_connected, int reason)
{
    if (closing())
        return;
    if (is_connected) {
        logGeneral(QStringLiteral("增值VAapi前置服务器已连接"));
        bIsLZVAConnected = true;
        emit signal_LZVAConnectionState(true, reason);
        if (bLZVALoginOnce && bIsAutoReReqLoginON) {
            logGeneral(QStringLiteral("增值服务断线后已经重连，发送登录请求！"));
            QTimer::singleShot(ReLoginDeferMs, this, [this] { ReqVAUserLogin(strLoginUserID, strLoginPW); });
        }
        return;
    }
    logGeneral(QStringLiteral("增值VAapi前置服务器已断开，nReason：") + QString::number(reason));
    bIsLZVAConnected = false;
    bIsLZVALoginNow = false;
    emit signal_LZVA_ClearAllReqingTask();
    emit signal_LZVAConnectionState(false, reason);
}

void UserData::slot_LZVA_RspUserLogin(CLZVDRspUserLoginField *pRspUserLogin, CLZVDRspInfoField *pRspInfo, int, bool)
{
    if (closing()) {
        delete pRspUserLogin;
        delete pRspInfo;
        return;
    }
    emit signal_LZVA_ClearAllReqingTask();
    const QString user = pRspUserLogin ? text(pRspUserLogin->UserID) : QString();
    delete pRspUserLogin;
    int code = -999;
    QString message;
    if (pRspInfo) {
        code = pRspInfo->ErrorID;
        message = text(pRspInfo->ErrorMsg);
    }
    const bool hadInfo = pRspInfo != nullptr;
    delete pRspInfo;

    if (hadInfo && code != 0) {
        bIsLZVALoginNow = false;
        logGeneral(QStringLiteral("增值服务登录失败！账号：") + user + QStringLiteral(",错误号:") + QString::number(code)
                   + QStringLiteral(",错误原因:") + message);
    } else if (hadInfo) {
        logGeneral(QStringLiteral("增值服务登录成功！账号：%1").arg(user));
        if (bLZVALoginOnce) {
            reqQryTradingAccount();
            reqQryPosition();
        }
        bIsLZVALoginNow = true;
        bLZVALoginOnce = true;
        rtTradingAccountPushCount = 0;
        rtPositionPushCount = 0;
        rtCreditInfoPushCount = 0;
        if (!closing() && pLZVAApi)
            pLZVAApi->SubscribePositionPush();
        if (!closing() && pLZVAApi)
            pLZVAApi->SubscribeTradingAccountPush();
        if (!closing() && pLZVAApi)
            pLZVAApi->SubscribeInvestorRealTimeCreditInfo();
    }
    emit signal_LZVARspUserLogin(code, message);

    if (code != 0) {
        if (timerReLoginLZVA)
            timerReLoginLZVA->stop();
        if (!bLZVALoginOnce) {
            gLZVAReLoginDelayMs = ReLoginDelayStartMs;
        } else if (code == 10) {
            if (timerReLoginLZVA)
                timerReLoginLZVA->start(gLZVAReLoginDelayMs);
            gLZVAReLoginDelayMs = qMin(gLZVAReLoginDelayMs + ReLoginDelayStepMs, ReLoginDelayMaxMs);
        } else {
            gLZVAReLoginDelayMs = ReLoginDelayStartMs;
        }
        return;
    }
    gLZVAReLoginDelayMs = ReLoginDelayStartMs;
    if (timerReLoginLZVA)
        timerReLoginLZVA->stop();
    mpEquityReqIDKey.clear();
    qDeleteAll(vecLZVALoginRecord);
    vecLZVALoginRecord.clear();
    if (!closing() && pLZVAApi)
        ReqQryNexarityLoginRecord(2);
}

void UserData::slot_timeoutReLoginLZVA()
{
    logGeneral(QStringLiteral("增值服务登录失败后重新请求登录"));
    QTimer::singleShot(ReLoginDeferMs, this, [this] { ReqVAUserLogin(strLoginUserID, strLoginPW); });
}

void UserData::slot_LZVA_RspQryNexarityLoginRecord(CLZVDNexarityLoginRecordField *pRecord,
                                                   CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (closing()) {
        delete pRecord;
        delete pRspInfo;
        return;
    }
    if (pRecord) {
        const CLZVDNexarityLoginRecordField &r = *pRecord;
        logGeneral(QStringLiteral("账号上次登录记录。账户:") + text(r.UserID) + QStringLiteral(", 市场:")
                   + Util::ParseLZVATradeMarket(r.MarketType) + QStringLiteral(", 认证方式:")
                   + Util::ParseLZVAAuthMode(r.AuthMode) + QStringLiteral(", 设备类型:")
                   + Util::parseLZVADeviceClass(r.DeviceClass) + QStringLiteral(", IP地址:") + text(r.IPAddress)
                   + QStringLiteral(", MAC地址:") + text(r.MacAddress) + QStringLiteral(", 登录时间:")
                   + text(r.LoginDate) + QLatin1Char(' ') + text(r.LoginTime) + QStringLiteral(", 登录状态:")
                   + (r.LoginStatus != 0 ? QStringLiteral("登录成功") : QStringLiteral("登录失败"))
                   + QStringLiteral(", errID:") + QString::number(r.ErrorID) + QStringLiteral(", errMsg:")
                   + text(r.ErrorMsg));
        vecLZVALoginRecord.append(pRecord);
    }
    if (pRspInfo) {
        if (pRspInfo->ErrorID != 0) {
            const QString message = text(pRspInfo->ErrorMsg);
            qDebug().noquote() << QStringLiteral("slot_VA_RspQryNexarityLoginRecord ERROR msg: ") + message;
            logGeneral(QStringLiteral("增值服务查询登录记录错误：错误代码:") + QString::number(pRspInfo->ErrorID)
                       + QStringLiteral(",错误消息:") + message);
        }
        delete pRspInfo;
    }
    if (bIsLast) {
        logGeneral(QStringLiteral("增值服务登录记录查询响应完成。"));
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit WindowManager::instance()->signalUpdateLastLoginRecord(nUserDataID);
    }
}

// ---------------------------------------------------------------- reference data and funds flow

namespace {

// Reads and frees an answer's error record; logs a non-zero error.
int takeError(CLZVDRspInfoField *info, const char *debugName, const char *logName)
{
    if (!info)
        return 0;
    const int id = info->ErrorID;
    if (id != 0) {
        const QString message = text(info->ErrorMsg);
        qDebug().noquote() << QString::fromUtf8(debugName) + QStringLiteral(" ERROR msg: ") + message;
        logGeneral(QString::fromUtf8(logName) + QString::number(id) + QStringLiteral(",错误消息:") + message);
    }
    delete info;
    return id;
}

} // namespace

void UserData::slot_LZVA_OnRspInquiryDividendData(CLZVDDividendDataField *pDividend, CLZVDRspInfoField *pRspInfo,
                                                  int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    if (closing()) {
        delete pDividend;
        delete pRspInfo;
        return;
    }
    const int errorID = takeError(pRspInfo, "slot_LZVA_OnRspInquiryDividendData", "查询分红信息错误：错误代码:");
    if (pDividend) {
        StoreWriteLock lock(this, StoreLock::ValueAdded);
        fileTwoLevel(mpDividendData, Util::GetSecurityKey(pDividend->SecurityID, pDividend->ExchangeID),
                     text(pDividend->ExDividendDate), pDividend);
    }
    if (bIsPageLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, bIsTotalLast);
        if (bIsTotalLast)
            emit signal_LZVA_OnRspInquiryDividendDataFinished(errorID, nRequestID);
    }
}

void UserData::slot_LZVA_OnRspQryHKshareEvent(CLZVDHKshareEventField *pEvent, CLZVDRspInfoField *pRspInfo,
                                              int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    if (closing()) {
        delete pEvent;
        delete pRspInfo;
        return;
    }
    const int errorID = takeError(pRspInfo, "slot_LZVA_OnRspQryHKshareEvent", "查询港股权益事件错误：错误代码:");
    if (pEvent)
        fileTwoLevel(mpHKShareEvent, text(pEvent->SecurityID), text(pEvent->EventID), pEvent);
    if (bIsPageLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, bIsTotalLast);
        if (bIsTotalLast)
            emit signal_LZVA_OnRspQryHKshareEventFinished(errorID, nRequestID);
    }
}

void UserData::slot_LZVA_OnRspInquiryEquityStructureData(CLZVDEquityStructureDataField *pEquity,
                                                         CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                         bool bIsPageLast, bool)
{
    if (pEquity) {
        // The service counts in ten-thousands of shares.
        StoreWriteLock lock(this, StoreLock::ValueAdded);
        mpFloatShare[Util::GetSecurityKey(pEquity->SecurityID, pEquity->ExchangeID)] = pEquity->FloatShares * 10000;
        delete pEquity;
    }
    const int errorID = pRspInfo ? pRspInfo->ErrorID : 0;
    delete pRspInfo;
    if (!bIsPageLast)
        return;
    if (errorID == 0 && mpEquityReqIDKey.contains(nRequestID)) {
        const QString key = mpEquityReqIDKey.value(nRequestID);
        mpEquityReqIDKey.remove(nRequestID);
        // A security without equity data still gets a float share.
        if (key.size() > 5 && !mpFloatShare.contains(key)) {
            StoreWriteLock lock(this, StoreLock::ValueAdded);
            mpFloatShare.insert(key, 0.0);
        }
    }
    emit signal_LZVA_OneReqFinished(nRequestID, true);
}

void UserData::slot_LZVA_OnRspInquiryStockDayQuotation(CLZVDStockDayQuotationField *pQuotation,
                                                       CLZVDRspInfoField *pRspInfo, int, bool, bool)
{
    delete pQuotation;
    delete pRspInfo;
}

void UserData::slot_LZVA_OnRspInquiryBondDayQuotation(CLZVDBondDayQuotationField *pQuotation,
                                                      CLZVDRspInfoField *pRspInfo, int, bool, bool)
{
    delete pQuotation;
    delete pRspInfo;
}

void UserData::slot_LZVA_RtnFundsFlowMarketData(CLZVDFundsFlowMarketDataField *pFundsFlow)
{
    if (!pFundsFlow)
        return;
    if (closing()) {
        delete pFundsFlow;
        return;
    }
    const CLZVDFundsFlowMarketDataField &f = *pFundsFlow;
    auto group = [](const char *label, double in, double out) {
        const double buy = in / 10000;
        const double sell = out / 10000;
        return QStringLiteral("\n, ") + QString::fromUtf8(label) + QString::number(buy, 'g', 6) + QLatin1Char('/')
               + QString::number(sell, 'g', 6) + QLatin1Char('/') + QString::number(buy - sell, 'g', 6);
    };
    qDebug().noquote() << QStringLiteral("\nUpdateTime:") + text(f.UpdateTime) + QStringLiteral("\n, Security:")
                              + text(f.SecurityID) + QLatin1Char('_') + QLatin1Char(f.ExchangeID)
                              + group("小单买/卖/净:", f.SmallInflow, f.SmallOutflow)
                              + group("中单买/卖/净:", f.MediumInflow, f.MediumOutflow)
                              + group("大单买/卖/净:", f.LargeInflow, f.LargeOutflow)
                              + group("超大单买/卖/净:", f.SuperLargeInflow, f.SuperLargeOutflow)
                              + QLatin1Char('\n');
    const QString key = Util::GetSecurityKey(f.SecurityID, f.ExchangeID);
    StoreWriteLock lock(this, StoreLock::ValueAdded);
    const auto it = mpFundsFlowMD.find(key);
    if (it != mpFundsFlowMD.end() && it.value()) {
        std::memcpy(it.value(), pFundsFlow, sizeof *pFundsFlow);
        delete pFundsFlow;
    } else {
        mpFundsFlowMD.insert(key, pFundsFlow);
    }
}

} // namespace LOZ_SC_Space
