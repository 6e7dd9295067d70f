#pragma once
#include "common/LancoreExport.h"

#include <QHeaderView>

namespace LOZ_SC_Space {

// Horizontal header of tables with a leading row check-box column. The check
// state itself lives in the model (header data of section 0, CheckStateRole).
class LANCORE_EXPORT MyHeaderViewWithCheckbox : public QHeaderView
{
    Q_OBJECT
public:
    MyHeaderViewWithCheckbox(Qt::Orientation orientation, QWidget *parent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

signals:
    void signalHeaderMouseReleaseCheckStateChanged(bool isChecked);
};

} // namespace LOZ_SC_Space
