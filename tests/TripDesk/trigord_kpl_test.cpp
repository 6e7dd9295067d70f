// The account-kind trigger-order services on a credit store whose trader
// wrapper sends to a recording library object: the platform records of the
// engine's orders and cancels, the returns and trades copied back, and the
// one registered service per account.

#include "credit_test_support.h"

#include "ServiceTriggerOrderKpl.h"

#include "account/UserDataManager.h"

#include "TestUserData.h"

#include <QPointer>

using namespace LOZ_SC_Space;
using namespace MYHUBENGINEAPI;
using namespace credittest;

namespace {

// Changes no behaviour. It only makes the credit service's hooks and maps callable, so each hook
// is tested alone, without an engine deciding when to call it.
class CreditProbe : public ServiceTriggerOrderKplCredit
{
public:
    using ServiceTriggerOrderKplCredit::ServiceTriggerOrderKplCredit;
    using ServiceTriggerOrderKplCredit::mapOrder;
    using ServiceTriggerOrderKplCredit::mapOrderSysIDKey;
    using ServiceTriggerOrderKplCredit::vNewTOTrade;
    using ServiceTriggerOrderKplCredit::vReqTrigOrdOrderAction;
    using ServiceTriggerOrderKplCredit::vReqTrigOrdOrderInsert;
    using ServiceTriggerOrderKplCredit::vUpdateTOOrder;
};

// The tests create the service themselves, because one of them needs an account that has none yet.
// Once logged in, the store's front and session are 3 and 7, the numbers the tests expect in the
// records.
class TrigOrdKpl : public CreditEnv
{
protected:
    void SetUp() override
    {
        CreditEnv::SetUp();
        store = new TestCreditStore;
        store->setDefaultInvestor(QStringLiteral("200001"));
        // Only exchange '1' gets a shareholder account; an order for '2' therefore has none and
        // shows the refusal.
        store->setDefaultShareholder('1', QStringLiteral("A002000012"));
        store->logIn();
        UserDataManager::instance()->mpUserData.insert(store->getUserDataID(), store);
    }
    void TearDown() override
    {
        delete service;
        // The ownership test deletes the store itself and sets the pointer to null, so both steps
        // must be skipped then.
        if (store) {
            UserDataManager::instance()->mpUserData.remove(store->getUserDataID());
            delete store;
        }
        CreditEnv::TearDown();
    }
    // The session keys 11, 12 and 13 differ from the store's 3 and 7 on purpose: after a send a
    // test can tell whether they were overwritten or kept.
    static MultiAlgoOrderField order(char exchange = '1', char direction = 'j')
    {
        MultiAlgoOrderField o{};
        o.MainTaskID = 4;
        o.SubTaskID = 9;
        o.ExchangeID = exchange;
        std::strcpy(o.SecurityID, "600000");
        o.Direction = direction;
        o.Price = 9.37;
        o.Volume = 1000;
        o.ExchPriceType = '2';
        o.ExchCondition1 = '3';
        o.ExchCondition2 = '1';
        std::strcpy(o.Tag, "TO4");
        o.TagValue = 77;
        o.FrontID = 11;
        o.SessionID = 12;
        o.OrderRef = 13;
        return o;
    }
    // A pushed order filed by the service under the store's session keys.
    MultiAlgoOrderField *filed(int orderRef)
    {
        // A heap copy, handed to the service's map under the key that a return with the same
        // front, session and reference leads to. Only mapOrder is filled; the link from the
        // exchange id is left to the test.
        auto *o = new MultiAlgoOrderField(order());
        o->FrontID = 3;
        o->SessionID = 7;
        o->OrderRef = orderRef;
        service->mapOrder.insert(Util::getFSOKey(3, 7, orderRef), o);
        return o;
    }

