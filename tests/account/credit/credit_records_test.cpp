// The credit store's records: funds and positions with their pushes, the
// margin records, reference data and estimates, the security lists with
// their cache files, and the password change answer.

#include "credit_test_support.h"

#include "common/TableHeaderIds.h"
#include "table/myTableModelInstances.h"

#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTimer>

using namespace credittest;
using namespace LOZ_SC_Space;
using namespace LZVALUEADDPROAPI;

namespace {

// The store with the counters and members these tests look at.
class RecordsStore : public TestCreditStore
{
public:
    using KplCreditUserData::erasePosition;
    using KplCreditUserData::secInfoQryPass;
    using KplCreditUserData::secInfoSnapshot;
    using KplCreditUserData::writeSecInfoFiles;
    // The counters come back as references so a test can set one to 0 before a step and then read
    // exactly what that step added. The position test does this before its all-zero answer and
    // expects 1 afterwards.
    int &positionChanges() { return positionChangeCount; }
    int &accountChanges() { return tradingAccountChangeCount; }
    int &rtPushes() { return rtCreditInfoPushCount; }
    int &pendingPositions() { return nQryPositionInFlight; }
    int needDebt() const { return nNeedQryCreditDebt; }
    // The cache stamps are writable here because the acceptance test plants date, time and group
    // directly instead of writing a file for every combination. The file tests read the same
    // members to see what a load or a full query left behind.
    QString &cacheDate() { return strSecCacheDate; }
    QString &cacheTime() { return strSecCacheTime; }
    QString &cacheGroup() { return strSecCacheGroupFlag; }
    QString &brokerDate() { return brokerSecCacheDate; }
    QString &brokerGroup() { return brokerSecCacheGroup; }
    CreditSecurityMap &active() { return mpCreditSecurity; }
    CreditSecurityMap &querying() { return mpCreditSecurityQrying; }
    QTimer *allSecTimer() { return timerReqQryAllSec; }
    void setNeedInitTD(bool v) { bIsNeedInitTD = v; }
    // Tests that expect a list request to be sent call this first, then logIn, then
    // setNeedInitTD(false). The cache round trip also calls it on its second store before reading
    // the files back.
    void simulatedNode()
    {
        nodeTD.Address = QStringLiteral("tcp://127.0.0.1:1");
        nodeTD.AddressAccount = 2;
    }
    // Registers one shareholder account under the investor 200001, which is also the investor the
    // pushes in these tests name. A second call for the same exchange would lengthen the list but
    // move the default to the later id, since insert replaces the value of a key.
    void addShareholder(char exchange, const char *id)
    {
        setDefaultInvestor(QStringLiteral("200001"));
        StoreWriteLock lock(this, StoreLock::Account);
        mpShareholderAll[QStringLiteral("200001")][exchange].listShareholderID.append(QString::fromLatin1(id));
        mpDefaultShareholder.insert(exchange, QString::fromLatin1(id));
    }
};

// Records carry GBK text.
template <size_t N>
void putText(char (&dst)[N], const char *utf8)
{
    // Converting before the copy matters for length as well as content: a name of four Chinese
    // characters takes 8 bytes in GBK but 12 in UTF-8, and the destination arrays are measured in
    // bytes.
    const std::string gbk = Util::QStr2str(QString::fromUtf8(utf8));
    put(dst, gbk.c_str());
}

// Builds the status that goes with an answer. ErrorID 0 stands for a success, as in status(0); any
// other value used here is a refusal or a lost login. The record is allocated with new and not
// deleted by the tests, because the slot it is handed to takes it over.
CMIRUMkplRspInfoField *status(int error, const char *msg = "")
{
    auto *r = new CMIRUMkplRspInfoField{};
    r->ErrorID = error;
    put(r->ErrorMsg, msg);
    return r;
}

// The open cost is deliberately half of the total cost, so a result shows which of the two was
// used: with the default of 1000 a valuation at cost gives either 1000 or 500. Exchange and
// shareholder are fixed, which makes the map key "<security>_1_A002000012".
CMIRUMkplPositionField *position(const char *security, int current, double cost = 1000)
{
    auto *p = new CMIRUMkplPositionField{};
    p->ExchangeID = '1';
    put(p->SecurityID, security);
    put(p->ShareholderID, "A002000012");
    p->CurrentPosition = current;
    p->AvailablePosition = current;
    p->TotalPosCost = cost;
    p->OpenPosCost = cost / 2;
    return p;
}

// PrePos is 300 whatever quantity is asked for, so a push built with current 0 is still not all
// zero. A test that wants an all-zero push has to clear PrePos itself.
CLZVDCreditPositionField *positionPush(const char *investor, const char *security, long long current)
{
    auto *p = new CLZVDCreditPositionField{};
    put(p->InvID, investor);
    put(p->ShdrID, "A002000012");
    put(p->Sec, security);
    putText(p->SecName, "浦发银行");
    p->ExID = '1';
    p->CurPos = p->Avl = current;
    p->PrePos = 300;
    return p;
}

// Gives each test a fresh store with one shareholder account on exchange 1 and one on exchange 2.
// Tests that need a second login or an untouched store build another RecordsStore themselves.
class CreditRecords : public CreditEnv
{
protected:
    std::unique_ptr<RecordsStore> store;

