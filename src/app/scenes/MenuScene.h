#pragma once
// The scene of the main menu: the menu background, one menu board, and on Android the exit
// question on the back key. A new one is built at every visit to the menu.
#include "engine/base/Scene.h"
#include "engine/core/Ref.h"

namespace eng {
class ParticleSystem;
}
class MenuBoard;
class RankList;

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

    // ---- the in-app leaderboard, opened by the board's leaderboard category panel
    static constexpr float kRankSlide = 1.0f;
    // Slides a new leaderboard on board `index` in from the right, the board out to the left,
    // and asks for its rows when the slide ends; nothing while one is there.
    void enterRankListView(int index);
    // Slides both back and removes the leaderboard when its slide ends.
    void enterMenuView();
    // True from the leaderboard's creation until its slide back starts.
    bool isRankView = false;
    RankList* rankListView() const;

    MenuBoard* board() const { return menuBoard; }
    bool listensToBackKey() const { return backKeyId_ != 0; }

private:
    void listenToBackKey();
    void onBackKey();
    void askToQuit();

    // Children of the scene: they live exactly as long as it does.
    MenuBoard* menuBoard = nullptr;
    eng::Weak<RankList> rankList;
    eng::ParticleSystem* bgParticle = nullptr;
    int backKeyId_ = 0;
};
