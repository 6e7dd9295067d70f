#pragma once
// A local service for the client tests: speaks the market-data protocol on
// 127.0.0.1, records what it receives and answers or misbehaves on command.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dorvanetest {

struct Bar
{
    std::string tradingDay;
    int64_t volume = 0;
    double lastPrice = 0;
};

// Bars numbered from `first`, as the service answers them.
std::vector<Bar> makeBars(int first, int n);

// One bar of a K-line history.
struct KBar
{
    std::string tradingDay;   // yyyyMMdd
    std::string updateTime;   // hh:mm:ss, the bar's time
    double close = 0;
    double high = 0;
    double low = 0;
    int64_t volume = 0;
};

// Answer and push packets, as the service builds them.
std::string loginAnswer(uint32_t reqId, int errorId = 0, const std::string &errorMsg = std::string());
std::string instrumentAnswer(uint32_t tid, uint32_t reqId, const std::string &instrument);
std::string kdataAnswer(uint32_t reqId, const std::string &instrument, int32_t ktype, const std::vector<Bar> &bars,
                        char chain, int errorId = 0);
std::string kdataAnswer(uint32_t reqId, const std::string &instrument, int32_t ktype, const std::vector<KBar> &bars,
                        char chain, int errorId = 0);
std::string timelineAnswer(uint32_t reqId, const std::string &instrument, int points, char chain);
std::string depthPush(const std::string &instrument, const std::string &nameUtf8, double price);
std::string rspInfoBody(int errorId, const std::string &msg);

struct Received
{
    uint32_t transactionId = 0;
    uint16_t fieldId = 0;
    uint32_t requestId = 0;
    std::string body;
    QByteArray raw;
    int connection = 0; // 1 for the first accepted connection
};

class Server : public QObject
{
    Q_OBJECT
public:
    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    bool listen(quint16 port = 0);
    void stopListening();
    quint16 port() const { return m_port; }

    // Answers every request itself while set (the default).
    bool autoAnswer = true;
    // Packets of a K-line or time-line answer, with these chain characters.
    std::string chains = "L";
    int barsPerPacket = 2;

    // The history a K-line query by count is answered from: per instrument
    // text ("600000.SH") and wire K-line type, bars oldest first. A query of
    // count -n gets the newest n bars, barsPerPacket to a packet. Without a
    // history the query gets numbered day bars.
    void setKLines(const std::string &instrument, int32_t ktype, std::vector<KBar> bars);
    // Requests of these transaction ids are recorded but not answered.
    std::vector<uint32_t> silentTransactions;

    // Answers the request the way autoAnswer would.
    void answer(const Received &req);
    void send(const std::string &bytes);
    void dropClient();

    bool hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    int connections() const { return m_connections; }
    int heartbeats() const { return m_heartbeats; }
    const QList<Received> &received() const { return m_received; }
    int countOf(uint32_t tid) const;
    QByteArray rawStream() const { return m_raw; }

private:
    void onNewConnection();
    void onReadyRead();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    quint16 m_port = 0;
    QByteArray m_buffer;
    QByteArray m_raw;
    QList<Received> m_received;
    std::map<std::pair<std::string, int32_t>, std::vector<KBar>> m_klines;
    int m_connections = 0;
    int m_heartbeats = 0;
};

} // namespace dorvanetest
