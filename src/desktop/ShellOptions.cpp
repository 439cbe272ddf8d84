/*
 * Turns the words of the command line into a ShellOptions, or into one message that says why they
 * cannot be used. QCommandLineParser first splits the words into options and values, then small
 * strict helpers turn the numbers, taps and keys into typed fields. The first problem found ends
 * the work with nullopt, so a caller gets either a complete set of options or a reason. The help
 * text and the unknown-device message share one helper that lists the device profiles.
 */
#include "ShellOptions.h"

#include <QCommandLineParser>
#include <QStringList>
#include <charconv>

#include "platform/DeviceProfile.h"

namespace desktop {

namespace {
// Takes the whole text as a number or refuses it. from_chars stops at the first character it
// cannot use, so ptr == end is what turns away "150ms"; empty text and a number too big for 64
// bits fail through ec, and "-5" is read but fails the last test. As out may be written even then,
// it counts only when the result is true. --open reads its ids with this too.
bool parseMs(const std::string& text, std::int64_t& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// "X,Y@MS"
bool parseTap(const std::string& text, ShellOptions::Tap& tap) {
    // In "120,40.5@2000" comma is 3 and at is 8: x is "120", y is the 8 - 3 - 1 = 4 characters
    // "40.5", and the time is "2000".
    const auto comma = text.find(',');
    const auto at = text.find('@');
    // An '@' ahead of the comma, as in "5@3,4", has to be refused here: the unsigned length at -
    // comma - 1 would wrap round below.
    if (comma == std::string::npos || at == std::string::npos || at < comma) {
        return false;
    }
    // Pixels may have a fraction, unlike the milliseconds. "nan" is a number to from_chars, but it
    // fails out >= 0.
    auto number = [](std::string_view part, double& out) {
        const auto* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end && out >= 0;
    };
    const std::string_view all(text);
    // Stops at the first bad part, which can leave tap half filled; parse() drops the tap in that
    // case.
    return number(all.substr(0, comma), tap.x) &&
           number(all.substr(comma + 1, at - comma - 1), tap.y) &&
           parseMs(text.substr(at + 1), tap.atMs);
}

// "NAME@MS"
bool parseKey(const std::string& text, ShellOptions::Key& key) {
    const auto at = text.find('@');
    if (at == std::string::npos) {
        return false;
    }
    // "shift-tab@800" splits at 9 into the name and "800". The name is stored before it is
    // checked, so key is fit for use only when the result is true.
    key.name = text.substr(0, at);
    return ShellOptions::isKeyName(key.name) && parseMs(text.substr(at + 1), key.atMs);
}

// Both limits are allowed: "1" and "2" pass, "0.9" and "2.5" do not. "nan" fails the comparisons
// and "inf" the upper limit.
bool parseTextScale(const std::string& text, double& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= ShellOptions::MIN_TEXT_SCALE &&
           out <= ShellOptions::MAX_TEXT_SCALE;
}

// The separator goes in front of each name but the first, so names a and b give "a|b" with nothing
// trailing.
std::string deviceNames() {
    std::string names;
    for (const auto& profile : platform::DeviceProfile::all()) {
        names += (names.empty() ? "" : "|") + profile.name;
    }
    return names;
}
}  // namespace

// The match is exact, so "Tab" is refused. The same names are written out in usage() and in the
// --key message of parse(); a new key has to be added in all three places.
bool ShellOptions::isKeyName(const std::string& name) {
    for (const char* known : {"tab", "shift-tab", "enter", "space", "up", "down", "left", "right",
                              "pageup", "pagedown"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// Apart from the device names, the values here are plain text: the defaults iphone and 1500 and
// the range 1 to 2 do not follow the header's constants and must be changed along with them.
std::string ShellOptions::usage() {
    return "Usage: velantis [options]\n"
           "The Velantis app on a simulated phone or tablet, against the demo backend unless a\n"
           "settings file names another.\n\n"
           "Options:\n"
           "  --device " +
           deviceNames() +
           "\n"
           "                          the device profile (default iphone)\n"
           "  --lang CODE             the device's language (default: the desktop's)\n"
           "  --text-scale X          the device's larger-text setting, 1 to 2 (default 1)\n"
           "  --settings FILE         a settings file; without one the demo backend is started\n"
           "  --content DIR           a content folder for the demo backend, before its own\n"
           "  --no-demo-content       the demo backend serves only DIR, not its own content\n"
           "  --debug                 log lines on standard error, as a debug build logs\n"
           "  --rotate                start turned\n"
           "  --open ID               open menu item ID once the app is up (repeatable)\n"
           "  --screenshot FILE.png   render the stage offscreen into FILE.png and exit\n"
           "  --after MS              with --screenshot: when to take it (default 1500)\n"
           "  --tap X,Y@MS            a finger touches pixel X,Y at MS (repeatable)\n"
           "  --key NAME@MS           a key at MS: tab, shift-tab, enter, space, up, down, left,\n"
           "                          right, pageup or pagedown (repeatable)\n"
           "  --scan-image PICTURE    the next scan reads PICTURE (a QR code or bar code)\n"
           "  --trace-startup         print the CPU time at the first menu frame\n"
           "  -h, --help              print this help and exit\n"
           "  --version               print the version and exit\n\n"
           "Keys: Ctrl+R turns the device; Escape or Backspace is the Android back key;\n"
           "Tab and Shift+Tab move the focus, Enter and Space press, the arrows and Page Up/Down\n"
           "scroll and turn pages;\n"
           "Ctrl or Alt with the mouse adds a second finger mirrored about the centre.\n";
}

namespace {
// The value name is what makes Qt expect a value after the option; with an empty one the option
// would be a plain flag.
QCommandLineOption valued(const char* name, const char* valueName) {
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
}

QCommandLineOption flagged(QStringList names) {
    return QCommandLineOption(std::move(names));
}

std::string text(const QString& value) {
    return value.toStdString();
}
}  // namespace

std::optional<ShellOptions> ShellOptions::parse(const std::vector<std::string>& args,
                                                std::string& error) {
    QCommandLineParser parser;
    // Makes "-lang de" mean the same as "--lang de"; by default Qt would read it as a run of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto device = valued("device", "NAME");
    const auto lang = valued("lang", "CODE");
    const auto textScale = valued("text-scale", "X");
    const auto settings = valued("settings", "FILE");
    const auto content = valued("content", "DIR");
    const auto screenshot = valued("screenshot", "FILE");
    const auto after = valued("after", "MS");
    const auto scanImage = valued("scan-image", "PICTURE");
    const auto tap = valued("tap", "X,Y@MS");
    const auto key = valued("key", "NAME@MS");
    const auto open = valued("open", "ID");
    const auto debug = flagged({"debug"});
    const auto rotate = flagged({"rotate"});
    const auto trace = flagged({"trace-startup"});
    const auto noDemo = flagged({"no-demo-content"});
    const auto help = flagged({"h", "help"});
    const auto version = flagged({"version"});
    parser.addOptions({device, lang, textScale, settings, content, screenshot, after, scanImage,
                       tap, key, open, debug, rotate, trace, noDemo, help, version});
    // Qt skips the first entry as the program's name, so without this word the first real argument
    // would be lost. It also means args must come without the program's name.
    QStringList arguments{QStringLiteral("velantis")};
    for (const auto& arg : args) {
        arguments << QString::fromStdString(arg);
    }
    // parse() only reports, where process() would print the message and end the program itself.
    // Unknown options and missing values end up here.
    if (!parser.parse(arguments)) {
        error = text(parser.errorText());
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = "unexpected argument " + text(parser.positionalArguments().front());
        return std::nullopt;
    }
    ShellOptions options;
    // Help and version are only recorded for the caller to act on; the checks below run all the
    // same.
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    options.debug = parser.isSet(debug);
    options.rotate = parser.isSet(rotate);
    options.traceStartup = parser.isSet(trace);
    options.noDemoContent = parser.isSet(noDemo);
    // An option that was not given leaves the field's default alone. One given as "--settings=" is
    // an error, because an empty settingsFile already means that none was named. When an option is
    // repeated, value() returns the last one.
    auto take = [&](const QCommandLineOption& option, std::string& out) {
        if (!parser.isSet(option)) {
            return true;
        }
        out = text(parser.value(option));
        if (out.empty()) {
            error = "--" + text(option.names().front()) + " needs a value";
            return false;
        }
        return true;
    };
    if (!take(device, options.device) || !take(lang, options.language) ||
        !take(settings, options.settingsFile) || !take(content, options.contentDir) ||
        !take(screenshot, options.screenshotFile) || !take(scanImage, options.scanImage)) {
        return std::nullopt;
    }
    if (parser.isSet(after)) {
        const auto value = text(parser.value(after));
        if (!parseMs(value, options.screenshotAfterMs)) {
            error = "--after needs a number of milliseconds, not " + value;
            return std::nullopt;
        }
        // Relies on screenshotFile having been filled by take() above, so this check cannot move
        // ahead of it.
        if (options.screenshotFile.empty()) {
            error = "--after goes with --screenshot";
            return std::nullopt;
        }
    }
    if (parser.isSet(textScale)) {
        const auto value = text(parser.value(textScale));
        if (!parseTextScale(value, options.textScale)) {
            error = "--text-scale needs a number from 1 to 2, not " + value;
            return std::nullopt;
        }
    }
    // values() returns each occurrence in the order given. The list is not sorted by time, so a
    // later tap may stand before an earlier one.
    for (const auto& value : parser.values(tap)) {
        ShellOptions::Tap point;
        if (!parseTap(text(value), point)) {
            error = "--tap needs X,Y@MS (pixels, milliseconds), not " + text(value);
            return std::nullopt;
        }
        options.taps.push_back(point);
    }
    for (const auto& value : parser.values(key)) {
        ShellOptions::Key pressed;
        if (!parseKey(text(value), pressed)) {
            error =
                "--key needs NAME@MS (tab, shift-tab, enter, space, up, down, left, right, "
                "pageup or pagedown; milliseconds), not " +
                text(value);
            return std::nullopt;
        }
        options.keys.push_back(pressed);
    }
    for (const auto& value : parser.values(open)) {
        std::int64_t id = 0;
        // The id is read as 64 bits and held to the int range before the cast below: 2147483647
        // passes, 2147483648 is refused instead of changing its value.
        if (!parseMs(text(value), id) || id > INT32_MAX) {
            error = "--open needs a menu item id, not " + text(value);
            return std::nullopt;
        }
        options.openItems.push_back(static_cast<int>(id));
    }
    // Runs for the default device as well, not just for one named on the command line.
    if (!platform::DeviceProfile::byName(options.device)) {
        error = "unknown device " + options.device + " (" + deviceNames() + ")";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
