#include "engine/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// A texel's colour and alpha times the modulation, blended over a frame pixel, in the software
// renderer's arithmetic: s' = s * mod / 255, colour premultiplied by alpha as c * a / 255, then
// added (saturating, the frame's alpha kept) or blended as s + d * (255 - a) / 255.
struct Modulation {
    uint32_t r, g, b, a;
};

template <bool Add>
inline void blendPixel(uint32_t& dst, uint32_t src, const Modulation& m) {
    uint32_t sa = (src >> 24) * m.a / 255;
    if (sa == 0) return;  // leaves the pixel as it is, in either mode
    uint32_t sr = ((src >> 16) & 0xff) * m.r / 255 * sa / 255;
    uint32_t sg = ((src >> 8) & 0xff) * m.g / 255 * sa / 255;
    uint32_t sb = (src & 0xff) * m.b / 255 * sa / 255;
    uint32_t d = dst;
    uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    if constexpr (Add) {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
    } else {
        uint32_t keep = 255 - sa;
        dr = sr + keep * dr / 255;
        dg = sg + keep * dg / 255;
        db = sb + keep * db / 255;
        da = sa + keep * da / 255;
    }
    dst = (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// x / 255 for every 16-bit lane holding at most 255 * 255: (x * 0x8081) >> 23, exact there.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

// Two pixels at once, each channel in its own 16-bit lane (lanes b, g, r, a of each pixel):
// the same arithmetic as blendPixel, lane for lane.
template <bool Add>
inline __m128i blendTwo(__m128i dst, __m128i src, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i s = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), mod));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha in its four lanes
    // Colour times alpha; the alpha lane times 255, which keeps it.
    __m128i p = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLanes, a), alphaLanes)));
    __m128i d = _mm_unpacklo_epi8(dst, zero);
    if constexpr (Add) {
        p = _mm_andnot_si128(alphaLanes, p);  // the frame's alpha stays
        return _mm_adds_epu8(_mm_packus_epi16(p, zero), dst);
    } else {
        __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
        __m128i out = _mm_add_epi16(p, div255(_mm_mullo_epi16(d, keep)));
        return _mm_packus_epi16(out, zero);
    }
}
#endif

// n texels blended over n frame pixels.
template <bool Add>
void blendRun(uint32_t* dst, const uint32_t* texels, int n, const Modulation& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mod = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                      short(m.g), short(m.b));
    for (; i + 2 <= n; i += 2) {
        __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), blendTwo<Add>(d, s, mod));
    }
#endif
    for (; i < n; ++i) blendPixel<Add>(dst[i], texels[i], m);
}

// Texels are gathered a run at a time, then blended together.
constexpr int kRun = 64;

Modulation modulation(Color4B c) { return {c.r, c.g, c.b, c.a}; }

const uint32_t* row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch);
}

uint32_t* row(SDL_Surface& s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch);
}

// Stretching n texels over m pixels samples texel (step / 2 + i * step) >> 16 for pixel i, with
// step = (n << 16) / m: nearest to each pixel's centre, rounded as the software renderer does.
struct Steps {
    int64_t step, first;
    Steps(int texels, int pixels) : step((int64_t(texels) << 16) / pixels), first(step / 2) {}
    int texel(int i) const { return static_cast<int>((first + i * step) >> 16); }
};

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Surface& target, const SDL_Rect& clip) : target_(target) {
    SDL_Rect whole{0, 0, target.w, target.h};
    if (!SDL_IntersectRect(&whole, &clip, &clip_)) clip_ = {0, 0, 0, 0};
}

void SoftwareBlitter::copy(const SDL_Surface& source, const SDL_Rect& dst, Color4B mod, BlendMode blend) {
    if (mod.a == 0 || dst.w <= 0 || dst.h <= 0 || source.w <= 0 || source.h <= 0) return;
    SDL_Rect part;
    if (!SDL_IntersectRect(&dst, &clip_, &part)) return;
    if (blend == BlendMode::Additive)
        copyRows<true>(source, dst, part, mod);
    else
        copyRows<false>(source, dst, part, mod);
}

