// A day's order table: 100,000 rows behind a sorting, filtering proxy and the
// panels' table view, then 10,000 row updates; the same through a QStandardItemModel and a
// QSortFilterProxyModel.
#include "models_support.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPaintEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace LOZ_SC_Space;
using modeltest::OrderHeader;
using modeltest::OrderRow;

namespace {

// Times two table stacks on the same generated rows and prints how many times longer the plain one
// takes. Each load pass builds a fresh stack and times only its load; the update benchmarks load
// one stack up front and time repeated rounds on it. A round changes the rows, hands the changes
// to the model, then runs the event loop so that the repaint falls inside the measured time.
// Results meet in one map keyed by label, which main reads after the benchmarks have run, so a
// label passed to the timing functions must match the one in main exactly.
constexpr int Rows = 100000;
constexpr int Updates = 10000;

// Deterministic sequence of rows to update.
std::vector<int> updateRows()
{
    std::vector<int> out(Updates);
    quint32 x = 12345;
    for (int &r : out) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. The first step
        // gives x = 87628868, so the first row is 28868. Rows may repeat.
        x = x * 1664525u + 1013904223u;
        r = int(x % Rows);
    }
    return out;
}

void applyChange(OrderRow &r, int n)
{
    r.volume += 100;
    r.price += 0.01;
    // One change in five also flips the status, 2,000 of the 10,000 in a round. A status other
    // than '0' becomes '0'.
    if (n % 5 == 0)
        r.status = r.status == '0' ? '1' : '0';
}

std::map<std::string, double> seconds;

// Time spent painting the view and how many rows of it were painted.
struct PaintMeter : QObject {
    qint64 nsecs = 0;
    int paints = 0;
    qint64 area = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        QElapsedTimer t;
        t.start();
        ++paints;
        // The region is read before the event is passed on. Its rectangles do not overlap, so
        // their areas can be summed.
        const QRegion r = static_cast<QPaintEvent *>(e)->region();
        for (const QRect &rc : r)
            area += qint64(rc.width()) * rc.height();
        // The filter takes itself off while it resends the event; otherwise sendEvent would enter
        // this function again without end. Returning true afterwards stops the original delivery,
        // so the widget paints once per event.
        static_cast<QWidget *>(o)->removeEventFilter(this);
        QCoreApplication::sendEvent(o, e);
        static_cast<QWidget *>(o)->installEventFilter(this);
        nsecs += t.nsecsElapsed();
        return true;
    }
    void report(benchmark::State &state, const QWidget *viewport) const
    {
        state.counters["paint_ms"] = nsecs / 1e6;
        // Painted area over viewport area, summed over the paints: in a 1000 by 700 viewport one
        // 1000 by 70 strip gives 0.1, and painting it twice gives 0.2. The share can therefore
        // exceed 1.
        state.counters["painted_share"] = double(area) / (viewport->width() * viewport->height());
    }
};

// The best of the runs: the machine is shared, and noise only adds time.
void record(const char *what, double s)
{
    const auto it = seconds.find(what);
    if (it == seconds.end() || s < it->second)
        seconds[what] = s;
}

// The order stack of the panels: check-box column, shown columns, hidden key.
struct Ours {
    Ours()
        : model(QStringLiteral("THStockOrder"), 1), proxy(nullptr, QStringLiteral("THStockOrder"), 1)
    {
        modeltest::stackOrderTable(model, header, proxy, view, Qt::AscendingOrder);
        view.resize(1200, 800);
        view.show();
        // Handles the events of the first show here, so that they don't count towards the load
        // time.
        QApplication::processEvents();
    }

    void load(std::vector<OrderRow> &rows)
    {
        QList<std::any> list;
        QList<QString> keys;
        list.reserve(int(rows.size()));
        keys.reserve(int(rows.size()));
        for (OrderRow &r : rows) {
            // The list holds pointers into the caller's vector, not copies of the rows. The vector
            // must outlive the stack and must not reallocate, which is why callers declare it
            // before the stack.
            list << std::any(&r);
            keys << r.key;
        }
        model.setInsertedDataSource(list, keys);
        QApplication::processEvents();
    }

