#pragma once
// The flash order entry panel of one account: security selection, a price
// ladder over the level-1 depth, side tables, the order path with automatic
// splitting, and the operations each account kind implements
// (InsertWidKplStock, InsertWidKplCredit, InsertWidKplSOption).
#include "InsertWidForm.h"

#include "account/AccountRecords.h"
#include "account/MySecurityInfo.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/MsgBoxSeam.h"

#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QMap>
#include <QMessageBox>
#include <QModelIndex>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QStandardItemModel;
class QTimer;

namespace MIRULEV1API {
struct CMIRUMkplMarketDataField;
}

namespace LOZ_SC_Space {

class FramelessSubWin;
class GenerateRandom;
class InsertEstAmountPopupWid;
class MyCompleterEdit;
class UserData;
struct SpotPosition;

// One depth level of the panel's quote.
struct InsertMDLevel
{
    double price = 0;
    qint64 volume = 0;
};

// The panel's quote of the selected security: depth indices 0..4 are ask 5
// to ask 1 (4 the best ask), 5..9 bid 1 to bid 5 (5 the best bid).
struct InsertMDInfo
{
    InsertMDLevel depth[10];
    char status = 0;
    int warningKind = 0;
    double lastPrice = 0;
    double preClosePrice = 0;
    double openPrice = 0;
    double lowerLimitPrice = 0;
    double upperLimitPrice = 0;
    double highPrice = 0;
    double lowPrice = 0;
    double closePrice = 0;
    double amount = 0;
    qint64 volume = 0;
    double iopv = 0;
    char updateTime[9] = {};
};

// A running stock-option split. The security is kept with it so that every
// slice goes to the contract the user confirmed.
struct SplitOrderState
{
    bool isSplitting = false;
    int remainingVolume = 0;
    double price = 0;
    char direction = '0';
    int priceType = -1;
    int ordersPerTick = 0;
    QVector<int> slices;
    QString securityKey;
};

// The rules of the stock and credit automatic split, without the panel.
struct StockSplitRule
{
    int mode = 0;
    int uppervol = 0;
    int lowervol = 0;
    int decreasingvol = 0;
    int floor = 1;   // the smallest slice the counter takes (at least 1)
    int unit = 100;  // the random mode's lot
};
// The slices of a volume; they add up to it and none is below 1.
QVector<int> cutStockSplitSlices(int volume, const StockSplitRule &rule, const std::function<int()> &random);

class InsertWid : public ISubModuleWidInsert
{
    Q_OBJECT
public:
    InsertWid(int udID, int subwinType, QWidget *parent);
    ~InsertWid() override;

    // Replaceable for tests: the short-sale tip box; returns whether its
    // "do not show again" box was ticked.
    static std::function<bool(QWidget *parent)> shortSaleTipRunner;

    // ---- QObject / QWidget
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- ISubModuleWid
    void initContent() override;
    void reactivated() override;
    bool needExtraWidth() override { return isExpanded; }
    bool needExtraHeight() override { return false; }
    bool judgeCanClose() override { return true; }
    bool detectStgyRunning() override { return false; }
    void setScaleFactor(int percent) override;
    void subwinStateChanged(Qt::WindowStates states) override;
    void subwinMoved() override;
    void setAdditionalParam(int, double) override {}

    // ---- ISubModuleWidInsert
    void setSecurityKey(QString key) override;
    QString getSecurityKey() override { return currentKey; }

