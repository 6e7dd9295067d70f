#pragma once
// The account-kind variants of the trades panel: table ids by window kind,
// the trades table's two wirings (the proxy over the owner's trade model, or
// the summary rows), the summary rows and the totals by side.
#include "TradeWid.h"

#include "account/UserData.h"
#include "table/myTableModelInstances.h"

#include <QMap>
#include <QStringList>
#include <QVector>

#define FILLSDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

// Table ids of one account kind by window kind.
struct TradeTableIds
{
    QString detail, summary, strategy, compCond, scheduled, grid;
};

// A totals column: caption, width, and the sides whose amounts it adds up.
struct TradeTotalsColumn
{
    QString title;
    int width;
    QString sides;
};

template <class Summary>
class TradeWidRows : public TradeWid
{
public:
    using SummaryMap = QMap<QString, Summary>;
    using SummaryModel = myTradeSummaryModel<Summary>;

    TradeWidRows(int udID, Subwin_Type type, QWidget *parent, TradeTableIds ids, QVector<TradeTotalsColumn> totals);
    ~TradeWidRows() override { delete summaryModel; }

    void vInitTableView() override;
    void vUpdateSummaryTotal() override;
    void vUpdateTradeSummary() override;
    void vUpdateTrade() override;
    void vInitTableHeader() override;
    void vInitSummaryModel() override;
    void vInitSummaryTotal() override;

    SummaryModel *getSummaryModel() const { return summaryModel; }

protected:
    // The amount a record adds to its totals column (the stock kind values
    // Hong Kong connect trades in CNY).
    virtual double totalsAmount(const Summary &record, double hkRate) const;
    virtual bool needsHKRate() const { return false; }
    const SummaryMap *summaryMap() const
    {
        return pUserData ? static_cast<const SummaryMap *>(pUserData->vGetTradeSummaryMap()) : nullptr;
    }

    TradeTableIds ids;
    QVector<TradeTotalsColumn> totalsColumns;
    SummaryModel *summaryModel = nullptr;
    QVector<Summary> summaryRows;
};

class FILLSDESK_EXPORT TradeWidKplStock : public TradeWidRows<StockTradeSummaryField>
{
    Q_OBJECT
public:
    TradeWidKplStock(int udID, Subwin_Type type, QWidget *parent);
    ~TradeWidKplStock() override;

protected:
    double totalsAmount(const StockTradeSummaryField &record, double hkRate) const override;
    bool needsHKRate() const override { return true; }
};

class FILLSDESK_EXPORT TradeWidKplCredit : public TradeWidRows<CreditTradeSummaryField>
{
    Q_OBJECT
public:
    TradeWidKplCredit(int udID, Subwin_Type type, QWidget *parent);
    ~TradeWidKplCredit() override;
};

// Option trades follow the other kinds: today's trades with a summary mode
// (one row per contract and shareholder, both sides together); the option
// kind has no totals row.
class FILLSDESK_EXPORT TradeWidKplSOption : public TradeWidRows<SOptionTradeSummaryField>
{
    Q_OBJECT
public:
    TradeWidKplSOption(int udID, Subwin_Type type, QWidget *parent);
    ~TradeWidKplSOption() override;
};

} // namespace LOZ_SC_Space
