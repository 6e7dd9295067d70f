/*
 * Builds the base fixture that the iceberg tests derive from. makeStore registers test store
 * makers with UserDataManager, creates one store and fills it; service() then looks the iceberg
 * service up by that store's id, so makeStore has to run first. TearDown undoes this from the
 * inside out: service, pending deferred deletes, UserDataManager, then the window manager base.
 */
#pragma once
// The iceberg desk's pieces on a store of the test's own: a few Shanghai
// securities, a Shanghai shareholder, quotes the test sets, and, when asked
// for, the built engine installed in the program folder.
#include "DeskTestSupport.h"
#include "windowmanager_fixture.h"

#include "IcebergSpi.h"
#include "ServiceIceberg.h"

#include "account/UserDataManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace icebergtest {

inline LOZ_SC_Space::MySecurityInfo security(const char *id, char exchange, int unit, int minimum, bool star = false)
{
    LOZ_SC_Space::MySecurityInfo s;
    s.securityID = QString::fromLatin1(id);
    s.exchangeID = exchange;
    s.fourthCode = '1';
    s.priceTick = 0.01;
    s.quantityDivisor = unit;
    s.volumeLimit[0] = minimum;
    s.volumeLimit[1] = 1000000;
    s.isSHKCStock = star;
    return s;
}

class IcebergFixture : public lantest::WindowManagerTest
{
protected:
    lantest::DeskTestStore *store = nullptr;

    void TearDown() override
    {
        using namespace LOZ_SC_Space;
        // The store stays null in a test that never ran makeStore. The slot is cleared after the
        // delete so that the store keeps no dangling service pointer.
        if (store) {
            delete store->GetServiceStgy(ServiceIceberg::ServiceNumber);
            store->SetServiceStgy(ServiceIceberg::ServiceNumber, nullptr);
        }
        // Objects released with deleteLater are destroyed here, while the stores they may still
        // refer to exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    void installEngine()
    {
        const QString dir = path(QStringLiteral("data/api/iceberg"));
        QDir().mkpath(dir);
        // QFile::copy does not overwrite, so a second call within the same program folder fails
        // this assertion.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_VEIL_ENGINE_FILE), dir + QStringLiteral("/libVeilEngine.so")));
    }

    // 600000 in lots of 100, 688001 a STAR stock with a lot volume of 200,
    // 600002 in single shares; a Shanghai shareholder.
    void makeStore(LOZ_SC_Space::ApiType kind = LOZ_SC_Space::ApiType_Stock)
    {
        using namespace LOZ_SC_Space;
        // With these makers createStoreOfKind builds a DeskTestStore, which is what makes the
        // static_cast below valid. Credit is registered too, so a test can add a second store of
        // that kind.
        for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
            UserDataManager::registerStoreMaker(t, [t] { return new lantest::DeskTestStore(t); });
        const int id = UserDataManager::instance()->createStoreOfKind(kind);
        store = static_cast<lantest::DeskTestStore *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(store, nullptr);
        store->setLoginUserID(QStringLiteral("100001"));
        store->setDefaultShareholder('1', QStringLiteral("A001000010"));
        store->securities.insert(QStringLiteral("600000_1"), security("600000", '1', 100, 100));
        store->securities.insert(QStringLiteral("688001_1"), security("688001", '1', 1, 200, true));
        store->securities.insert(QStringLiteral("600002_1"), security("600002", '1', 1, 1));
        store->names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
    }

    LOZ_SC_Space::ServiceIceberg *service()
    {
        return LOZ_SC_Space::icebergServiceOf(store->getUserDataID());
    }

    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

} // namespace icebergtest
