#pragma once
// Paints the task table: buy and sell colours in the direction column,
// alternate row shading elsewhere, an orange selection.
#include <QList>
#include <QStyledItemDelegate>

namespace LOZ_SC_Space {

class ColProperty;

class StrategyTaskDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StrategyTaskDelegate(QObject *parent = nullptr);
    ~StrategyTaskDelegate() override;

    void setColumns(QList<ColProperty *> columns);
    int directionColumn() const { return dirColumn; }
    // The fill a cell gets before its text is painted.
    QColor backgroundFor(const QModelIndex &index) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void signalStartTask(QString TaskID);
    void signalPauseTask(QString TaskID);
    void signalResumeTask(QString TaskID);
    void signalStopTask(QString TaskID);

private:
    QList<ColProperty *> cols;
    int dirColumn = -1;
};

} // namespace LOZ_SC_Space
