// velantis-sim [--device D] [--lang L] [--content DIR] [--delay [CALL=]MS]... [--hang CALL]...
//              [--offline] SCRIPT
//
// Runs the whole app headless on a simulated device in virtual time, with the demo content
// (or the content folder given) served by the demo backend's request handler, and plays a
// script against it. Exit status: 0 when every expectation held, 1 when one failed, 2 when
// the script or the command line could not be used.

#include <fstream>
#include <iostream>
#include <string>

#include "ScriptRunner.h"

namespace {

int usage() {
    std::cerr << "usage: velantis-sim [--device iphone|ipad|android-phone|android-tablet] "
                 "[--lang de|en] [--content DIR]\n"
                 "                    [--delay [CALL=]MS]... [--hang CALL]... [--offline] SCRIPT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    velantis_sim::SimSession::Options options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--device" && hasValue) {
            options.device = argv[++i];
        } else if (arg == "--lang" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.contentDirs.push_back(argv[++i]);
        } else if (arg == "--delay" && hasValue) {
            std::string call;
            std::int64_t ms = 0;
            if (!velantis_sim::SimSession::parseDelay(argv[++i], call, ms)) {
                std::cerr << "--delay takes CALL=MS or MS, not " << argv[i] << "\n";
                return usage();
            }
            options.delaysMs[call] = ms;
        } else if (arg == "--hang" && hasValue) {
            if (!velantis_sim::SimSession::isCallName(argv[++i])) {
                std::cerr << "--hang takes a call name, not " << argv[i] << "\n";
                return usage();
            }
            options.hangs.insert(argv[i]);
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (script.empty() && arg.rfind("--", 0) != 0) {
            script = arg;
        } else {
            return usage();
        }
    }
    if (script.empty()) {
        return usage();
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "cannot read " << script << "\n";
        return 2;
    }
    velantis_sim::ScriptRunner runner(options, std::cout, std::cerr);
    const auto slash = script.rfind('/');
    runner.setBaseDirectory(slash == std::string::npos ? "." : script.substr(0, slash));
    return runner.run(in);
}
