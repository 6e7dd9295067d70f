#pragma once
// The table stack of the grid task table: model, proxy with its task-state
// filter, view and a delegate that draws the row check boxes.

#include "LadderDeskExport.h"

#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QModelIndex>

namespace LOZ_SC_Space {

class LADDERDESK_EXPORT MyTableModelGO : public MyStandardTableModel
{
    Q_OBJECT
public:
    MyTableModelGO(const QString &tableName, int accountId, QObject *parent = nullptr);
};

class LADDERDESK_EXPORT MySFProxyModelGO : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelGO(const QString &tableHeaderId, QObject *parent = nullptr);
    void processListCols() override;
    // -1 or 1 every task, 2 waiting or running, 3 paused or stopped.
    void setFilterStatusType(int value);
    int stateColumn() const { return m_stateColumn; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_tableHeaderId;
    int m_stateColumn = -1;
    int m_statusFilter = -1;
};

class LADDERDESK_EXPORT MyTableViewGO : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewGO(QWidget *parent = nullptr);
};

class LADDERDESK_EXPORT MyItemDelegateGO : public MyItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateGO(QObject *parent = nullptr);
    void setCheckboxColumn(int column) { checkboxColumn = column; }

signals:
    // No grid table paints cell buttons; kept for the stack's wiring.
    void signalBtnClicked(QModelIndex index, int btntype);
};

} // namespace LOZ_SC_Space
