/*
 * Turns native touches into touch events for the display list. enqueue() collects them, and
 * advanceTime() splits the queue into batches that update the known touches and are dispatched one
 * by one. mTouches lives on between frames, while mChain lists the objects of the current
 * dispatch. Both hold plain pointers, so forgetObject() must be called before an object they name
 * is destroyed.
 */
#include "TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "kit/DisplayObjectContainer.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace kit {

namespace {
TouchPhase phaseOf(platform::NativeTouch::Phase phase) {
    switch (phase) {
        case platform::NativeTouch::Phase::Began:
            return TouchPhase::Began;
        case platform::NativeTouch::Phase::Moved:
            return TouchPhase::Moved;
        case platform::NativeTouch::Phase::Ended:
            return TouchPhase::Ended;
        case platform::NativeTouch::Phase::Hover:
            return TouchPhase::Hover;
    }
    return TouchPhase::Hover;
}
}  // namespace

TouchProcessor::TouchProcessor(Stage& stage) : mStage(stage) {
    mQueue.reserve(16);
    mTouches.reserve(8);
    mChain.reserve(64);
}

void TouchProcessor::enqueue(const platform::NativeTouch& touch) {
    // Native positions are pixels: x 300 at a scale of 2 is stored as 150 points.
    const double scale = mStage.contentScaleFactor();
    mQueue.push_back(
        {touch.id, phaseOf(touch.phase), touch.x / scale, touch.y / scale, touch.timeMs});
}

void TouchProcessor::advanceTime(double seconds, std::int64_t frameMs) {
    mTime = seconds;
    mFrameMs = frameMs;
    // One batch holds each touch id at most once, so no update of a finger is lost.
    std::size_t begin = 0;
    while (begin < mQueue.size()) {
        // The batch grows until an id repeats: began 1, began 2, moved 1 gives a batch of two and
        // then a batch of one. The first entry has nothing before it to repeat, so each batch
        // holds at least one entry and the loop moves on.
        std::size_t end = begin;
        while (end < mQueue.size()) {
            const int id = mQueue[end].id;
            const bool repeated = std::any_of(mQueue.begin() + static_cast<std::ptrdiff_t>(begin),
                                              mQueue.begin() + static_cast<std::ptrdiff_t>(end),
                                              [id](const Queued& q) { return q.id == id; });
            if (repeated) {
                break;
            }
            ++end;
        }
        processBatch(begin, end);
        begin = end;
    }
    mQueue.clear();
}

void TouchProcessor::processBatch(std::size_t begin, std::size_t end) {
    // Every known touch starts as stationary, and updateTouch() then overwrites the phase of those
    // with news in this batch.
    for (Touch& touch : mTouches) {
        touch.mPhase = TouchPhase::Stationary;
    }
    for (std::size_t i = begin; i < end; ++i) {
        updateTouch(mQueue[i]);
    }
    dispatch();
    // Removed only after the dispatch, so listeners still see the ended or hovering touch once.
    std::erase_if(mTouches, [](const Touch& touch) {
        return touch.phase() == TouchPhase::Ended || touch.phase() == TouchPhase::Hover;
    });
}

Touch* TouchProcessor::findTouch(int id) {
    for (Touch& touch : mTouches) {
        if (touch.id() == id) {
            return &touch;
        }
    }
    return nullptr;
}

double TouchProcessor::timeOf(const Queued& queued) const {
    // Falls back to the frame's time when either clock value is negative or the touch is not older
    // than the frame.
    if (queued.timeMs < 0 || mFrameMs < 0 || queued.timeMs >= mFrameMs) {
        return mTime;
    }
    // Never before the touch handled last (clocks of two sources may disagree a little), and
    // never before a frame the stage was stopped in.
    const double ago = static_cast<double>(mFrameMs - queued.timeMs) / 1000.0;
    // With mTime 5.0, a touch 10 ms before the frame gets 4.99, or 4.995 if that was the last
    // touch's time. The clamp needs mLastTouch not to exceed mTime, so the seconds given to
    // advanceTime() must not run backwards.
    return std::clamp(mTime - ago, mLastTouch, mTime);
}

