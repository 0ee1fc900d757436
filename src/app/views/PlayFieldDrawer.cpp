/*
 * Turns the events of the play rules into nodes on the field, found again by the ids the rules
 * hand out: rowLayers_ by row, shotBlocks_ by flight. A row event builds, rehangs or drops a
 * layer; a shot event adds a block to its row's container and starts a timer that calls back into
 * the rules through tickFlight and landFlight. Those calls answer with further events while the
 * timer callback is still running. follow must have set the rules before a row is removed or a
 * flight ticks, as both read them without a check.
 */
#include "app/views/PlayFieldDrawer.h"

#include <cmath>

#include "Config.h"
#include "app/views/Block.h"
#include "app/views/BoomEffectWord.h"
#include "app/views/ParticleBurst.h"
#include "app/views/PlayRules.h"
#include "engine/nodes/Layer.h"

using namespace eng;
using play::CellKind;
using play::PlayRow;
using play::ShotFlight;
using play::ShotOutcome;

namespace {
constexpr int kWordZ = 1;
constexpr float kPressHeight = 213;
constexpr float kHeadBarHeight = 44;

// The key names one flight's timer, so unscheduling "flight7" leaves the other shots flying.
std::string flightKey(int id) { return "flight" + std::to_string(id); }
}  // namespace

// On a screen 640 wide each column gets 160. flightOncePerFrame and songBursts keep their default
// of false in the result.
PlayFieldDrawer::Layout PlayFieldDrawer::layoutFor(Size screen) {
    Layout layout;
    layout.screenWidth = screen.width;
    layout.columnWidth = screen.width / 4;
    layout.rowHeight = CONFIG_ROW_HEIGHT;
    layout.blockHeight = CONFIG_BLOCK_HEIGHT;
    return layout;
}

PlayFieldDrawer::PlayFieldDrawer(Layer& field, play::PlayRulesListener& owner, const Layout& layout)
    : field_(field), owner_(owner), layout_(layout) {}

// Null before follow, and also when the rules' front id has no layer, so callers have to check it.
Node* PlayFieldDrawer::frontRowLayer() const {
    if (!rules_) return nullptr;
    auto it = rowLayers_.find(rules_->frontId());
    return it == rowLayers_.end() ? nullptr : it->second.parentLayer.get();
}

// Look 0 is a block built without an effect, the standard look.
Ptr<Block> PlayFieldDrawer::makeBlock(int look) const {
    std::optional<int> effect;
    if (look != 0) effect = look;
    // A block is one point narrower than its column, 159 of 160, which leaves a seam between
    // neighbours. cellX centres on that narrower width: column 2 sits at 160 + 79.5 = 239.5.
    return Block::create(Size{layout_.columnWidth - 1, layout_.blockHeight}, effect);
}

// ---------------------------------------------------------------- bursts and words

void PlayFieldDrawer::burst(const std::string& file, Vec2 at, float width, std::optional<int> count, bool additive,
                            std::optional<float> angle) {
    addParticleBurst(field_, kParticleZ, file, at, width, count, additive, angle);
}

void PlayFieldDrawer::shootFlame(int column, float screenHeight) {
    if (reverse_) {  // shots enter at the top: the flame sits under the head bar, pointing down
        burst("particle/PlasmaEngine.plist", {columnCentre(column), screenHeight - kHeadBarHeight},
              layout_.columnWidth, std::nullopt, false, 270.f);
        return;
    }
    burst("particle/PlasmaEngine.plist", {columnCentre(column), kPressHeight}, layout_.columnWidth, std::nullopt,
          false);
}

void PlayFieldDrawer::clearEffect(int column, float y, bool acrossRow) {
    if (layout_.songBursts) {
        burst("particle/BoomMusicEngine.plist", {columnCentre(column), y}, layout_.columnWidth, 100, true);
        return;
    }
    // With acrossRow the burst is centred on the screen and spans it with a count of 200; without
    // it the burst stays in the shot's column with 100.
    Vec2 at = acrossRow ? Vec2{layout_.screenWidth / 2, y} : Vec2{columnCentre(column), y};
    float width = acrossRow ? layout_.screenWidth : layout_.columnWidth;
    burst("particle/BoomEngine.plist", at, width, acrossRow ? 200 : 100, true);
    burst("particle/BoomEngine2.plist", at, width, std::nullopt, true);
}

void PlayFieldDrawer::iceEffect(int column, float y) {
    burst("particle/bombParticleIce.plist", {columnCentre(column), y}, layout_.columnWidth, std::nullopt, false);
}

void PlayFieldDrawer::comboWord(int count, int column, float y) {
    field_.addChild(BoomEffectWord::create(count, columnCentre(column), y), kWordZ);
}

// ---------------------------------------------------------------- the rows

void PlayFieldDrawer::rowMade(const PlayRow& row, float y) {
    RowLayers layers;
    layers.parentLayer = Layer::create();
    layers.parentLayer->setName("blockRow");
    layers.parentLayer->setContentSize({layout_.screenWidth, layout_.rowHeight});
    layers.container = Layer::create();
    layers.container->setName("rowContainer");
    layers.container->setContentSize({layout_.screenWidth, layout_.rowHeight});
    layers.container->setTag(row.containerTag);
    layers.parentLayer->addChild(layers.container);
    for (int c = 1; c <= 4; ++c) {
        const play::PlayCell& cell = row.cell(c);
        // Gaps and empty cells get no node, so the two look the same on screen.
        if (!cell.holdsBlock()) continue;
        const bool ice = cell.kind == CellKind::Ice;
        auto block = makeBlock(ice ? Block::kIce : cell.look);
        block->setPosition(cellX(c), layout_.blockHeight / 2);
        // The tag is how iceBroken later tells the ice from the other blocks of the container.
        if (ice) block->setTag(kIceTag);
        layers.container->addChild(block);
    }
    // hang looks the holder up in rowLayers_, so rows have to be announced front to back. A row
    // whose holder is unknown is recorded without being attached.
    hang(layers.parentLayer, row.parent, y);
    rowLayers_[row.id] = layers;
}

