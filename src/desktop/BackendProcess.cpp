/*
 * Runs the demo backend as a child process and reports its address once through a callback.
 * start() launches it and arms a timeout; then the first full output line, a process error or the
 * timeout leads to finish(), whichever comes first. An empty origin means failure. The whole
 * exchange runs on Qt signals, so start() returns at once and needs a running event loop.
 */
#include "BackendProcess.h"

#include <cstdio>
#include <regex>

namespace desktop {

BackendProcess::BackendProcess(std::string program, std::string contentDir, int port)
    : mProgram(std::move(program)), mContentDir(std::move(contentDir)), mPort(port) {
    mTimeout.setSingleShot(true);
    QObject::connect(&mTimeout, &QTimer::timeout, &mProcess, [this] {
        std::fprintf(stderr, "velantis: the demo backend did not report its address\n");
        finish({});
    });
    QObject::connect(&mProcess, &QProcess::readyReadStandardOutput, &mProcess,
                     [this] { readOutput(); });
    QObject::connect(&mProcess, &QProcess::errorOccurred, &mProcess,
                     [this](QProcess::ProcessError) {
                         std::fprintf(stderr, "velantis: demo backend: %s\n",
                                      mProcess.errorString().toLocal8Bit().constData());
                         finish({});
                     });
}

BackendProcess::~BackendProcess() {
    stop();
}

std::string BackendProcess::originFromLine(const std::string& line) {
    static const std::regex READY(R"(^listening on (http://127\.0\.0\.1:[0-9]{1,5})\s*$)");
    std::smatch match;
    return std::regex_match(line, match, READY) ? match[1].str() : std::string();
}

QStringList BackendProcess::arguments() const {
    QStringList args{QStringLiteral("--port"), QString::number(mPort),
                     QStringLiteral("--free-port-if-taken"),
                     QStringLiteral("--stop-on-stdin-close")};
    if (!mContentDir.empty()) {
        args << QStringLiteral("--content") << QString::fromStdString(mContentDir);
    }
    if (mOnlyContent) {
        args << QStringLiteral("--no-demo-content");
    }
    if (mEcho) {
        args << QStringLiteral("--log-requests");
    }
    return args;
}

void BackendProcess::start(std::function<void(const std::string&)> onReady, bool echo) {
    mOnReady = std::move(onReady);
    mEcho = echo;
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess.start(QString::fromStdString(mProgram), arguments());
    mTimeout.start(START_TIMEOUT_MS);
}

void BackendProcess::readOutput() {
    const auto data = mProcess.readAllStandardOutput();
    // Once the callback is used up, output is no longer parsed. It is still read, so it does not
    // pile up, and is copied to stderr only with echo on.
    if (!mOnReady) {
        if (mEcho) {
            std::fwrite(data.constData(), 1, static_cast<std::size_t>(data.size()), stderr);
            std::fflush(stderr);
        }
        return;
    }
    // A line may arrive in several pieces, so they are gathered until a newline comes.
    mPending.append(data.constData(), static_cast<std::size_t>(data.size()));
    const auto newline = mPending.find('\n');
    if (newline == std::string::npos) {
        return;
    }
    const std::string line = mPending.substr(0, newline);
    mPending.clear();
    const std::string origin = originFromLine(line);
    if (origin.empty()) {
        std::fprintf(stderr, "velantis: unexpected first line from the demo backend: %s\n",
                     line.c_str());
    }
    // An unexpected line also ends the wait, with an empty origin, and does not leave it to the
    // timeout.
    finish(origin);
}

void BackendProcess::finish(const std::string& origin) {
    mTimeout.stop();
    mOrigin = origin;
    // The member is emptied before the call, so the callback runs at most once. A process error
    // after the ready line still clears mOrigin but calls nobody.
    if (auto onReady = std::exchange(mOnReady, {})) {
        onReady(origin);
    }
}

void BackendProcess::stop() {
    mTimeout.stop();
    // Dropped first, so that stopping during startup does not report to the caller.
    mOnReady = {};
    if (mProcess.state() == QProcess::NotRunning) {
        return;
    }
    // Ending the process can raise errorOccurred, which would reach finish(); with the signals
    // disconnected it does not.
    mProcess.disconnect();
    mProcess.terminate();
    // This blocks the caller for up to two seconds, and for one more after the kill.
    if (!mProcess.waitForFinished(2000)) {
        mProcess.kill();
        mProcess.waitForFinished(1000);
    }
}

}  // namespace desktop
