// The tickets as a host gets them: the desk loaded by the shell from the
// program folder, cast to their interfaces and connected by member pointer.
#include "ticket_fixture.h"

#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"

#include <QDir>
#include <QFile>

using namespace LOZ_SC_Space;
using namespace tickettest;

namespace {

// Loads the ticket library through the shell's window manager and checks what a host relies on:
// which account kinds get tickets, which classes they are, and whether casts and early signal
// connections work across the library boundary. SetUp puts the built library into the folder
// before a test asks for a ticket. Each test then makes a store of some account kind and passes
// its id to the manager, which answers with a ticket or null.
class TicketLibraryTest : public TicketFixture
{
protected:
    void SetUp() override
    {
        TicketFixture::SetUp();
        // QFile::copy neither creates folders nor overwrites a file, so the folder has to exist
        // first. A failed copy is fatal in SetUp, and the test body is then skipped.
        QDir().mkpath(path(QStringLiteral("data/submodule")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libTicketDesk.so"),
                                path(QStringLiteral("data/submodule/libTicketDesk.so"))));
    }
};

TEST_F(TicketLibraryTest, AHostCastsTheLoadedTicketsToTheirInterfaces)
{
    makeStore(ApiType_Stock);
    QWidget panel;
    ISubModuleWid *single = wm->createSingleOrderInsertWid(accountID(), Subwin_Type::Strategy, &panel);
    ISubModuleWid *basket = wm->createBasketOrderInsertWid(accountID(), Subwin_Type::CompoundCondition, &panel);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(basket, nullptr);
    // The panel owns the ticket. As a local of the test it deletes the ticket when the body ends,
    // before the fixture's TearDown.
    EXPECT_EQ(single->parent(), &panel);

    // qobject_cast compares meta-object addresses, so it succeeds only if the test and the loaded
    // library share one meta-object for the interface.
    auto *singleTicket = qobject_cast<ISubModuleWidSingleOrderInsert *>(single);
    auto *basketTicket = qobject_cast<ISubModuleWidBasketOrderInsert *>(basket);
    ASSERT_NE(singleTicket, nullptr);
    ASSERT_NE(basketTicket, nullptr);
    EXPECT_EQ(qobject_cast<ISubModuleWidBasketOrderInsert *>(single), nullptr);
    EXPECT_STREQ(single->metaObject()->className(), "LOZ_SC_Space::SingleOrderInsertWidKplStock");
    EXPECT_STREQ(basket->metaObject()->className(), "LOZ_SC_Space::BasketOrderInsertWidKplStock");

    // Connected by member pointer before initContent, as the hosts do.
    QList<int> sides;
    QObject::connect(singleTicket, &ISubModuleWidSingleOrderInsert::signalSingleOrderBOIChanged, &panel,
                     [&](int boi) { sides << boi; });
    QList<int> lists;
    QObject::connect(basketTicket, &ISubModuleWidBasketOrderInsert::signalBasketListChanged, &panel,
                     [&](int id) { lists << id; });
    singleTicket->setStrategyTypeText(QStringLiteral("定时"));
    singleTicket->setBuyPriceGearList({6});
    singleTicket->setSellPriceGearList({7});
    singleTicket->setDirection(2);
    single->initContent();
    basket->initContent();
    // The side set before initContent is reported once; the basket ticket reports -1 while no list
    // is chosen.
    EXPECT_EQ(sides, QList<int>({2}));
    EXPECT_EQ(lists, QList<int>({-1}));

    singleTicket->setSecurityKeyText(QStringLiteral("600000_1"));
    const std::unique_ptr<SingleOrderParamField> p = singleTicket->getSingleOrderParam();
    EXPECT_EQ(p->SecurityID, QStringLiteral("600000"));
    // The host names the sell side 2, while the record carries it as the character '1'.
    EXPECT_EQ(p->Direction, '1');
    EXPECT_EQ(basketTicket->getBasketOrderParam()->distributionMode, 3);
}

TEST_F(TicketLibraryTest, OnlyStockAndCreditAccountsGetTickets)
{
    QWidget panel;
    // This test has made no store yet, so the id matches no account and the result is null.
    EXPECT_EQ(wm->createSingleOrderInsertWid(9999, Subwin_Type::Strategy, &panel), nullptr);
    makeStore(ApiType_SOption);
    EXPECT_EQ(wm->createSingleOrderInsertWid(accountID(), Subwin_Type::Strategy, &panel), nullptr);
    EXPECT_EQ(wm->createBasketOrderInsertWid(accountID(), Subwin_Type::Iceberg, &panel), nullptr);
    // The credit store is added beside the option store, and its own id is what selects the credit
    // classes below.
    const int credit = UserDataManager::instance()->createStoreOfKind(ApiType_Credit);
    ISubModuleWid *ticket = wm->createSingleOrderInsertWid(credit, Subwin_Type::Strategy, &panel);
    ASSERT_NE(ticket, nullptr);
    EXPECT_STREQ(ticket->metaObject()->className(), "LOZ_SC_Space::SingleOrderInsertWidKplCredit");
    ISubModuleWid *basket = wm->createBasketOrderInsertWid(credit, Subwin_Type::Iceberg, &panel);
    ASSERT_NE(basket, nullptr);
    EXPECT_STREQ(basket->metaObject()->className(), "LOZ_SC_Space::BasketOrderInsertWidKplCredit");
}

} // namespace
