/*
 * Sends login, subscription and history requests to the market-data service over one TCP
 * connection and hands answers and pushed quotes to virtual callbacks. A request call serialises
 * its record on the owner's thread and passes it by queued signal to the worker, which frames it,
 * queues it and writes one request at a time; the next goes out when the head is answered, fails
 * or times out. Received bytes collect in a buffer, are decoded packet by packet and come back
 * through Sink. RegisterSpi must precede Init, and no request but a login is written until a login
 * succeeds on the current connection.
 */
#include "marketdata/DorvaneMDApi.h"

#include "common/HandOff.h"

#include "marketdata/DorvaneDecoder.h"
#include "marketdata/DorvaneLog.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace DORVANEMDAPI {

namespace pb = com::ternwick::ftd::fields;
using namespace DorvaneWire;

namespace {

// Room for at least one packet of the largest size the header allows, plus
// the next read, so a complete packet always fits.
constexpr int ReceiveCapacity = 2 * MaxPacketSize;

// Makes these types known to Qt so that a queued signal can carry them between threads;
// signal_SendPackage passes its body as std::string. Both Init and slot_initSocket call this, as
// registering a type again is harmless.
void registerMetaTypes()
{
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<std::string>("std::string");
}

// Builds the answer for a failure found on this side. The record is zeroed first, and copyUtf8
// cuts a longer message to 31 bytes plus the terminating NUL.
DorvaneRspInfoField localError(int32_t errorId, const char *msg)
{
    DorvaneRspInfoField info;
    std::memset(&info, 0, sizeof info);
    info.ErrorID = errorId;
    copyUtf8(info.ErrorMsg, sizeof info.ErrorMsg, msg, std::strlen(msg));
    return info;
}

// Body of a subscribe or unsubscribe request; null sends an empty one.
std::string instrumentBody(const DorvaneSpecificInstrumentField *req)
{
    pb::ZavuSpecificInstrumentField msg;
    if (req)
        msg.set_instrumentid(instrumentText(req->InstrumentID, sizeof req->InstrumentID, req->ExchangeID));
    return msg.SerializeAsString();
}

} // namespace

// Routes decoded packets to the worker's callbacks and request queue. An
// answer to a request that has already ended is dropped here.
class DorvaneMDSpi::Sink : public DorvanePacketSink
{
public:
    explicit Sink(DorvaneMDSpi *w) : w(w) {}

    void onRspUserLogin(DorvaneRspUserLoginField *rec, DorvaneRspInfoField *info, uint32_t id) override
    {
        if (!w->answerIsLive(id))
            return;
        // The owner hears the login result first; onLoginAnswer then sends the waiting requests or
        // fails them, so their callbacks come after it.
        w->OnRspUserLogin(rec, info, id);
        w->onLoginAnswer(info, id);
    }
    void onRspSubscribe(DorvaneSpecificInstrumentField *rec, DorvaneRspInfoField *info, uint32_t id) override
    {
        if (!w->answerIsLive(id))
            return;
        w->OnRspSubscribeMarketData(rec, info, id);
        w->PopFront(id);
    }
    void onRspUnSubscribe(DorvaneSpecificInstrumentField *rec, DorvaneRspInfoField *info, uint32_t id) override
    {
        if (!w->answerIsLive(id))
            return;
        w->OnRspUnSubscribeMarketData(rec, info, id);
        w->PopFront(id);
    }
    void onRspQryKData(DorvaneRspQryKDataField *rec, DorvaneRspInfoField *info, uint32_t id, bool last) override
    {
        if (!w->answerIsLive(id))
            return;
        // An answer may span several packets. Only the last one ends the request and lets the next
        // be written; an earlier one just restarts the time-out.
        w->OnRspQryKData(rec, info, id, last);
        if (last)
            w->PopFront(id);
        else
            w->headAnswerGoesOn(id);
    }
    void onRspQryTimeLine(DorvaneRspQryTimeLineField *rec, DorvaneRspInfoField *info, uint32_t id,
                          bool last) override
    {
        if (!w->answerIsLive(id))
            return;
        w->OnRspQryTimeLine(rec, info, id, last);
        if (last)
            w->PopFront(id);
        else
            w->headAnswerGoesOn(id);
    }
    // A pushed quote belongs to no request, so it touches neither the queue nor the ended ids.
    void onRtnDepthMarket(DorvaneDepthMarketField *rec) override { w->OnRtnDepthMarket(rec); }

private:
    DorvaneMDSpi *w;
};

