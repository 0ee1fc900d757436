#pragma once
// A layer shaded from a start colour to an end colour, each with its own opacity, along a
// direction vector (from the start towards the end; (0, -1), top to bottom, by default). With
// compressed interpolation on (the default) the end colours reach the corners exactly, whatever
// the direction. The node's own opacity and colour multiply both ends.
#include "engine/nodes/Layer.h"

namespace eng {

class LayerGradient : public Layer {
public:
    LayerGradient() = default;

    static Ptr<LayerGradient> create();
    static Ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 along = {0, -1});

    void setStartColor(Color3B c) { start_ = c, markChanged(); }
    Color3B getStartColor() const { return start_; }
    void setEndColor(Color3B c) { end_ = c, markChanged(); }
    Color3B getEndColor() const { return end_; }
    void setStartOpacity(uint8_t o) { startOpacity_ = o, markChanged(); }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t o) { endOpacity_ = o, markChanged(); }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(Vec2 along) { along_ = along, markChanged(); }
    Vec2 getVector() const { return along_; }
    void setCompressedInterpolation(bool on) { compressed_ = on, markChanged(); }
    bool isCompressedInterpolation() const { return compressed_; }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Color3B start_{0, 0, 0}, end_{0, 0, 0};
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Vec2 along_{0, -1};
    bool compressed_ = true;
};

}  // namespace eng
