#pragma once

#include <cstdint>
#include <vector>

#include "kit/Touch.h"
#include "platform/NativeStage.h"

namespace kit {

class DisplayObject;
class Stage;

// Turns the native touches queued since the last frame into touch events on the display tree:
// targets by hit test when a touch begins, phases, previous positions and tap counts.
class TouchProcessor {
public:
    static constexpr double MULTITAP_TIME = 0.3;     // seconds between taps of one series
    static constexpr double MULTITAP_DISTANCE = 25;  // points between taps of one series

    explicit TouchProcessor(Stage& stage);

    // A native touch in stage pixels; handled at the next advanceTime().
    void enqueue(const platform::NativeTouch& touch);
    // Handles the queue; `seconds` is the stage's running time.
    void advanceTime(double seconds);
    // The object left the stage: touches no longer report it.
    void forgetObject(const DisplayObject* object);
    // Ends every touch without events (the display was stopped).
    void cancelTouches();

    const std::vector<Touch>& currentTouches() const { return mTouches; }

private:
    struct Queued {
        int id;
        TouchPhase phase;
        double x, y;
    };

    void processBatch(std::size_t begin, std::size_t end);
    void updateTouch(const Queued& queued);
    void dispatch();
    Touch* findTouch(int id);

    Stage& mStage;
    double mTime = 0;
    std::vector<Queued> mQueue;
    std::vector<Touch> mTouches;
    std::vector<DisplayObject*> mChain;  // objects that get this update's event
    Point mLastTapPosition;
    double mLastTapTime = -1;
    int mLastTapCount = 0;
};

}  // namespace kit
