/*
 * Starts the whole app on a simulated device and checks what it shows, requests and locks while
 * the test moves the clock by hand. Each test boots and then advances time in milliseconds, so the
 * state between two startup steps can be looked at exactly. Routes, cached files and the fake
 * navigation are prepared before boot() wherever the start itself has to see them. Foreground
 * state, textures, notifications and the installed navigation are reached through static members
 * or singletons, not through the fixture.
 */
#include <gtest/gtest.h>

#include "tools/RetryPolicy.h"

#include "Main.h"
#include "Velantis.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "managers/Navigation.h"
#include "navigation/Notifications.h"
#include "platform/sim/World.h"

namespace {

using app::Main;
using app::Velantis;
using sim::HttpReply;

// One entry is enough for the drawers to be built. The tests serve it as an HTTP reply or write it
// to disk as the cached copy.
const char* const MENU = R"([{"id": 1, "title": "News", "contenttype": 11}])";

// A navigation whose stack a test sets by hand.
class FakeNavigation : public app::Navigation {
public:
    // Static state outlives the object and the test, so a test that installs the fake sets these
    // values again before it boots.
    static inline std::string active = "root";
    static inline bool transition = false;
    static inline int pops = 0;

    void init(kit::Control&) override {}
    bool isInitialized() const override { return true; }
    std::string activeScreenID() const override { return active; }
    std::string rootScreenID() const override { return "root"; }
    bool isTransitionActive() const override { return transition; }
    // Only counts. The active screen stays as it was, so a test changes it by hand before the next
    // key press.
    void popScreen() override { ++pops; }
};

class StartupTest : public ::testing::Test {
protected:
    // The default argument lets TEST_F build the fixture without arguments, while a derived
    // fixture can name another device. Package and debug flag are set here so that both are in
    // place before boot().
    explicit StartupTest(const std::string& device = "android-tablet") : world(device) {
        world.installPackage();
        world.application().setDebugBuild(true);
    }

    void boot() { main = Main::start(world.platform()); }

    // Declared before main and therefore destroyed after it: the app runs on this world's platform
    // until its own end.
    sim::World world;
    std::unique_ptr<Main> main;
};

// Traces one good start: stage and root exist after 1 ms, assets and drawers by 201 ms, and the
// app is ready by 2201 ms. The launch image must still cover a menu that is already built, so
// readiness is checked separately from the drawers.
TEST_F(StartupTest, RunsInOrderUntilTheAppIsReady) {
    world.http().route("getappstructure", HttpReply::text(MENU));
    boot();
    // At once: the launch image, the orientation lock, the status bar for the launch.
    EXPECT_TRUE(main->launchImage().isShown());
    EXPECT_EQ(world.stage().bitmaps().size(), 1u);
    EXPECT_EQ(main->stage(), nullptr);  // the display waits for push to settle
    world.advance(1);
    ASSERT_NE(main->stage(), nullptr);
    EXPECT_TRUE(app::Notifications::instance().isRegistered());
    ASSERT_NE(main->root(), nullptr);
    world.advance(200);
    EXPECT_TRUE(world.application().hasLogLine("INFO [object Assets] Assets loaded"));
    ASSERT_NE(main->root()->drawers(), nullptr);
    EXPECT_NE(app::Assets::getTexture("flag_ger"), nullptr);
    EXPECT_NE(app::Assets::getTexture("keyvisual_portrait_android"), nullptr);
    EXPECT_FALSE(main->isReady());
    EXPECT_TRUE(main->launchImage().isShown());

    world.advance(2000);
    EXPECT_TRUE(main->isReady());
    EXPECT_FALSE(main->launchImage().isShown());
    // The launch image was the single bitmap counted right after boot, so an empty list shows that
    // it has left the stage and is not just reported as hidden.
    EXPECT_TRUE(world.stage().bitmaps().empty());
    EXPECT_EQ(world.stage().aspectRatioLock(), "any");  // a tablet lets go of its lock
    EXPECT_EQ(main->root()->drawers()->width(), main->stage()->stageWidth());
}

TEST_F(StartupTest, RetriesTheAppStructureBehindTheLaunchImageUntilItComes) {
    boot();  // no route: every request fails, and there is no cached copy
    world.advance(300);
    ASSERT_NE(main->root(), nullptr);
    // The first retry goes at once, each further one a second after its failure: no busy loop.
    EXPECT_EQ(main->root()->menuLoadAttempts(), 2);
    EXPECT_EQ(main->root()->drawers(), nullptr);
    EXPECT_TRUE(main->launchImage().isShown());
    world.advance(5000);
    EXPECT_FALSE(main->isReady());
    // Two attempts were made by 300 ms; five more, a second apart, fit into the next 5000 ms,
    // which gives 7.
    EXPECT_EQ(main->root()->menuLoadAttempts(), 7);

    // The route appears while the app is already retrying. Its next attempt, at most a second
    // away, has to pick it up without a new boot().
    world.http().route("getappstructure", HttpReply::text(MENU));
    world.advance(1000);
    ASSERT_NE(main->root()->drawers(), nullptr);
    int attempts = main->root()->menuLoadAttempts();
    world.advance(2000);
    EXPECT_TRUE(main->isReady());
    EXPECT_EQ(main->root()->menuLoadAttempts(), attempts);  // no more requests once it came
}

TEST_F(StartupTest, AnAppStructureThatNeverComesIsGivenUpAndTheCachedCopyUsed) {
    // On disk before the start, so the test shows that the app waits for the network first even
    // though a usable copy exists.
    world.files().writeFile(world.files().storageDirectory() + "/menu.dat", MENU);
    world.http().route("getappstructure", HttpReply::none());
    boot();
    // Stops 100 ms short of the timeout; the 200 ms step below then lands about 100 ms past it, so
    // the two checks enclose the moment of giving up.
    world.advance(platform::HttpClient::TRANSFER_TIMEOUT_MS - 100);
    ASSERT_NE(main->root(), nullptr);
    EXPECT_EQ(main->root()->drawers(), nullptr) << "still waiting behind the launch image";
    world.advance(200);
    EXPECT_NE(main->root()->drawers(), nullptr) << "given up after a minute: the cached copy";
    world.advance(2000);
    EXPECT_TRUE(main->isReady());
}

TEST_F(StartupTest, OfflineStartSendsAboutOneRequestASecond) {
    boot();
    world.advance(30000);
    const auto sent = world.http().requestsTo("getappstructure");
    // Two requests go out at the start and then one a second, which makes 31 or 32 in 30 seconds
    // depending on where the last one falls.
    EXPECT_GE(sent.size(), 30u);
    EXPECT_LE(sent.size(), 32u);
    // Starts at 2 because requests 0 and 1 are the first try and its immediate retry, whose gap
    // may be shorter than the delay.
    for (std::size_t i = 2; i < sent.size(); ++i) {
        EXPECT_GE(sent[i].atMs - sent[i - 1].atMs, app::RetryPolicy::RETRY_DELAY_MS);
    }
}

TEST_F(StartupTest, BackKeyPopsOnlyAwayFromTheRootAndNeverDuringATransition) {
    world.http().route("getappstructure", HttpReply::text(MENU));
    FakeNavigation fake;
    // Installed before boot() so that the app meets the fake from the start. The returned handle
    // is declared after the fake and so is destroyed before it.
    auto installed = app::Navigation::install(fake);
    FakeNavigation::pops = 0;
    FakeNavigation::active = "newsScreen_1";
    FakeNavigation::transition = false;
    boot();
    world.advance(300);
    // Not ready yet: the key is not ours.
    EXPECT_FALSE(world.application().keyDown(platform::KEY_BACK));
    world.advance(2000);

    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));
    EXPECT_EQ(FakeNavigation::pops, 1);
    EXPECT_TRUE(world.application().logContains("Preventing native back button action"));

    FakeNavigation::transition = true;
    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));  // consumed, nothing popped
    EXPECT_EQ(FakeNavigation::pops, 1);

    FakeNavigation::transition = false;
    FakeNavigation::active = "root";
    EXPECT_FALSE(world.application().keyDown(platform::KEY_BACK));  // the system goes back
    EXPECT_EQ(FakeNavigation::pops, 1);

    // A screen with a higher priority that handles the key first wins.
    FakeNavigation::active = "webView";
    // No transition runs and the screen is not the root, so without this handler the press would
    // raise pops to 2. Priority 10 lets it prevent the default first, and the app then pops
    // nothing.
    auto web = world.application().onKeyDown([](platform::KeyEvent& e) { e.preventDefault(); }, 10);
    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));
    EXPECT_EQ(FakeNavigation::pops, 1);
}

