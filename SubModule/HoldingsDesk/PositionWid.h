#pragma once
// Positions of one account: a one-row summary of the account's totals above
// a detail table with one row per position. Standalone (window type 4) or
// embedded in a strategy desk's panel, which then gets the clicked row's
// security key (MyEventPositionClicked). Everything that depends on the
// account kind is in PositionWidKpl.h.
#include "common/LanTypes.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QList>
#include <QModelIndex>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace LOZ_SC_Space {

class UserData;
class TableHeader;
class ColProperty;
class PositionItemDelegate;

class PositionWid : public ISubModuleWid
{
    Q_OBJECT
public:
    PositionWid(int udID, Subwin_Type type, QWidget *parent);
    ~PositionWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int factor) override;

    virtual void vResetTableModel() = 0;
    virtual void vInitTableHeader() = 0;
    virtual void vInitTableModel() = 0;
    virtual void vUpdateTableColumns() = 0;
    virtual void vUpdateSummary() = 0;
    virtual void vUpdateTableRows() = 0;
    virtual void vUpdateSummaryValues() = 0;
    virtual QString vGetRowKey(const QModelIndex &index) = 0;

    // The security key ("code_exchange") of a position key, empty when the
    // key has no "_".
    static QString securityKeyOfPositionKey(const QString &positionKey);

    // For the hosts and tests.
    UserData *userData() const { return pUserData; }
    Subwin_Type windowType() const { return subwinType; }
    QTableView *detailView() const { return ui.detail; }
    QTableView *summaryView() const { return ui.summary; }
    QStandardItemModel *getSummaryModel() const { return summaryModel; }
    TableHeader *getTableHeader() const { return tableHeader; }
    QLineEdit *codeFilter() const { return ui.filter; }
    QCheckBox *netPositionBox() const { return ui.isNetPosition; }
    bool isShowSummary() const { return showSummary; }

public slots:
    void on_pushButton_positionwid_columnsetting_clicked();
    void on_pushButton_positionwid_export_clicked();
    void slot_tableview_positiondetail_clicked(QModelIndex index);
    void slot_tableview_positiondetail_doubleClicked(QModelIndex index);
    void slot_headerview_sectionResized(int logicalIndex, int oldsize, int newsize);
    void slot_checkBox_is_netposition_released();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_UpdatePosition();
    void slot_UpdateAutoCalculate();
    void slot_PosCostMethodChanged();
    void slot_UpdateTableHeader(QString tableName);

protected:
    // The detail table ids this kind persists ("THStockPosition", ...).
    virtual bool isOwnDetailTable(const QString &tableId) const = 0;
    // The header whose columns the detail table shows now.
    virtual TableHeader *currentDetailHeader() const { return tableHeader; }
    // Builds the one-row summary table: titles, first column's width, then
    // 120 for each other column.
    void buildSummaryTable(const QStringList &titles, int firstWidth);
    // Writes one summary cell's text, optionally coloured by a value.
    void setSummaryCell(int column, const QString &text);
    void setSummaryCell(int column, const QString &text, double colourBy);
    void rebuildRowsAndSummary();
    void buildForm();

    int udID;
    UserData *pUserData = nullptr;
    int apiType = 0;
    QWidget *host = nullptr;
    bool showColumnSetting = true;
    bool showSummary = true;
    bool keepColumnLayout = true;
    QStandardItemModel *summaryModel = nullptr;
    Subwin_Type subwinType;
    TableHeader *basicTableHeader = nullptr;
    TableHeader *tableHeader = nullptr;
    bool ownsTableHeader = false;
    QList<ColProperty *> showColumns;
    PositionItemDelegate *delegate = nullptr;
    bool applyingColumns = false;

    struct Form
    {
        QWidget *outline = nullptr;
        QWidget *toolbar = nullptr;
        QLabel *label = nullptr;
        QComboBox *comboBox = nullptr;
        QLabel *label2 = nullptr;
        QComboBox *comboBox2 = nullptr;
        QCheckBox *isNetPosition = nullptr;
        QLabel *filterLabel = nullptr;
        QLineEdit *filter = nullptr;
        QPushButton *columnSetting = nullptr;
        QPushButton *exportButton = nullptr;
        QSplitter *splitter = nullptr;
        QWidget *topHalf = nullptr;
        QTableView *summary = nullptr;
        QTableView *detail = nullptr;
    } ui;
};

} // namespace LOZ_SC_Space
