// The primary market panel on the simulated broker: the variants and their
// pages, choosing securities, the order form, one-click subscriptions and
// their answers, the tables, and the business reaching the counter.
#include "SimAccounts.h"
#include "TestSupport.h"

#include "PurchaseRedeemWidKpl.h"

#include "account/stock/StockRecords.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "table/MyCompleterEdit.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/PriceBox.h"
#include "table/DeskPanelSupport.h"
#include "table/TableHeader.h"

#include "KplSimTrader.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

namespace {

// Works on one shared set of simulated accounts, so orders at the counter, the IPO list, quotas,
// holders and column widths outlive a test. A test that changes them has to put them back or leave
// them harmless for those after it. The panel is made anew by open.
class PrimaryDesk : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    std::unique_ptr<PurchaseRedeemWid> panel;
    QWidget host;

    // Clears what the shared seam recorded for the last test and makes confirmations answer Yes,
    // so counts of infos and confirms start at 0 and orders go out unless a test says No.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
        sim.seam.confirmAnswer = QMessageBox::Yes;
        sim.wm->isDisableTrade = false;
        host.resize(1100, 800);
        // isVisible is true only when the parents are shown too, so the host has to be on screen
        // before a test asks it of a button.
        host.show();
    }
    // host is declared after panel and so is destroyed first; as the panel's parent it would
    // delete the panel, and the unique_ptr would then delete it again. Resetting here avoids that.
    void TearDown() override { panel.reset(); }

    // Picks the variant by the account's API type. The new panel is built before reset deletes the
    // old one, so both exist for a moment when a test opens a second. The returned pointer stays
    // owned by the fixture and ends with the next open.
    PurchaseRedeemWid *open(UserData *store)
    {
        if (store->getApiType() == ApiType_Credit)
            panel.reset(new PurchaseRedeemWidKplCredit(store->getUserDataID(), 26, &host));
        else
            panel.reset(new PurchaseRedeemWidKplStock(store->getUserDataID(), 26, &host));
        panel->initContent();
        panel->show();
        return panel.get();
    }
    QStringList tabTitles() const
    {
        QStringList out;
        for (int i = 0; i < panel->tabBar()->count(); ++i)
            out << panel->tabBar()->tabText(i);
        return out;
    }
    // The keys of the rows on screen, top down.
    QStringList shownKeys() const
    {
        QStringList out;
        const QAbstractItemModel *m = panel->tableView_pr_allinone->model();
        // A table's last column holds the row's key, such as 510050_1: security id, underscore,
        // exchange. Without a model the list stays empty.
        for (int r = 0; m && r < m->rowCount(); ++r)
            out << m->index(r, m->columnCount() - 1).data().toString();
        return out;
    }
    void choose(const char *business) { panel->selectBusinessByName(QString::fromUtf8(business)); }
    // Emits what the code box sends when a completion is chosen. This line does not set the box's
    // text, so a test that needs a typed code sets that itself.
    void pick(const QString &key) { emit panel->codeEdit()->signalTextComplete(key); }
    // Orders of the stock account at the counter, by security id.
    static std::vector<MIRUKPL::OrderBody> counterOrders(const char *security)
    {
        std::vector<MIRUKPL::OrderBody> out;
        // The engine may hold orders from earlier tests, so callers compare counts or read back(),
        // the last in the engine's order.
        for (const auto &o : kplsim::TraderEngine::instance().orders(SimAccounts::kStockUser))
            if (std::string(o.SecurityID) == security)
                out.push_back(o);
        return out;
    }
    static bool ensureIPOInfo(UserData *store)
    {
        // 787001_1 stands for the whole list: when it is there no query is sent. Otherwise the spy
        // is connected before the request goes out, and false comes back when no answer arrives in
        // ten seconds.
        if (static_cast<StockIPOInfoMap *>(store->vGetIPOInfoMap())->contains(QStringLiteral("787001_1")))
            return true;
        QSignalSpy done(store, &UserData::signal_RspQryIPOInfoFinished);
        store->reqQryIPOInfo();
        return done.wait(10000);
    }
    // Sets the stock account's IPO quotas as a counter answer would.
    void setQuotas(int shMain, int star, int sz)
    {
        auto *store = static_cast<KplStockUserData *>(sim.stock);
        const QMap<char, QString> holders = store->getmpDefaultShareholder();
        // The Shanghai record, '1', carries both the main board and the STAR quota, the Shenzhen
        // record, '2', only its own. The last argument is true with the second record alone and
        // ends the answer. A holder missing from the map gives an empty ShareholderID.
        for (char ex : {'1', '2'}) {
            auto *q = new MIRUSTOCKAPI::CMIRUMkplIPOQuotaField{};
            q->ExchangeID = ex;
            qstrncpy(q->ShareholderID, holders.value(ex).toLatin1().constData(), sizeof q->ShareholderID);
            q->MaxVolume = ex == '1' ? shMain : sz;
            q->KCMaxVolume = ex == '1' ? star : 0;
            store->slot_RspQryIPOQuota(q, nullptr, -1, ex == '2');
        }
    }
};

TEST_F(PrimaryDesk, TheDeskBuildsThePanelOfTheAccountKind)
{
    ASSERT_TRUE(sim.installDesk(QStringLiteral("libPrimaryDesk.so")));
    QWidget parent;
    // Declared after parent, so both are deleted before it; otherwise parent would delete its
    // children first and the pointers would delete them a second time.
    std::unique_ptr<ISubModuleWid> stock(
        sim.wm->createPurchaseRedeemWid(sim.stock->getUserDataID(), Subwin_Type::PurchaseRedeem, &parent));
    std::unique_ptr<ISubModuleWid> credit(
        sim.wm->createPurchaseRedeemWid(sim.credit->getUserDataID(), Subwin_Type::PurchaseRedeem, &parent));
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(credit, nullptr);
    // The class name is that of the common base, since a subclass without its own Q_OBJECT reports
    // its base's; dynamic_cast is what tells the two variants apart.
    EXPECT_STREQ(stock->metaObject()->className(), "LOZ_SC_Space::PurchaseRedeemWid");
    EXPECT_NE(dynamic_cast<PurchaseRedeemWidKplStock *>(stock.get()), nullptr);
    EXPECT_NE(dynamic_cast<PurchaseRedeemWidKplCredit *>(credit.get()), nullptr);
    EXPECT_EQ(sim.wm->createPurchaseRedeemWid(987654, Subwin_Type::PurchaseRedeem, &parent), nullptr);
}

