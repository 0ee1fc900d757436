#pragma once
// What a board may ask of the game scene that holds it: the danger glow and the music bars of
// the background. A board finds its host as its parent; a board without one (a test) asks nobody.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    // true switches the danger glow on; false switches it off.
    virtual void deadWanning(bool show) = 0;
    // true starts the music bars with the song's tempo value; false fades them out.
    virtual void showPainoState(bool show, double baseTime = 0) = 0;
};
