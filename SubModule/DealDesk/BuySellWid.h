#pragma once
// The quick buy/sell panel of one account: a tree of businesses, the input
// form of the chosen business, a five-level quote ladder of the current
// security and one account table at a time below. The base owns the form,
// the wiring to the account and the fixed call points; what depends on the
// account kind and the business is done by the variants (BuySellWidKplStock,
// BuySellWidKplCredit) through the 36 operations below.
#include "BuySellWidForm.h"

#include "account/AccountRecords.h"
#include "account/MySecurityInfo.h"
#include "common/Util.h"
#include "shell/ISubModuleWid.h"
#include "shell/MsgBoxSeam.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVector>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QItemDelegate;
class QMenu;
class QTabBar;
class QTableWidget;
class QTimer;
class QTreeWidgetItem;

namespace LOZ_SC_Space {

class BuySellBatchWid;
class ColProperty;
class MyCompleterEdit;
struct MyCompleterSecurityInfoField;
class MySFProxyModel;
class MyStandardTableModel;
class PositionItemDelegate;
class TableHeader;
class UserData;

// Copies a text into a fixed platform field in the platform's encoding,
// always terminated.
template <size_t N>
void putFieldText(char (&field)[N], const QString &text)
{
    qstrncpy(field, Util::QStr2str(text).c_str(), N);
}

// One quoted level of the ladder.
struct BuySellMDLevel
{
    double price = 0;
    qint64 volume = 0;
};

// The panel's quote of the current security. Levels 0..4 are 卖五 to 卖一,
// 5..9 买一 to 买五: the ladder's order from top to bottom.
struct BuySellMDField
{
    QVector<BuySellMDLevel> levels = QVector<BuySellMDLevel>(10);
    char status = 0;     // trading-status code of the level-1 record
    int riskLevel = 0;   // high-risk warning level, 0 none
    double lastPrice = 0;
    double preClosePrice = 0;
    double iopv = 0;     // carried, not shown
    double lowerLimitPrice = 0;
    double upperLimitPrice = 0;
    double highPrice = 0;
    double lowPrice = 0;
    double openPrice = 0;
    double turnover = 0;
    qint64 volume = 0;
    double closePrice = 0;   // carried, not shown
    char updateTime[9] = {};
};

// A security remembered across a business switch.
struct BuySellCarriedSecurity
{
    QString key;
    int extra = -1;
    const void *record = nullptr;
    int count = 0;
    bool flag = false;
    void clear() { *this = BuySellCarriedSecurity(); }
};

// One entry of the answer ledger: -99999 pending, else the answer's code.
struct BuySellOrderAnswer
{
    int errorID = kPending;
    QString errorMsg;
    QString orderSysID;
    static constexpr int kPending = -99999;
};

class BuySellWid : public ISubModuleWid
{
    Q_OBJECT
public:
    BuySellWid(int userDataID, int subwinType, QWidget *parent);
    ~BuySellWid() override;

    // ---- QObject
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- ISubModuleWid
    void initContent() override;
    void reactivated() override {}
    void setScaleFactor(int percent) override;

