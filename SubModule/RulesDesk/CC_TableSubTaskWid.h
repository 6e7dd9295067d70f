/*
 * Declares a table widget tied to one account number and one compound-condition service. The rows
 * are kept as a vector of record pointers, with a hash from a string key to a row number beside
 * it, and the table stack shows them through a proxy model. Vector and hash describe the same
 * rows, so code that refills or reorders one has to bring the other along.
 */
#pragma once
// The sub task table of the task monitor: one row per security of every
// compound-condition task, filtered by main task and security code, with
// the order-parameter and live-value pop-ups.
#include "CCTaskTableStack.h"

#include "ComboEngineApi.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <QWidget>

#include <unordered_set>

class QComboBox;
class QLineEdit;

namespace LOZ_SC_Space {

class ServiceCompCond;
class UserData;

class CC_TableSubTaskWid : public QWidget
{
    Q_OBJECT
public:
    CC_TableSubTaskWid(int udID, ServiceCompCond *service, QWidget *parent = nullptr);
    ~CC_TableSubTaskWid() override;

    // Returns the member vector itself, not a copy: a caller sees later changes to the list and
    // can alter the records through the pointers.
    const QVector<MYCOMBOENGINEAPI::CombCondSubTaskField *> &records() const { return subTasks; }
    CCTaskTableStack &table() { return stack; }
    QComboBox *mainTaskFilter() const { return comboMainTask; }
    QLineEdit *securityFilter() const { return editSecurity; }
    QList<QPair<int, int>> getCheckedSubTaskKeys() const;
    QString orderParamText(const MYCOMBOENGINEAPI::CombCondSubTaskField &sub) const;
    QString liveValueText(const MYCOMBOENGINEAPI::CombCondSubTaskField &sub) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_pushButton_ccmonitor_subtask_start_clicked();
    void on_pushButton_ccmonitor_subtask_pause_clicked();
    void on_pushButton_ccmonitor_subtask_delete_clicked();
    void on_pushButton_ccmonitor_subtask_refresh_clicked();
    void slotSubTaskBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);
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
    void reloadSubTasks();
    void updateMainTaskComboBox();
    // The cast has no run-time check, so stack.proxy must have been set to a
    // MySFProxyModelCCSubTask before the first call.
    MySFProxyModelCCSubTask *subProxy() const { return static_cast<MySFProxyModelCCSubTask *>(stack.proxy); }

    int udID = 0;
    UserData *userData = nullptr;
    ServiceCompCond *service = nullptr;
    // Stands for "all main tasks" in the filter, so -1 must not be used as the number of a real
    // task.
    const int allMainTaskID = -1;
    QVector<MYCOMBOENGINEAPI::CombCondSubTaskField *> subTasks;
    QHash<QString, int> subTaskRowByKey;
    CCTaskTableStack stack;
    QWidget *tableHolder = nullptr;
    QWidget *toolButtons = nullptr;
    QComboBox *comboMainTask = nullptr;
    QLineEdit *editSecurity = nullptr;
};

} // namespace LOZ_SC_Space
