// The base of the desks' strategy services.

#include "account/UserDataManager.h"
#include "strategy/ServiceStrategyBase.h"

#include "TestUserData.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

using namespace LOZ_SC_Space;

namespace {

// Only the constructors are inherited. Without Q_OBJECT the class keeps the meta-object of its
// base, which the qt_metacast check below relies on.
class DeskService : public ServiceStrategyBase
{
public:
    using ServiceStrategyBase::ServiceStrategyBase;
};

TEST(ServiceStrategyBase, FindsItsAccountOnceAndIgnoresEvents)
{
    // No store is registered under this id: the service keeps the id and has neither a store nor
    // models.
    DeskService orphan(987654, nullptr);
    EXPECT_EQ(orphan.m_pUserData, nullptr);
    EXPECT_EQ(orphan.m_udID, 987654);
    EXPECT_EQ(orphan.getModelOrder(), nullptr);
    EXPECT_EQ(orphan.getModelTrade(), nullptr);

    lantest::TestUserData store;
    UserDataManager::instance()->mpUserData.insert(store.getUserDataID(), &store);
    // Declared after store, so it is destroyed first and deletes the service while the store still
    // exists.
    QObject parent;
    auto *service = new DeskService(store.getUserDataID(), &parent);
    EXPECT_EQ(service->m_pUserData, &store);
    EXPECT_EQ(service->parent(), &parent);
    QEvent event(QEvent::Type(50007));
    QCoreApplication::sendEvent(service, &event);
    EXPECT_EQ(service->qt_metacast("LOZ_SC_Space::ServiceStrategyBase"), service);
    store.SetServiceStgy(6, service);
    EXPECT_EQ(store.GetServiceStgy(6), service);
    // The store lives on the stack, so its pointer must leave the registry before the test
    // returns.
    UserDataManager::instance()->mpUserData.remove(store.getUserDataID());
}

} // namespace
