#pragma once
// Client of the market-data service: DorvaneMDApi stays on its owner's
// thread; DorvaneMDSpi, the socket worker, runs on a thread the api owns.
// The two talk only through queued signals.
#include "common/LancoreExport.h"
#include "marketdata/DorvaneMDStruct.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QThread;
class QTimer;
class QTcpSocket;

namespace DORVANEMDAPI {

class DorvaneDecoder;

// Intervals of the client; tests shorten them.
struct DorvaneTimings
{
    int reconnectMs = 1000;
    int heartbeatMs = 60000;
    int requestTimeoutMs = 30000; // the head of the queue is given up after this long without a packet of its answer
    int holdBackSeconds = 30;     // a repeated K-line-by-count query is refused within this
};

// Every request ends exactly once: with its answer, or with one failure
// answer (a null record, the last flag and one of these ErrorIDs) when the
// answer did not come in time, the connection went down first, or the login
// it waited for was refused (then the login's own error). A late answer to
// a request that has already ended is dropped.
constexpr int32_t DorvaneErrorTimeout = -1;
constexpr int32_t DorvaneErrorDisconnected = -2;
// An answer whose error field cannot be read.
constexpr int32_t DorvaneErrorMalformed = -3;

struct DorvaneQueuedPacket
{
    char packet[4228];
    int32_t length;
    uint32_t requestId;
    uint32_t transactionId;
    // Written to the service on the current connection.
    bool written;
    // Belongs to the current connection's session: failed when it drops.
    // A request made while no session is open waits for the next one.
    bool sessionBound;
};

class LANCORE_EXPORT DorvaneMDSpi : public QObject
{
    Q_OBJECT
public:
    explicit DorvaneMDSpi(QObject *parent = nullptr);
    ~DorvaneMDSpi() override;

    virtual void OnFrontConnected();
    virtual void OnFrontDisconnected();
    virtual void OnRspUserLogin(DorvaneRspUserLoginField *pRspUserLogin, DorvaneRspInfoField *pRspInfo,
                                uint nRequestID);
    virtual void OnRspQryTimeLine(DorvaneRspQryTimeLineField *pRspQryTimeLine, DorvaneRspInfoField *pRspInfo,
                                  uint nRequestID, bool bIsLast);
    virtual void OnRspQryKData(DorvaneRspQryKDataField *pRspQryKData, DorvaneRspInfoField *pRspInfo,
                               uint nRequestID, bool bIsLast);
    virtual void OnRspSubscribeMarketData(DorvaneSpecificInstrumentField *pRspInstrument,
                                          DorvaneRspInfoField *pRspInfo, uint nRequestID);
    virtual void OnRspUnSubscribeMarketData(DorvaneSpecificInstrumentField *pRspInstrument,
                                            DorvaneRspInfoField *pRspInfo, uint nRequestID);
    virtual void OnRtnDepthMarket(DorvaneDepthMarketField *pDepthMarket);

    // Read by the api on its owner's thread.
    bool isConnected() const { return m_connected.load(); }
    // Set by the api before the worker thread starts.
    void setTimings(const DorvaneTimings &t) { m_timings = t; }

public slots:
    void slot_initSocket(QString ip, int port);
    void slot_SendPackage(uint transactionId, ushort fieldId, std::string body, uint requestId);
    void slot_socket_connected();
    void slot_socket_disconnected();
    void slot_socket_readReady();

private:
    class Sink;
    friend class Sink;

    bool Push(DorvaneQueuedPacket *packet);
    void Proceed();
    void PopFront(uint requestId);
    void headAnswerGoesOn(uint requestId);
    void removeHead();
    void removeHeadOnly();
    void clearQueue(bool notify);
    void failRequest(uint transactionId, uint requestId, DorvaneRspInfoField info);
    void failAll(const DorvaneRspInfoField &info);
    void onHeadTimeout();
    void onLoginAnswer(const DorvaneRspInfoField *info, uint requestId);
    // Whether an answer for this id may be handed on; false (with a debug
    // line) for a request that has already ended with a failure.
    bool answerIsLive(uint requestId);
    void rememberEnded(uint requestId);
    bool canWrite(const DorvaneQueuedPacket *packet) const;
    void decodeBuffered();
    void dropConnection();
    void reconnect();

    QTcpSocket *m_socket = nullptr;
    QString m_host;
    int m_port = 0;
    std::unique_ptr<char[]> m_buffer; // bytes received and not yet decoded
    int m_buffered = 0;
    QTimer *m_reconnectTimer = nullptr;
    QTimer *m_heartbeatTimer = nullptr;
    QTimer *m_timeoutTimer = nullptr;
    std::atomic<bool> m_connected{false};
    bool m_sessionOpen = false; // the login on this connection succeeded
    QList<DorvaneQueuedPacket *> m_queue;
    QList<uint> m_endedOrder;    // ids failed locally, oldest first
    QSet<uint> m_ended;
    DorvaneTimings m_timings;
    std::unique_ptr<DorvaneDecoder> m_decoder;
    std::unique_ptr<Sink> m_sink;
};

class LANCORE_EXPORT DorvaneMDApi : public QObject
{
    Q_OBJECT
public:
    explicit DorvaneMDApi(QObject *parent = nullptr);
    // Stops and joins the worker thread; the worker is deleted with it.
    ~DorvaneMDApi() override;

    void SetServerAddress(QString host, int port);
    // The api takes the worker over once Init has started it.
    void RegisterSpi(DorvaneMDSpi *spi);
    void Init();
    // Stops the worker thread and frees the worker; safe to call twice.
    void Release();

    // 0 when handed to the worker, -1 when not (no worker, or held back).
    // A request made while the connection is down waits for the next
    // connection and login.
    int ReqUserLogin(const DorvaneReqUserLoginField *pReqUserLogin, uint nRequestID);
    int SubscribeMarketData(const DorvaneSpecificInstrumentField *pInstrument, uint nRequestID);
    int UnSubscribeMarketData(const DorvaneSpecificInstrumentField *pInstrument, uint nRequestID);
    int ReqQryKData(const DorvaneReqQryKDataField *pReqQryKData, uint nRequestID);
    int ReqQryKDataByCount(const DorvaneReqQryKDataByCountField *pReqQryKDataByCount, uint nRequestID);
    int ReqQryTimeLine(const DorvaneReqQryTimeLineField *pReqQryTimeLine, uint nRequestID);

    // Before Init: intervals of the worker and the hold-back.
    void SetTimings(const DorvaneTimings &timings) { m_timings = timings; }
    // Seconds since the epoch for the hold-back; tests pass their own clock.
    void SetClock(std::function<int64_t()> nowSeconds) { m_clock = std::move(nowSeconds); }
    // Forgets the K-line queries held back: after a new login nothing of the
    // earlier session is outstanding, so they may go out again at once.
    // Called on the thread that sends the queries.
    void ClearHoldBack() { m_recentByCount.clear(); }

signals:
    void signal_InitSocket(QString ip, int port);
    void signal_SendPackage(uint transactionId, ushort fieldId, std::string body, uint requestId);

private:
    int send(uint transactionId, ushort fieldId, const std::string &body, uint requestId);

    DorvaneMDSpi *m_spi = nullptr;
    QThread *m_thread = nullptr;
    QString m_host;
    int m_port = 0;
    QHash<QString, qint64> m_recentByCount;
    DorvaneTimings m_timings;
    std::function<int64_t()> m_clock;
};

} // namespace DORVANEMDAPI
