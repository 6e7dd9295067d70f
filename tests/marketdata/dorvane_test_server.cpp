/*
 * Builds protocol packets as byte strings and runs a scripted server on the loopback interface
 * that answers with them. The free functions serialise a protobuf message and frame it with
 * appendPacket(). Server takes one client at a time: onReadyRead() cuts the incoming stream into
 * packets and records each request, then answer() picks a reply by transaction id and passes it to
 * send(). The script, meaning the stored bars, chains and silent transactions, is read when a
 * request arrives, so set it before the client asks.
 */
#include "dorvane_test_server.h"

#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"

#include <algorithm>
#include <cstdlib>

namespace dorvanetest {

namespace pb = com::ternwick::ftd::fields;
using namespace DORVANEMDAPI::DorvaneWire;

// Returns a bare field body, not a packet; the answer builders place it as the first field, ahead
// of their own record.
std::string rspInfoBody(int errorId, const std::string &msg)
{
    pb::ZavuRspInfoField info;
    info.set_errorid(errorId);
    info.set_errormsg(msg);
    return info.SerializeAsString();
}

// The date is only a counter in date form: day 5 gives "20260005", volume 5000 and price 15.0. The
// modulo keeps the text at eight characters, so day 10001 repeats the date of day 1. A following
// call that starts at first + n continues the series without a gap.
std::vector<Bar> makeBars(int first, int n)
{
    std::vector<Bar> bars;
    for (int day = first; day < first + n; ++day)
        bars.push_back(Bar{"2026" + QString::number(day % 10000).rightJustified(4, '0').toStdString(),
                           int64_t(1000) * day, 10.0 + day});
    return bars;
}

// The login record is attached even when errorId reports a failure, so a refused login still
// carries both fields.
std::string loginAnswer(uint32_t reqId, int errorId, const std::string &errorMsg)
{
    pb::ZavuRspUserLoginField login;
    login.set_tradingday("20260105");
    login.set_logintime("09:15:00");
    login.set_frontid(1);
    login.set_sessionid(7);
    std::string out;
    appendPacket(out, TidRspUserLogin, reqId, 'L',
                 {{FidRspInfo, rspInfoBody(errorId, errorMsg)}, {FidRspUserLogin, login.SerializeAsString()}});
    return out;
}

std::string instrumentAnswer(uint32_t tid, uint32_t reqId, const std::string &instrument)
{
    pb::ZavuSpecificInstrumentField msg;
    msg.set_instrumentid(instrument);
    std::string out;
    appendPacket(out, tid, reqId, 'L', {{FidRspInfo, rspInfoBody(0, "")}, {FidSpecificInstrument, msg.SerializeAsString()}});
    return out;
}

// Widens each Bar to a KBar with a fixed closing time and zero high and low, then calls the
// overload below, which does the encoding.
std::string kdataAnswer(uint32_t reqId, const std::string &instrument, int32_t ktype, const std::vector<Bar> &bars,
                        char chain, int errorId)
{
    std::vector<KBar> k;
    for (const Bar &b : bars)
        k.push_back({b.tradingDay, "15:00:00", b.lastPrice, 0, 0, b.volume});
    return kdataAnswer(reqId, instrument, ktype, k, chain, errorId);
}

// An empty list of bars still gives a complete packet, just without entries. The chain character
// goes into the packet unchanged; answer() uses 'C' while more packets follow and 'L' on the last.
std::string kdataAnswer(uint32_t reqId, const std::string &instrument, int32_t ktype, const std::vector<KBar> &bars,
                        char chain, int errorId)
{
    pb::ZavuRspQryKDataField msg;
    msg.set_instrumentid(instrument);
    msg.set_ktype(ktype);
    for (const KBar &b : bars) {
        auto *f = msg.add_fields();
        f->set_tradingday(b.tradingDay);
        f->set_updatetime(b.updateTime);
        f->set_lastprice(b.close);
        f->set_highestprice(b.high);
        f->set_lowestprice(b.low);
        f->set_volume(b.volume);
    }
    std::string out;
    appendPacket(out, TidRspQryKData, reqId, chain,
                 {{FidRspInfo, rspInfoBody(errorId, "")}, {FidRspQryKData, msg.SerializeAsString()}});
    return out;
}

// Point 2 gets price 12.0, volume 300 and time "09:32:00". Keep points at 10 or below, because
// index 10 would produce "09:310:00".
std::string timelineAnswer(uint32_t reqId, const std::string &instrument, int points, char chain)
{
    pb::ZavuRspQryTimeLineField msg;
    msg.set_instrumentid(instrument);
    for (int i = 0; i < points; ++i) {
        auto *p = msg.add_fields();
        p->set_lastprice(10.0 + i);
        p->set_volume(100 * (i + 1));
        p->set_updatetime("09:3" + std::to_string(i) + ":00");
    }
    std::string out;
    appendPacket(out, TidRspQryTimeLine, reqId, chain,
                 {{FidRspInfo, rspInfoBody(0, "")}, {FidRspQryTimeLine, msg.SerializeAsString()}});
    return out;
}

// A push answers no request, so it has request id 0 and no info field.
std::string depthPush(const std::string &instrument, const std::string &nameUtf8, double price)
{
    pb::ZavuDepthMarketDataField msg;
    msg.set_instrumentid(instrument);
    msg.set_instrumentname(nameUtf8);
    msg.set_lastprice(price);
    msg.set_tradingday("20260105");
    msg.set_updatetime("10:00:01");
    std::string out;
    appendPacket(out, TidRtnDepthMarket, 0, 'L', {{FidDepthMarketData, msg.SerializeAsString()}});
    return out;
}

Server::Server(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &Server::onNewConnection);
}

