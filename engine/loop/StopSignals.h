#pragma once
// SIGINT and SIGTERM while the headless driver runs: the handler only notes the signal, and the
// driver stops between frames, so a save in progress always finishes. A window run gets the same
// signals from SDL as a quit event.
namespace eng {

class StopSignals {
public:
    // Catches both signals until the guard goes away, then puts back what was there (scopes may
    // nest; the outermost counts). Blocking reads are not restarted, so a driver waiting for its
    // next line wakes up.
    class Scope {
    public:
        // With `endInput`, a signal also turns standard input into an empty file, so that a read
        // that was about to start when the signal came returns at once instead of waiting.
        explicit Scope(bool endInput = false);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The signal that asked to stop, or 0.
    static int received();
    static void clear();
};

}  // namespace eng
