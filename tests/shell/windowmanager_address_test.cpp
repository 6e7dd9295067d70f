#include "windowmanager_fixture.h"

#include <QSettings>

using namespace LOZ_SC_Space;

namespace {

const char *const kAddr = "data/addr/address.ini";
const char *const kLast = "data/config/LastLoginInfo.ini";

class AddressTest : public lantest::WindowManagerTest
{
};

NodeLineInfoField lineWith(const QString &address)
{
    NodeLineInfoField l;
    l.Address = address;
    return l;
}

} // namespace

TEST_F(AddressTest, ReadsGbkListWithGapsAndFilters)
{
    copyFixture("address_gbk.ini", kAddr);
    wm->readAddressIni();

    // Trading lines: entry 2 has no name, entry 6 lies above the count.
    const auto &stockReal = wm->tdNodeLines[1][1];
    ASSERT_EQ(stockReal.size(), 2);
    EXPECT_EQ(stockReal[0].AddressName, QStringLiteral("电信交易一"));
    EXPECT_EQ(stockReal[0].NodeID, QStringLiteral("1001"));
    EXPECT_EQ(stockReal[0].CarrierType, 1);
    EXPECT_EQ(stockReal[0].LineKind, 1);
    EXPECT_EQ(stockReal[1].AddressName, QStringLiteral("联通交易二"));
    EXPECT_EQ(stockReal[1].Address, QStringLiteral("tcp://10.0.0.5:6005"));
    ASSERT_EQ(wm->tdNodeLines[2][2].size(), 1);
    EXPECT_EQ(wm->tdNodeLines[2][2][0].CarrierType, -1);
    // Without type and environment the line lands under 0, where nobody looks.
    ASSERT_EQ(wm->tdNodeLines[0][0].size(), 1);
    EXPECT_EQ(wm->tdNodeLines[0][0][0].AddressName, QStringLiteral("无类型"));

    // Level-1 lines need type 1.
    const auto &md = wm->otherNodeLines[2];
    ASSERT_EQ(md.size(), 2);
    EXPECT_EQ(md[0].AddressName, QStringLiteral("行情一"));
    EXPECT_EQ(md[1].AddressName, QStringLiteral("行情模拟"));
    EXPECT_EQ(md[1].AddressAccount, 2);
    EXPECT_EQ(md[1].CarrierType, 3);
    EXPECT_EQ(md[1].LineKind, 2);

    const auto &lz = wm->otherNodeLines[3];
    ASSERT_EQ(lz.size(), 1);
    EXPECT_TRUE(lz[0].NodeID.isEmpty());
    EXPECT_EQ(lz[0].AddressType, 1);
    EXPECT_EQ(lz[0].AddressAccount, 1);
    EXPECT_EQ(lz[0].CarrierType, 2);

    ASSERT_EQ(wm->otherNodeLines[4].size(), 1);
    EXPECT_EQ(wm->otherNodeLines[4][0].AddressName, QStringLiteral("上海增强"));
    EXPECT_EQ(wm->otherNodeLines[4][0].NodeID, QStringLiteral("sh1"));
    ASSERT_EQ(wm->otherNodeLines[5].size(), 1);
    EXPECT_EQ(wm->otherNodeLines[5][0].NodeID, QStringLiteral("sz2"));
    EXPECT_EQ(wm->otherNodeLines[5][0].LineKind, 5);
}

TEST_F(AddressTest, RereadingReplacesAndMissingOrEmptyFileLeavesNothing)
{
    copyFixture("address_gbk.ini", kAddr);
    wm->readAddressIni();
    ASSERT_FALSE(wm->tdNodeLines.isEmpty());

    writeFile(kAddr, QByteArray("no groups here\r\n"));
    wm->readAddressIni();
    EXPECT_TRUE(wm->tdNodeLines.isEmpty());
    EXPECT_TRUE(wm->otherNodeLines.isEmpty());

    QFile::remove(path(kAddr));
    wm->readAddressIni();
    EXPECT_TRUE(wm->tdNodeLines.isEmpty());
}

