#pragma once
// The parts of the frame drawn on since the clear, kept as a few rectangles of whole pixels
// that do not overlap (touching ones stay apart). A rectangle that overlaps one kept is merged
// with it into their bounds; past kMaxRects the two that grow least together are merged, so
// the area kept may be larger than what was drawn, never smaller.
#include <SDL.h>

#include <vector>

namespace eng {

class DrawnArea {
public:
    static constexpr size_t kMaxRects = 16;

    void reset(int frameWidth, int frameHeight) {
        w_ = frameWidth, h_ = frameHeight;
        rects_.clear();
    }
    // A drawn rectangle in pixels (rounded outward, clipped to the frame).
    void add(const SDL_FRect& drawn);
    bool empty() const { return rects_.empty(); }
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // The rest of the frame, as rectangles that do not overlap.
    std::vector<SDL_Rect> rest() const;

private:
    void merge(size_t into, size_t from);

    int w_ = 0, h_ = 0;
    std::vector<SDL_Rect> rects_;
};

}  // namespace eng
