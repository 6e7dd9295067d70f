#pragma once

#include <utility>
#include <vector>
#include "common/LancoreExport.h"

#include "table/MyStandardTableModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>

namespace LOZ_SC_Space {

class ColProperty;

// Sort and filter proxy of the tables. Numbers the visible rows, forwards the
// horizontal header (with its check box) to the source, and finds its filter
// columns by column id in the shown-column list.
class LANCORE_EXPORT MySFProxyModel : public QSortFilterProxyModel, private TableRefreshObserver
{
    Q_OBJECT
public:
    explicit MySFProxyModel(QObject *parent = nullptr);
    ~MySFProxyModel() override;

    void setListColProperty(QList<ColProperty *> cols);
    void setFilterSecurityID(QString text);
    void setIsCheckboxEnabled(bool enabled) { isCheckboxEnabled = enabled ? 1 : 0; }
    void resetModel();

    void setSourceModel(QAbstractItemModel *source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    virtual void processListCols();
    virtual void myValidate();

    int getColSecurity() const { return colSecurity; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

    // Position of column id `id` in listColProperty, as a source column.
    int findCol(int id) const;
    // Security rule shared by the filtering subclasses.
    bool acceptSecurity(int sourceRow, const QModelIndex &sourceParent) const;
    // Strategy type and id rules of the order and trade proxies (-1: all).
    bool acceptStrategy(int sourceRow, const QModelIndex &sourceParent, int colType, int filterType, int colID,
                        int filterID) const;
    QString sourceText(int sourceRow, int column, const QModelIndex &sourceParent) const;
    int sourceUserInt(int sourceRow, int column, const QModelIndex &sourceParent) const;

    QList<ColProperty *> listColProperty;
    QString filterSecurityID;
    int colSecurity = -1;
    int isCheckboxEnabled = 0;

private slots:
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void dropSortValues() { sortValues.clear(); }
    void onSourceRowsInserted(const QModelIndex &parent, int first, int last);

private:
    // Proxy row of a refreshed source row that needs no re-sort, or -1.
    int rowStaysInPlace(int sourceRow);
    void startSortValues();
    void tableRefreshStarted() override;
    void tableRefreshFinished() override;
    // Passes on the rows of a refresh that stayed in place as one change.
    void flushRefreshedRows();
    void markPendingStale();
    QAbstractItemModel *watchedSource = nullptr;
    QPointer<MyStandardTableModel> observedSource;
    int refreshDepth = 0;
    // Rows refreshed in place during a keyed refresh of the source, as runs
    // of proxy rows over the source columns col0..col1; sent as one notice
    // per run of adjacent rows so the view repaints only what changed.
    std::vector<std::pair<int, int>> pendingRanges;
    std::vector<std::pair<int, int>> noticeRuns;   // scratch, keeps its capacity
    // Any pending source row, to map the columns.
    int pendingSourceRow = -1;
    int pendingCol0 = 0;
    int pendingCol1 = 0;
    QVector<int> pendingRoles;
    // The proxy's rows changed under the pending range: pass on all rows.
    bool pendingStale = false;
    // Sort value each source row was last seen in place with (by source row;
    // invalid = unknown); dropped on every structural change.
    QVector<QVariant> sortValues;
    int sortValuesColumn = -1;
    int sortValuesRole = -1;
};

class LANCORE_EXPORT MySFProxyModelTodayOrder : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelTodayOrder(QObject *parent, QString tableHeaderName, int apiType);

    void setFilterOrderStatusType(int type);
    void setFilterStrategyType(int type);
    void setFilterStrategyID(int id);
    void processListCols() override;

    int getColOrderStatus() const { return colOrderStatus; }
    int getColStrategyType() const { return colStrategyType; }
    int getColStrategyID() const { return colStrategyID; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString tableHeaderName;
    int apiType;
    int colOrderStatus = -1;
    int filterOrderStatusType = 1;
    int colStrategyType = -1;
    int filterStrategyType = -1;
    int colStrategyID = -1;
    int filterStrategyID = -1;
};

class LANCORE_EXPORT MySFProxyModelTodayTrade : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelTodayTrade(QObject *parent, QString tableHeaderName, int apiType);

    void setFilterStrategyType(int type);
    void setFilterStrategyID(int id);
    void processListCols() override;

    int getColStrategyType() const { return colStrategyType; }
    int getColStrategyID() const { return colStrategyID; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString tableHeaderName;
    int apiType;
    int colStrategyType = -1;
    int filterStrategyType = -1;
    int colStrategyID = -1;
    int filterStrategyID = -1;
};

class LANCORE_EXPORT MySFProxyModelCreditDebt : public MySFProxyModel
{
    Q_OBJECT
public:
    explicit MySFProxyModelCreditDebt(QObject *parent = nullptr);

    void setFilterCreditType(int type);
    void setFilterQuotaType(int type);
    void setFilterStatusType(int type);
    void processListCols() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int colCreditType = -1;
    int colQuotaType = -1;
    int colStatus = -1;
    int filterCreditType = 0;
    int filterQuotaType = 0;
    int filterStatusType = 0;
};

class LANCORE_EXPORT MySFProxyModelBrokerSecurity : public MySFProxyModel
{
    Q_OBJECT
public:
    explicit MySFProxyModelBrokerSecurity(QObject *parent = nullptr);

    void setFilterBrokerType(int type);
    void processListCols() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int colCollateral = -1;
    int colFinancingTarget = -1;
    int colShortTarget = -1;
    int filterBrokerType = 0;
};

// Candidate list of the security completer: matches anywhere in the search
// text held at Qt::UserRole of column 0.
class LANCORE_EXPORT MySFProxyModelCompleter : public MySFProxyModel
{
    Q_OBJECT
public:
    explicit MySFProxyModelCompleter(QObject *parent = nullptr);

    void myValidate() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

// A key -> value map shown as a list, in key order. Not exported: each user
// builds its own copy.
class MyListModel : public QAbstractListModel
{
public:
    explicit MyListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setMap(const QMap<QString, QString> &m)
    {
        beginResetModel();
        map = m;
        keys = map.keys();
        values = map.values();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : map.size(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= keys.size())
            return QVariant();
        const QString &key = keys.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return values.at(index.row());
        case Qt::EditRole: {
            const int cut = key.indexOf(QLatin1Char('_'));
            return cut < 0 ? key : key.left(cut);
        }
        case Qt::UserRole:
            return key;
        default:
            return QVariant();
        }
    }

private:
    QMap<QString, QString> map;
    QList<QString> keys;
    QList<QString> values;
};

} // namespace LOZ_SC_Space
