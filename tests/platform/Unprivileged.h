#pragma once
// Runs a piece of a test as a user without special rights, so that file permissions count: in
// this process for an ordinary user; as root, in a forked child that drops to nobody (65534)
// first. The piece returns a text, its whole result (a child cannot use the test's asserts).
// Nothing when the child could not be started or did not finish.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

inline std::optional<std::string> runUnprivileged(const std::function<std::string()>& piece) {
    if (::geteuid() != 0) return piece();
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(out[0]);
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        std::string result = piece();
        for (size_t done = 0; done < result.size();) {
            ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
            if (n <= 0) ::_exit(3);
            done += size_t(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}
