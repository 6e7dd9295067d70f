// The spot-stock store's answers and pushes: funds and positions, reference
// data, value-added and Hong Kong connect answers, level-1 quotes, the valid
// order price range and the security search lists.

#include "account/UserXMdApi.h"
#include "common/LanClock.h"
#include "recording_tdapi.h"
#include "stock_store_probe.h"
#include "table/MyCompleterEdit.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

// A level-1 wrapper that records the subscriptions it is asked for.
class RecordingXMdApi : public UserXMdApi
{
public:
    using UserXMdApi::UserXMdApi;
    // One entry for each request, in call order, as prefix and security key; a leading minus marks
    // an unsubscription. subscribeMarketData("000001", '2') leaves "md:000001_2".
    QStringList calls;
    int inits = 0;
    int logins = 0;

    // The 0 is what the store sees as an accepted request, so ReqSubLev1 and ReqUnsubLev1 can
    // return 0 in the tests without a real feed behind them.
    int note(const char *what, const QString &id, char exchange)
    {
        calls.append(QString::fromLatin1(what) + QLatin1Char(':') + Util::GetSecurityKey(id, exchange));
        return 0;
    }
    // Only counted: no platform object is built, which is why createSpi can return null. The
    // reconnect test reads the counter to see that a lost connection asks for a rebuild.
    void init() override { ++inits; }
    KplXUserMDSpi *createSpi() override { return nullptr; }
    void release() override {}
    int reqGetConnectionInfo() override { return 0; }
    // The comma expression counts the login first and then returns 0. Nothing answers it, so a
    // test that needs a login answer calls slot_RspMDUserLogin itself.
    int reqUserLogin(QString, QString) override { return ++logins, 0; }
    int reqUserLogout(QString) override { return 0; }
    int subscribeMarketData(QString id, char ex) override { return note("md", id, ex); }
    int unsubscribeMarketData(QString id, char ex) override { return note("-md", id, ex); }
    int subscribeSimplifyMarketData(QString id, char ex) override { return note("simp", id, ex); }
    int unsubscribeSimplifyMarketData(QString id, char ex) override { return note("-simp", id, ex); }
    int subscribeMarketDataPH(QString id, char ex) override { return note("ph", id, ex); }
    int subscribeSPMarketData(QString id, char ex) override { return note("sp", id, ex); }
    int unsubscribeSPMarketData(QString id, char ex) override { return note("-sp", id, ex); }
    int reqInquiryMarketDataMirror(QString id, char ex) override { return note("mirror", id, ex); }
    int subscribeIOPV(QString id, char ex) override { return note("iopv", id, ex); }
    int unsubscribeIOPV(QString id, char ex) override { return note("-iopv", id, ex); }
};

// The braces zero the record, so the fields not set here are empty. The message literal is read as
// UTF-8 and goes through Util::QStr2str, because the record holds bytes and not a QString. The
// tests pass the pointer straight to a slot and do not delete it.
CMIRUMkplRspInfoField *status(int errorID, const char *msg = "")
{
    auto *r = new CMIRUMkplRspInfoField{};
    r->ErrorID = errorID;
    put(r->ErrorMsg, Util::QStr2str(QString::fromUtf8(msg)).c_str());
    return r;
}

// The same record for the value-added slots, which take their own status type from another
// namespace.
LZVALUEADDPROAPI::CLZVDRspInfoField *vaStatus(int errorID, const char *msg = "")
{
    auto *r = new LZVALUEADDPROAPI::CLZVDRspInfoField{};
    r->ErrorID = errorID;
    put(r->ErrorMsg, Util::QStr2str(QString::fromUtf8(msg)).c_str());
    return r;
}

// Exchange '1' and shareholder A001 are fixed, so the row key follows from the id alone: "600000"
// is filed as "600000_1_A001". The blanks around the name are there to show that the store trims
// it. With current, pre and commission all 0 the record counts as an empty position.
CMIRUMkplPositionField *position(const char *id, int current, int pre = 0, double commission = 0)
{
    auto *p = new CMIRUMkplPositionField{};
    put(p->SecurityID, id);
    p->ExchangeID = '1';
    put(p->ShareholderID, "A001");
    put(p->SecurityName, "  NAME  ");
    p->CurrentPosition = current;
    p->AvailablePosition = current;
    p->PrePosition = pre;
    p->TodayCommission = commission;
    return p;
}

// The security is fixed, so pushes differ only in shareholder and quantities. The costs stay at
// 1000 and 900 even when both quantities are 0, which shows that costs alone do not keep a row
// alive. Market value is not set, as the push does not carry one.
LZVALUEADDPROAPI::CLZVDPositionField *positionPush(const char *shareholder, long long pre, long long current)
{
    auto *p = new LZVALUEADDPROAPI::CLZVDPositionField{};
    put(p->Sec, "600000");
    p->ExID = '1';
    p->MktID = '1';
    put(p->InvID, "100001");
    put(p->ShdrID, shareholder);
    put(p->SecName, "PF");
    p->PrePos = pre;
    p->CurPos = current;
    p->Avl = current;
    p->HtyPos = pre;
    p->TPC = 1000;
    p->OPC = 900;
    return p;
}

// GoogleTest builds a new fixture for each test, so no rows, counters or subscriptions pass from
// one test to the next. The environment is declared before the store and is therefore built before
// it and outlives it.
class StockDataTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    std::unique_ptr<stocktest::StoreProbe> store;
    // A plain pointer for reading what was sent. The recorder is handed to the store in SetUp and
    // TearDown does not delete it, so it must not be used once the store is reset.
    stocktest::RecordingTDApi *td = nullptr;

    void SetUp() override
    {
        store = std::make_unique<stocktest::StoreProbe>();
        store->initPostConstructor();
        td = new stocktest::RecordingTDApi(store.get());
        store->setTDApi(td);
    }
    void TearDown() override
    {
        // The store goes first, while the environment and any clock a test has set are still in
        // place.
        store.reset();
        // The clock function is global and not part of the fixture; without this reset a time set
        // by the price range test would still hold in the tests that run after it.
        LanClock::setNowFunction({});
    }
    // An unknown key yields a default entry, hence a null pointer and no new row. The pointer is
    // borrowed from the store and ends with the row, so it may not be read after a removal.
    CMIRUMkplPositionField *stored(const char *key)
    {
        return store->positions().value(QString::fromLatin1(key)).positionRecord.get();
    }
};

} // namespace

// ---------------------------------------------------------------- funds and positions

