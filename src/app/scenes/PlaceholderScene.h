#pragma once
// Stands in for a screen that is not built yet, so that start-up and the scene switches run.
#include <string>

#include "app/SceneRegistry.h"
#include "engine/base/Scene.h"

class PlaceholderScene : public eng::Scene {
public:
    PlaceholderScene(std::string standsFor, SceneArgs args);

    const std::string& standsFor() const { return standsFor_; }
    const SceneArgs& args() const { return args_; }

    void describe(nlohmann::json& out) const override;

private:
    std::string standsFor_;
    SceneArgs args_;
};
