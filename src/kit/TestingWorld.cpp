// Linked into every program that builds kit stages inside sim::World (the kit's and the app's
// tests, and every program that runs the app there): the World then turns the points of its
// scripted touches into pixels by the rule the stage itself follows.

#include "kit/ScreenDensityScaleManager.h"
#include "platform/sim/World.h"

namespace {
const bool sPointScaleHandedOver = [] {
    sim::World::setPointScale([](const platform::Platform& platform) {
        return kit::ScreenDensityScaleManager(platform).scale();
    });
    return true;
}();
}  // namespace
