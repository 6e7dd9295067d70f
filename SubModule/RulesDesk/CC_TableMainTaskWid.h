#pragma once
// The main task table of the task monitor: one row per compound-condition
// task with batch start, pause and delete, the condition pop-up and the
// row's delete button. Rows are the panel's own copies of the engine's
// records, refreshed from the service's queued task notices.
#include "CCTaskTableStack.h"

#include "ComboEngineApi.h"

#include <QVector>
#include <QWidget>

#include <unordered_set>

class QLabel;
class QPushButton;

namespace LOZ_SC_Space {

class ServiceCompCond;

class CC_TableMainTaskWid : public QWidget
{
    Q_OBJECT
public:
    CC_TableMainTaskWid(int udID, ServiceCompCond *service, QWidget *parent = nullptr);
    ~CC_TableMainTaskWid() override;

    const QVector<MYCOMBOENGINEAPI::CombCondTaskField *> &records() const { return mainTasks; }
    CCTaskTableStack &table() { return stack; }
    QList<int> getCheckedMainTaskIDs() const;
    // The texts the row buttons show or ask (tests and the pop-ups).
    QString conditionDetailText(const MYCOMBOENGINEAPI::CombCondTaskField &task) const;

public slots:
    void on_pushButton_maintask_start_clicked();
    void on_pushButton_maintask_pause_clicked();
    void on_pushButton_maintask_delete_clicked();
    void on_pushButton_maintask_refresh_clicked();
    void slotMainTaskBtnClicked(QModelIndex index, LOZ_SC_Space::TableBtnType btntype);
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();
    void slotRtnMainTaskAdded(int maintaskID);
    void slotRtnMainTaskChanged(int maintaskID);
    void slotRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void slotRtnMainTaskDeleted();

private:
    void buildForm();
    void reloadMainTasks();
    void connectServiceSignals();
    MYCOMBOENGINEAPI::CombCondTaskField *findTask(int id) const;
    bool checkedOrTell(QList<int> &ids);

    int udID = 0;
    ServiceCompCond *service = nullptr;
    QVector<MYCOMBOENGINEAPI::CombCondTaskField *> mainTasks;
    CCTaskTableStack stack;
    QWidget *tableHolder = nullptr;
};

} // namespace LOZ_SC_Space
