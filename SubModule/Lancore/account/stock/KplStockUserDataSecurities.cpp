// Security master data of a spot-stock account: whether the day's full
// query is due, the query exchange by exchange (Beijing, Shenzhen,
// Shanghai), and the hand-over of the result to the active map.

#include "account/stock/KplStockUserData.h"

#include "account/stock/KplStockSupport.h"
#include "common/LanClock.h"
#include "common/LanConstants.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTimer>

#include <cstring>
#include <memory>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Names trimmed; a short name of under two characters is the full name;
// registration-based or not yet profitable STAR shares are marked "-U".
void finishSecurityRecord(CMIRUMkplSecurityField &s)
{
    s.SecurityName[sizeof s.SecurityName - 1] = 0;
    s.ShortSecurityName[sizeof s.ShortSecurityName - 1] = 0;
    Util::TrimChar(s.SecurityName);
    Util::TrimChar(s.ShortSecurityName);
    const size_t n = strnlen(s.ShortSecurityName, sizeof s.ShortSecurityName);
    if (n < 2) {
        std::memcpy(s.ShortSecurityName, s.SecurityName, sizeof s.ShortSecurityName);
    } else if (s.ProductID == 'i' &&
               (s.SecurityStatus & (MIRUKPL::kSecStatusRegistered | MIRUKPL::kSecStatusProfitless)) != 0 &&
               n + 2 < sizeof s.ShortSecurityName && s.ShortSecurityName[n - 1] != 'U' &&
               s.ShortSecurityName[n - 1] != 'u') {
        std::memcpy(s.ShortSecurityName + n, "-U", 3);
    }
}

} // namespace

void KplStockUserData::securityQueryNotSent(char exchange, int code)
{
    logLine(QStringLiteral("证券信息查询请求发送失败（交易所%1，返回值%2），稍后重试")
                .arg(QChar::fromLatin1(exchange))
                .arg(code),
            LogLevel::warn);
    setQryingAllSecurity(false);
    nAllSecQryReqID = -1;
    allSecRetryPending = true;
}

bool KplStockUserData::JudgeAndReq()
{
    if (getIsNeedInitTD()) {
        logLine(QStringLiteral("当前断线或者初始化查询过程中，跳过证券信息查询请求"));
        return false;
    }
    if (getQryingAllSecurity()) {
        logLine(QStringLiteral("检测到已存在证券信息查询过程，跳过查询请求"));
        return false;
    }
    const QString now = LanClock::shanghaiTimeText();
    const QString groupFlag = GetSecTDGroupFlag();
    const bool cacheValid = !strSecCacheGroupFlag.isEmpty() && strSecCacheGroupFlag.trimmed() == groupFlag &&
                            !strSecCacheDate.isEmpty() &&
                            strSecCacheDate.trimmed() == strLoginTradingDay.trimmed() && !strSecCacheTime.isEmpty() &&
                            (strSecCacheTime >= QryAllSecTriggerTime || now < QryAllSecTriggerTime);
    if (cacheValid) {
        if (strSecCacheTime >= QryAllSecTriggerTime && timerReqQryAllSec) {
            qDebug() << "JudgeAndReq isNeedQryAllSecurity==false: timerReqQryAllSec->stop();";
            timerReqQryAllSec->stop();
        }
        setIsAllSecInfoQryFinishedOnce(true);
        logLine(QStringLiteral("证券信息缓存文件校验通过，跳过查询请求（%1 %2 %3）")
                    .arg(strSecCacheDate, strSecCacheTime, strSecCacheGroupFlag));
        return false;
    }

    logLine(QStringLiteral("查询全市场证券信息..."));
    setQryingAllSecurity(true);
    allSecRetryPending = false;
    allSecExchangesDone = 0;
    allSecRecordCount = 0;
    nAllSecQryReqID = -1;
    {
        // Each full query collects afresh, so a re-query brings changes in.
        StoreWriteLock lock(this, StoreLock::Securities);
        mpStockSecurityQrying.clear();
    }
    wm()->LogDetail(QStringLiteral("证券信息：开始查询北交所..."));
    const int r = reqQrySecurity('4', 0, nAllSecQryReqID);
    strAllSecQryDay.clear();
    strAllSecQryTime.clear();
    if (r == 0) {
        strAllSecQryDay = strLoginTradingDay;
        strAllSecQryTime = now;
    } else {
        securityQueryNotSent('4', r);
    }
    return true;
}

