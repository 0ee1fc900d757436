#pragma once
// An invisible tap area. It claims every touch, wherever it begins, and never swallows one, so
// whatever lies under it (a scrolling list, a modal panel's own handler) still sees the touch.
// It calls its listener when a touch ends inside it, provided the finger travelled at most
// kSlop points along each axis since the touch began. Only the end point is tested, so a touch
// may begin outside. Its position places its anchor point; users centre it on the cell it covers.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class LayerColor;
class Touch;
}  // namespace eng

class BlankSpaceButton : public eng::Layer {
public:
    using Listener = std::function<void(BlankSpaceButton& widget)>;
    struct Params {
        float width = 0;
        float height = 0;
        Listener listener;
    };
    static constexpr float kSlop = 20;

    static eng::Ptr<BlankSpaceButton> create(Params params);
    explicit BlankSpaceButton(Params params);

    // Only true enables; false, or no value, disables. The widget draws nothing either way.
    void setBButtonEnabled(bool enabled = false) { touchEnabeld_ = enabled; }
    bool isBButtonEnabled() const { return touchEnabeld_; }
    // The transparent layer whose rectangle is tested.
    eng::LayerColor* hitArea() const { return hitArea_; }

private:
    void listenForTouches();
    void touchEnded(const eng::Touch& touch);

    eng::LayerColor* hitArea_ = nullptr;  // the only child: lives as long as the widget
    Listener listener_;
    bool touchEnabeld_ = true;
    eng::Vec2 start_;
};
