// The credit callback adapter: copies, null records, the login answer and
// the closing flag.

#include "credit_test_support.h"

#include <QSignalSpy>

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

// The adapter is a plain member, so each test starts with a fresh one and calls its callbacks
// directly, in the place of the trading API. QSignalSpy records what the adapter emits. Records
// leave it as pointers to heap copies, and as nothing else receives them here, the tests delete
// them after reading.
class CreditAdapter : public CreditEnv
{
protected:
    KplCreditUserTDSpi spi;
};

// Reads argument i of a recorded signal as a T pointer. T has to match the type in the signal,
// because QVariant::value() gives null for a type it cannot convert, and that would look like a
// record that was never sent.
template <class T>
T *arg(const QList<QVariant> &args, int i)
{
    return args.at(i).value<T *>();
}

TEST_F(CreditAdapter, QueryAnswersAreCopiedAndNullRecordsForwarded)
{
    QSignalSpy debts(&spi, &KplCreditUserTDSpi::signalOnRspQryCreditDebt);
    CMIRUMkplCreditDebtField debt{};
    put(debt.DebtNo, "D1");
    CMIRUMkplRspInfoField err{};
    err.ErrorID = 7;
    spi.OnRspQryCreditDebt(&debt, &err, 42, false);
    // An answer without a debt record still has to be emitted, since the error, the request number
    // and the last-answer flag travel with it.
    spi.OnRspQryCreditDebt(nullptr, &err, 42, true);
    spi.OnRspQryCreditDebt(nullptr, nullptr, 43, true);
    ASSERT_EQ(3, debts.size());

    auto *copy = arg<CMIRUMkplCreditDebtField>(debts[0], 0);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(&debt, copy);
    // Changing the source after the call shows that the text itself was copied: a forwarded
    // pointer would now read "changed".
    put(debt.DebtNo, "changed");
    EXPECT_STREQ("D1", copy->DebtNo);
    EXPECT_EQ(42, debts[0][2].toInt());
    EXPECT_FALSE(debts[0][3].toBool());

    EXPECT_EQ(nullptr, arg<CMIRUMkplCreditDebtField>(debts[1], 0));
    auto *errCopy = arg<CMIRUMkplRspInfoField>(debts[1], 1);
    ASSERT_NE(nullptr, errCopy);
    EXPECT_EQ(7, errCopy->ErrorID);
    EXPECT_TRUE(debts[1][3].toBool());
    // A missing error record stays null and is not turned into an empty one, so receivers must
    // test it before reading ErrorID.
    EXPECT_EQ(nullptr, arg<CMIRUMkplRspInfoField>(debts[2], 1));

    // Rows without a record hold null here, and deleting null does nothing.
    for (const auto &a : debts) {
        delete arg<CMIRUMkplCreditDebtField>(a, 0);
        delete arg<CMIRUMkplRspInfoField>(a, 1);
    }
}

TEST_F(CreditAdapter, ReturnsWithoutRecordsAndTheInsertErrorReturn)
{
    QSignalSpy orders(&spi, &KplCreditUserTDSpi::signalOnRtnOrder);
    QSignalSpy trades(&spi, &KplCreditUserTDSpi::signalOnRtnTrade);
    QSignalSpy transfers(&spi, &KplCreditUserTDSpi::signalOnRtnCreditTransfer);
    QSignalSpy errors(&spi, &KplCreditUserTDSpi::signalOnErrRtnOrderInsert);
    // Orders and trades without a record are dropped, while an empty transfer return is still
    // passed on.
    spi.OnRtnOrder(nullptr);
    spi.OnRtnTrade(nullptr);
    spi.OnRtnCreditTransfer(nullptr);
    EXPECT_EQ(0, orders.size());
    EXPECT_EQ(0, trades.size());
    ASSERT_EQ(1, transfers.size());
    EXPECT_EQ(nullptr, arg<CMIRUMkplCreditTransferField>(transfers[0], 0));
    EXPECT_FALSE(transfers[0][1].toBool());

    CMIRUMkplOrderField order{};
    spi.OnRtnOrder(&order);
    ASSERT_EQ(1, orders.size());
    EXPECT_FALSE(orders[0][1].toBool());
    delete arg<CMIRUMkplOrderField>(orders[0], 0);

    CMIRUMkplInputOrderField input{};
    CMIRUMkplRspInfoField err{};
    // The error record has ErrorID 0 here and the return is emitted all the same. The request
    // number 77 becomes the third argument.
    spi.OnErrRtnOrderInsert(&input, &err, 77);
    ASSERT_EQ(1, errors.size());
    EXPECT_EQ(77, errors[0][2].toInt());
    delete arg<CMIRUMkplInputOrderField>(errors[0], 0);
    delete arg<CMIRUMkplRspInfoField>(errors[0], 1);
}

