#include "native/StandinFixture.h"

void StandinFixture::SetUp() {
    ASSERT_TRUE(eng::Director::getInstance().init({}));
    scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    eng::Director::getInstance().stepFrame();
}

void StandinFixture::TearDown() {
    androidBridge.reset();
    iosBridge.reset();
    standin = {};
    http.reset();
    scene.reset();
    eng::Director::destroy();
}

void StandinFixture::build(nlohmann::json settings) {
    answers = std::make_unique<eng::StandinAnswers>(std::move(settings), "test settings");
    globals = std::make_unique<eng::GlobalFunctions>(queue);
    http = std::make_unique<eng::HttpClient>(queue, eng::HttpClient::Options{5, 100000});
    androidBridge = std::make_unique<eng::AndroidBridge>(queue, log);
    iosBridge = std::make_unique<eng::IosBridge>(queue, log);
    standin = NativeStandin::make({queue, *answers, *globals, *http, data()});
    androidBridge->setHandler(standin.hostActivity);
    iosBridge->setHandler(standin.torvekOC);
}

void StandinFixture::frames(int n) {
    // Only the queue moves on here; the Director is not stepped.
    for (int i = 0; i < n; ++i) queue.drain();
}

void StandinFixture::tap(float x, float y) {
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.touchDown(0, {x, y});
    events.touchUp(0, {x, y});
}

size_t StandinFixture::pages() const {
    size_t n = 0;
    for (const auto& child : eng::Director::getInstance().getOverlay().getChildren())
        if (child->getName() == "standinPage") ++n;
    return n;
}

eng::NativeResult StandinFixture::android(const std::string& method, std::vector<eng::AndroidArg> args) {
    return androidBridge->callStaticMethod("HostActivity", method, std::move(args));
}

eng::NativeResult StandinFixture::ios(const std::string& method, std::optional<eng::IosArgs> args) {
    return iosBridge->callStaticMethod("TorvekOC", method, std::move(args));
}
