#pragma once
// The result screen of a rank challenge: whether the seat's score was beaten (a tie loses), the
// overtaking of the old score on a win, the reward of a win (one life and two energy, granted
// and saved with the game's records before the screen is built), the total-score and combo
// uploads, share and the way back to the seat board.
#include <string>

#include "app/views/GameOverData.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

class RankGameOverView : public eng::Layer {
public:
    static eng::Ptr<RankGameOverView> create(const GameOverData& data);
    explicit RankGameOverView(const GameOverData& data);

    bool won() const { return won_; }
    double rankIndex() const { return rankIndex_; }
    eng::Label* titleLabel() const { return title_; }

private:
    void ktplayIsLoggedIn();
    void gameOverMenuLayer(double totalScore, double currentScore, bool isNewRecord);
    float addCup();
    float addTitle(float cupBottom);
    float addScoreRow(float titleBottom, double totalScore, double currentScore);
    void overtake(eng::Label& oldScore, eng::Label& newScore, float rowY);
    float addSubHeading(float rowBottom);
    void addReward(float subBottom);
    void addRecordRow(float subBottom, double totalScore);
    void addButtons();
    eng::Button* addButton(const char* name, const std::string& image, float x);
    void cycleTitleColour();
    void onShare();
    void onBack();

    int type_ = 0;
    std::string title_text_;
    ChallengeSeat rankTables_;
    double rankIndex_ = 0;
    bool won_ = false;
    // Children of this screen: they live exactly as long as it does.
    eng::Label* title_ = nullptr;
};