    void SetUp() override
    {
        // The environment has to stand before the store is built, and in TearDown the order is
        // reversed.
        CreditEnv::SetUp();
        store = std::make_unique<RecordsStore>();
        store->addShareholder('1', "A002000012");
        store->addShareholder('2', "0200000012");
    }
    void TearDown() override
    {
        // Destroying the store waits for its file writers, so nothing is still writing when the
        // environment below it is taken down. Resetting is also harmless for a test that has
        // already reset the store.
        store.reset();
        CreditEnv::TearDown();
    }
    // Freezes the clock at the given time on 1 March 2027, the same day the tests log in with as
    // "20270301". The time zone is named so that the result does not depend on the machine's own
    // zone.
    void setTime(const QTime &t)
    {
        const QDateTime at(QDate(2027, 3, 1), t, QTimeZone("Asia/Shanghai"));
        // The moment is captured by value because the function is called long after this method
        // has returned; a reference would dangle.
        LanClock::setNowFunction([at] { return at; });
    }
    // Position keys are built from security, exchange and shareholder, so the same security under
    // two shareholder accounts makes two rows.
    const QString key = QStringLiteral("600000_1_A002000012");
};

// ---------------------------------------------------------------- positions

TEST_F(CreditRecords, PositionAnswersFileRowsAndAnEmptyOneLeavesTheModelFirst)
{
    myPositionModel<CreditPositionField *> model(TableHeaderId_CreditPosition, store->getUserDataID(), nullptr);
    // The store must know the model, because it has to take the row out itself when a position
    // disappears.
    store->attachPositionModel(&model);
    QSignalSpy finished(store.get(), &UserData::signal_RspQryPositionFinished);
    QSignalSpy updated(store.get(), &UserData::signal_updatePosition);

    store->slot_RspQryPosition(position("600000", 500), nullptr, 4, true);
    ASSERT_TRUE(store->positions().contains(key));
    // The raw address is kept to prove that later answers write into the same record instead of
    // replacing it. It is valid until the all-zero answer below removes the position.
    CMIRUMkplPositionField *held = store->positions()[key].positionRecord.get();
    // The model's rows are pointers to the values inside the store's map. Erasing the map entry
    // while the row still exists would leave the model with a dangling pointer.
    QVector<CreditPositionField *> rows{&store->positions()[key]};
    model.resetTableModel(rows);
    EXPECT_EQ(1, model.rowCount());

    // A second answer for the key keeps the record's address.
    store->slot_RspQryPosition(position("600000", 800), nullptr, 5, false);
    EXPECT_EQ(held, store->positions()[key].positionRecord.get());
    EXPECT_EQ(800, held->CurrentPosition);

    // All zero: the row leaves the model, then the map, and the last answer
    // still finishes the query; the pending count stays at 0.
    store->positionChanges() = 0;
    // Both the quantity and the cost are 0 here, so the record has nothing left in it and counts
    // as closed rather than as a change.
    store->slot_RspQryPosition(position("600000", 0, 0), nullptr, 6, true);
    EXPECT_FALSE(store->positions().contains(key));
    EXPECT_EQ(0, model.rowCount());
    for (int c = 0; c < model.columnCount(); ++c)
        model.data(model.index(0, c));   // no row, no stale pointer
    EXPECT_EQ(1, store->positionChanges());
    EXPECT_EQ(0, store->pendingPositions());
    // Of the three answers the first and the third were flagged as last, so each signal came
    // twice; the middle one, with false, raised neither.
    EXPECT_EQ(2, finished.size());
    EXPECT_EQ(2, updated.size());
    // The model is local and dies at the end of this body, while the store lives until TearDown,
    // so the store has to let go of it first.
    store->detachPositionModel(&model);
}

// Checks the filter and the merge rules of position pushes. Investor and shareholder must both
// match; a first push creates the row with its identity, and later ones change it in place.
TEST_F(CreditRecords, PositionPushesAreFiledOnlyForTheAccountsOwnInvestorAndShareholder)
{
    store->slot_LZVA_RtnCreditPosition(positionPush("999999", "600000", 100));
    auto *foreignShareholder = positionPush("200001", "600000", 100);
    // The investor is right here and the shareholder alone is foreign, so the two conditions are
    // tested separately.
    put(foreignShareholder->ShdrID, "B000000001");
    store->slot_LZVA_RtnCreditPosition(foreignShareholder);
    EXPECT_TRUE(store->positions().isEmpty());

    // A new row: zeroed record, the push's identity, one subscription.
    store->slot_LZVA_RtnCreditPosition(positionPush("200001", "600000", 100));
    ASSERT_TRUE(store->positions().contains(key));
    // This reference is bound once and read again after the later push. That works because the
    // push writes into the existing record; a replaced record would leave it dangling.
    const CMIRUMkplPositionField &r = *store->positions()[key].positionRecord;
    EXPECT_EQ(100, r.CurrentPosition);
    EXPECT_EQ(300, r.PrePosition);
    EXPECT_EQ(QStringLiteral("浦发银行"), Util::char2QStr(r.SecurityName));
    // The subscription key holds security and exchange without the shareholder, unlike the
    // position key, because a quote belongs to the security.
    EXPECT_TRUE(store->positionKeys().contains(QStringLiteral("600000_1")));

    // A later push changes the quantities, not the identity.
    auto *later = positionPush("200001", "600000", 200);
    putText(later->SecName, "另一个名字");
    // A value other than 300 shows whether the previous-day quantity is overwritten. It has to
    // stay at 300 although the current quantity moves from 100 to 200.
    later->PrePos = 999;
    store->slot_LZVA_RtnCreditPosition(later);
    EXPECT_EQ(200, r.CurrentPosition);
    EXPECT_EQ(300, r.PrePosition);
    EXPECT_EQ(QStringLiteral("浦发银行"), Util::char2QStr(r.SecurityName));

    // All zero for an unknown key: nothing changes.
    store->positionChanges() = 0;
    auto *zero = positionPush("200001", "600001", 0);
    // The helper puts 300 here; left in place, the push would open a new row for 600001 instead of
    // being ignored.
    zero->PrePos = 0;
    store->slot_LZVA_RtnCreditPosition(zero);
    EXPECT_EQ(0, store->positionChanges());
    EXPECT_EQ(1, store->positions().size());
}

// Covers which account a money push may change, and that an answer saying "not logged in" leaves
// both the record and the pending query as they were.
TEST_F(CreditRecords, TradingAccountPushesAndTheNotLoggedInAnswer)
{
    // The held account number decides which pushes count, so it is planted before the first one
    // arrives.
    put(store->tradingAccount().AccountID, "8200001");
    auto *push = new CLZVDCreditTradingAccountField{};
    put(push->ActID, "8200002");
    push->Useful = 5;
    store->slot_LZVA_RtnCreditTradingAccount(push);
    // A push for another account leaves the money alone, yet the change counter still goes up. The
    // counter therefore counts pushes received, not changes made, and stands at 2 after the
    // matching one.
    EXPECT_EQ(0, store->tradingAccount().UsefulMoney);
    EXPECT_EQ(1, store->accountChanges());
    push = new CLZVDCreditTradingAccountField{};
    put(push->ActID, "8200001");
    push->Useful = 5;
    push->UnDlvMny = 7;
    store->slot_LZVA_RtnCreditTradingAccount(push);
    EXPECT_EQ(5, store->tradingAccount().UsefulMoney);
    EXPECT_EQ(7, store->tradingAccount().UnDeliveredMoney);
    EXPECT_EQ(2, store->accountChanges());

    QSignalSpy finished(store.get(), &UserData::signal_RspQryTradingAccountFinished);
    // One query is marked as pending so the test can see that the refused answer does not use it
    // up. Even with the last flag set, the count stays 1, no finish is signalled, and the zeroed
    // record does not overwrite the 5 held.
    store->pendingTradingAccountQueries() = 1;
    store->slot_RspQryTradingAccount(new CMIRUMkplTradingAccountField{}, status(MIRUKPL::kErrNotLoggedIn), 3, true);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(1, store->pendingTradingAccountQueries());
    EXPECT_EQ(5, store->tradingAccount().UsefulMoney);
}

TEST_F(CreditRecords, PremiumsAndShortSaleMoneyReachTheRecordAndItsLogLine)
{
    // The account line is written to the log in debug mode, so the switch must be on before the
    // answer arrives.
    wm->isLogDebugON = true;
    auto *answer = new CMIRUMkplTradingAccountField{};
    put(answer->AccountID, "8200001");
    answer->CurrencyID = '1';
    // The fields left out here stay 0 from the braces and appear as 0.00 in the expected line. The
    // ones that are set all differ, so two swapped fields would show up.
    answer->UsefulMoney = 1000;
    answer->RoyaltyIn = 1.25;
    answer->RoyaltyOut = 2.5;
    answer->CreditSellAmount = 9990;
    answer->CreditSellUseAmount = 100;
    answer->CreditSellFrozenAmount = 20;
    store->slot_RspQryTradingAccount(answer, nullptr, 4, true);
    EXPECT_TRUE(logHas(QStringLiteral("资金账户:8200001, 币种:1, 可用:1000.00, 可取:0.00, 入金:0.00, 出金:0.00, "
                                      "手续费:0.00, 冻结资金:0.00, 冻结手续费:0.00, 权利金收入:1.25, 权利金支出:2.50, "
                                      "融卖金额:9990.00, 融卖使用金额:100.00, 融卖冻结金额:20.00")))
        << logLines().join('\n').toStdString();

    // The push carries them too; the value-added answer leaves them alone.
    auto *push = new CLZVDCreditTradingAccountField{};
    put(push->ActID, "8200001");
    push->RytIn = 3;
    push->RytOut = 4;
    push->CSAmt = 5000;
    push->CSUseAmt = 50;
    push->CSFrzAmt = 5;
    push->CSOcpAmt = 4945;
    push->CSTdyOcpAmt = 1000;
    push->CSTdyRlsAmt = 10;
    store->slot_LZVA_RtnCreditTradingAccount(push);
    // A reference to the store's own record, so the check after the value-added answer below sees
    // any change that answer makes.
    const CMIRUMkplTradingAccountField &a = store->tradingAccount();
    EXPECT_EQ(3, a.RoyaltyIn);
    EXPECT_EQ(4, a.RoyaltyOut);
    EXPECT_EQ(5000, a.CreditSellAmount);
    EXPECT_EQ(50, a.CreditSellUseAmount);
    EXPECT_EQ(5, a.CreditSellFrozenAmount);
    EXPECT_EQ(4945, a.CreditSellOccupyAmount);
    EXPECT_EQ(1000, a.CreditSellTodayOccupyAmount);
    EXPECT_EQ(10, a.CreditSellTodayReleaseAmount);
    auto *queried = new CLZVDCreditTradingAccountField{};
    put(queried->ActID, "8200001");
    // The value 1 would replace the 5000 from the push if this answer were copied like a push. It
    // must not, so 5000 is expected again.
    queried->CSAmt = 1;
    store->slot_LZVA_RspCreditQryVATradingAccount(queried, nullptr, 5, true);
    EXPECT_EQ(5000, a.CreditSellAmount);
}

// Covers three things: a fund transfer reported twice under one serial, an empty answer to a
// transfer, and a fee rate that arrives twice for the same key.
TEST_F(CreditRecords, FundTransfersAndFees)
{
    QSignalSpy rtn(store.get(), &UserData::signal_RtnTransferFund);
    auto *t = new CMIRUMkplTransferFundField{};
    t->FundSerial = 42;
    t->TransferDirection = 'f';
    t->TransferStatus = '1';
    t->Amount = 100;
    // The copy has to be made before the first call, since the record may no longer exist once the
    // slot has it.
    auto *again = new CMIRUMkplTransferFundField{*t}; // the slot takes the first
    again->Amount = 200;
    store->slot_RtnTransferFund(t);
    // Fetched by its serial after the first report. Reading 200 through this pointer later proves
    // that the second report updated the record in place.
    CMIRUMkplFundTransferDetailField *held =
        static_cast<CreditFundTransferDetailMap *>(store->vGetFundTransferDetailMap())->value(42);
    store->slot_RtnTransferFund(again);
    ASSERT_EQ(2, rtn.size());
    // The two arguments tell a new transfer from a changed one: the first report carries the
    // serial as {42, 0}, the second as {0, 42}.
    EXPECT_EQ((QList<QVariant>{42, 0}), rtn[0]);
    EXPECT_EQ((QList<QVariant>{0, 42}), rtn[1]);
    EXPECT_EQ(200, held->Amount);
    EXPECT_TRUE(store->getIsNeedQryCreditDebt());

    QSignalSpy answer(store.get(), &UserData::signal_RspTransferFund);
    // With neither a record nor a status the slot must still answer, otherwise whoever waits for
    // the signal would hang. The direction and the amount are then zero.
    store->slot_RspTransferFund(nullptr, nullptr, 9);
    ASSERT_EQ(1, answer.size());
    EXPECT_EQ(0, answer[0][0].value<char>());
    EXPECT_EQ(0.0, answer[0][1].toDouble());

    // All parts of the fee but the ratio are the same in both calls, so the second fee has to land
    // on the first one's entry: one entry, the same address, the ratio going from 0.1 to 0.2.
    auto fee = [](double ratio) {
        auto *f = new CMIRUMkplInvestorTradingFeeField{};
        put(f->SecurityID, "00000000");
        f->ExchangeID = '1';
        f->SecurityType = '0';
        f->Direction = '0';
        f->RatioByAmt = ratio;
        return f;
    };
    store->slot_RspQryInvestorTradingFee(fee(0.1), nullptr, 1, false);
    CMIRUMkplInvestorTradingFeeField *stored = store->commissions().first();
    store->slot_RspQryInvestorTradingFee(fee(0.2), nullptr, 1, true);
    EXPECT_EQ(1, store->commissions().size());
    EXPECT_EQ(stored, store->commissions().first());
    EXPECT_DOUBLE_EQ(0.2, stored->RatioByAmt);
}

// ---------------------------------------------------------------- margin records

TEST_F(CreditRecords, MarginRecordsKeepTheirAddresses)
{
    // The interest rate is a single record for the account, so a new answer overwrites the values
    // behind the same pointer: 0.06 becomes 0.08.
    auto rate = [](double r) {
        auto *p = new CMIRUMkplInvestorCreditInterestRateField{};
        p->CashInterestRate = r;
        return p;
    };
    store->slot_RspQryInvestorCreditInterestRate(rate(0.06), nullptr, 1, true);
    auto *first = store->getCreditInterestRate();
    store->slot_RspQryInvestorCreditInterestRate(rate(0.08), nullptr, 2, true);
    EXPECT_EQ(first, store->getCreditInterestRate());
    EXPECT_DOUBLE_EQ(0.08, first->CashInterestRate);

    // Debts are keyed by their number. D1 arrives twice and D2 once, which must give two entries,
    // with D1 still at its first address and its amount raised from 10 to 20.
    auto debt = [](const char *no, double amount) {
        auto *d = new CMIRUMkplCreditDebtField{};
        put(d->DebtNo, no);
        d->DebtAmount = amount;
        return d;
    };
    store->slot_RspQryCreditDebt(debt("D1", 10), nullptr, 3, false);
    auto *d1 = store->debts().value(QStringLiteral("D1"));
    store->slot_RspQryCreditDebt(debt("D1", 20), nullptr, 3, false);
    store->slot_RspQryCreditDebt(debt("D2", 30), nullptr, 3, true);
    EXPECT_EQ(2, store->debts().size());
    EXPECT_EQ(d1, store->debts().value(QStringLiteral("D1")));
    EXPECT_DOUBLE_EQ(20, d1->DebtAmount);

    // Quotas are grouped by position id first. Both records name P1 and differ in the security, so
    // they must lie side by side in one group and not replace each other.
    auto quota = [](const char *security) {
        auto *q = new CMIRUMkplCreditPositionQuotaField{};
        put(q->PositionID, "P1");
        put(q->SecurityID, security);
        q->ExchangeID = '1';
        return q;
    };
    store->slot_RspQryCreditPositionQuota(quota("600000"), nullptr, 4, false);
    store->slot_RspQryCreditPositionQuota(quota("600036"), nullptr, 4, true);
    EXPECT_EQ(2, store->getCreditPositionQuota().value(QStringLiteral("P1")).size());
}

// The same record has different effects depending on the way it arrives. Query answers rebuild
// history and stay silent, while a live return asks for a debt query and raises an order event and
// an update.
TEST_F(CreditRecords, CreditTransfersLiveAndReplayed)
{
    QSignalSpy live(store.get(), &UserData::signal_updateCreditTransfer);
    QSignalSpy finished(store.get(), &UserData::signal_RspQryCreditTransferFinished);
    auto transfer = [](const char *sysID) {
        auto *t = new CMIRUMkplCreditTransferField{};
        put(t->OrderSysID, sysID);
        t->TransferDirection = 'm';
        t->TransferStatus = '3';
        return t;
    };
    // Replayed: no debt query, no order event, no update signal.
    store->orderEvents() = 0;
    store->slot_RspQryCreditTransfer(transfer("T1"), nullptr, 5, false);
    // These checks come before the live return because that return sets the flag, and a later
    // check could not tell which of the two had done it.
    EXPECT_FALSE(store->getIsNeedQryCreditDebt());
    EXPECT_EQ(0, store->orderEvents());
    EXPECT_TRUE(live.isEmpty());
    // A replay of a held record is dropped; the last answer still finishes.
    store->slot_RspQryCreditTransfer(transfer("T1"), nullptr, 5, true);
    // Two answers came, but the first was not the last one of its query, so a single finish is
    // right.
    EXPECT_EQ(1, finished.size());
    EXPECT_EQ(1, store->creditTransfers().size());
    // Live: the exchange accepted a security repayment.
    store->slot_RtnCreditTransfer(transfer("T2"), false);
    EXPECT_TRUE(store->getIsNeedQryCreditDebt());
    EXPECT_EQ(1, store->orderEvents());
    EXPECT_EQ(1, live.size());
}

// The answer to a transfer request does not contain the counter's number; the return does. The
// store matches them by OrderRef and holds the answer back until the number is known, the request
// is refused or the wait runs out.
TEST_F(CreditRecords, ATransfersAnswerNamesTheCountersNumberFromItsReturn)
{
    QSignalSpy answers(store.get(), &UserData::signal_RspCreditTransfer);
    // OrderRef is what ties the request to its return. OrderRefText is filled with a debt number
    // in some cases to show that the store does not mistake it for the counter's number.
    auto request = [](int ref, const char *text) {
        auto *in = new CMIRUMkplInputCreditTransferField{};
        put(in->SecurityID, "600001");
        in->ExchangeID = '1';
        in->TransferDirection = 'm';
        in->OrderRef = ref;
        put(in->OrderRefText, text);   // the caller's own: a designated debt
        return in;
    };
    // Front -1 with session -1 is what the tests use for the store's own session. Passing another
    // front makes the same OrderRef belong to somebody else, because references are unique within
    // one session at most.
    auto transfer = [](const char *sysID, int ref, int front = -1) {
        auto *t = new CMIRUMkplCreditTransferField{};
        put(t->OrderSysID, sysID);
        put(t->SecurityID, "600001");
        t->ExchangeID = '1';
        t->OrderRef = ref;
        t->FrontID = front;
        t->SessionID = -1;
        t->TransferStatus = '3';
        return t;
    };
    // Puts error, counter's number and request id into one string for comparison. With no number
    // two blanks remain side by side, as in "12005  #13".
    auto said = [&](int i) {
        const QList<QVariant> a = answers.at(i);
        return QStringLiteral("%1 %2 #%3").arg(a.at(1).toInt()).arg(a.at(3).toString()).arg(a.at(4).toInt());
    };
    // The answer waits for the return that carries the number.
    store->slot_RspCreditTransfer(request(7, "D0001"), status(0), 11);
    // The request succeeded, yet nothing is signalled so far because T10 has not come in.
    EXPECT_TRUE(answers.isEmpty());
    store->slot_RtnCreditTransfer(transfer("T9", 7, 5), false);   // another session's transfer
    EXPECT_TRUE(answers.isEmpty());
    store->slot_RtnCreditTransfer(transfer("T10", 7), false);
    ASSERT_EQ(answers.size(), 1);
    // The error comes from the answer, T10 from the return and 11 from the request, so this one
    // line checks that all three were kept together.
    EXPECT_EQ(said(0), QStringLiteral("0 T10 #11"));
    store->slot_RtnCreditTransfer(transfer("T10", 7), false);   // a later status of it: nothing more
    EXPECT_EQ(answers.size(), 1);
    // A return in before its answer: the answer names it at once.
    store->slot_RtnCreditTransfer(transfer("T11", 8), false);
    // T11 was filed under reference 8 before this call, so there is nothing to wait for and the
    // signal is out when the slot returns.
    store->slot_RspCreditTransfer(request(8, ""), status(0), 12);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(said(1), QStringLiteral("0 T11 #12"));
    // A refusal goes at once, without a number.
    store->slot_RspCreditTransfer(request(9, "D0001"), status(12005, "x"), 13);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(said(2), QStringLiteral("12005  #13"));
    // Without a return in time the answer goes without one.
    const int wait = KplCreditUserData::transferNumberWaitMs;
    // The wait is a static shared by all stores, so it is shortened for a single call and put back
    // straight after it. Restoring it before the assertions keeps a failing one from leaving 1 ms
    // to the tests that follow.
    KplCreditUserData::transferNumberWaitMs = 1;
    store->slot_RspCreditTransfer(request(10, "D0001"), status(0), 14);
    KplCreditUserData::transferNumberWaitMs = wait;
    // The timeout needs a running event loop, which wait() provides. The 5000 ms are an upper
    // limit; it returns as soon as the signal comes.
    ASSERT_TRUE(answers.wait(5000));
    ASSERT_EQ(answers.size(), 4);
    // Error 0 is kept: running out of time costs the number, not the success of the transfer.
    EXPECT_EQ(said(3), QStringLiteral("0  #14"));
}

// An inquiry's answer lists what is held, so a security within its scope that is not listed is
// held no more. The test checks that the scope is respected: one security, a whole exchange, and
// nothing at all when the inquiry was refused.
TEST_F(CreditRecords, AnOrdinaryHoldingTheInquiryLeavesOutIsHeldNoMore)
{
    auto holding = [](const char *id, char exchange, int volume) {
        auto *p = new CMIRUMkplRspInquiryStockPositionField{};
        put(p->SecurityID, id);
        p->ExchangeID = exchange;
        p->HistoryPos = p->AvailablePosition = p->CurrentPosition = volume;
        p->PositionCost = volume * 10.0;
        return p;
    };
    // Returns -1 for a key without a record, which keeps "no record" apart from "a record with 0
    // available". The expectations of 0 below therefore also say that the record itself stays.
    auto held = [&](const char *key) {
        const auto *p = store->getCreditStockPosition().value(QString::fromLatin1(key), nullptr);
        return p ? p->AvailablePosition : -1;
    };
    store->slot_RspInquiryStockPosition(holding("600001", '1', 1500), nullptr, 1, false);
    store->slot_RspInquiryStockPosition(holding("600036", '1', 3000), nullptr, 1, false);
    store->slot_RspInquiryStockPosition(holding("000001", '2', 800), nullptr, 1, true);

    // One security asked for, none held: it has nothing to move any more.
    int id = -1;
    // The request writes its number into id, and the answer must carry the same number, since that
    // is how the store finds out what was asked.
    ASSERT_EQ(store->reqInquiryStockPosition(QStringLiteral("600001"), '1', '1', id), 0);
    // A null record with the last flag is an empty answer, here meaning that 600001 is not held.
    store->slot_RspInquiryStockPosition(nullptr, nullptr, id, true);
    EXPECT_EQ(held("600001_1"), 0);
    EXPECT_EQ(held("600036_1"), 3000) << "outside the inquiry";
    // A refused inquiry tells nothing of the holdings.
    ASSERT_EQ(store->reqInquiryStockPosition(QString(), '1', '1', id), 0);
    // This looks like the empty answer above except for the error status, and that status must
    // keep the store from clearing anything on exchange 1.
    store->slot_RspInquiryStockPosition(nullptr, status(1, "x"), id, true);
    EXPECT_EQ(held("600036_1"), 3000);
    // A whole exchange: what its answer leaves out of it goes, the other exchange stays.
    store->slot_RspInquiryStockPosition(holding("600001", '1', 1500), nullptr, 1, true);
    // An empty security id asks for the whole exchange 1. The answer names 600036 alone, so
    // 600001, refilled to 1500 just before, drops to 0, while 000001 on exchange 2 keeps its 800.
    ASSERT_EQ(store->reqInquiryStockPosition(QString(), '1', '1', id), 0);
    store->slot_RspInquiryStockPosition(holding("600036", '1', 2000), nullptr, id, true);
    EXPECT_EQ(held("600036_1"), 2000);
    EXPECT_EQ(held("600001_1"), 0);
    EXPECT_EQ(held("000001_2"), 800);
}

// Follows the live margin figures from the first answer through the pushes to the periodic signal.
// A push updates the record that the answer created and is counted; the tick later reports all
// counted pushes at once.
TEST_F(CreditRecords, RealTimeCreditLinesAndPushes)
{
    wm->isLogDebugON = true;
    auto *answer = new CMIRUMkplInvestorRealTimeCreditInfoField{};
    // The ratio is a plain factor: 1.5 is logged as 150.00% in the answer's line and as 150.0% in
    // the push's line, which has one decimal.
    answer->MaintenanceRatio = 1.5;
    QSignalSpy update(store.get(), &UserData::signal_updateInvestorRealTimeCreditInfo);
    store->slot_RspQryInvestorRealTimeCreditInfo(answer, nullptr, 1, true);
    EXPECT_EQ(1, update.size());
    auto *held = store->getCreditRealTimeInvestorCreditInfo();

    auto *push = new CLZVDCreditInvestorRealTimeCreditInfoField{};
    put(push->InvestorID, "200001");
    push->CltlRto = 1.5;
    push->TotlAst = 1234.5;
    put(push->UpdTime, "10:00:01");
    store->slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(push);
    auto *foreign = new CLZVDCreditInvestorRealTimeCreditInfoField{};
    // A push for another investor must neither overwrite the 1234.5 nor be counted, so the counter
    // stays at 1.
    put(foreign->InvestorID, "999999");
    foreign->TotlAst = 1;
    store->slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(foreign);
    EXPECT_EQ(held, store->getCreditRealTimeInvestorCreditInfo());
    EXPECT_DOUBLE_EQ(1234.5, held->TotalAsset);
    EXPECT_EQ(1, store->rtPushes());
    EXPECT_TRUE(logHas(QStringLiteral("维持担保比例:150.00%")));
    EXPECT_TRUE(logHas(QStringLiteral(", CltlRto:150.0%")));

    // Push mode: the live-data tick turns the pushes into one signal.
    store->setNeedInitTD(false);
    // Drops the signal raised by the query answer, so that the count below belongs to the tick
    // alone.
    update.clear();
    store->vslot_timeoutQryLiveData();
    // The tick takes a different path when the store has to query by itself. The checks apply to
    // push mode, where the one counted push gives one signal and the counter returns to 0.
    if (!store->CheckIsNeedAutoReqQry()) {
        EXPECT_EQ(1, update.size());
        EXPECT_EQ(0, store->rtPushes());
    }
}

// ---------------------------------------------------------------- reference data and estimates

TEST_F(CreditRecords, IPOQuotasCountOnlyForTheMainShareholder)
{
    // The store is shared by the three cases, so the expected quotas add up: the third row still
    // shows 5000 and 3000 from the second. The foreign shareholder must come first, while all
    // three quotas are still 0.
    struct Case
    {
        char exchange;
        const char *shareholder;
        int q1, q2, q3;
    } cases[] = {
        {'1', "B000000009", 0, 0, 0},       // another shareholder account
        {'1', "A002000012", 5000, 3000, 0}, // Shanghai: main board and STAR
        {'2', "0200000012", 5000, 3000, 7000},
    };
    for (const Case &c : cases) {
        auto *q = new CMIRUMkplIPOQuotaField{};
        q->ExchangeID = c.exchange;
        put(q->ShareholderID, c.shareholder);
        // The two exchanges get different volumes, so a quota filed under the wrong exchange would
        // be seen: 5000 belongs to index 1 and 7000 to index 3.
        q->MaxVolume = c.exchange == '1' ? 5000 : 7000;
        q->KCMaxVolume = 3000;
        store->slot_RspQryIPOQuota(q, nullptr, 1, true);
        EXPECT_EQ(c.q1, store->getIPOQuotaMaxVolume(1)) << c.shareholder;
        EXPECT_EQ(c.q2, store->getIPOQuotaMaxVolume(2)) << c.shareholder;
        EXPECT_EQ(c.q3, store->getIPOQuotaMaxVolume(3)) << c.shareholder;
    }
}

TEST_F(CreditRecords, IPOSearchListHoldsTheDaysSubscriptions)
{
    // The login sets the trading day that the issue dates are compared with.
    store->logIn("20270301");
    auto ipo = [](const char *code, const char *name, const char *date) {
        auto *p = new CMIRUMkplIPOInfoField{};
        p->ExchangeID = '1';
        put(p->SecurityID, code);
        putText(p->SecurityName, name);
        put(p->IssueDate, date);
        return p;
    };
    store->slot_RspQryIPOInfo(ipo("732001", "  新股一 ", "20270301"), nullptr, 1, false);
    store->slot_RspQryIPOInfo(ipo("732002", "新股二", "20270302"), nullptr, 1, true);
    const MyCompleterSecurityInfoField &list = store->getCompleterModelIPO();
    // 732002 is issued a day later, on 20270302, and must not be offered for search. The size is
    // asserted because the lines below index into the lists.
    ASSERT_EQ(1, list.displayTexts.size());
    // The name was sent with blanks around it. They have to be gone, both here and in the search
    // text, or typing the name would not match from its start.
    EXPECT_EQ(QStringLiteral("732001 新股一 ") + Util::ParseExchangeName(ApiType_Credit, '1'), list.displayTexts[0]);
    EXPECT_TRUE(list.searchTexts[0].startsWith(QStringLiteral("732001|新股一|")));
    EXPECT_EQ(QStringLiteral("732001_1"), list.securityKeys[0]);
}

// A price that is too small or too large is treated as no price. Here 0.000001 and 1000000 become
// 0, while 999999 is still accepted; other parts of the store, such as the estimates, rely on 0
// meaning "no price".
TEST_F(CreditRecords, QuotePricesOutsideTheRangeAreStoredAsZero)
{
    auto *q = new MIRULEV1API::CMIRUMkplSimplifyMarketDataField{};
    q->ExchangeID = '1';
    put(q->SecurityID, "600000");
    q->LastPrice = 1e-6;
    q->PreClosePrice = 999999;
    q->BidPrice1 = 1000000;
    store->slot_RtnSimplifyMarketData(q);
    const auto *held = store->vGetSimpMarketDataMap().value(QStringLiteral("600000_1"));
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(0, held->LastPrice);
    EXPECT_EQ(999999, held->PreClosePrice);
    EXPECT_EQ(0, held->BidPrice1);
}

// Values three positions, one with a price, one without and one that is not in the security list,
// first at total cost and then at open cost. It then checks that a new report revalues its row
// immediately.
TEST_F(CreditRecords, EstimatesValuePositionsAtTheNewestPriceOrAtCost)
{
    store->addSecurity("600000", '1', 'a');
    store->addSecurity("600036", '1', 'a');
    // Feeds a quote that carries nothing but a last price. With 0 the row has no price to be
    // valued at and falls back to its cost.
    auto simp = [&](const char *id, double last) {
        auto *q = new MIRULEV1API::CMIRUMkplSimplifyMarketDataField{};
        q->ExchangeID = '1';
        put(q->SecurityID, id);
        q->LastPrice = last;
        store->slot_RtnSimplifyMarketData(q);
    };
    simp("600000", 12.0);
    simp("600036", 0);   // no accepted price
    // The negative quantity checks that the value is taken from the size of the position: 100 at
    // 12.0 gives 1200, not -1200.
    store->slot_RspQryPosition(position("600000", -100, 1000), nullptr, 1, false);
    store->slot_RspQryPosition(position("600036", 100, 800), nullptr, 1, false);
    auto *free = position("600001", 100, 0);   // not a marketable security
    // This interest belongs to the row that is left out of the estimate. The total must be 3, from
    // 600000 alone, and would be 12 if this row were counted.
    free->CreditBuyInterestFee = 9;
    store->slot_RspQryPosition(free, nullptr, 1, true);
    store->positions()[QStringLiteral("600000_1_A002000012")].positionRecord->CreditBuyInterestFee = 3;

    struct Case
    {
        // At total cost, 600000 earns 1200 - 1000 = 200, a ratio of 200 / 1000 = 0.2. At open cost
        // it earns 1200 - 500 = 700, a ratio of 700 / 500 = 1.4. The unpriced 600036 is worth its
        // cost, 800 or 400, so its profit is 0.
        bool totalCost;
        double mv0, pf0, ratio0, mv36;
    } cases[] = {{true, 1200, 200, 0.2, 800}, {false, 1200, 700, 1.4, 400}};
    for (const Case &c : cases) {
        // The switch sits in the shared settings object, not in the store, so it is set back to
        // true after the loop for the code that follows.
        wm->isCalcUsingTPC_SC = c.totalCost;
        store->vAutoCalculate();
        const CreditPositionField &a = store->positions()[QStringLiteral("600000_1_A002000012")];
        const CreditPositionField &b = store->positions()[QStringLiteral("600036_1_A002000012")];
        const CreditPositionField &n = store->positions()[QStringLiteral("600001_1_A002000012")];
        EXPECT_DOUBLE_EQ(c.mv0, a.marketValue);
        EXPECT_DOUBLE_EQ(c.pf0, a.floatProfit);
        EXPECT_DOUBLE_EQ(c.ratio0, a.profitRatio);
        EXPECT_DOUBLE_EQ(c.mv36, b.marketValue);
        EXPECT_EQ(0, b.floatProfit);
        EXPECT_EQ(0, n.marketValue);
        const auto *total = static_cast<CreditAutoCalcResult *>(store->vGetAutoCalcResult());
        // The account's total is the sum of the two valued rows, 1200 + 800 = 2000 and then 1200 +
        // 400 = 1600.
        EXPECT_DOUBLE_EQ(c.mv0 + c.mv36, total->totalMarketValue);
        EXPECT_DOUBLE_EQ(3, total->totalCreditBuyInterest);
    }
    wm->isCalcUsingTPC_SC = true;

    // A new report values its row at once, so its volume and market value
    // agree before the next estimate of the account.
    store->slot_RspQryPosition(position("600000", 60, 600), nullptr, 2, true);
    const CreditPositionField &sold = store->positions()[QStringLiteral("600000_1_A002000012")];
    // No estimate is run after the report. 60 at the last price of 12.0 is 720, and 720 - 600
    // total cost leaves 120; a row still holding the old figures would show 1200.
    EXPECT_DOUBLE_EQ(720, sold.marketValue);
    EXPECT_DOUBLE_EQ(120, sold.floatProfit);
}

// ---------------------------------------------------------------- security lists

CMIRUMkplSecurityField *security(const char *id, char exchange, const char *shortName = "短名", char product = 'a',
                                 unsigned long long flags = 0)
{
    // Builds a complete security as the counter would answer it. Full and short name differ, so a
    // test can see which one was used, and the tick of 0.01 reappears in the text cache as 2
    // decimals.
    auto *s = new CMIRUMkplSecurityField{};
    put(s->SecurityID, id);
    s->ExchangeID = exchange;
    putText(s->SecurityName, "证券全称");
    putText(s->ShortSecurityName, shortName);
    s->ProductID = product;
    s->SecurityStatus = flags;
    s->PriceTick = 0.01;
    s->BuyVolumeUnit = 100;
    s->SecurityType = '0';
    s->MarketID = exchange;
    s->OrderUnit = '0';
    return s;
}

// Decides when a list already held may be used without a new query. Day and node group must match,
// and the time it was fetched must suit the present time.
TEST_F(CreditRecords, HeldListIsAcceptedByDayGroupAndTriggerTime)
{
    store->simulatedNode();
    store->logIn("20270301");
    store->setNeedInitTD(false);
    struct Case
    {
        // With a held time of 08:40 the list is good at 10:00, with 08:10 it is not, so a trigger
        // time lies between them. Before that time is reached an earlier list is still good, as
        // 07:40 is at 07:50. A different group or an empty time always leads to a query.
        const char *held, *now, *group;
        bool queries;
    } cases[] = {
        {"08:40:00", "10:00:00", "2001", false},
        {"08:10:00", "10:00:00", "2001", true},
        {"07:40:00", "07:50:00", "2001", false},
        {"08:40:00", "10:00:00", "2002", true},
        {"", "10:00:00", "2001", true},
    };
    for (const Case &c : cases) {
        // A case that sends a query leaves the store marked as querying. Clearing the mark and the
        // recorded calls makes each case start alike.
        store->setQryingAllSecurity(false);
        store->fake.calls.clear();
        store->cacheDate() = QStringLiteral("20270301");
        store->cacheTime() = QString::fromLatin1(c.held);
        store->cacheGroup() = QString::fromLatin1(c.group);
        setTime(QTime::fromString(QString::fromLatin1(c.now), QStringLiteral("hh:mm:ss")));
        EXPECT_EQ(c.queries, store->JudgeAndReq()) << c.held << " " << c.now << " " << c.group;
        // The return value and the request must agree: true goes with exactly one call, false with
        // none.
        EXPECT_EQ(c.queries ? 1u : 0u, store->fake.calls.size());
    }
}

// A full query asks for the exchanges one after another and swaps the collected list in after the
// last one. Until then the result lies in a separate map, so users of the active list never see
// half of it.
TEST_F(CreditRecords, FullQueryRunsThreePassesAndAFailedSendLetsTheBrokerDecisionRun)
{
    store->simulatedNode();
    store->logIn("20270301");
    store->setNeedInitTD(false);
    setTime(QTime(9, 0));

    // The fake refuses to send. The mark for a running query must be cleared again, or the store
    // would wait for an answer that cannot come and the next attempt below would not start.
    store->fake.result = -1;
    EXPECT_FALSE(store->JudgeAndReq());
    EXPECT_FALSE(store->getQryingAllSecurity());
    store->fake.result = 0;

    // An earlier query's record of a key does not survive a new full query.
    store->querying().insert(QStringLiteral("600000_1"), *std::unique_ptr<CMIRUMkplSecurityField>(security("600000", '1', "旧")));
    QSignalSpy all(store.get(), &UserData::signal_UpdateAllSecurity);
    ASSERT_TRUE(store->JudgeAndReq());
    EXPECT_TRUE(store->querying().isEmpty());
    // The order of the passes. The last answer of one exchange triggers the request for the next,
    // so the loop finds a new request id each time round.
    const char exchanges[] = {'4', '2', '1'};
    const char *codes[] = {"830001", "000001", "600000"};
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(exchanges[pass], store->fake.security.ExchangeID);
        const int id = store->fake.lastID("ReqQrySecurity");
        // An answer with a foreign id is ignored even though it is flagged as last; otherwise it
        // would end the pass early and the exchange would be missing from the list.
        store->slot_RspQrySecurity(nullptr, nullptr, id + 100, true);   // not this pass
        EXPECT_EQ(pass, store->secInfoQryPass);
        store->slot_RspQrySecurity(security(codes[pass], exchanges[pass], "新"), nullptr, id, true);
    }
    // One signal for all three passes, raised once the new list is in place.
    EXPECT_EQ(1, all.size());
    EXPECT_FALSE(store->getQryingAllSecurity());
    EXPECT_TRUE(store->getIsAllSecInfoQryFinishedOnce());
    EXPECT_EQ(3, store->active().size());
    EXPECT_EQ(QStringLiteral("新"), Util::char2QStr(store->active()[QStringLiteral("600000_1")].ShortSecurityName));
    // The list is stamped with the frozen clock's time. This stamp is later written to the cache
    // header and compared at the next login.
    EXPECT_EQ(QStringLiteral("09:00:00"), store->cacheTime());
    EXPECT_EQ(3, store->getCompleterModelAll().securityKeys.size());
}

