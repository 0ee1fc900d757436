/*
 * Draws and animates a four-column board whose state lives in FillBlockRules, reached through
 * rules_. The constructor works out the sizes, creates the rules, adds the column buttons, has the
 * rows generated and then plays one of three entry animations. A press goes to pressColumn, which
 * asks the rules what the shot does; a fill starts a timed flight, and a flight that completes its
 * row leads to removeRow, which tells the rules. blocks_ maps row id and column to the block on
 * screen and must follow each change of a cell.
 */
#include "app/views/PlayFillBlockNode.h"

#include <algorithm>
#include <string>

#include "Config.h"
#include "app/MyApp.h"
#include "app/views/Block.h"
#include "app/views/ParticleBurst.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"

using namespace eng;
using play::FillBlockRules;
using play::FillBlockShot;

namespace {
constexpr int kEffectZ = 100;
constexpr float kPressHeight = 213;
}  // namespace

Ptr<PlayFillBlockNode> PlayFillBlockNode::create(int type, const PlayOptions& params, EndListener gamaEndLisenter) {
    return make<PlayFillBlockNode>(type, params, std::move(gamaEndLisenter));
}

PlayFillBlockNode::PlayFillBlockNode(int, const PlayOptions&, EndListener gamaEndLisenter)
    : gamaEndLisenter_(std::move(gamaEndLisenter)) {
    setName("PlayFillBlockNode");
    Size screen = Director::getInstance().getVisibleSize();
    setContentSize(screen);
    screenWidth_ = screen.width;
    screenHeight_ = screen.height;
    columnWidth_ = screenWidth_ / 4;
    // The height above kBaseLine is shared by kRows rows. Blocks are one point lower than a row,
    // which leaves a thin line between them.
    rowHeight_ = (screenHeight_ - FillBlockRules::kBaseLine) / FillBlockRules::kRows;
    blockHeight_ = rowHeight_ - 1;
    rules_ = std::make_unique<FillBlockRules>(rowHeight_, app().random());
    initBottomBtns();
    // generate has to come before runIntro, which makes blocks just for the rows the rules hold at
    // that moment.
    rules_->generate();
    runIntro();
}

void PlayFillBlockNode::initBottomBtns() {
    auto bottom = Layer::create();
    bottom->setName("bottomLayer");
    bottom->setContentSize({screenWidth_, kBottomButtonBgHeight});
    addChild(bottom, 100);
    Weak<PlayFillBlockNode> self(this);
    for (int c = 1; c <= 4; ++c) {
        auto button = Button::create(PUSH_SHOOT_BUTTON_IMAGES.normal, PUSH_SHOOT_BUTTON_IMAGES.pressed,
                                     PUSH_SHOOT_BUTTON_IMAGES.disabled);
        button->setScale9Enabled(true);
        button->setContentSize({columnWidth_ - 2, screenHeight_});
        button->setAnchorPoint({0, 0});
        button->setPosition((c - 1) * columnWidth_, 0);
        button->setName("shootButton" + std::to_string(c));
        button->setTag(kButtonTagBase + c - 1);
        // A column fires on the press, not on the release.
        button->addTouchEventListener([self, c](Widget*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::BEGAN) return;
            if (Ptr<PlayFillBlockNode> board = self.lock()) board->pressColumn(c);
        });
        bottom->addChild(button);

        auto divider = Scale9Sprite::create("common/shoot_divider.png");
        divider->setName("shootDivider");
        divider->setContentSize({4, screenHeight_ - 213});
        divider->setAnchorPoint({0, 0});
        divider->setPosition((c - 1) * columnWidth_ - 2, 0);
        addChild(divider);
    }
    auto band = Sprite::create("common/shoot_bottom_bg.png");
    band->setName("shootBottomBg");
    band->setAnchorPoint({0.5f, 0});
    band->setPosition(screenWidth_ / 2, -FillBlockRules::kBaseLine);
    band->runAction(EaseExponentialOut::create(MoveTo::create(2, {screenWidth_ / 2, 0})));
    addChild(band);
}

// ---------------------------------------------------------------- the intro

Ptr<Block> PlayFillBlockNode::makeBlock() const { return Block::create(Size{columnWidth_ - 1, blockHeight_}); }

Vec2 PlayFillBlockNode::cellOrigin(int rowId, int column) const {
    return {(column - 1) * columnWidth_, rules_->cellY(rowId)};
}

// Blocks are anchored at their centre; the intro's places are lower-left corners.
Vec2 PlayFillBlockNode::centreOf(Vec2 lowerLeft) const {
    return {lowerLeft.x + (columnWidth_ - 1) / 2, lowerLeft.y + blockHeight_ / 2};
}

void PlayFillBlockNode::runIntro() {
    intro_ = static_cast<Intro>(app().random().between(1, 3));
    for (const play::FillBlockRow& row : rules_->rows()) {
        int hole = rules_->holeColumn(row);
        bool oddInterleaved = intro_ == Intro::Interleaving && row.id % 2 == 1;
        for (int i = 1; i <= 4; ++i) {
            int c = oddInterleaved ? 5 - i : i;
            introBlock(row.id, c, c == hole);
        }
    }
}

