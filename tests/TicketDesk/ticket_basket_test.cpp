// The basket ticket on a test store: its defaults and distribution modes,
// the order button's checks, reset, following the basket list, the credit
// direction kinds and what each window type shows.
#include "ticket_fixture.h"

#include "shell/WindowManager.h"

#include "TypedNumbers.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <cstring>

using namespace LOZ_SC_Space;
using namespace tickettest;

namespace {

// Holds one ticket with spies on its three signals. A test calls make(), works the form through
// ui() and reads the spies; baskets that the ticket should find at set-up must be added before
// make(), which needs makeStore() first.
class BasketTicketTest : public TicketFixture
{
protected:
    std::unique_ptr<BasketOrderInsertWid> ticket;
    std::unique_ptr<QSignalSpy> params, lists, sides;
    void destroyTickets() override
    {
        // The spies go before the ticket they watch. The ticket is a child of host but owned here;
        // deleting it takes it off host's list of children, so it is not deleted twice.
        params.reset();
        lists.reset();
        sides.reset();
        ticket.reset();
    }

    // The spies are connected before initContent, as a host connects.
    BasketOrderInsertWid *make(ApiType kind, int windowType = Subwin_Type::BasketTrade)
    {
        // An existing store is kept whatever its kind, so a test may fill it first. To change the
        // kind, the old store has to be dropped beforehand.
        if (!store)
            makeStore(kind);
        // The previous ticket goes first, which lets a test call make() several times with
        // different window types.
        destroyTickets();
        if (kind == ApiType_Credit)
            ticket = std::make_unique<BasketOrderInsertWidKplCredit>(accountID(), windowType, &host);
        else
            ticket = std::make_unique<BasketOrderInsertWidKplStock>(accountID(), windowType, &host);
        params = std::make_unique<QSignalSpy>(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketParamChanged);
        lists = std::make_unique<QSignalSpy>(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketListChanged);
        sides = std::make_unique<QSignalSpy>(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketOrderBOIChanged);
        // Signals sent while the form is filled are recorded too; tests that care only about later
        // ones clear the spies.
        ticket->initContent();
        return ticket.get();
    }
    Ui_BasketOrderInsertWid &ui() { return ticket->form(); }
    // Appends to the list without any signal, so a ticket already open learns of it only when the
    // test emits signal_BasketSettingChanged.
    void addBasket(int id, const QString &name)
    {
        auto *b = new BasketField;
        b->BasketID = id;
        b->BasketName = name;
        wm->vecBasket.append(b);
    }
    // Takes a position in the list, not a basket ID, and frees the basket, as the list holds bare
    // pointers.
    void removeBasket(int index)
    {
        delete wm->vecBasket.takeAt(index);
    }
    // The first argument of each recorded signal, in the order sent.
    static QList<int> values(const QSignalSpy &spy)
    {
        QList<int> out;
        for (const QList<QVariant> &args : spy)
            out << args.at(0).toInt();
        return out;
    }
};

TEST_F(BasketTicketTest, SetUpChoosesTheDefaultsAndSaysSo)
{
    make(ApiType_Stock);
    // No basket: the list reports none.
    EXPECT_EQ(values(*lists), QList<int>({-1}));
    // Set-up reports the side once: 1, which is buying.
    EXPECT_EQ(values(*sides), QList<int>({1}));
    EXPECT_EQ(params->first().at(0).toInt(), -1);

    QStringList prices;
    for (int i = 0; i < ui().comboBox_basketOI_BuyPriceGear->count(); ++i)
        prices << QString::number(ui().comboBox_basketOI_BuyPriceGear->itemData(i).toInt());
    // The item data is the price type, and 0 sits between 6 and 7. The position in the box
    // therefore cannot be used as the type.
    EXPECT_EQ(prices.join(','), QStringLiteral("1,2,3,4,5,6,0,7,8,9,10,11,12"));
    EXPECT_EQ(ui().comboBox_basketOI_BuyPriceGear->currentText(), QStringLiteral("卖一价"));
    EXPECT_EQ(ui().comboBox_basketOI_SellPriceGear->currentText(), QStringLiteral("买一价"));
    EXPECT_EQ(ui().comboBox_basketOI_BasketDistributionMode->currentText(), QStringLiteral("按篮子委托数量"));
    EXPECT_EQ(ui().label_basketOI_Param->text(), QStringLiteral("篮子份数"));
    EXPECT_EQ(ui().pushButton_basketOI_bottom_Insert->text(), QStringLiteral("买入"));
    EXPECT_EQ(ui().pushButton_basketOI_bottom_Insert->property("direction").toString(), QStringLiteral("buy"));
    EXPECT_EQ(ui().pushButton_basketOI_BasketSetting->text(), QStringLiteral("管 理"));

    const std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
    EXPECT_EQ(p->direction, 1);
    EXPECT_EQ(p->basketID, -1);
    EXPECT_TRUE(p->basketName.isEmpty());
    EXPECT_EQ(p->buyDirection, '0');
    EXPECT_EQ(p->sellDirection, '1');
    // 6 is the type behind 卖一价 and 7 the one behind 买一价: by default each side takes the opposite
    // side's first price.
    EXPECT_EQ(p->buyPriceType, 6);
    EXPECT_EQ(p->sellPriceType, 7);
    EXPECT_EQ(p->buyFloatType, 1);
    EXPECT_EQ(p->sellFloatType, 1);
    EXPECT_EQ(p->distributionMode, 3);
    EXPECT_EQ(p->distributionParam, 1);
    EXPECT_FALSE(p->reserved);
    // Milliseconds since midnight: 34200000 is 09:30 and 53820000 is 14:57.
    EXPECT_EQ(p->monitorStartTime, 34200000);
    EXPECT_EQ(p->monitorEndTime, 53820000);
    const std::unique_ptr<BasketOrderParamField> q = ticket->getBasketOrderParam();
    // Both records are alive here, so different addresses prove that each call makes a new one and
    // a caller may change its own freely.
    EXPECT_NE(p.get(), q.get());

    // The order button: no basket first.
    QSignalSpy inserts(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked);
    ui().pushButton_basketOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("未选中一个有效的篮子名称，请检查")));
    // The parameter is already 1 by default, so the missing basket alone holds the order back.
    EXPECT_EQ(inserts.count(), 0);
}

