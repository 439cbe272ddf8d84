// Linked into every program that runs the app inside sim::World (tests, velantis-sim,
// velantis-inspect, benchmarks, fuzz targets): each World then starts and ends with fresh
// single instances of the app, attached to its own ports.

#include "Testing.h"
#include "platform/sim/World.h"

namespace {
const bool sInstanceResetHandedOver = [] {
    sim::World::setInstanceReset(&app::resetInstancesForTesting);
    return true;
}();
}  // namespace
