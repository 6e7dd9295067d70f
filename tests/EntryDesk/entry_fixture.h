/*
 * Builds an entry store, fills it with two securities and a quote, and puts the order panel that
 * matches the store's account kind on top of it. makeStore comes first, because quote600000 and
 * makePanel work through the store pointer, and the readers of the form and the ladder need the
 * panel in turn. Messages are read back through the seam inherited from the window manager
 * fixture. TearDown takes the parts down from the panel outward.
 */
#pragma once
// The panel under test on an entry test store, inside the shell's
// window manager with a recording message-box seam.
#include "entry_test_store.h"
#include "windowmanager_fixture.h"

#include "InsertWidKplCredit.h"
#include "InsertWidKplSOption.h"
#include "InsertWidKplStock.h"

#include "account/UserDataManager.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include <memory>

namespace entrytest {

class EntryFixture : public lantest::WindowManagerTest
{
protected:
    EntryTestStore *store = nullptr;
    std::unique_ptr<LOZ_SC_Space::InsertWid> panel;
    QWidget host;

    // The panel goes first, while the data manager and the window manager it was built against
    // still exist. host is declared after panel and so is destroyed before it; the reset here ends
    // the panel ahead of both.
    void TearDown() override
    {
        panel.reset();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    // Stock 600000 (Shanghai) and 000001 (Shenzhen, no shareholder) with a
    // Shanghai shareholder and investor 100001.
    void makeStore(LOZ_SC_Space::ApiType kind)
    {
        store = createEntryStore(kind);
        ASSERT_NE(store, nullptr);
        store->setDefaultInvestor(QStringLiteral("100001"));
        store->setDefaultShareholder('1', QStringLiteral("A001000010"));
        store->securities.insert(QStringLiteral("600000_1"), spotSecurity("600000", '1'));
        store->names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        store->securities.insert(QStringLiteral("000001_2"), spotSecurity("000001", '2'));
        store->names.insert(QStringLiteral("000001_2"), QStringLiteral("平安银行"));
    }

    LOZ_SC_Space::InsertWid *makePanel()
    {
        using namespace LOZ_SC_Space;
        switch (store->getApiType()) {
        case ApiType_Stock:
            panel.reset(new InsertWidKplStock(store->getUserDataID(), 0, &host));
            break;
        case ApiType_Credit:
            panel.reset(new InsertWidKplCredit(store->getUserDataID(), 0, &host));
            break;
        default:
            panel.reset(new InsertWidKplSOption(store->getUserDataID(), 0, &host));
            break;
        }
        panel->initContent();
        // Ten price rows: five ask and five bid levels.
        panel->resizeLadder(300, 3 + 23 * 12);
        return panel.get();
    }

    // A quote of 600000: last 10.00 over a close of 9.90, five levels each side.
    void quote600000(char phase = '2')
    {
        auto &q = store->quote(QStringLiteral("600000_1"));
        q.ExchangeID = '1';
        qstrncpy(q.SecurityID, "600000", sizeof q.SecurityID);
        qstrncpy(q.UpdateTime, "10:30:00", sizeof q.UpdateTime);
        q.LastPrice = 10.00;
        q.PreClosePrice = 9.90;
        // Ten percent either side of the close: 9.90 * 1.1 = 10.89 and 9.90 * 0.9 = 8.91.
        q.UpperLimitPrice = 10.89;
        q.LowerLimitPrice = 8.91;
        q.HighestPrice = 10.20;
        q.LowestPrice = 9.80;
        q.Volume = 123400;
        q.Turnover = 1234000;
        q.TradingPhase = phase;
        q.WarningKind = '0';
        // Asks come first, then bids, each from the best level outward. The ladder turns the asks
        // round: row 3 shows 10.02, row 4 shows 10.01 and row 6 the second bid, 9.99.
        store->setDepth(QStringLiteral("600000_1"),
                        {{10.01, 100}, {10.02, 200}, {10.03, 300}, {10.04, 400}, {10.05, 500}},
                        {{10.00, 1000}, {9.99, 2000}, {9.98, 3000}, {9.97, 4000}, {9.96, 5000}});
    }

    LOZ_SC_Space::Ui_InsertWid &form() { return panel->form(); }

    // The cell must exist: item() gives null outside the model and is dereferenced at once.
    QString cell(int row, int col) const { return panel->ladderModel()->item(row, col)->text(); }
    QStringList priceTypes() const
    {
        QStringList out;
        QComboBox *c = panel->form().comboBox_insertwid_orderpricetype;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i) + QLatin1Char('=') + QString::number(c->itemData(i).toInt());
        return out;
    }
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

} // namespace entrytest
