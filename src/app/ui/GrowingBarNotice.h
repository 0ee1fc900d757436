#pragma once
// A short notice at the screen's centre: a coloured bar grows by 8 points every 0.01 s to 120
// high, its text fades in over 0.5 s and stays 0.5 s, then the text fades out while the bar
// shrinks by 10 points per 0.01 s to 5 high, and the notice removes itself. It takes no touches;
// several may run at once. Each screen gives its own bar colour and how the bar steps.
#include <string>

#include "engine/base/Node.h"
#include "engine/base/TimerHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Label;
class LayerColor;
}  // namespace eng

class GrowingBarNotice : public eng::Node {
public:
    static constexpr int kZOrder = 1000;  // above every screen's own layers
    static constexpr float kStartHeight = 10;
    static constexpr float kFullHeight = 120;
    static constexpr float kEndHeight = 5;
    static constexpr float kGrowStep = 8;
    static constexpr float kShrinkStep = 10;
    static constexpr float kTick = 0.01f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.5f;

    static constexpr eng::Color4B kTrackBarColor{55, 200, 226, 200};  // the track picker's

    struct Style {
        eng::Color4B barColor = kTrackBarColor;
        // CatchUp: the bar steps once per 0.01 s that has passed, so it grows in real time;
        // OncePerFrame: at most one step per displayed frame.
        eng::TimerMode stepping = eng::TimerMode::CatchUp;
    };

    static eng::Ptr<GrowingBarNotice> create(const std::string& text, eng::Color4B barColor = kTrackBarColor);
    static eng::Ptr<GrowingBarNotice> create(const std::string& text, const Style& style);
    explicit GrowingBarNotice(const std::string& text, eng::Color4B barColor = kTrackBarColor);
    GrowingBarNotice(const std::string& text, const Style& style);

    float barHeight() const;
    eng::LayerColor* bar() const { return bar_; }
    eng::Label* text() const { return text_; }
    bool shrinking() const { return shrinking_; }

private:
    void startSteps();
    void step();
    void hold();
    void setBarHeight(float height);

    eng::TimerMode stepping_;
    bool shrinking_ = false;
    // Children: they live as long as the notice.
    eng::LayerColor* bar_ = nullptr;
    eng::Label* text_ = nullptr;
};
