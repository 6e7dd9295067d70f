#pragma once
// What the three trader libraries share: login state, the private flow
// (live returns, replay by flow mode, the day's journal in the flow folder)
// and error records. The typed Spi calls stay in each library.

#include "KplSimJournal.h"
#include "KplSimSession.h"
#include "KplSimTrader.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kplsim {

class KPLSIM_EXPORT TraderBase : public PrivateSink {
public:
    TraderBase(const char* library, AccountKind kind, const char* flowPath);
    ~TraderBase() override;

    Session& session() { return m_session; }

    // Login state (any thread).
    bool loggedIn() const;
    std::string investorId() const;
    std::string userId() const;
    int frontId() const;
    int sessionId() const;

    void setPrivateMode(int mode) { m_privateMode = mode; }

    // On the session thread: checks and, when accepted, logs in and fills out.
    // The flow folder serves one session at a time: a login while another
    // session holds it is refused with kErrFlowBusy. A counter that has no
    // day for the investor yet first takes back the folder's journals of
    // earlier days, oldest first, each rolled on to the next, then the day's
    // own, each up to the first record that does not fit; what had to be
    // set aside is named in the answer's message (the result's errorMsg
    // with errorId 0).
    CheckResult login(const std::string& user, const std::string& password,
                      MIRUKPL::RspUserLoginBody* out);
    // On the session thread, right after the login answer: replays the
    // private flow as the flow mode asks.
    void replayAfterLogin();
    void logout();
    // Stops the thread and the flow; call first thing in Release().
    void shutdown();
    // What Release() does: no record reaches the Spi any more, the thread and
    // the flow stop, then destroy runs (it deletes the library object). From
    // inside a callback that happens once the callback has returned.
    void release(std::function<void()> destroy);

    // Error records the libraries send.
    static void setError(MIRUKPL::RspInfoBody& e, int id, const QString& msg);
    static void setOk(MIRUKPL::RspInfoBody& e);
    void setNotLoggedIn(MIRUKPL::RspInfoBody& e) const;
    // Before a new order or transfer, on the session thread: what waits for
    // the journal is written first (a journal whose write failed is tried
    // again, and a closed day's records still waiting go to its journal
    // before anything of the new day), then the journal must have room,
    // within its cap and on the disk, for all the request and the day's
    // live orders may still bring, so a restart takes back everything the
    // counter accepted. True, with the refusal in e (kErrJournalFull,
    // kErrJournalUnwritable), when it has not.
    bool journalRefusesOrder(MIRUKPL::RspInfoBody& e, const std::string& securityId, char exchange, char direction,
                             int volume);
    bool journalRefusesMove(MIRUKPL::RspInfoBody& e);

    void onPrivateEvent(const FlowEvent& ev) override;
    void onDayRolled(const std::string& from, const std::string& to) override;

protected:
    // On the session thread: hand one flow record to the Spi.
    virtual void deliverEvent(const FlowEvent& ev) = 0;
    // On the session thread, after a request changed the account and before
    // its answer goes out: the journal takes the records the change made,
    // so a client is never told of anything the journal lacks. They reach
    // the Spi later, in their turn.
    void journalPending();
    // Drops login state when the front goes away.
    void onFrontLost();
    // The market's day beside the journal: written now and then while the
    // session is logged in and when it ends, so a counter started again
    // within the day continues it (m_mutex not held).
    void saveMarket();
    void keepMarket(int loop);

private:
    // Files the records in the journal, writes it, then hands those the
    // session has not seen to the Spi; moves of money without an order are
    // kept, not returned, and a refused order only in a replay of the day
    // (m_mutex not held; on the session thread).
    void deliver(const std::vector<FlowEvent>& events, bool replay);
    void keepInJournalLocked(const FlowEvent& ev);
    bool journalRefuses(MIRUKPL::RspInfoBody& e, long long bytes);
    // Notes what a live order can still bring, from its last return.
    void noteOwedLocked(const SimOrder& so);
    // Closes the journal and frees the folder; what the day's journal holds
    // of the day, for the counter (records -1: no journal was open).
    struct JournalLeft {
        std::string investor;
        std::string day;
        int records = -1;
    };
    JournalLeft closeJournalLocked();
    static void tellJournalLeft(const JournalLeft& left);
    // The flow of a new trading day begins (m_mutex held).
    void beginFlowDayLocked(const std::string& day);
    // Moves the journal on to the day (m_mutex held); notes what the day
    // left holds on file.
    void journalDayLocked(const std::string& day);
    // On the session thread (m_mutex not held): the closed days whose
    // records the counter still keeps for the investor (a roll while a write
    // failed, or records that came while nobody was logged in) get them in
    // their journals, oldest first, and the counter keeps each close once
    // its journal holds the whole day. False while a closed day's records
    // still wait: no new work until they are written.
    bool keepClosedDays(const std::string& investorId);
    // Delivers what the counter handed over since the last time.
    void drainPending();
    // On the session thread after a roll: the folder keeps the market as
    // the old day ended and a journal of the new day, even one that stays
    // empty, so a restart closes every day the live counter closed.
    void keepRolledDay(const std::string& from, const std::string& to);

    // Lock order: the counter's lock, then m_pendingMutex, then m_mutex.
    // Nothing calls into the counter with either of these held.
    Session m_session;
    AccountKind m_kind;
    mutable std::mutex m_mutex;
    bool m_loggedIn = false;
    std::string m_user;
    std::string m_investor;
    int m_frontId = 0;
    int m_sessionId = 0;
    int m_privateMode = 2;
    int m_deliveredSeq = 0;
    std::string m_flowDay;       // trading day of the flow being delivered
    int m_journalRecords = 0;    // what the journal held at the login
    FlowJournal m_journal;       // guarded by m_mutex
    // The day the journal last moved on from and the records its file
    // held then; the journal of a closed day while its records are written;
    // whether a closed day may still wait for records. Guarded by m_mutex.
    std::string m_leftDay;
    int m_leftRecords = 0;
    FlowJournal m_closedJournal;
    bool m_closedWaiting = false;
    // What the day's live orders can still bring to the journal (records,
    // by order number), and the lots of the securities (key: code and
    // exchange) they are counted with; guarded by m_mutex.
    std::unordered_map<std::string, long long> m_owed;
    long long m_owedRecords = 0;
    std::unordered_map<std::string, int> m_lots;
    std::string m_flowFolder;
    bool m_folderHeld = false;   // the folder's writer lock is this session's; guarded by m_mutex
    uint64_t m_marketGeneration = 0;   // the data load logged in to; guarded by m_mutex
    int m_marketLoop = 0;        // session thread only
    // Records the counter handed over, delivered in batches on the session
    // thread: one journal write for all that came together.
    std::mutex m_pendingMutex;
    std::vector<FlowEvent> m_pending;   // guarded by m_pendingMutex
    bool m_drainPosted = false;         // guarded by m_pendingMutex
    std::vector<FlowEvent> m_batch;     // session thread only
    std::vector<size_t> m_toSpi;        // session thread only
};

} // namespace kplsim
