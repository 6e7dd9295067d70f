// The margin-account buy/sell panel on a store the test fills: the business
// tree and pages, price types and volumes, repayment amounts, order checks
// and records, the expiry tip, the fee repayment and the tables.
#include "deal_fixture.h"

#include "BuySellWidKplCredit.h"

#include "common/TableHeaderIds.h"
#include "table/MyCompleterEdit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "TypedNumbers.h"

using namespace LOZ_SC_Space;

namespace {

// A credit store with a trader login answer of a trading day.
class CreditDealStore : public dealtest::DealTestStore
{
public:
    // Zeroed so that a test fills in just the fields it is about, such as the trading day of the
    // expiry tip.
    CreditDealStore() : DealTestStore(ApiType_Credit) { std::memset(&login, 0, sizeof login); }
    MIRUCREDITAPI::CMIRUMkplRspUserLoginField login;
    // Hands out the address of the member, so a change a test makes to login is there at the
    // panel's next look without a new login.
    void *vGetRspUserLogin() override { return &login; }
    ~CreditDealStore() override
    {
        // The debts were allocated by addDebt and belong to this store. qDeleteAll frees them but
        // leaves the pointers in the map, so the map is cleared before the base destructor runs.
        qDeleteAll(getCreditDebt());
        getCreditDebt().clear();
    }
};

class CreditPanel : public lantest::WindowManagerTest
{
protected:
    CreditDealStore *store = nullptr;
    std::unique_ptr<BuySellWidKplCredit> panel;
    QWidget host;

    // The order is fixed: the base class comes first as wm is used right after it, the maker is
    // registered before the store is created, and the store has its investor, shareholders and
    // securities before the panel is built on it.
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        wm->isInsertOrderConfirm = false;
        wm->isCancelOrderConfirm = false;
        UserDataManager::registerStoreMaker(ApiType_Credit, [] { return new CreditDealStore(); });
        const int id = UserDataManager::instance()->createStoreOfKind(ApiType_Credit);
        // The cast holds because the maker registered two lines above builds a CreditDealStore for
        // this kind. The store stays with UserDataManager and goes with deleteInstance.
        store = static_cast<CreditDealStore *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(store, nullptr);
        store->setDefaultInvestor(QStringLiteral("200001"));
        store->setDefaultShareholder('1', QStringLiteral("E001000010"));
        store->setDefaultShareholder('2', QStringLiteral("0201000010"));
        addSecurity("600000", '1', QStringLiteral("沪海银行"));
        auto &gem = addSecurity("300750", '2', QStringLiteral("宁创科技"));
        // Marks 300750 as the stock for which the price type test expects the longer list; 600000
        // stays an ordinary security.
        gem.isSZCYStock = true;
        panel.reset(new BuySellWidKplCredit(store->getUserDataID(), 24, &host));
        panel->initContent();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the panel goes while its store still exists, then the manager with the
        // store, then the base fixture.
        panel.reset();
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    // Files the security and its name under code, underscore and exchange, for example "600000_1".
    // The returned reference is the stored record itself, so flags and limits set through it are
    // what the panel finds.
    MySecurityInfo &addSecurity(const char *id, char exchange, const QString &name)
    {
        const QString key = QString::fromLatin1(id) + QLatin1Char('_') + QLatin1Char(exchange);
        store->securities.insert(key, entrytest::spotSecurity(id, exchange));
        store->names.insert(key, name);
        return store->securities[key];
    }
    Ui_BuySellWid &form() { return panel->form(); }
    // A quote of 600000: last 6.00 within the day's limits 5.06 to 6.18.
    MIRULEV1API::CMIRUMkplMarketDataField &quote600000()
    {
        // A reference into the store: a test that changes a price through it alters the stored
        // quote at once, but has to emit signal_RtnLev1MarketData itself to announce the change to
        // the panel.
        auto &q = store->quote(QStringLiteral("600000_1"));
        q.ExchangeID = '1';
        qstrncpy(q.SecurityID, "600000", sizeof q.SecurityID);
        q.LastPrice = 6.00;
        q.UpperLimitPrice = 6.18;
        q.LowerLimitPrice = 5.06;
        return q;
    }

