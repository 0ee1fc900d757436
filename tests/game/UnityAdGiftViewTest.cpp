// The gift box: the drop and the closing permission, the Android video answer (only the text
// "true" opens the gift), the first gift fixed at 3 lives and 300 points and later ones drawn,
// the login gift granted once, and the opener called once with what was granted.
#include "app/ui/UnityAdGiftView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "game/WidgetFixture.h"

class UnityAdGiftViewTest : public WidgetFixture {
protected:
    UnityAdGiftView& open() {
        box = UnityAdGiftView::create([this](int life, int score) { gifts.emplace_back(life, score); });
        stage().addChild(box);
        GLB_UnityGiftView = box;
        h.frames(30);  // landed
        return *box;
    }
    void TearDown() override {
        GLB_UnityGiftView.reset();
        WidgetFixture::TearDown();
    }
    eng::Ptr<UnityAdGiftView> box;
    std::vector<std::pair<int, int>> gifts;
};

TEST_F(UnityAdGiftViewTest, TheLandedGiftAllowsClosingAndItsClickForbidsIt) {
    UnityAdGiftView& b = open();
    EXPECT_TRUE(b.canTouch());
    b.onGiftClick();
    EXPECT_FALSE(b.canTouch());
    UnityAdGiftView::onVideoCompleted("false");  // not watched: back to waiting
    EXPECT_TRUE(b.canTouch());
    tap({20, 20});
    h.frames(30);
    EXPECT_FALSE(box->getParent());
    EXPECT_FALSE(GLB_UnityGiftView.lock());
}

TEST_F(UnityAdGiftViewTest, OnlyTheTextTrueOpensTheFirstGiftOfThreeLivesAndThreeHundredPoints) {
    GameData.set(gd::aliveCount, 3);
    GameData.set(gd::allTotalScore, 1000);
    // The answers come by hand here, with no video request of the box's own under way.
    UnityAdGiftView& b = open();
    UnityAdGiftView::onVideoCompleted(true);  // the boolean does not count on this box
    EXPECT_EQ(GameData.get(gd::aliveCount), 3);
    UnityAdGiftView::onVideoCompleted("true");
    EXPECT_EQ(GameData.get(gd::aliveCount), 6);
    EXPECT_EQ(GameData.get(gd::allTotalScore), 1300);
    EXPECT_FALSE(GameData.get(gd::isFirstWatchUnityAd));
    EXPECT_TRUE(gifts.empty());
    h.frames(180);
    EXPECT_EQ(gifts, (std::vector<std::pair<int, int>>{{3, 300}}));
    EXPECT_TRUE(b.getParent());  // an opened box stays until its opener removes it
}

TEST_F(UnityAdGiftViewTest, LaterGiftsDrawOneToThreeLivesAndOneHundredFiftyToTwoHundredFiftyPoints) {
    GameData.set(gd::isFirstWatchUnityAd, false);
    for (int i = 0; i < 20; ++i) {
        GameData.set(gd::aliveCount, 0);
        GameData.set(gd::allTotalScore, 0);
        UnityAdGiftView& b = open();
        b.onGiftClick();
        UnityAdGiftView::onVideoCompleted("true");
        int64_t lives = GameData.get(gd::aliveCount), points = GameData.get(gd::allTotalScore);
        EXPECT_TRUE(lives >= 1 && lives <= 3) << lives;
        EXPECT_TRUE(points >= 150 && points <= 250) << points;
        EXPECT_EQ(b.life(), lives);
        EXPECT_EQ(b.score(), points);
        box->removeFromParent();
    }
}

TEST_F(UnityAdGiftViewTest, TheLoginGiftIsGrantedOnlyOnce) {
    GameData.set(gd::aliveCount, 3);
    GameData.set(gd::allTotalScore, 0);
    open();
    UnityAdGiftView::onKTPlayLogin("false");
    EXPECT_EQ(GameData.get(gd::aliveCount), 3);
    UnityAdGiftView::onKTPlayLogin(true);
    UnityAdGiftView::onKTPlayLogin("true");  // a second answer grants nothing
    EXPECT_EQ(GameData.get(gd::aliveCount), 13);
    EXPECT_EQ(GameData.get(gd::allTotalScore), 500);
    EXPECT_TRUE(GameData.get(gd::isKTPlayLoginGift));
    EXPECT_FALSE(box->getChildByName("nomalBtn"));
    h.frames(120);
    EXPECT_EQ(gifts, (std::vector<std::pair<int, int>>{{10, 500}}));

    box->removeFromParent();
    open();  // a later box: the gift is taken
    UnityAdGiftView::onKTPlayLogin("true");
    EXPECT_EQ(GameData.get(gd::aliveCount), 13);
    EXPECT_FALSE(box->getChildByName("ktplayBtn"));
}

TEST_F(UnityAdGiftViewTest, WithNoBoxOpenTheAnswersDoNothing) {
    GameData.set(gd::aliveCount, 3);
    UnityAdGiftView::onVideoCompleted("true");
    UnityAdGiftView::onKTPlayLogin("true");
    EXPECT_EQ(GameData.get(gd::aliveCount), 3);
    EXPECT_FALSE(GameData.get(gd::isKTPlayLoginGift));
}
