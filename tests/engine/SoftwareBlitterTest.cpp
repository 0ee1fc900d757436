// The blitter gives the pixels SDL's own surface blits give: the same texels, the same
// modulation and blending arithmetic, clipped the same way.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/SoftwareBlitter.h"

using namespace eng;

namespace {

// Owns one 32-bit ARGB surface and frees it in the destructor. Moving leaves null behind, which
// SDL_FreeSurface ignores, so the pixels are freed once. Copying is deleted because two owners
// would free the same surface; copy() makes a separate surface instead.
struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
    Surface(const Surface&) = delete;
    ~Surface() { SDL_FreeSurface(s); }
    // The row offset is counted in bytes, since pitch is a byte count and may exceed w * 4, so the
    // cast to Uint32 comes after it.
    Uint32& at(int x, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]; }
    void fill(std::mt19937& rng, bool someClear) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 v = rng();
                // The test for 7 sees the value after this line may have cleared its alpha, so a
                // texel can be cleared here and then made opaque.
                if (someClear && v % 5 == 0) v &= 0x00ffffff;  // fully clear texels too
                if (someClear && v % 7 == 0) v |= 0xff000000;  // and fully opaque ones
                at(x, y) = v;
            }
    }
    Surface copy() const {
        Surface c(s->w, s->h);
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(s, &mode);
        // New surfaces with an alpha channel blend by default, which would mix these pixels into
        // the empty target instead of copying their alpha. Only the blend mode is put aside, so
        // call copy() before setting any colour or alpha modulation.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, c.s, nullptr);
        SDL_SetSurfaceBlendMode(s, mode);
        return c;
    }
};

