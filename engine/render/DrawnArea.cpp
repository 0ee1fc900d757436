#include "engine/render/DrawnArea.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect bounds(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
int clampTo(float v, int high) {
    if (!(v > 0)) return 0;  // NaN too
    return v >= static_cast<float>(high) ? high : static_cast<int>(v);
}
}  // namespace

void DrawnArea::add(const SDL_FRect& drawn) {
    int x0 = clampTo(std::floor(drawn.x), w_), y0 = clampTo(std::floor(drawn.y), h_);
    int x1 = clampTo(std::ceil(drawn.x + drawn.w), w_), y1 = clampTo(std::ceil(drawn.y + drawn.h), h_);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    for (const SDL_Rect& kept : rects_)
        if (kept.x <= r.x && kept.y <= r.y && kept.x + kept.w >= r.x + r.w && kept.y + kept.h >= r.y + r.h) return;
    rects_.push_back(r);
    // Merges until no two overlap: each merge can reach others.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size() && !merged; ++j)
                if (overlap(rects_[i], rects_[j])) merge(i, j), merged = true;
        if (!merged && rects_.size() > kMaxRects) {
            size_t bi = 0, bj = 1;
            long long best = -1;
            for (size_t i = 0; i < rects_.size(); ++i)
                for (size_t j = i + 1; j < rects_.size(); ++j) {
                    long long growth = area(bounds(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]);
                    if (best < 0 || growth < best) best = growth, bi = i, bj = j;
                }
            merge(bi, bj), merged = true;
        }
    }
}

void DrawnArea::merge(size_t into, size_t from) {
    rects_[into] = bounds(rects_[into], rects_[from]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(from));
}

std::vector<SDL_Rect> DrawnArea::rest() const {
    std::vector<int> edges{0, h_};
    for (const SDL_Rect& r : rects_) edges.push_back(r.y), edges.push_back(r.y + r.h);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<SDL_Rect> out;
    std::vector<SDL_Rect> across;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        int top = edges[e], bottom = edges[e + 1];
        across.clear();
        for (const SDL_Rect& r : rects_)
            if (r.y <= top && r.y + r.h >= bottom) across.push_back(r);
        std::sort(across.begin(), across.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
        int x = 0;
        for (const SDL_Rect& r : across) {
            if (r.x > x) out.push_back({x, top, r.x - x, bottom - top});
            x = std::max(x, r.x + r.w);
        }
        if (x < w_) out.push_back({x, top, w_ - x, bottom - top});
    }
    return out;
}

}  // namespace eng