    // Returns null when no entry has exactly this name, which the tree test uses to show that a
    // business is not offered. The search is recursive since the repayment and return businesses
    // sit below group items.
    QTreeWidgetItem *item(const QString &name)
    {
        const auto found = form().treeWidget_bs_direction_SHSZ->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void business(const QString &name)
    {
        QTreeWidgetItem *i = item(name);
        ASSERT_NE(i, nullptr) << name.toStdString();
        form().treeWidget_bs_direction_SHSZ->setCurrentItem(i);
    }
    // The index of the kind within the batch page, so 批量委托 has to be chosen first.
    void batchKind(int kind) { form().comboBox_bs_direction->setCurrentIndex(kind); }
    QStringList tabs() const
    {
        QStringList out;
        for (int i = 0; i < panel->tabBar()->count(); ++i)
            out << panel->tabBar()->tabText(i);
        return out;
    }
    // Reads the combo box as it stands. On 担保品划转 the same box holds the transfer directions, so
    // there this returns those instead of price types.
    QStringList priceTypes() const
    {
        QStringList out;
        QComboBox *c = panel->form().comboBox_bs_ordertype;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The record starts zeroed, so amounts a test doesn't set count as 0, and it is owned by the
    // store's map, whose destructor frees it. Adding or changing a debt tells the panel nothing: a
    // page already open needs slot_RspQryCreditDebtFinished or another trigger to recalculate.
    MIRUCREDITAPI::CMIRUMkplCreditDebtField *addDebt(const char *no, char type, const char *security, char exchange)
    {
        auto *d = new MIRUCREDITAPI::CMIRUMkplCreditDebtField;
        std::memset(d, 0, sizeof *d);
        qstrncpy(d->DebtNo, no, sizeof d->DebtNo);
        qstrncpy(d->SecurityID, security, sizeof d->SecurityID);
        d->ExchangeID = exchange;
        d->DebtType = type;
        store->getCreditDebt().insert(QString::fromLatin1(no), d);
        return d;
    }
    // A security ready to send: chosen, priced and with a volume.
    void ready(const QString &key, double price, int volume)
    {
        // The security comes first because choosing it can put a default price into the box; the
        // values set afterwards are the ones that count.
        panel->slot_MyCompleterEdit_TextCompleted(key);
        form().doubleSpinBox_bs_price->setValue(price);
        form().spinBox_bs_volume->setValue(volume);
    }
    // Ticks the box before entering the number. The repayment tests read the owed figure directly
    // afterwards, so designating a debt has to recalculate it at once.
    void designate(const QString &debt)
    {
        form().checkBox_bs_assigndebt->setChecked(true);
        form().lineEdit_bs_debtID->setText(debt);
    }
    // Orders the store's recorder took; a refused order doesn't appear here, which the fee test
    // relies on.
    const QVector<entrytest::SentOrder> &sent() const { return store->recorder->orders; }
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

TEST_F(CreditPanel, TheTreeOffersTheCreditBusinessesWithoutHongKong)
{
    QTreeWidget *tree = form().treeWidget_bs_direction_SHSZ;
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(top, (QStringList{"担保品买入", "担保品卖出", "融资买入", "融券卖出", "批量委托", "还款", "还券",
                                "担保品划转", "信用划转撤单", "配股配债", "债券转股", "债券回售"}));
    EXPECT_EQ(item("还款")->childCount(), 2);
    EXPECT_EQ(item("还款")->child(0)->text(0), "现金还款");
    EXPECT_EQ(item("还券")->child(1)->text(0), "买券还券");
    EXPECT_TRUE(item("还款")->isExpanded());
    EXPECT_TRUE(item("还券")->isExpanded());
    EXPECT_EQ(item("合约展期"), nullptr);
    EXPECT_EQ(form().tabWidget_bs_market->count(), 1);
    // An index of -1 means that the tab was taken out of the widget, not merely hidden.
    EXPECT_EQ(form().tabWidget_bs_market->indexOf(form().tab_bs_market_HK), -1);
    EXPECT_EQ(panel->currentBusiness(), "担保品买入");
}

TEST_F(CreditPanel, EachBusinessLaysOutItsPage)
{
    struct Page
    {
        // An empty volume caption stands for a page without a volume box: the caption check is
        // skipped and the box must be hidden. selected is an index into tabs, and the three flags
        // cover the quota row, the debt number and the market data ladder.
        QString business, button, style, maximum, volume;
        QStringList tabs;
        int selected;
        bool quota, debt, ladder;
    };
    const Page pages[] = {
        {"担保品买入", "买入下单", "buy", "最大可买:", "买入数量:", {"持仓明细", "可撤委托"}, 0, false, false, true},
        {"担保品卖出", "卖出下单", "sell", "最大可卖:", "卖出数量:", {"持仓明细", "可撤委托"}, 0, false, false, true},
        {"融资买入", "融资买入", "buy", "最大可融:", "买入数量:", {"持仓明细", "可撤委托", "融资负债"}, 0, false, false, true},
        {"融券卖出", "融券卖出", "sell", "最大可融:", "卖出数量:", {"持仓明细", "可撤委托", "融券负债", "公司可融券"}, 3, true, false, true},
        {"批量委托", "批量买入", "buy", "最大可买:", "买入数量:", {"持仓明细", "可撤委托", "融资负债", "融券负债"}, 0, false, false, true},
        {"现金还款", "还 款", "", "需还款额:", "", {"融资负债", "融券负债", "现金还款流水"}, 0, false, true, false},
        {"卖券还款", "卖券还款", "sell", "最大可卖:", "卖出数量:", {"持仓明细", "可撤委托", "融资负债", "融券负债"}, 2, false, true, true},
        {"现券还券", "还 券", "", "需还券量:", "还券数量:", {"持仓明细", "融券负债", "现券还券流水"}, 1, false, true, false},
        {"买券还券", "买券还券", "buy", "最大可买:", "买入数量:", {"持仓明细", "可撤委托", "融券负债"}, 2, false, true, true},
        {"担保品划转", "单笔划转", "", "可划数量:", "划转数量:", {"两融持仓", "普通持仓", "划转流水"}, 1, false, false, false},
        {"配股配债", "配股配债", "buy", "当前持仓:", "委托数量:", {"配股配债信息", "持仓明细", "可撤委托"}, 0, false, false, true},
        {"债券转股", "债券转股", "", "当前持仓:", "转股数量:", {"债券转股信息", "持仓明细"}, 0, false, false, true},
        {"债券回售", "债券回售", "sell", "当前持仓:", "回售数量:", {"债券回售信息", "持仓明细"}, 0, false, false, true},
    };
    // One panel walks through all the rows, so a row fails as well when switching leaves a
    // caption, a tab or a visible field from the page before.
    for (const Page &p : pages) {
        SCOPED_TRACE(p.business.toStdString());
        business(p.business);
        EXPECT_EQ(panel->currentBusiness(), p.business);
        EXPECT_EQ(form().pushButton_bs_orderinsert->text(), p.button);
        EXPECT_EQ(form().pushButton_bs_orderinsert->property("direction").toString(), p.style);
        EXPECT_EQ(form().label_bs_ZDKM->text(), p.maximum);
        if (!p.volume.isEmpty()) {
            EXPECT_EQ(form().label_bs_WTSL->text(), p.volume);
        }
        EXPECT_EQ(form().spinBox_bs_volume->isHidden(), p.volume.isEmpty());
        EXPECT_EQ(tabs(), p.tabs);
        EXPECT_EQ(panel->tabBar()->currentIndex(), p.selected);
        // The flags are compared with isHidden, which reflects what the page itself set. isVisible
        // would also depend on the host window, which this test doesn't show.
        EXPECT_EQ(!form().widget_bs_creditquotatype->isHidden(), p.quota);
        EXPECT_EQ(!form().lineEdit_bs_debtID->isHidden(), p.debt);
        EXPECT_EQ(!form().widget_bs_marketdata->isHidden(), p.ladder);
        EXPECT_TRUE(form().label_bs_cancelcredittransfer_tip->isHidden());
    }
    business("信用划转撤单");
    EXPECT_TRUE(form().widget_bs_content_up->isHidden());
    EXPECT_EQ(form().label_bs_cancelcredittransfer_tip->text(), "提示：鼠标双击，撤销该行的划转请求");
    EXPECT_EQ(tabs(), QStringList{"信用划转撤单"});
    // A group item leaves the business as it was.
    business("还款");
    EXPECT_EQ(panel->currentBusiness(), "信用划转撤单");
}

// In every trading business the panel's Up and Down keys move along its
// fields as Tab does: the digits typed in the box reached replace its text,
// and the order offered for confirmation carries them.
TEST_F(CreditPanel, DigitsTypedAfterThePanelsUpAndDownKeysReplaceTheBoxsText)
{
    // Confirmations are on and answered with No: the question text reveals which price and volume
    // the order would carry, while nothing may be sent, as the last line of the test checks.
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    quote600000();
    for (const char *page : {"担保品买入", "融资买入", "担保品卖出", "融券卖出"}) {
        SCOPED_TRACE(page);
        business(QString::fromUtf8(page));
        ready(QStringLiteral("600000_1"), 6.00, 100);
        PriceBox *price = form().doubleSpinBox_bs_price;
        PriceBox *volume = form().spinBox_bs_volume;
        ASSERT_TRUE(QTest::qWaitFor([&] { return price->isEnabled(); }));   // it rests a moment after the choice
        ASSERT_TRUE(lantest::retypeByClick(price, QStringLiteral("6.05")));
        // The boxes are visited more than once with different digits. The volume goes from 100
        // over 500 to 300 and the price from 6.05 over 6.03 to 6.02, so the final question shows
        // whether the last entry replaced the earlier ones or was appended to them. An empty text
        // marks a stop where nothing is typed.
        lantest::expectFocusWalk({
            {Qt::Key_Down, volume, "500"},
            {Qt::Key_Up, price, "6.03"},
            {Qt::Key_Up, form().comboBox_bs_ordertype, ""},
            {Qt::Key_Up, panel->completer(), ""},
            {Qt::Key_Down, form().comboBox_bs_ordertype, ""},
            {Qt::Key_Down, price, "6.02"},
            {Qt::Key_Down, volume, "300"},
        });
        seam.confirms.clear();
        seam.infos.clear();
        panel->vOrderInsert();
        const QString asked = QStringList(seam.confirms.toList()).join(QLatin1Char('|'));   // a short sale asks twice
        EXPECT_TRUE(asked.contains(QStringLiteral("委托价格：6.02<br>委托数量：300<br>")))
            << asked.toStdString() << infoTexts().join(QLatin1Char('|')).toStdString();
        host.hide();
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CreditPanel, BatchKindsSetCaptionsAndTheQuotaRow)
{
    business("批量委托");
    // The short-sale kind shows the quota row and the later switch to kind 0 must hide it again,
    // so the way back is tested along with the way in.
    batchKind(3);
    EXPECT_EQ(form().pushButton_bs_orderinsert->text(), "批量融卖");
    EXPECT_EQ(form().label_bs_WTJG->text(), "融卖价格:");
    EXPECT_FALSE(form().widget_bs_creditquotatype->isHidden());
    batchKind(0);
    EXPECT_EQ(form().pushButton_bs_orderinsert->text(), "批量买入");
    EXPECT_EQ(form().pushButton_bs_orderinsert->property("direction").toString(), "buy");
    EXPECT_TRUE(form().widget_bs_creditquotatype->isHidden());
    business("担保品买入");
    // Asked after leaving the batch page, so the answer has to come from the business now chosen.
    EXPECT_EQ(panel->vIsBuyBusiness(), true);
}

TEST_F(CreditPanel, PriceTypesOfAChiNextStockFollowTheBusiness)
{
    const QStringList all{"限价", "五档剩余撤销", "本方最优", "对手方最优", "成交剩余撤销", "全成交或撤销"};
    struct Case
    {
        QString business;
        QStringList types;
    } cases[] = {{"担保品买入", all + QStringList{"盘后定价"}}, {"融资买入", all}, {"融券卖出", {"限价"}}};
    // The code is entered again after each switch because the list depends on business and
    // security together: the collateral buy adds 盘后定价, the margin buy goes without it, and the
    // short sale is left with 限价 alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.business.toStdString());
        business(c.business);
        panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("300750_2"));
        EXPECT_EQ(priceTypes(), c.types);
    }
}

TEST_F(CreditPanel, VolumesRoundToTheUnitAndTheMinimumOfThePriceType)
{
    auto &s = store->securities[QStringLiteral("600000_1")];
    s.quantityDivisor = 100;
    s.volumeLimit[0] = 100;
    s.volumeLimit[2] = 200;
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
    form().comboBox_bs_ordertype->setCurrentIndex(form().comboBox_bs_ordertype->findData(0));
    // 250 is cut down to the unit of 100, giving 200, which meets this price type's minimum of
    // 100. findData picks the type by its stored value, so its place in the list doesn't matter.
    EXPECT_EQ(panel->vCalcValidVolume(250), 200);
    form().comboBox_bs_ordertype->setCurrentIndex(form().comboBox_bs_ordertype->findData(4));
    // For this type the minimum is 200. 150 can't reach it and becomes 0 instead of being raised
    // to the minimum, while 250 is cut to 200 and just passes.
    EXPECT_EQ(panel->vCalcValidVolume(150), 0);
    EXPECT_EQ(panel->vCalcValidVolume(250), 200);
}

TEST_F(CreditPanel, CashRepaymentShowsWhatIsOwedAndTakesAtMostTheAvailableMoney)
{
    auto *buy = addDebt("D0001", '0', "600000", '1');
    buy->UnpaidAmount = 100;
    buy->UnpaidTradeFee = 5;
    buy->UnpaidInterestFee = 1.001;
    auto *sell = addDebt("D0002", '1', "600000", '1');
    sell->UnpaidVolume = 300;
    sell->UnpaidAmount = 3000;   // shares' money, not owed in cash
    sell->UnpaidInterestFee = 0;
    store->hasAccount = true;
    store->money = 600.5;
    business("现金还款");
    // 100 + 5 + 1.001 makes 106.001, which is shown rounded up to 106.01; ordinary rounding would
    // give 106.00 and leave a fraction unpaid. The 3,000 of the short debt doesn't enter the sum.
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), "106.01");
    EXPECT_EQ(form().lineEdit_bs_available->text(), "600.50");
    panel->vAllClicked();
    // The smaller of debt and money is taken: 106.01 is below the 600.50 available, so the whole
    // debt is filled in.
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_moneyrepay->value(), 106.01);

