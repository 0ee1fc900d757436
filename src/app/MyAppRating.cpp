// The rating card, shown after a good game until the player has opened the review page once.
#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/GameSfx.h"
#include "app/ui/AppraiseWindow.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"

void MyApp::showUserToEvaluationAlertCustom() {
    if (GameData.get(gd::isEvaluation)) return;
    playSound(GAME_SFX.sound_cheer);
    eventClickUpdate(EVENT_NAME.praise_show_01);
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return;
    auto window = AppraiseWindow::create(0, false);
    window->setPosition(0, 0);
    scene->addChild(window, AppraiseWindow::kZOrder);
}
