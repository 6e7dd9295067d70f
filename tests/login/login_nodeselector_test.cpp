// The node selection dialog (trees, latencies, environments, saving) and the
// node confirmation dialog.
#include "login/NodeConfirmDlg.h"
#include "login/NodeSelectorDlg.h"

#include "../shell/windowmanager_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace LOZ_SC_Space;

namespace {

NodeLineInfoField line(int kind, int type, int env, const QString &addr, const QString &node, const QString &name)
{
    NodeLineInfoField l;
    l.AddressType = type;
    l.LineKind = kind;
    l.AddressAccount = env;
    l.Address = addr;
    l.NodeID = node;
    l.AddressName = name;
    return l;
}

// Closed local ports: every measurement ends unreachable, quickly.
const QString A1 = "tcp://127.0.0.1:1", A2 = "tcp://127.0.0.1:2", A3 = "tcp://127.0.0.1:3",
              A4 = "tcp://127.0.0.1:4", A5 = "tcp://127.0.0.1:5", M1 = "tcp://127.0.0.1:6",
              M2 = "tcp://127.0.0.1:7", Z1 = "127.0.0.1:8", Z2 = "127.0.0.1:9", H1 = "tcp://127.0.0.1:10";

class NodeSelector : public lantest::WindowManagerTest
{
protected:
    QMap<int, QVector<NodeLineInfoField>> lines;
    CurrentLoginInfoField cur;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        lines[1] = {line(1, 1, 1, A1, "1001", "主站A"), line(1, 1, 1, A2, "1001", "主站B"),
                    line(1, 1, 1, A3, "1002", "备站"), line(1, 1, 2, A4, "1901", "模拟"),
                    line(1, 2, 1, A5, "2001", "两融")};
        lines[2] = {line(2, 1, 1, M1, "5001", "行情"), line(2, 1, 2, M2, "5901", "模拟行情")};
        lines[3] = {line(3, 1, 1, Z1, "", "增值1"), line(3, 1, 1, Z2, "", "增值2")};
        lines[4] = {line(4, 1, 1, H1, "7001", "上海")};
        cur.AccountUsing = 1;
        cur.TDNodeLines = {lines[1][1]};
        cur.MDNodeLine = lines[2][0];
        cur.LZNodeLine = lines[3][1];
    }

    static QString text(QStandardItemModel *m, int row, int col, const QModelIndex &parent = QModelIndex())
    {
        return m->index(row, col, parent).data().toString();
    }
    static QVariant role(QStandardItemModel *m, int row, int col, int r, const QModelIndex &parent = QModelIndex())
    {
        return m->index(row, col, parent).data(r);
    }
    static QString msg(NodeSelectorDlg &d) { return d.findChild<QLabel *>("label_nsdlg_msg")->text(); }
};

} // namespace

TEST_F(NodeSelector, LatencyTextAndColour)
{
    struct Case
    {
        int latency;
        QString text;
        QColor colour;
    } cases[] = {{-1, "-", QColor(0, 0, 0)},          {1, "1", QColor(Qt::darkGreen)},
                 {49, "49", QColor(Qt::darkGreen)},   {50, "50", QColor(0xee, 0xb9, 0x0c)},
                 {99, "99", QColor(0xee, 0xb9, 0x0c)}, {100, "100", QColor(255, 0, 0)},
                 {999, "超时", QColor(255, 0, 0)}};
    for (const Case &c : cases) {
        EXPECT_EQ(NodeSelectorDlg::latencyText(c.latency), c.text) << c.latency;
        EXPECT_EQ(NodeSelectorDlg::latencyColor(c.latency), c.colour) << c.latency;
    }
}