    buy->UnpaidAmount = 1000;
    // The debt was changed behind the panel's back, so the end of a query is reported by hand. The
    // sum is now 1,006.001, more than the account holds, and the amount stops at 600.5.
    panel->slot_RspQryCreditDebtFinished(-1);
    panel->vAllClicked();
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_bs_moneyrepay->value(), 600.5);

    // One designated debt: only its amount.
    sell->UnpaidInterestFee = 2.5;
    designate(QStringLiteral("D0002"));
    // The designated short debt owes 2.50 of interest in cash. Its amount of 3,000 stays out, and
    // so does the other debt.
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), "2.50");
}

TEST_F(CreditPanel, SharesToReturnComeOnlyFromShortSellDebts)
{
    auto *buy = addDebt("D0001", '0', "600000", '1');
    buy->UnpaidAmount = 5000;
    auto *sell = addDebt("D0002", '1', "600000", '1');
    sell->UnpaidVolume = 300;
    business("现券还券");
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
    designate(QStringLiteral("D0001"));
    // The financing debt owes 5,000 in money but no shares, so there is nothing to return.
    // Changing just the number to the short debt below must bring up its 300 shares without
    // another step.
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), "0");
    form().lineEdit_bs_debtID->setText(QStringLiteral("D0002"));
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), "300");
}

