#include "engine/base/Stage.h"

#include "engine/base/Node.h"
#include "engine/core/Redraw.h"

namespace eng {
namespace {
Stage*& stageSlot() {
    static Stage* stage = nullptr;
    return stage;
}
}  // namespace

Stage& Stage::current() {
    auto& s = stageSlot();
    if (!s) s = new Stage();
    return *s;
}

Stage* Stage::find() { return stageSlot(); }

void Stage::destroy() {
    Stage* s = stageSlot();
    if (!s) return;
    s->dropOverlay();
    // Nodes still held by timers and actions die with the stage; they must not reach back into it.
    stageSlot() = nullptr;
    delete s;
}

Node& Stage::overlay() {
    if (!overlay_) {
        overlay_ = make<Node>();
        overlay_->setContentSize(visibleSize_);
        events_.setOverlayRoot(overlay_.get());
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
    return *overlay_;
}

void Stage::dropOverlay() {
    if (!overlay_) return;
    overlay_->onExit();
    overlay_->cleanup();
    overlay_.reset();
    events_.setOverlayRoot(nullptr);
    Redraw::mark();  // what it held leaves the picture
}

}  // namespace eng
