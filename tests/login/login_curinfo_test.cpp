// The choice of server lines per account kind: last login, group rule,
// speed-test candidates, measured latencies and the text that shows them.
#include "login/CurrentLoginInfo.h"

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

NodeLineInfoField line(int kind, int env, const QString &addr, const QString &node, const QString &name = QString())
{
    NodeLineInfoField l;
    l.LineKind = kind;
    l.AddressAccount = env;
    l.Address = addr;
    l.NodeID = node;
    l.AddressName = name.isEmpty() ? addr : name;
    return l;
}

// One line per list; tests replace the lists they are about.
LoginLineCandidates oneOfEach()
{
    LoginLineCandidates c;
    c.tdLive = {line(1, 1, "td1", "1001")};
    c.tdSim = {line(1, 2, "tds", "1901")};
    c.mdLive = {line(2, 1, "md1", "5001")};
    c.mdSim = {line(2, 2, "mds", "5901")};
    c.lz = {line(3, 1, "lz1", QString())};
    c.sh = {line(4, 1, "sh1", "7001")};
    c.sz = {line(5, 1, "sz1", "7002")};
    return c;
}

QStringList addresses(const QVector<NodeLineInfoField> &v)
{
    QStringList out;
    for (const auto &l : v)
        out << l.Address;
    return out;
}

} // namespace

TEST(CurrentLoginInfo, GatherSortsListsAndCompleteNeedsAllSeven)
{
    QMap<int, QMap<int, QVector<NodeLineInfoField>>> td;
    td[1][1] = {line(1, 1, "a", "1")};
    td[1][2] = {line(1, 2, "b", "2")};
    td[2][1] = {line(1, 1, "c", "3")};
    QMap<int, QVector<NodeLineInfoField>> other;
    other[2] = {line(2, 1, "m1", "5"), line(2, 2, "m2", "6"), line(2, 1, "m3", "7")};
    other[3] = {line(3, 1, "z", "")};
    other[4] = {line(4, 1, "h", "8")};
    other[5] = {line(5, 1, "s", "9")};
    const LoginLineCandidates stock = CurrentLoginInfo::gather(1, td, other);
    EXPECT_EQ(addresses(stock.tdLive), QStringList{"a"});
    EXPECT_EQ(addresses(stock.mdLive), (QStringList{"m1", "m3"}));
    EXPECT_EQ(addresses(stock.mdSim), QStringList{"m2"});
    EXPECT_TRUE(stock.complete());
    // Credit has no simulated trading line here.
    EXPECT_FALSE(CurrentLoginInfo::gather(2, td, other).complete());
    other.remove(5);
    EXPECT_FALSE(CurrentLoginInfo::gather(1, td, other).complete());
}

TEST(CurrentLoginInfo, TheOptionKindNeedsTradingLinesOfOneEnvironmentOnly)
{
    LoginLineCandidates c = oneOfEach();
    c.tdSim.clear();   // the shipped list has no simulated option line
    EXPECT_FALSE(c.completeFor(1));
    EXPECT_FALSE(c.completeFor(2));
    EXPECT_TRUE(c.completeFor(3));
    c.tdLive.clear();
    EXPECT_FALSE(c.completeFor(3));
    c = oneOfEach();
    c.lz.clear();
    EXPECT_FALSE(c.completeFor(3));

    // A last stock login on the simulated counter does not lead the option
    // kind to an environment it has no line of; its own lines are chosen.
    c = oneOfEach();
    c.tdLive = {line(1, 1, "opt1", "3001")};
    c.tdSim.clear();
    LastLoginInfoField last;
    last.StockAccountUsing = 2;
    last.StockTDActualAddr = QStringList{"td1"};
    QStringList addrs;
    QMap<QString, NodeLineLatencyField> nodes;
    const CurrentLoginInfoField info = CurrentLoginInfo::choose(3, c, last, addrs, nodes);
    EXPECT_EQ(info.MarketTypeUsing, 3);
    EXPECT_EQ(info.AccountUsing, 1);
    EXPECT_EQ(addresses(info.TDNodeLines), QStringList{"opt1"});
    EXPECT_EQ(info.MDNodeLine.Address, "md1");
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(3, info), QStringLiteral("[实盘]节点: 3001 "));
}

