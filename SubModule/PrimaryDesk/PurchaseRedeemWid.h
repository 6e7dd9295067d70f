#pragma once
// The primary market panel: a tree of businesses (IPO subscriptions, number
// look-ups, ETF and fund creation and redemption, tender offers), an order
// form with the account's IPO quotas beside it, and one table under a tab
// bar. The account-kind variants choose the businesses and the tables.
#include "account/AccountRecords.h"
#include "shell/ISubModuleWid.h"
#include "shell/MsgBoxSeam.h"
#include "table/PriceBox.h"

#include <QHash>
#include <QModelIndex>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <any>
#include <climits>
#include <memory>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

#define PRIMARYDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

class ColProperty;
class MyCompleterEdit;
class MySFProxyModel;
class MyStandardTableModel;
class TableHeader;
class UserData;

// One order of the panel.
struct PurRedOrderItem
{
    QString ShareholderID;
    QString SecurityID;
    char ExchangeID = 0;
    char Direction = 0;
    double Price = 0;
    int Volume = 0;
    int RequestID = INT_MIN;
    int AnswerErrorID = INT_MIN;
    QString AnswerErrorMsg;
};

class PRIMARYDESK_EXPORT PurchaseRedeemWid : public ISubModuleWid
{
    Q_OBJECT
public:
    PurchaseRedeemWid(int accountId, int windowType, QWidget *parent);
    ~PurchaseRedeemWid() override;

    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int scale) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual QStringList vGetBusinessList() = 0;
    virtual QStringList vGetTableHeaderList() = 0;
    virtual void vUpdateTableView(QString tableId) = 0;
    virtual int vReqOrderInsert(PurRedOrderItem &item) = 0;

    void selectBusinessByName(QString name);
    void updateButtonsForTable(QString tableId);
    void resetForm(bool clearCode);
    int getIPOMaxVolume(QString key);
    bool isOpenEndFund(QString key);
    // A text is shown as written unless the caller wrote it as markup.
    bool popupConfirm(QString title, QString text, MsgBoxText shown = MsgBoxText::Plain);
    void popupInfo(QString text, MsgBoxText shown = MsgBoxText::Plain);
    void updateCompleterModel();
    void updateIPOQuota();
    void setOrderButtonDirection(QString direction);
    void updateMaxVolume();
    void updateUsefulMoney();
    void clearNameHint();
    // A code typed over the chosen security: the form forgets it.
    void dropTypedOverSecurity();
    void setCurrentTable(QString tableId);

    // For the hosts and tests.
    QString currentBusiness() const { return strCurrentBusiness; }
    QString currentTableId() const { return strCurrentTableId; }
    QString currentSecurityKey() const { return strCurrentSecurityKey; }
    const MyPurRedSecInfo &currentSecurity() const { return curSecInfo; }
    const QHash<int, PurRedOrderItem> &pendingOrders() const { return mpPendingOrders; }
    MyCompleterEdit *codeEdit() const { return pCodeEdit; }
    QTabBar *tabBar() const { return pTabBar; }
    MySFProxyModel *proxyModel() const { return pProxyModel; }
    MyStandardTableModel *tableModel() const { return pTableModel; }
    QAction *exportAction() const { return pExportAction; }
    // The keys the code edit offers on the current page.
    QStringList candidateKeys() const { return lastCandidateKeys; }
    // The rows the export writes for the table on screen.
    QVector<QStringList> exportRows() const;

    // The business names, in the tree's order.
    const QString strIPOStock, strIPODebt, strIPOAddIssue, strIPOBJ, strIPONumber, strIPOMatch, strETFPurchase,
        strETFRedeem, strFundPurchase, strFundRedeem, strTenderAccept, strTenderRelieve;
    const QString strBuy, strSell;

    // The form, by the object names the style sheet selects.
    QWidget *widget_pr_outline = nullptr;
    QWidget *widget_pr_tree = nullptr;
    QTreeWidget *treeWidget_pr_business = nullptr;
    QWidget *widget_pr_content = nullptr;
    QWidget *widget_pr_content_up = nullptr;
    QWidget *widget_pr_orderinsert = nullptr;
    QLabel *label_pr_blank1 = nullptr;
    QWidget *widget_pr_IPOquota = nullptr;
    QGroupBox *groupBox_pr_IPOquota = nullptr;
    QWidget *widget_pr_IPOquota_content = nullptr;
    QLabel *label_pr_ED_HSZB = nullptr, *label_pr_quota_SHMain = nullptr;
    QLabel *label_pr_ED_HSKCB = nullptr, *label_pr_quota_SHKCB = nullptr;
    QLabel *label_pr_ED_SS = nullptr, *label_pr_quota_SZ = nullptr;
    QWidget *widget_pr_content_down = nullptr;
    QWidget *widget_pr_content_down_btns = nullptr;
    QWidget *widget_pr_switch = nullptr;
    QHBoxLayout *horizontalLayout_bs_switch = nullptr;
    QPushButton *pushButton_pr_hide_1 = nullptr;
    QLabel *label_pr_blank = nullptr;
    QPushButton *pushButton_pr_refresh = nullptr;
    QPushButton *pushButton_pr_allinsert = nullptr;
    QTableView *tableView_pr_allinone = nullptr;
    QLabel *label_pr_ZQDM = nullptr;
    QWidget *widget_pr_securityid = nullptr;
    QHBoxLayout *horizontalLayout_securityInfo = nullptr;
    QLabel *label_pr_securityid_blank = nullptr;
    QLabel *label_pr_ZQMC = nullptr;
    QLineEdit *lineEdit_pr_securityname = nullptr;
    QLabel *label_pr_FJXX = nullptr;
    QLineEdit *lineEdit_pr_additionalinfo = nullptr;
    QLabel *label_pr_KYZJ = nullptr;
    QLineEdit *lineEdit_pr_usefulmoney = nullptr;
    QLabel *label_pr_priceunit1 = nullptr;
    QLabel *label_pr_WTJG = nullptr;
    QWidget *widget_pr_price = nullptr;
    PriceBox *doubleSpinBox_pr_price = nullptr;
    QLineEdit *lineEdit_pr_fixedprice = nullptr;
    QLabel *label_pr_priceunit2 = nullptr;
    QLabel *label_pr_KSGS = nullptr;
    QWidget *widget_pr_maxvolume = nullptr;
    QLineEdit *lineEdit_pr_maxvolume = nullptr;
    QPushButton *pushButton_pr_all = nullptr;
    QLabel *label_pr_volumeunit1 = nullptr;
    QLabel *label_pr_WTSL = nullptr;
    PriceBox *spinBox_pr_volume = nullptr;
    QLabel *label_pr_volumeunit2 = nullptr;
    QWidget *widget_pr_buttons = nullptr;
    QPushButton *pushButton_pr_reset = nullptr;
    QPushButton *pushButton_pr_orderinsert = nullptr;

