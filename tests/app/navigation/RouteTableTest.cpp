#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/MenuModel.h"
#include "navigation/RouteTable.h"
#include "views/screens/ScreenProperty.h"

namespace {

using app::FormFactor;
using app::MenuModel;
using app::OperatingSystem;
using app::RouteAction;
using app::StackChange;

// The name becomes part of the test name, so it may hold only letters, digits and underscores.
struct Device {
    const char* name;
    FormFactor formFactor;
    OperatingSystem os;
};

const Device IPHONE{"iphone", FormFactor::Phone, OperatingSystem::Ios};
const Device ANDROID_PHONE{"androidPhone", FormFactor::Phone, OperatingSystem::Android};
const Device IPAD{"ipad", FormFactor::Tablet, OperatingSystem::Ios};
const Device ANDROID_TABLET{"androidTablet", FormFactor::Tablet, OperatingSystem::Android};
const Device ALL[] = {IPHONE, ANDROID_PHONE, IPAD, ANDROID_TABLET};

// One expected result on one device. A null screenId or mode means that the route must not have
// one, which the test checks as strictly as a value.
struct RouteCase {
    std::string name;
    int contentType;
    Device device;
    const char* screenId;  // nullptr: no screen opens
    const char* mode;      // nullptr: no mode property
    RouteAction action;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

// Item 42 of each content type on each device; its contentLink names item 5.
std::vector<RouteCase> routeCases() {
    // A RouteCase without its device, which the loop below fills in.
    struct Row {
        const char* name;
        int contentType;
        const char* screenId;
        const char* mode;
        RouteAction action;
    };
    // The same on every device.
    const Row everywhere[] = {
        {"teaser", MenuModel::CONTENT_TEASER, nullptr, nullptr, RouteAction::None},
        {"scores", MenuModel::CONTENT_SCORES, "scheduleScreen_42", "scores", RouteAction::None},
        {"schedule", MenuModel::CONTENT_SCHEDULE, "scheduleScreen_42", "schedule",
         RouteAction::None},
        {"musicplayer", MenuModel::CONTENT_MUSICPLAYER, "musicplayerScreen_42", nullptr,
         RouteAction::None},
        {"photos", MenuModel::CONTENT_PHOTOS, nullptr, nullptr, RouteAction::None},
        {"detailpage", MenuModel::CONTENT_DETAILPAGE, "contentScreen_42", nullptr,
         RouteAction::None},
        {"internalShortcut", MenuModel::CONTENT_INTERNAL_SHORTCUT, nullptr, nullptr,
         RouteAction::FollowShortcut},
        {"tweet", MenuModel::CONTENT_TWEET, nullptr, nullptr, RouteAction::None},
        {"players", MenuModel::CONTENT_PLAYERS, "playersScreen_42", nullptr, RouteAction::None},
        {"news", MenuModel::CONTENT_NEWS, "newsScreen_42", nullptr, RouteAction::None},
        {"externalShortcut", MenuModel::CONTENT_EXTERNAL_SHORTCUT, "webViewScreen_42", nullptr,
         RouteAction::None},
        {"googleMap", MenuModel::CONTENT_GOOGLE_MAP, nullptr, nullptr, RouteAction::None},
        {"virtualTour", MenuModel::CONTENT_VIRTUAL_TOUR, nullptr, nullptr,
         RouteAction::ShowWebPopUp},
        {"share", MenuModel::CONTENT_SHARE, nullptr, nullptr, RouteAction::Share},
        {"photosFeed", MenuModel::CONTENT_PHOTOS_FEED, "galleryScreen_42", nullptr,
         RouteAction::None},
        {"youtubeFeed", MenuModel::CONTENT_YOUTUBE_FEED, "youtubeFeedScreen_42", nullptr,
         RouteAction::None},
        {"multiTeaser", MenuModel::CONTENT_MULTI_TEASER, nullptr, nullptr, RouteAction::None},
        {"scanCompetition", MenuModel::CONTENT_SCAN_COMPETITION, "scanCompetitionScreen_42",
         nullptr, RouteAction::None},
        {"unknown", 20, nullptr, nullptr, RouteAction::UnknownContentType},
        {"negative", -1, nullptr, nullptr, RouteAction::UnknownContentType},
    };
    // Twenty rows on four devices give 80 cases; the device-dependent ones below add 8 more.
    std::vector<RouteCase> cases;
    for (const Row& row : everywhere) {
        for (const Device& device : ALL) {
            cases.push_back(
                {row.name, row.contentType, device, row.screenId, row.mode, row.action});
        }
    }
    // Where the device decides.
    const int subnav = MenuModel::CONTENT_SUBNAV;
    const int video = MenuModel::CONTENT_YOUTUBE_VIDEO;
    // A submenu depends on the form factor alone: both phones share one screen, both tablets
    // another. The empty braces stand for the zero value of RouteAction.
    for (const Device& phone : {IPHONE, ANDROID_PHONE}) {
        cases.push_back({"subnav", subnav, phone, "phoneSubMenuScreen_42", nullptr, {}});
    }
    for (const Device& tablet : {IPAD, ANDROID_TABLET}) {
        cases.push_back({"subnav", subnav, tablet, "tabletSubMenuScreen_42", nullptr, {}});
    }
    // For a video the operating system decides, not the size: iPhone and iPad open a screen, while
    // both Android devices get an action and no screen.
    for (const Device& ios : {IPHONE, IPAD}) {
        cases.push_back({"youtubeVideo", video, ios, "youtubeVideoScreen_42", nullptr, {}});
    }
    for (const Device& android : {ANDROID_PHONE, ANDROID_TABLET}) {
        cases.push_back(
            {"youtubeVideo", video, android, nullptr, nullptr, RouteAction::OpenVideoOutside});
    }
    return cases;
}

class RouteTableTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTableTest, OpensTheScreenOrActionOfTheContentTypeOnTheDevice) {
    const RouteCase& c = GetParam();
    // Sets just the fields the expectations rest on. The id 42 returns as the suffix of the screen
    // IDs, and the link matters for the internal shortcut.
    app::MenuItem item;
    item.id = 42;
    item.contentType = c.contentType;
    item.contentLink = "5 (the news)";
    const auto route =
        app::RouteTable::routeFor(item, c.device.formFactor, c.device.os, StackChange::ClearToRoot);

