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
    watching = ::sigaction(SIGTERM, &action, &previous) == 0;
    if (!watching)
        g_writeEnd = -1;
}

TerminationWatch::~TerminationWatch()
{
    if (watching)
        ::sigaction(SIGTERM, &previous, nullptr);
    if (g_writeEnd == pipeEnds[1])
        g_writeEnd = -1;
    delete notifier;
    for (int end : pipeEnds)
        if (end >= 0)
            ::close(end);
}

void TerminationWatch::drain()
{
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (onRequest)
        onRequest();
}
