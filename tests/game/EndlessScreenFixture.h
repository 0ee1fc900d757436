#pragma once
// One running game with the game's own images, texts and preview tracks, for the endless
// options screen and its track pickers: taps by node name, the saved file, the audio log.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/LocalizeLoader.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/platform/NativeCallLog.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

class EndlessScreenFixture : public ::testing::Test {
protected:
    static constexpr const char* kSavedFile = "data/gameTKData.txt";

    void SetUp() override {
        gametest::writeSounds(h.dir);
        h.start();
        h.platform().files().addSearchPath(TORVEK_RES_DIR);
        LocalizeLoader::loadTexts(h.platform().files(), "en", localizeTable);
        h.frames(1);
        h.platform().callLog().setRecording(true);
        h.sounds();
    }
    void TearDown() override { h.stop(); }

    // A track list of the test's own in place of the game's.
    void writeTrackList(const std::string& text) { h.dir.write("res/Localize/bgMusicList.JSON", text); }

    eng::Scene& scene() { return *eng::Director::getInstance().getRunningScene(); }
    static eng::Node* find(eng::Node& from, const std::string& name) {
        if (from.getName() == name) return &from;
        for (const auto& child : from.getChildren())
            if (eng::Node* n = find(*child, name)) return n;
        return nullptr;
    }
    eng::Node* find(const std::string& name) { return find(scene(), name); }
    void tap(eng::Vec2 p) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        h.frames(1);
        events.touchUp(0, p);
    }
    // A tap on the middle of a named node.
    void tap(const std::string& name) {
        eng::Node* node = find(name);
        ASSERT_TRUE(node) << name;
        eng::Size s = node->getContentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    // The record as saved, or null; forgetSave() removes the file to see whether it comes back.
    nlohmann::json saved() {
        if (!h.dir.exists(kSavedFile)) return nullptr;
        return gametest::recordInFile(h.dir.read(kSavedFile));
    }
    void forgetSave() { std::filesystem::remove(h.dir.file(kSavedFile)); }
    nlohmann::json calls() { return gametest::takeCalls(h.platform().callLog()); }

    AppHarness h;
};
