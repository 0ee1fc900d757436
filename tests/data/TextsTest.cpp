// The two interface-text files: each a JSON object of texts, holding exactly the keys the game
// reads, every format text with the placeholders its screen fills in, and the fixed texts of the
// seat board, the rank-challenge result and the shop in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "TextKeys.h"

namespace {

using datafiles::json;

// Each entry is the language part of a file name, so "en" leads to Localize/Localize_en.JSON. The
// loops below take an entry as a std::string, which lets it go straight into textFile and
// loadTexts.
const char* const kLanguages[] = {"en", "cn"};

std::string textFile(const std::string& language) { return "Localize/Localize_" + language + ".JSON"; }

// Reads one language file into a key-to-text map. Problems are noted with ADD_FAILURE, which marks
// the test failed but does not stop it, so a caller goes on with an empty or partial map and has
// to cope with missing keys.
std::map<std::string, std::string> loadTexts(const std::string& language) {
    datafiles::Loaded loaded = datafiles::load(textFile(language));
    std::map<std::string, std::string> texts;
    if (!loaded.value) {
        ADD_FAILURE() << loaded.error;
        return texts;
    }
    if (!loaded.value->is_object()) {
        ADD_FAILURE() << textFile(language) << " is not a JSON object";
        return texts;
    }
    for (const auto& [key, value] : loaded.value->items()) {
        if (!value.is_string()) {
            ADD_FAILURE() << textFile(language) << ": \"" << key << "\" is not a text";
            // Leaves out just this entry, so the other texts are still checked. The key then also
            // counts as missing in the key test.
            continue;
        }
        texts[key] = value.get<std::string>();
    }
    return texts;
}

// The placeholders of a format text in order, as the game's formatter reads them ("%%" is a
// literal percent sign); nothing when a '%' starts anything else.
std::optional<std::vector<std::string>> placeholdersOf(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        // Has to come before the other forms: with i moved to the second '%', the loop goes on
        // behind the pair. In "%%d" the 'd' is then plain text and not the end of a "%d".
        if (j < text.size() && text[j] == '%') {
            i = j;
        } else if (j < text.size() && (text[j] == 'd' || text[j] == 's')) {
            found.push_back(text.substr(i, 2));
            i = j;
        } else if (j + 2 < text.size() && text[j] == '.' && std::isdigit(static_cast<unsigned char>(text[j + 1])) &&
                   text[j + 2] == 'f') {
            // Four characters, as in "%.2f". The test for j + 2 above keeps the look-ahead inside
            // the text, and i ends on the 'f', so the scan resumes right after it.
            found.push_back(text.substr(i, 4));
            i = j + 2;
        } else {
            // A '%' at the very end, "% d" and "%5d" all come here. The missing value differs from
            // an empty list, which means a text without placeholders.
            return std::nullopt;
        }
    }
    return found;
}

// Splits a table entry at its blanks: "%s %d" gives the two parts "%s" and "%d", and an empty
// entry gives an empty list. The order is kept, since the comparison depends on it.
std::vector<std::string> expectedPlaceholders(std::string_view listed) {
    std::vector<std::string> out;
    std::istringstream words{std::string(listed)};
    for (std::string word; words >> word;) out.push_back(word);
    return out;
}

// Makes one string of a list, so that a failed EXPECT_EQ prints both sides readably. An empty list
// becomes "(none)", which no list of placeholders can produce.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out.empty() ? "(none)" : out;
}

// Checks the table itself before it serves as the measure for the files. A listed placeholder must
// parse to exactly itself: "x%d" yields "%d" and fails the comparison, while "%%" yields an empty
// list and fails the size check.
TEST(TextKeyTable, ListsEveryKeyOnceWithKnownPlaceholders) {
    std::set<std::string_view> seen;
    for (const auto& entry : textkeys::kTextKeys) {
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.key << " is listed twice";
        for (const auto& p : expectedPlaceholders(entry.placeholders)) {
            std::optional<std::vector<std::string>> parsed = placeholdersOf(p);
            EXPECT_TRUE(parsed && parsed->size() == 1 && parsed->front() == p) << entry.key << ": " << p;
        }
    }
}

// Compares in both directions: a key of the table that the file lacks, and a key of the file that
// the table lacks. Both are EXPECTs, so one run reports every difference in both languages.
TEST(Texts, EachFileHoldsExactlyTheKeysTheGameReads) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(textFile(language));
        std::map<std::string, std::string> texts = loadTexts(language);
        std::set<std::string> wanted;
        for (const auto& entry : textkeys::kTextKeys) {
            // emplace builds the std::string in place; insert would not accept a string_view,
            // because that conversion is explicit.
            wanted.emplace(entry.key);
            EXPECT_TRUE(texts.count(std::string(entry.key))) << "missing \"" << entry.key << "\"";
        }
        for (const auto& [key, text] : texts) {
            EXPECT_TRUE(wanted.count(key)) << "\"" << key << "\" is read by nothing; add it to TextKeys.h";
            // Finds no character for an empty text and for one made only of blanks, tabs or line
            // breaks, so both count as empty.
            EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << "\"" << key << "\" is empty";
        }
    }
}

