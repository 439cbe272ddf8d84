#pragma once

#include <string>

#include "ChildProcess.h"

namespace velantis_monkey {

// What made a run fail, in words that stay the same while the shrinker cuts its script: the
// sanitizer's kind and place, the assertion, the hang, the state the recovery could not leave.
class Finding {
public:
    // A play or a replay exits with this when a recovery failed.
    static constexpr int RECOVERY_FAILED = 3;
    // A command that takes longer than this in real time is a hang.
    static constexpr unsigned HANG_SECONDS = 60;

    // Empty when the run was fine.
    static std::string of(const ChildProcess::Outcome& outcome);

private:
    static std::string lineWith(const std::string& text, const std::string& part);
};

}  // namespace velantis_monkey
