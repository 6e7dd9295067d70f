/*
 * Checks the account store's counters and the files and folders it names for an account. The
 * counter tests cover numbering, restarts and use from two threads. The folder tests point the
 * program directory at a temporary folder, set a login and a node id on a store and compare the
 * paths it returns with what is then on disk. Asking for a path can create its folder, so the
 * order of calls matters in them. Ids are encoded into folder names, and the later tests pin down
 * how that works with older names, clashing ids and links.
 */
#include "shell/SafePath.h"
#include "shell/WindowManager.h"
#include "userdata_test_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <set>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

TEST(UserDataCounters, IdsAreNumberedAndNeverReused)
{
    // Other tests in the process also take ids, so the expected numbers are counted from here and
    // not from zero.
    const int before = UserData::globaluserdataID;
    auto *a = new TestStore(ApiType_Stock);
    auto *b = new TestStore(ApiType_Credit);
    EXPECT_EQ(a->getUserDataID(), before + 1);
    EXPECT_EQ(b->getUserDataID(), before + 2);
    delete a;
    // Made after the first store is gone, yet it gets the third number and not the freed one.
    TestStore c(ApiType_Stock);
    EXPECT_EQ(c.getUserDataID(), before + 3);
    delete b;
    // Taking an id by hand uses up the same sequence.
    EXPECT_EQ(TestStore::nextId(), before + 4);
    EXPECT_EQ(TestStore(ApiType_Credit).getUserDataID(), before + 5);
}

TEST(UserDataCounters, RequestIdsAreUniqueAcrossThreads)
{
    TestStore s(ApiType_Stock);
    constexpr int perThread = 20000;
    std::vector<int> a, b;
    // Each thread fills a vector of its own, so the request counter is the only thing the two
    // share.
    a.reserve(perThread);
    b.reserve(perThread);
    std::thread t1([&] { for (int i = 0; i < perThread; ++i) a.push_back(s.GetNextReqID()); });
    std::thread t2([&] { for (int i = 0; i < perThread; ++i) b.push_back(s.GetNextReqID()); });
    t1.join();
    t2.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    // A repeated id would shrink the set. With 40,000 different ids, the lowest 1 and the counter
    // at 40,000, there are no gaps either.
    EXPECT_EQ(all.size(), size_t(2 * perThread));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(s.GetCurReqID(), 2 * perThread);

    s.resetReqID();
    EXPECT_EQ(s.GetNextReqID(), 1);
    // Order references count separately: the 40,000 requests before have not moved them, and each
    // counter has its own reset.
    EXPECT_EQ(s.GetNextOrderRef(), 1);
    EXPECT_EQ(s.GetNextOrderRef(), 2);
    s.resetOrderRef();
    EXPECT_EQ(s.GetNextOrderRef(), 1);
    EXPECT_EQ(s.GetNextStgyLocalOrderID(), 1);
    EXPECT_EQ(s.GetNextStgyLocalTradeID(), 1);
}

TEST(UserDataCounters, DorvaneIdsContinueAtOneAfterPassingIntMax)
{
    TestStore s(ApiType_Stock);
    EXPECT_EQ(s.nextDorvane(), 1u);
    // From 2147483646 the next ids are 2147483647 and 2147483648, which only an unsigned value can
    // hold, and then 1 again. Zero is not handed out on the way round.
    s.setDorvaneCounter(INT_MAX - 1);
    EXPECT_EQ(s.nextDorvane(), unsigned(INT_MAX));
    EXPECT_EQ(s.nextDorvane(), unsigned(INT_MAX) + 1u);
    EXPECT_EQ(s.nextDorvane(), 1u);
    EXPECT_EQ(s.nextDorvane(), 2u);
}

TEST(UserDataFlags, ResumeModeNeedsBothFlags)
{
    // Derives from the store only to set its two protected flags directly.
    struct Probe : TestStore
    {
        using TestStore::TestStore;
        void set(bool trades, bool ret) { bTradesQueriedOnce = trades; bReturnSinceQuery = ret; }
    } s(ApiType_Stock);
    EXPECT_FALSE(s.getIsResumeMode());
    s.set(true, false);
    EXPECT_FALSE(s.getIsResumeMode());
    s.set(false, true);
    EXPECT_FALSE(s.getIsResumeMode());
    s.set(true, true);
    EXPECT_TRUE(s.getIsResumeMode());
}

