// Icons, medals, trophies and the shop's goods.
#include <cmath>
#include <cstdio>

#include "Glyphs.h"
#include "Images.h"

namespace assetgen::images {
namespace {

// Appends a full circle to the current path and paints nothing; the caller fills or strokes it.
// Without cairo_new_sub_path, cairo_arc would draw a straight line from the previous current point
// to the circle's start. gamepadIcon relies on this to put two separate buttons into one fill.
void circle(const Canvas& c, double cx, double cy, double r) {
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
}

// Paints back to front: a dark star 6% of r lower, which shows as a lower edge, then the gradient
// star at 94%, then a half-size white sheen. Sizes and offsets are fractions of r, so the look
// stays the same at whatever size the callers ask for.
void shinyStar(const Canvas& c, double cx, double cy, double r) {
    c.star(cx, cy + r * 0.06, r, r * 0.45);
    c.fill(Rgb::of(196, 120, 10));
    c.star(cx, cy, r * 0.94, r * 0.42);
    c.fillVertical(palette::yellow.lighter(0.35), palette::yellow.darker(0.08), cy - r, cy + r);
    c.star(cx, cy - r * 0.08, r * 0.5, r * 0.22);
    c.fill(palette::white, 0.35);
}

// The dark copy sits 4% of s lower and must be painted first, so that only its lower edge shows.
// The gradient runs from s/2 above cy to s/2 below it, so s has to match the heart's drawn height
// for the full colour range to appear.
void heartShape(const Canvas& c, double cx, double cy, double s, Rgb body) {
    c.heart(cx, cy + s * 0.04, s);
    c.fill(body.darker(0.4));
    c.heart(cx, cy, s * 0.96);
    c.fillVertical(body.lighter(0.25), body.darker(0.05), cy - s / 2, cy + s / 2);
    // Builds the highlight as a tilted ellipse: a circle drawn while the axes are rotated and y is
    // squashed to 0.6. Cairo does not keep the path in the saved state, so the shape survives the
    // restore and is filled afterwards. For s = 58 its radii are about 7 and 4.2.
    cairo_save(c.cr());
    cairo_translate(c.cr(), cx - s * 0.2, cy - s * 0.22);
    cairo_rotate(c.cr(), -0.6);
    cairo_scale(c.cr(), 1, 0.6);
    circle(c, 0, 0, s * 0.12);
    cairo_restore(c.cr());
    c.fill(palette::white, 0.65);
}

// The orange copy is shifted right as well as down, so the edge shows on two sides of the bolt.
void boltShape(const Canvas& c, double cx, double cy, double s) {
    c.bolt(cx + s * 0.02, cy + s * 0.03, s);
    c.fill(palette::orange.darker(0.2));
    c.bolt(cx, cy, s * 0.95);
    c.fillVertical(palette::yellow.lighter(0.4), palette::yellow.mix(palette::orange, 0.35), cy - s / 2, cy + s / 2);
}

// Gives gold, silver and bronze for 1 to 3 and a repeating colour after that. Needs n >= 1: for
// smaller values n - 4 can leave a negative remainder, which is no valid index.
Rgb medalColor(int n) {
    switch (n) {
        case 1: return Rgb::of(255, 196, 40);
        case 2: return Rgb::of(200, 210, 222);
        case 3: return Rgb::of(214, 132, 72);
        default: {
            const Rgb cycle[] = {palette::cyan, palette::purple, palette::green, palette::orange, Rgb::of(232, 80, 150)};
            // Number 4 takes index 0 (cyan), 8 takes index 4 (the pink), and 9 starts again at
            // cyan, so 10 is purple like 5.
            return cycle[(n - 4) % 5];
        }
    }
}

// Centres the number vertically by moving the text up half its measured height; cx is passed on as
// it is. The 16-byte buffer holds a 32-bit int with its sign and terminator, 12 bytes at most.
void numberLabel(const Canvas& c, int n, double cx, double cy, double size, Rgb color) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    TextStyle style;
    style.size = size;
    style.color = color;
    double w, h;
    c.measure(text, style, w, h);
    c.text(text, cx, cy - h / 2, style);
}

}  // namespace

Canvas starIcon(int size) {
    Canvas c(size, size);
    shinyStar(c, size / 2.0, size / 2.0 + 1, size * 0.47);
    return c;
}

