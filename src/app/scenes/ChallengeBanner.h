#pragma once
// The banner before a challenge: the title fades in while it drops toward the centre, the
// subtitle fades in under it, and both fade out as the title rises back.
#include <string>

#include "app/scenes/IntroBanner.h"
#include "engine/nodes/Label.h"

class ChallengeBanner : public IntroBanner {
public:
    static constexpr float kOpen = 220;
    static constexpr float kTitleHigh = 100;
    static constexpr float kTitleLow = 20;

    static eng::Ptr<ChallengeBanner> create(const std::string& title, const std::string& subtitle);
    ChallengeBanner(const std::string& title, const std::string& subtitle);

    eng::Label* title() const { return title_; }
    eng::Label* subtitle() const { return subtitle_; }

protected:
    void playTexts() override;

private:
    void leave();

    eng::Label* title_ = nullptr;  // children of this banner
    eng::Label* subtitle_ = nullptr;
};
