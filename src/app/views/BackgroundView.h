#pragma once
// The lowest layer of the game scene: the dark base under a tile grid, a red glow along the
// bottom that pulses while the rows are near the death line, and in the music mode a row of
// bars rising and falling in the song's tempo.
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class ClippingRectangleNode;
class LayerGradient;
}  // namespace eng

class BackgroundView : public eng::Layer {
public:
    static constexpr float kBarsBottom = 220;
    static constexpr float kBarsHeight = 120;
    static constexpr float kBarWidth = 46;
    static constexpr float kBarPitch = 50;

    // The game type is not used: every game has the same background.
    static eng::Ptr<BackgroundView> create(int type = 1);
    explicit BackgroundView(int type);

    void willDeadWarning();
    void stopDeadWarning();
    // tempo: the song's tempo value; a bar's step lasts 0.5 / tempo seconds.
    void painoBg(double tempo);
    void stopPainoBgAnimation();

    // The glow, or null while the effects are off.
    eng::LayerGradient* glow() const { return bg_; }
    // The bars' container, or null before painoBg.
    eng::Node* bars() const { return bars_; }
    // The step time of a tempo (non-positive tempos count as 1).
    static double stepSeconds(double tempo);

private:
    void buildBars();
    void addBar(float x);

    eng::LayerGradient* bg_ = nullptr;  // children of this view
    eng::Node* bars_ = nullptr;
};
