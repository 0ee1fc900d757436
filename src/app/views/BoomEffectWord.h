#pragma once
// The word that pops up where a row was cleared during a combo: "x" and the number. It lays
// over the whole play field, rises and fades, and removes itself after 1.5 s.
#include "engine/core/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

class BoomEffectWord : public eng::Layer {
public:
    static constexpr float kRise = 200;

    // x and y: where the text shows, in the coordinates of the layer the word is added to.
    static eng::Ptr<BoomEffectWord> create(int count, float x, float y);
    BoomEffectWord(int count, float x, float y);

    eng::Label* text() const { return text_; }
    eng::LayerColor* backdrop() const { return backdrop_; }

private:
    eng::LayerColor* backdrop_ = nullptr;  // children of this word
    eng::Label* text_ = nullptr;
};
