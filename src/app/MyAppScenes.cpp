// The application's two scene switches and its exit.
#include "app/MyApp.h"
#include "app/SceneSwitch.h"
#include "engine/loop/Director.h"
#include "engine/platform/Audio.h"

void MyApp::enterMenuScene(const std::string& type) {
    audio().setMusicVolume(0.8);
    stopMusic();
    // "first" gives a length of 0, which SceneSwitch takes as a direct replacement without a fade.
    SceneSwitch::replace(scenes_.create("MenuScene", {}), type == "first" ? 0.0f : 0.3f);
}

void MyApp::enterTorvekScene2(std::optional<int> type, std::optional<int> level) {
    // An absent type equals neither number, so the music volume then stays as it was.
    if (type == 3 || type == 4) audio().setMusicVolume(0.5);
    SceneSwitch::replace(scenes_.create("MainScene", {type, level}), 0.6f);
}

void MyApp::exit() {
    exitRequested_ = true;
    eng::Director::getInstance().end();
}
