#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace velantis_monkey {

// A monkey run of N commands: sessions of a few hundred commands each, over the profiles and
// languages asked for (all six and both by default), `jobs` processes at a time. The first
// finding is shrunk to a shortest script that still fails, and printed.
class MonkeyRun {
public:
    struct Options {
        std::int64_t commands = 0;
        std::uint64_t seed = 1;
        std::optional<std::string> device;
        std::optional<std::string> language;
        std::vector<std::string> contentDirs;
        int jobs = 1;
        int sessionCommands = 500;
        // Runs every session even after a finding, and shrinks the first of each kind.
        bool keepGoing = false;
        // Replays the shrinker may try.
        int shrinkBudget = 400;
        // Where the runs keep their scripts and temp folders.
        std::string folder;
    };

    MonkeyRun(Options options, std::ostream& out);
    // 0 when nothing was found, 1 after a finding (its shortest script printed).
    int run();

private:
    struct Session {
        int index = 0;
        std::uint64_t seed = 0;
        std::string device;
        std::string language;
        int commands = 0;
        std::string script;
    };
    struct Found {
        Session session;
        std::string finding;
    };

    Session plan(int index) const;
    std::vector<std::string> contentArguments() const;
    std::unique_ptr<ChildProcess> launch(const Session& session);
    void account(const Session& session);
    // Runs the scripts side by side; the finding of each ("" when fine).
    std::vector<std::string> replay(const std::vector<std::vector<std::string>>& scripts,
                                    const Session& like);
    void shrinkAndPrint(const Found& found);

    Options mOptions;
    std::ostream& mOut;
    std::int64_t mCommandsRun = 0;
    std::int64_t mRecoveries = 0;
    int mSessionsRun = 0;
    int mReplays = 0;
    std::vector<Found> mFindings;
};

}  // namespace velantis_monkey
