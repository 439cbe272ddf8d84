#pragma once

#include <QProcess>
#include <QTimer>
#include <functional>
#include <string>

namespace desktop {

// The demo backend as a child process on a fixed loopback port, or a free one when another
// program holds that port. The port stays the same from run to run so that the app's caches,
// keyed by full addresses, hit. Its first line on stdout names the address; until then
// nothing waits on it, the loop goes on. It stops when its standard input (our pipe) closes,
// so it never outlives the shell.
class BackendProcess {
public:
    static constexpr const char* PROGRAM = "velantis-demo-backend";
    static constexpr const char* READY_PREFIX = "listening on ";
    static constexpr int START_TIMEOUT_MS = 10000;
    static constexpr int DEFAULT_PORT = 8080;

    // `onReady` gets the origin ("http://127.0.0.1:PORT"), or an empty string when the backend
    // could not be started.
    BackendProcess(std::string program, std::string contentDir, int port = DEFAULT_PORT);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // The backend serves only the content folder given, not its own demo content.
    void setOnlyContent(bool only) { mOnlyContent = only; }
    void start(std::function<void(const std::string& origin)> onReady, bool echo);
    void stop();
    const std::string& origin() const { return mOrigin; }

    // The origin named by a ready line, or empty when the line is not one.
    static std::string originFromLine(const std::string& line);
    // The backend's command line.
    QStringList arguments() const;

private:
    void readOutput();
    void finish(const std::string& origin);

    std::string mProgram;
    std::string mContentDir;
    int mPort;
    bool mOnlyContent = false;
    QProcess mProcess;
    QTimer mTimeout;
    std::string mOrigin;
    std::string mPending;
    bool mEcho = false;
    std::function<void(const std::string&)> mOnReady;
};

}  // namespace desktop
