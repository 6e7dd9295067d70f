#pragma once
// What the main and sub task tables share: the table stack built the same
// way, its columns applied with their painted buttons, and the check boxes
// of the rows kept in step with the header's.

#include "SchedOrdTableStack.h"

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace LOZ_SC_Space {

class ColProperty;
class MyHeaderViewWithCheckbox;
class TableHeader;
class UserData;

// One painted button list per column id; a direction column id.
struct SchedOrdColumnButtons
{
    int directionColumnId = -1;
    QMap<int, QVector<TableBtnInfo>> buttons;
};

class SchedOrdTaskTable : public QObject
{
    Q_OBJECT
public:
    // Builds the stack into the layout; the proxy is made by the caller.
    SchedOrdTaskTable(int udID, const QString &tableId, const QString &objectPrefix, MySFProxyModel *proxy,
                      QWidget *owner, QVBoxLayout *layout);

    void applyColumns(TableHeader *header, const SchedOrdColumnButtons &buttons);
    // Replaces every row and makes the view read them again.
    void setRows(const QList<std::any> &rows);

    MyTableViewSO *view = nullptr;
    MyHeaderViewWithCheckbox *hHeader = nullptr;
    MyTableModelSO *model = nullptr;
    MySFProxyModel *proxy = nullptr;
    MyItemDelegateSO *delegate = nullptr;
    QList<ColProperty *> shownColumns;
    static constexpr int RowHeight = 23;

    // The hidden last column's display value of a proxy row.
    QVariant keyOfRow(int proxyRow) const;
    bool isRowChecked(int proxyRow) const;

public slots:
    void slotHeaderCheckStateChanged(bool isChecked);
    void slotTableCheckStateChanged();
};

} // namespace LOZ_SC_Space
