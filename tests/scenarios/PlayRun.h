#pragma once
// The real game over a data folder, in process and headless; scripts run in steps so that a
// test can look between them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entry.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "platform/TempDir.h"

namespace playrun {

using nlohmann::json;

inline const std::string kSettings = std::string(TORVEK_SOURCE_DIR) + "/settings.json";

class PlayRun {
public:
    // `assetsFirst`: folders searched before the game's own assets.
    explicit PlayRun(const TempDir& dir, const std::vector<std::string>& assetsFirst = {}) {
        auto settings = eng::Settings::load({"--headless", "--settings", kSettings, "--data-dir", dir.file("data"),
                                             "--screen", "640x960", "--lang", "en", "--clock", "2026-12-26T10:00:00"},
                                            "");
        platform_ = std::make_unique<eng::Platform>(settings);
        for (const auto& folder : assetsFirst) platform_->files().addSearchPath(folder);
        platform_->files().addSearchPath(TORVEK_RES_DIR);
        EXPECT_TRUE(Entry::initDisplay(*platform_, true));
        driver_ = std::make_unique<eng::Driver>();
        eng::registerPlatformDriverCommands(driver_->commands(), *platform_);
        app_ = Entry::startGame(*platform_, &driver_->commands());
    }
    ~PlayRun() {
        driver_.reset();
        app_.reset();
        eng::Director::destroy();
        platform_.reset();
        resetGlobals();
    }
    std::vector<std::string> run(const std::string& script) { return driver_->runScript(script); }
    json query(const std::string& command) { return json::parse(run(command + "\n").at(0)); }

    // The play field on the running scene, if there is one.
    static PlayViewNode* field() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* f = dynamic_cast<PlayViewNode*>(child.get())) return f;
        return nullptr;
    }
    static bool onScene(const std::string& name) {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        return scene && scene->getChildByName(name) != nullptr;
    }

private:
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::Driver> driver_;
    decltype(Entry::startGame(std::declval<eng::Platform&>(), nullptr)) app_;
};

// "shot FILE" lines for a look at the screens when TORVEK_SHOTS_DIR names a folder, else nothing.
inline std::string shot(const std::string& name) {
    const char* dir = std::getenv("TORVEK_SHOTS_DIR");
    return dir ? "shot " + std::string(dir) + "/" + name + ".png\n" : "";
}

}  // namespace playrun
