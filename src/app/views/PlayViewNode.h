#pragma once
// The play field of every game type but the sixty levels: the head bar, the rows, the four
// column buttons, the death line, the shots and their effects, the start sequence, the pause,
// the continue and the end of the game. The rules live in PlayRules and its PlayFieldDrawer
// draws them; this node owns every timer of the game (the frame step, the speed step, each
// shot's flight) and talks to the scene that holds it through BoardHost.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/views/GameOverData.h"
#include "app/views/PlayAgainAlert.h"
#include "app/views/PlayFieldDrawer.h"
#include "app/views/PlayOptions.h"
#include "app/views/PlayRules.h"
#include "app/views/PlayRulesListener.h"
#include "app/views/ShootBand.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace eng
class BoardHost;
class DeathLine;
class HeadBar;

class PlayViewNode : public eng::Layer, private play::PlayRulesListener {
public:
    using EndListener = std::function<void(const GameOverData&)>;

    static constexpr float kBottomButtonBgHeight = ShootBand::kHeight;
    static constexpr float kDeadLine = kBottomButtonBgHeight + 5;
    static constexpr int kZOrder = 1001;
    static constexpr int kIceTag = PlayFieldDrawer::kIceTag;
    struct ButtonImages {
        const char* normal;
        const char* pressed;
        const char* disabled;
    };
    static constexpr ButtonImages PUSH_SHOOT_BUTTON_IMAGES{"common/tor_vek_shoot_normal_bg.png",
                                                           "common/tor_vek_shoot_pressed_bg.png",
                                                           "common/tor_vek_shoot_pressed_bg.png"};

    static eng::Ptr<PlayViewNode> create(int type, const PlayOptions& options, EndListener gamaEndLisenter);
    PlayViewNode(int type, const PlayOptions& options, EndListener gamaEndLisenter);
    ~PlayViewNode() override;

    // ---- for the game and its tests
    const play::PlayRules& rules() const { return *rules_; }
    int gameModeType() const { return type_; }
    // A press on column button i (0 leftmost), as its touch-down does.
    void pressButton(int index);
    // The head bar's pause button.
    void pauseGame();
    bool isPaused() const { return pauseLayer_ != nullptr; }
    bool hasEnded() const { return ended_; }
    double bestRankScore() const { return bestRankScore_; }
    eng::Node* frontRowLayer() const;
    // The end of the game: records, the end listener, the timers 0.05 s later.
    void saveScoreGameState(bool success);

    // The rhythm board's speed steps per second from "Localize/MusicProcessConfig.JSON": the
    // first list of the document; a value that is not a number, or not a sane speed, reads as 0.
    static constexpr const char* kSpeedTableFile = "Localize/MusicProcessConfig.JSON";
    static constexpr double kMaxSpeedStep = 1000;
    static std::vector<double> speedTableFrom(const nlohmann::json& document);

private:
    // ---- construction (PlayViewNode.cpp)
    void initParams();
    void initScene();
    void showRankRecordScore(double score);
    void placeRankLabels();
    void showCurrentRankScore(int diff);
    void timeOutSuccessCompleted();
    void doubleSuccessCompleted();
    void doubleEndCompleted();
    void showDoubleRemind();
    void initBottomBtns();
    void update();
    BoardHost* host() const;

    // ---- game flow (PlayViewNodeFlow.cpp)
    void endlessSelectSpeedMode(const PlayOptions& options);
    void startSequenceEnded();
    void startGameType();
    void startSpeedStep(double step);
    void startJieZouGame();
    double getSpeedFromTableWithSec(int second);
    void lightningModeAnimation(int num);
    void stopOrPauseLightningModeAnimation();
    void showPlayAgainAlert();
    void playAgainAnswered(bool isUseLife);
    void endAsLost();
    void backToContinueGame(int type);
    void resumeGame();
    void leaveToMenu();
    void androidBackBtnClickLisenter();
    bool hasTimerBar() const;

    // ---- what the rules tell the field (PlayViewNodeShots.cpp)
    void playSound(const std::string& sound) override;
    void rowSound(int resolved, bool isClear) override;
    void comboBarValue(int combo) override;
    void scoreChanged(int score) override;
    void rankScoreGained(int points) override;
    void dangerChanged(bool show) override;
    void died() override;
    void songFinished() override;

    // ---- end of the game (PlayViewNodeEnd.cpp)
    void clearAllSchedule();
    void reportChallenge(const GameOverData& record) const;

    int type_;
    PlayOptions options_;
    EndListener gamaEndLisenter_;
    std::unique_ptr<PlayFieldDrawer> drawer_;  // before the rules, which talk to it
    std::unique_ptr<play::PlayRules> rules_;

    float screenWidth_ = 640, screenHeight_ = 960;
    int totalBlockLayerNums_ = 15;
    int whichMusic_ = 0;
    int songLen_ = 0;
    int level_ = 1;
    int effectValue_ = 7;
    std::optional<int> curGameMode_;
    bool isReverseSign_ = false;
    double selectModel_ = 0;  // a music song's speed step may be fractional
    std::string rankType_;
    double bestRankScore_ = 0;
    bool userLife_ = true;
    bool ended_ = false;
    bool started_ = false;
    bool left_ = false;
    std::optional<std::string> guideKind_;
    std::optional<std::vector<double>> tableConfig_;  // the rhythm board's speeds per second
    int timeIndex_ = 0;

    eng::Ptr<HeadBar> headBar_;
    eng::Ptr<eng::Layer> bottomLayer_;
    std::array<eng::Ptr<eng::Node>, 4> shootDividers_;
    eng::Ptr<DeathLine> bottomShotBg_;
    eng::Ptr<eng::Node> pauseLayer_;
    eng::Ptr<eng::Node> guide_;
    eng::Ptr<PlayAgainAlert> prompt_;
    eng::Ptr<eng::LayerColor> lightLayer_;
    eng::Ptr<eng::Node> slideProxy_;  // carries the continue's slide-back of the front row
    eng::Ptr<eng::Sprite> recordStar_;
    eng::Ptr<eng::Label> recordLabel_;
};
