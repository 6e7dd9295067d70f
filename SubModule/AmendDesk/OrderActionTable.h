#pragma once
// The order-action table's column set, its status and code filter proxy and
// its delegate (buy and sell colours on the direction column, alternating
// row colours elsewhere). Rows hold StockCreditOrderActionField pointers of
// the account store.

#include "table/MySFProxyModel.h"
#include "table/TableHeader.h"

#include <QStyledItemDelegate>

#define AMENDDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

class AMENDDESK_EXPORT MyTableHeaderOrderAction : public TableHeader
{
    Q_OBJECT
public:
    MyTableHeaderOrderAction();
    ~MyTableHeaderOrderAction() override;

    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    // Offset 1 of the code column: the code with the exchange's abbreviation.
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    // The extra column: the order number shown, the cancel time as sort key.
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class AMENDDESK_EXPORT MySFProxyModelOrderAction : public MySFProxyModel
{
    Q_OBJECT
public:
    MySFProxyModelOrderAction(const QString &tableName, QObject *parent = nullptr);
    ~MySFProxyModelOrderAction() override;

    // 1 every record, 2 cancelled ('2'), 3 refused ('3').
    void setFilterActionStatusType(int id);
    void processListCols() override;

    int statusColumn() const { return mStatusColumn; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString mTableName;
    int mStatusColumn = -1;
    int mStatusFilter = -1;
};

class AMENDDESK_EXPORT MyItemDelegateOrderAction : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateOrderAction(QObject *parent = nullptr);

    void setDirectionColumn(int column) { mDirectionColumn = column; }
    int directionColumn() const { return mDirectionColumn; }
    // The fill behind a cell (before the text is painted).
    QColor backgroundFor(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int mDirectionColumn = -1;
};

} // namespace LOZ_SC_Space
