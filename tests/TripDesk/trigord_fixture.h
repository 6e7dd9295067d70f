/*
 * Drives the trigger-order service without a counter. ScriptedService answers the account-kind
 * calls from values a test sets: sends end with insertResult, while returns and fills are looked
 * up in two maps when the service asks for them. TrigOrdTest registers a stock store with two
 * securities and freezes the clock at 09:00:00, half an hour before the default window opens. A
 * test calls start() before it uses the service, then moves the clock and calls the service's
 * slots itself. The service hangs on the store's id, so it is deleted before the store.
 */
#pragma once
// A trigger-order service on a test store: the engines copied into the
// program folder, a fake clock, and an account-kind body whose sends and
// returns the test scripts.

#include "ServiceTriggerOrder.h"
#include "TrigOrdText.h"

#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"

#include "TestSupport.h"
#include "windowmanager_fixture.h"
#include "TestUserData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace trigordtest {

using namespace LOZ_SC_Space;
using namespace MYHUBENGINEAPI;

// The using lines lift the base's maps and push handlers to public, so a test can push a return by
// hand and look at the records it changed.
class ScriptedService : public ServiceTriggerOrder
{
public:
    using ServiceTriggerOrder::ServiceTriggerOrder;
    using ServiceTriggerOrder::mapOrder;
    using ServiceTriggerOrder::mapTrade;
    using ServiceTriggerOrder::processPushCancel;
    using ServiceTriggerOrder::processPushOrder;

    // One scripted order return. The key must name an order already in mapOrder, or vUpdateTOOrder
    // treats the return as someone else's.
    struct Return
    {
        std::string key;
        char status = 0;
        int traded = 0;
        double amount = 0;
    };
    // One scripted fill. It names its order by exchange id only, so the service must have linked
    // that id to an order key first.
    struct Trade
    {
        QString orderSysID;
        double price = 0;
        int volume = 0;
    };

    // Puts an engine in place of the bound one (none bound before).
    void useEngine(HubEngineApi *engine) { api = engine; }

    // Any value but 0 refuses the send and is handed back as it is.
    int insertResult = 0;
    // The last reference given out: the first accepted order gets 1, and a refused one uses up no
    // number.
    int nextRef = 0;
    int cancels = 0;
    std::map<QString, Return> returns;   // by exchange order id
    std::map<QString, Trade> fills;      // by trade key

protected:
    int vReqTrigOrdOrderInsert(MultiAlgoOrderField *o) override
    {
        // Leaves before the session fields are written, so a refused order keeps what the caller
        // had in them.
        if (insertResult != 0)
            return insertResult;
        // Front and session are the same for each order; only the rising OrderRef tells two orders
        // apart.
        o->FrontID = 1;
        o->SessionID = 2;
        o->OrderRef = ++nextRef;
        return 0;
    }
    // Only counts. The order keeps its status until the test scripts a return for the cancel.
    int vReqTrigOrdOrderAction(MultiAlgoCancelField *) override
    {
        ++cancels;
        return 0;
    }
    // Gives the key of the changed order, or an empty string when nothing is scripted for the id
    // or its order is not held.
    std::string vUpdateTOOrder(QString ordersysID) override
    {
        const auto r = returns.find(ordersysID);
        if (r == returns.end() || !mapOrder.contains(r->second.key))
            return std::string();
        // This is the service's own record, changed in place.
        MultiAlgoOrderField *o = mapOrder.value(r->second.key);
        o->OrderStatus = r->second.status;
        o->TradeVolume = r->second.traded;
        o->TradeAmount = r->second.amount;
        trigordtext::put(o->OrderSysID, ordersysID);
        return r->second.key;
    }
    std::string vNewTOTrade(QString tradeKey) override
    {
        const auto f = fills.find(tradeKey);
        // A trade key already in mapTrade is dropped, so a fill pushed twice is counted once.
        if (f == fills.end() || mapTrade.contains(tradeKey))
            return std::string();
        // An unknown exchange id gives an empty key, which then finds no order and ends in the
        // empty result below.
        const std::string key = mapOrderSysIDKey.value(f->second.orderSysID);
        MultiAlgoOrderField *o = mapOrder.value(key, nullptr);
        if (!o)
            return std::string();
        // The braces zero the record; the 8-byte time copy below brings no terminator of its own.
        auto *t = new MultiAlgoTradeField{};
        t->MainTaskID = o->MainTaskID;
        t->SubTaskID = o->SubTaskID;
        std::memcpy(t->TradeTime, "10:00:00", 8);
        t->ExchangeID = o->ExchangeID;
        std::memcpy(t->SecurityID, o->SecurityID, sizeof t->SecurityID);
        t->Direction = o->Direction;
        t->Price = f->second.price;
        t->Volume = f->second.volume;
        trigordtext::put(t->TradeID, tradeKey);
        trigordtext::put(t->OrderSysID, f->second.orderSysID);
        // The record goes to mapTrade, not back to the caller, and from here on its key counts as
        // a duplicate.
        mapTrade.insert(tradeKey, t);
        return key;
    }
};

