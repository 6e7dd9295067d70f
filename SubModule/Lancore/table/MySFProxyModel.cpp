/*
 * Sorts and filters table rows for a view and passes source refreshes on without needless
 * re-sorting. processListCols turns the column list into source column numbers; filter setters
 * store a value and call myValidate, so that filterAcceptsRow is asked again. A column number of
 * -1 switches its rule off. Data changes take another path: rows that keep their place are queued
 * as runs of proxy rows and sent when the outermost refresh ends, while a range with a row that
 * may move goes to Qt's own handler. The check box flag must be set before the column list,
 * because findCol adds it in.
 */
#include "table/MySFProxyModel.h"

#include "common/Util.h"
#include "table/TableHeader.h"

#include <QMetaObject>
#include <algorithm>

namespace LOZ_SC_Space {

namespace {

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

} // namespace

MySFProxyModel::MySFProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

MySFProxyModel::~MySFProxyModel()
{
    // The table holds a plain observer registration for this proxy, so it has to be taken back
    // before the proxy goes. observedSource is a QPointer and reads as null once the table itself
    // is destroyed.
    if (observedSource)
        observedSource->removeRefreshObserver(this);
}

void MySFProxyModel::setListColProperty(QList<ColProperty *> cols)
{
    // Only the column numbers are worked out again here. The filter is not re-run, so rows already
    // shown stay until the next myValidate or reset.
    listColProperty = std::move(cols);
    processListCols();
}

void MySFProxyModel::setFilterSecurityID(QString text)
{
    // Matching is case-sensitive further down, so typed lower case only finds upper-case source
    // text because of this conversion.
    filterSecurityID = text.toUpper();
    myValidate();
}

void MySFProxyModel::resetModel()
{
    beginResetModel();
    endResetModel();
}

void MySFProxyModel::processListCols()
{
    // The base class knows no column ids, so its security rule stays off; subclasses override this
    // to look their columns up.
    colSecurity = -1;
}

void MySFProxyModel::myValidate()
{
    invalidateFilter();
}

bool MySFProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The base proxy shows every row, even with a security filter set. Subclasses bring in the
    // rules.
    Q_UNUSED(sourceRow)
    Q_UNUSED(sourceParent)
    return true;
}

QVariant MySFProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered by their place in the proxy, so the numbers run from 1 without gaps
    // whatever the sorting or filtering: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (orientation == Qt::Horizontal) {
        // The section goes to the source unmapped, which relies on proxy and source columns having
        // the same positions.
        if (QAbstractItemModel *src = sourceModel())
            return src->headerData(section, orientation, role);
    }
    return QVariant();
}

int MySFProxyModel::findCol(int id) const
{
    int found = -1;
    for (int i = 0; i < listColProperty.size(); ++i) {
        const ColProperty *c = listColProperty.at(i);
        // A check box column shifts the listed columns right by one: list position 2 becomes
        // source column 3 when it is enabled. Null entries are skipped but still count as a
        // position, and with a duplicate id the last one wins. An id that is not listed gives -1.
        if (c && c->id == id)
            found = i + isCheckboxEnabled;
    }
    return found;
}

QString MySFProxyModel::sourceText(int sourceRow, int column, const QModelIndex &sourceParent) const
{
    // The source model is used without a null check, so one must be set before this is called.
    const QAbstractItemModel *src = sourceModel();
    return src->data(src->index(sourceRow, column, sourceParent), Qt::DisplayRole).toString();
}

int MySFProxyModel::sourceUserInt(int sourceRow, int column, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *src = sourceModel();
    const QVariant v = src->data(src->index(sourceRow, column, sourceParent), Qt::UserRole);
    // Codes travel as their character value, sometimes as a one-letter text.
    if (v.type() == QVariant::String) {
        // The number reading is tried first: "12" gives 12, "a" gives 97, and text such as "ab" or
        // an empty one gives 0.
        const QString s = v.toString();
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok)
            return n;
        return s.size() == 1 ? s.at(0).unicode() : 0;
    }
    if (v.type() == QVariant::Char)
        return v.toChar().unicode();
    return v.toInt();
}

