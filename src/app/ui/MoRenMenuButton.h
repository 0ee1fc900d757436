#pragma once
// The small button of the menu's two sub-menus: a title, an optional subtitle under it, a thin
// rain of particles and, while locked, a lock sprite. Locking is only a look: a locked button
// still sounds and still calls its listener, which decides what a tap on a locked mode does.
#include <functional>
#include <string>

#include "engine/base/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Button;
class ClippingRectangleNode;
class Label;
class ParticleSystem;
class Sprite;
}  // namespace eng

struct MoRenMenuButtonParams {
    std::string title;
    std::string subtitle;  // "" for none
    eng::Size size{140, 110};
    eng::Color3B color_subtitle{101, 109, 120};
    std::function<void()> listener;
};

class MoRenMenuButton : public eng::Node {
public:
    static constexpr eng::Color3B kTitleColor{11, 11, 11};
    static constexpr float kDefaultLockScale = 0.4f;

    explicit MoRenMenuButton(MoRenMenuButtonParams params);
    static eng::Ptr<MoRenMenuButton> create(MoRenMenuButtonParams params) {
        return eng::make<MoRenMenuButton>(std::move(params));
    }

    // The rain of a menu button: music drops for the music mode, raindrops for the rest.
    static eng::Ptr<eng::ParticleSystem> makeParticleRain(const std::string& title, float x, float width);
    void showShootParticleEffect(const std::string& title, float x, float y, float width);

    void setLock(float scale = kDefaultLockScale);
    void setUnlock();
    bool isLocked() const { return lock_ != nullptr; }

    void setMoRenMenuTitle(const std::string& title);
    std::string getMoRenMenuTitle() const;
    void setNomalBtnEnabled(bool enabled);

    eng::Label* title() const { return currentTitle_; }
    eng::Label* subtitle() const { return currentScoreTitle_; }
    eng::ParticleSystem* particles() const { return shootParticle_.get(); }
    eng::Button* tapArea() const { return nomalBtn_; }

private:
    void buildLabels(const MoRenMenuButtonParams& params);
    void buildTapArea();

    eng::Size framesize_;
    float diff_ = 0;
    float lockRaise_ = 0;  // how far setLock moved the title up
    std::function<void()> listener_;
    // Children of this widget: they live exactly as long as it does.
    eng::ClippingRectangleNode* clip_ = nullptr;
    eng::Label* currentTitle_ = nullptr;
    eng::Label* currentScoreTitle_ = nullptr;
    eng::Button* nomalBtn_ = nullptr;
    eng::Sprite* lock_ = nullptr;
    // Kept so that an unlock can restart the rain after it has run dry and left the clip.
    eng::Ptr<eng::ParticleSystem> shootParticle_;
};
