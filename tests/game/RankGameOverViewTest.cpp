// The rank result: won, lost and tied challenges, the reward shown (granted with the points), the
// uploads behind the Android login test, share and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/scenes/PlaceholderScene.h"
#include "app/views/RankGameOverView.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

using nlohmann::json;
using gametest::androidCall;

namespace {

// Builds the result a finished rank game would hand to the screen. seatFields is merged over the
// default seat fields, so a test can replace one of them, while currentScore is written last and
// follows points. The record test is strict: 121 points against 120 is a new record, 120 against
// 120 is not.
GameOverData rankEnd(double toBeat, double points, json seatFields = json::object()) {
    ChallengeSeat seat;
    seat.fields = {{"score", toBeat}, {"rankIndex", 3}, {"mode", "Classic"}};
    for (auto& [k, v] : seatFields.items()) seat.fields[k] = v;
    seat.set("currentScore", points);
    GameOverData d;
    d.type = 15;
    d.totalScore = toBeat;
    d.currentScore = points;
    d.isNewRecord = points > toBeat;
    d.success = false;
    d.title = "Classic";
    d.rankTables = seat;
    return d;
}

// Each test calls start() itself, because the platform and the login state must stand in the
// settings before the app starts.
class RankGameOverViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::writeSounds(h.dir);
        h.dir.write("res/Localize/Localize_en.JSON", R"({"share_content_6": "Seat %d", "rank_challenge_success_title": "New Record!",
            "rank_challenge_fail_title": "Challenge Failed", "rank_challenge_reward": "Reward",
            "seat_current_record": "Record"})");
    }
    void TearDown() override { h.stop(); }
    // The order matters: settings first, then the app, then the records, which need the running
    // app. The call log is emptied at the very end, so a test sees only the calls made after its
    // set-up.
    void start(const std::string& platform, bool loggedIn = true) {
        h.settingsDocument["platform"] = platform;
        h.settingsDocument["standin"] = {{"loggedIn", loggedIn}};
        h.start();
        h.frames(2);
        GameIDTable.assign({"0001", "0002", "0003", "0004"});
        GameData.set(gd::allTotalScore, 5000);
        GameData.set(gd::comboScore, 42);
        // Lives and energy start at 10, so a reward granted by the screen would show up as 11 or
        // 12.
        GameData.set(gd::aliveCount, 10);
        GameData.set(gd::energyCount, 10);
        // Replaces the real main scene with a placeholder and keeps the arguments of each start,
        // which lets a test count how often the screen left for it.
        h.app->scenes().add("MainScene", [this](const SceneArgs& args) {
            started.push_back(args);
            return eng::make<PlaceholderScene>("MainScene", args);
        });
        h.platform().callLog().setRecording(true);
        calls();
    }
    RankGameOverView& show(const GameOverData& d) {
        view = RankGameOverView::create(d);
        eng::Director::getInstance().getRunningScene()->addChild(view, 2000);
        h.frames(3);
        return *view;
    }
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<eng::Label*>(view->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }

    AppHarness h;
    eng::Ptr<RankGameOverView> view;
    std::vector<SceneArgs> started;
};

TEST_F(RankGameOverViewTest, AWinShowsTheSeatNumberOvertakesAndShowsTheRewardGrantedWithThePoints) {
    start("ios");
    show(rankEnd(120, 121));
    EXPECT_TRUE(view->won());
    EXPECT_EQ(text("title"), "New Record!");
    // The 3 is the seat's rankIndex from rankEnd.
    EXPECT_EQ(static_cast<eng::Label*>(view->getChildByName("cup")->getChildByName("cupNumber"))->getString(), "3");
    EXPECT_EQ(text("currentScore"), "121");
    EXPECT_EQ(text("oldScore"), "120");
    EXPECT_EQ(text("subHeading"), "Reward");
    EXPECT_EQ(text("lifeReward"), "+1");
    EXPECT_EQ(text("energyReward"), "+2");
    // The end of the game granted the reward in the save of its points; the screen adds none.
    EXPECT_EQ(GameData.get(gd::aliveCount), 10);
    EXPECT_EQ(GameData.get(gd::energyCount), 10);
    h.frames(120);  // the overtaking and the title's colours change nothing more
    EXPECT_EQ(GameData.get(gd::aliveCount), 10);
    EXPECT_EQ(view->titleLabel()->getOpacity(), 255);
    EXPECT_EQ(view->getChildByName("oldScore")->getScale(), 0.65f);
    EXPECT_EQ(view->getChildByName("currentScore")->getScale(), 1.0f);
}

