/*
 * Checks how the launch picture is chosen, sized and kept on the stage. chooseFile turns platform,
 * form factor, orientation and screen size into a file name or nothing, and fit works out the
 * rectangle for a picture on a stage. show brings these together with reading and decoding the
 * file, and the resulting bitmap follows stage changes until remove. The tests that call show
 * write any picture file they need into the application directory beforehand.
 */
#include <gtest/gtest.h>

#include "LaunchImage.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::LaunchImage;

// The two screen numbers are given shorter side first in every row, landscape ones included;
// orientation is carried by the flag alone.
struct ChoiceCase {
    bool ios, tablet, portrait;
    int s, l;
    const char* file;  // nullptr: no launch image
};

TEST(LaunchImage, ChoosesTheFileByPlatformAndScreen) {
    // The iOS rows are looked up by screen size, and 1125x2436 has no file. The Android rows reuse
    // iOS pictures: the tablet takes the larger iPad file for its orientation, the phone the
    // 1242x2208 one.
    const std::vector<ChoiceCase> cases = {
        {true, false, false, 1242, 2208, "Default-414w-736h@3x.png"},
        {true, true, true, 1536, 2048, "Default-Portrait@2x~ipad.png"},
        {true, true, false, 1536, 2048, "Default-Landscape@2x~ipad.png"},
        {true, true, true, 768, 1024, "Default-Portrait~ipad.png"},
        {true, true, false, 768, 1024, "Default-Landscape~ipad.png"},
        {true, false, false, 750, 1334, "Default-375w-667h@2x.png"},
        {true, false, false, 640, 1136, "Default-568h@2x.png"},
        {true, false, false, 640, 960, "Default@2x.png"},
        {true, false, false, 320, 480, "Default.png"},
        {true, false, false, 1125, 2436, nullptr},
        {false, true, true, 1600, 2560, "Default-Portrait@2x~ipad.png"},
        {false, true, false, 1600, 2560, "Default-Landscape@2x~ipad.png"},
        {false, false, false, 1080, 1920, "Default-414w-736h@3x.png"},
    };
    for (const auto& c : cases) {
        auto file = LaunchImage::chooseFile(c.ios, c.tablet, c.portrait, c.s, c.l);
        if (c.file) {
            EXPECT_EQ(file, c.file) << c.s << "x" << c.l;
        } else {
            EXPECT_FALSE(file) << c.s << "x" << c.l;
        }
    }
}

TEST(LaunchImage, AndroidCoversTheStageAndCentres) {
    // A 2048x1536 landscape picture on a 2560x1600 stage: wider stage, so height grows past it.
    auto f = LaunchImage::fit(false, 2048, 1536, 2560, 1600);
    EXPECT_DOUBLE_EQ(f.width, 2560);
    EXPECT_DOUBLE_EQ(f.height, 1920);
    EXPECT_DOUBLE_EQ(f.x, 0);
    EXPECT_DOUBLE_EQ(f.y, -160);
    // A tall picture on a wide stage keeps the height of the stage.
    auto g = LaunchImage::fit(false, 1000, 500, 1000, 1000);
    EXPECT_DOUBLE_EQ(g.height, 1000);
    EXPECT_DOUBLE_EQ(g.width, 2000);
    EXPECT_DOUBLE_EQ(g.x, -500);
    auto ios = LaunchImage::fit(true, 750, 1334, 750, 1334);
    EXPECT_DOUBLE_EQ(ios.width, 750);
    EXPECT_DOUBLE_EQ(ios.x, 0);
}