bool MySFProxyModel::acceptSecurity(int sourceRow, const QModelIndex &sourceParent) const
{
    // With no filter text or no resolved column every row passes. Otherwise the text must match
    // from the start, so 60 accepts 600123 but not 000600.
    if (filterSecurityID.isEmpty() || colSecurity < 0)
        return true;
    return sourceText(sourceRow, colSecurity, sourceParent).startsWith(filterSecurityID, Qt::CaseSensitive);
}

bool MySFProxyModel::acceptStrategy(int sourceRow, const QModelIndex &sourceParent, int colType, int filterType,
                                    int colID, int filterID) const
{
    // Type and id are independent rules and both must hold. Each is skipped when its filter is -1
    // or its column is missing, so type 3 with id -1 accepts every row whose type code is 3.
    if (filterType != -1 && colType >= 0 && sourceUserInt(sourceRow, colType, sourceParent) != filterType)
        return false;
    return filterID == -1 || colID < 0 || sourceUserInt(sourceRow, colID, sourceParent) == filterID;
}

// A refreshed row usually keeps its place: when its sort value is the one
// it was last seen in place with, or still lies between its neighbours', and
// its filter answer is unchanged, the change is passed on as a plain data
// change instead of a re-sort of the table.
void MySFProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // The model it has already: Qt keeps its connections as they are then
    // and would not make them again, so dropping ours would leave the proxy
    // deaf to every later change of its rows.
    if (source && source == watchedSource && source == sourceModel())
        return;
    if (watchedSource)
        disconnect(watchedSource, nullptr, this, nullptr);
    if (observedSource)
        observedSource->removeRefreshObserver(this);
    observedSource = nullptr;
    // The old source can no longer report the end of a refresh it had begun. A depth left above
    // zero would hold back the new source's changes for good, and queued rows would refer to the
    // old rows.
    refreshDepth = 0;
    pendingRanges.clear();
    pendingStale = false;
    // The base call makes Qt's own connections, so it must come before the disconnect by name
    // below. It also puts Qt's handlers ahead of the ones connected here, so the proxy has already
    // dealt with a structural change when the remembered sort values are adjusted.
    QSortFilterProxyModel::setSourceModel(source);
    watchedSource = source;
    sortValues.clear();
    if (!source)
        return;
    if (auto *table = qobject_cast<MyStandardTableModel *>(source)) {
        observedSource = table;
        table->addRefreshObserver(this);
    }
    // A proxy change in the middle of a refresh moves the pending rows.
    connect(this, &QAbstractItemModel::layoutChanged, this, &MySFProxyModel::markPendingStale, Qt::UniqueConnection);
    // These signals come from the proxy itself, so disconnecting the old source does not remove
    // them. The unique flag keeps them from piling up with each new source.
    connect(this, &QAbstractItemModel::modelReset, this, &MySFProxyModel::markPendingStale, Qt::UniqueConnection);
    connect(this, &QAbstractItemModel::rowsInserted, this, &MySFProxyModel::markPendingStale, Qt::UniqueConnection);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MySFProxyModel::markPendingStale, Qt::UniqueConnection);
    // Take over the proxy's own handling of refreshes; where that handler is
    // not found by name, the proxy keeps its own.
    if (disconnect(source, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
                   SLOT(_q_sourceDataChanged(QModelIndex, QModelIndex, QVector<int>))))
        connect(source, &QAbstractItemModel::dataChanged, this, &MySFProxyModel::onSourceDataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &MySFProxyModel::onSourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &MySFProxyModel::dropSortValues);
    connect(source, &QAbstractItemModel::rowsMoved, this, &MySFProxyModel::dropSortValues);
    connect(source, &QAbstractItemModel::modelReset, this, &MySFProxyModel::dropSortValues);
    connect(source, &QAbstractItemModel::layoutChanged, this, &MySFProxyModel::dropSortValues);
}

void MySFProxyModel::onSourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    // Rows inserted before the end of the list shift the source rows behind them, so the values
    // would belong to the wrong rows.
    if (parent.isValid() || first < sortValues.size()) {
        sortValues.clear();
        return;
    }
    // Appended rows are placed by the values they have now.
    const int col = sortColumn();
    // Remembering a value claims that the row was placed by it. That holds only with dynamic
    // sorting on and with the same column and role as the rest of the list.
    if (col < 0 || !dynamicSortFilter() || col != sortValuesColumn || sortRole() != sortValuesRole)
        return;
    const QAbstractItemModel *src = sourceModel();
    // Rows between the old end and the first new one get invalid entries, meaning unknown. With 3
    // values held and rows 5 to 6 inserted, the size becomes 7 and entries 3 and 4 are invalid.
    sortValues.resize(last + 1);
    for (int r = first; r <= last; ++r)
        sortValues[r] = src->data(src->index(r, col), sortValuesRole);
}

