/*
 * Finds a helper program by name in the absolute folders of a colon-separated search path, then
 * runs it through posix_spawn with its standard input, output and error on /dev/null. FindHelper
 * returns an absolute path, which RunHelper needs because posix_spawn does not search PATH itself.
 * RunHelper polls waitpid every 10 ms until its deadline. A child still running at the deadline is
 * handed to a detached thread that reaps it when it ends.
 */
#include "platform/posix/helper_program.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vel {

std::string FindHelper(const std::string& name, const std::string& searchPath) {
    // A name holding a slash is already a path, and an empty name names no file, so neither is
    // searched.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    size_t start = 0;
    // `<=` also visits the piece after the last colon, so "/usr/bin:" yields "/usr/bin" and then
    // an empty piece, which is skipped.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string dir = searchPath.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        // This avoids a doubled slash: "/usr/bin/" and "xdg-open" give "/usr/bin/xdg-open".
        std::string file = dir + (dir.back() == '/' ? "" : "/") + name;
        struct stat st;
        // stat follows symlinks, so a link counts when its target is a regular file that the real
        // user may execute.
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(file.c_str(), X_OK) == 0)
            return file;
    }
    return {};
}

std::optional<int> RunHelper(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds wait) {
    // argv[0] is the program path itself.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 0 to 2 are reopened in the child, so the helper can neither read the terminal
    // nor print to it.
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns its error number instead of setting errno, and any such failure maps to
    // -1, the same as death by a signal.
    if (rc != 0) return -1;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // EINTR only repeats the poll; any other waitpid error gives -1.
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The pid is captured by value because this function returns before the child ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return std::nullopt;
}

} // namespace vel
