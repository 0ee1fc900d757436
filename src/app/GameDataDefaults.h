#pragma once
// The 54 fields of GameData in the order the start-up walk completes them, with their defaults.
#include <string>
#include <vector>

#include "app/GameDataRecord.h"

struct GameDataDefault {
    std::string name;
    GameDataRecord::Json value;  // null for nick, which the name maker makes
};

class GameDataDefaults {
public:
    static const std::vector<GameDataDefault>& all();
    // The record with its fields in walk order, any other fields after them as they come.
    static GameDataRecord::Json inWalkOrder(const GameDataRecord::Json& record);
};