TEST_F(StockDataTest, PositionAnswersKeepTheRecordsAddressAndEndTheQueryOnAnEmptyLastRecord)
{
    QSignalSpy finished(store.get(), &UserData::signal_RspQryPositionFinished);
    QSignalSpy updated(store.get(), &UserData::signal_updatePosition);
    // The slots are called directly and no query was sent, so the counter of open queries is set
    // by hand to give the last answer something to count down.
    store->positionQueriesInFlight() = 1;
    store->slot_RspQryPosition(position("600000", 100), nullptr, 5, false);
    CMIRUMkplPositionField *first = stored("600000_1_A001");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Util::char2QStr(first->SecurityName), QStringLiteral("NAME"));
    EXPECT_TRUE(store->positionSubscriptions().contains(QStringLiteral("600000_1")));
    store->slot_RspQryPosition(position("600000", 300), nullptr, 5, false);
    // The second answer is copied into the record already filed: the volume goes from 100 to 300
    // and the address stays. Code holding the pointer from an earlier lookup depends on this.
    EXPECT_EQ(stored("600000_1_A001"), first);
    EXPECT_EQ(first->CurrentPosition, 300);
    // Two filed records have not moved the change counter, as the query is still running. It
    // reaches 1 only with the last answer below.
    EXPECT_EQ(store->positionChanges(), 0);

    // An empty position for an unknown key changes nothing; for a known key
    // it removes the row, and as the last record it still ends the query.
    store->slot_RspQryPosition(position("600001", 0), nullptr, 5, false);
    EXPECT_EQ(store->positionChanges(), 0);
    store->slot_RspQryPosition(position("600000", 0), status(0), 5, true);
    EXPECT_TRUE(store->positions().isEmpty());
    EXPECT_EQ(store->positionChanges(), 1);
    EXPECT_EQ(store->positionQueriesInFlight(), 0);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 5);
    EXPECT_EQ(updated.count(), 1);
    // An end without a record or status is legal. The counter is already 0 here and must stay
    // there instead of falling to -1.
    store->slot_RspQryPosition(nullptr, nullptr, 6, true);
    EXPECT_EQ(store->positionQueriesInFlight(), 0);
    // A commission keeps a closed position.
    store->slot_RspQryPosition(position("600002", 0, 0, 5.0), nullptr, 7, true);
    // Both quantities are 0, but the commission of 5.0 makes the record count as not empty, so it
    // is filed like any other.
    EXPECT_NE(stored("600002_1_A001"), nullptr);
}

TEST_F(StockDataTest, ValueAddedPositionPushesFillTheirOwnShareholdersRowsOnly)
{
    // Must come before the pushes: a push is checked against the account's shareholders, and A001
    // has to be among them for the first row to appear.
    store->giveShareholders();
    store->slot_LZVA_RtnStockPosition(positionPush("A001", 300, 500));
    CMIRUMkplPositionField *row = stored("600000_1_A001");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PrePosition, 300);
    EXPECT_EQ(row->CurrentPosition, 500);
    EXPECT_EQ(row->HistoryPos, 300);
    EXPECT_DOUBLE_EQ(row->TotalPosCost, 1000);
    EXPECT_DOUBLE_EQ(row->OpenPosCost, 900);
    EXPECT_EQ(Util::char2QStr(row->InvestorID), QStringLiteral("100001"));
    EXPECT_DOUBLE_EQ(row->MarketValue, 0);   // not carried by the push
    EXPECT_DOUBLE_EQ(row->HistoryPosPrice, 0);
    EXPECT_EQ(store->positionChanges(), 1);

    // Later pushes keep yesterday's unchanged position and the address.
    store->slot_LZVA_RtnStockPosition(positionPush("A001", 999, 700));
    // The push says 999 for yesterday and 700 for now. Only the 700 is taken; the 300 from the
    // first push stays, since yesterday's position cannot change during the day.
    EXPECT_EQ(stored("600000_1_A001"), row);
    EXPECT_EQ(row->PrePosition, 300);
    EXPECT_EQ(row->CurrentPosition, 700);
    EXPECT_EQ(store->positionChanges(), 2);

    // Another account's shareholder never reaches this account.
    store->slot_LZVA_RtnStockPosition(positionPush("B999", 100, 100));
    // B999 would have been a second row, 600000_1_B999. Neither the row count nor the change
    // counter moves, so a foreign push does not cause a refresh either.
    EXPECT_EQ(store->positions().size(), 1);
    EXPECT_EQ(store->positionChanges(), 2);
    // An empty push removes the row.
    store->slot_LZVA_RtnStockPosition(positionPush("A001", 0, 0));
    EXPECT_TRUE(store->positions().isEmpty());
    EXPECT_EQ(store->positionChanges(), 3);
}

TEST_F(StockDataTest, FundsAnswersAndPushes)
{
    QSignalSpy finished(store.get(), &UserData::signal_RspQryTradingAccountFinished);
    QSignalSpy updated(store.get(), &UserData::signal_updateTradingAccount);
    auto account = [](const char *id, double useful) {
        auto *a = new CMIRUMkplTradingAccountField{};
        put(a->AccountID, id);
        a->UsefulMoney = useful;
        return a;
    };
    // Set by hand, as no query was sent; the last answer brings it back to 0.
    store->accountQueriesInFlight() = 1;
    store->slot_RspQryTradingAccount(account("8100001", 1000), nullptr, 3, true);
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 1000);
    EXPECT_EQ(store->accountQueriesInFlight(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(updated.count(), 1);
    // The answer overwrites whatever account it names.
    store->slot_RspQryTradingAccount(account("8100009", 2000), nullptr, 4, true);
    // Unlike a push, an answer is not compared with the account already held: it replaces 8100001
    // by 8100009, number and money alike.
    EXPECT_EQ(store->vGetFundAccountID(), QStringLiteral("8100009"));
    // Brings 8100001 back, because the pushes below are matched against the account number held at
    // that moment.
    store->slot_RspQryTradingAccount(account("8100001", 1000), nullptr, 5, true);

    auto push = [](const char *id, double useful) {
        auto *p = new LZVALUEADDPROAPI::CLZVDTradingAccountField{};
        put(p->ActID, id);
        p->Useful = useful;
        p->UnDlvMny = 50;
        return p;
    };
    store->slot_LZVA_RtnStockTradingAccount(push("8100002", 5));
    // The push for 8100002 is not taken over, so the 5 does not replace the 1000. The three
    // answers before it left the change counter at 0.
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 1000);
    EXPECT_EQ(store->fundsChanges(), 1);   // the next tick still refreshes
    store->slot_LZVA_RtnStockTradingAccount(push("8100001", 800));
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 800);
    // The total adds the undelivered money of the push to the useful money: 800 + 50 = 850.
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoneyTotal(), 850);
    EXPECT_EQ(store->fundsChanges(), 2);
    // One update for each of the three answers. The pushes emit none; they only raise the change
    // counter.
    EXPECT_EQ(updated.count(), 3);

    // The login is gone: log out, announce nothing.
    store->slot_RspQryTradingAccount(account("8100001", 1), status(16417, "未登录"), 6, true);
    EXPECT_EQ(td->sent.last(), QStringLiteral("logout"));
    EXPECT_EQ(finished.count(), 3);
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 800);
}

