#pragma once
// The banner that announces an unlock: a dark bar across the top of the screen with a star and a
// text. It slides down from above the top edge, stays five seconds, slides back and removes
// itself; it takes no touches. Its sound plays as it starts. Each screen gives its own node name,
// sound and whether the banner is placed by its centre or by its lower-left corner.
#include <string>

#include "Config.h"
#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class UnlockBanner : public eng::LayerColor {
public:
    static constexpr float kHeight = 120;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 5;

    struct Style {
        std::string name = "unlockBanner";
        std::string sound = GAME_SOUNDS.unlock_sound;
        bool placedByCentre = false;
    };

    static eng::Ptr<UnlockBanner> create(const std::string& text);
    static eng::Ptr<UnlockBanner> create(const std::string& text, const Style& style);
    explicit UnlockBanner(const std::string& text);
    UnlockBanner(const std::string& text, const Style& style);

private:
    void buildContent(const std::string& text);
    void slide(const std::string& sound);
};
