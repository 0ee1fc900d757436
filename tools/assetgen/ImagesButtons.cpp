// Buttons, panels and backgrounds.
#include <cmath>

#include "Glyphs.h"
#include "Images.h"
#include "Synth.h"

namespace assetgen::images {
namespace {

// Paints the menu's buttons, panels and backdrops with cairo. A picture function makes its own
// Canvas at a fixed size, lays shapes on it from back to front and returns it, so later layers
// cover earlier ones and reordering them changes the picture. A layer is a path followed by a
// paint call, and since painting uses the path up, an outline that is both filled and stroked is
// built twice. circle begins a new sub-path so that no line joins it to an earlier point, and
// roundFace builds the raised or pressed disc that roundButton and circleButton share.
void circle(const Canvas& c, double cx, double cy, double r) {
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
}

// A round coloured button face with a soft gloss, the look of the menu's bottom row.
void roundFace(const Canvas& c, double cx, double cy, double r, Rgb body, bool pressed) {
    // The dark base sits 3 below the raised face. With cy 48 and r 44 the base spans 7 to 95 and
    // the face 4 to 92, which leaves a dark crescent underneath. When pressed, the face moves down
    // by the same 3 and hides the base.
    circle(c, cx, cy + 3, r);
    c.fill(body.darker(0.4), 0.9);
    circle(c, cx, cy + (pressed ? 3 : 0), r);
    c.fillVertical(body.darker(pressed ? 0.3 : 0.0).lighter(pressed ? 0.0 : 0.15), body.darker(pressed ? 0.45 : 0.05),
                   cy - r, cy + r);
    if (!pressed) {
        cairo_save(c.cr());
        circle(c, cx, cy, r);
        // A clip can be narrowed but not widened again except by a restore, hence the outer save
        // and restore around the gloss.
        cairo_clip(c.cr());
        cairo_new_path(c.cr());
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy - r * 0.45);
        cairo_scale(c.cr(), 1, 0.55);
        circle(c, 0, 0, r * 0.78);
        // Undoing the squash here keeps the ellipse, because cairo transforms points as they are
        // added to the path. The gradient that follows is then given in plain canvas units. For r
        // 44 the ellipse is about 34.3 by 18.9 in half-axes, centred 19.8 above the middle.
        cairo_restore(c.cr());
        c.fillVertical(palette::white, palette::white, cy - r, cy, 0.35, 0.02);
        cairo_restore(c.cr());
    }
    // A stroke 2 wide on radius r - 1 covers r - 2 to r, so the rim ends at the edge of the face
    // instead of spilling over it.
    circle(c, cx, cy + (pressed ? 2 : 0), r - 1);
    c.stroke(palette::white, 2, pressed ? 0.25 : 0.45);
}

}  // namespace

Canvas modeButton(bool pressed) {
    // Nine-slice with 24-point caps: the corners stay round at any size.
    Canvas c(120, 72);
    if (pressed) {
        // Nearly black: the gift box's login button turns its label mid grey while pressed, and the
        // level cells write white numbers on this picture.
        c.roundedRect(2, 4, 116, 66, 20);
        c.fill(palette::cyan.darker(0.95), 1);
        c.roundedRect(2, 6, 116, 64, 20);
        c.fillVertical(palette::cyan.darker(0.92), palette::cyan.darker(0.9), 6, 70);
        c.roundedRect(3, 7, 114, 62, 19);
        c.stroke(palette::cyan, 2, 0.7);
    } else {
        drawTile(c, 2, 2, 116, 68, 20, palette::cyan, 6);
    }
    return c;
}

// Nothing is painted, so the picture is just what a new Canvas holds.
Canvas transparent() { return Canvas(12, 12); }

Canvas commentPanel() {
    // 240 square with 80-point caps: the dark header lies wholly in the top cap.
    Canvas c(240, 240);
    cairo_t* cr = c.cr();
    // Pure white below the header: the rating card's grey label needs all of it.
    c.roundedRect(0, 0, 240, 240, 24);
    c.fill(palette::white);
    cairo_save(cr);
    c.roundedRect(0, 0, 240, 240, 24);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 240, 76);
    c.fillVertical(palette::ground.lighter(0.08), palette::ground.darker(0.1), 0, 76);
    cairo_rectangle(cr, 0, 76, 240, 3);
    c.fill(palette::cyan);
    cairo_restore(cr);
    c.roundedRect(1, 1, 238, 238, 23);
    c.stroke(palette::slate, 2, 0.5);
    return c;
}