TEST_F(CreditAdapter, LoginAnswer)
{
    QSignalSpy login(&spi, &KplCreditUserTDSpi::signalRspTDUserLogin);
    CMIRUMkplRspUserLoginField rec{};
    put(rec.TradingDay, "20270301");
    CMIRUMkplRspInfoField refused{};
    refused.ErrorID = 61568;
    // GBK for 已登录
    put(refused.ErrorMsg, "\xD2\xD1\xB5\xC7\xC2\xBC");
    CMIRUMkplRspInfoField ok{};

    spi.OnRspUserLogin(&rec, &refused, 1, true);   // a refusal ignores the record
    spi.OnRspUserLogin(&rec, &ok, 2, true);
    spi.OnRspUserLogin(nullptr, nullptr, 3, true);  // neither: nothing
    // Three calls give two signals, so login[0] is the refusal of request 1 and login[1] the
    // success of request 2.
    ASSERT_EQ(2, login.size());
    EXPECT_EQ(nullptr, arg<CMIRUMkplRspUserLoginField>(login[0], 0));
    EXPECT_FALSE(login[0][1].toBool());
    EXPECT_EQ(61568, login[0][2].toInt());
    // The message arrives as GBK bytes and has to leave as Unicode text.
    EXPECT_EQ(QStringLiteral("已登录"), login[0][3].toString());

    auto *copy = arg<CMIRUMkplRspUserLoginField>(login[1], 0);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("20270301", copy->TradingDay);
    EXPECT_TRUE(login[1][1].toBool());
    EXPECT_EQ(0, login[1][2].toInt());
    EXPECT_EQ(QStringLiteral("交易登录成功"), login[1][3].toString());
    delete copy;

    // A text of the counter's own is shown only when it tells of the journal.
    const struct {
        const char *gbk;
        QString passed;
    } texts[] = {
        {"\xB5\xC7\xC2\xBC\xB3\xC9\xB9\xA6", QStringLiteral("交易登录成功")},   // 登录成功
        {"\xC1\xF7\xCB\xAE x.flow", QStringLiteral("流水 x.flow")},                  // 流水 x.flow
    };
    // The first text is replaced by the adapter's own success message; the second holds 流水 and
    // passes through, converted from GBK but otherwise unchanged.
    for (const auto &t : texts) {
        // A new spy for each text keeps told[0] the answer of this round.
        QSignalSpy told(&spi, &KplCreditUserTDSpi::signalRspTDUserLogin);
        CMIRUMkplRspInfoField info{};
        put(info.ErrorMsg, t.gbk);
        spi.OnRspUserLogin(&rec, &info, 4, true);
        ASSERT_EQ(1, told.size());
        EXPECT_EQ(t.passed, told[0][3].toString());
        delete arg<CMIRUMkplRspUserLoginField>(told[0], 0);
    }
}

TEST_F(CreditAdapter, ConnectionStatesAndTheDisconnectLine)
{
    QSignalSpy front(&spi, &KplCreditUserTDSpi::signalFrontConn);
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(0);
    ASSERT_EQ(2, front.size());
    EXPECT_TRUE(front[0][0].toBool());
    // A connect has no reason and reports -1, while a disconnect passes on its own number, which
    // may be 0. The flag in argument 0 tells the two apart.
    EXPECT_EQ(-1, front[0][1].toInt());
    EXPECT_FALSE(front[1][0].toBool());
    EXPECT_EQ(0, front[1][1].toInt());
    EXPECT_EQ(QStringLiteral("交易服务已断开，nReason=0"), logLines().last());
}

TEST_F(CreditAdapter, ClosingDropsEveryCallback)
{
    QSignalSpy front(&spi, &KplCreditUserTDSpi::signalFrontConn);
    QSignalSpy login(&spi, &KplCreditUserTDSpi::signalRspTDUserLogin);
    QSignalSpy transfers(&spi, &KplCreditUserTDSpi::signalOnRtnCreditTransfer);
    QSignalSpy orders(&spi, &KplCreditUserTDSpi::signalOnRspQryOrder);
    // Counted before the flag is set, so that lines logged earlier do not matter.
    const int lines = logLines().size();
    wm->setReadyToQuit(true);
    CMIRUMkplRspUserLoginField rec{};
    CMIRUMkplOrderField order{};
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(3);
    spi.OnRspUserLogin(&rec, nullptr, 1, true);
    // Outside closing this null transfer would be emitted, so its silence here is due to the flag.
    spi.OnRtnCreditTransfer(nullptr);
    spi.OnRspQryOrder(&order, nullptr, 1, true);
    // Reset before the checks, so that teardown does not run in the closing state.
    wm->setReadyToQuit(false);
    EXPECT_EQ(0, front.size() + login.size() + transfers.size() + orders.size());
    EXPECT_EQ(lines, logLines().size());
}

} // namespace
