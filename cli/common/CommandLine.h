#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The command line of a program without Qt: switches with and without a value
// ("--name VALUE" or "--name=VALUE"), positional arguments in order, and the behaviour every
// program of the project shares: --help prints the usage on standard output and exits 0,
// --version prints the one version and exits 0, anything unknown or unusable is a line on
// standard error and exit status 2.
class CommandLine {
public:
    static constexpr int USAGE_ERROR = 2;

    // Takes a value; returns why it cannot be used, empty when it can.
    using Take = std::function<std::string(const std::string&)>;

    CommandLine(std::string program, std::string summary);

    CommandLine& flag(std::string name, std::string help, std::function<void()> set);
    CommandLine& option(std::string name, std::string valueName, std::string help, Take take);
    // Positional arguments are taken in the order they are declared.
    CommandLine& positional(std::string name, std::string help, Take take, bool required = true);
    // Free text printed after the options (examples, exit statuses).
    CommandLine& epilogue(std::string text);

    // nullopt when the program goes on; otherwise the status to exit with.
    std::optional<int> parse(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) const;
    std::optional<int> parse(int argc, char** argv) const;

    std::string help() const;
    const std::string& program() const { return mProgram; }

private:
    struct Switch {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        std::function<void()> set;
        Take take;
    };
    struct Positional {
        std::string name;
        std::string help;
        Take take;
        bool required = true;
    };

    const Switch* findSwitch(const std::string& name) const;
    int refuse(std::ostream& err, const std::string& reason) const;

    std::string mProgram;
    std::string mSummary;
    std::string mEpilogue;
    std::vector<Switch> mSwitches;
    std::vector<Positional> mPositionals;
};

}  // namespace cli
