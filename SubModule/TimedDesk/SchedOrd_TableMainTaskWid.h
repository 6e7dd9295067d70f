#pragma once
// The main task table of the scheduled order monitor: one row per main task
// of the account's engine, with start, pause, delete, import, settings and
// reload, and a delete button in each row. Rows are heap copies of the
// engine's records, replaced as the service reports changes.

#include "SchedOrdTableStack.h"

#include "ClockEngineApi.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <string>
#include <unordered_set>

class QPushButton;

namespace LOZ_SC_Space {

class SchedOrdTaskTable;
class ServiceScheduledOrder;
class TableHeaderSchedOrdMainTask;
class UserData;

class SchedOrd_TableMainTaskWid : public QWidget
{
    Q_OBJECT
public:
    SchedOrd_TableMainTaskWid(int udID, ServiceScheduledOrder *service, QWidget *parent);
    ~SchedOrd_TableMainTaskWid() override;

    void refreshTable();
    QVector<int> getCheckedMainTaskIDs() const;
    // The import of one file: every line checked, the passing ones become
    // one new main task. What the import button runs after its file dialog.
    void importFile(const QString &path);
    // One data line; false with the line's message (GBK) in msg.
    bool checkImportLine(int lineNo, const QString &line, std::string &msg,
                         MYCLOCKENGINEAPI::SchedOrdSubTaskField &subTask);

    SchedOrdTaskTable *table() const { return m_table; }
    const QVector<MYCLOCKENGINEAPI::SchedOrdTaskField *> &cachedTasks() const { return m_tasks; }

public slots:
    void on_pushButton_schedord_maintask_start_clicked();
    void on_pushButton_schedord_maintask_pause_clicked();
    void on_pushButton_schedord_maintask_delete_clicked();
    void on_pushButton_schedord_maintask_import_clicked();
    void on_pushButton_schedord_maintask_refresh_clicked();
    void on_pushButton_schedord_maintask_setting_clicked();
    void slotMainTaskBtnClicked(QModelIndex index, TableBtnType btntype);
    void slotRtnMainTaskAdded(int maintaskID);
    void slotRtnMainTaskChanged(int maintaskID);
    void slotRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void slotRtnMainTaskDeleted();

private:
    void buildForm();
    void clearCache();

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    ServiceScheduledOrder *m_pService = nullptr;
    QVector<MYCLOCKENGINEAPI::SchedOrdTaskField *> m_tasks;
    TableHeaderSchedOrdMainTask *m_pHeader = nullptr;
    SchedOrdTaskTable *m_table = nullptr;
};

} // namespace LOZ_SC_Space