    // ---- the variants' operations, in slot order
    /* 1*/ virtual void vInitTreeWidget() = 0;
    /* 2*/ virtual void vInitComboBoxDirection() = 0;
    /* 3*/ virtual void vInitConnect() = 0;
    /* 4*/ virtual void vInitTableHeader() = 0;
    /* 5*/ virtual int vCalcValidVolume(int volume) = 0;
    /* 6*/ virtual void vSetSecurityKey(QString securityKey) = 0;
    /* 7*/ virtual bool vIsBatchBusiness() = 0;
    /* 8*/ virtual bool vIsShowMaxVolume() = 0;
    /* 9*/ virtual bool vIsBuyBusiness() = 0;
    /*10*/ virtual bool vIsSellBusiness() = 0;
    /*11*/ virtual bool vIsLimitPriceType() = 0;
    /*12*/ virtual void vDirectionChanged(int index) = 0;
    /*13*/ virtual void vOrderTypeChanged(int index) = 0;
    /*14*/ virtual void vDebtIDChanged(QString text) = 0;
    /*15*/ virtual void vInputPriceChanged(double price) = 0;
    /*16*/ virtual void vBusinessChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous) = 0;
    /*17*/ virtual bool vGetMarketData(BuySellMDField &out) = 0;
    /*18*/ virtual void vUpdateTradingAccount() = 0;
    /*19*/ virtual void vUpdatePosition() = 0;
    /*20*/ virtual void vUpdateAutoCalculate() = 0;
    /*21*/ virtual void vUpdateOrderTrade() = 0;
    /*22*/ virtual void vUpdateCurrentPosition() = 0;
    /*23*/ virtual void vUpdateAllSecurity(bool force) = 0;
    /*24*/ virtual void vShowRefreshButton(QString tableID) = 0;
    /*25*/ virtual void vTabSwitched(int index) = 0;
    /*26*/ virtual void vAllClicked() = 0;
    /*27*/ virtual void vResetClicked() = 0;
    /*28*/ virtual void vOrderInsert() = 0;
    /*29*/ virtual void vRefreshDataClicked() = 0;
    /*30*/ virtual void vBatchClicked() = 0;
    /*31*/ virtual void vTableClicked(QModelIndex index) = 0;
    /*32*/ virtual void vTableDoubleClicked(QModelIndex index) = 0;
    /*33*/ virtual void vReqInquiryMaxOrderVolume() = 0;
    /*34*/ virtual void vUpdateLimitPrice();
    /*35*/ virtual void vHKTypeChanged() = 0;
    /*36*/ virtual void vUpdateTableModel(QString tableID) = 0;

    // ---- for the hosts and tests
    Ui_BuySellWid &form() { return ui; }
    UserData *userDataOf() const { return userData; }
    MyCompleterEdit *completer() const { return completerEdit; }
    QTabBar *tabBar() const { return tableTabBar; }
    MySFProxyModel *tableProxy() const { return proxyModel; }
    MyStandardTableModel *tableSourceModel() const { return tableModel; }
    const QString &currentBusiness() const { return business; }
    const QString &currentSecurityKey() const { return securityKey; }
    const QString &currentMDKey() const { return mdKey; }
    const QString &currentSubscribedKey() const { return subscribedKey; }
    const QString &shownTableID() const { return tableID; }
    const MySecurityInfo &currentSecurity() const { return mySecInfo; }
    const BuySellMDField &quote() const { return mdField; }
    const QMap<int, QVector<CRevocableOrderField>> &ownOrders() const { return ownOrdersByRow; }
    const QHash<int, BuySellOrderAnswer> &answers() const { return orderAnswers; }
    int answersExpected() const { return orderAnswersExpected; }
    int trackedGear() const { return priceFollowGear; }
    bool isInquiryPending() const { return inquiryPending; }
    int inquiryRequestID() const { return maxVolumeReqID; }
    QTimer *inquiryTimerForTest() const { return inquiryTimer; }
    bool isSending() const { return sending; }
    QMenu *ladderMenu() const { return mdMenu; }
    QAction *ladderFollowAction() const { return followAction; }
    QAction *tableExportAction() const { return exportAction; }
    const QVector<QWidget *> &focusOrder() const { return focusChain; }
    int ladderGearUnderMenu() const { return menuGear; }

    // The price text of a ladder price (the amount text of 总额 and 总量).
    static QString amountText(double value, int decimals);
    // The lots text of a quoted or own-order volume.
    static QString lotsText(double lots, bool starBoard);

