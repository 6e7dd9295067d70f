#pragma once
// Editors of the TWAP slice table, chosen by column identifier; the owning
// page vets every write (checkSliceEdit) and follows it up (applySliceEdit).
#include <QStyledItemDelegate>
#include <QVector>

namespace LOZ_SC_Space {

class PaceEngineSliceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaceEngineSliceDelegate(QObject *parent = nullptr);
    ~PaceEngineSliceDelegate() override;

    void setColumnIDs(QVector<int> ids) { m_columnIDs = std::move(ids); }
    void setLanguage(int language) { m_language = language; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QVector<int> m_columnIDs;
    int m_language = 0;
    bool m_isEditable = true;

public slots:
    void slot_CommitAndCloseEditorComboBox();

private:
    int columnID(const QModelIndex &index) const;
};

// Editors of the POV slice table.
class QuotaEngineSliceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QuotaEngineSliceDelegate(QObject *parent = nullptr);
    ~QuotaEngineSliceDelegate() override;

    void setColumnIDs(QVector<int> ids) { m_columnIDs = std::move(ids); }
    void setLanguage(int language) { m_language = language; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QVector<int> m_columnIDs;
    int m_language = 0;
    bool m_isEditable = true;

public slots:
    void slot_CommitAndCloseEditorComboBox();

private:
    int columnID(const QModelIndex &index) const;
};

} // namespace LOZ_SC_Space
