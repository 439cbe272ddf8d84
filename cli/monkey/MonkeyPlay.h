#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimSession.h"

namespace velantis_monkey {

// One process's part of a monkey run: a seeded session that writes every command to its
// script before it runs it (a run that dies leaves the script up to the fatal command), or
// the replay of such a script. Exit status: 0, or Finding::RECOVERY_FAILED; a sanitizer or an
// assertion ends the process on its own, a hang ends it by the alarm.
class MonkeyPlay {
public:
    static int play(const velantis_sim::SimSession::Options& options, std::uint64_t seed,
                    int commands, const std::string& scriptPath);
    static int replay(const velantis_sim::SimSession::Options& options,
                      const std::string& scriptPath);
    // The lines that name the device and the language, in front of every script.
    static std::vector<std::string> header(const velantis_sim::SimSession::Options& options);
};

}  // namespace velantis_monkey
