#pragma once
// A termination request ends the terminal as a quit does instead of cutting
// it off: SIGTERM (a system shutdown, a service manager, a plain kill),
// SIGINT (Ctrl-C in the terminal that started it) and SIGHUP (that terminal
// closed). The handler only writes a byte to a pipe, and the GUI thread,
// watching the pipe, calls the given function. An interrupt or hang-up the
// process was started ignoring (nohup) stays ignored. One watch at a time;
// each signal's earlier action is back once it is gone.
#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

class TerminationWatch : public QObject
{
public:
    // The signals taken as a termination request, in the order they are set up.
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);

    explicit TerminationWatch(std::function<void()> onRequest, QObject *parent = nullptr);
    ~TerminationWatch() override;

    // False when the pipe or a handler could not be set up: the signals
    // then end the process as before.
    bool isWatching() const { return watching; }

private:
    void drain();
    void restore();

    std::function<void()> onRequest;
    int pipeEnds[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
    struct sigaction previous[kSignalCount] {};
    bool installed[kSignalCount] = {};
    bool watching = false;
};
