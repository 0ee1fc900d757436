#pragma once
// A scene that switches from the running scene to a new one over a duration, drawing both as
// it likes. Replace the running scene with it (Director::replaceScene); it takes over the old
// scene. While it runs both scenes are on the stage and touches and the back key are ignored.
// When it ends the old scene exits, is cleaned up and released, the new scene becomes the
// running one and hears onEnterTransitionDidFinish. A transition replaced before its end is cut
// short: its old scene goes and its new scene is what replaces it.
#include "engine/base/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool takesOutgoingScene() const override { return true; }
    void setOutgoingScene(const Ptr<Scene>& outgoing) override;

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const DrawState& parent) override;
    bool drawsChildrenPlainly() const override { return false; }

protected:
    TransitionScene(float duration, Ptr<Scene> incoming);
    // Progress from 0 (only the old scene) to 1 (only the new one).
    virtual void updateProgress(float t) = 0;
    // Draws the scenes for the current progress; by default the old one under the new one.
    virtual void drawScenes(Renderer& renderer, const DrawState& parent);

private:
    void finish();
    Ptr<Scene> cutShort();  // ends at once, leaving the new scene entered

    float duration_;
    Ptr<Scene> in_, out_;
};

}  // namespace eng
