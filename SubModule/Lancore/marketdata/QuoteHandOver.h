#pragma once
// Hands quotes from a market-data library's thread to the thread that owns
// this object (the GUI thread) in batches. Per channel (one record type) it
// keeps only the latest record of each security since the last hand-over,
// so a storm costs one wake-up per batch, not one per quote, and the last
// quote of every security always arrives. Other callbacks (front and login
// events) go through the same queue and run after everything put before
// them, so a quote never overtakes the disconnection or login that followed
// it.
//
// The first record after a quiet spell wakes the owner at once; while
// records keep coming (batches less than kStreamGapMs apart), the owner
// takes them every kIntervalMs on a timer of its own and the producer posts
// nothing. A batch alone arms no timer: at rest each batch wakes the owner
// once.
//
// Producers may run on any thread; channels are added, and the object is
// destroyed, on the owner thread, after every producer has stopped.
// Records still queued then are freed with it.
#include "common/LancoreExport.h"

#include <QBasicTimer>
#include <QEvent>
#include <QObject>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LOZ_SC_Space {

class LANCORE_EXPORT QuoteHandOver : public QObject
{
public:
    static constexpr int kIntervalMs = 4;
    static constexpr int kStreamGapMs = 3 * kIntervalMs;

    explicit QuoteHandOver(QObject *parent = nullptr);
    ~QuoteHandOver() override;

    // Owner thread, before any producer runs. `deliver` runs on the owner
    // thread for every record handed over; the record lives until it returns.
    template <class Rec>
    int addChannel(std::function<void(const Rec &)> deliver)
    {
        channels.emplace_back(new Channel<Rec>(std::move(deliver)));
        return int(channels.size()) - 1;
    }

    // Any thread: queues a copy of `rec`, replacing a record of the same
    // security queued since the last hand-over (and after the last ordered
    // call). On the owner thread everything queued is handed over at once.
    template <class Rec>
    void put(int channel, const Rec &rec, const char *securityID, char exchange)
    {
        Key key;
        const bool keyed = makeKey(securityID, exchange, key);
        QEvent *wake = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            static_cast<Channel<Rec> *>(channels[size_t(channel)].get())
                ->putLocked(rec, keyed ? &key : nullptr, generation);
            wake = wakeLocked();
        }
        afterPut(wake);
    }

    // Any thread: runs `what` on the owner thread after everything queued
    // before it has been handed over.
    void putInOrder(std::function<void()> what);

    // Owner thread: hands over everything queued now; the number of records
    // and calls handed over.
    size_t drain();

    // Records and calls waiting (any thread).
    size_t queued() const;

protected:
    bool event(QEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    // The security part of a record: up to 23 characters of the code and
    // the exchange. Longer codes are not merged, only queued.
    struct Key
    {
        char id[24];
        char exchange;
        bool operator==(const Key &o) const
        {
            return exchange == o.exchange && std::memcmp(id, o.id, sizeof id) == 0;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key &k) const;
    };
    // Where a key's record sits in the filling batch of a generation.
    struct Slot
    {
        uint64_t generation = 0;
        size_t position = 0;
    };

    struct ChannelBase
    {
        virtual ~ChannelBase() = default;
        virtual size_t filled() const = 0;    // under the lock
        virtual size_t take() = 0;            // under the lock: filling -> handing
        virtual void deliver(size_t from, size_t to) = 0;   // owner thread
    };

    template <class Rec>
    struct Channel final : ChannelBase
    {
        explicit Channel(std::function<void(const Rec &)> d) : deliverOne(std::move(d)) {}
        void putLocked(const Rec &rec, const Key *key, uint64_t generation)
        {
            if (key) {
                Slot &slot = keySlots[*key];
                if (slot.generation == generation && slot.position < filling.size()) {
                    filling[slot.position] = rec;
                    return;
                }
                slot.generation = generation;
                slot.position = filling.size();
            }
            filling.push_back(rec);
        }
        size_t filled() const override { return filling.size(); }
        size_t take() override
        {
            // The buffers trade places and keep their capacity: a steady
            // stream allocates nothing.
            handing.clear();
            std::swap(handing, filling);
            return handing.size();
        }
        void deliver(size_t from, size_t to) override
        {
            for (size_t i = from; i < to && i < handing.size(); ++i)
                deliverOne(handing[i]);
        }

        std::function<void(const Rec &)> deliverOne;
        std::vector<Rec> filling;    // guarded by the lock
        std::vector<Rec> handing;    // owner thread
        std::unordered_map<Key, Slot, KeyHash> keySlots;   // guarded by the lock
    };

    // An ordered call and how far each channel had filled when it came.
    struct Ordered
    {
        std::vector<size_t> cut;
        std::function<void()> what;
    };

    static bool makeKey(const char *securityID, char exchange, Key &key);
    // Under the lock: the event that wakes the owner, when it must be woken.
    // It is made under the lock so that the owner, which takes the lock
    // before it looks at an event, sees it whole.
    QEvent *wakeLocked();
    void afterPut(QEvent *wake);
    void drainAndPace();

    std::vector<std::unique_ptr<ChannelBase>> channels;
    mutable std::mutex mutex;
    uint64_t generation = 1;             // guarded
    std::vector<Ordered> ordered;        // guarded
    std::vector<Ordered> handingOrdered; // owner thread
    std::vector<size_t> from;            // owner thread
    bool wakePending = false;            // guarded: a wake-up or the pacing timer is on its way
    bool draining = false;               // owner thread
    int64_t lastBatchMs = INT64_MIN / 2; // owner thread: when the last batch was handed over
    QBasicTimer pacing;                  // owner thread
};

} // namespace LOZ_SC_Space