    // ---- the account kinds' operations
    virtual void vInitAccountTypeWidgets() = 0;
    virtual void vInitInfoModels() = 0;
    virtual bool vGetLev1MarketData(InsertMDInfo &out) = 0;
    virtual QString vFormatMDVolume(qint64 volume) = 0;
    virtual QString vFormatOrderVolume(int volume) = 0;
    virtual char vGetOffsetFlag(bool isBuy, int volume);
    virtual void vResetInfoModels() = 0;
    virtual void vUpdatePositionInfo() = 0;
    virtual void vUpdateTradeSummaryInfo() = 0;
    virtual void vUpdateMarketInfo() = 0;
    virtual void vUpdatePriceLimitInfo() = 0;
    virtual void vUpdatePositionProfit() = 0;
    virtual bool vGetSecurityInfo(QString key, MySecurityInfo &out) = 0;
    virtual void vInitPriceTypeCombo() = 0;
    virtual int vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy) = 0;
    virtual void vSetDirectionTexts();
    virtual void vUpdateSecurityTypeTip();
    virtual void vUpdateMaxBuyVolume();
    virtual void vUpdateMaxSellVolume() = 0;
    virtual void vUpdateCreditMaxVolume() = 0;
    virtual void vUpdateRepoMaxVolume() = 0;
    virtual int vGetSplitClass(bool marketPrice) = 0;
    virtual bool vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool isBuy) = 0;
    virtual void vSwitchHKConnectChannel() = 0;

    // ---- order path
    int insertOrder(int priceType, double price, int volume, bool isBuy);
    bool trySplitOrder(int priceType, double price, int volume, bool isBuy);
    // A text is shown as written unless the caller wrote it as markup.
    int popupConfirm(const QString &title, const QString &text, MsgBoxText shown = MsgBoxText::Plain);
    void popupInfo(const QString &text, MsgBoxText shown = MsgBoxText::Plain);
    void applyDefaultPrice(bool force);
    // The price the quotes offer the price box (the latest, or the default
    // gear's) of a live quote; 0 when there is none.
    double defaultPrice() const;
    void popupRiskTip();

    // Fee look-ups of the maximum-volume calculations, defaults kept when
    // no record is found.
    bool getCommissionParam(char business, double &minimum, double &rate);
    bool getFeeRateSums(char business, double &sumA, double &sumB);

    // For the hosts and tests.
    Ui_InsertWid &form() { return ui; }
    UserData *userData() const { return pUserData; }
    const MySecurityInfo &currentSecurity() const { return security; }
    const InsertMDInfo &quote() const { return md; }
    QStandardItemModel *ladderModel() const { return modelMarket; }
    QStandardItemModel *positionModel() const { return modelPositionInfo; }
    QStandardItemModel *marketModel() const { return modelMDInfo; }
    MyCompleterEdit *completerEdit() const { return completer; }
    InsertEstAmountPopupWid *estimatePopup() const { return estPopup; }
    // Where the estimate tip of the given size goes, in global coordinates.
    QPoint estimatePopupPosition(QSize popup) const;
    const SplitOrderState &splitState() const { return splitOrderState; }
    QTimer *splitTimerForTest() const { return splitTimer; }
    int ladderRowCount() const { return ladderRows; }
    bool expanded() const { return isExpanded; }
    int insertRequestID() const { return nInsertRequestID; }
    const QVector<CRevocableOrderField> &ownBuyOrders() const { return vecOwnBuy; }
    const QVector<CRevocableOrderField> &ownSellOrders() const { return vecOwnSell; }
    // The ladder's row count for a container height (the size rule).
    static int ladderRowsForHeight(int height) { return (height - 3) / 23; }
    // The fewest rows the ladder is laid out with: five prices (two asks,
    // the middle one, two bids) and the summary, so that it can be clicked
    // to order; a desk with less room scrolls to it.
    static constexpr int kLadderLeastRows = 7;
    static int ladderLeastHeight() { return 3 + 23 * kLadderLeastRows; }
    void resizeLadder(int containerWidth, int containerHeight);

    // The stock split's slice floor: the volume unit and the minimum
    // limit-order volume, at least 1.
    int volumeFloor() const;
    int volumeStep() const;

public slots:
    void on_pushButton_insertwid_marketstatus_clicked() {}
    void on_pushButton_insertwid_submenu_down_clicked();
    void on_pushButton_insertwid_submenu_up_clicked();
    void on_pushButton_insertwid_submenu_right_clicked();
    void on_pushButton_insertwid_submenu_left_clicked();
    void on_pushButton_insertwid_buy_limitprice_clicked();
    void on_pushButton_insertwid_sell_limitprice_clicked();
    void on_pushButton_insertwid_addvolume_0_clicked();
    void on_pushButton_insertwid_addvolume_1_clicked();
    void on_pushButton_insertwid_addvolume_5_clicked();
    void on_pushButton_insertwid_addvolume_10_clicked();
    void on_pushButton_insertwid_addvolume_20_clicked();
    void on_pushButton_insertwid_addvolume_50_clicked();
    void on_pushButton_insertwid_prev_price_clicked() {}
    void on_pushButton_insertwid_next_price_clicked() {}
    void on_pushButton_insertwid_select_commodity_clicked() {}
    void on_pushButton_insertwid_autoseparate_clicked();
    void on_pushButton_insertwid_cancelLast_clicked();
    void on_pushButton_insertwid_cancelAll_clicked();
    void on_pushButton_insertwid_setting_clicked();
    void slot_MDTable_clicked(QModelIndex index);
    void slot_MDTable_doubleclicked(QModelIndex index);
    void slot_month_selected(int) {}
    void slot_changeback_color();
    void slot_seperate_enable(int) {}
    void slot_covered_enable(int state);
    void slot_timeout_seperateorder();
    void slot_mycompleteredit_textcomplete(QString securityKey);
    void slot_actionBSMaxRatio_triggered(bool checked);
    void slot_UpdateTradingAccount();
    void slot_UpdatePosition();
    void slot_UpdateAutoCalculate();
    void slot_RtnLev1MarketData(QString securityKey);
    void slot_RtnIOPV(QString securityKey);
    void slot_RtnSPMarketData(QString securityKey);
    void slot_UpdateOrderTrade();
    void slot_UpdateTrade();
    void slot_UpdateAllSecurity();
    void slot_ordertype_currentIndexChanged(int val);
    void slot_inputprice_valueChanged(double val);
    void slot_inputvolume_valueChanged(int val);
    void slot_inputamount_valueChanged(double val);
    void slot_FIDefaultPriceChanged();
    void slot_InsertAmountParamChanged();
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString OrderSysID, int requestID);

