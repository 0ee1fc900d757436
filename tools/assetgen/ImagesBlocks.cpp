// Blocks of the play field and the furniture around them.
#include <cmath>
#include <tuple>
#include <vector>

#include "Images.h"
#include "Synth.h"

namespace assetgen::images {
namespace {

// Paints the blocks, their overlays and the play field's bars and buttons, each on a Canvas of its
// own that is returned to the caller. Every picture is built back to front: a path is laid down, a
// fill or stroke uses it up, and the next layer goes on top, so swapping steps changes the result.
// The plain blocks start from one shared tile, and the ice and crack pictures reuse its size, lip
// and radius so that they line up with it. Clips keep decoration off the lip at the bottom.
constexpr int kBlockW = 159, kBlockH = 86, kLip = 8, kRadius = 14;

// The tile is inset by 1 on each side, so it measures 157 by 84 on the 159 by 86 canvas. Canvas
// cannot be copied; the local one is moved or built in place for the caller.
Canvas block(Rgb body) {
    Canvas c(kBlockW, kBlockH);
    drawTile(c, 1, 1, kBlockW - 2, kBlockH - 2, kRadius, body, kLip);
    return c;
}

}  // namespace

// A shade lighter than the palette's cyan: the lucky wheel's close button writes its slate label on it.
Canvas standardBlock() { return block(palette::cyan.lighter(0.12)); }
Canvas mixBlock() { return block(palette::yellow); }

Canvas fillerBlock() {
    Canvas c = block(palette::slate);
    cairo_t* cr = c.cr();
    // Fine diagonal hatching marks a block that is only there to fill.
    cairo_save(cr);
    // The face without its lip: 86 - 2 - 8 = 76 high, from y 1 to 77. cairo_clip also clears the
    // path, so this outline is not stroked along with the hatching.
    c.roundedRect(1, 1, kBlockW - 2, kBlockH - 2 - kLip, kRadius);
    cairo_clip(cr);
    // Each line climbs 86 to the right while it crosses the height, so the first must start at -86
    // to reach the top left corner. The last starts at 154.
    for (int x = -kBlockH; x < kBlockW; x += 12) {
        cairo_move_to(cr, x, kBlockH);
        cairo_line_to(cr, x + kBlockH, 0);
    }
    c.stroke(palette::white, 2, 0.08);
    cairo_restore(cr);
    return c;
}

Canvas iceBlock() {
    Canvas c(kBlockW, kBlockH);
    cairo_t* cr = c.cr();
    const Rgb ice = Rgb::of(168, 226, 250);
    c.roundedRect(1, 1, kBlockW - 2, kBlockH - 2, kRadius);
    // The translucent darker body covers the full height first; the face laid over it stops 8
    // short, and the strip left over becomes the lip.
    c.fill(Rgb::of(110, 180, 215), 0.55);
    c.roundedRect(1, 1, kBlockW - 2, kBlockH - 2 - kLip, kRadius);
    c.fillVertical(ice.lighter(0.4), ice, 1, kBlockH - kLip, 0.62, 0.42);
    // Frost: diagonal sheens across the face.
    cairo_save(cr);
    c.roundedRect(1, 1, kBlockW - 2, kBlockH - 2 - kLip, kRadius);
    cairo_clip(cr);
    for (double x : {20.0, 44.0, 110.0}) {
        cairo_move_to(cr, x, kBlockH);
        cairo_line_to(cr, x + 26, 0);
        // The sheen at 44 is 8 wide, the others 16. For 44 the corners are (44, 86), (70, 0), (78,
        // 0) and (52, 86).
        cairo_line_to(cr, x + 26 + (x == 44 ? 8 : 16), 0);
        cairo_line_to(cr, x + (x == 44 ? 8 : 16), kBlockH);
        cairo_close_path(cr);
        c.fill(palette::white, 0.22);
    }
    c.roundedRect(4, 3, kBlockW - 8, 24, 10);
    c.fillVertical(palette::white, palette::white, 3, 27, 0.45, 0.0);
    cairo_restore(cr);
    // Drawn after the restore because the rim runs round the lip too, which the clip would cut
    // off. At 2.2 wide it reaches 1.1 outward from 1.5, still inside the canvas.
    c.roundedRect(1.5, 1.5, kBlockW - 3, kBlockH - 3, kRadius);
    c.stroke(palette::white, 2.2, 0.85);
    // Sparkles.
    for (auto [x, y, s] : {std::tuple{24.0, 18.0, 5.0}, {132.0, 54.0, 4.0}, {96.0, 20.0, 3.0}}) {
        c.star(x, y, s, s * 0.25, 4);
        c.fill(palette::white, 0.9);
    }
    return c;
}

Canvas iceCrack(int variant) {
    Canvas c(kBlockW, kBlockH);
    cairo_t* cr = c.cr();
    // The seed depends on the variant alone, so a variant repeats its crack on each run. The draws
    // are taken in sequence: one more uniform() call anywhere alters all that follows it.
    Rng rng(uint64_t(variant) * 131);
    // Ends at y 74, just above the lip. This clip is not restored, so it also bounds the ring and
    // the dot at the end.
    c.roundedRect(4, 4, kBlockW - 8, kBlockH - 8 - kLip, kRadius - 3);
    cairo_clip(cr);
    // The impact moves right with the variant: 1 starts from x 68 with 6 rays, 3 from x 124 with
    // 8. A variant of 5 would start from 180, beyond the block's right edge.
    double cx = 40 + variant * 28 + rng.uniform() * 12, cy = 26 + rng.uniform() * 20;
    int rays = 5 + variant;
    std::vector<std::pair<double, double>> ends;
    for (int r = 0; r < rays; ++r) {
        // Every ray has its own sector, and the jitter shifts it by a part of that. With 6 rays
        // and a uniform() of 0.5, ray 1 turns from 60 to 78 degrees.
        double a = 2 * M_PI * (r + rng.uniform() * 0.6) / rays;
        double x = cx, y = cy;
        cairo_move_to(cr, x, y);
        double len = 30 + rng.uniform() * 45;
        for (int seg = 0; seg < 4; ++seg) {
            // The bend adds up over the four segments, so a ray wanders instead of zigzagging
            // about its first direction.
            a += (rng.uniform() - 0.5) * 0.7;
            x += std::cos(a) * len / 4;
            // The factor 0.75 flattens the rays, as the block is much wider than tall.
            y += std::sin(a) * len / 4 * 0.75;
            cairo_line_to(cr, x, y);
        }
        ends.push_back({x, y});
    }
    // Stroking empties cairo's path, so a copy of all the rays is kept for the second stroke. The
    // copy belongs to this function and is destroyed after use.
    cairo_path_t* path = cairo_copy_path(cr);
    // A dark edge under a bright line reads as a crack in the ice.
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1.2);
    c.stroke(Rgb::of(30, 90, 130), 2.6, 0.55);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    c.stroke(palette::white, 1.6, 0.95);
    cairo_path_destroy(path);
    // A ring of short cross-cracks around the impact.
    for (int r = 0; r < rays; ++r) {
        // An arc spans 0.7 of its sector and leaves a gap: with 6 rays, 42 of 60 degrees.
        double a0 = 2 * M_PI * r / rays + 0.3, a1 = a0 + 2 * M_PI / rays * 0.7;
        double rad = 10 + rng.uniform() * 8;
        // Stroked one at a time; in a shared path cairo_arc would join each arc to the previous
        // one with a straight line.
        cairo_arc(cr, cx, cy, rad, a0, a1);
        c.stroke(palette::white, 1.2, 0.8);
    }
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
    c.fill(palette::white, 0.9);
    return c;
}

