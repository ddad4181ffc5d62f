/*
 * Starts the console program as a child process, waits for it and returns its exit code and both
 * outputs. The outputs go to files in a temporary folder and are read after the wait, so a long
 * output can't block the child as a full pipe would.
 */
#include "support/ConsoleProcess.h"

#include "platform/win/TempFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::string ConsoleBinDir() {
    const char* dir = std::getenv("QUILLON_BIN_DIR");
    return dir != nullptr ? dir : ".";
}

TConsoleRun RunConsole(const std::vector<std::string>& Args) {
    TTempFolder io;
    std::string program = ConsoleBinDir() + "/quillon-console";
    // The argument array holds pointers into these strings, so the copy must stay unchanged until
    // the spawn.
    std::vector<std::string> copy = Args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    TConsoleRun r;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and gives -1.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = TTempFolder::Read(io / "out");
    r.err = TTempFolder::Read(io / "err");
    return r;
}
