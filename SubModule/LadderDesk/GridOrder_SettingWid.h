#pragma once
// The task list dialog of an account's grid tasks: the list on the left,
// the parameter editor on the right. It edits copies and hands additions,
// changes and removals to the engine only when it commits; a running task is
// never changed or removed.

#include "LadderDeskExport.h"

#include "shell/ISubModuleDlg.h"

#include "LatticeEngineOrdApi.h"

#include <QModelIndex>
#include <QSet>

#include <vector>

class QStandardItemModel;
class QTableView;

namespace LOZ_SC_Space {

class GridOrder_ParamWid;
class ServiceGridOrder;
class UserData;

class LADDERDESK_EXPORT GridOrder_SettingWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    GridOrder_SettingWid(int accountId, int subwinType, QWidget *parent);
    ~GridOrder_SettingWid() override;

    bool judgeCanClose() override;
    void addNewTask(QString securityKey);
    // The export and import behind their file dialogs.
    void exportTo(const QString &path);
    void importFrom(const QString &path);

    GridOrder_ParamWid *editor() const { return m_editor; }
    QTableView *listView() const { return m_view; }
    const std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> &copies() const { return m_copies; }
    const QSet<int> &changedIds() const { return m_changed; }
    int currentRow() const { return m_currentRow; }
    void commitChanges();

public slots:
    void slot_tableView_GOsetting_list_clicked(QModelIndex index);
    void on_pushButton_GOsetting_addone_clicked();
    void on_pushButton_GOsetting_deleteone_clicked();
    void on_pushButton_GOsetting_deleteall_clicked();
    void on_pushButton_GOsetting_import_clicked();
    void on_pushButton_GOsetting_export_clicked();
    void on_pushButton_GOsetting_save_clicked();
    void on_pushButton_GOsetting_close_clicked();
    void slot_CurParamChanged();

private:
    void buildForm();
    void initTableModel();
    void loadTasks();
    void refreshTable();
    void selectRow(int row);
    QString taskLine(const MYLATTICEENGINEORDAPI::GridOrdTaskField &t) const;
    void info(const QString &text, const QString &detail = QString());

    int m_accountId = -1;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    ServiceGridOrder *m_service = nullptr;
    GridOrder_ParamWid *m_editor = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QWidget *m_content = nullptr;
    int m_currentRow = -1;
    QSet<int> m_changed;
    std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> m_copies;
};

} // namespace LOZ_SC_Space
