// The first-play guide's pictures (with their words in Chinese and English), the particle
// textures and the waiting spinner's sheet.
#include <cmath>
#include <map>
#include <string>

#include "Glyphs.h"
#include "Images.h"

namespace assetgen::images {
namespace {

// Draws the first-play guide cards in two languages, the particle textures and the frames of the
// waiting spinner. A guide function paints the card first, then a small scene and its text, which
// say picks from one shared table of English and Chinese pairs. That table is built on the first
// call to words and kept for the rest of the run. titleStyle and bodyStyle adjust size by
// language, and arrow and miniBlock draw the pieces of the scenes. The particle functions and
// waitingSheet use none of the text and paint on an empty canvas.
struct Words {
    const char* en;
    const char* cn;
};

const std::map<std::string, Words>& words() {
    static const std::map<std::string, Words> table = {
        {"how.title", {"How to play", "玩法"}},
        {"how.text", {"Tap a column: a block flies up into its first gap. Fill a row to clear it!",
                      "点击一列，方块会飞进这一列的第一个空位。填满一行就能消除！"}},
        {"shoot.title", {"Tap here to shoot", "点击这里发射"}},
        {"shoot.text", {"Each column below is a launcher", "下方每一列都能发射方块"}},
        {"line.title", {"Death line", "警戒线"}},
        {"line.text", {"Keep the rows above this line!", "别让方块碰到这条线！"}},
        {"score.title", {"Score", "得分"}},
        {"score.text", {"Each cleared row adds up here", "每消除一行，得分就会增加"}},
        {"second.title", {"Time", "时间"}},
        {"second.text", {"Hold out till the clock stops", "坚持到时间结束！"}},
    };
    return table;
}

std::string say(const std::string& key, const std::string& lang) {
    // A key that is missing from the table makes at() throw std::out_of_range, so a misspelt key
    // stops the run instead of giving blank text. Languages other than "cn" get English.
    const Words& w = words().at(key);
    return lang == "cn" ? w.cn : w.en;
}

void circle(const Canvas& c, double cx, double cy, double r) {
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
}

// A translucent dark card with a cyan rim, the ground of every guide picture.
void card(const Canvas& c) {
    c.roundedRect(3, 3, c.width() - 6, c.height() - 6, 18);
    c.fill(Rgb::of(16, 26, 34), 0.86);
    // The rim is 3 wide on an outline inset by 3, so it lies between 1.5 and 4.5 from the edge and
    // is not cut off.
    c.roundedRect(3, 3, c.width() - 6, c.height() - 6, 18);
    c.stroke(palette::cyan, 3, 0.9);
}

void miniBlock(const Canvas& c, double x, double y, double w, double h, Rgb color) {
    drawTile(c, x, y, w, h, 5, color, 3);
}

TextStyle titleStyle(const std::string& lang) {
    TextStyle s;
    s.size = lang == "cn" ? 28 : 26;
    s.color = palette::yellow;
    s.align = Align::Left;
    return s;
}

TextStyle bodyStyle(const std::string& lang, double wrap) {
    TextStyle s;
    s.size = lang == "cn" ? 20 : 19;
    s.bold = lang != "cn";
    s.color = palette::white;
    s.align = Align::Left;
    // The wrap width has to fit the space beside the scene. In guideHowToPlay, text from x 220
    // with a wrap of 360 ends by x 580 on a card 600 wide.
    s.wrapWidth = wrap;
    return s;
}

void arrow(const Canvas& c, double x0, double y0, double x1, double y1, Rgb color, double width) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    c.stroke(color, width);
    // atan2 also copes with vertical arrows, where a slope would divide by zero. The head grows
    // with the line, and its tip goes 0.4 h past the given end: for width 6, h is 15.6 and the tip
    // lies about 6.2 beyond (x1, y1), so callers must leave that room.
    double a = std::atan2(y1 - y0, x1 - x0), h = width * 2.6;
    cairo_move_to(cr, x1 + std::cos(a) * h * 0.4, y1 + std::sin(a) * h * 0.4);
    cairo_line_to(cr, x1 - std::cos(a - 0.6) * h, y1 - std::sin(a - 0.6) * h);
    cairo_line_to(cr, x1 - std::cos(a + 0.6) * h, y1 - std::sin(a + 0.6) * h);
    cairo_close_path(cr);
    c.fill(color);
}

}  // namespace

