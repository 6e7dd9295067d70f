/*
 * Checks the registry that creates, finds and deletes account stores by number. The fixture
 * registers makers for three kinds that build test stores, and the tests then compare the
 * registry's ordered list with its map from id to store. Deleting one store takes it out of both
 * at once but frees it only when deferred deletions are processed, while deleting the instance
 * frees the stores immediately. The registry object itself stays usable after that, which lets
 * each test start from an empty one.
 */
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"
#include "userdata_test_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

using namespace LOZ_SC_Space;

namespace {

// Runs each test on an emptied registry and counts the signals that announce a changed list of
// accounts.
class Registry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears stores left by an earlier test, since the registry is shared by the whole
        // process.
        UserDataManager::deleteInstance();
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return new TestStore(ApiType_Stock); });
        UserDataManager::registerStoreMaker(ApiType_Credit, [] { return new TestStore(ApiType_Credit); });
        UserDataManager::registerStoreMaker(ApiType_SOption, [] { return new TestStore(ApiType_SOption); });
        // The connection is bound to the counter object and ends with it, so the lambda cannot
        // touch this fixture after the test.
        QObject::connect(WindowManager::instance(), &WindowManager::signalUpdateInvestorIDList, &counter,
                         [this] { ++notified; });
        m = UserDataManager::instance();
    }
    void TearDown() override
    {
        UserDataManager::deleteInstance();
        // No event loop runs here, so stores waiting for their deferred deletion are destroyed by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cast holds because the makers registered in SetUp build nothing but TestStore objects.
    TestStore *store(int id) { return static_cast<TestStore *>(m->getUserData(id)); }

    UserDataManager *m = nullptr;
    QObject counter; // scope of the signal connection
    int notified = 0;
};

TEST_F(Registry, CreatesStockAndCreditStoresInOrder)
{
    const int a = m->createUserData(ApiType_Stock);
    const int b = m->createUserData(ApiType_Credit);
    ASSERT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    ASSERT_EQ(m->vecUserData.size(), 2);
    EXPECT_EQ(m->vecUserData.at(0)->getUserDataID(), a);
    EXPECT_EQ(m->vecUserData.at(1)->getUserDataID(), b);
    EXPECT_EQ(m->getUserData(b)->getApiType(), ApiType_Credit);
    // The step after construction ran exactly once, during creation.
    EXPECT_EQ(store(a)->postConstructed, 1);
    EXPECT_EQ(m->mpUserData.value(a), m->vecUserData.at(0));
}

TEST_F(Registry, OptionStoresAreCreatedToo)
{
    const int id = m->createUserData(ApiType_SOption);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m->getUserData(id)->getApiType(), ApiType_SOption);
    EXPECT_EQ(store(id)->postConstructed, 1);
}

TEST_F(Registry, OtherKindsAreNotCreated)
{
    // Neither value has a maker registered here, so creation returns -1 and leaves both containers
    // as they were.
    for (ApiType t : {ApiType_Unknown, ApiType(7)}) {
        EXPECT_EQ(m->createUserData(t), -1);
        EXPECT_TRUE(m->vecUserData.isEmpty());
        EXPECT_TRUE(m->mpUserData.isEmpty());
    }
}

TEST_F(Registry, DeleteUnregistersAtOnceAndDestroysLater)
{
    const int a = m->createUserData(ApiType_Stock);
    const int b = m->createUserData(ApiType_Stock);
    QPointer<UserData> pa = m->getUserData(a);

    // An unknown id is refused without a signal, so listeners hear only of real changes.
    EXPECT_FALSE(m->deleteUserData(9999));
    EXPECT_EQ(notified, 0);

    EXPECT_TRUE(m->deleteUserData(a));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(m->getUserData(a), nullptr);
    EXPECT_FALSE(m->mpUserData.contains(a));
    ASSERT_EQ(m->vecUserData.size(), 1);
    EXPECT_EQ(m->vecUserData.at(0)->getUserDataID(), b);
    EXPECT_FALSE(pa.isNull()) << "destroyed only when the event loop runs";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pa.isNull());

    EXPECT_FALSE(m->deleteUserData(a));
    EXPECT_EQ(notified, 1);

    // A null entry left by a lookup is reported and stays.
    m->mpUserData.insert(4242, nullptr);
    EXPECT_FALSE(m->deleteUserData(4242));
    EXPECT_TRUE(m->mpUserData.contains(4242));
    // Takes the null entry out again, so that the clean-up does not meet it.
    m->mpUserData.remove(4242);
}

