#include "DesktopClock.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace desktop {

DesktopClock::DesktopClock(int frameRate) : mFrameRate(std::max(1, frameRate)) {
    mElapsed.start();
    mFrameTimer.setTimerType(Qt::PreciseTimer);
    mFrameTimer.setInterval(std::max(1, 1000 / mFrameRate));
    QObject::connect(&mFrameTimer, &QTimer::timeout, &mContext, [this] { tickFrame(); });
}

void DesktopClock::setFrameRate(int frameRate) {
    mFrameRate = std::max(1, frameRate);
    mFrameTimer.setInterval(std::max(1, 1000 / mFrameRate));
}

DesktopClock::~DesktopClock() {
    mFrameTimer.stop();
}

std::int64_t DesktopClock::wallTimeMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

std::int64_t DesktopClock::monotonicMs() const {
    return mElapsed.elapsed();
}

platform::Subscription DesktopClock::setTimeout(std::int64_t delayMs,
                                                std::function<void()> callback) {
    return startTimer(delayMs, false, std::move(callback));
}

platform::Subscription DesktopClock::setInterval(std::int64_t intervalMs,
                                                 std::function<void()> callback) {
    return startTimer(std::max<std::int64_t>(1, intervalMs), true, std::move(callback));
}

platform::Subscription DesktopClock::startTimer(std::int64_t ms, bool repeat,
                                                std::function<void()> callback) {
    auto* timer = new QTimer(&mContext);
    timer->setSingleShot(!repeat);
    // A timeout is a fixed delay the app's flow waits for (2 s before it counts as ready, for
    // one): a coarse timer may fire it a twentieth early or late. Only long repeating timers
    // may be coarse, which lets the system bundle their wake-ups.
    const bool precise = !repeat || ms < PRECISE_BELOW_MS;
    timer->setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->setInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT32_MAX)));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, repeat, fn = std::move(callback)] {
        if (!repeat) {
            timer->deleteLater();  // after the call: the callback lives in this connection
        }
        if (fn) {
            fn();
        }
    });
    timer->start();
    QPointer<QTimer> guard(timer);
    return platform::Subscription([guard] {
        if (guard) {
            guard->stop();
            guard->disconnect();
            guard->deleteLater();
        }
    });
}

platform::Subscription DesktopClock::onFrame(std::function<void(std::int64_t)> callback) {
    auto subscription = mFrames.connect(std::move(callback));
    if (!mFrameTimer.isActive()) {
        mFrameTimer.start();
    }
    return subscription;
}

void DesktopClock::tickFrame() {
    if (mFrames.empty()) {
        mFrameTimer.stop();
        return;
    }
    mFrames.emit(monotonicMs());
}

}  // namespace desktop
