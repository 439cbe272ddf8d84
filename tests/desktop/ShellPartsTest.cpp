/*
 * Tests the desktop shell's parts one by one, without the app around them: options, backend
 * process, stage and input, file access, share links and clock. The input tests send made-up Qt
 * events to a plain widget on which StageInput is installed as an event filter, then read the
 * touches back from the DesktopStage; keys are handed to handleKey and come out at the
 * DesktopApplication. Callbacks stay registered through subscription objects, which the tests hold
 * for as long as they listen. Exact time stamps are checked on a SimClock, while the backend and
 * DesktopClock tests run in real time and have to turn the event loop themselves.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "BackendProcess.h"
#include "DesktopApplication.h"
#include "DesktopClock.h"
#include "DesktopDeviceInfo.h"
#include "DesktopFileSystem.h"
#include "DesktopSocialService.h"
#include "DesktopStage.h"
#include "DesktopSystemLinks.h"
#include "LoopbackServer.h"
#include "ShellOptions.h"
#include "StageInput.h"
#include "platform/sim/SimClock.h"

namespace {

using desktop::ShellOptions;

// Only for names that byName knows, as the result is dereferenced at once.
platform::DeviceProfile profile(const std::string& name) {
    return *platform::DeviceProfile::byName(name);
}

TEST(ShellOptionsTest, ReadsEveryOption) {
    std::string error;
    // --after stands beside --screenshot here because it is refused on its own.
    auto options =
        ShellOptions::parse({"--device",   "ipad",     "--lang",          "de",
                             "--settings", "s.json",   "--content",       "c",
                             "--debug",    "--rotate", "--screenshot",    "x.png",
                             "--after",    "250",      "--tap",           "120,40.5@3000",
                             "--tap",      "7,8@9",    "--trace-startup", "--text-scale",
                             "1.5"},
                            error);
    // Stops the test on a failed parse, since the lines below dereference the result; the parser's
    // own message says why.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->device, "ipad");
    EXPECT_EQ(options->language, "de");
    EXPECT_EQ(options->settingsFile, "s.json");
    EXPECT_EQ(options->contentDir, "c");
    EXPECT_TRUE(options->debug);
    EXPECT_TRUE(options->rotate);
    EXPECT_TRUE(options->traceStartup);
    EXPECT_EQ(options->screenshotFile, "x.png");
    EXPECT_EQ(options->screenshotAfterMs, 250);
    // A repeated --tap adds to the list in command-line order. Each value reads as x,y@ms, so
    // "120,40.5@3000" is x 120, y 40.5 at 3000 ms; fractions are kept.
    ASSERT_EQ(options->taps.size(), 2u);
    EXPECT_DOUBLE_EQ(options->taps[0].x, 120);
    EXPECT_DOUBLE_EQ(options->taps[0].y, 40.5);
    EXPECT_EQ(options->taps[0].atMs, 3000);
    EXPECT_EQ(options->taps[1].atMs, 9);
    EXPECT_DOUBLE_EQ(options->textScale, 1.5);
}

TEST(ShellOptionsTest, ReadsTheKeysOfAScreenshot) {
    std::string error;
    auto options = ShellOptions::parse(
        {"--screenshot", "x.png", "--key", "tab@4000", "--key", "shift-tab@4300"}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(options->keys.size(), 2u);
    EXPECT_EQ(options->keys[0].name, "tab");
    EXPECT_EQ(options->keys[0].atMs, 4000);
    EXPECT_EQ(options->keys[1].name, "shift-tab");
    // Each value breaks the name@ms form in its own way: no time, a key name that is not known, a
    // time that is no number, and an empty name.
    for (const char* bad : {"tab", "escape@10", "tab@x", "@10"}) {
        EXPECT_FALSE(ShellOptions::parse({"--key", bad}, error)) << bad;
    }
}

TEST(ShellOptionsTest, RefusesWhatItCannotUse) {
    // Among the less obvious rows: --device lacks its value, --after lacks a --screenshot, and
    // "10@20,5" has its time before the comma. The text scales 0.9 and 2.5 are numbers but out of
    // range, whereas 1.5 is accepted above. "1s" shows that a number with anything after it is not
    // cut down to the number.
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "nokia"},
        {"--device"},
        {"--after", "10"},
        {"--text-scale", "2.5"},
        {"--text-scale", "0.9"},
        {"--text-scale", "big"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--screenshot", "a.png", "--after", "1s"},
        {"--fullscreen"},
        {"--tap", "10,20"},
        {"--tap", "10@20,5"},
        {"--tap", "-1,2@3"},
        {"--tap", "1,2@x"},
    };
    for (const auto& args : cases) {
        // A new string for each row, so that a message left by an earlier row cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ShellOptions::parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

TEST(BackendProcessTest, TheReadyLineNamesALoopbackOrigin) {
    using desktop::BackendProcess;
    EXPECT_EQ(BackendProcess::originFromLine("listening on http://127.0.0.1:40123"),
              "http://127.0.0.1:40123");
    // A carriage return left over from a CRLF line end does not become part of the origin.
    EXPECT_EQ(BackendProcess::originFromLine("listening on http://127.0.0.1:8080\r"),
              "http://127.0.0.1:8080");
    // Another host, a line of another kind, a missing port and a path behind the port all give the
    // empty string. The whole rest of the line has to fit, not just its beginning.
    for (const char* line :
         {"listening on http://evil.example:80", "starting",
          "listening on http://127.0.0.1:", "listening on http://127.0.0.1:1/x"}) {
        EXPECT_EQ(BackendProcess::originFromLine(line), "") << line;
    }
}

// The origin a backend started on `port` reports, waiting on the event loop.
std::string startedOrigin(desktop::BackendProcess& backend) {
    // Empty until the callback runs, so that even a report of an empty origin ends the wait and is
    // told apart from no report at all.
    std::optional<std::string> origin;
    backend.start([&origin](const std::string& reported) { origin = reported; }, false);
    QElapsedTimer waited;
    waited.start();
    // Waits a second longer than the backend's own start limit, which leaves room for a report
    // that comes just at that limit.
    while (!origin && waited.elapsed() < desktop::BackendProcess::START_TIMEOUT_MS + 1000) {
        // No exec() runs during a test, so the loop is turned by hand, in slices of about 50 ms at
        // most, with the deadline checked between them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return origin.value_or("(no report)");
}

// The same port on every run, so that the picture cache hits; another only when it is taken.
TEST(BackendProcessTest, StartsOnTheFixedPortAndTakesAFreeOneOnlyWhenItIsTaken) {
    const std::string program = std::string(VELANTIS_BINARY_DIR) + "/velantis-demo-backend";
    // Listening without a port number lets the system pick a free one. The probe has to be closed
    // before the backend starts, or the backend would find that port taken.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();

    desktop::BackendProcess first(program, "", port);
    EXPECT_EQ(startedOrigin(first), "http://127.0.0.1:" + std::to_string(port));
    // The first backend is still in scope and holds the port, so the second one, asked for the
    // same port, has to move to another.
    desktop::BackendProcess second(program, "", port);
    const std::string other = startedOrigin(second);
    // rfind with position 0 looks only at the start of the string, so this is a "starts with"
    // check; the port itself cannot be known beforehand.
    EXPECT_EQ(other.rfind("http://127.0.0.1:", 0), 0u) << other;
    EXPECT_NE(other, first.origin());
    // Nothing is started for this check: the object is only asked for the arguments it would pass
    // on.
    EXPECT_TRUE(desktop::BackendProcess("x", "").arguments().contains("--stop-on-stdin-close"));
}

TEST(DesktopStageTest, TurningFollowsTheAspectRatioLock) {
    desktop::DesktopStage stage(profile("iphone"));
    int resizes = 0;
    auto subscription = stage.onResize([&] { ++resizes; });
    stage.rotate();
    // The upright profile is 750 by 1334, so one turn swaps the two sides.
    EXPECT_EQ(stage.stageWidth(), 1334);
    EXPECT_EQ(stage.stageHeight(), 750);
    EXPECT_EQ(stage.orientation(), "rotatedRight");
    // The lock acts at once: the stage goes back to 750 wide although nobody turns the device.
    stage.setAspectRatioLock("portrait");
    EXPECT_EQ(stage.stageWidth(), 750);
    EXPECT_EQ(stage.orientation(), "default");
    stage.rotate();  // upright device, portrait lock: nothing changes
    stage.rotate();
    EXPECT_EQ(stage.stageWidth(), 750);
    // One resize for the first turn and one for the portrait lock. The two turns under the lock
    // must not report any, as the size stays the same.
    EXPECT_EQ(resizes, 2);
    stage.setAspectRatioLock("landscape");
    EXPECT_TRUE(stage.isLandscape());
    // The screen resolution follows the orientation too: its X is now the long side.
    EXPECT_EQ(stage.screenResolutionX(), 1334);
}

class StageInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        mStage.setWindowScale(0.5);
        mTouches = mStage.onTouch([this](const platform::NativeTouch& t) { mSeen.push_back(t); });
        mView.installEventFilter(&mInput);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
        // After the two positions come the button that the event is about and the buttons still
        // held after it, which is none for a release.
        QMouseEvent event(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          modifiers);
        // sendEvent delivers before it returns, so the event may live on the stack and mSeen is
        // already filled when the test goes on.
        QCoreApplication::sendEvent(&mView, &event);
    }

    // The stage and the application are declared before mInput, which is built from them and so
    // needs them to exist first.
    desktop::DesktopStage mStage{profile("android-phone")};
    desktop::DesktopApplication mApplication{profile("android-phone"), "en", false, 60};
    desktop::StageInput mInput{mStage, mApplication};
    QWidget mView;
    std::vector<platform::NativeTouch> mSeen;
    // Declared last and therefore destroyed first, so the subscription ends before the vector that
    // its callback writes to.
    platform::Subscription mTouches;
};

TEST_F(StageInputTest, TheMouseIsFingerZeroInStagePixels) {
    mouse(QEvent::MouseButtonPress, {10, 20});
    mouse(QEvent::MouseMove, {30, 40});
    mouse(QEvent::MouseButtonRelease, {30, 40});
    // The helper names the left button for this move as well, so what counts is that no press has
    // come since the last release.
    mouse(QEvent::MouseMove, {50, 50});  // no button down: no finger
    ASSERT_EQ(mSeen.size(), 3u);
    EXPECT_EQ(mSeen[0].phase, platform::NativeTouch::Phase::Began);
    EXPECT_EQ(mSeen[0].id, 0);
    EXPECT_DOUBLE_EQ(mSeen[0].x, 20);
    EXPECT_DOUBLE_EQ(mSeen[0].y, 40);
    EXPECT_EQ(mSeen[1].phase, platform::NativeTouch::Phase::Moved);
    EXPECT_EQ(mSeen[2].phase, platform::NativeTouch::Phase::Ended);
}

TEST_F(StageInputTest, TheSecondPressOfADoubleClickIsAFingerToo) {
    mouse(QEvent::MouseButtonPress, {10, 20});
    mouse(QEvent::MouseButtonRelease, {10, 20});
    // Qt sends this type in place of the second press of a double click. Were it ignored, the
    // second tap would have no beginning.
    mouse(QEvent::MouseButtonDblClick, {10, 20});
    mouse(QEvent::MouseButtonRelease, {10, 20});
    ASSERT_EQ(mSeen.size(), 4u);
    EXPECT_EQ(mSeen[2].phase, platform::NativeTouch::Phase::Began);
    EXPECT_EQ(mSeen[3].phase, platform::NativeTouch::Phase::Ended);
}

TEST_F(StageInputTest, ControlAddsASecondFingerMirroredAboutTheCentre) {
    mouse(QEvent::MouseButtonPress, {100, 200}, Qt::ControlModifier);
    // Control is no longer held at the release, and still both fingers have to be lifted, or the
    // second one would stay on the stage.
    mouse(QEvent::MouseButtonRelease, {100, 200});
    ASSERT_EQ(mSeen.size(), 4u);
    EXPECT_EQ(mSeen[1].id, 1);
    // The window point (100, 200) is (200, 400) on the stage of 1080 by 1920, so its mirror image
    // lies at (880, 1520).
    EXPECT_DOUBLE_EQ(mSeen[1].x, 1080 - 200);
    EXPECT_DOUBLE_EQ(mSeen[1].y, 1920 - 400);
    EXPECT_EQ(mSeen[3].id, 1);
    EXPECT_EQ(mSeen[3].phase, platform::NativeTouch::Phase::Ended);
}

// Behind a slow frame the window hands over several events at once; each keeps the time it
// happened, so that a double tap stays one.
TEST(StageInputTimes, EventsThatArriveTogetherKeepTheirOwnTimes) {
    desktop::DesktopStage stage{profile("android-phone")};
    desktop::DesktopApplication application{profile("android-phone"), "en", false, 60};
    // Stands still between calls of advance, which makes the expected times exact.
    sim::SimClock clock;
    desktop::StageInput input{stage, application, &clock};
    QWidget view;
    view.installEventFilter(&input);
    std::vector<std::int64_t> times;
    auto touches =
        stage.onTouch([&](const platform::NativeTouch& touch) { times.push_back(touch.timeMs); });
    auto mouse = [&](QEvent::Type type, quint64 stamp) {
        QMouseEvent event(type, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(&view, &event);
    };
    clock.advance(1000);
    mouse(QEvent::MouseButtonPress, 5000);  // handed over at once
    clock.advance(80);
    mouse(QEvent::MouseButtonRelease, 5080);
    clock.advance(500);  // a slow frame: the second tap waited for it
    mouse(QEvent::MouseButtonPress, 5200);
    mouse(QEvent::MouseButtonRelease, 5240);
    // The events count from another zero than the clock. The first press ties stamp 5000 to clock
    // time 1000, a shift of 4000 that holds for the later ones. The second tap is handed over at
    // clock time 1580, yet its stamps 5200 and 5240 give 1200 and 1240.
    EXPECT_EQ(times, (std::vector<std::int64_t>{1000, 1080, 1200, 1240}));
}

TEST_F(StageInputTest, EscapeIsTheBackKeyAndAnUnpreventedBackLeaves) {
    int leaves = 0;
    mInput.setOnLeave([&] { ++leaves; });
    std::vector<std::uint32_t> keys;
    bool prevent = true;
    auto listener = mApplication.onKeyDown(
        [&](platform::KeyEvent& event) {
            keys.push_back(event.keyCode());
            if (prevent) {
                event.preventDefault();
            }
        },
        0);
    mInput.handleKey(Qt::Key_Escape, {});
    mInput.handleKey(Qt::Key_Backspace, {});
    // Both keys arrived as back keys, but the listener prevented each of them, so the leave
    // callback has not run.
    EXPECT_EQ(leaves, 0);
    prevent = false;
    mInput.handleKey(Qt::Key_Escape, {});
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{platform::KEY_BACK, platform::KEY_BACK,
                                                platform::KEY_BACK}));
}

// The same Escape that is a back key on the Android profile must not reach the key listeners here.
TEST(StageInputIosTest, AnIphoneHasNoBackKey) {
    desktop::DesktopStage stage(profile("iphone"));
    desktop::DesktopApplication application(profile("iphone"), "en", false, 60);
    desktop::StageInput input(stage, application);
    int keys = 0;
    auto listener = application.onKeyDown([&](platform::KeyEvent&) { ++keys; }, 0);
    input.handleKey(Qt::Key_Escape, {});
    EXPECT_EQ(keys, 0);
}

TEST(DesktopApplicationTest, LanguageAndForegroundChanges) {
    desktop::DesktopApplication application(profile("ipad"), "de", true, 60);
    EXPECT_EQ(application.systemLanguage(), "de");
    // The short language code is filled out with a region: "de" becomes "de-DE".
    EXPECT_EQ(application.preferredLanguages().front(), "de-DE");
    EXPECT_TRUE(application.isDebugBuild());
    EXPECT_NE(application.manufacturer().find("iOS"), std::string::npos);
    std::vector<std::string> seen;
    auto a = application.onActivate([&] { seen.push_back("activate"); });
    auto d = application.onDeactivate([&] { seen.push_back("deactivate"); });
    application.setActive(true);
    application.setActive(false);
    application.setActive(false);
    application.setActive(true);
    // Only changes are told. The application starts out active, so the first call says nothing,
    // and neither does the second of the two calls with false.
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

// Gives each test a folder of its own, which QTemporaryDir deletes with its contents when the
// fixture goes.
class DesktopFilesTest : public ::testing::Test {
protected:
    QTemporaryDir mDir;
    std::string root() const { return mDir.path().toStdString(); }
};

TEST_F(DesktopFilesTest, StorageIsWritableAndThePackageIsNot) {
    desktop::DesktopFileSystem files(root() + "/app", root() + "/storage");
    const auto file = files.storageDirectory() + "/cache/a.dat";
    ASSERT_TRUE(files.createDirectory(files.storageDirectory() + "/cache").ok);
    // The length is given because the text holds a zero byte; without it the string would end
    // after "x" and the test would not show that binary data survives.
    ASSERT_TRUE(files.writeFile(file + ".tmp", std::string("x\0y", 3)).ok);
    ASSERT_TRUE(files.rename(file + ".tmp", file).ok);
    EXPECT_EQ(files.readFile(file).data, std::string("x\0y", 3));
    EXPECT_EQ(files.listDirectory(files.storageDirectory() + "/cache"),
              std::vector<std::string>{"a.dat"});
    EXPECT_FALSE(files.writeFile(files.applicationDirectory() + "/x", "no").ok);
    // The path begins with the storage folder but leads out of it through "..", so comparing the
    // beginning of the text would not be enough to refuse it.
    EXPECT_FALSE(files.writeFile(files.storageDirectory() + "/../escape", "no").ok);
    EXPECT_FALSE(files.readFile(files.storageDirectory() + "/missing").ok);
    ASSERT_TRUE(files.remove(file).ok);
    EXPECT_FALSE(files.exists(file));
}

TEST_F(DesktopFilesTest, PictureCopiesLiveInTheCacheFolderAndOldOnesMoveThereOnce) {
    const std::string storage = root() + "/data/velantis";
    const std::string cache = root() + "/cache/velantis";
    {
        // Without a third argument the cache folder is the storage folder. This block lays out the
        // old arrangement, with the pictures inside storage.
        desktop::DesktopFileSystem before(root() + "/app", storage);
        ASSERT_TRUE(before.createDirectory(storage + "/img_cache").ok);
        ASSERT_TRUE(before.writeFile(storage + "/img_cache/old.dat", "old").ok);
        EXPECT_EQ(before.cacheDirectory(), storage);
    }
    desktop::DesktopFileSystem files(root() + "/app", storage, cache);
    EXPECT_EQ(files.cacheDirectory(), cache);
    files.moveOldPictureCache("img_cache");
    EXPECT_FALSE(files.exists(storage + "/img_cache"));
    EXPECT_EQ(files.readFile(cache + "/img_cache/old.dat").data, "old");

    // A copy already in the cache folder is never replaced by an older one.
    ASSERT_TRUE(files.createDirectory(storage + "/img_cache").ok);
    ASSERT_TRUE(files.writeFile(storage + "/img_cache/older.dat", "older").ok);
    files.moveOldPictureCache("img_cache");
    EXPECT_FALSE(files.exists(cache + "/img_cache/older.dat"));

    EXPECT_TRUE(files.writeFile(cache + "/img_cache/new.dat", "new").ok);
    EXPECT_FALSE(files.writeFile(cache + "/../escape", "no").ok);
    // A neighbour of the cache folder is refused as well: write access covers cache/velantis, not
    // the cache folder above it.
    EXPECT_FALSE(files.writeFile(root() + "/cache/other", "no").ok);
}

TEST_F(DesktopFilesTest, TheDeviceIdIsMadeOnceAndKept) {
    desktop::DesktopFileSystem files(root() + "/app", root() + "/storage");
    const auto first = desktop::DesktopDeviceInfo(files).uniqueId("vendor", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 36u);
    // A second DesktopDeviceInfo over the same storage gives the same id, so it is kept in the
    // files and not just in the object.
    EXPECT_EQ(desktop::DesktopDeviceInfo(files).uniqueId("vendor", true), first);
    // The application folder is the same and only the storage differs, so the id belongs to the
    // storage.
    desktop::DesktopFileSystem other(root() + "/app", root() + "/other");
    EXPECT_NE(desktop::DesktopDeviceInfo(other).uniqueId("vendor", true), first);
}

TEST(DesktopSocialServiceTest, SharesBecomeLinksForTheBrowserAndMail) {
    desktop::DesktopSystemLinks links;
    std::vector<std::string> opened;
    // Takes the place of the real opener, so no browser or mail program starts; returning true
    // reports the link as opened.
    links.setOpener([&](const QUrl& url) {
        // FullyEncoded keeps the percent escapes, so the comparisons below see the link as it
        // would be sent.
        opened.push_back(url.toString(QUrl::FullyEncoded).toStdString());
        return true;
    });
    desktop::DesktopSocialService social(links, nullptr);
    social.composeMail({"Hi & bye", "", "a b<br/><br/>http://x.test/app", true});
    social.tweet("Go! http://x.test/app");
    social.shareFacebook("Title", "t", "http://x.test/app");
    ASSERT_EQ(opened.size(), 3u);
    // Each <br/> becomes a line break, %0A, and the & of the subject becomes %26, as a bare one
    // would begin the next field of the link. Spaces are %20 here, because a plus sign in a mailto
    // link is just a plus sign; the two web links below use + for them.
    EXPECT_EQ(opened[0],
              "mailto:?subject=Hi%20%26%20bye&body=a%20b%0A%0Ahttp%3A%2F%2Fx.test%2Fapp");
    EXPECT_EQ(opened[1], "https://twitter.com/intent/tweet?text=Go%21+http%3A%2F%2Fx.test%2Fapp");
    EXPECT_EQ(
        opened[2],
        "https://www.facebook.com/sharer/sharer.php?u=http%3A%2F%2Fx.test%2Fapp&quote=Title+t");
    // Text that is no link is refused before the opener is called, as the unchanged count shows.
    EXPECT_FALSE(links.open("not a url"));
    EXPECT_EQ(opened.size(), 3u);
}

TEST(DesktopClockTest, TimersComeLaterAndStopWhenDropped) {
    desktop::DesktopClock clock;
    int fired = 0;
    int cancelled = 0;
    auto once = clock.setTimeout(0, [&] { ++fired; });
    auto dropped = clock.setTimeout(0, [&] { ++cancelled; });
    // Dropping the subscription cancels the timer, and the count is still 0 at the end, after the
    // loop has run.
    dropped.reset();
    // Even a delay of 0 does not call back from inside setTimeout; the callback has to wait for
    // the event loop.
    EXPECT_EQ(fired, 0);
    ASSERT_TRUE(desktoptest::spinUntil([&] { return fired > 0; }, 2000));
    int frames = 0;
    std::int64_t last = -1;
    auto frameSub = clock.onFrame([&](std::int64_t now) {
        // Frame times may repeat but never go back. Starting from -1 lets the first frame pass
        // even at time 0.
        EXPECT_GE(now, last);
        last = now;
        ++frames;
    });
    ASSERT_TRUE(desktoptest::spinUntil([&] { return frames >= 2; }, 2000));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

// The app's fixed delays (the launch image's 2 s, for one) must never come early, as a coarse
// timer's may by up to a twentieth of its interval.
TEST(DesktopClockTest, ATimeoutNeverFiresBeforeItsDelay) {
    desktop::DesktopClock clock;
    // Read before any timer is set, so the measured times can come out too long but never too
    // short.
    const std::int64_t start = clock.monotonicMs();
    std::vector<std::int64_t> firedAfter;
    // Keeps the subscriptions alive; one that is dropped would cancel its timer.
    std::vector<platform::Subscription> timers;
    const std::vector<std::int64_t> delays = {600, 650, 700, 750, 800, 850, 900, 950, 1000};
    for (const auto delay : delays) {
        // The delay is copied, since the loop variable is gone by the time the callback runs.
        timers.push_back(clock.setTimeout(delay, [&, delay] {
            firedAfter.push_back(clock.monotonicMs() - start);
            EXPECT_GE(firedAfter.back(), delay);
        }));
    }
    ASSERT_TRUE(desktoptest::spinUntil([&] { return firedAfter.size() == delays.size(); }, 5000));
}

}  // namespace