Canvas musicBlock(int width) {
    Canvas c(width, kBlockH);
    cairo_t* cr = c.cr();
    drawTile(c, 1, 1, width - 2, kBlockH - 2, kRadius, palette::orange.mix(palette::yellow, 0.35), kLip);
    // Staff lines, faint, across the face.
    for (int i = 0; i < 5; ++i) {
        // Lines at y 18, 28, 38, 48 and 58, clear of the lip. They stop 10 short of both sides, so
        // no clip is needed at the rounded corners.
        double y = 18 + i * 10;
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, width - 10, y);
    }
    c.stroke(palette::white, 1.2, 0.16);
    return c;
}

Canvas musicSign(int variant) {
    Canvas c(60, 60);
    static const char* glyphs[] = {"\u266A", "\u266B", "\u266C"};
    TextStyle style;
    style.size = 46;
    style.bold = false;
    style.color = palette::ink;
    style.alpha = 0.35;
    // Variants count from 1: 1 to 3 pick the glyphs in order and 4 wraps to the first. This dark
    // copy, 1.5 right and down, must come first to lie behind the white one.
    c.text(glyphs[(variant - 1) % 3], 31.5, 3.5, style);
    style.color = palette::white;
    style.alpha = 1;
    c.text(glyphs[(variant - 1) % 3], 30, 2, style);
    return c;
}

