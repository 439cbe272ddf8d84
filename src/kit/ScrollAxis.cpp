#include "ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace kit {

bool ScrollAxis::canScroll() const {
    if (policy == ScrollPolicy::Off) {
        return false;
    }
    if (policy == ScrollPolicy::On) {
        // With On, an axis can be dragged even when its content fits the view.
        return true;
    }
    return max > min;
}

double ScrollAxis::clamped(double value) const {
    // The minimum is applied last, so it wins if the bounds are ever reversed.
    return std::max(min, std::min(value, max));
}

double ScrollAxis::elasticPosition(double raw, const ScrollPhysics& physics) const {
    if (raw < min) {
        // With minimum 0 and elasticity 0.33, a raw position of -30 lands at -9.9.
        return physics.hasElasticEdges ? min - (min - raw) * physics.elasticity : min;
    }
    if (raw > max) {
        return physics.hasElasticEdges ? max + (raw - max) * physics.elasticity : max;
    }
    return raw;
}

// --- the finger ----------------------------------------------------------------------------

void ScrollAxis::beginTouch(double location) {
    touchStart = location;
    startPosition = position;
}

bool ScrollAxis::passesDragDistance(double location, const ScrollPhysics& physics) const {
    return canScroll() && std::abs(location - touchStart) >= physics.minimumDragDistance;
}

double ScrollAxis::dragPosition(double location, const ScrollPhysics& physics) const {
    if (!dragging) {
        return position;
    }
    // Finger and position run in opposite directions: from position 100, a finger going from 50 to
    // 80 gives 70. Measuring from the start of the drag applies the elasticity once, not again on
    // each move.
    return elasticPosition(startPosition - (location - touchStart), physics);
}

void ScrollAxis::clearSamples() {
    mSampleCount = 0;
    mSampleNext = 0;
}

void ScrollAxis::addSample(double time, double location) {
    // The samples form a ring: once all slots are used, the newest overwrites the oldest.
    mSamples[mSampleNext] = {time, location};
    mSampleNext = (mSampleNext + 1) % mSamples.size();
    mSampleCount = std::min(mSampleCount + 1, mSamples.size());
}

double ScrollAxis::releaseVelocity() const {
    if (mSampleCount < 2) {
        return 0;
    }
    const std::size_t size = mSamples.size();
    const Sample& last = mSamples[(mSampleNext + size - 1) % size];
    const Sample* oldest = &last;
    for (std::size_t i = 2; i <= mSampleCount; ++i) {
        const Sample& sample = mSamples[(mSampleNext + size - i) % size];
        // Walks back from the newest sample and stops at the first one outside the window, so a
        // pause before the release does not dilute the speed. The small tolerance keeps a sample
        // that rounding puts just over the limit.
        if (last.time - sample.time > ScrollPhysics::VELOCITY_WINDOW + 1e-9) {
            break;
        }
        oldest = &sample;
    }
    const double elapsedMs = (last.time - oldest->time) * 1000;
    if (elapsedMs <= 0) {
        return 0;
    }
    // In the finger's direction: 40 points in 0.08 seconds give 0.5 points per millisecond.
    return (last.location - oldest->location) / elapsedMs;
}

// --- pages ---------------------------------------------------------------------------------

double ScrollAxis::page() const {
    return std::isnan(explicitPage) ? view : explicitPage;
}

int ScrollAxis::pageCount() const {
    const double size = page();
    if (size <= 0 || max <= min) {
        return 1;
    }
    // A partly filled last page counts: a range of 610 with pages of 300 gives 3 + 1 = 4. The
    // tolerance stops rounding from adding a page to an exact multiple.
    return static_cast<int>(std::ceil((max - min) / size - 1e-9)) + 1;
}

int ScrollAxis::pageIndex() const {
    const double size = page();
    if (size <= 0) {
        return 0;
    }
    // The end is the last page even when that page is short. With range 610 and pages of 300,
    // plain rounding would give index 2 instead of 3.
    if (position >= max && max > min) {
        return pageCount() - 1;
    }
    const int index = static_cast<int>(std::lround((position - min) / size));
    return std::clamp(index, 0, pageCount() - 1);
}

double ScrollAxis::pagePosition(int index) const {
    return std::min(max, min + index * page());
}

// --- motion --------------------------------------------------------------------------------

void ScrollAxis::throwWith(double velocity) {
    if (std::abs(velocity) < ScrollPhysics::MINIMUM_VELOCITY) {
        return;
    }
    mMotion = {};
    mMotion.kind = Motion::Kind::Decay;
    mMotion.start = position;
    mMotion.velocity = velocity;
}

