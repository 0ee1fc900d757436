#include "engine/core/ErrorGuard.h"

#include <cstdio>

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
        try {
            h(message);
            return;
        } catch (...) {
        }
    }
    std::fprintf(stderr, "uncaught error: %s\n", message.c_str());
}

}  // namespace eng
