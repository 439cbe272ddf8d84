/*
 * Plays the push service against the whole app and follows a notification from registration to the
 * alert and the screen it opens. Start-up waits until registration is settled, by a token or by a
 * failure, and only a token is sent on to the server. A payload that arrives is held while the app
 * is starting or in the background, and otherwise read for its message and its screen id. An id
 * found in the menu gives an alert with View and Cancel, any other a plain OK. Time is simulated,
 * so each delay passes through world.advance().
 */
#include <gtest/gtest.h>

#include <string>

#include "Globals.h"
#include "app/AppFixture.h"
#include "app/services/OpenAlerts.h"
#include "navigation/Notifications.h"
#include "navigation/NotificationsInitializedEvent.h"

namespace {

using nav_test::AppFixture;
using sim::HttpReply;

// The iOS form: the message is under aps and data is an object. The id is a text here and a number
// in the Android payload, and both must lead to item 42.
const char* const IOS_VIEW = R"({"aps": {"alert": "Final today", "badge": 3},
                                 "data": {"screenId": "42"}})";
// The Android form: data is itself a JSON text inside the JSON, so it has to be parsed a second
// time.
const char* const ANDROID_VIEW = R"({"contentText": "Final today", "data": "{\"screenId\": 42}"})";
// Item 42 is the target of the View payloads. Ids such as 999 or 0 are missing on purpose, so they
// count as unknown.
const char* const MENU_WITH_42 = R"([
 {"id": 5, "display_type": 4, "content_type": 11, "title": "News"},
 {"id": 42, "display_type": 1, "content_type": 11, "title": "Final"}
])";

// The app on a device whose push service works; the test plays the service.
class NotificationsTest : public AppFixture {
protected:
    // The device is a parameter so that the Android fixture can run the same set-up. Replies and
    // push support are in place before the app starts; a test may still override them before it
    // boots.
    explicit NotificationsTest(const std::string& device = "iphone") : AppFixture(device) {
        world.application().setDebugBuild(true);
        world.http().route("getappstructure", HttpReply::text(MENU_WITH_42));
        world.http().route("updatedevice", HttpReply::text("1"));
        world.push().setSupported(true);
    }

    // Starts the app and answers registration with a token; the app is then on its feet.
    void bootRegistered() {
        app::ScreenNavigator::install();
        main = app::Main::start(world.platform());
        world.advance(1);
        world.push().deliverToken("token-1");
        // A start-up notification is held for 2500 ms after the navigation is built. 3000 ms gets
        // past that, so a later deliver() shows its alert at once.
        world.advance(3000);
    }

    // The flag is what the service reports along with the payload. It does not put the app in the
    // background; deactivate() does that.
    void deliver(const std::string& payload, bool foreground = true) {
        world.push().deliverNotification({payload, foreground});
        world.advance(1);
    }

    std::vector<const sim::SimDialogService::Record*> alerts() {
        return services_test::openAlerts(world);
    }

    static std::vector<std::string> labels(const sim::SimDialogService::Record& dialog) {
        std::vector<std::string> result;
        for (const auto& option : dialog.options) {
            result.push_back(option.label);
        }
        return result;
    }

    app::Notifications& notifications() { return app::Notifications::instance(); }
};

class AndroidNotificationsTest : public NotificationsTest {
protected:
    AndroidNotificationsTest() : NotificationsTest("android-phone") {}
};

TEST_F(NotificationsTest, UnsupportedPushSettlesAtOnceAndSendsNothing) {
    world.push().setSupported(false);
    int initialized = 0;
    auto listener = notifications().addEventListener(
        app::NotificationsInitializedEvent::EVENT_INITIALIZED, [&](kit::Event&) { ++initialized; });
    // No time is advanced before the check: the event must come within the call itself, or
    // start-up would wait for a push service that never answers.
    notifications().registerDevice();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(world.push().registrations().empty());
    // A second call settles again and registers nothing.
    notifications().registerDevice();
    EXPECT_EQ(initialized, 2);
    world.advance(1000);
    EXPECT_EQ(requestsTo("updatedevice"), 0u);
}

