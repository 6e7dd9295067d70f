#pragma once
// The connection of a library object to one simulated front: connects in
// the background, follows the broker dropping and restoring the front, and
// retries while the front is missing or down. Runs its callbacks on the
// library's thread.

#include "KplSimCore.h"
#include "KplSimExport.h"
#include "LibLoop.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kplmdva {

class KPLSIM_EXPORT FrontLink : private kplsim::FrontListener {
public:
    using Connected = std::function<void()>;
    using Disconnected = std::function<void(int reason)>;

    // Reason given to Disconnected when the broker drops the front.
    static const int kReasonFrontLost = 0x1001;

    FrontLink(LibLoop &loop, kplsim::FrontKind kind, Connected onConnected, Disconnected onDisconnected);
    ~FrontLink() override;

    // An empty address names no front: the link then never connects.
    void setFront(const std::string &address);
    std::string front() const;
    // Starts connecting (the loop must run); stop() ends following the broker.
    void start();
    void stop();
    // Stops the link, then the loop; `last` runs on the loop's thread after
    // the work already queued (a library object deletes itself there).
    void shutDown(LibLoop::Task last);
    bool connected() const;
    // Wraps an answer so that it runs only on the connection it was asked
    // on: nothing of a lost connection arrives after its disconnection.
    LibLoop::Task sameConnection(LibLoop::Task task) const;

private:
    void tryConnect();
    void drop(int reason);
    void onFrontState(const std::string &address, bool up) override;

    LibLoop &loop_;
    kplsim::FrontKind kind_;
    Connected onConnected_;
    Disconnected onDisconnected_;
    mutable std::mutex mutex_;
    std::string front_;
    bool connected_ = false;
    bool listening_ = false;
    uint64_t epoch_ = 0;   // counts connections
};

// True for the first caller only: Release may be called more than once.
KPLSIM_EXPORT bool claimOnce(std::mutex &m, bool &flag);

// Chinese refusal texts of a library, by negative code, kept as GBK.
class KPLSIM_EXPORT ErrorTexts {
public:
    // utf8[0] is the text of code 0, utf8[n] of code -n; `other` any other code.
    ErrorTexts(std::initializer_list<const char *> utf8, const char *other);
    const char *text(int code) const;

private:
    std::vector<std::string> gbk_;
    std::string other_;
};

} // namespace kplmdva