TEST_F(PrimaryDesk, VariantsOfferTheirBusinessesAndRegisterTheirTables)
{
    struct Case
    {
        UserData *store;
        int businesses;
        QStringList tables;
    } cases[] = {
        {sim.stock, 12,
         {"THStockPRPosition", "THStockPRIPOStockInfo", "THStockPRIPODebtInfo", "THStockPRAddIssueInfo",
          "THStockPRIPOBJInfo", "THStockPRIPONumber", "THStockPRIPOMatch", "THStockPRETFFile", "THStockPRETFBasket",
          "THStockPRTenderInfo"}},
        {sim.credit, 6,
         {"THCreditPRPosition", "THCreditPRIPOStockInfo", "THCreditPRIPODebtInfo", "THCreditPRAddIssueInfo",
          "THCreditPRIPOBJInfo", "THCreditPRIPONumber", "THCreditPRIPOMatch"}},
    };
    // The credit account offers the first 6 of these 12 in the same order, so one list indexed by
    // i serves both cases.
    const QStringList all{"新股申购", "新债申购", "增发申购", "北交所申购", "配号查询", "中签号查询",
                          "ETF申购", "ETF赎回", "基金申购", "基金赎回", "要约预受", "预受撤回"};
    for (const Case &c : cases) {
        open(c.store);
        QTreeWidget *tree = panel->treeWidget_pr_business;
        ASSERT_EQ(tree->topLevelItemCount(), c.businesses);
        for (int i = 0; i < c.businesses; ++i)
            EXPECT_EQ(tree->topLevelItem(i)->text(0), all.at(i));
        EXPECT_EQ(panel->vGetTableHeaderList(), c.tables);
        for (const QString &id : c.tables)
            EXPECT_TRUE(sim.wm->tableHeaders.contains(id)) << id.toStdString();
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        EXPECT_EQ(panel->currentBusiness(), QStringLiteral("新股申购"));
        EXPECT_EQ(panel->currentTableId(), c.tables.at(1));
        // A name with blanks finds its item; an unknown one falls back to the first.
        panel->selectBusinessByName(QStringLiteral("  中签号查询 "));
        EXPECT_EQ(panel->currentBusiness(), QStringLiteral("中签号查询"));
        // The whole name has to match: one extra letter is enough to end on the first item.
        panel->selectBusinessByName(QStringLiteral("ETF赎回x"));
        EXPECT_EQ(panel->currentBusiness(), QStringLiteral("新股申购"));
    }
    // The credit panel's number page hides the whole form.
    choose("配号查询");
    EXPECT_EQ(panel->currentTableId(), QStringLiteral("THCreditPRIPONumber"));
    EXPECT_FALSE(panel->widget_pr_content_up->isVisibleTo(panel.get()));
}

TEST_F(PrimaryDesk, PagesSetTheirLabelsTabsAndDirection)
{
    open(sim.stock);
    // The five flags say which rows show: price, volume limit, available money, IPO quota and the
    // extra information of a tender. direction is the button's property, not the order's side
    // code: redeeming and accepting a tender read sell, withdrawing from one reads buy. A fund
    // subscription has no limit row, unlike the redemption, and its volume is an amount of money.
    struct Case
    {
        const char *business, *code, *name, *volume, *button, *direction;
        QStringList tabs;
        bool price, limit, money, quota, extra;
    } cases[] = {
        {"新股申购", "申购代码：", "新股名称：", "申购数量：", "新股申购", "buy", {"新股信息"}, true, true, true, true, false},
        {"新债申购", "申购代码：", "新债名称：", "申购数量：", "新债申购", "buy", {"新债信息"}, true, true, true, false, false},
        {"增发申购", "申购代码：", "增发名称：", "申购数量：", "增发申购", "buy", {"增发信息"}, true, false, true, false, false},
        {"北交所申购", "申购代码：", "新股名称：", "申购数量：", "申购", "buy", {"新股信息(北交所)"}, true, false, true, false, false},
        {"ETF申购", "ETF代码：", "ETF名称：", "申购份额：", "ETF申购", "buy", {"ETF清单", "ETF成份股", "持仓明细"}, false, true, true, false, false},
        {"ETF赎回", "ETF代码：", "ETF名称：", "赎回份额：", "ETF赎回", "sell", {"ETF清单", "ETF成份股", "持仓明细"}, false, true, true, false, false},
        {"基金申购", "基金代码：", "基金名称：", "申购金额：", "基金申购", "buy", {"持仓明细"}, false, false, true, false, false},
        {"基金赎回", "基金代码：", "基金名称：", "赎回份额：", "基金赎回", "sell", {"持仓明细"}, false, true, true, false, false},
        {"要约预受", "申报代码：", "收购参与：", "预受数量：", "要约预受", "sell", {"要约收购", "持仓明细"}, true, false, false, false, true},
        {"预受撤回", "申报代码：", "收购参与：", "撤回数量：", "预受撤回", "buy", {"要约收购", "持仓明细"}, true, false, false, false, true},
    };
    const QWidget *p = panel.get();
    for (const Case &c : cases) {
        choose(c.business);
        const QString at = QString::fromUtf8(c.business);
        EXPECT_EQ(panel->currentBusiness(), at);
        EXPECT_EQ(panel->label_pr_ZQDM->text(), QString::fromUtf8(c.code)) << c.business;
        EXPECT_EQ(panel->label_pr_ZQMC->text(), QString::fromUtf8(c.name)) << c.business;
        EXPECT_EQ(panel->label_pr_WTSL->text(), QString::fromUtf8(c.volume)) << c.business;
        EXPECT_EQ(panel->pushButton_pr_orderinsert->text(), QString::fromUtf8(c.button)) << c.business;
        EXPECT_EQ(panel->pushButton_pr_orderinsert->property("direction").toString(), QString::fromUtf8(c.direction))
            << c.business;
        EXPECT_EQ(tabTitles(), c.tabs) << c.business;
        EXPECT_EQ(panel->widget_pr_price->isVisibleTo(p), c.price) << c.business;
        EXPECT_EQ(panel->widget_pr_maxvolume->isVisibleTo(p), c.limit) << c.business;
        EXPECT_EQ(panel->lineEdit_pr_usefulmoney->isVisibleTo(p), c.money) << c.business;
        EXPECT_EQ(panel->widget_pr_IPOquota->isVisibleTo(p), c.quota) << c.business;
        EXPECT_EQ(panel->lineEdit_pr_additionalinfo->isVisibleTo(p), c.extra) << c.business;
    }
    // The Beijing page types its price; the others show it fixed.
    choose("北交所申购");
    EXPECT_TRUE(panel->lineEdit_pr_fixedprice->isHidden());
    choose("基金申购");
    EXPECT_EQ(panel->label_pr_volumeunit2->text(), QStringLiteral("元"));
}

