/*
 * Declares a shared base that fills editors and maps columns, and two delegates that each decide
 * which editor a column gets and how its value is written. The owner sets the column identifiers
 * and the language after construction; until the identifiers are set, no cell can be edited. The
 * view then calls createEditor, setEditorData and setModelData in turn, and a combo box ends its
 * edit itself through the commit slot.
 */
#pragma once
// Editors of the TWAP and POV slice tables, chosen by column identifier; the
// owning page vets every write (checkSliceEdit) and follows it up
// (applySliceEdit).
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVector>

namespace LOZ_SC_Space {

class SliceDelegateBase : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SliceDelegateBase(QObject *parent = nullptr);
    ~SliceDelegateBase() override;

    void setColumnIDs(QVector<int> ids) { m_columnIDs = std::move(ids); }
    void setLanguage(int language) { m_language = language; }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Indexed by the model's column position; the value is the identifier the switches use. It
    // must be set again when the column order changes.
    QVector<int> m_columnIDs;
    int m_language = 0;
    // Read only in createEditor, so turning it off does not close an editor already open.
    bool m_isEditable = true;

public slots:
    void slot_CommitAndCloseEditorComboBox();

protected:
    int columnID(const QModelIndex &index) const;
    // (code, text) of a column's choice list, in list order.
    virtual QList<QPair<int, QString>> comboItems(int id) const = 0;
    QWidget *timeEditor(QWidget *parent) const;
    QWidget *comboEditor(QWidget *parent) const;
};

class PaceEngineSliceDelegate : public SliceDelegateBase
{
    Q_OBJECT
public:
    explicit PaceEngineSliceDelegate(QObject *parent = nullptr);
    ~PaceEngineSliceDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    QList<QPair<int, QString>> comboItems(int id) const override;
};

class QuotaEngineSliceDelegate : public SliceDelegateBase
{
    Q_OBJECT
public:
    explicit QuotaEngineSliceDelegate(QObject *parent = nullptr);
    ~QuotaEngineSliceDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    QList<QPair<int, QString>> comboItems(int id) const override;
};

} // namespace LOZ_SC_Space