Canvas musicSelected() {
    Canvas c(48, 48);
    c.star(24, 24, 14, 5, 4);
    // The gradient's radius equals the star's outer 14, so full cyan is reached just at the tips.
    c.fillRadial(palette::white, palette::cyan, 24, 24, 14);
    cairo_arc(c.cr(), 24, 24, 20, 0, 2 * M_PI);
    c.stroke(palette::cyan, 2, 0.6);
    return c;
}

// ---- play field furniture ----

Canvas shootColumn(bool pressed) {
    // Nine-slice: 20-point caps. The normal state is clear so the rows show; the pressed state
    // lights the column from its foot, the glow fading in the stretched middle.
    Canvas c(60, 120);
    if (!pressed) return c;
    cairo_t* cr = c.cr();
    // Runs upward from the foot, so stop 0 is y 120, 1/3 is y 80 and 2/3 is y 40. The colour is
    // palette::cyan as rounded fractions: 55 / 255 is 0.22.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 120, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.22, 0.78, 0.89, 0.42);
    cairo_pattern_add_color_stop_rgba(p, 1.0 / 3, 0.22, 0.78, 0.89, 0.30);
    cairo_pattern_add_color_stop_rgba(p, 2.0 / 3, 0.22, 0.78, 0.89, 0.02);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.22, 0.78, 0.89, 0.0);
    cairo_rectangle(cr, 0, 0, 60, 120);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bright side edges.
    cairo_pattern_t* q = cairo_pattern_create_linear(0, 120, 0, 0);
    cairo_pattern_add_color_stop_rgba(q, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(q, 1.0 / 3, 1, 1, 1, 0.35);
    // Beyond the last stop cairo keeps its colour, so the edges stay clear from y 40 to the top.
    cairo_pattern_add_color_stop_rgba(q, 2.0 / 3, 1, 1, 1, 0.0);
    cairo_rectangle(cr, 0, 0, 2, 120);
    cairo_rectangle(cr, 58, 0, 2, 120);
    cairo_set_source(cr, q);
    cairo_fill(cr);
    cairo_pattern_destroy(q);
    return c;
}

Canvas shootDivider() {
    // 4 wide; the top cap fades out, the middle and the foot are a soft line.
    Canvas c(4, 36);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 36);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0 / 3, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.22);
    // The line is 2 wide, with a clear column on either side. The fade ends at a third of 36, y
    // 12.
    cairo_rectangle(cr, 1, 0, 2, 36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c;
}

