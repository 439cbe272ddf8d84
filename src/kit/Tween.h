#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/Animatable.h"

namespace kit {

class DisplayObject;

// Moves numeric properties from their value at the tween's start to end values over a
// duration, after an optional delay.
class Tween : public Animatable {
public:
    enum class Transition { Linear, EaseOut, EaseIn, EaseInOut };

    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    Tween(double duration, Transition transition = Transition::Linear);

    // Any numeric property, through its accessors; the start value is read when the tween
    // first runs (after its delay).
    Tween& animate(Getter getter, Setter setter, double endValue);
    // Shorthands for display objects; the tween stops by itself when `object` dies.
    Tween& moveTo(DisplayObject& object, double x, double y);
    Tween& fadeTo(DisplayObject& object, double alpha);
    Tween& scaleTo(DisplayObject& object, double scale);
    // The tween ends quietly (no completion) once the token expires.
    Tween& bindTo(std::weak_ptr<void> lifetime);

    Tween& setDelay(double seconds);
    Tween& setOnUpdate(std::function<void()> callback);
    Tween& setOnComplete(std::function<void()> callback);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return mComplete; }

    double duration() const { return mDuration; }
    double currentTime() const { return mCurrentTime; }
    double delay() const { return mDelay; }
    double progress() const;  // eased, 0 to 1

    static double ease(Transition transition, double ratio);

private:
    struct Property {
        Getter getter;
        Setter setter;
        double start = 0;
        double end = 0;
    };

    double mDuration;
    Transition mTransition;
    double mDelay = 0;
    double mCurrentTime = 0;
    bool mStarted = false;
    bool mComplete = false;
    bool mBound = false;
    std::weak_ptr<void> mLifetime;
    std::vector<Property> mProperties;
    std::function<void()> mOnUpdate;
    std::function<void()> mOnComplete;
};

}  // namespace kit
