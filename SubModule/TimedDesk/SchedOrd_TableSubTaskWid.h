#pragma once
// The sub-task table of the scheduled order monitor: every sub-task of every
// main task of the account, filtered by main task and security code, with
// the order parameters in a pop-up and the modify dialog for a sub-task that
// has not fired.

#include "SchedOrdTableStack.h"

#include "ClockEngineApi.h"

#include <QHash>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <functional>
#include <unordered_set>

class QComboBox;
class QLineEdit;
class QWidget;

namespace LOZ_SC_Space {

class FramelessFloatDlg;
class SchedOrdTaskTable;
class ServiceScheduledOrder;
class TableHeaderSchedOrdSubTask;
class UserData;

class SchedOrd_TableSubTaskWid : public QWidget
{
    Q_OBJECT
public:
    SchedOrd_TableSubTaskWid(int udID, QObject *service, QWidget *parent);
    ~SchedOrd_TableSubTaskWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Runs the modify dialog's host; answers nothing. The default is its
    // modal run.
    using DialogRunner = std::function<void(FramelessFloatDlg *)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // The text of the order-parameter pop-up of a sub-task.
    QString paramText(const MYCLOCKENGINEAPI::SchedOrdSubTaskField &s) const;

    SchedOrdTaskTable *table() const { return m_table; }
    QComboBox *mainTaskSelector() const { return m_comboMainTask; }
    QLineEdit *securityFilter() const { return m_editSecurity; }
    const QVector<MYCLOCKENGINEAPI::SchedOrdSubTaskField *> &cachedSubTasks() const { return m_subTasks; }

public slots:
    void on_pushButton_somonitor_subtask_start_clicked();
    void on_pushButton_somonitor_subtask_pause_clicked();
    void on_pushButton_somonitor_subtask_delete_clicked();
    void on_pushButton_somonitor_subtask_refresh_clicked();
    void slotSubTaskBtnClicked(QModelIndex index, TableBtnType btntype);
    void slotTimerRefreshTimeOut();
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();
    void slot_comboBox_filter_maintaskID_currentIndexChanged(int index);
    void slot_lineEdit_filter_securityID_textChanged(QString text);
    void slotRtnMainTaskAdded(int maintaskID);
    void slotRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void slotRtnMainTaskDeleted();

private:
    void buildForm();
    void reload();
    void fillMainTaskSelector();
    QVector<QPair<int, int>> checkedSubTasks() const;
    void modifySubTask(const MYCLOCKENGINEAPI::SchedOrdSubTaskField &cached);

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    ServiceScheduledOrder *m_pService = nullptr;
    int m_allTasksValue = -1;
    QVector<MYCLOCKENGINEAPI::SchedOrdSubTaskField *> m_subTasks;
    QHash<QString, int> m_rowIndex;
    TableHeaderSchedOrdSubTask *m_pHeader = nullptr;
    SchedOrdTaskTable *m_table = nullptr;
    QComboBox *m_comboMainTask = nullptr;
    QLineEdit *m_editSecurity = nullptr;
    QWidget *m_btnGroup = nullptr;
    DialogRunner m_runDialog;
};

} // namespace LOZ_SC_Space
