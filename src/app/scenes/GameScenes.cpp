#include "app/scenes/GameScenes.h"

#include "app/SceneRegistry.h"
#include "app/scenes/PlaceholderScene.h"

// The menu and the game scene take these places as they are built.
void registerGameScenes(SceneRegistry& registry) {
    for (const char* name : {"MenuScene", "MainScene"}) {
        registry.add(name, [name](const SceneArgs& args) { return eng::make<PlaceholderScene>(name, args); });
    }
}
