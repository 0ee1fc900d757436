#pragma once
// Every callback the engine runs goes through guard(): an exception becomes one call of the
// registered error handler and the frame goes on.
#include <exception>
#include <functional>
#include <string>
#include <type_traits>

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

    // f's value; `fallback` when f throws, after reporting it as run() does. `where` names the
    // call in the report of an exception that is not a std::exception.
    template <class F, class R = std::invoke_result_t<F&>>
    static R call(F&& f, std::type_identity_t<R> fallback, const std::string& where = {}) noexcept {
        try {
            return f();
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report(where.empty() ? "unknown exception" : "unknown exception in " + where);
        }
        return fallback;
    }
};

}  // namespace eng
