// The menu board's title in block letters: 44 solid bars that fly into place at once.
#include <vector>

#include "app/ui/MenuBoard.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

namespace {

constexpr float kBackdropHeight = 250;
constexpr float kLetterGap = 4;

// Bar kinds by size: vertical strokes 12 by 42 or 37, horizontal ones 28, 38 or 42 by 12.
enum class Bar { V, ShortV, H28, H38, H42 };
// Where a bar stands: a vertical above or below the centre line; a horizontal at the top, just
// above or below the centre line, or at the bottom.
enum class Slot { Up, Down, Top, Above, Below, Bottom };

struct Stroke {
    Bar bar;
    float x;  // from the letter's left edge
    Slot slot;
};

struct Letter {
    float width;
    std::vector<Stroke> strokes;
};

using B = Bar;
using S = Slot;

const std::vector<Letter> kFirstWord = {
    {111, {{B::H42, 0, S::Top}, {B::V, 43, S::Up}, {B::V, 43, S::Down}, {B::V, 56, S::Up}, {B::V, 56, S::Down},
           {B::H42, 69, S::Top}}},  // T
    {54, {{B::V, 0, S::Up}, {B::V, 0, S::Down}, {B::H28, 13, S::Top}, {B::H28, 13, S::Bottom}, {B::V, 42, S::Up},
          {B::V, 42, S::Down}}},  // O
    {83, {{B::V, 0, S::Up}, {B::V, 0, S::Down}, {B::H28, 13, S::Top}, {B::H28, 13, S::Above}, {B::V, 42, S::Up},
          {B::ShortV, 42, S::Down}, {B::H28, 55, S::Bottom}}},  // R
};
const std::vector<Letter> kSecondWord = {
    {80, {{B::V, 0, S::Up}, {B::V, 13, S::Up}, {B::V, 13, S::Down}, {B::H28, 26, S::Bottom}, {B::V, 55, S::Down},
          {B::V, 55, S::Up}, {B::V, 68, S::Up}}},  // V
    {68, {{B::V, 0, S::Up}, {B::V, 0, S::Down}, {B::V, 13, S::Up}, {B::V, 13, S::Down}, {B::H42, 26, S::Top},
          {B::H38, 26, S::Above}, {B::H38, 26, S::Below}, {B::H28, 26, S::Bottom}}},  // E
    {96, {{B::V, 0, S::Up}, {B::V, 0, S::Down}, {B::V, 13, S::Down}, {B::H28, 13, S::Top}, {B::H28, 26, S::Above},
          {B::H28, 26, S::Below}, {B::V, 55, S::Up}, {B::ShortV, 55, S::Down}, {B::H28, 68, S::Top},
          {B::H28, 68, S::Bottom}}},  // K
};

Size sizeOf(Bar bar) {
    switch (bar) {
    case Bar::V: return {12, 42};
    case Bar::ShortV: return {12, 37};
    case Bar::H28: return {28, 12};
    case Bar::H38: return {38, 12};
    case Bar::H42: return {42, 12};
    }
    return {};
}

// The lower edge of a bar: verticals stand just above the centre line (126) or hang just below
// it (top at 124); horizontals have their top at 168 or 124, or their bottom at 126 or 82.
float bottomOf(Slot slot, Size size) {
    switch (slot) {
    case Slot::Up: return 126;
    case Slot::Down: return 124 - size.height;
    case Slot::Top: return 168 - size.height;
    case Slot::Above: return 126;
    case Slot::Below: return 124 - size.height;
    case Slot::Bottom: return 82;
    }
    return 0;
}

bool isUpper(Slot slot) { return slot == Slot::Up || slot == Slot::Top || slot == Slot::Above; }

const Color4B kWhite{255, 255, 255, 255};
const Color4B kCyan{87, 199, 211, 255};

}  // namespace

LayerColor* MenuBoard::torvekAnimation() {
    Size screen = Director::getInstance().getVisibleSize();
    auto backdrop = LayerColor::create(Color4B{1, 1, 1, 1}, screen.width, kBackdropHeight);
    backdrop->setName("torvekAnimation");
    backdrop->setIgnoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint({0.5f, 0.5f});
    backdrop->setPosition(screen.width / 2, screen.height / 2 + 300);
    addChild(backdrop);

    int index = 0;
    // The bars alternate white and cyan until the cyan ones are spent: 24 white, 20 cyan.
    auto addBar = [&](const Stroke& stroke, float letterX, Vec2 start) {
        Size size = sizeOf(stroke.bar);
        auto bar = LayerColor::create(index % 2 == 1 && index < 40 ? kCyan : kWhite, size.width, size.height);
        bar->setName("titleBar");
        bar->setPosition(start);
        Vec2 place{letterX + stroke.x, bottomOf(stroke.slot, size)};
        bar->runAction(EaseSineOut::create(MoveTo::create(1, place)));
        backdrop->addChild(bar);
        ++index;
        return place;
    };

    // The first word rises and falls into place from the backdrop's edges; the stem of its first
    // letter slides in from the left edge along the centre line.
    float x = screen.width / 2 - 260 - sizeOf(kFirstWord[0].strokes[0].bar).width / 2;
    for (size_t l = 0; l < kFirstWord.size(); ++l) {
        for (const Stroke& stroke : kFirstWord[l].strokes) {
            Size size = sizeOf(stroke.bar);
            float y = bottomOf(stroke.slot, size);
            bool stem = l == 0 && stroke.bar == Bar::V && stroke.x == 43;
            Vec2 start = stem ? Vec2{0, y} : Vec2{x + stroke.x, isUpper(stroke.slot) ? kBackdropHeight : -size.height};
            addBar(stroke, x, start);
        }
        x += kFirstWord[l].width + kLetterGap;
    }
    // The second word slides in from the screen's right edge; its last letter drops from the top.
    x = screen.width / 2;
    for (size_t l = 0; l < kSecondWord.size(); ++l) {
        bool last = l + 1 == kSecondWord.size();
        for (const Stroke& stroke : kSecondWord[l].strokes) {
            float y = bottomOf(stroke.slot, sizeOf(stroke.bar));
            addBar(stroke, x, last ? Vec2{x + stroke.x, kBackdropHeight} : Vec2{screen.width, y});
        }
        x += kSecondWord[l].width + kLetterGap;
    }
    return backdrop.get();
}