// The first registration happened in bootRegistered(). The event must still reach a listener added
// later, while the service keeps its single registration.
TEST_F(NotificationsTest, ASecondRegisterSettlesAtOnceWithoutRegisteringAgain) {
    bootRegistered();
    int initialized = 0;
    auto listener = notifications().addEventListener(
        app::NotificationsInitializedEvent::EVENT_INITIALIZED, [&](kit::Event&) { ++initialized; });
    notifications().registerDevice();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(world.push().registrations(),
              std::vector<std::string>{app::Globals::GCM_SENDER_ID()});
}

TEST_F(NotificationsTest, StartUpWaitsForRegistrationThenSendsTheTokenAndClearsTheBadge) {
    app::ScreenNavigator::install();
    main = app::Main::start(world.platform());
    world.advance(500);
    EXPECT_EQ(main->stage(), nullptr);  // nothing before push is settled
    world.push().deliverToken("token-1");
    // The stage is there right after the token, with no time advanced in between: the answer
    // itself lets start-up go on.
    EXPECT_NE(main->stage(), nullptr);
    EXPECT_TRUE(world.application().hasLogLine("INFO [object Notifications] Push token token-1"));
    EXPECT_EQ(world.push().badge(), 0);
    // The badge might read 0 without anybody touching it, so the call count shows that the app
    // really set it.
    EXPECT_GE(world.push().badgeCalls(), 1);
    world.advance(10);
    const auto sent = world.http().requestsTo("updatedevice/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request.method, "POST");
    EXPECT_EQ(sent[0].request.url,
              app::Globals::API_BASE_URL() + "updatedevice/" + app::Globals::API_KEY());
    // The variables are compared in this order as well as by value; the Android test relies on it
    // when it reads the system's name at index 1.
    const platform::FormVariables expected = {
        {"device_id", world.device().uniqueId("vendor", true).value_or("")},
        {"os", "ios"},
        {"lang", "en"},
        {"push_token", "token-1"}};
    EXPECT_EQ(sent[0].request.variables, expected);
}

TEST_F(NotificationsTest, EveryFailedOutcomeOfRegistrationStillStartsTheApp) {
    struct Case {
        const char* name;
        std::function<void(sim::SimPushService&)> act;
        // The log line expected after the outcome. Null marks the case that must be set up before
        // the start, and for it no line is checked.
        const char* line;
    };
    const Case cases[] = {
        {"failure", [](auto& push) { push.deliverError("no"); },
         "ERROR [object Notifications] Push notification registration failed"},
        {"service error", [](auto& push) { push.deliverServiceError("gone"); },
         "ERROR [object Notifications] Push notification error"},
        {"throwing call", [](auto& push) { push.setThrowOnRegister(true); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a device of its own, so that neither the log nor the requests of one
        // case count in the next.
        sim::World local("iphone");
        local.installPackage();
        local.application().setDebugBuild(true);
        local.push().setSupported(true);
        local.http().route("getappstructure", HttpReply::text(MENU_WITH_42));
        // Throwing happens inside the register call, which the start makes, so it is armed first.
        // The other two outcomes are answers to that call and can only come after it.
        if (!c.line) {
            c.act(local.push());
        }
        auto app = app::Main::start(local.platform());
        local.advance(1);
        if (c.line) {
            c.act(local.push());
            EXPECT_TRUE(local.application().hasLogLine(c.line));
        }
        EXPECT_NE(app->stage(), nullptr);
        local.advance(3000);
        EXPECT_TRUE(app->isReady());
        // No token was given, so there is nothing to send to the server.
        EXPECT_TRUE(local.http().requestsTo("updatedevice").empty());
    }
}

TEST_F(NotificationsTest, AnIosNotificationNamingAnItemOffersViewWhichOpensIt) {
    bootRegistered();
    deliver(IOS_VIEW);
    EXPECT_TRUE(world.application().logContains(
        "INFO [object Notifications] Incoming notification from foreground: "));
    const auto open = alerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title, "Info");
    EXPECT_EQ(open[0]->message, "Final today");
    EXPECT_EQ(labels(*open[0]), (std::vector<std::string>{"View", "Cancel"}));
    // The payload carries a badge of 3, but with the app open the badge must stay at 0.
    EXPECT_EQ(world.push().badge(), 0);
    // Options are chosen by their index in the labels: 0 is View, 1 is Cancel.
    ASSERT_TRUE(world.dialogs().choose(0));
    // Gives the change of screen time to finish before the active screen is read.
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_42");
}

TEST_F(NotificationsTest, CancelLeavesTheScreenAsItWas) {
    bootRegistered();
    const std::string before = navigator().activeScreenID();
    deliver(IOS_VIEW);
    ASSERT_TRUE(world.dialogs().choose(1));
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), before);
}