// A short name that is empty or a single character is replaced by the full name. Product 'i' with
// one of the two status flags gets "-U" appended, unless the name ends in U already or the mark
// does not fit.
TEST_F(CreditRecords, ShortNamesGetTheFallbackAndTheRegistrationMark)
{
    struct Case
    {
        // The last two rows test the room in the field, which holds 80 bytes of text: 78 + 2 = 80
        // still fits, whereas 79 + 2 = 81 does not, and the name is then left whole without a
        // mark.
        std::string shortName;
        char product;
        unsigned long long flags;
        std::string expected;
    } cases[] = {
        {"", 'a', 0, "证券全称"},
        {"X", 'a', 0, "证券全称"},
        {"科创U", 'i', MIRUKPL::kSecStatusProfitless, "科创U"},
        {"科创", 'i', MIRUKPL::kSecStatusProfitless, "科创-U"},
        {"科创", 'i', MIRUKPL::kSecStatusRegistered, "科创-U"},
        {"科创", 'i', 0, "科创"},
        {std::string(78, 'A'), 'i', MIRUKPL::kSecStatusRegistered, std::string(78, 'A') + "-U"},
        {std::string(79, 'A'), 'i', MIRUKPL::kSecStatusRegistered, std::string(79, 'A')},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own code, 688000 upwards, so no case reads the record of another.
        const std::string code = std::to_string(688000 + n++);
        store->slot_RspQrySecurity(security(code.c_str(), '1', c.shortName.c_str(), c.product, c.flags), nullptr, 1,
                                   false);
        // The answers are not flagged as last, so the records are still in the map of the running
        // query and not in the active one.
        const auto &s = store->querying()[QString::fromStdString(code) + QStringLiteral("_1")];
        EXPECT_EQ(QString::fromStdString(c.expected), Util::char2QStr(s.ShortSecurityName)) << c.shortName;
    }
}