TEST_F(StockDataTest, TransferVolumeAndPasswordAnswersWithoutRecordOrStatus)
{
    QSignalSpy transfer(store.get(), &UserData::signal_RspTransferFund);
    // Marks the log position, so that only lines written from here on are searched.
    env.mark();
    // Record and status are both null. A missing status reads as error code 0, so the slot has to
    // report success without touching either pointer.
    store->slot_RspTransferFund(nullptr, nullptr, 8);
    ASSERT_EQ(transfer.count(), 1);
    EXPECT_EQ(transfer.at(0).at(2).toInt(), 0);
    EXPECT_TRUE(env.newLogLines().contains(QStringLiteral("现货资金划转成功")));
    store->slot_RspTransferFund(nullptr, status(12, "余额不足"), 9);
    EXPECT_TRUE(env.newLogLines().contains(QStringLiteral("现货资金划转请求失败：错误代码:12,错误消息:余额不足")));

    QSignalSpy volume(store.get(), &UserData::signal_RspInquiryMaxOrderVolumeFinished);
    // The signal is sent even when there is no record, with an empty id and a volume of 0, so that
    // whoever asked still gets an answer.
    store->slot_RspInquiryMaxOrderVolume(nullptr, nullptr, 10);
    ASSERT_EQ(volume.count(), 1);
    EXPECT_EQ(volume.at(0).at(0).toString(), QString());
    EXPECT_EQ(volume.at(0).at(1).toInt(), 0);

    // The new password is adopted only on success of the request in flight;
    // an answer without a status record is a success.
    struct Case
    {
        bool withStatus;
        int errorID;
        bool sameRequest;
        bool adopted;
    };
    // In order: no status record, status 0, error 5, and status 0 for another request. Only the
    // first two adopt "new". The last one shows that success alone is not enough: the number is
    // off by 100, so the old password stays although the signal reports 0.
    const Case cases[] = {{false, 0, true, true}, {true, 0, true, true}, {true, 5, true, false}, {true, 0, false, false}};
    for (const Case &c : cases) {
        // Reset on every round, since a successful round before it leaves "new" as the login
        // password.
        store->setLoginPW(QStringLiteral("old"));
        int id = -1;
        // The request writes its number into id; the answer below must carry the same number to
        // count as the answer to this request.
        ASSERT_EQ(store->reqUserPasswordUpdate(QStringLiteral("old"), QStringLiteral("new"), id), 0);
        // Created inside the loop, so each round starts from a count of 0. The request stands
        // before it and cannot add to the count.
        QSignalSpy answered(store.get(), &UserData::signal_RspUserPasswordUpdate);
        store->slot_RspUserPasswordUpdate(nullptr, c.withStatus ? status(c.errorID) : nullptr, c.sameRequest ? id : id + 100);
        EXPECT_EQ(store->loginPassword(), c.adopted ? QStringLiteral("new") : QStringLiteral("old"))
            << c.withStatus << c.errorID << c.sameRequest;
        ASSERT_EQ(answered.count(), 1);
        EXPECT_EQ(answered.at(0).at(0).toInt(), c.errorID);
    }
}

// ---------------------------------------------------------------- reference data

TEST_F(StockDataTest, ReferenceAnswersFileInPlaceAndKeepTheirDefaults)
{
    // Everything except the rate is fixed, so two calls describe the same fee and must land in the
    // same entry.
    auto fee = [](double rate) {
        auto *f = new CMIRUMkplInvestorTradingFeeField{};
        put(f->SecurityID, "00000000");
        f->ExchangeID = '1';
        f->SecurityType = 'a';
        f->Direction = '0';
        f->RatioByAmt = rate;
        return f;
    };
    store->slot_RspQryInvestorTradingFee(fee(0.1), nullptr, 1, false);
    // The getter hands the map out as an untyped pointer, so the cast has to name exactly the type
    // the store keeps; the compiler cannot check it.
    auto &fees = *static_cast<QMap<QString, CMIRUMkplInvestorTradingFeeField *> *>(store->vGetInvestorTradingFeeMap());
    CMIRUMkplInvestorTradingFeeField *first = fees.first();
    store->slot_RspQryInvestorTradingFee(fee(0.2), nullptr, 1, true);
    ASSERT_EQ(fees.size(), 1);
    // The second answer overwrites the entry in place: the rate goes from 0.1 to 0.2, the address
    // stays and no second entry appears.
    EXPECT_EQ(fees.first(), first);
    EXPECT_DOUBLE_EQ(first->RatioByAmt, 0.2);

    // Shareholders: the main one of its exchange, marked in its log line.
    env.mark();
    auto *main = new CMIRUMkplShareholderAccountField{};
    put(main->InvestorID, "100001");
    main->ExchangeID = '1';
    put(main->ShareholderID, "A009");
    main->MarketID = '1';
    main->IsMain = 1;
    // Comes before the answer, so that A009 is checked as the main shareholder of exchange '1' in
    // a list that already has entries.
    store->giveShareholders();
    store->slot_RspQryShareholderAccount(main, nullptr, 2, true);
    EXPECT_EQ(store->getmpShareholderAll()[QStringLiteral("100001")]['1'].strMainShareholderID, QStringLiteral("A009"));
    EXPECT_TRUE(env.newLogLines().join('\n').contains(QStringLiteral("股东号:A009（主）")));

    // IPO quota: only the default shareholder of Shanghai or Shenzhen counts.
    auto quota = [](char ex, const QString &holder, int volume) {
        auto *q = new CMIRUMkplIPOQuotaField{};
        q->ExchangeID = ex;
        put(q->ShareholderID, Util::QStr2str(holder).c_str());
        q->MaxVolume = volume;
        q->KCMaxVolume = volume + 1;
        return q;
    };
    // Read only after the main shareholder answer above, because the quota answers are compared
    // with the default holder valid when they arrive.
    const QString sh = store->getDefaultShareholderID('1');
    store->slot_RspQryIPOQuota(quota('1', QStringLiteral("NOTMINE"), 500), nullptr, 3, false);
    store->slot_RspQryIPOQuota(quota('4', store->getDefaultShareholderID('4'), 700), nullptr, 3, false);
    // Both answers so far are dropped for different reasons: the first has the right exchange but
    // a foreign holder, the second has its exchange's own default holder but exchange '4'.
    EXPECT_EQ(store->getIPOQuotaMaxVolume(1), 0);
    store->slot_RspQryIPOQuota(quota('1', sh, 500), nullptr, 3, false);
    store->slot_RspQryIPOQuota(quota('2', store->getDefaultShareholderID('2'), 900), nullptr, 3, true);
    EXPECT_EQ(store->getIPOQuotaMaxVolume(1), 500);
    // Argument 1 gives Shanghai's MaxVolume of 500, argument 2 the KCMaxVolume of the same record,
    // 501, and argument 3 Shenzhen's MaxVolume of 900. Shenzhen's KCMaxVolume, 901, shows up under
    // none of the three.
    EXPECT_EQ(store->getIPOQuotaMaxVolume(2), 501);
    EXPECT_EQ(store->getIPOQuotaMaxVolume(3), 900);
}