TEST(Texts, FormatTextsHoldExactlyThePlaceholdersTheirScreensFillIn) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(textFile(language));
        std::map<std::string, std::string> texts = loadTexts(language);
        for (const auto& entry : textkeys::kTextKeys) {
            // find, unlike operator[], adds no empty entry for a missing key.
            auto it = texts.find(std::string(entry.key));
            if (it == texts.end()) continue;  // reported by the key test
            std::optional<std::vector<std::string>> found = placeholdersOf(it->second);
            if (!found) {
                ADD_FAILURE() << "\"" << entry.key << "\" has a stray '%': " << it->second;
                continue;
            }
            // Order counts as well as kind: "%d %s" does not match a listed "%s %d".
            EXPECT_EQ(joined(*found), joined(expectedPlaceholders(entry.placeholders)))
                << "\"" << entry.key << "\": " << it->second;
            // "%%" passes the comparison above, as it adds no placeholder and both sides read
            // "(none)". This check is what catches it in a plain text.
            if (entry.placeholders.empty()) {
                EXPECT_EQ(it->second.find('%'), std::string::npos)
                    << "\"" << entry.key << "\" is shown as it stands, so \"%%\" would show twice";
            }
        }
    }
}

// Compares the titles byte for byte, so a changed capital or an added blank fails. If the key is
// missing, operator[] gives an empty string and the comparison fails normally.
TEST(Texts, MusicSubButtonTitleChoosesTheMusicParticles) {
    // The survival sub-menu's music button rains notes only under exactly these two titles.
    EXPECT_EQ(loadTexts("en")["survival_sub_music"], "Music Mode");
    EXPECT_EQ(loadTexts("cn")["survival_sub_music"], "钢琴模式");
}

TEST(Texts, WheelImageOfEachLanguageIsAnImageUnderCommon) {
    const std::string folder = "common/", suffix = ".png";
    for (const std::string language : kLanguages) {
        std::string path = loadTexts(language)["spin_image_name"];
        // The size must be greater than 7 + 4, so "common/.png" with nothing between folder and
        // suffix is refused. It also keeps the length passed to substr below from wrapping round.
        bool shaped = path.size() > folder.size() + suffix.size() && path.starts_with(folder) && path.ends_with(suffix);
        // For "common/wheel_cn.png", 19 characters less 7 and 4 leave the 8 of "wheel_cn".
        std::string stem = shaped ? path.substr(folder.size(), path.size() - folder.size() - suffix.size()) : "";
        // Refuses capitals, blanks and a further '/', so the image has to lie directly in the
        // folder. An empty stem passes all_of, which is why shaped is tested along with plain.
        bool plain = std::all_of(stem.begin(), stem.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        });
        EXPECT_TRUE(shaped && plain) << textFile(language) << ": " << path;
    }
}

// The seat board, the seat page, the rank-challenge result and the shop show these texts as they
// stand in Chinese; an English interface reads them in English (no Chinese character left).
TEST(Texts, SeatBoardResultAndShopTextsStayChineseInChineseAndReadEnglishInEnglish) {
    const std::pair<const char*, const char*> chinese[] = {
        {"seat_no_name", "无名人士"},
        {"seat_difficulty", "难度系数"},
        {"seat_current_record", "当前记录"},
        {"seat_tries", "挑战次数"},
        {"seat_record_holder", "纪录保持者"},
        {"seat_login_offer", "马上登录，把自己的名字刻在挑战位上，让别人来挑战你吧！"},
        {"seat_login_later", "稍后"},
        {"seat_login_challenge", "挑战"},
        {"rank_challenge_success_title", "新纪录!"},
        {"rank_challenge_fail_title", "挑战失败"},
        {"rank_challenge_reward", "奖励"},
        {"shop_title", "商店"},
        {"shop_watch_video", "观看影片"},
        {"shop_no_video", "暂无影片"},
    };
    // Not const, because operator[] below may insert an empty text for a missing key, which then
    // fails the checks for that key.
    std::map<std::string, std::string> cn = loadTexts("cn"), en = loadTexts("en");
    for (const auto& [key, text] : chinese) {
        EXPECT_EQ(cn[key], text) << key;
        const std::string& english = en[key];
        // Needed on its own, since all_of is true for an empty text.
        EXPECT_FALSE(english.empty()) << key;
        // In UTF-8 every byte of a character outside ASCII is 0x80 or more. This refuses Chinese
        // characters, but also curly quotes and accented letters.
        EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << key << ": " << english;
    }
}

}  // namespace
