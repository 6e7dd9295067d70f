/*
 * Answers market-data requests over TCP on a thread of its own. start creates the thread and a
 * Worker, has the Worker listen there and waits for the outcome; from then on socket signals drive
 * accept, read and answer on that thread. Bytes that do not yet make a whole packet wait in a
 * buffer per connection. K-line and time-line queries take the quote from the broker core and
 * their bars from makeBars. stop closes the sockets on the Worker's thread before ending it;
 * start, stop and port share unguarded members, so they belong on one thread.
 */
#include "SimDorvaneService.h"

#include "KLineBook.h"

#include "common/HandOff.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"

#include "KplSimCore.h"
#include "KplSimTrader.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTime>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace dorvanesim {

namespace pb = com::ternwick::ftd::fields;
using namespace DORVANEMDAPI::DorvaneWire;

namespace {

std::string rspInfo(int errorId, const std::string &msg)
{
    pb::ZavuRspInfoField info;
    info.set_errorid(errorId);
    info.set_errormsg(msg);
    return info.SerializeAsString();
}

// The market now for a security; false when the broker does not know it.
bool marketNow(const std::string &id, char exchange, MarketNow &now)
{
    kplsim::Core &core = kplsim::Core::instance();
    kplsim::Quote q;
    if (!core.quote(id, exchange, &q))
        return false;
    kplsim::SecurityRef ref;
    // A security the core does not find leaves the tick at its default of 0.01.
    if (core.security(id, exchange, &ref))
        now.tick = ref.priceTick > 0 ? ref.priceTick : 0.01;
    now.tradingDay = core.tradingDay();
    // The quote's own time comes first, so that the minute bars end where the quote stands; the
    // clock serves only when the quote has none.
    now.msOfDay = q.updateMs > 0 ? q.updateMs : kplsim::nowMs();
    now.last = q.lastPrice;
    now.open = q.openPrice;
    now.high = q.highPrice;
    now.low = q.lowPrice;
    now.preClose = q.preClosePrice;
    now.volume = q.volume;
    return true;
}

// A bar's time is the exchange's wall clock (Shanghai, UTC+8).
qint64 msOf(const KBar &b)
{
    // The fixed offset keeps the result independent of the machine's time zone: 09:30 here is
    // 01:30 UTC. A day or time that does not parse gives 0.
    const QDateTime t(QDate::fromString(QString::fromStdString(b.tradingDay), QStringLiteral("yyyyMMdd")),
                      QTime::fromString(QString::fromStdString(b.updateTime), QStringLiteral("hh:mm:ss")),
                      Qt::OffsetFromUTC, 8 * 3600);
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

// Runs fn on the object's thread and waits for it. The call is handed over
// as a marked queued call, and the wait is a standard mutex and condition,
// so both directions are ordered in a way the thread sanitizer sees too
// (Qt's own blocking call waits on a lock the sanitizer cannot see).
template <class F>
void runOn(QObject *target, F fn)
{
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    // Capturing by reference works because the caller stays blocked until the call has run. It
    // must not come from the target's own thread, which could not run the queued call while
    // waiting here.
    LOZ_SC_Space::queueCall(target, [&] {
        fn();
        std::lock_guard<std::mutex> lock(m);
        done = true;
        // Notified with the lock held: the waiter cannot return and destroy the condition, which
        // lives on its stack, before this is done with it.
        cv.notify_one();
    });
    std::unique_lock<std::mutex> lock(m);
    // The condition on done covers a call that finished before the wait began, as well as spurious
    // wake-ups.
    cv.wait(lock, [&] { return done; });
}

} // namespace

// Lives on the service's thread and does its socket work there, so buffers and sessions need no
// lock. The connections name it as context, which makes their lambdas run on that thread.
class SimDorvaneService::Worker : public QObject
{
public:
    bool listen(const QHostAddress &address, quint16 port, QString *error)
    {
        // Created here and not in a constructor, since listen runs on the worker's thread and the
        // server must belong to it.
        server = new QTcpServer(this);
        QObject::connect(server, &QTcpServer::newConnection, this, [this] { accept(); });
        if (!server->listen(address, port)) {
            if (error)
                *error = server->errorString();
            delete server;
            server = nullptr;
            return false;
        }
        // With a requested port of 0 the system picks one, so the real number is read back.
        boundPort = server->serverPort();
        return true;
    }
    void close()
    {
        // keys() is a copy. abort can emit disconnected at once, and that handler removes the
        // socket from buffers, which would upset a loop over the hash itself.
        for (QTcpSocket *s : buffers.keys())
            s->abort();
        buffers.clear();
        delete server;
        server = nullptr;
    }

