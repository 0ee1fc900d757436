// The fill-block board: its generated rows, the shared redraw of a repeated hole, the cell
// geometry, the shot burst's place, and the shots: the hole's column clears the lowest row, any
// other column beeps, ten clears empty the board.
#include "app/views/PlayFillBlockNode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/views/Block.h"
#include "app/views/GapRedraw.h"
#include "engine/platform/Random.h"
#include "game/WidgetFixture.h"

using play::FillBlockRules;

// The same generator must hold for 300 seeds. Columns count from 1, so starting `below` at 0 lets
// the first row have its hole anywhere.
TEST(FillBlockRules, EveryRowHasOneHoleAndNeighboursNeverShareIt) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        eng::Random random(seed);
        FillBlockRules rules(75.5f, random);
        rules.generate();
        ASSERT_EQ(rules.rows().size(), 10u);
        int below = 0;
        for (const auto& row : rules.rows()) {
            EXPECT_EQ(std::count(row.filled.begin(), row.filled.end(), false), 1) << seed;
            int hole = rules.holeColumn(row);
            EXPECT_NE(hole, below) << "seed " << seed << " row " << row.id;
            below = hole;
        }
    }
}

// Holes in columns 2 and 3 have one fixed replacement each, while 1 and 4 draw from the three
// other columns. Those two are repeated 50 times, and only the range of the results is checked.
TEST(FillBlockRules, ARepeatedHoleIsRedrawnOnceByTheFixedRule) {
    eng::Random random(7);
    EXPECT_EQ(play::redrawRepeatedGap(2, random), 1);
    EXPECT_EQ(play::redrawRepeatedGap(3, random), 4);
    for (int i = 0; i < 50; ++i) {
        int fromOne = play::redrawRepeatedGap(1, random), fromFour = play::redrawRepeatedGap(4, random);
        EXPECT_TRUE(fromOne >= 2 && fromOne <= 4) << fromOne;
        EXPECT_TRUE(fromFour >= 1 && fromFour <= 3) << fromFour;
    }
}

TEST(FillBlockRules, AShotFillsOnlyTheLowestRowsHoleAndTheBaseLineRisesWhenItGoes) {
    eng::Random random(11);
    FillBlockRules rules(75.5f, random);
    rules.generate();
    int hole = rules.holeColumn(rules.rows().front());
    // Wraps to a neighbouring column that is never the hole: 2 gives 3, and 4 gives 1.
    int other = hole % 4 + 1;
    EXPECT_EQ(rules.shoot(other).kind, play::FillBlockShot::Kind::Beep);
    EXPECT_EQ(rules.rows().size(), 10u);

    auto shot = rules.shoot(hole);
    EXPECT_EQ(shot.kind, play::FillBlockShot::Kind::Fill);
    EXPECT_EQ(shot.rowId, 1);
    EXPECT_TRUE(shot.full);
    EXPECT_EQ(rules.rows().size(), 9u);  // left the rows at once
    EXPECT_EQ(rules.waiting(), std::vector<int>{1});
    // A filled row leaves `rows()` at once but waits by id until removeWaiting. The base line
    // counts it until then, so it stays at 205 and rises to 280.5 only after the removal.
    EXPECT_FLOAT_EQ(rules.baseLine(), 205);
    rules.removeWaiting(1);
    EXPECT_FLOAT_EQ(rules.baseLine(), 205 + 75.5f);
    EXPECT_TRUE(rules.waiting().empty());
    EXPECT_EQ(rules.rows().front().id, 2);
}

class PlayFillBlockNodeTest : public WidgetFixture {
protected:
    PlayFillBlockNode& build() {
        board = PlayFillBlockNode::create(6, PlayOptions{}, [this](const GameOverData&) { ++ends; });
        stage().addChild(board, PlayFillBlockNode::kZOrder);
        return *board;
    }
    // Needs at least one row left, since it reads the front one. Ask again after each clear,
    // because the next row has its own hole.
    int lowestHole() const { return board->rules().holeColumn(board->rules().rows().front()); }
    eng::Ptr<PlayFillBlockNode> board;
    int ends = 0;
};

