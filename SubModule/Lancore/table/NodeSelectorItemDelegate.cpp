/*
 * Draws the server-line lists and turns a mouse release on the tick or the name into a selection.
 * The model holds all of that selection: UserRole of column 0 marks the selected line,
 * CheckStateRole of column 0 a ticked group. editorEvent() writes these roles, paint() reads them
 * back, and signalSelectedLineChanged tells listeners which service to read again. The Multi
 * delegate works on a tree of groups and lines, the Single one on top-level rows alone.
 */
#include "table/NodeSelectorItemDelegate.h"

#include "table/DelegatePalette.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <climits>

namespace LOZ_SC_Space {

namespace {

bool isReleaseOnTickOrName(QEvent *event, const QModelIndex &index)
{
    return event->type() == QEvent::MouseButtonRelease && (index.column() == 0 || index.column() == 1);
}

void setSelected(QAbstractItemModel *model, const QModelIndex &col0, int value)
{
    // The flag lives in column 0, where paint() looks for it, so callers must pass that column's
    // index; UserRole of the latency column holds the latency instead.
    model->setData(col0, value, Qt::UserRole);
}

// Clears the selected flag of every line under `group`.
void clearLines(QAbstractItemModel *model, const QModelIndex &group)
{
    for (int r = 0; r < model->rowCount(group); ++r)
        setSelected(model, model->index(r, 0, group), 0);
}

} // namespace

NodeSelectorItemDelegate::NodeSelectorItemDelegate(AddInfo_BusinessType type, QObject *parent)
    : QStyledItemDelegate(parent), businessType(type)
{
}

void NodeSelectorItemDelegate::paintTextCell(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    static DerivedPalette whiteHighlight;
    // With a white highlight a selected row keeps the same background as the others.
    applyDerived(opt.palette, whiteHighlight, [](QPalette &pal) { pal.setColor(QPalette::Highlight, Qt::white); });
    painter->fillRect(opt.rect, Qt::white);
    QRect frame = opt.rect;
    // drawRect() strokes one pixel past the right edge, outside the last cell; for a cell from x 0
    // to 99 the line moves from 100 to 97.
    if (index.model() && index.column() == index.model()->columnCount(index.parent()) - 1)
        frame.setRight(frame.right() - 3);
    painter->save();
    painter->setPen(Qt::gray);
    painter->drawRect(frame);
    painter->restore();
    QStyledItemDelegate::paint(painter, opt, index);
}

void NodeSelectorItemDelegate::paintTick(QPainter *painter, const QStyleOptionViewItem &option, bool on,
                                         bool radio) const
{
    QStyleOptionButton b;
    b.rect = option.rect.adjusted(2, 2, -2, -2);
    // Enabled is forced, so the tick is not greyed out whatever state the view passes.
    b.state = option.state | QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &b, painter, nullptr);
}

// ---------------------------------------------------------------------- Multi

NodeSelectorItemDelegateMulti::NodeSelectorItemDelegateMulti(AddInfo_BusinessType type, QObject *parent)
    : NodeSelectorItemDelegate(type, parent)
{
}

void NodeSelectorItemDelegateMulti::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (index.column() != indicatorColumn) {
        paintTextCell(painter, option, index);
        return;
    }
    // A row with a parent is a line and shows its selected flag; a top-level row is a group and
    // shows its check state.
    const bool lineRow = index.parent().isValid();
    if (lineRow)
        paintTick(painter, option, index.data(Qt::UserRole).toBool(), true);
    else
        paintTick(painter, option, index.data(Qt::CheckStateRole).toInt() == Qt::Checked, false);
}

bool NodeSelectorItemDelegateMulti::editorEvent(QEvent *event, QAbstractItemModel *model,
                                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other events take the base class's way. Releases handled here must not reach it as well, as
    // it may toggle a checkable item by itself.
    if (!isReleaseOnTickOrName(event, index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    // Flags and child lines hang on column 0, while the click may have come on the name.
    const QModelIndex r = index.sibling(index.row(), 0);
    bool changed = false;
    QModelIndex group;
    if (r.parent().isValid()) {
        group = r.parent();
        // Clearing first keeps one selected line per group. Choosing a line also ticks its group,
        // and clicking the selected line again leaves it selected.
        clearLines(model, group);
        setSelected(model, r, 1);
        model->setData(group, Qt::Checked, Qt::CheckStateRole);
        changed = true;
    } else {
        group = r;
        // A click on a group toggles it. Its lines are cleared either way, so an unticked group
        // keeps no selected line and a ticked one gets a new choice below.
        const bool ticked = r.data(Qt::CheckStateRole).toInt() != Qt::Checked;
        model->setData(r, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        clearLines(model, r);
        if (ticked) {
            // The fastest line; an unmeasured one (-1) ranks after every
            // measured one, the first wins a tie.
            QModelIndex candidate;
            // Latencies -1, 30, 12, 12 select the third line: -1 counts as INT_MAX, 30 is beaten
            // by 12, and the second 12 is not less. If none is measured, the first line stays the
            // candidate.
            int best = INT_MAX;
            for (int i = 0; i < model->rowCount(r); ++i) {
                const QModelIndex line = model->index(i, 0, r);
                int latency = model->index(i, latencyColumn, r).data(Qt::UserRole).toInt();
                if (latency < 0)
                    latency = INT_MAX;
                if (!candidate.isValid())
                    candidate = line;
                if (latency < best) {
                    best = latency;
                    candidate = line;
                }
            }
            // A group without lines is ticked with nothing selected.
            if (candidate.isValid())
                setSelected(model, candidate, 1);
            changed = true;
        }
    }

    // With multi-select off, a newly chosen group unticks the others and clears their lines.
    // Unticking a group leaves `changed` false and the others alone, so no group at all may be
    // ticked.
    if (!isMultiSelect && changed) {
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex other = model->index(i, 0);
            if (other == group || other.data(Qt::CheckStateRole).toInt() != Qt::Checked)
                continue;
            model->setData(other, Qt::Unchecked, Qt::CheckStateRole);
            clearLines(model, other);
        }
    }
    // Emitted once, after the last model write, so a directly connected slot reads the finished
    // selection. It also comes when the click changed nothing.
    emit signalSelectedLineChanged(businessType);
    return true;
}

// --------------------------------------------------------------------- Single

NodeSelectorItemDelegateSingle::NodeSelectorItemDelegateSingle(AddInfo_BusinessType type, QObject *parent)
    : NodeSelectorItemDelegate(type, parent)
{
}

void NodeSelectorItemDelegateSingle::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (index.column() != indicatorColumn) {
        paintTextCell(painter, option, index);
        return;
    }
    paintTick(painter, option, index.data(Qt::UserRole).toBool(), true);
}

bool NodeSelectorItemDelegateSingle::editorEvent(QEvent *event, QAbstractItemModel *model,
                                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!isReleaseOnTickOrName(event, index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // Clearing every row before setting the clicked one leaves exactly one selected; a second
    // click on it does not deselect it.
    for (int i = 0; i < model->rowCount(); ++i)
        setSelected(model, model->index(i, 0), 0);
    setSelected(model, index.sibling(index.row(), 0), 1);
    emit signalSelectedLineChanged(businessType);
    return true;
}

} // namespace LOZ_SC_Space
