/*
 * Checks the services shared by the whole app: log, environment, texts, dialogs and settings. Each
 * test builds a simulated world first, because these services act through its platform. Language,
 * device and supported features are set before Environment::init, which picks the string table
 * that Locale and then DialogBuilder draw on. The settings live in one shared instance, and a new
 * world starts them from their defaults.
 */
#include <gtest/gtest.h>

#include "Globals.h"
#include "Log.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "platform/sim/World.h"

namespace {

// Has a virtual method so that the type of the object behind a Probe pointer can be found at run
// time. The log can then name MenuModel although it is handed a const Probe*.
class Probe {
public:
    virtual ~Probe() = default;
};
class MenuModel : public Probe {};

// The bracketed source appears only when a source is passed, so "no source" follows its level
// directly. The expected names carry no namespace, and an exception is logged with its what()
// text.
TEST(Log, LineIsLevelSourceMessage) {
    sim::World world;
    MenuModel model;
    const Probe* source = &model;
    app::Log::info("Loading http://x/?", source);
    app::Log::warning("no source");
    app::Log::error("bad", source);
    app::Log::assertion("a");
    app::Log::exception(std::runtime_error("trace text"), source);
    EXPECT_EQ(world.application().logLines(),
              (std::vector<std::string>{"INFO [object MenuModel] Loading http://x/?",
                                        "WARNING no source", "ERROR [object MenuModel] bad",
                                        "ASSERTION a", "EXCEPTION [object MenuModel] trace text"}));
}

// Text from a reply must stay on one log line, or its content could pass for an entry of its own.
// A line break becomes a backslash and "n", and other control bytes such as 1b become "\x1b". The
// bytes C3 A4 form one UTF-8 letter and stay as they are. The length 51 is needed because the text
// holds a zero byte.
TEST(Log, ControlCharactersFromRepliesCannotForgeLines) {
    sim::World world;
    app::Log::error(
        std::string("Image download failed: line1\nINFO forged\r\0x\t\x1b[2J\x7f\xc3\xa4", 51));
    EXPECT_EQ(
        world.application().logLines(),
        (std::vector<std::string>{
            "ERROR Image download failed: line1\\nINFO forged\\r\\x00x\\t\\x1b[2J\\x7f\xc3\xa4"}));
}

TEST(Log, ReleaseBuildWritesNothing) {
    sim::World world;
    // Switched after the world is built and before the first line is written; no level gets
    // through, exceptions included.
    world.application().setDebugBuild(false);
    app::Log::info("x");
    app::Log::error("y");
    app::Log::exception(std::runtime_error("z"));
    EXPECT_TRUE(world.application().logLines().empty());
}

// Pairs the language the system reports with the table that is chosen and two texts from it. "OK"
// is the same in both tables, so the loading title is what tells them apart.
struct LanguageCase {
    const char* system;
    const char* language;
    const char* okText;
    const char* loadingTitle;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.system;
}

class EnvironmentLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(EnvironmentLanguage, PicksTheStringTable) {
    const auto& c = GetParam();
    sim::World world;
    world.installAssets();
    world.application().setSystemLanguage(c.system);
    // Must follow the language and the assets, since the string table is picked and read here.
    app::Environment::init(world.platform());
    EXPECT_EQ(app::Environment::language(), c.language);
    EXPECT_EQ(app::Locale::getString("label_button_ok"), c.okText);
    EXPECT_EQ(app::Locale::getString("alert_title_loading"), c.loadingTitle);
}

// Case does not matter, and "at" and "ch" lead to the German table as well. A language without a
// table, such as "fr", gets the English one.
INSTANTIATE_TEST_SUITE_P(Table, EnvironmentLanguage,
                         ::testing::Values(LanguageCase{"de", "de", "OK", "Einen Moment bitte"},
                                           LanguageCase{"DE", "de", "OK", "Einen Moment bitte"},
                                           LanguageCase{"at", "de", "OK", "Einen Moment bitte"},
                                           LanguageCase{"ch", "de", "OK", "Einen Moment bitte"},
                                           LanguageCase{"fr", "en", "OK", "Loading"},
                                           LanguageCase{"en", "en", "OK", "Loading"}));

// A lookup does not fail: an unknown key comes back unchanged unless a fallback is given. This
// lets callers pass a finished text where a key is expected, as the dialog tests do.
TEST(Locale, MissingKeyGivesTheKeyOrTheFallback) {
    sim::World world;
    world.installAssets();
    app::Environment::init(world.platform());
    EXPECT_EQ(app::Locale::getString("no_such_key"), "no_such_key");
    EXPECT_EQ(app::Locale::getString("no_such_key", std::string("fallback")), "fallback");
    EXPECT_EQ(app::Locale::getString("Ready text, not a key"), "Ready text, not a key");
}

// A new text has to go into both files at the same position, and the count below has to rise with
// it.
TEST(Locale, LanguageFilesCarryTheSameKeysInTheSameOrder) {
    sim::World world;
    world.installAssets();
    auto keysOf = [&](const std::string& lang) {
        auto read = world.files().readFile(world.files().applicationDirectory() + "/assets/lang_" +
                                           lang + ".json");
        simdjson::dom::parser parser;
        std::vector<std::string> keys;
        for (auto field : parser.parse(read.data).get_object()) {
            // Copied into strings because the key is a view into memory the parser owns, and the
            // parser ends with this lambda.
            keys.emplace_back(field.key);
        }
        return keys;
    };
    auto en = keysOf("en");
    // with the schedule's empty state, the match sheet, the screen reader's names, the
    // countries, the fans' own texts, My Velantis, the alert that keeps the result back and
    // the favourites' matches
    EXPECT_EQ(en.size(), 161u);
    // Comparing the lists as they stand checks the order as well as the names.
    EXPECT_EQ(en, keysOf("de"));
}

TEST(Environment, MissingLanguageFileShowsRawKeys) {
    sim::World world;  // no assets installed
    world.application().setSystemLanguage("de");
    app::Environment::init(world.platform());
    EXPECT_EQ(app::Locale::getString("label_button_ok"), "label_button_ok");
}

// Platform and form factor are separate answers, so the table holds all four combinations.
struct DeviceCase {
    const char* device;
    bool ios;
    bool tablet;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.device;
}

class EnvironmentDevice : public ::testing::TestWithParam<DeviceCase> {};

// The log is compared as a whole. Another line written during init, or a different order of these
// three, fails every row.
TEST_P(EnvironmentDevice, DetectsPlatformAndFormFactorAndLogsThem) {
    const auto& c = GetParam();
    sim::World world(c.device);
    app::Environment::init(world.platform());
    EXPECT_EQ(app::Environment::isIos(), c.ios);
    EXPECT_EQ(app::Environment::isTablet(), c.tablet);
    const std::vector<std::string> expected = {
        std::string("INFO [object Environment] Device is running ") + (c.ios ? "iOS" : "Android"),
        std::string("INFO [object Environment] Device is treated as ") +
            (c.tablet ? "a tablet" : "a phone"),
        std::string("INFO [object Environment] Device ID ") + sim::SimDeviceInfo::DEVICE_ID};
    EXPECT_EQ(world.application().logLines(), expected);
    EXPECT_EQ(app::Environment::version(), 633);
}

INSTANTIATE_TEST_SUITE_P(Table, EnvironmentDevice,
                         ::testing::Values(DeviceCase{"iphone", true, false},
                                           DeviceCase{"ipad", true, true},
                                           DeviceCase{"android-phone", false, false},
                                           DeviceCase{"android-tablet", false, true}));

// Keeps the region and the letter case, unlike language(), which gives a plain table name such as
// "de".
TEST(Environment, LocaleIsTheFirstPreferredLanguageUnchanged) {
    sim::World world;
    world.application().setPreferredLanguages({"de-DE", "en-US"});
    app::Environment::init(world.platform());
    EXPECT_EQ(app::Environment::locale(), "de-DE");
}

// A platform may offer neither a device id nor dialogs. The id is then empty and not logged, and
// createAlert returns null, so a caller has to test the pointer before show.
TEST(Environment, UnsupportedServicesLeaveIdAndDialogsEmpty) {
    sim::World world;
    world.device().setSupported(false);
    world.platform().dialogs = nullptr;
    app::Environment::init(world.platform());
    EXPECT_FALSE(app::Environment::deviceId().has_value());
    EXPECT_EQ(app::Environment::dialog(), nullptr);
    EXPECT_EQ(app::DialogBuilder::createAlert("alert_title_error", "x"), nullptr);
    EXPECT_FALSE(world.application().logContains("Device ID"));
}

TEST(Environment, SetsUpFacebookWithTheAppIdSetting) {
    sim::World world;
    world.social().setSupported(true, true);
    // Has to come before init, which hands the id on to the social service.
    app::Globals::instance().applySettings(R"({"FACEBOOK_APP_ID":"123456789012345"})");
    app::Environment::init(world.platform());
    EXPECT_EQ(world.social().facebookAppId(), "123456789012345");
}

// Starts the app in German so that expected labels differ from the English ones. The device is a
// constructor argument because the world takes it when it is built; derived fixtures choose
// another through it.
class DialogBuilderTest : public ::testing::Test {
protected:
    explicit DialogBuilderTest(const char* device = "iphone") : world(device) {
        world.installAssets();
        world.application().setSystemLanguage("de");
        app::Environment::init(world.platform());
    }
    sim::World world;
};

// The texts come from the string table, not from the caller, whose one choice is whether the
// dialog can be cancelled.
TEST_F(DialogBuilderTest, ProgressDialogUsesTheLoadingTexts) {
    auto dialog = app::DialogBuilder::createProgressDialog(true);
    ASSERT_TRUE(dialog);
    dialog->show();
    auto open = world.dialogs().openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0]->progress);
    EXPECT_TRUE(open[0]->cancelable);
    EXPECT_EQ(open[0]->cancelLabel, "Abbrechen");  // the app's text, not the platform's
    EXPECT_EQ(open[0]->title, "Einen Moment bitte");
    EXPECT_EQ(open[0]->message, "Ihre Daten werden geladen.");
    EXPECT_EQ(world.dialogs().theme(), "device:default:light");
    dialog->dismiss();
    EXPECT_TRUE(world.dialogs().openDialogs().empty());
}

