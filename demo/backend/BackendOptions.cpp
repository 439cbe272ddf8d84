/*
 * Turns the backend's command line into a BackendOptions value, or into an error text or a request
 * for help. The arguments are walked once: switches without a value come from a table, the others
 * take a value that is checked before it is stored, and the per-call tester switches go through
 * one shared helper. Only after the walk are the keys settled, from the command line or else from
 * the settings file, and the content folders put in search order. The first problem ends the
 * parse, so the options are complete only when the error is empty and help was not asked for.
 */
#include "BackendOptions.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace demo {

namespace {

struct Settings {
    std::string apiKey;
    std::string googleApiKey;
};

// Fills in only the keys the file holds as strings; a missing key or one of another type leaves
// the member as it was, and that is not an error here. False means the file could not be opened or
// its top level is not a JSON object, which includes an empty file.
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
    if (parser.parse(json).get_object().get(object) != simdjson::SUCCESS) {
        error = "the settings file " + path + " is not a JSON object";
        return false;
    }
    // The view points into memory owned by the parser, so each value is copied into a string
    // before the parser goes out of scope.
    std::string_view value;
    if (object["API_KEY"].get_string().get(value) == simdjson::SUCCESS) {
        settings.apiKey = std::string(value);
    }
    if (object["GOOGLE_API_KEY"].get_string().get(value) == simdjson::SUCCESS) {
        settings.googleApiKey = std::string(value);
    }
    return true;
}

