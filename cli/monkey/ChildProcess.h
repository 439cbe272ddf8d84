#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace velantis_monkey {

// A run of this program in a process of its own, so that a sanitizer's report or an abort
// ends only that run: its standard error goes to a file, its temp folder is its own (a run
// that dies leaves its device folders there, and they go with it).
class ChildProcess {
public:
    struct Outcome {
        int exitCode = 0;
        int signal = 0;
        std::string errors;
    };

    ChildProcess(std::vector<std::string> arguments, std::string folder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start();
    pid_t pid() const { return mPid; }
    // The outcome once waitpid() reported `status` for this process.
    Outcome finish(int status);
    const std::string& folder() const { return mFolder; }

    // Waits for one of the started children to end; its pid and status, or -1.
    static pid_t waitAny(int& status);
    static std::string executable();

private:
    std::vector<std::string> mArguments;
    std::string mFolder;
    pid_t mPid = -1;
};

}  // namespace velantis_monkey
