#pragma once
// Shared fixture of the level-1, enhanced and value-added library tests:
// a small broker of our own, fast reconnects, and callback recording.

#include "KplSimControl.h"
#include "MdVaControl.h"
#include "TestSupport.h"

#include <QTextCodec>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mdvatest {

inline QString fromGbk(const char *text)
{
    return QTextCodec::codecForName("GBK")->toUnicode(text);
}

// Thread-safe list of what a callback object saw, and on which threads.
template <class Event>
class Recorder {
public:
    void add(const Event &e)
    {
        std::lock_guard<std::mutex> lock(m_);
        events_.push_back(e);
        if (std::this_thread::get_id() == mainThread_)
            onMainThread_ = true;
    }
    std::vector<Event> all() const
    {
        std::lock_guard<std::mutex> lock(m_);
        return events_;
    }
    size_t count(const std::function<bool(const Event &)> &pred) const
    {
        std::lock_guard<std::mutex> lock(m_);
        size_t n = 0;
        for (const auto &e : events_)
            n += pred(e) ? 1 : 0;
        return n;
    }
    bool waitCount(const std::function<bool(const Event &)> &pred, size_t n, int timeoutMs = 3000) const
    {
        return lantest::waitFor([&] { return count(pred) >= n; }, timeoutMs);
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_);
        events_.clear();
    }
    bool sawMainThread() const { return onMainThread_; }

private:
    mutable std::mutex m_;
    std::vector<Event> events_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::atomic<bool> onMainThread_{false};
};

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "mdva_broker.json"), &error))
            << error.toStdString();
        kplsim::Control::setQuoteInterval(0);   // quotes move only when a test moves them
        // Quotes of continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        kplmdva::MdVaControl::setReconnectInterval(20);
        kplmdva::MdVaControl::setPublishInterval(0);
        kplmdva::MdVaControl::setValueAddedBusy(0);
        // The day after the history fixture ends, whatever the real date.
        kplmdva::MdVaControl::setToday(kToday);
        std::string why;
        ASSERT_TRUE(kplmdva::MdVaControl::useHistoryFile(
            lantest::fixturePath("Platform/kpl", "mdva_history.json").toStdString(), &why)) << why;
        kplsim::Control::clearRequestLog();
    }

    static constexpr const char *kToday = "20261216";
    static constexpr const char *kMdFront = "tcp://127.0.0.1:17101";
    static constexpr const char *kEmdShFront = "tcp://127.0.0.1:17201";
    static constexpr const char *kEmdSzFront = "tcp://127.0.0.1:17202";
    static constexpr const char *kVaHost = "127.0.0.1";
    static constexpr int kVaPort = 17301;
    static constexpr const char *kVaFront = "tcp://127.0.0.1:17301";
};

// The broker's request log saw `library`'s login and never the secret.
inline void expectLoginLoggedWithoutSecret(const std::string &library, const std::string &secret)
{
    bool sawLogin = false;
    for (const auto &r : kplsim::Control::requestLog()) {
        EXPECT_EQ(r.name.find(secret), std::string::npos);
        EXPECT_EQ(r.userId.find(secret), std::string::npos);
        sawLogin = sawLogin || (r.library == library && r.name == "ReqUserLogin");
    }
    EXPECT_TRUE(sawLogin);
}

// Gives a fixed text field no terminating NUL.
template <size_t N>
void fillUnterminated(char (&field)[N])
{
    for (size_t i = 0; i < N; ++i)
        field[i] = 'X';
}

} // namespace mdvatest
