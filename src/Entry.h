#pragma once
// The start of a run, shared by the program and the tests: the display for the emulated screen,
// then the entry proper (the error handler, no missing-file notices, the application and its
// start-up).
#include <memory>

namespace eng {
class DriverCommands;
class Platform;
}  // namespace eng
class MyApp;

class Entry {
public:
    // Opens the window (or the off-screen surface when headless), fits the design to it, finds
    // assets through the platform's search paths and moves the platform's clock and main-thread
    // queue every frame. False when no renderer could be made.
    static bool initDisplay(eng::Platform& platform, bool headless);
    // Installs the error handler and the desktop stand-in for the native part, switches off
    // missing-file notices, creates the application and runs its start-up. Throws SettingsError
    // for a stand-in answer of the wrong kind in the settings. `commands` are the headless driver's, when there is one.
    static std::unique_ptr<MyApp> startGame(eng::Platform& platform, eng::DriverCommands* commands);
};
