// The engine itself loads every generated particle file and sprite sheet the way the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RenderFixture.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> plistsUnder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(TORVEK_RES_DIR) / folder))
        if (e.path().extension() == ".plist") names.push_back(folder + "/" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The engine's test fixture, with assets found in the runnable tree.
struct EngineLoadsAssets : enginetest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        eng::Director::getInstance().getTextureCache().setResolver([](const std::string& name) {
            fs::path p = fs::path(TORVEK_RES_DIR) / name;
            return fs::is_regular_file(p) ? p.string() : std::string();
        });
    }
};

}  // namespace

TEST_F(EngineLoadsAssets, EveryParticleFileEmits) {
    auto files = plistsUnder("particle");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        auto system = eng::ParticleSystem::create(file);
        ASSERT_TRUE(system) << file;
        EXPECT_GT(system->getTotalParticles(), 0) << file;
        system->setAutoRemoveOnFinish(false);
        scene_->addChild(system);
        // Bursts are over quickly and slow emitters take a while: look for any particle in 2 s.
        int most = 0;
        for (int i = 0; i < 120; ++i) {
            eng::Director::getInstance().stepFrame();
            most = std::max(most, system->getParticleCount());
        }
        EXPECT_GT(most, 0) << file;
        system->removeFromParent();
    }
}

TEST_F(EngineLoadsAssets, EverySpriteSheetGivesItsFrames) {
    auto sheets = plistsUnder("common");
    ASSERT_FALSE(sheets.empty());
    auto& cache = eng::Director::getInstance().getSpriteFrameCache();
    for (const auto& sheet : sheets) {
        EXPECT_TRUE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
}