Canvas lifeIcon(bool red) {
    Canvas c(64, 64);
    heartShape(c, 32, 34, 58, red ? Rgb::of(236, 28, 36) : Rgb::of(250, 84, 104));
    return c;
}

Canvas energyIcon() {
    Canvas c(64, 64);
    boltShape(c, 32, 32, 60);
    return c;
}

Canvas hotIcon() {
    Canvas c(56, 56);
    drawGlyph(c, "flame", 28, 29, 52, palette::orange);
    // The smaller yellow flame is centred 6 units lower, so it sits in the base of the orange one
    // and has to come second.
    drawGlyph(c, "flame", 28, 35, 30, palette::yellow);
    return c;
}

Canvas shopIcon() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    // A shopping bag with a star.
    c.roundedRect(18, 34, 60, 52, 10);
    c.fill(palette::white);
    cairo_new_sub_path(cr);
    // The negative arc runs from angle 0 back to -pi. As y grows downwards, that is the upper half
    // circle, from (62, 36) over (48, 22) to (34, 36). Its ends reach just below the bag's top
    // edge at y = 34, which joins the handle to the bag. A plain cairo_arc would hang the handle
    // downwards.
    cairo_arc_negative(cr, 48, 36, 14, 0, M_PI);
    c.stroke(palette::white, 6);
    c.star(48, 60, 15, 6.5);
    c.fill(palette::orange);
    return c;
}

Canvas gamepadIcon() {
    Canvas c(90, 90);
    cairo_t* cr = c.cr();
    c.roundedRect(8, 26, 74, 40, 20);
    c.fill(palette::white);
    // The two bars of the pad's cross share the centre (29, 45) and go into one fill. Both run in
    // the same direction, so cairo's default winding rule fills the overlap too.
    cairo_rectangle(cr, 20, 42, 18, 6);
    cairo_rectangle(cr, 26, 36, 6, 18);
    c.fill(palette::ground);
    circle(c, 60, 40, 4.5);
    circle(c, 69, 49, 4.5);
    c.fill(palette::orange);
    return c;
}

Canvas bannerStar() {
    Canvas c(100, 100);
    cairo_rectangle(c.cr(), 0, 0, 100, 100);
    // Same colour at both ends, with opacity falling from 0.35 to 0, makes a glow. It is painted
    // before the star so that it stays behind it.
    c.fillRadial(palette::yellow, palette::yellow, 50, 52, 50, 0.35, 0.0);
    shinyStar(c, 50, 52, 42);
    return c;
}

Canvas lockIcon() {
    Canvas c(110, 140);
    cairo_t* cr = c.cr();
    const Rgb gold = palette::yellow;
    cairo_new_sub_path(cr);
    // The shackle is the upper half circle from (27, 56) to (83, 56), with a straight leg down on
    // each side, all in one stroke. The legs end at y = 70, and the body, painted later from y =
    // 60, hides their ends.
    cairo_arc(cr, 55, 56, 28, M_PI, 2 * M_PI);
    cairo_line_to(cr, 83, 70);
    cairo_move_to(cr, 27, 56);
    cairo_line_to(cr, 27, 70);
    c.stroke(Rgb::of(210, 218, 226), 12);
    c.roundedRect(10, 64, 90, 70, 16);
    c.fill(gold.darker(0.35));
    c.roundedRect(10, 60, 90, 70, 16);
    c.fillVertical(gold.lighter(0.25), gold.darker(0.1), 60, 130);
    circle(c, 55, 90, 9);
    c.fill(palette::ink, 0.8);
    cairo_rectangle(cr, 51.5, 92, 7, 20);
    c.fill(palette::ink, 0.8);
    return c;
}

Canvas waitIndicator() {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        // Twelve spokes, 30 degrees apart, starting at the right and going clockwise because y
        // grows downwards. Opacity climbs from about 0.27 at i = 0 to 1.0 at i = 11, so the three
        // yellow spokes are the faintest.
        double a = 2 * M_PI * i / n;
        cairo_move_to(cr, 40 + 20 * std::cos(a), 40 + 20 * std::sin(a));
        cairo_line_to(cr, 40 + 34 * std::cos(a), 40 + 34 * std::sin(a));
        c.stroke(i < 3 ? palette::yellow : palette::cyan, 6, 0.2 + 0.8 * (i + 1) / n);
    }
    return c;
}