TEST_F(CreditPanel, BatchesAreSplitUpToOneHundredOrders)
{
    auto &s = store->securities[QStringLiteral("600000_1")];
    // Unit and minimum are lowered to 10 so that a single order of 10 is valid and the volume
    // alone decides how many orders come out.
    s.quantityDivisor = 10;
    s.volumeLimit[0] = 10;
    business("批量委托");
    batchKind(2);
    ready(QStringLiteral("600000_1"), 10.0, 1010);
    form().spinBox_bs_singlevolume->setValue(10);
    // 1,010 split into tens makes 101 orders, one too many, and the batch is refused as a whole
    // with none sent. The 1,000 entered next makes exactly 100, which is still allowed.
    panel->vOrderInsert();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(infoTexts().value(0), "最多拆单笔数限制为100笔，请重新输入！");

    form().spinBox_bs_volume->setValue(1000);
    panel->vOrderInsert();
    ASSERT_EQ(sent().size(), 100);
    EXPECT_EQ(sent().first().spot.Direction, 'i');
    EXPECT_EQ(sent().first().spot.VolumeTotalOriginal, 10);
    // The panel expects one answer per order sent, so the count has to equal the number of split
    // orders.
    EXPECT_EQ(panel->answersExpected(), 100);
}

TEST_F(CreditPanel, APriceTheBoxCannotTakeOrBeyondTheLimitsIsRefusedOnEveryTradingPage)
{
    quote600000();
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    // Three different refusals: a number the box can't take, one above the upper limit, and one
    // 0.01 below the lower limit of 5.06. The first is quoted as typed, the other two with two
    // decimals, so 1308 is named as 1308.00.
    const char *const typed[] = {"1e308", "1308", "5.05"};
    const QString refusals[] = {
        QStringLiteral("委托价格“1e308”无效，请重新输入！"),
        QStringLiteral("委托价格1308.00超出当日涨跌停价格范围（跌停5.06，涨停6.18），请重新输入！"),
        QStringLiteral("委托价格5.05超出当日涨跌停价格范围（跌停5.06，涨停6.18），请重新输入！"),
    };
    for (const char *page : {"担保品买入", "担保品卖出", "融资买入", "融券卖出", "卖券还款", "买券还券"}) {
        SCOPED_TRACE(page);
        business(QString::fromUtf8(page));
        ready(QStringLiteral("600000_1"), 6.00, 100);
        PriceBox *box = form().doubleSpinBox_bs_price;
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));   // it rests a moment after the choice
        for (int i = 0; i < 3; ++i) {
            seam.infos.clear();
            seam.confirms.clear();
            box->selectAll();
            lantest::typeByKeys(box, QString::fromLatin1(typed[i]));
            panel->vOrderInsert();
            EXPECT_EQ(infoTexts(), QStringList{refusals[i]}) << typed[i];
            // A refusal leaves the text as it was typed, so the user can correct it instead of
            // starting over.
            EXPECT_EQ(box->text(), QString::fromLatin1(typed[i]));
        }
        // Within the limits the price passes (a buy-back goes on to ask for its debt).
        seam.infos.clear();
        box->selectAll();
        // 6.18 is the upper limit itself and has to pass: the limits belong to the permitted
        // range.
        lantest::typeByKeys(box, QStringLiteral("6.18"));
        panel->vOrderInsert();
        for (const QString &text : infoTexts())
            EXPECT_FALSE(text.startsWith(QStringLiteral("委托价格"))) << text.toStdString();
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CreditPanel, ShortSalesCarryTheQuotaTypeAndTheExpiryTipComesOncePerTradingDay)
{
    qstrncpy(store->login.TradingDay, "20261217", sizeof store->login.TradingDay);
    business("融券卖出");
    ready(QStringLiteral("600000_1"), 10.0, 100);
    // Choosing the quota type alone must start a new inquiry that carries the type and the
    // short-sale direction, as what can be sold depends on both.
    form().radioButton_bs_quotatype_Special->setChecked(true);
    ASSERT_FALSE(store->recorder->inquiries.isEmpty());
    EXPECT_EQ(store->recorder->inquiries.last().CreditPositionType, '1');
    EXPECT_EQ(store->recorder->inquiries.last().Direction, 'j');

    seam.confirmAnswer = QMessageBox::YesToAll;   // "本次登录不再提示"
    panel->vOrderInsert();
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent()[0].spot.Direction, 'j');
    EXPECT_EQ(sent()[0].spot.CreditPositionType, '1');
    EXPECT_EQ(sent()[0].spot.Operway, '3');
    EXPECT_EQ(sent()[0].spot.ForceCloseReason, '0');
    EXPECT_STREQ(sent()[0].spot.ShareholderID, "E001000010");
    // Order confirmation is off in this fixture, so the one question counted here is the expiry
    // tip.
    EXPECT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(seam.confirms[0].startsWith("特别提示："));
    // The day of the answer is kept in the store, and the tip is skipped as long as it equals the
    // login's trading day. The second order below therefore adds no question, and changing the day
    // brings the tip back.
    EXPECT_EQ(store->getExpireDayTipsTradingDay(), "20261217");

    form().radioButton_bs_quotatype_Normal->setChecked(true);
    panel->vOrderInsert();
    ASSERT_EQ(sent().size(), 2);
    // The second order carries '0' after the switch to the normal quota, so the type is read anew
    // for each order and not kept from the first.
    EXPECT_EQ(sent()[1].spot.CreditPositionType, '0');
    EXPECT_EQ(seam.confirms.size(), 1);

    // A new trading day asks again.
    qstrncpy(store->login.TradingDay, "20261218", sizeof store->login.TradingDay);
    panel->vOrderInsert();
    EXPECT_EQ(seam.confirms.size(), 2);
}