void MySFProxyModel::startSortValues()
{
    sortValues.clear();
    sortValuesColumn = sortColumn();
    sortValuesRole = sortRole();
}

void MySFProxyModel::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
    // Comes after the base sort, so that sortColumn() already names the new column.
    startSortValues();
}

int MySFProxyModel::rowStaysInPlace(int sourceRow)
{
    const QAbstractItemModel *src = sourceModel();
    const QModelIndex proxyIdx = mapFromSource(src->index(sourceRow, 0));
    // The mapping shows only the old filter answer, so the filter is asked again with the new
    // data. A row that was hidden also gives -1, since it may have to appear now.
    if (!proxyIdx.isValid() || !filterAcceptsRow(sourceRow, QModelIndex()))
        return -1;
    const int col = sortColumn();
    const int p = proxyIdx.row();
    // Without an active sort the position does not depend on the value, so the filter check is
    // enough.
    if (col < 0 || !dynamicSortFilter())
        return p;
    // The sort role can change without a call of sort(), which would leave values of another role
    // in the list.
    if (sortValuesColumn != col || sortValuesRole != sortRole())
        startSortValues();
    const QModelIndex me = src->index(sourceRow, col);
    const QVariant value = src->data(me, sortRole());
    if (sourceRow < sortValues.size()) {
        const QVariant &known = sortValues.at(sourceRow);
        // The same value as when last seen in place needs no look at the neighbours. Invalid
        // entries never count as a match.
        if (known.isValid() && known == value)
            return p;
    }
    const bool asc = sortOrder() == Qt::AscendingOrder;
    if (p > 0) {
        const QModelIndex prev = mapToSource(index(p - 1, col));
        // Only a strict misorder counts, so equal values stay. Ascending with 10, 20, 30: the
        // middle row changing to 25 stays, while 35 fails the check against the next row because
        // 30 is less than 35.
        if (asc ? lessThan(me, prev) : lessThan(prev, me))
            return -1;
    }
    if (p + 1 < rowCount()) {
        const QModelIndex next = mapToSource(index(p + 1, col));
        if (asc ? lessThan(next, me) : lessThan(me, next))
            return -1;
    }
    if (sortValues.size() < src->rowCount())
        sortValues.resize(src->rowCount());
    // Stored only after both neighbour checks have passed, since an entry vouches for the row's
    // place.
    sortValues[sourceRow] = value;
    return p;
}

void MySFProxyModel::onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    // The shortcut handles top-level rows only; anything else goes to Qt's handler.
    const bool valid = topLeft.isValid() && bottomRight.isValid() && !topLeft.parent().isValid();
    bool fast = valid;
    for (int r = topLeft.row(); fast && r <= bottomRight.row(); ++r) {
        const int p = rowStaysInPlace(r);
        fast = p >= 0;
        if (fast) {
            // Neighbouring source rows may be apart in the proxy, so a run grows only when the
            // next proxy row follows directly. Proxy rows 7, 8, 2 give the runs 7..8 and 2..2.
            if (!noticeRuns.empty() && noticeRuns.back().second + 1 == p)
                noticeRuns.back().second = p;
            else
                noticeRuns.emplace_back(p, p);
        }
    }
    if (!fast) {
        // The whole range goes to the base handler below, so the runs gathered from its first rows
        // must not be queued as well.
        noticeRuns.clear();
        // The rows may move or leave: let the proxy re-sort and re-filter
        // them, after passing on what stayed in place so far.
        flushRefreshedRows();
        for (int r = topLeft.row(); r <= bottomRight.row() && r < sortValues.size(); ++r)
            sortValues[r] = QVariant();
        // The direct call finishes before this slot returns, while the indexes still hold. This
        // slot is connected only where Qt's own connection was removed, so the handler runs once
        // per change.
        QMetaObject::invokeMethod(this, "_q_sourceDataChanged", Qt::DirectConnection, Q_ARG(QModelIndex, topLeft),
                                  Q_ARG(QModelIndex, bottomRight), Q_ARG(QVector<int>, roles));
        return;
    }
    if (noticeRuns.empty())
        return;   // no rows in the range
    if (pendingRanges.empty()) {
        pendingSourceRow = topLeft.row();
        pendingCol0 = topLeft.column();
        pendingCol1 = bottomRight.column();
        pendingRoles = roles;
    } else {
        // One column range serves all queued rows, so it widens to cover each change: columns 2..3
        // and then 5..5 give 2..5.
        pendingCol0 = std::min(pendingCol0, topLeft.column());
        pendingCol1 = std::max(pendingCol1, bottomRight.column());
        // An empty role list means all roles to Qt, so differing lists are reported as a change of
        // everything.
        if (pendingRoles != roles)
            pendingRoles.clear();
    }
    pendingRanges.insert(pendingRanges.end(), noticeRuns.begin(), noticeRuns.end());
    noticeRuns.clear();
    // Outside a refresh nothing will trigger the sending later, so it happens at once.
    if (refreshDepth == 0)
        flushRefreshedRows();
}