// ---------------------------------------------------------------- cache files

TEST_F(CreditRecords, CacheFilesRoundTripAndASecondLoginSkipsBothQueries)
{
    store->simulatedNode();
    store->logIn("20270301");
    store->setNeedInitTD(false);
    setTime(QTime(9, 0));
    ASSERT_TRUE(store->JudgeAndReq());
    // Exchange 4 answers with nothing, exchange 2 with one record, and exchange 1 with a record
    // followed by an empty last answer. All three ways must end their pass.
    for (char ex : {'4', '2', '1'}) {
        const int id = store->fake.lastID("ReqQrySecurity");
        if (ex == '1') {
            auto *a = security("600000", '1', "浦发银行");
            a->UpperLimitPrice = 11.11;
            a->MaxLimitOrderBuyVolume = 1000000;
            store->slot_RspQrySecurity(a, nullptr, id, false);
        }
        store->slot_RspQrySecurity(ex == '2' ? security("000001", '2', "平安银行") : nullptr, nullptr, id, true);
    }
    // The rebuilt list starts the broker decision, which queries.
    ASSERT_GE(store->fake.lastID("ReqQryBrokerCreditSecurity"), 0);
    auto *b = new CMIRUMkplBrokerCreditSecurityField{};
    b->ExchangeID = '1';
    put(b->SecurityID, "600000");
    b->IsCollateral = 1;
    b->IsFinancing = -1;   // only a positive value admits
    b->IsShortSelling = 1;
    b->CollateralRatio = 0.7;
    store->slot_RspQryBrokerCreditSecurity(b, nullptr, 9, true);
    // The files are written in the background. Reading them before the store has been destroyed
    // could find them missing or half written.
    store.reset();   // joins the writers

    const QString dir = tmp.path() + QStringLiteral("/data/secinfo/credit/");
    QFile dat(dir + QStringLiteral("MySecInfo.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    QDataStream in(&dat);
    quint32 magic;
    qint32 version;
    QString header;
    in >> magic >> version;
    // The stream version is set after the two leading numbers and before the header string. A
    // reader has to follow the same order, as the files built by the tests below do.
    in.setVersion(19);
    in >> header;
    EXPECT_EQ(0x2C7406F8u, magic);
    EXPECT_EQ(QStringLiteral("20270301|09:00:00|2001|2|2"), header);
    // After the header come nothing but records of 360 bytes, here 720 bytes for two. This is what
    // allows a reader to check the header's count against the file size.
    EXPECT_EQ(dat.size() - dat.pos(), 2 * 360);
    QFile txt(dir + QStringLiteral("MySecInfo.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // The lines follow the order of the keys, so 000001 on exchange 2 stands before 600000. The
    // limit price 11.11 has no place in the text form; it is checked further down through the
    // binary file.
    EXPECT_EQ(QStringLiteral("20270301|2|2\n000001|2|平安银行|0|2|100|0|0|0|0|2|a|0\n"
                             "600000|1|浦发银行|0|2|100|0|0|1000000|0|1|a|0"),
              QString::fromUtf8(txt.readAll()));

    // Second login on the same day and node group: both lists from the files.
    store = std::make_unique<RecordsStore>();
    store->simulatedNode();
    int count = 0;
    ASSERT_TRUE(store->vReadSecInfoDatFile(count));
    EXPECT_EQ(2, count);
    EXPECT_DOUBLE_EQ(11.11, store->active()[QStringLiteral("600000_1")].UpperLimitPrice);
    EXPECT_EQ(QStringLiteral("浦发银行"), Util::char2QStr(store->active()[QStringLiteral("600000_1")].ShortSecurityName));
    ASSERT_TRUE(store->vReadBrokerCreditSecurityFile(count));
    EXPECT_TRUE(store->getCBSCollateralList().contains(QStringLiteral("600000_1")));
    // The value of -1 sent for financing was not admitted, and the cache keeps that decision for
    // the next login.
    EXPECT_FALSE(store->getCBSCreditBuyList().contains(QStringLiteral("600000_1")));
    EXPECT_TRUE(store->getCBSCreditSellList().contains(QStringLiteral("600000_1")));
    store->logIn("20270301");
    store->setNeedInitTD(false);
    // An hour after the lists were stamped, on the same day. The stamp 09:00:00 lies after the
    // trigger time, so neither list may be queried again.
    setTime(QTime(10, 0));
    EXPECT_FALSE(store->JudgeAndReq());
    EXPECT_FALSE(store->vJudgeAndReqBrokerCreditSecurity());
    EXPECT_TRUE(store->fake.calls.empty() || store->fake.lastID("ReqQrySecurity") < 0);
}

TEST_F(CreditRecords, UntrustedCacheFilesAreRejected)
{
    const QString dir = tmp.path() + QStringLiteral("/data/secinfo/credit/");
    // The files are laid down by hand before any store has written one, so the directory may not
    // exist yet.
    QDir().mkpath(dir);
    // Writes a binary cache with a chosen header and number of records, so that the two can
    // contradict each other. When no first record is given, all records are filled with 'Z'.
    auto writeDat = [&](const QString &header, int records, const QByteArray &first = QByteArray()) {
        QFile f(dir + QStringLiteral("MySecInfo.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QDataStream out(&f);
        out << quint32(0x2C7406F8) << qint32(1);
        out.setVersion(19);
        out << header;
        for (int i = 0; i < records; ++i) {
            QByteArray rec(360, 'Z');   // every text field full, no NUL
            if (i == 0 && !first.isEmpty())
                rec = first;
            out.writeRawData(rec.constData(), 360);
        }
    };
    int count = 0;
    // One record fewer than the header says: nothing kept.
    writeDat(QStringLiteral("20270301|09:00:00|2001|3|2"), 2);
    // The header promises 3 records and the file holds 2. Neither records nor the date may be
    // taken over, since a date left behind would make the empty list look current.
    EXPECT_FALSE(store->vReadSecInfoDatFile(count));
    EXPECT_TRUE(store->active().isEmpty());
    EXPECT_TRUE(store->cacheDate().isEmpty());
    // Count 0: any number; texts are cut to their field and terminated.
    writeDat(QStringLiteral("20270301|09:00:00|2001|0|1"), 1);
    ASSERT_TRUE(store->vReadSecInfoDatFile(count));
    ASSERT_EQ(1, store->active().size());
    const auto &s = store->active().first();
    // The text fills its field entirely, so the reader has to put the terminator in: 30 characters
    // remain in the id and 80 in the short name. Without it, strnlen would return the full size of
    // the array.
    EXPECT_EQ(30u, strnlen(s.SecurityID, sizeof s.SecurityID));
    EXPECT_EQ(80u, strnlen(s.ShortSecurityName, sizeof s.ShortSecurityName));
    EXPECT_TRUE(store->cacheDate().isEmpty());   // another account kind's file
    // A text record line with 6 fields.
    {
        // The inner block closes the file, and so flushes it, before the store reads it.
        QFile f(dir + QStringLiteral("MySecInfo.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("20270301|1|2\n600000|1|浦发|0|3|100|200");
    }
    count = 0;
    ASSERT_TRUE(store->vReadSecInfoTxtFile(count));
    const auto &t = store->active()[QStringLiteral("600000_1")];
    // The 3 in the line is a number of decimals and becomes a tick of 0.001. The line ends after
    // the value 200, and the maximum buy volume that would follow later gets the default of
    // 1000000.
    EXPECT_DOUBLE_EQ(0.001, t.PriceTick);
    EXPECT_EQ(200, t.MinLimitOrderSellVolume);
    EXPECT_EQ(1000000, t.MaxLimitOrderBuyVolume);
}

// Leftover bytes in memory must not reach the files, or equal lists would give different files.
// The test plants such bytes and checks the written record byte by byte.
TEST_F(CreditRecords, CacheRecordsCarryOnlyTheirFieldsAndTextLinesStayWhole)
{
    // A name trimmed in place keeps stale bytes after its end; the padding
    // after the price-limit integer holds some too.
    CMIRUMkplSecurityField &s = store->querying()[QStringLiteral("600000_1")];
    std::unique_ptr<CMIRUMkplSecurityField> base(security("600000", '1', "浦发|银行"));
    s = *base;
    // Fills the field with 'Q' except for the last byte and then puts a shorter name over it,
    // which is how old bytes can come to lie behind a terminator.
    std::memset(s.SecurityName, 'Q', sizeof s.SecurityName - 1);
    putText(s.SecurityName, "浦发银行");
    s.PriceLimitType = 1;
    std::memset(s.Pad396, 'P', sizeof s.Pad396);
    s.MarketID = 0;
    store->cacheDate() = QStringLiteral("20270301");
    // Snapshot and writer are called directly, so the files are complete on return and the store
    // need not be destroyed first.
    store->writeSecInfoFiles(store->secInfoSnapshot());

    const QString dir = tmp.path() + QStringLiteral("/data/secinfo/credit/");
    QFile dat(dir + QStringLiteral("MySecInfo.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    // Taking the last 360 bytes gives the single record without having to know how long the header
    // is.
    const QByteArray record = dat.readAll().right(360);
    const std::string name = Util::QStr2str(QStringLiteral("浦发银行"));
    // The name takes 8 bytes in GBK and the remaining 73 of the field's 81 must be zero.
    EXPECT_EQ(QByteArray(name.data(), int(name.size())) + QByteArray(81 - int(name.size()), '\0'), record.mid(41, 81));
    // The integer 1 is stored with its low byte first, followed by zeros; a 'P' among these 8
    // bytes would be padding copied from memory.
    EXPECT_EQ(QByteArray("\x01\0\0\0\0\0\0\0", 8), record.mid(328, 8));
    QFile txt(dir + QStringLiteral("MySecInfo.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // A bar in a name cannot split its line, and a missing code is no NUL.
    EXPECT_EQ(QStringLiteral("20270301|1|2\n600000|1|浦发 银行|0|2|100|0|0|0|0||a|0"), QString::fromUtf8(txt.readAll()));
}

// The text reader is more lenient than the binary one. It keeps the records it could read, even
// when the result is refused because the count does not match.
TEST_F(CreditRecords, TextCacheIsReadAsFarAsItGoes)
{
    const QString dir = tmp.path() + QStringLiteral("/data/secinfo/credit/");
    QDir().mkpath(dir);
    const QString longID(40, QLatin1Char('6'));
    struct Case
    {
        const char *what;
        QString text;
        // The count goes in and out. A header replaces it; without a header it stays as given,
        // which is why an empty file is accepted with 0 but refused with 3.
        int given;   // the count the caller passes
        bool accepted;
        int count;
        // A first line of five fields is taken as a record, and a line that looks like a header
        // further down becomes the record 20270301_9. In the short-line case the header says 2 but
        // reading stops after one record, so the result is refused while 600000_1 stays.
        QStringList keys;
    };
    const Case cases[] = {
        {"empty file", QString(), 0, true, 0, {}},
        {"empty file, a count given", QString(), 3, false, 3, {}},
        {"first line empty", QStringLiteral("\n20270301|1|2\n600000|1|浦发"), 0, true, 0, {}},
        {"only the first line is a header", QStringLiteral("600000|1|浦发|0|2\n20270301|9|2"), 0, true, 0,
         {QStringLiteral("20270301_9"), QStringLiteral("600000_1")}},
        {"a short line ends the file", QStringLiteral("20270301|2|2\n600000|1|浦发\n600001|1\n000001|2|平安"), 0, false,
         2, {QStringLiteral("600000_1")}},
        {"an empty code is kept", QStringLiteral("20270301|1|2\n|1|无代码"), 0, true, 1,
         {Util::GetSecurityKey(QString(), '1')}},
        {"a long code is cut, a bad number is 0", QStringLiteral("20270301|1|2\n") + longID + QStringLiteral("|1|浦发|a|2|1x0"),
         0, true, 1, {longID.left(30) + QStringLiteral("_1")}},
    };
    for (const Case &c : cases) {
        // The reader adds to the active list, and one store serves all cases, so the previous
        // case's records have to go first.
        store->active().clear();
        {
            QFile f(dir + QStringLiteral("MySecInfo.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.text.toUtf8());
        }
        int count = c.given;
        EXPECT_EQ(c.accepted, store->vReadSecInfoTxtFile(count)) << c.what;
        EXPECT_EQ(c.count, count) << c.what;
        // Both sides are in key order, so the lists can be compared directly.
        EXPECT_EQ(c.keys, store->active().keys()) << c.what;
        for (const auto &r : store->active())
            EXPECT_EQ(0, r.BuyVolumeUnit) << c.what;
    }
}

// Shows that the loss of a single byte is enough to refuse either binary file, and that a refused
// file leaves its list empty.
TEST_F(CreditRecords, TornBinaryCachesAreRefused)
{
    store->querying()[QStringLiteral("600000_1")] = *std::unique_ptr<CMIRUMkplSecurityField>(security("600000", '1'));
    store->writeSecInfoFiles(store->secInfoSnapshot());
    const QString dir = tmp.path() + QStringLiteral("/data/secinfo/credit/");
    QDir().mkpath(dir);
    {
        // A broker file of one record, as the writer lays it out.
        QFile f(dir + QStringLiteral("MyBrokerCreditSecurity.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QDataStream out(&f);
        out << quint32(0x2CB293C6) << qint32(1);
        out.setVersion(19);
        out << QStringLiteral("20270301|2001|1|2");
        // A broker record has 80 bytes: the exchange in byte 0, the code from byte 1, and in byte
        // 32 the flag that puts the security on the collateral list.
        QByteArray rec(80, '\0');
        rec[0] = '1';
        std::memcpy(rec.data() + 1, "600000", 6);
        rec[32] = 1;
        out.writeRawData(rec.constData(), 80);
    }
    int count = 0;
    // Both files are read whole first. Without this, a mistake in the hand-made layout could pass
    // for the refusal expected below.
    ASSERT_TRUE(store->vReadSecInfoDatFile(count));
    ASSERT_TRUE(store->vReadBrokerCreditSecurityFile(count));
    EXPECT_TRUE(store->getCBSCollateralList().contains(QStringLiteral("600000_1")));
    for (const char *name : {"MySecInfo.dat", "MyBrokerCreditSecurity.dat"}) {
        QFile f(dir + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() - 1));
    }
    // The first store already holds both lists from the successful reads, so a new one is needed
    // to see that nothing is taken over.
    auto fresh = std::make_unique<RecordsStore>();
    count = 0;
    EXPECT_FALSE(fresh->vReadSecInfoDatFile(count));
    EXPECT_FALSE(fresh->vReadBrokerCreditSecurityFile(count));
    EXPECT_TRUE(fresh->active().isEmpty());
    EXPECT_TRUE(fresh->getCreditBrokerSecurity().isEmpty());
}

// ---------------------------------------------------------------- password

TEST_F(CreditRecords, PasswordChangeIsAdoptedOnlyForTheRequestInFlight)
{
    int requestID = -1;
    ASSERT_EQ(0, store->reqUserPasswordUpdate(QStringLiteral("333333"), QStringLiteral("444444"), requestID));
    QSignalSpy answers(store.get(), &UserData::signal_RspUserPasswordUpdate);
    // The id belongs to no request of this store. The answer is still signalled, which is why two
    // are counted below, but the old password stays.
    store->slot_RspUserPasswordUpdate(new CMIRUMkplUserPasswordUpdateField{}, nullptr, requestID + 1);
    EXPECT_EQ(QStringLiteral("333333"), store->getLoginPW());
    // No status record: a success.
    store->slot_RspUserPasswordUpdate(new CMIRUMkplUserPasswordUpdateField{}, nullptr, requestID);
    EXPECT_EQ(QStringLiteral("444444"), store->getLoginPW());
    ASSERT_EQ(2, answers.size());
    // The second signal belongs to the matching answer and reports error 0.
    EXPECT_EQ(0, answers[1][0].toInt());
}

} // namespace
