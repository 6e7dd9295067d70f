/*
 * Gives ticket tests an account to work on and a trader that answers only when told. A test calls
 * makeStore(), builds its ticket on host with accountID(), and the ticket's volume inquiries end
 * in InquiryTrader. The test reads them through inquiries() and lastRequestID() and plays the
 * reply with answer(), which sends the store's own signal. At the end the tickets go first, then
 * the user data manager with its store pointer no longer usable, and the base class last.
 */
#pragma once
// The tickets under test on a store of the test's own: a few securities, a
// Shanghai shareholder, level-1 quotes the test sets, and a trader that keeps
// every maximum-volume inquiry and numbers it.
#include "DeskTestSupport.h"
#include "windowmanager_fixture.h"

#include "BasketOrderInsertWidKplCredit.h"
#include "BasketOrderInsertWidKplStock.h"
#include "SingleOrderInsertWidKplCredit.h"
#include "SingleOrderInsertWidKplStock.h"

#include "account/BasketField.h"
#include "account/UserDataManager.h"

#include "MiruKplRecords.h"
#include "MiruLev1Api.h"

#include <QSignalSpy>
#include <QVector>

#include <cstring>
#include <functional>
#include <memory>

namespace tickettest {

class InquiryTrader : public lantest::RecordingTDApi
{
public:
    using RecordingTDApi::RecordingTDApi;
    // Copies, in step with ids: the entry at one position belongs to the number at the same
    // position.
    QVector<MIRUKPL::InquiryMaxOrderVolumeBody> inquiries;
    QVector<int> ids;
    int nextRequestID = 100;

    // Hands the number back through requestID and reports success with 0, but sends no reply.
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) override
    {
        inquiries.append(*static_cast<MIRUKPL::InquiryMaxOrderVolumeBody *>(inquiry));
        requestID = nextRequestID++;
        ids.append(requestID);
        return 0;
    }
};

class TicketTestStore : public lantest::DeskTestStore
{
public:
    explicit TicketTestStore(ApiType type) : DeskTestStore(type)
    {
        // The trader set up by the base class is replaced; its pointer is cleared so that it never
        // points to the deleted one.
        delete trader;
        trader = nullptr;
        inquiries = new InquiryTrader(this);
        setTDApi(inquiries);
    }
    // The initializer runs before the constructor's body, so the trader assigned there stays.
    InquiryTrader *inquiries = nullptr;
};

// unit is the lot size and minimum the smallest volume; the price step is 0.01 for every security.
inline LOZ_SC_Space::MySecurityInfo security(const char *id, char exchange, int unit, int minimum)
{
    LOZ_SC_Space::MySecurityInfo s;
    s.securityID = QString::fromLatin1(id);
    s.exchangeID = exchange;
    s.fourthCode = '1';
    s.priceTick = 0.01;
    s.quantityDivisor = unit;
    s.volumeLimit[0] = minimum;
    return s;
}

class TicketFixture : public lantest::WindowManagerTest
{
protected:
    // Not owned, and null until makeStore() has run; accountID() and the other helpers need it
    // set.
    TicketTestStore *store = nullptr;
    QWidget host;

    void TearDown() override
    {
        // Called from here and not from a destructor, where a derived fixture's override would no
        // longer be reached.
        destroyTickets();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }
    virtual void destroyTickets() {}

    // 600000 and 600036 trade in lots of 100 (minimum 100 and 200), 600002 in
    // single shares, all on Shanghai where the account has a shareholder;
    // 000001 on Shenzhen, where it has none. 600000 has a last price.
    void makeStore(LOZ_SC_Space::ApiType kind)
    {
        using namespace LOZ_SC_Space;
        // Each kind gets a maker for the test store, which is what makes the static_cast below
        // valid.
        for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
            UserDataManager::registerStoreMaker(t, [t] { return new TicketTestStore(t); });
        const int id = UserDataManager::instance()->createStoreOfKind(kind);
        store = static_cast<TicketTestStore *>(UserDataManager::instance()->getUserData(id));
        // A failed ASSERT leaves only makeStore(), not the test that called it.
        ASSERT_NE(store, nullptr);
        store->setDefaultShareholder('1', QStringLiteral("A001000010"));
        const struct
        {
            const char *id;
            char ex;
            int unit, minimum;
            const char *name;
        } known[] = {{"600000", '1', 100, 100, "浦发银行"},
                     {"600036", '1', 100, 200, "招商银行"},
                     {"600002", '1', 1, 1, "一股一手"},
                     {"000001", '2', 100, 100, "平安银行"}};
        for (const auto &k : known) {
            // Securities, names and quotes share keys of code and exchange, such as 600000_1.
            const QString key = QString::fromLatin1(k.id) + QLatin1Char('_') + QLatin1Char(k.ex);
            store->securities.insert(key, security(k.id, k.ex, k.unit, k.minimum));
            store->names.insert(key, QString::fromUtf8(k.name));
        }
        for (const char *key : {"600000_1", "600036_1", "600002_1", "000001_2"})
            store->quote(QString::fromLatin1(key)).LastPrice = 10.0;
    }

    int accountID() const { return store->getUserDataID(); }
    const QVector<MIRUKPL::InquiryMaxOrderVolumeBody> &inquiries() const { return store->inquiries->inquiries; }
    // -1 means that nothing has been asked yet.
    int lastRequestID() const { return store->inquiries->ids.isEmpty() ? -1 : store->inquiries->ids.last(); }
    // The reply is for 600000_1 whatever was asked; an old requestID plays a late reply.
    void answer(int requestID, int volume, int error = 0, const QString &message = QString())
    {
        emit store->signal_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), volume, error, message,
                                                            requestID);
    }
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

} // namespace tickettest
