/*
 * Lets the task table be narrowed by task state. processListCols finds the column that holds the
 * state, setFilterStatusType stores the wanted group and calls myValidate, and filterAcceptsRow
 * tests a source row against both.
 */
#include "GridTableStack.h"

#include "GridTableHeaders.h"

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

MyTableModelGO::MyTableModelGO(const QString &tableName, int accountId, QObject *parent)
    : MyStandardTableModel(tableName, accountId, parent)
{
}

MySFProxyModelGO::MySFProxyModelGO(const QString &tableHeaderId, QObject *parent)
    : MySFProxyModel(parent), m_tableHeaderId(tableHeaderId)
{
}

void MySFProxyModelGO::processListCols()
{
    m_stateColumn = -1;
    if (m_tableHeaderId != TableHeaderId_GridOrdTask)
        return;
    // Check boxes take a column of their own, so the flag is added as 0 or 1: id 5 at list index 4
    // becomes column 5 with them.
    for (int i = 0; i < listColProperty.size(); ++i)
        if (listColProperty.at(i)->id == 5)
            m_stateColumn = i + isCheckboxEnabled;
}

void MySFProxyModelGO::setFilterStatusType(int value)
{
    m_statusFilter = value;
    myValidate();
}

bool MySFProxyModelGO::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Without a state column, as under another header id, no row is hidden.
    if (m_statusFilter < 0 || m_statusFilter == 1 || m_stateColumn < 0)
        return true;
    // The user role holds the character code, so the state is compared with '1' and not with 1.
    const int state = sourceUserInt(sourceRow, m_stateColumn, sourceParent);
    if (m_statusFilter == 2)
        return state == '1' || state == '2';
    if (m_statusFilter == 3)
        return state == '3' || state == '4';
    return true;
}

MyTableViewGO::MyTableViewGO(QWidget *parent) : MyTableView(parent) {}

MyItemDelegateGO::MyItemDelegateGO(QObject *parent) : MyItemDelegate(parent, -1, -1) {}

} // namespace LOZ_SC_Space
