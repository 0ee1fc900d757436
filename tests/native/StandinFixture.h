#pragma once
// A stand-in over its own queue, answer table, global functions, HTTP client and data folder,
// with both bridges and a headless Director for its screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/GlobalFunctions.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/StandinAnswers.h"
#include "native/NativeStandin.h"
#include "native/StandinCore.h"
#include "platform/TempDir.h"

class StandinFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stand-in, with these settings for its answers.
    void build(nlohmann::json settings = nlohmann::json::object());
    // One frame: the queue's drain.
    void frames(int n = 1);
    void tap(float x, float y);
    // The stand-in pages on the overlay.
    size_t pages() const;

    // Android: a callback that keeps what it gets, and the call.
    struct Answers {
        std::vector<std::string> texts;
        std::vector<nlohmann::json> values;
    };
    eng::AndroidArg::Callback keep(Answers& into) {
        return [&into](const std::string& t) { into.texts.push_back(t); };
    }
    eng::IosArg::Listener keepValue(Answers& into) {
        return [&into](const nlohmann::json& v) { into.values.push_back(v); };
    }
    eng::NativeResult android(const std::string& method, std::vector<eng::AndroidArg> args = {});
    eng::NativeResult ios(const std::string& method, std::optional<eng::IosArgs> args = std::nullopt);
    std::string data() const { return dir.path() + "/"; }

    TempDir dir;
    eng::MainThreadQueue queue;
    eng::NativeCallLog log;
    std::unique_ptr<eng::StandinAnswers> answers;
    std::unique_ptr<eng::GlobalFunctions> globals;
    std::unique_ptr<eng::HttpClient> http;
    std::unique_ptr<eng::AndroidBridge> androidBridge;
    std::unique_ptr<eng::IosBridge> iosBridge;
    NativeStandin standin;
    eng::Ptr<eng::Scene> scene;
};
