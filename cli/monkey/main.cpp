// velantis-monkey N [--seed S] [--device D] [--lang L] [--content DIR]... [--jobs J]
//                   [--session-commands C] [--shrink-budget B] [--keep-going]
//
// A seeded monkey on velantis-sim: N commands of taps, gestures, network trouble, pushes and
// scans over the profiles and languages (all of them unless one is named), with a recovery
// to the menu every so often. Exit status 0 when nothing was found; 1 after a finding (a
// sanitizer report, an assertion, a hang or a state the recovery could not leave), with the
// shortest script that still fails printed; 2 when the command line cannot be used.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "MonkeyPlay.h"
#include "MonkeyRun.h"

namespace {

int usage() {
    std::cerr
        << "usage: velantis-monkey N [--seed S] [--device D] [--lang L] [--content DIR]... "
           "[--jobs J]\n"
           "                      [--session-commands C] [--shrink-budget B] [--keep-going]\n";
    return 2;
}

bool toNumber(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

// Seeds take every 64-bit value.
bool toSeed(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

std::string runFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velantis-monkey-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string{};
}

}  // namespace

int main(int argc, char** argv) {
    velantis_monkey::MonkeyRun::Options run;
    velantis_sim::SimSession::Options session;
    run.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency() / 2));
    std::string play, replay;
    std::uint64_t playSeed = 0, playCommands = 0;
    bool haveCount = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        std::uint64_t value = 0;
        if (arg == "--seed" && hasValue && toSeed(argv[i + 1], value)) {
            run.seed = value;
            ++i;
        } else if (arg == "--device" && hasValue) {
            run.device = session.device = argv[++i];
        } else if (arg == "--lang" && hasValue) {
            run.language = session.language = argv[++i];
        } else if (arg == "--content" && hasValue) {
            run.contentDirs.push_back(argv[i + 1]);
            session.contentDirs.push_back(argv[++i]);
        } else if (arg == "--jobs" && hasValue && toNumber(argv[i + 1], value) && value > 0) {
            run.jobs = static_cast<int>(value);
            ++i;
        } else if (arg == "--session-commands" && hasValue && toNumber(argv[i + 1], value) &&
                   value > 0) {
            run.sessionCommands = static_cast<int>(value);
            ++i;
        } else if (arg == "--shrink-budget" && hasValue && toNumber(argv[i + 1], value)) {
            run.shrinkBudget = static_cast<int>(value);
            ++i;
        } else if (arg == "--keep-going") {
            run.keepGoing = true;
        } else if (arg == "--play" && i + 3 < argc && toSeed(argv[i + 1], playSeed) &&
                   toNumber(argv[i + 2], playCommands)) {
            // One session of a run, in a process of its own (started by the run).
            play = argv[i + 3];
            i += 3;
        } else if (arg == "--replay" && hasValue) {
            replay = argv[++i];
        } else if (!haveCount && toNumber(arg, value)) {
            run.commands = static_cast<std::int64_t>(value);
            haveCount = true;
        } else {
            return usage();
        }
    }
    if (!play.empty()) {
        return velantis_monkey::MonkeyPlay::play(session, playSeed, static_cast<int>(playCommands),
                                                 play);
    }
    if (!replay.empty()) {
        return velantis_monkey::MonkeyPlay::replay(session, replay);
    }
    if (!haveCount) {
        return usage();
    }
    run.folder = runFolder();
    if (run.folder.empty()) {
        std::cerr << "velantis-monkey: cannot make a folder for the run\n";
        return 2;
    }
    velantis_monkey::MonkeyRun monkey(run, std::cout);
    const int status = monkey.run();
    if (status == 0) {
        std::filesystem::remove_all(run.folder);
    } else {
        std::cout << "the run's scripts: " << run.folder << "\n";
    }
    return status;
}