void PlayFillBlockNode::introBlock(int rowId, int column, bool hole) {
    auto block = makeBlock();
    block->setName(hole ? "holeBlock" : "fillBlock");
    // A hole is a block that is not drawn, so the player sees the gap the shot will fill.
    block->setVisible(!hole);
    Vec2 place = cellOrigin(rowId, column);
    const float r = static_cast<float>(rowId), c = static_cast<float>(column);
    Vec2 start;
    Ptr<FiniteTimeAction> move;
    switch (intro_) {
    case Intro::Falling:
        start = {(r - 1) * columnWidth_, screenHeight_};
        block->setScale(0.5f);
        // The delay grows with row and column, so blocks land one after another: row 1, column 4
        // waits 0.32 seconds, row 3, column 4 waits 0.48.
        move = Sequence::create(DelayTime::create((0.08f + (r - 1) * 0.02f) * c),
                                MoveTo::create(0.5f, centreOf(place)),
                                EaseElasticOut::create(ScaleTo::create(0.4f, 1)));
        break;
    case Intro::Interleaving: {
        bool odd = rowId % 2 == 1;
        // A row moves as one piece: odd rows travel four columns from the left (column 1 starts at
        // -4 widths, column 4 at -1), even rows five from the right (column 1 starts at 5 widths
        // and ends at 0).
        start = {odd ? -(5 - c) * columnWidth_ : screenWidth_ + c * columnWidth_, place.y};
        block->setScale(0.8f);
        move = Sequence::create(MoveTo::create(1, centreOf(place)),
                                EaseElasticOut::create(ScaleTo::create(odd ? 0.4f : 0.5f, 1)));
        break;
    }
    case Intro::ClosingDoors:
        // The halves close from the sides: columns 1 and 2 start at -2 and -1 widths and travel
        // two, columns 3 and 4 start at 5 and 6 and travel three.
        start = {column <= 2 ? -(3 - c) * columnWidth_ : screenWidth_ + (c - 2) * columnWidth_, place.y};
        move = Sequence::create(MoveTo::create(1, centreOf(place)), EaseElasticOut::create(ScaleTo::create(0.5f, 1)));
        break;
    }
    block->setPosition(centreOf(start));
    block->runAction(move);
    addChild(block);
    // Hidden hole blocks are recorded as well, so that startFlight can find and replace them.
    blocks_[{rowId, column}] = block;
}

// ---------------------------------------------------------------- presses and shots

void PlayFillBlockNode::pressColumn(int column) {
    addParticleBurst(*this, kEffectZ, "particle/PlasmaEngine.plist",
                     {columnWidth_ * column - columnWidth_ / 2, kPressHeight}, columnWidth_);
    // The burst above plays whatever the rules answer; kinds other than Beep and Fill end without
    // sound or block.
    FillBlockShot shot = rules_->shoot(column);
    if (shot.kind == FillBlockShot::Kind::Beep) {
        app().playSound(GAME_SOUNDS.beep29Sound);
        return;
    }
    if (shot.kind != FillBlockShot::Kind::Fill) return;
    if (!shot.full) app().playSound(GAME_SOUNDS.drumSound);
    startFlight(shot.rowId, column, shot.full);
}

Block* PlayFillBlockNode::blockAt(int rowId, int column) const {
    auto it = blocks_.find({rowId, column});
    return it == blocks_.end() ? nullptr : it->second.get();
}

// The new block rises one row per tick on the board's own timer and snaps into its cell.
void PlayFillBlockNode::startFlight(int rowId, int column, bool full) {
    // The hidden hole block leaves the board before the map entry for its cell is overwritten
    // below; afterwards nothing here could reach it.
    if (Block* hole = blockAt(rowId, column)) hole->removeFromParent();
    auto block = makeBlock();
    block->setName("shotBlock");
    Vec2 place = cellOrigin(rowId, column);
    block->setPosition(centreOf({place.x, FillBlockRules::kBaseLine / 2}));
    addChild(block);
    blocks_[{rowId, column}] = block;

    // Each flight has its own key, so several can rise at once and ending one leaves the others
    // running.
    const std::string key = "fillFlight" + std::to_string(nextFlight_++);
    Weak<Block> flying(block);
    schedule(
        [this, flying, place, rowId, full, key](float) {
            Ptr<Block> b = flying.lock();
            // The timer holds the block weakly; if the block is gone before it lands, the flight
            // just stops.
            if (!b) {
                unschedule(key);
                return;
            }
            // y is the lower edge after the next step, worked back from the centre. With rows 100
            // high, a start at 50 and a target of 260, it gives 150, 250 and then 350, which is
            // past the target, so the block snaps to 260.
            float y = b->getPositionY() - blockHeight_ / 2 + rowHeight_;
            if (y < place.y) {
                b->setPositionY(y + blockHeight_ / 2);
                return;
            }
            b->setPosition(centreOf(place));
            unschedule(key);
            if (full) scheduleOnce([this, rowId](float) { removeRow(rowId); }, CONFIG_BLOCK_SCHELDULE, key + "done");
        },
        CONFIG_BLOCK_SCHELDULE, key);
}

void PlayFillBlockNode::removeRow(int rowId) {
    float middle = rules_->cellY(rowId) + rowHeight_ / 2;
    // A row reaching above the top edge gets its burst half a row below that edge: at most 950 on
    // a screen 1000 high with rows of 100.
    float y = std::min(middle, screenHeight_ - rowHeight_ / 2);
    addParticleBurst(*this, kEffectZ, "particle/BoomEngine.plist", {screenWidth_ / 2, y}, screenWidth_, 200, true);
    for (int c = 1; c <= 4; ++c) {
        // Erasing the entry also drops the map's reference to the block; cells without an entry
        // are skipped.
        auto it = blocks_.find({rowId, c});
        if (it == blocks_.end()) continue;
        it->second->removeFromParent();
        blocks_.erase(it);
    }
    rules_->removeWaiting(rowId);
}