TEST_F(CreditPanel, TheFeeOfABuyReturnGoesOutOnlyAfterTheReturnLeftAndIsConfirmed)
{
    auto *debt = addDebt("D0009", '1', "600000", '1');
    debt->UnpaidVolume = 100;
    debt->UnpaidInterestFee = 3.25;
    debt->CreditPositionType = '1';
    business("买券还券");
    ready(QStringLiteral("600000_1"), 10.0, 100);
    designate(QStringLiteral("D0009"));
    form().checkBox_bs_bothmoneyrepay->setChecked(true);

    // Set to 0 the recorder refuses from the first order on, and with the return refused no fee
    // may go out. Set to -1 below it refuses none.
    store->recorder->refuseFromOrder = 0;
    panel->vOrderInsert();
    EXPECT_TRUE(store->recorder->fundTransfers.isEmpty());

    store->recorder->refuseFromOrder = -1;
    wm->isInsertOrderConfirm = true;
    panel->vOrderInsert();
    // One order in total: the refused attempt was not recorded, so this is the second one.
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent()[0].spot.Direction, 'l');
    EXPECT_STREQ(sent()[0].spot.SDebtNo, "D0009");
    // The quota type comes from the designated debt, which addDebt left at 0 and the test set to
    // '1'.
    EXPECT_EQ(sent()[0].spot.CreditPositionType, '1');
    // Return and fee share a single question. The 3.25 named there is the debt's interest, and the
    // same amount has to appear in the transfer recorded below.
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(seam.confirms[0].contains("一并还款：3.25")) << seam.confirms[0].toStdString();
    ASSERT_EQ(store->recorder->fundTransfers.size(), 1);
    EXPECT_EQ(store->recorder->fundTransfers[0].direction, 'f');
    EXPECT_DOUBLE_EQ(store->recorder->fundTransfers[0].amount, 3.25);
    EXPECT_EQ(store->recorder->fundTransfers[0].debt, "D0009");
}