    OrderHeader header;
    MyStandardTableModel model;
    MySFProxyModelTodayOrder proxy;
    // Declared last and so destroyed first, before the proxy and model it displays.
    MyTableView view; // the view every panel uses
};

// The plain stack: every cell an item holding its text and sort value.
struct Plain {
    Plain() : proxy()
    {
        model.setColumnCount(7);
        proxy.setSourceModel(&model);
        // Sorting uses the typed value rather than the text: as text, "1000" would come before
        // "200".
        proxy.setSortRole(Qt::UserRole);
        proxy.setDynamicSortFilter(true);
        view.setModel(&proxy);
        view.setSortingEnabled(true);
        view.sortByColumn(6, Qt::AscendingOrder);
        view.setColumnHidden(6, true);
        view.resize(1200, 800);
        view.show();
        QApplication::processEvents();
    }

    static void fill(QStandardItem *item, const QString &text, const QVariant &value)
    {
        QMap<int, QVariant> roles;
        roles.insert(Qt::DisplayRole, text);
        roles.insert(Qt::UserRole, value);
        // An item already in a model gets both roles through one setItemData call; a detached item
        // has no model or index to go through and is set directly.
        item->model() ? (void)item->model()->setItemData(item->index(), roles) : (void)0;
        if (!item->model()) {
            item->setData(text, Qt::DisplayRole);
            item->setData(value, Qt::UserRole);
        }
    }

    // Writes every cell of the row; unchanged cells emit nothing.
    void writeRow(int row, const OrderRow &r)
    {
        fill(model.item(row, 1), r.code, r.code);
        fill(model.item(row, 2), QString::number(r.volume), r.volume);
        fill(model.item(row, 3), QString::number(r.price, 'f', 2), r.price);
        fill(model.item(row, 4), QString(QChar(r.status)), int(r.status));
        fill(model.item(row, 5), QString::number(r.strategyID), r.strategyID);
        fill(model.item(row, 6), r.key, r.key);
    }

    void load(const std::vector<OrderRow> &rows)
    {
        for (const OrderRow &r : rows) {
            QList<QStandardItem *> items;
            auto *check = new QStandardItem;
            check->setCheckable(true);
            items << check;
            for (int c = 1; c < 7; ++c)
                items << new QStandardItem;
            // Texts and sort values share an index, one less than the column, because column 0
            // holds the check box: the volume is at index 1 and goes to column 2.
            const QString v[] = {r.code, QString::number(r.volume), QString::number(r.price, 'f', 2),
                                 QString(QChar(r.status)), QString::number(r.strategyID), r.key};
            const QVariant u[] = {r.code, r.volume, r.price, int(r.status), r.strategyID, r.key};
            for (int c = 1; c < 7; ++c) {
                items[c]->setData(v[c - 1], Qt::DisplayRole);
                items[c]->setData(u[c - 1], Qt::UserRole);
            }
            // The row count before the append is the index the new row gets. These are source
            // rows, which the proxy's sorting does not move, so the stored numbers stay valid as
            // long as rows are only appended.
            const int row = model.rowCount();
            // The model takes ownership of the items. They are filled beforehand, while no model
            // is there to be notified of each value.
            model.appendRow(items);
            rowOfKey.insert(r.key, row);
        }
        QApplication::processEvents();
    }

    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;
    QHash<QString, int> rowOfKey;
};

template <class Stack>
void timeLoad(benchmark::State &state, const char *what)
{
    for (auto _ : state) {
        // Making the rows and building the stack stay outside the timer; the event processing at
        // the end of load is inside it.
        std::vector<OrderRow> rows = modeltest::makeOrderRows(Rows);
        Stack stack;
        QElapsedTimer t;
        t.start();
        stack.load(rows);
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        record(what, s);
    }
}

void BM_Load_Ours(benchmark::State &state)
{
    timeLoad<Ours>(state, "load ours");
}

