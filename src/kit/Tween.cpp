/*
 * Runs numeric properties from their start values to their end values as time is fed in. The
 * builder methods only record accessors and options; advanceTime() does the work: it uses up the
 * delay, reads the start values once, writes the eased values, then calls the callbacks. Once
 * complete, a tween ignores further time.
 */
#include "Tween.h"

#include <algorithm>
#include <cmath>

#include "kit/DisplayObject.h"

namespace kit {

Tween::Tween(double duration, Transition transition)
    : mDuration(std::max(0.0, duration)), mTransition(transition) {}

Tween& Tween::animate(Getter getter, Setter setter, double endValue) {
    mProperties.push_back({std::move(getter), std::move(setter), 0, endValue});
    return *this;
}

Tween& Tween::moveTo(DisplayObject& object, double x, double y) {
    DisplayObject* target = &object;
    bindTo(object.lifetime());
    animate([target] { return target->x(); }, [target](double v) { target->setX(v); }, x);
    animate([target] { return target->y(); }, [target](double v) { target->setY(v); }, y);
    return *this;
}

Tween& Tween::fadeTo(DisplayObject& object, double alpha) {
    DisplayObject* target = &object;
    bindTo(object.lifetime());
    animate([target] { return target->alpha(); }, [target](double v) { target->setAlpha(v); },
            alpha);
    return *this;
}

Tween& Tween::scaleTo(DisplayObject& object, double scale) {
    DisplayObject* target = &object;
    bindTo(object.lifetime());
    animate([target] { return target->scaleX(); }, [target](double v) { target->setScaleX(v); },
            scale);
    animate([target] { return target->scaleY(); }, [target](double v) { target->setScaleY(v); },
            scale);
    return *this;
}

// The flag is needed because an empty weak_ptr also reports expired: without it, a tween that was
// never bound would end on its first step.
Tween& Tween::bindTo(std::weak_ptr<void> lifetime) {
    mLifetime = std::move(lifetime);
    mBound = true;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    mDelay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setOnUpdate(std::function<void()> callback) {
    mOnUpdate = std::move(callback);
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> callback) {
    mOnComplete = std::move(callback);
    return *this;
}

// A zero duration counts as finished, which also avoids a division by zero.
double Tween::progress() const {
    const double ratio = mDuration > 0 ? std::min(1.0, mCurrentTime / mDuration) : 1.0;
    return ease(mTransition, ratio);
}

// On each curve 0 gives 0 and 1 gives 1. At 0.5, EaseIn gives 0.125 and EaseOut 0.875; EaseInOut
// gives 0.0625 at 0.25 and 0.9375 at 0.75.
double Tween::ease(Transition transition, double ratio) {
    switch (transition) {
        case Transition::Linear:
            return ratio;
        case Transition::EaseIn:
            return ratio * ratio * ratio;
        case Transition::EaseOut: {
            const double inverse = ratio - 1;
            return inverse * inverse * inverse + 1;
        }
        case Transition::EaseInOut:
            return ratio < 0.5 ? 4 * ratio * ratio * ratio
                               : 1 + 4 * (ratio - 1) * (ratio - 1) * (ratio - 1);
    }
    return ratio;
}

void Tween::advanceTime(double seconds) {
    if (mComplete || seconds <= 0) {
        return;
    }
    // Checked before any getter or setter runs, since those made by the shorthands hold plain
    // pointers to the object.
    if (mBound && mLifetime.expired()) {
        mComplete = true;
        return;
    }
    // Time left over from the delay goes to the animation: with a delay of 0.2, a step of 0.5
    // moves it on by 0.3.
    if (mDelay > 0) {
        const double used = std::min(mDelay, seconds);
        mDelay -= used;
        seconds -= used;
        if (mDelay > 0) {
            return;
        }
    }
    if (!mStarted) {
        mStarted = true;
        for (auto& property : mProperties) {
            property.start = property.getter();
        }
    }
    mCurrentTime = std::min(mDuration, mCurrentTime + seconds);
    const double eased = progress();
    for (auto& property : mProperties) {
        property.setter(property.start + (property.end - property.start) * eased);
    }
    if (mOnUpdate) {
        mOnUpdate();
    }
    if (mCurrentTime >= mDuration) {
        mComplete = true;
        if (mOnComplete) {
            // Moved out first, so the running callback no longer lives in this tween; no member is
            // touched after the call.
            auto callback = std::move(mOnComplete);
            callback();
        }
    }
}

}  // namespace kit
