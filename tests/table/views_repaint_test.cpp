// Change notices repaint the visible cells they cover and leave the rest of
// the viewport alone.
#include "PaintRecorder.h"
#include "TestSupport.h"
#include "table/MyTableView.h"
#include "table/MyTableViewDragDrop.h"
#include "table/ShownCells.h"

#include <QSignalSpy>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

// Far more than fit: at 25 pixels a row, a view 400 high shows at most about 16, so row 200 starts
// out of view and there is room to scroll.
constexpr int Rows = 300;
// At 80 pixels each the columns take 480 of the view's 600, so all are in view until a case widens
// them.
constexpr int Cols = 6;

// Integer grid; `touch` bumps a block of cells and reports it in one notice.
class GridModel : public QAbstractTableModel
{
public:
    GridModel() : values(Rows * Cols)
    {
        // Cell (3, 1) starts as 31. Column 0 rises with the row, so sorting it in descending order
        // puts source row 299 on top.
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                values[r * Cols + c] = r * 10 + c;
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Cols; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The edit role is answered too, because an editor takes its value from it; Qt's default
        // editor factory opens a spin box for an int.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return values[index.row() * Cols + index.column()];
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // Both corners are inclusive, as in dataChanged. The notice goes out after all values are
    // written, so a slot reading any cell of the block sees the new ones.
    void touch(int top, int left, int bottom, int right)
    {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                values[r * Cols + c] += 1000;
        emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
    }
    // Stored row by row: cell (3, 1) is element 3 * 6 + 1 = 19.
    std::vector<int> values;
};

using lantest::PaintRecorder;

enum class ViewKind { Plain, DragDrop };

// One shown view over a fresh grid, with a recorder on its viewport. Members are destroyed in
// reverse order, so the view goes before the proxy and the model it reads.
struct Stage {
    GridModel model;
    QSortFilterProxyModel proxy;
    std::unique_ptr<MyTableView> view;
    PaintRecorder recorder;

    Stage(ViewKind kind, bool sorted)
    {
        view.reset(kind == ViewKind::DragDrop ? new MyTableViewDragDrop : new MyTableView);
        if (sorted) {
            proxy.setSourceModel(&model);
            view->setModel(&proxy);
            view->setSortingEnabled(true);
            view->sortByColumn(0, Qt::DescendingOrder);
        } else {
            view->setModel(&model);
        }
        // Fixed section sizes make it predictable which cells each case finds in view.
        view->verticalHeader()->setDefaultSectionSize(25);
        view->horizontalHeader()->setDefaultSectionSize(80);
        view->resize(600, 400);
        view->show();
        settle();
    }

    // Lets pending layouts and repaints run, then starts a fresh record.
    void settle()
    {
        // Several rounds, since handling one event can post another, such as a layout that asks
        // for a repaint.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        view->viewport()->removeEventFilter(&recorder);
        // Qt calls the filter installed last first, so putting the recorder back each time lets it
        // see a paint before filters added in the meantime.
        view->viewport()->installEventFilter(&recorder);
        recorder.reset();
    }

    // Cases name source cells, but visualRect needs an index of the view's own model. Under the
    // descending sort, source row 299 maps to view row 0.
    QModelIndex viewIndex(int sourceRow, int col) const
    {
        const QModelIndex s = model.index(sourceRow, col);
        return view->model() == &proxy ? proxy.mapFromSource(s) : s;
    }

    // Widens the columns past the viewport and scrolls `count` of them out
    // to the left.
    void scrollColumnsOut(int count)
    {
        view->horizontalHeader()->setDefaultSectionSize(200);
        // The wider columns, 6 * 200 = 1200 pixels, must be laid out first: a scroll bar clamps a
        // value beyond its current range. The value counts columns, so the view must scroll
        // horizontally by item, not by pixel.
        settle();
        view->horizontalScrollBar()->setValue(count);
        settle();
    }