TEST(CurrentLoginInfo, LastLoginLinesAreKeptInFileOrderWithoutSpeedTest)
{
    LoginLineCandidates c = oneOfEach();
    c.tdLive = {line(1, 1, "t1", "12"), line(1, 1, "t2", "12"), line(1, 1, "t3", "15"), line(1, 1, "t4", "16")};
    LastLoginInfoField last;
    last.StockAccountUsing = 1;
    last.StockTDActualAddr = QStringList{"t3", "t1"};
    last.StockMDActualAddr = "md1";
    QStringList addrs;
    QMap<QString, NodeLineLatencyField> nodes;
    const CurrentLoginInfoField info = CurrentLoginInfo::choose(1, c, last, addrs, nodes);
    EXPECT_EQ(addresses(info.TDNodeLines), (QStringList{"t1", "t3"}));
    EXPECT_EQ(info.MarketTypeUsing, 1);
    EXPECT_EQ(info.AccountUsing, 1);
    EXPECT_TRUE(addrs.isEmpty());
    EXPECT_TRUE(nodes.isEmpty());
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(1, info), QStringLiteral("[实盘]节点: #12 #15 "));
}

TEST(CurrentLoginInfo, GroupRuleMeasuresTheFirstNodeAndTheFasterLineWins)
{
    LoginLineCandidates c = oneOfEach();
    c.tdLive = {line(1, 1, "a7", "7"), line(1, 1, "b7", "7"), line(1, 1, "c9", "9")};
    c.lz = {line(3, 1, "z1", ""), line(3, 1, "z2", "")};
    LastLoginInfoField last;   // no last login
    last.LZAddr = "nowhere";
    QStringList addrs;
    QMap<QString, NodeLineLatencyField> nodes;
    CurrentLoginInfoField info = CurrentLoginInfo::choose(1, c, last, addrs, nodes);
    EXPECT_EQ(addresses(info.TDNodeLines), QStringList{"a7"});   // first line meanwhile
    EXPECT_EQ(info.LZNodeLine.Address, "z1");
    EXPECT_EQ(addrs, (QStringList{"a7", "b7", "z1", "z2"}));      // node 9 is not considered
    ASSERT_EQ(nodes.size(), 4);

    nodes["a7"].latency = 30;
    nodes["b7"].latency = 10;
    nodes["z1"].latency = 999;
    nodes["z2"].latency = 40;
    CurrentLoginInfo::applyLatencies(nodes, info);
    EXPECT_EQ(addresses(info.TDNodeLines), QStringList{"b7"});
    EXPECT_EQ(info.LZNodeLine.Address, "z2");
    EXPECT_EQ(info.MDNodeLine.Address, "md1");   // a slot without candidates keeps its line
}

TEST(CurrentLoginInfo, LatencyRanking)
{
    struct Case
    {
        QVector<int> latencies;   // by address order a, b, c
        QString chosen;
    } cases[] = {
        {{-1, 20, 10}, "c"},   // unmeasured ranks after measured
        {{999, -1, -1}, "a"},  // unreachable still beats unmeasured
        {{-1, -1, -1}, "a"},   // nothing measured: the first stays
        {{15, 15, 20}, "a"},   // a tie keeps the first
        {{999, 999, 50}, "c"},
    };
    for (const Case &t : cases) {
        QMap<QString, NodeLineLatencyField> nodes;
        const char *names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
            nodes.insert(names[i], NodeLineLatencyField{line(2, 1, names[i], "5"), t.latencies[i]});
        CurrentLoginInfoField info;
        CurrentLoginInfo::applyLatencies(nodes, info);
        EXPECT_EQ(info.MDNodeLine.Address, t.chosen) << t.latencies[0] << "," << t.latencies[1];
    }
}

