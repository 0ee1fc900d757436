#pragma once
// The scene of the main menu: the menu background, one menu board, and on Android the exit
// question on the back key. A new one is built at every visit to the menu.
#include "engine/base/Scene.h"
#include "engine/core/Ref.h"

namespace eng {
class ParticleSystem;
}
class MenuBoard;

// The board of the menu that is on screen, or none: the native part's gifts refresh the
// counters through it, and only while a menu shows.
extern eng::Weak<MenuBoard> GLB_KtplayGift;

class MenuScene : public eng::Scene {
public:
    static constexpr float kBackKeyDelay = 0.5f;

    MenuScene();
    static eng::Ptr<MenuScene> create() { return eng::make<MenuScene>(); }

    void onEnter() override;
    void onExit() override;
    // Hands the iOS side the gift listener; other platforms send nothing.
    void setOCCallbackFun();

    // Nothing calls these two: a back-key answer that always asks to quit, and a decoration of
    // three particle systems.
    void onBackKeyAlwaysAsk();
    void showParticleDecoration();

    MenuBoard* board() const { return menuBoard; }
    bool listensToBackKey() const { return backKeyId_ != 0; }

private:
    void listenToBackKey();
    void onBackKey();
    void askToQuit();

    // Children of the scene: they live exactly as long as it does.
    MenuBoard* menuBoard = nullptr;
    eng::ParticleSystem* bgParticle = nullptr;
    int backKeyId_ = 0;
};