void ScrollAxis::throwToPage(double velocity, const ScrollPhysics& physics) {
    const double size = page();
    if (size <= 0) {
        return;
    }
    const double ratio = (position - min) / size;
    int index = static_cast<int>(std::lround(ratio));
    if (velocity >= ScrollPhysics::MINIMUM_PAGE_THROW_VELOCITY) {
        // A fast release goes on to the next page in its direction: at 310 with pages of 300, a
        // velocity of 0.6 picks page 2, while a slow release rounds back to page 1. The tolerance
        // keeps a position already on a page from skipping one.
        index = static_cast<int>(std::ceil(ratio - 1e-9));
    } else if (velocity <= -ScrollPhysics::MINIMUM_PAGE_THROW_VELOCITY) {
        index = static_cast<int>(std::floor(ratio + 1e-9));
    }
    index = std::clamp(index, 0, pageCount() - 1);
    const double target = pagePosition(index);
    if (target != position) {
        easeTo(target, physics.pageThrowDuration);
    }
}

void ScrollAxis::easeTo(double target, double duration, bool bounceAfter) {
    mMotion = {};
    mMotion.kind = Motion::Kind::Ease;
    mMotion.start = position;
    mMotion.target = target;
    mMotion.duration = duration;
    mMotion.bounceAfter = bounceAfter;
}

void ScrollAxis::keepEaseInBounds(double previousMax) {
    // A target beyond the old end is a deliberate overshoot and stays. Otherwise, if the end
    // shrinks from 900 to 300 under an ease to 600, the ease restarts from the current position
    // towards 300 in the time it had left.
    if (mMotion.kind != Motion::Kind::Ease || max >= previousMax || mMotion.target <= max ||
        mMotion.target > previousMax) {
        return;
    }
    easeTo(max, std::max(0.0, mMotion.duration - mMotion.elapsed), mMotion.bounceAfter);
}

void ScrollAxis::settle(const ScrollPhysics& physics) {
    if (isOutOfBounds()) {
        easeTo(clamped(position), physics.elasticSnapDuration);
    }
}

bool ScrollAxis::advance(double seconds, const ScrollPhysics& physics, const MoveTo& moveTo) {
    if (mMotion.kind == Motion::Kind::None) {
        return true;
    }
    mMotion.elapsed += seconds;
    if (mMotion.kind == Motion::Kind::Ease) {
        return advanceEase(physics, moveTo);
    }
    return advanceDecay(physics, moveTo);
}

bool ScrollAxis::advanceEase(const ScrollPhysics& physics, const MoveTo& moveTo) {
    const double ratio =
        mMotion.duration <= 0 ? 1 : std::min(1.0, mMotion.elapsed / mMotion.duration);
    if (!moveTo(mMotion.start +
                (mMotion.target - mMotion.start) * Tween::ease(physics.throwEase, ratio))) {
        return true;
    }
    if (ratio < 1) {
        return false;
    }
    const bool bounce = mMotion.bounceAfter;
    mMotion = {};
    if (bounce) {
        settle(physics);
        return !isMoving();
    }
    return true;
}

// A throw: v(t) = v0 * rate^t and its integral, t in milliseconds. Past an edge the throw
// stops there and, with elastic edges, carries on a little before springing back.
bool ScrollAxis::advanceDecay(const ScrollPhysics& physics, const MoveTo& moveTo) {
    const double k = -std::log(physics.decelerationRate);
    const double t = mMotion.elapsed * 1000;
    const double decay = std::pow(physics.decelerationRate, t);
    const double velocity = mMotion.velocity * decay;
    const double next = mMotion.start + mMotion.velocity * (1 - decay) / k;
    if (next < min || next > max) {
        const double bound = next < min ? min : max;
        const double overshoot =
            physics.hasElasticEdges ? (velocity / k) * physics.throwElasticity : 0;
        if (!moveTo(bound)) {
            return true;
        }
        mMotion = {};
        if (std::abs(overshoot) >= 1) {
            easeTo(bound + overshoot, physics.elasticSnapDuration / 2, true);
            return false;
        }
        return true;
    }
    if (!moveTo(next)) {
        return true;
    }
    if (std::abs(velocity) >= ScrollPhysics::MINIMUM_VELOCITY) {
        return false;
    }
    mMotion = {};
    return true;
}

}  // namespace kit