void TouchProcessor::updateTouch(const Queued& queued) {
    Touch* touch = findTouch(queued.id);
    if (!touch) {
        if (queued.phase != TouchPhase::Began && queued.phase != TouchPhase::Hover) {
            return;  // the end or move of a touch we never saw begin
        }
        touch = &mTouches.emplace_back();
        touch->mId = queued.id;
        touch->mGlobalX = queued.x;
        touch->mGlobalY = queued.y;
    }
    // The old position must be saved before the new one overwrites it, as getMovement() is the
    // difference between the two.
    touch->mPreviousGlobalX = touch->mGlobalX;
    touch->mPreviousGlobalY = touch->mGlobalY;
    touch->mGlobalX = queued.x;
    touch->mGlobalY = queued.y;
    touch->mPhase = queued.phase;
    const double time = timeOf(queued);
    mLastTouch = time;
    touch->mTimestamp = time;
    // A new contact or hover starts without movement, even when its id is already known, and picks
    // its target afresh. Moves and ends skip the hit test and keep the target.
    if (queued.phase == TouchPhase::Began || queued.phase == TouchPhase::Hover) {
        touch->mPreviousGlobalX = queued.x;
        touch->mPreviousGlobalY = queued.y;
        touch->mTarget = mStage.hitTest({queued.x, queued.y});
    }
    if (queued.phase != TouchPhase::Began) {
        return;
    }
    // Compared with the latest contact, not the first of the series, since the values below are
    // renewed each time. Taps within both limits count 1, 2, 3; exceeding either limit starts
    // again at 1. A negative mLastTapTime means there is no earlier tap.
    const double distance =
        std::hypot(queued.x - mLastTapPosition.x, queued.y - mLastTapPosition.y);
    const bool series =
        mLastTapTime >= 0 && time - mLastTapTime <= MULTITAP_TIME && distance <= MULTITAP_DISTANCE;
    touch->mTapCount = series ? mLastTapCount + 1 : 1;
    mLastTapTime = time;
    mLastTapPosition = {queued.x, queued.y};
    mLastTapCount = touch->mTapCount;
}

void TouchProcessor::dispatch() {
    mChain.clear();
    // Touches on two siblings give the first sibling, all its ancestors, then the second sibling,
    // whose ancestors are already listed.
    for (const Touch& touch : mTouches) {
        for (DisplayObject* object = touch.target(); object; object = object->parent()) {
            if (std::find(mChain.begin(), mChain.end(), object) == mChain.end()) {
                mChain.push_back(object);
            }
        }
    }
    // Bubbling by hand along the union of the touched objects' chains, so each object hears
    // one update once, and a listener may dispose of any object of the chain: objects that
    // leave the stage are struck from mChain at once.
    TouchEvent event(mTouches, false);
    // Each entry is read only when its turn comes, because a listener may have caused later ones
    // to be set to null.
    for (std::size_t i = 0; i < mChain.size(); ++i) {
        if (DisplayObject* object = mChain[i]) {
            object->dispatchEvent(event);
            // Stopping the event ends the whole round, including objects reached only by other
            // touches.
            if (event.isPropagationStopped()) {
                return;
            }
        }
    }
}

void TouchProcessor::forgetObject(const DisplayObject* object) {
    for (Touch& touch : mTouches) {
        if (touch.mTarget == object) {
            touch.mTarget = nullptr;
        }
    }
    // Entries are set to null, not erased: dispatch() may be walking the chain by index, and
    // erasing would shift the rest and skip an object.
    for (auto& entry : mChain) {
        if (entry == object) {
            entry = nullptr;
        }
    }
}

// Sends no ended phase to listeners. Later moves or ends of these ids are ignored until a new
// began or hover arrives.
void TouchProcessor::cancelTouches() {
    mTouches.clear();
    mQueue.clear();
}

}  // namespace kit
