// The shipped broker data and address list fit together.

#include "trader_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>

#include <iterator>
#include <map>
#include <set>

namespace {

// LAN_SOURCE_DIR must expand to a string literal, as it is joined to the slash at compile time.
// The path leads into the source tree, so these tests read the files as they lie there and not an
// installed copy.
QString sourceFile(const char* rel)
{
    return QStringLiteral(LAN_SOURCE_DIR "/") + QString::fromLatin1(rel);
}

// Runs each test on the data file that ships, not on the small test fixture. The broker is one per
// process, so what a test loads stays loaded until TearDown puts the usual test data back.
class DefaultData : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString err;
        // A failed ASSERT in SetUp keeps the test body from running, so no test here goes on with
        // data that did not load. TearDown still runs and resets the broker.
        ASSERT_TRUE(kplsim::Control::useDataFile(sourceFile("Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
    }
    void TearDown() override { tradertest::resetBroker(); }
};

TEST_F(DefaultData, DemoLoginsOfTheReadmeWork)
{
    const kplsim::Core& core = kplsim::Core::instance();
    struct Case {
        const char* user;
        const char* pw;
        kplsim::AccountKind kind;
    } cases[] = {{"100001", "111111", kplsim::AccountKind::Stock},
                 {"100002", "222222", kplsim::AccountKind::Stock},
                 {"200001", "333333", kplsim::AccountKind::Credit},
                 {"300001", "444444", kplsim::AccountKind::Option}};
    kplsim::TraderEngine& engine = kplsim::TraderEngine::instance();
    for (const Case& c : cases) {
        // The table pairs each login with its account kind, because checkLogin takes both. The
        // second call adds one letter, as in "111111x", so a check that compares just the start of
        // a password would fail here.
        EXPECT_EQ(0, core.checkLogin(c.user, c.pw, c.kind).errorId) << c.user;
        EXPECT_NE(0, core.checkLogin(c.user, std::string(c.pw) + "x", c.kind).errorId) << c.user;
        // The README's bank password of a demo account is its login password.
        MIRUKPL::RspInquiryBankAccountFundBody bank{};
        EXPECT_EQ(0, engine.bankBalance(c.user, c.pw, &bank).errorId) << c.user;
        // The bank side must answer with this exact code, while the login check above accepts any
        // error other than 0.
        EXPECT_EQ(kplsim::kErrBadPassword, engine.bankBalance(c.user, std::string(c.pw) + "x", &bank).errorId)
            << c.user;
    }
    // Only hashes are stored: no demo password appears in the file, and each
    // account's bank password is a setting of its own there.
    QFile f(sourceFile("Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // The search includes the quotes, so "111111" is found as a whole JSON string and the same
    // digits inside a hash or an amount do not count.
    for (const Case& c : cases)
        EXPECT_FALSE(all.contains(QByteArray("\"") + c.pw + "\"")) << c.pw;
    const QJsonArray accounts = QJsonDocument::fromJson(all).object().value("accounts").toArray();
    // Ties the table to the file: a demo account added to the data fails here until it has a row
    // in cases.
    EXPECT_EQ(int(std::size(cases)), accounts.size());
    for (const QJsonValue& a : accounts) {
        // A missing "bank" object or hash gives an empty string through the chained lookups, so it
        // fails on its length of 0 and does not crash. The length is all that is checked; that the
        // hash fits the password is shown by bankBalance above.
        const QString hash = a.toObject().value("bank").toObject().value("passwordHash").toString();
        EXPECT_EQ(64, hash.size()) << a.toObject().value("userId").toString().toStdString();
    }
}

TEST_F(DefaultData, DemoDebtsOpenedBeforeTheTradingDay)
{
    const std::string day = kplsim::Core::instance().tradingDay();
    const auto debts = kplsim::TraderEngine::instance().creditDebts("200001");
    // Without this an account with no debts would pass, since the loop below would check nothing.
    ASSERT_FALSE(debts.empty());
    for (const auto& d : debts) {
        // The dates are compared as text. That gives date order as long as both are written year,
        // month, day with leading zeros, as in 20270104.
        EXPECT_LT(kplsim::text(d.OpenDate), day) << d.DebtNo;
        EXPECT_GT(kplsim::text(d.EndDate), kplsim::text(d.OpenDate)) << d.DebtNo;
    }
}

TEST_F(DefaultData, SecuritiesCoverTheKindsAndSitInsideTheirLimits)
{
    std::set<char> products;
    int options = 0;
    for (const kplsim::SecurityRef& s : kplsim::Core::instance().securities()) {
        products.insert(s.productId);
        // A bool adds 0 or 1, so this counts the option contracts.
        options += s.isOption;
        // Equality is allowed at both limits: a security whose previous close lies on a limit
        // still passes.
        EXPECT_LE(s.lowerLimit, s.preClose) << s.securityId;
        EXPECT_GE(s.upperLimit, s.preClose) << s.securityId;
        EXPECT_GT(s.priceTick, 0) << s.securityId;
        kplsim::Quote q;
        // Stops the test on a missing quote, as q would then hold nothing worth checking in the
        // next line.
        ASSERT_TRUE(kplsim::Core::instance().quote(s.securityId, s.exchange, &q));
        EXPECT_GT(q.askPrice[0], 0) << s.securityId;
    }
    EXPECT_GT(kplsim::Core::instance().securities().size(), 300u);
    EXPECT_GT(options, 0);
    // Each product listed needs at least one security. The check runs one way: a product in the
    // data that is not in this list does not fail.
    for (char p : {'1', '7', 'i', 'j', '3', '9', '4', 'a', '6', 'c', 'k', 'd'})
        EXPECT_TRUE(products.count(p)) << "product " << p;
}

TEST_F(DefaultData, AddressListNamesTheBrokersFronts)
{
    QSettings ini(sourceFile("Lanterm/data/addr/address.ini"), QSettings::IniFormat);
    // The codec has to be set before the first value is read, or the Chinese names would be
    // decoded wrongly. The comparison at the end of this test depends on it.
    ini.setIniCodec(QTextCodec::codecForName("GBK"));
    std::map<std::string, std::string> fronts;   // address -> node id
    // The map is keyed by address, so if two fronts shared an address the later one's node id
    // would replace the earlier.
    for (const kplsim::FrontInfo& f : kplsim::Core::instance().fronts())
        fronts[f.address] = f.nodeId;

    struct List {
        const char* countKey;
        const char* group;
        const char* prefix;
        // False for the one list whose entries are not compared by node id; its fronts just have
        // to be registered.
        bool hasNode;
    } lists[] = {{"TDCount", "TD_List", "TD_", true},
                 {"MDCount", "MD_List", "MD_", true},
                 {"LZCount", "LZ_List", "LZ_", false},
                 {"EMDSHCount", "EMD_SH_List", "EMD_SH_", true},
                 {"EMDSZCount", "EMD_SZ_List", "EMD_SZ_", true}};
    std::set<std::string> tdNodes;
    for (const List& l : lists) {
        // A missing or unreadable count becomes 0. The next line then fails and the loop over the
        // entries is skipped.
        const int n = ini.value(QStringLiteral("AddressCount/") + l.countKey).toInt();
        EXPECT_GT(n, 0) << l.countKey;
        for (int i = 1; i <= n; ++i) {
            // Filled in two steps. The two-argument arg() replaces %1 and %2 at once, and the
            // later calls replace the lowest marker left, so for the first trader entry the key
            // becomes TD_List/TD_Address1.
            const QString key = QStringLiteral("%1/%2%3%4").arg(l.group, l.prefix);
            std::string addr = ini.value(key.arg("Address").arg(i)).toString().toStdString();
            // The value-added list gives a bare host:port; its front is registered with the scheme.
            if (std::string(l.group) == "LZ_List") {
                EXPECT_EQ(addr.find("://"), std::string::npos) << addr;
                addr = "tcp://" + addr;
            }
            EXPECT_FALSE(ini.value(key.arg("AddressName").arg(i)).toString().isEmpty());
            // Has to come before fronts[addr] is used: operator[] would add an unknown address
            // with an empty node id and hide the mismatch.
            ASSERT_TRUE(fronts.count(addr)) << l.group << " " << addr;
            if (l.hasNode) {
                EXPECT_EQ(fronts[addr], ini.value(key.arg("NodeID").arg(i)).toString().toStdString()) << addr;
            }
            // Nodes of the market data lists are left out, since the check below is about where an
            // account can log in.
            if (std::string(l.group) == "TD_List")
                tdNodes.insert(fronts[addr]);
        }
    }
    // Every account can reach at least one of its trader nodes.
    for (const kplsim::AccountView& a : kplsim::Core::instance().accounts()) {
        // One shared node is enough. An account that lists no node at all stays false and fails.
        bool reachable = false;
        for (const std::string& node : a.nodeIds)
            reachable = reachable || tdNodes.count(node);
        EXPECT_TRUE(reachable) << a.userId;
    }
    // Also proves the codec: read with another one, the name would not equal this text.
    EXPECT_EQ(QStringLiteral("普通交易主站"), ini.value("TD_List/TD_AddressName1").toString());
}

// The example accounts of Platform/kpl/README.md, as the generator writes
// them, load beside the default data whose securities they name and log in
// with the password the README gives.
TEST_F(DefaultData, TheReadmesExampleAccountsLoadAndLogIn)
{
    QFile readme(sourceFile("Platform/kpl/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The line breaks on both sides make this match the heading itself and not a mention of it in
    // a sentence.
    const int from = text.indexOf(QStringLiteral("\n## Example accounts\n"));
    ASSERT_GE(from, 0);
    // The section ends at the next second-level heading. A third-level heading does not end it,
    // because its third # stands where the pattern wants a space.
    const QString section = text.mid(from, text.indexOf(QStringLiteral("\n## "), from + 1) - from);
    QFile data(sourceFile("Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(data.readAll()).object();
    QJsonArray accounts = root.value("accounts").toArray();
    std::vector<QJsonObject> examples;
    for (int at = section.indexOf(QStringLiteral("```json\n")); at >= 0;
         at = section.indexOf(QStringLiteral("```json\n"), at + 1)) {
        // The opening fence, with "json" and its line break, is 8 characters long, so start is the
        // first character of the JSON. The text runs from there to the closing fence.
        const int start = at + 8;
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(section.mid(start, section.indexOf("```", start) - start).toUtf8(), &pe);
        ASSERT_EQ(QJsonParseError::NoError, pe.error) << pe.errorString().toStdString();
        examples.push_back(doc.object());
        accounts.append(doc.object());
    }
    // The kinds table below has three entries and is indexed by position, so this count guards the
    // indexing. It also fixes the order of the README's blocks: stock, credit, option.
    ASSERT_EQ(3u, examples.size());
    // The array was taken out as a copy, so the appended accounts reach root only by being put
    // back.
    root.insert("accounts", accounts);
    QTemporaryDir dir;
    const QString path = dir.filePath("broker.json");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(root).toJson());
    // Closes the file before the broker reads it, so that no bytes are left in the write buffer.
    out.close();
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(path, &err)) << err.toStdString();

    const kplsim::AccountKind kinds[] = {kplsim::AccountKind::Stock, kplsim::AccountKind::Credit,
                                         kplsim::AccountKind::Option};
    for (size_t i = 0; i < examples.size(); ++i) {
        const std::string user = examples[i].value("userId").toString().toStdString();
        EXPECT_EQ(0, kplsim::Core::instance().checkLogin(user, "123456", kinds[i]).errorId) << user;
        kplsim::AccountView view;
        ASSERT_TRUE(kplsim::Core::instance().accountByUser(user, &view));
        // An example without a "positions" array is expected to load with none.
        EXPECT_EQ(size_t(examples[i].value("positions").toArray().size()), view.positions.size()) << user;
    }
    // Every example holding costs a price its security can trade at in the
    // default data, and an option contract its previous close: costs of
    // another chain would open the copied account with a paper gain or loss.
    const std::vector<kplsim::SecurityRef> securities = kplsim::Core::instance().securities();
    // The map points into the vector above, so that vector must stay alive and unchanged while the
    // map is in use.
    std::map<std::string, const kplsim::SecurityRef*> byId;
    // The exchange is part of the key because the same code can exist on two exchanges; 600100 on
    // exchange 1 becomes "6001001".
    for (const kplsim::SecurityRef& s : securities)
        byId[s.securityId + s.exchange] = &s;
    for (const QJsonObject& account : examples) {
        QJsonArray holdings = account.value("positions").toArray();
        // Shares a credit account holds outside its collateral business are listed separately,
        // under "credit". An account without that object adds nothing.
        for (const QJsonValue& h : account.value("credit").toObject().value("ordinaryPositions").toArray())
            holdings.append(h);
        for (const QJsonValue& v : holdings) {
            const QJsonObject h = v.toObject();
            const std::string id = h.value("id").toString().toStdString();
            // A holding that names no exchange is looked up on exchange "1".
            const auto s = byId.find(id + h.value("ex").toString("1").toStdString());
            ASSERT_NE(s, byId.end()) << id;
            const double cost = h.value("cost").toDouble();
            EXPECT_GE(cost, s->second->lowerLimit) << id;
            EXPECT_LE(cost, s->second->upperLimit) << id;
            if (s->second->isOption) {
                EXPECT_DOUBLE_EQ(s->second->preClose, cost) << id;
            }
        }
    }
    // The credit example has its financing and its short debt.
    std::set<char> kinds2;
    for (const auto& d : kplsim::TraderEngine::instance().creditDebts("200009"))
        kinds2.insert(d.DebtType);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. As kinds2 is a set, several debts of one type count once.
    EXPECT_EQ((std::set<char>{'0', '1'}), kinds2);
}

// A broker that refused its data file as it started: any trader front
// connects and every login is answered with the fault, within the answer's
// 80 bytes (the advice is dropped first, then the reason cut at its end),
// and the process may read it whole; a good file later brings it back.
TEST(RefusedData, EveryTraderLoginIsAnsweredWithTheFault)
{
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(f.readAll()).object();
    // Used by the third case, which adds this debt and then raises its volume to 1,999,999,000.
    // With the 1,000 shares of the debt already there the total is the 2,000,000,000 of the
    // notice, a number long enough to overrun the answer.
    const QJsonObject secondDebt{{"id", "600200"}, {"ex", "1"}, {"amount", 2500.0}, {"volume", 500}};
    struct Case {
        const char* what;
        QString path;   // the fixture with the edits, when empty
        // Applied in order, each path split at its slashes into keys and array positions. The
        // order matters where one edit adds an entry that the next one changes.
        std::vector<std::pair<QString, QJsonValue>> edits;
        // What the login answer carries. In GBK a Chinese character takes 2 bytes and a digit 1:
        // the first notice is 75 bytes and fits with its advice, the second would be 86 with it
        // and is 68 without, and the third is cut to exactly 80 with its ellipsis.
        QString notice;
        QString whole;   // the notice when empty
    } cases[] = {
        {"a short reason", {}, {{"accounts/0/funds/available", QStringLiteral("三十万")}},
         QStringLiteral("模拟柜台数据文件无效：用户910001的funds.available不是数字，请修改后重新启动"), {}},
        {"a reason that leaves no room for the advice", {}, {{"securities/0/preClose", -1.0}},
         QStringLiteral("模拟柜台数据文件无效：证券600100的preClose必须大于0且不超过100000000"),
         QStringLiteral("模拟柜台数据文件无效：证券600100的preClose必须大于0且不超过100000000，请修改后重新启动")},
        {"a reason longer than the answer", {},
         {{"accounts/2/credit/debts/1", secondDebt}, {"accounts/2/credit/debts/1/volume", 1999999000}},
         QStringLiteral("模拟柜台数据文件无效：用户920001的2笔融资负债买入600200共2000000000股,账户只持…"),
         QStringLiteral("模拟柜台数据文件无效：用户920001的2笔融资负债买入600200共2000000000股,账户只持有1000股，"
                        "请修改后重新启动")},
        {"a file that is not there", QStringLiteral("/nonexistent/broker.json"), {},
         QStringLiteral("模拟柜台数据文件无法读取：文件不存在，请修改后重新启动"), {}},
    };
    QTemporaryDir dir;
    kplsim::Core& core = kplsim::Core::instance();
    for (const Case& c : cases) {
        QString path = c.path;
        if (path.isEmpty()) {
            path = dir.filePath("broker.json");
            QFile out(path);
            // The cases share one file name, so the content of the case before must be cleared.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Starts again from the good data for every case, so edits do not add up.
            QJsonValue data = good;
            for (const auto& e : c.edits)
                data = tradertest::withAt(data, e.first.split('/'), e.second);
            out.write(QJsonDocument(data.toObject()).toJson());
        }
        QString error;
        // Unlike a load that merely fails, a refused start leaves the broker in a state of its
        // own, which the checks below describe: no accounts, open trader fronts and one answer to
        // every login.
        EXPECT_FALSE(kplsim::Control::startWithDataFile(path, &error)) << c.what;
        EXPECT_TRUE(core.accounts().empty()) << c.what;
        EXPECT_TRUE(core.frontExists("tcp://192.0.2.7:4100", kplsim::FrontKind::Trader)) << c.what;
        EXPECT_TRUE(core.frontUp("tcp://192.0.2.7:4100")) << c.what;
        // The open door is for trader fronts; the same address as a Level1 front does not exist.
        EXPECT_FALSE(core.frontExists("tcp://192.0.2.7:4100", kplsim::FrontKind::Level1)) << c.what;
        const kplsim::LoginCheck login = core.checkLogin("910001", "111111", kplsim::AccountKind::Stock);
        EXPECT_EQ(kplsim::kErrDataRefused, login.errorId) << c.what;
        // The message is held in GBK, so it is decoded before it is compared, while its length
        // below is measured in GBK bytes.
        EXPECT_EQ(c.notice.toStdString(), kplsim::fromGbk(login.errorMsg.c_str()).toStdString()) << c.what;
        EXPECT_LE(login.errorMsg.size(), 80u) << c.what;
        // What the process reads of it, into a buffer too small and one large enough.
        const QByteArray whole = (c.whole.isEmpty() ? c.notice : c.whole).toUtf8();
        // Room for 7 bytes and the closing zero. The function still returns the full length, which
        // tells a caller how large a buffer to bring.
        char small[8];
        EXPECT_EQ(whole.size(), MIRUKPL::MiruKplDataFileRefusal(small, sizeof small)) << c.what;
        // The cut goes by bytes: 7 bytes are two Chinese characters of UTF-8 and the first byte of
        // a third. Reading small as a C string also shows that it was ended with a zero.
        EXPECT_EQ(whole.left(7), QByteArray(small)) << c.what;
        // Filled with 'x' so that a missing closing zero would show as extra text in the
        // comparison.
        QByteArray all(whole.size() + 1, 'x');
        EXPECT_EQ(whole.size(), MIRUKPL::MiruKplDataFileRefusal(all.data(), all.size())) << c.what;
        EXPECT_EQ(whole.toStdString(), all.constData()) << c.what;
    }
    tradertest::resetBroker();
    // Asks just that the refusal is gone. The login itself may still fail, for instance on its
    // password.
    EXPECT_NE(kplsim::kErrDataRefused, core.checkLogin("910001", "111111", kplsim::AccountKind::Stock).errorId);
    // Starts non-empty, so the empty string expected below must have been written by the call.
    char none[4] = "x";
    EXPECT_EQ(0, MIRUKPL::MiruKplDataFileRefusal(none, sizeof none));
    EXPECT_STREQ("", none);
    EXPECT_FALSE(core.frontExists("tcp://192.0.2.7:4100", kplsim::FrontKind::Trader));
}

} // namespace