TEST_F(BasketTicketTest, EachDistributionModeAsksForItsParameter)
{
    makeStore(ApiType_Stock);
    // The basket is added before the ticket is made, so set-up finds and selects it and the checks
    // get past the basket to the parameter.
    addBasket(2, QStringLiteral("甲"));
    make(ApiType_Stock);
    struct Mode
    {
        int mode;
        const char *label, *unit;
        // The largest number the box accepts and the default it gets when the mode is chosen.
        int largest, value;
    };
    const Mode modes[] = {{1, "委托金额", "元", 999999999, 10000}, {2, "篮子份数", "份", 99999, 1},
                          {3, "篮子份数", "份", 99999, 1},        {4, "数量比例", "%", 99999, 100},
                          {5, "委托金额", "元", 999999999, 10000}, {6, "委托数量", "股", 9999999, 100},
                          {7, "持仓比例", "%", 99999, 100},       {8, "可用比例", "%", 99999, 100}};
    QSignalSpy inserts(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked);
    for (const Mode &m : modes) {
        SCOPED_TRACE(m.mode);
        params->clear();
        seam.infos.clear();
        // Modes count from 1, the box from 0. The ticket starts in mode 3 and the loop in mode 1,
        // so every step is a real change and sends its signal.
        ui().comboBox_basketOI_BasketDistributionMode->setCurrentIndex(m.mode - 1);
        EXPECT_EQ(ui().label_basketOI_Param->text(), QString::fromUtf8(m.label));
        EXPECT_EQ(ui().label_basketOI_ParamUnit->text(), QString::fromUtf8(m.unit));
        EXPECT_EQ(ui().spinBox_basketOI_Param->maximum(), m.largest);
        EXPECT_EQ(ui().spinBox_basketOI_Param->value(), m.value);
        EXPECT_EQ(values(*params), QList<int>({2}));  // once, after the default was applied
        // The box accepts 0, and it is the order button that refuses it, naming the parameter by
        // the label of the current mode.
        ui().spinBox_basketOI_Param->setValue(0);
        ui().pushButton_basketOI_bottom_Insert->click();
        EXPECT_EQ(infoTexts(), QStringList(QString::fromUtf8(m.label) + QStringLiteral("不能为0，请重新输入")));
    }
    EXPECT_EQ(inserts.count(), 0);
    // Still in mode 8, the last of the loop; a parameter other than 0 lets the order through.
    ui().spinBox_basketOI_Param->setValue(50);
    ui().pushButton_basketOI_bottom_Insert->click();
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(ticket->getBasketOrderParam()->distributionMode, 8);
    EXPECT_EQ(ticket->getBasketOrderParam()->distributionParam, 50);
}

