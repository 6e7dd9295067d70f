#include "table/MyTableView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace LOZ_SC_Space {

MyTableView::MyTableView(QWidget *parent) : QTableView(parent) {}

void MyTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit signalKeyPressedEnter();
    // Every key stops here: no navigation, nothing reaches the parent.
    event->accept();
}

void MyTableView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->pos());
    emit signalMousePress(idx.isValid() ? idx.row() : -1, idx.isValid() ? idx.column() : -1);
    QTableView::mousePressEvent(event);
}

void MyTableView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->pos());
    const bool editable = idx.isValid() && (idx.flags() & Qt::ItemIsEditable);
    viewport()->setCursor(editable ? Qt::IBeamCursor : Qt::ArrowCursor);
    emit signalMouseMove(idx.isValid() ? idx.row() : -1);
}

// True when a cell span may show changed data in the viewport: anchored on a
// visible changed cell, or reaching into view from a changed cell above or to
// the left (it then crosses the first visible row or column).
bool MyTableView::spansTouch(int top, int bottom, int left, int right, int firstRow, int lastRow) const
{
    const int from = qMax(top, firstRow);
    const int to = qMin(bottom, lastRow);
    const int width = viewport()->width();
    const int columns = horizontalHeader()->count();
    const auto spanned = [this](int row, int col) { return rowSpan(row, col) > 1 || columnSpan(row, col) > 1; };
    const auto rowsSpanned = [&](int col) {
        for (int r = from; r <= to; ++r)
            if (!isRowHidden(r) && spanned(r, col))
                return true;
        return false;
    };
    int firstCol = -1;
    int firstX = 0;
    bool cutLeft = false;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        const int x = columnViewportPosition(c);
        const bool changed = c >= left && c <= right;
        if (x + columnWidth(c) <= 0) {
            cutLeft = cutLeft || changed;
            continue;
        }
        if (x >= width)
            continue;
        if (firstCol < 0 || x < firstX) {
            firstCol = c;
            firstX = x;
        }
        if ((top < firstRow && spanned(firstRow, c)) || (changed && rowsSpanned(c)))
            return true;
    }
    return cutLeft && firstCol >= 0 && rowsSpanned(firstCol);
}

// Qt repaints the whole viewport for any notice wider than one cell; a tick of
// changes to rows that are mostly off-screen then costs a full repaint. Only
// the part of the viewport the changed range covers is scheduled here.
void MyTableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    const auto base = [&] { QTableView::dataChanged(topLeft, bottomRight, roles); };
    if (topLeft == bottomRight || !isVisible() || isRightToLeft() || !topLeft.isValid() || !bottomRight.isValid()
        || topLeft.model() != model() || bottomRight.model() != model() || topLeft.parent() != rootIndex()
        || bottomRight.parent() != rootIndex())
        return base();
#ifndef QT_NO_ACCESSIBILITY
    if (QAccessible::isActive())
        return base();
#endif
    // Open editors and index widgets are children of the viewport; the base
    // refreshes their data.
    for (const QObject *child : viewport()->children())
        if (child->isWidgetType())
            return base();
    QHeaderView *rows = verticalHeader();
    QHeaderView *cols = horizontalHeader();
    const int top = topLeft.row();
    const int bottom = bottomRight.row();
    const int left = topLeft.column();
    const int right = bottomRight.column();
    // Rows in view order are contiguous only while no row was moved.
    if (top > bottom || left > right || rows->sectionsMoved() || bottom >= rows->count() || right >= cols->count())
        return base();
    const int firstRow = rowAt(0);
    int lastRow = rowAt(viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = rows->count() - 1;
    if (firstRow < 0)
        return base();
    // Spans reach down and right only: rows below the view show nowhere.
    if (top > lastRow)
        return;
    // Many hidden rows between the visible ones make the span checks long;
    // rare enough to leave to the base.
    if (lastRow - firstRow > 4096 || spansTouch(top, bottom, left, right, firstRow, lastRow))
        return base();

    // Moved columns may lie apart: take the span from the leftmost to the
    // rightmost. Hidden ones are zero wide.
    int x0 = columnViewportPosition(left);
    int x1 = x0 + columnWidth(left);
    for (int c = left + 1; c <= right; ++c) {
        const int x = columnViewportPosition(c);
        x0 = qMin(x0, x);
        x1 = qMax(x1, x + columnWidth(c));
    }
    const int y0 = rowViewportPosition(top);
    const int y1 = rowViewportPosition(bottom) + rowHeight(bottom);
    const QRect area = QRect(x0, y0, x1 - x0, y1 - y0) & viewport()->rect();
    if (!area.isEmpty())
        viewport()->update(area);
}

} // namespace LOZ_SC_Space
