#pragma once
// The grid task table of the grid panel: one checkable row per task of the
// account's engine; starts, pauses and stops the checked tasks, opens the
// task list dialog, the log folder, and a task's detail text.

#include "LadderDeskExport.h"

#include "LatticeEngineOrdApi.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace LOZ_SC_Space {

class ColProperty;
class MyHeaderViewWithCheckbox;
class MyItemDelegateGO;
class MySFProxyModelGO;
class MyTableModelGO;
class MyTableViewGO;
class ServiceGridOrder;
class TableHeaderGridOrdTask;
class UserData;

class LADDERDESK_EXPORT GridOrder_TableTaskWid : public QWidget
{
    Q_OBJECT
public:
    GridOrder_TableTaskWid(int accountId, ServiceGridOrder *service, QWidget *parent);
    ~GridOrder_TableTaskWid() override;

    // Checked task ids in view order.
    QList<int> getCheckedTaskIDs() const;
    MySFProxyModelGO *proxy() const { return m_proxy; }
    MyTableModelGO *model() const { return m_model; }
    MyTableViewGO *view() const { return m_view; }
    const std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField *> &rows() const { return m_rows; }
    int latestPriceColumn() const { return m_latestPriceColumn; }

public slots:
    void on_pushButton_gotask_start_clicked();
    void on_pushButton_gotask_pause_clicked();
    void on_pushButton_gotask_stop_clicked();
    void on_pushButton_gotask_paramSetting_clicked();
    void on_pushButton_gotask_openlogfile_clicked();
    void on_pushButton_gotask_checkall_clicked();
    void on_pushButton_gotask_checkinverse_clicked();
    void slotRtnTaskChanged(int stgyID);
    void slot_RtnLev1MarketData(QString securityKey);
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();
    void slotTableViewDoubleClicked(QModelIndex index);
    // Rebuilds every row from the engine; every check mark is cleared.
    void refreshAllTasks();

private:
    void initForm();
    void initTable();
    void initColumns();
    void updateHeaderCheckState();
    void updateRowLastPrice(MYLATTICEENGINEORDAPI::GridOrdTaskField *row);
    void clearRows();

    int m_accountId = -1;
    UserData *m_userData = nullptr;
    ServiceGridOrder *m_service = nullptr;
    std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField *> m_rows;
    QMap<QString, QSet<int>> m_keyRows;
    MyHeaderViewWithCheckbox *m_header = nullptr;
    TableHeaderGridOrdTask *m_columns = nullptr;
    QList<ColProperty *> m_shown;
    int m_latestPriceColumn = -1;
    MyTableViewGO *m_view = nullptr;
    MyItemDelegateGO *m_delegate = nullptr;
    MyTableModelGO *m_model = nullptr;
    MySFProxyModelGO *m_proxy = nullptr;
    QLabel *m_blank = nullptr;
    QWidget *m_tableRegion = nullptr;
    int m_rowHeight = 23;
};

} // namespace LOZ_SC_Space
