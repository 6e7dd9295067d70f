#pragma once
// How the login dialog chooses, per account kind, the server lines a login
// uses: from the address list and the last login, then refined by the
// measured latencies of the lines that share a node.
#include "common/LancoreExport.h"
#include "shell/NodeLineInfoField.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace LOZ_SC_Space {

// A speed-test candidate: its line and its latency in ms, -1 until measured.
struct NodeLineLatencyField
{
    NodeLineInfoField line;
    int latency = -1;
};

// The seven line lists a login of one account kind chooses from, in file order.
struct LANCORE_EXPORT LoginLineCandidates
{
    QVector<NodeLineInfoField> tdLive, tdSim, mdLive, mdSim, lz, sh, sz;
    // Every list has at least one line.
    bool complete() const;
    // What a login of `kind` needs: every list for stock and credit; for the
    // option kind, trading lines of one environment at least (the address
    // list may have no simulated option line).
    bool completeFor(int kind) const;
};

class LANCORE_EXPORT CurrentLoginInfo
{
public:
    // The candidates of account kind `kind` (1 stock, 2 credit, 3 option) from the
    // address list: trading lines by kind and environment, the other lines
    // by line kind (2 level-1, 3 value-added, 4 and 5 enhanced).
    static LoginLineCandidates gather(int kind, const QMap<int, QMap<int, QVector<NodeLineInfoField>>> &tdLines,
                                      const QMap<int, QVector<NodeLineInfoField>> &otherLines);

    // The current login info of `kind`: the lines of the last login where the
    // list still has them, otherwise the first line of the first node. Lines
    // of that node worth measuring are appended to speedAddrs (one entry per
    // line) and entered in speedNodes by address.
    static CurrentLoginInfoField choose(int kind, const LoginLineCandidates &c, const LastLoginInfoField &last,
                                        QStringList &speedAddrs, QMap<QString, NodeLineLatencyField> &speedNodes);

    // Puts the fastest measured candidate of each slot (trading lines per
    // environment and node, level-1 lines per environment, the others per
    // line kind) into info. A slot without candidates keeps its line.
    static void applyLatencies(const QMap<QString, NodeLineLatencyField> &speedNodes, CurrentLoginInfoField &info);

    // "[实盘]节点: #12 #15 " and the like: the environment and the chosen
    // trading lines of info as the login dialog shows them.
    static QString displayTDNodeLine(int typeUsing, const CurrentLoginInfoField &info);

    // Order of latencies: the smaller the faster; not measured (-1) comes
    // after every measured value.
    static bool isFaster(int latency, int than);
};

} // namespace LOZ_SC_Space
