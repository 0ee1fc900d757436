#pragma once
#include "engine/loop/TransitionScene.h"
#include "engine/core/Types.h"

namespace eng {

// The old scene fades to a colour (black by default) in the first half, then the new scene
// fades in from it in the second.
class TransitionFade : public TransitionScene {
public:
    TransitionFade(float duration, Ptr<Scene> scene, Color3B color = Color3B::black());
    static Ptr<TransitionFade> create(float duration, Ptr<Scene> scene, Color3B color = Color3B::black()) {
        return make<TransitionFade>(duration, std::move(scene), color);
    }

protected:
    void updateProgress(float t) override;
    void drawScenes(Renderer& renderer, const DrawState& parent) override;

private:
    Color3B color_;
    float cover_ = 0;  // opacity of the colour, 0..1
    bool showIncoming_ = false;
};

}  // namespace eng