Canvas guideHowToPlay(const std::string& lang) {
    Canvas c(600, 180);
    card(c);
    // A little field: the front row has a gap in the third column; the shot rises into it and
    // completes the row.
    const double x0 = 22, cw = 44;
    // The columns start at 22, 66, 110 and 154. The upper row lacks the last one and the lower row
    // the third, so the yellow block fills the lower row.
    for (int col = 0; col < 4; ++col) {
        if (col != 3) miniBlock(c, x0 + col * cw, 30, cw - 2, 30, palette::cyan.darker(0.15));
        if (col != 2) miniBlock(c, x0 + col * cw, 62, cw - 2, 30, palette::cyan);
    }
    c.roundedRect(x0 + 2 * cw + 1, 63, cw - 4, 28, 5);
    c.stroke(palette::yellow, 2, 0.9);
    miniBlock(c, x0 + 2 * cw, 118, cw - 2, 30, palette::yellow);
    // The arrow ends at 98, but its head reaches about 93.8, just short of the row's lower edge at
    // 92.
    arrow(c, x0 + 2 * cw + 21, 114, x0 + 2 * cw + 21, 98, palette::yellow, 4);
    circle(c, x0 + 2 * cw + 21, 162, 9);
    c.fill(palette::white, 0.9);
    cairo_rectangle(c.cr(), x0 - 4, 158, 4 * cw + 6, 2);
    c.fill(palette::cyan, 0.7);
    // Words.
    c.text(say("how.title", lang), 220, 22, titleStyle(lang));
    c.text(say("how.text", lang), 220, 64, bodyStyle(lang, 360));
    return c;
}

Canvas guideShoot(const std::string& lang) {
    Canvas c(600, 140);
    card(c);
    c.text(say("shoot.title", lang), 28, 20, titleStyle(lang));
    c.text(say("shoot.text", lang), 28, 62, bodyStyle(lang, 300));
    // Four arrows pointing down at the launchers, one per column.
    for (int i = 0; i < 4; ++i) {
        // The arrows stand at 360, 418, 476 and 534. The text starts at 28 and wraps at 300, so it
        // ends by 328, clear of the first.
        double x = 360 + i * 58;
        arrow(c, x, 26, x, 104, i == 2 ? palette::yellow : palette::cyan, 6);
    }
    return c;
}

Canvas guideDeathLine(const std::string& lang) {
    Canvas c(290, 180);
    card(c);
    c.text(say("line.title", lang), 20, 16, titleStyle(lang));
    c.text(say("line.text", lang), 20, 54, bodyStyle(lang, 250));
    // Rows coming down toward a glowing line.
    for (int col = 0; col < 4; ++col)
        if (col != 1) miniBlock(c, 40 + col * 52, 112, 50, 26, palette::cyan);
    arrow(c, 20, 108, 20, 140, palette::orange, 4);
    cairo_rectangle(c.cr(), 34, 150, 226, 4);
    c.fill(palette::orange);
    // The glow is 24 high and centred on 152, the middle of the solid line. Its opacity is 0 at
    // both edges, so the band has no visible border.
    cairo_rectangle(c.cr(), 34, 140, 226, 24);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 140, 0, 164);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.98, 0.28, 0.09, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 0.98, 0.28, 0.09, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.98, 0.28, 0.09, 0);
    cairo_set_source(c.cr(), glow);
    cairo_fill(c.cr());
    cairo_pattern_destroy(glow);
    return c;
}

