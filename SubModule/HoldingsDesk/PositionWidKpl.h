#pragma once
// The account-kind variants of the positions panel: detail table ids, the
// rows taken from the account's position map and the summary row.
//
// The detail rows are the panel's own copies of the map's rows, refreshed
// from the map whenever the account's values are recomputed: the store may
// erase or replace a map entry at any time without leaving the table a
// dangling pointer.
#include "PositionWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyItemDelegate.h"
#include "table/ShownCells.h"
#include "table/TableHeader.h"
#include "table/myTableModelInstances.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QVector>

#define HOLDINGSDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

// The column file's id of a position pane embedded in an algorithm desk: it
// shows the main table's columns ("THStockPosition") with widths of its own
// ("THStrategyStockPosition").
inline QString embeddedPaneTableId(const QString &tableId)
{
    return QStringLiteral("THStrategy") + tableId.mid(2);
}

template <class Row>
class PositionWidRows : public PositionWid
{
public:
    using RowMap = QMap<QString, Row>;
    using Model = myPositionModel<Row *>;

    PositionWidRows(int udID, Subwin_Type type, QWidget *parent, const QString &detailId)
        : PositionWid(udID, type, parent), detailTableId(detailId)
    {
        delegate = new PositionItemDelegate(detailId, this);
        ui.detail->setItemDelegate(delegate);
    }
    ~PositionWidRows() override { delete model; }

    Model *detailModel() const { return model; }

    void vInitTableModel() override
    {
        if (!model)
            setDetailModel(new Model(detailTableId, udID, nullptr));
    }

    void vUpdateTableColumns() override
    {
        TableHeader *header = currentDetailHeader();
        showColumns = header ? header->getShowColumns() : QList<ColProperty *>();
        QStringList names;
        QList<int> aligns;
        DeskPanel::columnCaptions(showColumns, QStringLiteral("hiddenColumn(隐藏)"), &names, &aligns);
        model->setHheader(header, showColumns);
        model->setHheaderName(names);
        model->setAlignment(aligns);
        applyingColumns = true;
        ui.detail->setModel(model);
        delegate->UpdateColumn(showColumns);
        model->refreshModel();
        const int n = showColumns.size();
        for (int c = 0; c < n; ++c) {
            ui.detail->setColumnHidden(c, false);
            ui.detail->setColumnWidth(c, showColumns.at(c)->width);
        }
        if (!keepColumnLayout && header)
            DeskPanel::keepOwnColumnWidths(ui.detail, header, pUserData, 0, embeddedPaneTableId(header->getName()));
        ui.detail->setColumnHidden(n, true);
        ui.detail->sortByColumn(n, Qt::AscendingOrder);
        applyingColumns = false;
        DeskPanel::fitColumnsToContent(ui.detail, 240, DeskPanel::userSizedColumns(showColumns));
    }

    void vUpdateTableRows() override
    {
        if (WindowManager::instance()->getReadyToQuit() || !model)
            return;
        const QString filter = ui.filter->text().trimmed();
        ui.detail->setSortingEnabled(false);
        rows.clear();
        copies.clear();
        if (const RowMap *map = positionMap()) {
            copies.reserve(map->size());
            for (auto it = map->cbegin(); it != map->cend(); ++it) {
                if (!it->positionRecord)
                    continue;
                if (!filter.isEmpty() && !Util::char2QStr(it->positionRecord->SecurityID).startsWith(filter))
                    continue;
                if (!isShownRow(*it))
                    continue;
                copies.append(*it);
            }
        }
        rows.reserve(copies.size());
        for (Row &r : copies)
            rows.append(&r);
        model->resetTableModel(rows);
        ui.detail->setSortingEnabled(true);
    }

    void vUpdateSummary() override { vUpdateSummaryValues(); }