Canvas menuButtonBar() {
    // Stretched to the screen width: an opaque mid-tone left end behind the icon and the title, fading
    // toward the right so the moving bars show through behind the subtitle. The title is near black
    // and turns white while pressed; a mid tone carries both. The opaque part reaches past the
    // middle slice's first half, where the title ends on the stretched bar.
    Canvas c(120, 110);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 120, 0);
    const Rgb face = palette::slate.lighter(0.15);
    cairo_pattern_add_color_stop_rgba(p, 0, face.r, face.g, face.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 66.0 / 120, face.r, face.g, face.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 80.0 / 120, face.r, face.g, face.b, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1, face.r, face.g, face.b, 0.16);
    c.roundedRect(2, 6, 116, 98, 18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A cyan accent down the left edge and a fine rim all round.
    cairo_save(cr);
    c.roundedRect(2, 6, 116, 98, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, 2, 6, 8, 98);
    c.fill(palette::cyan);
    cairo_rectangle(cr, 2, 96, 116, 8);
    c.fill(palette::ink, 0.12);
    cairo_restore(cr);
    c.roundedRect(2.5, 6.5, 115, 97, 18);
    c.stroke(palette::white, 1.5, 0.55);
    return c;
}

Canvas menuBlock() {
    // Stretched to 140 by 110. The title (near black, white while pressed) sits on a mid tone; the
    // red reward word under it on a light foot, which starts where the title's room ends. No gloss:
    // it would lighten the face past what the white title needs.
    Canvas c(96, 84);
    const Rgb face = palette::slate.lighter(0.15);
    c.roundedRect(2, 2, 92, 80, 16);
    c.fill(palette::slate.darker(0.35));
    c.roundedRect(2, 2, 92, 73, 16);
    c.fillVertical(face.lighter(0.04), face.darker(0.04), 2, 75);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.roundedRect(2, 2, 92, 73, 16);
    cairo_clip(cr);
    cairo_rectangle(cr, 2, 51, 92, 24);
    c.fill(Rgb::of(238, 243, 246));
    cairo_restore(cr);
    c.roundedRect(3, 3, 90, 71, 15);
    c.stroke(palette::white, 1.2, 0.28);
    return c;
}

Canvas backButton(bool pressed) {
    Canvas c(96, 72);
    c.roundedRect(2, 2, 92, 68, 20);
    c.fill(pressed ? palette::cyan : palette::white, pressed ? 1.0 : 0.12);
    c.roundedRect(3, 3, 90, 66, 19);
    c.stroke(palette::white, 2, pressed ? 0.9 : 0.45);
    cairo_t* cr = c.cr();
    // The chevron is left open and just stroked; closing the path would add a vertical line at its
    // back.
    cairo_move_to(cr, 54, 20);
    cairo_line_to(cr, 38, 36);
    cairo_line_to(cr, 54, 52);
    c.stroke(pressed ? palette::ink : palette::white, 7);
    return c;
}

Canvas closeButton(bool pressed) {
    Canvas c(64, 64);
    circle(c, 32, 32, 28);
    c.fill(pressed ? palette::orange : palette::ground, 1);
    circle(c, 32, 32, 28);
    c.stroke(palette::white, 3, 0.9);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 22, 22);
    cairo_line_to(cr, 42, 42);
    // The second move starts a separate stroke. A line here instead would join the two diagonals
    // along the right side.
    cairo_move_to(cr, 42, 22);
    cairo_line_to(cr, 22, 42);
    c.stroke(palette::white, 5);
    return c;
}

