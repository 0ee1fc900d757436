/*
 * Builds the whole game inside the test process and takes it down again. A Setup gathers the
 * choices and turns them into a command line for Settings::load; the constructor then makes the
 * platform, its search paths, the display, the driver and the game, in that order, as later steps
 * are handed the earlier ones. Tests move the game on with scripts and read its answers or the
 * running scene. The destructor also resets the director and the globals, which would otherwise
 * carry over into the next run.
 */
#include "scenarios/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "Config.h"
#include "Entry.h"
#include "app/Globals.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/PlatformDriverCommands.h"

namespace {

// An empty value leaves out the flag as well, so the settings file keeps its say.
void addFlag(std::vector<std::string>& args, const std::string& flag, const std::string& value) {
    if (value.empty()) return;
    args.push_back(flag);
    args.push_back(value);
}

}  // namespace

GameRun::Setup& GameRun::Setup::onPlatform(std::string name) {
    platform_ = std::move(name);
    return *this;
}
GameRun::Setup& GameRun::Setup::onScreen(std::string size) {
    screen_ = std::move(size);
    return *this;
}
GameRun::Setup& GameRun::Setup::atClock(std::string time) {
    clock_ = std::move(time);
    return *this;
}
// Replaces the flags of an earlier call, while the asset folders add up from call to call.
GameRun::Setup& GameRun::Setup::withFlags(std::vector<std::string> more) {
    flags_ = std::move(more);
    return *this;
}
GameRun::Setup& GameRun::Setup::assetsFirst(std::string folder) {
    assetsFirst_.push_back(std::move(folder));
    return *this;
}
GameRun::Setup& GameRun::Setup::assetsAfter(std::string folder) {
    assetsAfter_.push_back(std::move(folder));
    return *this;
}

std::vector<std::string> GameRun::Setup::args() const {
    std::vector<std::string> args = {"--headless", "--settings", kShippedSettings, "--lang", "en"};
    addFlag(args, "--data-dir", dataDir_);
    addFlag(args, "--platform", platform_);
    addFlag(args, "--screen", screen_);
    addFlag(args, "--clock", clock_);
    args.insert(args.end(), flags_.begin(), flags_.end());
    return args;
}

// args() names the settings file itself, so no default file is needed.
eng::Settings GameRun::settings(const Setup& setup) { return eng::Settings::load(setup.args(), ""); }

GameRun::GameRun(const Setup& setup) : platform_(std::make_unique<eng::Platform>(settings(setup))) {
    // Folders are added in the order they are to be searched, with the game's own assets in the
    // middle.
    for (const auto& folder : setup.assetsFirst_) platform_->files().addSearchPath(folder);
    platform_->files().addSearchPath(TORVEK_RES_DIR);
    for (const auto& folder : setup.assetsAfter_) platform_->files().addSearchPath(folder);
    displayed_ = Entry::initDisplay(*platform_, true);
    EXPECT_TRUE(displayed_);
    driver_ = std::make_unique<eng::Driver>();
    // The platform's commands go into the same table that the game is handed next.
    eng::registerPlatformDriverCommands(driver_->commands(), *platform_);
    app_ = Entry::startGame(*platform_, &driver_->commands());
}

GameRun::~GameRun() {
    // The game goes first, since it was started with the platform and the driver's commands; the
    // platform outlasts the director too.
    app_.reset();
    driver_.reset();
    eng::Director::destroy();
    platform_.reset();
    resetGlobals();
    // A tablet screen's design size is the program's for its whole run; the next run starts from
    // the phone's again.
    CONFIG_SCREEN_WIDTH = 640;
    CONFIG_SCREEN_HEIGHT = 960;
}

// A command without an answer makes at(0) throw, which fails the test at once.
nlohmann::json GameRun::query(const std::string& command) { return nlohmann::json::parse(run(command + "\n").at(0)); }

PlayViewNode* GameRun::field() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    // Looks only at the scene's direct children, not deeper.
    for (const auto& child : scene->getChildren())
        if (auto* f = dynamic_cast<PlayViewNode*>(child.get())) return f;
    return nullptr;
}

bool GameRun::onScene(const std::string& name) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene && scene->getChildByName(name) != nullptr;
}

std::string shot(const std::string& name) {
    // With the variable set to /tmp/s, "menu" gives "shot /tmp/s/menu.png" and a line end. Unset,
    // the empty text can be joined into a script without effect.
    const char* dir = std::getenv("TORVEK_SHOTS_DIR");
    return dir ? "shot " + std::string(dir) + "/" + name + ".png\n" : "";
}
