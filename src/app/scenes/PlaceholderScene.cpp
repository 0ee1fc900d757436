/*
 * A scene without content of its own, whose given name serves as node name and described text.
 */
#include "app/scenes/PlaceholderScene.h"

#include <nlohmann/json.hpp>

PlaceholderScene::PlaceholderScene(std::string standsFor, SceneArgs args)
    : standsFor_(std::move(standsFor)), args_(args) {
    setName(standsFor_);
}

void PlaceholderScene::describe(nlohmann::json& out) const {
    eng::Scene::describe(out);
    out["text"] = standsFor_;
}
