// The drawer both play fields share: a row's blocks in their looks, rows hung one pitch behind
// their holder (below it in reverse play), the ice break of the shot's own column, and the
// events it does not draw handed on to its field.
#include "app/views/PlayFieldDrawer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/views/Block.h"
#include "engine/nodes/Layer.h"
#include "game/WidgetFixture.h"

namespace {

using play::PlayCell;
using play::PlayRow;

// A field that records what the drawer hands on.
class RecordingField : public play::PlayRulesListener {
public:
    void playSound(const std::string& sound) override { heard.push_back("sound " + sound); }
    void rowSound(int resolved, bool isClear) override {
        heard.push_back("row " + std::to_string(resolved) + (isClear ? " clear" : " miss"));
    }
    void comboBarValue(int combo) override { heard.push_back("combo " + std::to_string(combo)); }
    void scoreChanged(int score) override { heard.push_back("score " + std::to_string(score)); }
    void rankScoreGained(int points) override { heard.push_back("rank " + std::to_string(points)); }
    void dangerChanged(bool show) override { heard.push_back(show ? "danger" : "safe"); }
    void died() override { heard.emplace_back("died"); }
    void songFinished() override { heard.emplace_back("song"); }
    void allCleared() override { heard.emplace_back("cleared"); }
    // One entry per event, in call order, with the arguments spelled into the text so that a test
    // can compare the whole run with one vector. Events not overridden above leave no entry here.
    std::vector<std::string> heard;
};

// Gives each test a fresh layer on the stage and a drawer working on it, with the recording field
// as the drawer's owner.
class PlayFieldDrawerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        field = eng::Layer::create();
        stage().addChild(field);
        drawer = std::make_unique<PlayFieldDrawer>(*field, owner, PlayFieldDrawer::Layout{});
    }

    // Without a parent the row stands on the field itself; otherwise `parent` is the id of the row
    // it hangs on.
    static PlayRow rowOf(int id, std::array<PlayCell, 4> cells, int parent = PlayRow::kOnField) {
        PlayRow row;
        row.id = id;
        row.cells = cells;
        row.parent = parent;
        return row;
    }
    // Finds the front row by node name, so a row must have been made first. Children that are not
    // blocks are skipped and a gap yields no entry, so an index here is not a column. The pointers
    // are borrowed from the row's nodes.
    std::vector<Block*> blocksOfFront() const {
        std::vector<Block*> blocks;
        for (const auto& child : field->getChildByName("blockRow")->getChildByName("rowContainer")->getChildren())
            if (auto* block = dynamic_cast<Block*>(child.get())) blocks.push_back(block);
        return blocks;
    }

    RecordingField owner;
    eng::Ptr<eng::Layer> field;
    // Declared after the owner and the layer it works on, so it is destroyed before both.
    std::unique_ptr<PlayFieldDrawer> drawer;
};

TEST_F(PlayFieldDrawerTest, ARowShowsEachBlockInItsLookAndItsIceTagged) {
    drawer->rowMade(rowOf(1, {PlayCell::block(), PlayCell::gap(), PlayCell{play::CellKind::Ice, 7},
                              PlayCell::block(Block::kMix)}),
                    300);
    std::vector<Block*> blocks = blocksOfFront();
    // Four cells with a gap in the second: index 1 is therefore the ice of column 3 and index 2
    // the block of column 4.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0]->effect(), Block::kStandard);
    EXPECT_EQ(blocks[1]->effect(), Block::kIce);
    EXPECT_EQ(blocks[1]->getTag(), PlayFieldDrawer::kIceTag);
    EXPECT_EQ(blocks[2]->effect(), Block::kMix);
    // Column 4 starts at 160 * 3 = 480 and its centre is half of 159 further on, at 559.5.
    EXPECT_FLOAT_EQ(blocks[2]->getPositionX(), 160 * 3 + 159 / 2.f);
}

TEST_F(PlayFieldDrawerTest, RowsHangOnePitchBehindTheirHolderAndBelowItInReversePlay) {
    for (bool reverse : {false, true}) {
        // Drops the rows of the previous pass; otherwise the lookup by name below could find the
        // old front row.
        field->removeAllChildren();
        drawer->setReverse(reverse);
        drawer->rowMade(rowOf(1, {PlayCell::gap(), PlayCell::block(), PlayCell::block(), PlayCell::block()}), 300);
        // The height passed is 0, yet the row is expected one pitch from row 1: a hanging row is
        // placed by its holder.
        drawer->rowMade(rowOf(2, {PlayCell::block(), PlayCell::gap(), PlayCell::block(), PlayCell::block()}, 1), 0);
        eng::Node* front = field->getChildByName("blockRow");
        ASSERT_NE(front, nullptr);
        EXPECT_FLOAT_EQ(front->getPositionY(), 300);
        // Looked up under the front row's node, so its position is relative to that row, not to
        // the field.
        eng::Node* behind = front->getChildByName("blockRow");
        ASSERT_NE(behind, nullptr) << reverse;
        EXPECT_FLOAT_EQ(behind->getPositionY(), reverse ? -78 : 78);
        // The row behind takes the front's place on the field where it stands.
        drawer->rowMoved(2, PlayRow::kOnField, 378);
        // The same node has changed parents, and its height now counts from the field.
        EXPECT_EQ(behind->getParent(), field.get());
        EXPECT_FLOAT_EQ(behind->getPositionY(), 378);
    }
}

// Level rows may hold two ice blocks: the break takes the one in the shot's column.
TEST_F(PlayFieldDrawerTest, AnIceBreakTakesTheIceOfTheShotsColumnAndTheShotBlock) {
    const PlayCell ice{play::CellKind::Ice, PlayCell::kStandardLook};
    // The two outer columns hold the ice, so taking the wrong one shows in either pass.
    for (int column : {1, 4}) {
        field->removeAllChildren();
        // The column doubles as the row id, which gives each pass an id of its own.
        drawer->rowMade(rowOf(column, {ice, PlayCell::block(), PlayCell::block(), ice}), 300);
        play::ShotFlight shot;
        shot.id = column;
        shot.rowId = column;
        shot.column = column;
        shot.look = 0;
        shot.y = -100;
        shot.outcome = play::ShotOutcome::BreakIce;
        // The shot is fired before its break is reported, so that there is a shot block for the
        // break to take away.
        drawer->shotFired(shot);
        drawer->iceBroken(shot);
        std::vector<float> iceX;
        for (Block* block : blocksOfFront()) {
            EXPECT_NE(block->getName(), "shotBlock");
            if (block->getTag() == PlayFieldDrawer::kIceTag) iceX.push_back(block->getPositionX());
        }
        ASSERT_EQ(iceX.size(), 1u) << column;
        // The survivor is the ice at the other end: a break in column 1 leaves the one at 559.5, a
        // break in column 4 the one at 79.5.
        EXPECT_FLOAT_EQ(iceX[0], column == 1 ? 160 * 3 + 159 / 2.f : 159 / 2.f) << column;
    }
}

TEST_F(PlayFieldDrawerTest, WhatItDoesNotDrawReachesItsField) {
    play::PlayRulesListener& rules = *drawer;
    rules.playSound("beep");
    rules.rowSound(3, true);
    rules.comboBarValue(4);
    rules.scoreChanged(5);
    rules.rankScoreGained(6);
    rules.dangerChanged(true);
    rules.died();
    rules.songFinished();
    rules.allCleared();
    // Comparing the full list also catches an event handed on twice or out of order.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"sound beep", "row 3 clear", "combo 4", "score 5", "rank 6",
                                                     "danger", "died", "song", "cleared"}));
}

}  // namespace