TEST_F(Registry, AnotherLoggedInStoreOfTheSameKind)
{
    const int s1 = m->createUserData(ApiType_Stock);
    const int s2 = m->createUserData(ApiType_Stock);
    const int c1 = m->createUserData(ApiType_Credit);
    store(c1)->setLoginUserID("C-USER");

    QString user = "unchanged";
    // The user text is overwritten even though the answer is false: s2 was looked at and its empty
    // id copied. Callers may use the text only after true.
    EXPECT_FALSE(m->isExistsAnotherUserData(ApiType_Stock, s1, user)) << "s2 has no user id yet";
    EXPECT_EQ(user, "") << "the last copied id";
    store(s2)->setLoginUserID("S2");
    store(s1)->setLoginUserID("S1");
    EXPECT_TRUE(m->isExistsAnotherUserData(ApiType_Stock, s1, user));
    EXPECT_EQ(user, "S2");
    EXPECT_TRUE(m->isExistsAnotherUserData(ApiType_Stock, s2, user));
    EXPECT_EQ(user, "S1");
    user = "unchanged";
    // The only credit store is the one being asked about and is skipped, so nothing is copied.
    EXPECT_FALSE(m->isExistsAnotherUserData(ApiType_Credit, c1, user));
    EXPECT_EQ(user, "unchanged") << "no store qualified";
}

TEST_F(Registry, DeleteInstanceDeletesAtOnceAndTwiceIsHarmless)
{
    m->createUserData(ApiType_Stock);
    QPointer<UserData> p = m->vecUserData.at(0);
    UserDataManager::deleteInstance();
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(m->vecUserData.isEmpty());
    EXPECT_TRUE(m->mpUserData.isEmpty());
    UserDataManager::deleteInstance();
    EXPECT_EQ(UserDataManager::instance(), m);
}

TEST_F(Registry, DeleteInstanceNeverListsAStoreAlreadyFreed)
{
    // Stores go in order of creation, each still registered while it is
    // torn down; the registry never hands out an earlier one already gone.
    const int first = m->createUserData(ApiType_Stock);
    const int second = m->createUserData(ApiType_Credit);
    UserData *secondStore = m->getUserData(second);
    // A marker that is never dereferenced. Being neither null nor a real store, it shows that the
    // handler ran once seenFirst turns null.
    UserData *seenFirst = reinterpret_cast<UserData *>(1);
    UserData *seenSelf = nullptr;
    int seenCount = -1;
    // QObject emits this from its own destructor, when the UserData part is already gone, so the
    // handler only looks up pointers and does not use the store.
    QObject::connect(secondStore, &QObject::destroyed, [&] {
        seenFirst = UserDataManager::instance()->getUserData(first);
        seenSelf = UserDataManager::instance()->getUserData(second);
        seenCount = UserDataManager::instance()->vecUserData.size();
    });
    UserDataManager::deleteInstance();
    EXPECT_EQ(seenFirst, nullptr);
    EXPECT_EQ(seenSelf, secondStore);
    // The first store has left the list, and the second is still in it.
    EXPECT_EQ(seenCount, 1);
    EXPECT_TRUE(m->vecUserData.isEmpty());
    EXPECT_TRUE(m->mpUserData.isEmpty());
}

} // namespace
