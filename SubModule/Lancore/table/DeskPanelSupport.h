#pragma once
// What the order, position and trade panels share: their table-header
// look-ups, the strategy services they embed, the id filter's text, the
// deferred font scaling, the outline cursor and the export rows of a view.
#include "common/LancoreExport.h"
#include "table/ColumnFitter.h"

#include <QEvent>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractItemView;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace LOZ_SC_Space {

class ColProperty;
class MyStandardTableModel;
class TableHeader;
class UserData;
class ServiceStrategyBase;

namespace DeskPanel {

// The shared header of a table id from the shell's registry, registering it
// first when needed; a header registered by this call is initialised from
// the account kind's column file, one registered before is used as it is.
// Null when no header of the id can be built.
LANCORE_EXPORT TableHeader *sharedTableHeader(const QString &tableId, UserData *store);
// A new header of the id, owned by the caller, with its columns as
// initOwnColumns gives them (the defaults without a store); null when no
// header of the id can be built.
LANCORE_EXPORT TableHeader *ownTableHeader(const QString &tableId, UserData *store = nullptr);
// The columns of a column set a panel owns: as the account kind's column
// file holds them, else the defaults. The file keeps them from the next
// save on, under the set's id or `fileId` (a pane that shows a main
// table's columns keeps its own).
LANCORE_EXPORT void initOwnColumns(TableHeader *header, UserData *store, const QString &fileId = QString());
// Keeps each width the user gives a column of the view in the panel's own
// column set (the view's column `firstColumn` is the set's first shown
// one), and so in the account kind's column file from the next save on.
LANCORE_EXPORT void keepOwnColumnWidths(QTableView *view, TableHeader *header, UserData *store, int firstColumn = 0,
                                        const QString &fileId = QString());
// The same for a table of fixed columns without a column set: the widths
// the kind's column file holds under tableId go to the view's columns (by
// logical index), and each width the user gives one is kept there.
LANCORE_EXPORT void keepColumnWidths(QTableView *view, const QString &tableId, UserData *store);

// The strategy service a window type embeds (33 scheduled: 4, 35 grid: 6,
// 38 iceberg: 5, 40 trigger: 7); 0 for the other types.
LANCORE_EXPORT int strategyServiceNumber(int subwinType);
LANCORE_EXPORT ServiceStrategyBase *strategyService(UserData *store, int subwinType);

// The store-owned model a window type shows: today's orders (1) or trades
// (2), the strategy (18) or compound-condition (31) ones, or those of the
// embedded strategy service; null when there is none.
LANCORE_EXPORT MyStandardTableModel *windowSourceModel(UserData *store, int subwinType, bool trades);

// Captions and alignments of a table's shown columns followed by its hidden
// key column.
LANCORE_EXPORT void columnCaptions(const QList<ColProperty *> &shown, const QString &hiddenCaption,
                                   QStringList *names, QList<int> *alignments);

// A one-row table of totals: a header per title, "合计" centred in the first
// cell and "-" right-aligned in the others, on white, with the given widths.
LANCORE_EXPORT QStandardItemModel *buildTotalsRow(QTableView *view, QObject *owner, const QStringList &titles,
                                                  const QVector<int> &widths);

// Moves the focus as a panel's Up or Down key does, as Tab or Shift+Tab
// would: the field reached has its text selected, so the digits typed next
// replace it ("500" in a volume box showing 100 is 500), and a number box
// counts it as the user's own focus.
LANCORE_EXPORT void focusByKey(QWidget *target, bool forward);

// A strategy or task id typed into an id filter: one leading "#" is dropped;
// anything but a positive decimal number gives -1 (no filter).
LANCORE_EXPORT int parseStrategyIdFilter(const QString &text);

// Multiplies the point size of every descendant of `root` by ratio, each
// once: sizes are read before any is set, since a child that inherits its
// parent's font would otherwise take the parent's new size and be scaled again.
LANCORE_EXPORT void scaleFonts(QWidget *root, double ratio);

// Multiplies the font of every descendant of `panel` by factor / *current on
// the next event-loop pass, then stores factor in *current (which lives in
// the panel). Quick calls scale in turn.
LANCORE_EXPORT void scheduleFontScale(QWidget *panel, int *current, int factor);

// Logical indexes (the first of the columns at firstColumn) of the columns
// whose width is not the one their table is built with: widths the user
// gave, read back from the column file, which the fitter keeps.
LANCORE_EXPORT QList<int> userSizedColumns(const QList<ColProperty *> &columns, int firstColumn = 0);

// A button of a panel's tool bar: `height` high and at least `minWidth`
// wide, wider when its text needs it in the font and style in use (the
// fonts of the terminal's platform are wider than those it was laid out
// for); a layout short of room does not squeeze it.
LANCORE_EXPORT QPushButton *toolBarButton(const QString &objectName, const QString &text, QWidget *parent,
                                          int minWidth = 60, int height = 23);

// The panels' outline: the resize cursors left over from a sub-window frame
// turn to the arrow on Enter, and the cursor is unset on Leave.
LANCORE_EXPORT void outlineCursorEvent(QWidget *panel, QEvent::Type type);

// Appends the header texts of the view's visible columns from firstColumn on
// and then one row per model row with those columns' values in `role`.
LANCORE_EXPORT void appendViewRows(QVector<QStringList> &rows, const QTableView *view, int role,
                                   int firstColumn = 0);

// What the panels ask of the main window around them. The main windows fill
// these in; left empty (or outside a main window) nothing opens. Each answers
// whether it acted.
struct LANCORE_EXPORT MainWindowActions
{
    // Opens a flash-order sub-window of that name in the panel's main window.
    std::function<bool(QWidget *panel, const QString &name)> popupInsertWid;
    // Opens the normal-order window on its rights-issue page for a key.
    std::function<bool(QWidget *panel, const QString &securityKey)> popupRationPage;
    // Runs the column chooser for a table modally over the panel's main
    // window; a confirmed choice calls onConfirmed with the table id.
    std::function<bool(QWidget *panel, int udID, const QString &tableId,
                       std::function<void(const QString &)> onConfirmed)>
        runColumnChooser;
};
LANCORE_EXPORT MainWindowActions &mainWindowActions();

} // namespace DeskPanel
} // namespace LOZ_SC_Space
