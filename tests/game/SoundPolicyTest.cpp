/*
 * Flips the sound switches in a game record and checks which operations SoundPolicy passes on to a
 * recording audio engine. The fixture turns the switches on, and a test changes them between
 * calls, since the policy reads the record anew at each request. Notes reach the audio through the
 * same policy, so the effect switch governs them as well.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "app/GameDataRecord.h"
#include "app/MusicNotePlayer.h"
#include "app/SoundPolicy.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "game/GameTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Tracks the mixer reads whatever their content (it takes an .mp3 name for MP3 data).
const std::string kTrack = "music/track.wav";
const std::string kOtherTrack = "music/other.wav";

class SoundPolicyTest : public ::testing::Test {
protected:
    // The search path and the sound files are in place before the audio engine is built on them,
    // and the policy comes last because it refers to both the engine and the record.
    SoundPolicyTest() : files(dir.path()) {
        files.addSearchPath("res/");
        gametest::writeSounds(dir);
        dir.write("res/" + kTrack, gametest::tinyWav());
        dir.write("res/" + kOtherTrack, gametest::tinyWav());
        audio = std::make_unique<eng::Audio>(files, true);
        audio->setRecording(true);
        policy = std::make_unique<SoundPolicy>(*audio, data);
        data.set(gd::soundState, "on");
        data.set(gd::musicState, "on");
        data.set(gd::allSoundState, "on");
    }
    // Taking the log empties it, so a call returns only what happened since the one before; a bare
    // ops() discards the lines of a setup step.
    Lines ops() { return gametest::soundLines(audio->takeLog()); }

    // Members are destroyed in reverse order, so the policy goes before the audio and record it
    // refers to, and the directory goes last.
    TempDir dir;
    eng::FileUtils files;
    GameDataRecord data;
    std::unique_ptr<eng::Audio> audio;
    std::unique_ptr<SoundPolicy> policy;
};

// Both switches must be exactly "on"; "ON" and an empty text silence the effect, and no handle is
// returned.
TEST_F(SoundPolicyTest, EffectsPlayOnlyWhileTheMasterAndEffectSwitchesAreOn) {
    struct Case {
        const char* all;
        const char* sound;
        bool plays;
    } cases[] = {{"on", "on", true},   {"on", "off", false}, {"off", "on", false},
                 {"on", "ON", false},  {"", "on", false},    {"off", "off", false}};
    for (const Case& c : cases) {
        data.set(gd::allSoundState, c.all);
        data.set(gd::soundState, c.sound);
        auto handle = policy->playSound(GAME_SOUNDS.drumSound);
        EXPECT_EQ(handle.has_value(), c.plays) << c.all << "/" << c.sound;
        EXPECT_EQ(ops(), c.plays ? Lines{"effect sound/drum.mp3"} : Lines{}) << c.all << "/" << c.sound;
    }
    data.setRaw("soundState", 1);
    EXPECT_FALSE(policy->playSound(GAME_SOUNDS.drumSound));
}

TEST_F(SoundPolicyTest, EffectSwitchLeavesTheMusicAlone) {
    data.set(gd::soundState, "off");
    policy->playMusic(kOtherTrack, true);
    EXPECT_EQ(ops(), (Lines{"music music/other.wav", "volume 1"}));
}

TEST_F(SoundPolicyTest, MusicSwitchOffStopsStartsButNotStopsPausesOrTheVolume) {
    policy->playMusic(kTrack);
    ops();
    data.set(gd::musicState, "off");
    policy->pauseMusic();
    policy->resumeMusic();
    policy->rewindMusic();
    policy->adjustMusicVolume(0.3);
    policy->playMusic(kOtherTrack, true);
    policy->stopMusic(false);
    EXPECT_EQ(ops(), (Lines{"pause", "volume 1", "volume 0.3", "stop music/track.wav"}));

    data.set(gd::musicState, "on");
    policy->rewindMusic();
    policy->pauseMusic();
    policy->resumeMusic();
    EXPECT_EQ(ops(), (Lines{"volume 1", "rewind music/track.wav", "pause", "resume"}));

    data.set(gd::allSoundState, "off");
    policy->playMusic(kOtherTrack, true);
    policy->playSound(GAME_SOUNDS.beep29Sound);
    EXPECT_EQ(ops(), Lines{});
}

TEST_F(SoundPolicyTest, ShutEffectsSilenceNotesAndTheErrorSoundToo) {
    ClickMusicTable songs;
    songs.assign({"AB"});
    // The player has no switch of its own here: it hands file names to this callback, so silence
    // can only come from the policy.
    MusicNotePlayer notes([this](const std::string& f) { policy->playSound(f); }, songs);
    notes.playSoundWhenDisppearRow(1, 1, true);
    notes.playSoundWhenDisppearRow(1, 2, false);
    EXPECT_EQ(ops(), (Lines{"effect " + GAME_SFX.sound_A, "effect " + GAME_SFX.sound_error}));
    data.set(gd::soundState, "off");
    notes.playSoundWhenDisppearRow(1, 1, true);
    notes.playSoundWhenDisppearRow(1, 2, false);
    notes.playSoundWhenDisppearRow(0, 2, false);
    EXPECT_EQ(ops(), Lines{});
}

// The count and the search work together: the search shows that no listed sound is missing, and
// the count of ten that nothing else was logged.
TEST_F(SoundPolicyTest, PreloadsTheTenGameSounds) {
    policy->preloadGameSounds();
    Lines lines = ops();
    EXPECT_EQ(lines.size(), 10u);
    for (const auto& [key, file] : GAME_SOUNDS.entries())
        EXPECT_NE(std::find(lines.begin(), lines.end(), "preload " + file), lines.end()) << file;
}

}  // namespace
