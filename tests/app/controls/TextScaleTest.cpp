// The device's larger-text setting: held to its range, and applied to every text style of the
// theme, which at the standard size keeps its sizes to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AppTheme.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::AppTheme;
using app::Environment;

// Pairs what the device reports with what Environment::textScale() must return for it.
struct ScaleCase {
    const char* name;
    double setting;
    double used;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class TextScaleRange : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TextScaleRange, TheSettingIsHeldToOneToTwo) {
    sim::World world;
    world.application().setTextScale(GetParam().setting);
    Environment::init(world.platform());
    EXPECT_DOUBLE_EQ(Environment::textScale(), GetParam().used);
}

// Values outside the range move to the nearest end: 0.5 gives 1 and 3 gives 2. NaN compares false
// with everything, so a plain clamp would let it through; it must come out as 1.
INSTANTIATE_TEST_SUITE_P(
    Settings, TextScaleRange,
    ::testing::Values(ScaleCase{"Standard", 1, 1}, ScaleCase{"Half", 1.5, 1.5},
                      ScaleCase{"Double", 2, 2}, ScaleCase{"BelowTheRange", 0.5, 1},
                      ScaleCase{"AboveTheRange", 3, 2},
                      ScaleCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1}),
    [](const auto& test) { return std::string(test.param.name); });

class ThemeAtTextScale : public ::testing::TestWithParam<double> {
protected:
    // The order matters: the package and the scale are in place before Environment and Assets
    // start, and the 100 ms let the assets load before the theme is built from them.
    void start() {
        world.installPackage();
        world.application().setTextScale(GetParam());
        Environment::init(world.platform());
        app::Assets::init();
        world.advance(100);
        theme = std::make_unique<AppTheme>();
    }

    sim::World world;
    std::unique_ptr<AppTheme> theme;
};

TEST_P(ThemeAtTextScale, EveryTextStyleIsSetThatMuchLarger) {
    start();
    const auto scale = static_cast<float>(GetParam());
    // At 1.5 the medium size goes from 14 to 21 and the large one from 16 to 24. These scales are
    // exact in binary, so plain equality works.
    EXPECT_EQ(theme->mediumFormat().size, AppTheme::FONT_MEDIUM * scale);
    EXPECT_EQ(theme->rowTitleFormat().size, AppTheme::FONT_LARGE * scale);
    EXPECT_EQ(theme->mediumFormat().markupScale, scale);
    EXPECT_EQ(theme->rowTitleFormat().markupScale, scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, ThemeAtTextScale, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& test) {
                             // Test names can't hold a dot, so 1.5 becomes "Scale15".
                             return "Scale" + std::to_string(static_cast<int>(test.param * 10));
                         });

TEST(ThemeAtTheStandardTextSize, SizesAreTheThemesOwnToTheBit) {
    sim::World world;
    world.installPackage();
    Environment::init(world.platform());
    app::Assets::init();
    world.advance(100);
    AppTheme theme;
    // Written as plain numbers, not as the theme's constants, so that a change to those constants
    // fails here.
    EXPECT_EQ(theme.mediumFormat().size, 14.0f);
    EXPECT_EQ(theme.rowTitleFormat().size, 16.0f);
    EXPECT_EQ(theme.mediumFormat().markupScale, 1.0f);
}

}  // namespace