// ---- files and folders ------------------------------------------------------

class AccountFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Paths are compared as text below, so the base must already be in the clean form with
        // forward slashes.
        base = QDir::cleanPath(dir.path());
        WindowManager::setProgramDirectory(base);
    }
    // The program directory is shared by the whole process and would otherwise still name a
    // deleted folder in the next test.
    void TearDown() override { WindowManager::setProgramDirectory(QString()); }
    // Makes the parent folders first, because opening a file for writing does not create them. A
    // failed open ends this helper but not the test that called it.
    void writeFile(const QString &rel, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(base + "/" + rel).path());
        QFile f(base + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Gives empty bytes for a missing file too, so only a comparison with some text proves that
    // the file exists.
    QByteArray readFile(const QString &rel)
    {
        QFile f(base + "/" + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString base;
};

TEST_F(AccountFolders, KindFilesAndTheFoldersTheyNeed)
{
    TestStore credit(ApiType_Credit);
    EXPECT_TRUE(credit.getStgyTwapFilePath().isEmpty()) << "no account, no task file";
    credit.setLoginUserID("200001");
    EXPECT_EQ(credit.getStgyTwapFilePath(), base + "/data/strategy/credit/200001/PaceEngine.csv");
    // Asking for the path has made the account's folder; nothing else here creates it.
    EXPECT_TRUE(QDir(base + "/data/strategy/credit/200001").exists());
    EXPECT_EQ(credit.getStgyPovFilePath(), base + "/data/strategy/credit/200001/QuotaEngine.csv");
    EXPECT_EQ(credit.getSecInfoDatFilePath(), base + "/data/secinfo/credit/MySecInfo.dat");
    EXPECT_EQ(credit.getBrokerCreditSecurityDatFilePath(), base + "/data/secinfo/credit/MyBrokerCreditSecurity.dat");
    EXPECT_EQ(credit.getBasketFilePath(), base + "/data/basket/basketlist.csv");
    EXPECT_TRUE(QDir(base + "/data/basket").exists());
    EXPECT_EQ(credit.getTableHeaderFilePath(), base + "/data/layout/credit/TableHeader.json");
    EXPECT_TRUE(QDir(base + "/data/layout/credit").exists());

    TestStore other(ApiType_Unknown);
    EXPECT_EQ(other.getSecInfoDirPath(), base + "/data/secinfo/");
    // Only the folder made for the credit store is there, so a store of unknown kind gets the
    // common folder and adds none.
    EXPECT_EQ(QDir(base + "/data/secinfo").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"credit"});
}

TEST_F(AccountFolders, EveryAccountHasItsOwnStrategyFiles)
{
    // A template the accounts of the kind used to share is copied into each
    // account once; a task file stays where it is.
    writeFile("data/strategy/stock/VeilEngine_DefaultParam.dat", "shared");
    writeFile("data/strategy/stock/PaceEngine.csv", "TWAP,1");
    TestStore a(ApiType_Stock);
    a.setLoginUserID("100001");
    TestStore b(ApiType_Stock);
    b.setLoginUserID("100002");
    const QString name = QStringLiteral("VeilEngine_DefaultParam.dat");
    EXPECT_EQ(a.getStgyTemplateFilePath(name), base + "/data/strategy/stock/100001/" + name);
    EXPECT_EQ(readFile("data/strategy/stock/100001/" + name), "shared");
    // Changes the copy, so that asking for the path a second time would show if the shared
    // template were copied over it.
    writeFile("data/strategy/stock/100001/" + name, "own");
    EXPECT_EQ(a.getStgyTemplateFilePath(name), base + "/data/strategy/stock/100001/" + name);
    EXPECT_EQ(readFile("data/strategy/stock/100001/" + name), "own") << "an account's own file is never replaced";
    EXPECT_EQ(b.getStgyTemplateFilePath(name), base + "/data/strategy/stock/100002/" + name);
    // The second account still gets the shared text, so the first one's change did not reach the
    // template.
    EXPECT_EQ(readFile("data/strategy/stock/100002/" + name), "shared");
    EXPECT_FALSE(QFile::exists(base + "/data/strategy/stock/100001/PaceEngine.csv"));
    EXPECT_NE(a.getStgyTwapFilePath(), b.getStgyTwapFilePath());

    // A login id the login refuses makes no folder.
    for (const char *id : {"", "..", "a/b", "../100001", "a:b", "a "}) {
        // Besides empty and parent names, the list holds a separator, a colon and a trailing
        // space, none of which is accepted in an id.
        TestStore bad(ApiType_Stock);
        bad.setLoginUserID(QString::fromLatin1(id));
        EXPECT_TRUE(bad.getStgyAccountDirPath().isEmpty()) << id;
        EXPECT_TRUE(bad.getStgyTemplateFilePath(name).isEmpty()) << id;
    }
}

TEST_F(AccountFolders, LayoutFolderPerUserAndNodeFromTheTemplate)
{
    writeFile("data/layout/stock/WinLayout.json", "template-1");
    TestStore a(ApiType_Stock);
    a.setLoginUserID("U1");
    a.setTDNodeID("N2");
    a.PreProcessLayoutFolder();
    EXPECT_EQ(a.getSubWinJsonFilePath(), base + "/data/layout/stock/U1_N2/WinLayout.json");
    EXPECT_EQ(readFile("data/layout/stock/U1_N2/WinLayout.json"), "template-1");

    // The account keeps its own layout after the template changes.
    writeFile("data/layout/stock/U1_N2/WinLayout.json", "mine");
    writeFile("data/layout/stock/WinLayout.json", "template-2");
    // The folder already has a layout, so this second call must leave it alone.
    a.PreProcessLayoutFolder();
    EXPECT_EQ(readFile("data/layout/stock/U1_N2/WinLayout.json"), "mine");

    // Another node line of the same user has its own folder.
    TestStore b(ApiType_Stock);
    b.setLoginUserID("U1");
    b.setTDNodeID("N3");
    b.PreProcessLayoutFolder();
    // This folder is made after the template changed, so it receives the newer text: the copy is
    // taken at first use.
    EXPECT_EQ(readFile("data/layout/stock/U1_N3/WinLayout.json"), "template-2");

    // Without a kind template nothing is created.
    TestStore c(ApiType_Credit);
    c.setLoginUserID("U1");
    c.setTDNodeID("N2");
    c.PreProcessLayoutFolder();
    EXPECT_FALSE(QDir(base + "/data/layout/credit").exists());
}

TEST_F(AccountFolders, IdsThatCannotNameAFolderGiveNoFolder)
{
    writeFile("data/layout/stock/WinLayout.json", "template");
    struct Case { QString user; QString node; };
    // Ids a file name takes as they are, but whose encoded name is longer
    // than a file system takes (a Chinese character is nine bytes encoded).
    const QString longId(30, QChar(0x7528));
    // Thirty Chinese characters at nine bytes each give 270, and 86 underscores written as %5F
    // give 258. Both exceed the 255 bytes that common file systems allow for one name, though the
    // plain underscores alone would fit.
    const Case cases[] = {
        {"..", "N1"}, {"U1", ".."}, {"../../escape", "N1"}, {"U1", "a/b"}, {"U:1", "N1"},
        {"", "N1"}, {"U1", ""}, {"U1", "n|1"}, {"U1", "n\\1"}, {"U1", "n\x01"}, {"U1 ", "N1"},
        {longId, "1001"}, {"U1", longId}, {QString(86, QLatin1Char('_')), "1001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.user + "/" + c.node).toStdString());
        TestStore s(ApiType_Stock);
        s.setLoginUserID(c.user);
        s.setTDNodeID(c.node);
        EXPECT_EQ(accountFolderNameOf(c.user, c.node), "");
        EXPECT_FALSE(s.hasValidAccountFolder()) << "the login refuses it";
        EXPECT_EQ(s.getLayoutDirectory(), "");
        EXPECT_EQ(s.getSubWinJsonFilePath(), "");
        s.PreProcessLayoutFolder();
    }
    // The template put the kind's folder there, and none of the refused ids added a folder to it.
    EXPECT_EQ(QDir(base + "/data/layout/stock").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // Two levels up from the layout folder of the kind is data, so both places an unchecked id
    // might reach are looked at.
    EXPECT_FALSE(QDir(base + "/escape").exists());
    EXPECT_FALSE(QDir(base + "/data/escape").exists());

    TestStore ok(ApiType_Stock);
    ok.setLoginUserID("u-1.x_Y");
    ok.setTDNodeID("9");
    // The underscore separates user and node, so one inside an id is written as %5F. Letters,
    // digits, hyphens and inner dots stay as they are.
    EXPECT_EQ(ok.getLayoutDirectory(), base + "/data/layout/stock/u-1.x%5FY_9");
}

// The layout and strategy folders of one id follow one rule; a folder an
// earlier rule named by the ids as they were is still found, and a new
// name is used only when no such folder is there.
TEST_F(AccountFolders, AnOlderFolderOfAnIdIsStillFound)
{
    writeFile("data/layout/stock/a_b_N_1/WinLayout.json", "old layout");
    writeFile("data/strategy/stock/a_b/PaceEngine.csv", "old tasks");
    writeFile("data/layout/stock/用户 1_N1/WinLayout.json", "old layout 2");
    struct Case
    {
        const char *user;
        const char *node;
        const char *layout;   // below data/layout/stock
        const char *strategy; // below data/strategy/stock
    };
    // The ids "a_b_N" with "1" and "a_b" with "N_1" both join to a_b_N_1. Split at its last
    // underscore, that name gives the first pair, so the second gets an encoded name. Strategy
    // folders carry the user id alone and are looked up separately, which is why one row can mix
    // an old and a new name.
    const Case cases[] = {
        // The older name read as split at its last "_" is the account's.
        {"a_b_N", "1", "a_b_N_1", "a%5Fb%5FN"},
        {"a_b", "N_1", "a%5Fb_N%5F1", "a_b"},
        {"用户 1", "N1", "用户 1_N1", "%E7%94%A8%E6%88%B7%201"},
        {"a_b", "N2", "a%5Fb_N2", "a_b"},
        {"x_y", "N1", "x%5Fy_N1", "x%5Fy"},
        {".hidden", "N1", "%2Ehidden_N1", "%2Ehidden"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        TestStore s(ApiType_Stock);
        // The table holds UTF-8 text, and a Latin-1 conversion would turn the Chinese id into
        // another one.
        s.setLoginUserID(QString::fromUtf8(c.user));
        s.setTDNodeID(QString::fromUtf8(c.node));
        EXPECT_EQ(s.getLayoutDirectory(), base + "/data/layout/stock/" + QString::fromUtf8(c.layout));
        EXPECT_EQ(s.getStgyAccountDirPath(), base + "/data/strategy/stock/" + QString::fromUtf8(c.strategy));
    }
    TestStore s(ApiType_Stock);
    s.setLoginUserID("a_b");
    // Read after all the lookups above, to show that finding the older folder left its tasks
    // untouched.
    EXPECT_EQ(readFile("data/strategy/stock/a_b/PaceEngine.csv"), "old tasks");
    EXPECT_EQ(s.getStgyTwapFilePath(), base + "/data/strategy/stock/a_b/PaceEngine.csv");
}

// Each id has a folder of its own: a folder an earlier rule named by the ids
// as they were is never one another id's rule names, whichever came first.
TEST_F(AccountFolders, NoTwoAccountsShareALayoutFolder)
{
    // All three folders exist beforehand, so each name that two ids could claim is really there to
    // be taken by mistake.
    for (const char *older : {"a%5Fb_N1", "a_b_N1", "a%5Fb_N%5F1"})
        writeFile(QStringLiteral("data/layout/stock/%1/WinLayout.json").arg(QLatin1String(older)), older);
    struct Case
    {
        const char *user;
        const char *node;
        const char *layout; // below data/layout/stock
    };
    // The percent sign is encoded as well, as %25, so an id that looks encoded does not meet the
    // encoded form of another: "a_b" becomes a%5Fb, but "a%5Fb" becomes a%255Fb.
    const Case cases[] = {
        {"a_b", "N1", "a%5Fb_N1"},          // its own name, whatever made it
        {"a%5Fb", "N1", "a%255Fb_N1"},      // not the folder named "a%5Fb_N1"
        {"a", "b_N1", "a_b%5FN1"},          // not the older "a_b_N1" either
        {"a_b", "N_1", "a%5Fb_N%5F1"},
        {"a%5Fb", "N%5F1", "a%255Fb_N%255F1"},
        {"a%zz", "N1", "a%25zz_N1"},
    };
    QSet<QString> folders;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        TestStore s(ApiType_Stock);
        s.setLoginUserID(QString::fromUtf8(c.user));
        s.setTDNodeID(QString::fromUtf8(c.node));
        const QString dir = s.getLayoutDirectory();
        EXPECT_EQ(dir, base + "/data/layout/stock/" + QString::fromUtf8(c.layout));
        // The path is compared with those of all earlier cases, so any two accounts ending in one
        // folder are caught.
        EXPECT_FALSE(folders.contains(dir));
        folders.insert(dir);
    }
    // An older folder of an id no other rule names is still the id's own.
    writeFile("data/layout/stock/a%zz_N2/WinLayout.json", "older");
    TestStore s(ApiType_Stock);
    s.setLoginUserID("a%zz");
    s.setTDNodeID("N2");
    // "%zz" is not a valid escape, so no encoded name can look like this and the older folder has
    // a single possible owner. With node N1 above there was no such folder, and the encoded name
    // was used.
    EXPECT_EQ(s.getLayoutDirectory(), base + "/data/layout/stock/a%zz_N2");
}

// The folders of an account are made inside the program folder only: where a
// folder on the way is a link, nothing is made where it points.
TEST_F(AccountFolders, NoFolderIsMadeThroughAFolderLink)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    struct Case
    {
        const char *link;                           // below the program folder
        // Runs the one call under test; the path it returns is not checked, only what appears on
        // disk.
        std::function<QString(TestStore &)> make;   // makes the account's folder
    };
    // The links stand at different depths, from data itself down to the folder of one kind, so
    // every step of a path has to be checked and not just the last.
    const Case cases[] = {
        {"data/layout/stock", [](TestStore &s) { return s.getLayoutDirectory(); }},
        {"data/layout", [](TestStore &s) { s.PreProcessLayoutFolder(); return s.getSubWinJsonFilePath(); }},
        {"data/strategy/stock", [](TestStore &s) { return s.getStgyAccountDirPath(); }},
        {"data/strategy", [](TestStore &s) { return s.getStgyTwapFilePath(); }},
        {"data/secinfo", [](TestStore &s) { return s.getSecInfoDatFilePath(); }},
        {"data/basket", [](TestStore &s) { return s.getBasketFilePath(); }},
        {"data", [](TestStore &s) { return s.getTableHeaderFilePath(); }},
        {"data/.flow/stock", [](TestStore &s) {
             return QString::fromStdString(WindowManager::instance()->getFlowDirectory(ApiType_Stock, "U1_N1"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // Both trees are rebuilt for each case, so a folder or link of the previous one cannot
        // hide or cause a result.
        QDir(base).removeRecursively();
        QDir(outside.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside.path()));
        const QString link = base + "/" + QString::fromLatin1(c.link);
        // Only the parent is made, because the link itself takes the place of the last folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
        ASSERT_TRUE(QFile::link(outside.path(), link));
        TestStore s(ApiType_Stock);
        s.setLoginUserID("U1");
        s.setTDNodeID("N1");
        c.make(s);
        // Hidden entries are listed too, since a folder such as .flow would otherwise be missed.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
    // Without a link the same folders are made.
    QDir(base).removeRecursively();
    // The last case's link lay inside the base and went with it, so a real folder tree can grow
    // here again.
    ASSERT_TRUE(QDir().mkpath(base));
    TestStore s(ApiType_Stock);
    s.setLoginUserID("U1");
    s.setTDNodeID("N1");
    // The counterpart to the loop: the same calls do make folders, so the empty target above is
    // due to the link and not to calls that do nothing.
    EXPECT_TRUE(QDir(s.getLayoutDirectory()).exists());
    EXPECT_TRUE(QDir(s.getStgyAccountDirPath()).exists());
    EXPECT_FALSE(WindowManager::instance()->getFlowDirectory(ApiType_Stock, "U1_N1").empty());
    EXPECT_TRUE(QDir(base + "/data/.flow/stock/U1_N1").exists());
}

} // namespace