public slots:
    void slot_tabbar_switch_tabBarClicked(int index);
    void slot_tableView_pr_clicked(QModelIndex index);
    void slot_tableView_pr_doubleClicked(QModelIndex index);
    void slot_MyCompleterEdit_TextCompleted(QString securityKey);
    void on_pushButton_pr_reset_clicked();
    void on_pushButton_pr_all_clicked();
    void on_pushButton_pr_orderinsert_clicked();
    void on_pushButton_pr_allinsert_clicked();
    void on_pushButton_pr_refresh_clicked();
    void slot_treewidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void slot_volume_valueChanged(QString strval);
    void slot_headersectionClicked(int logicalIndex);
    void slot_tableview_context_menu(QPoint pos);
    void slot_tableView_export();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_UpdateAllSecurity();
    void slot_UpdateTradingAccount();
    void slot_UpdatePosition();
    void slot_updateAutoCalculate();
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString ordersysID, int requestID);
    void slot_RspQryIPOInfoFinished(int reqID);
    void slot_RspQryIPOQuotaFinished(int reqID);
    void slot_RspQryIPONumberResultFinished(int reqID);
    void slot_RspQryIPOMatchNumberResultFinished(int reqID);
    void slot_RspQryETFFileFinished(int reqID);
    void slot_RspQryETFBasketFinished(int reqID);
    void slot_RspQryTenderInfoFinished(int reqID);
    void slot_Navigate2ETFPR();
    void slot_Navigate2FundPR();
    void slot_Naviaget2Tender();

protected:
    // Fills the model with rows pointing at the panel's own copies of the
    // store's records, then sorts by the table's remembered column.
    void showRows(const QString &tableId, QList<std::any> rows, std::vector<std::shared_ptr<void>> copies);
    // Empties the table's rows and drops the copies they point at.
    void emptyRows();

    int udID = -1;
    UserData *pUserData = nullptr;
    int nApiType = 0;

private:
    void setupForm();
    void buildBusinessTree();
    void connectAccount();
    void prepareTables();
    bool isIPOBusiness(const QString &business) const;
    bool ipoPassesBusiness(const MyPurRedSecInfo &info, const QString &business) const;
    void lockButton(QPushButton *button, int ms);
    QString currentTabTitle() const;
    void refillIfCurrent(std::initializer_list<const char *> ids);
    // Shows a one-click batch's summary once every sent piece is answered.
    void showBatchSummaryWhenAnswered();

    MyPurRedSecInfo curSecInfo;
    QString strCurrentSecurityKey;
    QString strCurrentBusiness;
    QString strCurrentTableId;
    QHash<int, PurRedOrderItem> mpPendingOrders;
    // A one-click batch: every piece in sending order, refused ones with
    // their return code, and whether its summary is still due.
    QVector<PurRedOrderItem> batchItems;
    bool bBatchPending = false;
    TableHeader *pCurrentHeader = nullptr;
    QList<ColProperty *> listShowColumns;
    MySFProxyModel *pProxyModel = nullptr;
    MyStandardTableModel *pTableModel = nullptr;
    std::vector<std::shared_ptr<void>> rowCopies;
    QHash<QString, QPair<int, int>> mpSortMemory;
    MyCompleterEdit *pCodeEdit = nullptr;
    QStringList lastCandidateKeys;
    QTabBar *pTabBar = nullptr;
    QMenu *pContextMenu = nullptr;
    QAction *pExportAction = nullptr;
};

} // namespace LOZ_SC_Space
