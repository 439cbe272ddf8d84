#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace desktoptest {

LoopbackServer::LoopbackServer() {
    mPort = mServer.bind_to_any_port("127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
    // stop() makes the listening call return; without it join() would wait forever. The thread is
    // joinable only after start().
    mServer.stop();
    if (mThread.joinable()) {
        mThread.join();
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void LoopbackServer::start() {
    mThread = std::thread([this] { mServer.listen_after_bind(); });
}

bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the time, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

RefusingPort::RefusingPort() : mFd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() then reads the choice back. If a call fails,
    // port() stays 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (mFd >= 0 && ::bind(mFd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        mPort = ntohs(address.sin_port);
    }
}

RefusingPort::~RefusingPort() {
    if (mFd >= 0) {
        ::close(mFd);
    }
}

}  // namespace desktoptest
