/*
 * Checks the guide overlay: which pictures it shows for a game kind and language, what closes it,
 * and where its entrance leaves its parts. Each test opens the guide on the fixture's stage,
 * drives it with frames and taps, then reads its child nodes by name. The close callback both
 * counts and removes the guide, so a test can check the number of closes and the detached node.
 */
#include "app/views/Guide.h"

#include <gtest/gtest.h>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/nodes/Sprite.h"
#include "game/WidgetFixture.h"

namespace {

class GuideTest : public WidgetFixture {
protected:
    // The callback removes whatever current points to at that moment, so after a second open() a
    // close of the first guide would take the second off the stage.
    eng::Ptr<Guide> open(std::optional<std::string> kind) {
        auto guide = Guide::create({std::move(kind), [this] {
                                        ++closes;
                                        if (current) current->removeFromParent();
                                    }});
        current = guide.get();
        stage().addChild(guide, 1000);
        return guide;
    }
    // The pictures are children of guideInner, not of the guide itself; a wrong name would end in
    // a null dereference rather than a failed check.
    static std::string image(Guide& guide, const char* name) {
        auto* inner = guide.getChildByName("guideInner");
        return static_cast<eng::Sprite*>(inner->getChildByName(name))->getImageName();
    }
    int closes = 0;
    Guide* current = nullptr;
};

TEST_F(GuideTest, TheKindPicksTheCountedPicture) {
    auto endless = open("endless");
    EXPECT_EQ(image(*endless, "guideStatistics"), "background/score_statistics_en.png");
    auto none = open(std::nullopt);
    EXPECT_EQ(image(*none, "guideStatistics"), "background/second_statistics_en.png");
    EXPECT_EQ(image(*none, "guideHowToPlay"), "background/hotoplay_en.png");
}

TEST_F(GuideTest, PicturesComeOnlyInTheLanguagesThatHaveThem) {
    EXPECT_EQ(Guide::pictureLanguage("cn"), "cn");
    // Besides unknown languages this tries an empty code, path-like text and upper case, because
    // the result becomes part of a file name: the match has to be exact, or it falls back to en.
    for (const char* code : {"en", "fr", "", "../../etc", "cn/../x", "CN"}) EXPECT_EQ(Guide::pictureLanguage(code), "en");
    EXPECT_EQ(Guide::statisticsPicture(std::string("endless"), "cn"), "background/score_statistics_cn.png");
    EXPECT_EQ(Guide::statisticsPicture(std::string("seconds"), "cn"), "background/second_statistics_cn.png");
}

TEST_F(GuideTest, ATouchOutsideTheButtonClosesItAtOnceAndNeverReachesTheBoard) {
    int boardTouches = 0;
    auto board = eng::Layer::create();
    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch&) { return ++boardTouches, true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, board.get());
    stage().addChild(board);
    auto guide = open("endless");  // held here, so it can be looked at once it has closed
    h.frames(5);  // in the middle of the entrance
    tap({100, 100});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(boardTouches, 0);
    EXPECT_EQ(guide->getParent(), nullptr);
}

TEST_F(GuideTest, TheStartButtonClosesItOnce) {
    open(std::nullopt);
    // The button is 300 by 100 with its top at 460, so it covers y 360 to 460 and this tap hits
    // its middle, 410.
    tap({320, 480 - 70});
    EXPECT_EQ(closes, 1);
}

TEST_F(GuideTest, EntrancePutsEveryPictureInPlace) {
    auto guide = open("endless");
    auto* inner = guide->getChildByName("guideInner");
    EXPECT_EQ(inner->getContentSize(), (eng::Size{640, 960 - 268}));
    h.frames(130);
    EXPECT_NEAR(inner->getChildByName("guideShoot")->getPositionY(), 0, 0.01f);
    EXPECT_NEAR(inner->getChildByName("guideDeathLine")->getPositionY(), 960 - 268, 0.01f);
    EXPECT_NEAR(inner->getChildByName("guideStatistics")->getScale(), 1, 0.01f);
    eng::Rect button = guide->getChildByName("guideStartButton")->getBoundingBox();
    EXPECT_FLOAT_EQ(button.getMaxY(), 460);
    EXPECT_EQ(button.size, (eng::Size{300, 100}));
}

}  // namespace
