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
    // Handles the queue; `seconds` is the stage's running time at the frame stamped `frameMs`
    // (below 0: not known). A touch's own time, not its frame's, counts for its timestamp and
    // its tap count, so slow frames neither split a double tap nor join two single taps.
    void advanceTime(double seconds, std::int64_t frameMs = -1);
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
        std::int64_t timeMs;
    };

    void processBatch(std::size_t begin, std::size_t end);
    void updateTouch(const Queued& queued);
    // The running time at which a queued touch happened.
    double timeOf(const Queued& queued) const;
    void dispatch();
    Touch* findTouch(int id);

    Stage& mStage;
    double mTime = 0;  // the frame's running time
    std::int64_t mFrameMs = -1;
    double mLastTouch = 0;  // the running time of the latest touch handled
    std::vector<Queued> mQueue;
    std::vector<Touch> mTouches;
    std::vector<DisplayObject*> mChain;  // objects that get this update's event
    Point mLastTapPosition;
    double mLastTapTime = -1;
    int mLastTapCount = 0;
};

}  // namespace kit
