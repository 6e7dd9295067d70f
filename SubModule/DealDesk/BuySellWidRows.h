#pragma once
// Row helpers of the panel's tables that depend on the account kind's
// record types.
#include "BuySellWid.h"

#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

namespace LOZ_SC_Space {

// The position rows are the panel's copies: the estimates the store wrote
// since are taken over by key, then the whole table repaints.
template <class Field, class Map>
void repaintPositionCopies(MyStandardTableModel *model, const Map *positions)
{
    if (!model || model->rowCount() < 1 || !positions)
        return;
    for (const std::any &row : model->getDataSource())
        if (Field *copy = TableHeader::rowRecord<Field>(row)) {
            const auto it = positions->constFind(copy->positionKey);
            if (it != positions->constEnd())
                *copy = it.value();
        }
    emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
}

} // namespace LOZ_SC_Space
