#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/LocalizeLoader.h"
#include "app/views/EndlessLevelSelect.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/ScreenCapture.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"

namespace {

class EndlessLevelSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::writeSounds(h.dir);
        h.start();
        // The game's own images, texts and preview tracks, after the test's files.
        h.platform().files().addSearchPath(TORVEK_RES_DIR);
        LocalizeLoader::loadTexts(h.platform().files(), "en", localizeTable);
        h.frames(1);
        h.sounds();
    }
    void TearDown() override { h.stop(); }

    EndlessLevelSelect* open(int type) {
        auto screen = EndlessLevelSelect::create(type, [this](const PlayOptions& o) { handed.push_back(o); });
        eng::Director::getInstance().getRunningScene()->addChild(screen, 1000);
        return screen.get();
    }

    AppHarness h;
    std::vector<PlayOptions> handed;
};

TEST_F(EndlessLevelSelectTest, Shot) {
    open(8);
    h.frames(60);
    eng::ScreenCapture::saveFrame("/tmp/endless_shot.png");
}

}  // namespace
