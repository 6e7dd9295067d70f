#pragma once
// The basket page's list of securities: for the basket chosen in the basket
// ticket it works out each security's estimated amount and quantity from
// the distribution mode, shows position, available quantity and a live
// reference price, lets the user tick rows and correct amount, quantity and
// limit price, and hands the ticked rows to the panel.
#include "table/MyItemDelegate.h"

#include "shell/ISubModuleWidBasketOrderInsert.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>
#include <QWidget>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QVBoxLayout;

namespace LOZ_SC_Space {

class ColProperty;
class MyHeaderViewWithCheckbox;
class MyTableViewDragDrop;
class TableHeaderCCSecurityList;
class UserData;
struct BasketField;
struct BasketSecurityField;

struct CCSecurityListRowField
{
    QString SecurityID;
    char ExchangeID = 0;
    QString SecurityName;
    int32_t BasketAmount = 0;
    int32_t BasketVolume = 0;
    int32_t FundWeight = 0;
    double LimitPrice = 0;
    QString SecurityKey;
    char Direction = 0;
    int32_t PositionVolume = 0;
    int32_t AvailableVolume = 0;
    double RefPrice = 0;
    double MarketValue = 0;
    int32_t MinVolume = 1;
    int32_t MaxVolume = 1000000;
    int32_t VolumeUnit = 1;
    double OrderAmount = 0;
    int32_t OrderVolume = 0;
};

class CC_SecurityListWid : public QWidget
{
    Q_OBJECT
public:
    CC_SecurityListWid(int udID, QWidget *parent = nullptr);
    ~CC_SecurityListWid() override;

    void setBasketOrderParam(const BasketOrderParamField &param);
    // New entries of the ticked rows, in list order; the caller frees them.
    QList<BasketSecurityField *> getCheckedSecurities() const;
    void refreshSecurityList();
    virtual void fillPositionQuantity(CCSecurityListRowField &row) = 0;

    // The rules of the distribution, shared with the tests.
    static bool isAmountMode(int mode) { return mode == 1 || mode == 2 || mode == 5; }
    static void applyDistribution(QVector<CCSecurityListRowField> &rows, int mode, int value);
    static void clampVolume(CCSecurityListRowField &row);
    static void adjustRowVolume(CCSecurityListRowField &row, bool amountMode);

    const QVector<CCSecurityListRowField> &rowRecords() const { return rows; }
    QStandardItemModel *model() const { return itemModel; }
    MyTableViewDragDrop *view() const { return tableView; }
    const QSet<QString> &subscribed() const { return subscribedKeys; }
    QLabel *basketLabel() const { return labelBasket; }
    int headerCheckState() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signal_securitylist_SelectionValueChanged();

public slots:
    void on_pushButton_compcond_setting_security_refresh_clicked();
    void slot_securitylist_ValueChanged(QModelIndex index);
    void slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked);
    void slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged();
    void slot_BasketSettingChanged(int basketID);
    void slot_RtnLev1MarketData(QString securityKey);
    void slot_TimerUnsub_timeout();
    void slot_RowMoved(int from, int to);

protected:
    UserData *userData = nullptr;

private:
    void buildForm();
    void initTable();
    const BasketField *findBasket() const;
    void buildRows(const BasketField *basket);
    double getReferencePrice(const QString &key) const;
    void updateRowQuote(int row);
    void updateHeaderCheckState();
    void subscribeLev1(const QString &key);
    void unsubscribeLev1(const QString &key);
    void unsubscribeAllLev1();
    void rebuildRowIndex();
    // The column position of a column id among the shown columns.
    int columnOf(int id) const;
    // Whether model row r still shows record r (its id-2 cell holds the key).
    bool rowMatches(int r) const;
    QList<QStandardItem *> makeRowItems(int r) const;
    QString priceText(const CCSecurityListRowField &row, double price) const;

    int udID = 0;
    int apiType = 0;
    int direction = 0;
    int basketID = 0;
    char buyDirection = 0;
    char sellDirection = 0;
    int distributionMode = 0;
    int distributionValue = 0;
    QVector<CCSecurityListRowField> rows;
    QHash<QString, int> rowIndex;
    QSet<QString> subscribedKeys;
    bool visible = false;
    QTimer *timerUnsub = nullptr;
    MyTableViewDragDrop *tableView = nullptr;
    MyHeaderViewWithCheckbox *header = nullptr;
    QStandardItemModel *itemModel = nullptr;
    CCSecurityListItemDelegate *delegate = nullptr;
    TableHeaderCCSecurityList *columnSet = nullptr;
    QList<ColProperty *> shownColumns;
    QLabel *labelBasket = nullptr;
    QWidget *summary = nullptr;
    QLabel *tableBlank = nullptr;
    QVBoxLayout *tableLayout = nullptr;
};

class CC_SecurityListWidKplStock : public CC_SecurityListWid
{
    Q_OBJECT
public:
    using CC_SecurityListWid::CC_SecurityListWid;
    void fillPositionQuantity(CCSecurityListRowField &row) override;
};

class CC_SecurityListWidKplCredit : public CC_SecurityListWid
{
    Q_OBJECT
public:
    using CC_SecurityListWid::CC_SecurityListWid;
    void fillPositionQuantity(CCSecurityListRowField &row) override;
};

} // namespace LOZ_SC_Space
