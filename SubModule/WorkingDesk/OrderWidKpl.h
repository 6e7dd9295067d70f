#pragma once
// The account-kind variants of the order panel: table ids, and which orders
// a cancel or a double click may reach.
#include "OrderWid.h"

#include <QPersistentModelIndex>

#define WORKINGDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

class WORKINGDESK_EXPORT OrderWidKplStock : public OrderWid
{
    Q_OBJECT
public:
    OrderWidKplStock(int udID, Subwin_Type type, QWidget *parent);
    ~OrderWidKplStock() override;

    void vInitTableHeader() override;
    void handleCancelOrder(QStringList keys, bool isCancelAll) override;
    void handleOrderTable_Clicked(const QModelIndex &index) override;
    void handleOrderTable_doubleClicked(const QModelIndex &index) override;
};

class WORKINGDESK_EXPORT OrderWidKplCredit : public OrderWid
{
    Q_OBJECT
public:
    OrderWidKplCredit(int udID, Subwin_Type type, QWidget *parent);
    ~OrderWidKplCredit() override;

    void vInitTableHeader() override;
    void handleCancelOrder(QStringList keys, bool isCancelAll) override;
    void handleOrderTable_Clicked(const QModelIndex &index) override;
    void handleOrderTable_doubleClicked(const QModelIndex &index) override;
};

// Option orders: a double click on the price or volume cell of a cancellable
// order edits it in place and records the change as a pending modification,
// which nothing sends yet; any other cell cancels.
class WORKINGDESK_EXPORT OrderWidKplSOption : public OrderWid
{
    Q_OBJECT
public:
    OrderWidKplSOption(int udID, Subwin_Type type, QWidget *parent);
    ~OrderWidKplSOption() override;

    void vInitTableHeader() override;
    void handleCancelOrder(QStringList keys, bool isCancelAll) override;
    void handleOrderTable_Clicked(const QModelIndex &index) override;
    void handleOrderTable_doubleClicked(const QModelIndex &index) override;

    bool getHasPendingModify() const { return hasPendingModify; }
    double getModifyPrice() const { return modifyPrice; }
    int getModifyVolume() const { return modifyVolume; }
    QString getEditingOrderKey() const { return editingOrderKey; }

public slots:
    void onOrderCellEditFinished();

private:
    void clearEditingState();

    QPersistentModelIndex editingIndex;
    bool isEditingPrice = false;
    bool isEditingVolume = false;
    QString editingOrderKey;
    double modifyPrice = 0;
    int modifyVolume = 0;
    bool hasPendingModify = false;
};

} // namespace LOZ_SC_Space