TEST_F(StockDataTest, EtfConstituentsAreKeyedByIdAndMarketAndOverseasIdsGetFiveDigits)
{
    // Every constituent belongs to the same fund, so all of them are expected in one inner map
    // under "510300_1".
    auto member = [](const char *id, char market) {
        auto *b = new CMIRUMkplETFBasketField{};
        put(b->ETFSecurityID, "510300");
        b->ExchangeID = '1';
        put(b->SecurityID, id);
        b->MarketID = market;
        return b;
    };
    struct Case
    {
        const char *id;
        char market;
        const char *key;
    };
    // Markets '1' and '2' keep their digit and 'a' becomes 4; the others are written with an m, as
    // in "_m7". On market '7' a numeric id is filled with zeros to five digits: "5" gives 00005,
    // "700" gives 00700 and an empty id gives 00000. A longer id such as 123456 is not cut, and
    // 70A is left alone because it is not a number.
    const Case cases[] = {
        {"5", '7', "00005_m7"},      {"", '7', "00000_m7"},         {"123456", '7', "123456_m7"},
        {"70A", '7', "70A_m7"},      {"600000", '1', "600000_1"},   {"000001", '2', "000001_2"},
        {"430001", 'a', "430001_4"}, {"AAPL", 'x', "AAPL_mx"},      {"700", '7', "00700_m7"},
    };
    int i = 0;
    for (const Case &c : cases)
        store->slot_RspQryETFBasket(member(c.id, c.market), nullptr, 4, ++i == int(std::size(cases)));
    const auto &members = store->getStockETFBasket()[QStringLiteral("510300_1")];
    // Nine rows must give nine entries; fewer would mean that two ids had been folded into one
    // key.
    EXPECT_EQ(members.size(), int(std::size(cases)));
    for (const Case &c : cases) {
        const auto *r = members.value(QString::fromLatin1(c.key));
        ASSERT_NE(r, nullptr) << c.key;
        // The record itself is rewritten and not just its key: the part before the underscore,
        // such as 00005, must also be the id stored in it.
        EXPECT_EQ(QString::fromLatin1(r->SecurityID), QString::fromLatin1(c.key).section(QLatin1Char('_'), 0, 0));
    }
}

TEST_F(StockDataTest, DailyReferenceQueriesRecordTheirDayEvenOnAnErrorAndRightsIssuesAreListed)
{
    // The login supplies the trading day, 20260413, so it has to come before the daily query whose
    // day is to be recorded.
    auto *login = new CMIRUMkplRspUserLoginField{};
    put(login->TradingDay, "20260413");
    store->slot_RspTDUserLogin(login, true, 0, QString());
    QSignalSpy etf(store.get(), &UserData::signal_RspQryETFFileFinished);
    // An error without a record, but flagged as last: the finished signal still goes out and the
    // day is still recorded, so the request after it is refused.
    store->slot_RspQryETFFile(nullptr, status(99, "失败"), 7, true);
    EXPECT_EQ(etf.count(), 1);
    EXPECT_EQ(store->reqQryETFFile(), -997);   // already asked today

    auto rational = [](const char *id, int max) {
        auto *r = new CMIRUMkplRationalInfoField{};
        r->ExchangeID = '1';
        put(r->SecurityID, id);
        put(r->SecurityName, " R ");
        r->MaxVolume = max;
        return r;
    };
    env.mark();
    // Sent in descending order on purpose. Log lines and search list are both expected with 700001
    // first, so the order comes from the store and not from the answers. The blanks around R are
    // trimmed.
    store->slot_RspQryRationalInfo(rational("700002", 20), nullptr, 8, false);
    store->slot_RspQryRationalInfo(rational("700001", 10), nullptr, 8, true);
    // Cuts the log from the completion line on and compares to its end, so an additional line
    // after the two issues would fail as well.
    EXPECT_EQ(env.newLogLines().mid(env.newLogLines().indexOf(QStringLiteral("配股配债信息查询响应完成。"))),
              (QStringList{QStringLiteral("配股配债信息查询响应完成。"), QStringLiteral("配股配债信息：700001 R 10"),
                           QStringLiteral("配股配债信息：700002 R 20")}));
    EXPECT_EQ(store->getCompleterModelRation().securityKeys,
              (QStringList{QStringLiteral("700001_1"), QStringLiteral("700002_1")}));
}

// ---------------------------------------------------------------- value-added answers

TEST_F(StockDataTest, HistoryAnswersCollectEveryPageAndReleaseTheQueueOnEachPage)
{
    QSignalSpy oneDone(store.get(), &UserData::signal_LZVA_OneReqFinished);
    QSignalSpy pages(store.get(), &UserData::signal_LZVA_RspInquiryHistoryOrderFinished);
    // The two flags are the last record of this page and the last page of all. With both false the
    // record is only collected and no signal is sent.
    store->slot_LZVA_RspStockInquiryHistoryOrderEX(new LZVALUEADDPROAPI::CLZVDHistoryOrderEXField{}, nullptr, 11, false,
                                                   false);
    // Ends the page but not the history: the queue is released for request 11 although more pages
    // follow. Waiting for the last page would hold up the requests behind it.
    store->slot_LZVA_RspStockInquiryHistoryOrderEX(new LZVALUEADDPROAPI::CLZVDHistoryOrderEXField{}, nullptr, 11, true,
                                                   false);
    store->slot_LZVA_RspStockInquiryHistoryOrderEX(new LZVALUEADDPROAPI::CLZVDHistoryOrderEXField{},
                                                   vaStatus(3, "超时"), 12, true, true);
    // All three records are there: pages add to the list instead of replacing it, and the record
    // that came with error 3 is kept too.
    EXPECT_EQ(static_cast<QVector<LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *> *>(store->getHistoryOrderInfo())->size(),
              3);
    ASSERT_EQ(oneDone.count(), 2);
    EXPECT_EQ(oneDone.at(0), (QList<QVariant>{11, true}));
    EXPECT_EQ(oneDone.at(1), (QList<QVariant>{12, true}));
    ASSERT_EQ(pages.count(), 2);
    // The arguments are error code, message, last page flag and request number. The missing status
    // of the first page becomes 0 and an empty text.
    EXPECT_EQ(pages.at(0), (QList<QVariant>{0, QString(), false, 11}));
    EXPECT_EQ(pages.at(1), (QList<QVariant>{3, QStringLiteral("超时"), true, 12}));

    QSignalSpy investors(store.get(), &UserData::signal_LZVA_RspQryInvestorFinished);
    auto *inv = new LZVALUEADDPROAPI::CLZVDInvestorField{};
    put(inv->InvestorID, "100001");
    inv->NodeID = 1901;
    store->slot_LZVA_RspQryInvestorStock(inv, nullptr, 13, true);
    // Investors are filed under their node number as text, so the integer 1901 is looked up as
    // "1901".
    EXPECT_TRUE(store->valueAddedInvestors().contains(QStringLiteral("1901")));
    EXPECT_EQ(investors.count(), 1);
    EXPECT_EQ(oneDone.count(), 3);

    // A value-added account answer of another account changes nothing.
    QSignalSpy account(store.get(), &UserData::signal_LZVA_RspQryTradingAccountFinished);
    auto *ta = new LZVALUEADDPROAPI::CLZVDTradingAccountField{};
    put(ta->ActID, "8100002");
    ta->Useful = 5;
    store->slot_LZVA_RspStockQryVATradingAccount(ta, nullptr, 14, true);
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 0);
    // The foreign account's money is not taken over, but the query itself has ended: the finished
    // signal and the queue release, the fourth by now, must still come.
    EXPECT_EQ(account.count(), 1);
    EXPECT_EQ(oneDone.count(), 4);
    EXPECT_EQ(store->fundsChanges(), 0);
}

