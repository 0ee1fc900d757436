#pragma once
// The list-shaped background-track picker: one row per track in a clipped vertical list that
// scrolls by dragging, without bounce. The chosen track's row is marked by two pulsing markers;
// a tap on another unlocked row chooses it (saved at once) and reports it for its preview, a
// tap on a locked row shows how many points unlock it.
#include <functional>
#include <vector>

#include "app/views/BgMusicList.h"
#include "engine/base/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class ClippingRectangleNode;
class Label;
class Sprite;
class Touch;
}  // namespace eng

class MusicSelectList : public eng::Node {
public:
    static constexpr float kRowPitch = 85;
    static constexpr float kRowHeight = 80;
    static constexpr float kTapSlop = 20;  // a touch that moves further is a drag
    static constexpr float kMarkerGap = 15;
    static constexpr float kMarkerSlide = 0.5f;
    static constexpr eng::Color3B kChosenColor{6, 199, 215};

    using ChooseListener = std::function<void(int index)>;

    // A full-screen node holding the list; the chosen row is GameData.defaultBgMusic.
    static eng::Ptr<MusicSelectList> create(BgMusicList list, ChooseListener listener);
    MusicSelectList(BgMusicList list, ChooseListener listener);

    // The viewport, in this node's space: (20, 300), (screen width - 40) by (screen top - 730).
    eng::Rect viewport() const;
    // How far the rows are scrolled up: 0 puts the first row at the top, maxScroll() the last
    // row's lower edge on the viewport's lower edge.
    float scroll() const { return scroll_; }
    float maxScroll() const;
    void setScroll(float offset);
    int chosenIndex() const { return chosen_; }
    eng::Node* row(int index) const { return rows_.at(static_cast<size_t>(index - 1)); }
    eng::Label* rowName(int index) const { return names_.at(static_cast<size_t>(index - 1)); }
    eng::Sprite* marker(int side) const { return markers_[side]; }

    // A tap on row `index`.
    void touchListener(int index);
    void showWhichSongToPlay(int index);
    void showLockRemind(int64_t points);
    void unlockNewBgMusic(int index);

private:
    void initMusicSelectList();
    eng::Ptr<eng::Node> itemContent(const BgMusicList::Track& track, int index);
    void scrollToChosen();
    void listenForTouches();
    bool touchBegan(eng::Touch& touch);
    void touchMoved(eng::Touch& touch);
    void touchEnded(eng::Touch& touch);
    // Row at a point in this node's space, or 0.
    int rowAt(eng::Vec2 point) const;
    float rowMidY(int index) const;  // in the scrolled content's space
    // Where the two markers rest beside row `index`'s name (x of left and right marker).
    std::pair<float, float> markerPlaces(int index) const;
    void slideMarkers(float fromLeftX, float fromRightX, float fromY, int index);

    BgMusicList list_;
    ChooseListener listener_;
    int chosen_ = 1;
    float scroll_ = 0;
    float touchStartScroll_ = 0;
    // Children and grandchildren: they live as long as this list.
    eng::ClippingRectangleNode* clip_ = nullptr;
    eng::Node* content_ = nullptr;
    std::vector<eng::Node*> rows_;
    std::vector<eng::Label*> names_;
    eng::Sprite* markers_[2] = {nullptr, nullptr};
};