    void scrollToRow(int row)
    {
        // This is a row of the view's model, not a source row; the cases that scroll are unsorted,
        // so the two agree.
        view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        settle();
    }
};

struct Case {
    const char *name;
    bool sorted;
    // May be empty when the view needs no preparation; calling an empty std::function throws, so
    // the test checks it first.
    std::function<void(Stage &)> arrange;
    int top, left, bottom, right; // source cells changed
    bool quiet;                    // nothing of the changed range is in view
    bool fullAllowed;              // the layout is one the view leaves to Qt
};

const std::vector<Case> &cases()
{
    // The sorted cases change columns 1 to 3 and leave sort column 0 alone, so no row moves.
    // Source rows 297 to 299 stay at view rows 2 to 0, while source rows 0 to 2 sit at 299 to 297,
    // out of view.
    static const std::vector<Case> list = {
        {"visible row, all columns", false, {}, 3, 0, 3, Cols - 1, false, false},
        {"visible block", false, {}, 2, 1, 6, 3, false, false},
        {"row below the view", false, {}, 200, 0, 200, Cols - 1, true, false},
        {"range from the view to far below", false, {}, 5, 1, 250, 2, false, false},
        {"rows above after scrolling", false, [](Stage &s) { s.scrollToRow(150); }, 10, 0, 20, Cols - 1, true, false},
        {"range straddling the top edge", false, [](Stage &s) { s.scrollToRow(150); }, 140, 2, 152, 4, false, false},
        {"only hidden columns", false, [](Stage &s) { s.view->setColumnHidden(2, true); }, 3, 2, 5, 2, true, false},
        {"hidden column inside the range", false, [](Stage &s) { s.view->setColumnHidden(2, true); }, 3, 1, 3, 3,
         false, false},
        {"hidden rows inside the range", false,
         [](Stage &s) {
             // Hides rows 4 to 7 inside the changed range 2 to 9; the test then asks for repaints
             // of rows 2, 3, 8 and 9 only.
             for (int r = 4; r < 8; ++r)
                 s.view->setRowHidden(r, true);
         },
         2, 0, 9, 1, false, false},
        {"moved column", false, [](Stage &s) { s.view->horizontalHeader()->moveSection(0, Cols - 1); }, 4, 0, 4, 1,
         false, false},
        {"columns swapped apart", false, [](Stage &s) { s.view->horizontalHeader()->swapSections(1, 4); }, 6, 1, 7, 2,
         false, false},
        {"moved row", false, [](Stage &s) { s.view->verticalHeader()->moveSection(200, 1); }, 199, 0, 201, 2, false,
         true},
        {"span anchored on a changed cell", false, [](Stage &s) { s.view->setSpan(2, 0, 3, 3); }, 2, 0, 2, 1, false,
         true},
        {"span reaching into view from above", false,
         [](Stage &s) {
             // The span covers rows 95 to 104. With row 100 on top its anchor is out of view but
             // its lower part is not, so a change of cell (95, 0) must still repaint what shows.
             s.view->setSpan(95, 0, 10, 2);
             s.scrollToRow(100);
         },
         95, 0, 95, 1, false, true},
        {"span reaching into view from the left", false,
         [](Stage &s) {
             // Merges columns 0 to 2 of row 3. With column 0 scrolled out, the changed anchor
             // shows only through its part in columns 1 and 2.
             s.view->setSpan(3, 0, 1, 3);
             s.scrollColumnsOut(1);
         },
         3, 0, 4, 0, false, true},
        {"columns scrolled out to the left", false, [](Stage &s) { s.scrollColumnsOut(2); }, 3, 0, 3, 3, false, false},
        {"sorted: rows shown on top", true, {}, Rows - 3, 1, Rows - 1, 3, false, false},
        {"sorted: rows shown at the bottom", true, {}, 0, 1, 2, 3, true, false},
    };
    return list;
}

class RepaintTest : public ::testing::TestWithParam<ViewKind>
{
};

TEST_P(RepaintTest, ChangedCellsInViewRepaintAndNothingElseForcesAFullRepaint)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        Stage stage(GetParam(), c.sorted);
        if (c.arrange)
            c.arrange(stage);
        // Paints caused by the arranging must not count as paints of the change.
        stage.settle();
        stage.model.touch(c.top, c.left, c.bottom, c.right);
        // Repaints are queued, so nothing is recorded until events run.
        QCoreApplication::processEvents();

