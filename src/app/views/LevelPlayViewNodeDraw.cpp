// What the level field draws for the rules: the nested row layers, the shot blocks and their
// flights on 0.01 s timers, the bursts, the combo words, the sounds, the progress bar and score,
// and the danger glow.
#include <cmath>

#include "Config.h"
#include "app/MyApp.h"
#include "app/scenes/BoardHost.h"
#include "app/views/Block.h"
#include "app/views/BoomEffectWord.h"
#include "app/views/HeadBar.h"
#include "app/views/LevelPlayViewNode.h"
#include "engine/nodes/ParticleSystem.h"

using namespace eng;
using play::CellKind;
using play::PlayRow;
using play::ShotFlight;
using play::ShotOutcome;

namespace {
constexpr int kParticleZ = 100;
constexpr int kWordZ = 1;
constexpr float kPressHeight = 213;

std::string flightKey(int id) { return "flight" + std::to_string(id); }
}  // namespace

Ptr<Block> LevelPlayViewNode::makeBlock(int look) const {
    std::optional<int> effect;
    if (look != LevelRows::kPlainLook) effect = look;
    return Block::create(Size{columnWidth_ - 1, blockHeight_}, effect);
}

Node* LevelPlayViewNode::frontRowLayer() const {
    auto it = rowLayers_.find(rules_->frontId());
    return it == rowLayers_.end() ? nullptr : it->second.parentLayer.get();
}

// ---------------------------------------------------------------- particles

void LevelPlayViewNode::showParticles(const std::string& file, Vec2 at, float width, std::optional<int> count,
                                      bool additive) {
    auto particles = ParticleSystem::create(file);
    if (!particles) return;
    particles->setName("particles");
    if (count) particles->setTotalParticles(*count);
    if (additive) particles->setBlendAdditive(true);
    particles->setPosVar({width / 2, 0});
    particles->setPosition(at);
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, kParticleZ);
}

void LevelPlayViewNode::showShootParticleEffect(int column) {
    showParticles("particle/PlasmaEngine.plist", {columnCentre(column), kPressHeight}, columnWidth_, std::nullopt,
                  false);
}

void LevelPlayViewNode::clearEffect(int column, float y, bool acrossRow) {
    Vec2 at = acrossRow ? Vec2{screenWidth_ / 2, y} : Vec2{columnCentre(column), y};
    float width = acrossRow ? screenWidth_ : columnWidth_;
    showParticles("particle/BoomEngine.plist", at, width, acrossRow ? 200 : 100, true);
    showParticles("particle/BoomEngine2.plist", at, width, std::nullopt, true);
}

void LevelPlayViewNode::iceEffect(int column, float y) {
    showParticles("particle/bombParticleIce.plist", {columnCentre(column), y}, columnWidth_, std::nullopt, false);
}

void LevelPlayViewNode::comboWord(int count, int column, float y) {
    addChild(BoomEffectWord::create(count, columnCentre(column), y), kWordZ);
}

void LevelPlayViewNode::playSound(const std::string& sound) { app().playSound(sound); }

// A miss also raises the number of clears the level needs, and the bar's base with it.
void LevelPlayViewNode::rowSound(int, bool isClear) {
    if (!isClear) HeadBar::setDoubleScoreBase(levelDic_.blockline() + rules_->missScore());
    app().playSoundWhenDisppearRow(0, 0, isClear);
}

// The bar shows the share of the level cleared; its doubling events are not listened to.
void LevelPlayViewNode::scoreChanged(int score) {
    HeadBar::setDoubleScoreBarValue(score, *headBar_);
    HeadBar::setLabelScore(score);
}

void LevelPlayViewNode::dangerChanged(bool show) {
    if (BoardHost* scene = host()) scene->deadWanning(show);
}

// ---------------------------------------------------------------- the rows