TEST(LaunchImage, AndroidTabletInLandscapeShowsTheLandscapeFileFittedAndFollowsResize) {
    sim::World world("android-tablet");
    world.stage().rotate();  // held in landscape: 2560x1600
    app::Environment::init(world.platform());
    world.files().writeFile(world.files().applicationDirectory() + "/Default-Landscape@2x~ipad.png",
                            sim::SimImageDecoder::fakePng(2048, 1536));
    // Asked after the rotation, since the answer depends on how the stage is held at that moment.
    const bool portrait = LaunchImage::isPortraitAtLaunch(false, world.stage());
    EXPECT_FALSE(portrait);
    LaunchImage image(world.platform(), app::LogSource("Main"));
    image.show(false, true, portrait);
    ASSERT_EQ(world.stage().bitmaps().size(), 1u);
    auto bitmap = world.stage().bitmaps().begin()->second;
    EXPECT_DOUBLE_EQ(bitmap.width, 2560);
    EXPECT_DOUBLE_EQ(bitmap.y, -160);
    EXPECT_TRUE(world.application().hasLogLine(
        "INFO [object Main] Stage orientation rotatedRight 2560x1600"));
    // The screen size is logged shorter side first, unlike the stage size, which follows the
    // orientation.
    EXPECT_TRUE(world.application().hasLogLine("INFO [object Main] Screen size 1600x2560"));
    EXPECT_TRUE(world.application().hasLogLine(
        "INFO [object Main] Using splashscreen file Default-Landscape@2x~ipad.png"));
    world.stage().rotate();
    // Fetched again because the earlier variable is a copy and wouldn't show the new layout. On
    // the 1600x2560 stage the height needs the larger scale, so it becomes 2560.
    bitmap = world.stage().bitmaps().begin()->second;
    EXPECT_DOUBLE_EQ(bitmap.height, 2560);
    image.remove();
    EXPECT_TRUE(world.stage().bitmaps().empty());
    // Removing must free the texture as well as the bitmap; an empty stage alone wouldn't prove
    // that.
    EXPECT_EQ(world.images().liveTextures(), 0u);
}

TEST(LaunchImage, APictureLargerThanTheScreenIsDecodedAtTheSizeItIsShownAt) {
    sim::World world("android-phone");  // 1080x1920
    app::Environment::init(world.platform());
    // The picture is 1.15 times the screen in both directions: 1242 / 1.15 = 1080 and 2208 / 1.15
    // = 1920, so it fits without cropping.
    world.files().writeFile(world.files().applicationDirectory() + "/Default-414w-736h@3x.png",
                            sim::SimImageDecoder::fakePng(1242, 2208));
    LaunchImage image(world.platform(), app::LogSource("Main"));
    image.show(false, false, true);
    ASSERT_TRUE(image.isShown());
    EXPECT_EQ(image.picture().width, 1080);
    EXPECT_EQ(image.picture().height, 1920);
    // A single decode means the smaller size was asked for straight away, not reached by decoding
    // the full picture first.
    EXPECT_EQ(world.images().decodeCalls(), 1);
    auto bitmap = world.stage().bitmaps().begin()->second;
    EXPECT_DOUBLE_EQ(bitmap.width, 1080);
    EXPECT_DOUBLE_EQ(bitmap.height, 1920);
}

TEST(LaunchImage, UnknownIosScreenShowsNothingAndSaysNull) {
    // A hand-made profile with the one iOS size for which the table above expects no file.
    sim::World world(
        platform::DeviceProfile{"odd", "Apple iOS", 1125, 2436, 458, "en", {"en"}, true});
    app::Environment::init(world.platform());
    LaunchImage image(world.platform(), app::LogSource("Main"));
    image.show(true, false, true);
    EXPECT_FALSE(image.isShown());
    EXPECT_TRUE(world.application().hasLogLine("INFO [object Main] Using splashscreen file null"));
}

TEST(LaunchImage, MissingOrBrokenFileIsNoLaunchImage) {
    sim::World world;
    app::Environment::init(world.platform());
    LaunchImage missing(world.platform(), app::LogSource("Main"));
    missing.show(true, false, true);
    EXPECT_FALSE(missing.isShown());
    world.files().writeFile(world.files().applicationDirectory() + "/Default-375w-667h@2x.png",
                            "<html>not a picture</html>");
    // A separate object, so the outcome can't come from state left by the failed attempt before.
    // The file now exists, but its content can't be decoded.
    LaunchImage broken(world.platform(), app::LogSource("Main"));
    broken.show(true, false, true);
    EXPECT_FALSE(broken.isShown());
}

}  // namespace