        const QRect port = stage.view->viewport()->rect();
        bool anyInView = false;
        for (int r = c.top; r <= c.bottom; ++r) {
            for (int col = c.left; col <= c.right; ++col) {
                // Clipped to the viewport, as no more than that can be painted. An empty result
                // means a hidden or scrolled-out cell: of rows 5 to 250, just the first few are
                // checked.
                const QRect cell = stage.view->visualRect(stage.viewIndex(r, col)) & port;
                if (cell.isEmpty())
                    continue;
                anyInView = true;
                EXPECT_TRUE(stage.recorder.painted.contains(cell))
                    << "cell " << r << "," << col << " not repainted";
            }
        }
        // Without this, a layout that moved every changed cell out of view would skip the whole
        // loop and pass with nothing checked.
        EXPECT_EQ(anyInView, !c.quiet) << "the case does not set up what it means to";
        if (c.quiet) {
            EXPECT_EQ(stage.recorder.paints, 0);
        }
        if (!c.fullAllowed) {
            // The difference is empty exactly when the paints covered the whole viewport. Cases
            // with a moved row or a span are exempt.
            EXPECT_NE(QRegion(port).subtracted(stage.recorder.painted), QRegion()) << "whole viewport repainted";
        }
    }
}

TEST_P(RepaintTest, OpenEditorTakesTheNewValue)
{
    Stage stage(GetParam(), false);
    const QModelIndex idx = stage.model.index(3, 1);
    stage.view->openPersistentEditor(idx);
    stage.settle();
    auto *editor = qobject_cast<QSpinBox *>(stage.view->indexWidget(idx));
    ASSERT_NE(editor, nullptr);
    // The editor's cell lies inside the notice's range, not at its corner, so the view has to pass
    // the change on for the whole range. The value goes from 31 to 1031.
    stage.model.touch(3, 0, 4, Cols - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->value(), stage.model.values[3 * Cols + 1]);
}

