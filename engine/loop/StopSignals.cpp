#include "engine/loop/StopSignals.h"

#include <atomic>
#include <csignal>

namespace eng {
namespace {

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free flag");

struct sigaction previousInt, previousTerm;
int scopes = 0;  // only the outermost scope installs and restores

void onSignal(int signal) { stopSignal.store(signal); }

void catchSignal(int signal, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    sigaction(signal, &action, previous);
}

}  // namespace

StopSignals::Scope::Scope() {
    if (scopes++ > 0) return;
    catchSignal(SIGINT, &previousInt);
    catchSignal(SIGTERM, &previousTerm);
}

StopSignals::Scope::~Scope() {
    if (--scopes > 0) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::received() { return stopSignal.load(); }

void StopSignals::clear() { stopSignal.store(0); }

}  // namespace eng