// A tie counts as lost: 120 points against 120 give the same panel as 80 do.
TEST_F(RankGameOverViewTest, ATieAndALossShowTheSeatsScoreAndGrantNothing) {
    start("ios");
    for (double points : {120.0, 80.0}) {
        SCOPED_TRACE(points);
        show(rankEnd(120, points));
        EXPECT_FALSE(view->won());
        EXPECT_EQ(text("title"), "Challenge Failed");
        EXPECT_EQ(text("subHeading"), "Record");
        EXPECT_EQ(text("recordScore"), "120");
        EXPECT_EQ(text("oldScore"), "<none>");
        EXPECT_EQ(view->titleLabel()->getTextColor(), (eng::Color4B{200, 200, 200, 255}));
        EXPECT_EQ(GameData.get(gd::aliveCount), 10);
        EXPECT_EQ(GameData.get(gd::energyCount), 10);
        // The app runs on between the two passes, so the old panel has to go before the next one
        // is shown.
        view->removeFromParent();
    }
}

// Runs the app twice, first logged out with a won game, then logged in with a lost one.
TEST_F(RankGameOverViewTest, UploadsGoOnIosAndOnAndroidOnlyWhenLoggedIn) {
    start("android", false);
    GLB_IsComboMax = true;
    show(rankEnd(10, 20));
    h.frames(3);
    for (const json& c : calls()) EXPECT_NE(c["method"], "uploadScore") << c;
    EXPECT_TRUE(GLB_IsComboMax) << "the combo record waits for a later result";
    EXPECT_EQ(text("title"), "New Record!") << "the panel is the same";
    h.stop();

    start("android", true);
    GLB_IsComboMax = true;
    // 5 points against 10 is a loss, and the uploads still go out: they depend on the login, not
    // on winning.
    show(rankEnd(10, 5));
    h.frames(3);
    json uploads = json::array();
    for (const json& c : calls())
        if (c["method"] == "uploadScore") uploads.push_back(c["args"][0]);
    // The order counts too: the call for board 0004 comes before the one for 0003.
    EXPECT_EQ(uploads, (json{"0004", "0003"}));
    EXPECT_FALSE(GLB_IsComboMax);
}

TEST_F(RankGameOverViewTest, ShareSendsTheSeatNumberAndBackOpensTheSeatBoard) {
    start("android");
    show(rankEnd(10, 20));
    calls();
    auto tapButton = [this](const char* name) {
        auto* b = static_cast<eng::Button*>(view->getChildByName(name));
        // The touch goes through the event dispatcher in world coordinates, so the button's centre
        // is converted from its own space first.
        eng::Vec2 p = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        h.frames(1);
        events.touchUp(0, p);
        h.frames(2);
    };
    // Gives the overtaking of a won result time to finish before the buttons are tapped.
    h.frames(120);
    tapButton("shareButton");
    json shares = json::array();
    for (const json& c : calls())
        if (c["method"] == "Share") shares.push_back(c["args"]);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0][0], "Classic");
    EXPECT_EQ(shares[0][2], 15);
    // The text is the "Seat %d" entry written in SetUp, filled with rankIndex 3.
    EXPECT_EQ(shares[0][1], "Seat 3");
    tapButton("backButton");
    h.frames(60);
    ASSERT_EQ(started.size(), 1u);
}

}  // namespace
