#pragma once

#include <cstdint>

#include "kit/Geometry.h"

namespace kit {

class DisplayObject;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Hover };

// One finger (or the mouse) as the stage sees it during one touch event. Positions are stage
// coordinates in points; `target` is the object the touch began on (a moving touch keeps it).
class Touch {
public:
    int id() const { return mId; }
    TouchPhase phase() const { return mPhase; }
    double globalX() const { return mGlobalX; }
    double globalY() const { return mGlobalY; }
    double previousGlobalX() const { return mPreviousGlobalX; }
    double previousGlobalY() const { return mPreviousGlobalY; }
    // Quick taps at about the same place count up: 2 for a double tap.
    int tapCount() const { return mTapCount; }
    double timestamp() const { return mTimestamp; }  // seconds since the stage started
    DisplayObject* target() const { return mTarget; }

    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;
    // True when the touch's target is `object` or lies below it.
    bool isTouching(const DisplayObject* object) const;

private:
    friend class TouchProcessor;
    int mId = 0;
    TouchPhase mPhase = TouchPhase::Began;
    double mGlobalX = 0, mGlobalY = 0;
    double mPreviousGlobalX = 0, mPreviousGlobalY = 0;
    int mTapCount = 0;
    double mTimestamp = 0;
    DisplayObject* mTarget = nullptr;
};

}  // namespace kit
