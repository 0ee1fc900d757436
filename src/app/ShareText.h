#pragma once
// The text that goes with a shared result: the share text of the finished game's mode from the
// texts table, formatted with the game's values.
#include <optional>
#include <string>

class ShareText {
public:
    // The text key for a game-type code; nothing for a code that has no share.
    static std::optional<std::string> keyFor(int mode);
    // The formatted text; nothing for a code that has no share. A missing text gives "".
    static std::optional<std::string> build(int mode, double score, const std::string& titlestr);
};