Canvas glyphIcon(const std::string& name) {
    Canvas c(64, 64);
    // A darker copy one unit right and two down serves as the shadow, so it must be drawn before
    // the white glyph.
    drawGlyph(c, name, 33, 34, 50, palette::ink.mix(palette::ground, 0.5));
    drawGlyph(c, name, 32, 32, 50, palette::white);
    return c;
}

Canvas categoryIcon(const std::string& name) {
    // Drawn light: the menu tints these icons dark red, and a light icon takes the tint cleanly.
    Canvas c(72, 72);
    // Names that are not listed fall through to the trophy; the manifest's "total" gets its icon
    // this way.
    const char* glyph = name == "survival" ? "hourglass" : name == "endless" ? "infinity" : name == "combo" ? "flame" : "trophy";
    circle(c, 36, 36, 33);
    c.fill(palette::white, 0.22);
    circle(c, 36, 36, 33);
    c.stroke(palette::white, 3, 0.9);
    drawGlyph(c, glyph, 36, 36, 44, palette::white);
    return c;
}

Canvas fiveStars() {
    Canvas c(400, 88);
    // Centres run from 44 to 356 in steps of 78. With radius 38 the row covers 6 to 394, an equal
    // margin on both sides of the 400 width.
    for (int i = 0; i < 5; ++i) shinyStar(c, 44 + i * 78, 46, 38);
    return c;
}

Canvas giftBox() {
    Canvas c(250, 250);
    cairo_t* cr = c.cr();
    const Rgb box = palette::orange, ribbon = palette::yellow;
    cairo_rectangle(cr, 0, 0, 250, 250);
    c.fillRadial(palette::yellow, palette::yellow, 125, 140, 125, 0.28, 0.0);
    // Body and lid.
    c.roundedRect(42, 112, 166, 118, 14);
    c.fillVertical(box.lighter(0.1), box.darker(0.2), 112, 230);
    c.roundedRect(30, 88, 190, 40, 12);
    c.fillVertical(box.lighter(0.25), box.darker(0.05), 88, 128);
    // The ribbon spans 88 to 230, the lid's top to the body's bottom, and so has to follow both.
    cairo_rectangle(cr, 111, 88, 28, 142);
    c.fillVertical(ribbon.lighter(0.3), ribbon.darker(0.1), 88, 230);
    // The bow.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 125, 86);
        cairo_curve_to(cr, 125 + side * 30, 40, 125 + side * 80, 50, 125 + side * 60, 86);
        cairo_close_path(cr);
        c.fill(ribbon);
        cairo_move_to(cr, 125, 86);
        cairo_curve_to(cr, 125 + side * 30, 40, 125 + side * 80, 50, 125 + side * 60, 86);
        cairo_close_path(cr);
        c.stroke(ribbon.darker(0.3), 3);
    }
    circle(c, 125, 84, 14);
    c.fill(ribbon.darker(0.15));
    c.roundedRect(48, 116, 60, 10, 5);
    c.fill(palette::white, 0.3);
    return c;
}

Canvas medal(int number) {
    Canvas c(60, 64);
    cairo_t* cr = c.cr();
    Rgb metal = medalColor(number);
    // Ribbon.
    cairo_move_to(cr, 18, 0);
    cairo_line_to(cr, 28, 26);
    cairo_line_to(cr, 20, 30);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    c.fill(palette::cyan.darker(0.1));
    cairo_move_to(cr, 42, 0);
    cairo_line_to(cr, 32, 26);
    cairo_line_to(cr, 40, 30);
    cairo_line_to(cr, 52, 0);
    cairo_close_path(cr);
    c.fill(palette::orange);
    circle(c, 30, 41, 21);
    c.fill(metal.darker(0.35));
    circle(c, 30, 40, 20);
    c.fillVertical(metal.lighter(0.35), metal.darker(0.1), 20, 60);
    circle(c, 30, 40, 15);
    c.stroke(metal.lighter(0.5), 2);
    // Two digits get a smaller size to stay inside the ring of radius 15: 9 is drawn at 22, 10 at
    // 17.
    numberLabel(c, number, 30, 40, number >= 10 ? 17 : 22, metal.darker(0.6));
    return c;
}

