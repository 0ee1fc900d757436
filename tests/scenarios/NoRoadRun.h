#pragma once
// The real game, headless and in process, with a screen that no road opens put on its running
// scene and then driven by the driver. The data folder is the caller's, so a second run over the
// same folder is the next start of the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entry.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

struct RunSetup {
    std::string platform = "android";
    std::string prelude;  // driver lines before the screen opens (stand-in answers)
};

// Starts the game on `clock`, calls `open` with the running scene after two frames, runs each
// script in turn and returns all their answers.
inline std::vector<std::string> runOpened(const std::string& dataDir, const std::string& clock,
                                          const std::function<void(MyApp&, eng::Scene&)>& open,
                                          const std::vector<std::string>& scripts, const RunSetup& setup = {}) {
    auto settings = eng::Settings::load({"--headless", "--settings", std::string(TORVEK_SOURCE_DIR) + "/settings.json",
                                         "--data-dir", dataDir, "--screen", "640x960", "--lang", "en", "--clock", clock,
                                         "--platform", setup.platform},
                                        "");
    auto platform = std::make_unique<eng::Platform>(settings);
    platform->files().addSearchPath(TORVEK_RES_DIR);
    EXPECT_TRUE(Entry::initDisplay(*platform, true));
    std::vector<std::string> answers;
    {
        eng::Driver driver;
        eng::registerPlatformDriverCommands(driver.commands(), *platform);
        auto app = Entry::startGame(*platform, &driver.commands());
        driver.runScript("frames 2\n" + setup.prelude);
        if (open) open(*app, *eng::Director::getInstance().getRunningScene());
        for (const std::string& script : scripts) {
            auto part = driver.runScript(script);
            answers.insert(answers.end(), part.begin(), part.end());
        }
    }
    eng::Director::destroy();
    platform.reset();
    resetGlobals();
    return answers;
}

namespace noroad {

using nlohmann::json;

// Every node of a dump with this name, depth first.
inline void findAll(const json& node, const std::string& name, std::vector<const json*>& out) {
    if (node.value("name", "") == name) out.push_back(&node);
    for (const auto& child : node["children"]) findAll(child, name, out);
}
inline std::vector<const json*> findAll(const json& root, const std::string& name) {
    std::vector<const json*> out;
    findAll(root, name, out);
    return out;
}
inline const json* find(const json& root, const std::string& name) {
    auto all = findAll(root, name);
    return all.empty() ? nullptr : all.front();
}
inline json sceneRoot(const std::string& answer) { return json::parse(answer)["root"]; }

}  // namespace noroad
