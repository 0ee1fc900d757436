// Music games played through the headless driver from the menu: the song list, the notes of the
// song in row order, a miss's error note, the song's end as a success, the unlock of the next
// song on the list that follows, a locked row, and a broken song list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "app/ui/MusicModeSelectList.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Xxtea.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// The row of song n on a list that opens at its top, and the menu's way to the song list.
std::string tapRow(int n) { return "tap 320 " + std::to_string(790 - 80 * n + 40) + "\n"; }
const std::string kMenuToSongList =
    "tap 320 350\nwait 1\n"  // survival, which opens with 1,500 points
    "tap 560 220\nwait 2\n";  // its fourth sub-button: the song list

std::string tapCentreOf(GameRun& run, const std::string& name) {
    json root = run.query("scene")["root"];
    const json* node = findNode(root, name);
    EXPECT_TRUE(node) << name;
    if (!node) return "";
    return "tap " + std::to_string((*node)["x"].get<double>() + (*node)["w"].get<double>() / 2) + " " +
           std::to_string((*node)["y"].get<double>() + (*node)["h"].get<double>() / 2) + "\n";
}

// The effects the driver heard, those of the music mode only ("sound0/").
Lines noteSounds(GameRun& run) {
    Lines out;
    for (const auto& op : run.query("sounds"))
        if (op.value("op", "") == "effect" && op.value("file", "").rfind("sound0/", 0) == 0) out.push_back(op["file"]);
    return out;
}

Lines effects(GameRun& run) {
    Lines out;
    for (const auto& op : run.query("sounds"))
        if (op.value("op", "") == "effect") out.push_back(op["file"]);
    return out;
}

MusicModeSelectList* songList() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<MusicModeSelectList*>(scene->getChildByName("MusicModeSelectList")) : nullptr;
}

class MusicScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Short songs keep the games short; the game's own songs are checked by the data tests.
        dir_.write("res/Localize/musicList.JSON",
                   R"([["Short One", 0.5, 1], ["Short Two", 1.0, 2], ["Short Three", 1.5, 3]])");
        dir_.write("res/Localize/gameClickMusic.JSON", R"(["CDEcdeGG1", "ABC", "ABCD"])");
        // Enough lifetime points for the survival menu, every unlock announced, today's rewards
        // taken and the guide seen, so that the menu opens with nothing in the way.
        json record = {{"allTotalScore", 20000}, {"unlockIndex", 6},          {"dailyTime", 20261226},
                       {"aliveDailyTime", 20261226}, {"giftDailyTime", 20261226}, {"guide", true}};
        std::string key = eng::Settings::load({"--settings", kShippedSettings}, "").gameStateEncryptionXxtea();
        dir_.write("data/gameTKData.txt",
                   json{{"data", eng::Base64::encode(eng::Xxtea::encrypt(record.dump(), key))}}.dump());
        run_ = std::make_unique<GameRun>(GameRun::Setup(dir_.file("data")).assetsFirst(dir_.file("res")));
        run("wait 1\n");
    }
    void TearDown() override { run_.reset(); }
    std::vector<std::string> run(const std::string& script) { return run_->run(script); }

    // Plays the song on the field to its end through the column buttons, missing the rows of
    // `misses`; returns the music-mode sounds in the order they came.
    Lines playSong(const std::set<int>& misses) {
        PlayViewNode* field = GameRun::field();
        EXPECT_TRUE(field);
        if (!field) return {};
        const int length = app().getMusicLen(1);
        Lines heard;
        for (int k = 1; k <= length && !field->hasEnded(); ++k) {
            const play::PlayRow* front = field->rules().dataRow(1);
            int blockColumn = 1;
            for (int c = 1; c <= 4; ++c)
                if (front->cell(c).holdsBlock()) blockColumn = c;
            int column = misses.count(k) ? blockColumn % 4 + 1 : blockColumn;
            run("tap " + std::to_string(160 * column - 80) + " 100\n");
            for (int f = 0; f < 60 && field->rules().currentScore() + field->rules().missScore() < k; ++f)
                run("frames 1\n");
            run("frames 2\n");
            for (auto& s : noteSounds(*run_)) heard.push_back(s);
        }
        run("wait 1\n");
        for (auto& s : noteSounds(*run_)) heard.push_back(s);
        return heard;
    }
    // The sounds a play-through should make: note k for row k, the error for a miss, the cheer.
    static Lines expectedSounds(const std::set<int>& misses) {
        const std::string& notes = *GAME_CLICK_MUSIC.song(1);
        Lines out;
        for (size_t k = 1; k <= notes.size(); ++k) {
            if (misses.count(static_cast<int>(k))) out.push_back(GAME_SFX.sound_error);
            else out.push_back(*GAME_SFX.forNote(static_cast<char>(std::toupper(static_cast<unsigned char>(notes[k - 1])))));
        }
        out.push_back(GAME_SFX.sound_cheer);
        return out;
    }

    TempDir dir_;
    std::unique_ptr<GameRun> run_;
};