TEST_F(StockDataTest, OrderActionsTakeTheOrdersDetailsWhenTheOrderIsKnown)
{
    // The action's exchange is '2' while the order's is '1'. The difference lets the checks below
    // tell which of the two records a field was taken from.
    auto action = [](const char *sysID, const char *local, const char *cancel, char status) {
        auto *a = new LZVALUEADDPROAPI::CLZVDOrderActionField{};
        put(a->InvestorID, "100001");
        a->ExchangeID = '2';
        put(a->OrderSysID, sysID);
        a->ActionFlag = '0';
        put(a->CancelTime, "10:00:01");
        put(a->OrderLocalID, local);
        put(a->CancelLocalID, cancel);
        put(a->ShareholderID, "A001");
        a->ActionStatus = status;
        put(a->StatusMsg, "ok");
        a->NodeID = 1001;
        return a;
    };
    store->giveShareholders();   // orders are filed for the default investor
    store->slot_RtnOrder(stocktest::makeOrder("S1"), false);
    ASSERT_TRUE(store->orders().contains(QStringLiteral("S1")));
    QSignalSpy done(store.get(), &UserData::signal_LZVA_OnRspQryVAOrderActionFinished);
    store->slot_LZVA_RspQryStockOrderAction(action("S1", "L1", "C1", '1'), nullptr, 20, false);
    // S9 was never filed as an order, so its details cannot be looked up. As the last record it
    // also triggers the one finished signal for both answers.
    store->slot_LZVA_RspQryStockOrderAction(action("S9", "L9", "C9", '2'), nullptr, 20, true);
    // A reference to the store's own map, so the update near the end of the test is visible
    // through it.
    auto &actions = store->getStockCreditOrderAction();
    ASSERT_EQ(actions.size(), 2);
    // The key joins the order's local id and the cancel's local id, not the system id that is used
    // to find the order.
    const StockCreditOrderActionField *known = actions.value(QStringLiteral("L1_C1"));
    ASSERT_NE(known, nullptr);
    EXPECT_STREQ(known->SecurityID, "600000");
    EXPECT_EQ(known->ExchangeID, '1');   // the order's
    EXPECT_DOUBLE_EQ(known->LimitPrice, 10.0);
    EXPECT_EQ(known->VolumeTotalOriginal, 1000);
    EXPECT_STREQ(known->InsertTime, "09:30:00");
    // The value-added record has the node as a number, the stored action as text: 1001 becomes
    // "1001".
    EXPECT_STREQ(known->NodeID, "1001");
    const StockCreditOrderActionField *unknown = actions.value(QStringLiteral("L9_C9"));
    ASSERT_NE(unknown, nullptr);
    // Without an order the security, price and volume details stay empty or zero, but the action
    // is still listed.
    EXPECT_STREQ(unknown->SecurityID, "");
    EXPECT_EQ(unknown->ExchangeID, '2');   // the value-added record's
    EXPECT_EQ(unknown->VolumeTotalOriginal, 0);
    EXPECT_EQ(done.count(), 1);

    // The same pair of local ids again with status '2': the entry is refreshed in place, so the
    // pointer taken above shows the new status.
    store->slot_LZVA_RspQryStockOrderAction(action("S1", "L1", "C1", '2'), nullptr, 21, true);
    EXPECT_EQ(actions.value(QStringLiteral("L1_C1")), known);
    EXPECT_EQ(known->ActionStatus, '2');
}

// ---------------------------------------------------------------- Hong Kong connect

TEST_F(StockDataTest, ExchangeRateFallsBackToTheAnnouncedRateOnlyWhenItIsUsable)
{
    struct Case
    {
        const char *date;
        double bid, offer;
        bool filled;
    };
    // The first row is usable and gives the mid rate (0.90 + 0.92) / 2 = 0.91. The second fails on
    // a date that is not written as eight digits, the third on a bid of 0. A rejected rate leaves
    // the stored record at zero.
    const Case cases[] = {{"20260410", 0.90, 0.92, true}, {"2026-04-10", 0.90, 0.92, false}, {"20260410", 0, 0.92, false}};
    for (const Case &c : cases) {
        // Each case needs its own store, as a rate filled in by the first case would otherwise
        // still be there in the next two.
        stocktest::StoreProbe s;
        env.wm->fxRateInfo.AnnouncementDate = QString::fromLatin1(c.date);
        env.wm->fxRateInfo.BidRate = c.bid;
        env.wm->fxRateInfo.OfferRate = c.offer;
        auto *shanghai = new CMIRUMkplImcExchangeRateField{};
        shanghai->FromCurrencyID = '2';
        shanghai->ToCurrencyID = '1';
        shanghai->MidPointRate = 0.95;
        shanghai->MarketID = '9';   // only Shenzhen connect rates are kept
        // The only answer is for market '9' and is dropped, and it is also the last one. The store
        // ends the query without a Shenzhen rate and turns to the announced one.
        s.slot_RspQryImcExchangeRate(shanghai, nullptr, 1, true);
        const auto *rate = static_cast<CMIRUMkplImcExchangeRateField *>(s.vGetImcExchangeRate());
        EXPECT_EQ(rate->MarketID, c.filled ? '8' : '\0') << c.date << c.bid;
        EXPECT_DOUBLE_EQ(rate->MidPointRate, c.filled ? 0.91 : 0.0) << c.date << c.bid;
        EXPECT_DOUBLE_EQ(rate->BidRate, c.filled ? 0.90 : 0.0);
    }
    auto *shenzhen = new CMIRUMkplImcExchangeRateField{};
    shenzhen->FromCurrencyID = '2';
    shenzhen->ToCurrencyID = '1';
    shenzhen->MidPointRate = 0.93;
    shenzhen->MarketID = '8';
    env.mark();
    // The query's own rate is used as it comes. Bid and offer were not set and are logged as
    // 0.0000; they are not filled from the announcement.
    store->slot_RspQryImcExchangeRate(shenzhen, nullptr, 2, true);
    EXPECT_DOUBLE_EQ(static_cast<CMIRUMkplImcExchangeRateField *>(store->vGetImcExchangeRate())->MidPointRate, 0.93);
    EXPECT_TRUE(env.newLogLines().contains(QStringLiteral(
        "深港通汇率查询结果。 源货币:2, 目标货币:1, 汇率买入价:0.0000, 汇率卖出价:0.0000, 汇率中间价:0.9300")));
}

