#include "LoopbackServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

namespace desktoptest {

LoopbackServer::LoopbackServer() {
    mPort = mServer.bind_to_any_port("127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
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
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace desktoptest