void MySFProxyModel::tableRefreshStarted()
{
    // Refreshes may nest; only the end of the outermost one sends the queued rows.
    ++refreshDepth;
}

void MySFProxyModel::tableRefreshFinished()
{
    // The check for a depth above zero ignores an end whose start was not counted, for example
    // after the source was set anew.
    if (refreshDepth > 0 && --refreshDepth == 0)
        flushRefreshedRows();
}

void MySFProxyModel::markPendingStale()
{
    // Queued runs are proxy row numbers and mean nothing once rows move. With an empty queue there
    // is nothing to mark, and a leftover flag would turn the next small change into a full
    // repaint.
    if (!pendingRanges.empty())
        pendingStale = true;
}

void MySFProxyModel::flushRefreshedRows()
{
    if (pendingRanges.empty())
        return;
    const bool stale = pendingStale;
    pendingStale = false;
    // Taken out first: a receiver may refresh the source again.
    std::vector<std::pair<int, int>> runs;
    runs.swap(pendingRanges);
    const int rows = rowCount();
    const int lastCol = columnCount() - 1;
    if (rows <= 0 || lastCol < 0)
        return;
    // The queued row numbers can no longer be trusted to name the right rows, so the whole table
    // is reported.
    if (stale) {
        emit dataChanged(index(0, 0), index(rows - 1, lastCol), pendingRoles);
        return;
    }
    // Columns map the same for every row; a column the proxy leaves out
    // widens the range to the proxy's edge.
    const QAbstractItemModel *src = sourceModel();
    const QModelIndex a = mapFromSource(src->index(pendingSourceRow, pendingCol0));
    const QModelIndex b = mapFromSource(src->index(pendingSourceRow, pendingCol1));
    const int c0 = a.isValid() ? a.column() : 0;
    const int c1 = b.isValid() ? b.column() : lastCol;
    // Runs arrive in source order and may touch or overlap. Sorted by first row, one pass can join
    // them: 7..8, 2..2, 3..4 and 8..9 go out as 2..4 and 7..9.
    std::sort(runs.begin(), runs.end());
    int runFirst = runs.front().first;
    int runLast = runs.front().second;
    const auto send = [&](int first, int last) {
        // Cuts a run at the last row counted when the flush began, and drops one lying wholly
        // beyond it.
        last = std::min(last, rows - 1);
        if (first <= last)
            emit dataChanged(index(first, c0), index(last, c1), pendingRoles);
    };
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].first <= runLast + 1) {
            runLast = std::max(runLast, runs[i].second);
        } else {
            send(runFirst, runLast);
            runFirst = runs[i].first;
            runLast = runs[i].second;
        }
    }
    // The loop sends a run only when a gap follows, so the last one is still open here.
    send(runFirst, runLast);
    runs.clear();
    // A receiver may have queued new rows meanwhile; swapping then would throw them away.
    if (pendingRanges.empty())
        pendingRanges.swap(runs);   // keep the capacity for the next tick
}

// ---- today's orders ----

MySFProxyModelTodayOrder::MySFProxyModelTodayOrder(QObject *parent, QString tableHeaderName, int apiType)
    : MySFProxyModel(parent), tableHeaderName(std::move(tableHeaderName)), apiType(apiType)
{
}