TEST_F(MusicScenario, SongGamesFromTheMenuSoundTheSongAndTheWholeSongUnlocksTheNextOnce) {
    run(kMenuToSongList + shot("music_list"));
    MusicModeSelectList* list = songList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->isUnlock(), 0);
    effects(*run_);

    // A game with a miss at row 3: its error sound in place of note 3, then note 4.
    run(tapRow(1) + "wait 2.5\n");
    PlayViewNode* field = GameRun::field();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->gameModeType(), 3);
    ASSERT_TRUE(field->rules().isMoving());
    Lines heard = playSong({3});
    Lines expected = expectedSounds({3});
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_EQ(Lines(heard.begin(), heard.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_TRUE(field->hasEnded());
    EXPECT_EQ(field->rules().missScore(), 1);
    run("wait 2\n" + shot("music_result"));
    ASSERT_TRUE(GameRun::onScene("GameOverView"));
    EXPECT_FALSE(GameData.get(gd::isUnlockMusic)) << "a missed note unlocks nothing";

    // Replay: the song list again, and a game without a miss.
    run(tapCentreOf(*run_, "replayButton") + "wait 2\n");
    ASSERT_TRUE(songList());
    run("wait 1\n" + tapRow(1) + "wait 2.5\n");
    ASSERT_TRUE(GameRun::field());
    heard = playSong({});
    expected = expectedSounds({});
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_EQ(Lines(heard.begin(), heard.begin() + static_cast<long>(expected.size())), expected);
    run("wait 2\n");
    ASSERT_TRUE(GameRun::onScene("GameOverView"));
    EXPECT_TRUE(GameData.get(gd::isUnlockMusic));
    EXPECT_EQ(GameData.get(gd::unlockMusic), 1);
    effects(*run_);

    // The list that the replay opens unlocks song 2 with its banner and sound.
    run(tapCentreOf(*run_, "replayButton") + "wait 1.5\n" + shot("music_unlock"));
    ASSERT_TRUE(songList());
    EXPECT_EQ(GameData.get(gd::unlockMusic), 2);
    EXPECT_FALSE(GameData.get(gd::isUnlockMusic));
    Lines sounds = effects(*run_);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GAME_SOUNDS.unlock_sound), 1);
    json banner = run_->query("scene")["root"];
    ASSERT_TRUE(findNode(banner, "unlockBanner"));

    // Back to the menu and in again: nothing more unlocks.
    run(tapCentreOf(*run_, "backBtn") + "wait 2\n" + kMenuToSongList + "wait 1\n");
    ASSERT_TRUE(songList());
    EXPECT_EQ(GameData.get(gd::unlockMusic), 2);
    sounds = effects(*run_);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GAME_SOUNDS.unlock_sound), 0);
    EXPECT_FALSE(findNode(run_->query("scene")["root"], "unlockBanner"));
}

TEST_F(MusicScenario, ALockedRowShowsItsNoticeAndStaysOnTheList) {
    run(kMenuToSongList + tapRow(3) + "frames 20\n" + shot("music_locked"));
    ASSERT_TRUE(songList());
    EXPECT_EQ(GameRun::field(), nullptr);
    json root = run_->query("scene")["root"];
    const json* text = findNode(root, "lockRemindText");
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["text"], "Locked: Short Three");
    run("wait 3\n");
    EXPECT_FALSE(findNode(run_->query("scene")["root"], "lockRemind"));
    EXPECT_EQ(GameData.get(gd::defaultSong), 1);
}

TEST(MusicScenarioBroken, AMalformedSongListShowsNoRowsAndBackStillLeads) {
    TempDir dir;
    // A folder searched before the game's own assets holds the broken list.
    dir.write("res/Localize/musicList.JSON", "[[\"Only a name\"], 12, {\"x\": 1}");
    GameRun run(GameRun::Setup(dir.file("data")).assetsFirst(dir.file("res")));
    run.run("wait 1\n");
    app().enterTorvekScene2(4, 0);
    run.run("wait 2\n" + shot("music_broken"));
    MusicModeSelectList* list = songList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->songs());
    EXPECT_FALSE(app().waitingSpinner().held()) << "no spinner turning for ever";
    json root = run.query("scene")["root"];
    EXPECT_FALSE(findNode(root, "songRow1"));
    run.run(tapCentreOf(run, "backBtn") + "wait 2\n");
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "MenuScene");
}

}  // namespace
