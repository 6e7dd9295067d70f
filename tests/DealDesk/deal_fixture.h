/*
 * Feeds a real BuySellWidKplStock panel from an in-memory store and reads the results back out of
 * its widgets. A test sets up records through the store's fields and helpers, builds the panel
 * with makePanel(), then picks a business and a security. Later changes go into the store's quote
 * record first and reach the panel through pushQuote(). The ladder, combo box, message and
 * sent-order readers then give back plain strings and records to compare. Store and panel last for
 * one test: SetUp() makes the store, and TearDown() drops the panel before it.
 */
#pragma once
// The buy/sell panel under test on a store the test fills, inside the
// shell's window manager with a recording message-box seam.
#include "entry_test_store.h"
#include "windowmanager_fixture.h"

#include "BuySellWidKplStock.h"

#include "account/UserDataManager.h"
#include "account/stock/StockRecords.h"
#include "table/MySFProxyModel.h"

#include "MiruStockTraderApi.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace dealtest {

// Adds to the entry store what the buy/sell panel reads: price decimals and
// the price cage per key, rights-issue, conversion and put-back records and
// their maps.
class DealTestStore : public entrytest::EntryTestStore
{
public:
    explicit DealTestStore(ApiType type) : EntryTestStore(type) {}
    ~DealTestStore() override
    {
        qDeleteAll(rationalRecords);
        rationalRecords.clear();
    }

    // Keyed like securities, for example 600000_1; a key not entered here gets 2 decimals.
    QMap<QString, int> digits;
    // 0 means no cage: the caller's bounds are then left as they came in. With any other rule both
    // bounds are written, even where the panel shows only one, as for a sell under rule 4.
    int cageRule = 0;
    double cageLower = 0, cageUpper = 0;
    QMap<QString, LOZ_SC_Space::MySecurityInfo> rationals, conversions, putbacks;
    // Holds raw pointers that this store owns: a test hands over heap records and must not delete
    // them itself.
    LOZ_SC_Space::StockRationalInfoMap rationalRecords;

    int vTranslate2Digits(QString key) override { return digits.value(key, 2); }
    int vCalcValidPriceRange(QString, double &lower, double &upper, bool) override
    {
        if (cageRule) {
            lower = cageLower;
            upper = cageUpper;
        }
        return cageRule;
    }
    bool vGetRationalInfo(QString key, LOZ_SC_Space::MySecurityInfo &info) override
    {
        return lookUp(rationals, key, info);
    }
    bool vGetBondConversionInfo(QString key, LOZ_SC_Space::MySecurityInfo &info) override
    {
        return lookUp(conversions, key, info);
    }
    bool vGetBondPutbackInfo(QString key, LOZ_SC_Space::MySecurityInfo &info) override
    {
        return lookUp(putbacks, key, info);
    }
    // The type is lost in the void pointer, so a reader has to cast back to StockRationalInfoMap.
    // The map remains the store's own.
    void *vGetRationalInfoMap() override { return &rationalRecords; }

    // A position of a key with a volume, under the key's default shareholder.
    void addPosition(const QString &key, int volume)
    {
        LOZ_SC_Space::StockPositionField f;
        auto record = std::make_shared<MIRUSTOCKAPI::CMIRUMkplPositionField>();
        // Fields not set below read as zero or as empty strings.
        std::memset(record.get(), 0, sizeof *record);
        const QStringList parts = key.split(QLatin1Char('_'));
        qstrncpy(record->SecurityID, parts.at(0).toLatin1().constData(), sizeof record->SecurityID);
        record->ExchangeID = parts.at(1).at(0).toLatin1();
        const QString shareholder = getDefaultShareholderID(record->ExchangeID);
        qstrncpy(record->ShareholderID, shareholder.toLatin1().constData(), sizeof record->ShareholderID);
        record->CurrentPosition = volume;
        // Equal to the current position, so the whole volume counts as available.
        record->AvailablePosition = volume;
        f.positionRecord = record;
        f.positionKey = key + QLatin1Char('_') + shareholder;
        stockPositions.insert(f.positionKey, f);
    }
    // An order of the day, by its exchange order id.
    void addOrder(const char *sysID, const char *securityID, char exchange, char direction, char status)
    {
        LOZ_SC_Space::StockOrderField f;
        auto record = std::make_shared<MIRUSTOCKAPI::CMIRUMkplOrderField>();
        std::memset(record.get(), 0, sizeof *record);
        qstrncpy(record->OrderSysID, sysID, sizeof record->OrderSysID);
        qstrncpy(record->SecurityID, securityID, sizeof record->SecurityID);
        record->ExchangeID = exchange;
        record->Direction = direction;
        record->OrderStatus = status;
        f.orderRecord = record;
        // Counted before the insert, so the first order gets 1 and the second 2.
        f.seqNo = stockOrders.size() + 1;
        stockOrders.insert(QString::fromLatin1(sysID), f);
    }

private:
    // On a miss info is left untouched; only the return value tells the caller that nothing was
    // found.
    static bool lookUp(const QMap<QString, LOZ_SC_Space::MySecurityInfo> &m, const QString &key,
                       LOZ_SC_Space::MySecurityInfo &info)
    {
        const auto it = m.constFind(key);
        if (it == m.constEnd())
            return false;
        info = it.value();
        return true;
    }
};

