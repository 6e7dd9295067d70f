#include "table/DeskPanelSupport.h"

#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/TableHeader.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWidget>


namespace LOZ_SC_Space {
namespace DeskPanel {

TableHeader *sharedTableHeader(const QString &tableId, UserData *store)
{
    if (tableId.isEmpty())
        return nullptr;
    WindowManager *wm = WindowManager::instance();
    bool registeredBefore = wm->initTableHeader(tableId, nullptr);
    TableHeader *header = wm->tableHeaders.value(tableId, nullptr);
    if (!header && !registeredBefore) {
        // Tables outside the registry's built-in list join it the same way.
        header = TableColumnRegistry::createTableHeader(tableId);
        if (!header)
            return nullptr;
        if (wm->initTableHeader(tableId, header)) {
            delete header;
            return wm->tableHeaders.value(tableId, nullptr);
        }
    }
    if (header && !registeredBefore && store)
        header->initUserColumn(wm->getListColsConfigRootObj(store->getApiType(), store->getTableHeaderFilePath()));
    return header;
}

TableHeader *ownTableHeader(const QString &tableId, UserData *store)
{
    TableHeader *header = TableColumnRegistry::createTableHeader(tableId);
    if (header)
        initOwnColumns(header, store);
    return header;
}

namespace {

void keepCopy(TableHeader *header, UserData *store, const QString &fileId)
{
    QList<ColProperty> columns;
    for (const ColProperty *c : header->getShowColumns())
        if (c)
            columns.append(*c);
    WindowManager::instance()->keepColumns(store->getApiType(), fileId.isEmpty() ? header->getName() : fileId,
                                           columns);
}

} // namespace

void initOwnColumns(TableHeader *header, UserData *store, const QString &fileId)
{
    if (!header)
        return;
    if (!store) {
        header->initUserColumn();
        return;
    }
    WindowManager *wm = WindowManager::instance();
    QJsonObject root = wm->getListColsConfigRootObj(store->getApiType(), store->getTableHeaderFilePath());
    if (!fileId.isEmpty())
        root = QJsonObject{{header->getName(), root.value(fileId)}};
    header->initUserColumn(root);
    keepCopy(header, store, fileId);
}

void keepColumnWidths(QTableView *view, const QString &tableId, UserData *store)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || !store)
        return;
    WindowManager *wm = WindowManager::instance();
    const QJsonObject root = wm->getListColsConfigRootObj(store->getApiType(), store->getTableHeaderFilePath());
    for (const QJsonValue &entry : root.value(tableId).toArray()) {
        const QJsonObject o = entry.toObject();
        const int column = o.value(QStringLiteral("ID")).toInt(-1);
        const int width = o.value(QStringLiteral("Width")).toInt(0);
        if (column >= 0 && column < model->columnCount() && width >= 2 && width <= 998)
            view->setColumnWidth(column, width);
    }
    const QPointer<QTableView> table(view);
    const QPointer<UserData> account(store);
    recordUserColumnWidths(view, [table, account, tableId](int, int) {
        const QAbstractItemModel *m = table ? table->model() : nullptr;
        if (!m || !account)
            return;
        QList<ColProperty> columns;
        for (int c = 0; c < m->columnCount(); ++c) {
            ColProperty p;
            p.id = c;
            p.name = m->headerData(c, Qt::Horizontal).toString();
            p.width = table->columnWidth(c);
            columns.append(p);
        }
        WindowManager::instance()->keepColumns(account->getApiType(), tableId, columns);
    });
}

void keepOwnColumnWidths(QTableView *view, TableHeader *header, UserData *store, int firstColumn, const QString &fileId)
{
    if (!view || !header || !store)
        return;
    const QPointer<TableHeader> kept(header);
    const QPointer<UserData> account(store);
    recordUserColumnWidths(view, [kept, account, firstColumn, fileId](int column, int width) {
        if (!kept || !account)
            return;
        const QList<ColProperty *> shown = kept->getShowColumns();
        const int k = column - firstColumn;
        if (k < 0 || k >= shown.size())
            return;
        shown.at(k)->width = width;
        keepCopy(kept, account, fileId);
    });
}

int strategyServiceNumber(int subwinType)
{
    switch (subwinType) {
    case 33:
        return 4;
    case 35:
        return 6;
    case 38:
        return 5;
    case 40:
        return 7;
    default:
        return 0;
    }
}

ServiceStrategyBase *strategyService(UserData *store, int subwinType)
{
    const int n = strategyServiceNumber(subwinType);
    return store && n ? store->GetServiceStgy(n) : nullptr;
}

MyStandardTableModel *windowSourceModel(UserData *store, int subwinType, bool trades)
{
    if (!store)
        return nullptr;
    switch (subwinType) {
    case 1:
    case 2:
        return trades ? store->getTableModelTodayTrade() : store->getTableModelTodayOrder();
    case 18:
        return trades ? store->getTableModelStgyTrade() : store->getTableModelStgyOrder();
    case 31:
        return trades ? store->getTableModelCompCondTrade() : store->getTableModelCompCondOrder();
    default:
        if (ServiceStrategyBase *service = strategyService(store, subwinType))
            return trades ? service->getModelTrade() : service->getModelOrder();
        return nullptr;
    }
}

