#pragma once

#include <cstdint>

#include "kit/Tween.h"

namespace kit {

// How a stack navigator moves from one screen to the next: the new screen slides in from the
// right (SlideLeft) or the left (SlideRight) pushing the old one out, or the two cross-fade.
// The movement waits `delay` seconds, then runs `duration` seconds with `ease`.
struct ScreenTransition {
    enum class Kind : std::uint8_t { None, SlideLeft, SlideRight, CrossFade };

    Kind kind = Kind::None;
    double duration = 0.5;
    double delay = 0;
    Tween::Transition ease = Tween::Transition::EaseOut;

    static ScreenTransition none() { return {}; }
    static ScreenTransition slideLeft(double duration = 0.5,
                                      Tween::Transition ease = Tween::Transition::EaseOut,
                                      double delay = 0) {
        return {Kind::SlideLeft, duration, delay, ease};
    }
    static ScreenTransition slideRight(double duration = 0.5,
                                       Tween::Transition ease = Tween::Transition::EaseOut,
                                       double delay = 0) {
        return {Kind::SlideRight, duration, delay, ease};
    }
    static ScreenTransition crossFade(double duration = 0.5,
                                      Tween::Transition ease = Tween::Transition::EaseOut,
                                      double delay = 0) {
        return {Kind::CrossFade, duration, delay, ease};
    }
};

}  // namespace kit
