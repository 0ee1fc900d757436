/*
 * Spawns the game binary with its standard streams redirected and exchanges text with it under
 * deadlines. A failed pipe or spawn leaves pid_ at -1, so callers check started() first. Output
 * gathers in pending_ until a newline completes a line. wait() reaps the child and keeps the
 * result in status_, which stops signal() and the destructor from using a pid the system may have
 * given to another process.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::string& stderrFile) {
    int in[2], out[2];
    // Close-on-exec leaves the child only the dup2 copies. If it inherited in[1] as well,
    // closeInput() would never give it end of file.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {TORVEK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers reach into argv's strings, so argv must stay unchanged until the spawn.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);  // a child that ended early must not end the test with it
}

ProgramRun::~ProgramRun() {
    closeInput();
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
}

void ProgramRun::write(const std::string& text) {
    // A pipe may take only part of the text, so the loop resumes at `done`. Errors other than
    // EINTR drop the rest silently.
    for (size_t done = 0; input_ >= 0 && done < text.size();) {
        ssize_t n = ::write(input_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

void ProgramRun::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

std::optional<std::string> ProgramRun::readLine(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // Buffered lines come before the deadline check: after one read of "a\nb\nc", two calls
        // return "a" and "b" even with a zero timeout, and "c" waits for its newline.
        if (auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || output_ < 0) return std::nullopt;
        pollfd p{output_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;  // the child closed its output
        pending_.append(buffer, size_t(n));
    }
}

void ProgramRun::signal(int number) {
    if (pid_ > 0 && !status_) ::kill(pid_, number);
}

std::optional<int> ProgramRun::wait(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (pid_ > 0 && !status_) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Exit code 2 gives 2; death by SIGTERM (15) gives 143.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // Checked after waitpid, so a zero timeout still notices a child that has already ended.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

std::optional<int> ProgramRun::runToEnd(const std::vector<std::string>& args, const std::string& input,
                                        const std::string& stderrFile, std::chrono::milliseconds timeout) {
    ProgramRun run(args, stderrFile);
    if (!run.started()) return std::nullopt;
    // One deadline covers reading and waiting: of 30 s, 12 s spent reading leaves 18 s for wait().
    auto deadline = Clock::now() + timeout;
    auto left = [&] {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    };
    run.write(input);
    run.closeInput();
    // Draining the output keeps the child from blocking on a full pipe.
    while (run.readLine(left())) {
    }
    return run.wait(left());
}
