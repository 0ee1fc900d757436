#pragma once
// The handler of every uncaught error: a rule of 40 dashes, the tagged error line and a blank
// line, a short stack trace and the rule again, on standard error. It only prints.
#include <string>
#include <vector>

class ErrorTrace {
public:
    static inline const std::string kTag = "C++";

    static std::string format(const std::string& message, const std::vector<std::string>& trace);
    // The calling frames, skipping `skip` frames above the caller; empty when unknown.
    static std::vector<std::string> capture(int skip, int maxFrames = 12);
};

// Installed as the engine's error handler by the entry.
void __G__TRACKBACK__(const std::string& errorMessage);
