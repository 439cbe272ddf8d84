/*
 * Gives tests of content, web and video screens a simulated backend and a small web site. The
 * constructor routes the app structure to the menu below and playlists to thirty videos, then
 * installs a page source that looks up each address a web view loads. A test boots the app, moves
 * with open and back, which also let simulated time pass, and reads the result through active,
 * webView and headerTitle.
 */
#pragma once

#include <map>
#include <string>

#include "app/AppFixture.h"
#include "platform/sim/SimWebViewService.h"
#include "views/controls/MenuHeader.h"

namespace nav_test {

// Content pages, web pages, a web pop-up, a video feed and single videos, on pages that link
// to each other.
inline const char* const WEB_MENU = R"json([
 {"id": 5, "display_type": 1, "content_type": 11, "title": "News"},
 {"id": 20, "display_type": 1, "content_type": 7, "title": "Full page",
  "image": "item.png", "content_images": ["first.png", "second.png"],
  "content_title": "Page title", "content_subtitle": "Page sub-title",
  "content_details": "Read <a href='app://5'>the news</a>.",
  "content_link": "http://pages.example/more"},
 {"id": 21, "display_type": 1, "content_type": 7, "title": "Scan page", "image": "only.png",
  "content_title": "Scan title", "content_details": "Scan your ticket.",
  "content_link": "Scan://x scan://pages.example/redeem?code="},
 {"id": 22, "display_type": 1, "content_type": 7, "title": "Bare page",
  "content_title": "Bare title", "content_details": "Nothing to follow."},
 {"id": 23, "display_type": 1, "content_type": 7, "title": "Hostile page",
  "content_title": "Hostile", "content_details":
  "<b>open <script>window.x = 1</script><style>p{}</style><a href='javascript:alert(1)'>run</a>"},
 {"id": 30, "display_type": 1, "content_type": 12, "title": "Site", "content_params": "http://pages.example/a"},
 {"id": 31, "display_type": 1, "content_type": 12, "title": "No address"},
 {"id": 32, "display_type": 1, "content_type": 12, "title": "Script", "content_params": " JavaScript:alert(1)"},
 {"id": 33, "display_type": 1, "content_type": 12, "title": "Spaced",
  "content_params": "http://pages.example/a page/\u00fc?q=a b"},
 {"id": 34, "display_type": 1, "content_type": 12, "title": "Endless", "content_params": "http://pages.example/endless"},
 {"id": 40, "display_type": 1, "content_type": 14, "title": "Tour", "content_params": "http://pages.example/tour"},
 {"id": 50, "display_type": 1, "content_type": 17, "title": "Videos", "content_params": "PL1"},
 {"id": 51, "display_type": 1, "content_type": 17, "title": "More videos", "content_params": "PL2"},
 {"id": 60, "display_type": 1, "content_type": 6, "title": "One video", "content_videos": ["vid 1"]},
 {"id": 61, "display_type": 1, "content_type": 6, "title": "No video"}
])json";

// The number of a video goes into both its title and its id: feedReply(2) holds "Video 0" with v0
// and "Video 1" with v1. A count of 0 gives an empty items array, which is still valid JSON.
inline std::string feedReply(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        items += std::string(i ? "," : "") + R"({"snippet": {"publishedAt": "2013-07-14T18:30:00Z",
            "title": "Video )" +
                 n + R"(", "resourceId": {"videoId": "v)" + n + R"("}}})";
    }
    return R"({"items": [)" + items + "]}";
}

// An empty title leaves the title element out altogether, so that a screen's behaviour on an
// untitled page can be tested.
inline std::string page(const std::string& title, const std::string& body) {
    return "<html><head>" + (title.empty() ? std::string{} : "<title>" + title + "</title>") +
           "</head><body>" + body + "</body></html>";
}

class WebScreensFixture : public AppFixture {
protected:
    explicit WebScreensFixture(const std::string& device = "iphone") : AppFixture(device) {
        world.http().route("getappstructure", sim::HttpReply::text(WEB_MENU));
        world.http().route("playlistItems", sim::HttpReply::text(feedReply(30)));
        // Pages a, b and c form a chain. One link is relative to the root and the next to the page
        // itself, so both must be resolved to full addresses before they match a key of the map.
        pages["http://pages.example/a"] = page("Page A", "<a href=\"/b\">to B</a>");
        pages["http://pages.example/b"] = page("Page B", "<a href='c'>to C</a>");
        pages["http://pages.example/c"] = page("", "the end");
        pages["http://pages.example/tour"] = page("Tour page", "a tour");
        // The map is read at each load, so a test can add or change pages after construction. An
        // address that is not a key gets no page.
        world.webViews().setPageSource([this](const std::string& url) {
            std::optional<sim::SimWebPage> found;
            // Tested before the map and by a part of the address, so any address containing
            // "endless" gets this page, whatever the map holds.
            if (url.find("endless") != std::string::npos) {
                found = sim::SimWebPage{200, page("Endless", ""), 1, true};
            } else if (auto it = pages.find(url); it != pages.end()) {
                found = sim::SimWebPage{200, it->second, 200, false};
            }
            return found;
        });
    }

    // Opens an item and lets its transition in finish.
    void open(int id) {
        navigator().setMenuItem(item(id));
        world.advance(1000);
    }
    // Sends the device's key instead of popping the screen, so a pop-up or the history of a web
    // view can take it first.
    void back() {
        world.application().keyDown(platform::KEY_BACK);
        world.advance(1000);
    }
    // Null when the active screen is of another class, which lets a test check the kind of screen
    // and get at it in one step. Ask again after navigating.
    template <typename T>
    T* active() {
        return dynamic_cast<T*>(navigator().activeScreen());
    }
    // The answer changes when a pop-up opens a web view of its own; keep the pointer to go on
    // watching the view beneath.
    sim::SimWebView* webView() { return world.webViews().active(); }
    // Empty both when there is no header and when the header has no title.
    std::optional<std::string> headerTitle() {
        auto* header = app::MenuHeader::instance();
        return header ? header->title() : std::nullopt;
    }

    std::map<std::string, std::string> pages;
};

}  // namespace nav_test
