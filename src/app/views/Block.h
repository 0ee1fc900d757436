#pragma once
// One cell of a block row, or a shot block: a sprite in one of five looks chosen by an effect
// number: 1 ice (with a crack), 2 music (with a pulsing note sign), 3 mix, 4 filler, anything
// else (7 when none is given) standard. Like any sprite it is anchored at its centre.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"

class Block : public eng::Sprite {
public:
    static constexpr int kIce = 1;
    static constexpr int kMusic = 2;
    static constexpr int kMix = 3;
    static constexpr int kFiller = 4;
    static constexpr int kStandard = 7;

    static eng::Ptr<Block> create(eng::Size size, std::optional<int> effect = std::nullopt);
    Block(eng::Size size, std::optional<int> effect);

    // false for an ice block, none for every other.
    std::optional<bool> getBlockEffect() const { return blockEffect; }
    bool isMusicMode() const { return musicMode_; }
    int effect() const { return effect_; }
    // The picture of the look, and the crack or note sign over it (null for the plain looks).
    eng::Node* picture() const { return picture_; }
    eng::Node* overlay() const { return overlay_; }

private:
    void buildNinePatch(const char* image);
    void buildIce();
    void buildMusic();

    int effect_;
    std::optional<bool> blockEffect;
    bool musicMode_ = false;
    eng::Node* picture_ = nullptr;  // children of this block
    eng::Node* overlay_ = nullptr;
};
