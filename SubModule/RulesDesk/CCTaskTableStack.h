#pragma once
// The table stack both task tables build the same way: check-box header,
// view, delegate, model and proxy, the shown columns with their buttons, the
// batch check marks and the header state.
#include "CCTableParts.h"

#include "table/MyHeaderViewWithCheckbox.h"

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class QLayout;
class QWidget;

namespace LOZ_SC_Space {

class ColProperty;
class TableHeader;
class UserData;

struct CCTaskTableStack
{
    MyHeaderViewWithCheckbox *header = nullptr;
    MyTableViewCC *view = nullptr;
    MyItemDelegateCC *delegate = nullptr;
    MyTableModelCC *model = nullptr;
    MySFProxyModel *proxy = nullptr;
    TableHeader *columns = nullptr;
    UserData *store = nullptr;   // the account, whose column file keeps the widths
    QList<ColProperty *> shown;

    // Builds the widgets; name is the object name stem ("MainTask").
    void build(QWidget *owner, const QString &tableId, int accountID, MySFProxyModel *proxyModel,
               TableHeader *columnSet, const QString &name);
    // The header's and delegate's signals to the owning table's slots.
    template <class Owner>
    void connectTo(Owner *owner, void (Owner::*buttonSlot)(QModelIndex, TableBtnType))
    {
        QObject::connect(header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, owner,
                         &Owner::slotHeaderCheckStateChanged);
        QObject::connect(delegate, &MyItemDelegateCC::signalBtnClicked, owner, buttonSlot);
        QObject::connect(delegate, &MyItemDelegateCC::signalItemDelegateMouseReleaseCheckStateChanged, owner,
                         &Owner::slotTableCheckStateChanged);
    }
    // Applies the shown columns: direction column id and buttons per id.
    void applyColumns(int directionId, const QMap<int, QVector<TableBtnInfo>> &buttonsById);
    // Replaces the rows; every check mark and the header state go, so that a
    // batch action never hits a row the user did not tick.
    void replaceRows(QList<std::any> rows);
    void setAllChecked(bool checked);
    void updateHeaderCheckState();
    // Hidden key column (display role) of the checked rows, view order.
    QList<QVariant> checkedKeys() const;
    QVariant keyOfViewRow(int proxyRow) const;
    int keyColumn() const { return shown.size() + 1; }
};

} // namespace LOZ_SC_Space
