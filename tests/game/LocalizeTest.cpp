/*
 * Checks how texts and ids get from data files into their tables, and that bad input leaves a
 * table empty or a result unset. Each fixture test writes the files it needs under res/ in a
 * temporary folder, runs a loader on them and reads the table back. The device's language picks
 * the text file, while the id file is first decrypted with the store key and then cut into four
 * parts.
 */
#include <gtest/gtest.h>

#include "app/GameIdTable.h"
#include "app/LocalizeLoader.h"
#include "app/LocalizeTable.h"
#include "app/function_plus/FileFunctions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "game/GameTestSupport.h"

namespace {

class LocalizeTest : public ::testing::Test {
protected:
    LocalizeTest() : files(dir.path()) { files.addSearchPath("res/"); }
    // The same key has a different text in each file, so its value tells which file was loaded.
    // The number under continue_info is there for the lookup of a value that is not text.
    void writeTexts() const {
        dir.write("res/Localize/Localize_cn.JSON", R"({"alert_prompt": "提示", "common_best_title": "最佳 %d"})");
        dir.write("res/Localize/Localize_en.JSON", R"({"alert_prompt": "Notice", "continue_info": 3})");
    }

    TempDir dir;
    eng::FileUtils files;
};

TEST_F(LocalizeTest, ChineseDevicesGetTheChineseTextsAndEveryOtherLanguageTheEnglish) {
    writeTexts();
    struct Case {
        const char* device;
        // The code is matched exactly: "CN" in capitals and an empty code both get the English
        // file.
        const char* expected;
    } cases[] = {{"cn", "提示"}, {"en", "Notice"}, {"fr", "Notice"}, {"ja", "Notice"}, {"", "Notice"}, {"CN", "Notice"}};
    for (const Case& c : cases) {
        LocalizeTable table;
        LocalizeLoader::loadTexts(files, c.device, table);
        EXPECT_EQ(table["alert_prompt"], c.expected) << c.device;
    }
    EXPECT_EQ(LocalizeLoader::textFileFor("cn"), "Localize/Localize_cn.JSON");
}

TEST_F(LocalizeTest, MissingOrUndecodableTextsLeaveTheTableEmpty) {
    LocalizeTable table;
    LocalizeLoader::loadTexts(files, "en", table);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.find("alert_prompt"));
    // Broken JSON, a list and a bare number: the last two parse, but they are not objects with
    // keys.
    for (const char* body : {"{not json", "[\"a list\"]", "42"}) {
        dir.write("res/Localize/Localize_en.JSON", body);
        LocalizeLoader::loadTexts(files, "en", table);
        EXPECT_TRUE(table.empty()) << body;
    }
}

TEST_F(LocalizeTest, TextLookupsOfOtherKindsAreNone) {
    writeTexts();
    LocalizeTable table;
    LocalizeLoader::loadTexts(files, "en", table);
    // The key is in the file, but its value is the number 3, so find() gives nothing. The next
    // line asks for a key that is not there, which operator[] answers with an empty text.
    EXPECT_FALSE(table.find("continue_info"));
    EXPECT_EQ(table["no_such_key"], "");
}

TEST_F(LocalizeTest, IdFileDeciphersIntoFourIdsOfOneLength) {
    // Sixteen characters make four ids of four characters each. Indexes 0 and 5 lie outside them
    // and read as empty text, not as an error.
    dir.write("res/Localize/gameIdCryp.txt", eng::Xxtea::encrypt("0001000200030004", gametest::kStoreKey));
    GameIdTable ids;
    LocalizeLoader::loadIds(files, gametest::kStoreKey, ids);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[GameIdTable::kSurvival], "0001");
    EXPECT_EQ(ids[GameIdTable::kEndlessMaster], "0002");
    EXPECT_EQ(ids[GameIdTable::kCombo], "0003");
    EXPECT_EQ(ids[GameIdTable::kTotalScore], "0004");
    EXPECT_EQ(ids[0], "");
    EXPECT_EQ(ids[5], "");
}

TEST_F(LocalizeTest, MissingOrForeignIdFileLeavesTheIdsEmpty) {
    GameIdTable ids;
    LocalizeLoader::loadIds(files, gametest::kStoreKey, ids);
    EXPECT_TRUE(ids.empty());
    // In turn: ids encrypted with another key, text that was never encrypted, and an empty text
    // encrypted with the right key.
    for (const std::string& body : {eng::Xxtea::encrypt("0001000200030004", "other"), std::string("plain text"),
                                    eng::Xxtea::encrypt("", gametest::kStoreKey)}) {
        dir.write("res/Localize/gameIdCryp.txt", body);
        LocalizeLoader::loadIds(files, gametest::kStoreKey, ids);
        EXPECT_TRUE(ids.empty());
    }
}

TEST(LocalizeIds, SplitsTextsOfOtherLengthsWithoutLosingACharacter) {
    // The cuts fall at the whole part of k * length / 4. For ten characters that is 2, 5, 7 and
    // 10, giving pieces of 2, 3, 2 and 3; for three it is 0, 1, 2 and 3, so the first piece is
    // empty.
    EXPECT_EQ(LocalizeLoader::splitIds("abcdefghij"), (std::vector<std::string>{"ab", "cde", "fg", "hij"}));
    EXPECT_EQ(LocalizeLoader::splitIds("abc"), (std::vector<std::string>{"", "a", "b", "c"}));
}

TEST_F(LocalizeTest, DataFileReaderReturnsNothingForMissingOrBrokenFiles) {
    EXPECT_FALSE(loadDataFromJsonToTable(files, "levels/level1.json"));
    dir.write("res/levels/level1.json", "{\"speed\": 3,");
    EXPECT_FALSE(loadDataFromJsonToTable(files, "levels/level1.json"));
    // The mixed list, four numbers and a boolean, must not stop the file from loading.
    dir.write("res/levels/level2.json", "{\"speed\": 3, \"blocks\": [[1,0,1,1,false]]}");
    auto level = loadDataFromJsonToTable(files, "levels/level2.json");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["speed"], 3);
    EXPECT_FALSE(loadDataFromJsonToTable(files, "../outside.json"));
}

}  // namespace