TEST(CurrentLoginInfo, SlotsPerEnvironmentAndNode)
{
    // Two live nodes and a simulated node measured together: each live node
    // keeps its fastest line, ordered by node id; the simulated one becomes
    // the simulated line.
    QMap<QString, NodeLineLatencyField> nodes;
    nodes.insert("x1", {line(1, 1, "x1", "20"), 50});
    nodes.insert("x2", {line(1, 1, "x2", "20"), 5});
    nodes.insert("y1", {line(1, 1, "y1", "10"), 7});
    nodes.insert("s1", {line(1, 2, "s1", "90"), 9});
    nodes.insert("m2", {line(2, 2, "m2", "5"), 9});
    nodes.insert("h1", {line(4, 1, "h1", "7"), 9});
    CurrentLoginInfoField info;
    info.TDNodeLines = {line(1, 1, "old20", "20"), line(1, 1, "keep30", "30")};
    CurrentLoginInfo::applyLatencies(nodes, info);
    EXPECT_EQ(addresses(info.TDNodeLines), (QStringList{"y1", "x2", "keep30"}));
    EXPECT_EQ(info.SimTDNodeLine.Address, "s1");
    EXPECT_EQ(info.SimMDNodeLine.Address, "m2");
    EXPECT_EQ(info.EMDSHNodeLine.Address, "h1");
    EXPECT_TRUE(info.MDNodeLine.Address.isEmpty());
}

TEST(CurrentLoginInfo, SingleLinesAndEmptyNodeIds)
{
    LoginLineCandidates c = oneOfEach();
    c.tdSim = {line(1, 2, "s1", "1901"), line(1, 2, "s2", "1901")};
    c.tdLive = {line(1, 1, "t0", ""), line(1, 1, "t1", "1001")};   // first live line without node id
    c.sh = {line(4, 1, "h1", "7001"), line(4, 1, "h2", "7001")};
    LastLoginInfoField last;
    last.CreditAccountUsing = 2;
    last.CreditTDPelornAddr = "gone";   // no longer listed: group rule
    last.EMDSHAddr = "h2";
    QStringList addrs;
    QMap<QString, NodeLineLatencyField> nodes;
    const CurrentLoginInfoField info = CurrentLoginInfo::choose(2, c, last, addrs, nodes);
    EXPECT_EQ(info.MarketTypeUsing, 2);
    EXPECT_EQ(info.AccountUsing, 2);
    EXPECT_TRUE(info.TDNodeLines.isEmpty());   // nothing chosen, nothing measured
    EXPECT_EQ(info.SimTDNodeLine.Address, "s1");
    EXPECT_EQ(info.EMDSHNodeLine.Address, "h2");
    EXPECT_EQ(addrs, (QStringList{"s1", "s2"}));
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(2, info), QStringLiteral("[模拟盘]节点: s1"));

    // An unknown environment of the last login falls back to live.
    last.CreditAccountUsing = -1;
    EXPECT_EQ(CurrentLoginInfo::choose(2, c, last, addrs, nodes).AccountUsing, 1);
}

TEST(CurrentLoginInfo, DisplayText)
{
    CurrentLoginInfoField info;
    info.TDNodeLines = {line(1, 1, "a", "12"), line(1, 1, "", "13"), line(1, 1, "b", "15")};
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(1, info), QStringLiteral("[实盘]节点: #12 #15 "));
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(2, info), QStringLiteral("[实盘]节点: 12 15 "));
    // A default record shows an empty line text.
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(3, CurrentLoginInfoField()), QStringLiteral("[实盘]节点: "));
    info.AccountUsing = 0;
    EXPECT_EQ(CurrentLoginInfo::displayTDNodeLine(1, info), QStringLiteral("[]节点: "));
}
