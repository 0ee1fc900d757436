#pragma once
// The start-up walk over GameData: every missing field gets its default and four fields are
// repaired; each change is saved at once, before the walk goes on. A field that is present and
// needs no repair is left exactly as loaded.
#include <functional>
#include <string>

#include "app/GameDataRecord.h"

class GameDataWalk {
public:
    using Save = std::function<void()>;
    using MakeNick = std::function<std::string()>;

    // Returns the number of saves made.
    static int complete(GameDataRecord& data, const Save& save, const MakeNick& makeNick);

private:
    // The repair a present field needs, applied; false when it needs none.
    static bool repair(GameDataRecord& data, const std::string& name, const MakeNick& makeNick);
    static bool isPlaceholderNick(const std::string& nick) { return nick == "我" || nick == "Self"; }
};
