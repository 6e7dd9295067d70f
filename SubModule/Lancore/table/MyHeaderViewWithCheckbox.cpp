/*
 * Paints a check box into section 0 of the header and toggles it on mouse release. Both halves
 * work on the model's CheckStateRole header data for that section: painting reads it, while a
 * release reads it, writes the new state, repaints and then emits the signal. The view keeps no
 * copy of the state, so the model has to store the role for the box to change.
 */
#include "table/MyHeaderViewWithCheckbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace LOZ_SC_Space {

MyHeaderViewWithCheckbox::MyHeaderViewWithCheckbox(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void MyHeaderViewWithCheckbox::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may change pen, font or brush; the restore hands the painter on to the
    // indicator as it came in.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;

    QStyleOptionButton opt;
    opt.initFrom(this);
    const QColor white(255, 255, 255, 255);
    opt.palette.setColor(QPalette::Base, white);
    opt.palette.setColor(QPalette::Button, white);
    opt.palette.setColor(QPalette::Window, white);

    QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    box.adjust(0, 0, 2, 2);
    box.moveCenter(rect.center());
    opt.rect = box;

    // Without a model, or without a value for the role, toInt() gives 0, which is Qt::Unchecked,
    // so an empty box is drawn.
    const QVariant v = model() ? model()->headerData(0, orientation(), Qt::CheckStateRole) : QVariant();
    // The model's state replaces whatever initFrom() put there.
    switch (v.toInt()) {
    case Qt::Checked:
        opt.state = QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        opt.state = QStyle::State_NoChange;
        break;
    case Qt::Unchecked:
        opt.state = QStyle::State_Off;
        break;
    default:
        break;
    }
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, nullptr);
}

void MyHeaderViewWithCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->pos());
    if (!model() || section != 0) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    const int old = model()->headerData(0, orientation(), Qt::CheckStateRole).toInt();
    int now = old;
    // Partially checked goes to checked, so from there it takes two releases to reach unchecked.
    if (old == Qt::Checked)
        now = Qt::Unchecked;
    else if (old == Qt::Unchecked || old == Qt::PartiallyChecked)
        now = Qt::Checked;
    model()->setHeaderData(0, orientation(), now, Qt::CheckStateRole);
    viewport()->update();
    emit signalHeaderMouseReleaseCheckStateChanged(now == Qt::Checked);
}

} // namespace LOZ_SC_Space
