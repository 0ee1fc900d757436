#pragma once
// The whole content of the main menu: the column of four mode buttons with the two sub-menus
// that open inside it, the unlock ladder that the lifetime total score drives, the status bar
// (total score and lives), the bottom row (shop, sound, leaderboards, rate, community), the
// title, the daily check with its reward, the unlock banner and the lock reminder. The menu
// scene builds one per visit; every route into a game goes through app().enterTorvekScene2.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/EventEmitter.h"
#include "engine/base/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Button;
class CheckBox;
class DrawNode;
class Label;
class LayerColor;
class Sprite;
}  // namespace eng
class MenuButton;
class MoRenMenuButton;

class MenuBoard : public eng::Node, public eng::EventEmitter {
public:
    // Image sets of the bottom row and of the leaderboard category panel.
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_BOTTOM_RANK_BUTTON_IMAGES{"common/rank_normal.png", "common/rank_pressed2.png",
                                                                 "common/rank_pressed2.png"};
    static constexpr ButtonImages PUSH_BOTTOM_EVALUTE_BUTTON_IMAGES{"common/star_normal.png", "common/star_pressed.png",
                                                                    "common/star_pressed.png"};
    static constexpr ButtonImages PUSH_RANK_SELECT_BUTTON_IMAGES{
        "common/rank_select_normal.png", "common/rank_select_pressed.png", "common/rank_select_pressed.png"};
    static constexpr ButtonImages PUSH_PANEL_CLOSE_BUTTON_IMAGES{
        "common/panel_close_normal.png", "common/panel_close_pressed.png", "common/panel_close_pressed.png"};
    struct CheckBoxImages {
        const char* on;
        const char* off;
    };
    static constexpr CheckBoxImages CHECKBOX_SOUND_BUTTON_IMAGES{"common/volume_on.png", "common/volume_off.png"};
    static constexpr const char* kCircleImage = "common/ic_tor_v_cicle.png";

    static constexpr float kMainButtonHeight = 110;
    static constexpr float kSubButtonWidth = 140;
    static constexpr float kSubButtonHeight = 110;
    static constexpr float kRowShift = 130;        // how far a sub-menu pushes the rows below it
    static constexpr float kSubMenuMove = 0.5f;    // each sub-menu move
    static constexpr float kSubMenuDelay = 0.1f;   // between the two halves of a toggle
    static constexpr int kStatusBarZ = 100;
    static constexpr int kBannerZ = 111;
    static constexpr int kShopZ = 10;
    static constexpr int kPopupZ = 1000;

    // The ladder: how many of 500, 1500, 3000, 5000, 10000, 20000 the total has reached.
    static int unlockLevelFor(int64_t totalScore);

    MenuBoard();
    static eng::Ptr<MenuBoard> create() { return eng::make<MenuBoard>(); }

    void onEnter() override;

    // ---- mode column, sub-menus and the ladder
    void isLockMode();
    void showEndlessSubMode();
    void showSurvivalSubMode();

    // ---- status bar, bottom row and badge
    void initOtherBtns();
    void getKTPlayState();
    void checkHasVideoCanLook();
    void showBackTitleEffect(float x, float y);
    static void ActionRotate(eng::Node& node);
    static void btnActionSequence(eng::Node& node, std::optional<float> x, std::optional<float> y);

    // ---- title, daily check, counters, banner and reminder
    void showTorvekTitle();
    void compareLocationTime(int64_t saveTime);
    void addScoreBtnAmination();
    void unlockModeNotice(int level, bool award = false);
    void showLockRemind(int level);
    void addLifeAmination();
    // The pulse of a gift on a counter: 1.1, 0.9, 1 in 0.1 s each.
    static void runGiftPulse(eng::Node& counter);
    // A counter shows one more than it shows now.
    static void addOneTo(eng::Label& counter);

    int unlocklevel = 0;
    bool submode_show = false;
    bool subSurvivalmode_show = false;
    bool selectRankType = false;

    // Children of the board: they live exactly as long as it does.
    MenuButton* nomalBtn = nullptr;
    MenuButton* shootBtn = nullptr;
    MenuButton* survivalBtn = nullptr;
    MenuButton* musicBtn = nullptr;
    MoRenMenuButton* nomalButton = nullptr;
    MoRenMenuButton* linghtButton = nullptr;
    MoRenMenuButton* iceButton = nullptr;
    MoRenMenuButton* mirrorButton = nullptr;
    std::array<MoRenMenuButton*, 4> surivialSubButtons{};
    eng::Label* scoreLabel = nullptr;
    eng::Label* lifeLabel = nullptr;
    eng::CheckBox* soundCheckBox = nullptr;
    eng::Button* rankListBottomBtn = nullptr;
    eng::Button* evaluateBottomBtn = nullptr;
    eng::Button* ktplayBtn = nullptr;
    eng::Button* giftBtn = nullptr;
    eng::Sprite* giftSprite = nullptr;
    eng::DrawNode* drawNode = nullptr;
    // The unlock banner made last; banners remove themselves.
    eng::Weak<eng::LayerColor> levelbg;

private:
    // mode column (MenuBoard.cpp)
    void initMenuView();
    void buildMainButtons();
    void buildEndlessSubButtons();
    void buildSurvivalSubButtons();
    void lockEndlessSubButtons();
    void slideMainButtonsIn();
    void setTogglesEnabled(bool enabled);
    void openEndlessSubMode();
    void closeEndlessSubMode();
    void openSurvivalSubMode();
    void closeSurvivalSubMode();
    std::array<MoRenMenuButton*, 4> endlessSubButtons() const {
        return {nomalButton, linghtButton, iceButton, mirrorButton};
    }
    // A tap on a mode that opens at `level`: true when it is open, else the reminder shows.
    bool opened(int level);

    // status bar and bottom row (MenuBoardBars.cpp)
    void buildStatusBar();
    void buildBottomRow();
    eng::Ptr<eng::Button> bottomButton(const ButtonImages& images, const char* name);
    eng::Ptr<eng::Button> circleButton(const char* name, const char* icon, float scale, float iconY);
    void onSoundSwitch(bool selected);
    void onRankList();
    void onEvaluate();
    void onKtplay();
    void onShop();
    void showCommunityBadge();
    void greyOutShop();

    // title, daily check, banner (MenuBoardNotices.cpp)
    void onDailyRewardClosed(int64_t amount);
    void unlockButtonOf(int level);
};