Canvas pillButton(const std::string& icon) {
    const int w = 280, h = 88;
    Canvas c(w, h);
    // Names other than "share" and "play" fall through to orange. The name also goes to drawGlyph
    // unchanged, so it has to be one that drawGlyph can draw.
    Rgb body = icon == "share" ? palette::cyan : icon == "play" ? palette::yellow : palette::orange;
    // A radius of half the height makes the ends full half-circles. The base runs from 8 to 86 and
    // the face from 4 to 80, so 6 of the dark base shows below the face.
    c.roundedRect(4, 8, w - 8, h - 10, (h - 10) / 2.0);
    c.shadow(3, 4, 0.35);
    // This fill adds no outline of its own and relies on the one built before the shadow call.
    c.fill(body.darker(0.35));
    c.roundedRect(4, 4, w - 8, h - 12, (h - 12) / 2.0);
    c.fillVertical(body.lighter(0.15), body.darker(0.05), 4, h - 8);
    c.roundedRect(10, 8, w - 20, (h - 12) * 0.42, (h - 12) * 0.21);
    c.fillVertical(palette::white, palette::white, 8, 8 + (h - 12) * 0.42, 0.38, 0.04);
    // The icon in a disc at the left; the rest stays free for a label.
    Rgb ink = icon == "play" ? palette::ink : palette::white;
    // The disc, the glyph and the chevron on the right share y 42, the middle of the face, which
    // runs from 4 to 80.
    circle(c, 46, 42, 29);
    c.fill(icon == "play" ? palette::white : palette::ink, icon == "play" ? 0.55 : 0.2);
    drawGlyph(c, icon, 46, 42, 34, ink);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, w - 46, 30);
    cairo_line_to(cr, w - 34, 42);
    cairo_line_to(cr, w - 46, 54);
    c.stroke(ink, 5, 0.55);
    return c;
}

Canvas speedBox(bool on) {
    Canvas c(100, 100);
    if (on) {
        c.roundedRect(6, 6, 88, 88, 22);
        c.shadow(0, 6, 0.0);
        c.fill(palette::cyan.darker(0.35));
        c.roundedRect(6, 4, 88, 86, 22);
        c.fillVertical(palette::cyan.lighter(0.18), palette::cyan, 4, 90);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 30, 50);
        cairo_line_to(cr, 45, 65);
        cairo_line_to(cr, 72, 36);
        c.stroke(palette::white, 10);
    } else {
        c.roundedRect(8, 8, 84, 84, 20);
        c.fill(palette::white, 0.08);
        // The stroke is 4 wide on an outline from 8 to 92, so it reaches 6 and 94, the same left,
        // right and bottom limits as the ticked box.
        c.roundedRect(8, 8, 84, 84, 20);
        c.stroke(palette::white, 4, 0.55);
    }
    return c;
}

Canvas checkBox(bool on) {
    Canvas c(72, 72);
    c.roundedRect(6, 6, 60, 60, 14);
    c.fill(on ? palette::yellow : palette::white, on ? 1.0 : 0.08);
    c.roundedRect(6, 6, 60, 60, 14);
    c.stroke(on ? palette::yellow.lighter(0.4) : palette::white, 4, on ? 1.0 : 0.55);
    if (on) {
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 20, 37);
        cairo_line_to(cr, 31, 48);
        cairo_line_to(cr, 52, 25);
        c.stroke(palette::ink, 8);
    }
    return c;
}

Canvas rankModeBand() {
    Canvas c(120, 90);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 120, 90);
    c.fillVertical(Rgb::of(20, 32, 42), Rgb::of(30, 46, 58), 0, 90, 0.88, 0.88);
    // Nothing in the band varies from left to right, so it can be stretched sideways without
    // distortion.
    cairo_rectangle(cr, 0, 0, 120, 2);
    cairo_rectangle(cr, 0, 88, 120, 2);
    c.fill(palette::cyan, 0.8);
    cairo_rectangle(cr, 0, 2, 120, 10);
    c.fillVertical(palette::cyan, palette::cyan, 2, 12, 0.18, 0);
    return c;
}

Canvas modeArrow(bool left, bool blue) {
    Canvas c(56, 72);
    cairo_t* cr = c.cr();
    Rgb color = blue ? palette::cyan : palette::white;
    // The two directions mirror each other in the width of 56: 56 - 38 = 18 and 56 - 16 = 40.
    double x0 = left ? 38 : 18, x1 = left ? 16 : 40;
    cairo_move_to(cr, x0, 12);
    cairo_line_to(cr, x1, 36);
    cairo_line_to(cr, x0, 60);
    // The faint stroke is 14 wide under one of 8, which leaves a halo of 3 on either side.
    c.stroke(color, 14, 0.25);
    cairo_move_to(cr, x0, 12);
    cairo_line_to(cr, x1, 36);
    cairo_line_to(cr, x0, 60);
    c.stroke(color, 8);
    return c;
}