void MySFProxyModelTodayOrder::setFilterOrderStatusType(int type)
{
    // 1 shows all orders, 2 the revocable, 3 the traded, 4 the canceled or rejected ones. Any
    // other number also shows all.
    filterOrderStatusType = type;
    myValidate();
}

void MySFProxyModelTodayOrder::setFilterStrategyType(int type)
{
    filterStrategyType = type;
    myValidate();
}

void MySFProxyModelTodayOrder::setFilterStrategyID(int id)
{
    filterStrategyID = id;
    myValidate();
}

void MySFProxyModelTodayOrder::processListCols()
{
    // Cleared first because not every table kind sets all four, and numbers of an earlier layout
    // must not linger. A header name matching no branch leaves every rule off.
    colSecurity = colOrderStatus = colStrategyType = colStrategyID = -1;
    const QString &t = tableHeaderName;
    if (isOneOf(t, {"THStockOrder", "THCreditOrder"})) {
        colSecurity = findCol(1);
        colOrderStatus = findCol(8);
    } else if (isOneOf(t, {"THStrategyStockOrder", "THStrategyCreditOrder"})) {
        colSecurity = findCol(2);
        colOrderStatus = findCol(10);
        colStrategyType = findCol(0);
        colStrategyID = findCol(1);
    } else if (isOneOf(t, {"THCompCondStockOrder", "THCompCondCreditOrder", "THSchedOrdStockOrder",
                           "THSchedOrdCreditOrder", "THGridOrdStockOrder", "THGridOrdCreditOrder"})) {
        // These tables get no strategy type column, so a type filter has no effect on them while
        // the id filter still works.
        colSecurity = findCol(2);
        colOrderStatus = findCol(10);
        colStrategyID = findCol(1);
    } else if (isOneOf(t, {"THIcebergOrder", "THTrigOrdOrder"})) {
        colSecurity = findCol(3);
        colOrderStatus = findCol(11);
        colStrategyID = findCol(1);
    }
}

bool MySFProxyModelTodayOrder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!acceptSecurity(sourceRow, sourceParent)
        || !acceptStrategy(sourceRow, sourceParent, colStrategyType, filterStrategyType, colStrategyID,
                           filterStrategyID))
        return false;
    // The cheap ways out come before the status is read from the source.
    if (filterOrderStatusType == 1 || colOrderStatus < 0)
        return true;
    // The status is a character code carried as a number, so 97 becomes 'a' before the Util checks
    // judge it for this API type.
    const char s = char(sourceUserInt(sourceRow, colOrderStatus, sourceParent));
    const ApiType kind = ApiType(apiType);
    switch (filterOrderStatusType) {
    case 2:
        return Util::JudgeRevocableOrder(kind, s);
    case 3:
        return Util::JudgeTradedOrder(kind, s);
    case 4:
        return Util::JudgeCanceledRejectedOrder(kind, s);
    default:
        return true;
    }
}

// ---- today's trades ----

MySFProxyModelTodayTrade::MySFProxyModelTodayTrade(QObject *parent, QString tableHeaderName, int apiType)
    : MySFProxyModel(parent), tableHeaderName(std::move(tableHeaderName)), apiType(apiType)
{
}

void MySFProxyModelTodayTrade::setFilterStrategyType(int type)
{
    filterStrategyType = type;
    myValidate();
}

void MySFProxyModelTodayTrade::setFilterStrategyID(int id)
{
    filterStrategyID = id;
    myValidate();
}

void MySFProxyModelTodayTrade::processListCols()
{
    // As with the orders, a column that the table kind lacks stays at -1 and its rule passes every
    // row.
    colSecurity = colStrategyType = colStrategyID = -1;
    const QString &t = tableHeaderName;
    if (isOneOf(t, {"THStockTradeDetail", "THCreditTradeDetail"})) {
        colSecurity = findCol(1);
    } else if (isOneOf(t, {"THStrategyStockTrade", "THStrategyCreditTrade"})) {
        colSecurity = findCol(2);
        colStrategyType = findCol(0);
        colStrategyID = findCol(1);
    } else if (isOneOf(t, {"THCompCondStockTrade", "THCompCondCreditTrade", "THSchedOrdStockTrade",
                           "THSchedOrdCreditTrade", "THGridOrdStockTrade", "THGridOrdCreditTrade"})) {
        colSecurity = findCol(2);
        colStrategyID = findCol(1);
    } else if (isOneOf(t, {"THIcebergTrade", "THTrigOrdTrade"})) {
        colSecurity = findCol(3);
        colStrategyID = findCol(1);
    }
}

