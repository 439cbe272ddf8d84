/*
 * Drives the share entries of the app's menu in a simulated world and checks what each channel
 * receives. The fixture routes the menu request to a fixed JSON menu and switches sharing on
 * before the app boots. A test then picks an entry by id and reads back the last recorded share or
 * the alerts that are open. Device language and available channels are set before boot(), so the
 * app starts with them in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "Globals.h"
#include "app/AppFixture.h"
#include "app/services/OpenAlerts.h"
#include "managers/Social.h"

namespace nav_test {
namespace {

// The entries from 60 on share content type 15, so it is content_params that tells the channels
// apart. The address in 64 matches none of them, which gives the tests an entry that leads
// nowhere.
const char* const SHARE_MENU = R"([
 {"id": 5, "display_type": 1, "content_type": 11, "title": "News"},
 {"id": 60, "content_type": 15, "title": "Mail", "content_params": "mailto:"},
 {"id": 61, "content_type": 15, "title": "Facebook", "content_params": "http://facebook.com"},
 {"id": 62, "content_type": 15, "title": "Tweet", "content_params": "http://twitter.com"},
 {"id": 63, "content_type": 15, "title": "Other", "content_params": "http://plus.google.com"},
 {"id": 64, "content_type": 15, "title": "Nothing", "content_params": "http://example.com"}
])";

class SocialTest : public AppFixture {
protected:
    explicit SocialTest(const std::string& device = "iphone") : AppFixture(device) {
        world.http().route("getappstructure", sim::HttpReply::text(SHARE_MENU));
        world.social().setSupported(true);
    }

    // Needs a booted app. The short advance lets the selection take effect before a test looks at
    // shares or alerts.
    void choose(int id) {
        navigator().setMenuItem(item(id));
        world.advance(10);
    }
    // Needs at least one recorded share, since back() has nothing to refer to on an empty list.
    // Tests that expect no share check shares() for emptiness instead.
    const sim::SimSocialService::Share& lastShare() { return world.social().shares().back(); }
    // Joins title and message with a colon, so a dialog titled "Error" compares directly with
    // NOT_SUPPORTED.
    std::vector<std::string> alertMessages() {
        std::vector<std::string> messages;
        for (const auto* dialog : services_test::openAlerts(world)) {
            messages.push_back(dialog->title + ": " + dialog->message);
        }
        return messages;
    }
};

class GermanSocialTest : public SocialTest {
protected:
    // The base constructor has already built the world here, and boot() comes later, so the app
    // starts on a German device.
    GermanSocialTest() : SocialTest("iphone") { world.application().setSystemLanguage("de"); }
};

const char* const NOT_SUPPORTED = "Error: There is no corresponding app installed on your device.";

TEST_F(SocialTest, EachChannelGetsTheMessageInItsOwnShape) {
    boot();
    const std::string link = app::Globals::SHARE_URL();
    const std::string title = "The Velantis App";
    const std::string text =
        "Matches, Music & More – always up to date with the Velantis App. Come and join us!";

    choose(60);
    EXPECT_EQ(lastShare().channel, "mail");
    EXPECT_EQ(lastShare().subject, title);
    EXPECT_EQ(lastShare().recipient, "");
    // Mail is sent as HTML, so text and link are joined by break tags. The generic share below is
    // plain text and uses two newlines for the same gap.
    EXPECT_EQ(lastShare().text, text + "<br/><br/>" + link);
    EXPECT_TRUE(lastShare().html);

    choose(61);
    EXPECT_EQ(lastShare().channel, "facebook");
    EXPECT_EQ(lastShare().subject, title);
    EXPECT_EQ(lastShare().text, text);
    EXPECT_EQ(lastShare().link, link);

    choose(62);
    EXPECT_EQ(lastShare().channel, "tweet");
    // A tweet carries the title and the link in its text, without the long message.
    EXPECT_EQ(lastShare().text, title + " " + link);

    choose(63);
    EXPECT_EQ(lastShare().channel, "generic");
    EXPECT_EQ(lastShare().subject, title);
    EXPECT_EQ(lastShare().text, text + "\n\n" + link);
    EXPECT_FALSE(lastShare().html);
    EXPECT_TRUE(alertMessages().empty());
}

TEST_F(GermanSocialTest, GermanDevicesShareTheGermanTexts) {
    boot();
    const std::string link = app::Globals::SHARE_URL();
    choose(60);
    EXPECT_EQ(lastShare().subject, "Die neue Velantis App");
    EXPECT_EQ(lastShare().text,
              "Matches, Music & More - jetzt für iOS & Android!<br/><br/>" + link);
    choose(62);
    EXPECT_EQ(lastShare().text, "Die neue Velantis App " + link);
    choose(63);
    EXPECT_EQ(lastShare().text, "Matches, Music & More - jetzt für iOS & Android!\n\n" + link);
}

TEST_F(SocialTest, AChannelThatIsNotThereGivesTheNotSupportedAlert) {
    world.social().setChannels(/*mail=*/false, /*tweet=*/true, /*generic=*/true);
    boot();
    // The direct call reports failure through its return value. After it and the menu pick
    // together, exactly one alert is expected.
    EXPECT_FALSE(app::Social::instance().shareEmail());
    choose(60);
    EXPECT_TRUE(world.social().shares().empty());
    EXPECT_EQ(alertMessages(), std::vector<std::string>{NOT_SUPPORTED});
    // Answers the first alert, so the single one expected below belongs to entry 64 and is not
    // left over.
    world.dialogs().choose(0);
    choose(64);  // no channel named at all
    EXPECT_EQ(alertMessages(), std::vector<std::string>{NOT_SUPPORTED});
}

TEST_F(SocialTest, WithoutASharingServiceEveryChannelIsUnavailable) {
    // Overrides the support that the fixture's constructor switched on.
    world.social().setSupported(false);
    boot();
    auto& social = app::Social::instance();
    EXPECT_FALSE(social.shareEmail());
    EXPECT_FALSE(social.shareFacebook());
    EXPECT_FALSE(social.shareTwitter());
    EXPECT_FALSE(social.shareGeneric());
    choose(61);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{NOT_SUPPORTED});
}

}  // namespace
}  // namespace nav_test
