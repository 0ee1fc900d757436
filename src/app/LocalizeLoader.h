#pragma once
// Loads the interface texts for the device language and deciphers the leaderboard ids.
#include <string>
#include <vector>

namespace eng {
class FileUtils;
}
class GameIdTable;
class LocalizeTable;

class LocalizeLoader {
public:
    static inline const std::string kIdFile = "Localize/gameIdCryp.txt";

    // "cn" for a Chinese device, "en" for every other language.
    static std::string languageFor(const std::string& deviceLanguage);
    static std::string textFileFor(const std::string& language);  // "Localize/Localize_<lang>.JSON"

    // A missing or undecodable text file leaves the table empty; that, or one without a single
    // text, writes one line naming it.
    static void loadTexts(const eng::FileUtils& files, const std::string& deviceLanguage, LocalizeTable& table);
    // A missing file or one that does not decipher under the key leaves the ids empty.
    static void loadIds(const eng::FileUtils& files, const std::string& key, GameIdTable& ids);
    // Four parts of one length (the last ones one longer when the length is not a multiple of 4).
    static std::vector<std::string> splitIds(const std::string& text);
};
