/*
 * Turns progress into a choice of scene and the opacity of a colour drawn over it.
 */
#include "engine/loop/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

TransitionFade::TransitionFade(float duration, Ptr<Scene> scene, Color3B color)
    : TransitionScene(duration, std::move(scene)), color_(color) {}

void TransitionFade::updateProgress(float t) {
    showIncoming_ = t >= 0.5f;
    // Progress 0.25 and 0.75 both give 0.5. The cover reaches 1 exactly at 0.5, where the scenes
    // swap, so the change is hidden behind the full colour.
    cover_ = std::clamp(showIncoming_ ? 2 - 2 * t : 2 * t, 0.f, 1.f);
}

void TransitionFade::drawScenes(Renderer& renderer, const DrawState& parent) {
    Scene* shown = showIncoming_ ? getInScene() : getOutScene();
    if (shown) shown->visit(renderer, parent);
    Size size = Director::getInstance().getVisibleSize();
    auto alpha = static_cast<uint8_t>(std::lround(cover_ * 255));
    renderer.fillRect(parent.world, {0, 0, size.width, size.height}, Color4B(color_, alpha));
}

}  // namespace eng
