/*
 * Drives Audio with generated WAV files in a temporary folder and compares the operation log it
 * keeps with the expected JSON. The fixture writes the sounds, makes their folder a search path
 * and swallows diagnostics before each test. Two scripts hold the long call sequences; each turns
 * recording on, makes its calls and takes the log at the end, so they can run one after the other
 * on a single Audio. The same scripts run with a device and without one, which holds both modes to
 * the same results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "engine/platform/Audio.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

using eng::Audio;
using nlohmann::json;

namespace {

// A short mono 16-bit WAV tone.
std::string wavFile(int samples) {
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // 25 samples high and 25 low make a square wave; at 22050 samples a second that is 441 Hz.
        int16_t v = int16_t((i % 50 < 25) ? 3000 : -3000);
        // WAV samples are little-endian, so the low byte goes first: -3000 is 0xF448 and is stored
        // as 48 F4.
        data += char(v & 0xFF);
        data += char((v >> 8) & 0xFF);
    }
    // The braces build the string from a list of characters, so zero bytes are kept: u32(16) is
    // the four bytes 10 00 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data header make 36, plus the samples. For 2205 samples that is 36 + 4410 =
    // 4446. The byte rate 44100 is 22050 samples of 2 bytes.
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

struct AudioTest : ::testing::Test {
    TempDir res;
    eng::FileUtils files{res.path()};

    void SetUp() override {
        // 2205 samples last a tenth of a second, 22050 a full second.
        res.write("sound/drum.wav", wavFile(2205));
        res.write("music/track.wav", wavFile(22050));
        res.write("sample/preview.wav", wavFile(22050));
        files.addSearchPath(res.path());
        eng::Diagnostics::setSink([](std::string_view) {});
    }
    void TearDown() override { eng::Diagnostics::setSink(nullptr); }
};

// Leaves "file" out altogether when none is given, because entries such as pause carry no such
// field and a null one would not compare equal.
json op(const char* name, const char* file = nullptr) {
    json j = {{"op", name}};
    if (file) j["file"] = file;
    return j;
}

// Mixes calls that take effect with calls that change nothing; only the former may appear in the
// log, so the repeated pause, resume and stop, the rewind after release and the missing track
// leave no entry.
void runMusicScript(Audio& audio) {
    audio.setRecording(true);
    audio.preloadMusic("music/track.wav");
    audio.playMusic("music/track.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();   // nothing playing: not carried out
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.resumeMusic();  // not paused
    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic(false);  // already stopped
    audio.rewindMusic();     // the kept track starts again after a stop
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.rewindMusic();     // and after a pause
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);   // released
    audio.rewindMusic();     // nothing loaded: nothing to restart
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("music/none.mp3");
    audio.setMusicVolume(0.5);
    // Volumes are clamped to 0..1 and the log records the clamped value: 7 is logged as 1 and -1
    // as 0.
    audio.setMusicVolume(7);
    EXPECT_EQ(audio.getMusicVolume(), 1.0);
    audio.setMusicVolume(-1);

    EXPECT_EQ(json(audio.takeLog()), json::array({
        op("preload", "music/track.wav"), op("music", "music/track.wav"), op("pause"), op("resume"),
        op("stop", "music/track.wav"), op("rewind", "music/track.wav"), op("pause"),
        op("rewind", "music/track.wav"), op("stop", "music/track.wav"),
        {{"op", "volume"}, {"value", 0.5}}, {{"op", "volume"}, {"value", 1}}, {{"op", "volume"}, {"value", 0}},
    }));
    // Taking the log also empties it.
    EXPECT_EQ(json(audio.takeLog()), json::array());
}

// Handles are positive and keep growing, even across an unload, so an old handle is not given out
// again here; 0 means nothing was played. Unloading and the reload on demand leave no entries of
// their own.
void runEffectScript(Audio& audio) {
    audio.setRecording(true);
    audio.preloadEffect("sound/drum.wav");
    audio.preloadEffect("sound/drum.wav");  // already loaded
    int first = audio.playEffect("sound/drum.wav");
    int second = audio.playEffect("sound/drum.wav", true);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(audio.playEffect("sound/missing.mp3"), 0);
    audio.stopEffect(second);
    audio.stopEffect(second);  // stopped already
    audio.stopEffect(9999);
    audio.unloadEffect("sound/drum.wav");
    EXPECT_GT(audio.playEffect("sound/drum.wav"), second);  // loads again on demand

    EXPECT_EQ(json(audio.takeLog()), json::array({
        op("preload", "sound/drum.wav"), op("effect", "sound/drum.wav"), op("effect", "sound/drum.wav"),
        {{"op", "stop"}, {"file", "sound/drum.wav"}, {"value", second}}, op("effect", "sound/drum.wav"),
    }));
}

}  // namespace

TEST_F(AudioTest, MusicOperationsAndTheirLog) {
    Audio audio(files, true);
    EXPECT_FALSE(audio.isSilent());  // the dummy driver opens
    runMusicScript(audio);
}

TEST_F(AudioTest, EffectsAndTheirLog) {
    Audio audio(files, true);
    runEffectScript(audio);
}

TEST_F(AudioTest, LogEntriesKeepTheirFieldOrder) {
    Audio audio(files, true);
    audio.setRecording(true);
    int handle = audio.playEffect("sound/drum.wav", true);
    audio.stopEffect(handle);
    // Compares the encoded text, since comparing as json would ignore the order of the fields.
    EXPECT_EQ(eng::Json::encode(audio.takeLog()),
              R"([{"op":"effect","file":"sound/drum.wav"},{"op":"stop","file":"sound/drum.wav","value":)" +
                  std::to_string(handle) + "}]");
}

TEST_F(AudioTest, NothingIsLoggedUntilRecordingIsOn) {
    Audio audio(files, true);
    audio.playEffect("sound/drum.wav");
    audio.setMusicVolume(0.8);
    EXPECT_EQ(json(audio.takeLog()), json::array());
}

TEST_F(AudioTest, AnUnreadLogKeepsOnlyTheLatestOperations) {
    Audio audio(files, true);
    audio.setRecording(true);
    const size_t extra = 5;
    // The value tells the entries apart: with 5 too many, entries 0 to 4 are dropped and the
    // oldest one left holds 0.05.
    for (size_t i = 0; i < Audio::kLogLimit + extra; ++i) audio.setMusicVolume(double(i % 100) / 100);
    json log = audio.takeLog();
    ASSERT_EQ(log.size(), Audio::kLogLimit);
    EXPECT_EQ(log.front()["value"], double(extra % 100) / 100) << "the oldest operations go first";
    EXPECT_EQ(log.back()["value"], double((Audio::kLogLimit + extra - 1) % 100) / 100);
    audio.playEffect("sound/drum.wav");
    EXPECT_EQ(json(audio.takeLog()), json::array({op("effect", "sound/drum.wav")}));
}

// With no device at all the service goes on silently and behaves the same.
TEST_F(AudioTest, WithoutADeviceItRunsSilently) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    {
        Audio audio(files, false);
        EXPECT_TRUE(audio.isSilent());
        // Counted before the scripts run, so it covers only what the constructor printed.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("running silent"), std::string::npos);
        runMusicScript(audio);
        runEffectScript(audio);
    }
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
