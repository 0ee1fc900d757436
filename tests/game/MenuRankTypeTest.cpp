/*
 * Opens the board's rank type panel and closes it in different ways, by touch, by the back key and
 * by a direct call, to see what each one sends. A picked row must send ENTER_RANK_VIEW with its
 * index once the panel is gone, and the other ways must close it silently. Tests that need the
 * panel go through open(), which also empties the call and sound logs, so later checks see only
 * what the test itself caused. Closing takes some frames, so the tests wait before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/MenuFixture.h"

using nlohmann::json;

namespace {

class MenuRankTypeTest : public MenuFixture {
protected:
    // May be called several times in one test, since start() ends the previous run and the event
    // count returns to zero. The language setting and its text file must be in place before
    // start(). The English file is copied there in any case, so only the other language needs a
    // copy here.
    void open(const std::string& language = "en") {
        h.settingsDocument["language"] = language;
        if (language != "en") {
            std::filesystem::create_directories(h.dir.file("res/Localize"));
            std::filesystem::copy_file(std::string(TORVEK_RES_DIR) + "/Localize/Localize_cn.JSON",
                                       h.dir.file("res/Localize/Localize_cn.JSON"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        start(json{{"dailyTime", 20261226}});
        events = 0;
        // The listener sits on the board of this run, so it has to be added again after each
        // start().
        board()->addEventListener("ENTER_RANK_VIEW", [this](const eng::Event& e) {
            ++events;
            lastIndex = e.data.value("index", 0);
        });
        board()->showRankType2();
        h.frames(70);  // the body's fade-in
        calls();
        h.sounds();
    }
    eng::Node* body() const { return board()->rightLayer; }
    eng::Button* rowButton(int i) const {
        return dynamic_cast<eng::Button*>(body()->getChildByName("rankTypeButton" + std::to_string(i)));
    }
    void tapLocal(eng::Node* parent, eng::Vec2 local) { tapAt(parent->convertToWorldSpace(local)); }

    int events = 0;
    int lastIndex = 0;
};

TEST_F(MenuRankTypeTest, BeforeItIsOpenedTheBackKeyAsksToQuit) {
    start(json{{"dailyTime", 20261226}});
    EXPECT_FALSE(board()->isSelectRankType());
    // The menu ignores the back key during its first half second, so a press without this wait
    // would open no alert.
    wait(0.5);
    eng::Director::getInstance().getEventDispatcher().backKey();
    h.frames(1);
    EXPECT_EQ(h.platform().device().pendingAlerts(), 1u);
}

TEST_F(MenuRankTypeTest, APickClosesThePanelAndThenSendsTheBoardIndex) {
    open();
    EXPECT_TRUE(board()->isSelectRankType());
    EXPECT_EQ(rowButton(2)->getTitleText(), "Endless Master");
    tap(rowButton(2));
    EXPECT_EQ(calls(), json{gametest::androidCall("updateEventData", {"mode_hint_03_02"})});
    auto sounds = h.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect sound/drum.mp3"), sounds.end());
    // The tap has run only two frames by now. The panel still counts as open, and the event has to
    // wait for the 6 frames below.
    EXPECT_EQ(events, 0) << "not before the panel is gone";
    EXPECT_TRUE(board()->isSelectRankType());
    wait(0.1);
    EXPECT_FALSE(board()->isSelectRankType());
    EXPECT_FALSE(board()->rankTypeLayer);
    EXPECT_FALSE(board()->getChildByName("rankTypeLayer"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastIndex, 2);
}

TEST_F(MenuRankTypeTest, TheCloseButtonTheDimmedMenuAndTheBodyCloseWithoutAnEvent) {
    const eng::Size s = eng::Director::getInstance().getVisibleSize();
    // Each way needs a newly opened panel, because the one before it has closed.
    for (int way = 0; way < 3; ++way) {
        open();
        if (way == 0) {
            tap(body()->getChildByName("rankTypeClose"));
            auto sounds = h.sounds();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect sound/beep29.mp3"), sounds.end());
        } else if (way == 1) {
            tapAt({s.width / 2, 30});  // on the dimmed menu, below the body
        } else {
            tapLocal(body(), {30, 30});  // on the body, beside the buttons
        }
        wait(0.2);
        EXPECT_FALSE(board()->isSelectRankType()) << way;
        EXPECT_EQ(events, 0) << way;
        EXPECT_EQ(calls(), json::array()) << way;
    }
}

TEST_F(MenuRankTypeTest, OnlyTheFirstCloseCounts) {
    open();
    eng::Vec2 pick = rowButton(3)->convertToWorldSpace({200, 35});
    auto& touches = eng::Director::getInstance().getEventDispatcher();
    touches.touchDown(0, pick);
    h.frames(1);
    touches.touchUp(0, pick);
    // The second finger taps row 1 before another frame runs, while the picked panel is still in
    // place, and a direct call with index 4 follows two frames later. Both come too late: one
    // event arrives, with index 3.
    touches.touchDown(1, rowButton(1)->convertToWorldSpace({200, 35}));
    touches.touchUp(1, rowButton(1)->convertToWorldSpace({200, 35}));
    h.frames(2);
    board()->hideRankType2(true, 4);
    wait(0.3);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastIndex, 3);
}

TEST_F(MenuRankTypeTest, TheBackKeyClosesTheOpenPanelInsteadOfAskingToQuit) {
    open();
    // Gets past the half second in which the key is ignored, so the key really reaches the open
    // panel.
    wait(0.5);
    eng::Director::getInstance().getEventDispatcher().backKey();
    h.frames(1);
    wait(0.1);
    EXPECT_FALSE(board()->isSelectRankType());
    EXPECT_EQ(h.platform().device().pendingAlerts(), 0u);
    EXPECT_EQ(events, 0);
}

TEST_F(MenuRankTypeTest, EnglishShiftsIconsAndLabelsLeftAndChineseJoinsTheMasterLabel) {
    const float cx = eng::Director::getInstance().getVisibleSize().width / 2;
    struct Case {
        const char* language;
        float shift;
        const char* master;
    };
    // In English, icon 1 sits at cx - 120 and the labels of rows 1 and 4 at 240 and 260. In
    // Chinese they are at cx - 80, 280 and 300. The row heights, 94 apart, are the same for both.
    for (const Case& c : {Case{"en", -40, "Endless Master"}, Case{"cn", 0, "无尽大师"}}) {
        open(c.language);
        EXPECT_EQ(body()->getChildByName("rankTypeIcon1")->getPositionX(), cx - 80 + c.shift) << c.language;
        EXPECT_EQ(rowButton(1)->getTitleLabel()->getPositionX(), 200 + 80 + c.shift) << c.language;
        EXPECT_EQ(rowButton(4)->getTitleLabel()->getPositionX(), 200 + 100 + c.shift) << c.language;
        EXPECT_EQ(rowButton(2)->getTitleText(), c.master) << c.language;
        const float heights[] = {375, 281, 187, 93};
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(rowButton(i)->getPositionY(), heights[i - 1]);
    }
}

}  // namespace
