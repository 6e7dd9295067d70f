#pragma once
// Today's orders of one account, or the orders of one strategy family inside
// its desk: a filter bar over a table model that the account store or the
// strategy service owns. Cancelling and the double click belong to the
// account-kind variants (OrderWidKpl.h).
#include "common/LanTypes.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QSet>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

class UserData;
class TableHeader;
class ColProperty;
class OrderItemDelegate;
class MySFProxyModelTodayOrder;
class MyStandardTableModel;
class MyTableView;
class MyHeaderViewWithCheckbox;

class OrderWid : public ISubModuleWid
{
    Q_OBJECT
public:
    OrderWid(int udID, Subwin_Type type, QWidget *parent);
    ~OrderWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int factor) override;

    virtual void vInitTableHeader();
    virtual void handleCancelOrder(QStringList keys, bool isCancelAll) = 0;
    virtual void handleOrderTable_Clicked(const QModelIndex &index) = 0;
    virtual void handleOrderTable_doubleClicked(const QModelIndex &index) = 0;

    // The order key (exchange order id) held by the hidden last column of
    // the index's row in the view's model.
    QString getOrderKeyOfRow(const QModelIndex &index) const;

    // For the hosts and tests.
    UserData *userData() const { return pUserData; }
    Subwin_Type windowType() const { return subwinType; }
    QString getTableHeaderName() const { return tableHeaderName; }
    TableHeader *getTableHeader() const { return tableHeader; }
    MyTableView *tableView() const { return tableViewOrders; }
    MySFProxyModelTodayOrder *proxyModel() const { return proxy; }
    MyStandardTableModel *sourceModel() const { return model; }
    const QSet<char> &getCancelAllDirections() const { return cancelAllDirections; }

public slots:
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_HeaderCkbToggled(bool isChecked);
    void slot_CkbClicked();
    void slot_mytableview_clicked(QModelIndex index);
    void slot_mytableview_doubleClicked(QModelIndex index);
    void slot_tableViewHorizontalHeader_sectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void on_pushButton_neworderwid_cancelselected_clicked();
    void on_pushButton_neworderwid_cancelall_clicked();
    void on_pushButton_neworderwid_setcolumn_clicked();
    void on_pushButton_neworderwid_export_clicked();
    void slot_editPriceEnter_OrderInsert();
    void slot_UpdateTableHeader(QString tableName);
    void slot_lineEdit_commodityfilter_textChanged(QString str);
    void slot_comboBox_neworderwid_strategytype_currentIndexChanged(int id);
    void slot_lineEdit_neworderwid_strategyID_textChanged(QString str);
    void slot_osFilterBtnGroup_idClicked(int id);
    void slot_menuTable(QPoint pos);
    void slot_defaultSort_triggered(bool checked);
    void slot_headerview_sectionResized(int logicalIndex, int oldSize, int newSize);

protected:
    // The today's-order table id of the account's kind.
    QString todayOrderTableId() const;
    bool ownsTodayOrderTable() const;
    void initSubwinTypeSettings();
    void initTableView();
    void initTableColumns();
    void initTableMenu();
    void updateHeaderCheckState();
    // Keys of the rows the filters let through, or of the ticked ones among them.
    QStringList listedOrderKeys(bool checkedOnly) const;
    void buildForm();

    int udID;
    UserData *pUserData = nullptr;
    int apiType = 0;
    Subwin_Type subwinType;
    bool showSetColumn = true;
    bool showStrategyID = true;
    bool showStrategyType = true;
    QString strategyIDLabel;
    QList<QPair<QString, int>> strategyTypeItems;
    QString orderTableTitle;
    QString tableHeaderName;
    QButtonGroup *osFilterBtnGroup = nullptr;
    MyTableView *tableViewOrders = nullptr;
    QMenu *tableMenu = nullptr;
    MyHeaderViewWithCheckbox *hHeader = nullptr;
    TableHeader *tableHeader = nullptr;
    bool ownsTableHeader = false;
    QList<ColProperty *> showColumns;
    OrderItemDelegate *delegate = nullptr;
    MySFProxyModelTodayOrder *proxy = nullptr;
    MyStandardTableModel *model = nullptr;
    QSet<char> cancelAllDirections;
    bool applyingColumns = false;

    // The form (object names as the style sheet and the slots know them).
    struct Form
    {
        QWidget *outline = nullptr;
        QWidget *toolbar = nullptr;
        QWidget *orders = nullptr;
        QVBoxLayout *tableLayout = nullptr;
        QRadioButton *osAll = nullptr;
        QRadioButton *osRevocable = nullptr;
        QRadioButton *osTraded = nullptr;
        QRadioButton *osCanceledFailed = nullptr;
        QPushButton *cancelSelected = nullptr;
        QPushButton *cancelAll = nullptr;
        QWidget *strategyTypeBox = nullptr;
        QLabel *strategyTypeLabel = nullptr;
        QComboBox *strategyType = nullptr;
        QWidget *strategyIDBox = nullptr;
        QLabel *strategyIDLabel = nullptr;
        QLineEdit *strategyID = nullptr;
        QLabel *commodityLabel = nullptr;
        QLineEdit *commodityFilter = nullptr;
        QPushButton *setColumn = nullptr;
        QPushButton *exportButton = nullptr;
        QTableView *formTable = nullptr;
    } ui;
};

} // namespace LOZ_SC_Space
