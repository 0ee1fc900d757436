/*
 * Checks how cleared and missed rows turn into sound names, and how the note strings behind them
 * are loaded. The player under test hands each name to a callback that appends it to a list, and
 * the tests compare that list with names taken from the game's sound tables. Songs are numbered
 * from 1, and the row number picks the character of the song's string. The later tests load the
 * note table from files, good and bad, without a player.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Config.h"
#include "app/MusicNotePlayer.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"

namespace {

class MusicNotePlayerTest : public ::testing::Test {
protected:
    // The player is built before the table is filled, so it has to look songs up in this table at
    // play time. It is declared last because the list and the table must exist before it and
    // outlive it.
    MusicNotePlayerTest() : player([this](const std::string& f) { played.push_back(f); }, songs) {
        songs.assign({"ABC01", "", "aZ-q?"});
    }
    std::string note(char c) const { return *GAME_SFX.forNote(c); }

    ClickMusicTable songs;
    std::vector<std::string> played;
    MusicNotePlayer player;
};

TEST_F(MusicNotePlayerTest, RowsSoundTheSongInOrderAndWrapAfterItsEnd) {
    for (int row = 1; row <= 7; ++row) player.playSoundWhenDisppearRow(1, row, true);
    EXPECT_EQ(played, (std::vector<std::string>{note('A'), note('B'), note('C'), note('0'), note('1'), note('A'),
                                                note('B')}));
}

// Row 3 is missed and row 4 then sounds '0', not 'C': the position comes from the row number, so a
// miss uses up its note.
TEST_F(MusicNotePlayerTest, AMissPlaysTheErrorSoundInPlaceOfItsNote) {
    player.playSoundWhenDisppearRow(1, 1, true);
    player.playSoundWhenDisppearRow(1, 2, true);
    player.playSoundWhenDisppearRow(1, 3, false);
    player.playSoundWhenDisppearRow(1, 4, true);
    EXPECT_EQ(played, (std::vector<std::string>{note('A'), note('B'), GAME_SFX.sound_error, note('0')}));
}

TEST_F(MusicNotePlayerTest, OutsideMusicGamesClearsPlayIceAndMissesTheDrum) {
    for (int count : {0, 3, 99}) {
        player.playSoundWhenDisppearRow(0, count, true);
        player.playSoundWhenDisppearRow(0, count, false);
    }
    player.playSoundWhenDisppearRow(-1, 1, true);
    EXPECT_EQ(played, (std::vector<std::string>{GAME_SOUNDS.ice_dead, GAME_SOUNDS.drumSound, GAME_SOUNDS.ice_dead,
                                                GAME_SOUNDS.drumSound, GAME_SOUNDS.ice_dead, GAME_SOUNDS.drumSound,
                                                GAME_SOUNDS.ice_dead}));
}

// Song 3 is "aZ-q?": rows 3 and 5 fall on '-' and '?' and add nothing, while row 4 still gives
// 'Q'.
TEST_F(MusicNotePlayerTest, LowerCaseSoundsAsItsCapitalAndOtherCharactersAreSilent) {
    for (int row = 1; row <= 5; ++row) player.playSoundWhenDisppearRow(3, row, true);
    EXPECT_EQ(played, (std::vector<std::string>{note('A'), note('Z'), note('Q')}));
}

TEST_F(MusicNotePlayerTest, ASongWithNoNotesPlaysNothingAndMeasuresZero) {
    for (int song : {2, 4, 1000}) {
        player.playSoundWhenDisppearRow(song, 1, true);
        EXPECT_EQ(player.getMusicLen(song), 0) << song;
    }
    EXPECT_TRUE(played.empty());
    player.playSoundWhenDisppearRow(4, 1, false);  // a miss still sounds
    EXPECT_EQ(played, std::vector<std::string>{GAME_SFX.sound_error});
    // A length of 0 must give 0 percent instead of a division by zero.
    EXPECT_EQ(MusicNotePlayer::progressPercent(5, 0), 0);
}

TEST_F(MusicNotePlayerTest, LengthsAndPositions) {
    EXPECT_EQ(player.getMusicLen(1), 5);
    EXPECT_EQ(player.getMusicLen(3), 5);
    // Positions run from 1 to the length and wrap both ways: count 6 of 5 gives 1, 0 gives 5 and
    // -1 gives 4, which a plain remainder would not do for negative counts.
    struct Case {
        int64_t count, length, position;
    } cases[] = {{1, 5, 1}, {5, 5, 5}, {6, 5, 1}, {11, 5, 1}, {0, 5, 5}, {-1, 5, 4}, {3, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(MusicNotePlayer::notePosition(c.count, c.length), c.position) << c.count;
    EXPECT_EQ(MusicNotePlayer::progressPercent(5, 5), 100);
    EXPECT_EQ(MusicNotePlayer::progressPercent(2, 3), 66);
}

}  // namespace

#include "app/function_plus/FileFunctions.h"
#include "engine/platform/FileUtils.h"
#include "platform/TempDir.h"

namespace {

TEST(ClickMusicTable, LoadsOneNoteStringPerSongOfTheSongList) {
    eng::FileUtils files(std::string(TORVEK_RES_DIR) + "/..");
    files.addSearchPath("res/");
    ClickMusicTable table;
    table.load(files);
    auto songList = loadDataFromJsonToTable(files, "Localize/musicList.JSON");
    ASSERT_TRUE(songList && songList->is_array());
    EXPECT_EQ(table.size(), songList->size());
    ASSERT_NE(table.song(1), nullptr);
    EXPECT_FALSE(table.song(1)->empty());
    EXPECT_EQ(table.song(0), nullptr);
    EXPECT_EQ(table.song(static_cast<int>(table.size()) + 1), nullptr);
}

TEST(ClickMusicTable, MissingOrMalformedFileLeavesNoSongs) {
    TempDir dir;
    eng::FileUtils files(dir.path());
    files.addSearchPath("res/");
    ClickMusicTable table;
    // Filled first, so that the size of 0 below shows that a failed load empties the table.
    table.assign({"AB"});
    table.load(files);
    EXPECT_EQ(table.size(), 0u);
    dir.write("res/Localize/gameClickMusic.JSON", R"({"not": "a list"})");
    table.load(files);
    EXPECT_EQ(table.size(), 0u);
    // The number 7 becomes an empty song and keeps its place, so "C" stays song 3.
    dir.write("res/Localize/gameClickMusic.JSON", R"(["AB", 7, "C"])");
    table.load(files);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(*table.song(2), "");
    EXPECT_EQ(*table.song(3), "C");
}

}  // namespace
