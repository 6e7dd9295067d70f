#include "login/NodeSelectorDlg.h"

#include "login/MySpeedTest.h"
#include "shell/WindowManager.h"

#include "ui_NodeSelectorDlg.h"

#include <QDebug>
#include <QHeaderView>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeView>

namespace LOZ_SC_Space {

namespace {

constexpr int kWidthNarrow = 520;
constexpr int kWidthWide = 1026;

QStandardItem *boldCell(const QString &text)
{
    auto *item = new QStandardItem(text);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    return item;
}

const NodeLineInfoField *lineOf(const QStandardItem *nameCell)
{
    return nameCell ? nameCell->data(Qt::UserRole + 1).value<const NodeLineInfoField *>() : nullptr;
}

} // namespace

NodeSelectorDlg::NodeSelectorDlg(QWidget *parent) : QDialog(parent), ui(new Ui_NodeSelectorDlg)
{
    ui->setupUi(this);
    _speedTestManager = new MySpeedTestManager(this);
    connect(_speedTestManager, &MySpeedTestManager::signal_RspSpeedTestResult, this,
            &NodeSelectorDlg::slot_RspSpeedTestResult);
    initStyle();
    initTreeViews();
}

NodeSelectorDlg::~NodeSelectorDlg()
{
    qDebug() << "~NodeSelectorDlg()";
    delete ui;
}

QString NodeSelectorDlg::latencyText(int latency)
{
    if (latency == -1)
        return QStringLiteral("-");
    if (latency >= MySpeedTest::kUnreachable)
        return QStringLiteral("超时");
    return QString::number(latency);
}

QColor NodeSelectorDlg::latencyColor(int latency)
{
    if (latency < 0)
        return QColor(0, 0, 0);
    if (latency < 50)
        return QColor(Qt::darkGreen);
    if (latency < 100)
        return QColor(238, 185, 12);
    return QColor(255, 0, 0);
}

void NodeSelectorDlg::initStyle()
{
    _indent = QStringLiteral("    ");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->pushButton_nsdlg_test->hide();
    ui->checkBox_nsdlg_expand->setChecked(false);
    connect(ui->checkBox_nsdlg_expand, &QCheckBox::toggled, this, &NodeSelectorDlg::slot_checkBox_nsdlg_expand_toggled);
    ui->widget_nsdlg_expand->hide();
    setFixedWidth(kWidthNarrow);
    // Ticked before the handler is connected: the first tick is not a switch.
    ui->radioButton_nsdlg_prod->setChecked(true);
    connect(ui->radioButton_nsdlg_prod, &QRadioButton::toggled, this,
            &NodeSelectorDlg::slot_radioButton_nsdlg_prodtest_toggled);
    connect(ui->radioButton_nsdlg_test, &QRadioButton::toggled, this,
            &NodeSelectorDlg::slot_radioButton_nsdlg_prodtest_toggled);
}

void NodeSelectorDlg::initTreeViews()
{
    const QMap<int, QTreeView *> trees{{AddInfo_BusinessType_TD, ui->treeView_nsdlg_selector_td},
                                       {AddInfo_BusinessType_XMD, ui->treeView_nsdlg_selector_xmd},
                                       {AddInfo_BusinessType_LZVA, ui->treeView_nsdlg_selector_lzva},
                                       {AddInfo_BusinessType_EMD_SH, ui->treeView_nsdlg_selector_emd_SH},
                                       {AddInfo_BusinessType_EMD_SZ, ui->treeView_nsdlg_selector_emd_SZ}};
    for (auto it = trees.constBegin(); it != trees.constEnd(); ++it) {
        const auto type = AddInfo_BusinessType(it.key());
        QTreeView *tree = it.value();
        auto *model = new QStandardItemModel(this);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("选择"), QStringLiteral("节点线路"), QStringLiteral("延时ms")});
        _models.insert(type, model);
        _trees.insert(type, tree);
        tree->setModel(model);
        tree->header()->setObjectName(QStringLiteral("NodeSelectorDlg_hHeader"));
        tree->setColumnWidth(0, 40);
        tree->setColumnWidth(1, 120);
        tree->setColumnWidth(2, 60);
        tree->setIndentation(10);
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setSelectionMode(QAbstractItemView::NoSelection);
        tree->header()->setDefaultAlignment(Qt::AlignCenter);
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        NodeSelectorItemDelegate *delegate = nullptr;
        if (type == AddInfo_BusinessType_TD) {
            _tdDelegate = new NodeSelectorItemDelegateMulti(type, this);
            delegate = _tdDelegate;
        } else {
            delegate = new NodeSelectorItemDelegateSingle(type, this);
        }
        tree->setItemDelegate(delegate);
        connect(delegate, &NodeSelectorItemDelegate::signalSelectedLineChanged, this,
                &NodeSelectorDlg::slot_SelectedLineChanged);
    }
}

