#pragma once
// The task list dialog of one account ("算法参数设置"): the TWAP or POV tasks
// of the account's engine, the parameter page of the chosen algorithm, add,
// delete, import, export and save; closing after a change rewrites both task
// files.
#include "shell/ISubModuleDlg.h"

#include "TaskEngine.h"

#include <QModelIndex>

#include <QPair>
#include <QVector>

#include <memory>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace LOZ_SC_Space {

class StrategyParamBase;
class UserData;

class StrategySettingWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    StrategySettingWid(int udID, int subwinType, QWidget *parent);
    ~StrategySettingWid() override;

    void initContent() override;
    void setScaleFactor(int percent) override;
    bool judgeCanClose() override;

    void refreshTaskList();
    // Reads a task file into the current engine; the summary text.
    QString importFile(const QString &path, int *good, int *bad, std::string *errors);

    QStandardItemModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    StrategyParamBase *paramWid() const { return m_paramWid; }
    int strategyType() const { return m_stgyType; }
    bool isModified() const { return m_isModified; }
    QButtonGroup *typeGroup() const { return m_btnGroup; }

public slots:
    void slot_stgytype_buttonToggled(int id, bool ischecked);
    void slot_tableView_strategysetting_list_clicked(const QModelIndex &index);
    void on_pushButton_strategysetting_addone_clicked();
    void on_pushButton_strategysetting_deleteone_clicked();
    void on_pushButton_strategysetting_deleteall_clicked();
    void on_pushButton_strategysetting_import_clicked();
    void on_pushButton_strategysetting_export_clicked();
    void on_pushButton_strategysetting_save_clicked();
    void on_pushButton_strategysetting_close_clicked();

protected:
    void customEvent(QEvent *event) override;

private:
    MYSTRATEGYBASEAPI::TaskEngine *engine() const;
    void initTaskTable();
    void info(const QString &text);
    QString typeText() const;
    // Tasks added here that never got a slice go with the dialog: the
    // panel shows none without slices, and the quit question names none.
    void discardTasksWithoutSlices();

    int m_udID = 0;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_twapApi;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_povApi;
    int m_stgyType = 1;
    StrategyParamBase *m_paramWid = nullptr;
    QButtonGroup *m_btnGroup = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QHBoxLayout *m_content = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    int m_lastRow = -1;
    bool m_isModified = false;
    QVector<QPair<int, int>> m_added;   // (algorithm, task number) of the tasks added here
    int m_scale = 100;
};

} // namespace LOZ_SC_Space
