/*
 * Runs callbacks so that what they throw goes to one process-wide handler or, when none is set, to
 * the diagnostics. run() catches and calls report(), which has its own catch because the handler
 * may throw too.
 */
#include "engine/platform/CallbackGuard.h"

#include <exception>

#include "engine/platform/Diagnostics.h"

namespace eng {
namespace {

CallbackGuard::Handler& handler() {
    // Built on first use, so it does not depend on static initialisation order.
    static CallbackGuard::Handler h;
    return h;
}

}  // namespace

void CallbackGuard::setHandler(Handler h) { handler() = std::move(h); }

void CallbackGuard::report(const std::string& message) noexcept {
    try {
        if (handler()) {
            Handler h = handler();  // the handler may replace itself
            h(message);
        } else {
            Diagnostics::print("uncaught error: " + message);
        }
    } catch (...) {
        Diagnostics::print("uncaught error in the error handler");
    }
}

void CallbackGuard::run(const std::function<void()>& callback) noexcept {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
}

}  // namespace eng
