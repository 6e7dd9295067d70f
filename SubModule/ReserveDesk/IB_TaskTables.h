#pragma once
// The main task and sub task tables of the iceberg monitor. Both keep their
// own copies of the engine's records, follow the service's notifications,
// and act on one row through its buttons or on the ticked rows.

#include "IcebergTableWidgets.h"

#include "VeilEngineApi.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace LOZ_SC_Space {

class IB_ParamSettingWid;
class MyHeaderViewWithCheckbox;
class ServiceIceberg;
class TableHeader;
class UserData;

// Runs the parameter dialog modally over the panel's main window; does
// nothing when the panel is not inside one.
void runIcebergParamDialog(QWidget *panel, int accountId, const std::function<void(IB_ParamSettingWid *)> &prepare);

// What the two tables share: the table stack, the columns with their
// buttons, the check marks and the delete question.
class IB_TaskTableBase : public QWidget
{
    Q_OBJECT
public:
    IB_TaskTableBase(int accountId, ServiceIceberg *service, QWidget *parent);
    ~IB_TaskTableBase() override;

    MyTableViewIB *view() const { return m_view; }
    MyStandardTableModel *model() const { return m_model; }
    MySFProxyModel *proxy() const { return m_proxy; }
    MyItemDelegateIB *delegate() const { return m_delegate; }
    // The ids in the hidden column of the ticked rows, in view order.
    std::vector<int> tickedIDs() const;

public slots:
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();

protected:
    // The table's stack over a column set; buttons by column id.
    void initTable(TableHeader *header, MySFProxyModel *proxy, const QString &objectPrefix, int directionColumnId,
                   int switchColumnId, int paramColumnId, int actionColumnId);
    // The model's rows, all new; the check marks go with the old rows.
    void setRows(const QList<std::any> &rows);
    void appendRow(const std::any &row);
    void rowChanged(int row);
    // The id of a clicked row, -1 when none.
    int rowID(const QModelIndex &index) const;
    // Asks the delete question for these tasks; true on Yes.
    bool confirmDelete(bool anyRunning);
    // Asks whether to pause a running task for an edit; true to go on.
    bool confirmEdit(bool running);

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    ServiceIceberg *m_service = nullptr;
    QHBoxLayout *m_toolbar = nullptr;
    std::unique_ptr<TableHeader> m_header;
    MyTableViewIB *m_view = nullptr;
    MyHeaderViewWithCheckbox *m_hHeader = nullptr;
    MyStandardTableModel *m_model = nullptr;
    MySFProxyModel *m_proxy = nullptr;
    MyItemDelegateIB *m_delegate = nullptr;
    QList<ColProperty *> m_columns;
};

class IB_TableMainTaskWid : public IB_TaskTableBase
{
    Q_OBJECT
public:
    IB_TableMainTaskWid(int accountId, ServiceIceberg *service, QWidget *parent);
    ~IB_TableMainTaskWid() override;

    const QList<MYVEILENGINEAPI::IcebergMainTaskField *> &tasks() const { return m_tasks; }

public slots:
    void on_pushButton_ibmaintask_start_clicked();
    void on_pushButton_ibmaintask_pause_clicked();
    void on_pushButton_ibmaintask_delete_clicked();
    void on_pushButton_ibmaintask_refresh_clicked();
    void slotMainTaskBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);
    void slot_IcebergParamOK(int type, int id, MYVEILENGINEAPI::IcebergParamField param);
    void slotRtnMainTaskAdded(int maintaskID);
    void slotRtnMainTaskChanged(int maintaskID);
    void slotRtnMainTaskDeleted();

private:
    void load();
    void deleteTasks(const std::vector<int> &ids);
    void edit(const MYVEILENGINEAPI::IcebergMainTaskField &task);

    QList<MYVEILENGINEAPI::IcebergMainTaskField *> m_tasks;
    QHash<int, int> m_index;
};

class IB_TableSubTaskWid : public IB_TaskTableBase
{
    Q_OBJECT
public:
    IB_TableSubTaskWid(int accountId, ServiceIceberg *service, QWidget *parent);
    ~IB_TableSubTaskWid() override;

    const QList<MYVEILENGINEAPI::IcebergSubTaskField *> &tasks() const { return m_tasks; }
    QComboBox *mainTaskFilter() const { return m_filterMainTask; }
    QLineEdit *securityFilter() const { return m_filterSecurity; }
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_pushButton_ibmonitor_subtask_refresh_clicked();
    void slotSubTaskBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);
    void slot_comboBox_filter_maintaskID_currentIndexChanged(int index);
    void slot_lineEdit_filter_securityID_textChanged(QString text);
    void slot_IcebergParamOK(int type, int id, MYVEILENGINEAPI::IcebergParamField param);
    void slotRtnMainTaskAdded(int maintaskID);
    void slotRtnMainTaskChanged(int maintaskID);
    void slotRtnMainTaskDeleted();
    void slotRtnSubTaskAdded(int subtaskID);
    void slotRtnSubTaskChanged(int subtaskID);
    void slotRtnSubTaskDeleted();

private:
    void load();
    void refillMainTaskFilter();

    QList<MYVEILENGINEAPI::IcebergSubTaskField *> m_tasks;
    QHash<int, int> m_index;
    QComboBox *m_filterMainTask = nullptr;
    QLineEdit *m_filterSecurity = nullptr;
};

} // namespace LOZ_SC_Space