    // Message boxes of the panel (through the shell's seam); a text is
    // shown as written unless the caller wrote it as markup.
    static bool confirmBox(QWidget *parent, const QString &title, const QString &text,
                           MsgBoxText shown = MsgBoxText::Plain);
    static void infoBox(QWidget *parent, const QString &text, MsgBoxText shown = MsgBoxText::Plain);

public slots:
    void slot_tabbar_switch_tabBarClicked(int index);
    void slot_tableView_bs_position_clicked(QModelIndex index);
    void slot_tableView_bs_position_doubleClicked(QModelIndex index);
    void slot_MyCompleterEdit_TextCompleted(QString securityKey);
    void slot_tabWidget_bs_market_currentChanged(int index);
    void on_pushButton_bs_reset_clicked();
    void on_pushButton_bs_all_clicked();
    void on_pushButton_bs_orderinsert_clicked();
    void on_pushButton_bs_refreshdata_clicked();
    void on_pushButton_bs_batch_clicked();
    void slot_treewidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void slot_treewidget_SHSZ_itemClicked(QTreeWidgetItem *item, int column);
    void slot_radiobtn_portion_buttonPressed(int id);
    void slot_comboboxdirection_currentIndexChanged(int index);
    void slot_comboboxordertype_currentIndexChanged(int index);
    void slot_inputprice_valueChanged(double val);
    void slot_volume_valueChanged(QString strval);
    void slot_singlevolume_valueChanged(QString strval);
    void slot_checkBox_bs_pricefollow_stateChanged(int state);
    void slot_moneyrepay_valueChanged(double val);
    void slot_checkBox_bs_assigndebt_stateChanged(int state);
    void slot_lineEdit_bs_debtID_textChanged(QString str);
    void slot_radioButton_bs_HKtype_SH_toggled(bool checked);
    void slot_radioButton_bs_HKtype_SZ_toggled(bool checked);
    void slot_tablewidget_md_entered(QModelIndex index);
    void slot_tablewidget_md_clicked(QModelIndex index);
    void slot_tablewidget_md_doubleClicked(QModelIndex index);
    void slot_headersectionClicked(int logicalIndex);
    void slot_MenuRequested(QPoint pos);
    void slot_MD_pricefollow_on();
    void slot_MD_pricefollow_off();
    void slot_tableview_context_menu(QPoint pos);
    void slot_tableView_export();
    void slot_timeout_reqinquirymaxordervolume();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_UpdateAllSecurity();
    void slot_UpdateTradingAccount();
    void slot_UpdatePosition();
    void slot_updateAutoCalculate();
    void slot_UpdateOrderTrade();
    void slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg,
                                               int requestID);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString ordersysID, int requestID);
    void slot_shortcut_KeyDown();
    void slot_shortcut_KeyUp();

