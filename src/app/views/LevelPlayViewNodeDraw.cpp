// What the level field itself does for the rules beyond its drawer: the sounds, the progress bar
// and score, and the danger glow.
#include "app/MyApp.h"
#include "app/scenes/BoardHost.h"
#include "app/views/HeadBar.h"
#include "app/views/LevelPlayViewNode.h"

using namespace eng;

Node* LevelPlayViewNode::frontRowLayer() const { return drawer_->frontRowLayer(); }

void LevelPlayViewNode::playSound(const std::string& sound) { app().playSound(sound); }

// A miss also raises the number of clears the level needs, and the bar's base with it.
void LevelPlayViewNode::rowSound(int, bool isClear) {
    // With 20 file rows and 2 misses the base becomes 22, so a score of 11 then fills half the
    // bar.
    if (!isClear) HeadBar::setDoubleScoreBase(levelDic_.blockline() + rules_->missScore());
    app().playSoundWhenDisppearRow(0, 0, isClear);
}

// The bar shows the share of the level cleared; its doubling events are not listened to.
void LevelPlayViewNode::scoreChanged(int score) {
    // The call needs an emitter for its events, and the bar itself serves as one.
    HeadBar::setDoubleScoreBarValue(score, *headBar_);
    HeadBar::setLabelScore(score);
}

void LevelPlayViewNode::dangerChanged(bool show) {
    // Without a board as parent there is nowhere to show the glow, and the call does nothing.
    if (BoardHost* scene = host()) scene->deadWanning(show);
}
