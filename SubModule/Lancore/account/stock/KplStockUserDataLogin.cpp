// The spot-stock trader front and login: connection flags, the connection
// information that opens the login, the login answer with its trading day,
// the retry of a refused login, the re-created trader object after a
// disconnect and the automatic re-login; and the terminal information that
// every trader login carries.

#include "account/stock/KplStockUserData.h"

#include "account/LoginNotice.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/UserTDApi.h"
#include "account/stock/KplStockSupport.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Delay of the next retry of a login refused as "already logged in"; shared
// by every spot-stock account of the process, GUI thread only.
int g_reLoginDelayMs = 0;
// The first retry waits 0 ms, the next ones 1000, 2000 and so on; from the 31st retry on the wait
// stays at 30000 ms.
constexpr int kReLoginStepMs = 1000;
constexpr int kReLoginMaxMs = 30000;
constexpr int kDeferredReLoginMs = 300;

} // namespace

int KplStockUserData::reLoginDelayMs()
{
    return g_reLoginDelayMs;
}

void KplStockUserData::vTDFrontState(bool connected, int reason)
{
    slot_TDFront_ConnectState(connected, reason);
}

void KplStockUserData::vMDFrontState(bool connected, int reason)
{
    // The quote merger hears the front as the level-1 adapter tells it.
    emit signal_ForwardOnFrontStateChangedLev1MD();
    slot_MDFront_ConnectState(connected, reason);
}

// Runs for both directions of the front's state. The flags are set before
// signal_TDConnectionState, so a directly connected listener reads the new state; starting the
// trader object again or asking for the login follows after the signal.
void KplStockUserData::slot_TDFront_ConnectState(bool is_connected, int nReason)
{
    if (is_connected) {
        qDebug() << "slot_TDFront_ConnectState: Connected";
        wm()->LogOutput(LogType_General, QStringLiteral("交易TD前置服务器已连接"), LogLevel::info);
    } else {
        if (!wm()->getReadyToQuit())
            setIsNeedInitTD(true);
        setIsTDLoginNow(false);
        if (timerReqQryAllSec)
            timerReqQryAllSec->stop();
        // slot_RtnSimplifyMarketData looks up twins in stLev1PosHK, so their signals pause until
        // the set is filled again.
        stLev1PosKeys.clear();
        stLev1PosHK.clear();
        qDebug().noquote() << QStringLiteral("slot_TDFront_ConnectState: Disconnected(%1)").arg(nReason);
        wm()->LogOutput(LogType_General, QStringLiteral("交易TD前置服务器已断开！错误号:%1").arg(nReason),
                        LogLevel::warn);
    }

    // The query after a reconnect refreshes every order again.
    for (StockOrderField &entry : mpStockOrder)
        entry.isQryRefreshable = true;
    setIsTDConnected(is_connected);
    emit signal_TDConnectionState(is_connected, nReason);

    // Clearing the flag comes first: the delayed login below gives up while an initialisation is
    // marked as running, so a flag left from the lost connection would block the re-login.
    if (!is_connected && pTDApi) {
        setIsInitProcess(false);
        pTDApi->init(getIsResumeMode());
    }
    if (is_connected) {
        reqGetConnectionInfo();
        resetReqID();
        resetOrderRef();
        // Automatic login needs an earlier successful login, so the very first connection sends
        // none from here. A change of address, the switched-off option and quitting suppress it as
        // well.
        if (!getIsChangeTDAddress() && getIsTDLoginOnce() && getIsAutoReReqLoginON() && !wm()->getReadyToQuit()) {
            // With this as context object the shot is dropped if the store is destroyed first. The
            // flag is tested when the shot fires, because another login may have started during
            // the 300 ms.
            QTimer::singleShot(kDeferredReLoginMs, this, [this] {
                if (getIsInitProcess())
                    return;
                setIsInitProcess(true);
                if (pTDApi)
                    reqTDUserLogin(getLoginUserID(), getLoginPW());
            });
        }
    }
    // Reached on connect and on disconnect alike, so estimates booked under the previous
    // connection do not carry over.
    if (pMoneyCalculator)
        pMoneyCalculator->ResetAll();
    if (pAvlPosCalculator)
        pAvlPosCalculator->ResetAll();
}

