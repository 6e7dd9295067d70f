/*
 * Lets desk tests run panels on data they set by hand, with no trading connection behind them.
 * createDeskTestStore() registers a maker for the three account kinds and has the registry build a
 * DeskTestStore, whose virtual getters hand out the member that fits its kind. Cancels sent
 * through the store end up in its RecordingTDApi, where the test reads them back. FnTableHeader
 * turns small functions into table columns, and buttonsTooNarrow() measures a panel's buttons
 * after forcing its layout. Nothing is filled in by itself: maps, flags and models stay empty
 * until the test sets them.
 */
#pragma once
// What the order, position and trade desk tests share: a store whose maps,
// models and values the test fills, a trader wrapper that records cancels,
// and column sets made of small functions.

#include "TestUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/UserDataManager.h"
#include "account/UserTDApi.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QLayout>
#include <QPushButton>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <cstring>

#include <functional>
#include <memory>
#include <utility>

namespace lantest {

// Answers every request with 0 and remembers the cancels, by order record.
class RecordingTDApi : public LOZ_SC_Space::UserTDApi
{
public:
    explicit RecordingTDApi(LOZ_SC_Space::UserData *owner) : UserTDApi(owner) {}
    // Holds the pointers as passed, in call order and with repeats. They are not owned, so a test
    // can compare them with its records but must keep those alive to read through them.
    QVector<void *> cancels;

    void init(bool) override {}
    QObject *createSpi() override { return nullptr; }
    void release() override {}
    // From here on 0 only says that a request was accepted. No answer follows, and the int &
    // arguments keep the value the caller gave them, so a test has to deliver the expected data
    // itself.
    int reqUserLogin(QString, QString, QString) override { return 0; }
    int reqUserLogout(QString) override { return 0; }
    int reqGetConnectionInfo() override { return 0; }
    int reqQryShareholder(QString, int &) override { return 0; }
    int reqQryTradingAccount(QString, int &) override { return 0; }
    int reqQryImcParams(int &) override { return 0; }
    int reqQryImcExchangeRate(int &) override { return 0; }
    int reqQryInvestorTradingFee(QString, int &) override { return 0; }
    int reqQryTradingFee(int &) override { return 0; }
    int reqQryRationalInfo(int &) override { return 0; }
    int reqQryIPOInfo(int &) override { return 0; }
    int reqQryIPOQuota(int &) override { return 0; }
    int reqQryIPONumber(int &) override { return 0; }
    int reqQryIPOMatch(int &) override { return 0; }
    int reqQryPosition(QString, int &) override { return 0; }
    int reqQryCondOrder(QString, int &) override { return 0; }
    int reqQryOrder(QString, int &) override { return 0; }
    int reqQryTrade(QString, int &) override { return 0; }
    int reqQryHKPriceTickInfo(int &) override { return 0; }
    int reqQrySecurity(char, char, int &) override { return 0; }
    int reqInquiryJZFund(int &) override { return 0; }
    int reqInquiryBankAccountFund(QString) override { return 0; }
    int reqOrderInsert(void *, int &) override { return 0; }
    int reqOrderActionByOrderField(void *order, int &, bool) override
    {
        cancels.append(order);
        return 0;
    }
    // Not recorded, and neither is reqOrderAction() below: a cancel sent by either way does not
    // show up in cancels.
    int reqOrderActionByOrderSysID(QString, int &) override { return 0; }
    int reqOrderAction(void *, int &) override { return 0; }
    int reqTransferFund(char, double, QString, QString, QString, QString, int &) override { return 0; }
    int reqInquiryMaxOrderVolume(void *, int &) override { return 0; }
    int reqQryPeripheryPositionTransferDetail(int &) override { return 0; }
    int reqQryFundTransferDetail(int &) override { return 0; }
    int reqUserPasswordUpdate(QString, QString, QString, int &) override { return 0; }
    int reqQryBondConversionInfo(int &) override { return 0; }
    int reqQryBondPutbackInfo(int &) override { return 0; }
};

// A store of one kind whose maps, values and models the test fills.
class DeskTestStore : public TestUserData
{
public:
    explicit DeskTestStore(ApiType type) : TestUserData(type)
    {
        // Kept under its own type as well, so that tests can reach cancels without a cast. The
        // destructor below does not delete it.
        trader = new RecordingTDApi(this);
        setTDApi(trader);
    }
    ~DeskTestStore() override
    {
        // This may point at the member realTimeCredit. Members are destroyed before the base
        // destructor runs, so the base must not find the address any more.
        pCreditRealTimeInvestorCreditInfo = nullptr;
        // The quote records are freed here, and the map is emptied right after, so that the base
        // destructor does not meet dangling pointers.
        qDeleteAll(vGetLev1MarketDataMap());
        vGetLev1MarketDataMap().clear();
    }