// The title is a key and is translated to "Info". The message matches no key, so it is shown word
// for word.
TEST_F(DialogBuilderTest, AlertShowsANotificationTextUnchanged) {
    auto dialog =
        app::DialogBuilder::createAlert("alert_title_notification", "Finale heute 14 Uhr!");
    dialog->show();
    auto open = world.dialogs().openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title, "Info");
    EXPECT_EQ(open[0]->message, "Finale heute 14 Uhr!");
    ASSERT_EQ(open[0]->options.size(), 1u);
    EXPECT_EQ(open[0]->options[0].label, "OK");
}

// Option 0 carries the confirm label and option 1 the cancel label. Choosing 1 or -1 must leave
// the callback alone, and confirmed returns to 0 so that the rounds stay independent.
TEST_F(DialogBuilderTest, OnlyTheConfirmOptionRunsOnConfirm) {
    int confirmed = 0;
    for (int option : {1, 0, -1}) {
        auto dialog = app::DialogBuilder::createConfirm(
            "alert_title_notification", "text", [&] { ++confirmed; }, "label_button_view");
        dialog->show();
        dialog.reset();  // a shown dialog keeps itself alive until it closes
        auto open = world.dialogs().openDialogs();
        // Also shows that the choice made in the previous round closed that round's dialog.
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->options[0].label, "Anschauen");
        EXPECT_EQ(open[0]->options[0].style, 3);
        EXPECT_EQ(open[0]->options[1].label, "Abbrechen");
        EXPECT_EQ(open[0]->options[1].style, 1);
        world.dialogs().choose(option);
        EXPECT_EQ(confirmed, option == 0 ? 1 : 0);
        confirmed = 0;
    }
}