// Counts pixels, not channels: the break leaves after the first channel that is off by more than
// the tolerance. With tolerance 0, 0xff102030 against 0xff112131 counts once. b must be at least
// as large as a.
int differing(Surface& a, Surface& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x) {
            Uint32 p = a.at(x, y), q = b.at(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

}  // namespace

TEST(SoftwareBlitter, CopiesGiveSdlsPixelsAtEveryScaleModulationAndBlend) {
    struct Case {
        int srcW, srcH;
        SDL_Rect dst;
        Color4B mod;
        BlendMode blend;
    };
    const Case cases[] = {
        {16, 16, {10, 12, 16, 16}, {200, 120, 40, 180}, BlendMode::Additive},  // 1:1
        {32, 32, {5, 7, 21, 13}, {255, 80, 10, 255}, BlendMode::Additive},    // shrunk, unequal axes
        {8, 8, {3, 4, 45, 37}, {90, 255, 200, 77}, BlendMode::Additive},      // grown
        {32, 32, {-9, 30, 40, 40}, {30, 60, 90, 200}, BlendMode::Additive},   // across two edges
        {16, 16, {10, 12, 16, 16}, {200, 120, 40, 180}, BlendMode::Normal},
        {32, 32, {5, 7, 21, 13}, {255, 80, 10, 254}, BlendMode::Normal},
        {8, 8, {3, 4, 45, 37}, {90, 255, 200, 77}, BlendMode::Normal},
        {7, 9, {50, -5, 19, 31}, {1, 2, 3, 4}, BlendMode::Normal},
    };
    // The fixed seed repeats the same pixels on each run. One generator serves all the cases in
    // turn, so adding or moving a case changes the pixels of those after it.
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " onto " << c.dst.w << "x" << c.dst.h << " at "
                                        << c.dst.x << "," << c.dst.y << (c.blend == BlendMode::Additive ? " add" : " blend"));
        Surface src(c.srcW, c.srcH), frame(60, 50);
        src.fill(rng, true);
        frame.fill(rng, false);
        // Taken before the blitter draws, so both results start from the same background.
        Surface theirs = frame.copy();

        // The blitter takes modulation and blend as arguments, while SDL keeps them as state on
        // the source surface, hence the calls that follow.
        SoftwareBlitter(*frame.s, {0, 0, 60, 50}).copy(*src.s, c.dst, c.mod, c.blend);
        SDL_SetSurfaceColorMod(src.s, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetSurfaceAlphaMod(src.s, c.mod.a);
        SDL_SetSurfaceBlendMode(src.s, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // SDL writes the clipped rectangle back through this pointer, so it gets a copy and the
        // case stays as it was.
        SDL_Rect dst = c.dst;
        if (c.dst.x < 0 || c.dst.y < 0 || c.dst.x + c.dst.w > 60 || c.dst.y + c.dst.h > 50) {
            // As SDL's renderer does across an edge: scaled whole first, then blitted.
            Surface whole(c.dst.w, c.dst.h);
            // The scaling pass must move raw texels, alpha included. With the settings from above
            // left on, the modulation would be applied twice, once here and once in the blit from
            // whole.
            SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_NONE);
            SDL_SetSurfaceColorMod(src.s, 255, 255, 255);
            SDL_SetSurfaceAlphaMod(src.s, 255);
            SDL_BlitScaled(src.s, nullptr, whole.s, nullptr);
            SDL_SetSurfaceColorMod(whole.s, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetSurfaceAlphaMod(whole.s, c.mod.a);
            SDL_SetSurfaceBlendMode(whole.s, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(whole.s, nullptr, theirs.s, &dst);
        } else {
            SDL_BlitScaled(src.s, nullptr, theirs.s, &dst);
        }
        EXPECT_EQ(differing(frame, theirs, 0), 0);
    }
}

TEST(SoftwareBlitter, NothingOutsideTheClipChanges) {
    std::mt19937 rng(3);
    Surface src(16, 16), frame(40, 40);
    src.fill(rng, false);
    frame.fill(rng, false);
    Surface before = frame.copy();
    SoftwareBlitter blitter(*frame.s, {10, 10, 10, 10});
    blitter.copy(*src.s, {0, 0, 40, 40}, {255, 255, 255, 255}, BlendMode::Additive);
    // The arguments are a corner and two edge vectors. The corners here are (20,-5), (50,25),
    // (-10,25) and (20,55), a diamond that covers the whole clip and runs past the frame on each
    // side.
    blitter.copyTurned(*src.s, {20, -5}, {30, 30}, {-30, 30}, {255, 255, 255, 255}, BlendMode::Normal);
    int changedInside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            if (!inside) {
                EXPECT_EQ(frame.at(x, y), before.at(x, y)) << x << "," << y;
            }
            changedInside += inside && frame.at(x, y) != before.at(x, y);
        }
    // The clip holds 10 x 10 = 100 pixels. The margin leaves room for a few that happen to come
    // out with the value they had.
    EXPECT_GT(changedInside, 90);
    // A clip off the frame, and a degenerate parallelogram, change nothing.
    SoftwareBlitter(*frame.s, {50, 50, 10, 10}).copy(*src.s, {0, 0, 40, 40}, {255, 255, 255, 255}, BlendMode::Normal);
    Surface after = frame.copy();
    // The edges (10,10) and (20,20) are parallel: 10 * 20 - 10 * 20 = 0, so they enclose no area.
    SoftwareBlitter(*frame.s, {0, 0, 40, 40}).copyTurned(*src.s, {5, 5}, {10, 10}, {20, 20}, {255, 255, 255, 255},
                                                        BlendMode::Normal);
    EXPECT_EQ(differing(frame, after, 0), 0);
}

TEST(SoftwareBlitter, AnUnturnedParallelogramIsTheScaledCopy) {
    // Turned by whole quarter turns (or not at all), every pixel centre lies inside one texel,
    // so a turned copy falls on the same texels as the straight one.
    std::mt19937 rng(11);
    Surface src(8, 8), straight(40, 40);
    src.fill(rng, true);
    straight.fill(rng, false);
    Surface turned = straight.copy();
    // Each texel covers 24 / 8 = 3 pixels across and 16 / 8 = 2 down. The fourth pixel's centre,
    // 3.5 / 3 = 1.17, falls well inside texel 1, so rounding cannot tip it into a neighbour.
    SoftwareBlitter(*straight.s, {0, 0, 40, 40}).copy(*src.s, {4, 6, 24, 16}, {200, 150, 100, 220}, BlendMode::Normal);
    SoftwareBlitter(*turned.s, {0, 0, 40, 40})
        .copyTurned(*src.s, {4, 6}, {24, 0}, {0, 16}, {200, 150, 100, 220}, BlendMode::Normal);
    EXPECT_EQ(differing(straight, turned, 0), 0);
}
