#include "table/DeskPanelSupport.h"

#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/TableHeader.h"

#include <QCursor>
#include <QHelpEvent>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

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

TableHeader *ownTableHeader(const QString &tableId)
{
    TableHeader *header = TableColumnRegistry::createTableHeader(tableId);
    if (header)
        header->initUserColumn();
    return header;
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

namespace {

// Rows measured in one pass beyond those in sight: a burst of new rows below
// the view costs no more than this.
constexpr int kNewRowsMeasured = 16;
// Rows in sight are measured up to this many (a very tall view).
constexpr int kRowsInSightMeasured = 120;
// New content (a reset or a new order of the rows) is measured this many
// rows beyond those in sight, the next to come in sight.
constexpr int kRowsBeyondSightMeasured = 64;

class ColumnFitter : public QObject
{
public:
    ColumnFitter(QTableView *view) : QObject(view), view(view), port(view->viewport())
    {
        setObjectName(QStringLiteral("lanColumnFitter"));
        view->viewport()->installEventFilter(this);
    }

    void follow(int capWidth, const QList<int> &kept)
    {
        cap = capWidth;
        keep = kept;
        QHeaderView *h = view->horizontalHeader();
        if (h != header) {
            if (header) {
                disconnect(header, nullptr, this, nullptr);
                if (headerPort)
                    headerPort->removeEventFilter(this);
            }
            header = h;
            headerPort = h ? h->viewport() : nullptr;
            if (header) {
                connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::sectionResized);
                headerPort->installEventFilter(this);
            }
        }
        QAbstractItemModel *now = view->model();
        if (now != model) {
            if (model)
                disconnect(model, nullptr, this, nullptr);
            model = now;
            userSized.clear();
            fitted.clear();
            if (model) {
                connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::measureContent);
                connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::measureContent);
                connect(model, &QAbstractItemModel::rowsInserted, this,
                        [this](const QModelIndex &parent, int first, int last) {
                            if (!parent.isValid())
                                measureRows(newRows, first, last);
                        });
                connect(model, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                            if (!topLeft.parent().isValid())
                                measureRows(changedRows, topLeft.row(), bottomRight.row());
                        });
            }
        }
        measureContent();
    }

    bool isFitting() const { return fitting; }
    bool hasFitted(int column) const { return fitted.contains(column); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared, never asked of the view: the viewport's last events come
        // while the view is being destroyed around it.
        if (watched == port) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                measureSight();
            else if (event->type() == QEvent::ToolTip)
                return showCutText(static_cast<QHelpEvent *>(event));
        } else if (watched == headerPort) {
            // Widths that change while the user works the header are theirs.
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                userResizing = true;
                break;
            case QEvent::MouseButtonRelease:
                userResizing = false;
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void sectionResized(int logicalIndex)
    {
        if (!fitting && userResizing) {
            userSized.insert(logicalIndex);
            fitted.remove(logicalIndex);
        }
    }

    // A cell cut short by its column tells its whole text; a tip the model
    // gives is left to the view.
    bool showCutText(QHelpEvent *help)
    {
        if (!view || view->model() != model || !model)
            return false;
        const QModelIndex index = view->indexAt(help->pos());
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = view->visualRect(index);
        if (text.isEmpty() || view->sizeHintForIndex(index).width() <= cell.width())
            return false;
        QToolTip::showText(help->globalPos(), text, view->viewport(), cell);
        return true;
    }

    void measureSight()
    {
        inSight = true;
        schedule();
    }

    void measureContent()
    {
        inSight = true;
        beyondSight = true;
        schedule();
    }

    void measureRows(QVector<QPair<int, int>> &ranges, int first, int last)
    {
        if (first <= last)
            ranges.append(qMakePair(first, last));
        schedule();
    }

    void schedule()
    {
        // Many changes in one go are measured once, on the next pass.
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, this, [this] {
            pending = false;
            fit();
        });
    }

    // Rows in sight, as a range of model rows; empty (first > last) when none.
    QPair<int, int> rowsInSight(int rowCount) const
    {
        int top = view->rowAt(0);
        int bottom = view->rowAt(view->viewport()->height() - 1);
        if (top < 0)
            top = 0;
        if (bottom < 0 || !view->isVisible())
            bottom = rowCount - 1;
        bottom = qMin(bottom, top + kRowsInSightMeasured - 1);
        return qMakePair(top, qMin(bottom, rowCount - 1));
    }

    void fit()
    {
        const bool sight = inSight;
        const bool beyond = beyondSight;
        inSight = beyondSight = false;
        const QVector<QPair<int, int>> added = std::move(newRows);
        const QVector<QPair<int, int>> changed = std::move(changedRows);
        newRows.clear();
        changedRows.clear();
        if (!view || !model || view->model() != model)
            return;
        const int rowCount = model->rowCount();
        if (rowCount == 0)
            return;

        // What is new or in sight, never the whole table: rows come, change
        // and scroll by without a cost that grows with the table.
        const QPair<int, int> shown = rowsInSight(rowCount);
        rows.clear();
        const auto addRange = [this, rowCount](int first, int last) {
            for (int r = qMax(first, 0); r <= qMin(last, rowCount - 1); ++r)
                rows.append(r);
        };
        if (sight)
            addRange(shown.first, shown.second + (beyond ? kRowsBeyondSightMeasured : 0));
        for (const auto &range : changed)
            addRange(qMax(range.first, shown.first), qMin(range.second, shown.second));
        int budget = kNewRowsMeasured;
        for (const auto &range : added) {
            addRange(qMax(range.first, shown.first), qMin(range.second, shown.second));
            // The newest of those out of sight, up to the budget.
            for (int r = qMin(range.second, rowCount - 1); r >= range.first && budget > 0; --r) {
                if (r >= shown.first && r <= shown.second)
                    continue;
                rows.append(r);
                --budget;
            }
        }
        if (rows.isEmpty())
            return;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

        const int grid = view->showGrid() ? 1 : 0;
        fitting = true;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c) || keep.contains(c) || userSized.contains(c))
                continue;
            const int has = view->columnWidth(c);
            if (has >= cap)
                continue;
            int need = 0;
            for (int r : qAsConst(rows)) {
                const int w = view->sizeHintForIndex(model->index(r, c)).width() + grid;
                // A text longer than the cap does not widen the column for
                // the others: it shows cut, whole in its tip.
                if (w <= cap && w > need)
                    need = w;
            }
            if (need > has) {
                view->setColumnWidth(c, need);
                fitted.insert(c);
            }
        }
        fitting = false;
    }

    QPointer<QTableView> view;
    const QObject *port;   // the viewport watched
    QPointer<QHeaderView> header;
    QPointer<QWidget> headerPort;
    QPointer<QAbstractItemModel> model;
    int cap = 240;
    QList<int> keep;
    QSet<int> userSized;   // columns the user sized on this model
    QSet<int> fitted;      // columns whose width is the fitter's
    bool userResizing = false;
    bool fitting = false;
    bool pending = false;
    bool inSight = false;
    bool beyondSight = false;
    QVector<QPair<int, int>> newRows;
    QVector<QPair<int, int>> changedRows;
    QVector<int> rows;     // kept between passes: no allocation per pass
};

ColumnFitter *fitterOf(const QTableView *view)
{
    QObject *existing =
        view ? view->findChild<QObject *>(QStringLiteral("lanColumnFitter"), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<ColumnFitter *>(existing);
}

} // namespace

void fitColumnsToContent(QTableView *view, int cap, const QList<int> &keep)
{
    if (!view)
        return;
    ColumnFitter *fitter = fitterOf(view);
    if (!fitter)
        fitter = new ColumnFitter(view);
    fitter->follow(cap, keep);
}

bool isFittingColumns(const QTableView *view)
{
    const ColumnFitter *fitter = fitterOf(view);
    return fitter && fitter->isFitting();
}

bool isFittedColumn(const QTableView *view, int logicalIndex)
{
    const ColumnFitter *fitter = fitterOf(view);
    return fitter && fitter->hasFitted(logicalIndex);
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

} // namespace DeskPanel
} // namespace LOZ_SC_Space
