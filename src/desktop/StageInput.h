#pragma once

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "DesktopApplication.h"
#include "DesktopStage.h"
#include "platform/Clock.h"

class QInputEvent;
class QMouseEvent;
class QTouchEvent;
class QKeyEvent;

namespace desktop {

// Turns the window's input into the device's: the mouse is finger 0, touch points keep their
// ids, Ctrl (or Alt) with the mouse adds a second finger mirrored about the centre for pinches,
// Escape and Backspace are the Android back key, Ctrl+R turns the device, Tab, Enter, Space,
// the arrows and the page keys go to the app's focus as the device's keys. A back key nobody
// prevented leaves the app, as it does on Android.
class StageInput : public QObject {
public:
    static constexpr int MOUSE_ID = 0;
    static constexpr int MIRROR_ID = 1;
    static constexpr int TOUCH_ID_BASE = 2;

    // With a clock, every touch carries the time its event happened on that clock.
    StageInput(DesktopStage& stage, DesktopApplication& application,
               const platform::Clock* clock = nullptr, QObject* parent = nullptr);

    void setOnLeave(std::function<void()> callback) { mOnLeave = std::move(callback); }
    void setOnRotate(std::function<void()> callback) { mOnRotate = std::move(callback); }

    // Stage pixels of a point in the view.
    QPointF toStage(const QPointF& viewPoint) const;
    void handleKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // The device's code of a key of the desktop's keyboard (the focus keys have their own).
    static std::uint32_t deviceKey(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleMouse(QMouseEvent* event, platform::NativeTouch::Phase phase);
    void handleTouch(QTouchEvent* event);
    void send(int id, platform::NativeTouch::Phase phase, const QPointF& stagePoint,
              std::int64_t timeMs);
    // The event's own time on the clock: the window system's time stamps keep the true gaps
    // between events that reach the app together (behind a slow frame).
    std::int64_t timeOf(const QInputEvent& event);

    DesktopStage& mStage;
    DesktopApplication& mApplication;
    const platform::Clock* mClock;
    // Clock time minus event time stamp, the least seen: the delivery that waited least.
    std::optional<std::int64_t> mStampOffset;
    bool mMouseDown = false;
    bool mMirror = false;
    std::function<void()> mOnLeave;
    std::function<void()> mOnRotate;
};

}  // namespace desktop
