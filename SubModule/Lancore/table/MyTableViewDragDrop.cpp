/*
 * Lets the user reorder the rows of an item model by dragging, and ask for a deletion, through two
 * square zones in the last column. A press in the left zone records the row and arms the drag;
 * moving far enough starts it. While it runs, dragMoveEvent() keeps the target gap in toRow and
 * places the indicator line, and dropEvent() passes both rows to MoveRow(), which moves the items
 * and renumbers them. Positions are worked out from dragRowHeight, so rows need to have that
 * height.
 */
#include "table/MyTableViewDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

namespace LOZ_SC_Space {

namespace {
// Side of both zones in pixels. Press and hover tests share it, so the cursor shape changes
// exactly where a press takes effect.
constexpr int kControlSize = 20;
}

MyTableViewDragDrop::MyTableViewDragDrop(QWidget *parent) : MyTableView(parent)
{
    setAcceptDrops(true);
    dropIndicator = new QLabel(this);
    dropIndicator->setStyleSheet(QStringLiteral("border: 1px solid #E97C24"));
    dropIndicator->setGeometry(0, 1, width(), 2);
    dropIndicator->hide();
}

// Call this before SetSelectionModel(): setting a model gives the view a new selection model,
// which would replace one set earlier.
void MyTableViewDragDrop::SetModel(QStandardItemModel *model)
{
    itemModel = model;
    setModel(model);
}

void MyTableViewDragDrop::SetSelectionModel(QItemSelectionModel *selectionModel)
{
    itemSelectionModel = selectionModel;
    setSelectionModel(selectionModel);
}

// Writes 1, 2, 3 and so on into column 1. Cells without an item are skipped, so a row fresh from
// addRow() gets no number until an item is put there.
void MyTableViewDragDrop::ResetNumber()
{
    if (!itemModel)
        return;
    for (int i = 0; i < itemModel->rowCount(); ++i) {
        QStandardItem *item = itemModel->item(i, 1);
        if (!item)
            continue;
        item->setText(QString::number(i + 1));
        item->setTextAlignment(Qt::AlignCenter);
    }
}

void MyTableViewDragDrop::addRow()
{
    if (!itemSelectionModel || !itemModel)
        return;
    const QModelIndex cur = itemSelectionModel->currentIndex();
    // Goes below the current row, or to the top when there is none. The numbers in column 1 are
    // not updated here.
    itemModel->insertRow(cur.isValid() ? cur.row() + 1 : 0);
}

void MyTableViewDragDrop::delRow()
{
    if (!itemSelectionModel || !itemModel)
        return;
    const QModelIndex cur = itemSelectionModel->currentIndex();
    if (cur.isValid())
        itemModel->removeRow(cur.row());
}

void MyTableViewDragDrop::clearRow()
{
    if (itemModel)
        itemModel->removeRows(0, itemModel->rowCount());
}

// Splits the width left beside two squares of side c into quarters. For a column 100 wide and c =
// 20 a quarter is 15, so this square starts at 15 and the right one at 65, with 15 free at each
// edge and 30 between.
QRect MyTableViewDragDrop::GetLeftControlRegion(const QModelIndex &index, int c) const
{
    if (!index.isValid())
        return QRect();
    const int w = columnWidth(index.column());
    return QRect(columnViewportPosition(index.column()) + (w - 2 * c) / 4,
                 rowViewportPosition(index.row()) + (rowHeight(index.row()) - c) / 2, c, c);
}

QRect MyTableViewDragDrop::GetRightControlRegion(const QModelIndex &index, int c) const
{
    // Same row band as the handle, a quarter of the free width after it.
    const QRect left = GetLeftControlRegion(index, c);
    if (left.isNull())
        return left;
    const int w = columnWidth(index.column());
    return left.translated(((w - 2 * c) / 4) * 2 + c, 0);
}

// Tells how many pixels of the top row are scrolled out of view, by looking for the y where the
// next row begins. With a row height of 30 and the next row starting at 18, 12 are hidden; if no
// other row begins within one row height, the result is 0.
int MyTableViewDragDrop::SumOffset() const
{
    const int top = rowAt(5);
    for (int y = 0; y < dragRowHeight; ++y) {
        if (rowAt(y) != top)
            return dragRowHeight - y;
    }
    return 0;
}

void MyTableViewDragDrop::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Goes straight to QTableView, as does the left button below, so signalMousePress is not
        // sent from this class.
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex idx = indexAt(event->pos());
    const QModelIndex top = indexAt(QPoint(5, 5));
    const int off = SumOffset();
    dragTexts.clear();
    isDragArmed = false;
    if (idx.isValid() && model() && idx.column() == model()->columnCount() - 1) {
        if (GetLeftControlRegion(idx, kControlSize).contains(event->pos())) {
            isDragArmed = true;
            pressPos = event->pos();
            // These texts are only for the picture under the cursor; column 0 is left out. The row
            // itself is moved by its items.
            for (int c = 1; c < model()->columnCount(); ++c) {
                QStandardItem *item = itemModel ? itemModel->item(idx.row(), c) : nullptr;
                if (item)
                    dragTexts << item->text();
            }
            // Turns the viewport y into a y within the pressed row, so the picture hangs from the
            // cursor where the row was gripped. With height 30, 12 hidden, y = 50 and the row 2
            // below the top one: 50 + 12 - 60 = 2.
            hotSpot = QPoint(event->pos().x(), event->pos().y() + off - (idx.row() - top.row()) * dragRowHeight);
            fromRow = idx.row();
        } else if (GetRightControlRegion(idx, kControlSize).contains(event->pos())) {
            emit signalDeleteBtnClicked(idx.row());
        }
    }
    QTableView::mousePressEvent(event);
}