// At 300 ms the stage exists but the app is not ready, so pausing and resuming have to work in the
// middle of the launch too.
TEST_F(StartupTest, BackgroundStopsTheDisplayAndHoldsNotifications) {
    world.http().route("getappstructure", HttpReply::text(MENU));
    boot();
    world.advance(300);
    world.application().deactivate();
    EXPECT_FALSE(Main::isAppRunningInForeground());
    EXPECT_FALSE(main->stage()->isStarted());
    EXPECT_TRUE(app::Notifications::instance().delayNotification());
    world.advance(5000);
    world.application().activate();
    EXPECT_TRUE(Main::isAppRunningInForeground());
    EXPECT_TRUE(main->stage()->isStarted());
    EXPECT_FALSE(app::Notifications::instance().delayNotification());
}

TEST_F(StartupTest, DeactivatedBeforeTheDisplayExistsStartsItStopped) {
    world.http().route("getappstructure", HttpReply::text(MENU));
    boot();
    world.application().deactivate();
    world.advance(1);  // too early: nothing listens yet
    EXPECT_TRUE(Main::isAppRunningInForeground());
    // The first deactivation left the foreground flag true, so a second one is needed to get a
    // stage that begins stopped. activate() must then be able to start it.
    world.application().deactivate();
    world.advance(1);
    ASSERT_NE(main->stage(), nullptr);
    EXPECT_FALSE(main->stage()->isStarted());
    world.application().activate();
    EXPECT_TRUE(main->stage()->isStarted());
}

class PhoneStartupTest : public StartupTest {
protected:
    PhoneStartupTest() : StartupTest("iphone") {}
};

TEST_F(PhoneStartupTest, PhoneStaysUprightAndUsesThePlainKeyVisuals) {
    world.http().route("getappstructure", HttpReply::text(MENU));
    boot();
    // Checked right after boot and again once ready: a tablet ends with "any", but a phone has to
    // keep its lock past that point.
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");
    world.advance(2500);
    EXPECT_TRUE(main->isReady());
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");
    EXPECT_NE(app::Assets::getTexture("keyvisual_portrait"), nullptr);
    EXPECT_EQ(app::Assets::getTexture("keyvisual_portrait_android"), nullptr);
    EXPECT_EQ(app::AppTheme::GAP_LARGE(), 18);
}

}  // namespace