    // Level-1 subscriptions held for a key.
    int lev1Holders(const QString &key) const { return slLev1MD.value(key, 0); }
    // What the estimator takes as available of a position key, as a
    // position answer reports it.
    void setAvailablePosition(const QString &positionKey, int volume)
    {
        pAvlPosCalculator->HandleRspRtnPosition(positionKey, volume);
    }

    RecordingTDApi *trader = nullptr;
    // Each kind has its own set of maps. Only the set that matches getApiType() is handed out, so
    // rows put into another kind's map stay unseen.
    LOZ_SC_Space::StockOrderMap stockOrders;
    LOZ_SC_Space::CreditOrderMap creditOrders;
    LOZ_SC_Space::SOptionOrderMap optionOrders;
    LOZ_SC_Space::StockPositionMap stockPositions;
    LOZ_SC_Space::CreditPositionMap creditPositions;
    LOZ_SC_Space::SOptionPositionMap optionPositions;
    LOZ_SC_Space::StockTradeSummaryMap stockSummaries;
    LOZ_SC_Space::CreditTradeSummaryMap creditSummaries;
    LOZ_SC_Space::SOptionTradeSummaryMap optionSummaries;
    // While false, vGetAutoCalcResult() returns null, whatever the three results hold.
    bool hasCalc = false;
    LOZ_SC_Space::StockAutoCalcResult stockCalc;
    LOZ_SC_Space::CreditAutoCalcResult creditCalc;
    LOZ_SC_Space::SOptionAutoCalcResult optionCalc;
    bool hasAccount = false;
    MIRUSTOCKAPI::CMIRUMkplTradingAccountField stockAccount{};
    MIRUCREDITAPI::CMIRUMkplTradingAccountField creditAccount{};
    MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField realTimeCredit{};

    // The caller gets an untyped pointer and has to cast it to the map type of the store's kind,
    // which pick() guarantees to be the one behind it.
    void *vGetOrderMap() override { return pick(&stockOrders, &creditOrders, &optionOrders); }
    void *vGetPositionMap() override { return pick(&stockPositions, &creditPositions, &optionPositions); }
    void *vGetTradeSummaryMap() override { return pick(&stockSummaries, &creditSummaries, &optionSummaries); }
    void *vGetAutoCalcResult() override { return hasCalc ? pick(&stockCalc, &creditCalc, &optionCalc) : nullptr; }
    void *vGetTradingAccount() override
    {
        // An option store returns null even with hasAccount set, as there is no account record for
        // that kind here. The cast is needed because pick() cannot deduce a pointee type from a
        // bare nullptr.
        return hasAccount ? pick(&stockAccount, &creditAccount, static_cast<void *>(nullptr)) : nullptr;
    }

    QSet<QString> rationKeys;   // rights-issue codes, by security key
    // Answers only whether the key is listed; the security info is left as it was passed in.
    bool vGetRationalInfo(QString key, LOZ_SC_Space::MySecurityInfo &) override { return rationKeys.contains(key); }

