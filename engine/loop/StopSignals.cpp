/*
 * Notes a stop signal in an atomic flag that the program polls instead of dying at once. The flag
 * outlives the scope that caught the signal; only clear() resets it.
 */
#include "engine/loop/StopSignals.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

std::atomic<int> stopSignal{0};
std::atomic<int> emptyInput{-1};  // /dev/null, put in place of standard input by the handler
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free flags");

struct sigaction previousInt, previousTerm;
int scopes = 0;  // only the outermost scope installs and restores

void onSignal(int signal) {
    stopSignal.store(signal);
    int empty = emptyInput.load();
    if (empty >= 0) ::dup2(empty, STDIN_FILENO);  // async-signal-safe
}

void catchSignal(int signal, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    sigaction(signal, &action, previous);
}

}  // namespace

StopSignals::Scope::Scope(bool endInput) {
    if (scopes++ > 0) return;
    // Opened before the handlers are installed, since they may need it immediately. If opening
    // fails, -1 is stored and the handler leaves the input alone.
    if (endInput) emptyInput.store(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    catchSignal(SIGINT, &previousInt);
    catchSignal(SIGTERM, &previousTerm);
}

StopSignals::Scope::~Scope() {
    if (--scopes > 0) return;
    // The old handlers return before the descriptor is closed, so onSignal does not duplicate a
    // closed one.
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    int empty = emptyInput.exchange(-1);
    if (empty >= 0) ::close(empty);
}

int StopSignals::received() { return stopSignal.load(); }

void StopSignals::clear() { stopSignal.store(0); }

}  // namespace eng