Canvas deathLineBar() {
    Canvas c(60, 16);
    cairo_t* cr = c.cr();
    // A glowing line whose ends fade (they sit in the 20-point caps).
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 60, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1.0 / 3, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 2.0 / 3, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    // Glow and lines are collected in a group, so that the mask below fades them as one picture.
    // Only the alpha of the fade pattern counts there.
    cairo_push_group(cr);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.22, 0.78, 0.89, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 0.22, 0.78, 0.89, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.22, 0.78, 0.89, 0);
    cairo_rectangle(cr, 0, 0, 60, 16);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Both lines are centred on y 8, where the glow peaks: 6.5 to 9.5 and 7.5 to 8.5.
    cairo_rectangle(cr, 0, 6.5, 60, 3);
    c.fill(palette::cyan.lighter(0.6), 1);
    cairo_rectangle(cr, 0, 7.5, 60, 1);
    c.fill(palette::white, 1);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    return c;
}

Canvas shootBottomBand() {
    Canvas c(768, 205);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 768, 205);
    c.fillVertical(palette::ground.darker(0.2), palette::ground.darker(0.55), 0, 205, 0.92, 0.98);
    cairo_rectangle(cr, 0, 0, 768, 3);
    c.fill(palette::cyan, 0.9);
    cairo_rectangle(cr, 0, 3, 768, 14);
    c.fillVertical(palette::cyan, palette::cyan, 3, 17, 0.3, 0.0);
    return c;
}

Canvas tilesGrid() {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    // Lines run along the top and left edges only, so repeated tiles do not double them. Filling
    // both as one path keeps their crossing from being painted twice.
    cairo_rectangle(cr, 0, 0, 80, 1);
    cairo_rectangle(cr, 0, 0, 1, 80);
    c.fill(palette::white, 0.09);
    cairo_rectangle(cr, 40, 0, 1, 80);
    cairo_rectangle(cr, 0, 40, 80, 1);
    c.fill(palette::white, 0.04);
    cairo_rectangle(cr, 0, 0, 2, 2);
    c.fill(palette::white, 0.22);
    return c;
}

Canvas comboBarBack() {
    Canvas c(30, 30);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 30, 30);
    c.fillVertical(Rgb::of(10, 18, 26), Rgb::of(24, 36, 48), 0, 30, 0.75, 0.65);
    cairo_rectangle(cr, 0, 29, 30, 1);
    c.fill(palette::cyan, 0.35);
    return c;
}

Canvas comboBarFill() {
    Canvas c(24, 30);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 24, 0);
    // The outer thirds are flat and the blend lies between x 8 and 16, so stretching the middle
    // leaves both ends in pure colour.
    cairo_pattern_add_color_stop_rgb(p, 0, palette::cyan.r, palette::cyan.g, palette::cyan.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0 / 3, palette::cyan.r, palette::cyan.g, palette::cyan.b);
    cairo_pattern_add_color_stop_rgb(p, 2.0 / 3, palette::yellow.r, palette::yellow.g, palette::yellow.b);
    cairo_pattern_add_color_stop_rgb(p, 1, palette::yellow.r, palette::yellow.g, palette::yellow.b);
    cairo_rectangle(cr, 0, 4, 24, 22);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 4, 24, 8);
    c.fill(palette::white, 0.3);
    cairo_rectangle(cr, 22, 4, 2, 22);
    c.fill(palette::white, 0.8);
    return c;
}

Canvas pauseButton(bool pressed) {
    Canvas c(40, 40);
    c.roundedRect(1, 1, 38, 38, 12);
    c.fill(pressed ? palette::cyan : palette::white, pressed ? 1.0 : 0.14);
    c.roundedRect(1.5, 1.5, 37, 37, 12);
    c.stroke(palette::white, 1.5, pressed ? 0.9 : 0.5);
    // The bars span x 13 to 18 and 22 to 27, and y 11 to 29, which centres the pair on (20, 20).
    cairo_rectangle(c.cr(), 13, 11, 5, 18);
    cairo_rectangle(c.cr(), 22, 11, 5, 18);
    c.fill(pressed ? palette::ink : palette::white);
    return c;
}

}  // namespace assetgen::images
