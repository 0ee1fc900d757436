#pragma once
// The wide mode button of the menu's main column: a bar as wide as the screen with a category
// icon (or a lock) at its left, a dark title beside it, a white subtitle at its right and,
// while unlocked, a band of coloured bars rising and sinking behind the button image. A locked
// button still sounds and calls its listener; only its look says it is locked.
#include <functional>
#include <string>

#include "engine/base/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Button;
class ClippingRectangleNode;
class Label;
class LayerColor;
class Sprite;
}  // namespace eng

struct MenuButtonParams {
    int type = 1;  // 1 endless, 2 shoot, 3 survival, 5 rank challenge
    std::string title;
    std::string subtitle;  // "" for none
    eng::Size size;
    bool lock = false;
    std::function<void()> listener;
};

class MenuButton : public eng::Node {
public:
    static constexpr eng::Color3B kTitleColor{11, 11, 11};

    // The bars of one category: the distance from one bar to the next, the range of each colour
    // channel and the base time of a rise.
    struct BarBand {
        float pitch;
        int channelLow, channelHigh;
        float baseTime;
    };
    static BarBand barBandFor(int type);
    static std::string iconFor(int type);

    explicit MenuButton(MenuButtonParams params);
    static eng::Ptr<MenuButton> create(MenuButtonParams params) { return eng::make<MenuButton>(std::move(params)); }

    void setMenuButtonEnabled(bool enable);
    void unlockMenuButton();
    void painoBg();
    void showShootParticleEffect(const std::string& title, float x, float y, float width);

    bool isLocked() const { return locked_; }
    int type() const { return type_; }
    eng::Sprite* icon() const { return lock_; }
    eng::Label* title() const { return title_; }
    eng::Label* subtitle() const { return subtitle_; }
    eng::Button* tapArea() const { return nomalBtn_; }
    eng::Node* barBand() const { return menubg_; }

private:
    void buildIcon(bool locked);
    void buildLabels(const MenuButtonParams& params);

    int type_;
    float menu_height_;
    std::string subtilestr_;
    std::string success_image_;
    bool locked_;
    // Children of this widget: they live exactly as long as it does.
    eng::Sprite* lock_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* subtitle_ = nullptr;
    eng::Button* nomalBtn_ = nullptr;
    eng::ClippingRectangleNode* clip_ = nullptr;
    eng::Node* menubg_ = nullptr;
};
