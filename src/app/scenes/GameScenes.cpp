#include "app/scenes/GameScenes.h"

#include "app/SceneRegistry.h"
#include "app/scenes/MenuGlobals.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/PlaceholderScene.h"
#include "app/ui/ShopLayer.h"

// The game scene takes its place as it is built.
void registerGameScenes(SceneRegistry& registry) {
    registry.add("MenuScene", [](const SceneArgs&) { return eng::Ptr<eng::Scene>(MenuScene::create()); });
    registry.add("MainScene", [](const SceneArgs& args) { return eng::make<PlaceholderScene>("MainScene", args); });
}

void registerGameGlobals(eng::GlobalFunctions& globals) {
    registerMenuGlobals(globals);
    ShopLayer::registerGlobals(globals);
}