protected:
    void mouseMoveEvent(QMouseEvent *) override {}
    void timerEvent(QTimerEvent *event) override;

    // Quotes of the shown security are drawn at most once per frame, with
    // the latest values: the store's signals only mark what is stale.
    static constexpr int kFrameMs = 16;
    void markQuoteStale(const QString &securityKey, bool iopv);
    void drawStaleQuote();

    // Set-up steps.
    void initWidgets();
    void initLadder();
    void initInfoModels();
    void initCompleter();
    void initConnections();
    void applyExpandedLayout();
    void refreshSideTables();
    // Selection helpers: the quote subscriptions let go, the labels of a
    // security back to their blanks, and no security held at all.
    void releaseSubscriptions();
    void resetSecurityLabels();
    void dropTypedOverSecurity();
    // True, after saying so when a code was typed, while no security is held.
    bool refuseWithoutSecurity();
    // The amount estimate and the amount input mode.
    void updateEstimatedAmount();
    void applyInsertAmountMode();
    // Ladder.
    void rebuildLadder();
    void refreshLadder();
    void updateOwnOrderColumns();
    void focusLadderMiddle();
    // Order path helpers.
    QString confirmationText(int priceType, double price, int volume, bool isBuy, bool withOffset);
    QString directionText(bool isBuy) const;
    void showShortSaleTip();
    void resetSplitButton();
    void stopOptionSplit();
    bool trySplitStockOrder(int priceType, double price, int volume, bool isBuy);
    bool trySplitOptionOrder(int priceType, double price, int volume, bool isBuy);
    int currentPriceType() const;
    int currentVolume() const;
    // Money per unit of volume and price: the contract multiplier of an
    // option, 1 for everything else.
    double amountMultiplier() const;
    PriceBox *volumeBox() const;
    bool isRepo() const { return security.isSHRepo || security.isSZRepo; }
    QString shareholderOfExchange() const;
    // Shared by the stock and credit variants (InsertWidSpot.cpp).
    bool spotGetLev1(InsertMDInfo &out);
    // Depth or own-order volume in display units; plain shows it unchanged.
    QString spotVolumeText(qint64 volume, bool plain) const;
    void spotInitInfoModels();
    void spotResetInfoModels();
    void spotShowPosition(const SpotPosition &p, bool updateMaxSell, bool fullRows);
    // No position: zero labels and "--" rows.
    void spotShowNoPosition();
    // Status, warning, time, the eight prices (valid ones only) and the ten
    // depth levels of a level-1 record.
    static void copyLev1Record(const MIRULEV1API::CMIRUMkplMarketDataField &r, InsertMDInfo &out);
    void spotUpdateMarketInfo();
    void spotUpdatePriceLimitInfo();
    int spotSplitClass(bool marketPrice) const;
    // limitPrice: the price type is a limit price, held to the day's limits.
    bool spotCheckOrderInput(QString &errorText, double price, int volume, bool anyPriceNeeded, bool limitPrice);
    void spotInitPriceTypeCombo(bool withHKConnect);
    void setInfoValue(QStandardItemModel *model, int row, const QString &text, const QColor &colour = QColor(0, 0, 0));
    // The panel's defaults of a fresh security record.
    static MySecurityInfo freshSecurity();
    // Quotes: a price field taken only when it is a valid price.
    static void takePrice(double &target, double value);

    Ui_InsertWid ui;
    int nUserDataID = -1;
    UserData *pUserData = nullptr;
    int nApiType = 0;
    FramelessSubWin *host = nullptr;
    InsertEstAmountPopupWid *estPopup = nullptr;
    MySecurityInfo security;
    InsertMDInfo md;
    QString subscribedKey;
    MyCompleterEdit *completer = nullptr;
    QTimer *splitTimer = nullptr;
    GenerateRandom *splitRandom = nullptr;
    SplitOrderState splitOrderState;
    bool isExpanded = false;
    bool isAmountRowShown = false;
    QTimer *colorResetTimer = nullptr;
    QString currentKey;
    int nInsertRequestID = -1;
    int ladderRows = -1;
    QStandardItemModel *modelMarket = nullptr;
    QStandardItemModel *modelPositionInfo = nullptr;
    QStandardItemModel *modelMDInfo = nullptr;
    bool isFundsChanged = false;
    bool isOwnOrdersShown = false;
    QMap<int, QVector<CRevocableOrderField>> ownBuyByRow;
    QMap<int, QVector<CRevocableOrderField>> ownSellByRow;
    QVector<CRevocableOrderField> vecOwnBuy;
    QVector<CRevocableOrderField> vecOwnSell;
    int ladderCentre = 5;
    QBasicTimer quoteFrame;
    QElapsedTimer lastQuoteDrawn;
    bool quoteStale = false;
    bool iopvStale = false;
};

} // namespace LOZ_SC_Space
