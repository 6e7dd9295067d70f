/*
 * Real widgets are driven with synthesized key, mouse and drag events, and the checks read the
 * signals, cursor shape, model contents and selection that result. The plain view is tested first;
 * the drag and drop tests then share a fixture that builds and shows a numbered list, finds the
 * two squares of the control column and plays a whole drag. A drag has a fixed order: a press and
 * release on the handle names the source row, then enter, move and drop events name the target.
 * Checks that depend on geometry wait until the window is exposed.
 */
#include "table/MyTableView.h"
#include "table/MyTableViewDragDrop.h"

#include <gtest/gtest.h>

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace LOZ_SC_Space;

TEST(TableView, ReturnAndEnterSignalOnceAndNoKeyNavigates)
{
    // Row 2, column 1 has a neighbour on each side in a 5 by 3 model, so a key that still
    // navigated would have somewhere to go and would show up as a changed index.
    QStandardItemModel model(5, 3);
    MyTableView view;
    view.setModel(&model);
    view.show();
    view.setCurrentIndex(model.index(2, 1));
    QSignalSpy enter(&view, &MyTableView::signalKeyPressedEnter);

    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 2);
    const Qt::Key others[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                              Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_A};
    for (Qt::Key k : others) {
        QTest::keyClick(&view, k);
        EXPECT_EQ(view.currentIndex(), model.index(2, 1)) << k;
    }
    EXPECT_EQ(enter.count(), 2);
}

TEST(TableView, PressAndMoveReportRowsAndCursor)
{
    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("editable")));
    auto *ro = new QStandardItem(QStringLiteral("read-only"));
    ro->setEditable(false);
    model.setItem(1, 0, ro);
    MyTableView view;
    view.setModel(&model);
    view.resize(300, 300);
    view.setMouseTracking(true); // moves without a button arrive only with tracking on
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy press(&view, &MyTableView::signalMousePress);
    QSignalSpy move(&view, &MyTableView::signalMouseMove);

    const QRect cell1 = view.visualRect(model.index(1, 1));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell1.center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 280)); // below the rows
    // An assertion that stops the test, because at(0) and at(1) below would read past the end of a
    // shorter list.
    ASSERT_EQ(press.count(), 2);
    EXPECT_EQ(press.at(0), (QList<QVariant>{1, 1}));
    EXPECT_EQ(press.at(1), (QList<QVariant>{-1, -1}));

    // The editable row comes first, so the later arrow shape proves the cursor is changed back and
    // was not simply never set. sendEvent delivers synchronously, so the shape can be read at
    // once, and it is read from the viewport.
    QMouseEvent over0(QEvent::MouseMove, view.visualRect(model.index(0, 0)).center(), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &over0);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::IBeamCursor);
    QMouseEvent over1(QEvent::MouseMove, view.visualRect(model.index(1, 0)).center(), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &over1);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(move.count(), 2);
    EXPECT_EQ(move.at(0).at(0).toInt(), 0);
    EXPECT_EQ(move.at(1).at(0).toInt(), 1);
}

namespace {

// A basket-like list: check box, number, name, control column.
struct DragList
{
    // Declared before the view so that the view is destroyed first, while its model still exists.
    QStandardItemModel model{0, 4};
    MyTableViewDragDrop view;
    QMimeData mime;