Server::~Server()
{
    if (m_client)
        m_client->abort();
}

// Port 0 lets the system choose a free port, which is why m_port is read back from the socket. If
// listening fails, m_port keeps its former value.
bool Server::listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

// Only stops accepting; a client that is already connected stays connected.
void Server::stopListening()
{
    m_server.close();
}

void Server::onNewConnection()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        // A newcomer displaces the current client. The buffer is cleared with it, or half a packet
        // from the old connection would be joined to the first bytes of the new one.
        if (m_client)
            m_client->abort();
        m_client = s;
        m_buffer.clear();
        ++m_connections;
        connect(s, &QTcpSocket::readyRead, this, &Server::onReadyRead);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void Server::onReadyRead()
{
    auto *s = qobject_cast<QTcpSocket *>(sender());
    // Ignores a socket that has been displaced, so its late bytes don't mix into the current
    // stream.
    if (s != m_client)
        return;
    const QByteArray in = s->readAll();
    m_raw += in;
    m_buffer += in;
    for (;;) {
        // One read may hold several packets or part of one. A length of 0, or one beyond what is
        // buffered, leaves the bytes in place until more arrive.
        const uint32_t total = peekTotalLength(m_buffer.constData(), size_t(m_buffer.size()));
        if (total == 0 || uint32_t(m_buffer.size()) < total)
            break;
        // Heartbeats are counted but neither recorded nor answered, so they don't show up in
        // countOf().
        if (total == HeartbeatSize && m_buffer.startsWith(QByteArray(4, '\0'))) {
            ++m_heartbeats;
            m_buffer.remove(0, 4);
            continue;
        }
        Received r;
        r.raw = m_buffer.left(int(total));
        r.connection = m_connections;
        // A packet too short for a header and one field header is still recorded, with its raw
        // bytes and connection number only.
        if (total >= uint32_t(HeaderSize + FieldHeaderSize)) {
            const PacketHeader h = readHeader(r.raw.constData());
            r.transactionId = h.transactionId;
            r.requestId = h.requestId;
            r.fieldId = readU16(r.raw.constData() + HeaderSize);
            const uint16_t len = readU16(r.raw.constData() + HeaderSize + 2);
            // Only the first field is unpacked, and its body is copied only if the declared length
            // fits inside the packet; otherwise the body stays empty.
            if (HeaderSize + FieldHeaderSize + len <= int(total))
                r.body.assign(r.raw.constData() + HeaderSize + FieldHeaderSize, len);
        }
        // The packet leaves the buffer and enters m_received before the reply is sent, so a test
        // that sees the reply can already find the request.
        m_buffer.remove(0, int(total));
        m_received.append(r);
        if (autoAnswer)
            answer(r);
    }
}

