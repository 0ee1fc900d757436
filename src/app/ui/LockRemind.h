#pragma once
// The lock reminder: a black bar at the screen centre that grows to 120 points, holds the text
// "reach N points" for a moment, shrinks to 5 points and removes itself with the text. It takes
// no touches; several may run at once.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class LayerColor;
}  // namespace eng

class LockRemind : public eng::Layer {
public:
    static constexpr int kZOrder = 1000;
    static constexpr float kStartHeight = 10;
    static constexpr float kFullHeight = 120;
    static constexpr float kEndHeight = 5;
    static constexpr float kGrowStep = 8;
    static constexpr float kShrinkStep = 10;

    // The total score that opens a ladder level (1 to 6); 0 for any other level.
    static int64_t thresholdFor(int level);

    explicit LockRemind(int level);
    static eng::Ptr<LockRemind> create(int level) { return eng::make<LockRemind>(level); }

    eng::LayerColor* bar() const { return bar_; }
    eng::Label* text() const { return text_; }
    bool shrinking() const { return shrinking_; }

private:
    void startTicks();
    void tick();
    void hold();

    bool shrinking_ = false;
    // Children of this layer: they live exactly as long as it does.
    eng::LayerColor* bar_ = nullptr;
    eng::Label* text_ = nullptr;
};
