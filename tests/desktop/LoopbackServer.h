#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace desktoptest {

// A real HTTP server on 127.0.0.1 and a free port, on its own thread, for the adapter tests.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    httplib::Server& server() { return mServer; }
    int port() const { return mPort; }
    std::string url(const std::string& path) const;
    // Starts answering; routes are added before.
    void start();

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
};

// Runs the Qt loop until `done` or `timeoutMs` (real I/O needs real time).
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000);
// A loopback port that refuses connections while this object lives: bound but never
// listening, so no other test running in parallel can take it meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return mPort; }

private:
    int mFd = -1;
    int mPort = 0;
};

}  // namespace desktoptest