Canvas rankBadge(int place) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    Rgb metal = medalColor(place);
    // A crown over a round badge.
    cairo_move_to(cr, 14, 22);
    cairo_line_to(cr, 20, 6);
    cairo_line_to(cr, 27, 16);
    cairo_line_to(cr, 32, 2);
    cairo_line_to(cr, 37, 16);
    cairo_line_to(cr, 44, 6);
    cairo_line_to(cr, 50, 22);
    cairo_close_path(cr);
    c.fill(metal.darker(0.1));
    circle(c, 32, 40, 22);
    c.fill(metal.darker(0.35));
    circle(c, 32, 39, 21);
    c.fillVertical(metal.lighter(0.35), metal.darker(0.05), 18, 60);
    // The size is fixed at 26, without the step down that medal makes for two digits.
    numberLabel(c, place, 32, 39, 26, metal.darker(0.65));
    return c;
}

Canvas silverMedal() {
    Canvas c(80, 80);
    // Reuses second place's colour, so a change to medalColor(2) also changes this icon.
    Rgb metal = medalColor(2);
    circle(c, 40, 42, 36);
    c.fill(metal.darker(0.4));
    circle(c, 40, 40, 35);
    c.fillVertical(metal.lighter(0.4), metal.darker(0.1), 5, 75);
    circle(c, 40, 40, 27);
    c.stroke(palette::white, 2.5, 0.8);
    c.star(40, 41, 18, 7.5);
    c.fill(metal.darker(0.45));
    return c;
}

Canvas trophy(bool won) {
    // The bowl sits high: the game writes the seat's number there (two thirds of the way up).
    Canvas c(240, 240);
    cairo_t* cr = c.cr();
    Rgb metal = won ? Rgb::of(255, 200, 50) : Rgb::of(150, 160, 170);
    if (won) {
        cairo_rectangle(cr, 0, 0, 240, 240);
        // The glow is centred at y = 80, which is two thirds of the way up a 240-high picture, the
        // spot where the seat's number goes.
        c.fillRadial(palette::yellow, palette::yellow, 120, 80, 120, 0.35, 0.0);
    }
    // Handles.
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        // Each handle is the outer half of a circle centred on the bowl's rim side, x = 50 or 190.
        // The left arc runs from bottom over left to top, the right one from top over right to
        // bottom.
        cairo_arc(cr, 120 + side * 70, 62, 26, side < 0 ? M_PI / 2 : -M_PI / 2, side < 0 ? 3 * M_PI / 2 : M_PI / 2);
        c.stroke(metal.darker(0.15), 12);
    }
    // Bowl.
    cairo_move_to(cr, 50, 8);
    cairo_line_to(cr, 190, 8);
    cairo_curve_to(cr, 190, 96, 160, 132, 120, 132);
    cairo_curve_to(cr, 80, 132, 50, 96, 50, 8);
    cairo_close_path(cr);
    // Light all the way down: the won cup carries the seat's number in grey.
    c.fillVertical(metal.lighter(0.35), won ? metal.lighter(0.05) : metal.darker(0.15), 8, 132);
    c.roundedRect(46, 2, 148, 14, 7);
    c.fill(metal.lighter(0.2));
    // Stem and foot.
    cairo_rectangle(cr, 108, 130, 24, 40);
    c.fillVertical(metal, metal.darker(0.3), 130, 170);
    c.roundedRect(72, 168, 96, 20, 6);
    c.fill(metal.darker(0.1));
    c.roundedRect(56, 186, 128, 40, 8);
    c.fillVertical(won ? palette::ground.lighter(0.2) : palette::ground, palette::ground.darker(0.3), 186, 226);
    c.roundedRect(56, 186, 128, 40, 8);
    c.stroke(metal, 3);
    if (won) {
        c.roundedRect(62, 22, 22, 70, 11);
        c.fill(palette::white, 0.3);
    } else {
        // A crack down the bowl.
        cairo_move_to(cr, 140, 10);
        cairo_line_to(cr, 128, 40);
        cairo_line_to(cr, 140, 62);
        cairo_line_to(cr, 124, 96);
        c.stroke(palette::ink, 4, 0.7);
    }
    return c;
}

Canvas headBackground() {
    Canvas c(112, 112);
    circle(c, 56, 56, 54);
    c.fillVertical(palette::ground.lighter(0.15), palette::ground.darker(0.3), 2, 110);
    circle(c, 56, 56, 52);
    // The ring's stroke covers radii 50.5 to 53.5 and so stays within the disc of radius 54.
    c.stroke(palette::cyan, 3, 0.8);
    return c;
}

