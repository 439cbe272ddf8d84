/*
 * Turns the backend's command line into a BackendOptions. The option handlers run during the
 * parse: plain values go straight into the options, while keys, the settings file and the content
 * folder wait in a Gathered. Once the whole line is read, missing keys are taken from the settings
 * file and the content folders are put in search order. Problems travel as texts and end up in
 * `ParsedOptions::error`. The same option table also produces the usage text.
 */
#include "BackendOptions.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "CommandLine.h"

namespace demo {

namespace {

// A field stays empty when the file lacks the key or holds something other than a string there.
struct Settings {
    std::string apiKey;
    std::string googleApiKey;
};

// Fails only when the file cannot be read or is not a JSON object. A missing key is no error here,
// because the command line may supply it; fillKeys judges the outcome.
bool readSettings(const std::string& path, Settings& settings, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the settings file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    const std::string json = text.str();
    // simdjson carries a parse error through get_object, so this one test catches both broken JSON
    // and a root that is, say, an array.
    if (parser.parse(json).get_object().get(object) != simdjson::SUCCESS) {
        error = "the settings file " + path + " is not a JSON object";
        return false;
    }
    std::string_view value;
    if (object["API_KEY"].get_string().get(value) == simdjson::SUCCESS) {
        // The view points into memory owned by `parser`, which dies with this function, so the
        // text must be copied.
        settings.apiKey = std::string(value);
    }
    if (object["GOOGLE_API_KEY"].get_string().get(value) == simdjson::SUCCESS) {
        settings.googleApiKey = std::string(value);
    }
    return true;
}

// The comparison is exact, so "GetNews" is unknown, while "*" passes because it is in the list.
bool isKnownCall(const std::string& name) {
    const auto& calls = switchableCalls();
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

// "CALL=VALUE" gives that call; a bare "VALUE" stands for every call.
std::pair<std::string, std::string> splitSwitch(const std::string& text) {
    // Only the first '=' splits: "getnews=500" gives "getnews" and "500", and a bare "500" gives
    // "*" and "500". "=500" gives an empty call name, which isKnownCall refuses.
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        return {BackendOptions::ALL_CALLS, text};
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// The whole text must be a number that fits: "12ms" stops at the m and is refused, as is an empty
// text. `value` may have changed even then (to 12 here), so use it only after true.
bool parseInt(const std::string& text, std::int64_t& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseRate(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    // Reaching the end of the text shows that nothing follows the number: "0.5" passes, "0.5x"
    // stops before the x and fails, and "1.5" is out of range.
    return in && in.eof() && value >= 0.0 && value <= 1.0;
}

// Serves the three switches that take a value per call; `name` chooses the rule. The options are
// written only after the value has passed, so a refused switch leaves them as they were, and
// `error` is set exactly when the result is false.
bool applySwitch(BackendOptions& options, const std::string& name, const std::string& value,
                 std::string& error) {
    auto [call, setting] = splitSwitch(value);
    if (!isKnownCall(call)) {
        error = "unknown call '" + call + "' for " + name;
        return false;
    }
    if (name == "--fixed") {
        if (setting != "0" && setting != "1" && setting != "2") {
            error = "--fixed takes the reply 0, 1 or 2, not '" + setting + "'";
            return false;
        }
        // A later switch for the same call replaces the earlier one, whereas an entry for "*" is
        // stored beside the named ones.
        options.fixedReplies[call] = setting;
        return true;
    }
    if (name == "--fail-rate") {
        double rate = 0;
        if (!parseRate(setting, rate)) {
            error = "--fail-rate takes a fraction from 0 to 1, not '" + setting + "'";
            return false;
        }
        options.failureRates[call] = rate;
        return true;
    }
    // Whatever is neither --fixed nor --fail-rate is treated as --delay, so a new switch needs its
    // own branch above this point.
    std::int64_t ms = 0;
    if (!parseInt(setting, ms) || ms < 0) {
        error = "--delay takes milliseconds, not '" + setting + "'";
        return false;
    }
    options.delaysMs[call] = ms;
    return true;
}

}  // namespace

// The list is built on first use and lives until the program ends, so the reference stays valid. A
// call must be listed here before a tester switch accepts its name.
const std::vector<std::string>& switchableCalls() {
    static const std::vector<std::string> calls = {BackendOptions::ALL_CALLS,
                                                   "getappstructure",
                                                   "getnews",
                                                   "getschedule",
                                                   "getplayerlist",
                                                   "getplayerdetails",
                                                   "getgallery",
                                                   "getlivemessages",
                                                   "updatedevice",
                                                   "playlistItems",
                                                   "start.php",
                                                   "info.php",
                                                   "uploads",
                                                   "video",
                                                   "watch",
                                                   "share"};
    return calls;
}

namespace {

// What the command line gathers before the settings file fills in the rest.
struct Gathered {
    // A reference, so handlers fill the caller's object directly, and that object must outlive
    // this one. The fields are set by position where a Gathered is made, so their order matters.
    BackendOptions& options;
    std::string settingsFile;
    std::string contentDir;
    bool useBuiltIn = true;
    // Optional, to tell a key that was not given from one given as empty: an empty --api-key is
    // not replaced by the settings file's, and fillKeys then refuses it.
    std::optional<std::string> apiKey;
    std::optional<std::string> googleKey;
};

const char* const EPILOGUE =
    R"(Push provider (loopback only): POST /push/register (device_id) hands out a token;
GET /push/listen?token=T streams notifications, one JSON line each; GET /push/held?token=T
takes the notification held while the device was away; POST /push/send[?background=1] with
a payload sends it to every device (velantis-push does it); GET /devices lists every
updatedevice request received.

Tester switches take CALL, a call name such as getnews, getschedule, playlistItems or
start.php; without CALL= a switch applies to every call.

The first line on stdout is "listening on http://127.0.0.1:PORT"; the server serves until
SIGTERM or Ctrl-C (or, with --stop-on-stdin-close, until its standard input closes).
)";

// The handler keeps a reference to `target`, which must therefore live until parsing is over. It
// accepts any value; the last one given stays.
cli::CommandLine::Take keep(std::string& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

cli::CommandLine::Take keepOptional(std::optional<std::string>& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

// `name` is captured by copy because the parameter is gone when the handler runs. The result of
// applySwitch can be dropped, since an empty `error` already means success.
cli::CommandLine::Take switchOf(BackendOptions& options, std::string name) {
    return [&options, name](const std::string& value) {
        std::string error;
        applySwitch(options, name, value, error);
        return error;
    };
}

void addServerOptions(cli::CommandLine& line, Gathered& g) {
    // The handlers run after this function has returned; what they capture through `o` is the
    // BackendOptions itself, which the caller keeps alive.
    auto& o = g.options;
    line.option("--port", "N", "port on 127.0.0.1 (0, the default, picks a free one)",
                [&o](const std::string& value) {
                    std::int64_t number = 0;
                    // The range is tested on the 64-bit number, before it is narrowed to int:
                    // 70000 is refused and 0 is let through as the wish for a free port.
                    if (!parseInt(value, number) || number < 0 || number > 65535) {
                        return "--port takes a port number, not '" + value + "'";
                    }
                    o.port = static_cast<int>(number);
                    return std::string();
                })
        .flag("--free-port-if-taken", "with --port N: take a free port when N is taken",
              [&o] { o.freePortIfTaken = true; })
        .option("--content", "DIR",
                "a content folder of your own, searched before the demo content",
                keep(g.contentDir))
        .flag("--no-demo-content", "serve only DIR and generated replies, not the demo content",
              [&g] { g.useBuiltIn = false; })
        .option("--pictures", "DIR",
                "where the generated pictures lie (default: the program's own)",
                keep(o.picturesDir))
        .option("--api-key", "KEY",
                "the API key the app must send (default: API_KEY of the settings)",
                keepOptional(g.apiKey))
        .option("--google-api-key", "KEY",
                "the key the video feed must send (default: GOOGLE_API_KEY)",
                keepOptional(g.googleKey))
        .option("--settings", "FILE",
                "the settings file the keys are read from (default: the package's)",
                keep(g.settingsFile))
        .flag("--stop-on-stdin-close",
              "also stop when standard input closes (the desktop shell's way)",
              [&o] { o.watchStdin = true; })
        .flag("--keep-running", "serve until stopped (the default)", [&o] { o.watchStdin = false; })
        .flag("--log-requests",
              "print \"METHOD PATH STATUS\" for every request (keys shown as KEY)",
              [&o] { o.logRequests = true; })
        .option("--push-dir", "DIR",
                "where the push provider keeps devices and held notifications (default: "
                "velantis/push-PORT in the user's runtime folder, else the state folder)",
                keep(o.pushDir));
}

// --fixed, --fail-rate and --delay share applySwitch; the others check their values in their own
// handlers.
void addTesterOptions(cli::CommandLine& line, Gathered& g) {
    auto& o = g.options;
    line.option("--fixed", "CALL=CODE",
                "answer the call with exactly 0, 1 or 2 (the app then uses its cache)",
                switchOf(o, "--fixed"))
        .option("--fail-rate", "[CALL=]R", "fail that fraction of requests (0 to 1) with HTTP 503",
                switchOf(o, "--fail-rate"))
        .option("--delay", "[CALL=]MS", "hold every reply back for MS milliseconds",
                switchOf(o, "--delay"))
        .option("--malformed", "CALL",
                "send a reply cut off in the middle, which no model can parse",
                [&o](const std::string& value) {
                    // Takes a bare call name with no "=" part; "*" is accepted too, as it is a
                    // known call.
                    if (!isKnownCall(value)) {
                        return "unknown call '" + value + "' for --malformed";
                    }
                    o.malformed.insert(value);
                    return std::string();
                })
        .option("--seed", "N", "the seed of the failure draws (default 1)",
                [&o](const std::string& value) {
                    std::int64_t number = 0;
                    if (!parseInt(value, number)) {
                        return "--seed takes a whole number, not '" + value + "'";
                    }
                    // A negative seed wraps round, so -1 becomes 18446744073709551615; different
                    // numbers still give different seeds.
                    o.seed = static_cast<std::uint64_t>(number);
                    return std::string();
                })
        .flag("--stream-primary-down", "the stream's primary base /radio/ answers HTTP 503",
              [&o] { o.streamPrimaryDown = true; });
}

// The handlers point into `gathered`, so it must outlive the returned line. Parsing and help both
// use this one table, which keeps them in step.
cli::CommandLine commandLine(Gathered& gathered) {
    cli::CommandLine line(
        "velantis-demo-backend",
        "The demo backend: the app's API, pictures, videos, stream, web pages and "
        "push provider,\nserved on loopback from a content pack.");
    addServerOptions(line, gathered);
    addTesterOptions(line, gathered);
    line.epilogue(EPILOGUE);
    return line;
}

// The first line of what the command line said, without the program's name.
std::string firstReason(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    const std::string prefix = "velantis-demo-backend: ";
    // Searching backwards from position 0 tests only the start of the line, so the program's name
    // is cut off there and nowhere else.
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

// The settings file is read only when at least one key is missing from the command line; with both
// given it need not exist. A key from the command line wins over the file's.
bool fillKeys(Gathered& g, std::string& error) {
    auto& options = g.options;
    if (!g.apiKey || !g.googleKey) {
        Settings settings;
        if (!readSettings(g.settingsFile, settings, error)) {
            return false;
        }
        options.apiKey = g.apiKey.value_or(settings.apiKey);
        options.googleApiKey = g.googleKey.value_or(settings.googleApiKey);
    } else {
        options.apiKey = *g.apiKey;
        options.googleApiKey = *g.googleKey;
    }
    // Tested after both branches, so an empty key is refused wherever it came from. An empty
    // Google key is let through.
    if (options.apiKey.empty()) {
        error = "no API key: give --api-key or an API_KEY in " + g.settingsFile;
        return false;
    }
    return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args,
                           const std::string& defaultSettingsFile,
                           const std::string& builtInContentDir,
                           const std::string& defaultPicturesDir) {
    ParsedOptions parsed;
    parsed.options.picturesDir = defaultPicturesDir;
    // Bound to `parsed.options`, so whatever the handlers store is already in the result.
    Gathered gathered{parsed.options, defaultSettingsFile, {}, true, {}, {}};
    std::ostringstream out;
    std::ostringstream err;
    // Output goes into the two string streams and is not printed; the caller learns the outcome
    // from `parsed`. A status of 0 means help or version, told apart only by the "Usage:" at the
    // start, so the help text must keep that beginning.
    if (const auto status = commandLine(gathered).parse(args, out, err)) {
        if (*status != 0) {
            parsed.error = firstReason(err.str());
        } else if (out.str().rfind("Usage:", 0) == 0) {
            parsed.help = true;
        } else {
            parsed.version = true;
        }
        return parsed;
    }
    if (!fillKeys(gathered, parsed.error)) {
        return parsed;
    }
    // The order here is the search order, so the user's folder comes first and can override single
    // demo files. With --no-demo-content and no --content the list stays empty.
    if (!gathered.contentDir.empty()) {
        parsed.options.contentDirs.push_back(gathered.contentDir);
    }
    if (gathered.useBuiltIn && !builtInContentDir.empty()) {
        parsed.options.contentDirs.push_back(builtInContentDir);
    }
    return parsed;
}

// Nothing is parsed here; the empty options exist only because the handlers need something to
// refer to.
std::string usage() {
    BackendOptions options;
    Gathered gathered{options, {}, {}, true, {}, {}};
    return commandLine(gathered).help();
}

}  // namespace demo
