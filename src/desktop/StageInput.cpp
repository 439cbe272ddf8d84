/*
 * Translates Qt mouse, touch and key events into the stage's touch records and the application's
 * key codes. eventFilter picks a handler by event type; mouse and touch handlers convert positions
 * with toStage, stamp them with timeOf and meet in send, while keys go through handleKey and
 * deviceKey. Mouse state lives from press to release, so moves and releases mean something only
 * after an accepted left press. Two optional callbacks take the rotate and leave requests.
 */
#include "StageInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

namespace desktop {

using Phase = platform::NativeTouch::Phase;

StageInput::StageInput(DesktopStage& stage, DesktopApplication& application,
                       const platform::Clock* clock, QObject* parent)
    : QObject(parent), mStage(stage), mApplication(application), mClock(clock) {}

// Maps the event's stamp onto the clock by the smallest clock-minus-stamp gap seen so far. Stamps
// 1000 and 1016 handled at 5000 and 5040 give gaps of 4000 and 4024; 4000 is kept, so the second
// event is timed 5016 and the true 16 ms between them survive. Without a clock the result is -1.
std::int64_t StageInput::timeOf(const QInputEvent& event) {
    if (!mClock) {
        return -1;
    }
    const std::int64_t now = mClock->monotonicMs();
    const auto stamp = static_cast<std::int64_t>(event.timestamp());
    if (stamp <= 0) {
        return now;  // a made-up event: it happens as it arrives
    }
    const std::int64_t offset = now - stamp;
    if (!mStampOffset || offset < *mStampOffset) {
        mStampOffset = offset;
    }
    return std::min(now, stamp + *mStampOffset);
}

// View points are divided by the window scale: at scale 2, (100, 40) becomes (50, 20). A scale of
// zero or less counts as 1, which avoids dividing by zero.
QPointF StageInput::toStage(const QPointF& viewPoint) const {
    const double scale = mStage.windowScale() > 0 ? mStage.windowScale() : 1;
    return viewPoint / scale;
}

// Returning true keeps the event from the watched object, even when the handler ignored it.
bool StageInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a double click comes as its own event: a finger all the same,
        // so that the app sees two quick taps.
        case QEvent::MouseButtonDblClick:
            handleMouse(static_cast<QMouseEvent*>(event), Phase::Began);
            return true;
        case QEvent::MouseMove:
            handleMouse(static_cast<QMouseEvent*>(event), Phase::Moved);
            return true;
        case QEvent::MouseButtonRelease:
            handleMouse(static_cast<QMouseEvent*>(event), Phase::Ended);
            return true;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            handleTouch(static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            handleKey(key->key(), key->modifiers());
            return true;
        }
        case QEvent::WindowStateChange:
            // Only minimizing makes the app inactive; the event is then passed on so that the
            // widget still handles its own state change.
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                mApplication.setActive(!(widget->windowState() & Qt::WindowMinimized));
            }
            return false;
        default:
            return QObject::eventFilter(watched, event);
    }
}

void StageInput::handleMouse(QMouseEvent* event, Phase phase) {
    if (event->source() != Qt::MouseEventNotSynthesized) {
        return;  // touch screens deliver their points as touch events too
    }
    if (phase == Phase::Began) {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        mMouseDown = true;
        // The modifiers are read at the press alone, so letting go of Ctrl in mid-drag cannot
        // leave the second finger without its end.
        mMirror = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    } else if (!mMouseDown) {
        // Hovering, or a release whose press was not accepted, must not reach the stage as a
        // finger.
        return;
    } else if (phase == Phase::Ended && event->button() != Qt::LeftButton) {
        // Another button let go during a left drag does not lift the finger.
        return;
    }
    const QPointF point = toStage(event->position());
    const std::int64_t timeMs = timeOf(*event);
    send(MOUSE_ID, phase, point, timeMs);
    // The mirrored point is the stage size minus the point: on a 400 by 800 stage, (100, 200)
    // pairs with (300, 600). Both fingers share one time, so they move together.
    if (mMirror) {
        send(MIRROR_ID, phase,
             QPointF(mStage.stageWidth() - point.x(), mStage.stageHeight() - point.y()), timeMs);
    }
    // Cleared only after both fingers have had their end sent.
    if (phase == Phase::Ended) {
        mMouseDown = false;
        mMirror = false;
    }
}

// One event may hold several points; they share its time, and those that did not move are left
// out.
void StageInput::handleTouch(QTouchEvent* event) {
    const std::int64_t timeMs = timeOf(*event);
    for (const auto& point : event->points()) {
        Phase phase = Phase::Moved;
        switch (point.state()) {
            case QEventPoint::Pressed:
                phase = Phase::Began;
                break;
            case QEventPoint::Released:
                phase = Phase::Ended;
                break;
            case QEventPoint::Stationary:
                continue;
            default:
                break;
        }
        // The offset keeps touch ids clear of the mouse's 0 and the mirror's 1: Qt's point 0
        // becomes finger 2.
        send(TOUCH_ID_BASE + point.id(), phase, toStage(point.position()), timeMs);
    }
}

void StageInput::send(int id, Phase phase, const QPointF& stagePoint, std::int64_t timeMs) {
    platform::NativeTouch touch;
    touch.timeMs = timeMs;
    touch.id = id;
    touch.phase = phase;
    touch.x = stagePoint.x();
    touch.y = stagePoint.y();
    mStage.touch(touch);
}

// Backtab gives the same code as Tab, so the direction is carried by the shift flag from
// handleKey. Keys not listed keep Qt's own number.
std::uint32_t StageInput::deviceKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return platform::KEY_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return platform::KEY_ENTER;
        case Qt::Key_Space:
            return platform::KEY_SPACE;
        case Qt::Key_Up:
            return platform::KEY_UP;
        case Qt::Key_Down:
            return platform::KEY_DOWN;
        case Qt::Key_Left:
            return platform::KEY_LEFT;
        case Qt::Key_Right:
            return platform::KEY_RIGHT;
        case Qt::Key_PageUp:
            return platform::KEY_PAGE_UP;
        case Qt::Key_PageDown:
            return platform::KEY_PAGE_DOWN;
        default:
            return static_cast<std::uint32_t>(qtKey);
    }
}

void StageInput::handleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Ctrl+R is used up here even when no rotate callback is set, so the app does not see it.
    if (qtKey == Qt::Key_R && (modifiers & Qt::ControlModifier)) {
        if (mOnRotate) {
            mOnRotate();
        }
        return;
    }
    const bool back = qtKey == Qt::Key_Escape || qtKey == Qt::Key_Backspace;
    if (!back) {
        // Qt reports Shift+Tab as Backtab, which therefore counts as shift by itself.
        const bool shift = (modifiers & Qt::ShiftModifier) || qtKey == Qt::Key_Backtab;
        mApplication.keyDown(deviceKey(qtKey), shift);
        return;
    }
    if (!mApplication.isAndroid()) {
        return;  // iPhones and iPads have no back key
    }
    // The app is asked first; the leave callback runs only when keyDown returns false.
    const bool prevented = mApplication.keyDown(platform::KEY_BACK);
    if (!prevented && mOnLeave) {
        mOnLeave();
    }
}

}  // namespace desktop
