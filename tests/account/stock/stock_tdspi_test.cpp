// The stock callback adapter: what it copies, forwards, logs and drops.

#include "account/stock/KplStockUserTDSpi.h"
#include "stock_test_support.h"

#include "common/Util.h"

#include <QSignalSpy>
#include <QTextCodec>

#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

// Calls the callbacks of KplStockUserTDSpi directly, with no broker or connection, and watches its
// signals through QSignalSpy. Records leave the adapter as heap copies carried by pointer in the
// signal, so whoever receives the signal must free them, and here the tests do that themselves.
// The log and the debug output are captured apart, because some callbacks write to one and not the
// other. While the application is closing, the callbacks tried here emit nothing.
class StockTDSpiTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    KplStockUserTDSpi spi;

    // QSignalSpy keeps arguments as QVariant, so the record pointer types must be known to Qt's
    // meta-type system before a signal is emitted.
    void SetUp() override { registerRecordMetaTypes(); }

    // Id 0 stands for success, any other id for an error. The message is given as GBK bytes, the
    // encoding the adapter has to decode.
    static CMIRUMkplRspInfoField error(int id, const char *gbkMsg)
    {
        CMIRUMkplRspInfoField e{};
        e.ErrorID = id;
        put(e.ErrorMsg, gbkMsg);
        return e;
    }
};

// Frees what a query signal carried: record copy and status copy.
template <class Record>
void freeQueryArgs(const QList<QVariant> &args)
{
    // Record must be the exact type the signal carries: for another type value() yields a null
    // pointer, and the delete would quietly free nothing. A null argument is fine, since deleting
    // null does nothing.
    delete args.at(0).value<Record *>();
    delete args.at(1).value<CMIRUMkplRspInfoField *>();
}

} // namespace

TEST_F(StockTDSpiTest, QueryAnswersAreCopiedAndForwardedWithIdAndLastFlag)
{
    QSignalSpy spy(&spi, &KplStockUserTDSpi::signalOnRspQryPosition);
    CMIRUMkplPositionField pos{};
    put(pos.SecurityID, "600000");
    pos.CurrentPosition = 300;
    CMIRUMkplRspInfoField ok = error(0, "");

    // The last flag is false here and true in the next call, so a flag that was fixed or swapped
    // with the id would show up.
    spi.OnRspQryPosition(&pos, &ok, 17, false);
    spi.OnRspQryPosition(nullptr, nullptr, 18, true);   // an empty answer still ends the query

    ASSERT_EQ(spy.count(), 2);
    auto *copy = spy.at(0).at(0).value<CMIRUMkplPositionField *>();
    auto *rspCopy = spy.at(0).at(1).value<CMIRUMkplRspInfoField *>();
    ASSERT_NE(copy, nullptr);
    // A different address with the same bytes proves a real copy, so the record may outlive the
    // callback that delivered it. The status record is copied separately in the same way.
    EXPECT_NE(copy, &pos);
    EXPECT_EQ(0, std::memcmp(copy, &pos, sizeof pos));
    ASSERT_NE(rspCopy, nullptr);
    EXPECT_NE(rspCopy, &ok);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 17);
    EXPECT_FALSE(spy.at(0).at(3).toBool());

    // Null records stay null instead of becoming empty copies, so a receiver must test the pointer
    // before reading it; id and last flag are still valid.
    EXPECT_EQ(spy.at(1).at(0).value<CMIRUMkplPositionField *>(), nullptr);
    EXPECT_EQ(spy.at(1).at(1).value<CMIRUMkplRspInfoField *>(), nullptr);
    EXPECT_EQ(spy.at(1).at(2).toInt(), 18);
    EXPECT_TRUE(spy.at(1).at(3).toBool());
    delete copy;
    delete rspCopy;
}