TEST_F(PrimaryDesk, CandidatesFollowTheBusiness)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    open(sim.stock);
    const auto keys = [this](const char *business) {
        choose(business);
        QStringList k = panel->candidateKeys();
        k.sort();
        return k;
    };
    // The part after the underscore is the exchange: the new-issue page mixes 1 and 2, while
    // Beijing issues, 4, have a page of their own.
    EXPECT_EQ(keys("新股申购"),
              (QStringList{"009100_2", "009101_2", "732000_1", "732001_1", "732002_1", "787001_1"}));
    EXPECT_EQ(keys("新债申购"), (QStringList{"370001_2", "754001_1"}));
    EXPECT_EQ(keys("增发申购"), (QStringList{"730001_1"}));
    EXPECT_EQ(keys("北交所申购"), (QStringList{"889001_4", "889002_4"}));
    // Number look-ups keep what the last page offered.
    EXPECT_EQ(keys("配号查询"), (QStringList{"889001_4", "889002_4"}));
}

TEST_F(PrimaryDesk, ChoosingASecurityFillsTheForm)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    open(sim.stock);
    choose("北交所申购");
    // The same page shows one price field or the other, depending on the issue: 889002 takes a bid
    // and starts at 12.5, 889001 has a fixed 8.8 shown with three decimals.
    pick(QStringLiteral("889002_4"));   // bid: the price is typed
    EXPECT_FALSE(panel->doubleSpinBox_pr_price->isHidden());
    EXPECT_DOUBLE_EQ(panel->doubleSpinBox_pr_price->value(), 12.5);
    pick(QStringLiteral("889001_4"));   // fixed price
    EXPECT_TRUE(panel->doubleSpinBox_pr_price->isHidden());
    EXPECT_EQ(panel->lineEdit_pr_fixedprice->text(), QStringLiteral("8.800"));

    choose("新债申购");
    pick(QStringLiteral("754001_1"));
    EXPECT_EQ(panel->label_pr_volumeunit1->text(), QStringLiteral("张"));
    EXPECT_EQ(panel->label_pr_volumeunit2->text(), QStringLiteral("张"));
    EXPECT_EQ(panel->spinBox_pr_volume->singleStep(), 10);
    EXPECT_EQ(panel->lineEdit_pr_maxvolume->text(), QStringLiteral("10000"));
    EXPECT_EQ(panel->lineEdit_pr_usefulmoney->text(), QString::number(sim.stock->vGetUsefulMoney(), 'f', 2));

    // Too short a key shows a hint for a second; an unknown one empties the form.
    pick(QStringLiteral("7_"));
    EXPECT_EQ(panel->lineEdit_pr_securityname->text(), QStringLiteral("找不到该代码！"));
    EXPECT_TRUE(lantest::waitFor([this] { return panel->lineEdit_pr_securityname->text().isEmpty(); }, 3000));
    pick(QStringLiteral("999999_1"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());

    // ETF: the limit is the creation unit, the constituent tab takes the
    // ETF's code and lists its constituents once they arrive.
    choose("ETF申购");
    // The test sends no query for the ETF list itself, so it waits only when the list has not come
    // yet; waiting with the list already there could run into the timeout.
    QSignalSpy file(sim.stock, &UserData::signal_RspQryETFFileFinished);
    if (sim.stock->getStockETFFile().isEmpty()) {
        ASSERT_TRUE(file.wait(10000));
    }
    QSignalSpy basket(sim.stock, &UserData::signal_RspQryETFBasketFinished);
    kplsim::Control::clearRequestLog();
    pick(QStringLiteral("510050_1"));
    EXPECT_EQ(panel->lineEdit_pr_maxvolume->text(), QStringLiteral("1000000"));
    EXPECT_EQ(panel->spinBox_pr_volume->singleStep(), 1000000);
    EXPECT_EQ(panel->tabBar()->tabText(1), QStringLiteral("[510050]成份股"));
    ASSERT_TRUE(basket.wait(10000));
    panel->slot_tabbar_switch_tabBarClicked(1);
    EXPECT_EQ(panel->currentTableId(), QStringLiteral("THStockPRETFBasket"));
    // Compared with the account's own basket for the ETF; the check for more than 0 keeps two
    // empty lists from passing.
    EXPECT_EQ(shownKeys().size(), sim.stock->getStockETFBasket().value(QStringLiteral("510050_1")).size());
    EXPECT_GT(shownKeys().size(), 0);
    // ETF redemption's limit is the available position.
    choose("ETF赎回");
    pick(QStringLiteral("510050_1"));
    EXPECT_EQ(panel->lineEdit_pr_maxvolume->text(),
              QString::number(sim.stock->vGetAvailablePosition("510050", '1')));

    // Emptying the volume text leaves 0 and an empty text.
    panel->spinBox_pr_volume->setValue(300);
    // The signal is emitted by hand, as if the user had deleted the text. The 300 set before must
    // not survive it, or an empty box would still order 300.
    emit panel->spinBox_pr_volume->textChanged(QString());
    EXPECT_EQ(panel->spinBox_pr_volume->value(), 0);
    EXPECT_TRUE(panel->spinBox_pr_volume->text().isEmpty());
}