    QString vGetRowKey(const QModelIndex &index) override
    {
        if (!model || !index.isValid() || model->columnCount() == 0)
            return QString();
        const QString key = model->index(index.row(), model->columnCount() - 1).data(Qt::DisplayRole).toString();
        return key.contains(QLatin1Char('_')) ? key : QString();
    }

private:
    void setDetailModel(Model *m)
    {
        delete shown;
        model = m;
        shown = new ShownCells(model, [this](int column) { return delegate->rolesShown(column); }, this);
        // Only the rows in view are read: the others paint from the model
        // when they come into it.
        shown->setRowsShown([this] {
            QTableView *view = ui.detail;
            if (!view || !view->isVisible())
                return std::make_pair(0, -1);
            const int first = view->rowAt(0);
            const int last = view->rowAt(view->viewport()->height() - 1);
            return first < 0 ? std::make_pair(0, -1) : std::make_pair(first, last < 0 ? model->rowCount() - 1 : last);
        });
    }

protected:
    // Whether a row of the map with its record is a row of the table.
    virtual bool isShownRow(const Row &) const { return true; }
    // The map the rows come from.
    virtual const RowMap *positionMap() const
    {
        return pUserData ? static_cast<const RowMap *>(pUserData->vGetPositionMap()) : nullptr;
    }

    // Takes the newest values of every shown row from the map and repaints
    // the cells that show something else now.
    void repaintDetail()
    {
        if (!model || model->rowCount() == 0)
            return;
        if (const RowMap *map = positionMap()) {
            for (Row *r : model->getRowData()) {
                const auto it = map->constFind(r->positionKey);
                if (it != map->cend() && it->positionRecord)
                    *r = *it;
            }
        }
        shown->refresh();
    }

    // Another table of the same rows (the option kind's two views).
    void resetModel(const QString &tableId)
    {
        detailTableId = tableId;
        ui.detail->setItemDelegate(nullptr);
        delegate->setTHName(tableId);
        ui.detail->setItemDelegate(delegate);
        rows.clear();
        copies.clear();
        Model *old = model;
        setDetailModel(new Model(tableId, udID, nullptr));
        ui.detail->setModel(model);
        delete old;
    }

    QString detailTableId;
    Model *model = nullptr;
    ShownCells *shown = nullptr;   // what the model's cells showed
    QVector<Row> copies;
    QVector<Row *> rows;
};

class HOLDINGSDESK_EXPORT PositionWidKplStock : public PositionWidRows<StockPositionField>
{
    Q_OBJECT
public:
    PositionWidKplStock(int udID, Subwin_Type type, QWidget *parent);
    ~PositionWidKplStock() override;

    void vResetTableModel() override;
    void vInitTableHeader() override;
    void vUpdateSummaryValues() override;

protected:
    bool isOwnDetailTable(const QString &tableId) const override;
};

class HOLDINGSDESK_EXPORT PositionWidKplCredit : public PositionWidRows<CreditPositionField>
{
    Q_OBJECT
public:
    PositionWidKplCredit(int udID, Subwin_Type type, QWidget *parent);
    ~PositionWidKplCredit() override;

    void vResetTableModel() override;
    void vInitTableHeader() override;
    void vUpdateSummaryValues() override;

protected:
    bool isOwnDetailTable(const QString &tableId) const override;
};

// Basic view: the positions by direction; net view ("以净持仓显示"): one row
// per contract.
class HOLDINGSDESK_EXPORT PositionWidKplSOption : public PositionWidRows<SOptionPositionField>
{
    Q_OBJECT
public:
    PositionWidKplSOption(int udID, Subwin_Type type, QWidget *parent);
    ~PositionWidKplSOption() override;

    void vResetTableModel() override;
    void vInitTableHeader() override;
    void vUpdateSummaryValues() override;

protected:
    bool isOwnDetailTable(const QString &tableId) const override;
    TableHeader *currentDetailHeader() const override;
    const RowMap *positionMap() const override;
    // A position closed whole (nothing held now) is no row of the basic view.
    bool isShownRow(const SOptionPositionField &row) const override;
};

} // namespace LOZ_SC_Space