Canvas headFrame() {
    Canvas c(112, 112);
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, 56, 56, 54, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // The inner circle runs against the outer one, which leaves the middle unfilled under the
    // winding rule. The result is a ring from radius 44 to 54 with a clear centre.
    cairo_arc_negative(cr, 56, 56, 44, 2 * M_PI, 0);
    c.fillVertical(palette::yellow.lighter(0.3), palette::yellow.darker(0.25), 2, 110);
    circle(c, 56, 56, 44);
    c.stroke(palette::ink, 1.5, 0.5);
    return c;
}

Canvas headDefault() {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    c.roundedRect(0, 0, 128, 128, 20);
    c.fillVertical(palette::slate.lighter(0.2), palette::slate.darker(0.2), 0, 128);
    cairo_save(cr);
    c.roundedRect(0, 0, 128, 128, 20);
    // cairo_clip consumes the path, so the rounded square is built again after the fill above. The
    // shoulders span x = 18 to 110 at the bottom edge, while the square's straight edge there runs
    // only from 20 to 108; the clip trims the difference. The restore below removes the clip.
    cairo_clip(cr);
    circle(c, 64, 50, 24);
    c.fill(palette::white, 0.85);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64, 128, 46, M_PI, 2 * M_PI);
    c.fill(palette::white, 0.85);
    cairo_restore(cr);
    return c;
}

Canvas namePlate() {
    Canvas c(200, 48);
    c.roundedRect(2, 2, 196, 44, 22);
    c.fill(palette::ink, 0.75);
    // Inset by 1, half the line width, so the outline's outer edge meets the plate's edge at 2 and
    // 198.
    c.roundedRect(3, 3, 194, 42, 21);
    c.stroke(palette::cyan, 2, 0.7);
    return c;
}

// count must be 1 to 3, because it picks row count - 1 of the position tables. Larger packs also
// glow more: the centre opacity is 0.33, 0.41 or 0.49.
Canvas shopGoods(bool lives, int count) {
    Canvas c(200, 200);
    cairo_t* cr = c.cr();
    Rgb glow = lives ? Rgb::of(250, 84, 104) : palette::yellow;
    cairo_rectangle(cr, 0, 0, 200, 200);
    c.fillRadial(glow, glow, 100, 100, 100, 0.25 + 0.08 * count, 0.0);
    if (lives) {
        // A shield carrying as many hearts as the pack holds.
        cairo_move_to(cr, 100, 18);
        cairo_curve_to(cr, 130, 34, 160, 36, 170, 36);
        cairo_curve_to(cr, 172, 110, 150, 160, 100, 186);
        cairo_curve_to(cr, 50, 160, 28, 110, 30, 36);
        cairo_curve_to(cr, 40, 36, 70, 34, 100, 18);
        cairo_close_path(cr);
        // Keeps a copy of the shield's outline so that it can be stroked after the fill without
        // repeating the curves. The copy belongs to this function and must be freed with
        // cairo_path_destroy.
        cairo_path_t* path = cairo_copy_path(cr);
        c.fillVertical(Rgb::of(120, 140, 160), Rgb::of(70, 88, 106), 18, 186);
        cairo_append_path(cr, path);
        c.stroke(palette::white, 5, 0.85);
        cairo_path_destroy(path);
        // Row count - 1 holds the centres and the zeros are padding that the loop never reads.
        // Three hearts stand as one above two, at (100, 76), (70, 122) and (130, 122), and the
        // size drops from 80 to 46 to make room.
        const double xs[3][3] = {{100, 0, 0}, {78, 122, 0}, {100, 70, 130}};
        const double ys[3][3] = {{98, 0, 0}, {98, 98, 0}, {76, 122, 122}};
        double s = count == 1 ? 80 : count == 2 ? 52 : 46;
        for (int i = 0; i < count; ++i) heartShape(c, xs[count - 1][i], ys[count - 1][i], s, Rgb::of(250, 84, 104));
    } else {
        const double xs[3][3] = {{100, 0, 0}, {76, 124, 0}, {100, 58, 142}};
        const double ys[3][3] = {{100, 0, 0}, {100, 100, 0}, {86, 118, 118}};
        double s = count == 1 ? 150 : count == 2 ? 118 : 100;
        for (int i = 0; i < count; ++i) boltShape(c, xs[count - 1][i], ys[count - 1][i], s);
    }
    return c;
}

}  // namespace assetgen::images