    quint16 boundPort = 0;

private:
    void accept()
    {
        // Takes all connections waiting, as more than one may have come in by now.
        while (QTcpSocket *s = server->nextPendingConnection()) {
            buffers.insert(s, QByteArray());
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                buffers.remove(s);
                // Deleted later because the socket is still emitting the signal.
                s->deleteLater();
            });
        }
    }

    void read(QTcpSocket *s)
    {
        // Without this check, the lookup below would make a new entry for a socket already
        // removed.
        if (!buffers.contains(s))
            return;
        QByteArray &buf = buffers[s];
        buf += s->readAll();
        for (;;) {
            // TCP keeps no packet borders: a read may bring half a packet or several. A length of
            // 0, or one beyond what has arrived, leaves the bytes for the next readyRead.
            const uint32_t total = peekTotalLength(buf.constData(), size_t(buf.size()));
            if (total == 0 || uint32_t(buf.size()) < total)
                return;
            const QByteArray packet = buf.left(int(total));
            // Taken out before it is looked at, so a packet skipped below cannot hold up those
            // after it.
            buf.remove(0, int(total));
            if (total < uint32_t(HeaderSize + FieldHeaderSize))
                continue;   // a heartbeat, or nothing to answer
            const PacketHeader h = readHeader(packet.constData());
            const uint16_t len = readU16(packet.constData() + HeaderSize + 2);
            // The length is the sender's claim; one that runs past the packet would make the copy
            // below read beyond it. Only the first field is used.
            if (HeaderSize + FieldHeaderSize + len > int(total))
                continue;
            const std::string body(packet.constData() + HeaderSize + FieldHeaderSize, len);
            answer(s, h, body);
        }
    }

    void send(QTcpSocket *s, const std::string &bytes) { s->write(bytes.data(), qint64(bytes.size())); }

    void answer(QTcpSocket *s, const PacketHeader &h, const std::string &body)
    {
        std::string out;
        switch (h.transactionId) {
        case TidReqUserLogin: {
            pb::ZavuRspUserLoginField login;
            login.set_tradingday(kplsim::Core::instance().tradingDay());
            login.set_logintime(kplsim::nowTime());
            login.set_frontid(1);
            // Counted up first, so the first login gets session 1; the count runs across all
            // connections.
            login.set_sessionid(int(++sessions));
            appendPacket(out, TidRspUserLogin, h.requestId, 'L',
                         {{FidRspInfo, rspInfo(0, "")}, {FidRspUserLogin, login.SerializeAsString()}});
            break;
        }
        case TidSubscribe:
        case TidUnSubscribe: {
            pb::ZavuSpecificInstrumentField msg;
            msg.ParseFromString(body);
            // The reply's id is the request's plus one, which ties this shared case to the
            // numbering of both pairs. The instrument is echoed, and nothing is recorded here.
            appendPacket(out, h.transactionId + 1, h.requestId, 'L',
                         {{FidRspInfo, rspInfo(0, "")}, {FidSpecificInstrument, msg.SerializeAsString()}});
            break;
        }
        case TidReqQryKDataByCount: {
            pb::ZavuReqQryKdataByCountField msg;
            msg.ParseFromString(body);
            // The sign of the count is dropped, so -100 asks for the newest 100 bars; 0 asks for
            // all. The two zeros leave the time range open.
            kdata(out, h.requestId, msg.instrumentid(), msg.ktype(), size_t(std::llabs(msg.count())), 0, 0);
            break;
        }
        case TidReqQryKData: {
            pb::ZavuReqQryKdataField msg;
            msg.ParseFromString(body);
            kdata(out, h.requestId, msg.instrumentid(), msg.ktype(), 0, msg.fromtime(), msg.totime());
            break;
        }
        case TidReqQryTimeLine: {
            pb::ZavuReqQryTimeLineField msg;
            msg.ParseFromString(body);
            timeLine(out, h.requestId, msg.instrumentid());
            break;
        }
        // Unknown requests get no reply, and the connection stays open.
        default: return;
        }
        send(s, out);
    }

    // The bars of a query, in packets; an unknown security gets an error.
    void kdata(std::string &out, uint32_t requestId, const std::string &instrument, int32_t ktype, size_t count,
               int64_t fromMs, int64_t toMs)
    {
        char id[16] = {};
        char exchange = 0;
        DORVANEMDAPI::DorvaneWire::parseInstrument(instrument, id, exchange);
        MarketNow now;
        const char period = kTypeFromWire(ktype);
        if (!period || !marketNow(id, exchange, now)) {
            pb::ZavuRspQryKDataField msg;
            msg.set_instrumentid(instrument);
            msg.set_ktype(ktype);
            appendPacket(out, TidRspQryKData, requestId, 'L',
                         {{FidRspInfo, rspInfo(1, "unknown security or period")}, {FidRspQryKData, msg.SerializeAsString()}});
            return;
        }
        // The key seeds the made-up history, so timeLine must build it the same way or its prices
        // would not match the one-minute bars.
        std::vector<KBar> bars = makeBars(std::string(id) + '_' + exchange, period, now, count);
        // A bound of 0 is open and the others are inclusive. Intraday bars are compared by their
        // start, longer ones by 15:00 of their day.
        if (fromMs || toMs) {
            std::vector<KBar> kept;
            for (const KBar &b : bars) {
                const qint64 t = msOf(b);
                if ((!fromMs || t >= fromMs) && (!toMs || t <= toMs))
                    kept.push_back(b);
            }
            bars.swap(kept);
        }
        size_t from = 0;
        // Runs at least once, so a query without bars still gets a closing packet. 650 bars go out
        // as 300, 300 and 50, marked 'C', 'C' and 'L'.
        do {
            const size_t to = std::min(bars.size(), from + size_t(BarsPerPacket));
            pb::ZavuRspQryKDataField msg;
            msg.set_instrumentid(instrument);
            msg.set_ktype(ktype);
            for (size_t i = from; i < to; ++i) {
                const KBar &b = bars[i];
                auto *f = msg.add_fields();
                f->set_tradingday(b.tradingDay);
                f->set_updatetime(b.updateTime);
                f->set_openprice(b.open);
                f->set_lastprice(b.close);
                f->set_highestprice(b.high);
                f->set_lowestprice(b.low);
                f->set_volume(b.volume);
            }
            appendPacket(out, TidRspQryKData, requestId, to >= bars.size() ? 'L' : 'C',
                         {{FidRspInfo, rspInfo(0, "")}, {FidRspQryKData, msg.SerializeAsString()}});
            from = to;
        } while (from < bars.size());
    }

    void timeLine(std::string &out, uint32_t requestId, const std::string &instrument)
    {
        char id[16] = {};
        char exchange = 0;
        DORVANEMDAPI::DorvaneWire::parseInstrument(instrument, id, exchange);
        pb::ZavuRspQryTimeLineField msg;
        msg.set_instrumentid(instrument);
        MarketNow now;
        if (marketNow(id, exchange, now)) {
            int64_t volume = 0;
            for (const KBar &b : makeBars(std::string(id) + '_' + exchange, '0', now, 0)) {
                if (b.tradingDay != now.tradingDay)
                    continue;
                // The time line carries the running total: bars of 1000 and 2500 are sent as 1000
                // and 3500.
                volume += b.volume;
                auto *p = msg.add_fields();
                p->set_lastprice(b.close);
                p->set_volume(volume);
                p->set_updatetime(b.updateTime);
            }
        }
        appendPacket(out, TidRspQryTimeLine, requestId, 'L',
                     {{FidRspInfo, rspInfo(0, "")}, {FidRspQryTimeLine, msg.SerializeAsString()}});
    }

    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, QByteArray> buffers;
    uint32_t sessions = 0;
};

