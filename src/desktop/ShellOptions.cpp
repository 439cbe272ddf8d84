/*
 * Turns the command-line arguments into options or refuses them with a message. parse() walks the
 * arguments once from left to right: some options take the argument after them as their value, the
 * others are plain flags. Checks that depend on the final device or on several options wait until
 * the walk is over, so the order of the arguments does not matter to them. Numbers must use up
 * their whole text.
 */
#include "ShellOptions.h"

#include <charconv>

#include "platform/DeviceProfile.h"

namespace desktop {

namespace {
// Comparing ptr with end refuses trailing text such as 1500ms. Empty text and numbers too large
// for 64 bits come back as an error code, and negative ones fail the last test.
bool parseMs(const std::string& text, std::int64_t& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// "X,Y@MS"
bool parseTap(const std::string& text, ShellOptions::Tap& tap) {
    // In 120,340.5@2000 the comma is at 3 and the @ at 9, so y is the 5 characters from 4 on. A
    // second comma ends up in the y part and is refused there.
    const auto comma = text.find(',');
    const auto at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) {
        return false;
    }
    auto number = [](std::string_view part, double& out) {
        const auto* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end && out >= 0;
    };
    const std::string_view all(text);
    return number(all.substr(0, comma), tap.x) &&
           number(all.substr(comma + 1, at - comma - 1), tap.y) &&
           parseMs(text.substr(at + 1), tap.atMs);
}

std::string deviceNames() {
    // The separator goes before each name but the first, giving a|b|c without a trailing bar.
    std::string names;
    for (const auto& profile : platform::DeviceProfile::all()) {
        names += (names.empty() ? "" : "|") + profile.name;
    }
    return names;
}
}  // namespace

std::string ShellOptions::usage() {
    return "usage: velantis [--device " + deviceNames() +
           "] [--lang CODE] [--settings FILE] [--content DIR] [--debug] [--rotate] [--open ID]...\n"
           "                [--screenshot FILE.png [--after MS]] [--tap X,Y@MS ...]\n"
           "                [--scan-image PICTURE] [--trace-startup]\n"
           "--scan-image: the next scan reads PICTURE (a QR code or bar code) without asking.\n"
           "keys: Ctrl+R turns the device; Escape or Backspace is the Android back key;\n"
           "      Ctrl or Alt with the mouse adds a second finger mirrored about the centre.\n";
}

std::optional<ShellOptions> ShellOptions::parse(const std::vector<std::string>& args,
                                                std::string& error) {
    ShellOptions options;
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it again as an option. The value is
        // taken as it stands, even if it begins with dashes; a missing or empty one is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--device") {
            if (!value(options.device))
                return std::nullopt;
        } else if (arg == "--lang") {
            if (!value(options.language))
                return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(options.settingsFile))
                return std::nullopt;
        } else if (arg == "--content") {
            if (!value(options.contentDir))
                return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile))
                return std::nullopt;
        } else if (arg == "--after") {
            if (!value(text))
                return std::nullopt;
            if (!parseMs(text, options.screenshotAfterMs)) {
                error = "--after needs a number of milliseconds, not " + text;
                return std::nullopt;
            }
            afterGiven = true;
        } else if (arg == "--scan-image") {
            if (!value(options.scanImage))
                return std::nullopt;
        } else if (arg == "--tap") {
            ShellOptions::Tap tap;
            if (!value(text))
                return std::nullopt;
            if (!parseTap(text, tap)) {
                error = "--tap needs X,Y@MS (pixels, milliseconds), not " + text;
                return std::nullopt;
            }
            // Taps and menu items add up when repeated, in the order given; for an option with a
            // single value the last one wins.
            options.taps.push_back(tap);
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--rotate") {
            options.rotate = true;
        } else if (arg == "--trace-startup") {
            options.traceStartup = true;
        } else if (arg == "--open") {
            std::int64_t id = 0;
            if (!value(text))
                return std::nullopt;
            // Shares the parser for milliseconds, which already refuses negative numbers. The
            // upper limit keeps the cast to int from changing the id.
            if (!parseMs(text, id) || id > INT32_MAX) {
                error = "--open needs a menu item id, not " + text;
                return std::nullopt;
            }
            options.openItems.push_back(static_cast<int>(id));
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: the remaining arguments are still checked, so an unknown one after
            // --help is reported as an error.
            options.help = true;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    // Checked for the default device as well; Shell::configFor() relies on the name being known.
    if (!platform::DeviceProfile::byName(options.device)) {
        error = "unknown device " + options.device + " (" + deviceNames() + ")";
        return std::nullopt;
    }
    // A separate flag is needed, since --after 1500 leaves the same number as the default.
    if (afterGiven && options.screenshotFile.empty()) {
        error = "--after goes with --screenshot";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
