/*
 * Feeds text commands to a Driver and checks what comes back: JSON answers, frames run, touches
 * delivered and the exit status. Commands act on the Director singleton, which the fixture starts
 * with an empty scene before each test and destroys afterwards, so every test counts frames from
 * 0. Single lines go through runLine, which answers nothing for a quiet command, while whole
 * scripts go through runScript or, with streams and a status, run. Times turn into frames at 60 a
 * second, which is where the expected counts come from.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/loop/StopSignals.h"
#include "engine/base/Scene.h"

using namespace eng;
using nlohmann::json;

namespace {
// A node with a field of its own in the scene answer. Its class name appears there as "type", so
// renaming the class changes the expected JSON.
class Caption : public Node {
public:
    void describe(json& out) const override { out["text"] = "Score 5"; }
};

// Holds the running scene so that tests can add nodes to it. A failed ASSERT in SetUp keeps the
// test body from running on an engine that did not start.
struct DriverTest : ::testing::Test {
    Ptr<Scene> scene;
    void SetUp() override {
        ASSERT_TRUE(Director::getInstance().init(DirectorConfig{}));
        scene = make<Scene>();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        // Gives up the fixture's hold on the scene while the Director still exists.
        scene.reset();
        Director::destroy();
    }
};
}  // namespace

// Places are absolute and give the lower left corner. The bar of 200 by 100 at half scale is 100
// by 50, and centred on (320, 900) it starts at (270, 875). The label at (20, 30) inside it is
// halved too: 270 + 10 = 280 and 875 + 15 = 890. The bar hands its opacity of 128 to its direct
// children, but the hidden node does not pass it on, so the innermost node keeps 255. That node is
// still reported invisible because its parent is.
TEST_F(DriverTest, SceneAnswerHasTheDocumentedShape) {
    auto bar = make<Node>();
    bar->setName("headBar");
    bar->setTag(3);
    bar->setContentSize({200, 100});
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(320, 900);
    bar->setScale(0.5f);
    bar->setOpacity(128);
    bar->setCascadeOpacityEnabled(true);
    scene->addChild(bar, 2);
    auto label = make<Caption>();
    label->setContentSize({10, 10});
    label->setPosition(20, 30);
    bar->addChild(label, -1);
    auto hidden = make<Node>();
    hidden->setVisible(false);
    bar->addChild(hidden, 1);
    auto under = make<Node>();
    hidden->addChild(under);

    Driver driver;
    auto answer = driver.runLine("scene");
    ASSERT_TRUE(answer);
    json expected = json::parse(R"({"frame": 0, "root": {
      "type": "Scene", "name": "", "tag": -1, "x": 0, "y": 0, "w": 640, "h": 960, "z": 0, "visible": true,
      "opacity": 255, "children": [
        {"type": "Node", "name": "headBar", "tag": 3, "x": 270, "y": 875, "w": 100, "h": 50, "z": 2,
         "visible": true, "opacity": 128, "children": [
           {"type": "Caption", "name": "", "tag": -1, "x": 280, "y": 890, "w": 5, "h": 5, "z": -1,
            "visible": true, "opacity": 128, "text": "Score 5", "children": []},
           {"type": "Node", "name": "", "tag": -1, "x": 270, "y": 875, "w": 0, "h": 0, "z": 1,
            "visible": false, "opacity": 128, "children": [
              {"type": "Node", "name": "", "tag": -1, "x": 270, "y": 875, "w": 0, "h": 0, "z": 0,
               "visible": false, "opacity": 255, "children": []}]}]}]}, "overlay": null})");
    // Comparing parsed values ignores the order of keys, so the checks on the raw text below cover
    // the order.
    EXPECT_EQ(json::parse(*answer), expected);
    // Keys come in the documented order, one line.
    EXPECT_EQ(answer->find('\n'), std::string::npos);
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(answer->rfind(R"({"frame":0,"root":{"type":"Scene","name":"","tag":-1,"x":0,"y":0,"w":640,"h":960,"z":0,)", 0), 0u);
    // A node type's own fields stand after the common ones and before "children".
    EXPECT_NE(answer->find(R"("opacity":128,"text":"Score 5","children":[])"), std::string::npos);
}

TEST_F(DriverTest, SceneAnswerShowsWhatStandsOnTheOverlayAndNullOnceItIsGone) {
    auto card = make<Node>();
    card->setName("alertCard");
    card->setContentSize({520, 200});
    card->setPosition(60, 380);
    Director::getInstance().getOverlay().addChild(card);
    Driver driver;
    json overlay = json::parse(*driver.runLine("scene"))["overlay"];
    // Stops the test before element 0 is read from an empty list.
    ASSERT_EQ(overlay["children"].size(), 1u);
    const json& shown = overlay["children"][0];
    EXPECT_EQ(shown["name"], "alertCard");
    EXPECT_EQ(std::vector<int>({shown["x"], shown["y"], shown["w"], shown["h"]}),
              std::vector<int>({60, 380, 520, 200}));
    card->removeFromParent();
    EXPECT_TRUE(json::parse(*driver.runLine("scene"))["overlay"].is_null());
}

TEST_F(DriverTest, BadLinesAnswerAnErrorAndTheScriptGoesOn) {
    Driver driver;
    std::string seen;
    // A command added by the test. It returns nothing, so it counts as quiet, and it keeps its
    // argument text for the check at the end.
    driver.commands().add("echo", [&](const std::string& args) -> std::optional<std::string> {
        seen = args;
        return std::nullopt;
    });
    // Unknown words, missing or surplus arguments, negative or broken numbers, and values out of
    // range. 1e39 is beyond a float, and a wait of 1e20 seconds would be 6e21 frames, more than 64
    // bits can count. The last line fails because no node has the focus for text.
    const std::vector<std::string> bad = {"jump", "frames", "frames -1", "frames 1.5", "frames 2 3", "wait -1",
                                          "wait soon", "down 1", "tap a b", "move 1 2 3", "back now", "shot",
                                          "scene please", "quit now", "up nan 1", "wait 1e20", "wait 1e300",
                                          "tap 1e300 1", "down 1 -1e39", "text",
                                          "text nobody has the focus"};
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        auto answer = driver.runLine(line);
        ASSERT_TRUE(answer);
        json j = json::parse(*answer);
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.size(), 1u);
        EXPECT_TRUE(j["error"].is_string());
    }
    EXPECT_FALSE(driver.hasQuit());
    // A refused line must not run a single frame, not even "frames 2 3", which begins with a valid
    // count.
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 0u);
    for (const char* quiet : {"", "   ", "# a comment", "frames 2 # two more", "echo {\"a\": \"#1\"} # note"})
        EXPECT_FALSE(driver.runLine(quiet)) << quiet;
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 2u);
    // The '#' within the quoted "#1" survives, while the note at the end is cut off together with
    // the blank before it.
    EXPECT_EQ(seen, "{\"a\": \"#1\"}");
}

TEST_F(DriverTest, ScriptDrivesTouchesFramesAndStopsAtQuit) {
    auto button = make<Node>();
    button->setName("button");
    button->setContentSize({100, 100});
    scene->addChild(button);
    std::vector<std::string> touches;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch& t) {
        touches.push_back("began@" + std::to_string(Director::getInstance().getTotalFrames()));
        // Returning true claims the touch, without which onTouchEnded would not be called. The tap
        // at (50, 50) is within the limits.
        return t.getLocation().x < 100 && t.getLocation().y < 100;
    };
    listener->onTouchEnded = [&](Touch&) {
        touches.push_back("ended@" + std::to_string(Director::getInstance().getTotalFrames()));
        button->runAction(MoveBy::create(0.5f, {100, 0}));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, button.get());
    int backs = 0;
    Director::getInstance().getEventDispatcher().addBackKeyListener(button.get(), [&] { ++backs; });

    Driver driver;
    // The tap presses at frame 3 and releases at frame 4, which starts the move. The wait adds 30
    // frames and reaches 34, and the single frame after it brings the move to its end at 35.
    auto answers = driver.runScript(
        "frames 3\n"
        "tap 50 50     # press the button\n"
        "wait 0.5\n"
        "frames 1\n"
        "scene\n"
        "back\n"
        "oops\n"
        "quit\n"
        "scene\n");
    // The scene and the unknown command answer; the other lines are quiet, and the second "scene"
    // stands after "quit" and is not run.
    ASSERT_EQ(answers.size(), 2u);
    json scene = json::parse(answers[0]);
    EXPECT_EQ(scene["frame"], 35);  // the move runs frames 5 to 35
    EXPECT_EQ(scene["root"]["children"][0]["name"], "button");
    EXPECT_EQ(scene["root"]["children"][0]["x"], 100);
    EXPECT_EQ(json::parse(answers[1])["error"], "unknown command: oops");
    EXPECT_EQ(touches, (std::vector<std::string>{"began@3", "ended@4"}));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(driver.hasQuit());
}

// The callback is due after 0.1 seconds, which is frame 6. The run of 100 frames breaks off there,
// and the "scene" line gives no answer.
TEST_F(DriverTest, TheGameEndingStopsTheScript) {
    Driver driver;
    Director::getInstance().getScheduler().scheduleGlobal([](float) { Director::getInstance().end(); }, 0, 0, 0.1f);
    auto answers = driver.runScript("frames 100\nscene\n");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 6u);
}

// One failed line makes the status 1, even if later lines succeed or "quit" ends the script. An
// empty script counts as a success.
TEST_F(DriverTest, TheExitStatusTellsWhetherAnyLineFailed) {
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"frames 1\nscene\nquit\n", 0},
        {"frames 1\njump\nframes 1\n", 1},
        {"frames x\nquit\n", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new Driver for each case, so that neither a quit nor a failure carries over.
        Driver driver;
        std::istringstream in(c.script);
        std::ostringstream out;
        EXPECT_EQ(driver.run(in, out), c.status);
    }
}

TEST_F(DriverTest, AnErrorQuotesAtMostTwoHundredCharactersOfTheLine) {
    Driver driver;
    // The third text puts a three-byte character right after 199 letters, so a cut at exactly 200
    // bytes would split it. The first two are simply far too long.
    for (const std::string& tail : {std::string(5000, 'x'), std::string(3000, 'y') + "\xc3\xa9" + std::string(500, 'z'),
                                    std::string(199, 'w') + "\xe6\x88\x91\xe6\x88\x91"}) {
        auto answer = driver.runLine("frames " + tail);
        ASSERT_TRUE(answer);
        json j = json::parse(*answer);
        std::string message = j["error"];
        EXPECT_LE(message.size(), std::string("frames: not a frame count: ").size() + 200 + 3) << message;
        // These bytes are U+FFFD, the character that commonly replaces broken UTF-8.
        EXPECT_EQ(message.find("\xef\xbf\xbd"), std::string::npos) << "cut inside a character";
    }
}

TEST_F(DriverTest, ATerminationSignalStopsBetweenFrames) {
    Driver driver;
    // The signal comes during the fifth frame of a run that would never end by itself.
    Director::getInstance().getScheduler().scheduleGlobal([](float) { std::raise(SIGTERM); }, 0, 0, 0.07f);
    std::istringstream in("frames 99999999999\nscene\n");
    std::ostringstream out;
    // 128 plus the signal number is the usual shell convention, 143 where SIGTERM is 15.
    EXPECT_EQ(driver.run(in, out), 128 + SIGTERM);
    // Resets the noted signal, so that it does not reach into tests that run later in the same
    // process.
    StopSignals::clear();
    EXPECT_EQ(out.str(), "");
    // The frame in which the signal came is completed and counted, and no further one begins.
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 5u);
    EXPECT_TRUE(driver.hasQuit());
}