TEST_F(AndroidNotificationsTest, AnAndroidNotificationCarriesItsDataAsJsonText) {
    bootRegistered();
    EXPECT_EQ(world.http().requestsTo("updatedevice").at(0).request.variables.at(1).second,
              "android");
    // The notification is reported as coming from the background, yet its alert opens at once
    // because the app itself is active. Only a deactivated or starting app holds it back.
    deliver(ANDROID_VIEW, false);
    const auto open = alerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->message, "Final today");
    EXPECT_EQ(labels(*open[0]), (std::vector<std::string>{"View", "Cancel"}));
    ASSERT_TRUE(world.dialogs().choose(0));
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_42");
}

TEST_F(NotificationsTest, WithoutAKnownItemThePlainAlertShowsTheMessage) {
    bootRegistered();
    // No data at all, a number the menu lacks, and a text without digits, which reads as id 0.
    // None of them names a menu item, so there is nothing to view.
    for (const char* payload : {R"({"aps": {"alert": "Rain delay"}})",
                                R"({"aps": {"alert": "Rain delay"}, "data": {"screenId": 999}})",
                                R"({"aps": {"alert": "Rain delay"}, "data": {"screenId": "x"}})"}) {
        SCOPED_TRACE(payload);
        deliver(payload);
        const auto open = alerts();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->title, "Info");
        EXPECT_EQ(open[0]->message, "Rain delay");
        EXPECT_EQ(labels(*open[0]), std::vector<std::string>{"OK"});
        // Closes the alert, or the next payload would find two open.
        world.dialogs().choose(0);
    }
}

