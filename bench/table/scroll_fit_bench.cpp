// A wheel step on a day's order table of 3,000 and of 100,000 orders, the
// panels' stack (model, sorting proxy, view) with its columns fitted to their
// content, beside the same table without fitting. The time is the GUI
// thread's for the step: the wheel event, what it queues, and the repaint.
#include "models_support.h"
#include "table/DeskPanelSupport.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace LOZ_SC_Space;
using modeltest::OrderHeader;
using modeltest::OrderRow;

namespace {

struct Stack {
    explicit Stack(std::vector<OrderRow> &rows, bool fit)
        : model(QStringLiteral("THStockOrder"), 1), proxy(nullptr, QStringLiteral("THStockOrder"), 1)
    {
        const int keyColumn = modeltest::stackOrderTable(model, header, proxy, view, Qt::DescendingOrder);
        // Narrow columns, so that the fitter has work to do.
        for (int c = 0; c < keyColumn; ++c)
            view.setColumnWidth(c, 25);
        if (fit)
            DeskPanel::fitColumnsToContent(&view, 240, {0});
        view.resize(1000, 600);
        view.show();
        QList<std::any> list;
        QList<QString> keys;
        for (OrderRow &r : rows) {
            list << std::any(&r);
            keys << r.key;
        }
        model.setInsertedDataSource(list, keys);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    OrderHeader header;
    MyStandardTableModel model;
    MySFProxyModelTodayOrder proxy;
    MyTableView view;
};

std::map<std::string, double> meanMs;

void BM_WheelStep(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool fit = state.range(1) != 0;
    std::vector<OrderRow> rows = modeltest::makeOrderRows(n);
    Stack stack(rows, fit);
    QWidget *port = stack.view.viewport();
    QScrollBar *bar = stack.view.verticalScrollBar();
    int direction = -120; // down
    double total = 0;
    int steps = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum())
            direction = 120;
        else if (bar->value() <= bar->minimum())
            direction = -120;
        const QPoint at(200, 200);
        QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(), QPoint(0, direction), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(port, &wheel);
        QApplication::processEvents(); // what the step queued: the fitter's pass, the repaint
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        total += s;
        ++steps;
    }
    state.counters["rows"] = n;
    const std::string what = std::to_string(n) + (fit ? " orders, fitted" : " orders, not fitted");
    meanMs[what] = total * 1e3 / qMax(steps, 1);
}

BENCHMARK(BM_WheelStep)
    ->ArgNames({"orders", "fit"})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int n : {3000, 100000}) {
        const std::string base = std::to_string(n) + " orders";
        if (meanMs.count(base + ", fitted") && meanMs.count(base + ", not fitted"))
            std::printf("wheel step, %-14s fitted %.3f ms, not fitted %.3f ms\n", base.c_str(),
                        meanMs[base + ", fitted"], meanMs[base + ", not fitted"]);
    }
    return 0;
}