// An amount (委托金额, modes 1 and 5) typed key by key is handed over to
// the fen where the desk works its volumes out of it (the iceberg desk);
// where the engine takes whole yuan (the compound conditions) a typed fen
// is refused with a word, never cut. While the text is not taken the host
// hears of it and reads no figure from it.
TEST_F(BasketTicketTest, AnAmountIsTakenToTheFenOrItsFenRefusedNeverCut)
{
    // The same text can pass in one window and fail in another: 827.99 is taken for the iceberg
    // desk and refused for the compound conditions, while 828.00 passes there because it is a
    // whole number of yuan.
    const struct
    {
        int window, mode;
        const char *typed;
        double amount;         // handed over; 0: not taken
        const char *refusal;   // at the order button; "": none
    } cases[] = {
        {Subwin_Type::Iceberg, 5, "827.99", 827.99, ""},
        {Subwin_Type::Iceberg, 5, "123456.78", 123456.78, ""},
        {Subwin_Type::Iceberg, 1, "1000.5", 1000.5, ""},
        {Subwin_Type::Iceberg, 5, "827.999", 0, "委托金额“827.999”无效，请重新输入！"},
        {Subwin_Type::CompoundCondition, 5, "827.99", 0, "委托金额“827.99”须为1的整数倍，请重新输入！"},
        {Subwin_Type::CompoundCondition, 5, "828", 828, ""},
        {Subwin_Type::CompoundCondition, 5, "828.00", 828, ""},
        {Subwin_Type::Iceberg, 6, "100.5", 0, "委托数量“100.5”无效，请重新输入！"},   // a volume stays whole
    };
    makeStore(ApiType_Stock);
    addBasket(2, QStringLiteral("甲"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.mode) + " " + c.typed);
        seam.infos.clear();
        // A fresh ticket for each case, on the same store and basket, so no text or mode is left
        // from the case before.
        make(ApiType_Stock, c.window);
        ui().comboBox_basketOI_BasketDistributionMode->setCurrentIndex(c.mode - 1);
        PriceBox *box = ui().spinBox_basketOI_Param;
        // Key events need a shown and active window with the focus in the box.
        lantest::showActive(box);
        // On focus by Tab a Qt spin box selects its whole text, so the first key replaces the
        // default instead of adding to it.
        box->setFocus(Qt::TabFocusReason);
        // Cleared after the mode change, so that only the keys are counted.
        params->clear();
        lantest::typeByKeys(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "never rewritten";
        // 827.99 is six keys and six signals, including those after which the text cannot be
        // taken. A host that heard only of good texts would go on using the old figure.
        EXPECT_EQ(params->size(), int(std::strlen(c.typed))) << "every key told";
        const std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
        // A quantity is handed over in distributionParam, an amount in distributionAmount. The
        // figure is 0 when the text is not taken.
        EXPECT_DOUBLE_EQ(c.mode == 6 ? p->distributionParam : p->distributionAmount, c.amount);
        QSignalSpy inserts(ticket.get(), &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked);
        ui().pushButton_basketOI_bottom_Insert->click();
        // An empty refusal marks a case that must go through: one order signal and no message.
        EXPECT_EQ(inserts.count(), *c.refusal ? 0 : 1);
        EXPECT_EQ(infoTexts(), *c.refusal ? QStringList(QString::fromUtf8(c.refusal)) : QStringList());
        // All cases share one host, so it is hidden before the next ticket is built on it.
        host.hide();
    }
}

