// The credit store's value-added answers: history pages, the value-added
// funds, today's order actions and the investor records.

#include "credit_test_support.h"

#include <QSignalSpy>

#include <functional>

using namespace credittest;
using namespace LOZ_SC_Space;
using namespace LZVALUEADDPROAPI;

namespace {

class VAStore : public TestCreditStore
{
public:
    using KplCreditUserData::vecCreditHisShareProfit;
    using KplCreditUserData::vecCreditHistoryCapital;
    using KplCreditUserData::vecCreditHistoryDelivery;
    using KplCreditUserData::vecCreditHistoryFundDetail;
    using KplCreditUserData::vecCreditHistoryHold;
    using KplCreditUserData::vecCreditHistoryOrder;
    using KplCreditUserData::vecCreditHistoryTrade;
    using KplCreditUserData::vecHistoryCreditDebtInfo;

    void addShareholder(char exchange, const char *id)
    {
        setDefaultInvestor(QStringLiteral("200001"));
        StoreWriteLock lock(this, StoreLock::Account);
        mpShareholderAll[QStringLiteral("200001")][exchange].listShareholderID.append(QString::fromLatin1(id));
    }
};

CLZVDRspInfoField *vaStatus(int error, const char *msg)
{
    auto *r = new CLZVDRspInfoField{};
    r->ErrorID = error;
    put(r->ErrorMsg, msg);
    return r;
}

CLZVDCreditCancelOrderField *cancel(const char *investor, const char *orderSys, const char *localOrder,
                                    const char *localCancel)
{
    auto *c = new CLZVDCreditCancelOrderField{};
    put(c->InvestorID, investor);
    put(c->ShareholderID, "A002000012");
    put(c->OrderSysID, orderSys);
    put(c->OrderLocalID, localOrder);
    put(c->CancelLocalID, localCancel);
    put(c->CancelTime, "10:01:02");
    put(c->NodeID, "2001");
    put(c->StatusMsg, "ok");
    c->ExchangeID = '1';
    c->ActionStatus = '2';
    c->ActionFlag = '0';
    return c;
}

class CreditVA : public CreditEnv
{
protected:
    std::unique_ptr<VAStore> store;
    QStringList events;   // the two completion signals in emission order

    void SetUp() override
    {
        CreditEnv::SetUp();
        store = std::make_unique<VAStore>();
        store->addShareholder('1', "A002000012");
        QObject::connect(store.get(), &UserData::signal_LZVA_OneReqFinished, [this](int id, bool last) {
            events << QStringLiteral("one %1 %2").arg(id).arg(last);
        });
    }
    void TearDown() override
    {
        store.reset();
        CreditEnv::TearDown();
    }
};

} // namespace

TEST_F(CreditVA, ThreePageHistoryAccumulatesInOrderAndFinishesEachPage)
{
    QObject::connect(store.get(), &UserData::signal_LZVA_RspInquiryHistoryOrderFinished,
                     [this](int err, const QString &msg, bool total, int id) {
                         events << QStringLiteral("page %1 %2 %3 %4").arg(err).arg(msg).arg(total).arg(id);
                     });
    std::vector<CLZVDCreditHistoryOrderEXField *> sent;
    auto page = [&](bool pageLast, bool totalLast) {
        auto *r = new CLZVDCreditHistoryOrderEXField{};
        sent.push_back(r);
        store->slot_LZVA_RspCreditInquiryHistoryOrderEX(r, nullptr, 7, pageLast, totalLast);
    };
    page(false, false);
    EXPECT_TRUE(events.isEmpty()) << "a record before the page's end says nothing";
    page(true, false);
    page(true, false);
    page(false, false);
    page(true, true);

    EXPECT_EQ(QStringList({"one 7 1", "page 0  0 7", "one 7 1", "page 0  0 7", "one 7 1", "page 0  1 7"}), events);
    ASSERT_EQ(5, store->vecCreditHistoryOrder.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sent[i], store->vecCreditHistoryOrder[i]);
}

