#pragma once
// The veil over a paused game: the pause title, a resume button and a menu button. It keeps
// no game state and decides nothing: each button calls its opener's listener, and the opener
// removes the veil.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class PauseLayer : public eng::LayerColor {
public:
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PAUSELAYER_BUTTON_IMAGES{"common/mode_btn_nomal1.png", "common/mode_btn_pressed1.png",
                                                           "common/mode_btn_pressed1.png"};

    // listener: go on playing; listenerBackMenu: leave to the menu.
    static eng::Ptr<PauseLayer> create(std::function<void()> listener, std::function<void()> listenerBackMenu);
    PauseLayer(std::function<void()> listener, std::function<void()> listenerBackMenu);

private:
    void addButton(const char* name, const char* icon, float centreY, std::function<void()> onClick);
};
