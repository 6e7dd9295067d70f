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

void (*currentHandler())(int)
{
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    return now.sa_handler;
}

} // namespace

// The request reaches the GUI thread's loop, as often as it comes, and the
// process lives on; once the watch is gone the signal's earlier action is back.
TEST(TerminationWatch, ARequestIsToldOnTheLoopAndTheEarlierActionComesBack)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, &ignore, &before), 0);
    {
        int told = 0;
        TerminationWatch watch([&told] { ++told; });
        ASSERT_TRUE(watch.isWatching());
        EXPECT_NE(currentHandler(), SIG_IGN);
        // A second watch is refused: there is one handler.
        TerminationWatch second([] {});
        EXPECT_FALSE(second.isWatching());

        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(told, 0) << "nothing runs inside the handler";
        ASSERT_TRUE(waitFor([&told] { return told == 1; }));
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(waitFor([&told] { return told == 2; }));
    }
    EXPECT_EQ(currentHandler(), SIG_IGN);
    ::sigaction(SIGTERM, &before, nullptr);
}