TEST_F(StockDataTest, ConnectParametersAndPriceTickBands)
{
    auto params = [](char market, int open) {
        auto *p = new CMIRUMkplImcParamsField{};
        p->MarketID = market;
        p->OpenFlag = open;
        return p;
    };
    store->slot_RspQryImcParams(params('7', 1), nullptr, 1, false);
    // Market '7' says open but does not count.
    EXPECT_FALSE(store->isHKMarketOpen());
    store->slot_RspQryImcParams(params('8', 0), nullptr, 1, false);
    EXPECT_FALSE(store->isHKMarketOpen());
    store->slot_RspQryImcParams(params('9', 1), nullptr, 1, true);
    // Market '8' was reported closed just before, so one open connect market is enough, and the
    // order of the answers does not matter here.
    EXPECT_TRUE(store->isHKMarketOpen());

    // Product and group are fixed. Market, product and group make up the outer key and the band
    // number the inner one, so a second band 1 for market '9' meets the first.
    auto band = [](char market, int no, double tick) {
        auto *b = new CMIRUMkplHKPriceTickInfoField{};
        b->MarketID = market;
        b->ProductID = 'k';
        b->PriceTickGroupID = '0';
        b->PriceTickID = no;
        b->PriceTick = tick;
        return b;
    };
    QSignalSpy finished(store.get(), &UserData::signal_RspQryHKPriceTickInfoFinished);
    store->slot_RspQryHKPriceTickInfo(band('9', 1, 0.001), nullptr, 9, false);
    // Square brackets on this map would add an entry for a missing key. The band has just been
    // filed, so the lookup leaves the size at 1 for the check below.
    CMIRUMkplHKPriceTickInfoField *filed = store->getHKPriceTick()[Util::GetPriceTickKey('9', 'k', '0')].value(1);
    store->slot_RspQryHKPriceTickInfo(band('9', 1, 0.005), nullptr, 9, false);
    // Dropping the record must not drop its last flag: the query still finishes, once, with
    // request number 9.
    store->slot_RspQryHKPriceTickInfo(band('1', 1, 0.01), nullptr, 9, true);   // not a connect market: dropped
    EXPECT_EQ(store->getHKPriceTick().size(), 1);
    EXPECT_EQ(store->getHKPriceTick()[Util::GetPriceTickKey('9', 'k', '0')].value(1), filed);
    EXPECT_DOUBLE_EQ(filed->PriceTick, 0.005);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 9);
}

// ---------------------------------------------------------------- level-1

TEST_F(StockDataTest, QuotesAreCleanedFiledAndMirroredToTheShanghaiTwin)
{
    store->addSecurity("00700", '2', 0.01, 'y', '8', "腾讯");
    store->addSecurity("00700", '1', 0.01, '&', '9', "腾讯");
    // The Shanghai listing of the security is being followed, while all quotes in this test arrive
    // for exchange '2'. The store has to copy them to key 00700_1 for that follower.
    store->level1HKSubscriptions().insert(QStringLiteral("00700_1"), 1);
    QSignalSpy quotes(store.get(), &UserData::signal_RtnLev1MarketData);
    auto *md = new MIRULEV1API::CMIRUMkplMarketDataField{};
    put(md->SecurityID, "00700");
    md->ExchangeID = '2';
    md->PreClosePrice = 0.000001;   // not above 1e-6: absent
    md->LastPrice = 999999;         // the largest price kept
    md->AskPrice1 = 1000000;        // above it: absent
    md->BidPrice5 = -3;
    md->OpenPrice = 320.5;
    store->slot_RtnLev1MarketData(md);
    // A reference, so lookups after the second quote see the refreshed record.
    const auto &map = store->vGetLev1MarketDataMap();
    const auto *filed = map.value(QStringLiteral("00700_2"));
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->PreClosePrice, 0.0);
    EXPECT_EQ(filed->LastPrice, 999999.0);
    EXPECT_EQ(filed->AskPrice1, 0.0);
    EXPECT_EQ(filed->BidPrice5, 0.0);
    EXPECT_EQ(filed->OpenPrice, 320.5);
    const auto *twin = map.value(QStringLiteral("00700_1"));
    ASSERT_NE(twin, nullptr);
    // The twin is a record of its own with the exchange rewritten to '1'; its prices are the
    // cleaned ones of the Shenzhen record.
    EXPECT_EQ(twin->ExchangeID, '1');
    EXPECT_EQ(twin->OpenPrice, 320.5);
    // One push gives two signals, first for the quote's own key and then for the twin.
    ASSERT_EQ(quotes.count(), 2);
    EXPECT_EQ(quotes.at(1).at(0).toString(), QStringLiteral("00700_1"));
    EXPECT_TRUE(store->receivedQuotes().contains(QStringLiteral("00700_2")));

    // A second quote refreshes the filed record in place.
    auto *again = new MIRULEV1API::CMIRUMkplMarketDataField{};
    put(again->SecurityID, "00700");
    again->ExchangeID = '2';
    again->LastPrice = 321;
    store->slot_RtnLev1MarketData(again);
    EXPECT_EQ(map.value(QStringLiteral("00700_2")), filed);
    EXPECT_EQ(filed->LastPrice, 321.0);

    auto *simple = new MIRULEV1API::CMIRUMkplSimplifyMarketDataField{};
    put(simple->SecurityID, "00700");
    simple->ExchangeID = '2';
    simple->LastPrice = 1000000;
    simple->BidPrice1 = 300;
    // Simplified quotes go through the same cleaning and mirroring but are filed in a map of their
    // own: 1000000 becomes 0, while the bid of 300 is kept.
    store->slot_RtnSimplifyMarketData(simple);
    const auto *simpleTwin = store->vGetSimpMarketDataMap().value(QStringLiteral("00700_1"));
    ASSERT_NE(simpleTwin, nullptr);
    EXPECT_EQ(simpleTwin->LastPrice, 0.0);
    EXPECT_EQ(simpleTwin->BidPrice1, 300.0);
}

TEST_F(StockDataTest, OnlyAQuoteOfTheRunningSubscriptionIsLive)
{
    // Stands in for the feed, so that subscribing returns 0; the quotes themselves are pushed by
    // hand.
    store->setXMdApi(new RecordingXMdApi(store.get()));
    const QString key = QStringLiteral("600000_1");
    // Allocates a new record for each push, because the slot is handed the pointer and the same
    // record may not be sent twice.
    auto quote = [&](double last) {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
        put(q->SecurityID, "600000");
        q->ExchangeID = '1';
        q->LastPrice = last;
        store->slot_RtnLev1MarketData(q);
    };
    // A quote is live only while the key is subscribed and only if it arrived after that
    // subscription began. The steps below break one of these conditions at a time.
    ASSERT_EQ(store->ReqSubLev1(key), 0);
    EXPECT_FALSE(store->isLev1QuoteLive(key)) << "nothing received yet";
    quote(8.53);
    EXPECT_TRUE(store->isLev1QuoteLive(key));
    ASSERT_EQ(store->ReqUnsubLev1(key), 0);
    EXPECT_FALSE(store->isLev1QuoteLive(key));
    // Sent before the feed took the unsubscription, it arrives after it.
    quote(8.53);
    EXPECT_FALSE(store->isLev1QuoteLive(key)) << "a quote nothing follows any longer";
    ASSERT_EQ(store->ReqSubLev1(key), 0);
    EXPECT_FALSE(store->isLev1QuoteLive(key)) << "the record from before is not the price of now";
    // The first quote after the new subscription makes the key live again, and the record then
    // holds 8.47 in place of the old 8.53.
    quote(8.47);
    EXPECT_TRUE(store->isLev1QuoteLive(key));
    EXPECT_DOUBLE_EQ(store->vGetLev1MarketDataMap().value(key)->LastPrice, 8.47);
}

