// What the play field draws for the rules: the nested row layers, the shot blocks and their
// flights on 0.01 s timers, particles, combo words, sounds, the head bar's combo bar and score,
// and the death and the song's end.
#include "Config.h"
#include "app/GameType.h"
#include "app/MyApp.h"
#include "app/function_plus/GameSfx.h"
#include "app/scenes/BoardHost.h"
#include "app/ui/DeathLine.h"
#include "app/views/Block.h"
#include "app/views/BoomEffectWord.h"
#include "app/views/HeadBar.h"
#include "app/views/PlayViewNode.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/Audio.h"

using namespace eng;
using play::CellKind;
using play::PlayRow;
using play::ShotFlight;
using play::ShotOutcome;

namespace {
// Above every other child z here: rows are added at the default z, combo words at 1.
constexpr int kParticleZ = 100;
constexpr float kPressHeight = 213;

// startFlight uses this name both to schedule a flight's timer and to stop it, so it must stay
// unique per id: flight 7 gives "flight7".
std::string flightKey(int id) { return "flight" + std::to_string(id); }
}  // namespace

// ---------------------------------------------------------------- particles

void PlayViewNode::showParticles(const std::string& file, Vec2 at, float width, std::optional<int> count,
                                 bool additive, std::optional<float> angle) {
    auto particles = ParticleSystem::create(file);
    // An effect that cannot be created is skipped; play goes on without it.
    if (!particles) return;
    particles->setName("particles");
    // The three optional settings replace what the particle file says only when the caller passes
    // them; otherwise the file's own values stand.
    if (count) particles->setTotalParticles(*count);
    if (additive) particles->setBlendAdditive(true);
    if (angle) particles->setAngle(*angle);
    // The variance counts to both sides of the position, so half of width spreads the particles
    // over all of it.
    particles->setPosVar({width / 2, 0});
    particles->setPosition(at);
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, kParticleZ);
}

void PlayViewNode::showShootParticleEffect(int column) {
    if (isReverseSign_) {  // shots enter at the top: the flame sits under the head bar, pointing down
        showParticles("particle/PlasmaEngine.plist", {columnCentre(column), screenHeight_ - 44}, columnWidth_,
                      std::nullopt, false, 270.f);
        return;
    }
    showParticles("particle/PlasmaEngine.plist", {columnCentre(column), kPressHeight}, columnWidth_, std::nullopt,
                  false);
}

// Music play gets one burst on the column whatever acrossRow says. The other modes layer two
// effects, over the whole screen width with 200 particles in the first, or over one column with
// 100.
void PlayViewNode::clearEffect(int column, float y, bool acrossRow) {
    if (type_ == GameType::Music) {
        showParticles("particle/BoomMusicEngine.plist", {columnCentre(column), y}, columnWidth_, 100, true);
        return;
    }
    Vec2 at = acrossRow ? Vec2{screenWidth_ / 2, y} : Vec2{columnCentre(column), y};
    float width = acrossRow ? screenWidth_ : columnWidth_;
    showParticles("particle/BoomEngine.plist", at, width, acrossRow ? 200 : 100, true);
    showParticles("particle/BoomEngine2.plist", at, width, std::nullopt, true);
}

void PlayViewNode::iceEffect(int column, float y) {
    showParticles("particle/bombParticleIce.plist", {columnCentre(column), y}, columnWidth_, std::nullopt, false);
}

void PlayViewNode::comboWord(int count, int column, float y) {
    auto word = BoomEffectWord::create(count, columnCentre(column), y);
    addChild(word, 1);
}

void PlayViewNode::playSound(const std::string& sound) { app().playSound(sound); }

void PlayViewNode::rowSound(int resolved, bool isClear) {
    app().playSoundWhenDisppearRow(whichMusic_, resolved, isClear);
}

// ---------------------------------------------------------------- head bar and scene

void PlayViewNode::comboBarValue(int combo) { HeadBar::setDoubleScoreBarValue(combo, *headBar_); }

void PlayViewNode::scoreChanged(int score) { HeadBar::setLabelScore(score); }

void PlayViewNode::rankScoreGained(int points) { showCurrentRankScore(points); }

void PlayViewNode::dangerChanged(bool show) {
    if (BoardHost* scene = host()) scene->deadWanning(show);
}

void PlayViewNode::died() {
    // Done before the reverse-play return, so the lightning animation is halted whichever way the
    // shots run.
    if (type_ == GameType::Lightning) stopOrPauseLightningModeAnimation();
    if (isReverseSign_) {  // reverse play touches neither the death line nor a timer
        app().audio().stopMusic();
        showPlayAgainAlert();
        return;
    }
    if (type_ == GameType::Music)
        if (BoardHost* scene = host()) scene->showPainoState(false);
    bottomShotBg_->hideDeathLineEffect();
    app().audio().stopMusic();  // whatever the sound switches say
    if (type_ == GameType::Survival || type_ == GameType::SurvivalChallenge || type_ == GameType::MixChallenge)
        HeadBar::pauseTimeDownCount();
    showPlayAgainAlert();
}

void PlayViewNode::songFinished() {
    saveScoreGameState(true);
    if (BoardHost* scene = host()) scene->showPainoState(false);
    bottomShotBg_->destroyDeathLineEffect();
}

// ---------------------------------------------------------------- the rows