Canvas rankSelectButton(bool pressed) {
    Canvas c(120, 70);
    c.roundedRect(2, 2, 116, 66, 18);
    c.fill(pressed ? Rgb::of(238, 243, 246) : palette::ground.lighter(0.1), pressed ? 1.0 : 0.92);
    c.roundedRect(3, 3, 114, 64, 17);
    c.stroke(palette::cyan, 2.5, 0.9);
    return c;
}

Canvas scrollBar() {
    Canvas c(10, 48);
    c.roundedRect(1, 1, 8, 46, 4);
    c.fill(palette::green, 0.85);
    return c;
}

Canvas roundButton(const std::string& icon, bool alt) {
    Canvas c(100, 100);
    // The flag has two meanings. For "volume" it means muted and the face stays raised: ("volume",
    // true) gives a slate disc with the "mute" glyph. For other icons it means pressed: ("rank",
    // true) gives a sunken yellow disc with the podium moved from 48 to 50. A name that is neither
    // "volume" nor "rank" draws the orange star button.
    bool pressed = alt && icon != "volume";
    Rgb body = icon == "volume" ? (alt ? palette::slate : palette::cyan) : icon == "rank" ? palette::yellow : palette::orange;
    roundFace(c, 50, 48, 44, body, pressed);
    Rgb ink = icon == "rank" ? palette::ink : palette::white;
    double y = pressed ? 50 : 48;
    if (icon == "volume") {
        drawGlyph(c, alt ? "mute" : "volume", 50, y, 50, palette::white);
    } else {
        drawGlyph(c, icon == "rank" ? "podium" : "star", 50, y, 50, ink);
    }
    return c;
}

Canvas circleButton() {
    Canvas c(100, 100);
    roundFace(c, 50, 48, 44, palette::cyan.darker(0.15), false);
    return c;
}

Canvas spinButton(bool pressed) {
    Canvas c(150, 180);
    cairo_t* cr = c.cr();
    Rgb gold = pressed ? palette::yellow.darker(0.25) : palette::yellow;
    // The pointer, then the hub.
    cairo_move_to(cr, 75, 6);
    cairo_line_to(cr, 100, 60);
    cairo_line_to(cr, 50, 60);
    cairo_close_path(cr);
    c.fill(gold.darker(0.1));
    // The hub's dark disc reaches up to 105 - 66 = 39 and covers the foot of the pointer, which
    // ends at 60. Pressing changes the colours but no coordinates, so the pointer does not move.
    circle(c, 75, 105, 66);
    c.fill(gold.darker(0.35));
    circle(c, 75, 102, 62);
    c.fillVertical(gold.lighter(0.3), gold.darker(0.1), 40, 164);
    circle(c, 75, 102, 50);
    c.fill(palette::white, pressed ? 0.75 : 0.92);
    circle(c, 75, 102, 50);
    c.stroke(gold.darker(0.2), 3);
    return c;
}

// The lucky wheel: seven sectors, the first centred under the pointer at the top, the prizes
// going clockwise: 3 lives, again, 1, 2, 5, nothing, 2. `lang` is "en" or "cn".
Canvas spinWheel(const std::string& lang) {
    const int size = 440;
    const double cx = size / 2.0, cy = size / 2.0, r = 214;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const bool cn = lang == "cn";
    const char* prizes[7] = {"3", cn ? "再来" : "AGAIN", "1", "2", "5", cn ? "谢谢" : "NONE", "2"};
    const Rgb colours[7] = {palette::cyan, palette::yellow, palette::teal, palette::orange,
                            palette::purple, palette::slate, palette::green};
    const double w = 2 * M_PI / 7;
    circle(c, cx, cy, r + 4);
    c.fill(palette::ink);
    for (int k = 0; k < 7; ++k) {
        // Angles from the top, clockwise; cairo's run from the right, clockwise.
        double a0 = k * w - w / 2 - M_PI / 2, a1 = a0 + w;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        c.fill(colours[k]);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        c.stroke(palette::white, 4);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turning the canvas about the wheel's centre lets one set of coordinates serve all seven
        // sectors: the text lies near the rim and the heart at radius 104 below it.
        cairo_rotate(cr, k * w);
        // Sectors 1 and 5 hold words, which get smaller type and no heart. If the prizes are
        // reordered, these two indexes must follow.
        bool lives = k != 1 && k != 5;
        TextStyle style;
        style.size = lives ? 48 : 30;
        style.color = palette::white;
        c.text(prizes[k], 0, -r + 26, style);
        if (lives) {
            c.heart(0, -r + 110, 30);
            c.fill(palette::red);
        }
        cairo_restore(cr);
    }
    circle(c, cx, cy, r);
    c.stroke(palette::white, 6);
    return c;
}

