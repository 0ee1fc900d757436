// Every file the game's own tables name is in the runnable tree and opens the way the game
// opens it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Config.h"
#include "app/function_plus/GameSfx.h"

namespace fs = std::filesystem;

namespace {
// Table entries are relative to the resource folder, while the SDL loaders need a path that works
// from any working directory.
std::string resPath(const std::string& name) { return (fs::path(TORVEK_RES_DIR) / name).string(); }

struct GameAssetTables : ::testing::Test {
    // Runs once for the whole suite. SDL_mixer converts sounds to the format of the opened device,
    // so the device must be open before the first file is loaded.
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
        TTF_Init();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};
}  // namespace

TEST_F(GameAssetTables, EffectsAndNotesLoad) {
    SoundTable effects = GAME_SOUNDS.entries();
    SoundTable notes = GAME_SFX.entries();
    // The exact sizes catch an entry that was dropped from a table, which the loop alone would not
    // notice. A new sound needs its count raised here.
    ASSERT_EQ(effects.size(), 10u);
    ASSERT_EQ(notes.size(), 31u);
    // The notes are appended to the local table, so one loop loads both.
    effects.insert(effects.end(), notes.begin(), notes.end());
    for (const auto& [key, file] : effects) {
        Mix_Chunk* chunk = Mix_LoadWAV(resPath(file).c_str());
        EXPECT_NE(chunk, nullptr) << key << " " << file << ": " << Mix_GetError();
        // Each chunk is freed at once, before TearDownTestSuite closes the mixer.
        if (chunk) Mix_FreeChunk(chunk);
    }
}

TEST_F(GameAssetTables, MusicTracksLoad) {
    for (const auto& [key, file] : GAME_MUSICS.entries()) {
        Mix_Music* music = Mix_LoadMUS(resPath(file).c_str());
        EXPECT_NE(music, nullptr) << key << " " << file << ": " << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
}

TEST_F(GameAssetTables, FontAndStartUpSheetExist) {
    TTF_Font* font = TTF_OpenFont(resPath(CONFIG_RANK_FONT).c_str(), 24);
    EXPECT_NE(font, nullptr) << CONFIG_RANK_FONT;
    if (font) TTF_CloseFont(font);
    EXPECT_TRUE(fs::is_regular_file(resPath(GAME_TEXTURE_DATA_FILENAME)));
    EXPECT_TRUE(fs::is_regular_file(resPath(GAME_TEXTURE_IMAGE_FILENAME)));
}