void MyTableViewDragDrop::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
}

void MyTableViewDragDrop::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->pos());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (idx.isValid()) {
        if (idx.flags() & Qt::ItemIsEditable)
            shape = Qt::IBeamCursor;
        else if (model() && idx.column() == model()->columnCount() - 1) {
            if (GetLeftControlRegion(idx, kControlSize).contains(event->pos()))
                shape = Qt::OpenHandCursor;
            else if (GetRightControlRegion(idx, kControlSize).contains(event->pos()))
                shape = Qt::PointingHandCursor;
        }
    }
    viewport()->setCursor(shape);

    // The button is checked as well because a release does not disarm the drag. The distance keeps
    // a slightly shaky click from starting one.
    if (isDragArmed && (event->buttons() & Qt::LeftButton)
        && (event->pos() - pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        dropIndicator->show();
        // Returns only when the drag has ended, with the drop already handled, so the indicator
        // stays visible throughout.
        DoDrag();
        dropIndicator->hide();
        isDragArmed = false;
    }
}

void MyTableViewDragDrop::DoDrag()
{
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    // The drag handlers below ignore data without text, so the drag needs some text to be
    // accepted; the row numbers travel in fromRow and toRow.
    mime->setText(QStringLiteral("mDragText"));
    drag->setMimeData(mime);

    QPixmap pix(width(), dragRowHeight);
    pix.fill(QColor(240, 240, 240, 100));
    QPainter painter(&pix);
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawText(QRect(40, 0, width(), dragRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     dragTexts.join(QStringLiteral("      ")));
    painter.drawRect(0, 0, width() - 2, dragRowHeight - 2);
    // Painting has to end before the pixmap is handed to the drag.
    painter.end();
    drag->setPixmap(pix);
    drag->setHotSpot(hotSpot);
    drag->exec(Qt::MoveAction);
}

void MyTableViewDragDrop::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData() || !event->mimeData()->hasText()) {
        event->ignore();
        MyTableView::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void MyTableViewDragDrop::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData() || !event->mimeData()->hasText()) {
        event->ignore();
        MyTableView::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
    const QModelIndex p = indexAt(event->pos());
    const QModelIndex top = indexAt(QPoint(5, 5));
    const int off = SumOffset();
    if (p.isValid()) {
        // Picks the gap nearest to the cursor: with height 30, y = 20 within row 3 is in the lower
        // half and gives gap 4, while y = 10 gives gap 3. Below the last row the gap is the row
        // count.
        const int inRow = event->pos().y() + off - (p.row() - top.row()) * dragRowHeight;
        toRow = inRow < dragRowHeight / 2 ? p.row() : p.row() + 1;
    } else {
        toRow = model() ? model()->rowCount() : 0;
    }
    // The label is a child of the view, not of the viewport, so one extra row height makes room
    // for the header above the rows.
    dropIndicator->setGeometry(1, (toRow - top.row() + 1) * dragRowHeight - off, width() - 2, 2);
}

void MyTableViewDragDrop::dropEvent(QDropEvent *event)
{
    if (!event->mimeData() || !event->mimeData()->hasText()) {
        viewport()->setCursor(Qt::ArrowCursor);
        event->ignore();
        MyTableView::dropEvent(event);
        return;
    }
    if (toRow != fromRow) {
        MoveRow(fromRow, toRow);
        dragTexts.clear();
    }
    event->acceptProposedAction();
    viewport()->setCursor(Qt::ArrowCursor);
}

// Here to is a gap counted before the row is taken out. Column 1 must hold an item in the moved
// row, otherwise nothing happens.
void MyTableViewDragDrop::MoveRow(int from, int to)
{
    if (from == to || !itemModel || !itemModel->item(from, 1))
        return;
    const QList<QStandardItem *> items = itemModel->takeRow(from);
    // Taking the row out shifts later rows up by one. Moving row 1 to gap 4 therefore inserts at
    // 3, while moving row 4 to gap 1 inserts at 1.
    const int at = from < to ? to - 1 : to;
    itemModel->insertRow(at, items);
    ResetNumber();
    // Reports the gap, not the final row: for the move from 1 to 4 receivers get 4 although the
    // row now sits at 3. The numbers in column 1 are already up to date at this point.
    emit signalRowMoved(fromRow, toRow);
    selectRow(at);
}

} // namespace LOZ_SC_Space
