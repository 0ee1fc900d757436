#pragma once
// The once-a-day lucky wheel: the hub button spins the wheel 10 to 20 turns to a random angle,
// and the sector under the pointer decides the prize (1, 2, 3 or 5 lives, nothing, or a spin
// again). The day is stamped as soon as a prize is decided, so leaving the screen before the
// result shows cannot win a second spin the same day. The close button calls the opener's
// function; the wheel does not remove itself.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

namespace eng {
class Button;
class Label;
class NodeGrid;
class Sprite;
}  // namespace eng

class SpinLayer : public eng::LayerColor {
public:
    static constexpr int kSectors = 7;
    static constexpr int kSpinAgain = 0;
    static constexpr int kNothing = -1;
    static constexpr double kSmoothTime = 5;
    static constexpr double kMaxSpeed = 1000;

    static eng::Ptr<SpinLayer> create(std::function<void()> eventBack);
    explicit SpinLayer(std::function<void()> eventBack);

    // The prize of an index 1 to 8: lives, kSpinAgain or kNothing.
    static int prizeOf(int index);
    // The index under the pointer at a rotation, for a spin whose target angle is given.
    static int indexAt(double rotation, int targetAngle);
    // Spins left in this run (shared by every wheel), for tests to start from one.
    static int spinsLeft();
    static void resetSpinsLeft();

    void onSpinClick();
    bool isGifted() const { return isGifted_; }
    bool isSpinning() const { return spinning_; }
    int targetAngle() const;
    // A spin's end as the frame update finds it (tests settle the wheel at a chosen angle).
    void settleAt(double rotation, int targetAngle);

private:
    void buildWheel();
    void buildButtons();
    void buildGift();
    void resetSpin();
    void step(float dt);
    void pointerAt(int index);
    void endSpin();
    void grant(int index);
    void showResult();

    std::function<void()> eventBack_;
    double velocity_ = 0;
    double targetRotation_ = 0;
    int indexNow_ = 1;
    bool isGifted_ = false;
    bool spinning_ = false;
    bool openedStamped_ = false;  // the day was already stamped when the wheel opened
    eng::Ptr<eng::Sprite> wheel_;
    eng::Ptr<eng::Button> spinButton_;
    eng::Ptr<eng::Button> closeButton_;
    eng::Ptr<eng::NodeGrid> giftGrid_;
    eng::Ptr<eng::Label> resultLabel_;
};