// ---------------------------------------------------------------- worker

namespace {

// How many locally ended ids are remembered to drop their late answers.
constexpr int EndedIdsKept = 4096;

} // namespace

// Runs on the thread that creates the worker, so no socket or timer is made here: those must
// belong to the worker's own thread and are made in slot_initSocket.
DorvaneMDSpi::DorvaneMDSpi(QObject *parent)
    : QObject(parent),
      m_buffer(new char[ReceiveCapacity]),
      m_decoder(new DorvaneDecoder),
      m_sink(new Sink(this))
{
}

// The queue is emptied without callbacks, because a derived class is already destroyed by now and
// a virtual call would reach only the empty versions below. The socket has no parent and is
// deleted by hand; the timers are children of this object and go with it.
DorvaneMDSpi::~DorvaneMDSpi()
{
    clearQueue(false);
    if (m_socket) {
        // Cut the signals before abort, which would otherwise report the disconnect to
        // slot_socket_disconnected in the middle of destruction.
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
    }
}

// Empty defaults, so that a derived worker overrides just the callbacks it needs.
void DorvaneMDSpi::OnFrontConnected() {}
void DorvaneMDSpi::OnFrontDisconnected() {}
void DorvaneMDSpi::OnRspUserLogin(DorvaneRspUserLoginField *, DorvaneRspInfoField *, uint) {}
void DorvaneMDSpi::OnRspQryTimeLine(DorvaneRspQryTimeLineField *, DorvaneRspInfoField *, uint, bool) {}
void DorvaneMDSpi::OnRspQryKData(DorvaneRspQryKDataField *, DorvaneRspInfoField *, uint, bool) {}
void DorvaneMDSpi::OnRspSubscribeMarketData(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint) {}
void DorvaneMDSpi::OnRspUnSubscribeMarketData(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint) {}
void DorvaneMDSpi::OnRtnDepthMarket(DorvaneDepthMarketField *) {}

// Reached through a queued signal, so the socket and timers are created on the worker's thread and
// served by its event loop. A second call changes nothing.
void DorvaneMDSpi::slot_initSocket(QString ip, int port)
{
    if (m_socket)
        return;
    registerMetaTypes();
    m_socket = new QTcpSocket;
    connect(m_socket, &QTcpSocket::connected, this, &DorvaneMDSpi::slot_socket_connected);
    connect(m_socket, &QTcpSocket::disconnected, this, &DorvaneMDSpi::slot_socket_disconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &DorvaneMDSpi::slot_socket_readReady);
    m_host = ip;
    m_port = port;

    // One timer serves the whole queue: it measures the wait of the head alone.
    m_timeoutTimer = new QTimer(this);
    m_timeoutTimer->setSingleShot(true);
    m_timeoutTimer->setInterval(m_timings.requestTimeoutMs);
    connect(m_timeoutTimer, &QTimer::timeout, this, &DorvaneMDSpi::onHeadTimeout);

    reconnect();

    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setInterval(m_timings.reconnectMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        // reconnect aborts whatever the socket is doing, so a tick during a lookup or a connection
        // attempt is passed over; with the default of 1000 ms, a slow attempt would otherwise be
        // cut off every second.
        if (m_reconnectTimer->isActive() && m_socket->state() == QAbstractSocket::UnconnectedState)
            reconnect();
    });
    m_reconnectTimer->start();

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setInterval(m_timings.heartbeatMs);
    connect(m_heartbeatTimer, &QTimer::timeout, this, [this] {
        // Heartbeats go straight to the socket, past the queue: they carry no request id, await no
        // answer here and are sent even before the login.
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            static const char zeros[HeartbeatSize] = {0, 0, 0, 0};
            m_socket->write(zeros, HeartbeatSize);
        }
    });
    // Requests made before the worker started wait for the first session.
    if (!m_queue.isEmpty())
        m_timeoutTimer->start();
}

