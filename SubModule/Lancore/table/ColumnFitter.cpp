#include "table/ColumnFitter.h"

#include <QTextDocument>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// Rows measured in one pass beyond those in sight: a burst of new rows below
// the view costs no more than this.
constexpr int kNewRowsMeasured = 16;
// Rows in sight are measured up to this many (a very tall view).
constexpr int kRowsInSightMeasured = 120;
// New content (a reset or a new order of the rows) is measured this many
// rows beyond those in sight, the next to come in sight.
constexpr int kRowsBeyondSightMeasured = 64;

// Moves a watcher of a view's header onto the header the view has now:
// whether it changed (the watcher then connects to it and filters its port).
bool followHeader(QObject *watcher, QHeaderView *now, QPointer<QHeaderView> &header, QPointer<QWidget> &port)
{
    if (now == header)
        return false;
    if (header) {
        QObject::disconnect(header, nullptr, watcher, nullptr);
        if (port)
            port->removeEventFilter(watcher);
    }
    header = now;
    port = now ? now->viewport() : nullptr;
    return true;
}

// Watches a view's header for the widths the user gives its columns.
class WidthRecorder : public QObject
{
public:
    WidthRecorder(QTableView *view) : QObject(view), view(view)
    {
        setObjectName(QStringLiteral("lanColumnWidthRecorder"));
    }
    static WidthRecorder *of(QTableView *view)
    {
        return view->findChild<WidthRecorder *>(QStringLiteral("lanColumnWidthRecorder"), Qt::FindDirectChildrenOnly);
    }
    void watch(std::function<void(int, int)> record)
    {
        recorder = std::move(record);
        if (!followHeader(this, view->horizontalHeader(), header, headerPort) || !header)
            return;
        connect(header, &QHeaderView::sectionResized, this, [this](int logicalIndex, int, int width) {
            if (pressed && recorder && !DeskPanel::isFittingColumns(view))
                recorder(logicalIndex, width);
        });
        headerPort->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == headerPort) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                pressed = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                pressed = false;
        }
        return false;
    }

private:
    QTableView *view;
    QPointer<QHeaderView> header;
    QPointer<QWidget> headerPort;
    std::function<void(int, int)> recorder;
    bool pressed = false;
};

} // namespace

ColumnFitter::ColumnFitter(QTableView *view) : QObject(view), view(view), port(view->viewport())
{
    setObjectName(QStringLiteral("lanColumnFitter"));
    view->viewport()->installEventFilter(this);
}

void ColumnFitter::follow(int capWidth, const QList<int> &kept)
{
    cap = capWidth;
    keep = kept;
    if (followHeader(this, view->horizontalHeader(), header, headerPort) && header) {
        connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::sectionResized);
        headerPort->installEventFilter(this);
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
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::measureCells);
        }
    }
    measureContent();
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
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

void ColumnFitter::sectionResized(int logicalIndex)
{
    if (!fitting && userResizing) {
        userSized.insert(logicalIndex);
        fitted.remove(logicalIndex);
    }
}

// A cell cut short by its column tells its whole text; a tip the model
// gives is left to the view.
bool ColumnFitter::showCutText(QHelpEvent *help)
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
    // A cell holds names, codes and lines of files: never read as markup.
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), view->viewport(), cell);
    return true;
}

void ColumnFitter::measureSight()
{
    inSight = true;
    schedule();
}

void ColumnFitter::measureContent()
{
    inSight = true;
    beyondSight = true;
    schedule();
}

void ColumnFitter::measureRows(QVector<QPair<int, int>> &ranges, int first, int last)
{
    if (first <= last)
        ranges.append(qMakePair(first, last));
    schedule();
}

void ColumnFitter::measureCells(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.parent().isValid() || topLeft.row() > bottomRight.row() || topLeft.column() > bottomRight.column())
        return;
    changedCells.append({topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column()});
    schedule();
}

void ColumnFitter::schedule()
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
QPair<int, int> ColumnFitter::rowsInSight(int rowCount) const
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

void ColumnFitter::fit()
{
    const bool sight = inSight;
    const bool beyond = beyondSight;
    inSight = beyondSight = false;
    const QVector<QPair<int, int>> added = std::move(newRows);
    newRows.clear();
    changed.clear();
    std::swap(changed, changedCells);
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
    // Changed cells are measured in their own columns, and only in sight.
    for (Block &b : changed) {
        b.top = qMax(b.top, shown.first);
        b.bottom = qMin(b.bottom, shown.second);
    }
    const bool anyChanged =
        std::any_of(changed.cbegin(), changed.cend(), [](const Block &b) { return b.top <= b.bottom; });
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
    if (rows.isEmpty() && !anyChanged)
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
        const auto measure = [&](int r) {
            const int w = view->sizeHintForIndex(model->index(r, c)).width() + grid;
            // A text longer than the cap does not widen the column for
            // the others: it shows cut, whole in its tip.
            if (w <= cap && w > need)
                need = w;
        };
        for (int r : qAsConst(rows))
            measure(r);
        for (const Block &b : qAsConst(changed))
            if (c >= b.left && c <= b.right)
                for (int r = b.top; r <= b.bottom; ++r)
                    if (!std::binary_search(rows.cbegin(), rows.cend(), r))
                        measure(r);
        if (need > has) {
            view->setColumnWidth(c, need);
            fitted.insert(c);
        }
    }
    fitting = false;
}

ColumnFitter *ColumnFitter::of(const QTableView *view)
{
    QObject *existing =
        view ? view->findChild<QObject *>(QStringLiteral("lanColumnFitter"), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<ColumnFitter *>(existing);
}

namespace DeskPanel {

void fitColumnsToContent(QTableView *view, int cap, const QList<int> &keep)
{
    if (!view)
        return;
    ColumnFitter *fitter = ColumnFitter::of(view);
    if (!fitter)
        fitter = new ColumnFitter(view);
    fitter->follow(cap, keep);
}

bool isFittingColumns(const QTableView *view)
{
    const ColumnFitter *fitter = ColumnFitter::of(view);
    return fitter && fitter->isFitting();
}

bool isFittedColumn(const QTableView *view, int logicalIndex)
{
    const ColumnFitter *fitter = ColumnFitter::of(view);
    return fitter && fitter->hasFitted(logicalIndex);
}

bool isUserSizedColumn(const QTableView *view, int logicalIndex)
{
    const ColumnFitter *fitter = ColumnFitter::of(view);
    return fitter && fitter->isUserSized(logicalIndex);
}

void recordUserColumnWidths(QTableView *view, std::function<void(int, int)> record)
{
    if (!view)
        return;
    WidthRecorder *recorder = WidthRecorder::of(view);
    if (!recorder)
        recorder = new WidthRecorder(view);
    recorder->watch(std::move(record));
}

} // namespace DeskPanel
} // namespace LOZ_SC_Space
