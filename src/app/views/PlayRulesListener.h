#pragma once
// What the rules tell the field that draws them. Every call comes inside a rules operation and in
// the order the game does things; a field that draws nothing (a test) overrides what it watches.
#include <string>

#include "app/views/PlayRow.h"
#include "app/views/ShotFlight.h"

namespace play {

class PlayRulesListener {
public:
    virtual ~PlayRulesListener() = default;

    // ---- the stack
    // A new row: on the field at `y` when its parent is PlayRow::kOnField, else one pitch behind
    // its parent. A miss row comes without a block: its shot follows as shotFired.
    virtual void rowMade(const PlayRow&, float /*y*/) {}
    // A row moves to another holder without moving on screen (to the field: at `y`).
    virtual void rowMoved(int /*id*/, int /*newParent*/, float /*y*/) {}
    // A row leaves, with the rows it holds.
    virtual void rowRemoved(int /*id*/) {}
    // The front row's height changed.
    virtual void frontMoved(float /*y*/) {}

    // ---- shots
    virtual void shotFired(const ShotFlight&) {}
    virtual void shotMoved(const ShotFlight&) {}
    // The flight's timer ends: the block landed in its cell or stopped for good.
    virtual void shotEnded(const ShotFlight&) {}
    // The ice block of the shot's column in its row goes, and the shot block with it.
    virtual void iceBroken(const ShotFlight&) {}

    // ---- effects and sounds
    // Particles of a clear: across the row at `y`, or over the column's width.
    virtual void clearEffect(int /*column*/, float /*y*/, bool /*acrossRow*/) {}
    virtual void iceEffect(int /*column*/, float /*y*/) {}
    virtual void comboWord(int /*count*/, int /*column*/, float /*y*/) {}
    virtual void playSound(const std::string& /*sound*/) {}
    // The row's sound or note: `resolved` rows so far, this one included.
    virtual void rowSound(int /*resolved*/, bool /*isClear*/) {}

    // ---- head bar and scene
    virtual void comboBarValue(int /*combo*/) {}
    virtual void scoreChanged(int /*score*/) {}
    virtual void rankScoreGained(int /*points*/) {}
    virtual void dangerChanged(bool /*show*/) {}
    // The front row reached the death line (the rules have stopped).
    virtual void died() {}
    // Rows cleared and missed reached the song's length (the rules have stopped).
    virtual void songFinished() {}
    // Every row the game asks for has been cleared (the rules have stopped).
    virtual void allCleared() {}
};

}  // namespace play
