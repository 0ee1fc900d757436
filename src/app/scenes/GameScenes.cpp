#include "app/scenes/GameScenes.h"

#include "app/SceneRegistry.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlaceholderScene.h"
#include "engine/platform/GlobalFunctions.h"

// The menu scene takes its place here as it is built.
void registerGameScenes(SceneRegistry& registry) {
    registry.add("MenuScene", [](const SceneArgs& args) { return eng::make<PlaceholderScene>("MenuScene", args); });
    registry.add("MainScene", [](const SceneArgs& args) { return MainScene::create(args); });
}

void registerGameGlobals(eng::GlobalFunctions& globals) {
    globals.registerFunction("updateGamePKLinePrecent", MainScene::updateGamePKLinePrecent);
}