void DorvaneMDSpi::reconnect()
{
    // abort brings the socket back to the unconnected state, from which connectToHost can start.
    m_socket->abort();
    m_socket->connectToHost(m_host, quint16(m_port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void DorvaneMDSpi::slot_socket_connected()
{
    // A new stream starts clean; its session opens with the owner's login.
    m_buffered = 0;
    m_sessionOpen = false;
    // Set before the callback: canWrite lets nothing through while this is false, not even a login
    // sent in response to OnFrontConnected.
    m_connected.exchange(true);
    OnFrontConnected();
    m_reconnectTimer->stop();
    m_heartbeatTimer->start();
}

// Ends the old connection's work once, whether the socket reported the drop or dropConnection
// called here: the first call clears m_connected and a later one returns at once. The owner hears
// OnFrontDisconnected before the failures of its requests.
void DorvaneMDSpi::slot_socket_disconnected()
{
    if (!m_connected.exchange(false))
        return;
    m_buffered = 0;
    m_sessionOpen = false;
    OnFrontDisconnected();
    // No answer can come for what was sent or queued in the old session:
    // each of those ends now. Requests made while no session was open wait
    // for the next one.
    const DorvaneRspInfoField info = localError(DorvaneErrorDisconnected, "connection lost");
    const QList<DorvaneQueuedPacket *> entries = m_queue;
    m_queue.clear();
    for (DorvaneQueuedPacket *p : entries) {
        // Take a drop while the login is unanswered: the written login fails, while a subscription
        // queued behind it, its sessionBound still false, stays for the next login. An unwritten
        // login fails too, since OnFrontConnected will tell the owner when to log in again.
        if (p->sessionBound || p->written || p->transactionId == TidReqUserLogin) {
            failRequest(p->transactionId, p->requestId, info);
            delete p;
        } else {
            m_queue.append(p);
        }
    }
    if (m_timeoutTimer) {
        // The kept requests get a full new interval, counted from the drop.
        m_timeoutTimer->stop();
        if (!m_queue.isEmpty())
            m_timeoutTimer->start();
    }
    if (!m_socket)
        return;
    m_heartbeatTimer->stop();
    m_reconnectTimer->start();
    // Reconnect outside the socket's own signal.
    QTimer::singleShot(0, this, [this] {
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            reconnect();
    });
}

// Used when the decoder can no longer tell where a packet starts; a new connection gives a known
// starting point again.
void DorvaneMDSpi::dropConnection()
{
    qCDebug(lcDorvane) << "stream out of step, dropping the connection";
    m_socket->abort();
    slot_socket_disconnected(); // no-op when abort already reported it
}

// Runs on the worker's thread and turns a serialised body into a framed packet that stays queued
// until its answer, failure or time-out. From Push on the queue owns the entry, and the code that
// takes it out deletes it.
void DorvaneMDSpi::slot_SendPackage(uint transactionId, ushort fieldId, std::string body, uint requestId)
{
    auto *packet = new DorvaneQueuedPacket(); // zero-filled behind the packet
    const int len = encodeRequest(packet->packet, int(sizeof packet->packet) - 1, transactionId, fieldId,
                                  body.data(), int(body.size()), requestId);
    if (len < 0) {
        qCDebug(lcDorvane) << "request body too large:" << body.size() << ", reqID=" << requestId;
        delete packet;
        return;
    }
    packet->length = len;
    packet->requestId = requestId;
    packet->transactionId = transactionId;
    packet->written = false;
    // True only for a request queued after a successful login on this connection. One queued
    // earlier becomes bound when Proceed writes it.
    packet->sessionBound = m_connected.load() && m_sessionOpen;
    // Proceed restarts the time-out of a head already written, so it is called only when this
    // packet became the head; otherwise a steady flow of new requests would keep an unanswered
    // head from ever timing out.
    if (Push(packet))
        Proceed();
}

// Puts the packet in its place and tells whether it is now the head.
bool DorvaneMDSpi::Push(DorvaneQueuedPacket *packet)
{
    // A login opens the session the requests wait for: it goes before every
    // request not yet written.
    if (packet->transactionId == TidReqUserLogin) {
        // A written head still awaits its answer and must stay first. With query A written and B
        // waiting, a login lands at 1 and gives A, login, B; with A unwritten it lands at 0 and
        // gives login, A, B.
        const int at = (!m_queue.isEmpty() && m_queue.first()->written) ? 1 : 0;
        m_queue.insert(at, packet);
    } else {
        m_queue.append(packet);
    }
    qCDebug(lcDorvane).nospace() << "[Push] size()=" << m_queue.size() << ", reqID=" << packet->requestId;
    return m_queue.first() == packet;
}

bool DorvaneMDSpi::canWrite(const DorvaneQueuedPacket *packet) const
{
    return m_connected.load() && (m_sessionOpen || packet->transactionId == TidReqUserLogin);
}

// Writes the head if it may go and starts its time-out. Since nothing behind the head is ever
// written, at most one request is under way at a time.
void DorvaneMDSpi::Proceed()
{
    if (m_queue.isEmpty())
        return;
    DorvaneQueuedPacket *head = m_queue.first();
    if (!head->written) {
        if (!canWrite(head)) {
            // Waiting for a connection or a login: the head's time-out
            // still bounds the wait.
            if (m_timeoutTimer && !m_timeoutTimer->isActive())
                m_timeoutTimer->start();
            return;
        }
        qCDebug(lcDorvane).nospace() << "[Proceed] size()=" << m_queue.size() << ", reqID=" << head->requestId;
        m_socket->write(head->packet, head->length);
        // From here on the request belongs to this connection: a drop ends it with a failure
        // instead of keeping it for the next session.
        head->written = true;
        head->sessionBound = true;
    }
    m_timeoutTimer->start();
}

void DorvaneMDSpi::PopFront(uint requestId)
{
    if (m_queue.isEmpty())
        return;
    DorvaneQueuedPacket *head = m_queue.first();
    if (head->requestId != requestId) {
        // An answer to something else: the head is still awaited, and writing
        // it again would only duplicate it.
        qCDebug(lcDorvane).nospace() << "[PopFront] reqID " << requestId << " is not the head's "
                                     << head->requestId;
        return;
    }
    removeHead();
}

void DorvaneMDSpi::headAnswerGoesOn(uint requestId)
{
    // A long answer still arriving is not a silent service: the head's
    // time-out counts from its latest packet.
    if (!m_queue.isEmpty() && m_queue.first()->requestId == requestId && m_timeoutTimer->isActive())
        m_timeoutTimer->start();
}

// Decides what happens to the requests queued behind the login. An answer without an info record,
// or with ErrorID 0, counts as success.
void DorvaneMDSpi::onLoginAnswer(const DorvaneRspInfoField *info, uint requestId)
{
    if (m_queue.isEmpty() || m_queue.first()->transactionId != TidReqUserLogin
        || m_queue.first()->requestId != requestId)
        return;
    // Not removeHead, which would call Proceed before the result is known to m_sessionOpen: the
    // flag has to be set first, or the next request would be held back.
    removeHeadOnly();
    if (info && info->ErrorID != 0) {
        // The service refused the session: nothing queued behind the login
        // is sent to it; each request ends with the login's error.
        m_sessionOpen = false;
        failAll(*info);
        return;
    }
    m_sessionOpen = true;
    Proceed();
}

// The queue must not be empty, as takeFirst needs an entry; the callers have checked this.
void DorvaneMDSpi::removeHeadOnly()
{
    delete m_queue.takeFirst();
    m_timeoutTimer->stop();
    qCDebug(lcDorvane).nospace() << "[PopFront] size()=" << m_queue.size();
}

void DorvaneMDSpi::removeHead()
{
    removeHeadOnly();
    Proceed();
}

// With notify false the entries are only freed, which is what the destructor needs.
void DorvaneMDSpi::clearQueue(bool notify)
{
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    const QList<DorvaneQueuedPacket *> entries = m_queue;
    m_queue.clear();
    const DorvaneRspInfoField info = localError(DorvaneErrorDisconnected, "connection lost");
    for (DorvaneQueuedPacket *p : entries) {
        if (notify)
            failRequest(p->transactionId, p->requestId, info);
        delete p;
    }
}

// Ends every queued request with the same error. The queue is emptied before the first callback,
// so a request queued from inside one goes into a fresh queue and is not failed with the rest.
void DorvaneMDSpi::failAll(const DorvaneRspInfoField &info)
{
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    const QList<DorvaneQueuedPacket *> entries = m_queue;
    m_queue.clear();
    for (DorvaneQueuedPacket *p : entries) {
        failRequest(p->transactionId, p->requestId, info);
        delete p;
    }
}

// The set serves the lookup and the list keeps the age; both hold the same ids. A repeated id is
// not added again and keeps its first place. With 4096 kept, the 4097th different id pushes out
// the oldest.
void DorvaneMDSpi::rememberEnded(uint requestId)
{
    if (m_ended.contains(requestId))
        return;
    m_ended.insert(requestId);
    m_endedOrder.append(requestId);
    if (m_endedOrder.size() > EndedIdsKept)
        m_ended.remove(m_endedOrder.takeFirst());
}

// Only ids failed on this side count as ended, so an unknown id passes. Say request 7 timed out
// and 7 is used again: while the new one waits unwritten, an answer for 7 can only be the old one
// and is dropped; once the new one is the written head, the answer is accepted.
bool DorvaneMDSpi::answerIsLive(uint requestId)
{
    if (!m_ended.contains(requestId))
        return true;
    // The same id may have been issued again and be awaited now.
    if (!m_queue.isEmpty() && m_queue.first()->written && m_queue.first()->requestId == requestId)
        return true;
    qCDebug(lcDorvane).nospace() << "answer for a request that has already ended, dropped, reqID=" << requestId;
    return false;
}

// Answers through the callback that belongs to the request's kind. info is taken by value because
// the callback gets a writable pointer: a change made there must not reach the next request that
// failAll ends with the same error.
void DorvaneMDSpi::failRequest(uint transactionId, uint requestId, DorvaneRspInfoField info)
{
    rememberEnded(requestId);
    switch (transactionId) {
    case TidReqUserLogin: OnRspUserLogin(nullptr, &info, requestId); break;
    case TidSubscribe: OnRspSubscribeMarketData(nullptr, &info, requestId); break;
    case TidUnSubscribe: OnRspUnSubscribeMarketData(nullptr, &info, requestId); break;
    case TidReqQryKData:
    case TidReqQryKDataByCount: OnRspQryKData(nullptr, &info, requestId, true); break;
    case TidReqQryTimeLine: OnRspQryTimeLine(nullptr, &info, requestId, true); break;
    default: break;
    }
}

// Gives up the head, whether it was written and unanswered or still waiting for a session. Proceed
// then starts a new interval for the next one: with the default 30000 ms, two requests waiting
// without a connection end about 30 and 60 seconds after the first began to wait.
void DorvaneMDSpi::onHeadTimeout()
{
    if (m_queue.isEmpty())
        return;
    DorvaneQueuedPacket *head = m_queue.takeFirst();
    const uint id = head->requestId;
    const uint tid = head->transactionId;
    delete head;
    qCDebug(lcDorvane).nospace() << "request timed out, reqID=" << id << ", size()=" << m_queue.size();
    const DorvaneRspInfoField info = localError(DorvaneErrorTimeout, "request timed out");
    failRequest(tid, id, info);
    if (tid == TidReqUserLogin) {
        // A login that never answered opened no session either.
        m_sessionOpen = false;
        failAll(info);
        return;
    }
    Proceed();
}

// Alternates reading and decoding until the socket is empty, because readyRead is not emitted
// again for bytes it has already announced.
void DorvaneMDSpi::slot_socket_readReady()
{
    if (!m_socket)
        return;
    // Read in slices that always fit: the buffer holds any complete packet,
    // so nothing received is ever thrown away for want of room.
    for (;;) {
        const int room = ReceiveCapacity - m_buffered;
        if (room > 0 && m_socket->bytesAvailable() > 0) {
            const qint64 n = m_socket->read(m_buffer.get() + m_buffered, room);
            if (n > 0)
                m_buffered += int(n);
        }
        decodeBuffered();
        if (!m_connected.load() || m_socket->bytesAvailable() <= 0)
            break;
    }
}

// Decodes the complete packets from the front and keeps the tail for the next read. With 300 bytes
// holding packets of 120 and 100, start reaches 220, the last 80 bytes move to the front and
// m_buffered becomes 80.
void DorvaneMDSpi::decodeBuffered()
{
    int start = 0;
    // Tested before each packet, as a callback run for the previous one may have brought the
    // connection down.
    while (m_connected.load()) {
        size_t consumed = 0;
        const auto status = m_decoder->decodeOne(m_buffer.get() + start, size_t(m_buffered - start), consumed,
                                                 *m_sink);
        if (status == DorvaneDecoder::Status::NeedMore)
            break;
        if (status == DorvaneDecoder::Status::Broken) {
            m_buffered = 0;
            dropConnection();
            return;
        }
        start += int(consumed);
    }
    if (!m_connected.load()) {
        m_buffered = 0;
        return;
    }
    if (start > 0) {
        // Source and target can overlap, which memmove allows and memcpy does not.
        std::memmove(m_buffer.get(), m_buffer.get() + start, size_t(m_buffered - start));
        m_buffered -= start;
    }
}

// ---------------------------------------------------------------- api

DorvaneMDApi::DorvaneMDApi(QObject *parent) : QObject(parent), m_clock([] {
    return QDateTime::currentSecsSinceEpoch();
}) {}

DorvaneMDApi::~DorvaneMDApi()
{
    Release();
}

// Takes effect at the next Init that starts a worker; one already running keeps the address it was
// given.
void DorvaneMDApi::SetServerAddress(QString host, int port)
{
    m_host = host;
    m_port = port;
}

void DorvaneMDApi::RegisterSpi(DorvaneMDSpi *spi)
{
    if (m_thread) {
        qCDebug(lcDorvane) << "RegisterSpi after Init ignored";
        return;
    }
    m_spi = spi;
}

void DorvaneMDApi::Init()
{
    if (!m_spi) {
        qCDebug(lcDorvane) << "_spi is nullptr, please RegisterSpi before init";
        return;
    }
    if (m_thread)
        return;
    registerMetaTypes();
    // Qt does not move an object that has a parent to another thread.
    m_spi->setParent(nullptr);
    // The worker reads its timings on its own thread without a lock, so they are set before that
    // thread starts.
    m_spi->setTimings(m_timings);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("DorvaneMD"));
    m_spi->moveToThread(m_thread);
    // The worker is deleted on its own thread as the thread finishes.
    connect(m_thread, &QThread::finished, m_spi, &QObject::deleteLater);
    LOZ_SC_Space::markThreadEnd(m_thread);
    connect(this, &DorvaneMDApi::signal_InitSocket, m_spi, &DorvaneMDSpi::slot_initSocket);
    connect(this, &DorvaneMDApi::signal_SendPackage, m_spi, &DorvaneMDSpi::slot_SendPackage);
    m_thread->start(QThread::InheritPriority);
    // Posted before the owner can send a request, so slot_initSocket runs ahead of
    // slot_SendPackage.
    emit signal_InitSocket(m_host, m_port);
}

void DorvaneMDApi::Release()
{
    if (!m_thread)
        return;
    // Stop new work first: signals emitted after this no longer reach the worker.
    disconnect(this, nullptr, m_spi, nullptr);
    m_thread->quit();
    LOZ_SC_Space::waitForThread(m_thread);
    // Deleted only after the wait, since a QThread must not be destroyed while it runs.
    delete m_thread;
    // With both pointers cleared, a further Release does nothing, requests return -1, and a new
    // worker can be registered.
    m_thread = nullptr;
    m_spi = nullptr;
}

// Checks the size on the caller's thread, where it can still be reported, as the signal returns
// nothing. A result of 0 means the request was posted, not that it was written.
int DorvaneMDApi::send(uint transactionId, ushort fieldId, const std::string &body, uint requestId)
{
    if (!m_spi || !m_thread)
        return -1;
    if (int(body.size()) > MaxRequestBody) {
        qCDebug(lcDorvane) << "request body too large:" << body.size();
        return -1;
    }
    emit signal_SendPackage(transactionId, fieldId, body, requestId);
    return 0;
}

// A null record is not refused: an empty message goes out, as in the other requests except the
// query by count.
int DorvaneMDApi::ReqUserLogin(const DorvaneReqUserLoginField *req, uint nRequestID)
{
    pb::ZavuReqUserLoginField msg;
    if (req) {
        // strnlen bounds the read, because a text that fills its array has no terminating NUL.
        msg.set_userid(std::string(req->UserID, strnlen(req->UserID, sizeof req->UserID)));
        msg.set_password(std::string(req->Password, strnlen(req->Password, sizeof req->Password)));
    }
    return send(TidReqUserLogin, FidReqUserLogin, msg.SerializeAsString(), nRequestID);
}

int DorvaneMDApi::SubscribeMarketData(const DorvaneSpecificInstrumentField *req, uint nRequestID)
{
    return send(TidSubscribe, FidSpecificInstrument, instrumentBody(req), nRequestID);
}

int DorvaneMDApi::UnSubscribeMarketData(const DorvaneSpecificInstrumentField *req, uint nRequestID)
{
    return send(TidUnSubscribe, FidSpecificInstrument, instrumentBody(req), nRequestID);
}

int DorvaneMDApi::ReqQryKData(const DorvaneReqQryKDataField *req, uint nRequestID)
{
    pb::ZavuReqQryKdataField msg;
    if (req) {
        msg.set_instrumentid(instrumentText(req->InstrumentID, sizeof req->InstrumentID, req->ExchangeID));
        msg.set_fromtime(req->FromTime);
        msg.set_totime(req->ToTime);
        msg.set_ktype(kTypeToWire(req->KType));
    }
    return send(TidReqQryKData, FidReqQryKData, msg.SerializeAsString(), nRequestID);
}

// Refuses a query that repeats one sent a short while ago. The record is required, since the key
// for that comparison is built from it.
int DorvaneMDApi::ReqQryKDataByCount(const DorvaneReqQryKDataByCountField *req, uint nRequestID)
{
    if (!req)
        return -1;
    const qint64 now = m_clock();
    // One multi-argument arg(): a '%' in the code must not be taken for a marker.
    const QString key = QStringLiteral("%1_%2_%3_%4")
                            .arg(QString::fromUtf8(req->InstrumentID,
                                                   int(strnlen(req->InstrumentID, sizeof req->InstrumentID))),
                                 QString(QChar::fromLatin1(req->ExchangeID)),
                                 QString(QChar::fromLatin1(req->KType)), QString::number(req->Count));
    const auto it = m_recentByCount.constFind(key);
    if (it != m_recentByCount.constEnd()) {
        const qint64 diff = now - it.value();
        qCDebug(lcDorvane).nospace() << "timediff = " << diff;
        // With the default of 30, a difference of 30 is refused and 31 goes out. A clock set back
        // gives a negative difference, say -5, which turns into a huge unsigned number and goes
        // out too.
        if (quint64(diff) <= quint64(m_timings.holdBackSeconds)) {
            // The stored time stays as it was, so the hold-back runs from the last query sent, not
            // from the last attempt.
            qCDebug(lcDorvane).nospace().noquote() << "strContent = " << key;
            return -1;
        }
    }
    pb::ZavuReqQryKdataByCountField msg;
    msg.set_instrumentid(instrumentText(req->InstrumentID, sizeof req->InstrumentID, req->ExchangeID));
    msg.set_fromtime(req->FromTime);
    msg.set_count(req->Count);
    msg.set_ktype(kTypeToWire(req->KType));
    const int ret = send(TidReqQryKDataByCount, FidReqQryKDataByCount, msg.SerializeAsString(), nRequestID);
    // Only a query that went out holds back its repeats.
    if (ret == 0)
        m_recentByCount.insert(key, now);
    return ret;
}

int DorvaneMDApi::ReqQryTimeLine(const DorvaneReqQryTimeLineField *req, uint nRequestID)
{
    pb::ZavuReqQryTimeLineField msg;
    if (req) {
        msg.set_instrumentid(instrumentText(req->InstrumentID, sizeof req->InstrumentID, req->ExchangeID));
        msg.set_fromtime(req->FromTime);
        msg.set_totime(req->ToTime);
    }
    return send(TidReqQryTimeLine, FidReqQryTimeLine, msg.SerializeAsString(), nRequestID);
}

} // namespace DORVANEMDAPI
