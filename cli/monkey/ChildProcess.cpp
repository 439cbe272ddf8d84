/*
 * Spawns a program with a folder of its own for standard error and temp files, and later turns its
 * wait status into an exit code or signal plus the captured text. The order is start, waitAny,
 * then finish on the object whose pid came back. finish must run before the object is destroyed,
 * because the destructor deletes the folder and stderr.txt with it.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace velantis_monkey {

ChildProcess::ChildProcess(std::vector<std::string> arguments, std::string folder)
    : mArguments(std::move(arguments)), mFolder(std::move(folder)) {}

ChildProcess::~ChildProcess() {
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

std::string ChildProcess::executable() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("velantis-monkey") : self.string();
}

bool ChildProcess::start() {
    // Creates mFolder as well, which stderr.txt needs. A failure throws here instead of returning
    // false.
    std::filesystem::create_directories(mFolder + "/tmp");
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        // The inherited entry is dropped so that the child sees only the TMPDIR added below.
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("TMPDIR=" + mFolder + "/tmp");
    // These pointers lead into the strings of environment, so they are collected after its last
    // push_back, which could move them.
    std::vector<char*> envp;
    for (auto& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& argument : mArguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string errors = mFolder + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is taken as a path, without a search through PATH, so mArguments must not be empty.
    // Errors come back as the result, with 0 for success.
    const int result = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0;
}

pid_t ChildProcess::waitAny(int& status) {
    pid_t pid = -1;
    do {
        pid = waitpid(-1, &status, 0);
    } while (pid < 0 && errno == EINTR);
    return pid;
}

ChildProcess::Outcome ChildProcess::finish(int status) {
    Outcome outcome;
    // A normal exit leaves signal at 0 and a kill leaves exitCode at 0, so both must be looked at.
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    std::ifstream in(mFolder + "/stderr.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.errors = text.str();
    return outcome;
}

}  // namespace velantis_monkey