TEST_F(BasketTicketTest, ResetRestoresTheDefaultsAndAnnouncesTheModeTwice)
{
    makeStore(ApiType_Stock);
    addBasket(2, QStringLiteral("甲"));
    addBasket(3, QStringLiteral("乙"));
    make(ApiType_Stock);
    // Everything below is moved off its default first, so that the reset has something to restore.
    ui().comboBox_basketOI_basketName->setCurrentIndex(1);
    ui().spinBox_basketOI_Param->setValue(7);
    // The selling offset starts downwards, and two clicks bring it back there; the tick value 2 is
    // then handed over as -2.
    ui().pushButton_basketOI_SellFloat_PN->click();
    ui().pushButton_basketOI_SellFloat_PN->click();
    ui().spinBox_basketOI_SellFloat_Tick->setValue(2);
    EXPECT_EQ(ticket->getBasketOrderParam()->sellFloatValue, -2);
    // The buying offset starts upwards, so a single click makes 3 into -3. The sign is kept in the
    // button, the box holds only the size.
    ui().pushButton_basketOI_BuyFloat_PN->click();
    ui().spinBox_basketOI_BuyFloat_Tick->setValue(3);
    EXPECT_EQ(ticket->getBasketOrderParam()->buyFloatType, 1);
    EXPECT_EQ(ticket->getBasketOrderParam()->buyFloatValue, -3);
    // Switching from ticks to a percentage clears the tick value, so 3 ticks cannot turn into 3
    // percent.
    ui().pushButton_basketOI_BuyFloat_Unit->click();
    EXPECT_EQ(ui().spinBox_basketOI_BuyFloat_Tick->value(), 0);
    // The host is never shown here, so isVisible() would be false for everything; isHidden() tells
    // what the ticket itself has hidden.
    EXPECT_TRUE(ui().spinBox_basketOI_BuyFloat_Tick->isHidden());
    EXPECT_FALSE(ui().doubleSpinBox_basketOI_BuyFloat_Percentage->isHidden());
    ui().doubleSpinBox_basketOI_BuyFloat_Percentage->setValue(1.25);
    // The direction chosen for the ticks also holds for the percentage: 1.25 becomes -1.25.
    EXPECT_DOUBLE_EQ(ticket->getBasketOrderParam()->buyFloatValue, -1.25);
    ui().timeEdit_basketOI_EndTime->setTime(QTime(11, 0));

    params->clear();
    ui().pushButton_basketOI_bottom_reset->click();
    // Both signals carry basket 2, so the first basket is already selected again when the host
    // hears of the reset.
    EXPECT_EQ(values(*params), QList<int>({2, 2}));
    const std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
    EXPECT_EQ(p->basketID, 2);
    EXPECT_EQ(p->distributionMode, 3);
    EXPECT_EQ(p->distributionParam, 1);
    // The unit is back to ticks as well, not only the value to 0.
    EXPECT_EQ(p->buyFloatType, 1);
    EXPECT_EQ(p->buyFloatValue, 0);
    EXPECT_EQ(ui().pushButton_basketOI_SellFloat_PN->text(), QStringLiteral("向下"));
    EXPECT_EQ(ui().pushButton_basketOI_BuyFloat_PN->text(), QStringLiteral("向上"));
    EXPECT_EQ(p->monitorEndTime, 53820000);
}