TEST_F(CreditPanel, ACodeTypedOverTheSecurityLeavesNoneOnEveryPageThatTakesOne)
{
    for (const char *name : {"担保品买入", "融资买入", "融券卖出", "卖券还款", "买券还券", "现券还券", "担保品划转"}) {
        SCOPED_TRACE(name);
        business(QString::fromUtf8(name));
        // Kept before a security is chosen, to compare on the transfer page, where the box holds
        // directions that don't depend on the security.
        const QStringList types = priceTypes();
        // Puts a code into the field so that there is text to type over; ready reports the choice
        // to the panel's slot directly.
        panel->completer()->setText(QStringLiteral("600000"));
        ready(QStringLiteral("600000_1"), 10.00, 200);
        ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));

        panel->completer()->selectAll();
        QTest::keyClicks(panel->completer(), QStringLiteral("999999"));
        EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
        EXPECT_TRUE(form().label_bs_securityname->text().isEmpty());
        EXPECT_TRUE(form().lineEdit_bs_maxvolume->text().isEmpty());
        // The panel must also give up its hold on the quote, or a security no longer shown would
        // stay subscribed.
        EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
        if (QString::fromUtf8(name) == QStringLiteral("担保品划转")) {
            EXPECT_EQ(priceTypes(), types) << "the transfer directions stay";
        }

        seam.infos.clear();
        // Price and volume are filled in again so that the missing security is the one reason left
        // for refusing the order.
        form().doubleSpinBox_bs_price->setValue(10.00);
        form().spinBox_bs_volume->setValue(200);
        form().pushButton_bs_orderinsert->click();
        EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("当前证券代码无效，请重新输入！")});
        EXPECT_TRUE(seam.confirms.isEmpty());
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_TRUE(store->recorder->fundTransfers.isEmpty());
    }
}

