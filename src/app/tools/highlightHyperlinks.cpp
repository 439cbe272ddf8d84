#include "tools/highlightHyperlinks.h"

#include <cstdio>

#include "tools/RegexPattern.h"

namespace app {

namespace {

// An attribute list cannot hold '>', so the parts around href stop there: an anchor without
// an href must not reach out to the href of a later anchor. Tags and attributes match in any
// letter case, and a tag or the link's text may run over line breaks, as the text engine
// reads them.
const RegexPattern& anchorPattern() {
    static const RegexPattern pattern(
        R"(<a\s[^>]*?href\s*=\s*["'](?<url>[^>]*?)["'][^>]*>(?<name>.*?)</a\s*>)",
        PCRE2_CASELESS | PCRE2_DOTALL);
    return pattern;
}

}  // namespace

std::optional<std::string> highlightHyperlinks(std::string_view html, std::uint32_t color,
                                               bool underline) {
    if (html.empty()) {
        return std::nullopt;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(color & 0xFFFFFF));
    std::string opening = std::string("<font color=\"#") + hex + "\">" + (underline ? "<u>" : "");
    std::string closing = std::string(underline ? "</u>" : "") + "</font>";

    std::string result;
    result.reserve(html.size());
    std::size_t copied = 0;
    anchorPattern().forEachMatch(html, [&](const RegexPattern::Match& match) {
        result.append(html.substr(copied, match.start() - copied));
        result += opening;
        result.append(match.text(html));
        result += closing;
        copied = match.end();
    });
    result.append(html.substr(copied));
    return result;
}

}  // namespace app