TEST_F(StockTDSpiTest, ReturnsWithoutRecordEmitNothingButTransferPushGoesOutNull)
{
    QSignalSpy orders(&spi, &KplStockUserTDSpi::signalOnRtnOrder);
    QSignalSpy trades(&spi, &KplStockUserTDSpi::signalOnRtnTrade);
    QSignalSpy transfers(&spi, &KplStockUserTDSpi::signalOnRtnTransferFund);
    spi.OnRtnOrder(nullptr);
    spi.OnRtnTrade(nullptr);
    // Unlike an order or trade push, a transfer push without a record is still signalled, so its
    // receiver has to cope with null.
    spi.OnRtnTransferFund(nullptr);
    EXPECT_EQ(orders.count(), 0);
    EXPECT_EQ(trades.count(), 0);
    ASSERT_EQ(transfers.count(), 1);
    EXPECT_EQ(transfers.at(0).at(0).value<CMIRUMkplTransferFundField *>(), nullptr);

    CMIRUMkplOrderField o{};
    put(o.OrderSysID, "S1");
    spi.OnRtnOrder(&o);
    ASSERT_EQ(orders.count(), 1);
    EXPECT_FALSE(orders.at(0).at(1).toBool());   // a push, not a query record
    delete orders.at(0).at(0).value<CMIRUMkplOrderField *>();
}

TEST_F(StockTDSpiTest, LoginAnswerVariants)
{
    QSignalSpy spy(&spi, &KplStockUserTDSpi::signalRspTDUserLogin);
    CMIRUMkplRspUserLoginField login{};
    put(login.TradingDay, "20260413");

    // An error wins over a record that came with it.
    CMIRUMkplRspInfoField refused = error(256, "\xD3\xC3\xBB\xA7\xD2\xD1\xB5\xC7\xC2\xBC");   // GBK 用户已登录
    // The signal carries record, success flag, error id and text. On a refusal the record is
    // withheld although one was given, so there is nothing to free here.
    spi.OnRspUserLogin(&login, &refused, 3, true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<CMIRUMkplRspUserLoginField *>(), nullptr);
    EXPECT_FALSE(spy.at(0).at(1).toBool());
    EXPECT_EQ(spy.at(0).at(2).toInt(), 256);
    // The GBK bytes must arrive as proper Unicode text; taken as Latin-1 or UTF-8 they would not
    // match.
    EXPECT_EQ(spy.at(0).at(3).toString(), QStringLiteral("用户已登录"));

    // With error id 0 and an empty message the adapter supplies its own success text, so the text
    // is not blank.
    CMIRUMkplRspInfoField ok = error(0, "");
    spi.OnRspUserLogin(&login, &ok, 4, true);
    ASSERT_EQ(spy.count(), 2);
    auto *copy = spy.at(1).at(0).value<CMIRUMkplRspUserLoginField *>();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->TradingDay, "20260413");
    EXPECT_TRUE(spy.at(1).at(1).toBool());
    EXPECT_EQ(spy.at(1).at(2).toInt(), 0);
    EXPECT_EQ(spy.at(1).at(3).toString(), QStringLiteral("交易登录成功"));
    delete copy;

    spi.OnRspUserLogin(nullptr, nullptr, 5, true);   // neither record: nothing
    EXPECT_EQ(spy.count(), 2);

    // Of the counter's own texts on a success only a notice of its journal
    // is passed on; any other text reads as the plain success.
    const struct {
        // Pairs what the counter says with what must be signalled. Greetings, plain successes and
        // blanks all turn into the fixed text, while the four journal notices come through word
        // for word.
        QString counter;
        QString passed;
    } texts[] = {
        {QStringLiteral("成功"), QStringLiteral("交易登录成功")},
        {QStringLiteral("登录成功"), QStringLiteral("交易登录成功")},
        {QStringLiteral("欢迎使用模拟柜台"), QStringLiteral("交易登录成功")},
        {QStringLiteral("  "), QStringLiteral("交易登录成功")},
        {QStringLiteral("流水文件过大,已另存为a.flow.too-large-1"), QStringLiteral("流水文件过大,已另存为a.flow.too-large-1")},
        {QStringLiteral("流水末尾损坏,已另存为a.flow.torn-1"), QStringLiteral("流水末尾损坏,已另存为a.flow.torn-1")},
        {QStringLiteral("流水无法读取,已另存为a.flow.unreadable-1"), QStringLiteral("流水无法读取,已另存为a.flow.unreadable-1")},
        {QStringLiteral("流水与账不符,余下无法另存,暂停接受新委托和转账"), QStringLiteral("流水与账不符,余下无法另存,暂停接受新委托和转账")},
    };
    for (const auto &t : texts) {
        // A new spy for each round keeps the count at one. The outer spy records these signals
        // too, with the same pointers, so its later entries must not be read once the copy is
        // deleted at the end of the round.
        QSignalSpy told(&spi, &KplStockUserTDSpi::signalRspTDUserLogin);
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(t.counter);
        CMIRUMkplRspInfoField info = error(0, gbk.constData());
        spi.OnRspUserLogin(&login, &info, 6, true);
        ASSERT_EQ(told.count(), 1);
        EXPECT_TRUE(told.at(0).at(1).toBool());
        EXPECT_EQ(told.at(0).at(3).toString(), t.passed) << t.counter.toStdString();
        delete told.at(0).at(0).value<CMIRUMkplRspUserLoginField *>();
    }
}