void BM_Load_Plain(benchmark::State &state)
{
    timeLoad<Plain>(state, "load plain");
}

// Times one round of updates handed over by `hand`, then the repaint that
// the event loop does for them.
template <class Hand>
void timeUpdates(benchmark::State &state, QTableView &view, const char *total, const char *beforeRepaint, Hand hand)
{
    // A new meter for each round starts from zero, and the counters are overwritten, so the report
    // shows the last round's paint figures while record keeps the fastest time.
    PaintMeter meter;
    view.viewport()->installEventFilter(&meter);
    QElapsedTimer t;
    t.start();
    hand();
    const double handed = t.nsecsElapsed() / 1e9;
    QApplication::processEvents(); // the one repaint
    // The timer isn't restarted, so this total includes the hand-over: 30 ms handed and 10 ms of
    // events give 40 ms.
    const double s = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(s);
    state.counters["before_repaint_ms"] = handed * 1e3;
    meter.report(state, view.viewport());
    view.viewport()->removeEventFilter(&meter);
    record(total, s);
    record(beforeRepaint, handed);
}

// batch = keys per refresh tick handed to the model at once.
void BM_Update_Ours(benchmark::State &state)
{
    const int batch = int(state.range(0));
    std::vector<OrderRow> rows = modeltest::makeOrderRows(Rows);
    Ours ours;
    ours.load(rows);
    const std::vector<int> which = updateRows();
    for (auto _ : state) {
        timeUpdates(state, ours.view, batch == 1 ? "update ours, 1 key per call" : "update ours, 100 keys per tick",
                    batch == 1 ? "update ours before repaint, 1 key" : "update ours before repaint, 100 keys", [&] {
                        QStringList keys;
                        for (int n = 0; n < Updates; ++n) {
                            // The row is changed in place, in the vector whose addresses the model
                            // was given, so only its key has to be passed on.
                            OrderRow &r = rows[which[n]];
                            applyChange(r, n);
                            keys << r.key;
                            if (keys.size() == batch) {
                                ours.model.setModifiedDataSource(keys);
                                keys.clear();
                            }
                        }
                        // Passes on a last, incomplete batch. With batches of 1 or 100 the 10,000
                        // updates divide evenly and the list is empty here.
                        ours.model.setModifiedDataSource(keys);
                    });
    }
}

void BM_Update_Plain(benchmark::State &state)
{
    std::vector<OrderRow> rows = modeltest::makeOrderRows(Rows);
    Plain plain;
    plain.load(rows);
    const std::vector<int> which = updateRows();
    for (auto _ : state) {
        timeUpdates(state, plain.view, "update plain", "update plain before repaint", [&] {
            for (int n = 0; n < Updates; ++n) {
                OrderRow &r = rows[which[n]];
                applyChange(r, n);
                // The key is looked up to find the source row, then all six data cells are
                // written, though a change touches at most three.
                plain.writeRow(plain.rowOfKey.value(r.key), r);
            }
        });
    }
}

BENCHMARK(BM_Load_Ours)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Plain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// The argument is the batch size. Row changes carry over between the seven rounds, so volumes and
// prices keep rising.
BENCHMARK(BM_Update_Ours)->Arg(1)->Arg(100)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update_Plain)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, since that is when the platform plugin is
    // chosen. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto ratio = [](const char *a, const char *b) {
        // A pair is skipped when either label has no time, for instance when a command-line filter
        // left that benchmark out. Checking with count first keeps operator[] from adding empty
        // entries. A plain time of 0.4 s against 0.05 s prints 8.0x.
        if (seconds.count(a) && seconds.count(b) && seconds[b] > 0)
            std::printf("%-38s / %-38s = %.1fx\n", a, b, seconds[a] / seconds[b]);
    };
    ratio("load plain", "load ours");
    ratio("update plain", "update ours, 1 key per call");
    ratio("update plain", "update ours, 100 keys per tick");
    ratio("update plain before repaint", "update ours before repaint, 1 key");
    ratio("update plain before repaint", "update ours before repaint, 100 keys");
    return 0;
}
