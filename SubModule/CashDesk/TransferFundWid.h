#pragma once
// The fund transfer panel: moves money between the bank, the fast counter,
// the broker's normal counter and other nodes, shows the balances each
// direction needs and lists today's transfers. The account-kind variants
// (TransferFundWidKpl.h) read the store's records and keep the table.
#include "TransferFundWidForm.h"

#include "common/LanTypes.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QSet>
#include <QVector>

class QStandardItemModel;
class QTimer;

#define CASHDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

class UserData;

class CASHDESK_EXPORT TransferFundWid : public ISubModuleWid
{
    Q_OBJECT
public:
    TransferFundWid(int udID, Subwin_Type type, QWidget *parent);
    ~TransferFundWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int scale) override;

    virtual void vUpdateTradingAccountInfo() = 0;
    virtual void vUpdateJZFundInfo() = 0;
    virtual void vUpdateBankAccountFundInfo() = 0;
    virtual void vRefreshTransferRecords() = 0;
    virtual char vGetTransferDirection(int index) = 0;
    virtual void vClearTransferRecords() = 0;
    virtual bool vIsPanelDirection(char code) = 0;
    virtual bool vIsCounterDirection(char code) = 0;

    // For the hosts and tests.
    Ui_TransferFundWid &form() { return ui; }
    QStandardItemModel *records() const { return recordModel; }
    UserData *store() const { return userData; }

public slots:
    virtual void vSlot_timer_timeout();

    void on_pushButton_transfer_ok_clicked();
    void on_pushButton_transfer_refresh_clicked();
    void on_pushButton_transfer_reqqrybank_clicked();
    void on_pushButton_transfer_check_ok_clicked();
    void on_pushButton_transfer_check_cancel_clicked();
    void slot_lineedit_textChanged(QString text);
    void slot_RspInquiryJZFund(int errorID, QString errorMsg, int requestID);
    void slot_RspQryFundTransferDetailFinished(int errorID, QString errorMsg, int requestID);
    void slot_RspInquiryBankAccountFund(int errorID, QString errorMsg, int requestID);
    void slot_RspTransferFund(char dir, double amount, int errorID, QString errorMsg, int requestID);
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_RtnTransferFund(int serialNew, int serialModified);

protected:
    // The direction index of the box's current item, -1 without one.
    int currentDirectionIndex() const;

    Ui_TransferFundWid ui;
    int udID = -1;
    UserData *userData = nullptr;
    ApiType apiType = ApiType_Unknown;
    QStandardItemModel *recordModel = nullptr;
    QTimer *timer = nullptr;
    QVector<int> newSerials;
    QSet<int> modifiedSerials;
    bool requeryJZFund = false;
    // What the bank transfers since the last balance inquiry moved, so the
    // balance shown follows them without asking for the bank password again.
    double bankBalanceMoved = 0;

private:
    void initWidgets();
    void initConnections();
    void updateDirectionForm();
    void requery();
    void showBankPasswordPage();
    void leaveBankPasswordPage();
};

} // namespace LOZ_SC_Space