    // Hands out the address of the member, so later changes to realTimeCredit are visible without
    // calling this again.
    void setRealTimeCredit(bool present) { pCreditRealTimeInvestorCreditInfo = present ? &realTimeCredit : nullptr; }
    void setRepoAmounts(double today, double pre)
    {
        dTodayRepoAmount = today;
        dPreRepoAmount = pre;
    }
    // The store-owned models the panels show.
    void setTodayOrderModel(LOZ_SC_Space::MyStandardTableModel *m) { pModelTodayOrder = m; }
    // Only the pointer is replaced; a model set earlier is not deleted here.
    void setTodayTradeModel(LOZ_SC_Space::MyStandardTableModel *m) { pModelTodayTrade = m; }
    void setStgyOrderModel(LOZ_SC_Space::MyStandardTableModel *m) { pModelStgyOrder = m; }
    void setStgyTradeModel(LOZ_SC_Space::MyStandardTableModel *m) { pModelStgyTrade = m; }

private:
    template <class S, class C, class O>
    void *pick(S *s, C *c, O *o)
    {
        // Kinds other than these three get null.
        switch (getApiType()) {
        case LOZ_SC_Space::ApiType_Stock:
            return s;
        case LOZ_SC_Space::ApiType_Credit:
            return c;
        case LOZ_SC_Space::ApiType_SOption:
            return o;
        default:
            return nullptr;
        }
    }
};

// Makes the registry build DeskTestStore for the three kinds; the store of
// a new account id is returned.
inline DeskTestStore *createDeskTestStore(LOZ_SC_Space::ApiType type)
{
    using namespace LOZ_SC_Space;
    // The kind is captured by value because the maker is called after the loop variable is gone.
    for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
        UserDataManager::registerStoreMaker(t, [t] { return new DeskTestStore(t); });
    const int id = UserDataManager::instance()->createStoreOfKind(type);
    // The cast is valid because the maker registered just above for this kind builds a
    // DeskTestStore.
    return static_cast<DeskTestStore *>(UserDataManager::instance()->getUserData(id));
}

// A column set made of functions of the row.
class FnTableHeader : public LOZ_SC_Space::TableHeader
{
public:
    using Fn = std::function<QVariant(const std::any &row)>;
    struct Col
    {
        int id;
        QString name;
        Fn value;
    };

    // Either hidden function can be left out and then yields an empty QVariant. In the
    // initialisers the inner names mean the parameters, which are moved into the members of the
    // same name.
    FnTableHeader(const QString &name, QVector<Col> cols, Fn hiddenDisplay = Fn(), Fn hiddenSort = Fn())
        : TableHeader(name), hiddenDisplay(std::move(hiddenDisplay)), hiddenSort(std::move(hiddenSort))
    {
        for (const Col &c : cols) {
            addColumn(c.id, c.name, 80, Qt::AlignCenter, true);
            values.insert(c.id, c.value);
        }
        // Called after the loop, when the whole column set is in place.
        initUserColumn();
    }

    QString getColumnValueDisplayRole(int id, std::any row, LOZ_SC_Space::UserData *) override
    {
        // An unknown id gives an empty function from the map, and calling that would throw, so it
        // is tested first and the cell stays blank.
        return values.value(id) ? values.value(id)(row).toString() : QString();
    }
    QVariant getColumnValueUserRole(int id, std::any row, LOZ_SC_Space::UserData *) override
    {
        return values.value(id) ? values.value(id)(row) : QVariant();
    }
    QVariant getColumnValueUserRoleOffset(int, int id, std::any row, LOZ_SC_Space::UserData *ud) override
    {
        // The offset is ignored and the display text is returned, not the raw value that
        // getColumnValueUserRole() gives.
        return getColumnValueDisplayRole(id, std::move(row), ud);
    }
    QVariant getHiddenColumnValue(int role, std::any row, LOZ_SC_Space::UserData *) override
    {
        // Qt::UserRole selects the sort value; any other role gets the display value.
        if (role == Qt::UserRole)
            return hiddenSort ? hiddenSort(row) : QVariant();
        return hiddenDisplay ? hiddenDisplay(row) : QVariant();
    }

private:
    // Keyed by column id. If an id occurs twice in the set, the later function replaces the
    // earlier one for both columns.
    QMap<int, Fn> values;
    Fn hiddenDisplay;
    Fn hiddenSort;
};

// The buttons of a panel whose text does not fit them (their width below what
// their text needs in the font in use), by object name.
inline QStringList buttonsTooNarrow(QWidget *panel)
{
    // Styles and fonts must be applied before size hints mean anything, and the layouts are
    // activated by hand because a panel that is not shown has not been laid out yet. Without this
    // the widths compared below would be those from before the layout.
    panel->ensurePolished();
    for (QLayout *l : panel->findChildren<QLayout *>())
        l->activate();
    if (QLayout *l = panel->layout())
        l->activate();
    QStringList narrow;
    for (QPushButton *b : panel->findChildren<QPushButton *>()) {
        // isHidden() is asked rather than isVisible(), since the buttons of a panel that is not on
        // screen are not visible but still have to be measured. A width equal to the hint passes:
        // with a hint of 74, a button 74 wide is fine and one 73 wide is listed.
        if (!b->text().trimmed().isEmpty() && !b->isHidden() && b->width() < b->sizeHint().width())
            narrow << b->objectName();
    }
    return narrow;
}

} // namespace lantest
