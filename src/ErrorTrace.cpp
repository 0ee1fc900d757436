/*
 * Turns an error message into a framed block with the current call stack and writes it to standard
 * error in one piece.
 */
#include "ErrorTrace.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>

std::string ErrorTrace::format(const std::string& message, const std::vector<std::string>& trace) {
    const std::string rule(40, '-');
    std::string out = rule + "\n";
    out += kTag + " ERROR: " + message + "\n\n";
    if (trace.empty()) out += "(no trace)\n";
    for (const std::string& frame : trace) out += frame + "\n";
    out += rule + "\n";
    return out;
}

std::vector<std::string> ErrorTrace::capture(int skip, int maxFrames) {
    // With skip 1 and maxFrames 12 this makes 14 slots: capture() itself, one skipped frame and
    // twelve to keep.
    std::vector<void*> frames(static_cast<size_t>(maxFrames + skip + 1));
    int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::vector<std::string> out;
    char** names = backtrace_symbols(frames.data(), n);
    if (!names) return out;
    // Frame 0 is capture() itself.
    for (int i = 1 + skip; i < n; ++i) out.emplace_back(names[i]);
    // The names share one allocation, so a single free releases them, after the copies are made.
    std::free(names);
    return out;
}

void __G__TRACKBACK__(const std::string& errorMessage) {
    // Skipping one frame leaves this handler out of its own trace.
    std::string block = ErrorTrace::format(errorMessage, ErrorTrace::capture(1));
    std::fputs(block.c_str(), stderr);
    std::fflush(stderr);
}