TEST_F(NodeSelector, TreesShowTheKindsLinesAndTheChoice)
{
    NodeSelectorDlg d;
    d.initNodeSelector(1, lines, cur);
    EXPECT_EQ(d.findChild<QLabel *>("label_nsdlg_bustype")->text(), "普通证券账户");
    EXPECT_EQ(d.windowTitle(), "网络测速");
    EXPECT_EQ(d.width(), 520);

    QStandardItemModel *td = d.model(AddInfo_BusinessType_TD);
    ASSERT_EQ(td->rowCount(), 2);   // live stock nodes only
    EXPECT_EQ(text(td, 0, 1), "1001节点");
    EXPECT_EQ(role(td, 0, 0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(text(td, 1, 1), "1002节点");
    EXPECT_EQ(role(td, 1, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QModelIndex node0 = td->index(0, 0);
    ASSERT_EQ(td->rowCount(node0), 2);
    EXPECT_EQ(text(td, 0, 1, node0), "    主站A");
    EXPECT_FALSE(role(td, 0, 0, Qt::UserRole, node0).toBool());
    EXPECT_TRUE(role(td, 1, 0, Qt::UserRole, node0).toBool());
    EXPECT_EQ(role(td, 1, 1, Qt::UserRole, node0).toString(), A2);
    EXPECT_EQ(text(td, 1, 2, node0), "    -");
    EXPECT_EQ(role(td, 1, 2, Qt::UserRole, node0).toInt(), -1);

    QStandardItemModel *md = d.model(AddInfo_BusinessType_XMD);
    ASSERT_EQ(md->rowCount(), 1);   // the live level-1 line only
    EXPECT_EQ(text(md, 0, 1), "行情");
    EXPECT_TRUE(role(md, 0, 0, Qt::UserRole).toBool());
    QStandardItemModel *lz = d.model(AddInfo_BusinessType_LZVA);
    ASSERT_EQ(lz->rowCount(), 2);
    EXPECT_FALSE(role(lz, 0, 0, Qt::UserRole).toBool());
    EXPECT_TRUE(role(lz, 1, 0, Qt::UserRole).toBool());
    EXPECT_EQ(d.model(AddInfo_BusinessType_EMD_SH)->rowCount(), 1);
    EXPECT_EQ(d.model(AddInfo_BusinessType_EMD_SZ)->rowCount(), 0);   // no list: empty tree
    EXPECT_EQ(msg(d), "[实盘] 主站B  ");
    EXPECT_GT(d.currentRequestID(), 0);   // the first test runs on opening
}

TEST_F(NodeSelector, LatenciesFillLinesAndTheirNodesBest)
{
    NodeSelectorDlg d;
    d.initNodeSelector(1, lines, cur);
    const int req = d.currentRequestID();
    ASSERT_GT(req, 0);
    QStandardItemModel *td = d.model(AddInfo_BusinessType_TD);
    const QModelIndex node0 = td->index(0, 0);

    // Results are handled here, before the real ones (unreachable) arrive.
    d.slot_RspSpeedTestResult(A1, 49, false, req);
    EXPECT_EQ(text(td, 0, 2, node0), "    49");
    EXPECT_EQ(role(td, 0, 2, Qt::ForegroundRole, node0).value<QBrush>().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(text(td, 0, 2), "49");
    d.slot_RspSpeedTestResult(A2, 30, false, req);
    EXPECT_EQ(text(td, 0, 2), "30");
    d.slot_RspSpeedTestResult(A1, 120, false, req);   // slower: the node keeps its best
    EXPECT_EQ(text(td, 0, 2, node0), "    120");
    EXPECT_EQ(text(td, 0, 2), "30");
    d.slot_RspSpeedTestResult(A3, 999, false, req + 100);   // another request: dropped
    EXPECT_EQ(text(td, 1, 2), "-");
    d.slot_RspSpeedTestResult(Z1, 999, false, req);
    EXPECT_EQ(text(d.model(AddInfo_BusinessType_LZVA), 0, 2), "    超时");

    // Busy until the last result.
    d.findChild<QPushButton *>("pushButton_nsdlg_refresh")->click();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].title, "提示");
    EXPECT_EQ(seam.infos[0].text, "上次测速仍未完成，请稍后再试");
    d.slot_RspSpeedTestResult(A3, 15, true, req);
    EXPECT_EQ(d.currentRequestID(), -1);

    // A new test resets every cell, node rows included.
    d.findChild<QPushButton *>("pushButton_nsdlg_refresh")->click();
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_GT(d.currentRequestID(), req);
    EXPECT_EQ(text(td, 0, 2), "-");
    EXPECT_EQ(text(td, 0, 2, node0), "    -");
}

TEST_F(NodeSelector, RealTestsEndUnreachableAndUntestableListsStayIdle)
{
    NodeSelectorDlg d;
    d.initNodeSelector(1, lines, cur);
    ASSERT_TRUE(lantest::waitFor([&] { return d.currentRequestID() == -1; }, 15000));
    QStandardItemModel *td = d.model(AddInfo_BusinessType_TD);
    EXPECT_EQ(text(td, 0, 2, td->index(0, 0)), "    超时");
    EXPECT_EQ(text(td, 0, 2), "超时");

    // Nothing testable: "-" everywhere and a refresh is never busy.
    QMap<int, QVector<NodeLineInfoField>> bad;
    bad[1] = {line(1, 1, 1, "tcp://broker.example:1", "1001", "名字")};
    NodeSelectorDlg e;
    e.initNodeSelector(1, bad, CurrentLoginInfoField());
    EXPECT_EQ(e.currentRequestID(), -1);
    e.findChild<QPushButton *>("pushButton_nsdlg_refresh")->click();
    EXPECT_TRUE(seam.infos.isEmpty());
    QStandardItemModel *etd = e.model(AddInfo_BusinessType_TD);
    EXPECT_EQ(text(etd, 0, 2), "-");
    EXPECT_EQ(text(etd, 0, 2, etd->index(0, 0)), "    -");
}

TEST_F(NodeSelector, SwitchingEnvironmentRebuildsWithKnownLatencies)
{
    NodeSelectorDlg d;
    d.initNodeSelector(1, lines, cur);
    const int req = d.currentRequestID();
    d.slot_RspSpeedTestResult(A4, 60, false, req);   // a simulated line, not shown yet
    d.findChild<QRadioButton *>("radioButton_nsdlg_test")->setChecked(true);
    EXPECT_EQ(d.currentRequestID(), req);   // no new test
    QStandardItemModel *td = d.model(AddInfo_BusinessType_TD);
    ASSERT_EQ(td->rowCount(), 1);
    EXPECT_EQ(text(td, 0, 1), "1901节点");
    EXPECT_EQ(text(td, 0, 2, td->index(0, 0)), "    60");
    EXPECT_EQ(text(td, 0, 2), "60");
    EXPECT_EQ(text(d.model(AddInfo_BusinessType_XMD), 0, 1), "模拟行情");
    EXPECT_EQ(d.model(AddInfo_BusinessType_LZVA)->rowCount(), 2);   // both environments
    EXPECT_EQ(msg(d), "[模拟盘] ");
    EXPECT_EQ(d.getCurSelected().AccountUsing, 2);

    d.findChild<QRadioButton *>("radioButton_nsdlg_prod")->setChecked(true);
    EXPECT_EQ(msg(d), "[实盘] 主站B  ");   // the live choice was kept
    EXPECT_EQ(d.getCurSelected().AccountUsing, 1);

    // Opening on a simulated record shows the simulated environment.
    CurrentLoginInfoField sim = cur;
    sim.AccountUsing = 2;
    sim.SimTDNodeLine = lines[1][3];
    NodeSelectorDlg e;
    e.initNodeSelector(1, lines, sim);
    EXPECT_TRUE(e.findChild<QRadioButton *>("radioButton_nsdlg_test")->isChecked());
    EXPECT_EQ(msg(e), "[模拟盘] 模拟");
}

TEST_F(NodeSelector, TickingNodesUpdatesTheChoice)
{
    NodeSelectorDlg d;
    d.initNodeSelector(1, lines, cur);
    d.slot_RspSpeedTestResult(A3, 12, false, d.currentRequestID());
    d.show();
    auto *tree = d.findChild<QTreeView *>("treeView_nsdlg_selector_td");
    QStandardItemModel *td = d.model(AddInfo_BusinessType_TD);
    const QRect r = tree->visualRect(td->index(1, 0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    // Live: several nodes, one line each.
    EXPECT_EQ(role(td, 1, 0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const CurrentLoginInfoField live = d.getCurSelected();
    ASSERT_EQ(live.TDNodeLines.size(), 2);
    EXPECT_EQ(live.TDNodeLines[0].Address, A2);
    EXPECT_EQ(live.TDNodeLines[1].Address, A3);
    EXPECT_EQ(msg(d), "[实盘] 主站B  备站  ");

    // Unticking both nodes leaves no trading line: saving names it.
    for (int row : {0, 1}) {
        const QPoint at = tree->visualRect(td->index(row, 0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_TRUE(d.getCurSelected().TDNodeLines.isEmpty());
    d.findChild<QPushButton *>("pushButton_nsdlg_save")->click();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].title, "保存失败");
    EXPECT_EQ(seam.infos[0].text, "当前尚未勾选任一[交易]线路，无法保存！");
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
}

TEST_F(NodeSelector, SaveNeedsTradingAndLevelOneLinesOnly)
{
    NodeSelectorDlg d;
    cur.MDNodeLine = NodeLineInfoField();
    cur.LZNodeLine = NodeLineInfoField();
    d.initNodeSelector(1, lines, cur);
    QPushButton *save = d.findChild<QPushButton *>("pushButton_nsdlg_save");
    save->click();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "当前尚未勾选任一[行情]线路，无法保存！");

    // Picking the level-1 line through its delegate makes the record complete;
    // the value-added and enhanced lines stay optional.
    d.show();
    auto *tree = d.findChild<QTreeView *>("treeView_nsdlg_selector_xmd");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(d.model(AddInfo_BusinessType_XMD)->index(0, 1)).center());
    EXPECT_EQ(d.getCurSelected().MDNodeLine.Address, M1);
    save->click();
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(NodeSelector, ExpandShowsAllServicesAndWidens)
{
    NodeSelectorDlg d;
    d.initNodeSelector(2, lines, cur);
    EXPECT_EQ(d.findChild<QLabel *>("label_nsdlg_bustype")->text(), "两融信用账户");
    EXPECT_EQ(d.model(AddInfo_BusinessType_TD)->rowCount(), 1);   // the credit node
    auto *expand = d.findChild<QCheckBox *>("checkBox_nsdlg_expand");
    auto *extra = d.findChild<QWidget *>("widget_nsdlg_expand");
    d.show();
    EXPECT_FALSE(extra->isVisible());
    expand->setChecked(true);
    EXPECT_TRUE(extra->isVisible());
    EXPECT_EQ(d.width(), 1026);
    expand->setChecked(false);
    EXPECT_EQ(d.width(), 520);
    EXPECT_FALSE(d.findChild<QPushButton *>("pushButton_nsdlg_test")->isVisible());
}

class NodeConfirm : public lantest::WindowManagerTest
{
};

TEST_F(NodeConfirm, AtLeastOneNodeInAscendingOrder)
{
    NodeConfirmDlg d;
    EXPECT_EQ(d.windowTitle(), "选择登录节点");
    d.setCandidateNodes({{"1002", "备站"}, {"1001", "主站"}});
    d.setCandidateNodes({{"1003", "三站"}, {"1001", "主站"}, {"1002", "备站"}});   // replaces the boxes
    QList<QCheckBox *> boxes;
    for (QCheckBox *b : d.findChildren<QCheckBox *>())
        if (!b->property(NodeConfirmDlg::kNodeIDProperty).toString().isEmpty())
            boxes << b;
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(d.getSelectedNodeIDs(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(boxes[0]->text(), "主站");
    EXPECT_FALSE(d.isDisableConfirmChecked());

    for (QCheckBox *b : boxes)
        b->setChecked(false);
    auto *ok = d.findChild<QPushButton *>("pushButton_NodeConfirm_OK");
    ok->click();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].title, "提示");
    EXPECT_EQ(seam.infos[0].text, "请至少选择一个节点");
    EXPECT_EQ(d.result(), int(QDialog::Rejected));

    boxes[2]->setChecked(true);
    d.findChild<QCheckBox *>("checkBox_NodeConfirm_DisableConfirm")->setChecked(true);
    ok->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.getSelectedNodeIDs(), QStringList{"1003"});
    EXPECT_TRUE(d.isDisableConfirmChecked());
}
