/*
 * Hands the director the new scene, wrapped in a fade when the length is above zero; a null scene
 * leaves the running one in place.
 */
#include "app/SceneSwitch.h"

#include "engine/loop/Director.h"
#include "engine/loop/TransitionFade.h"

void SceneSwitch::replace(const eng::Ptr<eng::Scene>& scene, float fadeSeconds) {
    if (!scene) return;
    auto& director = eng::Director::getInstance();
    if (fadeSeconds > 0)
        director.replaceScene(eng::TransitionFade::create(fadeSeconds, scene));
    else
        director.replaceScene(scene);
}
