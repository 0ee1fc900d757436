#pragma once
// Runs a callback so that nothing it throws escapes into the frame loop: an exception becomes one
// call of the error handler (by default a diagnostic line) and the program goes on.
#include <functional>
#include <string>

namespace eng {

class CallbackGuard {
public:
    using Handler = std::function<void(const std::string& message)>;

    // nullptr restores the default handler.
    static void setHandler(Handler handler);
    static void run(const std::function<void()>& callback) noexcept;
    // Reports an error through the handler as run() would.
    static void report(const std::string& message) noexcept;
};

}  // namespace eng