TEST_F(AddressTest, Utf8FileGivesGarbledNames)
{
    QFile f(lantest::fixturePath("shell", "address_gbk.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
    writeUtf8(kAddr, text);
    wm->readAddressIni();
    ASSERT_EQ(wm->tdNodeLines[1][1].size(), 2);
    EXPECT_NE(wm->tdNodeLines[1][1][0].AddressName, QStringLiteral("电信交易一"));
}

TEST_F(AddressTest, HugeCountIsBounded)
{
    writeGbk(kAddr, QStringLiteral("[AddressCount]\r\nTDCount=2147483647\r\nMDCount=-5\r\n"
                                   "[TD_List]\r\nTD_AddressName1=甲\r\nTD_AddressType1=1\r\nTD_AddressAccount1=1\r\n"
                                   "TD_AddressName1000=乙\r\nTD_AddressType1000=1\r\nTD_AddressAccount1000=1\r\n"));
    wm->readAddressIni();
    ASSERT_EQ(wm->tdNodeLines[1][1].size(), 2);
    EXPECT_EQ(wm->tdNodeLines[1][1][1].AddressName, QStringLiteral("乙"));
    EXPECT_TRUE(wm->otherNodeLines.isEmpty());
}

TEST_F(AddressTest, LastLoginMissingFileGivesMinusOne)
{
    wm->lastLoginInfo.UserID = QStringLiteral("old");
    wm->readLastLoginInfoIni();
    EXPECT_TRUE(wm->lastLoginInfo.UserID.isEmpty());
    EXPECT_EQ(wm->lastLoginInfo.MarketTypeUsing, -1);
    EXPECT_EQ(wm->lastLoginInfo.StockAccountUsing, -1);
    EXPECT_EQ(wm->lastLoginInfo.CreditAccountUsing, -1);
    EXPECT_TRUE(wm->lastLoginInfo.StockTDActualAddr.isEmpty());
    EXPECT_TRUE(QDir(path("data/config")).exists());
}

TEST_F(AddressTest, LastLoginReadNormalisesTradingAddresses)
{
    writeUtf8(kLast, QStringLiteral("[LoginInfo]\nUserID=用户01\nMarketTypeUsing=2\n"
                                    "[Stock]\nAccountUsing=1\nTDActualAddr=\" TCP://A:1 \", tcp://B:2\n"
                                    "[Credit]\nAccountUsing=2\nTDActualAddr=TCP://C:3\nTDPelornAddr=tcp://Sim:4\n"
                                    "[GeneralNode]\nLZAddr=tcp://lz:5\n"));
    wm->readLastLoginInfoIni();
    const LastLoginInfoField &l = wm->lastLoginInfo;
    EXPECT_EQ(l.UserID, QStringLiteral("用户01"));
    EXPECT_EQ(l.MarketTypeUsing, 2);
    EXPECT_EQ(l.StockTDActualAddr, (QStringList{"tcp://a:1", "tcp://b:2"}));
    EXPECT_EQ(l.CreditTDActualAddr, QStringList{"tcp://c:3"});
    EXPECT_EQ(l.CreditTDPelornAddr, QStringLiteral("tcp://Sim:4")) << "only the trading lists are normalised";
    EXPECT_EQ(l.LZAddr, QStringLiteral("tcp://lz:5"));
}

TEST_F(AddressTest, LastLoginRoundTripAndKindRules)
{
    writeUtf8(kLast, QStringLiteral("[LoginInfo]\nUserID=u1\nMarketTypeUsing=2\n"
                                    "[Credit]\nAccountUsing=2\nTDActualAddr=TCP://CREDIT:1\nMDActualAddr=tcp://cmd:1\n"
                                    "[Stock]\nMDActualAddr=tcp://keep-md:1\n"));
    wm->readLastLoginInfoIni();

    // A simulated stock login with no real-environment lines.
    CurrentLoginInfoField info;
    info.UserID = QStringLiteral("  u2  ");
    info.MarketTypeUsing = 1;
    info.AccountUsing = 2;
    info.SimTDNodeLine = lineWith(QStringLiteral("tcp://simtd:1"));
    info.SimMDNodeLine = lineWith(QStringLiteral("tcp://simmd:1"));
    info.LZNodeLine = lineWith(QStringLiteral("tcp://lz:1"));
    wm->UpdateLastLoginInfo(info, false);
    wm->writeLastLoginInfoIni();

    wm->readLastLoginInfoIni();
    const LastLoginInfoField &l = wm->lastLoginInfo;
    EXPECT_EQ(l.UserID, QStringLiteral("u2")) << "trimmed when written";
    EXPECT_EQ(l.MarketTypeUsing, 1);
    EXPECT_EQ(l.StockAccountUsing, 2);
    EXPECT_TRUE(l.StockTDActualAddr.isEmpty());
    EXPECT_EQ(l.StockMDActualAddr, QStringLiteral("tcp://keep-md:1")) << "empty value leaves the file's";
    EXPECT_EQ(l.StockTDPelornAddr, QStringLiteral("tcp://simtd:1"));
    EXPECT_EQ(l.CreditTDActualAddr, QStringList{"tcp://credit:1"}) << "credit written back lower-cased";
    EXPECT_EQ(l.CreditMDActualAddr, QStringLiteral("tcp://cmd:1"));
    EXPECT_EQ(l.LZAddr, QStringLiteral("tcp://lz:1"));
    EXPECT_TRUE(l.EMDSHAddr.isEmpty());
}

TEST_F(AddressTest, AddingAccountsAppendsStockButReplacesCredit)
{
    struct Case
    {
        const char *what;
        int kind;
        bool keep;
        QStringList expected;
    };
    const Case cases[] = {
        {"stock at start-up replaces", 1, false, {"tcp://n:1", "tcp://n:1"}},
        {"stock from a main window appends", 1, true, {"tcp://old:1", "tcp://n:1", "tcp://n:1"}},
        {"credit always replaces", 2, true, {"tcp://n:1", "tcp://n:1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wm->lastLoginInfo = LastLoginInfoField();
        wm->lastLoginInfo.StockTDActualAddr = QStringList{"tcp://old:1"};
        wm->lastLoginInfo.CreditTDActualAddr = QStringList{"tcp://old:1"};
        CurrentLoginInfoField info;
        info.UserID = QStringLiteral("u");
        info.MarketTypeUsing = c.kind;
        info.TDNodeLines = {lineWith("tcp://n:1"), lineWith("tcp://n:1")};
        wm->UpdateLastLoginInfo(info, c.keep);
        const QStringList &got = c.kind == 1 ? wm->lastLoginInfo.StockTDActualAddr : wm->lastLoginInfo.CreditTDActualAddr;
        const QStringList &other = c.kind == 1 ? wm->lastLoginInfo.CreditTDActualAddr : wm->lastLoginInfo.StockTDActualAddr;
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(other, QStringList{"tcp://old:1"});
    }

    // Option logins touch neither kind, only the general nodes.
    CurrentLoginInfoField option;
    option.UserID = QStringLiteral("o");
    option.MarketTypeUsing = 3;
    option.TDNodeLines = {lineWith("tcp://opt:1")};
    option.EMDSZNodeLine = lineWith("tcp://sz:1");
    wm->UpdateLastLoginInfo(option, false);
    EXPECT_EQ(wm->lastLoginInfo.StockTDActualAddr, QStringList{"tcp://old:1"});
    EXPECT_EQ(wm->lastLoginInfo.EMDSZAddr, QStringLiteral("tcp://sz:1"));
}

TEST_F(AddressTest, EmptyUserIdLeavesFileUntouched)
{
    writeUtf8(kLast, QStringLiteral("[LoginInfo]\nUserID=keep\n"));
    const QByteArray before = readFile(kLast);
    wm->lastLoginInfo = LastLoginInfoField();
    wm->lastLoginInfo.StockMDActualAddr = QStringLiteral("tcp://x:1");
    wm->writeLastLoginInfoIni();
    EXPECT_EQ(readFile(kLast), before);
}
