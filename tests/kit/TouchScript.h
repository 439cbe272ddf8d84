#pragma once

#include "platform/sim/World.h"

namespace kittest {

// A tap at (x, y) in points on the iPhone profile (2 pixels per point): a touch that begins
// and ends there, a frame after each.
inline void tap(sim::World& world, double x, double y, int id = 1) {
    world.stage().touch({id, platform::NativeTouch::Phase::Began, x * 2, y * 2});
    world.advance(17);
    world.stage().touch({id, platform::NativeTouch::Phase::Ended, x * 2, y * 2});
    world.advance(17);
}

}  // namespace kittest