// Every history kind files into its own list and finishes with its own
// signal; an error page without a record still completes with the error.
TEST_F(CreditVA, EveryHistoryKindFilesItsRecordAndReportsTheError)
{
    struct Row
    {
        const char *name;
        const char *logPrefix;
        void (UserData::*finished)(int, QString, bool, int);
        std::function<void(CLZVDRspInfoField *, bool withRecord)> answer;
        std::function<int()> size;
    };
    VAStore &s = *store;
    const std::vector<Row> rows = {
        {"order", "查询两融历史委托错误：错误代码:", &UserData::signal_LZVA_RspInquiryHistoryOrderFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspCreditInquiryHistoryOrderEX(rec ? new CLZVDCreditHistoryOrderEXField{} : nullptr, st, 3,
                                                        true, true);
         },
         [&] { return s.vecCreditHistoryOrder.size(); }},
        {"trade", "查询两融历史成交错误：错误代码:", &UserData::signal_LZVA_RspInquiryHistoryTradeFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspCreditInquiryHistoryTradeEX(rec ? new CLZVDCreditHistoryTradeEXField{} : nullptr, st, 3,
                                                        true, true);
         },
         [&] { return s.vecCreditHistoryTrade.size(); }},
        {"delivery", "查询两融历史交割单错误：错误代码:", &UserData::signal_LZVA_RspInquiryHistoryDeliveryFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspInquiryCreditHistoryDelivery(rec ? new CLZVDCreditHistoryDeliveryField{} : nullptr, st, 3,
                                                         true, true);
         },
         [&] { return s.vecCreditHistoryDelivery.size(); }},
        {"capital", "查询两融历史资金错误：错误代码:", &UserData::signal_LZVA_RspInquiryHistoryCapitalFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspInquiryCreditHistoryCapital(rec ? new CLZVDCreditHistoryCapitalField{} : nullptr, st, 3,
                                                        true, true);
         },
         [&] { return s.vecCreditHistoryCapital.size(); }},
        {"fund detail", "查询两融历史资金流水错误：错误代码:",
         &UserData::signal_LZVA_RspInquiryHistoryFundDetailFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspInquiryCreditHistoryFundDetail(rec ? new CLZVDCreditHistoryFundDetailField{} : nullptr,
                                                           st, 3, true, true);
         },
         [&] { return s.vecCreditHistoryFundDetail.size(); }},
        {"hold", "查询两融历史持仓错误：错误代码:", &UserData::signal_LZVA_RspInquiryHistoryHoldFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspInquiryCreditHistoryHold(rec ? new CLZVDCreditHistoryHoldField{} : nullptr, st, 3, true,
                                                     true);
         },
         [&] { return s.vecCreditHistoryHold.size(); }},
        {"share profit", "查询两融历史周期股票盈亏错误：错误代码:",
         &UserData::signal_LZVA_RspInquiryHisShareProfitFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspQryCreditHisShareProfit(rec ? new CLZVDCreditHisShareProfitField{} : nullptr, st, 3, true);
         },
         [&] { return s.vecCreditHisShareProfit.size(); }},
        {"debt", "查询两融历史负债错误：错误代码:", &UserData::signal_LZVA_RspQryCreditHistoryDebtInfoFinished,
         [&](CLZVDRspInfoField *st, bool rec) {
             s.slot_LZVA_RspQryCreditHistoryDebtInfo(rec ? new CLZVDCreditHistoryDebtInfoField{} : nullptr, st, 3,
                                                     true, true);
         },
         [&] { return s.vecHistoryCreditDebtInfo.size(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QSignalSpy finished(store.get(), row.finished);
        events.clear();
        row.answer(vaStatus(0, ""), true);
        EXPECT_EQ(1, row.size());
        row.answer(vaStatus(5, "busy"), false);
        EXPECT_EQ(1, row.size());
        ASSERT_EQ(2, finished.size());
        EXPECT_EQ(QVariantList({0, QString(), true, 3}), finished[0]);
        EXPECT_EQ(QVariantList({5, QStringLiteral("busy"), true, 3}), finished[1]);
        EXPECT_EQ(QStringList({"one 3 1", "one 3 1"}), events);
        EXPECT_TRUE(logHas(QString::fromUtf8(row.logPrefix) + QStringLiteral("5,错误消息:busy")));
    }
}

TEST_F(CreditVA, ValueAddedFundsFillOnlyTheAccountsOwnRecord)
{
    put(store->tradingAccount().AccountID, "8200001");
    store->tradingAccount().PreDeposit = 11;
    QSignalSpy finished(store.get(), &UserData::signal_LZVA_RspQryTradingAccountFinished);

    auto *other = new CLZVDCreditTradingAccountField{};
    put(other->ActID, "8200002");
    other->Useful = 5;
    store->slot_LZVA_RspCreditQryVATradingAccount(other, nullptr, 9, true);
    EXPECT_EQ(0, store->tradingAccount().UsefulMoney);
    ASSERT_EQ(1, finished.size());
    EXPECT_EQ(9, finished[0][0].toInt());

    auto *own = new CLZVDCreditTradingAccountField{};
    put(own->ActID, "8200001");
    own->Useful = 5;
    own->FchLmt = 4;
    own->Cms = 1.5;
    own->UnDlvCms = 2.5;
    own->PreDpst = 99;
    store->slot_LZVA_RspCreditQryVATradingAccount(own, nullptr, 10, false);
    EXPECT_EQ(5, store->tradingAccount().UsefulMoney);
    EXPECT_EQ(4, store->tradingAccount().FetchLimit);
    EXPECT_EQ(1.5, store->tradingAccount().Commission);
    EXPECT_EQ(2.5, store->tradingAccount().UnDeliveredCommission);
    EXPECT_EQ(11, store->tradingAccount().PreDeposit);
    EXPECT_EQ(1, finished.size()) << "not the last record";
    EXPECT_EQ(QStringList({"one 9 1"}), events);
}

TEST_F(CreditVA, OrderActionsJoinTodaysOrderAndRefreshTheirEntry)
{
    auto order = std::make_shared<MIRUCREDITAPI::CMIRUMkplOrderField>();
    put(order->SecurityID, "600000");
    put(order->InsertTime, "09:30:00");
    order->ExchangeID = '1';
    order->Direction = '0';
    order->LimitPrice = 10.5;
    order->VolumeTotalOriginal = 300;
    order->OrderPriceType = '2';
    order->TimeCondition = '3';
    order->VolumeCondition = '1';
    order->LotType = '1';
    store->orders()[QStringLiteral("1001")].orderRecord = order;
    QSignalSpy finished(store.get(), &UserData::signal_LZVA_OnRspQryVAOrderActionFinished);
    auto &actions = store->getStockCreditOrderAction();

    store->slot_LZVA_RspQryCreditOrderAction(cancel("200001", "9999", "11", "12"), nullptr, 4, false);
    ASSERT_TRUE(actions.contains(QStringLiteral("11_12")));
    const StockCreditOrderActionField &unknown = *actions[QStringLiteral("11_12")];
    EXPECT_STREQ("", unknown.SecurityID);
    EXPECT_EQ(0, unknown.Direction);
    EXPECT_EQ(0, unknown.LimitPrice);
    EXPECT_EQ(0, unknown.VolumeTotalOriginal);
    EXPECT_STREQ("10:01:02", unknown.CancelTime);
    EXPECT_STREQ("2001", unknown.NodeID);
    EXPECT_EQ('1', unknown.ExchangeID);

    store->slot_LZVA_RspQryCreditOrderAction(cancel("200001", "1001", "21", "22"), nullptr, 4, false);
    StockCreditOrderActionField *joined = actions[QStringLiteral("21_22")];
    EXPECT_STREQ("600000", joined->SecurityID);
    EXPECT_STREQ("09:30:00", joined->InsertTime);
    EXPECT_EQ(10.5, joined->LimitPrice);
    EXPECT_EQ(300, joined->VolumeTotalOriginal);
    EXPECT_EQ('3', joined->TimeCondition);
    EXPECT_EQ('1', joined->LotType);
    EXPECT_STREQ("1001", joined->OrderSysID);

    // The same numbers again: one entry, same address, new content.
    auto *again = cancel("200001", "1001", "21", "22");
    again->ActionStatus = '5';
    store->slot_LZVA_RspQryCreditOrderAction(again, vaStatus(6, "late"), 4, true);
    EXPECT_EQ(joined, actions[QStringLiteral("21_22")]);
    EXPECT_EQ('5', joined->ActionStatus);

    // Another investor's or shareholder's cancel is not filed.
    store->slot_LZVA_RspQryCreditOrderAction(cancel("999999", "1001", "31", "32"), nullptr, 5, false);
    auto *foreignHolder = cancel("200001", "1001", "41", "42");
    put(foreignHolder->ShareholderID, "B000000001");
    store->slot_LZVA_RspQryCreditOrderAction(foreignHolder, nullptr, 5, true);
    EXPECT_EQ(2, actions.size());

    ASSERT_EQ(2, finished.size());
    EXPECT_EQ(QVariantList({6, 4}), finished[0]);
    EXPECT_EQ(QVariantList({0, 5}), finished[1]);
    EXPECT_EQ(QStringList({"one 4 1", "one 5 1"}), events);
}

TEST_F(CreditVA, InvestorAnswersCollectTheOwnNodeIds)
{
    QSignalSpy finished(store.get(), &UserData::signal_LZVA_RspQryInvestorFinished);
    auto investor = [](const char *id, const char *node) {
        auto *r = new CLZVDCreditInvestorField{};
        put(r->InvestorID, id);
        put(r->NodeID, node);
        return r;
    };
    store->slot_LZVA_RspQryInvestorCredit(investor("200001", "2001"), nullptr, 8, false);
    store->slot_LZVA_RspQryInvestorCredit(investor("999999", "3001"), nullptr, 8, false);
    EXPECT_TRUE(finished.isEmpty());
    store->slot_LZVA_RspQryInvestorCredit(investor("200001", "2002"), nullptr, 8, true);

    EXPECT_EQ(QSet<QString>({"2001", "2002"}), store->getLZVANodeSet());
    EXPECT_EQ(1, finished.size());
    EXPECT_EQ(QStringList({"one 8 1"}), events);
    EXPECT_TRUE(logHas(QStringLiteral("VA两融投资者信息。客户号:200001，节点号:2002")));
    EXPECT_TRUE(logHas(QStringLiteral("VA两融投资者信息查询响应完成。")));
}
