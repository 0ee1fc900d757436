// The rhythm chooser: the panels' slide-in, and a tap on either button reporting its choice once
// the other panel has left, 0.6 s after the tap.
#include "app/views/RhythmModeSelect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/WidgetFixture.h"

class RhythmModeSelectTest : public WidgetFixture {
protected:
    RhythmModeSelect& open() {
        chooser = RhythmModeSelect::create([this](int choice) { choices.push_back(choice); });
        stage().addChild(chooser);
        return *chooser;
    }
    eng::Node* panel(const char* name) const { return chooser->getChildByName(name); }
    eng::Button& button(const char* panelName, const char* name) const {
        return *dynamic_cast<eng::Button*>(panel(panelName)->getChildByName(name));
    }
    eng::Ptr<RhythmModeSelect> chooser;
    std::vector<int> choices;
};

TEST_F(RhythmModeSelectTest, ThePanelsSlideInOverTheirHalves) {
    open();
    EXPECT_FLOAT_EQ(panel("upLayer")->getPositionX(), -640);
    EXPECT_FLOAT_EQ(panel("upLayer")->getPositionY(), 480);
    EXPECT_FLOAT_EQ(panel("downLayer")->getPositionX(), 640);
    for (int i = 0; i < 15; ++i) tick(0.1f);
    EXPECT_NEAR(panel("upLayer")->getPositionX(), 0, 0.01);
    EXPECT_NEAR(panel("downLayer")->getPositionX(), 0, 0.01);
    EXPECT_EQ(button("upLayer", "upBtn").getTag(), 401);
    EXPECT_EQ(button("downLayer", "downBtn").getTag(), 402);
    EXPECT_TRUE(choices.empty());
}

TEST_F(RhythmModeSelectTest, EachButtonReportsItsChoiceSixTenthsAfterTheTap) {
    for (auto [panelName, name, choice] : {std::tuple{"upLayer", "upBtn", 1}, std::tuple{"downLayer", "downBtn", 2}}) {
        choices.clear();
        open();
        for (int i = 0; i < 15; ++i) tick(0.1f);
        chooser->onButtonClick(button(panelName, name));
        tick(0.01f);  // the moves start with the next pass
        for (int i = 0; i < 5; ++i) tick(0.1f);
        tick(0.05f);
        EXPECT_TRUE(choices.empty()) << choice;
        tick(0.1f);
        EXPECT_EQ(choices, std::vector<int>{choice});
        // The chosen panel is still finishing its 0.8 s move.
        eng::Node* chosen = panel(panelName);
        float x = chosen->getPositionX();
        tick(0.3f);
        EXPECT_NE(chosen->getPositionX(), x);
        chooser->removeFromParent();
    }
}
