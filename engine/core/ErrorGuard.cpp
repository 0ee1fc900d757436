/*
 * Sends each error message to the registered handler, or to Diagnostics when none is set or it
 * throws.
 */
#include "engine/core/ErrorGuard.h"

#include "engine/core/Diagnostics.h"

namespace eng {
namespace {
ErrorGuard::Handler& handlerSlot() {
    static ErrorGuard::Handler h;
    return h;
}
}  // namespace

void ErrorGuard::setHandler(Handler handler) { handlerSlot() = std::move(handler); }

void ErrorGuard::report(const std::string& message) {
    auto& h = handlerSlot();
    if (h) {
        // run() and call() are noexcept, so an exception escaping here would terminate the
        // program.
        try {
            h(message);
            return;
        } catch (...) {
        }
    }
    Diagnostics::print("uncaught error: " + message);
}

}  // namespace eng