TEST_F(PlayFillBlockNodeTest, CellsOnAPortraitScreen) {
    PlayFillBlockNode& b = build();
    EXPECT_FLOAT_EQ(b.rowHeight(), 75.5f);
    EXPECT_FLOAT_EQ(b.blockHeight(), 74.5f);
    EXPECT_FLOAT_EQ(b.columnWidth(), 160);
    // Row 10 lies nine pitches above the base line: 205 + 9 * 75.5 = 884.5. Column 3 starts after
    // two widths of 160.
    EXPECT_FLOAT_EQ(b.cellOrigin(10, 1).y, 884.5f);
    EXPECT_FLOAT_EQ(b.cellOrigin(1, 3).x, 320);
    h.frames(150);  // every intro has ended
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c) {
            Block* block = b.blockAt(r, c);
            ASSERT_TRUE(block);
            eng::Size size = block->getContentSize();
            EXPECT_FLOAT_EQ(size.width, 159);
            EXPECT_FLOAT_EQ(size.height, 74.5f);
            // A block is positioned by its centre, so half its size is taken off to reach the
            // cell's lower left corner. It is one point smaller than the cell each way.
            EXPECT_NEAR(block->getPositionX() - 159.f / 2, b.cellOrigin(r, c).x, 0.01);
            EXPECT_NEAR(block->getPositionY() - 74.5f / 2, b.cellOrigin(r, c).y, 0.01);
            EXPECT_NEAR(block->getScale(), 1, 0.001);
            // A hole is a block that is not drawn.
            EXPECT_EQ(block->isVisible(), c != b.rules().holeColumn(b.rules().rows()[r - 1]));
        }
}

TEST_F(PlayFillBlockNodeTest, ThePressBurstSitsOnItsColumn) {
    PlayFillBlockNode& b = build();
    h.frames(150);
    // The burst is centred in its column: two widths of 160 plus 80 give 400 for column 3.
    for (auto [column, x] : {std::pair{3, 400.f}, std::pair{1, 80.f}}) {
        b.pressColumn(column);
        eng::Node* burst = nullptr;
        for (const auto& child : b.getChildren())
            if (child->getName() == "particles") burst = child.get();
        ASSERT_TRUE(burst);
        EXPECT_FLOAT_EQ(burst->getPositionX(), x);
        EXPECT_FLOAT_EQ(burst->getPositionY(), 213);
        EXPECT_EQ(burst->getLocalZOrder(), 100);
        // Removed so that the search for the next column can't find this burst again.
        burst->removeFromParent();
    }
}

TEST_F(PlayFillBlockNodeTest, TheHolesColumnClearsTheLowestRowOtherColumnsBeep) {
    PlayFillBlockNode& b = build();
    h.frames(150);
    h.sounds();
    // A wrong column first: it must beep and leave all ten rows in place.
    b.pressColumn(lowestHole() % 4 + 1);
    h.frames(30);
    auto sounds = h.sounds();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
        return s.find("beep29") != std::string::npos;
    }));
    EXPECT_EQ(b.rules().rows().size(), 10u);

    for (int cleared = 1; cleared <= 10; ++cleared) {
        b.pressColumn(lowestHole());
        h.frames(30);  // the block flies a row a tick, then the row goes 0.01 s later
        EXPECT_EQ(b.rules().rows().size(), static_cast<size_t>(10 - cleared));
        // Blocks keep the row number they were built with. After three clears, row 3 has no block,
        // row 4 is still found under 4, and the base line is at 205 + 226.5 = 431.5.
        EXPECT_FALSE(b.blockAt(cleared, 1));
        EXPECT_FLOAT_EQ(b.rules().baseLine(), 205 + cleared * 75.5f);
        // There is no row 11 to look up after the last clear.
        if (cleared < 10) {
            ASSERT_TRUE(b.blockAt(cleared + 1, 1));
            EXPECT_FLOAT_EQ(b.cellOrigin(cleared + 1, 1).y, b.rules().baseLine());  // the next row did not move
        }
    }
    // A fixed column, because lowestHole() has no front row to read here.
    b.pressColumn(2);  // an empty board: only the burst
    h.frames(30);
    EXPECT_TRUE(b.rules().rows().empty());
    // Neither clearing all rows nor pressing on the empty board reports a game over.
    EXPECT_EQ(ends, 0);
}