// The monitor window typed key by key, with a colon and without, is the
// record's.
TEST_F(BasketTicketTest, TheMonitorWindowTypedKeyByKeyIsTheRecords)
{
    make(ApiType_Stock);
    // Typing goes through the key handling of the time box, which setTime() would bypass.
    lantest::typeTime(ui().timeEdit_basketOI_StartTime, QStringLiteral("10:30"));
    lantest::typeTime(ui().timeEdit_basketOI_EndTime, QStringLiteral("1450"));
    const std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
    // 10:30 is 37800000 milliseconds since midnight.
    EXPECT_EQ(p->monitorStartTime, QTime(10, 30).msecsSinceStartOfDay());
    EXPECT_EQ(p->monitorEndTime, QTime(14, 50).msecsSinceStartOfDay());
}

TEST_F(BasketTicketTest, TheBasketBoxFollowsTheBasketList)
{
    makeStore(ApiType_Stock);
    addBasket(2, QStringLiteral("甲"));
    addBasket(3, QStringLiteral("乙"));
    make(ApiType_Stock);
    // Set-up selects the first basket and reports it once.
    EXPECT_EQ(values(*lists), QList<int>({2}));
    EXPECT_EQ(ticket->currentBasketID(), 2);

    lists->clear();
    ui().comboBox_basketOI_basketName->setCurrentIndex(1);
    EXPECT_EQ(values(*lists), QList<int>({3}));
    // A basket added elsewhere keeps the choice and says nothing.
    lists->clear();
    addBasket(4, QStringLiteral("丙"));
    // -1 says that the list of baskets itself has changed; a basket's ID says that only its
    // members have.
    emit wm->signal_BasketSettingChanged(-1);
    EXPECT_EQ(ui().comboBox_basketOI_basketName->count(), 3);
    EXPECT_EQ(ui().comboBox_basketOI_basketName->currentText(), QStringLiteral("乙"));
    EXPECT_TRUE(lists->isEmpty());
    // The box still reports the user's choices after that reload.
    ui().comboBox_basketOI_basketName->setCurrentIndex(2);
    EXPECT_EQ(values(*lists), QList<int>({4}));
    // A change of one basket's members leaves the box alone.
    lists->clear();
    // Position 2 is the chosen basket 4. It has gone from the list, but the signal names basket 3,
    // so the box keeps its three entries for now.
    removeBasket(2);
    emit wm->signal_BasketSettingChanged(3);
    EXPECT_EQ(ui().comboBox_basketOI_basketName->count(), 3);
    // The chosen basket deleted: the first one is chosen.
    emit wm->signal_BasketSettingChanged(-1);
    // The box is filled again, no longer finds its choice and falls back to the first basket,
    // which it reports once.
    EXPECT_EQ(values(*lists), QList<int>({2}));
    EXPECT_EQ(ticket->getBasketOrderParam()->basketName, QStringLiteral("甲"));
    // None left.
    lists->clear();
    // The second basket moves up to position 0 after the first removal, so the same index empties
    // the list.
    removeBasket(0);
    removeBasket(0);
    emit wm->signal_BasketSettingChanged(-1);
    // An emptied list is reported as -1, the same as a start without baskets, so the host can
    // clear its rows.
    EXPECT_EQ(values(*lists), QList<int>({-1}));
    EXPECT_EQ(ticket->getBasketOrderParam()->basketID, -1);
}