TEST_F(PrimaryDesk, ACodeTypedOverTheChosenSecurityLeavesNoneAndSendsNothing)
{
    open(sim.stock);
    choose("要约预受");
    ASSERT_FALSE(sim.stock->getStockTenderInfo().isEmpty());
    const struct
    {
        const char *business;
        QString key;
        const char *code;
    } cases[] = {{"基金申购", QStringLiteral("519800_1"), "519800"},
                 {"要约预受", sim.stock->getStockTenderInfo().firstKey(), "706001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.business);
        choose(c.business);
        panel->codeEdit()->setText(QString::fromLatin1(c.code));
        pick(c.key);
        ASSERT_EQ(panel->currentSecurityKey(), c.key);
        ASSERT_FALSE(panel->lineEdit_pr_securityname->text().isEmpty());

        panel->codeEdit()->selectAll();
        // Types over the selected code key by key. The security chosen before has to go with the
        // edit, or the form would show 999999 in the box and still order the old one.
        QTest::keyClicks(panel->codeEdit(), QStringLiteral("999999"));
        EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
        EXPECT_TRUE(panel->lineEdit_pr_securityname->text().isEmpty());
        EXPECT_TRUE(panel->lineEdit_pr_additionalinfo->text().isEmpty());
        EXPECT_TRUE(panel->lineEdit_pr_fixedprice->text().isEmpty());
        EXPECT_TRUE(panel->lineEdit_pr_maxvolume->text().isEmpty());

        const size_t before = counterOrders(c.code).size();
        sim.seam.infos.clear();
        panel->spinBox_pr_volume->setValue(200);
        // click does nothing on a disabled button, and then the missing order would prove nothing.
        panel->pushButton_pr_orderinsert->setEnabled(true);
        panel->pushButton_pr_orderinsert->click();
        ASSERT_EQ(sim.seam.infos.size(), 1);
        EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("当前证券代码无效，请重新输入！"));
        EXPECT_TRUE(sim.seam.confirms.isEmpty());
        EXPECT_TRUE(panel->pendingOrders().isEmpty());
        // A condition that is never true runs the event loop for 300 ms, which gives an order sent
        // by mistake time to reach the counter and be counted.
        lantest::waitFor([] { return false; }, 300);
        EXPECT_EQ(counterOrders(c.code).size(), before);
    }
}

// A text the box cannot take is refused naming the box as its row reads on
// that page, never as a field the page does not show.
TEST_F(PrimaryDesk, ARefusalNamesTheFieldAsItsRowReads)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    open(sim.stock);
    // The volume row reads 申购金额 on the fund page but 申购份额 or 赎回份额 on the ETF pages, so the refusal
    // has to take its name from the page. Signs, thousands separators and exponents are refused
    // instead of being read as a number: 1e3 is not taken as 1000, nor 1,0 as 10.
    const struct
    {
        const char *business;
        QString key;
        bool price;   // the typed text goes into the price box
        const char *typed;
        const char *refusal;
    } cases[] = {
        {"ETF申购", QStringLiteral("510050_1"), false, "-5", "申购份额“-5”无效，请重新输入！"},
        {"ETF申购", QStringLiteral("510050_1"), false, "1,0", "申购份额“1,0”无效，请重新输入！"},
        {"ETF赎回", QStringLiteral("510050_1"), false, "1e3", "赎回份额“1e3”无效，请重新输入！"},
        {"基金申购", QStringLiteral("519800_1"), false, "1,000", "申购金额“1,000”无效，请重新输入！"},
        {"新股申购", QStringLiteral("732000_1"), false, "-500", "申购数量“-500”无效，请重新输入！"},
        {"北交所申购", QStringLiteral("889002_4"), true, "1e3", "申购价格“1e3”无效，请重新输入！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.business);
        choose(c.business);
        pick(c.key);
        ASSERT_EQ(panel->currentSecurityKey(), c.key);
        // A valid volume first, so the refusal can only come from the typed text, also in the case
        // where that goes into the price box.
        panel->spinBox_pr_volume->setValue(100);
        PriceBox *box = c.price ? panel->doubleSpinBox_pr_price : panel->spinBox_pr_volume;
        box->selectAll();
        box->lineEdit()->insert(QString::fromLatin1(c.typed));
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
        panel->pushButton_pr_orderinsert->setEnabled(true);
        panel->pushButton_pr_orderinsert->click();
        ASSERT_EQ(sim.seam.infos.size(), 1);
        EXPECT_EQ(sim.seam.infos.last().text, QString::fromUtf8(c.refusal));
        EXPECT_TRUE(sim.seam.confirms.isEmpty());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "kept as typed";
    }
}

