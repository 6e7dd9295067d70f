#include "TerminationWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void (*currentHandler(int signal))(int)
{
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

void earlierHandler(int) {}

// Sets the signal's action to handler until it goes, then puts back what was.
struct SignalAction
{
    SignalAction(int signal, void (*handler)(int)) : signal(signal)
    {
        struct sigaction action {};
        action.sa_handler = handler;
        ::sigaction(signal, &action, &before);
    }
    ~SignalAction() { ::sigaction(signal, &before, nullptr); }
    int signal;
    struct sigaction before {};
};

} // namespace

// Each request (a termination, an interrupt, a hang-up) reaches the GUI
// thread's loop, as often as it comes, and the process lives on; once the
// watch is gone each signal's earlier action is back.
TEST(TerminationWatch, ARequestIsToldOnTheLoopAndTheEarlierActionComesBack)
{
    const struct
    {
        const char *name;
        int signal;
        void (*earlier)(int);
    } cases[] = {{"SIGTERM, ignored before", SIGTERM, SIG_IGN},
                 {"SIGINT", SIGINT, earlierHandler},
                 {"SIGHUP", SIGHUP, earlierHandler}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SignalAction was(c.signal, c.earlier);
        {
            int told = 0;
            TerminationWatch watch([&told] { ++told; });
            ASSERT_TRUE(watch.isWatching());
            EXPECT_NE(currentHandler(c.signal), c.earlier);
            // A second watch is refused: there is one handler.
            TerminationWatch second([] {});
            EXPECT_FALSE(second.isWatching());

            ASSERT_EQ(::raise(c.signal), 0);
            EXPECT_EQ(told, 0) << "nothing runs inside the handler";
            ASSERT_TRUE(waitFor([&told] { return told == 1; }));
            ASSERT_EQ(::raise(c.signal), 0);
            ASSERT_TRUE(waitFor([&told] { return told == 2; }));
        }
        EXPECT_EQ(currentHandler(c.signal), c.earlier);
    }
}

// Started to outlive its terminal (nohup ignores the hang-up, a background
// job the interrupt), the program keeps ignoring them; a termination is
// still a request.
TEST(TerminationWatch, AnInterruptOrHangUpIgnoredFromTheStartStaysIgnored)
{
    const SignalAction interrupt(SIGINT, SIG_IGN);
    const SignalAction hangUp(SIGHUP, SIG_IGN);
    int told = 0;
    TerminationWatch watch([&told] { ++told; });
    ASSERT_TRUE(watch.isWatching());
    EXPECT_EQ(currentHandler(SIGINT), SIG_IGN);
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
    // Ignored, they end nothing; the termination after them is told.
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(waitFor([&told] { return told == 1; }));
}
