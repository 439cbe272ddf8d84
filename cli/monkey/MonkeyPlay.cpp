/*
 * Drives one session inside the current process, either making commands from a seed or reading
 * them back from a script. Generated and replayed lines go one by one to a ScriptRunner under an
 * alarm, and the session stops at the first unusable line or failed recovery. The generator sees
 * the runner's live session before each command, so its choice can depend on what the earlier
 * commands did.
 */
#include "MonkeyPlay.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "Finding.h"
#include "MonkeyGenerator.h"
#include "ScriptRunner.h"

namespace velantis_monkey {

namespace {

// A run that leaves a command before this much real time has passed has not hung.
bool runGuarded(velantis_sim::ScriptRunner& runner, const std::string& line, int number) {
    alarm(Finding::HANG_SECONDS);
    const bool usable = runner.runLine(line, number);
    // Cancels the pending alarm, which would otherwise go off during later work that is not part
    // of this command.
    alarm(0);
    return usable;
}

}  // namespace

// MonkeyRun takes the first two lines of a script as this header, so the number of lines must stay
// two.
std::vector<std::string> MonkeyPlay::header(const velantis_sim::SimSession::Options& options) {
    return {"device " + options.device, "lang " + options.language};
}

int MonkeyPlay::play(const velantis_sim::SimSession::Options& options, std::uint64_t seed,
                     int commands, const std::string& scriptPath) {
    std::ofstream script(scriptPath);
    std::ostringstream discarded;
    velantis_sim::ScriptRunner runner(options, discarded, std::cerr);
    int number = 0;
    for (const auto& line : header(options)) {
        script << line << "\n";
        runner.runLine(line, ++number);
    }
    script.flush();
    MonkeyGenerator generator(seed);
    for (int i = 0; i < commands; ++i) {
        const std::string line = generator.next(runner.session());
        script << line << "\n";
        // Text still in the stream's buffer is lost when a signal kills the process, so the
        // command has to reach the file before it runs.
        script.flush();
        discarded.str({});
        if (!runGuarded(runner, line, ++number)) {
            std::cerr << "monkey: a command the script cannot use: " << line << "\n";
            return 2;
        }
        if (runner.failedRecoveries() > 0) {
            return Finding::RECOVERY_FAILED;
        }
    }
    return 0;
}

int MonkeyPlay::replay(const velantis_sim::SimSession::Options& options,
                       const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    std::ostringstream discarded;
    velantis_sim::ScriptRunner runner(options, discarded, std::cerr);
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        discarded.str({});
        if (!runGuarded(runner, line, ++number)) {
            return 2;
        }
        if (runner.failedRecoveries() > 0) {
            return Finding::RECOVERY_FAILED;
        }
    }
    return 0;
}

}  // namespace velantis_monkey