    explicit DragList(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items{new QStandardItem, new QStandardItem,
                                         new QStandardItem(QStringLiteral("S%1").arg(r)), new QStandardItem};
            model.appendRow(items);
        }
        view.SetModel(&model);
        // Taken after SetModel, because a Qt view gets a new selection model when its model is
        // set, and an earlier one would belong to the wrong model.
        view.SetSelectionModel(view.selectionModel());
        view.SetRowHeight(25);
        view.verticalHeader()->setDefaultSectionSize(25);
        view.verticalHeader()->hide();
        view.setColumnWidth(3, 80);
        view.resize(500, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.ResetNumber();
        mime.setText(QStringLiteral("mDragText"));
    }
    // item() returns null for a cell without an item, so this and numbers() may be called only
    // while each row is filled. After addRow() the tests look at single items instead.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.item(r, 2)->text();
        return out;
    }
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.item(r, 1)->text();
        return out;
    }
    // Centre of the drag handle (left square) or delete button (right square) of a row.
    QPoint control(int row, bool left) const
    {
        // With a cell 80 wide and 25 high, the margin unit is (80 - 40) / 4 = 10. The left square
        // starts at 10 and the right one at 30 + 20 = 50, giving centres 20 and 60 from the cell's
        // left edge and 12 from its top. These sums must match where the view expects its squares.
        const QRect cell = view.visualRect(model.index(row, 3));
        const int c = 20, w = cell.width();
        const int x = left ? cell.x() + (w - 2 * c) / 4 : cell.x() + ((w - 2 * c) / 4) * 3 + c;
        return QPoint(x + c / 2, cell.y() + (cell.height() - c) / 2 + c / 2);
    }
    // Arms a drag on `from`, moves over `over` and drops there.
    void dragDrop(int from, QPoint over)
    {
        // The mime data holds a fixed text and no row, so the source row can come only from this
        // press and has to be remembered past the release.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, control(from, true));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, control(from, true));
        // Qt routes moves and drops to the target of the preceding enter.
        QDragEnterEvent enter(over, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(over, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent drop(over, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
    }
    // With rows about 25 pixels high, 6 pixels from the centre stays inside the row yet clearly on
    // one side of its middle.
    QPoint upperHalf(int row) const { return view.visualRect(model.index(row, 2)).center() - QPoint(0, 6); }
    QPoint lowerHalf(int row) const { return view.visualRect(model.index(row, 2)).center() + QPoint(0, 6); }
};

} // namespace

TEST(TableViewDragDrop, DroppingRowsIntoGaps)
{
    struct Case
    {
        const char *what;
        int from;
        int overRow; // -1: below the last row
        bool lower;
        // Gap g lies above row g, and gap 3 is the end of a three-row list. The upper half of row
        // 1 gives gap 1, the lower half of row 2 gives gap 3.
        int gap;
        QStringList order;
        bool moved;
    };
    // Two cases leave the order unchanged but differ in the signal: row 1 dropped into gap 1
    // reports nothing, while row 1 dropped into gap 2 still reports a move.
    const Case cases[] = {
        {"row 0 after row 2", 0, 2, true, 3, {"S1", "S2", "S0"}, true},
        {"into its own gap", 1, 1, false, 1, {"S0", "S1", "S2"}, false},
        {"gap right after itself", 1, 1, true, 2, {"S0", "S1", "S2"}, true},
        {"below the last row", 0, -1, false, 3, {"S1", "S2", "S0"}, true},
        {"row 2 to the top", 2, 0, false, 0, {"S2", "S0", "S1"}, true},
    };
    for (const Case &c : cases) {
        DragList t(3);
        QSignalSpy moved(&t.view, &MyTableViewDragDrop::signalRowMoved);
        // The rows end at y = 75, so y = 115 is well below them.
        const QPoint over = c.overRow < 0 ? QPoint(100, 3 * 25 + 40) : (c.lower ? t.lowerHalf(c.overRow) : t.upperHalf(c.overRow));
        t.dragDrop(c.from, over);
        EXPECT_EQ(t.view.dropGap(), c.gap) << c.what;
        EXPECT_EQ(t.names(), c.order) << c.what;
        // Numbers follow position, not the row: S0 starts as 1 and must read 3 once moved to the
        // end.
        EXPECT_EQ(t.numbers(), (QStringList{"1", "2", "3"})) << c.what;
        if (c.moved) {
            ASSERT_EQ(moved.count(), 1) << c.what;
            EXPECT_EQ(moved.at(0), (QList<QVariant>{c.from, c.gap})) << c.what;
            // Taking the source row out shifts later rows up by one. From 0 into gap 3 the row
            // lands at 2; from 2 into gap 0 it lands at 0. The signal carries the gap, not this
            // final row.
            const int at = c.from < c.gap ? c.gap - 1 : c.gap;
            EXPECT_TRUE(t.view.selectionModel()->isRowSelected(at, QModelIndex())) << c.what;
        } else {
            EXPECT_EQ(moved.count(), 0) << c.what;
        }
    }
}

TEST(TableViewDragDrop, DeleteButtonAndDropsWithoutText)
{
    DragList t(3);
    QSignalSpy del(&t.view, &MyTableViewDragDrop::signalDeleteBtnClicked);
    QSignalSpy moved(&t.view, &MyTableViewDragDrop::signalRowMoved);
    QTest::mouseClick(t.view.viewport(), Qt::LeftButton, Qt::NoModifier, t.control(1, false));
    ASSERT_EQ(del.count(), 1);
    EXPECT_EQ(del.at(0).at(0).toInt(), 1);
    EXPECT_EQ(t.model.rowCount(), 3); // the view does not remove it

    // A drop carrying no text is left to the standard handling: no move.
    QMimeData empty;
    QDragEnterEvent enter(t.lowerHalf(2), Qt::MoveAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.view.viewport(), &enter);
    QDropEvent drop(t.lowerHalf(2), Qt::MoveAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.view.viewport(), &drop);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(t.names(), (QStringList{"S0", "S1", "S2"}));
}

TEST(TableViewDragDrop, RowEditingThroughTheSelectionModel)
{
    DragList t(3);
    // NoUpdate moves the current index without selecting anything, so the row edits are shown to
    // follow the current index.
    t.view.selectionModel()->setCurrentIndex(t.model.index(1, 2), QItemSelectionModel::NoUpdate);
    t.view.addRow();
    EXPECT_EQ(t.model.rowCount(), 4);
    EXPECT_EQ(t.model.item(2, 2), nullptr); // the new empty row sits below the current one
    t.view.selectionModel()->setCurrentIndex(t.model.index(0, 2), QItemSelectionModel::NoUpdate);
    // Removes S0, which leaves S1, the added empty row and S2, so the renumbering below meets an
    // unfilled row in the middle.
    t.view.delRow();
    EXPECT_EQ(t.model.rowCount(), 3);
    EXPECT_EQ(t.model.item(0, 2)->text(), QStringLiteral("S1"));
    t.view.ResetNumber(); // rows without a number item are skipped
    EXPECT_EQ(t.model.item(0, 1)->text(), QStringLiteral("1"));
    t.view.clearRow();
    EXPECT_EQ(t.model.rowCount(), 0);
    // Renumbering must also cope with a model that has no rows.
    t.view.ResetNumber();

    MyTableViewDragDrop bare; // nothing set: no crash, nothing done
    bare.addRow();
    bare.delRow();
    bare.clearRow();
}