// On the field at y, or one pitch behind the row that holds it.
void PlayFieldDrawer::hang(const Ptr<Layer>& layer, int parent, float y) {
    if (parent == PlayRow::kOnField) {
        layer->setPosition(0, y);
        field_.addChild(layer);
    } else if (auto holder = rowLayers_.find(parent); holder != rowLayers_.end()) {
        layer->setPosition(0, rowOffset());
        // Order -1 puts the held row under its holder's container. In the default layout a block
        // is 86 high on a pitch of 78, so neighbours overlap by 8 and the order decides which edge
        // shows.
        holder->second.parentLayer->addChild(layer, -1);
    }
}

// A row changes holder without stopping its blocks' animations and without moving on screen.
void PlayFieldDrawer::rowMoved(int id, int newParent, float y) {
    auto it = rowLayers_.find(id);
    if (it == rowLayers_.end()) return;
    Ptr<Layer> layer = it->second.parentLayer;
    layer->removeFromParent(false);
    // y counts only when the new parent is the field; a held row gets its place from rowOffset.
    hang(layer, newParent, y);
}

// The rules must have erased the row and all that hung from it before this call, because the sweep
// below keeps every entry the rules can still find.
void PlayFieldDrawer::rowRemoved(int id) {
    if (auto it = rowLayers_.find(id); it != rowLayers_.end()) it->second.parentLayer->removeFromParent();
    // The rows it held went with it.
    std::erase_if(rowLayers_, [this](const auto& entry) { return rules_->row(entry.first) == nullptr; });
}

void PlayFieldDrawer::frontMoved(float y) {
    if (Node* front = frontRowLayer()) front->setPositionY(y);
}

// ---------------------------------------------------------------- shots

void PlayFieldDrawer::shotFired(const ShotFlight& shot) {
    auto it = rowLayers_.find(shot.rowId);
    if (it == rowLayers_.end()) return;
    auto block = makeBlock(shot.look);
    block->setName("shotBlock");
    // shot.y is measured from the row, not the screen, so the block rides along with the scrolling
    // row while it flies. Half the block height turns its lower edge into its centre.
    block->setPosition(cellX(shot.column), shot.y + layout_.blockHeight / 2);
    it->second.container->addChild(block);
    shotBlocks_[shot.id] = block;
    startFlight(shot.id);
}

// Each flight has its own timer on the field.
void PlayFieldDrawer::startFlight(int flightId) {
    auto tick = [this, flightId](float) {
        // True means no more ticks are needed: the shot landed, stopped, or went with its row.
        // Settled and stopped flights have left the rules' list by then, so the lookup finds
        // nothing and only clears and ice breaks go on to a landing.
        if (!rules_->tickFlight(flightId)) return;
        field_.unschedule(flightKey(flightId));
        const ShotFlight* shot = rules_->flight(flightId);
        if (!shot || !shot->landed) return;
        field_.scheduleOnce(
            [this, flightId](float) {
                // The block's entry goes after landFlight, since iceBroken, called from inside it,
                // still finds the block by its flight id.
                rules_->landFlight(flightId);
                shotBlocks_.erase(flightId);
            },
            CONFIG_BLOCK_SCHELDULE, "landing" + std::to_string(flightId));
    };
    const TimerMode mode = layout_.flightOncePerFrame ? TimerMode::OncePerFrame : TimerMode::CatchUp;
    field_.schedule(tick, CONFIG_BLOCK_SCHELDULE, Node::kRepeatForever, 0, flightKey(flightId), mode);
}

void PlayFieldDrawer::shotMoved(const ShotFlight& shot) {
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end())
        it->second->setPositionY(shot.y + layout_.blockHeight / 2);
}

// A landed Clear or BreakIce shot keeps its entry here until its landing timer has run.
void PlayFieldDrawer::shotEnded(const ShotFlight& shot) {
    // A settled block stays as its cell; one that stopped stays where it is.
    if (!shot.landed || shot.outcome == ShotOutcome::Settle) shotBlocks_.erase(shot.id);
}

// The ice of the shot's own column goes: a level row may hold more than one.
void PlayFieldDrawer::iceBroken(const ShotFlight& shot) {
    if (auto row = rowLayers_.find(shot.rowId); row != rowLayers_.end()) {
        // Positions are compared with a tolerance of one point; on a 640 screen the columns lie
        // 160 apart, so no neighbour can match.
        const float x = cellX(shot.column);
        Ptr<Node> ice;
        for (const Ptr<Node>& child : row->second.container->getChildren())
            if (child->getTag() == kIceTag && std::abs(child->getPositionX() - x) < 1) ice = child;
        // Removal waits until the loop is over, so the child list does not change while it is
        // walked.
        if (ice) ice->removeFromParent();
    }
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end()) {
        // The rules hold a gap in this cell again, so the shot's block has to disappear along with
        // the ice.
        it->second->removeFromParent();
        shotBlocks_.erase(it);
    }
}
