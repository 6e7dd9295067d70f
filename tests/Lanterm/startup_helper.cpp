// A child process for the program-service tests:
//   startup_helper crash segv|fpe|ill|bus|abort|wait
//       installs the crash handler (reports in dmp/ beside this file) and
//       fails as asked; "wait" prints READY and waits for a signal.
//   startup_helper lock <key> <folder>
//       prints LOCKED and waits to be killed, or prints REFUSED.
#include "CrashDump.h"
#include "SingleInstance.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

volatile int g_zero = 0;
volatile int g_seven = 7;
int *volatile g_null = nullptr;

[[noreturn]] void waitForever()
{
    for (;;)
        pause();
}

// The faults are meant: the undefined-behaviour checks would stop the
// process before the handler under test ever runs.
__attribute__((no_sanitize("undefined"))) int crash(const char *how)
{
    // The test looks at the report, not at a core file.
    const struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    if (!installCrashDumpFilter()) {
        std::puts("NOHANDLER");
        return 2;
    }
    if (!std::strcmp(how, "segv"))
        *g_null = 1;
    else if (!std::strcmp(how, "fpe"))
        std::printf("%d\n", g_seven / g_zero);
    else if (!std::strcmp(how, "ill"))
        __builtin_trap();
    else if (!std::strcmp(how, "bus"))
        raise(SIGBUS);
    else if (!std::strcmp(how, "abort"))
        std::abort();
    else if (!std::strcmp(how, "wait")) {
        std::puts("READY");
        std::fflush(stdout);
        waitForever();
    }
    return 3;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && !std::strcmp(argv[1], "crash"))
        return crash(argv[2]);
    if (argc == 4 && !std::strcmp(argv[1], "lock")) {
        QCoreApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (!instance.tryAcquire()) {
            std::puts("REFUSED");
            return 0;
        }
        std::puts("LOCKED");
        std::fflush(stdout);
        waitForever();
    }
    return 1;
}
