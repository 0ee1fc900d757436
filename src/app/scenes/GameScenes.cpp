/*
 * Connects names to code at start-up: scene names to factories that receive the switch's
 * arguments, and global function names to their handlers, partly by passing the registry on to the
 * menu and the shop.
 */
#include "app/scenes/GameScenes.h"

#include "app/SceneRegistry.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MenuGlobals.h"
#include "app/scenes/MenuScene.h"
#include "app/ui/ShopLayer.h"
#include "engine/platform/GlobalFunctions.h"

void registerGameScenes(SceneRegistry& registry) {
    // The menu ignores its arguments, and the conversion gives the lambda the base scene type as
    // its result.
    registry.add("MenuScene", [](const SceneArgs&) { return eng::Ptr<eng::Scene>(MenuScene::create()); });
    registry.add("MainScene", [](const SceneArgs& args) { return MainScene::create(args); });
}

// The global functions that the native part calls by name.
void registerGameGlobals(eng::GlobalFunctions& globals) {
    globals.registerFunction("updateGamePKLinePrecent", MainScene::updateGamePKLinePrecent);
    registerMenuGlobals(globals);
    ShopLayer::registerGlobals(globals);
}