// Every step key in an emptied 还款金额, then digits typed key by key: the
// box shows what the digits say and the repayment offered for confirmation
// is that amount, never the digits in front of the stepped one (1,000.00 for
// "-100"). The confirmation names the amount sent to the fen, above 100,000
// too, where six significant digits would name another.
TEST_F(CreditPanel, ARepaymentTypedAfterAStepIsTheAmountOfferedToTheFen)
{
    business("现金还款");
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    PriceBox *box = form().doubleSpinBox_bs_moneyrepay;
    const auto confirmation = [](const QString &amount) {
        return QStringLiteral("划转方向：现金还款<br>划转金额：%1<br>负债编号：未指定<br>").arg(amount);
    };
    // Runs the check for each text the box ends up showing. A positive amount has to be offered
    // with two decimals, and an amount of 0 is refused before a question appears.
    lantest::expectEmptiedStepThenDigits(box, 50, "1.00", "0.00", [&](const QString &shown) {
        seam.confirms.clear();
        seam.infos.clear();
        panel->vOrderInsert();
        if (shown.toDouble() > 0) {
            EXPECT_EQ(seam.confirms.value(0), confirmation(QString::number(shown.toDouble(), 'f', 2)));
        } else {
            EXPECT_EQ(infoTexts().value(0), QStringLiteral("划转金额无效，请重新输入！"));
        }
    });
    const struct
    {
        // With six significant digits 32169.81 would read 32169.8 and 123456.78 would read 123457.
        // 900000 and 0.5 show that the two decimals are filled up as well.
        const char *typed, *named;
    } amounts[] = {{"32169.81", "32169.81"}, {"123456.78", "123456.78"}, {"900000", "900000.00"}, {"0.5", "0.50"}};
    for (const auto &a : amounts) {
        SCOPED_TRACE(a.typed);
        seam.confirms.clear();
        lantest::enterText(box, QString::fromLatin1(a.typed));
        panel->vOrderInsert();
        EXPECT_EQ(seam.confirms.value(0), confirmation(QString::fromLatin1(a.named)));
    }
    EXPECT_TRUE(store->recorder->fundTransfers.isEmpty());
    // Up to here each question was answered with No and nothing went out. The last round says Yes
    // to show that the amount sent is the one named.
    seam.confirmAnswer = QMessageBox::Yes;
    lantest::enterText(box, QStringLiteral("123456.78"));
    panel->vOrderInsert();
    ASSERT_EQ(store->recorder->fundTransfers.size(), 1);
    EXPECT_DOUBLE_EQ(store->recorder->fundTransfers[0].amount, 123456.78);
}

TEST_F(CreditPanel, CashRepaymentChecksAndSends)
{
    business("现金还款");
    // The amount has not been set yet, so the request is refused before a question is asked.
    panel->vOrderInsert();
    EXPECT_EQ(infoTexts().value(0), "划转金额无效，请重新输入！");
    form().doubleSpinBox_bs_moneyrepay->setValue(50);
    wm->isInsertOrderConfirm = true;
    panel->vOrderInsert();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms[0], "划转方向：现金还款<br>划转金额：50.00<br>负债编号：未指定<br>");
    ASSERT_EQ(store->recorder->fundTransfers.size(), 1);
    // A repayment without a designated debt is sent with "-" as its number, while the question
    // shows 未指定 in that place.
    EXPECT_EQ(store->recorder->fundTransfers[0].debt, "-");
    // The answer of this request, escaped; another id shows nothing.
    emit store->signal_RspTransferFund('f', 50, 0, QString(), 12345);
    // Only an answer with the panel's own request id is shown. The error text is HTML-escaped so
    // that its tags appear as characters in a message that itself uses markup for line breaks.
    emit store->signal_RspTransferFund('f', 50, 7, QStringLiteral("<b>x</b>"), panel->reqIdTransferFund);
    EXPECT_EQ(infoTexts().last(), "现金还款异常，错误原因：<br>[#7]&lt;b&gt;x&lt;/b&gt;");
    // Two messages in total, the first refusal and this answer; the answer with the foreign id
    // added none.
    EXPECT_EQ(infoTexts().size(), 2);
}

// A sign pasted into the repayment amount (its keys step the box) stays on
// screen and is refused naming the text; no transfer of its digits is
// offered.
TEST_F(CreditPanel, ASignPastedIntoTheRepaymentStaysAndIsRefusedAsTyped)
{
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    // The second locale writes decimals with a comma. The result must be the same there, including
    // the text quoted in the refusal.
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        business("现金还款");
        PriceBox *box = form().doubleSpinBox_bs_moneyrepay;
        for (const char *typed : {"-100", "-0.5", "+100"}) {
            SCOPED_TRACE(typed);
            seam.infos.clear();
            lantest::enterText(box, QString::fromLatin1(typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(typed)) << "kept as typed";
            panel->vOrderInsert();
            EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("还款金额“%1”无效，请重新输入！").arg(QLatin1String(typed))));
            EXPECT_TRUE(seam.confirms.isEmpty()) << seam.confirms.value(0).toStdString();
        }
    }
    EXPECT_TRUE(store->recorder->fundTransfers.isEmpty());
}

