#pragma once
// The batch refresh of a strategy service's order and trade tables: rows the
// service's list has beyond the table are appended, a list shorter than the
// table (emptied by a new trading day) empties the table first, and changed
// orders are repainted by their keys.

#include "table/MyStandardTableModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <string>
#include <unordered_set>

namespace LOZ_SC_Space {

// addRows receives the list's rows that the table does not have yet.
template <class Row, class AddRows>
void showNewRows(MyStandardTableModel *model, const QList<Row *> &list, AddRows addRows)
{
    const int n = list.size();
    int m = model->rowCount();
    if (n < m) {
        model->setDataSource(QList<std::any>());
        model->resetDataSource();
        m = 0;
    }
    if (m < n)
        addRows(list.mid(m));
}

// Repaints the rows of the changed keys and forgets them.
inline void showModifiedRows(MyStandardTableModel *model, std::unordered_set<std::string> &keys)
{
    if (keys.empty())
        return;
    QStringList list;
    for (const std::string &k : keys)
        list.append(QString::fromStdString(k));
    keys.clear();
    model->setModifiedDataSource(list);
}

} // namespace LOZ_SC_Space
