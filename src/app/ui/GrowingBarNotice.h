#pragma once
// A short notice at the screen's centre: a coloured bar grows by 8 points every 0.01 s to 120
// high, its text fades in over 0.5 s and stays 0.5 s, then the text fades out while the bar
// shrinks by 10 points per 0.01 s to 5 high, and the notice removes itself.
#include <string>

#include "engine/base/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class Label;
class LayerColor;
}  // namespace eng

class GrowingBarNotice : public eng::Node {
public:
    static constexpr float kStartHeight = 10;
    static constexpr float kFullHeight = 120;
    static constexpr float kEndHeight = 5;
    static constexpr float kGrowStep = 8;
    static constexpr float kShrinkStep = 10;
    static constexpr float kTick = 0.01f;

    static eng::Ptr<GrowingBarNotice> create(const std::string& text);
    explicit GrowingBarNotice(const std::string& text);

    float barHeight() const;
    eng::Label* text() const { return text_; }

private:
    void grow();
    void shrink();
    void setBarHeight(float height);

    // Children: they live as long as the notice.
    eng::LayerColor* bar_ = nullptr;
    eng::Label* text_ = nullptr;
};