TEST_P(RepaintTest, HiddenViewPaintsNothingAndStillShowsTheChangeLater)
{
    Stage stage(GetParam(), false);
    stage.view->hide();
    // Wipes the paints of the first showing, so the zero below speaks of the hidden time alone.
    stage.settle();
    stage.model.touch(1, 0, 2, Cols - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(stage.recorder.paints, 0);
    stage.view->show();
    // Showing takes an unknown number of event rounds, hence the wait. Calling settle here would
    // erase the very paint being waited for.
    ASSERT_TRUE(lantest::waitFor([&] { return stage.recorder.paints > 0; }));
    const QRect cell = stage.view->visualRect(stage.model.index(1, 0));
    EXPECT_TRUE(stage.recorder.painted.contains(cell));
}

INSTANTIATE_TEST_SUITE_P(Views, RepaintTest, ::testing::Values(ViewKind::Plain, ViewKind::DragDrop),
                         [](const ::testing::TestParamInfo<ViewKind> &info) {
                             // Becomes part of the test name, so gtest needs it unique and free of
                             // spaces or punctuation.
                             return info.param == ViewKind::Plain ? "MyTableView" : "MyTableViewDragDrop";
                         });

// Values that change without a notice, as a store's rows recomputed in
// place; a tint (the user role) colours a cell without changing its text.
class QuietModel : public QAbstractTableModel
{
public:
    QuietModel() : texts(Rows * Cols), tints(Rows * Cols, 1.0)
    {
        for (int i = 0; i < Rows * Cols; ++i)
            texts[i] = QString::number(i);
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Cols; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int i = index.row() * Cols + index.column();
        if (role == Qt::DisplayRole)
            return texts[i];
        if (role == Qt::UserRole)
            return tints[i];
        return {};
    }
    // Sends the pair of signals a sort would send, though no row moves. A listener cannot tell the
    // difference and must drop what it remembered by row.
    void relayOut()
    {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
    // Changes no value; without a role list the notice stands for all roles.
    void notice(int row) { emit dataChanged(index(row, 0), index(row, Cols - 1)); }
    std::vector<QString> texts;
    // One case adds 1e-13 to a tint of 1.0. qFuzzyCompare would call the two equal, so the refresh
    // has to compare more strictly than that.
    std::vector<double> tints;
};

TEST(ShownCells, ARefreshRepaintsTheCellsThatShowSomethingElseAndNothingElse)
{
    QuietModel model;
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(25);
    view.horizontalHeader()->setDefaultSectionSize(80);
    view.resize(600, 400);
    view.show();
    // Lists the roles that decide how a cell looks. Without the user role a change of tint alone
    // would go unnoticed.
    ShownCells shown(&model, [](int) { return QVector<int>{Qt::DisplayRole, Qt::UserRole}; });
    PaintRecorder recorder;
    view.viewport()->installEventFilter(&recorder);
    // Waiting paints are run off and the record wiped before the refresh, so whatever is recorded
    // afterwards comes from the refresh itself, not from a notice sent just before it.
    const auto refresh = [&] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        recorder.reset();
        shown.refresh();
        QCoreApplication::processEvents();
    };
    const auto cellRect = [&](int row, int column) { return view.visualRect(model.index(row, column)); };
    const auto at = [](int row, int column) { return row * Cols + column; };
    refresh();   // the first refresh tells of every cell

    // The rectangles are computed once, as the table is built; they hold because nothing scrolls
    // or resizes the view later.
    const struct {
        const char *what;
        std::function<void()> change;
        QRect repainted;   // at least this
        QRect untouched;   // and not this (cells next to a repainted one share its edge)
    } cases[] = {
        {"nothing changed", [] {}, QRect(), cellRect(0, 0)},
        {"one text", [&] { model.texts[at(2, 3)] = QStringLiteral("changed"); }, cellRect(2, 3), cellRect(2, 5)},
        {"two cells of a row", [&] { model.texts[at(4, 1)] = model.texts[at(4, 4)] = QStringLiteral("x"); },
         cellRect(4, 1) | cellRect(4, 4), cellRect(6, 2)},
        {"a colour by a hair", [&] { model.tints[at(6, 0)] += 1e-13; }, cellRect(6, 0), cellRect(6, 2)},
        {"a text set to what it shows", [&] { model.texts[at(7, 2)] = QString::number(at(7, 2)); }, QRect(),
         cellRect(7, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        refresh();
        // A null rectangle stands for no paint at all, not just none in one place.
        if (c.repainted.isNull())
            EXPECT_EQ(recorder.paints, 0);
        else
            EXPECT_TRUE(recorder.painted.contains(c.repainted));
        EXPECT_FALSE(recorder.painted.intersects(c.untouched));
    }

    // After the model moved its rows, or another notice repainted a row at
    // values the helper never saw, a refresh tells of every cell again.
    const std::pair<const char *, std::function<void()>> forgetting[] = {
        {"rows moved", [&] { model.relayOut(); }},
        {"another notice", [&] { model.notice(9); }},
    };
    for (const auto &f : forgetting) {
        SCOPED_TRACE(f.first);
        f.second();
        refresh();
        // Both cells lie outside row 9, the one the other notice named, so painting them shows
        // that the refresh went beyond that row.
        EXPECT_TRUE(recorder.painted.contains(cellRect(0, 0)) && recorder.painted.contains(cellRect(12, Cols - 1)));
    }
}

// Given the rows in view it reads those alone; a row scrolled into view is
// told of whole at the next refresh, then follows its changes.
TEST(ShownCells, ReadsOnlyTheRowsInViewAndTakesUpThoseScrolledIn)
{
    QuietModel model;
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(25);
    view.resize(600, 200);
    view.show();
    QCoreApplication::processEvents();
    ShownCells shown(&model, [](int) { return QVector<int>{Qt::DisplayRole}; });
    // Gives the first and last row in view. It has to be asked anew at a refresh, as the test
    // scrolls between them; rowAt would return -1 below the last row, but 300 rows fill this view.
    shown.setRowsShown([&] {
        return std::make_pair(view.rowAt(0), view.rowAt(view.viewport()->height() - 1));
    });
    QSignalSpy told(&model, &QAbstractItemModel::dataChanged);
    const auto at = [](int row, int column) { return row * Cols + column; };
    const int last = Rows - 1;
    ASSERT_LT(view.rowAt(view.viewport()->height() - 1), last) << "the last row is out of view";
    shown.refresh();
    // The first refresh tells of the rows in view, which is not what is being counted.
    told.clear();

    model.texts[at(last, 0)] = QStringLiteral("moved off screen");
    shown.refresh();
    EXPECT_EQ(told.count(), 0) << "a row out of view is not read";

    view.scrollToBottom();
    QCoreApplication::processEvents();
    shown.refresh();
    ASSERT_GE(told.count(), 1);
    // Argument 1 of dataChanged is the bottom-right index, so the last notice must reach the final
    // row.
    const QModelIndex to = told.last().at(1).toModelIndex();
    EXPECT_EQ(to.row(), last) << "the rows scrolled in are told of";
    told.clear();
    model.texts[at(last, 1)] = QStringLiteral("moved in view");
    shown.refresh();
    ASSERT_EQ(told.count(), 1);
    // Once the row has been taken up whole, a single changed text gives one notice that starts at
    // that very cell, not at the start of the row.
    EXPECT_EQ(told.at(0).at(0).toModelIndex(), model.index(last, 1));
}

} // namespace
