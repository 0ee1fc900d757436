/*
 * Pins down the program's fixed tables and the choice of design size by screen. Sound, music and
 * event names are compared as literal strings, since a mistyped name would still compile. The
 * tables are reached both by field and through entries(), and the tests check that the two views
 * agree in number, keys or order.
 */
#include <gtest/gtest.h>

#include <set>

#include "Config.h"
#include "app/function_plus/GameSfx.h"
#include "game/GameTestSupport.h"

namespace {

// Only 768 x 1024 and 1536 x 2048 get an answer, and both lead to the 768 x 1024 design. A turned
// screen or one a single point shorter falls back to 640 x 960 with no answer.
TEST(Config, FittingCallbackKnowsOnlyTheTwoTabletScreens) {
    struct Case {
        int w, h;
        std::optional<ScreenScale> answer;
        float designW, designH;
    } cases[] = {
        {768, 1024, ScreenScale{1, 1}, 768, 1024}, {1536, 2048, ScreenScale{2, 1}, 768, 1024},
        {640, 960, std::nullopt, 640, 960},        {1080, 1920, std::nullopt, 640, 960},
        {1024, 768, std::nullopt, 640, 960},       {768, 1023, std::nullopt, 640, 960},
    };
    for (const Case& c : cases) {
        // The callback writes the global design size, so each case starts afresh; otherwise 768
        // from an earlier case could linger.
        gametest::freshRun();
        EXPECT_EQ(CONFIG_SCREEN_AUTOSCALE_CALLBACK(c.w, c.h, "any model"), c.answer) << c.w << "x" << c.h;
        EXPECT_EQ(CONFIG_SCREEN_WIDTH, c.designW);
        EXPECT_EQ(CONFIG_SCREEN_HEIGHT, c.designH);
    }
}

TEST(Config, SoundTablesNameTheirFiles) {
    EXPECT_EQ(GAME_SOUNDS.entries().size(), 10u);
    EXPECT_EQ(GAME_SOUNDS.glass_dead, "sound/torvekDeadSound.wav");
    EXPECT_EQ(GAME_MUSICS.painoModeBgMusic, "music/panio_mode_bgMusic.mp3");

    auto sfx = GAME_SFX.entries();
    ASSERT_EQ(sfx.size(), 31u);
    std::set<std::string> keys;
    for (const auto& [key, file] : sfx) keys.insert(key);
    // A set drops repeats, so 31 keys in it means that no key occurs twice. The number fits 0, 1
    // and 26 capitals, which make 28, plus error, cheer and lose.
    EXPECT_EQ(keys.size(), 31u);
    EXPECT_EQ(GAME_SFX.sound_Q, "sound0/soundQ.ogg");
    EXPECT_EQ(GAME_SFX.sound_error, "sound0/error_piano.ogg");
    EXPECT_EQ(GAME_SFX.sound_cheer, "sound0/cheer.mp3");
    EXPECT_EQ(GAME_SFX.sound_lose, "sound0/youloselaugh.mp3");
}

TEST(Config, NoteSoundsCoverZeroOneAndTheCapitalsOnly) {
    EXPECT_EQ(*GAME_SFX.forNote('0'), "sound0/sound0.ogg");
    EXPECT_EQ(*GAME_SFX.forNote('1'), "sound0/sound1.ogg");
    EXPECT_EQ(*GAME_SFX.forNote('A'), "sound0/soundA.ogg");
    EXPECT_EQ(*GAME_SFX.forNote('Z'), "sound0/soundZ.ogg");
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', and '2' follows '1', so these catch a
    // range that is one too wide. A character without a sound gives a null pointer.
    for (char c : {'2', 'a', ' ', '-', '@', '['}) EXPECT_EQ(GAME_SFX.forNote(c), nullptr) << c;
}

TEST(Config, EventNamesEqualTheirKeys) {
    auto names = EVENT_NAME.entries();
    // Each field by name beside its value: a value copied under another key shows here.
    const std::vector<std::pair<std::string, std::string>> byKey = {
        {"mode_hint_01", EVENT_NAME.mode_hint_01},       {"mode_hint_02", EVENT_NAME.mode_hint_02},
        {"mode_hint_03", EVENT_NAME.mode_hint_03},       {"effect_hint_01", EVENT_NAME.effect_hint_01},
        {"share_hint_01", EVENT_NAME.share_hint_01},     {"praise_show_01", EVENT_NAME.praise_show_01},
        {"praise_hint_01", EVENT_NAME.praise_hint_01},   {"mode_hint_01_01", EVENT_NAME.mode_hint_01_01},
        {"mode_hint_01_02", EVENT_NAME.mode_hint_01_02}, {"mode_hint_01_03", EVENT_NAME.mode_hint_01_03},
        {"mode_hint_01_04", EVENT_NAME.mode_hint_01_04}, {"mode_01_amount", EVENT_NAME.mode_01_amount},
        {"mode_02_amount", EVENT_NAME.mode_02_amount},   {"mode_hint_03_01", EVENT_NAME.mode_hint_03_01},
        {"mode_hint_03_02", EVENT_NAME.mode_hint_03_02}, {"mode_hint_03_03", EVENT_NAME.mode_hint_03_03},
        {"mode_hint_03_04", EVENT_NAME.mode_hint_03_04},
    };
    // The sizes must match before the loop, which indexes both lists with the same i. The order of
    // byKey therefore matters too: a new event name belongs at the same place in both.
    ASSERT_EQ(names.size(), byKey.size());
    for (size_t i = 0; i < byKey.size(); ++i) {
        EXPECT_EQ(byKey[i].second, byKey[i].first);
        EXPECT_EQ(names[i], byKey[i].first) << "entry " << i;
    }
    EXPECT_EQ(RANK_CHALL_TYPE.mirror, "0003");
    EXPECT_EQ(GAME_ENDLESS_SPEED_MODE.speed_mode_3, 3);
}

}  // namespace
