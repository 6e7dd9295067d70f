#pragma once
#include "common/LancoreExport.h"

#include <QTableView>

namespace LOZ_SC_Space {

// Table view of every panel: presses and moves reported as rows, Return and
// Enter turned into one signal, no keyboard navigation.
class LANCORE_EXPORT MyTableView : public QTableView
{
    Q_OBJECT
public:
    explicit MyTableView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    bool spansTouch(int top, int bottom, int left, int right, int firstRow, int lastRow) const;

signals:
    void signalMouseMove(int row);
    void signalMousePress(int row, int col);
    void signalKeyPressedEnter();
};

} // namespace LOZ_SC_Space
