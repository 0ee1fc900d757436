#pragma once
// The real program, build/torvek, run as a child process: its standard input is a pipe the test
// writes, its standard output a pipe the test reads line by line, its standard error a file.
// Every wait has a deadline; a child still running when the run goes away is killed.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class ProgramRun {
public:
    using Clock = std::chrono::steady_clock;

    // Starts TORVEK_BINARY with `args`; standard error goes to `stderrFile`.
    ProgramRun(const std::vector<std::string>& args, const std::string& stderrFile);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid_ > 0; }
    void write(const std::string& text);
    void closeInput();
    // The next line of standard output, or nothing when it did not come within `timeout`.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    void signal(int number);
    // The exit status (128 + n for a signal n that killed it), or nothing when the child is still
    // running after `timeout`.
    std::optional<int> wait(std::chrono::milliseconds timeout);

    // Runs the program to its end with `input` on standard input; nothing when it took longer.
    static std::optional<int> runToEnd(const std::vector<std::string>& args, const std::string& input,
                                       const std::string& stderrFile, std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    std::optional<int> status_;
};
