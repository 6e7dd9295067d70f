#pragma once
// The basket page of the iceberg panel: the chosen basket's securities with
// the amount and volume each gets from the basket ticket's distribution,
// editable, tickable, priced from level-1 quotes while the list is shown.

#include "shell/ISubModuleWidBasketOrderInsert.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTimer;

namespace LOZ_SC_Space {

class IBSecurityListItemDelegate;
class MyHeaderViewWithCheckbox;
class MyTableView;
class TableHeaderIBSecurityList;
class ColProperty;
class UserData;
struct BasketField;
struct BasketSecurityField;

struct IBSecurityListField
{
    QString securityID;
    char exchangeID = 0;
    QString securityName;
    int basketAmount = 0;
    int basketVolume = 0;
    int fundWeight = 0;
    double limitPrice = 0;
    QString securityKey;
    char direction = 0;
    int positionVolume = 0;
    int availableVolume = 0;
    double lastPrice = 0;
    double marketValue = 0;
    int minVolume = 1;
    int maxVolume = 1000000;
    int volumeUnit = 1;
    double estimatedAmount = 0;
    int pendingVolume = 0;
};

// The distribution of a ticket's mode and value over the rows (amounts or
// volumes); true for the amount modes 1, 2 and 5.
bool icebergIsAmountMode(int mode);
void icebergDistribute(QVector<IBSecurityListField> &rows, int mode, double value, double weightSum);
// The volume rule of one row: from the amount in an amount mode, then within
// the security's bounds and down to its unit.
void icebergCalcPendingVolume(IBSecurityListField &row, bool amountMode);

class IB_SecurityListWid : public QWidget
{
    Q_OBJECT
public:
    IB_SecurityListWid(int accountId, QWidget *parent);
    ~IB_SecurityListWid() override;

    void setBasketOrderParam(const BasketOrderParamField &param);
    // The ticked rows as new records the caller owns.
    QList<BasketSecurityField *> getCheckedSecurities();
    // What the ticked rows' estimates come to, each to the fen as shown.
    double checkedAmount() const;
    virtual void updatePositionInfo(IBSecurityListField &row) = 0;

    const QVector<IBSecurityListField> &rows() const { return m_rows; }
    QStandardItemModel *model() const { return m_model; }
    MyTableView *view() const { return m_view; }
    QString basketLabel() const;
    const QSet<QString> &subscribedKeys() const { return m_subscribed; }
    int headerCheckState() const;

signals:
    void signal_securitylist_SelectionValueChanged();

public slots:
    void on_pushButton_iceberg_setting_security_refresh_clicked();
    void slot_BasketSettingChanged(int basketID);
    void slot_RtnLev1MarketData(QString securityKey);
    void slot_TimerUnsub_timeout();
    void slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked);
    void slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged();
    void slot_securitylist_ValueChanged(QModelIndex index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The position row of the row's security under the exchange's default
    // shareholder, when there is one.
    template <class PositionMap>
    void readPosition(IBSecurityListField &row);

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;

private:
    void initTableView();
    void refreshSecurityList();
    void loadBasketSecurities(const BasketField *basket);
    void appendItemRow(int i);
    double getEstimatedPrice(const QString &key) const;
    int columnOf(int id) const;
    void setCell(int row, int id, const QString &text);
    void updateHeaderCheckState();
    void subscribeSecurity(const QString &key);
    void unsubscribeSecurity(const QString &key);
    void unsubscribeAllSecurities();
    const BasketField *findBasket(int id) const;

    MyHeaderViewWithCheckbox *m_header = nullptr;
    MyTableView *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    IBSecurityListItemDelegate *m_delegate = nullptr;
    TableHeaderIBSecurityList *m_columnSet = nullptr;
    QList<ColProperty *> m_columns;
    QLabel *m_basketLabel = nullptr;
    bool m_visible = false;
    int m_basketID = 0;
    BasketOrderParamField m_param;
    QVector<IBSecurityListField> m_rows;
    QHash<QString, int> m_rowIndex;
    QTimer *m_timerUnsub = nullptr;
    QSet<QString> m_subscribed;
};

class IB_SecurityListWidKplStock : public IB_SecurityListWid
{
    Q_OBJECT
public:
    IB_SecurityListWidKplStock(int accountId, QWidget *parent) : IB_SecurityListWid(accountId, parent) {}
    void updatePositionInfo(IBSecurityListField &row) override;
};

class IB_SecurityListWidKplCredit : public IB_SecurityListWid
{
    Q_OBJECT
public:
    IB_SecurityListWidKplCredit(int accountId, QWidget *parent) : IB_SecurityListWid(accountId, parent) {}
    void updatePositionInfo(IBSecurityListField &row) override;
};

} // namespace LOZ_SC_Space
