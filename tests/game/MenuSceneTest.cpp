/*
 * These tests drive the menu scene as a whole: what it builds, how it answers the back key and who
 * owns the global board handle. They store today as the last day, which keeps the daily reward off
 * the board.
 */
#include "app/GameDataFields.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeAlert.h"
#include "game/MenuFixture.h"

using nlohmann::json;

namespace {

class MenuSceneTest : public MenuFixture {
protected:
    // Sends the key through the dispatcher, as the platform would, and runs a frame for the scene
    // to react.
    void back() {
        eng::Director::getInstance().getEventDispatcher().backKey();
        h.frames(1);
    }
    eng::Device& device() { return h.platform().device(); }
};

TEST_F(MenuSceneTest, BuildsTheBackgroundTheBoardAndTheParticles) {
    start(json{{"dailyTime", 20261226}});
    MenuScene* s = scene();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getName(), "MenuScene");
    EXPECT_TRUE(s->getChildByName("menuBackground"));
    EXPECT_TRUE(s->getChildByName("menuBackground")->getChildByName("menuTiles"));
    auto* particles = dynamic_cast<eng::ParticleSystem*>(s->getChildByName("bgParticle"));
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->getLocalZOrder(), -1);
    EXPECT_EQ(GLB_KtplayGift.lock().get(), board());
}

TEST_F(MenuSceneTest, TheBackKeyWaitsHalfASecondThenAsksBeforeQuitting) {
    start(json{{"dailyTime", 20261226}});
    back();
    EXPECT_EQ(device().pendingAlerts(), 0u) << "within 0.5 s of entering";
    wait(0.5);
    back();
    ASSERT_EQ(device().pendingAlerts(), 1u);
    const eng::NativeAlert* alert = device().openAlert();
    EXPECT_EQ(alert->title, "Notice");
    EXPECT_EQ(alert->message, "Do you really want to quit the game?");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK", "Cancel"}));

    // Buttons count from 1 in the order shown, so 2 is Cancel and 1 is OK; 0 means closed without
    // a choice. An answered alert is gone, hence a new back() before each answer.
    device().answerAlert(2);
    h.frames(2);
    EXPECT_FALSE(h.app->exitRequested());
    EXPECT_TRUE(scene()) << "the menu stays as it was";

    back();
    device().answerAlert(0);
    h.frames(2);
    EXPECT_FALSE(h.app->exitRequested()) << "a dismissed alert quits nothing";

    back();
    device().answerAlert(1);
    h.frames(2);
    EXPECT_TRUE(h.app->exitRequested());
}

TEST_F(MenuSceneTest, OnlyAndroidListensToTheBackKey) {
    // The platform is read when the game starts, so it has to be set before start().
    h.settingsDocument["platform"] = "ios";
    start(json{{"dailyTime", 20261226}});
    // Outlasts the half second in which the key is ignored anyway, so the silence below is due to
    // the platform.
    wait(1);
    EXPECT_FALSE(scene()->listensToBackKey());
    back();
    EXPECT_EQ(device().pendingAlerts(), 0u);
}

TEST_F(MenuSceneTest, OnIosEveryMenuHandsOverTheGiftListenerWhichReachesTheRecord) {
    h.settingsDocument["platform"] = "ios";
    start(json{{"dailyTime", 20261226}, {"allTotalScore", 5}});
    // Drops the calls of the first menu, so that the first entry below belongs to the second one.
    h.platform().callLog().take();
    h.app->enterMenuScene("game");
    json first = calls();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], gametest::iosCall("pushOnKtPlayHanderId", json{{"listener", "<callback>"}}));
}

TEST_F(MenuSceneTest, LeavingTheMenuClearsTheBoardHandle) {
    start(json{{"dailyTime", 20261226}, {"allTotalScore", 10}});
    h.app->enterTorvekScene2(1);
    wait(1);
    EXPECT_FALSE(GLB_KtplayGift.lock());
}

// The new board registers itself before the old menu is torn down. The old one may therefore clear
// the handle only while it still points to its own board; clearing it regardless would leave the
// new menu without one.
TEST_F(MenuSceneTest, ANewMenuKeepsItsHandleWhenTheOldOneLeavesAfterIt) {
    start(json{{"dailyTime", 20261226}});
    h.app->enterMenuScene("game");
    wait(1);
    ASSERT_TRUE(scene());
    EXPECT_EQ(GLB_KtplayGift.lock().get(), board());
}

}  // namespace
