/*
 * Splits a run into sessions, starts a child process of the same executable for each, and turns
 * each exit status into a finding, where an empty string means none. The children's script files
 * carry the data back: they are read for the totals and, after a finding, replayed in fresh
 * children while the Shrinker cuts them down. Children are matched by pid because they end in no
 * fixed order. The shrinking starts only once no session is running, so the two never compete for
 * processes.
 */
#include "MonkeyRun.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "Finding.h"
#include "MonkeyPlay.h"
#include "Shrinker.h"

namespace velantis_monkey {

namespace {

// plan() divides by the literal sizes 6 and 2 of these two arrays, so a new entry needs the same
// change there.
const std::array<const char*, 6> PROFILES = {"iphone", "iphone-se",     "iphone-plus",
                                             "ipad",   "android-phone", "android-tablet"};
const std::array<const char*, 2> LANGUAGES = {"en", "de"};

// Spreads the run's seed over its sessions (splitmix64), so that neighbouring seeds give
// unrelated sessions.
std::uint64_t mix(std::uint64_t value) {
    // Unsigned arithmetic wraps, so overflow is harmless here. Each step can be undone (both
    // multipliers are odd), so two different inputs never give the same seed.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// A file that cannot be opened gives an empty list, which the callers handle by limiting the
// header to the lines there are.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

MonkeyRun::MonkeyRun(Options options, std::ostream& out)
    : mOptions(std::move(options)), mOut(out) {}

MonkeyRun::Session MonkeyRun::plan(int index) const {
    Session session;
    session.index = index;
    // Indexes differ within a run, so its sessions get different seeds. Run seeds one apart start
    // 1000003 apart, so their sessions share seeds only from that index on.
    session.seed = mix(mOptions.seed * 1000003ULL + static_cast<std::uint64_t>(index));
    // The device changes with every session and the language after every six: sessions 0 to 5 use
    // "en", 6 to 11 "de", and session 12 is back at the first pair. Session 8 is an "iphone-plus"
    // in "de". A device or language named in the options replaces its part of the cycle.
    session.device = mOptions.device.value_or(PROFILES[static_cast<std::size_t>(index) % 6]);
    session.language =
        mOptions.language.value_or(LANGUAGES[static_cast<std::size_t>(index / 6) % 2]);
    // The last session takes what is left: 1200 commands at 500 each give 500, 500 and 200.
    const std::int64_t left =
        mOptions.commands - static_cast<std::int64_t>(index) * mOptions.sessionCommands;
    session.commands = static_cast<int>(std::min<std::int64_t>(left, mOptions.sessionCommands));
    session.script = mOptions.folder + "/session-" + std::to_string(index) + "/script.sim";
    return session;
}

std::vector<std::string> MonkeyRun::contentArguments() const {
    std::vector<std::string> arguments;
    for (const auto& dir : mOptions.contentDirs) {
        arguments.push_back("--content");
        // An absolute path still points to the same folder if the child works in another
        // directory.
        arguments.push_back(std::filesystem::absolute(dir).string());
    }
    return arguments;
}

std::unique_ptr<ChildProcess> MonkeyRun::launch(const Session& session) {
    const std::string folder = mOptions.folder + "/session-" + std::to_string(session.index);
    // The folder must exist before the child starts, since opening the script for writing does not
    // create it.
    std::filesystem::create_directories(folder);
    // The three values after "--play" are read by position: seed, command count, script path.
    std::vector<std::string> arguments = {ChildProcess::executable(),
                                          "--play",
                                          std::to_string(session.seed),
                                          std::to_string(session.commands),
                                          session.script,
                                          "--device",
                                          session.device,
                                          "--lang",
                                          session.language};
    for (auto& argument : contentArguments()) {
        arguments.push_back(std::move(argument));
    }
    auto child = std::make_unique<ChildProcess>(std::move(arguments), folder);
    if (!child->start()) {
        return nullptr;
    }
    return child;
}

void MonkeyRun::account(const Session& session) {
    const auto lines = readLines(session.script);
    // A child that died early may have left fewer than two lines, so the header is limited to what
    // was written and the count cannot go below zero.
    const auto header = lines.size() < 2 ? lines.size() : 2;
    mCommandsRun += static_cast<std::int64_t>(lines.size() - header);
    mRecoveries += std::count(lines.begin(), lines.end(), "recover");
    ++mSessionsRun;
}

int MonkeyRun::run() {
    const auto started = std::chrono::steady_clock::now();
    // Rounds up, so a remainder gets a session of its own: 1200 commands at 500 each make 3
    // sessions.
    const int sessions = static_cast<int>((mOptions.commands + mOptions.sessionCommands - 1) /
                                          mOptions.sessionCommands);
    std::map<pid_t, std::pair<Session, std::unique_ptr<ChildProcess>>> running;
    int next = 0;
    while (next < sessions || !running.empty()) {
        // After a finding no new sessions start (unless asked to go on): the shrinker needs
        // the processors.
        while (next < sessions && static_cast<int>(running.size()) < mOptions.jobs &&
               (mFindings.empty() || mOptions.keepGoing)) {
            Session session = plan(next++);
            auto child = launch(session);
            if (!child) {
                mOut << "monkey: cannot start a session process\n";
                return 2;
            }
            const pid_t pid = child->pid();
            running.emplace(pid, std::make_pair(std::move(session), std::move(child)));
        }
        // After a finding, sessions may remain that will not be started. Without this exit the
        // loop would go on to wait with no child running.
        if (running.empty()) {
            break;
        }
        int status = 0;
        const pid_t pid = ChildProcess::waitAny(status);
        auto it = running.find(pid);
        if (it == running.end()) {
            continue;
        }
        auto& [session, child] = it->second;
        // The script is complete only once its child has ended, so the totals are taken here, for
        // failed sessions too.
        const std::string finding = Finding::of(child->finish(status));
        account(session);
        if (!finding.empty()) {
            // The script goes with the child's folder; keep it.
            const std::string kept =
                mOptions.folder + "/finding-" + std::to_string(session.index) + ".sim";
            std::error_code error;
            std::filesystem::copy_file(session.script, kept,
                                       std::filesystem::copy_options::overwrite_existing, error);
            std::filesystem::copy_file(child->folder() + "/stderr.txt", kept + ".stderr.txt",
                                       std::filesystem::copy_options::overwrite_existing, error);
            // Has to be set before the session is copied into mFindings, because the shrinker
            // later opens the path stored there.
            session.script = kept;
            mFindings.push_back({session, finding});
        }
        // session and child refer into this map entry, so it may go only after their last use.
        running.erase(it);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    mOut << "monkey: " << mCommandsRun << " commands in " << mSessionsRun << " sessions ("
         << mRecoveries << " recoveries), " << mFindings.size() << " finding(s), "
         << static_cast<int>(seconds) << " s, seed " << mOptions.seed << "\n";
    if (mFindings.empty()) {
        return 0;
    }
    for (const auto& found : mFindings) {
        mOut << "finding: " << found.finding << "\n  in session " << found.session.index << " ("
             << found.session.device << ", " << found.session.language << ", seed "
             << found.session.seed << ")\n";
    }
    std::vector<std::string> shrunk;
    // Sessions already running when the first finding came in can add more, even without
    // keepGoing. Equal finding texts are shrunk once: findings A, B, A lead to two scripts.
    for (const auto& found : mFindings) {
        if (std::find(shrunk.begin(), shrunk.end(), found.finding) == shrunk.end()) {
            shrunk.push_back(found.finding);
            mOut << "\n" << found.finding << "\n";
            shrinkAndPrint(found);
        }
    }
    return 1;
}

std::vector<std::string> MonkeyRun::replay(const std::vector<std::vector<std::string>>& scripts,
                                           const Session& like) {
    std::map<pid_t, std::pair<std::size_t, std::unique_ptr<ChildProcess>>> running;
    std::vector<std::string> findings(scripts.size());
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // mReplays keeps counting across calls, so no two replays of a run share a folder.
        const std::string folder = mOptions.folder + "/replay-" + std::to_string(mReplays++);
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/script.sim";
        std::ofstream out(path);
        for (const auto& line : scripts[i]) {
            out << line << "\n";
        }
        // Closing writes out the buffer, so the child finds the whole script when it opens it.
        out.close();
        std::vector<std::string> arguments = {ChildProcess::executable(),
                                              "--replay",
                                              path,
                                              "--device",
                                              like.device,
                                              "--lang",
                                              like.language};
        for (auto& argument : contentArguments()) {
            arguments.push_back(std::move(argument));
        }
        auto child = std::make_unique<ChildProcess>(std::move(arguments), folder);
        if (child->start()) {
            const pid_t pid = child->pid();
            running.emplace(pid, std::make_pair(i, std::move(child)));
        }
    }
    while (!running.empty()) {
        int status = 0;
        const pid_t pid = ChildProcess::waitAny(status);
        auto it = running.find(pid);
        if (it == running.end()) {
            continue;
        }
        // Stored under the script's own index, not in the order of ending, because the caller
        // pairs findings with scripts by position.
        findings[it->second.first] = Finding::of(it->second.second->finish(status));
        running.erase(it);
    }
    return findings;
}

void MonkeyRun::shrinkAndPrint(const Found& found) {
    auto lines = readLines(found.session.script);
    const std::size_t headerLines = std::min<std::size_t>(2, lines.size());
    Shrinker::Script header(lines.begin(),
                            lines.begin() + static_cast<std::ptrdiff_t>(headerLines));
    Shrinker::Script body(lines.begin() + static_cast<std::ptrdiff_t>(headerLines), lines.end());
    // Each batch of candidates goes through replay() with the device and language of the session
    // that failed. The batch size is the job count, which limits how many replays run at once.
    Shrinker shrinker(
        header, found.finding,
        [&](const std::vector<Shrinker::Script>& scripts) {
            return replay(scripts, found.session);
        },
        mOptions.jobs, mOptions.shrinkBudget);
    // The whole script first: a finding that does not come back is reported as such.
    const auto again = replay({lines}, found.session);
    // The texts must be equal, so a replay that fails in another way also counts as not coming
    // back. Shrinking needs a script that repeats its finding, as it judges each cut by that.
    if (again.front() != found.finding) {
        mOut << "the session's script does not fail again on its own (" << again.front()
             << "); its " << body.size() << " commands are in " << found.session.script << "\n";
        return;
    }
    const auto shortest = shrinker.shrink(body);
    mOut << "shortest failing script (" << shortest.size() << " of " << body.size() << " commands, "
         << shrinker.trials() << " replays):\n";
    for (const auto& line : header) {
        mOut << line << "\n";
    }
    for (const auto& line : shortest) {
        mOut << line << "\n";
    }
}

}  // namespace velantis_monkey