TEST_F(StockTDSpiTest, ConnectionStatesAndTheDisconnectLogLine)
{
    QSignalSpy spy(&spi, &KplStockUserTDSpi::signalFrontConn);
    env.mark();
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(0);
    ASSERT_EQ(spy.count(), 2);
    // A connection has no reason code and reports -1, which keeps it apart from a disconnect with
    // reason 0.
    EXPECT_EQ(spy.at(0), (QList<QVariant>{true, -1}));
    EXPECT_EQ(spy.at(1), (QList<QVariant>{false, 0}));
    // Exactly one line is expected for the two events, so connecting writes nothing to the log.
    EXPECT_EQ(env.newLogLines(), QStringList{QStringLiteral("交易服务已断开，nReason=0")});
}

TEST_F(StockTDSpiTest, ErrorCallbackWritesTheDebugOutputOnly)
{
    stocktest::DebugCapture debug;
    env.mark();
    // Without an error record there is nothing to print, and the callback must not read through
    // the null pointer.
    spi.OnRspError(nullptr, 1, true);
    EXPECT_TRUE(debug.all().isEmpty());
    CMIRUMkplRspInfoField e = error(99, "bad");
    spi.OnRspError(&e, 1, true);
    ASSERT_EQ(debug.all().size(), 1);
    // Only the start is compared, so whatever follows the message in the debug line is left open.
    EXPECT_TRUE(debug.all().at(0).startsWith(QStringLiteral("[OnRspError] ID: 99 , MSG: bad")));
    EXPECT_TRUE(env.newLogLines().isEmpty());
}

TEST_F(StockTDSpiTest, NothingHappensWhileTheApplicationCloses)
{
    QSignalSpy conn(&spi, &KplStockUserTDSpi::signalFrontConn);
    QSignalSpy pos(&spi, &KplStockUserTDSpi::signalOnRspQryPosition);
    QSignalSpy login(&spi, &KplStockUserTDSpi::signalRspTDUserLogin);
    QSignalSpy transfer(&spi, &KplStockUserTDSpi::signalOnRtnTransferFund);
    env.mark();
    // The flag is raised before the first callback, and each one must check it for itself.
    env.wm->setReadyToQuit(true);
    CMIRUMkplPositionField p{};
    CMIRUMkplRspUserLoginField l{};
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(4097);
    spi.OnRspQryPosition(&p, nullptr, 1, true);
    spi.OnRspUserLogin(&l, nullptr, 1, true);
    // A null transfer push is normally signalled, so silence here can only come from the closing
    // state, not from the missing record.
    spi.OnRtnTransferFund(nullptr);
    env.wm->setReadyToQuit(false);
    // Counts cannot be negative, so a sum of 0 means that each of the four signals stayed silent.
    EXPECT_EQ(conn.count() + pos.count() + login.count() + transfer.count(), 0);
    EXPECT_TRUE(env.newLogLines().isEmpty());
}