void KplStockUserData::slot_RspGetConnectionInfo(CMIRUMkplConnectionInfoField *pConnectionInfo,
                                                 CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    // Both records belong to this slot from here on, so the early return frees them too.
    std::unique_ptr<CMIRUMkplConnectionInfoField> info(pConnectionInfo);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (wm()->getReadyToQuit())
        return;
    if (info) {
        wm()->LogOutput(LogType_General,
                        QStringLiteral("成功获取当前连接信息, 内:%1:%2, 外:%3:%4, MAC:%5")
                            .arg(Util::char2QStr(info->InnerIPAddress))
                            .arg(info->InnerPort)
                            .arg(Util::char2QStr(info->OuterIPAddress))
                            .arg(info->OuterPort)
                            .arg(Util::char2QStr(info->MacAddress)),
                        LogLevel::info);
        *pStockConnectionInfo = *info;
    }
    if (rsp && rsp->ErrorID != 0) {
        const QString msg = Util::char2QStr(rsp->ErrorMsg);
        qDebug().noquote() << QStringLiteral("slot_RspGetConnectionInfo ERROR msg: ") + msg;
        wm()->LogOutput(LogType_General,
                        QStringLiteral("获取连接信息错误：错误代码:%1,错误消息:").arg(rsp->ErrorID) + msg,
                        LogLevel::info);
    }
    // Sent after an error as well, so whoever waits for the connection information is released
    // either way; only quitting suppresses it.
    emit signal_RspGetConnectionInfoFinished(nRequestID);
}

// Files the login answer and settles whether a refused login is tried again. The caller hands over
// pRspUserLogin, which is freed on every path.
void KplStockUserData::slot_RspTDUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, bool success, int errorID,
                                           QString msg)
{
    std::unique_ptr<CMIRUMkplRspUserLoginField> answer(pRspUserLogin);
    if (wm()->getReadyToQuit())
        return;
    setIsTDLoginNow(success);
    // Stays true for a refused login, so a listener sees a change of day only together with a
    // success.
    bool isSameTradingDay = true;

    if (success) {
        setIsTDLoginOnce(true);
        wm()->LogOutput(LogType_General, QStringLiteral("现货TD交易账号登录成功！"), LogLevel::info);
        if (!answer)
            return;
        {
            // slot_ErrRtnOrderInsert reads the front and session from this record under the same
            // lock, so they must change together.
            StoreWriteLock lock(this, StoreLock::Account);
            *pStockRspUserLogin = *answer;
        }
        // The delay is shared, so one account's success also puts the other accounts' next retry
        // back to 0 ms.
        g_reLoginDelayMs = 0;
        if (timerReLoginTD)
            timerReLoginTD->stop();

        const QDateTime shanghai = LanClock::shanghaiNow();
        QString day = Util::char2QStr(answer->TradingDay).trimmed();
        // An empty trading day falls back to the Shanghai date and then to a fixed text, so
        // strLoginTradingDay is never left empty, which below would mean that there was no earlier
        // login.
        if (day.isEmpty())
            day = shanghai.date().toString(QStringLiteral("yyyyMMdd"));
        if (day.isEmpty())
            day = QStringLiteral("19700101");
        // Must be worked out before the next line overwrites the stored day. The first login has
        // nothing stored and counts as the same day; a stored Monday and an answered Tuesday give
        // false.
        isSameTradingDay = strLoginTradingDay.isEmpty() || strLoginTradingDay == day;
        strLoginTradingDay = day;

        QString time = Util::char2QStr(answer->LoginTime).trimmed();
        if (time.isEmpty())
            time = shanghai.time().toString(QStringLiteral("hh:mm:ss"));
        if (time.isEmpty())
            time = QStringLiteral("00:00:00");
        strLoginTime = time;

        if (timerReqQryAllSec)
            timerReqQryAllSec->start();
        if (isLoginNotice(msg))
            tellLoginNotice(QStringLiteral("现货"), msg, loginFlowFolder(ApiType_Stock, getLoginUserID(), getTDNodeID()));
    } else {
        wm()->LogOutput(LogType_General,
                        QStringLiteral("现货TD交易账号登录失败，错误提示：#%1,").arg(errorID) + msg, LogLevel::warn);
        setIsInitProcess(false);
        if (timerReLoginTD)
            timerReLoginTD->stop();
        // Only "already logged in" after a first success is retried: the
        // counter still holds the session of the previous connection.
        if (!getIsTDLoginOnce()) {
            g_reLoginDelayMs = 0;
        } else if (errorID == 256) {
            // The timer takes the current delay before it is raised: with 2000 stored, this retry
            // waits 2000 ms and the next refusal finds 3000.
            if (timerReLoginTD)
                timerReLoginTD->start(g_reLoginDelayMs);
            g_reLoginDelayMs = std::min(g_reLoginDelayMs + kReLoginStepMs, kReLoginMaxMs);
        } else {
            // Any other refusal ends the retries, as the timer was stopped above and is not
            // started again.
            g_reLoginDelayMs = 0;
        }
    }
    emit signal_RspTDUserLogin(success, errorID, msg, isSameTradingDay);
}