// Hands the device name up, since the world cannot change its device after construction.
class AndroidDialogs : public DialogBuilderTest {
protected:
    AndroidDialogs() : DialogBuilderTest("android-phone") {}
};

TEST_F(AndroidDialogs, UseTheMaterialTheme) {
    app::DialogBuilder::createAlert("a", "b")->show();
    EXPECT_EQ(world.dialogs().theme(), "material:light");
}

// FILE_BASE_URL follows BACKEND_ORIGIN, so one setting moves both addresses. The number given for
// GOOGLE_API_KEY is skipped and the call still returns true; text that is not JSON returns false
// and leaves earlier values in place.
TEST(Globals, SettingsOverrideDefaultsAndIgnoreWrongKinds) {
    sim::World world;
    auto& globals = app::Globals::instance();
    EXPECT_EQ(app::Globals::API_BASE_URL(),
              "http://127.0.0.1:8080/velantis_app/2013/index.php/api/");
    EXPECT_TRUE(globals.applySettings(R"({"BACKEND_ORIGIN":"http://example.test",
        "API_KEY":"ffffffffffffffffffffffffffffffff","GOOGLE_API_KEY":5})"));
    EXPECT_EQ(app::Globals::FILE_BASE_URL(), "http://example.test/velantis_app/2013/uploads/");
    EXPECT_EQ(app::Globals::API_KEY(), "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(app::Globals::GOOGLE_API_KEY(), "");
    EXPECT_FALSE(globals.applySettings("not json"));
    EXPECT_EQ(app::Globals::API_KEY(), "ffffffffffffffffffffffffffffffff");
}

// Compares lengths only, so the keys can be replaced by others of the same form without touching
// the test.
TEST(Globals, PackageSettingsHoldTheDemoKeys) {
    sim::World world;
    world.installAssets();
    ASSERT_TRUE(app::Globals::instance().applySettingsFile(world.files().applicationDirectory() +
                                                           "/assets/settings.json"));
    EXPECT_EQ(app::Globals::API_KEY().size(), 32u);
    EXPECT_EQ(app::Globals::GOOGLE_API_KEY().size(), 39u);
    EXPECT_EQ(app::Globals::FACEBOOK_APP_ID().size(), 15u);
    EXPECT_EQ(app::Globals::GCM_SENDER_ID().size(), 12u);
}

// The inner block ends the first world before the second begins, so the changed key could survive
// only in the shared instance.
TEST(Instances, WorldResetsEverySingleInstance) {
    {
        sim::World world;
        app::Globals::instance().applySettings(R"({"API_KEY":"changed"})");
    }
    sim::World fresh;
    EXPECT_EQ(app::Globals::API_KEY(), "");
}

}  // namespace
