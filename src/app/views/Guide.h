#pragma once
// The how-to-play overlay of the first game: four pictures (how to play, the shooting band, the
// death line, and what is counted) and a start button. Any touch on it, outside the button or on
// it, calls the listener; the opener removes the guide there and starts the game. No touch gets
// through to the board while the guide is up.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class Guide : public eng::LayerColor {
public:
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_ENTER_BUTTON_IMAGES{"common/mode_btn_nomal1.png", "common/mode_btn_pressed1.png",
                                                           "common/mode_btn_pressed1.png"};
    static constexpr float kInnerBottom = 213;
    static constexpr float kInnerTopGap = 55;

    struct Params {
        std::optional<std::string> gameType;  // "endless" shows the score picture, anything else the seconds
        std::function<void()> listener;
    };

    static eng::Ptr<Guide> create(Params params);
    explicit Guide(Params params);

    // The language whose pictures the guide shows: "cn" for Chinese, "en" for every other code.
    static std::string pictureLanguage(const std::string& deviceLanguage);
    // The picture of what is counted, for a guide kind and a picture language.
    static std::string statisticsPicture(const std::optional<std::string>& gameType, const std::string& language);

private:
    void buildInner(const std::string& language, const std::optional<std::string>& gameType);
    void buildStartButton();
    void swallowTouches();
    void enter();

    std::function<void()> listener_;
    eng::Node* inner_ = nullptr;  // children of this guide
    eng::Node* shoot_ = nullptr;
    eng::Node* deathLine_ = nullptr;
    eng::Node* statistics_ = nullptr;
    eng::Node* startButton_ = nullptr;
};
