#include "TerminationWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end for the handler; -1 while no watch is set up.
volatile sig_atomic_t g_writeEnd = -1;

void onTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a request.
    if (g_writeEnd >= 0)
        (void)!::write(g_writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> request, QObject *parent)
    : QObject(parent), onRequest(std::move(request))
{
    if (g_writeEnd >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationWatch::drain);
    g_writeEnd = pipeEnds[1];
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    watching = true;
    for (int i = 0; i < kSignalCount && watching; ++i) {
        watching = ::sigaction(kSignals[i], nullptr, &previous[i]) == 0;
        // Started to outlive its terminal (nohup, a background job): an
        // interrupt or hang-up it was told to ignore stays ignored.
        if (!watching || (kSignals[i] != SIGTERM && previous[i].sa_handler == SIG_IGN))
            continue;
        watching = installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
    // All or none, so that isWatching answers for each of them.
    if (!watching) {
        restore();
        g_writeEnd = -1;
    }
}

TerminationWatch::~TerminationWatch()
{
    restore();
    if (g_writeEnd == pipeEnds[1])
        g_writeEnd = -1;
    delete notifier;
    for (int end : pipeEnds)
        if (end >= 0)
            ::close(end);
}

void TerminationWatch::restore()
{
    for (int i = 0; i < kSignalCount; ++i) {
        if (installed[i])
            ::sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

void TerminationWatch::drain()
{
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (onRequest)
        onRequest();
}
