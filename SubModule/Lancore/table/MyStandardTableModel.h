#pragma once
#include "common/LancoreExport.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <any>

namespace LOZ_SC_Space {

class UserData;
class TableHeader;
class ColProperty;

// Hears when a keyed refresh begins and ends, so that a proxy can pass the
// refresh's scattered rows on as one change instead of one per row.
class LANCORE_EXPORT TableRefreshObserver
{
public:
    virtual ~TableRefreshObserver();
    virtual void tableRefreshStarted() = 0;
    virtual void tableRefreshFinished() = 0;
};

// Generic table model: rows are opaque std::any values whose cells the
// table's TableHeader computes on demand. Optional leading check-box column,
// trailing hidden key column, keyed appends and keyed row refreshes.
class LANCORE_EXPORT MyStandardTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    MyStandardTableModel(QString tableName, int udID, QObject *parent = nullptr);
    ~MyStandardTableModel() override;

    void setTableName(QString name) { tableName = name; }
    QString getTableName() const { return tableName; }
    void setIsCheckboxEnabled(bool enabled) { isCheckboxEnabled = enabled ? 1 : 0; }
    void setColsEditable(QVector<int> cols) { colsEditable = cols; }
    void setIsCustomVertialHeader(bool custom) { isCustomVertialHeader = custom; }
    void setHorizontalHeaderList(QStringList names) { hHeaderName = names; }
    void setVerticalHeaderList(QStringList names) { vHeaderName = names; }
    void setAlignment(QList<int> alignments) { alignment = alignments; }
    void setLayoutChanged(QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint);
    void clearAllCheckState();
    // Ticks or clears the check box of every row with one change notice.
    void setAllCheckState(bool checked);

    virtual void setDataSource(QList<std::any> rows);
    virtual void resetDataSource();
    virtual void setHeader(TableHeader *header, QList<ColProperty *> &columns);
    virtual void setInsertedDataSource(QList<std::any> rows, QList<QString> keys);
    virtual void setInsertedDataSource(QList<std::any> rows);
    virtual void setModifiedDataSource(QStringList keys);

    // Row of a key entered by a keyed insert, -1 when unknown.
    int findRowByKey(const QString &key) const { return keyRowMap.value(key, -1); }
    const QList<std::any> &getDataSource() const { return rowData; }
    UserData *getUserData() const { return userData; }

    void addRefreshObserver(TableRefreshObserver *observer);
    void removeRefreshObserver(TableRefreshObserver *observer);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Bounds checked without the base class's extra call through hasIndex.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void signal_checkstateChanged_Table(int row, bool newstate);
    void signal_sortFinished(QString tablename);

protected:
    // Data column of view column c, or -1 (check-box or hidden column).
    int dataColumnId(int column, bool *isData) const;

    int udID = 0;
    UserData *userData = nullptr;
    int isCheckboxEnabled = 0;
    int headerCheckState = Qt::Unchecked;
    QVector<int> colsEditable;
    bool isCustomVertialHeader = false;
    QStringList hHeaderName;
    QStringList vHeaderName;
    QList<int> alignment;
    QList<std::any> rowData;
    QList<ColProperty *> showColumns;
    TableHeader *tableHeader = nullptr;
    QHash<QString, int> keyRowMap;
    QSet<int> checkedRows;
    QString tableName;
    // Column ids of showColumns, read on every cell request.
    QVector<int> showColumnIds;

private:
    QVector<TableRefreshObserver *> refreshObservers;
};

// Paged variant for the history tables: all loaded rows are held, the view
// is given 100 more at a time.
class LANCORE_EXPORT myHistoryModel : public MyStandardTableModel
{
    Q_OBJECT
public:
    myHistoryModel(QString tableName, int udID, QObject *parent = nullptr);

    static constexpr int PageSize = 100;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void resetDataSource() override;

    void loadNextPage();
    // Gives the view up to `count` more of the loaded rows in one step.
    void loadRows(int count);
    int getPopulatedCount() const { return populatedCount; }
    // Rows loaded after those held, given to the view as a page step comes:
    // the held ones are not copied.
    void appendDataSource(const QList<std::any> &rows) { rowData.append(rows); }
    int loadedCount() const { return rowData.size(); }

signals:
    void numberPopulated(bool isFetchMore, int rowCount);

private:
    void loadMoreRows(bool isFetchMore, int count = PageSize);

    int populatedCount = 0;
    bool loading = false;
};

} // namespace LOZ_SC_Space