TEST_F(PrimaryDesk, TheFormSendsWhatTheBusinessAsks)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    open(sim.stock);
    // Argument 0 of the answer is the security key and argument 2 the error code, 0 for success.
    QSignalSpy answers(sim.stock, &UserData::signal_RspOrderInsert);

    // A real-time money fund is subscribed in hundreds.
    choose("基金申购");
    pick(QStringLiteral("519800_1"));
    ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("519800_1"));
    // 5 is entered and 500 is confirmed: the form multiplies by 100 for this kind of fund before
    // it asks.
    panel->spinBox_pr_volume->setValue(5);
    panel->pushButton_pr_orderinsert->click();
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_TRUE(sim.seam.confirms.last().contains(QStringLiteral("委托数量：500<br>")));
    EXPECT_FALSE(sim.seam.confirms.last().contains(QStringLiteral("申购价格")));
    ASSERT_TRUE(answers.wait(10000));
    EXPECT_EQ(answers.last().at(2).toInt(), 0);
    ASSERT_FALSE(counterOrders("519800").empty());
    EXPECT_EQ(counterOrders("519800").back().Direction, '8');
    EXPECT_EQ(counterOrders("519800").back().OrderStatus, '4');   // settled at once
    EXPECT_FALSE(panel->pushButton_pr_orderinsert->isEnabled());   // locked for a while
    EXPECT_TRUE(sim.seam.infos.isEmpty());   // success shows nothing
    EXPECT_EQ(panel->focusWidget(), panel->codeEdit());

    // A tender acceptance carries the acquirer code as its price.
    choose("要约预受");
    ASSERT_FALSE(sim.stock->getStockTenderInfo().isEmpty());
    pick(sim.stock->getStockTenderInfo().firstKey());
    ASSERT_FALSE(panel->currentSecurityKey().isEmpty());
    EXPECT_EQ(panel->lineEdit_pr_securityname->text(), QStringLiteral("990001 中天食品集团"));
    EXPECT_EQ(panel->lineEdit_pr_fixedprice->text(), QStringLiteral("63.820"));
    panel->spinBox_pr_volume->setValue(200);
    panel->pushButton_pr_orderinsert->setEnabled(true);
    panel->pushButton_pr_orderinsert->click();
    ASSERT_EQ(sim.seam.confirms.size(), 2);
    EXPECT_TRUE(sim.seam.confirms.last().contains(QStringLiteral("名称：990001 中天食品集团<br>")));
    ASSERT_TRUE(answers.wait(10000));
    ASSERT_FALSE(counterOrders("706001").empty());
    EXPECT_EQ(counterOrders("706001").back().Direction, 'E');
    EXPECT_DOUBLE_EQ(counterOrders("706001").back().LimitPrice, 990001);

    // The price line names the price sent, every digit of it.
    auto *store = static_cast<KplStockUserData *>(sim.stock);
    // Fed to the account like a counter's answer of one record, the last flag true. The issue
    // stays in the shared list, which the candidate test above would not expect; the one-click
    // test further down drops it.
    auto *ipo = new MIRUSTOCKAPI::CMIRUMkplIPOInfoField{};
    ipo->ExchangeID = '1';
    qstrncpy(ipo->SecurityID, "732077", sizeof ipo->SecurityID);
    qstrncpy(ipo->SecurityName, "TEST", sizeof ipo->SecurityName);
    ipo->ProductID = '1';
    ipo->IssueMode = '0';
    // Seven significant digits: a conversion with the default six would print 123457, and the line
    // would name another price than the order's.
    ipo->Price = 123456.7;
    ipo->MaxVolume = 1000;
    ipo->VolumeUnit = 100;
    store->slot_RspQryIPOInfo(ipo, nullptr, -1, true);
    choose("新股申购");
    pick(QStringLiteral("732077_1"));
    panel->spinBox_pr_volume->setValue(100);
    sim.seam.confirmAnswer = QMessageBox::No;   // declined: nothing is sent
    panel->pushButton_pr_orderinsert->setEnabled(true);
    panel->pushButton_pr_orderinsert->click();
    EXPECT_TRUE(sim.seam.confirms.last().contains(QStringLiteral("申购价格：123456.7<br>")));
    EXPECT_TRUE(panel->pushButton_pr_orderinsert->isEnabled());

    // Local refusals.
    sim.seam.confirmAnswer = QMessageBox::Yes;
    panel->spinBox_pr_volume->setValue(0);
    panel->pushButton_pr_orderinsert->click();
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("委托数量无效，请重新输入"));
    panel->on_pushButton_pr_reset_clicked();
    panel->pushButton_pr_orderinsert->click();
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("当前证券代码无效，请重新输入！"));
    // A bid price the user emptied is refused, never offered at 0.
    choose("北交所申购");
    pick(QStringLiteral("889002_4"));
    panel->spinBox_pr_volume->setValue(100);
    panel->doubleSpinBox_pr_price->lineEdit()->clear();
    // Counted before the click, since the list of confirmations is not cleared here; an equal
    // count afterwards shows that no question was asked.
    const int asked = sim.seam.confirms.size();
    panel->pushButton_pr_orderinsert->setEnabled(true);
    panel->pushButton_pr_orderinsert->click();
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("委托价格无效，请重新输入"));
    EXPECT_EQ(sim.seam.confirms.size(), asked);

    // A refused send says so with its return code.
    pick(QStringLiteral("732000_1"));
    panel->spinBox_pr_volume->setValue(500);
    // The next request returns -3 at once and no answer will follow, so the message is there right
    // after the click and nothing may stay in pendingOrders.
    kplsim::Control::refuseNextRequest(-3);
    panel->pushButton_pr_orderinsert->click();
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("报单发送失败（返回码 -3）"));
    EXPECT_TRUE(panel->pendingOrders().isEmpty());

    // An id over 30 bytes is cut to 30 in the record.
    PurRedOrderItem item;
    item.SecurityID = QString(40, QLatin1Char('7'));
    item.ExchangeID = '1';
    item.Direction = '4';
    item.Volume = 100;
    item.ShareholderID = sim.stock->getmpDefaultShareholder().value('1');
    answers.clear();
    // Goes past the form straight to the send. The 40 digits are cut to 30, and the answer's key
    // is built from the cut id. The return value is 0 because the request went out; the counter's
    // own refusal comes later, in the answer.
    ASSERT_EQ(panel->vReqOrderInsert(item), 0);
    ASSERT_TRUE(answers.wait(10000));
    EXPECT_EQ(answers.last().at(0).toString(), QString(30, QLatin1Char('7')) + QStringLiteral("_1"));
    EXPECT_NE(answers.last().at(2).toInt(), 0);   // the counter does not know it
}