inline DealTestStore *createDealStore(LOZ_SC_Space::ApiType type)
{
    using namespace LOZ_SC_Space;
    // Makers are registered for all three kinds, which is what makes the unchecked cast below hold
    // for each of them. The lambda copies t because it is kept after the loop has moved on.
    for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
        UserDataManager::registerStoreMaker(t, [t] { return new DealTestStore(t); });
    const int id = UserDataManager::instance()->createStoreOfKind(type);
    return static_cast<DealTestStore *>(UserDataManager::instance()->getUserData(id));
}

class DealFixture : public lantest::WindowManagerTest
{
protected:
    DealTestStore *store = nullptr;
    std::unique_ptr<LOZ_SC_Space::BuySellWidKplStock> panel;
    // Declared after panel, so destroyed before it. A panel still alive at that point would be
    // deleted by its parent and again by the unique_ptr, which is why TearDown() resets it first.
    QWidget host;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // With both questions off, a click sends or cancels at once; tests of the confirmation
        // switch them on again.
        wm->isInsertOrderConfirm = false;
        wm->isCancelOrderConfirm = false;
        store = createDealStore(LOZ_SC_Space::ApiType_Stock);
        // A fatal failure here makes the test framework skip the test body, while TearDown() still
        // runs.
        ASSERT_NE(store, nullptr);
        store->setDefaultInvestor(QStringLiteral("100001"));
        store->setDefaultShareholder('1', QStringLiteral("A001000010"));
        store->setDefaultShareholder('2', QStringLiteral("0101000010"));
        addSecurity("600000", '1', QStringLiteral("沪海银行"));
        addSecurity("600036", '1', QStringLiteral("金联传媒"));
    }
    void TearDown() override
    {
        // The panel gives up its quote subscription in the store when destroyed, so the store has
        // to outlive it.
        panel.reset();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    // Returns the store's own entry, so a test can adjust it before selecting the security, as the
    // STAR board test does with isSHKCStock.
    LOZ_SC_Space::MySecurityInfo &addSecurity(const char *id, char exchange, const QString &name,
                                              double tick = 0.01, int unit = 100)
    {
        const QString key = QString::fromLatin1(id) + QLatin1Char('_') + QLatin1Char(exchange);
        store->securities.insert(key, entrytest::spotSecurity(id, exchange, tick, unit));
        store->names.insert(key, name);
        return store->securities[key];
    }

    LOZ_SC_Space::BuySellWidKplStock *makePanel()
    {
        // The new panel is built before reset() deletes the old one, so two briefly share the
        // store unless the test resets panel first.
        panel.reset(new LOZ_SC_Space::BuySellWidKplStock(store->getUserDataID(), 24, &host));
        panel->initContent();
        return panel.get();
    }

    LOZ_SC_Space::Ui_BuySellWid &form() { return panel->form(); }

    // A level-1 record of 600000: last 10.00 over a close of 9.90, five
    // levels a side.
    MIRULEV1API::CMIRUMkplMarketDataField &quote600000()
    {
        auto &q = store->quote(QStringLiteral("600000_1"));
        q.ExchangeID = '1';
        qstrncpy(q.SecurityID, "600000", sizeof q.SecurityID);
        qstrncpy(q.UpdateTime, "10:30:00", sizeof q.UpdateTime);
        q.LastPrice = 10.00;
        q.PreClosePrice = 9.90;
        q.UpperLimitPrice = 10.89;
        q.LowerLimitPrice = 8.91;
        q.HighestPrice = 10.20;
        q.LowestPrice = 9.80;
        q.OpenPrice = 9.95;
        q.Volume = 123400;
        q.Turnover = 1234000;
        q.TradingPhase = '2';
        q.WarningKind = '0';
        store->setDepth(QStringLiteral("600000_1"),
                        {{10.01, 100}, {10.02, 200}, {10.03, 300}, {10.04, 400}, {10.05, 500}},
                        {{10.00, 1000}, {9.99, 2000}, {9.98, 3000}, {9.97, 4000}, {9.96, 5000}});
        return q;
    }
    // The signal carries only the key, so alter the record before pushing.
    void pushQuote(const QString &key = QStringLiteral("600000_1")) { emit store->signal_RtnLev1MarketData(key); }
    // A fresh panel on 600000, quoted, once its price box takes keys (it
    // rests a moment after the choice).
    bool openOn600000()
    {
        quote600000();
        makePanel();
        select(QStringLiteral("600000_1"));
        // Runs the event loop while waiting and gives false on a timeout, so callers assert the
        // result.
        return QTest::qWaitFor([&] { return form().doubleSpinBox_bs_price->isEnabled(); });
    }

    void select(const QString &key)
    {
        panel->slot_MyCompleterEdit_TextCompleted(key);
    }
    // Makes a business of a tree current, as a click would.
    void business(const QString &name)
    {
        // Counts along with the trees: the SHSZ tree is on tab 0, the HK tree on tab 1. A name
        // found in both would pick the first.
        int tab = 0;
        for (QTreeWidget *tree : {form().treeWidget_bs_direction_SHSZ, form().treeWidget_bs_direction_HK}) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (tree->topLevelItem(i)->text(0) == name) {
                    // The tab of the tree first: entering it enters its first business.
                    form().tabWidget_bs_market->setCurrentIndex(tab);
                    tree->setCurrentItem(tree->topLevelItem(i));
                    return;
                }
            ++tab;
        }
        // Not fatal: the test goes on with the business that was current before.
        ADD_FAILURE() << "no business " << name.toStdString();
    }

    QString cell(QTableWidget *t, int row, int col) const
    {
        // A missing item and an empty text both read as an empty string.
        return t->item(row, col) ? t->item(row, col)->text() : QString();
    }
    // Unlike cell(), needs an item to exist there.
    QColor colour(QTableWidget *t, int row, int col) const { return t->item(row, col)->foreground().color(); }
    // Asks run upwards from the bottom: 卖一 is row 5, 卖三 row 3. Column 1 is the price, 2 the own
    // orders, 3 the lots and 4 their change.
    QString ask(int row, int col) const { return cell(panel->form().tableWidget_md_ask, row, col); }
    // Bids run downwards: 买一 is row 0 and 买五 row 4; row 5 sums the own buy orders.
    QString bid(int row, int col) const { return cell(panel->form().tableWidget_md_bid, row, col); }
    QString last(int col) const { return cell(panel->form().tableWidget_md_lastprice, 0, col); }
    QString summary(int row, int col) const { return cell(panel->form().tableWidget_md_summary, row, col); }
    // Gives text=number for each entry, so one comparison covers order, label and value.
    QStringList priceTypes() const
    {
        QStringList out;
        QComboBox *c = panel->form().comboBox_bs_ordertype;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i) + QLatin1Char('=') + QString::number(c->itemData(i).toInt());
        return out;
    }
    // Everything recorded since the list was last cleared, oldest first; clear seam.infos to look
    // at a single step.
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
    // The sent orders' spot records.
    const QVector<entrytest::SentOrder> &sent() const { return store->recorder->orders; }
    // Plays the counter's reply to an insert; requestID is what ties it to one request, since the
    // security key is fixed.
    void answer(int requestID, int errorID, const QString &msg = QString(), const QString &sysID = QString())
    {
        emit store->signal_RspOrderInsert(QStringLiteral("600000_1"), '0', errorID, msg, 1, sysID, requestID);
    }
};

} // namespace dealtest
