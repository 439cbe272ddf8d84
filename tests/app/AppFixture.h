/*
 * Boots the app on a simulated World whose backend answers three requests with canned replies. The
 * constructor only prepares the package and the routes, so a test can still change them before it
 * calls boot(). Until then `main` is null, and tapText() must not be called because it reads the
 * stage through it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Main.h"
#include "VisibleTexts.h"
#include "kit/Stage.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "platform/sim/World.h"

namespace nav_test {

// A small app structure with one item of every kind the tests route.
inline const char* const MENU = R"([
 {"id": 1, "display_type": 0, "content_type": 18, "title": "Teaser",
  "content_images": ["a.png", "b.png"], "content_images_thumbs": ["a.png", "b.png"]},
 {"id": 5, "display_type": 4, "content_type": 11, "title": "News", "subtitle": "Latest"},
 {"id": 6, "display_type": 1, "content_type": 11, "title": "More news"},
 {"id": 7, "display_type": 1, "content_type": 1, "title": "Sub",
  "elements": [{"id": 71, "content_type": 15, "title": "Share", "content_params": "nothing"},
               {"id": 72, "content_type": 7, "title": "Page"}]},
 {"id": 8, "display_type": 1, "content_type": 8, "title": "Shortcut", "content_link": "5"},
 {"id": 9, "display_type": 1, "content_type": 8, "title": "Missing", "content_link": "999"},
 {"id": 10, "display_type": 1, "content_type": 8, "title": "Loop A", "content_link": "11"},
 {"id": 11, "display_type": 1, "content_type": 8, "title": "Loop B", "content_link": "10"},
 {"id": 12, "display_type": 1, "content_type": 2, "title": "Scores"},
 {"id": 13, "display_type": 1, "content_type": 3, "title": "Schedule"},
 {"id": 14, "display_type": 1, "content_type": 0, "title": "Nothing"}
])";

// Builds `count` articles titled "Article 0" upwards, with a comma before each one but the first;
// a count of 0 gives an empty list. The link in each body carries 12, the id of the "Scores" item
// in MENU.
inline std::string newsReply(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += std::string(i ? "," : "") + R"({"title": "Article )" + std::to_string(i) +
                 R"(", "pubDate": "15.07.2013", "fulltext": "Body <a href='app://12'>scores</a>"})";
    }
    return R"({"channel": {"item": [)" + items + "]}}";
}

// The whole app booted on a simulated device with a scripted backend.
class AppFixture : public ::testing::Test {
protected:
    // Derived fixtures can name another device; a name without a profile throws out of the World's
    // constructor.
    explicit AppFixture(const std::string& device = "iphone") : world(device) {
        world.installPackage();
        world.http().route("getappstructure", sim::HttpReply::text(MENU));
        world.http().route("getnews", sim::HttpReply::text(newsReply(30)));
        world.http().route("getlivemessages",
                           sim::HttpReply::text(R"({"live_messages": ["Hello"]})"));
    }

    void boot() {
        // Installed before Main starts, so the navigator is already in place during startup.
        app::ScreenNavigator::install();
        main = app::Main::start(world.platform());
        // Virtual time, about 147 frames of 17 ms: timers and replies due within it have run when
        // boot() returns, without a real wait.
        world.advance(2500);
    }

    app::ScreenNavigator& navigator() { return app::ScreenNavigator::instance(); }
    app::MenuItemPtr item(int id) { return app::MenuModel::instance().getById(id); }
    std::size_t requestsTo(const std::string& part) { return world.http().requestsTo(part).size(); }
    // Taps the first text on the stage that holds `text`, as a user who reads it would.
    bool tapText(const std::string& text) {
        return velantis_sim::VisibleTexts::tap(world, *main->stage(), text);
    }

    // Must stay above `main`: members are destroyed in reverse order, so the app goes first, while
    // the ports it was started with still exist.
    sim::World world;
    std::unique_ptr<app::Main> main;
};

}  // namespace nav_test
