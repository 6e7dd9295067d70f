#pragma once
// The fronts' ports on this machine. The broker answers its libraries in
// process, but a terminal measures its server addresses by connecting to
// them; so every front that is up and has a loopback address accepts TCP
// connections on its port and closes them at once, and a front that is
// dropped stops listening. Addresses of other hosts are never bound.

#include "KplSimCore.h"
#include "KplSimExport.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kplsim {

class KPLSIM_EXPORT FrontPorts {
public:
    FrontPorts();
    ~FrontPorts();
    FrontPorts(const FrontPorts&) = delete;
    FrontPorts& operator=(const FrontPorts&) = delete;

    // Listens for every front that is up, stops for the others. Returns once
    // a port that is no longer wanted refuses connections. A port another
    // process holds is left to it.
    void sync(const std::vector<FrontInfo>& fronts);

    // "127.x.x.x:port" of a front address ("tcp://" optional); empty when the
    // address is not a loopback one.
    static std::string loopbackPort(const std::string& address);

private:
    void run();
    void wakeAndWait(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::string, int> m_listening;   // "host:port" -> listening socket
    std::vector<int> m_retired;                // closed by the thread, which may be polling them
    uint64_t m_asked = 0;                      // changes made
    uint64_t m_seen = 0;                       // changes the thread has taken in
    bool m_stop = false;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace kplsim
