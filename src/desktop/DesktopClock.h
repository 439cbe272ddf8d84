#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "platform/Clock.h"

namespace desktop {

// The loop's time on Qt timers. Frames tick at the display's rate while someone listens, so an
// idle app with no frame listeners costs nothing.
class DesktopClock : public platform::Clock {
public:
    explicit DesktopClock(int frameRate = 60);
    ~DesktopClock() override;

    std::int64_t wallTimeMs() const override;
    std::int64_t monotonicMs() const override;
    platform::Subscription setTimeout(std::int64_t delayMs,
                                      std::function<void()> callback) override;
    platform::Subscription setInterval(std::int64_t intervalMs,
                                       std::function<void()> callback) override;
    platform::Subscription onFrame(std::function<void(std::int64_t nowMs)> callback) override;

    int frameRate() const { return mFrameRate; }
    void setFrameRate(int frameRate);

private:
    static constexpr std::int64_t PRECISE_BELOW_MS = 50;  // intervals shorter than this

    platform::Subscription startTimer(std::int64_t ms, bool repeat, std::function<void()> callback);
    void tickFrame();

    int mFrameRate;
    QElapsedTimer mElapsed;
    QObject mContext;
    QTimer mFrameTimer;
    platform::Signal<std::int64_t> mFrames;
};

}  // namespace desktop
