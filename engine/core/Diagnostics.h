#pragma once
// One-line diagnostics of the platform services. They go to standard error (standard output
// belongs to the headless driver's answers); tests can catch them.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Diagnostics {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Safe from any thread.
    static void print(std::string_view line);

    // Replaces where lines go (nullptr: standard error again); returns the previous sink.
    static Sink setSink(Sink sink);
};

}  // namespace eng
