#pragma once
// The earlier form of the result screen, which no screen builds: the same record, uploads,
// texts and routes as GameOverView, drawn on a dark see-through layer with a strip at the top
// left open onto the game, wide framed buttons with icons, the installed version at the bottom,
// no background image and no fade-in.
#include "app/views/GameOverView.h"

class CopyOfGameOverView : public GameOverView {
public:
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_ENTER_BUTTON_IMAGES{"common/mode_btn_nomal1.png", "common/mode_btn_pressed1.png",
                                                           "common/mode_btn_pressed1.png"};

    static eng::Ptr<CopyOfGameOverView> create(const GameOverData& data) { return eng::make<CopyOfGameOverView>(data); }
    explicit CopyOfGameOverView(const GameOverData& data) : GameOverView(data, earlierLook()) {}

private:
    static Look earlierLook() {
        Look look;
        look.cascadeOpacity = false;
        look.fadeIn = false;
        look.darkLayer = true;
        look.versionShown = true;
        look.buttonNormal = PUSH_ENTER_BUTTON_IMAGES.normal;
        look.buttonPressed = PUSH_ENTER_BUTTON_IMAGES.pressed;
        return look;
    }
};
