#pragma once
// A termination request (SIGTERM: a system shutdown, a service manager, a
// plain kill) ends the terminal as a quit does instead of cutting it off:
// the handler only writes a byte to a pipe, and the GUI thread, watching the
// pipe, calls the given function. One watch at a time; the signal's earlier
// action is back once it is gone.
#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

class TerminationWatch : public QObject
{
public:
    explicit TerminationWatch(std::function<void()> onRequest, QObject *parent = nullptr);
    ~TerminationWatch() override;

    // False when the pipe or the handler could not be set up: the signal
    // then ends the process as before.
    bool isWatching() const { return watching; }

private:
    void drain();

    std::function<void()> onRequest;
    int pipeEnds[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
    struct sigaction previous {};
    bool watching = false;
};
