#pragma once
// The result screen of every game type but the rank challenge. Built once from the game-over
// record over the ended play field: it takes in the record, chooses the leaderboard upload and
// sends it (on Android after the login test, or offers the login card instead), then shows the
// panel of the game's type with share, replay and menu.
#include <string>

#include "app/views/GameOverData.h"
#include "app/views/ResultPanel.h"
#include "app/views/ScoreUpload.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class Button;
}  // namespace eng
class UploadLoginCard;

class GameOverView : public eng::Layer {
public:
    static constexpr int kZOrder = 2000;  // over the play field

    static eng::Ptr<GameOverView> create(const GameOverData& data);
    explicit GameOverView(const GameOverData& data);

    int shownType() const { return type_; }
    const std::string& title() const { return title_; }
    // The survival level after the one played; none for other games.
    std::optional<int> nextLevel() const { return nextLevel_; }
    const ScoreUpload& upload() const { return upload_; }
    const ResultPanel& panel() const { return panel_; }
    int unlocknext() const { return unlocknext_; }
    UploadLoginCard* loginCard() const { return appraiseWin_; }
    const std::string& versionText() const { return versionText_; }

private:
    // ---- record and uploads
    void ktplayIsLoggedIn();
    void showUpdateScoreNoLogin();
    void closeRewardWin(bool isOK);
    void updateWhenNoLogin();

    // ---- the panel
    void gameOverMenuLayer2(const GameOverData& data);
    void settleMusicUnlock(const GameOverData& data);
    void addBackground();
    void addTitle();
    void addBigNumber();
    void addNewMark(const char* name, float leftX, float centreY, bool popIn);
    void addLine(const char* name, const ResultPanel::Line& line, float topY);
    void addButtons();
    eng::Button* addButton(const char* name, const std::string& image);
    void startCountUp();
    void countUpStep();
    void flyIn();
    void addVersionLabel();

    void onShare();
    void onReplay();
    void onMenu();

    int type_ = 0;
    std::string title_;
    std::optional<int> nextLevel_;
    std::optional<int> whichMusic_;
    ScoreUpload upload_;
    ResultPanel panel_;
    int unlocknext_ = 0;
    bool success_ = false;
    int64_t counter_ = 0;
    std::string versionText_;

    // Children of this screen: they live exactly as long as it does.
    eng::Label* bigNumber_ = nullptr;
    eng::Button* shareButton_ = nullptr;
    eng::Button* replayButton_ = nullptr;
    eng::Button* menuButton_ = nullptr;
    UploadLoginCard* appraiseWin_ = nullptr;
};