void columnCaptions(const QList<ColProperty *> &shown, const QString &hiddenCaption, QStringList *names,
                    QList<int> *alignments)
{
    for (const ColProperty *c : shown) {
        names->append(c->name);
        alignments->append(int(c->alignment));
    }
    names->append(hiddenCaption);
    alignments->append(int(Qt::AlignCenter));
}

QStandardItemModel *buildTotalsRow(QTableView *view, QObject *owner, const QStringList &titles,
                                   const QVector<int> &widths)
{
    auto *model = new QStandardItemModel(owner);
    view->setModel(model);
    QList<QStandardItem *> cells;
    for (int i = 0; i < titles.size(); ++i) {
        model->setHorizontalHeaderItem(i, new QStandardItem(titles.at(i)));
        auto *cell = new QStandardItem(i == 0 ? QStringLiteral("合计") : QStringLiteral("-"));
        cell->setTextAlignment(i == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        cell->setBackground(QColor(255, 255, 255));
        cells.append(cell);
    }
    model->appendRow(cells);
    for (int i = 0; i < titles.size() && i < widths.size(); ++i)
        view->setColumnWidth(i, widths.at(i));
    return model;
}

int parseStrategyIdFilter(const QString &text)
{
    QString s = text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    bool ok = false;
    const int id = s.toInt(&ok, 10);
    return ok && id > 0 ? id : -1;
}

QList<int> userSizedColumns(const QList<ColProperty *> &columns, int firstColumn)
{
    QList<int> out;
    for (int i = 0; i < columns.size(); ++i)
        if (const ColProperty *c = columns.at(i))
            if (c->width != (c->builtWidth >= 0 ? c->builtWidth : c->defaultWidth))
                out.append(firstColumn + i);
    return out;
}

void scaleFonts(QWidget *root, double ratio)
{
    if (!root || !(ratio > 0))
        return;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    QVector<double> sizes;
    sizes.reserve(widgets.size());
    for (QWidget *w : widgets)
        sizes.append(w->font().pointSizeF());
    for (int i = 0; i < widgets.size(); ++i) {
        if (sizes.at(i) <= 0)
            continue;
        QFont f = widgets.at(i)->font();
        f.setPointSizeF(sizes.at(i) * ratio);
        widgets.at(i)->setFont(f);
    }
}

void scheduleFontScale(QWidget *panel, int *current, int factor)
{
    QTimer::singleShot(0, panel, [panel, current, factor] {
        if (factor == *current || *current <= 0)
            return;
        scaleFonts(panel, double(factor) / double(*current));
        *current = factor;
    });
}

namespace {

// As wide as its text needs in its font and style, at least minWidth, and
// never squeezed below that by a layout short of room.
class TextFitButton : public QPushButton
{
public:
    TextFitButton(const QString &text, QWidget *parent, int minWidth, int height)
        : QPushButton(text, parent), minWidth(minWidth), height(height)
    {
    }
    QSize sizeHint() const override { return QSize(qMax(minWidth, QPushButton::sizeHint().width()), height); }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int minWidth;
    int height;
};

} // namespace

QPushButton *toolBarButton(const QString &objectName, const QString &text, QWidget *parent, int minWidth, int height)
{
    auto *b = new TextFitButton(text, parent, minWidth, height);
    b->setObjectName(objectName);
    // Fixed policies take the size hint, which follows the text and font.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

void outlineCursorEvent(QWidget *panel, QEvent::Type type)
{
    if (type == QEvent::Enter) {
        const Qt::CursorShape shape = panel->cursor().shape();
        if (shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor)
            panel->setCursor(Qt::ArrowCursor);
    } else if (type == QEvent::Leave) {
        panel->unsetCursor();
    }
}

void appendViewRows(QVector<QStringList> &rows, const QTableView *view, int role, int firstColumn)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    QVector<int> cols;
    for (int c = firstColumn; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            cols.append(c);
    QStringList header;
    for (int c : qAsConst(cols))
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows.append(header);
    const int n = model->rowCount();
    rows.reserve(rows.size() + n);
    for (int r = 0; r < n; ++r) {
        QStringList line;
        line.reserve(cols.size());
        for (int c : qAsConst(cols))
            line << model->index(r, c).data(role).toString();
        rows.append(line);
    }
}

MainWindowActions &mainWindowActions()
{
    static MainWindowActions actions;
    return actions;
}

void focusByKey(QWidget *target, bool forward)
{
    if (!target)
        return;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Selected even where the focus was there already or the reason is not
    // a Tab's to the widget (a focus proxy, a box that keeps its cursor).
    if (auto *box = qobject_cast<QAbstractSpinBox *>(target))
        box->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
}

} // namespace DeskPanel
} // namespace LOZ_SC_Space