void LevelPlayViewNode::rowMade(const PlayRow& row, float y) {
    RowLayers layers;
    layers.parentLayer = Layer::create();
    layers.parentLayer->setName("blockRow");
    layers.parentLayer->setContentSize({screenWidth_, rowHeight_});
    layers.container = Layer::create();
    layers.container->setName("rowContainer");
    layers.container->setContentSize({screenWidth_, rowHeight_});
    layers.container->setTag(row.containerTag);
    layers.parentLayer->addChild(layers.container);
    for (int c = 1; c <= 4; ++c) {
        const play::PlayCell& cell = row.cell(c);
        if (!cell.holdsBlock()) continue;
        auto block = makeBlock(cell.kind == CellKind::Ice ? Block::kIce : cell.look);
        block->setPosition(columnWidth_ * (c - 1) + (columnWidth_ - 1) / 2, blockHeight_ / 2);
        if (cell.kind == CellKind::Ice) block->setTag(kIceTag);
        layers.container->addChild(block);
    }
    if (row.parent == PlayRow::kOnField) {
        layers.parentLayer->setPosition(0, y);
        addChild(layers.parentLayer);
    } else if (auto it = rowLayers_.find(row.parent); it != rowLayers_.end()) {
        layers.parentLayer->setPosition(0, rowHeight_);
        it->second.parentLayer->addChild(layers.parentLayer, -1);
    }
    rowLayers_[row.id] = layers;
}

// A row changes holder without moving on screen.
void LevelPlayViewNode::rowMoved(int id, int newParent, float y) {
    auto it = rowLayers_.find(id);
    if (it == rowLayers_.end()) return;
    Ptr<Layer> layer = it->second.parentLayer;
    layer->removeFromParent(false);
    if (newParent == PlayRow::kOnField) {
        layer->setPosition(0, y);
        addChild(layer);
    } else if (auto holder = rowLayers_.find(newParent); holder != rowLayers_.end()) {
        layer->setPosition(0, rowHeight_);
        holder->second.parentLayer->addChild(layer, -1);
    }
}

void LevelPlayViewNode::rowRemoved(int id) {
    if (auto it = rowLayers_.find(id); it != rowLayers_.end()) it->second.parentLayer->removeFromParent();
    std::erase_if(rowLayers_, [this](const auto& entry) { return rules_->row(entry.first) == nullptr; });
}

void LevelPlayViewNode::frontMoved(float y) {
    if (Node* front = frontRowLayer()) front->setPositionY(y);
}

// ---------------------------------------------------------------- shots

void LevelPlayViewNode::shotFired(const ShotFlight& shot) {
    auto it = rowLayers_.find(shot.rowId);
    if (it == rowLayers_.end()) return;
    auto block = makeBlock(shot.look);
    block->setName("shotBlock");
    block->setPosition(columnWidth_ * (shot.column - 1) + (columnWidth_ - 1) / 2, shot.y + blockHeight_ / 2);
    it->second.container->addChild(block);
    shotBlocks_[shot.id] = block;
    startFlight(shot.id);
}

// Each flight has its own timer on the field, so a field that goes takes its flights along. It
// ticks at most once a frame: the block climbs one pitch per displayed frame, never two.
void LevelPlayViewNode::startFlight(int flightId) {
    schedule(
        [this, flightId](float) {
            if (!rules_->tickFlight(flightId)) return;
            unschedule(flightKey(flightId));
            const ShotFlight* shot = rules_->flight(flightId);
            if (!shot || !shot->landed) return;
            scheduleOnce(
                [this, flightId](float) {
                    rules_->landFlight(flightId);
                    shotBlocks_.erase(flightId);
                },
                CONFIG_BLOCK_SCHELDULE, "landing" + std::to_string(flightId));
        },
        CONFIG_BLOCK_SCHELDULE, kRepeatForever, 0, flightKey(flightId), TimerMode::OncePerFrame);
}

void LevelPlayViewNode::shotMoved(const ShotFlight& shot) {
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end())
        it->second->setPositionY(shot.y + blockHeight_ / 2);
}

void LevelPlayViewNode::shotEnded(const ShotFlight& shot) {
    if (!shot.landed || shot.outcome == ShotOutcome::Settle) shotBlocks_.erase(shot.id);
}

// The ice sprite of the shot's own column goes, not just the row's first one.
void LevelPlayViewNode::iceBroken(const ShotFlight& shot) {
    if (auto row = rowLayers_.find(shot.rowId); row != rowLayers_.end()) {
        const float x = columnWidth_ * (shot.column - 1) + (columnWidth_ - 1) / 2;
        Ptr<Node> ice;
        for (const Ptr<Node>& child : row->second.container->getChildren())
            if (child->getTag() == kIceTag && std::abs(child->getPositionX() - x) < 1) ice = child;
        if (ice) ice->removeFromParent();
    }
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end()) {
        it->second->removeFromParent();
        shotBlocks_.erase(it);
    }
}
