/*
 * Runs two scenes under one node while an action on that node moves the progress from 0 to 1 and
 * then calls finish. Both ways of ending move the new scene out of in_ before onExit and cleanup,
 * so the teardown reaches only what this node still holds.
 */
#include "engine/loop/TransitionScene.h"

#include <functional>

#include "engine/actions/CallFunc.h"
#include "engine/loop/Director.h"
#include "engine/actions/Sequence.h"

namespace eng {
namespace {
// Hands the progress of its duration to a function.
class ProgressAction : public ActionInterval {
public:
    ProgressAction(float duration, std::function<void(float)> fn) : fn_(std::move(fn)) { duration_ = duration; }
    void update(float t) override { fn_(t); }

private:
    std::function<void(float)> fn_;
};
}  // namespace

TransitionScene::TransitionScene(float duration, Ptr<Scene> incoming)
    : duration_(duration > 0 ? duration : 0), in_(std::move(incoming)) {}

void TransitionScene::setOutgoingScene(const Ptr<Scene>& outgoing) {
    if (auto* running = dynamic_cast<TransitionScene*>(outgoing.get())) {
        // If A to B is replaced by a transition to C, A is dropped and B becomes the outgoing
        // scene here.
        out_ = running->cutShort();
    } else {
        out_ = outgoing;
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().cancelAllTouches();
    if (in_) in_->onEnter();
    // Sets the starting state before the action's first step, so a draw in between has valid
    // progress.
    updateProgress(0);
    // The actions of this node end with it, so `this` is valid whenever they run.
    runAction(Sequence::create(make<ProgressAction>(duration_, [this](float t) { updateProgress(t); }),
                               CallFunc::create([this] { finish(); })));
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The running checks keep a scene that has already exited from exiting twice.
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_ && in_->isRunning()) in_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (in_) in_->cleanup();
    out_.reset();
    in_.reset();
}

void TransitionScene::visit(Renderer& renderer, const DrawState& parent) {
    drawScenes(renderer, parent);
    Scene::visit(renderer, parent);
}

void TransitionScene::drawScenes(Renderer& renderer, const DrawState& parent) {
    if (out_) out_->visit(renderer, parent);
    if (in_) in_->visit(renderer, parent);
}

void TransitionScene::finish() {
    // Holds this object until the end of the function, because finishTransition may drop the last
    // other reference.
    Ptr<TransitionScene> self(this);
    Ptr<Scene> in = std::move(in_);
    Ptr<Scene> out = std::move(out_);
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out.reset();
    }
    onExit();
    cleanup();
    if (!in) return;
    // Undoes a shift or hiding that a subclass may have used for its effect.
    in->setPosition(0, 0);
    in->setVisible(true);
    Director& director = Director::getInstance();
    // The calls above may have made another scene the running one, which must then not be
    // displaced.
    if (director.getRunningScene() == this) director.finishTransition(in);
    in->onEnterTransitionDidFinish();
}

Ptr<Scene> TransitionScene::cutShort() {
    Ptr<Scene> in = std::move(in_);
    onExit();
    cleanup();  // the old scene goes with it
    if (in) {
        in->setPosition(0, 0);
        in->setVisible(true);
    }
    return in;
}

}  // namespace eng
