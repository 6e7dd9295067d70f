#pragma once
// The node selection dialog ("网络测速"): per service the lines to log in
// with, their measured connect latency, the live / simulated environment.
// It edits a copy of the caller's current login record and hands it back;
// it writes no file.
#include "common/LancoreExport.h"
#include "shell/NodeLineInfoField.h"
#include "table/NodeSelectorItemDelegate.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <map>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
class Ui_NodeSelectorDlg;

namespace LOZ_SC_Space {

class MySpeedTestManager;

class LANCORE_EXPORT NodeSelectorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit NodeSelectorDlg(QWidget *parent = nullptr);
    ~NodeSelectorDlg() override;

    // lines: 1 every trading line of the account kind (both environments),
    // 2 the level-1 lines, 3 to 5 the value-added and enhanced lines; a
    // missing key leaves its tree empty. Starts the first speed test.
    void initNodeSelector(int accountType, const QMap<int, QVector<NodeLineInfoField>> &lines,
                          const CurrentLoginInfoField &cur);
    CurrentLoginInfoField getCurSelected() const { return curSelected; }

    // Latency cell text and colour: -1 not measured, 999 and above unreachable.
    static QString latencyText(int latency);
    static QColor latencyColor(int latency);

    // For tests and the caller: the request id of the test in flight (-1 none).
    int currentRequestID() const { return _curReqID; }
    QStandardItemModel *model(AddInfo_BusinessType type) const { return _models.value(type); }

public slots:
    void slot_RspSpeedTestResult(QString addr, int latency, bool bFinished, int nReqID);
    void slot_checkBox_nsdlg_expand_toggled(bool checked);
    void slot_radioButton_nsdlg_prodtest_toggled(bool checked);
    void slot_SelectedLineChanged(LOZ_SC_Space::AddInfo_BusinessType bustype);

private slots:
    void on_pushButton_nsdlg_collapse_clicked();
    void on_pushButton_nsdlg_expand_clicked();
    void on_pushButton_nsdlg_refresh_clicked();
    void on_pushButton_nsdlg_save_clicked();
    void on_pushButton_nsdlg_test_clicked();

private:
    void initStyle();
    void initTreeViews();
    void UpdateTreeViews();
    void UpdateSelectedMsg();
    // The member of curSelected that a flat tree's line stands for.
    NodeLineInfoField &singleLineOf(int type);
    void setLatencyCell(QStandardItem *cell, int latency, bool indent);
    void info(const QString &title, const QString &text);

    Ui_NodeSelectorDlg *ui;
    MySpeedTestManager *_speedTestManager = nullptr;
    int _curReqID = -1;
    int _accountType = 1;
    int _env = 1;
    QString _indent;
    QMap<int, QTreeView *> _trees;
    QMap<int, QStandardItemModel *> _models;
    NodeSelectorItemDelegateMulti *_tdDelegate = nullptr;
    // Address -> the latency cells that show it.
    QMap<QString, QList<QStandardItem *>> _latencyCells;
    // A trading line's latency cell -> the latency cell of its node row.
    QHash<QStandardItem *, QStandardItem *> _nodeCellOf;
    QMap<QString, int> _latency;
    // The dialog's own copy of the lines; tree items point into it, so it is
    // filled once and never shared.
    std::map<int, std::vector<NodeLineInfoField>> _lines;
    CurrentLoginInfoField _passedIn;
    CurrentLoginInfoField curSelected;
};

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(const LOZ_SC_Space::NodeLineInfoField *)
