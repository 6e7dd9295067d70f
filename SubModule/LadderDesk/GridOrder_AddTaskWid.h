#pragma once
// The small dialog that picks the security of a new grid task and hands its
// key to the task list dialog that opened it.

#include "LadderDeskExport.h"

#include "shell/ISubModuleDlg.h"

#include <QString>

class QLabel;

namespace LOZ_SC_Space {

class MyCompleterEdit;
class UserData;

class LADDERDESK_EXPORT GridOrder_AddTaskWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    GridOrder_AddTaskWid(int accountId, int subwinType, QWidget *parent);
    ~GridOrder_AddTaskWid() override;

    void setCallerWid(QWidget *caller) override;
    MyCompleterEdit *securityEdit() const { return m_edit; }
    QString chosenKey() const { return m_chosenKey; }
    QLabel *nameLabel() const { return m_name; }

public slots:
    void on_pushButton_goAddTask_ok_clicked();
    void on_pushButton_goAddTask_cancel_clicked();
    void slot_mycompleteredit_textcomplete(QString securityKey);

private:
    int m_accountId = -1;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    QWidget *m_caller = nullptr;
    MyCompleterEdit *m_edit = nullptr;
    QLabel *m_name = nullptr;
    QString m_chosenKey;
};

} // namespace LOZ_SC_Space
