#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace demo {

// Everything the server is started with. Tester switches are kept per call name; the name "*"
// stands for every call.
struct BackendOptions {
    static constexpr const char* ALL_CALLS = "*";

    int port = 0;
    // Searched in order; the first folder that holds a file serves it.
    std::vector<std::string> contentDirs;
    // Where the picture tool put its output: the uploads of last resort.
    std::string picturesDir;
    std::string apiKey;
    std::string googleApiKey;

    std::map<std::string, std::string> fixedReplies;
    std::map<std::string, double> failureRates;
    std::map<std::string, std::int64_t> delaysMs;
    std::set<std::string> malformed;
    std::uint64_t seed = 1;
    // The stream server's primary base ("/radio/") refuses every request, so that the app's
    // switch to the fallback base ("/stream/") can be heard.
    bool streamPrimaryDown = false;
    // With a port: take a free one when that port is taken.
    bool freePortIfTaken = false;
    // Stop when standard input closes (the desktop shell asks for it, so that its backend
    // never outlives it); otherwise serve until SIGTERM or Ctrl-C.
    bool watchStdin = false;
    // Where the push provider keeps its devices and held notifications; empty: the default.
    std::string pushDir;
    // One line per request on standard output: method, path (keys masked), status.
    bool logRequests = false;
};

struct ParsedOptions {
    BackendOptions options;
    bool help = false;
    bool version = false;
    std::string error;  // empty when the command line was usable
};

// The names the switches accept: the API calls, "playlistItems", "start.php", "info.php",
// "uploads", "video", "watch", "share" and "*".
const std::vector<std::string>& switchableCalls();

// Reads the command line (without the program name). Keys not given on it come from the
// settings file (--settings, default `defaultSettingsFile`).
ParsedOptions parseOptions(const std::vector<std::string>& args,
                           const std::string& defaultSettingsFile,
                           const std::string& builtInContentDir,
                           const std::string& defaultPicturesDir);

std::string usage();

}  // namespace demo
