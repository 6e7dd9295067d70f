#pragma once
// What the cells of a table model showed when its views were last told of
// them, so that a refresh of every value repaints only the cells that show
// something else now: a quiet table refreshed on a timer repaints nothing,
// and a moving price repaints its own cells, not the whole table. It
// forgets what it kept whenever the model changes shape or order or another
// change notice comes, and then tells of every cell again. Given the rows
// its views show, it reads only those: a row scrolled into view is painted
// from the model then, and told of again at the next refresh.
#include "common/LancoreExport.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>
#include <utility>

class QAbstractItemModel;

namespace LOZ_SC_Space {

class LANCORE_EXPORT ShownCells : public QObject
{
public:
    // The roles whose values make up what a cell of a column shows.
    using RolesOf = std::function<QVector<int>(int column)>;
    ShownCells(QAbstractItemModel *model, RolesOf roles, QObject *parent = nullptr);
    // The first and last row the views show (first > last: none); unset,
    // every row.
    using RowsShown = std::function<std::pair<int, int>()>;
    void setRowsShown(RowsShown rows) { rowsShown = std::move(rows); }

    // Tells the views of each cell that changed since the last call, one
    // notice a cell; of all of them at once the first time and after the
    // model changed otherwise.
    void refresh();

private:
    void forget() { known = false; }

    QPointer<QAbstractItemModel> model;
    RolesOf rolesOf;
    RowsShown rowsShown;
    QVector<QVector<int>> columnRoles;
    QVector<QVariant> kept;   // row by row, column by column, role by role
    int keptRows = 0;
    int keptColumns = 0;
    int keptPerCell = 0;
    int keptFrom = 0;   // the rows read at the last refresh
    int keptTo = -1;
    bool known = false;
    bool telling = false;
};

} // namespace LOZ_SC_Space
