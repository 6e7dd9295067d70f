// The credit store's two security lists: the full list of the Beijing,
// Shenzhen and Shanghai exchanges (queried exchange by exchange at most
// once per trading day and node group, or taken from the cache files) and
// the broker's margin-eligible list, with the search lists of the order
// panels built from the full list.

#include "account/credit/KplCreditUserData.h"

#include "account/credit/CreditFields.h"
#include "common/LanClock.h"
#include "common/LanConstants.h"
#include "common/PinYinTranslator.h"

#include <QTimer>

#include <cstring>
#include <memory>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using credit::fieldText;

bool KplCreditUserData::JudgeAndReq()
{
    if (getIsNeedInitTD()) {
        credit::logInfo(QStringLiteral("当前断线或者初始化查询过程中，跳过证券信息查询请求"));
        return false;
    }
    if (getQryingAllSecurity()) {
        credit::logInfo(QStringLiteral("检测到已存在证券信息查询过程，跳过查询请求"));
        return false;
    }
    const QString now = LanClock::shanghaiTimeText();
    const bool held = !strSecCacheGroupFlag.isEmpty() && strSecCacheGroupFlag.trimmed() == GetSecTDGroupFlag()
                      && !strSecCacheDate.isEmpty() && strSecCacheDate.trimmed() == vGetTradingDay().trimmed()
                      && !strSecCacheTime.isEmpty()
                      && (strSecCacheTime >= QryAllSecTriggerTime || now < QryAllSecTriggerTime);
    if (held) {
        if (strSecCacheTime >= QryAllSecTriggerTime && timerReqQryAllSec) {
            timerReqQryAllSec->stop();
            qDebug() << "JudgeAndReq isNeedQryAllSecurity==false: timerReqQryAllSec->stop();";
        }
        setIsAllSecInfoQryFinishedOnce(true);
        credit::logInfo(QStringLiteral("证券信息缓存文件校验通过，跳过查询请求（%1 %2 %3）")
                            .arg(strSecCacheDate, strSecCacheTime, strSecCacheGroupFlag));
        return false;
    }

    credit::logInfo(QStringLiteral("查询全市场证券信息..."));
    setQryingAllSecurity(true);
    secInfoQryPass = 0;
    secInfoQryCount = 0;
    nAllSecQryReqID = -1;
    {
        // A full query gathers afresh: each key keeps the first record of
        // this query, not one of an earlier query.
        StoreWriteLock lock(this, StoreLock::Securities);
        mpCreditSecurityQrying.clear();
    }
    WindowManager::instance()->LogDetail(QStringLiteral("证券信息：开始查询北交所..."));
    const int r = reqQrySecurity('4', 0, nAllSecQryReqID);
    strAllSecQryDay.clear();
    strAllSecQryTime.clear();
    if (r != 0) {
        // Nothing will answer: the broker decision runs now and the trigger
        // tick tries again.
        setQryingAllSecurity(false);
        credit::logWarn(QStringLiteral("证券信息查询请求发送失败（%1），稍后重试").arg(r));
        return false;
    }
    strAllSecQryDay = vGetTradingDay();
    strAllSecQryTime = now;
    return true;
}

