// The account store's side of the Dorvane market-data client (depth
// subscriptions, Hong Kong connect completion, day K-lines for the 5-day
// average volume) and of the enhanced market-data fronts. GUI thread only;
// the adapters' signals arrive queued and each slot owns the copies it gets.

#include "account/UserData.h"

#include "account/UserEMdApi.h"
#include "common/Util.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/DorvaneMDStruct.h"
#include "marketdata/HKConnectSecurity.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "shell/WindowManager.h"

#include <QDateTime>
#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace DORVANEMDAPI;

namespace {

constexpr int TradingMinutesPerDay = 240;
constexpr int AverageDays = 5;

void setInstrument(DorvaneSpecificInstrumentField &instrument, const char *securityID, char exchange)
{
    std::memset(&instrument, 0, sizeof instrument);
    if (securityID)
        std::strncpy(instrument.InstrumentID, securityID, sizeof instrument.InstrumentID - 1);
    instrument.ExchangeID = exchange;
}

QString instrumentKey(const DorvaneSpecificInstrumentField &instrument)
{
    return Util::GetSecurityKey(QString::fromLatin1(instrument.InstrumentID,
                                                    int(strnlen(instrument.InstrumentID, sizeof instrument.InstrumentID))),
                                instrument.ExchangeID);
}

} // namespace

// ---------------------------------------------------------------- Dorvane client

void UserData::initDorvaneMdApi()
{
    if (pDorvaneMdApi)
        return;
    pDorvaneMdApi = new DorvaneMDApi;
    pDorvaneMdSpi = new MyDorvaneMDSpi;
    pDorvaneMdApi->RegisterSpi(pDorvaneMdSpi);
    pDorvaneMdApi->SetServerAddress(strDorvaneIP, nDorvanePort);
    connect(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnConnected, this, &UserData::slot_DorvaneMdApi_OnFrontConncted);
    connect(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnDisconnected, this,
            &UserData::slot_DorvaneMdApi_OnFrontDisconncted);
    connect(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspUserLogin, this, &UserData::slog_DorvaneMdApi_OnRspUserLogin);
    connectHandedOff(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspSubscribeMarketData, this,
                     &UserData::slot_DorvaneMdApi_OnRspSubscribeMarketData);
    connectHandedOff(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspUnSubscribeMarketData, this,
                     &UserData::slot_DorvaneMdApi_OnRspUnSubscribeMarketData);
    connectHandedOff(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnRtnDepthMarket, this,
                     &UserData::slot_DorvaneMdApi_OnRtnDepthMarket);
    connectHandedOff(pDorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspQryKData, this,
                     &UserData::slot_DorvaneMdApi_OnRspQryKData);
    pDorvaneMdApi->Init();
}

int UserData::DorvaneMdReqSubscribeMarketData(const char *securityID, char exchange, unsigned int requestID)
{
    if (!pDorvaneMdApi)
        return -2;
    DorvaneSpecificInstrumentField instrument;
    setInstrument(instrument, securityID, exchange);
    const int ret = pDorvaneMdApi->SubscribeMarketData(&instrument, requestID);
    // Depth quotes are accepted only for what the store asked for.
    if (ret == 0)
        stDorvaneSubscribed.insert(instrumentKey(instrument));
    return ret;
}

int UserData::DorvaneMdReqSubscribeMarketData(QString key)
{
    if (!pDorvaneMdApi)
        return -2;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(key, id, exchange))
        return -999;
    return DorvaneMdReqSubscribeMarketData(id.toLatin1().constData(), exchange, GetNextDorvaneReqID());
}

int UserData::DorvaneMdReqUnSubscribeMarketData(const char *securityID, char exchange, unsigned int requestID)
{
    if (!pDorvaneMdApi)
        return -2;
    DorvaneSpecificInstrumentField instrument;
    setInstrument(instrument, securityID, exchange);
    stDorvaneSubscribed.remove(instrumentKey(instrument));
    return pDorvaneMdApi->UnSubscribeMarketData(&instrument, requestID);
}

int UserData::DorvaneMdReqUnSubscribeMarketData(QString key)
{
    if (!pDorvaneMdApi)
        return -2;
    QString id;
    char exchange = 0;
    if (!Util::SplitSecurityKey(key, id, exchange))
        return -999;
    return DorvaneMdReqUnSubscribeMarketData(id.toLatin1().constData(), exchange, GetNextDorvaneReqID());
}

