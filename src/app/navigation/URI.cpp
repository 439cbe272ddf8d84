/*
 * Sorts a link by the start of its lower-cased copy and hands it to the screen stack, the code
 * scanner or the system. The entry point for web pages lets through only mail, phone and app
 * links, and passes the last kind on to the general one. Matching uses the lower-cased copy, while
 * the system and the web screens get the text as it was written. Nothing is kept between calls.
 */
#include "navigation/URI.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "Log.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "tools/ObjField.h"
#include "tools/hasWebHost.h"

namespace app {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Addresses that run code or read the device's own files: neither a web view nor the system
// ever gets one from content text.
bool isRefusedScheme(std::string_view lower) {
    // Expects lower-cased text. Leading spaces and control characters are dropped first, so a
    // newline before "javascript:" does not hide the scheme.
    while (!lower.empty() && static_cast<unsigned char>(lower.front()) <= 0x20) {
        lower.remove_prefix(1);
    }
    for (std::string_view scheme : {"javascript:", "vbscript:", "file:", "data:"}) {
        if (startsWith(lower, scheme)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool URI::handlePageLink(const std::string& url) {
    const std::string lower = lowerCase(url);
    if (startsWith(lower, "mailto:") || startsWith(lower, "tel:")) {
        Environment::platform().links->open(url);
        return true;
    }
    if (startsWith(lower, SCHEME_APP)) {
        return handleUri(url);
    }
    Log::warning("Page link not followed: " + url, LogSource("URI"));
    return false;
}

bool URI::handleUri(const std::optional<std::string>& uri) {
    if (!uri || uri->empty()) {
        return false;
    }
    const std::string lower = lowerCase(*uri);
    // Has to run before the branches below, because the last one gives every scheme it does not
    // know to the system.
    if (isRefusedScheme(lower)) {
        Log::warning("Link not opened: " + *uri, LogSource("URI"));
        return false;
    }
    auto& navigator = ScreenNavigator::instance();
    if (startsWith(lower, SCHEME_APP)) {
        auto item = MenuModel::instance().getById(
            leadingInt(std::string_view(lower).substr(std::string_view(SCHEME_APP).size())));
        if (!item) {
            return false;
        }
        navigator.setMenuItem(item);
        return true;
    }
    if (startsWith(lower, SCHEME_HTTP) || startsWith(lower, SCHEME_HTTPS)) {
        if (!hasWebHost(*uri)) {
            Log::warning("Link not opened, it names no host: " + *uri, LogSource("URI"));
            return false;
        }
        // A web link has no entry in the menu model, so an item is built for it and takes the same
        // route as a stored one. The address keeps its original spelling, since the path of a URL
        // can depend on case.
        auto item = std::make_shared<MenuItem>();
        // Every link gets a screen of its own.
        item->id = static_cast<std::int32_t>(Environment::nowMs());
        item->title = *uri;
        item->contentType = MenuModel::CONTENT_EXTERNAL_SHORTCUT;
        item->contentParams = *uri;
        navigator.setMenuItem(item);
        return true;
    }
    if (startsWith(lower, SCHEME_SCAN)) {
        const std::string redirect = lower.substr(std::string_view(SCHEME_SCAN).size());
        if (navigator.actions().scan) {
            navigator.actions().scan(redirect);
        } else {
            Log::warning("No code scanner for " + redirect, LogSource("URI"));
        }
        // Counts as handled even without a scanner; only the log tells the difference.
        return true;
    }
    Environment::platform().links->open(*uri);
    return true;
}

}  // namespace app
