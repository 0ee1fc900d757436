#pragma once
// A running game on its menu: the real texts, the sounds, an optional saved record, and helpers
// to tap the menu's nodes and to see which game the menu entered.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/MainScene.h"
#include "app/ui/MenuBoard.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/platform/Platform.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

class MenuFixture : public ::testing::Test {
protected:
    void TearDown() override { h.stop(); }

    // Starts the game over a saved record (fields left out get their defaults).
    void start(const nlohmann::json& record = nlohmann::json::object()) {
        h.stop();  // a fresh run each time, over the same folder
        std::filesystem::create_directories(h.dir.file("res/Localize"));
        std::filesystem::copy_file(std::string(TORVEK_RES_DIR) + "/Localize/Localize_en.JSON",
                                   h.dir.file("res/Localize/Localize_en.JSON"),
                                   std::filesystem::copy_options::overwrite_existing);
        gametest::writeSounds(h.dir);
        h.extraAssetPaths = {TORVEK_RES_DIR};
        if (!record.empty()) h.dir.write("data/gameTKData.txt", gametest::savedFileFor(record));
        h.start();
        h.platform().callLog().setRecording(true);
        h.frames(1);
    }
    void wait(double seconds) { h.frames(int(std::ceil(seconds * 60 - 1e-9))); }

    MenuScene* scene() const { return dynamic_cast<MenuScene*>(eng::Director::getInstance().getRunningScene()); }
    MenuBoard* board() const {
        MenuBoard* b = scene() ? scene()->board() : nullptr;
        if (!b) throw std::logic_error("no menu on screen");
        return b;
    }
    // The game scene the menu switched to, or null while none.
    const MainScene* game() const { return dynamic_cast<const MainScene*>(h.incomingScene()); }

    void tapAt(eng::Vec2 p) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        h.frames(1);
        events.touchUp(0, p);
        h.frames(1);
    }
    // A tap on the middle of a node.
    void tap(const eng::Node* node) {
        eng::Size s = node->getContentSize();
        tapAt(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    nlohmann::json saved() { return gametest::recordInFile(h.dir.read("data/gameTKData.txt")); }
    nlohmann::json calls() { return gametest::takeCalls(h.platform().callLog()); }

    template <class T>
    std::vector<T*> boardChildren() const {
        std::vector<T*> out;
        for (const auto& child : board()->getChildren())
            if (auto* c = dynamic_cast<T*>(child.get())) out.push_back(c);
        return out;
    }

    AppHarness h;
};
