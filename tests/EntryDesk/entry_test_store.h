/*
 * Gives the entry panels an account store with no broker behind it. createEntryStore registers
 * EntryTestStore as the maker for three account kinds and has the manager make one, and the
 * store's constructor puts a RecordingTrader in place of the trader it inherits. Tests fill the
 * public members and setters, the panel reads them through the overridden getters, and what it
 * sends ends up in the recorder's lists for the tests to inspect. The recorder sends no answers
 * back, so a test that needs one calls the panel's slot with the request id of the inquiry.
 */
#pragma once
// A store of one kind for the order entry panels: securities, quotes,
// money, fees, positions and cancellable orders the test fills, and a
// trader that keeps a copy of every order, cancel and inquiry it is given.
#include "DeskTestSupport.h"

#include "account/credit/CreditRecords.h"
#include "account/option/OptionRecords.h"
#include "account/stock/StockRecords.h"

#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QVector>

#include <cstring>
#include <memory>

namespace entrytest {

// Every order record kind starts with the fields the panel writes; the
// recorder keeps the raw bytes of the kind it was given.
struct SentOrder
{
    // The recorder fills the member for its own kind and leaves the other zeroed, so reading the
    // wrong one gives zeros, not an error.
    MIRUKPL::InputOrderBody spot{};
    MIRUKPL::SPInputOrderBody option{};
};

class RecordingTrader : public lantest::RecordingTDApi
{
public:
    RecordingTrader(LOZ_SC_Space::UserData *owner, LOZ_SC_Space::ApiType kind) : RecordingTDApi(owner), kind(kind) {}

    LOZ_SC_Space::ApiType kind;
    QVector<SentOrder> orders;
    QStringList cancelledSysIDs;
    QVector<MIRUKPL::InquiryMaxOrderVolumeBody> inquiries;
    struct FundTransfer
    {
        char direction = 0;
        double amount = 0;
        QString debt;
    };
    QVector<FundTransfer> fundTransfers;
    // One counter serves orders, cancels, inquiries and transfers, so no two requests share an id.
    // Tests use this to tell the buy inquiry's answer from the sell inquiry's.
    int nextRequestID = 100;
    int refuseFromOrder = -1;   // the n-th order (0-based) and later are refused

    int reqOrderInsert(void *order, int &requestID) override
    {
        // A refused order is neither stored nor given an id. With refuseFromOrder = 2 orders 0 and
        // 1 pass; the list then stays at size 2, so each later order is refused as well. -1 turns
        // refusal off.
        if (refuseFromOrder >= 0 && orders.size() >= refuseFromOrder)
            return -1;
        SentOrder s;
        // The pointer carries no type, so kind alone decides how many bytes are read. The caller
        // must pass a block at least as large as that struct and laid out the same way from its
        // start.
        if (kind == LOZ_SC_Space::ApiType_SOption)
            std::memcpy(&s.option, order, sizeof s.option);
        else
            std::memcpy(&s.spot, order, sizeof s.spot);
        orders.append(s);
        requestID = nextRequestID++;
        return 0;
    }
    int reqOrderActionByOrderSysID(QString id, int &requestID) override
    {
        cancelledSysIDs.append(id);
        requestID = nextRequestID++;
        return 0;
    }
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) override
    {
        // Copied by value, so the record stays readable after the caller's own is gone.
        inquiries.append(*static_cast<MIRUKPL::InquiryMaxOrderVolumeBody *>(inquiry));
        requestID = nextRequestID++;
        return 0;
    }
    int reqTransferFund(char direction, double amount, QString, QString, QString, QString debt,
                        int &requestID) override
    {
        fundTransfers.append({direction, amount, debt});
        requestID = nextRequestID++;
        return 0;
    }
    // Volumes of the accepted orders in the order they were sent, read from the member that
    // matches kind.
    QVector<int> volumes() const
    {
        QVector<int> v;
        for (const SentOrder &o : orders)
            v.append(kind == LOZ_SC_Space::ApiType_SOption ? o.option.VolumeTotalOriginal : o.spot.VolumeTotalOriginal);
        return v;
    }
};

class EntryTestStore : public lantest::DeskTestStore
{
public:
    explicit EntryTestStore(ApiType type) : DeskTestStore(type)
    {
        // A trader brought by the base is deleted and its pointer cleared before the recorder goes
        // in. recorder remains as a typed way to the same object.
        delete trader;
        trader = nullptr;
        recorder = new RecordingTrader(this, type);
        setTDApi(recorder);
    }
    ~EntryTestStore() override
    {
        // This pointer may refer to the creditInfo member, which no longer exists when the base
        // destructor runs, so it is cleared first.
        pCreditInvestorCreditInfo = nullptr;
        // The map holds raw pointers. Deleting the records and then clearing it leaves no stale
        // pointers for the base destructor.
        qDeleteAll(getLev1IOPV());
        getLev1IOPV().clear();
    }