void KplStockUserData::slot_RspQrySecurity(CMIRUMkplSecurityField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplSecurityField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (wm()->getReadyToQuit())
        return;
    if (record) {
        ++allSecRecordCount;
        const QString key = Util::GetSecurityKey(record->SecurityID, record->ExchangeID);
        const bool fullQuery = getQryingAllSecurity();
        // A full query keeps the first answer of each key; a single-security
        // query refreshes its key.
        if (!fullQuery || !mpStockSecurityQrying.contains(key)) {
            StoreWriteLock lock(this, StoreLock::Securities);
            CMIRUMkplSecurityField &s = mpStockSecurityQrying[key];
            s = *record;
            record.reset();
            finishSecurityRecord(s);
            if (!fullQuery)
                mpStockSecurity[key] = s;
        }
        if (!fullQuery)
            emit signal_RspQrySecurity(key, nRequestID);
    }
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspQrySecurity ERROR msg: ") + msg;
        logLine(QStringLiteral("查询证券信息错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg);
    }
    if (!bIsLast || !getQryingAllSecurity() || nRequestID != nAllSecQryReqID)
        return;

    ++allSecExchangesDone;
    if (allSecExchangesDone == 1 || allSecExchangesDone == 2) {
        const bool beijingDone = allSecExchangesDone == 1;
        logLine((beijingDone ? QStringLiteral("北交所证券查询完毕（%1条）") : QStringLiteral("深交所证券查询完毕（%1条）"))
                    .arg(allSecRecordCount));
        wm()->LogDetail(beijingDone ? QStringLiteral("证券信息：开始查询深交所证券...")
                                    : QStringLiteral("证券信息：开始查询上交所证券..."));
        allSecRecordCount = 0;
        nAllSecQryReqID = -1;
        const char next = beijingDone ? '2' : '1';
        if (const int r = reqQrySecurity(next, 0, nAllSecQryReqID))
            securityQueryNotSent(next, r);
        return;
    }
    qDebug() << "查询完毕";
    logLine(QStringLiteral("上交所证券查询完毕（%1条）").arg(allSecRecordCount));
    allSecRecordCount = 0;
    strSecCacheDate = strAllSecQryDay;
    strSecCacheTime = strAllSecQryTime;
    strSecCacheGroupFlag = GetSecTDGroupFlag();
    {
        StoreWriteLock lock(this, StoreLock::Securities);
        // Data gathered from the trigger time on replaces the day's map.
        if (strSecCacheTime >= QryAllSecTriggerTime) {
            mpStockSecurity.clear();
            if (timerReqQryAllSec) {
                qDebug() << "RspQrySecurity Finished: timerReqQryAllSec->stop();";
                timerReqQryAllSec->stop();
            }
        }
        logLine(QStringLiteral("证券信息全部查询完毕（总计%1条, %2_%3）")
                    .arg(mpStockSecurityQrying.size())
                    .arg(strSecCacheDate, strSecCacheTime));
        for (auto it = mpStockSecurityQrying.constBegin(); it != mpStockSecurityQrying.constEnd(); ++it)
            mpStockSecurity.insert(it.key(), it.value());
    }
    vUpdateCompleterModels();
    setQryingAllSecurity(false);
    setIsAllSecInfoQryFinishedOnce(true);
    startSecurityCacheWriter();
    emit signal_UpdateAllSecurity();
}

} // namespace LOZ_SC_Space