int UserData::DorvaneReqQryKDataLastSeveralDays(QString securityID, char exchange, int days)
{
    if (WindowManager::instance()->getReadyToQuit() || !pDorvaneMdApi)
        return -999;
    DorvaneReqQryKDataByCountField req;
    std::memset(&req, 0, sizeof req);
    std::strncpy(req.InstrumentID, securityID.toLatin1().constData(), sizeof req.InstrumentID - 1);
    req.ExchangeID = exchange;
    req.KType = '3';
    // The service counts back from the start time.
    req.FromTime = QDateTime(QDate(2099, 12, 31), QTime(0, 0, 0), Qt::LocalTime).toMSecsSinceEpoch();
    req.Count = -days;
    const unsigned int id = GetNextDorvaneReqID();
    const int ret = pDorvaneMdApi->ReqQryKDataByCount(&req, id);
    if (ret == 0)
        mpKDataReqIDKey.insert(id, Util::GetSecurityKey(securityID, exchange));
    return ret;
}

void UserData::slot_DorvaneMdApi_OnFrontConncted()
{
    if (!pDorvaneMdApi)
        return;
    DorvaneReqUserLoginField login;
    std::memset(&login, 0, sizeof login);
    pDorvaneMdApi->ReqUserLogin(&login, GetNextDorvaneReqID());
}

void UserData::slot_DorvaneMdApi_OnFrontDisconncted() {}

// Every K-line query ends with exactly one last answer (a real one or the
// client's failure), so the pending table is kept across a login: a query
// made while the connection was down goes out after it.
void UserData::slog_DorvaneMdApi_OnRspUserLogin(int, QString, uint) {}

void UserData::slot_DorvaneMdApi_OnRspSubscribeMarketData(DorvaneSpecificInstrumentField *pInstrument, int errorID,
                                                          QString errorMsg, uint)
{
    qDebug() << "slot_DorvaneMdApi_OnRspSubscribeMarketData";
    if (pInstrument) {
        qDebug().noquote() << QString::fromLatin1(pInstrument->InstrumentID) + QLatin1Char('_')
                                  + QLatin1Char(pInstrument->ExchangeID);
        delete pInstrument;
    }
    qDebug().noquote() << QStringLiteral("errID:") + QString::number(errorID) + QStringLiteral(", errMsg:") + errorMsg;
}

void UserData::slot_DorvaneMdApi_OnRspUnSubscribeMarketData(DorvaneSpecificInstrumentField *pInstrument,
                                                            int errorID, QString errorMsg, uint)
{
    qDebug() << "slot_DorvaneMdApi_OnRspUnSubscribeMarketData";
    if (pInstrument) {
        qDebug().noquote() << QString::fromLatin1(pInstrument->InstrumentID) + QLatin1Char('_')
                                  + QLatin1Char(pInstrument->ExchangeID);
        delete pInstrument;
    }
    qDebug().noquote() << QStringLiteral("errID:") + QString::number(errorID) + QStringLiteral(", errMsg:") + errorMsg;
}

void UserData::slot_DorvaneMdApi_OnRtnDepthMarket(DorvaneDepthMarketField *pDepthMarket)
{
    if (!pDepthMarket)
        return;
    if (eApiType == ApiType_Stock) {
        const DorvaneDepthMarketField &q = *pDepthMarket;
        qDebug().noquote() << QStringLiteral("[slot_DorvaneMdApi_OnRtnDepthMarket] SecurityID:") + QString::fromLatin1(q.SecurityID)
                                  + QStringLiteral(", ExchangeID:") + QLatin1Char(q.ExchangeID)
                                  + QStringLiteral(", SecurityName:") + Util::char2QStr(q.SecurityName)
                                  + QStringLiteral(", LastPrice:") + QString::number(q.LastPrice, 'g')
                                  + QStringLiteral(", TradingDay:") + QString::fromLatin1(q.TradingDay)
                                  + QStringLiteral(", UpdateTime:") + QString::fromLatin1(q.UpdateTime);
        // A peer's quote writes the security table only for a Hong Kong
        // code the store subscribed.
        if (q.ExchangeID == '3' && stDorvaneSubscribed.contains(Util::GetSecurityKey(q.SecurityID, q.ExchangeID)))
            addHKConnectSecurities(this, q);
    }
    delete pDepthMarket;
}

