/*
 * Draws shapes and text with Cairo and Pango onto an in-memory ARGB image and saves it as PNG. The
 * shape methods only lay a path in the shared Cairo context; a fill or stroke then paints that
 * path and uses it up, so each paint needs a fresh shape. A shadow goes between the two, since it
 * paints beneath and hands the path back. Text needs no path: measuring and drawing build the same
 * layout, so their sizes agree. drawTile combines these steps into a finished button face.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// The context is created from the surface, so surface_ must be initialised before cr_.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

// A canvas that was moved from holds null pointers and releases nothing.
Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // Without these resets both destructors would release the same surface and context.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

// Flushes pending drawing before the pixels are read. Throws when the file cannot be written, for
// example because its folder does not exist.
void Canvas::save(const std::filesystem::path& file) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void Canvas::roundedRect(double x, double y, double w, double h, double r) const {
    // Keeps opposite corners from overlapping: a box of 100 by 20 with radius 30 gets radius 10,
    // which makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr_);
    // Runs clockwise from the top right corner, as y grows downwards. Cairo joins each arc to the
    // previous one with a straight line, which draws the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

// Places two vertices per point, alternating between the outer and inner radius. With 5 points
// that is 10 vertices, 36 degrees apart. The first points straight up when turn, in radians, is 0.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double turn) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::heart(double cx, double cy, double s) const {
    // Two lobes and a point, fitted in a box s wide, centred on (cx, cy).
    cairo_new_sub_path(cr_);
    // Starts at the lower tip, goes up the left lobe to the notch and back down the right one. The
    // right curves mirror the left, so change them in pairs. With s = 100 the tip lies 42 below cy
    // and the notch 24 above it.
    cairo_move_to(cr_, cx, cy + 0.42 * s);
    cairo_curve_to(cr_, cx - 0.62 * s, cy - 0.02 * s, cx - 0.52 * s, cy - 0.52 * s, cx - 0.25 * s, cy - 0.46 * s);
    cairo_curve_to(cr_, cx - 0.1 * s, cy - 0.43 * s, cx - 0.02 * s, cy - 0.33 * s, cx, cy - 0.24 * s);
    cairo_curve_to(cr_, cx + 0.02 * s, cy - 0.33 * s, cx + 0.1 * s, cy - 0.43 * s, cx + 0.25 * s, cy - 0.46 * s);
    cairo_curve_to(cr_, cx + 0.52 * s, cy - 0.52 * s, cx + 0.62 * s, cy - 0.02 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr_);
}

void Canvas::bolt(double cx, double cy, double s) const {
    // Fractions of s around the centre: x spans -0.3 to 0.3 and y -0.5 to 0.5, so a bolt with s =
    // 100 is 60 wide and 100 high.
    static const double pts[][2] = {{0.12, -0.5}, {-0.3, 0.06}, {-0.02, 0.06}, {-0.14, 0.5},
                                    {0.3, -0.08}, {0.02, -0.08}, {0.16, -0.5}};
    cairo_new_sub_path(cr_);
    for (size_t i = 0; i < std::size(pts); ++i) {
        double x = cx + pts[i][0] * s, y = cy + pts[i][1] * s;
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::fill(Rgb c, double a) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, a);
    // cairo_fill clears the path, so a stroke of the same outline needs the shape laid again.
    cairo_fill(cr_);
}

// The gradient runs from y0 to y1 in canvas coordinates, whatever the shape's own bounds; beyond
// them Cairo continues the end colours.
void Canvas::fillVertical(Rgb top, Rgb bottom, double y0, double y1, double aTop, double aBottom) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, aTop);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, aBottom);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    // The context keeps its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

// Beyond radius r the outer colour carries on, so an aOut of 0 fades the glow out completely.
void Canvas::fillRadial(Rgb inner, Rgb outer, double cx, double cy, double r, double aIn, double aOut) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, aIn);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, aOut);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

// The line is centred on the path: a width of 4 reaches 2 to each side of the outline.
void Canvas::stroke(Rgb c, double width, double a) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Canvas::shadow(double dy, double blur, double alpha) const {
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_save(cr_);
    // The copied path is in user coordinates, so appending it after this shift moves the shadow
    // down by dy.
    cairo_translate(cr_, 0, dy);
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        cairo_new_path(cr_);
        cairo_append_path(cr_, path);
        cairo_set_source_rgba(cr_, 0, 0, 0, alpha / steps);
        cairo_set_line_width(cr_, blur * 2.0 * i / steps);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr_);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
    // cairo_restore does not bring back the path, so it is laid again here for the fill that
    // follows.
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, glyph shapes and advances are not snapped to the pixel grid, so text keeps
    // its proportions at every size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);

    PangoFontDescription* desc = pango_font_description_new();
    // The second family supplies glyphs that the style's own font lacks.
    pango_font_description_set_family(desc, (style.family + ",WenQuanYi Micro Hei").c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units rather than points, so size 24 means 24 pixels.
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Without a wrap width the layout stays as wide as its text, and Canvas::text does the
    // aligning by moving the left edge.
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, style.align == Align::Center  ? PANGO_ALIGN_CENTER
                                           : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
    }
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

}  // namespace

// Gives the logical box in whole pixels. For wrapped text w is the width of the laid-out lines,
// which can be less than wrapWidth.
void Canvas::measure(const std::string& utf8, const TextStyle& style, double& w, double& h) const {
    PangoLayout* layout = makeLayout(cr_, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    w = logical.width;
    h = logical.height;
    g_object_unref(layout);
}

// x is the left edge, centre or right edge according to the alignment, and y is the top of the
// text. Returns the height, so a caller can place the next block below.
double Canvas::text(const std::string& utf8, double x, double y, const TextStyle& style) const {
    PangoLayout* layout = makeLayout(cr_, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double left = x;
    double boxWidth = style.wrapWidth > 0 ? style.wrapWidth : logical.width;
    // Centred at x = 320, a text 100 wide starts at 270.
    if (style.align == Align::Center) left = x - boxWidth / 2;
    else if (style.align == Align::Right) left = x - boxWidth;
    cairo_save(cr_);
    cairo_move_to(cr_, left, y);
    cairo_set_source_rgba(cr_, style.color.r, style.color.g, style.color.b, style.alpha);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
    return logical.height;
}

void drawTile(const Canvas& c, double x, double y, double w, double h, double r, Rgb body, double lip,
              double alpha) {
    cairo_t* cr = c.cr();
    // The lip: the body's darker side, showing under the face.
    c.roundedRect(x, y, w, h, r);
    // Fills the full height; the shorter face then covers all but the bottom. With h = 100 and lip
    // = 8 the face is 92 high and a strip of 8 stays dark.
    c.fill(body.darker(0.35), alpha);
    // The face, with a gentle vertical shade.
    c.roundedRect(x, y, w, h - lip, r);
    c.fillVertical(body.lighter(0.12), body.darker(0.06), y, y + h - lip, alpha, alpha);
    // A soft gloss over the upper part of the face.
    cairo_save(cr);
    c.roundedRect(x, y, w, h - lip, r);
    // The clip holds the gloss inside the face's rounded corners. It also uses up the path, so the
    // gloss lays its own; the restore below lifts the clip again for the rim.
    cairo_clip(cr);
    c.roundedRect(x + 4, y + 3, w - 8, (h - lip) * 0.45, r * 0.8);
    c.fillVertical(palette::white, palette::white, y + 3, y + 3 + (h - lip) * 0.45, 0.34 * alpha, 0.04 * alpha);
    cairo_restore(cr);
    // A fine light rim on the top edge.
    c.roundedRect(x + 1, y + 1, w - 2, h - lip - 2, r - 1);
    // Inset by 1 and 1.2 wide, the line lies wholly inside the face, from 0.4 to 1.6 within its
    // edge.
    c.stroke(palette::white, 1.2, 0.28 * alpha);
}

}  // namespace assetgen
