#pragma once
class SceneRegistry;

// Registers the game's scenes under the names the scene switches use.
void registerGameScenes(SceneRegistry& registry);
