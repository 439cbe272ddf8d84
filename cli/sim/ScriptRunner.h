#pragma once

#include <functional>
#include <iosfwd>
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

    // Splits a line into words; a double-quoted word may hold blanks (\" and \\ escape).
    static std::optional<std::vector<std::string>> split(const std::string& line);

private:
    bool runLine(const std::vector<std::string>& words, int lineNumber);
    SimSession& session();
    void report(const std::string& failure, int lineNumber);

    SimSession::Options mOptions;
    std::ostream& mOut;
    std::ostream& mErrors;
    std::unique_ptr<SimSession> mSession;
    std::string mBaseDirectory;
    int mFailures = 0;
};

}  // namespace velantis_sim