TEST_F(StockTDSpiTest, RefusedCancelIsForwardedByAnswerAndErrorReturn)
{
    QSignalSpy answer(&spi, &KplStockUserTDSpi::signalOnRspOrderAction);
    QSignalSpy errRtn(&spi, &KplStockUserTDSpi::signalOnErrRtnOrderAction);
    CMIRUMkplInputOrderActionField in{};
    put(in.OrderSysID, "S9");
    CMIRUMkplOrderActionField act{};
    put(act.OrderSysID, "S9");
    CMIRUMkplRspInfoField e = error(1001, "x");
    // The same refusal arrives by two routes with different record types, so each has its own
    // signal. Both pass on the id 42 and a copy of the error.
    spi.OnRspOrderAction(&in, &e, 42);
    spi.OnErrRtnOrderAction(&act, &e, 42);
    ASSERT_EQ(answer.count(), 1);
    ASSERT_EQ(errRtn.count(), 1);
    EXPECT_EQ(answer.at(0).at(2).toInt(), 42);
    EXPECT_STREQ(answer.at(0).at(0).value<CMIRUMkplInputOrderActionField *>()->OrderSysID, "S9");
    // Each call names the record type of its own signal; exchanging the two would leave both
    // record copies unfreed.
    freeQueryArgs<CMIRUMkplInputOrderActionField>(answer.at(0));
    freeQueryArgs<CMIRUMkplOrderActionField>(errRtn.at(0));
}

TEST_F(StockTDSpiTest, TextFieldsFilledToTheBrimAreReadWithinTheirFields)
{
    QSignalSpy trades(&spi, &KplStockUserTDSpi::signalOnRtnTrade);
    QSignalSpy orders(&spi, &KplStockUserTDSpi::signalOnRtnOrder);
    // Every byte of the records set, no terminator anywhere.
    CMIRUMkplTradeField trade;
    // A text field without a zero byte is the worst case: a plain C string read would run on into
    // the next field and past the end of the record.
    std::memset(&trade, 'A', sizeof trade);
    CMIRUMkplOrderField order;
    std::memset(&order, 'B', sizeof order);
    spi.OnRtnTrade(&trade);
    spi.OnRtnOrder(&order);

    ASSERT_EQ(trades.count(), 1);
    ASSERT_EQ(orders.count(), 1);
    // Ownership passes to the smart pointers at once, so the copies are freed even if the ASSERT
    // below ends the test.
    std::unique_ptr<CMIRUMkplTradeField> t(trades.at(0).at(0).value<CMIRUMkplTradeField *>());
    std::unique_ptr<CMIRUMkplOrderField> o(orders.at(0).at(0).value<CMIRUMkplOrderField *>());
    ASSERT_TRUE(t && o);
    // The text comes out one character shorter than the field, so the last byte counts as the
    // terminator's place and nothing from the neighbouring field is added.
    EXPECT_EQ(Util::char2QStr(t->OrderSysID), QString(sizeof t->OrderSysID - 1, QLatin1Char('A')));
    EXPECT_EQ(Util::char2QStr(t->InvestorID), QString(sizeof t->InvestorID - 1, QLatin1Char('A')));
    EXPECT_EQ(Util::char2QStr(t->TradeTime).size(), int(sizeof t->TradeTime) - 1);
    EXPECT_EQ(Util::char2QStr(o->SecurityID), QString(sizeof o->SecurityID - 1, QLatin1Char('B')));
    // The numbers are left as they came: the store judges them.
    EXPECT_EQ(0, std::memcmp(&t->Price, &trade.Price, sizeof trade.Price));
}

TEST(PlatformText, AFieldIsReadAtMostToItsSize)
{
    // The four digits fill the array with no room for a terminator, so the array's size has to
    // stop the read. In the eight-byte array below, the zero after "12" stops it earlier.
    char full[4] = {'1', '2', '3', '4'};
    char shortText[8] = "12";
    EXPECT_EQ(Util::fieldText(full), QStringLiteral("1234"));
    EXPECT_EQ(Util::fieldText(shortText), QStringLiteral("12"));
    // A null pointer gives empty text even when a size of 4 is claimed.
    EXPECT_TRUE(Util::char2QStr(nullptr, 4).isEmpty());
}