void KplCreditUserData::slot_RspQrySecurity(CMIRUMkplSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplSecurityField> record(pSecurity);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (credit::closing())
        return;
    if (record) {
        ++secInfoQryCount;
        const QString key = Util::GetSecurityKey(fieldText(record->SecurityID), record->ExchangeID);
        bool outsideFullQuery = false;
        if (!mpCreditSecurityQrying.contains(key)) {
            StoreWriteLock lock(this, StoreLock::Securities);
            CMIRUMkplSecurityField &s = mpCreditSecurityQrying[key];
            s = *record;
            Util::TrimChar(s.SecurityName);
            Util::TrimChar(s.ShortSecurityName);
            size_t n = strnlen(s.ShortSecurityName, sizeof s.ShortSecurityName);
            if (n < 2) {
                credit::copyField(s.ShortSecurityName, s.SecurityName);
                n = strnlen(s.ShortSecurityName, sizeof s.ShortSecurityName);
            }
            if (s.ProductID == 'i' && (s.SecurityStatus & (MIRUKPL::kSecStatusRegistered | MIRUKPL::kSecStatusProfitless))
                && n >= 1 && n + 2 < 81 && s.ShortSecurityName[n - 1] != 'U' && s.ShortSecurityName[n - 1] != 'u')
                std::memcpy(s.ShortSecurityName + n, "-U", 3);
            if (!getQryingAllSecurity()) {
                mpCreditSecurity[key] = s;
                outsideFullQuery = true;
            }
        }
        if (outsideFullQuery)
            emit signal_RspQrySecurity(key, nRequestID);
    }
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = fieldText(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspQrySecurity ERROR msg: ") + msg;
        credit::logInfo(QStringLiteral("查询证券信息错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg);
    }
    if (!bIsLast || !getQryingAllSecurity() || nRequestID != nAllSecQryReqID)
        return;

    const int pass = secInfoQryPass++;
    if (pass == 0 || pass == 1) {
        credit::logInfo((pass == 0 ? QStringLiteral("北交所证券查询完毕（%1条）") : QStringLiteral("深交所证券查询完毕（%1条）"))
                            .arg(secInfoQryCount));
        WindowManager::instance()->LogDetail(pass == 0 ? QStringLiteral("证券信息：开始查询深交所证券...")
                                                       : QStringLiteral("证券信息：开始查询上交所证券..."));
        secInfoQryCount = 0;
        nAllSecQryReqID = -1;
        reqQrySecurity(pass == 0 ? '2' : '1', 0, nAllSecQryReqID);
        return;
    }
    qDebug() << "查询完毕";
    credit::logInfo(QStringLiteral("上交所证券查询完毕（%1条）").arg(secInfoQryCount));
    secInfoQryCount = 0;
    strSecCacheDate = strAllSecQryDay;
    strSecCacheTime = strAllSecQryTime;
    strSecCacheGroupFlag = GetSecTDGroupFlag();
    {
        StoreWriteLock lock(this, StoreLock::Securities);
        // A list gathered from the trigger time on replaces the day's list.
        if (strSecCacheTime >= QryAllSecTriggerTime) {
            mpCreditSecurity.clear();
            if (timerReqQryAllSec) {
                timerReqQryAllSec->stop();
                qDebug() << "RspQrySecurity Finished: timerReqQryAllSec->stop();";
            }
        }
        credit::logInfo(QStringLiteral("证券信息全部查询完毕（总计%1条, %2_%3）")
                            .arg(mpCreditSecurityQrying.size())
                            .arg(strSecCacheDate, strSecCacheTime));
        for (auto it = mpCreditSecurityQrying.constBegin(); it != mpCreditSecurityQrying.constEnd(); ++it)
            mpCreditSecurity.insert(it.key(), it.value());
    }
    vUpdateCompleterModels();
    setQryingAllSecurity(false);
    setIsAllSecInfoQryFinishedOnce(true);
    startSecInfoFileWriter();
    emit signal_UpdateAllSecurity();
}

// ---------------------------------------------------------------- broker list

bool KplCreditUserData::vJudgeAndReqBrokerCreditSecurity()
{
    if (isQryingBrokerSecurity) {
        credit::logInfo(QStringLiteral("检测到已存在公司资格证券的查询过程，跳过查询请求"));
        return false;
    }
    if (!brokerSecCacheGroup.isEmpty() && brokerSecCacheGroup.trimmed() == GetSecTDGroupFlag()
        && !brokerSecCacheDate.isEmpty() && brokerSecCacheDate.trimmed() == vGetTradingDay().trimmed()) {
        credit::logInfo(QStringLiteral("公司资格证券缓存文件校验通过，跳过查询请求（%1）").arg(brokerSecCacheDate));
        return false;
    }
    credit::logInfo(QStringLiteral("查询公司资格证券..."));
    isQryingBrokerSecurity = true;
    reqQryBrokerCreditSecurity();
    return true;
}

void KplCreditUserData::slot_RspQryBrokerCreditSecurity(CMIRUMkplBrokerCreditSecurityField *pField,
                                                        CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pField, pRspInfo);
    if (pField) {
        const QString key = Util::GetSecurityKey(fieldText(pField->SecurityID), pField->ExchangeID);
        const CMIRUMkplBrokerCreditSecurityField &r = *credit::keepOrOverwrite(mpCreditBrokerSecurity, key, pField);
        if (r.IsCollateral > 0)
            stCBSCollateral.insert(key);
        if (r.IsFinancing > 0)
            stCBSCreditBuy.insert(key);
        if (r.IsShortSelling > 0)
            stCBSCreditSell.insert(key);
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryBrokerCreditSecurity",
                            QStringLiteral("查询公司资格证券错误：错误代码:"));
    if (!bIsLast)
        return;
    brokerSecCacheDate = vGetTradingDay();
    brokerSecCacheGroup = GetSecTDGroupFlag();
    isQryingBrokerSecurity = false;
    credit::logInfo(QStringLiteral("公司资格证券全部查询完毕（总计%1条, %2）")
                        .arg(mpCreditBrokerSecurity.size())
                        .arg(brokerSecCacheDate));
    startBrokerFileWriter();
    emit signal_RspQryBrokerCreditSecurityFinished(nRequestID);
}

void KplCreditUserData::vslot_timeoutReqQryAllSec()
{
    const QString now = LanClock::shanghaiTimeText();
    qDebug().noquote() << "LOZ_SC_Space::KplCreditUserData::vslot_timeoutReqQryAllSec" << ", curtime=" + now;
    if (now >= QryAllSecTriggerTime) {
        credit::logInfo(QStringLiteral("当前时间(%1)超过触发时间(%2)").arg(now, QryAllSecTriggerTime));
        JudgeAndReq();
    }
}

// ---------------------------------------------------------------- search lists

void KplCreditUserData::vUpdateCompleterModels()
{
    completerAll.clear();
    completerSHSZ.clear();
    {
        StoreReadLock lock(this, StoreLock::Securities);
        for (auto it = mpCreditSecurity.constBegin(); it != mpCreditSecurity.constEnd(); ++it) {
            const CMIRUMkplSecurityField &s = it.value();
            if (std::strchr("6cdefg", s.ProductID) && s.ProductID != 0)
                continue;
            QString name = fieldText(s.ShortSecurityName).trimmed();
            if (name.isEmpty())
                name = fieldText(s.SecurityName).trimmed();
            const QString code = fieldText(s.SecurityID);
            const QString display =
                code + QLatin1Char(' ') + name + QLatin1Char(' ') + Util::ParseExchangeName(ApiType_Credit, s.ExchangeID);
            completerSHSZ.displayTexts.append(display);
            completerSHSZ.searchTexts.append(code + QLatin1Char('|') + name + QLatin1Char('|')
                                             + PinYinTranslator::GetPinYinInitials(name));
            completerSHSZ.securityKeys.append(it.key());
            if (display.size() > completerSHSZ.widestLength) {
                completerSHSZ.widestText = display;
                completerSHSZ.widestLength = display.size();
            }
        }
    }
    for (const MyCompleterSecurityInfoField *part : {&completerSHSZ, &completerRepo, &completerHK}) {
        completerAll.displayTexts += part->displayTexts;
        completerAll.searchTexts += part->searchTexts;
        completerAll.securityKeys += part->securityKeys;
        if (part->widestLength > completerAll.widestLength) {
            completerAll.widestText = part->widestText;
            completerAll.widestLength = part->widestLength;
        }
    }
}

} // namespace LOZ_SC_Space
