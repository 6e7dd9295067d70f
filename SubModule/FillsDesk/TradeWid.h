/*
 * Declares the base panel that owns the form and the mode and filter logic, and leaves the data to
 * a set of virtual hooks. A host constructs a subclass and then calls initContent, which runs the
 * vInit hooks; later signals and slots run the vUpdate hooks. Headers, models, proxy and delegate
 * are kept as protected pointers because base and subclass both work on them, and they stay null
 * until the step that creates them has run.
 */
#pragma once
// Today's trades of one account, or the trades of one strategy family inside
// its desk. For today's trades the panel also offers the summary mode (one
// row per security, exchange, side and shareholder) and a totals row by
// side. Everything that depends on the account kind is in TradeWidKpl.h.
#include "common/LanTypes.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace LOZ_SC_Space {

class UserData;
class TableHeader;
class ColProperty;
class TradeItemDelegate;
class MySFProxyModelTodayTrade;
class MyStandardTableModel;

class TradeWid : public ISubModuleWid
{
    Q_OBJECT
public:
    TradeWid(int udID, Subwin_Type type, QWidget *parent);
    ~TradeWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int factor) override;

    // The empty bodies let a kind leave out what it does not support. initContent calls
    // vInitTableHeader, vInitSummaryTotal, vInitSummaryModel and vInitTableView in that order, and
    // vInitTableView relies on the results of the others.
    virtual void vInitTableView() {}
    virtual void vUpdateSummaryTotal() {}
    virtual void vUpdateTradeSummary() {}
    virtual void vUpdateTrade() {}
    virtual void vInitTableHeader() {}
    virtual void vInitSummaryModel() {}
    virtual void vInitSummaryTotal() {}

    // For the hosts and tests.
    UserData *userData() const { return pUserData; }
    Subwin_Type windowType() const { return subwinType; }
    QTableView *tradeView() const { return ui.detail; }
    QTableView *totalsView() const { return ui.totals; }
    // Null before initContent and for panels without a totals row.
    QStandardItemModel *getTotalsModel() const { return totalsModel; }
    MySFProxyModelTodayTrade *proxyModel() const { return proxy; }
    MyStandardTableModel *sourceModel() const { return model; }
    TableHeader *getDetailHeader() const { return detailHeader; }
    TableHeader *getSummaryHeader() const { return summaryHeader; }
    QCheckBox *summaryModeBox() const { return ui.summaryMode; }
    QLineEdit *codeFilter() const { return ui.commodityFilter; }
    QLineEdit *strategyIdFilter() const { return ui.strategyID; }
    QComboBox *strategyTypeFilter() const { return ui.strategyType; }
    QString getDetailTableId() const { return detailTableId; }
    QString getSummaryTableId() const { return summaryTableId; }

public slots:
    void on_pushButton_tradewid_setcolumn_clicked();
    void on_pushButton_tradewid_export_clicked();
    void slot_lineEdit_tradewid_commodityfilter_textChanged(QString text);
    void slot_comboBox_tradewid_strategytype_currentIndexChanged(int id);
    void slot_lineEdit_tradewid_strategyID_textChanged(QString str);
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_UpdateTrade();
    void slot_checkBox_tradewid_summarymode_released();
    void slot_UpdateTableHeader(QString tableName);
    void slot_headerview_bottom_sectionResized(int logicalIndex, int oldSize, int newSize);

protected:
    bool isSummaryMode() const;
    // The kind's two persisted trade tables.
    bool isOwnTradeTable(const QString &tableId) const;
    void applyWindowKind();
    void buildForm();

    int udID;
    UserData *pUserData = nullptr;
    // The account's ApiType held as int; 0 when the account was not found.
    int apiType = 0;
    Subwin_Type subwinType;
    bool showSetColumn = true;
    bool showStrategyID = true;
    bool showStrategyType = true;
    bool showSummaryTotal = true;
    bool showSummaryMode = true;
    QString strategyIDLabel;
    QList<QPair<QString, int>> strategyTypeItems;
    QString tradeTableTitle;
    // Both ids are set in vInitTableHeader. The summary id stays empty in strategy windows, which
    // have no summary mode.
    QString detailTableId;
    QString summaryTableId;
    QStandardItemModel *totalsModel = nullptr;
    TableHeader *detailHeader = nullptr;
    TableHeader *summaryHeader = nullptr;
    // True when detailHeader was made for this panel alone; the destructor then deletes it.
    // summaryHeader is never deleted here.
    bool ownsDetailHeader = false;
    // The columns of the current mode. The objects belong to the header, so the list must be
    // fetched again after the header's columns change.
    QList<ColProperty *> showColumns;
    // Created without a parent and deleted in the destructor; one delegate serves both modes and
    // is told of each change of table.
    TradeItemDelegate *delegate = nullptr;
    MySFProxyModelTodayTrade *proxy = nullptr;
    // Source of the detail rows, obtained from DeskPanel; it may be null, and vInitTableView
    // checks for that.
    MyStandardTableModel *model = nullptr;
    // Set while vInitTableView lays out columns, so that the resize slot does not take those
    // widths for the user's.
    bool applyingColumns = false;

    struct Form
    {
        QWidget *outline = nullptr;
        QWidget *topHalf = nullptr;
        QWidget *detailBox = nullptr;
        QCheckBox *summaryMode = nullptr;
        QWidget *strategyTypeBox = nullptr;
        QComboBox *strategyType = nullptr;
        QWidget *strategyIDBox = nullptr;
        QLabel *strategyIDLabel = nullptr;
        QLineEdit *strategyID = nullptr;
        QLineEdit *commodityFilter = nullptr;
        QPushButton *setColumn = nullptr;
        QPushButton *exportButton = nullptr;
        QWidget *totalsBox = nullptr;
        QTableView *totals = nullptr;
        QTableView *detail = nullptr;
    } ui;
};

} // namespace LOZ_SC_Space