protected:
    // ---- frame
    void clearSecurity(bool clearInput);
    // What a new choice of security empties first (the subscription goes
    // too); the business decides how much.
    virtual void clearForNewSecurity();
    void dropTypedOverSecurity();
    void clearPortion();
    void setDirectionStyle(const QString &direction);
    // The empty security record of the panel.
    static MySecurityInfo emptySecurity();

    // ---- ladder
    void initMarketData();
    void initMenus();
    void onLev1MarketData(const QString &key);
    void fillMDRow(QTableWidget *table, int row, const BuySellMDLevel &now, const BuySellMDLevel &old,
                   double preClose, int decimals, int divisor, bool starBoard);
    void refreshOwnOrders();
    void refreshPriceFollow();
    void emptyLadder();
    void showRiskNote();
    double gearPrice(int gear) const;
    // The price the quotes offer the price box: the tracked gear's, else
    // the default gear's of a live quote; 0 when there is none.
    double offeredPrice() const;
    int quoteDivisor() const;
    int ownOrderDivisor() const;

    // ---- tables
    void showTable(const QString &id);
    void refreshTable(const QString &id);
    // Hands rows to the model and sorts the view: the sort saved for the
    // table, else its key column in the given order. The rows' records are
    // kept alive by `keep` until the next fill, so the model never points
    // into the account store's containers.
    void fillTable(const QList<std::any> &rows, std::vector<std::shared_ptr<const void>> keep,
                   Qt::SortOrder defaultOrder);
    // The key (hidden last column) of a view row, as the selection keeps it.
    QString rowKey(const QModelIndex &index) const;
    // The text of a view row's hidden last column.
    QString rowKeyText(const QModelIndex &index) const;
    // The position key of a security key under its default shareholder;
    // empty for an empty key or without an account.
    QString positionKeyFor(const QString &key) const;
    // A copy of a store record, held for the model's row.
    template <class T>
    static T *keepRow(const T &value, QList<std::any> &rows, std::vector<std::shared_ptr<const void>> &keep)
    {
        auto copy = std::make_shared<T>(value);
        T *row = copy.get();
        keep.push_back(std::move(copy));
        rows.append(row);
        return row;
    }

    // ---- sending
    // Starts following a send of `expected` requests: empties the ledger.
    void beginSend(int expected);
    // Forgets the send being followed (a business switch, a send given up).
    void resetLedger();
    // One request of a send through the account store; 0 sent, else the
    // local refusal, which is counted.
    int sendOrder(void *record);
    // After the last request: a summary due since the loop (refusals after
    // the last answer) is shown now.
    void endSend();
    // Locks the order button and the form while a send loop runs.
    void setSending(bool on);
    // The number of single orders a batch of `total` splits into.
    static int pieceCount(int total, int single);
    // Sends `total` in pieces of at most `single`, each filled into `record`
    // by `fill` (false: the record cannot be built, the rest is not sent);
    // the form stays locked meanwhile. False when the series stopped.
    bool sendInPieces(int total, int single, void *record, const std::function<bool(int volume)> &fill);
    // After the last request of a send: the order button rests a second.
    void finishSend();
    // Cancels the revocable order of a table row after the confirmation.
    void cancelOrderOfRow(const QString &sysID, const char *securityID, char exchange, char direction,
                          char status);
    // Loads a completer list unless it is loaded already (and not forced
    // where forcing reloads it).
    void loadCompleterList(int group, MyCompleterSecurityInfoField *list, bool force, bool refreshable);
    // Makes a rights-issue, conversion or put-back code current: the ladder
    // follows the related security, which is subscribed.
    void loadSubscriptionCode(const QString &key, const MySecurityInfo &record, MySecurityInfo &related);
    // The ladder's copy of the latest level-1 record of mdKey.
    bool copyLevel1(BuySellMDField &out);
    // The message of one answer or refusal, escaped for the rich-text box.
    static QString escaped(const QString &text);
    // Why the price box's entry cannot go as the price of an order of the
    // price type (selection): an entry the box could not take, or a limit
    // price beyond the day's limits of the security. Empty when it may go.
    QString priceBoxRefusal(int selection) const;
    // The refusal of a volume the box could not take (the single volume too
    // for a batch), naming it as typed; empty when taken or empty.
    QString volumeBoxRefusal(bool batch) const;
    void checkLedgerComplete();
    void afterAnswers(bool clearForm);

    // ---- members (in their order)
    int scaleFactor = 100;
    int mdRowHeight = 15;
    int mdWidth = 280;
    int portionButtonIds[4] = {0, 1, 2, 3};
    int priceGearIds[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int securityListIds[7] = {1, 2, 3, 4, 5, 6, 7};
    QString directionNone;
    QString directionBuy = QStringLiteral("buy");
    QString directionSell = QStringLiteral("sell");
    int userDataID = -1;
    UserData *userData = nullptr;
    int apiType = 0;
    Ui_BuySellWid ui;
    MySecurityInfo mySecInfo;
    BuySellMDField mdField;
    QString subscribedKey;
    QString securityKey;
    QString mdKey;
    QString business;
    QString tableID;
    int completerListId = -1;
    int direction = -1;
    int priceFollowGear = -1;
    int menuGear = -1;
    int maxVolumeReqID = -1;
    bool hasOwnOrders = false;
    QMap<int, QVector<CRevocableOrderField>> ownOrdersByRow;
    BuySellCarriedSecurity carriedSecurity;
    BuySellCarriedSecurity carriedSecurity2;
    QHash<int, BuySellOrderAnswer> orderAnswers;
    int orderAnswersExpected = 0;
    // Requests of the current send refused before they took an id.
    int orderRefusals = 0;
    int firstRefusalCode = 0;
    TableHeader *tableHeader = nullptr;
    QList<ColProperty *> showColumns;
    MySFProxyModel *proxyModel = nullptr;
    MyStandardTableModel *tableModel = nullptr;
    QItemDelegate *itemDelegate = nullptr;
    PositionItemDelegate *positionDelegate = nullptr;
    QHash<QString, QPair<int, int>> sortStates;
    BuySellBatchWid *batchWid = nullptr;
    QTimer *inquiryTimer = nullptr;
    bool inquiryPending = false;
    QVector<QWidget *> focusChain;
    MyCompleterEdit *completerEdit = nullptr;
    QButtonGroup *portionGroup = nullptr;
    QTabBar *tableTabBar = nullptr;
    QMenu *mdMenu = nullptr;
    QAction *followAction = nullptr;
    QAction *unfollowAction = nullptr;
    QMenu *tableMenu = nullptr;
    QAction *exportAction = nullptr;
    // The records behind the shown table's rows (see fillTable).
    std::vector<std::shared_ptr<const void>> tableRecords;
    // A send loop is running (inputs and button locked).
    bool sending = false;
};

} // namespace LOZ_SC_Space
