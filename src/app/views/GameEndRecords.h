#pragma once
// The records a finished game keeps: the lifetime totals, the best table of its type and the
// combo record, the survival bests, the challenge times, the music record with the pending
// unlock of the next song, the reward of a won rank challenge; and the game-over record handed to the result screen. All of a game's changes
// go to the file in one save before the record is returned, so a program that ends at any
// moment keeps either all that the game earned or none of it.
#include <functional>
#include <optional>

#include "app/GameDataFields.h"
#include "app/views/GameEndFacts.h"
#include "app/views/GameOverData.h"

class GameDataRecord;

class GameEndRecords {
public:
    using Save = std::function<void()>;
    // A won rank challenge's reward: one life and two energy, without a ceiling.
    static constexpr int kRankLifeReward = 1;
    static constexpr int kRankEnergyReward = 2;

    // The record of the game's type, or none for a type that keeps no record (and no save).
    // comboMaxFlag is raised when an endless game beats the combo record.
    static std::optional<GameOverData> record(const GameEndFacts& facts, GameDataRecord& data, const Save& save,
                                              bool& comboMaxFlag);
    // The next song unlocks when every note of the newest unlocked song was hit without a miss.
    static bool unlocksNextSong(double notesHit, int songLength, const GameDataRecord& data);
    // The endless best table for a game type and the saved options.
    static gd::ModeTableField endlessTable(int type, bool noRepeat, bool reverse);

private:
    static std::optional<GameOverData> step(const GameEndFacts& facts, GameDataRecord& data, bool& comboMaxFlag);
    static void totals(const GameEndFacts& facts, GameDataRecord& data);
    static GameOverData endless(const GameEndFacts& facts, GameDataRecord& data, bool& comboMaxFlag);
    static GameOverData survival(const GameEndFacts& facts, GameDataRecord& data);
    static GameOverData challenge(const GameEndFacts& facts, GameDataRecord& data);
    static GameOverData music(const GameEndFacts& facts, GameDataRecord& data);
    static GameOverData jieZou(const GameEndFacts& facts, GameDataRecord& data);
    static GameOverData rank(const GameEndFacts& facts, GameDataRecord& data);
};