void NodeSelectorDlg::initNodeSelector(int accountType, const QMap<int, QVector<NodeLineInfoField>> &lines,
                                       const CurrentLoginInfoField &cur)
{
    _accountType = accountType;
    _latencyCells.clear();
    _nodeCellOf.clear();
    for (QStandardItemModel *m : qAsConst(_models))
        m->removeRows(0, m->rowCount());
    _lines.clear();
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it)
        _lines[it.key()] = std::vector<NodeLineInfoField>(it.value().cbegin(), it.value().cend());
    _passedIn = cur;
    curSelected = cur;
    _env = curSelected.AccountUsing;

    if (accountType == 1)
        ui->label_nsdlg_bustype->setText(QStringLiteral("普通证券账户"));
    else if (accountType == 2)
        ui->label_nsdlg_bustype->setText(QStringLiteral("两融信用账户"));

    if (_env == 1)
        UpdateTreeViews();
    else
        ui->radioButton_nsdlg_test->setChecked(true);   // its handler switches to simulated and rebuilds
    on_pushButton_nsdlg_refresh_clicked();
}

NodeLineInfoField &NodeSelectorDlg::singleLineOf(int type)
{
    switch (type) {
    case AddInfo_BusinessType_XMD: return _env == 1 ? curSelected.MDNodeLine : curSelected.SimMDNodeLine;
    case AddInfo_BusinessType_LZVA: return curSelected.LZNodeLine;
    case AddInfo_BusinessType_EMD_SH: return curSelected.EMDSHNodeLine;
    default: return curSelected.EMDSZNodeLine;
    }
}

void NodeSelectorDlg::setLatencyCell(QStandardItem *cell, int latency, bool indent)
{
    cell->setText(indent ? _indent + latencyText(latency) : latencyText(latency));
    cell->setData(latency, Qt::UserRole);
    cell->setForeground(latencyColor(latency));
}

