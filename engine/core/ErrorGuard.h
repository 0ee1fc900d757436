#pragma once
// Every callback the engine runs goes through guard(): an exception becomes one call of the
// registered error handler and the frame goes on.
#include <functional>
#include <string>

namespace eng {

class ErrorGuard {
public:
    using Handler = std::function<void(const std::string& message)>;

    static void setHandler(Handler handler);
    static void report(const std::string& message);

    template <class F>
    static void run(F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown error");
        }
    }
};

}  // namespace eng
