#pragma once
// The quote merger of one account. It runs on a thread of its own, keeps the
// latest level-1 and enhanced record per security key and publishes per key
// one merged record: the level-1 quote with the enhanced record's fresher
// top of book laid over it. Strategy engines read the merged records from
// their own threads through getMergedMarketData.
//
// Everything but getMergedMarketData runs on the merger's thread. The merged
// table is the only state other threads see: its structure is guarded by a
// shared mutex (taken exclusively only to add a key or empty the table) and
// each entry is a shared pointer stored and loaded atomically, so a reader
// copies a whole published record and is never blocked behind a merge run.

#include "common/LancoreExport.h"
#include "marketdata/MergedMarketDataField.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QTimer;

namespace MIRULEV1API {
struct CMIRUMkplMarketDataField;
}
namespace VAEMDAPI {
struct VaEnhancedMarketDataField;
}

namespace LOZ_SC_Space {

class UserData;

class LANCORE_EXPORT MDMerger : public QObject
{
    Q_OBJECT
public:
    explicit MDMerger(UserData *owner);
    ~MDMerger() override;

    // Any thread: copies the key's latest merged record; false when it has none.
    bool getMergedMarketData(std::string key, MergedMarketDataField &out);
    // Any thread, as the owner closes: records still queued for the merger
    // are freed unmerged from now on.
    void stopMerging() { stopped.store(true, std::memory_order_relaxed); }

public slots:
    // 0 immediate merging, > 0 timed merging every v ms, < 0 enhanced data off.
    void slot_SetRefreshInterval(int interval);
    void slot_OnFrontStateChangedLev1MD();
    void slot_OnFrontStateChangedEnhancedMD();
    void slot_ReqSubLev1xmdLocalOK(QString seckey);
    void slot_ReqUnsubLev1xmdLocalOK(QString seckey);
    // Both take the record over.
    void slot_OnRtnLev1MD(MIRULEV1API::CMIRUMkplMarketDataField *pLev1MarketData);
    void slot_OnRtnEnhancedMD(VAEMDAPI::VaEnhancedMarketDataField *pEnhancedMarketData);
    void slot_TimeOut();

private:
    using MergedPtr = std::shared_ptr<MergedMarketDataField>;

    // What the merger knows of one key. `merged` points at the key's entry
    // in the merged table (entries never move), null until it has one.
    struct KeyState
    {
        std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> lev1;
        std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> enhanced;
        int lev1Time = 0;
        bool hasLev1Time = false;
        MergedPtr *merged = nullptr;
    };

    // Merges the keys and publishes the records that changed.
    void merge(const std::string *keys, size_t count);
    void mergeNow(const std::string &key, KeyState &state);
    // One key: true when a new merged record was published.
    bool mergeOne(const std::string &key, KeyState &state);
    MergedPtr *mergedSlot(const std::string &key);
    void clearMerged();
    void stopTimer();

    UserData *const pOwner;
    QTimer *pTimer = nullptr;
    int nRefreshInterval = 0;
    bool bEnhancedEnabled = true;
    std::atomic<bool> stopped{false};

    std::unordered_map<std::string, KeyState> states;
    std::unordered_set<std::string> subscribedKeys;
    std::unordered_set<std::string> pendingKeys;
    std::vector<std::string> tickKeys;   // reused by every timed run

    std::unordered_map<std::string, MergedPtr> mergedTable;
    mutable std::shared_mutex mergedLock;
};

} // namespace LOZ_SC_Space