SimDorvaneService::SimDorvaneService() = default;

SimDorvaneService::~SimDorvaneService()
{
    stop();
}

bool SimDorvaneService::start(const QHostAddress &address, quint16 port, QString *error)
{
    // A running service is left as it is, even when another address or port is asked for.
    if (worker)
        return true;
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("SimDorvane"));
    auto w = std::make_unique<Worker>();
    w->moveToThread(thread);
    thread->start();
    bool ok = false;
    QString reason;
    // This call waits in the queue until the new thread's event loop runs it; ok and reason are
    // set once it returns.
    runOn(w.get(), [&] { ok = w->listen(address, port, &reason); });
    if (!ok) {
        // The thread has to end before it is deleted; the worker then goes with its unique_ptr on
        // return.
        thread->quit();
        thread->wait();
        delete thread;
        if (error)
            *error = reason;
        return false;
    }
    worker = std::move(w);
    worker->setParent(nullptr);
    workerThread = thread;
    return true;
}

void SimDorvaneService::stop()
{
    if (!worker)
        return;
    Worker *w = worker.get();
    // Sockets and server may only be closed on the thread they live on, so this comes before quit.
    // The worker itself is destroyed last, when its thread no longer runs.
    runOn(w, [w] { w->close(); });
    workerThread->quit();
    workerThread->wait();
    delete workerThread;
    workerThread = nullptr;
    worker.reset();
}

quint16 SimDorvaneService::port() const
{
    return worker ? worker->boundPort : 0;
}

} // namespace dorvanesim
