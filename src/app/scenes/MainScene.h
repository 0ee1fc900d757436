#pragma once
// The scene of one game. It routes its game type to a first screen (an options screen, a song
// list, the level grid, the seat board) or an intro banner, builds the board that plays the
// game, relays the board's danger and music signals to its background, and shows the result
// view that the board's end report asks for. The Android back key leads to the menu while a
// selector waits or a result is up.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/SceneRegistry.h"
#include "app/scenes/BoardHost.h"
#include "app/views/GameOverData.h"
#include "app/views/PlayOptions.h"
#include "engine/base/Scene.h"
#include "engine/core/Ref.h"

namespace eng {
class FileUtils;
}
class BackgroundView;

class MainScene : public eng::Scene, public BoardHost {
public:
    static constexpr int kFirstScreenZ = 1000;
    static constexpr int kBoardZ = 1001;
    static constexpr int kResultZ = 2000;
    static constexpr float kBoardDelay = 0.2f;
    static constexpr float kBackKeyDelay = 0.5f;

    static eng::Ptr<MainScene> create(const SceneArgs& args);
    explicit MainScene(const SceneArgs& args);

    void onEnter() override;
    void onExit() override;

    // BoardHost
    void deadWanning(bool show) override;
    void showPainoState(bool show, double baseTime = 0) override;

    // The intro banners and the level file load; each ends by building the board.
    void showGameLevel(int level);
    void showGameChallenge(const std::string& title, const std::string& subtitle);
    void loadJsonLevel(int level);
    // The record of "levels/level<N>.json" when the field can play it; otherwise why not, as the
    // console line names it.
    static std::variant<nlohmann::ordered_json, std::string> readLevelFile(const eng::FileUtils& files, int level);
    void showLevelGameLevel(int level, const nlohmann::ordered_json& tables);
    void showGameOverView(const GameOverData& data);
    // What the first screens hand back: the endless options, the song, the level, the seat.
    void onEndlessChoice(const PlayOptions& options);
    void onMusicChoice(const PlayOptions& options);
    void onLevelChoice(int level);
    void onSeatChoice(const ChallengeSeat& seat);
    void androidBackBtnClickLisenter();
    // The back key as the scene answers it (after its arming).
    void onBackKey();

    // The native part's report of a challenge's progress: nothing in the game shows it, so any
    // value, of any kind, changes nothing.
    static void updateGamePKLinePrecent(const nlohmann::json& precent);

    // The level banner's instruction for a level record's flags.
    static std::string levelInstruction(const nlohmann::ordered_json& tables);

    int gameType() const { return gameType_; }
    const std::optional<int>& survivalLevel() const { return survivalLevel_; }
    BackgroundView* background() const { return bg_; }
    eng::Node* selectGameModeLayer() const { return selectGameModeLayer_.lock().get(); }
    eng::Node* musicModelSelect() const { return musicModelSelect_.lock().get(); }
    eng::Node* levelselectlayer() const { return levelselectlayer_.lock().get(); }
    eng::Node* rankPageview() const { return rankPageview_.lock().get(); }
    eng::Node* gameBoard() const { return gameBoard_.lock().get(); }
    eng::Node* gameOverLayer() const { return gameOverLayer_.lock().get(); }
    const nlohmann::ordered_json& levelDic() const { return levelDic_; }
    bool backKeyArmed() const { return backKeyId_ != 0; }

private:
    void route();
    void showEndlessSelect();
    void showMusicSelect();
    void showLevelGrid();
    void showRankPage();
    // Builds the board kBoardDelay from now, unless a board is already on its way.
    void buildBoardLater(std::function<eng::Ptr<eng::Node>()> make);
    void addBoard(const eng::Ptr<eng::Node>& board);
    std::function<void(const GameOverData&)> endListener();
    eng::Weak<MainScene> self() { return eng::Weak<MainScene>(this); }

    int gameType_;
    std::optional<int> survivalLevel_;
    BackgroundView* bg_ = nullptr;  // a child of this scene
    eng::Weak<eng::Node> selectGameModeLayer_, musicModelSelect_, levelselectlayer_, rankPageview_;
    eng::Weak<eng::Node> gameBoard_, gameOverLayer_;
    nlohmann::ordered_json levelDic_;
    bool routed_ = false;
    bool boardOnItsWay_ = false;
    int backKeyId_ = 0;
};
