// The screen tour's look at a real node tree: the scene answer paired with the nodes, so that a
// label's text block is measured by the label itself.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "ScreenCheck.h"
#include "ScreenSample.h"
#include "engine/RenderFixture.h"
#include "engine/loop/Driver.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

// Checks how node paths, label texts and layout faults come out for small scenes built with real
// labels and a button. The fixture first lets the base class set up, then copies a system font
// into the directory it uses, and the copy throws if that font is not installed. faults() takes a
// fresh sample on each call, so a test can change a node and ask again; it hands the check that
// one sample twice.
struct ScreenSampleTest : enginetest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(dir_ / "font");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir_ / "font" / "test.ttf");
    }
    std::vector<std::string> faults() {
        nlohmann::ordered_json answer;
        answer["root"] = eng::Driver::describeTree(*scene_);
        answer["overlay"] = nullptr;
        ScreenSample sample = ScreenSample::take(answer, scene_.get(), nullptr);
        return ScreenCheck(640, 960).faults({sample, sample});
    }
};

}  // namespace

TEST_F(ScreenSampleTest, PathsNameEveryNodeAndTellNamesakesApart) {
    auto holder = eng::Node::create();
    holder->setName("holder");
    scene_->addChild(holder);
    holder->addChild(eng::Label::createWithTTF("a", "font/test.ttf", 20));
    holder->addChild(eng::Label::createWithTTF("b", "font/test.ttf", 20));
    nlohmann::ordered_json answer;
    answer["root"] = eng::Driver::describeTree(*scene_);
    ScreenSample sample = ScreenSample::take(answer, scene_.get(), nullptr);
    // The scene, the holder and two labels make 4 nodes, parents first. ASSERT stops the test
    // here, as a shorter list would make the indexes below run past its end.
    ASSERT_EQ(sample.nodes().size(), 4u);
    EXPECT_EQ(sample.nodes()[2].path, "Scene/holder/Label");
    EXPECT_EQ(sample.nodes()[3].path, "Scene/holder/Label#2");
    EXPECT_EQ(sample.nodes()[3].text, "b");
    EXPECT_GT(sample.nodes()[3].textW, 0);
}

TEST_F(ScreenSampleTest, ALabelWrappedIntoABoxTooLowRunsOutOfIt) {
    auto label = eng::Label::createWithTTF("one two three four", "font/test.ttf", 30, {90, 40});
    label->setName("note");
    label->setPosition(320, 480);
    scene_->addChild(label);
    std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Scene/note (Label): text \"one two three four\" is "), std::string::npos) << found[0];
    EXPECT_NE(found[0].find(" high in its box of 40"), std::string::npos) << found[0];
    // The text is unchanged; 400 of width and a height of 0 instead of 90 by 40 must clear the
    // fault.
    label->setDimensions(400, 0);
    EXPECT_TRUE(faults().empty());
}

TEST_F(ScreenSampleTest, AButtonsTitleWiderThanTheButton) {
    auto button = eng::Button::create();
    button->setContentSize({100, 60});
    button->setPosition(320, 480);
    scene_->addChild(button);
    auto title = eng::Label::createWithTTF("a long title", "font/test.ttf", 30);
    button->addChild(title);
    EXPECT_EQ(faults().size(), 1u);
    // Swaps the text but keeps font and button, so the title's width alone decides between one
    // fault and none.
    title->setString("ok");
    EXPECT_TRUE(faults().empty());
}