Canvas guideCounter(const std::string& lang, bool score) {
    Canvas c(290, 180);
    card(c);
    // An arrow up to the head bar's right end, where the game shows the number.
    arrow(c, 226, 110, 262, 24, palette::yellow, 5);
    c.text(say(score ? "score.title" : "second.title", lang), 20, 18, titleStyle(lang));
    // The wrap of 196 ends the text by x 216, left of where the arrow starts at 226.
    c.text(say(score ? "score.text" : "second.text", lang), 20, 56, bodyStyle(lang, 196));
    TextStyle big;
    big.size = 34;
    big.color = palette::cyan;
    big.align = Align::Left;
    // The sample figures are the same in both languages and so bypass the table.
    c.text(score ? "x2  128" : "30.0 s", 20, 126, big);
    return c;
}

// ---- particle textures: white, so that the particle colours tint them ----

Canvas particleSpark() {
    Canvas c(64, 64);
    cairo_rectangle(c.cr(), 0, 0, 64, 64);
    // The fade reaches 0 at radius 32, exactly at the middle of the sides. Past the last stop
    // cairo repeats that stop's colour, so the corners stay clear.
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    return c;
}

Canvas particleSquare() {
    Canvas c(32, 32);
    c.roundedRect(2, 2, 28, 28, 6);
    c.fill(palette::white, 0.85);
    c.roundedRect(3, 3, 26, 26, 5);
    c.stroke(palette::white, 2);
    return c;
}

Canvas particleShard() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 16, 2);
    cairo_line_to(cr, 28, 20);
    cairo_line_to(cr, 12, 30);
    cairo_line_to(cr, 5, 14);
    cairo_close_path(cr);
    c.fill(palette::white, 0.9);
    // A fully opaque line from the top point to the bottom one stands out as a crease against the
    // fill of 0.9.
    cairo_move_to(cr, 16, 2);
    cairo_line_to(cr, 12, 30);
    c.stroke(palette::white, 1.5, 1);
    return c;
}

Canvas particleNote() {
    Canvas c(48, 48);
    TextStyle s;
    s.size = 40;
    s.bold = false;
    c.text("\u266A", 24, 0, s);
    return c;
}

Canvas particleSnow() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 6; ++i) {
        // Six arms lie 60 degrees apart. An arm has two barbs, which leave it at radius 8 and end
        // at radius 11, turned 0.4 radians to either side.
        double a = i * M_PI / 3;
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16 + 13 * std::cos(a), 16 + 13 * std::sin(a));
        cairo_move_to(cr, 16 + 8 * std::cos(a), 16 + 8 * std::sin(a));
        cairo_line_to(cr, 16 + 11 * std::cos(a + 0.4), 16 + 11 * std::sin(a + 0.4));
        cairo_move_to(cr, 16 + 8 * std::cos(a), 16 + 8 * std::sin(a));
        cairo_line_to(cr, 16 + 11 * std::cos(a - 0.4), 16 + 11 * std::sin(a - 0.4));
    }
    c.stroke(palette::white, 2);
    return c;
}

Canvas waitingSheet(int frames, int frameSize) {
    // The number of frames is also the number of dots, so the lit dot moves one place per frame
    // and the last frame leads back into the first.
    Canvas c(frames * frameSize, frameSize);
    const double half = frameSize / 2.0;
    for (int f = 0; f < frames; ++f) {
        double cx = f * frameSize + half;
        for (int i = 0; i < frames; ++i) {
            double a = 2 * M_PI * i / frames - M_PI / 2;
            // Adding frames keeps the difference from going negative before the remainder is
            // taken. With 8 frames, f = 1 and i = 6 give (1 - 6 + 8) % 8 = 3, an age of 0.375 and
            // an opacity of 0.7. The dot with i equal to f has age exactly 0 and is the yellow
            // one.
            double age = double((f - i + frames) % frames) / frames;  // the lit dot moves round
            // Dots reach at most 0.62 + 0.13 = 0.75 of the half size from the centre, so they
            // cannot run into the next frame's cell.
            circle(c, cx + half * 0.62 * std::cos(a), half + half * 0.62 * std::sin(a), half * 0.13);
            c.fill(age == 0 ? palette::yellow : palette::cyan, 1.0 - 0.8 * age);
        }
    }
    return c;
}

}  // namespace assetgen::images
