/*
 * Fills each cell's background itself, then lets the stock Qt delegate draw text and selection
 * over it. The direction column found by setColumns decides whether a cell is coloured by its text
 * or by row parity.
 */
#include "StrategyTaskDelegate.h"

#include "table/TableHeader.h"

#include <QPainter>

namespace LOZ_SC_Space {

StrategyTaskDelegate::StrategyTaskDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

StrategyTaskDelegate::~StrategyTaskDelegate() = default;

void StrategyTaskDelegate::setColumns(QList<ColProperty *> columns)
{
    cols = std::move(columns);
    // Reset first, so a set without id 4 leaves -1, which no valid index matches. The list
    // position must equal the model column.
    dirColumn = -1;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i) && cols.at(i)->id == 4)
            dirColumn = i;
}

QColor StrategyTaskDelegate::backgroundFor(const QModelIndex &index) const
{
    if (index.column() == dirColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool sell = text.contains(tr("卖")) || text.contains(tr("逆"));
        return sell ? QColor(203, 255, 185) : QColor(255, 206, 206);
    }
    return index.row() % 2 ? QColor(254, 249, 228) : QColor(255, 255, 255);
}

void StrategyTaskDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    opt.palette.setColor(QPalette::Highlight, QColor(228, 90, 43));
    opt.palette.setColor(QPalette::HighlightedText, Qt::white);
    // Must precede the base paint, or the fill would cover the text.
    painter->fillRect(opt.rect, backgroundFor(index));
    QStyledItemDelegate::paint(painter, opt, index);
}

} // namespace LOZ_SC_Space
