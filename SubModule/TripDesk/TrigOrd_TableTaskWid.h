#pragma once
// The trigger task table of one account: every task of the account's
// trigger-order service as a row with a check box, a toolbar acting on the
// ticked tasks and buttons inside each row. The service owns the records and
// does every action; the table follows its task signals.

#include "TrigOrdRecords.h"
#include "TrigOrdTableWidgets.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;

namespace LOZ_SC_Space {

class ColProperty;
class MyHeaderViewWithCheckbox;
class MyTableHeaderTrigOrdTask;
class ServiceTriggerOrder;
class UserData;

class TrigOrd_TableTaskWid : public QWidget
{
    Q_OBJECT
public:
    TrigOrd_TableTaskWid(int accountId, ServiceTriggerOrder *service, QWidget *parent);
    ~TrigOrd_TableTaskWid() override;

    // The ids of the ticked rows, in the order the view shows them.
    QVector<int> getCheckedTaskIDs() const;
    void reloadAllTasks();

    MyTableViewTO *view() const { return m_view; }
    MyTableModelTO *model() const { return m_model; }
    MySFProxyModelTrigOrdTask *proxy() const { return m_proxy; }
    MyItemDelegateTO *delegate() const { return m_delegate; }
    MyHeaderViewWithCheckbox *headerView() const { return m_hHeader; }
    const QList<ColProperty *> &shownColumns() const { return m_columns; }

public slots:
    void on_pushButton_trigord_task_start_clicked();
    void on_pushButton_trigord_task_pause_clicked();
    void on_pushButton_trigord_task_delete_clicked();
    void on_pushButton_trigord_task_refresh_clicked();
    void slotTaskBtnClicked(QModelIndex index, LOZ_SC_Space::TO_TableBtnType btntype);
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();
    void slot_TOParamOK(int id, LOZ_SC_Space::TrigOrdConditionParamField cond,
                        MYHUBENGINEAPI::MultiAlgoParamVariant exec);
    void slotRtnTaskAdded(int taskID);
    void slotRtnTaskChanged(int taskID);
    void slotRtnTaskDeleted();

private:
    void buildForm();
    void initTableView();
    void initTableColumns();
    void deleteTasks(const QVector<int> &ids);
    void modifyTask(const TrigOrdTaskField &task);
    void showParamPopup(const TrigOrdTaskField &task);
    // The task of a row, null when the row holds none.
    std::shared_ptr<TrigOrdTaskField> rowTask(int taskID) const;

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    ServiceTriggerOrder *m_service = nullptr;
    QWidget *m_tableArea = nullptr;
    // The rows share the service's records, so a record the service drops
    // stays valid until the model lets go of it.
    std::vector<std::shared_ptr<TrigOrdTaskField>> m_rows;
    QHash<int, int> m_rowIndex;
    MyHeaderViewWithCheckbox *m_hHeader = nullptr;
    std::unique_ptr<MyTableHeaderTrigOrdTask> m_header;
    QList<ColProperty *> m_columns;
    MyTableViewTO *m_view = nullptr;
    MyItemDelegateTO *m_delegate = nullptr;
    MyTableModelTO *m_model = nullptr;
    MySFProxyModelTrigOrdTask *m_proxy = nullptr;
};

} // namespace LOZ_SC_Space