// On the margin-buy page the user empties the price and types another: no
// quote writes into the box meanwhile.
TEST_F(CreditPanel, AQuoteNeverWritesIntoAPriceTheUserIsTyping)
{
    wm->DefaultPriceGear_ClassicInsert_SC = 0;   // 最新价
    auto &q = quote600000();
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        // The first pass leaves 6.02 in the shared quote, so the price is set back before the next
        // locale expects 6.00.
        q.LastPrice = 6.00;
        business("融资买入");
        panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
        PriceBox *box = form().doubleSpinBox_bs_price;
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));
        EXPECT_EQ(box->text(), QStringLiteral("6.00")) << "the default price into a box not touched";
        box->selectAll();
        lantest::pressKey(box, Qt::Key_Backspace);
        q.LastPrice = 6.02;
        // Changing the stored price tells the panel nothing; this signal stands for the arriving
        // quote. It is sent once into the emptied box and once with "5.9" half typed, the two
        // moments at which a refill would disturb the user.
        emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
        EXPECT_EQ(box->text(), QString()) << "an emptied box stays empty";
        lantest::typeByKeys(box, QStringLiteral("5.9"));
        emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
        EXPECT_EQ(box->text(), QStringLiteral("5.9"));
        panel->vOrderInsert();   // no volume: refused, the price kept
        EXPECT_EQ(box->text(), QStringLiteral("5.9"));
    }
}

TEST_F(CreditPanel, TablesSortByDefaultAndOfferRefreshWhereTheyCanBeQueried)
{
    struct Expected
    {
        Qt::SortOrder order;
        bool refresh;
    };
    // Expected sort order and refresh button by table id. An id that turns up on a page without an
    // entry here fails the test, so a new table needs its line in this map.
    const QMap<QString, Expected> expected{
        {TableHeaderId_CreditCIPosition, {Qt::AscendingOrder, false}},
        {TableHeaderId_CreditCIStockPosition, {Qt::AscendingOrder, true}},
        {TableHeaderId_CreditCITodayRevocableOrder, {Qt::DescendingOrder, false}},
        {TableHeaderId_CreditCICreditBuyDebt, {Qt::AscendingOrder, true}},
        {TableHeaderId_CreditCICreditSellDebt, {Qt::AscendingOrder, true}},
        {TableHeaderId_CreditCIMoneyRepayRecord, {Qt::DescendingOrder, true}},
        {TableHeaderId_CreditCISecurityRepayRecord, {Qt::DescendingOrder, true}},
        {TableHeaderId_CreditCICollateralTransferRecord, {Qt::DescendingOrder, true}},
        {TableHeaderId_CreditCICancelCreditTransferRecord, {Qt::DescendingOrder, true}},
        {TableHeaderId_CreditCICreditSellQuota, {Qt::AscendingOrder, true}},
        {TableHeaderId_CreditCIRationalInfo, {Qt::AscendingOrder, false}},
        {TableHeaderId_CreditCIBondConversionInfo, {Qt::AscendingOrder, false}},
        {TableHeaderId_CreditCIBondPutbackInfo, {Qt::AscendingOrder, false}},
    };
    QSet<QString> seen;
    for (const char *name : {"担保品买入", "融资买入", "融券卖出", "现金还款", "现券还券", "担保品划转",
                                "信用划转撤单", "配股配债", "债券转股", "债券回售"}) {
        business(QString::fromUtf8(name));
        for (int i = 0; i < panel->tabBar()->count(); ++i) {
            // Setting the index selects the tab, and the click slot is called as well so that the
            // panel loads the table belonging to it.
            panel->tabBar()->setCurrentIndex(i);
            panel->slot_tabbar_switch_tabBarClicked(i);
            const QString id = panel->shownTableID();
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(expected.contains(id));
            seen.insert(id);
            EXPECT_EQ(panel->tableProxy()->sortOrder(), expected[id].order);
            EXPECT_EQ(!form().pushButton_bs_refreshdata->isHidden(), expected[id].refresh);
        }
    }
    // As many as the map has entries: each expected table was reached at least once, so none of
    // them goes unchecked because its page left the list above.
    EXPECT_EQ(seen.size(), 13);
}

TEST_F(CreditPanel, RefreshDisablesTheButtonForAWhile)
{
    business("担保品买入");
    ASSERT_TRUE(form().pushButton_bs_refreshdata->isEnabled());
    panel->vRefreshDataClicked();
    // The button was enabled just before, so the lock comes from this click. It keeps a user from
    // sending one query after another.
    EXPECT_FALSE(form().pushButton_bs_refreshdata->isEnabled());
}

TEST_F(CreditPanel, MonitorOnlyRefusesTransfersAndRepayments)
{
    wm->isDisableTrade = true;
    int requestID = -1;
    // The store's own request methods are called here, without the panel: the ban has to hold at
    // this level, whichever window asks. Both return -997, and no fund transfer reaches the
    // recorder.
    EXPECT_EQ(store->reqTransferFund('f', 10, QString(), QString(), QString(), QString(), requestID), -997);
    EXPECT_EQ(store->reqCreditTransfer(QStringLiteral("600000"), '1', 'a', 100, QString(), requestID), -997);
    EXPECT_TRUE(store->recorder->fundTransfers.isEmpty());
}

} // namespace
