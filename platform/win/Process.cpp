/*
 * Finds executables and runs them with posix_spawn, waiting until they end. Both run functions
 * resolve Argv[0] through FindProgram, pass on the caller's environment and reduce the wait status
 * to an exit code, -1 meaning no normal exit. RunProgram gives the child pipes and gathers what it
 * writes; RunProgramAttached leaves it the caller's own input and outputs.
 */
#include "win/Process.h"

#include "rtl/System.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    // Directories carry execute permission too, so the regular-file test keeps a folder of the
    // same name from being taken for the program.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

struct TPipe {
    int Fd[2] = {-1, -1};
    ~TPipe() { Close(); }
    void Close() {
        for (int& fd : Fd)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    }
};

}  // namespace

std::string FindProgram(std::string_view Program) {
    if (Program.empty()) return "";
    std::string name(Program);
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty PATH entry stands for the current folder: "/bin::/usr/bin" tries "/bin/lp",
        // "./lp" and "/usr/bin/lp" in that order.
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) return "";
        start = end + 1;
    }
}

TProcessResult RunProgram(const std::vector<std::string>& Argv) {
    if (Argv.empty()) throw EOSError("No program to run");
    std::string program = FindProgram(Argv[0]);
    if (program.empty()) throw EOSError("The program \"" + Argv[0] + "\" is not found");

    TPipe out, err;
    // O_CLOEXEC keeps these descriptors out of the child's program; adddup2 below makes the copies
    // it does inherit, as 1 and 2.
    if (::pipe2(out.Fd, O_CLOEXEC) != 0 || ::pipe2(err.Fd, O_CLOEXEC) != 0)
        throw EOSError(std::string("Cannot run \"") + Argv[0] + "\": " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.Fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.Fd[1], 2);

    std::vector<char*> argv;
    for (const std::string& a : Argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number and does not report it through errno.
    if (rc != 0) throw EOSError("Cannot run \"" + program + "\": " + std::strerror(rc));
    ::close(out.Fd[1]);
    // The parent must give up its write ends, or the reads below would not see the end of file.
    // The -1 keeps the destructor from closing a number that may be in use again.
    out.Fd[1] = -1;
    ::close(err.Fd[1]);
    err.Fd[1] = -1;

    TProcessResult result;
    // Both pipes are drained together: reading one to its end first could block for good when the
    // child fills the other and stops to wait.
    pollfd fds[2] = {{out.Fd[0], POLLIN, 0}, {err.Fd[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.Output, &result.Errors};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0)
                sinks[i]->append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR) {
                // poll skips entries with a negative descriptor; the descriptor itself is closed
                // by TPipe.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

int RunProgramAttached(const std::vector<std::string>& Argv) {
    if (Argv.empty()) throw EOSError("No program to run");
    std::string program = FindProgram(Argv[0]);
    if (program.empty()) throw EOSError("The program \"" + Argv[0] + "\" is not found");
    std::vector<char*> argv;
    for (const std::string& a : Argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw EOSError("Cannot run \"" + program + "\": " + std::strerror(rc));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