TEST_F(StockDataTest, AMarketDataLoginRenewsEverySubscriptionAndAReconnectLogsInAgainOnlyAfterAFirstLogin)
{
    auto *md = new RecordingXMdApi(store.get());
    store->setXMdApi(md);
    // Switched on, so that the missing login further down can only come from there having been no
    // first login.
    store->setIsAutoReReqLoginON(true);
    // "bad" has no exchange part and cannot be subscribed. It is still counted in the log line,
    // which says two positions, but no call is made for it.
    store->positionSubscriptions() = {QStringLiteral("600000_1"), QStringLiteral("bad")};
    store->level1Subscriptions() = {{QStringLiteral("000001_2"), 2}};
    store->iopvSubscriptions() = {{QStringLiteral("510300_1"), 1}};
    // A quote from before the login. The login must clear it, or an old price would pass for a
    // current one.
    store->vGetLev1MarketDataMap().insert(QStringLiteral("000001_2"), new MIRULEV1API::CMIRUMkplMarketDataField{});

    // A reconnect before the first login: the platform object is rebuilt, no login.
    store->slot_MDFront_ConnectState(false, 4097);
    EXPECT_EQ(md->inits, 1);
    store->slot_MDFront_ConnectState(true, 0);
    // The login after a reconnect is sent with a delay, so its absence can only be judged after
    // waiting a while.
    QTest::qWait(400);
    EXPECT_EQ(md->logins, 0);

    env.mark();
    QSignalSpy login(store.get(), &UserData::signal_RspMDUserLogin);
    store->slot_RspMDUserLogin(new MIRULEV1API::CMIRUMkplRspUserLoginField{}, true, 0, QString());
    EXPECT_TRUE(env.newLogLines().contains(QStringLiteral("现货XMD行情登录成功，开始订阅行情（持仓:2条, 其他:1条）")));
    QStringList calls = md->calls;
    // Sorted because the order in which the store renews its subscriptions is not part of what is
    // checked. Each kind keeps its own request: positions the simplified quote, level-1 keys the
    // full one, and IOPV its own.
    calls.sort();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("iopv:510300_1"), QStringLiteral("md:000001_2"),
                                  QStringLiteral("simp:600000_1")}));
    EXPECT_TRUE(store->vGetLev1MarketDataMap().isEmpty());
    EXPECT_EQ(login.count(), 1);

    store->slot_MDFront_ConnectState(false, 4097);
    store->slot_MDFront_ConnectState(true, 0);
    // Right after the reconnect nothing has been sent yet; the login follows from the event loop,
    // which the next line runs for up to two seconds.
    EXPECT_EQ(md->logins, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return md->logins == 1; }, 2000));
}

// ---------------------------------------------------------------- valid order price range

TEST_F(StockDataTest, ValidPriceRangeByPhaseAndProduct)
{
    struct Case
    {
        const char *what;
        // Decides the width and the kind of range: in continuous trading 'i' gets 2 percent (50
        // gives 49.00 to 51.00) and 'j' 5 percent (10 gives 9.50 to 10.50), while '3' gets no
        // range at all.
        char product;
        // Goes into PriceLimitType. With 1 the day's limits cap the result: 2 percent above an ask
        // of 11.00 is 11.22, cut to the limit of 11.00.
        int limited;
        // Bounds are moved inwards to a multiple of the tick. Around 3.333 with tick 0.001, 10
        // percent gives 2.9997 and 3.6663, which become 3.000 and 3.666.
        double tick;
        // The phase from the quote takes precedence. With 0 the quote names none and the clock
        // decides, which is why only those rows have a time other than noon's.
        char phase;
        QTime now;
        // Overrides the closing auction: at 14:58 the same last price of 20 gives 18.00 to 22.00
        // without it and 19.60 to 20.40 with it.
        bool continuous;
        // A price of 0 means absent. In the cage the upper bound starts from the ask and the lower
        // from the bid: 9.99 and 10.00 give 9.7902, moved up to 9.80, and 10.20. Without a bid the
        // ask serves for both, and without any quote the previous close does.
        double preClose, last, bid, ask, upperLimit, lowerLimit;
        // The expected return value: 1 opening auction, 2 closing auction, 3 volatility
        // interruption, 4 continuous trading, and 0 when no range can be given.
        int code;
        // -1 is the value the test puts in beforehand, so these rows expect the call to leave both
        // bounds untouched.
        double lower, upper;
    };
    const QTime noon(11, 0);
    // The opening auction allows half to nine times the previous close, 5.00 to 90.00 for 10;
    // product '7' has the same top but goes down to one tick. Half a second past 9:25 it is
    // already over. Phase 'b' does not fall back on the previous close, so a close of 10 alone
    // still yields no range.
    const Case cases[] = {
        {"not covered", '3', 0, 0.01, '2', noon, false, 10, 10, 10, 10, 0, 0, 0, -1, -1},
        {"opening auction by the clock", '1', 0, 0.01, 0, QTime(9, 20), false, 10, 0, 0, 0, 0, 0, 1, 5.00, 90.00},
        {"ChiNext opening auction", '7', 0, 0.01, '1', noon, false, 10, 0, 0, 0, 0, 0, 1, 0.01, 90.00},
        {"opening auction is over", '1', 0, 0.01, 0, QTime(9, 25, 0, 500), false, 10, 0, 0, 0, 0, 0, 4, 9.80, 10.20},
        {"closing auction by the clock", '7', 0, 0.01, 0, QTime(14, 58), false, 0, 20, 0, 0, 0, 0, 2, 18.00, 22.00},
        {"panels force continuous trading", '7', 0, 0.01, 0, QTime(14, 58), true, 0, 20, 0, 0, 0, 0, 4, 19.60, 20.40},
        {"volatility interruption", '1', 0, 0.001, '6', noon, false, 0, 0, 3.333, 0, 0, 0, 3, 3.000, 3.666},
        {"auction without any price", '1', 0, 0.01, 'b', noon, false, 10, 0, 0, 0, 0, 0, 0, -1, -1},
        {"STAR cage: percent only", 'i', 0, 0.01, '2', noon, false, 0, 0, 0, 50, 0, 0, 4, 49.00, 51.00},
        {"the cage bounds snap inwards", '1', 0, 0.01, '2', noon, false, 0, 0, 9.99, 10.00, 0, 0, 4, 9.80, 10.20},
        {"price limits cap the cage", '1', 1, 0.01, '2', noon, false, 10, 0, 10.99, 11.00, 11.00, 9.00, 4, 10.78, 11.00},
        {"no buy reference", '1', 0, 0.01, '2', noon, false, 0, 0, 0, 0, 0, 0, 0, -1, -1},
        {"closed", '1', 0, 0.01, '9', noon, false, 10, 10, 10, 10, 0, 0, 0, -1, -1},
        {"Beijing cage", 'j', 0, 0.01, '2', noon, false, 0, 0, 0, 10, 0, 0, 4, 9.50, 10.50},
    };
    for (const Case &c : cases) {
        // The time is captured by value, because the clock keeps the function after this round's
        // case has gone out of scope. It is set before the store is built, so the store sees the
        // case's time from its start.
        LanClock::setNowFunction([t = c.now] { return lantest::shanghaiTime(QDate(2026, 4, 13), t); });
        stocktest::StoreProbe s;
        s.addSecurity("600000", '1', c.tick);
        // A reference into the store's own map, so the product and limit type set here are what
        // the calculation reads.
        CMIRUMkplSecurityField &sec = s.securities()[QStringLiteral("600000_1")];
        sec.ProductID = c.product;
        sec.PriceLimitType = c.limited;
        auto *md = new MIRULEV1API::CMIRUMkplMarketDataField{};
        md->TradingPhase = c.phase;
        md->PreClosePrice = c.preClose;
        md->LastPrice = c.last;
        md->BidPrice1 = c.bid;
        md->AskPrice1 = c.ask;
        md->UpperLimitPrice = c.upperLimit;
        md->LowerLimitPrice = c.lowerLimit;
        // Filed directly in the map, past the quote slot, so the prices reach the calculation
        // exactly as the table gives them.
        s.vGetLev1MarketDataMap().insert(QStringLiteral("600000_1"), md);
        double lower = -1, upper = -1;
        EXPECT_EQ(s.vCalcValidPriceRange(QStringLiteral("600000_1"), lower, upper, c.continuous), c.code) << c.what;
        // The bounds are computed in floating point, so they are compared with a tolerance far
        // smaller than any tick in the table.
        EXPECT_NEAR(lower, c.lower, 1e-9) << c.what;
        EXPECT_NEAR(upper, c.upper, 1e-9) << c.what;
    }
    double lower = -1, upper = -1;
    EXPECT_EQ(store->vCalcValidPriceRange(QStringLiteral("600000_1"), lower, upper, false), 0);   // unknown security
}

