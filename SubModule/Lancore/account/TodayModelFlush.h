#pragma once
// What a store's refresh tick does with the order and trade keys its
// handlers queued: new rows go to the day's table model in one insert,
// changed rows are repainted by key, and a flood of changes repaints the
// table once. The model's rows point into the store's maps.
#include "common/Util.h"
#include "table/MyStandardTableModel.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <any>

namespace LOZ_SC_Space {
namespace todaymodel {

// More changed rows than this repaint the whole table once.
constexpr int kMaxKeyedRefresh = 200;

// OrderMap: order rows by order system id, each holding its platform record.
// A changed order the model has not shown yet (its row was made by an early
// trade) is inserted. Clears the three queues.
template <class OrderMap>
void flushOrders(MyStandardTableModel *model, OrderMap &orders, QStringList &newKeys, QStringList &modifiedKeys,
                 QSet<QString> &queued)
{
    if (model && (!newKeys.isEmpty() || !modifiedKeys.isEmpty())) {
        QList<std::any> rows;
        QList<QString> keys;
        QStringList changed;
        const auto addRow = [&](const QString &key) {
            const auto it = orders.find(key);
            if (it == orders.end() || !it->orderRecord)
                return;
            rows.append(std::any(&it.value()));
            keys.append(Util::char2QStr(it->orderRecord->OrderSysID));
        };
        for (const QString &key : qAsConst(newKeys))
            addRow(key);
        for (const QString &key : qAsConst(modifiedKeys)) {
            if (model->findRowByKey(key) < 0)
                addRow(key);
            else
                changed.append(key);
        }
        if (!rows.isEmpty())
            model->setInsertedDataSource(rows, keys);
        if (changed.size() > kMaxKeyedRefresh)
            model->setLayoutChanged(QAbstractItemModel::VerticalSortHint);
        else if (!changed.isEmpty())
            model->setModifiedDataSource(changed);
    }
    queued.clear();
    newKeys.clear();
    modifiedKeys.clear();
}

// TradeMap: trade rows by trade key; only filed trades are shown. Clears the
// queue.
template <class TradeMap>
void flushTrades(MyStandardTableModel *model, TradeMap &trades, QStringList &newKeys)
{
    if (model && !newKeys.isEmpty()) {
        QList<std::any> rows;
        rows.reserve(newKeys.size());
        for (const QString &key : qAsConst(newKeys)) {
            const auto it = trades.find(key);
            if (it != trades.end())
                rows.append(std::any(&it.value()));
        }
        if (!rows.isEmpty())
            model->setInsertedDataSource(rows);
    }
    newKeys.clear();
}

} // namespace todaymodel
} // namespace LOZ_SC_Space
