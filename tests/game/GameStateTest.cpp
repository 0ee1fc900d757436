/*
 * Checks how GameState::init() loads, completes and repairs the saved record, using files in a
 * temporary folder and counting the saves made. A typical test writes an enciphered record with
 * writeRecord(), runs start(), then compares the returned count, the decoded file from onDisk()
 * and the global GameData. The expected record is spelled out twice, as values in
 * expectedDefaults() and as key order in kWalkOrder, so a new field has to go into both and into
 * the expected totals of 54 and 100054.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameDataRecord.h"
#include "app/GameState.h"
#include "app/Globals.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SavedStateStore.h"
#include "game/GameTestSupport.h"

namespace {

using nlohmann::json;

// The record a first start writes, nick aside.
json expectedDefaults() {
    // The 20 score tables share this value; the 33 fields added after them make 53, and nick
    // brings a full record to 54.
    json mode = {{"mode1", 0}, {"mode2", 0}, {"mode3", 0}};
    json d = json::object();
    for (const char* t : {"score", "noRepeatScore", "reverseTotalScore", "reverseNoRepeatScore", "linghtScore",
                          "noRepeatlinghtScore", "reverseLinghtScore", "reverseLinghtNoRepeatScore", "mirrorScore",
                          "noRepeatMirrorScore", "reverseMirrorScore", "reverseMirrorNoRepeatScore", "iceScore",
                          "noRepeatIceScore", "reverseIceScore", "reverseIceNoRepeatScore", "shootScore",
                          "noRepeatShootScore", "reverseShootTotalScore", "reverseShootNoRepeatScore"})
        d[t] = mode;
    d.update(json{{"endlessMode", 2},          {"isNoRepeatSign", false},   {"isReverseSign", false},
                  {"musicScore", 0},           {"survivalScore", {{"number", 0}, {"score", json::array()}}},
                  {"jieZouScore", 0},          {"comboScore", 0},           {"isEvaluation", false},
                  {"soundState", "on"},        {"musicState", "on"},        {"allSoundState", "on"},
                  {"guide", false},            {"effect", true},            {"allTotalScore", 0},
                  {"allStarScore", 0},         {"dailyTime", 0},            {"aliveDailyTime", 0},
                  {"giftDailyTime", 0},        {"aliveCount", 3},           {"energyCount", 10},
                  {"unlockIndex", 0},          {"unlockMusic", 1},          {"defaultSong", 1},
                  {"isKtpLogin", false},       {"isUnlockMusic", false},    {"isFirstWatchUnityAd", true},
                  {"unlockBgMusic", 1},        {"defaultBgMusic", 1},       {"bestChallengeScore", 0.0},
                  {"bestMixScore", 0.0},       {"isKTPlayLoginGift", false}, {"levelindex", 1},
                  {"leveltrytimes", json::array()}});
    return d;
}

// Works on a copy, so the caller's record keeps its nick. A newly made nick has no fixed value, so
// its shape is checked apart.
json withoutNick(json record) {
    record.erase("nick");
    return record;
}

class GameStateTest : public ::testing::Test {
protected:
    // Has to run before any start(), because GameData and the cipher keys are global and keep what
    // the previous test left. The fixed clock makes date stamps predictable.
    void SetUp() override {
        gametest::freshRun();
        clock.setIso("2026-12-26T10:00:00");
    }
    // One start-up over the data folder; returns the saves it made.
    int start() {
        // The store and GameState are new on each call, but GameData is the global one: tests can
        // inspect it afterwards, and a second start from empty memory needs resetGlobals() in
        // between.
        eng::SavedStateStore store(dir.path());
        GameState state(GameData, store, clock, random);
        state.init();
        return state.saveCount();
    }
    json onDisk() const { return gametest::recordInFile(dir.read("gameTKData.txt")); }
    void writeRecord(const json& record) const { dir.write("gameTKData.txt", gametest::savedFileFor(record)); }
    // A record that init() leaves alone: starting on it unchanged costs 0 saves, so the saves a
    // test counts come from its own edits.
    json fullRecord() const {
        json r = expectedDefaults();
        r["nick"] = "Kab321";
        return r;
    }

    TempDir dir;
    eng::Clock clock;
    eng::Random random;
};

TEST_F(GameStateTest, FirstStartWritesEveryFieldWithItsDefaultOneSaveEach) {
    EXPECT_EQ(start(), 54);
    json saved = onDisk();
    // A file that does not decode comes back as null, and reading nick from it as a string would
    // throw, so the test stops here instead.
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.size(), 54u);
    EXPECT_EQ(withoutNick(saved), expectedDefaults());
    // json counts 0 and 0.0 as equal, so the comparison above would also pass for an integer; the
    // float type needs its own check.
    EXPECT_TRUE(saved["bestMixScore"].is_number_float());
    std::string nick = saved["nick"];
    EXPECT_TRUE(gametest::isNickShape(nick)) << nick;
    EXPECT_EQ(json(GameData.json()), saved);
}

// Takes the record's own Json type because nlohmann::json sorts its keys, which would hide the
// order under test.
std::vector<std::string> keysOf(const GameDataRecord::Json& record) {
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    return keys;
}

const std::vector<std::string> kWalkOrder = {
    "score", "noRepeatScore", "reverseTotalScore", "reverseNoRepeatScore", "linghtScore", "noRepeatlinghtScore",
    "reverseLinghtScore", "reverseLinghtNoRepeatScore", "mirrorScore", "noRepeatMirrorScore", "reverseMirrorScore",
    "reverseMirrorNoRepeatScore", "iceScore", "noRepeatIceScore", "reverseIceScore", "reverseIceNoRepeatScore",
    "shootScore", "noRepeatShootScore", "reverseShootTotalScore", "reverseShootNoRepeatScore", "endlessMode",
    "isNoRepeatSign", "isReverseSign", "musicScore", "survivalScore", "jieZouScore", "comboScore", "isEvaluation",
    "soundState", "musicState", "allSoundState", "guide", "effect", "nick", "allTotalScore", "allStarScore",
    "dailyTime", "aliveDailyTime", "giftDailyTime", "aliveCount", "energyCount", "unlockIndex", "unlockMusic",
    "defaultSong", "isKtpLogin", "isUnlockMusic", "isFirstWatchUnityAd", "unlockBgMusic", "defaultBgMusic",
    "bestChallengeScore", "bestMixScore", "isKTPlayLoginGift", "levelindex", "leveltrytimes"};

TEST_F(GameStateTest, RecordKeepsTheWalkOrderInMemoryAndInTheFile) {
    // This json is sorted by key, so the file starts out alphabetical. The start must bring it
    // into kWalkOrder, put guide back between allSoundState and effect rather than at the end, and
    // leave the unknown extra after the known fields.
    json record = fullRecord();
    record.erase("guide");
    record["extra"] = 1;
    writeRecord(record);
    EXPECT_EQ(start(), 1);
    std::vector<std::string> expected = kWalkOrder;
    expected.push_back("extra");
    EXPECT_EQ(keysOf(GameData.json()), expected);

    // Parsed from the deciphered text, since onDisk() returns a sorted json and would lose the
    // order.
    std::string text = gametest::plainTextInFile(dir.read("gameTKData.txt"));
    EXPECT_EQ(keysOf(GameDataRecord::Json::parse(text)), expected);
}

TEST_F(GameStateTest, FileLackingOneFieldGainsItWithOneSaveAndNothingElseChanges) {
    // The non-default 7 and 120 show that filling one gap resets neither other fields nor a single
    // mode within a table.
    json record = fullRecord();
    record["aliveCount"] = 7;
    record["score"]["mode3"] = 120;
    record.erase("bestMixScore");
    writeRecord(record);

    EXPECT_EQ(start(), 1);
    json saved = onDisk();
    EXPECT_TRUE(saved["bestMixScore"].is_number_float());
    EXPECT_EQ(saved["bestMixScore"], 0.0);
    record["bestMixScore"] = 0.0;
    EXPECT_EQ(saved, record);
}

TEST_F(GameStateTest, BestScoreTablesAndEverythingElseComeThroughARestartUnchanged) {
    json record = fullRecord();
    int n = 1;
    // Gives each score table its own three numbers, in sorted key order: iceScore gets 1, 2, 3,
    // linghtScore 4, 5, 6 and so on, so tables swapped by mistake would show. survivalScore is an
    // object too, but has no mode1 and is skipped.
    for (auto& [key, value] : record.items())
        if (value.is_object() && value.contains("mode1")) value = {{"mode1", n}, {"mode2", n + 1}, {"mode3", n + 2}}, n += 3;
    // Set by hand so that the check on mode 3 below does not depend on key order; the loop would
    // have left 46, 47, 48 here.
    record["reverseShootNoRepeatScore"] = {{"mode1", 58}, {"mode2", 59}, {"mode3", 60}};
    record["survivalScore"] = {{"number", 4}, {"score", {10, 20, 30, 40}}};
    record["leveltrytimes"] = {3, 1};
    writeRecord(record);

    EXPECT_EQ(start(), 0);
    EXPECT_EQ(json(GameData.json()), record);
    EXPECT_EQ(GameData.modeScore(gd::reverseShootNoRepeatScore, 3), 60);
    EXPECT_EQ(GameData.survivalScores(), (std::vector<int64_t>{10, 20, 30, 40}));

    // Clears memory so that the second start has only the file to work from.
    resetGlobals();
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(onDisk(), record);
}

struct RepairCase {
    const char* name;
    json changes;   // applied to a full record before the start
    json expected;  // fields after the start ("nick": null means a new name was made)
    int saves;
};
// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

// Adds only WithParamInterface, because GameStateTest already derives from Test and TestWithParam
// would bring in a second Test base.
class GameStateRepair : public GameStateTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(GameStateRepair, RepairsOnlyWhatNeedsIt) {
    const RepairCase& c = GetParam();
    json record = fullRecord();
    // update() replaces whole top-level values and keeps the rest of the valid record, so the save
    // count reflects this case's changes alone.
    record.update(c.changes);
    writeRecord(record);

    EXPECT_EQ(start(), c.saves);
    json saved = onDisk();
    for (auto& [key, value] : c.expected.items()) {
        if (key == "nick" && value.is_null()) {
            std::string nick = saved["nick"];
            EXPECT_TRUE(gametest::isNickShape(nick)) << nick;
        } else {
            EXPECT_EQ(saved[key], value) << key;
        }
    }
}

// A song is reset to 1 when it lies beyond unlockMusic: 4 against 3 becomes 1 with one save, 3
// against 3 stays with none. Each repaired field costs its own save, so AllFourAtOnce expects 4;
// there defaultSong 9 exceeds the default unlockMusic of 1, and the new nick counts although it is
// not listed. Case names become test names, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateRepair,
    ::testing::Values(RepairCase{"ReverseOn", {{"isReverseSign", true}}, {{"isReverseSign", false}}, 1},
                      RepairCase{"EffectOff", {{"effect", false}}, {{"effect", true}}, 1},
                      RepairCase{"SongBeyondUnlock", {{"defaultSong", 4}, {"unlockMusic", 3}}, {{"defaultSong", 1}}, 1},
                      RepairCase{"SongAtUnlock", {{"defaultSong", 3}, {"unlockMusic", 3}}, {{"defaultSong", 3}}, 0},
                      RepairCase{"NickSelf", {{"nick", "Self"}}, {{"nick", nullptr}}, 1},
                      RepairCase{"NickChineseMe", {{"nick", "我"}}, {{"nick", nullptr}}, 1},
                      RepairCase{"NickEmptyStays", {{"nick", ""}}, {{"nick", ""}}, 0},
                      RepairCase{"NickOtherStays", {{"nick", "Tom"}}, {{"nick", "Tom"}}, 0},
                      RepairCase{"AllFourAtOnce",
                                 {{"isReverseSign", true}, {"effect", false}, {"nick", "Self"}, {"defaultSong", 9}},
                                 {{"isReverseSign", false}, {"effect", true}, {"defaultSong", 1}},
                                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateTest, UnreadableFileStartsAsNewAndIsKeptAside) {
    std::string garbage;
    // The step 73 is odd, so the first 256 bytes take every byte value once: 11, 84, 157 and so
    // on. The result is not even JSON.
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 73 + 11) % 256);
    // The second file is damaged deeper down. The wrapper before the payload takes 9 characters,
    // so replacing 4 from position 10 alters base64 text but leaves both the JSON and the base64
    // well formed.
    for (const std::string& contents : {garbage, gametest::savedFileFor(fullRecord()).replace(10, 4, "AAAA")}) {
        gametest::freshRun();
        dir.write("gameTKData.txt", contents);
        EXPECT_EQ(start(), 54);
        EXPECT_EQ(withoutNick(onDisk()), expectedDefaults());
        ASSERT_TRUE(dir.exists("gameTKData.txt.bad"));
        EXPECT_EQ(dir.read("gameTKData.txt.bad"), contents);
        // Removed so that the next round has to produce its own copy.
        std::filesystem::remove(dir.file("gameTKData.txt.bad"));
    }
}

TEST_F(GameStateTest, RecordUnderAnotherKeyStartsAsNew) {
    // Only the payload key differs. onDisk() decodes with kPayloadKey and could not read this
    // file, so the test compares the outer JSON instead.
    setGameStateEncryptionKeys(gametest::kStoreKey, "1111");
    start();
    json foreign = json::parse(dir.read("gameTKData.txt"));
    gametest::freshRun();
    EXPECT_EQ(start(), 54);
    EXPECT_TRUE(dir.exists("gameTKData.txt.bad"));
    EXPECT_NE(json::parse(dir.read("gameTKData.txt")), foreign);
}

TEST_F(GameStateTest, FieldsOfTheWrongKindAreKeptAndReadWithCoercion) {
    json record = fullRecord();
    record["aliveCount"] = "5";
    record["energyCount"] = 4.0;
    record["allTotalScore"] = {1, 2};
    record["guide"] = "true";
    record["score"] = "none";
    writeRecord(record);

    // Wrong kinds are not repaired on disk, only interpreted on reading: "5" reads as 5, 4.0 as 4
    // and "true" as true, while an array or a string in place of a score table reads as 0.
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(GameData.get(gd::aliveCount), 5);
    EXPECT_EQ(GameData.get(gd::energyCount), 4);
    EXPECT_EQ(GameData.get(gd::allTotalScore), 0);
    EXPECT_TRUE(GameData.get(gd::guide));
    EXPECT_EQ(GameData.modeScore(gd::score, 1), 0);
    EXPECT_EQ(json(GameData.raw("aliveCount")), "5");
}

TEST_F(GameStateTest, GiftStampIsTodayWhileUnsetAndZeroOnTheDayItWasStamped) {
    // Built here rather than through start(), because the same GameState must live on for the
    // calls that follow.
    eng::SavedStateStore store(dir.path());
    GameState state(GameData, store, clock, random);
    state.init();
    // The date as one number: 2026 * 10000 + 12 * 100 + 26. Once that day is stamped, the same
    // call gives 0.
    EXPECT_EQ(state.getTipGiftGameState(), 20261226);
    state.saveTipGiftGameState();
    EXPECT_EQ(state.getTipGiftGameState(), 0);
    EXPECT_EQ(onDisk()["giftDailyTime"], 20261226);
    clock.setIso("2027-01-01T08:00:00");
    EXPECT_GT(state.getTipGiftGameState(), 0);
}

}  // namespace

namespace {

TEST_F(GameStateTest, ARecordWithManyUnknownKeysStartsInLinearTime) {
    json record = fullRecord();
    record.erase("bestMixScore");  // one save, over the whole record
    for (int i = 0; i < 100000; ++i) record["unknown" + std::to_string(i)] = i;
    writeRecord(record);
    // Timing covers start() alone; building and enciphering the 100000 extra keys is already done.
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(start(), 1);
    auto took = std::chrono::steady_clock::now() - began;
    // Quadratic in the number of keys this took most of a minute; linear it takes about half a
    // second, so the bound leaves room for a loaded machine and the sanitizer build.
    EXPECT_LT(took, std::chrono::seconds(10));
    json saved = onDisk();
    EXPECT_EQ(saved.size(), 100054u);
    EXPECT_EQ(saved["unknown99999"], 99999);
}

TEST_F(GameStateTest, AnOversizedRecordIsUnreadableAndKeptAsideWhole) {
    // The payload alone is kMaxReadBytes long and the wrapper adds 11 characters, so the file is
    // just over the limit while still being well-formed JSON.
    std::string huge = "{\"data\":\"" + std::string(eng::AtomicFile::kMaxReadBytes, 'A') + "\"}";
    dir.write("gameTKData.txt", huge);
    // The sink is static and would outlast this test, so it is set back right after start(). The
    // check in between is an EXPECT, which carries on after a failure and lets the reset run.
    eng::Diagnostics::setSink([](std::string_view) {});
    EXPECT_EQ(start(), 54);
    eng::Diagnostics::setSink(nullptr);
    EXPECT_EQ(withoutNick(onDisk()), expectedDefaults());
    // Equal size shows that the copy was not cut off at the read limit.
    EXPECT_EQ(std::filesystem::file_size(dir.file("gameTKData.txt.bad")), huge.size());
}

}  // namespace

TEST(GameDataRecordCounters, ACounterStopsAtTheLimitsOfAWholeNumber) {
    // Every reward, gift and price goes through add: a tampered file's counter near a limit
    // (and the daily reward on top of it) must not wrap round to the other end.
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max(), kBottom = std::numeric_limits<int64_t>::min();
    GameDataRecord r;
    // kTop - 2 plus 100 stops at kTop. The excess of 98 is not remembered, so taking 100 away
    // gives exactly kTop - 100.
    r.set(gd::allTotalScore, kTop - 2);
    r.add(gd::allTotalScore, 100);
    EXPECT_EQ(r.get(gd::allTotalScore), kTop);
    r.add(gd::allTotalScore, -100);
    EXPECT_EQ(r.get(gd::allTotalScore), kTop - 100);
    // The same at the other end: kBottom + 2 minus 5 stops at kBottom, and adding 3 counts up from
    // there.
    r.set(gd::aliveCount, kBottom + 2);
    r.add(gd::aliveCount, -5);
    EXPECT_EQ(r.get(gd::aliveCount), kBottom);
    r.add(gd::aliveCount, 3);
    EXPECT_EQ(r.get(gd::aliveCount), kBottom + 3);
}
