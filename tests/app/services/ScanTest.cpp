/*
 * Takes code scanning from the button or a scan link through the camera permission and the scanner
 * to its result. A code that is a web address, or that makes one when added to the link's
 * redirect, opens in a web view that replaces the screen it was scanned from; any other code ends
 * in an alert. The tests play the user, the camera and the permission prompt on a simulated
 * device, and read the outcome from the screens, the alerts and the log. Leaving the competition
 * screen disposes of the scanner, and the next scan sets it up again.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppTheme.h"
#include "app/AppFixture.h"
#include "app/services/OpenAlerts.h"
#include "kit/Button.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "managers/Assets.h"
#include "navigation/Scan.h"
#include "navigation/URI.h"
#include "views/controls/TabletHeader.h"
#include "views/screens/ScanCompetitionScreen.h"

namespace nav_test {
namespace {

using Authorisation = platform::ScannerService::Authorisation;
using app::Scan;

// Both competition items have the same content type. 176 is there because a tablet cannot open
// 174.
const char* const SCAN_MENU = R"([
 {"id": 5, "display_type": 1, "content_type": 11, "title": "News"},
 {"id": 174, "display_type": 1, "content_type": 19, "title": "Competition"},
 {"id": 176, "display_type": 1, "content_type": 19, "title": "Competition on every device"}
])";

class ScanTest : public AppFixture {
protected:
    explicit ScanTest(const std::string& device = "iphone") : AppFixture(device) {
        world.application().setDebugBuild(true);
        world.http().route("getappstructure", sim::HttpReply::text(SCAN_MENU));
        world.scanner().setSupported(true);
    }

    // Item 174 is the phones' own: tablets leave it out of their menu.
    app::ScanCompetitionScreen* openCompetition(int id = 174) {
        boot();
        navigator().setMenuItem(item(5));
        world.advance(1000);
        navigator().setMenuItem(item(id));
        world.advance(1000);
        return screen();
    }
    app::ScanCompetitionScreen* screen() {
        return dynamic_cast<app::ScanCompetitionScreen*>(navigator().activeScreen());
    }
    // Taps the middle of the button in stage coordinates, so the touch takes the same way as a
    // user's. The competition screen must be active, as screen() is used without a check.
    void tapScanButton() {
        auto* button = screen()->scanButton();
        const auto centre = button->localToGlobal({button->width() / 2, button->height() / 2});
        world.tap(centre.x, centre.y);
    }
    std::vector<const sim::SimDialogService::Record*> alerts() {
        return services_test::openAlerts(world);
    }
    // Compares whole lines, so the message must be complete and logged at INFO by Scan.
    bool hasLog(const std::string& message) {
        return world.application().hasLogLine("INFO [object Scan] " + message);
    }
};

class TabletScanTest : public ScanTest {
protected:
    TabletScanTest() : ScanTest("ipad") {}
};

TEST_F(ScanTest, TheCompetitionScreenShowsLogoTextsAndTheScanButton) {
    auto* competition = openCompetition();
    ASSERT_NE(competition, nullptr);
    EXPECT_EQ(navigator().activeScreenID(), "scanCompetitionScreen_174");
    const auto* logo = competition->logo();
    // The source can hold something other than a texture, and then get_if gives null; checked here
    // because the next line dereferences it.
    ASSERT_NE(std::get_if<std::shared_ptr<const kit::Texture>>(&logo->source()), nullptr);
    // Compares the pointers: the logo must use the very texture that Assets hands out, not a copy
    // of it.
    EXPECT_EQ(*std::get_if<std::shared_ptr<const kit::Texture>>(&logo->source()),
              app::Assets::getTexture("logo-phone"));
    const double gap = app::AppTheme::GAP_LARGE();
    EXPECT_DOUBLE_EQ(logo->x(), gap);
    EXPECT_DOUBLE_EQ(logo->y(), gap);
    // One gap is left free on either side.
    EXPECT_DOUBLE_EQ(logo->width(), competition->width() - 2 * gap);
    EXPECT_EQ(competition->headline()->text(), "Gewinnspiel");
    EXPECT_EQ(competition->subline()->text(), "Jetzt teilnehmen und einen Tennisball gewinnen!");
    // rfind with position 0 can only match at the start, so this asks whether the text begins with
    // these words.
    EXPECT_EQ(competition->body()->text().rfind("Um am Gewinnspiel teilzunehmen", 0), 0u);
    EXPECT_EQ(competition->scanButton()->label(), "Scan now");
    const auto* button = competition->scanButton();
    EXPECT_NEAR(button->x() + button->width() / 2, competition->width() / 2, 1);
    EXPECT_DOUBLE_EQ(button->y(), competition->body()->y() + competition->body()->height() + gap);
    const auto* spacer = competition->spacer();
    EXPECT_DOUBLE_EQ(spacer->y(), button->y() + button->height() + gap);
    // The same value as the spacer's top in the line before, so the spacer has no height. It only
    // carries the end of the content one gap past the button.
    EXPECT_DOUBLE_EQ(spacer->y() + spacer->height(), button->y() + button->height() + gap)
        << "the content ends one large gap below the button";
}

TEST_F(TabletScanTest, OnATabletTheLogoIsTheTabletsAndTheContentStartsBelowTheHeader) {
    auto* competition = openCompetition(176);
    ASSERT_NE(competition, nullptr) << navigator().activeScreenID();
    EXPECT_EQ(*std::get_if<std::shared_ptr<const kit::Texture>>(&competition->logo()->source()),
              app::Assets::getTexture("logo-tablet"));
    ASSERT_NE(competition->tabletHeader(), nullptr);
    // The header covers the top of the screen, so the content has to begin at its lower edge.
    EXPECT_DOUBLE_EQ(competition->container()->y(),
                     competition->tabletHeader()->y() + competition->tabletHeader()->height());
}

TEST_F(ScanTest, TheFirstScanAsksForTheCameraAndGrantingOpensTheScanner) {
    openCompetition();
    tapScanButton();
    EXPECT_TRUE(world.scanner().isPromptOpen());
    EXPECT_TRUE(Scan::instance().isWaitingToScan());
    EXPECT_EQ(world.scanner().scans(), 0);
    tapScanButton();  // while waiting nothing more happens
    EXPECT_EQ(world.scanner().prompts(), 1);
    // The answer alone starts the scan that was waiting; the user does not tap again.
    world.scanner().answerAccess(Authorisation::Authorised);
    EXPECT_TRUE(hasLog("Scanner authorisation authorised"));
    EXPECT_EQ(world.scanner().scans(), 1);
    EXPECT_TRUE(Scan::instance().isScanning());
    EXPECT_FALSE(Scan::instance().isWaitingToScan());
    const auto& options = world.scanner().lastOptions();
    ASSERT_TRUE(options);
    // 64 is the QR code and 25 the I25 bar code, as the log lines of the tests below show. The
    // comparison includes their order.
    EXPECT_EQ(options->symbologies, (std::vector<int>{64, 25}));
    EXPECT_EQ(options->cancelLabel, "Cancel");
    EXPECT_EQ(options->colour, 0xFFFFFFu);
    EXPECT_EQ(options->textColour, 0xCC0000u);
    EXPECT_TRUE(options->singleResult);
    EXPECT_TRUE(options->rearCamera);
    // The scanner reports its start a moment after the call, so the log line needs this
    // millisecond.
    world.advance(1);
    EXPECT_TRUE(hasLog("Scan started"));
}

TEST_F(ScanTest, ARefusalLeavesOnlyTheLogLineAndTheNextScanShowsTheUnauthorisedAlert) {
    openCompetition();
    tapScanButton();
    world.scanner().answerAccess(Authorisation::Denied);
    EXPECT_TRUE(hasLog("Scanner authorisation denied"));
    // The user has just refused and is not told so at once. The alert belongs to the next attempt,
    // which can no longer bring up the prompt.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(world.scanner().scans(), 0);
    tapScanButton();
    const auto open = alerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title, "Error");
    EXPECT_EQ(open[0]->message,
              "You have denied the access to the camera. Please check your settings.");
    EXPECT_EQ(navigator().activeScreenID(), "scanCompetitionScreen_174");
}

TEST_F(ScanTest, RestrictedAndUnknownCamerasAlsoGetTheUnauthorisedAlert) {
    openCompetition();
    // Opens the prompt that the first answer closes. In the second round there is no prompt, and
    // answerAccess() just changes the status.
    tapScanButton();
    for (auto [status, name] : {std::pair{Authorisation::Restricted, "restricted"},
                                std::pair{Authorisation::Unknown, "unknown"}}) {
        world.scanner().answerAccess(status);
        EXPECT_TRUE(hasLog(std::string("Scanner authorisation ") + name));
        tapScanButton();
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0]->title, "Error");
        // Closes the alert so that the next status again finds exactly one.
        world.dialogs().choose(0);
    }
    EXPECT_EQ(world.scanner().scans(), 0);
}

TEST_F(ScanTest, AScannerThatDoesNotStartShowsTheFailedAlert) {
    openCompetition();
    // Permission is given beforehand, so the tap goes straight to the scanner without a prompt.
    world.scanner().answerAccess(Authorisation::Authorised);
    world.scanner().setStartSucceeds(false);
    tapScanButton();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "The scanner could not be started. Please try again.");
    // The flag must be off again: while it is set further scans are ignored, and trying again as
    // the alert advises would do nothing.
    EXPECT_FALSE(Scan::instance().isScanning());
}

TEST_F(ScanTest, AnHttpsQrCodeReplacesTheCompetitionWithTheWebViewOfThatAddress) {
    openCompetition();
    world.scanner().answerAccess(Authorisation::Authorised);
    // Taken with the competition on the stack. The same count at the end means that the web view
    // replaced it and was not put on top.
    const auto depth = navigator().stackCount();
    Scan::instance().scan();
    Scan::instance().scan();  // one scan at a time
    EXPECT_EQ(world.scanner().scans(), 1);
    // The address is in mixed case because a scanned address must reach the web view exactly as it
    // was read.
    ASSERT_TRUE(world.scanner().find("HTTPS://Win.Example/Prize?id=7", platform::SYMBOLOGY_QR));
    EXPECT_TRUE(hasLog("Code found HTTPS://Win.Example/Prize?id=7, 64"));
    world.advance(1000);
    // Only the start of the id is compared, as the rest is not fixed by the test.
    EXPECT_EQ(navigator().activeScreenID().rfind("webViewScreen_", 0), 0u);
    auto shown = navigator().activeMenuItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->contentParams, "HTTPS://Win.Example/Prize?id=7");
    EXPECT_EQ(shown->contentType, app::MenuModel::CONTENT_EXTERNAL_SHORTCUT);
    EXPECT_EQ(navigator().stackCount(), depth);
    // The competition screen is gone, and with it the scanner.
    EXPECT_FALSE(Scan::instance().isInitialized());
    EXPECT_GE(world.scanner().disposals(), 1);
    navigator().popScreen();
    world.advance(1000);
    // Going back leads to the news and not to the competition, which would otherwise offer the
    // scan again.
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
}

TEST_F(ScanTest, AScanLinkAppendsTheBarCodeToItsLowerCasedAddress) {
    boot();
    world.scanner().answerAccess(Authorisation::Authorised);
    navigator().setMenuItem(item(5));
    world.advance(1000);
    ASSERT_TRUE(app::URI::handleUri(std::string("scan://HTTP://Win.Example/Ticket?Code=")));
    EXPECT_EQ(Scan::instance().redirectUrl(), "http://win.example/ticket?code=");
    ASSERT_TRUE(world.scanner().find("0123456789", platform::SYMBOLOGY_I25));
    EXPECT_TRUE(hasLog("Code found 0123456789, 25"));
    world.advance(1000);
    auto shown = navigator().activeMenuItem();
    ASSERT_NE(shown, nullptr);
    // The bar code is appended to the end of the redirect, so a link has to end where its
    // parameter's value begins.
    EXPECT_EQ(shown->contentParams, "http://win.example/ticket?code=0123456789");
    // The app has one screen after boot() and the news makes two. A web page on top of the news
    // would make three.
    EXPECT_EQ(navigator().stackCount(), 2u) << "the web page took the news screen's place";
}

TEST_F(ScanTest, CancellingOnlyLogsAndTheScreenStays) {
    openCompetition();
    world.scanner().answerAccess(Authorisation::Authorised);
    tapScanButton();
    // Lets "Scan started" reach the log before it is cleared; otherwise it would turn up among the
    // lines compared below.
    world.advance(1);
    world.application().clearLog();
    ASSERT_TRUE(world.scanner().cancel());
    world.advance(1000);
    EXPECT_EQ(world.application().logLines(),
              std::vector<std::string>{"INFO [object Scan] Scan cancelled"});
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(navigator().activeScreenID(), "scanCompetitionScreen_174");
    EXPECT_FALSE(Scan::instance().isScanning());
}

TEST_F(ScanTest, LeavingTheCompetitionDisposesTheScannerAndTheNextScanStartsAfresh) {
    openCompetition();
    world.scanner().answerAccess(Authorisation::Authorised);
    tapScanButton();
    EXPECT_TRUE(Scan::instance().isInitialized());
    navigator().popScreen();
    world.advance(1000);
    EXPECT_EQ(world.scanner().disposals(), 1);
    EXPECT_FALSE(Scan::instance().isInitialized());
    EXPECT_FALSE(Scan::instance().isScanning());
    // Listeners left on the scanner would bring a late result to a screen that is gone.
    EXPECT_FALSE(world.scanner().hasListeners());
    Scan::instance().scan();
    EXPECT_TRUE(Scan::instance().isInitialized());
    // The count is the simulator's total: one scan before leaving and one after. The permission
    // given earlier still holds, so no prompt stands in between.
    EXPECT_EQ(world.scanner().scans(), 2);
}

TEST_F(ScanTest, UnsupportedScanningDoesNothingVisible) {
    // Must come before the tap, as support is looked at when scanning is set up.
    world.scanner().setSupported(false);
    openCompetition();
    tapScanButton();
    EXPECT_FALSE(Scan::instance().isInitialized());
    EXPECT_TRUE(alerts().empty());
    // Asking for the camera would be pointless on a device that cannot scan, so not even the
    // prompt appears.
    EXPECT_EQ(world.scanner().prompts(), 0);
}

// Only a code that begins with a web scheme is a web address; a code that merely holds one,
// such as a script link, is not loaded.
TEST(ScanAddressTest, OnlyCodesStartingWithAWebSchemeAreWebAddresses) {
    struct Case {
        const char* code;
        std::optional<std::string> redirect;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"https://win.example/a", std::nullopt, "https://win.example/a"},
        {"HtTp://win.example/a", std::nullopt, "HtTp://win.example/a"},
        {"https://win.example/a", "http://r.example/?c=", "https://win.example/a"},
        {"javascript:alert(1)//http://x", std::nullopt, std::nullopt},
        {"javascript:alert(1)//http://x",
         "http://r.example/?c=", "http://r.example/?c=javascript:alert(1)//http://x"},
        {" https://x", std::nullopt, std::nullopt},
        {"0123456789", "http://r.example/?c=", "http://r.example/?c=0123456789"},
        {"0123456789", std::nullopt, std::nullopt},
        {"0123456789", "", std::nullopt},
        {"0123456789", "javascript:alert(1)//", std::nullopt},
        {"0123456789", "file:///etc/?c=", std::nullopt},
        {"http:/", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // A plain function of its two arguments, so this test needs neither a device nor a running
        // app.
        EXPECT_EQ(Scan::addressFor(c.code, c.redirect), c.address)
            << c.code << " with " << c.redirect.value_or("(none)");
    }
}

TEST_F(ScanTest, ACodeThatIsNoWebAddressWithoutARedirectShowsTheInvalidCodeAlert) {
    openCompetition();
    world.scanner().answerAccess(Authorisation::Authorised);
    tapScanButton();
    ASSERT_TRUE(world.scanner().find("javascript:alert(1)//http://x", platform::SYMBOLOGY_QR));
    world.advance(1000);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "Invalid code");
    EXPECT_EQ(alerts()[0]->message,
              "The scanned code is invalid. Please try again with a different code.");
    // The user stays on the competition screen and can scan again; no web view may have been
    // created on the way.
    EXPECT_EQ(navigator().activeScreenID(), "scanCompetitionScreen_174");
    EXPECT_TRUE(world.webViews().views().empty());
}

TEST_F(ScanTest, ABareWebSchemeWithoutAHostIsAnInvalidCode) {
    openCompetition();
    world.scanner().answerAccess(Authorisation::Authorised);
    tapScanButton();
    // Unlike http:/ in the table above, the scheme is complete here with both slashes, but nothing
    // follows it.
    ASSERT_TRUE(world.scanner().find("http://", platform::SYMBOLOGY_QR));
    world.advance(1000);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "Invalid code");
    EXPECT_EQ(navigator().activeScreenID(), "scanCompetitionScreen_174");
    EXPECT_TRUE(world.webViews().views().empty());
}

TEST_F(ScanTest, ARedirectThatIsNoWebAddressIsRefusedTheSameWay) {
    boot();
    world.scanner().answerAccess(Authorisation::Authorised);
    // The link itself is accepted and the scan starts; the redirect is judged when a code has been
    // found.
    app::URI::handleUri(std::string("scan://javascript:alert(1)//"));
    ASSERT_TRUE(world.scanner().find("0123456789", platform::SYMBOLOGY_I25));
    world.advance(1000);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "Invalid code");
    // Still the one screen from boot(): neither the link nor the refused code has opened another.
    EXPECT_EQ(navigator().stackCount(), 1u);
}

}  // namespace
}  // namespace nav_test