void PlayViewNode::rowMade(const PlayRow& row, float y) {
    // A row is two nested layers. parentLayer carries the position and the rows hung below this
    // one; container holds only this row's blocks. Moving a parentLayer therefore carries every
    // row nested in it.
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
        // Left empty for a standard block, which leaves the look to makeBlock. Ice is tested
        // first, so an ice cell ignores its own look value.
        std::optional<int> look;
        if (cell.kind == CellKind::Ice) look = Block::kIce;
        else if (cell.look != play::PlayCell::kStandardLook) look = cell.look;
        auto block = makeBlock(look);
        // Centre of column c, counted from 1, on a block one unit narrower than the column. With
        // columnWidth_ at 161, column 1 is centred at 80 and column 3 at 322 + 80 = 402. shotFired
        // uses the same sum, so a settled shot lines up with the row's blocks.
        block->setPosition(columnWidth_ * (c - 1) + (columnWidth_ - 1) / 2, blockHeight_ / 2);
        // iceBroken finds the block again by this tag alone.
        if (cell.kind == CellKind::Ice) block->setTag(kIceTag);
        layers.container->addChild(block);
    }
    if (row.parent == PlayRow::kOnField) {
        layers.parentLayer->setPosition(0, y);
        addChild(layers.parentLayer);
    } else if (auto it = rowLayers_.find(row.parent); it != rowLayers_.end()) {
        // Inside another row the position is relative to that row, so the offset is fixed and y
        // goes unused. The z of -1 draws this row behind its holder's container.
        layers.parentLayer->setPosition(0, rowOffset());
        it->second.parentLayer->addChild(layers.parentLayer, -1);
    }
    rowLayers_[row.id] = layers;
}

// A row changes holder without stopping its blocks' animations and without moving on screen.
void PlayViewNode::rowMoved(int id, int newParent, float y) {
    auto it = rowLayers_.find(id);
    if (it == rowLayers_.end()) return;
    Ptr<Layer> layer = it->second.parentLayer;
    // Passing false skips the cleanup that would stop the running actions of the layer and its
    // children.
    layer->removeFromParent(false);
    if (newParent == PlayRow::kOnField) {
        layer->setPosition(0, y);
        addChild(layer);
    } else if (auto holder = rowLayers_.find(newParent); holder != rowLayers_.end()) {
        layer->setPosition(0, rowOffset());
        holder->second.parentLayer->addChild(layer, -1);
    }
}

// Taking the layer off the field takes the layers nested in it too, but their map entries remain.
// The sweep drops each entry whose row rules_ no longer knows, so the rules must have forgotten
// the row and those it held before this runs; otherwise stale layers stay in the map.
void PlayViewNode::rowRemoved(int id) {
    if (auto it = rowLayers_.find(id); it != rowLayers_.end()) it->second.parentLayer->removeFromParent();
    // The rows it held went with it.
    std::erase_if(rowLayers_, [this](const auto& entry) { return rules_->row(entry.first) == nullptr; });
}

void PlayViewNode::frontMoved(float y) {
    // Only the front layer is placed; rows nested in it follow as its children.
    if (Node* front = frontRowLayer()) front->setPositionY(y);
}

// ---------------------------------------------------------------- shots

void PlayViewNode::shotFired(const ShotFlight& shot) {
    auto it = rowLayers_.find(shot.rowId);
    if (it == rowLayers_.end()) return;
    std::optional<int> look;
    // Both 0 and kStandardLook mean there is no special look.
    if (shot.look != 0 && shot.look != play::PlayCell::kStandardLook) look = shot.look;
    auto block = makeBlock(look);
    block->setName("shotBlock");
    block->setPosition(columnWidth_ * (shot.column - 1) + (columnWidth_ - 1) / 2, shot.y + blockHeight_ / 2);
    // The block joins the row's container, so shot.y is measured inside the row and the shot
    // travels along when the row moves.
    it->second.container->addChild(block);
    shotBlocks_[shot.id] = block;
    startFlight(shot.id);
}

// Each flight has its own timer on the field, so a field that goes takes its flights along.
void PlayViewNode::startFlight(int flightId) {
    schedule(
        [this, flightId](float) {
            if (!rules_->tickFlight(flightId)) return;
            unschedule(flightKey(flightId));
            // Looked up only after the tick, as the pointer may be null once the flight is over;
            // one that never landed needs no landing step.
            const ShotFlight* shot = rules_->flight(flightId);
            if (!shot || !shot->landed) return;
            scheduleOnce(
                [this, flightId](float) {
                    // The entry goes only after landFlight, so a callback made during the landing,
                    // such as iceBroken, can still find the block. Erasing an id that is already
                    // gone does nothing.
                    rules_->landFlight(flightId);
                    shotBlocks_.erase(flightId);
                },
                CONFIG_BLOCK_SCHELDULE, "landing" + std::to_string(flightId));
        },
        CONFIG_BLOCK_SCHELDULE, flightKey(flightId));
}

void PlayViewNode::shotMoved(const ShotFlight& shot) {
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end())
        it->second->setPositionY(shot.y + blockHeight_ / 2);
}

// Drops only the map entry; the block itself remains a child of its row's container. A landed shot
// with another outcome keeps its entry until iceBroken or the landing timer in startFlight erases
// it.
void PlayViewNode::shotEnded(const ShotFlight& shot) {
    // A settled block stays as its cell; one that stopped stays where it is.
    if (!shot.landed || shot.outcome == ShotOutcome::Settle) shotBlocks_.erase(shot.id);
}

// Both blocks vanish: the tagged ice one in the row and the shot that hit it. Either may be
// missing already, and then that half is skipped.
void PlayViewNode::iceBroken(const ShotFlight& shot) {
    auto row = rowLayers_.find(shot.rowId);
    if (row != rowLayers_.end()) row->second.container->removeChildByTag(kIceTag);
    if (auto it = shotBlocks_.find(shot.id); it != shotBlocks_.end()) {
        it->second->removeFromParent();
        shotBlocks_.erase(it);
    }
}
