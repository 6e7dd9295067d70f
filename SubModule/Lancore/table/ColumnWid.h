#pragma once
#include "common/LancoreExport.h"
#include "shell/ISubModuleDlgColumn.h"

#include <QList>
#include <QModelIndex>
#include <QString>

#include <functional>

class QPushButton;
class QTableWidget;

namespace LOZ_SC_Space {

class ColProperty;
class TableHeader;

// Column chooser: which columns of one table are shown, in which order.
// Works on its own copies; OK hands the choice to the table's TableHeader.
class LANCORE_EXPORT ColumnWid : public ISubModuleDlgColumn
{
    Q_OBJECT
public:
    using TableHeaderLookup = std::function<TableHeader *(const QString &tableId)>;

    explicit ColumnWid(QWidget *parent = nullptr);
    ~ColumnWid() override;

    // Where the chooser finds a table's column set; unset (the default), the
    // column registry of WindowManager. It never adds entries to it.
    static void setTableHeaderLookup(TableHeaderLookup lookup);

    void SettingColumn_SetTableHeaderName(QString thname) override;

    const QList<ColProperty *> &getShowColumns() const { return showColumns; }
    const QList<ColProperty *> &getAvailableColumns() const { return availableColumns; }
    bool getIsChanged() const { return isChanged; }

public slots:
    void on_btnCancel_clicked();
    void on_btnOk_clicked();
    void on_btnReset_clicked();
    void on_tableWidgetLeft_doubleClicked(const QModelIndex &index);
    void on_tableWidgetRight_doubleClicked(const QModelIndex &index);
    void on_pushButton_add_clicked();
    void on_pushButton_remove_clicked();
    void on_pushButton_up_clicked();
    void on_pushButton_down_clicked();

private:
    struct Form
    {
        QPushButton *btnOk = nullptr;
        QPushButton *btnCancel = nullptr;
        QPushButton *btnReset = nullptr;
        QPushButton *pushButton_add = nullptr;
        QPushButton *pushButton_remove = nullptr;
        QPushButton *pushButton_up = nullptr;
        QPushButton *pushButton_down = nullptr;
        QTableWidget *tableWidgetLeft = nullptr;
        QTableWidget *tableWidgetRight = nullptr;
        void setupUi(QWidget *w);
    } ui;

    void initData();
    void clearall();
    void updateTableWidgetRight();
    void updateTableWidgetleft();

    QString tableHeaderName;
    TableHeader *tableHeader = nullptr;
    QList<ColProperty *> showColumns;
    QList<ColProperty *> availableColumns;
    bool isChanged = false;
};

} // namespace LOZ_SC_Space
