#pragma once
// The gift box: a large gift drops in; tapping it plays a rewarded video, and a video watched to
// the end opens it (1 to 3 lives and 150 to 250 points; the first one 3 lives and 300 points).
// A player not logged in to the social service is also offered a one-time login gift of 10
// lives and 500 points. The opener is called with the lives and points when the result icons
// reach the top. A touch closes the box while closing is allowed.
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

class UnityAdGiftView : public eng::LayerColor {
public:
    using Listener = std::function<void(int life, int score)>;
    static constexpr int kLoginLives = 10;
    static constexpr int kLoginPoints = 500;
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages KTPLAY_BUTTON_IMAGES{"common/mode_btn_nomal1.png", "common/mode_btn_pressed1.png",
                                                       "common/mode_btn_pressed1.png"};

    static eng::Ptr<UnityAdGiftView> create(Listener listener);
    explicit UnityAdGiftView(Listener listener);

    // The native part's answers, acting on the open box (GLB_UnityGiftView). Android's video end
    // opens the gift only for the text "true"; a login answer true or "true" grants the login gift.
    static void onVideoCompleted(const nlohmann::json& success);
    static void onKTPlayLogin(const nlohmann::json& success);

    void onGiftClick();
    void onLoginClick();
    bool canTouch() const { return canTouch_.value_or(false); }
    int life() const { return life_; }
    int score() const { return score_; }

private:
    void askLogin();
    void addLoginButton();
    void fallIn();
    void wobble(int times);
    void setCanTouch(bool on);
    void close();
    void requestVideo();
    void noVideo(float slide);
    void videoEnded(bool opens);
    void loginEnded(bool success);
    void openVideoGift();
    void grantLoginGift();
    void grant(int life, int score);
    void burst();
    void flyOut();

    Listener listener_;
    int life_ = 2;
    int score_ = 100;
    std::optional<bool> canTouch_;
    eng::Ptr<eng::Button> nomalBtn_;
    eng::Ptr<eng::Button> ktplayBtn_;
    eng::Ptr<eng::Sprite> lifeIcon_, scoreIcon_;
    eng::Ptr<eng::Label> lifeLabel_, scoreLabel_, giftlabel_;
};

extern eng::Weak<UnityAdGiftView> GLB_UnityGiftView;
