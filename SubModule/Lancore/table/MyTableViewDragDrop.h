#pragma once
#include "table/MyTableView.h"

#include <QStringList>

class QLabel;
class QStandardItemModel;
class QItemSelectionModel;

namespace LOZ_SC_Space {

// Small editable lists ordered by hand: rows are dragged by a handle in the
// last column, whose right half is a delete button; column 1 numbers the rows.
class LANCORE_EXPORT MyTableViewDragDrop : public MyTableView
{
    Q_OBJECT
public:
    explicit MyTableViewDragDrop(QWidget *parent = nullptr);

    void SetModel(QStandardItemModel *model);
    void SetSelectionModel(QItemSelectionModel *selectionModel);
    void SetRowHeight(int height) { dragRowHeight = height; }
    void ResetNumber();
    void addRow();
    void delRow();
    void clearRow();

    // Gap index a drag would drop into, as last computed while dragging.
    int dropGap() const { return toRow; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

signals:
    void signalDeleteBtnClicked(int row);
    void signalRowMoved(int from, int to);

private:
    QRect GetLeftControlRegion(const QModelIndex &index, int size) const;
    QRect GetRightControlRegion(const QModelIndex &index, int size) const;
    int SumOffset() const;
    void MoveRow(int from, int to);
    void DoDrag();

    QStandardItemModel *itemModel = nullptr;
    QItemSelectionModel *itemSelectionModel = nullptr;
    QLabel *dropIndicator = nullptr;
    int dragRowHeight = 25;
    bool isDragArmed = false;
    int fromRow = 0;
    int toRow = 0;
    QStringList dragTexts;
    QPoint pressPos;
    QPoint hotSpot;
};

} // namespace LOZ_SC_Space
