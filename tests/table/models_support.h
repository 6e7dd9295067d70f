#pragma once
// A small table of order-like rows and the column set that reads them, shared
// by the model, proxy and benchmark tests.
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"
#include "table/TableHeader.h"
#include "table/myTableModel.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstring>
#include <vector>

namespace modeltest {

struct OrderRow {
    QString key;
    QString code;
    int volume = 0;
    double price = 0;
    char status = '0';
    int strategyType = 0;
    int strategyID = 0;
    bool hasPrice = true;
};

// Ids deliberately out of order; id 8 is the status as in the order tables.
enum ColumnId { ColCode = 1, ColVolume = 4, ColPrice = 2, ColStatus = 8, ColStrategyType = 0, ColStrategyID = 5 };

class OrderHeader : public LOZ_SC_Space::TableHeader
{
public:
    // The order tables' ids by default; the strategy order tables' ids
    // (type 0, strategy id 1, code 2, status 10) with strategyLayout.
    explicit OrderHeader(const QString &name = QStringLiteral("THStockOrder"), bool strategyLayout = false)
        : TableHeader(name)
    {
        if (strategyLayout)
            ids = Ids{2, 4, 3, 10, 0, 1};
        addColumn(ids.code, QStringLiteral("证券代码"), 80, Qt::AlignLeft | Qt::AlignVCenter, true);
        addColumn(ids.volume, QStringLiteral("数量"), 70, Qt::AlignRight | Qt::AlignVCenter, true);
        addColumn(ids.price, QStringLiteral("价格"), 70, Qt::AlignRight | Qt::AlignVCenter, false);
        addColumn(ids.status, QStringLiteral("委托状态"), 90, Qt::AlignCenter, true);
        addColumn(ids.type, QStringLiteral("算法"), 60, Qt::AlignCenter, false);
        addColumn(ids.strategyID, QStringLiteral("策略号"), 60, Qt::AlignCenter, false);
    }

    struct Ids {
        int code = ColCode, volume = ColVolume, price = ColPrice, status = ColStatus, type = ColStrategyType,
            strategyID = ColStrategyID;
    } ids;

    int displayCalls = 0;

    QString getColumnValueDisplayRole(int id, std::any row, LOZ_SC_Space::UserData *) override
    {
        ++displayCalls;
        const OrderRow *r = rowRecord<OrderRow>(row);
        if (!r)
            return QString();
        switch (role(id)) {
        case ColCode:
            return r->code;
        case ColVolume:
            return QString::number(r->volume);
        case ColPrice:
            return r->hasPrice ? QString::number(r->price, 'f', 2) : QString();
        case ColStatus:
            return QString(QChar(r->status));
        case ColStrategyType:
            return QString::number(r->strategyType);
        case ColStrategyID:
            return QString::number(r->strategyID);
        default:
            return QString();
        }
    }

    QVariant getColumnValueUserRole(int id, std::any row, LOZ_SC_Space::UserData *) override
    {
        const OrderRow *r = rowRecord<OrderRow>(row);
        if (!r)
            return QVariant();
        switch (role(id)) {
        case ColCode:
            return r->code;
        case ColVolume:
            return r->volume;
        case ColPrice:
            return r->hasPrice ? QVariant(r->price) : QVariant();
        case ColStatus:
            return int(r->status);
        case ColStrategyType:
            return r->strategyType;
        case ColStrategyID:
            return r->strategyID;
        default:
            return QVariant();
        }
    }

    // The default-layout id of a column id of this header.
    int role(int id) const
    {
        const int map[][2] = {{ids.code, ColCode},     {ids.volume, ColVolume},      {ids.price, ColPrice},
                              {ids.status, ColStatus}, {ids.type, ColStrategyType}, {ids.strategyID, ColStrategyID}};
        for (const auto &m : map)
            if (m[0] == id)
                return m[1];
        return -1;
    }

    QVariant getHiddenColumnValue(int role, std::any row, LOZ_SC_Space::UserData *) override
    {
        const OrderRow *r = rowRecord<OrderRow>(row);
        if (!r)
            return QVariant();
        return role == Qt::DisplayRole || role == Qt::UserRole ? QVariant(r->key) : QVariant();
    }
};

// Gives a table model its shown columns as the panels do: an optional
// check-box column, the columns with their captions and alignments, then
// the hidden key column.
inline void configureColumns(LOZ_SC_Space::MyStandardTableModel &model, LOZ_SC_Space::TableHeader &header,
                             bool checkbox)
{
    QList<LOZ_SC_Space::ColProperty *> cols = header.getShowColumns();
    model.setIsCheckboxEnabled(checkbox);
    model.setHeader(&header, cols);
    QStringList names;
    QList<int> align;
    if (checkbox) {
        names << QString();
        align << 0x84;
    }
    for (LOZ_SC_Space::ColProperty *c : cols) {
        names << c->name;
        align << int(c->alignment);
    }
    names << QStringLiteral("hiddenColumn");
    align << 0x84;
    model.setHorizontalHeaderList(names);
    model.setAlignment(align);
}

// n generated order rows of a busy day: codes, volumes, prices and statuses
// that vary, unique keys.
inline std::vector<OrderRow> makeOrderRows(int n)
{
    std::vector<OrderRow> rows(n);
    for (int i = 0; i < n; ++i) {
        OrderRow &r = rows[i];
        r.key = QStringLiteral("%1_%2").arg(100000 + i).arg(i % 7);
        r.code = QStringLiteral("%1").arg(600000 + (i * 37) % 4000, 6, 10, QLatin1Char('0'));
        r.volume = 100 * (1 + i % 50);
        r.price = 10.0 + (i % 1000) / 100.0;
        r.status = "0123456"[i % 7];
        r.strategyType = i % 3;
        r.strategyID = i % 100;
    }
    return rows;
}

// The panels' order stack: the code, volume, price, status and strategy
// columns behind a check-box column, a sorting proxy and the view, sorted
// by the hidden key column, which it returns.
inline int stackOrderTable(LOZ_SC_Space::MyStandardTableModel &model, LOZ_SC_Space::TableHeader &header,
                           LOZ_SC_Space::MySFProxyModel &proxy, LOZ_SC_Space::MyTableView &view,
                           Qt::SortOrder order)
{
    header.initUserColumn(QList<LOZ_SC_Space::ColProperty *>{header.findColumn(ColCode), header.findColumn(ColVolume),
                                                             header.findColumn(ColPrice), header.findColumn(ColStatus),
                                                             header.findColumn(ColStrategyID)},
                          {});
    configureColumns(model, header, true);
    proxy.setIsCheckboxEnabled(true);
    proxy.setListColProperty(header.getShowColumns());
    proxy.setSourceModel(&model);
    proxy.setSortRole(Qt::UserRole);
    proxy.resetModel();
    view.setModel(&proxy);
    view.setSortingEnabled(true);
    const int keyColumn = model.columnCount() - 1;
    view.sortByColumn(keyColumn, order);
    view.setColumnHidden(keyColumn, true);
    return keyColumn;
}

} // namespace modeltest