// Replaces any bars stored earlier for the same instrument and type. Keep them oldest first, as
// answer() takes the newest from the end.
void Server::setKLines(const std::string &instrument, int32_t ktype, std::vector<KBar> bars)
{
    m_klines[{instrument, ktype}] = std::move(bars);
}

void Server::answer(const Received &req)
{
    if (std::find(silentTransactions.begin(), silentTransactions.end(), req.transactionId)
        != silentTransactions.end())
        return;
    switch (req.transactionId) {
    case TidReqUserLogin:
        send(loginAnswer(req.requestId));
        break;
    case TidSubscribe:
    case TidUnSubscribe: {
        pb::ZavuSpecificInstrumentField msg;
        msg.ParseFromString(req.body);
        // Relies on the answer's transaction id being the request's plus one, for both
        // transactions.
        send(instrumentAnswer(req.transactionId + 1, req.requestId, msg.instrumentid()));
        break;
    }
    case TidReqQryKData:
    case TidReqQryKDataByCount: {
        pb::ZavuReqQryKdataByCountField msg; // InstrumentID is field 1 in both queries
        msg.ParseFromString(req.body);
        const auto book = m_klines.find({msg.instrumentid(), msg.ktype()});
        // Stored bars serve only the by-count query. The other query, or a missing entry, falls
        // through to the generated bars below.
        if (req.transactionId == TidReqQryKDataByCount && book != m_klines.end()) {
            const std::vector<KBar> &all = book->second;
            // The sign of count is ignored and the result is capped: with 5 bars stored, -3 takes
            // the last 3 and 10 takes all 5. Widening to 64 bits first keeps the absolute value of
            // the smallest 32-bit number from overflowing.
            const size_t n = std::min(all.size(), size_t(std::abs(int64_t(msg.count()))));
            std::vector<KBar> wanted(all.end() - long(n), all.end());
            // At least 1, since a step of 0 would never finish the loop below.
            const size_t per = size_t(std::max(1, barsPerPacket));
            size_t from = 0;
            // Five bars at two per packet go out as 2 'C', 2 'C' and 1 'L'. The check comes after
            // the body so that an empty selection still sends one 'L' packet and the client isn't
            // left waiting.
            do {
                const size_t to = std::min(wanted.size(), from + per);
                send(kdataAnswer(req.requestId, msg.instrumentid(), msg.ktype(),
                                 std::vector<KBar>(wanted.begin() + long(from), wanted.begin() + long(to)),
                                 to >= wanted.size() ? 'L' : 'C'));
                from = to;
            } while (from < wanted.size());
            break;
        }
        // One packet per character of chains, with dates running on: at 3 bars per packet, the
        // second starts at day 4. The type sent is 12 whatever was requested.
        int day = 1;
        for (char chain : chains) {
            send(kdataAnswer(req.requestId, msg.instrumentid(), 12, makeBars(day, barsPerPacket), chain));
            day += barsPerPacket;
        }
        break;
    }
    case TidReqQryTimeLine: {
        pb::ZavuReqQryTimeLineField msg;
        msg.ParseFromString(req.body);
        // Each packet repeats the same three points; only the chain character differs.
        for (char chain : chains)
            send(timelineAnswer(req.requestId, msg.instrumentid(), 3, chain));
        break;
    }
    default:
        break;
    }
}

// Does nothing without a client. Otherwise the write is queued and goes out through the event
// loop.
void Server::send(const std::string &bytes)
{
    if (m_client)
        m_client->write(bytes.data(), qint64(bytes.size()));
}

// abort() closes at once and discards unsent data, so a reply still queued may be lost.
void Server::dropClient()
{
    if (m_client)
        m_client->abort();
}

// Counts over every connection so far, not just the current one.
int Server::countOf(uint32_t tid) const
{
    int n = 0;
    for (const Received &r : m_received)
        n += r.transactionId == tid ? 1 : 0;
    return n;
}

} // namespace dorvanetest