    EXPECT_EQ(route.action, c.action);
    if (c.screenId) {
        // Has to stop the test on failure, because the next lines read through route.screen. The
        // requested change is compared only here, where a screen opens.
        ASSERT_TRUE(route.screen);
        EXPECT_EQ(route.screen->id(), c.screenId);
        EXPECT_EQ(route.change, StackChange::ClearToRoot) << "the asked change passes through";
    } else {
        // The message is evaluated only when the check fails, which means that a screen exists;
        // reading its id is valid just then.
        EXPECT_FALSE(route.screen) << route.screen->id();
    }
    // Gives a pointer to the stored string, or null if the route has no mode.
    const auto* mode = kit::property<std::string>(route.properties, app::ScreenProperty::MODE);
    if (c.mode) {
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(*mode, c.mode);
    } else {
        EXPECT_EQ(mode, nullptr);
    }
    // Also catches a property other than the mode, which the checks above would miss.
    EXPECT_EQ(route.properties.size(), c.mode ? 1u : 0u);
    if (c.action == RouteAction::FollowShortcut) {
        EXPECT_EQ(route.shortcutTarget, 5) << "the leading integer of the link";
    }
}

// Names join row and device, as in "scores_ipad". They must be unique, so a row's name may not
// appear twice for one device.
INSTANTIATE_TEST_SUITE_P(EveryContentType, RouteTableTest, ::testing::ValuesIn(routeCases()),
                         [](const auto& p) { return p.param.name + "_" + p.param.device.name; });

}  // namespace
