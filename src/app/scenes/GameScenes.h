#pragma once
class SceneRegistry;
namespace eng {
class GlobalFunctions;
}

// Registers the game's scenes under the names the scene switches use.
void registerGameScenes(SceneRegistry& registry);
// Registers the game's global functions that the native part calls by name.
void registerGameGlobals(eng::GlobalFunctions& globals);