void NodeSelectorDlg::UpdateTreeViews()
{
    _latencyCells.clear();
    _nodeCellOf.clear();
    for (int type = AddInfo_BusinessType_TD; type <= AddInfo_BusinessType_EMD_SZ; ++type) {
        QStandardItemModel *model = _models.value(type);
        model->removeRows(0, model->rowCount());
        const auto found = _lines.find(type);
        if (found == _lines.end()) {
            _trees.value(type)->collapseAll();
            continue;
        }
        const std::vector<NodeLineInfoField> &lines = found->second;
        if (type == AddInfo_BusinessType_TD) {
            _tdDelegate->setIsMultiSelect(_env == 1);
            QSet<QString> chosenAddr, chosenNode;
            if (_env == 1) {
                for (const NodeLineInfoField &l : qAsConst(curSelected.TDNodeLines)) {
                    chosenAddr.insert(l.Address);
                    chosenNode.insert(l.NodeID);
                }
            } else {
                chosenAddr.insert(curSelected.SimTDNodeLine.Address);
                chosenNode.insert(curSelected.SimTDNodeLine.NodeID);
            }
            QHash<QString, QStandardItem *> nodeRows;   // node id -> column 0 of its row
            for (const NodeLineInfoField &line : lines) {
                if (line.AddressType != _accountType || line.LineKind != AddInfo_BusinessType_TD ||
                    line.AddressAccount != _env)
                    continue;
                QStandardItem *node = nodeRows.value(line.NodeID);
                if (!node) {
                    node = new QStandardItem();
                    node->setData(chosenNode.contains(line.NodeID) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
                    QStandardItem *nodeLatency = boldCell(QString());
                    setLatencyCell(nodeLatency, -1, true);
                    model->appendRow({node, new QStandardItem(QStringLiteral("%1节点").arg(line.NodeID)), nodeLatency});
                    nodeRows.insert(line.NodeID, node);
                }
                QStandardItem *nodeLatency = model->item(node->row(), 2);
                const int latency = _latency.value(line.Address, -1);
                auto *tick = new QStandardItem();
                tick->setData(chosenAddr.contains(line.Address), Qt::UserRole);
                auto *name = new QStandardItem(_indent + line.AddressName);
                name->setData(line.Address, Qt::UserRole);
                name->setData(QVariant::fromValue<const NodeLineInfoField *>(&line), Qt::UserRole + 1);
                QStandardItem *cell = boldCell(QString());
                setLatencyCell(cell, latency, true);
                node->appendRow({tick, name, cell});
                _latencyCells[line.Address].append(cell);
                _nodeCellOf.insert(cell, nodeLatency);
                // A node shows the best latency of its lines; unmeasured (-1)
                // and 0 never count.
                const int shown = nodeLatency->data(Qt::UserRole).toInt();
                if (latency >= 1 && (shown == -1 || shown > latency))
                    setLatencyCell(nodeLatency, latency, false);
            }
        } else {
            const QString chosen = singleLineOf(type).Address;
            for (const NodeLineInfoField &line : lines) {
                if (line.LineKind != type)
                    continue;
                if (type == AddInfo_BusinessType_XMD && line.AddressAccount != _env)
                    continue;
                const int latency = _latency.value(line.Address, -1);
                auto *tick = new QStandardItem();
                tick->setData(line.Address == chosen, Qt::UserRole);
                auto *name = new QStandardItem(line.AddressName);
                name->setData(line.Address, Qt::UserRole);
                name->setData(QVariant::fromValue<const NodeLineInfoField *>(&line), Qt::UserRole + 1);
                QStandardItem *cell = boldCell(QString());
                setLatencyCell(cell, latency, true);
                model->appendRow({tick, name, cell});
                _latencyCells[line.Address].append(cell);
            }
        }
        _trees.value(type)->collapseAll();
    }
    UpdateSelectedMsg();
}

void NodeSelectorDlg::UpdateSelectedMsg()
{
    QString env, names;
    if (_env == 1) {
        env = QStringLiteral("实盘");
        for (const NodeLineInfoField &l : qAsConst(curSelected.TDNodeLines))
            if (!l.Address.isEmpty())
                names += l.AddressName + QStringLiteral("  ");
    } else {
        env = QStringLiteral("模拟盘");
        if (!curSelected.SimTDNodeLine.Address.isEmpty())
            names = curSelected.SimTDNodeLine.AddressName;
    }
    ui->label_nsdlg_msg->setText(QStringLiteral("[%1] %2").arg(env, names));
}

void NodeSelectorDlg::slot_SelectedLineChanged(AddInfo_BusinessType bustype)
{
    QStandardItemModel *model = _models.value(bustype);
    if (!model)
        return;
    QVector<NodeLineInfoField> collected;
    if (bustype == AddInfo_BusinessType_TD) {
        for (int n = 0; n < model->rowCount(); ++n) {
            QStandardItem *node = model->item(n, 0);
            if (node->data(Qt::CheckStateRole).toInt() != Qt::Checked)
                continue;
            for (int r = 0; r < node->rowCount(); ++r)
                if (node->child(r, 0)->data(Qt::UserRole).toBool())
                    if (const NodeLineInfoField *line = lineOf(node->child(r, 1)))
                        collected.append(*line);
        }
        if (_env == 1)
            curSelected.TDNodeLines = collected;
        else
            curSelected.SimTDNodeLine = collected.isEmpty() ? NodeLineInfoField() : collected.first();
    } else {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->item(r, 0)->data(Qt::UserRole).toBool())
                if (const NodeLineInfoField *line = lineOf(model->item(r, 1)))
                    collected.append(*line);
        singleLineOf(bustype) = collected.isEmpty() ? NodeLineInfoField() : collected.first();
    }
    UpdateSelectedMsg();
}