TEST_F(PrimaryDesk, OneClickSendsWhatTheQuotasAllowAndSumsUpTheAnswers)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    auto &ipos = *static_cast<StockIPOInfoMap *>(sim.stock->vGetIPOInfoMap());
    // Three issues on the page: Shenzhen, Shanghai main board, STAR market.
    const QStringList kept{"009100_2", "732000_1", "787001_1"};
    // The map holds raw pointers, so an issue is deleted before its entry is erased, and erase
    // hands back the next iterator. The panel is opened only afterwards, so it is never given the
    // deleted ones.
    for (auto it = ipos.begin(); it != ipos.end();) {
        if (kept.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = ipos.erase(it);
        }
    }
    // A reference into the account, so the remove below changes the account itself; savedHolders
    // is the copy it is restored from.
    QMap<char, QString> &holders = sim.stock->getmpDefaultShareholder();
    const QMap<char, QString> savedHolders = holders;
    holders.remove('2');
    // The three issues get different outcomes: 009100 has no Shenzhen holder, 732000 meets a
    // main-board quota of 0, and 787001 may take the STAR quota of 5000. Only the last can be
    // sent.
    setQuotas(0, 5000, 9500);
    open(sim.stock);
    ASSERT_EQ(shownKeys(), kept);
    EXPECT_TRUE(panel->pushButton_pr_allinsert->isVisible());

    panel->pushButton_pr_allinsert->click();
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    const QString list = sim.seam.confirms.last();
    EXPECT_TRUE(list.startsWith(QStringLiteral("待申购的列表：<br>(1) 天泰机械申购, 待申购数：")));
    EXPECT_TRUE(list.contains(QStringLiteral("(股东号不存在)<br>(2) 华海银行申购, 待申购数：0 (额度不足)<br>"
                                             "(3) 科创新材申购, 待申购数：5000<br><br>是否确认一键申购？")));
    ASSERT_EQ(panel->pendingOrders().size(), 1);
    const PurRedOrderItem sent = panel->pendingOrders().begin().value();
    EXPECT_EQ(sent.SecurityID, QStringLiteral("787001"));
    EXPECT_EQ(sent.Direction, '4');
    EXPECT_DOUBLE_EQ(sent.Price, 31.6);
    EXPECT_EQ(sent.Volume, 5000);
    EXPECT_FALSE(panel->pushButton_pr_allinsert->isEnabled());
    // A batch of one still ends with its summary.
    ASSERT_TRUE(lantest::waitFor([this] { return !sim.seam.infos.isEmpty(); }, 10000));
    EXPECT_TRUE(sim.seam.infos.last().text.startsWith(
        QStringLiteral("一键申购结果：<br><br>【请求发送成功。】787001_科创新材申购, 新股申购, 价格:31.600, 数量:5000。<br>")));

    // Three pieces, the first refused by the counter, the answers of the
    // others in another order: one summary, after the last answer, with
    // the refusal in it.
    holders = savedHolders;
    setQuotas(12000, 5000, 9500);
    sim.seam.infos.clear();
    // The counter's answers come in an order the test cannot set. With the panel cut off from the
    // signal, the real ones only reach the spy and the test calls the slot itself, in the order it
    // wants.
    QObject::disconnect(sim.stock, &UserData::signal_RspOrderInsert, panel.get(),
                        &PurchaseRedeemWid::slot_RspOrderInsert);
    QSignalSpy answers(sim.stock, &UserData::signal_RspOrderInsert);
    panel->pushButton_pr_allinsert->setEnabled(true);
    kplsim::Control::refuseNextRequest(-3);
    panel->pushButton_pr_allinsert->click();
    ASSERT_EQ(panel->pendingOrders().size(), 2);
    EXPECT_TRUE(sim.seam.infos.isEmpty());
    // Both real answers have to be through before the panel is connected again further down, or it
    // could get them then.
    ASSERT_TRUE(lantest::waitFor([&] { return answers.size() >= 2; }, 10000));
    // Request ids rise with each send, so after sorting ids[0] belongs to 732000 and ids[1] to
    // 787001; 009100 was refused at the send and is not pending.
    QVector<int> ids = panel->pendingOrders().keys().toVector();
    std::sort(ids.begin(), ids.end());
    panel->slot_RspOrderInsert(QString(), '4', 12, QStringLiteral("额度<不足>"), 0, QString(), ids[1]);
    panel->slot_RspOrderInsert(QString(), '4', 0, QString(), 0, QString(), 987654321);   // not ours
    EXPECT_TRUE(sim.seam.infos.isEmpty());
    panel->slot_RspOrderInsert(QString(), '4', 0, QString(), 0, QString(), ids[0]);
    ASSERT_EQ(sim.seam.infos.size(), 1);
    const QString summary = sim.seam.infos.last().text;
    EXPECT_TRUE(summary.startsWith(QStringLiteral("一键申购结果：<br><br>【请求发送失败：-3, 报单发送失败（返回码 -3）】009100_")));
    EXPECT_EQ(summary.count(QStringLiteral("【")), 3);
    // The counter's text is shown as text, not markup.
    EXPECT_TRUE(summary.contains(QStringLiteral("【请求发送失败：12, 额度&lt;不足&gt;】787001_")));
    EXPECT_TRUE(summary.contains(QStringLiteral("【请求发送成功。】732000_")));
    EXPECT_TRUE(panel->pendingOrders().isEmpty());

    // A batch whose every piece was refused sums up at once.
    holders.remove('2');
    // Again only 787001 can be sent, and that send returns -2, so there is no answer to wait for
    // and the summary is checked right after the click.
    setQuotas(0, 5000, 9500);
    panel->pushButton_pr_allinsert->setEnabled(true);
    sim.seam.infos.clear();
    kplsim::Control::refuseNextRequest(-2);
    panel->pushButton_pr_allinsert->click();
    // Put back before the next ASSERT, which on failure would leave the function with the account
    // still lacking its Shenzhen holder.
    holders = savedHolders;
    ASSERT_EQ(sim.seam.infos.size(), 1);
    EXPECT_EQ(sim.seam.infos.last().text,
              QStringLiteral("一键申购结果：<br><br>【请求发送失败：-2, 报单发送失败（返回码 -2）】787001_科创新材申购, "
                             "新股申购, 价格:31.600, 数量:5000。<br>"));

    QObject::connect(sim.stock, &UserData::signal_RspOrderInsert, panel.get(), &PurchaseRedeemWid::slot_RspOrderInsert);
    panel.reset();
    // The issues deleted above are fetched again. Later tests could not rely on ensureIPOInfo for
    // that: 787001_1 was kept, so it would find its mark in the shortened list and send no query.
    QSignalSpy done(sim.stock, &UserData::signal_RspQryIPOInfoFinished);
    sim.stock->reqQryIPOInfo();
    ASSERT_TRUE(done.wait(10000));
}

