// The platform's alert card through the headless driver, on every platform and screen size: the
// card lies whole and centred on the screen, and a tap at each button's centre answers that
// button. The Android menu's back key brings up the same card.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommonAlertParams.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/loop/Director.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// The overlay is null while no card is up, which the tests use to tell that a card has gone.
json overlayOf(GameRun& run) { return run.query("scene")["overlay"]; }

// The box lies on the screen, edges included.
void expectOnScreen(const json& box, eng::Size screen, const std::string& what) {
    EXPECT_GE(box["x"].get<double>(), 0) << what;
    EXPECT_GE(box["y"].get<double>(), 0) << what;
    EXPECT_LE(box["x"].get<double>() + box["w"].get<double>(), screen.width) << what;
    EXPECT_LE(box["y"].get<double>() + box["h"].get<double>(), screen.height) << what;
}

// Works from the drawn box, so the tap follows the layout: a box at x 100, y 400, 200 wide and 80
// high is tapped at 200, 440. The two frames afterwards give the game time to act on it before the
// next look.
std::string tapAtCentre(const json& box) {
    return "tap " + std::to_string(box["x"].get<double>() + box["w"].get<double>() / 2) + " " +
           std::to_string(box["y"].get<double>() + box["h"].get<double>() / 2) + "\nframes 2\n";
}

// The seat board's login offer: the longest text any alert of the game carries.
CommonAlertParams loginOffer(std::optional<bool>& answer) {
    // The callback is told whether the second button was pressed. It writes through a reference,
    // so the caller's variable must live until the card is answered.
    return {"", "马上登录，把自己的名字刻在挑战位上，让别人来挑战你吧！", "稍后", "挑战",
            [&answer](bool second) { answer = second; }};
}

// The same size twice: as the text the --screen flag takes and as the numbers the layout is
// checked against.
struct Screen {
    std::string flag;
    eng::Size design;
};
const std::vector<Screen> kScreens = {{"640x960", {640, 960}}, {"640x1136", {640, 1136}}, {"768x1024", {768, 1024}}};

}  // namespace

TEST(AlertScenario, TheCardLiesWholeAndCentredAndEachButtonAnswersWhereItIsDrawn) {
    for (const std::string platform : {"android", "ios", "mac"}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(platform + " " + screen.flag);
            // Declared before the run, so the run is torn down while its data folder still exists.
            TempDir dir;
            GameRun run(GameRun::Setup(dir.file("data")).onPlatform(platform).onScreen(screen.flag));
            run.run("frames 2\n");
            ASSERT_EQ(eng::Director::getInstance().getVisibleSize(), screen.design);
            EXPECT_TRUE(overlayOf(run).is_null()) << "nothing on the overlay yet";
            // An answer takes the card down, so each button needs a card of its own.
            for (int button = 1; button <= 2; ++button) {
                // Starts empty, which keeps "not answered" apart from the false that the first
                // button gives.
                std::optional<bool> answer;
                app().showCommonAlert(loginOffer(answer));
                // The card is looked at only after a frame has run with it.
                run.run("frames 1\n");
                // Kept in a variable because the pointers found below are used for as long as the
                // checks go on.
                json overlay = overlayOf(run);
                const json* card = findNode(overlay, "alertCard");
                ASSERT_NE(card, nullptr);
                expectOnScreen(*card, screen.design, "card");
                // The middle of the card must meet the middle of the screen: 320 across on a
                // design 640 wide.
                EXPECT_DOUBLE_EQ((*card)["x"].get<double>() + (*card)["w"].get<double>() / 2, screen.design.width / 2);
                EXPECT_DOUBLE_EQ((*card)["y"].get<double>() + (*card)["h"].get<double>() / 2, screen.design.height / 2);
                for (const std::string name : {"alertMessage", "alertButton1", "alertButton2"}) {
                    const json* node = findNode(overlay, name);
                    ASSERT_NE(node, nullptr) << name;
                    expectOnScreen(*node, screen.design, name);
                }
                // The place comes from the dump just checked, so a button drawn in one place but
                // listening in another would leave the answer empty.
                run.run(tapAtCentre(*findNode(overlay, "alertButton" + std::to_string(button))));
                ASSERT_TRUE(answer.has_value()) << "button " << button;
                EXPECT_EQ(*answer, button == 2);
                EXPECT_TRUE(overlayOf(run).is_null()) << "the answered card is gone";
            }
        }
    }
}

TEST(AlertScenario, TheAndroidMenuBackKeyBringsUpTheCardAndItsCancelButtonAnswers) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.flag);
        TempDir dir;
        GameRun run(GameRun::Setup(dir.file("data")).onPlatform("android").onScreen(screen.flag));
        run.run("wait 1\nback\nframes 1\n");
        json overlay = overlayOf(run);
        // On this card the second button is the one that cancels.
        const json* cancel = findNode(overlay, "alertButton2");
        ASSERT_NE(cancel, nullptr);
        expectOnScreen(*cancel, screen.design, "cancel button");
        run.run(tapAtCentre(*cancel));
        EXPECT_TRUE(overlayOf(run).is_null());
        // An empty overlay alone would not tell cancelling from quitting, so the director is asked
        // as well.
        EXPECT_FALSE(eng::Director::getInstance().isEnding()) << "cancel keeps the game";
    }
}
