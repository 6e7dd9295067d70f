#pragma once
// The fund transfer panel of spot-stock and of credit accounts. They differ
// only in the record type and in how a record names the other node.
#include "TransferFundWid.h"

namespace MIRUKPL {
struct FundTransferDetailBody;
}

namespace LOZ_SC_Space {

// What both variants share: balances, direction codes and the table of
// today's transfers, which holds serial numbers and looks each record up in
// the store when it draws a row, so a record the store frees is never read.
class CASHDESK_EXPORT TransferFundWidKpl : public TransferFundWid
{
    Q_OBJECT
public:
    using TransferFundWid::TransferFundWid;

    void vUpdateTradingAccountInfo() override;
    void vUpdateJZFundInfo() override;
    void vUpdateBankAccountFundInfo() override;
    void vRefreshTransferRecords() override;
    char vGetTransferDirection(int index) override;
    void vClearTransferRecords() override;
    bool vIsPanelDirection(char code) override;
    bool vIsCounterDirection(char code) override;

    // Serials shown, oldest first: the last one is the top row.
    const QVector<int> &shownSerials() const { return serials; }

protected:
    void tick();
    virtual const MIRUKPL::FundTransferDetailBody *record(int serial) const = 0;
    virtual QList<int> storedSerials() const = 0;
    virtual QString externalNodeText(const MIRUKPL::FundTransferDetailBody &r) const = 0;

private:
    void insertTransferRows(int first, int last);
    QVector<int> serials;
};

class CASHDESK_EXPORT TransferFundWidKplStock : public TransferFundWidKpl
{
    Q_OBJECT
public:
    TransferFundWidKplStock(int udID, Subwin_Type type, QWidget *parent);
    ~TransferFundWidKplStock() override;

public slots:
    void vSlot_timer_timeout() override;

protected:
    const MIRUKPL::FundTransferDetailBody *record(int serial) const override;
    QList<int> storedSerials() const override;
    QString externalNodeText(const MIRUKPL::FundTransferDetailBody &r) const override;
};

class CASHDESK_EXPORT TransferFundWidKplCredit : public TransferFundWidKpl
{
    Q_OBJECT
public:
    TransferFundWidKplCredit(int udID, Subwin_Type type, QWidget *parent);
    ~TransferFundWidKplCredit() override;

public slots:
    void vSlot_timer_timeout() override;

protected:
    const MIRUKPL::FundTransferDetailBody *record(int serial) const override;
    QList<int> storedSerials() const override;
    QString externalNodeText(const MIRUKPL::FundTransferDetailBody &r) const override;
};

} // namespace LOZ_SC_Space