// ---------------------------------------------------------------- terminal information

QString KplStockUserData::vGetTerminalInfo()
{
    // A value is sent only within its allowed length, else its NA form.
    const auto piece = [](const QString &name, const QString &value, int minLen, int maxLen) {
        // A negative maxLen means no upper limit. With limits 1 and 15, an empty value or one of
        // 16 characters gives the NA form.
        if (value.size() >= minLen && (maxLen < 0 || value.size() <= maxLen))
            return name + QLatin1Char('=') + value + QLatin1Char(';');
        return name + QStringLiteral("=NA;");
    };
    // Stands in until connection information exists. Its texts are empty and become NA, but its
    // port is the number 0, whose text has one character and is sent as IPORT=0.
    const CMIRUMkplConnectionInfoField empty{};
    const CMIRUMkplConnectionInfoField &c = pStockConnectionInfo ? *pStockConnectionInfo : empty;
    const QString serial = QString::fromStdString(wm()->getHDSerial());

    QString text = QStringLiteral("PC;");
    // Mind the crossing of names: IIP takes the outer address, and LIP further down takes the
    // inner one.
    text += piece(QStringLiteral("IIP"), Util::char2QStr(c.OuterIPAddress), 1, 15);
    text += piece(QStringLiteral("IPORT"), QString::number(c.OuterPort), 1, 5);
    text += piece(QStringLiteral("LIP"), Util::char2QStr(c.InnerIPAddress), 1, 15);
    // Dashes go before the length is checked: six pairs with dashes are 17 characters, without
    // them 12.
    text += piece(QStringLiteral("MAC"), Util::char2QStr(c.MacAddress).remove(QLatin1Char('-')), 1, 18);
    // Keeps the last 32 characters of a longer serial, so no upper limit is passed; an empty
    // serial gives HD=NA.
    text += piece(QStringLiteral("HD"), serial.right(32), 1, -1);
    // The three values are filled in by one arg call, so a percent sign inside one of them is not
    // taken for a placeholder.
    text += QStringLiteral("VERINFO=LOA_%1_%2_%3;").arg(wm()->getVersion(), wm()->getUpdateDate(), wm()->getUpdateTime());
    text += wm()->getProductInfo();
    return text;
}

} // namespace LOZ_SC_Space