class TrigOrdTest : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        wm->initSpdLogGeneral();
        setClock(9, 0, 0);
        store = new lantest::TestUserData(ApiType_Stock);
        store->setLoginUserID(QStringLiteral("100001"));
        MySecurityInfo info;
        info.securityID = QStringLiteral("600000");
        info.exchangeID = '1';
        info.furtherInteger = 1;
        // The same info object serves both securities: the insert stores a copy, then only the
        // code is changed for the second one.
        info.fourthCode = '1';
        info.priceTick = 0.01;
        store->securities.insert(QStringLiteral("600000_1"), info);
        info.securityID = QStringLiteral("600036");
        store->securities.insert(QStringLiteral("600036_1"), info);
        UserDataManager::instance()->mpUserData.insert(store->getUserDataID(), store);
    }
    void TearDown() override
    {
        // The service goes first, while its store still exists. Deleting a null pointer is
        // harmless for tests that never called start().
        delete service;
        service = nullptr;
        QCoreApplication::sendPostedEvents();
        UserDataManager::instance()->mpUserData.remove(store->getUserDataID());
        delete store;
        // The clock function is global, so a frozen time left in place would reach later tests.
        LanClock::setNowFunction({});
        WindowManagerTest::TearDown();
    }
    // The engines in the program folder, then the service.
    void start(bool withEngine = true)
    {
        if (withEngine) {
            for (auto [folder, file] : {std::pair{"/data/api/multialgo", LAN_HUB_ENGINE_FILE},
                                        std::pair{"/data/api/basicsplit", LAN_SLICE_ENGINE_FILE}}) {
                const QString dir = tmp.path() + QLatin1String(folder);
                // A failed ASSERT leaves only start(), and service then stays null.
                ASSERT_TRUE(QDir().mkpath(dir));
                const QString target = dir + QLatin1Char('/') + QFileInfo(QLatin1String(file)).fileName();
                // QFile::copy does not overwrite and returns false for an existing target, so a
                // file already there is kept.
                if (!QFile::exists(target)) {
                    ASSERT_TRUE(QFile::copy(QLatin1String(file), target));
                }
            }
        }
        service = new ScriptedService(store->getUserDataID());
    }
    void setClock(int h, int m, int s)
    {
        const QDateTime at = lantest::shanghaiTime(QDate(2026, 12, 16), QTime(h, m, s));
        // The time is captured by value and stands still until the next setClock.
        LanClock::setNowFunction([at] { return at; });
    }
    static TrigOrdConditionParamField window(const char *from = "09:30:00", const char *to = "14:57:00")
    {
        TrigOrdConditionParamField c;
        std::strcpy(c.StartTime, from);
        std::strcpy(c.EndTime, to);
        c.IsMonitorWindow = true;
        c.ConditionType = 1;
        c.IsReopenTrigger = true;
        c.Threshold = 5000.0;
        return c;
    }
    static SingleOrderParamField ticket(const char *code = "600000", char direction = '1', int volume = 1000)
    {
        SingleOrderParamField t;
        // A QString takes a code of any length, so a test can pass one that is too long and see it
        // refused.
        t.SecurityID = QString::fromLatin1(code);
        t.ExchangeID = '1';
        t.Direction = direction;
        t.PriceGear = 7;   // bid 1
        t.FloatType = 1;
        t.Volume = volume;
        return t;
    }
    int create(const char *code = "600000", const TrigOrdConditionParamField &c = window(), char direction = '1',
               int volume = 1000)
    {
        const SingleOrderParamField t = ticket(code, direction, volume);
        QString message;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(service->createTask(&t, c, MultiAlgoParamBasicSplitField(), message)) << message.toStdString();
        // The map is sorted by id, so the last key is the newest task as long as ids rise.
        return service->tasks().isEmpty() ? -1 : service->tasks().lastKey();
    }
    // Log texts without their time stamps.
    QStringList log() const
    {
        QStringList out;
        // The stamp and its blank are 9 characters: "14:57:01 [#1] x" becomes "[#1] x".
        for (const QString &l : service->logLines())
            out.append(l.mid(9));
        return out;
    }

    // Owned by the fixture. A derived fixture may put another store here, but must register that
    // one too.
    lantest::TestUserData *store = nullptr;
    ScriptedService *service = nullptr;
};

} // namespace trigordtest
