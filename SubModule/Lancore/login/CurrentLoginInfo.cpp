#include "login/CurrentLoginInfo.h"

#include "table/NodeSelectorItemDelegate.h"

#include <QSet>

#include <climits>
#include <tuple>

namespace LOZ_SC_Space {

namespace {

// Chooses from v by the group rule: the lines of the first line's node (all
// of v for value-added lines, which carry no node id). A group of several
// lines is measured; its first line is chosen meanwhile. False when nothing
// is chosen (the first line has no node id).
bool chooseByGroup(const QVector<NodeLineInfoField> &v, bool wholeList, NodeLineInfoField &out,
                   QStringList &speedAddrs, QMap<QString, NodeLineLatencyField> &speedNodes)
{
    if (v.isEmpty())
        return false;
    QVector<NodeLineInfoField> group;
    if (wholeList) {
        group = v;
    } else {
        const QString node = v.first().NodeID;
        if (node.isEmpty())
            return false;
        for (const NodeLineInfoField &l : v)
            if (l.NodeID == node)
                group.append(l);
    }
    out = group.first();
    if (group.size() > 1) {
        for (const NodeLineInfoField &l : qAsConst(group)) {
            speedAddrs.append(l.Address);
            speedNodes.insert(l.Address, NodeLineLatencyField{l, -1});
        }
    }
    return true;
}

// The first candidate at the last address, else the group rule.
void chooseSingle(const QVector<NodeLineInfoField> &v, const QString &lastAddr, bool wholeList,
                  NodeLineInfoField &target, QStringList &speedAddrs, QMap<QString, NodeLineLatencyField> &speedNodes)
{
    for (const NodeLineInfoField &l : v) {
        if (l.Address == lastAddr) {
            target = l;
            return;
        }
    }
    chooseByGroup(v, wholeList, target, speedAddrs, speedNodes);
}

} // namespace

bool LoginLineCandidates::complete() const
{
    return !tdLive.isEmpty() && !tdSim.isEmpty() && !mdLive.isEmpty() && !mdSim.isEmpty() && !lz.isEmpty() &&
           !sh.isEmpty() && !sz.isEmpty();
}

bool LoginLineCandidates::completeFor(int kind) const
{
    if (kind != 3)
        return complete();
    return (!tdLive.isEmpty() || !tdSim.isEmpty()) && !mdLive.isEmpty() && !mdSim.isEmpty() && !lz.isEmpty() &&
           !sh.isEmpty() && !sz.isEmpty();
}

LoginLineCandidates CurrentLoginInfo::gather(int kind, const QMap<int, QMap<int, QVector<NodeLineInfoField>>> &tdLines,
                                             const QMap<int, QVector<NodeLineInfoField>> &otherLines)
{
    LoginLineCandidates c;
    const QMap<int, QVector<NodeLineInfoField>> td = tdLines.value(kind);
    c.tdLive = td.value(1);
    c.tdSim = td.value(2);
    for (const NodeLineInfoField &l : otherLines.value(AddInfo_BusinessType_XMD)) {
        if (l.AddressAccount == 1)
            c.mdLive.append(l);
        else if (l.AddressAccount == 2)
            c.mdSim.append(l);
    }
    c.lz = otherLines.value(AddInfo_BusinessType_LZVA);
    c.sh = otherLines.value(AddInfo_BusinessType_EMD_SH);
    c.sz = otherLines.value(AddInfo_BusinessType_EMD_SZ);
    return c;
}

CurrentLoginInfoField CurrentLoginInfo::choose(int kind, const LoginLineCandidates &c, const LastLoginInfoField &last,
                                               QStringList &speedAddrs, QMap<QString, NodeLineLatencyField> &speedNodes)
{
    const bool credit = kind == 2;
    const bool option = kind == 3;
    // The last login keeps no lines of its own for the option kind.
    const int lastAccountUsing = option ? 1 : credit ? last.CreditAccountUsing : last.StockAccountUsing;
    const QStringList noLines;
    const QStringList &lastTD = option ? noLines : credit ? last.CreditTDActualAddr : last.StockTDActualAddr;

    CurrentLoginInfoField info;
    info.MarketTypeUsing = kind;
    info.AccountUsing = lastAccountUsing == 1 || lastAccountUsing == 2 ? lastAccountUsing : 1;
    // An environment without trading lines of the kind is no choice.
    if (info.AccountUsing == 1 && c.tdLive.isEmpty() && !c.tdSim.isEmpty())
        info.AccountUsing = 2;
    else if (info.AccountUsing == 2 && c.tdSim.isEmpty() && !c.tdLive.isEmpty())
        info.AccountUsing = 1;

    // Live trading lines: those of the last login, in file order.
    const QSet<QString> wanted(lastTD.cbegin(), lastTD.cend());
    for (const NodeLineInfoField &l : c.tdLive) {
        if (info.TDNodeLines.size() >= wanted.size())
            break;
        if (wanted.contains(l.Address))
            info.TDNodeLines.append(l);
    }
    if (info.TDNodeLines.isEmpty()) {
        NodeLineInfoField chosen;
        if (chooseByGroup(c.tdLive, false, chosen, speedAddrs, speedNodes))
            info.TDNodeLines.append(chosen);
    }

    chooseSingle(c.tdSim, credit ? last.CreditTDPelornAddr : last.StockTDPelornAddr, false, info.SimTDNodeLine,
                 speedAddrs, speedNodes);
    chooseSingle(c.mdLive, credit ? last.CreditMDActualAddr : last.StockMDActualAddr, false, info.MDNodeLine,
                 speedAddrs, speedNodes);
    chooseSingle(c.mdSim, credit ? last.CreditMDPelornAddr : last.StockMDPelornAddr, false, info.SimMDNodeLine,
                 speedAddrs, speedNodes);
    chooseSingle(c.lz, last.LZAddr, true, info.LZNodeLine, speedAddrs, speedNodes);
    chooseSingle(c.sh, last.EMDSHAddr, false, info.EMDSHNodeLine, speedAddrs, speedNodes);
    chooseSingle(c.sz, last.EMDSZAddr, false, info.EMDSZNodeLine, speedAddrs, speedNodes);
    return info;
}

bool CurrentLoginInfo::isFaster(int latency, int than)
{
    const auto rank = [](int v) { return v < 0 ? INT_MAX : v; };
    return rank(latency) < rank(than);
}

void CurrentLoginInfo::applyLatencies(const QMap<QString, NodeLineLatencyField> &speedNodes,
                                      CurrentLoginInfoField &info)
{
    // Slot key: (line kind, environment, node id); the environment and the
    // node id only where the slot is kept per environment or per node.
    using Slot = std::tuple<int, int, QString>;
    QMap<Slot, NodeLineLatencyField> best;
    for (const NodeLineLatencyField &c : speedNodes) {
        const NodeLineInfoField &l = c.line;
        Slot slot;
        if (l.LineKind == AddInfo_BusinessType_TD)
            slot = Slot(l.LineKind, l.AddressAccount, l.NodeID);
        else if (l.LineKind == AddInfo_BusinessType_XMD)
            slot = Slot(l.LineKind, l.AddressAccount, QString());
        else
            slot = Slot(l.LineKind, 0, QString());
        auto it = best.find(slot);
        if (it == best.end())
            best.insert(slot, c);
        else if (isFaster(c.latency, it->latency))
            *it = c;
    }

    QMap<QString, NodeLineInfoField> byNode;
    for (const NodeLineInfoField &l : qAsConst(info.TDNodeLines))
        byNode.insert(l.NodeID, l);
    for (auto it = best.constBegin(); it != best.constEnd(); ++it) {
        const NodeLineInfoField &l = it->line;
        switch (std::get<0>(it.key())) {
        case AddInfo_BusinessType_TD:
            if (l.AddressAccount == 1)
                byNode.insert(l.NodeID, l);
            else if (l.AddressAccount == 2)
                info.SimTDNodeLine = l;
            break;
        case AddInfo_BusinessType_XMD:
            if (l.AddressAccount == 1)
                info.MDNodeLine = l;
            else if (l.AddressAccount == 2)
                info.SimMDNodeLine = l;
            break;
        case AddInfo_BusinessType_LZVA: info.LZNodeLine = l; break;
        case AddInfo_BusinessType_EMD_SH: info.EMDSHNodeLine = l; break;
        case AddInfo_BusinessType_EMD_SZ: info.EMDSZNodeLine = l; break;
        default: break;
        }
    }
    info.TDNodeLines = byNode.values().toVector();
}

QString CurrentLoginInfo::displayTDNodeLine(int typeUsing, const CurrentLoginInfoField &info)
{
    QString env, lines;
    if (info.AccountUsing == 1) {
        env = QStringLiteral("实盘");
        const QString prefix = typeUsing == 1 ? QStringLiteral("#") : QString();
        for (const NodeLineInfoField &l : info.TDNodeLines)
            if (!l.Address.isEmpty())
                lines += QStringLiteral("%1%2 ").arg(prefix, l.NodeID);
    } else if (info.AccountUsing == 2) {
        env = QStringLiteral("模拟盘");
        if (!info.SimTDNodeLine.Address.isEmpty())
            lines = info.SimTDNodeLine.AddressName;
    }
    return QStringLiteral("[%1]节点: %2").arg(env, lines);
}

} // namespace LOZ_SC_Space
