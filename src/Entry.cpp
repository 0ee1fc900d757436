#include "Entry.h"

#include "ErrorTrace.h"
#include "app/DisplaySetup.h"
#include "app/MyApp.h"
#include "engine/loop/Director.h"
#include "engine/core/ErrorGuard.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ActivityIndicatorLayer.h"
#include "engine/ui/NativeAlertLayer.h"
#include "native/NativeStandin.h"

namespace {
// The desktop draws the device's alert and activity indicator itself, for the whole run.
struct DesktopPresenters {
    std::shared_ptr<eng::NativeAlertLayer> alert;
    std::shared_ptr<eng::ActivityIndicatorLayer> indicator;
};
DesktopPresenters& presenters() {
    static DesktopPresenters p;
    return p;
}

void installPresenters(eng::Device& device) {
    auto& p = presenters();
    // The presenters outlive a run's platform, so the answer finds the device of the run then.
    p.alert = std::make_shared<eng::NativeAlertLayer>([](int button) {
        if (eng::Platform* platform = eng::Platform::current()) platform->device().answerAlert(button);
    });
    p.indicator = std::make_shared<eng::ActivityIndicatorLayer>();
    device.setAlertPresenter(p.alert);
    device.setActivityIndicatorPresenter(p.indicator);
}
}  // namespace

bool Entry::initDisplay(eng::Platform& platform, bool headless) {
    eng::Director& director = eng::Director::getInstance();
    if (!director.init(DisplaySetup::directorConfig(platform.settings().screen(), headless))) return false;
    DisplaySetup::apply(director);
    director.getTextureCache().setResolver(
        [&platform](const std::string& name) { return platform.files().fullPathForFilename(name); });
    director.addFrameHook([&platform](double dt) {
        platform.clock().advance(dt);
        platform.mainQueue().drain();
    });
    installPresenters(platform.device());
    return true;
}

std::unique_ptr<MyApp> Entry::startGame(eng::Platform& platform, eng::DriverCommands* commands) {
    eng::ErrorGuard::setHandler(__G__TRACKBACK__);
    // On the desktop the app's native part is the stand-in; the bridges keep it.
    NativeStandin::install(platform);
    platform.files().setPopupNotify(false);
    auto app = std::make_unique<MyApp>(platform, commands);
    // A failing start-up prints its error block like any other error; the game goes on.
    eng::ErrorGuard::run([&] { app->run(); });
    return app;
}