void UserData::slot_DorvaneMdApi_OnRspQryKData(DorvaneRspQryKDataField *pRspQryKData, int errorID, QString,
                                               uint nRequestID, bool isLast)
{
    const auto pending = mpKDataReqIDKey.constFind(nRequestID);
    if (pending != mpKDataReqIDKey.constEnd()) {
        const QString key = pending.value();
        if (pRspQryKData
            && Util::GetSecurityKey(QString::fromLatin1(pRspQryKData->InstrumentID,
                                                        int(strnlen(pRspQryKData->InstrumentID,
                                                                    sizeof pRspQryKData->InstrumentID))),
                                    pRspQryKData->ExchangeID)
                   == key) {
            QMap<QString, double> &days = mpDailyVolume[key];
            for (int i = 0; i < pRspQryKData->FieldCount; ++i) {
                const DorvaneKDataField *bar = pRspQryKData->Fields[i];
                if (bar)
                    days.insert(QString::fromLatin1(bar->tradingDay, int(strnlen(bar->tradingDay, sizeof bar->tradingDay))),
                                double(bar->volume));
            }
        }
        if (isLast) {
            if (errorID == 0)
                UpdateLast5DaysAvrVolumePerMinute(nRequestID);
            else
                mpKDataReqIDKey.remove(nRequestID);
        }
    }
    freeDorvaneRecord(pRspQryKData);
}

void UserData::UpdateLast5DaysAvrVolumePerMinute(unsigned int requestID)
{
    const QString key = mpKDataReqIDKey.value(requestID);
    mpKDataReqIDKey.remove(requestID);
    const auto daysIt = mpDailyVolume.constFind(key);
    if (key.size() > 5 && daysIt != mpDailyVolume.constEnd()) {
        const QString today = vGetTradingDay().trimmed();
        const QMap<QString, double> &days = daysIt.value();
        double sum = 0;
        int n = 0;
        for (auto it = days.constEnd(); it != days.constBegin() && n < AverageDays;) {
            --it;
            if (it.key() == today)
                continue;
            sum += it.value();
            ++n;
        }
        StoreWriteLock lock(this, StoreLock::ValueAdded);
        mpQrrHistoryAvrVolume.insert(key, n > 0 && sum > 1e-6 ? sum / (n * TradingMinutesPerDay) : 0.0);
    }
    if (!mpQrrHistoryAvrVolume.contains(key)) {
        StoreWriteLock lock(this, StoreLock::ValueAdded);
        mpQrrHistoryAvrVolume.insert(key, 0.0);
    }
}

// ---------------------------------------------------------------- enhanced fronts
// Each front restores and forgets only its own exchange's keys: the other
// front's subscriptions are still in place at its wrapper.

namespace {

void forgetExchange(QSet<QString> &subscribed, char exchange)
{
    for (auto it = subscribed.begin(); it != subscribed.end();) {
        if (!it->isEmpty() && it->back() == QLatin1Char(exchange) && it->size() > 1
            && it->at(it->size() - 2) == QLatin1Char('_'))
            it = subscribed.erase(it);
        else
            ++it;
    }
}

} // namespace

void UserData::slot_EMd_OnFrontConnected(char exchangeID)
{
    qDebug().noquote() << QStringLiteral("slot_EMd_OnFrontConnected(") + Util::ParseExchangeName(eApiType, exchangeID)
                              + QLatin1Char(')');
    forgetExchange(stEMDSubscribed, exchangeID);
    for (auto it = slEMD.constBegin(); it != slEMD.constEnd(); ++it) {
        QString id;
        char exchange = 0;
        if (Util::SplitSecurityKey(it.key(), id, exchange) && exchange == exchangeID)
            subscribeEnhancedMarketData(id, exchange);
    }
}

void UserData::slot_EMd_OnFrontDisconnected(char exchangeID, int reason)
{
    qDebug().noquote() << QStringLiteral("slot_EMd_OnFrontDisconnected(")
                              + Util::ParseExchangeName(eApiType, exchangeID) + QStringLiteral("), reason = ")
                              + QString::number(reason);
    forgetExchange(stEMDSubscribed, exchangeID);
}

} // namespace LOZ_SC_Space