bool MySFProxyModelTodayTrade::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return acceptSecurity(sourceRow, sourceParent)
        && acceptStrategy(sourceRow, sourceParent, colStrategyType, filterStrategyType, colStrategyID,
                          filterStrategyID);
}

// ---- credit debts ----

MySFProxyModelCreditDebt::MySFProxyModelCreditDebt(QObject *parent) : MySFProxyModel(parent) {}

void MySFProxyModelCreditDebt::setFilterCreditType(int type)
{
    filterCreditType = type;
    myValidate();
}

void MySFProxyModelCreditDebt::setFilterQuotaType(int type)
{
    filterQuotaType = type;
    myValidate();
}

void MySFProxyModelCreditDebt::setFilterStatusType(int type)
{
    filterStatusType = type;
    myValidate();
}

void MySFProxyModelCreditDebt::processListCols()
{
    // The ids are fixed here, as this proxy serves a single table layout. A column not shown gives
    // -1 and its filter is ignored.
    colSecurity = findCol(1);
    colCreditType = findCol(3);
    colQuotaType = findCol(4);
    colStatus = findCol(5);
}

bool MySFProxyModelCreditDebt::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!acceptSecurity(sourceRow, sourceParent))
        return false;
    const struct {
        int filter;
        int column;
    } rules[] = {{filterCreditType, colCreditType}, {filterQuotaType, colQuotaType}, {filterStatusType, colStatus}};
    for (const auto &r : rules) {
        // Here 0 means all, unlike the -1 of the strategy filters. With filters 0, 2, 0 only the
        // quota column is read, and it must hold 2.
        if (r.filter != 0 && r.column >= 0 && sourceUserInt(sourceRow, r.column, sourceParent) != r.filter)
            return false;
    }
    return true;
}

// ---- broker margin securities ----

MySFProxyModelBrokerSecurity::MySFProxyModelBrokerSecurity(QObject *parent) : MySFProxyModel(parent) {}

void MySFProxyModelBrokerSecurity::setFilterBrokerType(int type)
{
    filterBrokerType = type;
    myValidate();
}

void MySFProxyModelBrokerSecurity::processListCols()
{
    colSecurity = findCol(0);
    colCollateral = findCol(3);
    colFinancingTarget = findCol(4);
    colShortTarget = findCol(5);
}

bool MySFProxyModelBrokerSecurity::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!acceptSecurity(sourceRow, sourceParent))
        return false;
    // All three columns are required, whichever one is chosen: if one of them is not shown, the
    // broker filter is off altogether.
    if (filterBrokerType == 0 || colCollateral < 0 || colFinancingTarget < 0 || colShortTarget < 0)
        return true;
    switch (filterBrokerType) {
    case 1:
        // Any nonzero code counts as set, so the exact value does not matter.
        return sourceUserInt(sourceRow, colCollateral, sourceParent) != 0;
    case 2:
        return sourceUserInt(sourceRow, colFinancingTarget, sourceParent) != 0;
    case 3:
        return sourceUserInt(sourceRow, colShortTarget, sourceParent) != 0;
    default:
        return true;
    }
}

// ---- completer candidates ----

MySFProxyModelCompleter::MySFProxyModelCompleter(QObject *parent) : MySFProxyModel(parent) {}

void MySFProxyModelCompleter::myValidate()
{
    // A reset gives the view one notice in place of the separate row removals and insertions that
    // invalidateFilter reports. Persistent indexes, such as a selection, do not survive it.
    beginResetModel();
    endResetModel();
}

bool MySFProxyModelCompleter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (filterSecurityID.isEmpty())
        return true;
    const QAbstractItemModel *src = sourceModel();
    // Looks anywhere in the text, not just at its start, and needs no column list. The filter text
    // is upper case, so typing ab finds XAB1 but not xab1.
    return src->data(src->index(sourceRow, 0, sourceParent), Qt::UserRole)
        .toString()
        .contains(filterSecurityID, Qt::CaseSensitive);
}

} // namespace LOZ_SC_Space
