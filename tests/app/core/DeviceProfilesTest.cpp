/*
 * Compares each known device profile with the diagonal and form factor expected of it. A new world
 * is built per profile, the diagonal is worked out from the stage's width and height in inches,
 * and the tablet flag is read from Environment after init.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/DeviceCapabilities.h"
#include "managers/Environment.h"
#include "platform/DeviceProfile.h"
#include "platform/sim/World.h"

namespace {

// Every profile reads as the device it stands for: a phone below a 6.2-inch diagonal, a
// tablet from there on.
TEST(DeviceProfiles, EachProfileHasItsDevicesDiagonalAndFormFactor) {
    struct Case {
        std::string device;
        double inches;
        bool tablet;
    };
    const std::vector<Case> cases = {
        {"iphone", 4.7, false}, {"iphone-plus", 5.5, false},   {"iphone-se", 4.0, false},
        {"ipad", 9.7, true},    {"android-phone", 5.0, false}, {"android-tablet", 9.4, true},
    };
    // A newly added profile fails here until it gets a row of its own.
    ASSERT_EQ(cases.size(), platform::DeviceProfile::all().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(platform::DeviceProfile::byName(c.device).has_value());
        sim::World world(c.device);
        app::Environment::init(world.platform());
        const double inches = std::hypot(kit::DeviceCapabilities::screenInchesX(world.stage()),
                                         kit::DeviceCapabilities::screenInchesY(world.stage()));
        // The tolerance absorbs rounding: 4.7 accepts anything from 4.65 to 4.75.
        EXPECT_NEAR(inches, c.inches, 0.05);
        EXPECT_EQ(app::Environment::isTablet(), c.tablet);
    }
}

}  // namespace
