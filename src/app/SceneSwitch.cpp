#include "app/SceneSwitch.h"

#include "engine/base/Director.h"

void SceneSwitch::replace(const eng::Ptr<eng::Scene>& scene, float fadeSeconds) {
    if (!scene) return;
    auto& director = eng::Director::getInstance();
    (void)fadeSeconds;
    director.replaceScene(scene);
}
