#pragma once
// The display set-up: portrait, a 640x960 design fitted to the screen by width, and the
// fitting callback's 768x1024 design on the two tablet screens. The phone screen is emulated
// at the size the settings give.
#include "engine/loop/Director.h"

namespace eng {
struct ScreenSize;
}

class DisplaySetup {
public:
    // The window (or off-screen surface) for the emulated screen.
    static eng::DirectorConfig directorConfig(eng::ScreenSize screen, bool headless);
    // Asks the fitting callback and sets the design size; returns the scale from design points
    // to screen pixels.
    static float apply(eng::Director& director);
};
