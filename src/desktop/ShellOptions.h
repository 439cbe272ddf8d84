#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The command line of the velantis binary.
struct ShellOptions {
    static constexpr std::int64_t DEFAULT_SCREENSHOT_AFTER_MS = 1500;

    // A finger that touches the stage at a point (pixels of the screenshot) MS after the start
    // and lifts a moment later: a way to reach a screen for a screenshot.
    struct Tap {
        double x = 0;
        double y = 0;
        std::int64_t atMs = 0;
    };
    static constexpr std::int64_t TAP_MS = 60;

    // A key of the keyboard pressed MS after the start (tab, shift-tab, enter, space, up,
    // down, left, right, pageup, pagedown): to show the focus ring in a screenshot.
    struct Key {
        std::string name;
        std::int64_t atMs = 0;
    };
    // The keys a --key may name.
    static bool isKeyName(const std::string& name);

    std::string device = "iphone";
    std::string language;      // empty: the desktop's
    std::string settingsFile;  // empty: start the demo backend
    std::string contentDir;    // handed to the demo backend
    std::string screenshotFile;
    std::string scanImage;  // the next scan reads this picture
    std::int64_t screenshotAfterMs = DEFAULT_SCREENSHOT_AFTER_MS;
    // The larger-text setting the device reports, MIN_TEXT_SCALE to MAX_TEXT_SCALE.
    static constexpr double MIN_TEXT_SCALE = 1;
    static constexpr double MAX_TEXT_SCALE = 2;
    double textScale = 1;
    std::vector<Tap> taps;
    std::vector<Key> keys;
    bool debug = false;
    bool rotate = false;
    bool traceStartup = false;  // prints the CPU time at the first menu frame
    // Menu items opened one after another once the app is up, as if chosen from the menu.
    std::vector<int> openItems;
    bool help = false;
    bool version = false;
    // Forwarded to the demo backend: serve only the content folder given.
    bool noDemoContent = false;

    // nullopt with `error` set when the arguments cannot be used.
    static std::optional<ShellOptions> parse(const std::vector<std::string>& args,
                                             std::string& error);
    static std::string usage();
};

}  // namespace desktop
