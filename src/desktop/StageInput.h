#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

#include "DesktopApplication.h"
#include "DesktopStage.h"

class QMouseEvent;
class QTouchEvent;
class QKeyEvent;

namespace desktop {

// Turns the window's input into the device's: the mouse is finger 0, touch points keep their
// ids, Ctrl (or Alt) with the mouse adds a second finger mirrored about the centre for pinches,
// Escape and Backspace are the Android back key, Ctrl+R turns the device. A back key nobody
// prevented leaves the app, as it does on Android.
class StageInput : public QObject {
public:
    static constexpr int MOUSE_ID = 0;
    static constexpr int MIRROR_ID = 1;
    static constexpr int TOUCH_ID_BASE = 2;

    StageInput(DesktopStage& stage, DesktopApplication& application, QObject* parent = nullptr);

    void setOnLeave(std::function<void()> callback) { mOnLeave = std::move(callback); }
    void setOnRotate(std::function<void()> callback) { mOnRotate = std::move(callback); }

    // Stage pixels of a point in the view.
    QPointF toStage(const QPointF& viewPoint) const;
    void handleKey(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleMouse(QMouseEvent* event, platform::NativeTouch::Phase phase);
    void handleTouch(QTouchEvent* event);
    void send(int id, platform::NativeTouch::Phase phase, const QPointF& stagePoint);

    DesktopStage& mStage;
    DesktopApplication& mApplication;
    bool mMouseDown = false;
    bool mMirror = false;
    std::function<void()> mOnLeave;
    std::function<void()> mOnRotate;
};

}  // namespace desktop