TEST_F(PrimaryDesk, TablesKeepTheirSortAndExportAndScale)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    open(sim.stock);
    // An earlier day's issue is not listed.
    EXPECT_FALSE(shownKeys().contains(QStringLiteral("732009_1")));
    EXPECT_TRUE(shownKeys().contains(QStringLiteral("732000_1")));
    QStringList ascending = shownKeys();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));

    // Sort descending by the first column, go elsewhere and come back.
    QHeaderView *h = panel->tableView_pr_allinone->horizontalHeader();
    // The view is sorted, the indicator set and the click signalled by hand, standing in for a
    // user's click on the header. Changing the page twice then brings the table back, which must
    // return in this order.
    panel->tableView_pr_allinone->sortByColumn(0, Qt::DescendingOrder);
    h->setSortIndicator(0, Qt::DescendingOrder);
    emit h->sectionClicked(0);
    choose("新债申购");
    choose("新股申购");
    QStringList firstColumn;
    const QAbstractItemModel *m = panel->tableView_pr_allinone->model();
    for (int r = 0; r < m->rowCount(); ++r)
        firstColumn << m->index(r, 0).data(Qt::UserRole).toString();
    QStringList sorted = firstColumn;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    EXPECT_EQ(firstColumn, sorted);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);

    // Buttons per table id.
    struct Buttons
    {
        const char *id;
        bool refresh, allInsert;
    } buttons[] = {{"THStockPRIPOStockInfo", true, true}, {"THStockPRIPOMatch", true, false},
                   {"THCreditPRIPODebtInfo", true, true}, {"THStockPRPosition", false, false},
                   {"THStockPRETFFile", true, false},     {"THStockPRTenderInfo", false, false}};
    // The id alone decides: THCreditPRIPODebtInfo is asked of a stock panel and gets both buttons.
    // One-click is offered for the stock and bond issue lists, not for winning numbers, positions,
    // ETFs or tenders.
    for (const Buttons &b : buttons) {
        panel->updateButtonsForTable(QString::fromLatin1(b.id));
        EXPECT_EQ(!panel->pushButton_pr_refresh->isHidden(), b.refresh) << b.id;
        EXPECT_EQ(!panel->pushButton_pr_allinsert->isHidden(), b.allInsert) << b.id;
    }

    // An empty table exports its header alone, without the key column.
    choose("中签号查询");
    ASSERT_EQ(panel->tableModel()->rowCount(), 0);
    const QVector<QStringList> rows = panel->exportRows();
    ASSERT_EQ(rows.size(), 1);
    // The last column is the row key that shownKeys reads, and it stays out of the export.
    EXPECT_EQ(rows[0].size(), panel->tableView_pr_allinone->horizontalHeader()->count() - 1);
    panel->slot_tableview_context_menu(QPoint());
    EXPECT_EQ(panel->exportAction()->text(), QStringLiteral("导出表格 [中签号列表]"));
    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/match.csv");
    panel->exportAction()->trigger();
    QFile f(sim.seam.saveFileAnswer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed().split('\n').size(), 1);

    // 9 pt -> 11.25 pt -> 9 pt; a non-positive factor changes nothing.
    QFont nine = panel->pushButton_pr_refresh->font();
    // With a start of 9, a factor of 125 gives 9 * 1.25 = 11.25. Going to 100 afterwards has to
    // give 9 again, so a factor applies to the unscaled size and not to the current one, which
    // would stay at 11.25.
    nine.setPointSizeF(9);
    panel->pushButton_pr_refresh->setFont(nine);
    panel->setScaleFactor(0);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(panel->pushButton_pr_refresh->font().pointSizeF(), 9);
    panel->setScaleFactor(125);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(panel->pushButton_pr_refresh->font().pointSizeF(), 11.25);
    panel->setScaleFactor(100);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(panel->pushButton_pr_refresh->font().pointSizeF(), 9);
}

// A width the user gave stays theirs, also below the column's title, and a
// width the table took from a title is never recorded as the user's.
TEST_F(PrimaryDesk, AColumnKeepsTheWidthTheUserGaveIt)
{
    open(sim.stock);
    choose("新股申购");
    QTableView *view = panel->tableView_pr_allinone;
    QHeaderView *h = view->horizontalHeader();
    // The header is found through sim.wm and outlives the panel, so widths set here reach the
    // panel and have to be put back at the end.
    TableHeader *header = sim.wm->tableHeaders.value(QStringLiteral("THStockPRIPOStockInfo"));
    ASSERT_TRUE(header);
    const QList<ColProperty *> shown = header->getShowColumns();
    ASSERT_GE(shown.size(), 3);
    ColProperty *saved = shown.at(0);   // read back from the column file: the user's
    ColProperty *built = shown.at(1);   // built narrower than its title
    ColProperty *dragged = shown.at(2);
    const int savedBefore = saved->width;
    const int builtBefore = built->width;
    const int builtWidthBefore = built->builtWidth;
    // Narrower than their titles, not narrower than a header allows.
    const int narrow = h->minimumSectionSize() + 2;
    // A width equal to builtWidth marks a column nobody resized, so setting both to narrow makes
    // column 1 a built one, while column 0, where only width changes, counts as the user's.
    saved->width = narrow;
    built->builtWidth = built->width = narrow;
    // Both titles have to need more room than narrow, or the two rules could give the same width
    // and the test would prove nothing.
    ASSERT_GT(h->sectionSizeHint(0), narrow);
    ASSERT_GT(h->sectionSizeHint(1), narrow);

    // Away and back: the table lays out its columns again.
    const auto reopen = [this] {
        choose("新债申购");
        choose("新股申购");
        QCoreApplication::processEvents();
    };
    reopen();
    EXPECT_EQ(view->columnWidth(0), narrow) << "the user's width, though below the title";
    EXPECT_GE(view->columnWidth(1), h->sectionSizeHint(1)) << "a built width never cuts its title";
    // Leaving the table is when widths are recorded. Column 1 now stands wider than its stored
    // width, and this second round shows that the difference is not taken for a drag.
    reopen();
    EXPECT_EQ(saved->width, narrow);
    EXPECT_EQ(built->width, narrow) << "the title's width is not the user's";
    EXPECT_FALSE(DeskPanel::userSizedColumns(shown).contains(1));

    // A column the user drags wider is recorded when the table is left.
    const int from = view->columnWidth(2);
    lantest::dragSectionEdge(*view, 2, 30);
    ASSERT_EQ(view->columnWidth(2), from + 30);
    reopen();
    EXPECT_EQ(dragged->width, from + 30);
    EXPECT_EQ(view->columnWidth(2), from + 30);

    // The header serves later tests, so the old widths go back. The dragged column returns to its
    // built width when there is one, a negative value meaning there is none, and to the default
    // otherwise.
    saved->width = savedBefore;
    built->width = builtBefore;
    built->builtWidth = builtWidthBefore;
    dragged->width = dragged->builtWidth >= 0 ? dragged->builtWidth : dragged->defaultWidth;
}