    TestCreditStore *store = nullptr;
    CreditProbe *service = nullptr;
};

// Walks one send that succeeds and then four refusals, each stopping at a different point. The
// session keys left in the record show how far each one got.
TEST_F(TrigOrdKpl, OrdersGoOutWithTheAccountsCodesAndTheNormalQuota)
{
    service = new CreditProbe(store->getUserDataID());
    wm->isPosQuotaTypeNormal = false;   // a short sale would otherwise take the special quota
    MultiAlgoOrderField o = order();
    ASSERT_EQ(service->vReqTrigOrdOrderInsert(&o), 0);
    ASSERT_EQ(store->fake.names().back(), "ReqOrderInsert");
    const CMIRUMkplInputOrderField &sent = store->fake.order;
    EXPECT_STREQ(sent.SecurityID, "600000");
    EXPECT_EQ(sent.ExchangeID, '1');
    EXPECT_EQ(sent.Direction, 'j');
    EXPECT_STREQ(sent.InvestorID, "200001");
    EXPECT_STREQ(sent.ShareholderID, "A002000012");
    EXPECT_DOUBLE_EQ(sent.LimitPrice, 9.37);
    EXPECT_EQ(sent.VolumeTotalOriginal, 1000);
    // The three condition characters of order() are '2', '3' and '1', so the joined text also
    // shows that none of them changed places.
    EXPECT_EQ(std::string({sent.OrderPriceType, sent.TimeCondition, sent.VolumeCondition}), "231");
    EXPECT_EQ(sent.Operway, '3');
    EXPECT_EQ(sent.ForceCloseReason, '0');
    EXPECT_EQ(sent.CreditPositionType, '0');
    EXPECT_STREQ(sent.SInfo, "TO4");
    EXPECT_EQ(sent.IInfo, 77);
    EXPECT_EQ(o.FrontID, 3);
    EXPECT_EQ(o.SessionID, 7);
    // The engine finds its order again by this reference, so the caller's record must carry the
    // number that was really sent.
    EXPECT_EQ(o.OrderRef, sent.OrderRef);
    EXPECT_NE(o.OrderRef, 0);

    // No shareholder account on the exchange: nothing sent, the session keys kept.
    const size_t calls = store->fake.calls.size();
    MultiAlgoOrderField sz = order('2');
    // The service's own refusal code, as opposed to a code from the trader library.
    EXPECT_EQ(service->vReqTrigOrdOrderInsert(&sz), -999);
    EXPECT_EQ(store->fake.calls.size(), calls);
    EXPECT_EQ(std::tuple(sz.FrontID, sz.SessionID, sz.OrderRef), std::tuple(11, 12, 13));
    EXPECT_TRUE(service->logLines().last().endsWith(QStringLiteral("深圳股东账号不存在, 报单发送失败")));
    EXPECT_EQ(service->vReqTrigOrdOrderInsert(nullptr), -999);

    // Refused by the trader library: its code, with the session keys written.
    store->fake.result = -2;
    // The reference is left out of the comparison below; only front and session are fixed for this
    // case.
    MultiAlgoOrderField refused = order();
    EXPECT_EQ(service->vReqTrigOrdOrderInsert(&refused), -2);
    EXPECT_EQ(std::tuple(refused.FrontID, refused.SessionID), std::tuple(3, 7));

    // While the program closes the store refuses before the trader: no
    // reference taken, the account's session keys written all the same.
    wm->setReadyToQuit(true);
    // Counted anew, because the refused send above did reach the library object and was recorded
    // there.
    const size_t beforeClosing = store->fake.calls.size();
    MultiAlgoOrderField closing = order();
    // The library object would still answer -2, so -999 shows that the refusal came before it.
    EXPECT_EQ(service->vReqTrigOrdOrderInsert(&closing), -999);
    EXPECT_EQ(store->fake.calls.size(), beforeClosing);
    // The reference went in as 13 and comes back as 0: it is written too, but no number was drawn.
    EXPECT_EQ(std::tuple(closing.FrontID, closing.SessionID, closing.OrderRef), std::tuple(3, 7, 0));
    // Put back so that the teardown does not run with the program marked as closing.
    wm->setReadyToQuit(false);
}

// A cancel must carry front, session and reference of the order, since these name it to the
// counter. The test compares them field by field in the record that went out.
TEST_F(TrigOrdKpl, CancelsAddressTheOrderByItsSessionKeys)
{
    service = new CreditProbe(store->getUserDataID());
    MultiAlgoCancelField c{};
    c.ExchangeID = '1';
    std::strcpy(c.SecurityID, "600000");
    c.Direction = 'j';
    c.Price = 9.37;
    c.Volume = 1000;
    c.FrontID = 3;
    c.SessionID = 7;
    c.OrderRef = 21;
    // With status '3' the cancel goes out; the second half changes nothing but this field.
    c.OrderStatus = '3';
    std::strcpy(c.OrderSysID, "S21");
    ASSERT_EQ(service->vReqTrigOrdOrderAction(&c), 0);
    ASSERT_EQ(store->fake.names().back(), "ReqOrderAction");
    EXPECT_EQ(store->fake.cancel.FrontID, 3);
    EXPECT_EQ(store->fake.cancel.SessionID, 7);
    EXPECT_EQ(store->fake.cancel.OrderRef, 21);
    EXPECT_EQ(store->fake.cancel.ExchangeID, '1');

    // Done orders are refused by the wrapper; nothing goes out.
    const size_t calls = store->fake.calls.size();
    c.OrderStatus = '6';
    // Only "not 0" is asked for, as the code comes from the wrapper and not from the service.
    EXPECT_NE(service->vReqTrigOrdOrderAction(&c), 0);
    EXPECT_EQ(service->vReqTrigOrdOrderAction(nullptr), -999);
    // Covers both refusals above, the done order and the null pointer.
    EXPECT_EQ(store->fake.calls.size(), calls);
}

// One order is filed by the service (S21) and one is not (S99), though the store knows both. An
// empty string means that the return or trade is not the service's business.
TEST_F(TrigOrdKpl, ReturnsAndTradesReachOnlyTheServicesOwnOrders)
{
    service = new CreditProbe(store->getUserDataID());
    MultiAlgoOrderField *mine = filed(21);
    auto platform = std::shared_ptr<CMIRUMkplOrderField>(orderRecord("S21", "600000", 'j', '1', "09:30:00", 1000, 9.37));
    platform->OrderRef = 21;
    platform->VolumeTraded = 300;
    platform->Turnover = 2811.0;
    put(platform->StatusMsg, Util::QStr2str(QStringLiteral("部分成交")).c_str());   // GBK, as the counter sends it
    // The store's map and the test share this one object, so later changes to platform are seen
    // without inserting it again.
    store->orders()[QStringLiteral("S21")].orderRecord = platform;
    auto foreign = std::shared_ptr<CMIRUMkplOrderField>(orderRecord("S99", "600000", 'j', '1'));
    foreign->OrderRef = 99;
    store->orders()[QStringLiteral("S99")].orderRecord = foreign;

    EXPECT_EQ(service->vUpdateTOOrder(QStringLiteral("S99")), std::string());
    // S99 has a platform record but no filed order; S404 has no record at all. Both must end in
    // the same empty answer.
    EXPECT_EQ(service->vUpdateTOOrder(QStringLiteral("S404")), std::string());
    ASSERT_EQ(service->vUpdateTOOrder(QStringLiteral("S21")), Util::getFSOKey(3, 7, 21));
    EXPECT_EQ(mine->TradeVolume, 300);
    EXPECT_DOUBLE_EQ(mine->TradeAmount, 2811.0);
    EXPECT_EQ(mine->OrderStatus, '1');
    EXPECT_STREQ(mine->OrderSysID, "S21");
    // The text went in as GBK and has to come out readable, so the bytes must be copied
    // unconverted and decoded only for display.
    EXPECT_EQ(Util::char2QStr(mine->StatusMsg), QStringLiteral("部分成交"));

    // The return that brings '5' still takes the traded volume; later ones
    // count the order less its cancelled part.
    platform->OrderStatus = '5';
    // The numbers are chosen so that the two ways of counting differ: 300 are reported as traded,
    // while 1000 less 600 cancelled gives 400.
    platform->VolumeCanceled = 600;
    service->vUpdateTOOrder(QStringLiteral("S21"));
    EXPECT_EQ(mine->TradeVolume, 300);
    EXPECT_EQ(mine->OtherVolume, 600);
    // The platform record is unchanged since the last call. The result moves from 300 to 400 only
    // because the service's own record already holds '5'.
    service->vUpdateTOOrder(QStringLiteral("S21"));
    EXPECT_EQ(mine->TradeVolume, 400);

    // Trades name their order by exchange id, and filed() did not link that id, so the entry is
    // made by hand before the first trade is read.
    service->mapOrderSysIDKey.insert(QStringLiteral("S21"), Util::getFSOKey(3, 7, 21));
    store->trades()[QStringLiteral("T1")].reset(tradeRecord("T1", "S21", "600000", 'j', 9.37, 300, "10:01:02"));
    store->trades()[QStringLiteral("T9")].reset(tradeRecord("T9", "S99", "600000", 'j', 9.37, 100, "10:01:03"));
    EXPECT_EQ(service->vNewTOTrade(QStringLiteral("T1")), Util::getFSOKey(3, 7, 21));
    EXPECT_EQ(service->vNewTOTrade(QStringLiteral("T1")), std::string()) << "one record per trade key";
    // T9 is in the store, but its order S99 has no entry in the id map.
    EXPECT_EQ(service->vNewTOTrade(QStringLiteral("T9")), std::string());
    // T404 is not among the store's trades.
    EXPECT_EQ(service->vNewTOTrade(QStringLiteral("T404")), std::string());
}

TEST_F(TrigOrdKpl, OneServicePerStockOrCreditAccountOwnedByTheStore)
{
    const int id = store->getUserDataID();
    // The first request creates the service and later ones return the same object. The fixture's
    // service pointer stays null, so the teardown does not delete it a second time.
    ServiceTriggerOrder *s = ServiceTriggerOrder::ofAccount(id);
    ASSERT_NE(qobject_cast<ServiceTriggerOrderKplCredit *>(s), nullptr);
    EXPECT_EQ(store->GetServiceStgy(ServiceTriggerOrder::ServiceKind), s);
    EXPECT_EQ(ServiceTriggerOrder::ofAccount(id), s);
    // Deleting the service must also take it out of the store's register, or the next lookup would
    // return a dead pointer.
    delete s;
    EXPECT_EQ(store->GetServiceStgy(ServiceTriggerOrder::ServiceKind), nullptr) << "no dangling registration";

    lantest::TestUserData option(ApiType_SOption);
    // This store lives on the stack, so it has to leave the manager again before the test ends.
    UserDataManager::instance()->mpUserData.insert(option.getUserDataID(), &option);
    EXPECT_EQ(ServiceTriggerOrder::ofAccount(option.getUserDataID()), nullptr);
    UserDataManager::instance()->mpUserData.remove(option.getUserDataID());
    // No account is registered under -5.
    EXPECT_EQ(ServiceTriggerOrder::ofAccount(-5), nullptr);

    // A service left to the store goes with it.
    QPointer<ServiceTriggerOrder> left = ServiceTriggerOrder::ofAccount(id);
    // A new service, created after the first one was deleted.
    ASSERT_FALSE(left.isNull());
    // Out of the manager before the delete, so that no lookup can reach a store that is half gone.
    UserDataManager::instance()->mpUserData.remove(id);
    delete store;
    // Tells the teardown that the store is already deleted.
    store = nullptr;
    // QPointer turns null when its object is destroyed, which proves that the store took the
    // service with it.
    EXPECT_TRUE(left.isNull());
}

} // namespace