template <bool Add>
void SoftwareBlitter::copyRows(const SDL_Surface& source, const SDL_Rect& dst, const SDL_Rect& part, Color4B mod) {
    const Modulation m = modulation(mod);
    const Steps across(source.w, dst.w), down(source.h, dst.h);
    const int x0 = part.x - dst.x;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const uint32_t* from = row(source, down.texel(y - dst.y));
        uint32_t* to = row(target_, y) + part.x;
        int64_t pos = across.first + int64_t(x0) * across.step;
        uint32_t texels[kRun];
        for (int i = 0; i < part.w; i += kRun) {
            int n = std::min(kRun, part.w - i);
            for (int k = 0; k < n; ++k, pos += across.step) texels[k] = from[pos >> 16];
            blendRun<Add>(to + i, texels, n, m);
        }
    }
}

void SoftwareBlitter::copyTurned(const SDL_Surface& source, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down,
                                 Color4B mod, BlendMode blend) {
    if (mod.a == 0 || source.w <= 0 || source.h <= 0) return;
    float xs[4] = {origin.x, origin.x + across.x, origin.x + down.x, origin.x + across.x + down.x};
    float ys[4] = {origin.y, origin.y + across.y, origin.y + down.y, origin.y + across.y + down.y};
    float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    // Far corners (or not numbers) were left out by the caller; the box is clipped before any
    // conversion to whole pixels.
    float left = std::max(std::floor(minX), float(clip_.x)), right = std::min(std::ceil(maxX), float(clip_.x + clip_.w));
    float top = std::max(std::floor(minY), float(clip_.y)), bottom = std::min(std::ceil(maxY), float(clip_.y + clip_.h));
    if (!(left < right && top < bottom)) return;
    SDL_Rect box{int(left), int(top), int(right) - int(left), int(bottom) - int(top)};
    if (blend == BlendMode::Additive)
        turnedRows<true>(source, origin, across, down, box, mod);
    else
        turnedRows<false>(source, origin, across, down, box, mod);
}

// Every pixel whose centre falls inside the parallelogram takes the texel under that centre.
// Along a row the texture coordinates change by a fixed amount a pixel, so each row is one
// span worked out from where its centres enter and leave the texture's edges.
template <bool Add>
void SoftwareBlitter::turnedRows(const SDL_Surface& source, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down,
                                 const SDL_Rect& box, Color4B mod) {
    const float det = across.x * down.y - down.x * across.y;
    if (!(std::fabs(det) > 1e-6f)) return;  // no area
    const float w = float(source.w), h = float(source.h);
    // Texel coordinates (u across, v down) of a frame point p: the inverse of
    // p = origin + (u / w) * across + (v / h) * down.
    const float dudx = down.y / det * w, dudy = -down.x / det * w;
    const float dvdx = -across.y / det * h, dvdy = across.x / det * h;
    const Modulation m = modulation(mod);
    const float maxU = float(source.w - 1), maxV = float(source.h - 1);
    for (int y = box.y; y < box.y + box.h; ++y) {
        float cx = box.x + 0.5f - origin.x, cy = y + 0.5f - origin.y;
        float u0 = cx * dudx + cy * dudy, v0 = cx * dvdx + cy * dvdy;  // at the row's first centre
        // The run of centres i (from the box's left) with 0 <= u < w and 0 <= v < h.
        float lo = 0, hi = float(box.w);
        auto limit = [&](float start, float step, float size) {
            if (step == 0) {
                if (!(start >= 0 && start < size)) hi = lo;
                return;
            }
            float a = (0 - start) / step, b = (size - start) / step;
            if (step < 0) std::swap(a, b);
            lo = std::max(lo, std::ceil(a));
            hi = std::min(hi, std::ceil(b));
        };
        limit(u0, dudx, w);
        limit(v0, dvdx, h);
        if (!(lo < hi)) continue;
        int first = int(lo), last = int(hi);
        uint32_t* to = row(target_, y) + box.x;
        float u = u0 + first * dudx, v = v0 + first * dvdx;
        uint32_t texels[kRun];
        for (int i = first; i < last; i += kRun) {
            int n = std::min(kRun, last - i);
            for (int k = 0; k < n; ++k, u += dudx, v += dvdx) {
                // Kept inside the texture before the conversion (fmax and fmin also take NaN).
                int tu = int(std::fmin(std::fmax(u, 0.f), maxU)), tv = int(std::fmin(std::fmax(v, 0.f), maxV));
                texels[k] = row(source, tv)[tu];
            }
            blendRun<Add>(to + i, texels, n, m);
        }
    }
}

}  // namespace eng
