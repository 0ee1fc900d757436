/*
 * Exercises the scrolling list of background tracks on a running scene: its layout, the scroll it
 * opens with, its markers, taps, drags and the hint for locked rows. A test builds a list from
 * generated tracks, feeds touches at screen positions worked out from the rows themselves, and
 * lets frames pass for the animations. Results are read from the list's nodes, from the callback's
 * record of chosen rows and from the saved game record. The last test runs the hint alone, tick by
 * tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/ui/GrowingBarNotice.h"
#include "app/ui/MusicSelectList.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/EndlessScreenFixture.h"

using nlohmann::json;

namespace {

constexpr eng::Color4B kChosen{6, 199, 215, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};

class MusicSelectListTest : public EndlessScreenFixture {
protected:
    // Track i costs (i - 1) * 5000 points, so track 3 costs 10000. The fixture keeps a strong
    // pointer to the newest list, and the row helpers work on that one, so a test must not measure
    // an older list after building again.
    MusicSelectList* build(int tracks, int chosen, int unlocked) {
        json doc = json::array();
        for (int i = 1; i <= tracks; ++i) doc.push_back({"Track " + std::to_string(i), (i - 1) * 5000});
        // The list is handed neither the chosen row nor the unlocked count; it takes them from the
        // game record, which therefore has to be set before create.
        GameData.set(gd::defaultBgMusic, chosen);
        GameData.set(gd::unlockBgMusic, unlocked);
        auto list = MusicSelectList::create(*BgMusicList::fromJson(doc), [this](int i) { chosenByTap.push_back(i); });
        scene().addChild(list, 1000);
        list_ = list;
        return list.get();
    }
    // The middle of row `index` on the screen.
    eng::Vec2 rowCentre(int index) {
        // Converted to world space, so the point follows the current scroll and can be used as a
        // touch position.
        eng::Node* row = list_->row(index);
        eng::Size s = row->getContentSize();
        return row->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // The chosen row's lower edge above the viewport's lower edge.
    float lowerEdgeInView(int index) {
        return list_->row(index)->convertToWorldSpace({0, 0}).y - list_->viewport().getMinY();
    }
    // The finger goes halfway first and then to the end. The scroll checks expect the whole
    // distance to count: 320 to 420 scrolls by 100.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, from);
        h.frames(1);
        events.touchMove(0, {from.x, (from.y + to.y) / 2});
        events.touchMove(0, to);
        h.frames(1);
        events.touchUp(0, to);
    }

    eng::Ptr<MusicSelectList> list_;
    std::vector<int> chosenByTap;
};

TEST_F(MusicSelectListTest, ViewportAndRows) {
    MusicSelectList* list = build(6, 1, 2);
    EXPECT_EQ(list->viewport(), eng::Rect(20, 300, 600, 230));
    EXPECT_EQ(list->row(1)->getContentSize(), (eng::Size{600, 80}));
    EXPECT_FLOAT_EQ(rowCentre(1).y - rowCentre(2).y, 85);
    // Rows are 80 high and 85 apart. Row 1 therefore spans 145 to 225 in the 230-point viewport,
    // which leaves a gap of 5 above it.
    EXPECT_FLOAT_EQ(lowerEdgeInView(1), 230 - 85);
    EXPECT_EQ(list->row(2)->getOpacity(), 255);
    EXPECT_EQ(list->row(3)->getOpacity(), 100);
    EXPECT_EQ(list->rowName(1)->getTextColor(), kChosen);
    EXPECT_EQ(list->rowName(2)->getTextColor(), kWhite);
    EXPECT_EQ(list->rowName(1)->getFontSize(), 36);
}

TEST_F(MusicSelectListTest, ScrollsSoTheChosenRowStandsInTheMiddle) {
    // 960 high: a 230-point viewport, the chosen row's lower edge 75 above its lower edge.
    struct Case {
        int tracks;
        int chosen;
        float scroll;
    };
    const Case cases[] = {
        {6, 1, 0},    // 85 is below half the viewport: no scroll
        {6, 2, 15},   // 170 - 230 + 75
        {6, 4, 185},  // 340 - 230 + 75
        {6, 6, 280},  // would be 355; the last row's lower edge stops on the viewport's
        {2, 2, 0},    // a list shorter than the viewport never scrolls
    };
    for (const Case& c : cases) {
        MusicSelectList* list = build(c.tracks, c.chosen, c.tracks);
        EXPECT_FLOAT_EQ(list->scroll(), c.scroll) << c.chosen;
        // Only scrolls that are not held at an end put the row in the middle: a lower edge at 75
        // plus half of the 80-point row is 115, half the viewport.
        if (c.scroll > 0 && c.scroll < list->maxScroll()) {
            EXPECT_FLOAT_EQ(lowerEdgeInView(c.chosen), 75);
        }
        // Each case adds a list to the same scene, so the old one has to go before the next is
        // built.
        list->removeFromParent();
    }
    MusicSelectList* last = build(6, 6, 6);
    EXPECT_FLOAT_EQ(lowerEdgeInView(6), 0);
    EXPECT_FLOAT_EQ(last->maxScroll(), 280);
}

TEST_F(MusicSelectListTest, MarkersSlideApartBesideTheChosenNameAndPulse) {
    MusicSelectList* list = build(6, 4, 6);
    eng::Sprite* left = list->marker(0);
    eng::Sprite* right = list->marker(1);
    EXPECT_GT(left->getPositionX(), right->getPositionX()) << "they start crossed over the name";
    // Half a second and one frame, enough for the slide to finish.
    h.frames(31);
    eng::Label* name = list->rowName(4);
    eng::Rect nameBox = name->getBoundingBox();
    float markerHalf = left->getContentSize().width * 0.8f / 2;
    EXPECT_NEAR(left->getPositionX() + markerHalf, nameBox.getMinX() - 15, 0.5f);
    EXPECT_NEAR(right->getPositionX() - markerHalf, nameBox.getMaxX() + 15, 0.5f);
    EXPECT_NEAR(left->convertToWorldSpace(left->getAnchorPointInPoints()).y, rowCentre(4).y, 0.5f);
    // Both start outside the expected range of 0.7 to 0.8, so the first frame replaces them. The
    // low is read from one marker and the high from the other, so both have to pulse.
    float low = 1, high = 0;
    for (int frame = 0; frame < 80; ++frame) {
        h.frames(1);
        low = std::min(low, left->getScale());
        high = std::max(high, right->getScale());
    }
    EXPECT_NEAR(low, 0.7f, 0.01f);
    EXPECT_NEAR(high, 0.8f, 0.01f);
}

TEST_F(MusicSelectListTest, ATapOnAnUnlockedRowChoosesItAndMovesTheMarkers) {
    MusicSelectList* list = build(6, 1, 3);
    h.frames(40);
    h.sounds();
    tap(rowCentre(2));
    EXPECT_EQ(chosenByTap, std::vector<int>{2});
    EXPECT_EQ(list->chosenIndex(), 2);
    EXPECT_EQ(saved()["defaultBgMusic"], 2);
    EXPECT_EQ(list->rowName(2)->getTextColor(), kChosen);
    EXPECT_EQ(list->rowName(1)->getTextColor(), kWhite);
    // The markers start from the old row's height and come to rest on the new row.
    EXPECT_NEAR(list->marker(0)->convertToWorldSpace(list->marker(0)->getAnchorPointInPoints()).y, rowCentre(1).y, 2);
    h.frames(31);
    EXPECT_NEAR(list->marker(0)->convertToWorldSpace(list->marker(0)->getAnchorPointInPoints()).y, rowCentre(2).y, 0.5f);

    // With the save forgotten, a null record afterwards shows that the second tap wrote nothing.
    forgetSave();
    tap(rowCentre(2));
    EXPECT_EQ(chosenByTap, std::vector<int>{2}) << "the chosen row again does nothing";
    EXPECT_EQ(saved(), nullptr);
}

TEST_F(MusicSelectListTest, ATapOnALockedRowShowsTheLockHint) {
    MusicSelectList* list = build(6, 1, 2);
    h.frames(40);
    forgetSave();
    // Two rows are unlocked, so row 3 is the first locked one; its cost of 10000 appears in the
    // hint.
    tap(rowCentre(3));
    EXPECT_TRUE(chosenByTap.empty());
    EXPECT_EQ(saved(), nullptr);
    EXPECT_EQ(list->chosenIndex(), 1);
    auto* notice = dynamic_cast<GrowingBarNotice*>(find("lockRemind"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getLocalZOrder(), 1000);
    EXPECT_EQ(notice->text()->getString(), "Reach 10000 total points to unlock");
}

TEST_F(MusicSelectListTest, DraggingScrollsWithoutBounceAndIsNoTap) {
    MusicSelectList* list = build(6, 1, 6);
    // Press and release both fall on row 3, which is unlocked and not chosen, so a drag mistaken
    // for a tap would be recorded.
    drag({320, 320}, {320, 420});
    EXPECT_FLOAT_EQ(list->scroll(), 100);
    EXPECT_TRUE(chosenByTap.empty());
    // 100 + 200 would be 300, but six rows of 85 less the 230-point viewport allow 280. The drags
    // back go by 180 to 100, then by 190 and stop at 0.
    drag({320, 320}, {320, 520});
    EXPECT_FLOAT_EQ(list->scroll(), 280) << "held at the end";
    drag({320, 500}, {320, 320});
    EXPECT_FLOAT_EQ(list->scroll(), 100);
    drag({320, 500}, {320, 310});
    EXPECT_FLOAT_EQ(list->scroll(), 0);
    drag({320, 700}, {320, 800});
    EXPECT_FLOAT_EQ(list->scroll(), 0) << "a touch outside the viewport is not the list's";
}

TEST_F(MusicSelectListTest, UnlockingARowFadesItIn) {
    MusicSelectList* list = build(6, 1, 2);
    list->unlockNewBgMusic(3);
    h.frames(19);
    EXPECT_EQ(list->row(3)->getOpacity(), 255);
}

TEST_F(MusicSelectListTest, LockHintGrowsHoldsAndShrinksAway) {
    auto notice = GrowingBarNotice::create("hint");
    scene().addChild(notice, 1000);
    eng::Weak<GrowingBarNotice> weak(notice);
    EXPECT_FLOAT_EQ(notice->barHeight(), 10);
    EXPECT_EQ(notice->text()->getOpacity(), 1);
    h.frames(1);  // 1/60 s: one tick of 0.01 s and most of a second
    EXPECT_FLOAT_EQ(notice->barHeight(), 18);
    h.frames(9);  // 0.167 s: fourteen ticks are past 120
    EXPECT_FLOAT_EQ(notice->barHeight(), 120);
    h.frames(31);
    EXPECT_EQ(notice->text()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(notice->barHeight(), 120);
    // Eight frames are 0.133 s, and the bar needs twelve ticks, 0.12 s, to go from 120 to 0.
    h.frames(30);  // the text's stay, then the shrink by 10 per tick
    h.frames(8);
    // This is the test's own strong pointer. Once it is dropped, the weak one expires only if the
    // notice has also left the scene.
    notice.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