// Valid JSON all the same: a number past 64 bits or a double's range, and a leading byte order
// mark, once made the payload be dropped without a word.
TEST_F(NotificationsTest, HugeNumbersAndAByteOrderMarkStillShowTheAlert) {
    bootRegistered();
    struct Case {
        std::string payload;
        std::vector<std::string> labels;
    };
    // The first two ids are far too large to be in the menu, so the alert has OK alone. The third
    // payload starts with the three bytes of a UTF-8 byte order mark, and its id 42 must still be
    // found behind them.
    const Case cases[] = {
        {R"({"aps": {"alert": "Rain delay"}, "data": {"screenId": 99999999999999999999999}})",
         {"OK"}},
        {R"({"aps": {"alert": "Rain delay"}, "data": {"screenId": 1e400}, "n": -1e+9999})", {"OK"}},
        {"\xEF\xBB\xBF"
         R"({"aps": {"alert": "Rain delay"}, "data": {"screenId": 42}})",
         {"View", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        deliver(c.payload);
        const auto open = alerts();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->message, "Rain delay");
        EXPECT_EQ(labels(*open[0]), c.labels);
        // The last option is OK at index 0 or Cancel at index 1. Both close the alert without
        // leaving the screen, so the next case starts from the same state.
        world.dialogs().choose(static_cast<int>(c.labels.size()) - 1);
        world.advance(10);
    }
}

TEST_F(AndroidNotificationsTest, ADataTextWithAByteOrderMarkIsRead) {
    bootRegistered();
    deliver(R"({"contentText": "Final today", "data": "\ufeff{\"screenId\": 42}"})");
    const auto open = alerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(labels(*open[0]), (std::vector<std::string>{"View", "Cancel"}));
}

// Digits are read up to the first other character, so "42abc" and 42.9 both give 42. A number
// outside the range of int is clamped to its nearest end: 1e25 becomes 2147483647. A value past a
// double's range gives 0, as does a text without leading digits.
TEST_F(NotificationsTest, ScreenIdIsReadFromItsLeadingDigits) {
    for (const auto& [payload, id] :
         std::vector<std::pair<std::string, int>>{{R"({"data": {"screenId": "42abc"}})", 42},
                                                  {R"({"data": {"screenId": 42.9}})", 42},
                                                  {R"({"data": {"screenId": "abc"}})", 0},
                                                  {R"({"data": {"screenId": 1e25}})", 2147483647},
                                                  {R"({"data": {"screenId": -1e25}})", -2147483648},
                                                  {R"({"data": {"screenId": 1e400}})", 0}}) {
        EXPECT_EQ(app::Notifications::screenIdOf(payload, true), id) << payload;
    }
    // A missing id is no value at all, unlike an unreadable one, which is 0.
    EXPECT_EQ(app::Notifications::screenIdOf(R"({"data": {}})", true), std::nullopt);
    // The second argument chooses the form: true reads data as an object (iOS), false as a JSON
    // text (Android). A broken inner text throws instead of passing for a missing id.
    EXPECT_EQ(app::Notifications::screenIdOf(R"({"data": "{\"screenId\": \"7\"}"})", false), 7);
    EXPECT_THROW(app::Notifications::screenIdOf(R"({"data": "{not json"})", false), std::exception);
}

// Apple's service may send the alert as a dictionary; reading it as a text showed nothing.
TEST_F(NotificationsTest, TheAlertDictionaryGivesItsBodyUnderItsTitle) {
    using app::Notifications;
    EXPECT_EQ(
        Notifications::messageOf(R"({"aps": {"alert": {"title": "Final", "body": "Now"}}})", true),
        "Final\nNow");
    EXPECT_EQ(Notifications::messageOf(R"({"aps": {"alert": {"body": "Now"}}})", true), "Now");
    // An alert with nothing but a key for a translated text has no words to show, so it counts as
    // no message.
    EXPECT_EQ(Notifications::messageOf(R"({"aps": {"alert": {"loc-key": "K"}}})", true),
              std::nullopt);
    EXPECT_EQ(Notifications::messageOf(R"({"aps": {"badge": 2, "sound": "a"}})", true),
              std::nullopt);
    EXPECT_EQ(Notifications::messageOf(R"({"contentText": "Hi"})", false), "Hi");
    EXPECT_EQ(Notifications::messageOf(R"({"contentText": 5})", false), std::nullopt);
    // Two kinds of failure are kept apart: a payload of the right form without a message gives no
    // value, while an iOS payload that has no aps throws.
    EXPECT_THROW(Notifications::messageOf(R"({"contentText": "Hi"})", true), std::exception);
}

TEST_F(NotificationsTest, BadPayloadsAreLoggedAndIgnoredAndTheNextOneIsShown) {
    bootRegistered();
    // Some of these are not JSON, some are JSON of the wrong shape, and two are well formed but
    // hold no text to show. All must end the same way: no alert, and a trace in the log.
    const char* const bad[] = {
        "not json",
        R"({'aps': {'alert': 'single quotes'}})",
        R"({"aps": {"alert": "trailing"},})",
        R"({"contentText": "no aps"})",
        R"({"aps": {"badge": 1}})",
        R"({"aps": {"alert": {"loc-key": "GAME_PLAY"}}})",
        R"([1, 2])",
    };
    for (const char* payload : bad) {
        SCOPED_TRACE(payload);
        world.application().clearLog();
        deliver(payload);
        EXPECT_TRUE(alerts().empty());
        // Two lines at least, since a line that a notification came in would not tell that it was
        // dropped.
        EXPECT_GE(world.application().logLines().size(), 2u);
    }
    // A good payload last: the refused ones must not have stopped the handling of notifications.
    deliver(R"({"aps": {"alert": {"title": "Final", "body": "Now"}}})");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "Final\nNow");
}

TEST_F(NotificationsTest, AWarningQuotesAtMost200CharactersOfThePayload) {
    bootRegistered();
    world.application().clearLog();
    // 30 characters stand before the first p, so a quote of 200 holds at most 170 of them. A run
    // of 200 would need a quote of at least 230.
    deliver(R"({"aps": {"badge": 1}, "pad": ")" + std::string(5000, 'p') + "\"}");
    EXPECT_TRUE(alerts().empty());
    // Without this flag the test would pass if no line matched and the loop checked nothing.
    bool quoted = false;
    for (const auto& line : world.application().logLines()) {
        if (line.find("without a message") != std::string::npos) {
            quoted = true;
            EXPECT_NE(line.find(R"({"aps": {"badge": 1}, "pad": "ppp)"), std::string::npos);
            EXPECT_EQ(line.find(std::string(200, 'p')), std::string::npos) << line.size();
        }
    }
    EXPECT_TRUE(quoted);
}

TEST_F(NotificationsTest, InTheBackgroundOnlyTheLastNotificationIsShownOnActivation) {
    bootRegistered();
    // From here on notifications are held. There is room for one, so "Second" takes the place of
    // "First".
    world.application().deactivate();
    deliver(R"({"aps": {"alert": "First"}})", false);
    deliver(R"({"aps": {"alert": "Second"}})", false);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(
        world.application().hasLogLine("INFO [object Notifications] Delaying notification"));
    world.application().activate();
    world.advance(1);
    const auto open = alerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->message, "Second");
    // Once shown it is no longer held, so the next activation does not bring it up again.
    EXPECT_EQ(notifications().delayedNotification(), std::nullopt);
}

TEST_F(NotificationsTest, ANotificationDuringStartUpIsShown2500MsAfterTheNavigation) {
    app::ScreenNavigator::install();
    main = app::Main::start(world.platform());
    world.advance(1);
    world.push().deliverToken("token-1");
    deliver(R"({"aps": {"alert": "Opened with"}})", false);
    // deliver() has already used 1 ms, so this is 2001 ms after the token and the later check 2601
    // ms after it; the 2500 ms end between the two.
    world.advance(2000);
    EXPECT_TRUE(alerts().empty());
    world.advance(600);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "Opened with");
}