// A column the user narrows in ETF清单 is written to the account kind's
// column file when the program ends and comes back so at the next start.
TEST_F(PrimaryDesk, AnEtfListColumnNarrowedIsKeptAcrossARestart)
{
    const QString id = QStringLiteral("THStockPRETFFile");
    lantest::ColumnFileKept columnFile(sim.wm, sim.stock);
    // Looks the header up anew on each call, as the object is deleted and rebuilt halfway through
    // the test. -1 covers both a missing header and a title that is not shown.
    const auto columnOf = [&](const QString &title) {
        const TableHeader *h = sim.wm->tableHeaders.value(id);
        for (int c = 0; h && c < h->getShowColumns().size(); ++c)
            if (h->getShowColumns().at(c)->name == title)
                return c;
        return -1;
    };
    open(sim.stock);
    choose("ETF申购");
    ASSERT_EQ(panel->tabBar()->tabText(panel->tabBar()->currentIndex()), QStringLiteral("ETF清单"));
    QTableView *view = panel->tableView_pr_allinone;
    const int c = columnOf(QStringLiteral("ETF名称"));
    ASSERT_GE(c, 0);
    const int wide = view->columnWidth(c);
    ASSERT_GT(wide, 60);
    // A negative distance narrows: a column 100 wide is moved by 52 - 100 = -48. The check for
    // more than 60 above ensures there is something to take away.
    lantest::dragSectionEdge(*view, c, 52 - wide);
    ASSERT_EQ(view->columnWidth(c), 52);

    // The program ends: the panel goes, the columns are saved.
    panel.reset();
    const QByteArray saved = columnFile.saveAndRead();
    EXPECT_TRUE(saved.contains("\"THStockPRETFFile\":[")) << saved.toStdString();
    // Checks the text of the file itself, so a width that only survived in memory would not pass.
    EXPECT_TRUE(saved.contains(QStringLiteral("\"Name\":\"ETF名称\", \"Width\":52").toUtf8())) << saved.toStdString();

    // The next start knows the table only from the file.
    delete sim.wm->tableHeaders.take(id);
    // The header was deleted while no panel was open to use it. Opening one has to build it again,
    // so the 52 checked below can come from the file alone.
    open(sim.stock);
    choose("ETF申购");
    QCoreApplication::processEvents();
    view = panel->tableView_pr_allinone;
    EXPECT_EQ(view->columnWidth(columnOf(QStringLiteral("ETF名称"))), 52);

    panel.reset();
    delete sim.wm->tableHeaders.take(id);
}

// Last: it moves the account's money and holdings.
TEST_F(PrimaryDesk, SubscriptionsReachTheCounterAndTheirNumbersAndHoldingsShow)
{
    ASSERT_TRUE(ensureIPOInfo(sim.stock));
    setQuotas(12000, 5000, 9500);
    open(sim.stock);
    QSignalSpy answers(sim.stock, &UserData::signal_RspOrderInsert);
    const int before = int(counterOrders("732001").size());
    panel->pushButton_pr_allinsert->click();
    // The summary comes after the last answer of the batch, so by then the counter has dealt with
    // the orders that went out.
    ASSERT_TRUE(lantest::waitFor([this] { return !sim.seam.infos.isEmpty(); }, 10000));
    ASSERT_EQ(int(counterOrders("732001").size()), before + 1) << sim.seam.infos.last().text.toStdString();
    EXPECT_EQ(counterOrders("732001").back().Direction, '4');

    // The allotted numbers, once a day.
    choose("配号查询");
    QSignalSpy numbers(sim.stock, &UserData::signal_RspQryIPONumberResultFinished);
    panel->pushButton_pr_refresh->click();
    ASSERT_TRUE(numbers.wait(10000));
    EXPECT_GT(shownKeys().size(), 0);
    EXPECT_FALSE(panel->pushButton_pr_refresh->isEnabled());
    int again = -1;
    // A second query on the same day is turned down with -997, in step with the refresh button,
    // which is already disabled.
    EXPECT_EQ(sim.stock->reqQryIPONumber(again), -997);

    // An ETF creation fills and shows as a holding.
    choose("ETF申购");
    QSignalSpy file(sim.stock, &UserData::signal_RspQryETFFileFinished);
    if (sim.stock->getStockETFFile().isEmpty()) {
        ASSERT_TRUE(file.wait(10000));
    }
    pick(QStringLiteral("159021_2"));
    ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("159021_2"));
    panel->spinBox_pr_volume->setValue(1000000);
    // The spy still holds the answers of the one-click batch; once cleared, last() can only be the
    // ETF order's.
    answers.clear();
    panel->pushButton_pr_orderinsert->click();
    ASSERT_TRUE(answers.wait(10000));
    EXPECT_EQ(answers.last().at(2).toInt(), 0);
    EXPECT_EQ(counterOrders("159021").back().OrderStatus, '4');
    // Tab 2 of the ETF pages is the position table, after the list and the constituents. The slot
    // is called directly, standing in for a click on that tab.
    panel->slot_tabbar_switch_tabBarClicked(2);
    ASSERT_EQ(panel->currentTableId(), QStringLiteral("THStockPRPosition"));
    EXPECT_TRUE(lantest::waitFor([this] { return shownKeys().contains(QStringLiteral("159021_2")); }, 15000));
}

} // namespace