void NodeSelectorDlg::on_pushButton_nsdlg_refresh_clicked()
{
    if (_curReqID > 0) {
        info(QStringLiteral("提示"), QStringLiteral("上次测速仍未完成，请稍后再试"));
        return;
    }
    QStringList addrs;
    for (const auto &kv : _lines)
        for (const NodeLineInfoField &line : kv.second) {
            addrs.append(line.Address);
            _latency.insert(line.Address, -1);
        }
    for (auto it = _latencyCells.constBegin(); it != _latencyCells.constEnd(); ++it)
        for (QStandardItem *cell : it.value())
            setLatencyCell(cell, -1, true);
    for (QStandardItem *node : qAsConst(_nodeCellOf))
        setLatencyCell(node, -1, false);
    _curReqID = -1;
    if (!_speedTestManager->ReqSpeedTest(addrs, _curReqID))
        _curReqID = -1;
}

void NodeSelectorDlg::slot_RspSpeedTestResult(QString addr, int latency, bool bFinished, int nReqID)
{
    if (nReqID != _curReqID)
        return;
    if (bFinished)
        _curReqID = -1;
    _latency.insert(addr, latency);
    for (QStandardItem *cell : _latencyCells.value(addr)) {
        setLatencyCell(cell, latency, true);
        QStandardItem *node = _nodeCellOf.value(cell);
        if (!node)
            continue;
        const int shown = node->data(Qt::UserRole).toInt();
        if (latency > 0 && (shown == -1 || shown > latency))
            setLatencyCell(node, latency, false);
    }
}

void NodeSelectorDlg::slot_radioButton_nsdlg_prodtest_toggled(bool checked)
{
    if (!checked)
        return;
    _env = sender() == ui->radioButton_nsdlg_prod ? 1 : 2;
    curSelected.AccountUsing = _env;
    UpdateTreeViews();
}

void NodeSelectorDlg::slot_checkBox_nsdlg_expand_toggled(bool checked)
{
    ui->widget_nsdlg_expand->setVisible(checked);
    setFixedWidth(checked ? kWidthWide : kWidthNarrow);
}

void NodeSelectorDlg::on_pushButton_nsdlg_expand_clicked()
{
    for (QTreeView *tree : qAsConst(_trees))
        tree->expandAll();
}

void NodeSelectorDlg::on_pushButton_nsdlg_collapse_clicked()
{
    for (QTreeView *tree : qAsConst(_trees))
        tree->collapseAll();
}

void NodeSelectorDlg::on_pushButton_nsdlg_test_clicked()
{
    // The cells go with their rows: forget them before a late result looks them up.
    _latencyCells.clear();
    _nodeCellOf.clear();
    for (QStandardItemModel *m : qAsConst(_models))
        m->removeRows(0, m->rowCount());
}

void NodeSelectorDlg::on_pushButton_nsdlg_save_clicked()
{
    const int env = curSelected.AccountUsing;
    if (env != 1 && env != 2) {
        info(QStringLiteral("保存失败"), QStringLiteral("curSelected.AccountUsing无效，无法保存！"));
        return;
    }
    QString missing;
    if (env == 1) {
        if (curSelected.TDNodeLines.isEmpty())
            missing = QStringLiteral("交易");
        else if (curSelected.MDNodeLine.Address.isEmpty())
            missing = QStringLiteral("行情");
    } else {
        if (curSelected.SimTDNodeLine.Address.isEmpty())
            missing = QStringLiteral("交易");
        else if (curSelected.SimMDNodeLine.Address.isEmpty())
            missing = QStringLiteral("行情");
    }
    if (!missing.isEmpty()) {
        info(QStringLiteral("保存失败"), QStringLiteral("当前尚未勾选任一[%1]线路，无法保存！").arg(missing));
        return;
    }
    accept();
}

void NodeSelectorDlg::info(const QString &title, const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(this, title, text, QString(), QMessageBox::Information);
}

} // namespace LOZ_SC_Space
