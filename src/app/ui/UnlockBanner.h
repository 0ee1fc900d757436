#pragma once
// The banner that announces a newly unlocked track: a dark bar across the top of the screen
// with a star and a text. It slides down from above the top edge, stays five seconds, slides
// back and removes itself; it takes no touches. Its unlock sound plays as it starts.
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class UnlockBanner : public eng::LayerColor {
public:
    static constexpr float kHeight = 120;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 5;

    static eng::Ptr<UnlockBanner> create(const std::string& text);
    explicit UnlockBanner(const std::string& text);

private:
    void buildContent(const std::string& text);
    void slide();
};
