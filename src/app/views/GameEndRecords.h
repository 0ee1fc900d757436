#pragma once
// The records a finished game keeps: the lifetime totals, the best table of its type and the
// combo record, the survival bests, the challenge times, the music record; and the game-over
// record handed to the result screen. Every change is saved before the record is returned, so
// a program that ends on the result screen keeps what the game earned.
#include <functional>
#include <optional>

#include "app/GameDataFields.h"
#include "app/views/GameEndFacts.h"
#include "app/views/GameOverData.h"

class GameDataRecord;

class GameEndRecords {
public:
    using Save = std::function<void()>;

    // The record of the game's type, or none for a type that keeps no record. comboMaxFlag is
    // raised when an endless game beats the combo record.
    static std::optional<GameOverData> record(const GameEndFacts& facts, GameDataRecord& data, const Save& save,
                                              bool& comboMaxFlag);
    // The endless best table for a game type and the saved options.
    static gd::ModeTableField endlessTable(int type, bool noRepeat, bool reverse);

private:
    static void totals(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
    static GameOverData endless(const GameEndFacts& facts, GameDataRecord& data, const Save& save, bool& comboMaxFlag);
    static GameOverData survival(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
    static GameOverData challenge(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
    static GameOverData music(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
    static GameOverData jieZou(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
    static GameOverData rank(const GameEndFacts& facts, GameDataRecord& data, const Save& save);
};
