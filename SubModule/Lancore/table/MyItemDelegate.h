/*
 * Declares the item delegates of the tables in two groups. The editing family derives from
 * MyItemDelegate: its column sets decide which cells look and act as number fields, and derived
 * classes fill these sets or bring their own editor. The display delegates derive from
 * QStyledItemDelegate directly and colour cells by table name and shown columns. Where a delegate
 * depends on the column list, UpdateColumn() must be called again whenever the shown columns
 * change.
 */
#pragma once
#include "common/LancoreExport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

namespace LOZ_SC_Space {

class ColProperty;
class PriceBox;

// Editing family: optional row check-box column, optional button column
// (drag handle + delete button) and numeric editor columns.
class LANCORE_EXPORT MyItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // A column of -1 means that the table has none: a valid index never has that column, so the
    // comparisons in paint() and editorEvent() fail.
    explicit MyItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1, int buttonColumn = -1)
        : QStyledItemDelegate(parent), checkboxColumn(checkboxColumn), buttonColumn(buttonColumn)
    {
    }
    ~MyItemDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Hook for delegates whose editor columns depend on the column layout. By default the list is
    // ignored, which suits subclasses with fixed column numbers.
    virtual void UpdateColumn(QList<ColProperty *> shown) { Q_UNUSED(shown) }

    // Read when an editor is about to be created, so switching it off does not close one that is
    // already open.
    void setIsEditModeEnabled(bool enabled) { isEditModeEnabled = enabled; }

    bool getIsEditModeEnabled() const { return isEditModeEnabled; }
    int getCheckboxColumn() const { return checkboxColumn; }
    int getButtonColumn() const { return buttonColumn; }
    const QSet<int> &getSpinBoxColumns() const { return spinBoxColumns; }
    const QSet<int> &getDoubleSpinBoxColumns() const { return doubleSpinBoxColumns; }
    const QSet<int> &getMoneyColumns() const { return moneyColumns; }

signals:
    // Carries the message for the user when an entry is refused; the model has not been changed
    // then.
    void signalEditorFailed(QString str);
    // Sent after the new value was handed to the model.
    void signalValueChanged(QModelIndex index);
    // Takes the place of the model write in BatchCollateralTransferItemDelegate: the value travels
    // in the signal itself.
    void signalDoubleValueChanged(QModelIndex index, double doublevalue);
    void signalItemDelegateMouseReleaseCheckStateChanged();

protected:
    bool isEditModeEnabled = true;
    int checkboxColumn = -1;
    int buttonColumn = -1;
    // The three sets hold view column numbers, counting a check-box column if there is one. They
    // are empty here, so without a subclass filling them no cell is treated as a number field.
    QSet<int> spinBoxColumns;
    QSet<int> doubleSpinBoxColumns;
    QSet<int> moneyColumns;   // yuan, to the fen
};

// Opens number editors in the columns listed in the three sets and writes accepted entries back as
// text. A subclass normally just fills the sets; with all of them empty no editor opens.
class LANCORE_EXPORT MyItemDelegateWithSpinBoxandDoubleSpinBox : public MyItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelegateWithSpinBoxandDoubleSpinBox(QObject *parent = nullptr, int checkboxColumn = -1,
                                                       int buttonColumn = -1)
        : MyItemDelegate(parent, checkboxColumn, buttonColumn)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    // True when the editor is no number box or holds an entry it could not
    // take; that one is told by signalEditorFailed, naming the text.
    bool refuseEntry(const PriceBox *box) const;
};

// Basket names: a line editor that refuses empty and duplicate names.
class LANCORE_EXPORT BasketListItemDelegate : public MyItemDelegate
{
    Q_OBJECT
public:
    explicit BasketListItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1, int buttonColumn = -1)
        : MyItemDelegate(parent, checkboxColumn, buttonColumn)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// Fixed layout: whole numbers in columns 4 to 6, three decimals in column 7. The numbers must
// follow the model's column order.
class LANCORE_EXPORT BasketSettingSecurityListItemDelegate : public MyItemDelegateWithSpinBoxandDoubleSpinBox
{
public:
    explicit BasketSettingSecurityListItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1,
                                                   int buttonColumn = -1)
        : MyItemDelegateWithSpinBoxandDoubleSpinBox(parent, checkboxColumn, buttonColumn)
    {
        spinBoxColumns = {4, 5, 6};
        doubleSpinBoxColumns = {7};
    }
};