TEST_F(BasketTicketTest, DirectionClicksRunAgainAndTheCreditKindsGiveTheCodes)
{
    make(ApiType_Credit);
    // Only the kind box of the side in use is shown; the ticket starts on buying.
    EXPECT_FALSE(ui().widget_basketOI_CreditBuyType->isHidden());
    EXPECT_TRUE(ui().widget_basketOI_CreditSellType->isHidden());
    params->clear();
    sides->clear();
    ui().pushButton_baskOI_dir_sell->click();
    ui().pushButton_baskOI_dir_sell->click();  // the same button again
    // A click on the direction already chosen sends both signals again; the host can count on one
    // pair for each click.
    EXPECT_EQ(values(*sides), QList<int>({2, 2}));
    EXPECT_EQ(values(*params), QList<int>({-1, -1}));
    EXPECT_TRUE(ui().widget_basketOI_CreditBuyType->isHidden());
    EXPECT_FALSE(ui().widget_basketOI_CreditSellType->isHidden());
    EXPECT_TRUE(ui().widget_basketOI_BuyPriceGear->isHidden());
    EXPECT_FALSE(ui().widget_basketOI_SellPriceGear->isHidden());

    params->clear();
    ui().comboBox_basketOI_CreditSellType->setCurrentIndex(1);
    EXPECT_EQ(values(*params), QList<int>({-1}));
    std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
    EXPECT_EQ(p->direction, 2);
    EXPECT_EQ(p->sellDirection, 'j');
    // The buying code is filled in as well while the ticket sells, and it is not touched by the
    // selling kind.
    EXPECT_EQ(p->buyDirection, '0');
    // The buying kind is hidden at this point, yet its choice still reaches the record.
    ui().comboBox_basketOI_CreditBuyType->setCurrentIndex(1);
    EXPECT_EQ(ticket->getBasketOrderParam()->buyDirection, 'i');

    // Trading both ways needs both kinds, so both boxes are shown, and the direction is 0.
    ui().pushButton_baskOI_dir_buysell->click();
    EXPECT_FALSE(ui().widget_basketOI_CreditBuyType->isHidden());
    EXPECT_FALSE(ui().widget_basketOI_CreditSellType->isHidden());
    EXPECT_EQ(ui().pushButton_basketOI_bottom_Insert->text(), QStringLiteral("调仓"));
    EXPECT_EQ(ticket->getDirection(), 0);

    // The stock ticket has no kinds, and gives the plain codes whatever the direction.
    ticket.reset();
    // Without a null pointer here make() would keep the credit store. The ticket has gone first,
    // so it does not outlive the account it works on.
    store = nullptr;
    UserDataManager::deleteInstance();
    make(ApiType_Stock);
    ui().pushButton_baskOI_dir_buysell->click();
    EXPECT_TRUE(ui().widget_basketOI_CreditBuyType->isHidden());
    EXPECT_TRUE(ui().widget_basketOI_CreditSellType->isHidden());
    p = ticket->getBasketOrderParam();
    EXPECT_EQ(p->buyDirection, '0');
    EXPECT_EQ(p->sellDirection, '1');
}

TEST_F(BasketTicketTest, TheWindowTypeDecidesWhatIsShown)
{
    make(ApiType_Stock, Subwin_Type::Iceberg);
    // Buying is the starting side, so selling comes first to make both clicks a change; the loop
    // ends on buying again. A change of side must not bring hidden parts back.
    for (int id : {2, 1}) {
        (id == 1 ? ui().pushButton_baskOI_dir_buy : ui().pushButton_baskOI_dir_sell)->click();
        EXPECT_TRUE(ui().pushButton_baskOI_dir_buysell->isHidden());
        EXPECT_TRUE(ui().widget_basketOI_Price_BuySell->isHidden());
        EXPECT_TRUE(ui().widget_basketOI_MonitorTime->isHidden());
    }
    // The hidden controls still answer, at their defaults.
    const std::unique_ptr<BasketOrderParamField> p = ticket->getBasketOrderParam();
    EXPECT_EQ(p->buyPriceType, 6);
    EXPECT_EQ(p->monitorStartTime, 34200000);
    EXPECT_EQ(p->monitorEndTime, 53820000);

    // The compound conditions share the missing 调仓 button with the iceberg window but show prices
    // and monitor times.
    make(ApiType_Stock, Subwin_Type::CompoundCondition);
    EXPECT_TRUE(ui().pushButton_baskOI_dir_buysell->isHidden());
    EXPECT_FALSE(ui().widget_basketOI_Price_BuySell->isHidden());
    EXPECT_FALSE(ui().widget_basketOI_MonitorTime->isHidden());

    // Outside a main window the manage button opens nothing.
    ui().pushButton_basketOI_BasketSetting->click();
    // The click has to return with no modal dialog left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