TEST_F(NotificationsTest, BeforeRegisterANotificationStaysHeld) {
    // A trigger before registration must do nothing. If it ended the holding, a notification that
    // opened the app would be shown before there is a screen.
    notifications().triggerDelayedNotification();  // not registered: still holding
    EXPECT_TRUE(notifications().delayNotification());
    EXPECT_FALSE(notifications().isRegistered());
    // The notification the app is opened with comes right after registration, and is held
    // until 2500 ms after the navigation is built.
    world.push().deliverNotification({R"({"aps": {"alert": "Early"}})", false});
    app::ScreenNavigator::install();
    main = app::Main::start(world.platform());
    world.advance(1);
    world.push().deliverToken("token-1");
    // Read straight after the token, with no time advanced: the payload delivered before the start
    // has been kept and is now waiting in the app.
    EXPECT_EQ(notifications().delayedNotification(), R"({"aps": {"alert": "Early"}})");
    EXPECT_TRUE(world.application().hasLogLine(
        "INFO [object Notifications] Incoming notification from background: "
        R"({"aps": {"alert": "Early"}})"));
    world.advance(2000);
    EXPECT_TRUE(alerts().empty());
    world.advance(600);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "Early");
}

TEST_F(NotificationsTest, AFailedRegistrationRequestIsRetriedEvery60Seconds) {
    // Replaces the fixture's good reply, and does so before the boot, as the token is sent during
    // it.
    world.http().route("updatedevice", HttpReply::ioError());
    bootRegistered();  // the first attempt fails at once
    const std::string line =
        "ERROR [object Notifications] Send push token failed. Trying again in 60s.";
    const auto failures = [&] {
        int count = 0;
        for (const auto& l : world.application().logLines()) {
            // The comparison adds 1 for a line that matches in full and 0 for any other.
            count += l == line;
        }
        return count;
    };
    EXPECT_EQ(failures(), 1);
    // Counted from the token, the boot has used 3000 ms. Retries go out near 60001, 120002 and
    // 180003 ms, and the checks fall at 63000, 123000 and 183000, so the 3000 ms absorb the small
    // drift.
    world.advance(60000);
    EXPECT_EQ(failures(), 2);
    world.advance(60000);
    EXPECT_EQ(failures(), 3);
    world.http().route("updatedevice", HttpReply::text("1"));
    world.advance(60000);
    const auto sent = world.http().requestsTo("updatedevice");
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 1; i < sent.size(); ++i) {
        // The 60 s run from the failed reply and not from the request, which makes the distance
        // 60001 ms.
        EXPECT_EQ(sent[i].atMs - sent[i - 1].atMs, 60000 + 1);  // a reply comes 1 ms later
    }
    EXPECT_EQ(failures(), 3);
    // Two more intervals without a request: a success ends the retries.
    world.advance(120000);
    EXPECT_EQ(world.http().requestsTo("updatedevice").size(), 4u);
}

}  // namespace
