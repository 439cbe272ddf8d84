#pragma once

#include <optional>
#include <string>

namespace app {

// Turns a link from content text into navigation: "app://" opens a menu item, web links open
// inside the app, "scan://" starts the code scanner and anything else goes to the system.
class URI {
public:
    static constexpr const char* SCHEME_APP = "app://";
    static constexpr const char* SCHEME_HTTP = "http://";
    static constexpr const char* SCHEME_HTTPS = "https://";
    static constexpr const char* SCHEME_SCAN = "scan://";

    // Whether the link was handled.
    static bool handleUri(const std::optional<std::string>& uri);
    // A link a web page followed that is no web page, the same rule in every web view: mail
    // and phone links go to the system, the app's own links open their menu item, anything
    // else is refused with a log line. Whether the link was handled.
    static bool handlePageLink(const std::string& url);
};

}  // namespace app