// Starts with empty sets, so no editor opens until UpdateColumn() has found the column with id 5.
// Accepted values are sent out by signal and not written to the model.
class LANCORE_EXPORT BatchCollateralTransferItemDelegate : public MyItemDelegateWithSpinBoxandDoubleSpinBox
{
public:
    explicit BatchCollateralTransferItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1,
                                                 int buttonColumn = -1)
        : MyItemDelegateWithSpinBoxandDoubleSpinBox(parent, checkboxColumn, buttonColumn)
    {
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void UpdateColumn(QList<ColProperty *> shown) override;
};

// Fixed layout: whole numbers in columns 6 and 7, three decimals in column 8.
class LANCORE_EXPORT CCSecurityListItemDelegate : public MyItemDelegateWithSpinBoxandDoubleSpinBox
{
public:
    explicit CCSecurityListItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1, int buttonColumn = -1)
        : MyItemDelegateWithSpinBoxandDoubleSpinBox(parent, checkboxColumn, buttonColumn)
    {
        spinBoxColumns = {6, 7};
        doubleSpinBoxColumns = {8};
    }
};

// Fixed layout with a money column at 6, which accepts two decimals, then whole numbers at 7 and
// three decimals at 8.
class LANCORE_EXPORT IBSecurityListItemDelegate : public MyItemDelegateWithSpinBoxandDoubleSpinBox
{
public:
    explicit IBSecurityListItemDelegate(QObject *parent = nullptr, int checkboxColumn = -1, int buttonColumn = -1)
        : MyItemDelegateWithSpinBoxandDoubleSpinBox(parent, checkboxColumn, buttonColumn)
    {
        moneyColumns = {6};
        spinBoxColumns = {7};
        doubleSpinBoxColumns = {8};
    }
};

// Order tables: buy/sell colours on the direction column, row stripes elsewhere.
class LANCORE_EXPORT OrderItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    OrderItemDelegate(QString thName, QObject *parent) : QStyledItemDelegate(parent), thName(std::move(thName)) {}
    ~OrderItemDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Shifts the list positions by one for a leading check-box column. Call it before
    // UpdateColumn(), which uses the offset to place the direction column.
    void setIsCheckboxEnabled(bool enabled) { checkboxOffset = enabled ? 1 : 0; }
    // Sets which column draws and toggles the check box. It is independent of the offset above, so
    // a table with check boxes needs both.
    void setColCheckbox(int column) { colCheckbox = column; }
    void UpdateColumn(QList<ColProperty *> shown);

    int getDirectionColumn() const { return directionColumn; }
    int getCheckboxOffset() const { return checkboxOffset; }

signals:
    void signalCkbClicked();

private:
    QString thName;
    int checkboxOffset = 0;
    // Borrowed pointers: the delegate never deletes them.
    QList<ColProperty *> columns;
    int colCheckbox = -1;
    // View column including the offset, or -1 while no direction column is shown.
    int directionColumn = -1;
    int markedColumn2 = -1;
    int markedColumn3 = -1;
};

// Position tables: red/green text on profit and price columns.
class LANCORE_EXPORT PositionItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PositionItemDelegate(QString thName, QObject *parent);
    ~PositionItemDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Also resolves the table kind anew, so the colours follow at the next paint without another
    // UpdateColumn().
    void setTHName(QString thName);
    void UpdateColumn(QList<ColProperty *> shown);
    // The roles a cell of the column is drawn from: its text, and the
    // values its colour follows.
    QVector<int> rolesShown(int column) const;

private:
    QString thName;
    // Not owned, but read on every paint, so the objects must stay alive until another list
    // replaces them.
    QList<ColProperty *> columns;
    int tableKind = 0; // resolved from thName once, compared as an int while painting
};

// Trade tables: buy/sell colours on the direction column, row stripes elsewhere.
class LANCORE_EXPORT TradeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TradeItemDelegate(QString thName, QObject *parent) : QStyledItemDelegate(parent), thName(std::move(thName)) {}
    ~TradeItemDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Stores the name only. The direction column stays as it was until UpdateColumn() looks it up
    // again, so call that afterwards.
    void setTHName(QString thName) { this->thName = std::move(thName); }
    void UpdateColumn(QList<ColProperty *> shown);

    int getDirectionColumn() const { return directionColumn; }

private:
    QString thName;
    QList<ColProperty *> columns;
    // Position in the shown list, equal to the view column, or -1 if there is no direction column.
    int directionColumn = -1;
};

// Quote cells keep their own colours when selected.
class LANCORE_EXPORT MarketItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MarketItemDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Log cells on a plain white background, with the shared selection colours and no row stripes.
class LANCORE_EXPORT OperationLogItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit OperationLogItemDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace LOZ_SC_Space
