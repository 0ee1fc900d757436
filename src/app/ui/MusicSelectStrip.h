#pragma once
// The background-track strip of the endless options: a band with the track's name, its number
// out of all, and two arrows that step through the list. Stepping onto an unlocked track chooses
// it (saved at once) and reports it for its preview; a locked track shows its points under a
// greyed name and changes nothing.
#include <functional>

#include "app/views/BgMusicList.h"
#include "engine/base/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Label;
class Sprite;
}  // namespace eng

class MusicSelectStrip : public eng::Node {
public:
    static constexpr float kHeight = 150;
    static constexpr float kArrowSize = 150;
    static constexpr float kArrowGap = 200;  // from the strip's centre to an arrow's inner edge
    static constexpr float kLockedNameRise = 26;
    static constexpr eng::Color3B kUnlockedColor{0, 204, 187};
    static constexpr eng::Color3B kLockedColor{150, 150, 150};

    // Called with a newly chosen unlocked track, after the choice is saved.
    using ChooseListener = std::function<void(int index)>;

    // The strip, anchored at its centre, showing `currentIndex` (1 to the list's size).
    static eng::Ptr<MusicSelectStrip> create(BgMusicList list, int currentIndex, ChooseListener listener);
    MusicSelectStrip(BgMusicList list, int currentIndex, ChooseListener listener);

    int currentIndex() const { return currentIndex_; }
    // A tap on an arrow: -1 left, +1 right. Nothing while that arrow is disabled.
    void move(int step);

private:
    void buildBand();
    eng::Ptr<eng::Button> buildArrow(const char* name, const char* image, float centreX, int step);
    void buildLabels();
    void dim(eng::Button& arrow, bool disabled);
    void showTrack();
    eng::Vec2 centre() const;

    BgMusicList list_;
    int currentIndex_;
    ChooseListener listener_;
    // Children of this strip: they live exactly as long as it does.
    eng::Button* leftArrow_ = nullptr;
    eng::Button* rightArrow_ = nullptr;
    eng::Label* nameLabel_ = nullptr;
    eng::Label* countLabel_ = nullptr;
    eng::Sprite* star_ = nullptr;
    eng::Label* pointsLabel_ = nullptr;
};
