#pragma once
// The play field of the sixty levels: the rows come in order from the level's file and then as
// grey filler rows, the speed is the file's and constant, there is no continue, and the level
// is won once every file row and every miss row has been cleared. The rules are the play
// field's (PlayRules, with the level options), drawn by its PlayFieldDrawer; this node owns every
// timer of the game (the frame step and each shot's flight), and keeps the level's progress at
// the end.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/views/GameOverData.h"
#include "app/views/LevelData.h"
#include "app/views/LevelRows.h"
#include "app/views/PlayFieldDrawer.h"
#include "app/views/PlayRules.h"
#include "app/views/PlayRulesListener.h"
#include "app/views/ShootBand.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class LayerColor;
class Node;
}  // namespace eng
class BoardHost;
class DeathLine;
class HeadBar;

class LevelPlayViewNode : public eng::Layer, private play::PlayRulesListener {
public:
    using EndListener = std::function<void(const GameOverData&)>;

    static constexpr float kBottomButtonBgHeight = ShootBand::kHeight;
    static constexpr float kDeadLine = ShootBand::kHeight + 5;
    static constexpr int kIceTag = PlayFieldDrawer::kIceTag;

    // The rules of a level on a screen of the given height, and the starting stack's size there.
    static play::PlayRulesConfig rulesConfig(const LevelData& level, float screenHeight);
    static int stackSize(float screenHeight);

    static eng::Ptr<LevelPlayViewNode> create(int level, const LevelData& levelData, EndListener gamaEndLisenter);
    LevelPlayViewNode(int level, const LevelData& levelData, EndListener gamaEndLisenter);
    ~LevelPlayViewNode() override;

    // ---- for the game and its tests
    const play::PlayRules& rules() const { return *rules_; }
    int level() const { return level_; }
    int blockline() const { return levelDic_.blockline(); }
    int curindex() const { return rows_.curindex(); }
    int totalBlockLayerNums() const { return totalBlockLayerNums_; }
    // A press on column button i (0 leftmost), as its touch-down does.
    void pressButton(int index);
    // The column button i fires into, after the mirror.
    int columnOf(int index) const { return levelDic_.mirror ? 4 - index : index + 1; }
    // The head bar's pause button.
    void pauseGame();
    bool isPaused() const { return pauseLayer_ != nullptr; }
    bool hasEnded() const { return ended_; }
    bool hasStarted() const { return started_; }
    eng::Node* frontRowLayer() const;

private:
    // ---- construction, flow and end (LevelPlayViewNode.cpp)
    void initScene();
    void initBottomBtns();
    void endlessSelectSpeedMode();
    void introEnded();
    void startSurvivalChallenge();
    void update();
    void lightningModeAnimation();
    void stopOrPauseLightningModeAnimation();
    void resumeGame();
    void leaveToMenu();
    void androidBackBtnClickLisenter();
    void saveScoreGameState(bool success);
    void clearAllSchedule();
    BoardHost* host() const;

    // ---- what the rules tell the field (LevelPlayViewNodeDraw.cpp)
    void playSound(const std::string& sound) override;
    void rowSound(int resolved, bool isClear) override;
    void scoreChanged(int score) override;
    void dangerChanged(bool show) override;
    void died() override;
    void allCleared() override;

    int level_;
    LevelData levelDic_;
    LevelRows rows_;
    EndListener gamaEndLisenter_;
    std::unique_ptr<PlayFieldDrawer> drawer_;  // before the rules, which talk to it
    std::unique_ptr<play::PlayRules> rules_;

    float screenWidth_ = 640, screenHeight_ = 960;
    int totalBlockLayerNums_ = 15;
    bool started_ = false;
    bool ended_ = false;
    bool left_ = false;

    eng::Ptr<HeadBar> headBar_;
    eng::Ptr<eng::Layer> bottomLayer_;
    std::array<eng::Ptr<eng::Node>, 4> shootDividers_;
    eng::Ptr<DeathLine> bottomShotBg_;
    eng::Ptr<eng::Node> pauseLayer_;
    eng::Ptr<eng::Node> guide_;
    eng::Ptr<eng::LayerColor> lightLayer_;
};
