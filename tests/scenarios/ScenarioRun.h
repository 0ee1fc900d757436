#pragma once
// One run of the real game, headless and in process, driven by a script: the platform from the
// settings, the display, the driver with the platform's commands, the start-up. Returns the
// driver's answer lines; everything the run made is gone afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Entry.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/platform/Settings.h"

inline std::vector<std::string> runScenario(const eng::Settings& settings, const std::string& script) {
    auto platform = std::make_unique<eng::Platform>(settings);
    platform->files().addSearchPath(TORVEK_RES_DIR);
    EXPECT_TRUE(Entry::initDisplay(*platform, true));
    std::vector<std::string> answers;
    {
        eng::Driver driver;
        eng::registerPlatformDriverCommands(driver.commands(), *platform);
        auto app = Entry::startGame(*platform, &driver.commands());
        answers = driver.runScript(script);
    }
    eng::Director::destroy();
    platform.reset();
    resetGlobals();
    return answers;
}
