/*
 * Turns a game mode into a text key, looks that key up in localizeTable and formats the text found
 * with the result's values.
 */
#include "app/ShareText.h"

#include "app/Globals.h"
#include "app/function_plus/TextFormat.h"

std::optional<std::string> ShareText::keyFor(int mode) {
    switch (mode) {
        case 1: case 4: case 5: case 6: case 7: case 8: case 9: case 10: return "share_content_1";
        case 2: return "share_content_2";
        case 3: return "share_content_3";
        case 11: case 12: return "share_content_4";
        case 13: return "share_content_5";
        case 15: return "share_content_6";
        default: return std::nullopt;
    }
}

std::optional<std::string> ShareText::build(int mode, double score, const std::string& titlestr) {
    auto key = keyFor(mode);
    if (!key) return std::nullopt;
    const std::string format = localizeTable[*key];
    // Only mode 3 passes the title, ahead of the score; mode 1, for one, passes the score alone.
    if (mode == 3) return formatText(format, {titlestr, score});
    return formatText(format, {score});
}
