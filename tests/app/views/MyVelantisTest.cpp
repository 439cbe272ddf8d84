/*
 * Opens My Velantis from the main menu's header and checks its fan switches: their defaults, their
 * storage on the device and their effect on the newsticker. FanSwitches is a singleton that reads
 * its stored state when it is created, so resetInstance() stands in for a restart of the app.
 * Changes to a switch reach the screens as simulated time advances.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "kit/Button.h"
#include "managers/FanSwitches.h"
#include "managers/Storage.h"
#include "views/controls/MenuHeader.h"
#include "views/controls/Newsticker.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/MyVelantisScreen.h"

namespace nav_test {
namespace {

using app::FanSwitches;
using app::MyVelantisScreen;

class MyVelantisTest : public AppFixture {
protected:
    MyVelantisScreen* screen() {
        return dynamic_cast<MyVelantisScreen*>(navigator().activeScreen());
    }
};

TEST_F(MyVelantisTest, TheMainMenusHeaderOpensItInOneTapOnItsFreeSide) {
    boot();
    auto* header = app::MenuHeader::instance();
    ASSERT_NE(header, nullptr);
    // A button without a parent is off the display list altogether. The two buttons share the left
    // side, so one has to leave before the other can take it.
    EXPECT_EQ(header->backButton()->parent(), nullptr);
    ASSERT_TRUE(tapText("My Velantis"));
    world.advance(1500);
    ASSERT_NE(screen(), nullptr) << navigator().activeScreenID();
    EXPECT_EQ(header->myVelantisButton()->parent(), nullptr)
        << "the back button has the left side now";
    EXPECT_NE(header->backButton()->parent(), nullptr);
}

TEST_F(MyVelantisTest, ASwitchTurnsAndIsKeptOnTheDevice) {
    boot();
    ASSERT_TRUE(tapText("My Velantis"));
    world.advance(1500);
    EXPECT_FALSE(FanSwitches::instance().spoilerSafe()) << "off by default";
    ASSERT_TRUE(tapText("Spoiler-safe mode: off"));
    world.advance(300);
    EXPECT_TRUE(FanSwitches::instance().spoilerSafe());
    EXPECT_TRUE(velantis_sim::VisibleTexts::contain(*main->stage(), "Spoiler-safe mode: on"));
    ASSERT_TRUE(tapText("Alerts for favourites: on"));
    world.advance(300);
    FanSwitches::resetInstance();  // as the next start of the app reads it
    EXPECT_TRUE(FanSwitches::instance().spoilerSafe());
    EXPECT_FALSE(FanSwitches::instance().alerts());
    // Left alone by this test, so it must come back from storage with its default, on.
    EXPECT_TRUE(FanSwitches::instance().fastLiveRefresh());
}

TEST_F(MyVelantisTest, ADamagedFileGivesTheDefaults) {
    boot();
    // Three kinds of damage: JSON cut off in the middle, an array instead of an object, and an
    // object lacking fastLiveRefresh. The last one shows that nothing is taken over in part: its
    // alerts value is false, yet alerts reads true.
    for (const char* damaged : {"{\"alerts\":false,\"fastLiveRefresh\":fal", "[]",
                                "{\"alerts\":false,\"spoilerSafe\":true}"}) {
        ASSERT_TRUE(app::Storage::add(FanSwitches::STORAGE_KEY, damaged));
        // Needed after each write, since an instance that already exists would still hold the
        // values read earlier.
        FanSwitches::resetInstance();
        EXPECT_TRUE(FanSwitches::instance().alerts()) << damaged;
        EXPECT_FALSE(FanSwitches::instance().spoilerSafe()) << damaged;
    }
}

TEST_F(MyVelantisTest, SpoilerSafeHidesTheNewstickerStrip) {
    boot();
    auto* menu = dynamic_cast<app::MenuScreen*>(navigator().activeScreen());
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->newsticker()->height(), 0);
    FanSwitches::instance().set(FanSwitches::Switch::SpoilerSafe, true);
    world.advance(100);
    EXPECT_FALSE(menu->newsticker()->visible());
    // Hiding alone would leave a gap in the layout, so the height has to drop to 0 as well and
    // come back later.
    EXPECT_EQ(menu->newsticker()->height(), 0) << "the menu moves up";
    FanSwitches::instance().set(FanSwitches::Switch::SpoilerSafe, false);
    world.advance(100);
    EXPECT_TRUE(menu->newsticker()->visible());
    EXPECT_GT(menu->newsticker()->height(), 0);
}

}  // namespace
}  // namespace nav_test
