#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimSession.h"

namespace velantis_sim {

// Runs a script of one command a line against a session that starts at the first command
// that needs the app ("device" and "lang" come before it). Prints one JSON object for every
// "dump" and every failed "expect".
class ScriptRunner {
public:
    ScriptRunner(SimSession::Options options, std::ostream& out, std::ostream& errors);
    ~ScriptRunner();

    // Files a script names by a relative path are looked up here (the script's folder).
    void setBaseDirectory(std::string directory) { mBaseDirectory = std::move(directory); }

    // The exit status: 0 when every command ran and every expectation held.
    int run(std::istream& script);

    // One line of a script: false when it cannot be used (the run stops there).
    bool runLine(const std::string& line, int lineNumber);
    // Expectations that failed so far, and those of them that were recoveries.
    int failures() const { return mFailures; }
    int failedRecoveries() const { return mFailedRecoveries; }
    // The session, started by the first call.
    SimSession& session();

    // Splits a line into words; a double-quoted word may hold blanks (\" and \\ escape).
    static std::optional<std::vector<std::string>> split(const std::string& line);

private:
    // One line of a script: its words (the command first), how many follow the command, and
    // its number in the script.
    struct Line {
        const std::vector<std::string>& words;
        std::size_t args;
        int number;
    };
    // Runs a line; false stops the script (the line itself cannot be run).
    using Command = bool (ScriptRunner::*)(const Line& line);
    // Every command by its name.
    static const std::map<std::string, Command, std::less<>>& commands();

    bool runWords(const std::vector<std::string>& words, int lineNumber);
    bool bad(const Line& line, const std::string& why);
    bool unknown(const Line& line);
    // A path the script names, relative to the script's folder.
    std::string besideScript(const std::string& path) const;

    bool runBeforeStart(const Line& line);
    bool runContent(const Line& line);
    bool runAdvance(const Line& line);
    bool runTap(const Line& line);
    bool runDrag(const Line& line);
    bool runFollow(const Line& line);
    bool runPinch(const Line& line);
    bool runDoubleTap(const Line& line);
    bool runDeviceAction(const Line& line);
    bool runActivate(const Line& line);
    bool runKey(const Line& line);
    bool runCancel(const Line& line);
    bool runChoose(const Line& line);
    bool runRestart(const Line& line);
    bool runDelay(const Line& line);
    bool runHang(const Line& line);
    bool runNetwork(const Line& line);
    bool runPush(const Line& line);
    bool runPushText(const Line& line);
    bool runRecover(const Line& line);
    bool runCamera(const Line& line);
    bool runScan(const Line& line);
    bool runDump(const Line& line);
    bool runExpect(const Line& line);
    // Whether the last file handed to the calendar holds TEXT.
    bool calendarHolds(const std::string& text);
    // The failure of an expectation ("" when it held), or none when `rest` names none.
    std::optional<std::string> expectationFailure(const std::vector<std::string>& rest,
                                                  bool negated, bool counted);
    // Ends the app and starts it again on the same device's files, as a second run would.
    void restart();
    void report(const std::string& failure, int lineNumber);

    SimSession::Options mOptions;
    std::ostream& mOut;
    std::ostream& mErrors;
    std::unique_ptr<SimSession> mSession;
    // The device folder "restart" keeps when the command line named none; removed at the end.
    std::string mOwnDeviceFolder;
    std::string mBaseDirectory;
    int mFailures = 0;
    int mFailedRecoveries = 0;
};

}  // namespace velantis_sim
