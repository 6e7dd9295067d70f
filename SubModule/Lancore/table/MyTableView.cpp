#include "table/MyTableView.h"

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

} // namespace LOZ_SC_Space
