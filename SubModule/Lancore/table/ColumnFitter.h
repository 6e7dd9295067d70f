#pragma once
// Columns of a record table as wide as their rows need, up to `cap` pixels:
// a column narrower than its cells grows to them when rows come or cells
// change in sight, the model is reset or re-sorted, or the view is shown or
// resized; what is measured is the new rows, the changed cells in sight,
// the rows in sight and, on new content, a few beyond, never the whole
// table; scrolling measures nothing. A text
// wider than the cap leaves the column as it is and shows cut, its whole
// text in the cell's tip. None shrinks; columns in `keep` (logical indexes)
// and those the user sizes keep their width. Called again after setModel it
// follows the new model.
#include "common/LancoreExport.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QHeaderView;
class QModelIndex;
class QHelpEvent;
class QTableView;
class QWidget;

namespace LOZ_SC_Space {

// One per view, a child of it found by its object name; the functions below
// are the way to it.
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTableView *view);

    // Follows the view's current header and model with these settings and
    // measures its content on the next pass.
    void follow(int capWidth, const QList<int> &kept);
    bool isFitting() const { return fitting; }
    bool hasFitted(int column) const { return fitted.contains(column); }
    bool isUserSized(int column) const { return userSized.contains(column); }

    // The view's fitter; null when it has none.
    static ColumnFitter *of(const QTableView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sectionResized(int logicalIndex);
    bool showCutText(QHelpEvent *help);
    void measureSight();
    void measureContent();
    void measureRows(QVector<QPair<int, int>> &ranges, int first, int last);
    void measureCells(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void schedule();
    QPair<int, int> rowsInSight(int rowCount) const;
    void fit();

    QPointer<QTableView> view;
    const QObject *port;   // the viewport watched
    QPointer<QHeaderView> header;
    QPointer<QWidget> headerPort;
    QPointer<QAbstractItemModel> model;
    int cap = 240;
    QList<int> keep;
    QSet<int> userSized;   // columns the user sized on this model
    QSet<int> fitted;      // columns whose width is the fitter's
    bool userResizing = false;
    bool fitting = false;
    bool pending = false;
    bool inSight = false;
    bool beyondSight = false;
    // Cells that changed: rows and columns, first and last.
    struct Block
    {
        int top, bottom, left, right;
    };
    QVector<QPair<int, int>> newRows;
    QVector<Block> changedCells;
    QVector<int> rows;     // kept between passes: no allocation per pass
    QVector<Block> changed;
};

namespace DeskPanel {

// Gives the view its fitter, or has its fitter follow the view's model and
// these settings.
LANCORE_EXPORT void fitColumnsToContent(QTableView *view, int cap = 240, const QList<int> &keep = {});
// Whether the fitter of the view is setting a width now: a width it sets is
// no width of the user's to record.
LANCORE_EXPORT bool isFittingColumns(const QTableView *view);
// Whether a column's width is the one the fitter gave it (the user has not
// sized it since): such a width is not read back as the user's.
LANCORE_EXPORT bool isFittedColumn(const QTableView *view, int logicalIndex);
// Whether the user sized the column on the view's current model.
LANCORE_EXPORT bool isUserSizedColumn(const QTableView *view, int logicalIndex);
// Hands each width the user gives a column of the view by its header
// (logical index and width; never one the desk or the fitter sets) to
// `record`, so that the table's column set, which the column file keeps,
// holds it. Called again, the new `record` replaces the last.
LANCORE_EXPORT void recordUserColumnWidths(QTableView *view, std::function<void(int, int)> record);

} // namespace DeskPanel
} // namespace LOZ_SC_Space
