// Driver scripts of any shape, one line after another, against a headless Director with a small
// scene (a label and a focused text field), the platform's commands and the desktop stand-in's
// answer table. Every line goes through the driver's own line reader and its commands' argument
// decoding; the commands then run, except the ones that reach outside the process or take
// unbounded time: `shot` only checks its path argument, `frames` and `wait` decode their count
// and step at most one frame. Checks: every answer is exactly one line of valid JSON.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/loop/DriverArgs.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TextField.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/UntrackedSetup.h"
#include "native/NativeStandin.h"

namespace {

constexpr const char* kStartClock = "2026-12-26T10:00:00";

struct World {
    std::unique_ptr<eng::Platform> platform;
    NativeStandin standin;
    nlohmann::ordered_json answers;  // the stand-in's answers as declared
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::TextField> field;
};

World& world() {
    static World* w = untrackedSetup([] {
        auto* made = new World;
        const std::string data = ScratchFolder::path("DriverLine") + "data";
        made->platform = std::make_unique<eng::Platform>(
            eng::Settings::load({"--headless", "--data-dir", data, "--clock", kStartClock}, ""));
        made->standin = NativeStandin::install(*made->platform);
        made->answers = made->platform->standin().all();
        made->platform->globals().registerFunction("probe", [](const nlohmann::json&) {});
        if (!eng::Director::getInstance().init({})) std::abort();
        made->scene = eng::Scene::create();
        auto label = eng::Label::createWithSystemFont("Score 5", 24);
        label->setName("labelScore");
        label->setPosition(320, 800);
        made->scene->addChild(label);
        made->field = eng::TextField::create({400, 60}, "common/transport.png");
        made->field->setName("nameField");
        made->field->setMaxLength(16);
        made->field->setPosition(320, 480);
        made->scene->addChild(made->field);
        eng::Director::getInstance().runWithScene(made->scene);
        eng::Director::getInstance().stepFrame();
        return made;
    });
    return *w;
}

// Back to the same state before every input: clock, stand-in answers, text field, one open alert.
void reset(World& w) {
    eng::Platform& p = *w.platform;
    p.clock().setIso(kStartClock);
    for (auto& [key, value] : w.answers.items()) p.standin().set(key, nlohmann::json(value));
    w.field->setText("");
    w.field->attachWithIME();
    if (!p.device().openAlert()) p.device().showAlert("Title", "Message", {"OK", "Cancel"}, [](int) {});
    p.callLog().take();
    p.audio().takeLog();
}

void boundCommands(eng::Driver& driver) {
    auto& commands = driver.commands();
    commands.add("frames", [](const std::string& args) -> std::optional<std::string> {
        if (eng::DriverArgs::frames(args) > 0) eng::Director::getInstance().stepFrame();
        return std::nullopt;
    });
    commands.add("wait", [](const std::string& args) -> std::optional<std::string> {
        if (eng::DriverArgs::waitFrames(args) > 0) eng::Director::getInstance().stepFrame();
        return std::nullopt;
    });
    commands.add("shot", [](const std::string& args) -> std::optional<std::string> {
        if (args.empty()) throw std::invalid_argument("shot: usage: shot FILE");
        return std::nullopt;
    });
}

void checkAnswer(const std::string& answer) {
    if (answer.find('\n') != std::string::npos || !nlohmann::json::accept(answer)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    reset(w);
    eng::Driver driver;
    eng::registerPlatformDriverCommands(driver.commands(), *w.platform);
    boundCommands(driver);

    std::string script(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= script.size() && !driver.hasQuit()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        if (end == script.size() && start == end) break;  // no line after the last newline
        if (auto answer = driver.runLine(script.substr(start, end - start))) checkAnswer(*answer);
        start = end + 1;
    }
    eng::Director::getInstance().getEventDispatcher().touchUp(0, {0, 0});
    w.platform->mainQueue().drain();
    return 0;
}