namespace {
constexpr int kPayW = 400, kPayH = 130;

// The pay button's pill: its edge, a face of two shades and the yellow rim.
Canvas payButtonPill(Rgb edge, Rgb faceTop, Rgb faceBottom) {
    const int w = kPayW, h = kPayH;
    Canvas c(w, h);
    c.roundedRect(6, 12, w - 12, h - 16, (h - 16) / 2.0);
    c.shadow(4, 6, 0.4);
    c.fill(edge);
    c.roundedRect(6, 6, w - 12, h - 18, (h - 18) / 2.0);
    c.fillVertical(faceTop, faceBottom, 6, h - 12);
    c.roundedRect(8, 8, w - 16, h - 22, (h - 22) / 2.0);
    c.stroke(palette::yellow, 4);
    return c;
}
}  // namespace

// Nearly black under the label: the cost is gold, or red when the energy falls short, and the
// red needs the darkest face to stand out. The own seat's slate words show on the held face
// below. The gloss stays above the label.
Canvas payButton() {
    Canvas c = payButtonPill(Rgb::of(14, 24, 32), Rgb::of(8, 12, 16), Rgb::of(3, 5, 7));
    c.roundedRect(24, 12, kPayW - 48, 22, 11);
    c.fillVertical(palette::white, palette::white, 12, 34, 0.14, 0.0);
    // Stars at both ends.
    c.star(44, 60, 16, 7);
    c.star(kPayW - 44, 60, 16, 7);
    c.fill(palette::yellow);
    return c;
}

// The pay button of the player's own seat, which cannot be bought: the same pill with a pale
// face, on which the holder's slate words stand out; no stars, as the words run nearly end to end.
Canvas payButtonHeld() { return payButtonPill(Rgb::of(120, 104, 60), Rgb::of(250, 240, 212), Rgb::of(226, 212, 172)); }

Canvas blurBackground() {
    const int w = 768, h = 1152;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c.fillVertical(palette::ground.darker(0.25), palette::ground.darker(0.55), 0, h);
    // Out-of-focus lights in the game's accents.
    Rng rng(401);
    const Rgb accents[] = {palette::cyan, palette::yellow, palette::orange, palette::cyan};
    for (int i = 0; i < 16; ++i) {
        // The order of the draws matters: an extra uniform() call in the loop would move the later
        // lights as well. The radius runs from 80 to 280 and the opacity at the centre from 0.16
        // to 0.26.
        double x = rng.uniform() * w, y = rng.uniform() * h, r = 80 + rng.uniform() * 200;
        cairo_rectangle(cr, 0, 0, w, h);
        c.fillRadial(accents[i % 4], accents[i % 4], x, y, r, 0.16 + 0.1 * rng.uniform(), 0.0);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    // The last layer darkens toward the edges. Its radius is 864, while the farthest corners lie
    // about 741 from its centre, so even they stay short of the full 0.55.
    c.fillRadial(palette::ground, palette::ink, w / 2.0, h * 0.45, h * 0.75, 0.0, 0.55);
    return c;
}

Canvas titleWord(int which) {
    const int w = 320, h = 130;
    Canvas c(w, h);
    TextStyle style;
    style.family = "DejaVu Sans";
    style.size = 104;
    // Word 1 ends at x 275 and the other starts at x 70, so the two can stand side by side with
    // their fixed margins on the outside.
    style.align = which == 1 ? Align::Right : Align::Left;
    double x = which == 1 ? w - 45 : 70;
    const char* word = which == 1 ? "TOR" : "VEK";
    style.color = palette::ink;
    style.alpha = 0.5;
    c.text(word, x + 3, 8, style);
    // The same style serves the shadow and the word, so the opacity has to be set back before the
    // second pass.
    style.alpha = 1;
    style.color = which == 1 ? palette::cyan : palette::yellow;
    c.text(word, x, 2, style);
    return c;
}

}  // namespace assetgen::images