// ---------------------------------------------------------------- search lists

TEST_F(StockDataTest, SearchListsSortSecuritiesIntoTheirSetsAndFeedTheCompleter)
{
    // Selects which connect listings are offered: with 1 those of market '9', with 2, set at the
    // end, those of market '8'.
    env.wm->HKtype = 1;
    store->addSecurity("600000", '1', 0.01, 'a', '1', "浦发银行");
    store->addSecurity("000001", '2', 0.01, 'a', '2', "平安银行");
    store->addSecurity("519001", '1', 0.001, 'r', '1', "华夏成长");   // an open-end fund type
    store->addSecurity("204001", '1', 0.005, 'p', '1', "GC001");
    // It is this product that makes the security a repo; it then appears in the repo set and not
    // among the Shanghai and Shenzhen securities.
    store->securities()[QStringLiteral("204001_1")].ProductID = '6';
    store->addSecurity("00700", '1', 0.01, '&', '9', "腾讯控股");
    store->addSecurity("00700", '2', 0.01, 'y', '8', "腾讯控股");   // Shenzhen connect: not wanted by HKtype 1
    store->addSecurity("00999", '1', 0.01, '&', '9', "港股回购");
    store->securities()[QStringLiteral("00999_1")].ProductID = 'c';  // repo-like connect security: the connect set
    store->addSecurity("99999", '2', 0.01, 'a', '8', "孤儿");
    store->securities()[QStringLiteral("99999_2")].SecurityStatus = 1;  // market 8, not connect, not repo: no set
    store->addSecurity("600001", '1', 0.01, 'a', '1', "中天科技");
    put(store->securities()[QStringLiteral("600001_1")].ShortSecurityName, "  ");   // blank short name
    put(store->securities()[QStringLiteral("000001_2")].ShortSecurityName,
        Util::QStr2str(QStringLiteral("平安")).c_str());   // two characters are used here

    // Guards the test's own premise: if type 'r' were no open-end fund type, the fund set expected
    // below would be wrong for a reason outside the lists.
    ASSERT_TRUE(Util::JudgeSecTypeOeFund('r'));
    store->vUpdateCompleterModels();
    // Without clearing first, the second run would list each key twice and the comparisons below
    // would fail.
    store->vUpdateCompleterModels();   // every run starts afresh
    const auto keys = [](const MyCompleterSecurityInfoField &f) { return f.securityKeys.join(QLatin1Char(',')); };
    EXPECT_EQ(keys(store->getCompleterModelSHSZ()), QStringLiteral("000001_2,519001_1,600000_1,600001_1"));
    // The fund is in two sets: here and in the Shanghai and Shenzhen list above.
    EXPECT_EQ(keys(store->getCompleterModelOeFund()), QStringLiteral("519001_1"));
    EXPECT_EQ(keys(store->getCompleterModelRepo()), QStringLiteral("204001_1"));
    EXPECT_EQ(keys(store->getCompleterModelHK()), QStringLiteral("00700_1,00999_1"));
    // The three sets joined in a fixed order, each sorted by key within itself. The fund set is
    // not added, as its entry is already in the first one, and 99999_2 is nowhere.
    EXPECT_EQ(keys(store->getCompleterModelAll()),
              QStringLiteral("000001_2,519001_1,600000_1,600001_1,204001_1,00700_1,00999_1"));
    const MyCompleterSecurityInfoField &shsz = store->getCompleterModelSHSZ();
    // The short name replaces the full one in the displayed text when there is one.
    EXPECT_EQ(shsz.displayTexts[0], QStringLiteral("000001 平安 ") + Util::ParseExchangeName(ApiType_Stock, '2'));
    // Every reading of a name's initials is searchable (行: X or H).
    EXPECT_TRUE(shsz.searchTexts[2].startsWith(QStringLiteral("600000|浦发银行|"))) << shsz.searchTexts[2].toStdString();
    EXPECT_TRUE(shsz.searchTexts[2].contains(QStringLiteral("PFYH")));
    // Index 3 is the security with a blank short name: the blanks do not count and the full name
    // is used. It has a single reading, so only one set of initials follows.
    EXPECT_EQ(shsz.searchTexts[3], QStringLiteral("600001|中天科技|ZTKJ"));
    EXPECT_EQ(store->getCompleterModelHK().displayTexts[0], QStringLiteral("00700 腾讯控股 沪港通"));
    // The joined set takes the largest width of its parts, so its list is wide enough for each of
    // their entries.
    EXPECT_EQ(store->getCompleterModelAll().widestLength,
              std::max({store->getCompleterModelSHSZ().widestLength, store->getCompleterModelRepo().widestLength,
                        store->getCompleterModelHK().widestLength}));

    env.wm->HKtype = 2;
    store->vUpdateCompleterModels();
    // Both market '9' entries, 00999_1 included, are gone after the switch, and the Shenzhen
    // listing takes their place.
    EXPECT_EQ(keys(store->getCompleterModelHK()), QStringLiteral("00700_2"));
    EXPECT_EQ(store->getCompleterModelHK().displayTexts[0], QStringLiteral("00700 腾讯控股 深港通"));

    // A panel's edit takes the store's set and finds a security by its initials.
    MyCompleterEdit edit;
    edit.updateModel(store->getCompleterModelAll());
    QSignalSpy chosen(&edit, &MyCompleterEdit::signalTextComplete);
    // Shown and focused before typing, since the key events and the completion list belong to a
    // visible edit with the focus.
    edit.show();
    edit.setFocus();
    // Typed in lower case while the list holds PFYH, so the search must ignore case. Return then
    // takes the match, and the signal carries its key, not the displayed text.
    QTest::keyClicks(&edit, QStringLiteral("pfyh"));
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("600000_1"));
}