    RecordingTrader *recorder = nullptr;
    double money = 0;
    LOZ_SC_Space::SOptionSecurityMap optionContracts;
    // Returned for whichever key is asked. At the default, 2 contracts at 0.1 amount to 2 × 0.1 ×
    // 10000 = 2000.
    int multiplier = 10000;
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField creditInfo{};

    double vGetUsefulMoney() override { return money; }
    double vGetUsefulMoneyTotal() override { return money; }
    void *vGetSecurityMap() override { return &optionContracts; }
    int vGetVolumeMultiple(QString) override { return multiplier; }
    void vOrderInsertOK(void *, const int &) override {}

    // Points at the store's own creditInfo, so fields changed later are seen without another call.
    // false gives the null an account has before its credit information arrives.
    void setCreditInfo(bool present) { pCreditInvestorCreditInfo = present ? &creditInfo : nullptr; }
    void setCreditLists(const QSet<QString> &buy, const QSet<QString> &sell)
    {
        stCBSCreditBuy = buy;
        stCBSCreditSell = sell;
    }

    // The cancellable orders of a key at a price text.
    void addRevocable(const QString &key, const QString &price, const char *sysID, int volume, bool buy)
    {
        // Missing keys and prices are created on the way, so repeated calls add to the list at
        // that level. The price is matched as text: "10.00" and "10" are two different levels.
        LOZ_SC_Space::CRevocableOrderField f;
        qstrncpy(f.OrderSysID, sysID, sizeof f.OrderSysID);
        f.nVolume = volume;
        f.bIsBuy = buy;
        f.Direction = buy ? '0' : '1';
        f.bIsLimit = true;
        RevocableOrders[key][price].append(f);
    }
    void clearRevocable() { RevocableOrders.clear(); }

    // A level-1 record of a key: ask and bid levels 1..5 from the best.
    void setDepth(const QString &key, const QVector<QPair<double, qint64>> &asks,
                  const QVector<QPair<double, qint64>> &bids)
    {
        // Rewrites the ten levels and nothing else in the record. Levels beyond the given lists
        // become 0, so two asks leave levels 3 to 5 empty even if an earlier call had filled them.
        auto &q = quote(key);
        double *ap[5] = {&q.AskPrice1, &q.AskPrice2, &q.AskPrice3, &q.AskPrice4, &q.AskPrice5};
        int64_t *av[5] = {&q.AskVolume1, &q.AskVolume2, &q.AskVolume3, &q.AskVolume4, &q.AskVolume5};
        double *bp[5] = {&q.BidPrice1, &q.BidPrice2, &q.BidPrice3, &q.BidPrice4, &q.BidPrice5};
        int64_t *bv[5] = {&q.BidVolume1, &q.BidVolume2, &q.BidVolume3, &q.BidVolume4, &q.BidVolume5};
        for (int i = 0; i < 5; ++i) {
            *ap[i] = i < asks.size() ? asks[i].first : 0;
            *av[i] = i < asks.size() ? asks[i].second : 0;
            *bp[i] = i < bids.size() ? bids[i].first : 0;
            *bv[i] = i < bids.size() ? bids[i].second : 0;
        }
    }
};

inline EntryTestStore *createEntryStore(LOZ_SC_Space::ApiType type)
{
    using namespace LOZ_SC_Space;
    // The makers must be registered before createStoreOfKind runs; the static_cast below relies on
    // the store coming from one of them. Each lambda copies t, so it still holds its kind after
    // the loop has ended.
    for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
        UserDataManager::registerStoreMaker(t, [t] { return new EntryTestStore(t); });
    const int id = UserDataManager::instance()->createStoreOfKind(type);
    return static_cast<EntryTestStore *>(UserDataManager::instance()->getUserData(id));
}

// A main-board Shanghai stock with the usual lot rules.
inline LOZ_SC_Space::MySecurityInfo spotSecurity(const char *id, char exchange, double tick = 0.01, int unit = 100)
{
    LOZ_SC_Space::MySecurityInfo s;
    s.securityID = QString::fromLatin1(id);
    s.exchangeID = exchange;
    s.priceTick = tick;
    s.quantityDivisor = unit;
    // Three pairs of smallest and largest volume, for example 100 and 1000000 with the default
    // unit. volumeLimit must have room for six values.
    const int limits[6] = {unit, 1000000, unit, 1000000, unit, 1000000};
    std::copy(limits, limits + 6, s.volumeLimit);
    s.furtherInteger = 1;
    s.fourthCode = '1';
    return s;
}

} // namespace entrytest
