/*
 * Keeps the state of one front connection in connected_, listening_ and epoch_, changed under
 * mutex_, and calls the owner with that mutex released. start() registers with the broker and
 * posts the first tryConnect; later notices enter through onFrontState, which posts tryConnect or
 * drop to the loop. A failed attempt and a drop both queue another attempt after the reconnect
 * interval. Refusal texts in GBK and a one-time claim flag are kept here as well.
 */
#include "FrontLink.h"

#include "MdVaControl.h"
#include "TextField.h"

#include <utility>

namespace kplmdva {

FrontLink::FrontLink(LibLoop &loop, kplsim::FrontKind kind, Connected onConnected, Disconnected onDisconnected)
    : loop_(loop), kind_(kind), onConnected_(std::move(onConnected)), onDisconnected_(std::move(onDisconnected))
{
}

FrontLink::~FrontLink()
{
    // Ends the broker's notices only. Tasks queued on loop_ capture this, so the loop must have
    // ended before the link goes.
    stop();
}

void FrontLink::setFront(const std::string &address)
{
    // The next tryConnect picks the address up. A connection already made stays, but notices about
    // its old address no longer match.
    std::lock_guard<std::mutex> lock(mutex_);
    front_ = address;
}

std::string FrontLink::front() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return front_;
}

bool FrontLink::connected() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

LibLoop::Task FrontLink::sameConnection(LibLoop::Task task) const
{
    uint64_t epoch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        epoch = epoch_;
    }
    return [this, epoch, task = std::move(task)] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // connected_ alone is not enough: an answer asked for in epoch 3 may come due after a
            // drop and a reconnect, when the link is up again but in epoch 4.
            if (!connected_ || epoch_ != epoch)
                return;
        }
        task();
    };
}

void FrontLink::start()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (listening_)
            return;
        listening_ = true;
    }
    kplsim::Core::instance().addFrontListener(this);
    loop_.post([this] { tryConnect(); });
}

void FrontLink::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!listening_)
            return;
        // Cleared first, so a queued tryConnect gives up. The lock is released before the listener
        // is removed, because a notice in progress needs it to finish.
        listening_ = false;
    }
    // Waits for a notice in progress: none reaches us afterwards.
    kplsim::Core::instance().removeFrontListener(this);
}

void FrontLink::shutDown(LibLoop::Task last)
{
    stop();
    loop_.stopThen(std::move(last));
}

bool claimOnce(std::mutex &m, bool &flag)
{
    std::lock_guard<std::mutex> lock(m);
    if (flag)
        return false;
    flag = true;
    return true;
}

void FrontLink::tryConnect()
{
    std::string front;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A retry timer and a broker notice can both queue an attempt; the later one ends here.
        if (connected_ || !listening_)
            return;
        front = front_;
    }
    // The broker is asked without our lock: it calls listeners with its own.
    auto &core = kplsim::Core::instance();
    if (front.empty() || !core.frontExists(front, kind_) || !core.frontUp(front)) {
        loop_.postDelayed(MdVaControl::reconnectInterval(), [this] { tryConnect(); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = true;
        // Counted before onConnected_ runs, so answers wrapped inside that callback belong to the
        // new connection.
        ++epoch_;
    }
    onConnected_();
}

void FrontLink::drop(int reason)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!connected_)
            return;
        connected_ = false;
    }
    onDisconnected_(reason);
    loop_.postDelayed(MdVaControl::reconnectInterval(), [this] { tryConnect(); });
}

void FrontLink::onFrontState(const std::string &address, bool up)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (address != front_)
            return;
    }
    // The broker holds its own lock during this call, so the work is posted rather than done here.
    if (up)
        loop_.post([this] { tryConnect(); });
    else
        loop_.post([this] { drop(kReasonFrontLost); });
}

ErrorTexts::ErrorTexts(std::initializer_list<const char *> utf8, const char *other)
    : other_(toGbk(other))
{
    for (const char *t : utf8)
        gbk_.push_back(toGbk(t));
}

const char *ErrorTexts::text(int code) const
{
    // With three texts, code -2 gives gbk_[2], while -3 and 5 give other_. The pointer stays good
    // as long as this object lives.
    if (code <= 0 && size_t(-code) < gbk_.size())
        return gbk_[size_t(-code)].c_str();
    return other_.c_str();
}

} // namespace kplmdva