// The list includes "*", so "*=200" is accepted like a bare "200", while "=200" names an empty
// call and is refused.
bool isKnownCall(const std::string& name) {
    const auto& calls = switchableCalls();
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

// "CALL=VALUE" gives that call; a bare "VALUE" stands for every call.
std::pair<std::string, std::string> splitSwitch(const std::string& text) {
    // Splits at the first equals sign: "getnews=200" gives getnews and 200, and "200" gives "*"
    // and 200.
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        return {BackendOptions::ALL_CALLS, text};
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// Accepts the text only when the number uses up all of it, so "12ms", " 12", "+12" and the empty
// text fail, and so does a number too large for 64 bits. A minus sign is allowed; callers that
// need a lower limit check it themselves.
bool parseInt(const std::string& text, std::int64_t& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseRate(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    // Reading a number that ends the text sets eof, so "0.5" passes and "0.5x" does not. The empty
    // text fails the read itself.
    return in && in.eof() && value >= 0.0 && value <= 1.0;
}

// The switches without a value that set one member of the options.
struct Flag {
    // The pointer to member lets one loop set any bool of the options, so a new switch of this
    // kind needs only a row in the table below.
    const char* name;
    bool BackendOptions::*member;
    bool value;
};

// Returns null when the name is not one of these switches, which tells parseOptions to go on
// looking. The table is static, so the returned pointer stays valid. Two rows set watchStdin, and
// whichever comes last on the command line wins.
const Flag* findFlag(const std::string& name) {
    static const Flag FLAGS[] = {
        {"--stop-on-stdin-close", &BackendOptions::watchStdin, true},
        {"--keep-running", &BackendOptions::watchStdin, false},  // the default; for old scripts
        {"--stream-primary-down", &BackendOptions::streamPrimaryDown, true},
        {"--log-requests", &BackendOptions::logRequests, true},
        {"--free-port-if-taken", &BackendOptions::freePortIfTaken, true},
    };
    for (const auto& flag : FLAGS) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

// A cursor over the arguments. It refers to the caller's vector and does not copy it, so the
// vector must outlive the parser.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : mArgs(args) {}

    bool next(std::string& name, std::string& value, bool& hasValue) {
        if (mAt >= mArgs.size()) {
            return false;
        }
        name = mArgs[mAt++];
        hasValue = false;
        // Only names with two dashes are split, and at the first equals sign:
        // "--delay=getnews=200" gives the name --delay and the value "getnews=200", which
        // splitSwitch divides later. Without an equals sign `value` keeps its old content, so
        // callers must look at hasValue first.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        return true;
    }
    // Takes the next argument as it is, even one that starts with a dash, which is what lets
    // "--seed -5" work. False means the arguments have run out.
    bool value(std::string& out) {
        if (mAt >= mArgs.size()) {
            return false;
        }
        out = mArgs[mAt++];
        return true;
    }

private:
    const std::vector<std::string>& mArgs;
    std::size_t mAt = 0;
};

// Handles --fixed, --fail-rate and --delay, which share the [CALL=]VALUE form. The call name is
// checked before the setting. Entries for different calls add up, while a repeat for the same call
// replaces the earlier one.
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
    // Any name that is neither --fixed nor --fail-rate ends up here and is treated as a delay, so
    // a new switch needs its own branch above.
    std::int64_t ms = 0;
    if (!parseInt(setting, ms) || ms < 0) {
        error = "--delay takes milliseconds, not '" + setting + "'";
        return false;
    }
    options.delaysMs[call] = ms;
    return true;
}

}  // namespace

// These names must match what DemoBackend puts into `call` while it routes a request; a call that
// is not listed here is refused on the command line and can only be reached through "*".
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

ParsedOptions parseOptions(const std::vector<std::string>& args,
                           const std::string& defaultSettingsFile,
                           const std::string& builtInContentDir,
                           const std::string& defaultPicturesDir) {
    ParsedOptions parsed;
    auto& options = parsed.options;
    options.picturesDir = defaultPicturesDir;
    std::string settingsFile = defaultSettingsFile;
    std::string contentDir;
    bool useBuiltIn = true;
    std::string apiKey;
    std::string googleKey;
    bool hasApiKey = false;
    bool hasGoogleKey = false;

    Parser parser(args);
    std::string name;
    std::string value;
    bool hasValue = false;
    while (parser.next(name, value, hasValue)) {
        // Help ends the parse at once: later arguments are not looked at and no keys are loaded,
        // so a missing settings file does not get in its way.
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (const auto* flag = findFlag(name)) {
            options.*(flag->member) = flag->value;
            continue;
        }
        if (name == "--no-demo-content") {
            useBuiltIn = false;
            continue;
        }
        // Each name listed here needs a branch in the chain below, because whatever the chain does
        // not know goes to applySwitch.
        static const std::set<std::string> WITH_VALUE = {
            "--port",      "--content", "--api-key",   "--google-api-key",
            "--settings",  "--fixed",   "--fail-rate", "--delay",
            "--malformed", "--seed",    "--pictures",  "--push-dir"};
        if (!WITH_VALUE.count(name)) {
            parsed.error = "unknown option '" + name + "'";
            return parsed;
        }
        if (!hasValue && !parser.value(value)) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        std::int64_t number = 0;
        if (name == "--port") {
            if (!parseInt(value, number) || number < 0 || number > 65535) {
                parsed.error = "--port takes a port number, not '" + value + "'";
                return parsed;
            }
            options.port = static_cast<int>(number);
        } else if (name == "--seed") {
            if (!parseInt(value, number)) {
                parsed.error = "--seed takes a whole number, not '" + value + "'";
                return parsed;
            }
            // A negative seed wraps around to a large unsigned number: -1 becomes
            // 18446744073709551615.
            options.seed = static_cast<std::uint64_t>(number);
        } else if (name == "--content") {
            contentDir = value;
        } else if (name == "--pictures") {
            options.picturesDir = value;
        } else if (name == "--push-dir") {
            options.pushDir = value;
        } else if (name == "--settings") {
            settingsFile = value;
        } else if (name == "--api-key") {
            apiKey = value;
            // Being given is tracked apart from the text, so an empty key on the command line
            // still counts as given and is not replaced by the one in the settings file.
            hasApiKey = true;
        } else if (name == "--google-api-key") {
            googleKey = value;
            hasGoogleKey = true;
        } else if (name == "--malformed") {
            if (!isKnownCall(value)) {
                parsed.error = "unknown call '" + value + "' for --malformed";
                return parsed;
            }
            options.malformed.insert(value);
        } else if (!applySwitch(options, name, value, parsed.error)) {
            return parsed;
        }
    }

    // The settings file is read only when at least one key is missing from the command line. In
    // that case it must be readable, even if the other key was given.
    if (!hasApiKey || !hasGoogleKey) {
        Settings settings;
        if (!readSettings(settingsFile, settings, parsed.error)) {
            return parsed;
        }
        options.apiKey = hasApiKey ? apiKey : settings.apiKey;
        options.googleApiKey = hasGoogleKey ? googleKey : settings.googleApiKey;
    } else {
        options.apiKey = apiKey;
        options.googleApiKey = googleKey;
    }
    // Only the API key is required; the Google key may stay empty.
    if (options.apiKey.empty()) {
        parsed.error = "no API key: give --api-key or an API_KEY in " + settingsFile;
        return parsed;
    }
    // The order matters, as ContentStore searches the folders from first to last: the user's own
    // folder has to come before the built-in one to override its files.
    if (!contentDir.empty()) {
        options.contentDirs.push_back(contentDir);
    }
    if (useBuiltIn && !builtInContentDir.empty()) {
        options.contentDirs.push_back(builtInContentDir);
    }
    return parsed;
}

// The text is a raw string and is printed exactly as it stands, so its line breaks and indents are
// part of the output. It is not built from the option tables and has to be kept in step with them
// by hand.
std::string usage() {
    return R"(usage: velantis-demo-backend [options]

  --port N               port on 127.0.0.1 (0, the default, picks a free one)
  --free-port-if-taken   with --port N: take a free port when N is taken
  --content DIR          a content folder of your own, searched before the demo content
  --no-demo-content      serve only DIR and generated replies, not the built-in demo content
  --pictures DIR         where the generated pictures lie (default: the build's own)
  --api-key KEY          the API key the app must send (default: API_KEY of the settings)
  --google-api-key KEY   the key the video feed must send (default: GOOGLE_API_KEY)
  --settings FILE        the settings file the keys are read from (default: assets/settings.json)
  --stop-on-stdin-close  also stop when standard input closes (the desktop shell's way)
  --log-requests         print "METHOD PATH STATUS" for every request (keys shown as KEY)
  --push-dir DIR         where the push provider keeps devices and held notifications
                         (default: velantis-push-UID in $XDG_RUNTIME_DIR or the temp folder)

Push provider (loopback only): POST /push/register (device_id) hands out a token;
GET /push/listen?token=T streams notifications, one JSON line each; GET /push/held?token=T
takes the notification held while the device was away; POST /push/send[?background=1] with
a payload sends it to every device (velantis-push does it); GET /devices lists every
updatedevice request received.

Tester switches (CALL is a call name such as getnews, getschedule, playlistItems,
start.php; without CALL= a switch applies to every call):
  --fixed CALL=CODE      answer the call with exactly 0, 1 or 2 (the app then uses its cache)
  --fail-rate [CALL=]R   fail that fraction of requests (0 to 1) with HTTP 503 and no body
  --delay [CALL=]MS      hold every reply back for MS milliseconds
  --malformed CALL       send a reply cut off in the middle, which no model can parse
  --seed N               the seed of the failure draws (default 1)
  --stream-primary-down  the stream server's primary base /radio/ answers every request with
                         HTTP 503, so the app falls back to /stream/

The first line on stdout is "listening on http://127.0.0.1:PORT"; the server serves until
SIGTERM or Ctrl-C (or, with --stop-on-stdin-close, until its standard input closes).
)";
}

}  // namespace demo
