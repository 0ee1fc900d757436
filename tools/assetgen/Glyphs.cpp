/*
 * Draws a named pictogram in one colour around a centre point, choosing the shape by a chain of
 * name tests. Coordinates are offsets from the centre in tenths of the size, with y growing
 * downwards, and line widths use the same unit, so a glyph keeps its look at any size. Each branch
 * builds cairo paths and passes them to the canvas to fill or stroke. Where a branch has several
 * parts, it counts on each fill or stroke having used up the path before it.
 */
#include "Glyphs.h"

#include <cmath>

namespace assetgen {

// A name that matches no branch draws nothing and raises no error. With s = 40 the unit is 4, so
// the tip of "play" lies 17.6 to the right of cx.
void drawGlyph(const Canvas& c, const std::string& name, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    const double u = s / 10;  // the glyph's unit: the glyph fits in 10 x 10 units
    // Only adds a separate piece to the path, so several lines can be collected and stroked in one
    // go.
    auto line = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, cx + x0 * u, cy + y0 * u);
        cairo_line_to(cr, cx + x1 * u, cy + y1 * u);
    };
    if (name == "play") {
        cairo_move_to(cr, cx - 3 * u, cy - 4.2 * u);
        cairo_line_to(cr, cx + 4.4 * u, cy);
        cairo_line_to(cr, cx - 3 * u, cy + 4.2 * u);
        cairo_close_path(cr);
        c.fill(color);
    } else if (name == "menu") {
        // Bars at -3, 0 and 3 units, 1.6 thick, leave gaps of 1.4.
        for (int i = -1; i <= 1; ++i) line(-3.8, i * 3.0, 3.8, i * 3.0);
        c.stroke(color, 1.6 * u);
    } else if (name == "share") {
        // The middle point is the joint of both lines. The lines come first so that the dots cover
        // their ends.
        double pts[3][2] = {{3, -3.2}, {-3, 0}, {3, 3.2}};
        line(pts[0][0], pts[0][1], pts[1][0], pts[1][1]);
        line(pts[1][0], pts[1][1], pts[2][0], pts[2][1]);
        c.stroke(color, 1.0 * u);
        for (auto& p : pts) {
            // Without a new sub-path cairo would draw a line from the previous dot to the start of
            // this arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + p[0] * u, cy + p[1] * u, 1.7 * u, 0, 2 * M_PI);
        }
        c.fill(color);
    } else if (name == "volume" || name == "mute") {
        // The loudspeaker body is common to both names; only what stands to its right differs.
        cairo_move_to(cr, cx - 4.5 * u, cy - 1.6 * u);
        cairo_line_to(cr, cx - 2.4 * u, cy - 1.6 * u);
        cairo_line_to(cr, cx + 0.6 * u, cy - 4.2 * u);
        cairo_line_to(cr, cx + 0.6 * u, cy + 4.2 * u);
        cairo_line_to(cr, cx - 2.4 * u, cy + 1.6 * u);
        cairo_line_to(cr, cx - 4.5 * u, cy + 1.6 * u);
        cairo_close_path(cr);
        c.fill(color);
        if (name == "volume") {
            // Two waves around a point just right of the cone, each spanning 0.9 radians above and
            // below the axis. The larger reaches 0.8 + 4.2 = 5 units, before half its line width.
            for (double r : {2.4, 4.2}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + 0.8 * u, cy, r * u, -0.9, 0.9);
            }
            c.stroke(color, 0.9 * u);
        } else {
            line(2.2, -2, 5.2, 2);
            line(5.2, -2, 2.2, 2);
            c.stroke(color, 1.0 * u);
        }
    } else if (name == "podium") {
        // The steps share a foot at 4 units below the centre (0.5 + 3.5, -2.5 + 6.5, 1.5 + 2.5),
        // so a change to one top needs its height changed too.
        cairo_rectangle(cr, cx - 4.5 * u, cy + 0.5 * u, 3 * u, 3.5 * u);
        cairo_rectangle(cr, cx - 1.5 * u, cy - 2.5 * u, 3 * u, 6.5 * u);
        cairo_rectangle(cr, cx + 1.5 * u, cy + 1.5 * u, 3 * u, 2.5 * u);
        c.fill(color);
        c.star(cx, cy - 4.6 * u, 1.5 * u, 0.65 * u);
        c.fill(color);
    } else if (name == "star") {
        c.star(cx, cy + 0.4 * u, 4.8 * u, 2.0 * u);
        c.fill(color);
    } else if (name == "hourglass") {
        // The outline narrows to a waist 1.2 units wide at the centre. It is stroked by itself,
        // because the sand below is filled.
        cairo_move_to(cr, cx - 3.2 * u, cy - 4.2 * u);
        cairo_line_to(cr, cx + 3.2 * u, cy - 4.2 * u);
        cairo_line_to(cr, cx + 0.6 * u, cy);
        cairo_line_to(cr, cx + 3.2 * u, cy + 4.2 * u);
        cairo_line_to(cr, cx - 3.2 * u, cy + 4.2 * u);
        cairo_line_to(cr, cx - 0.6 * u, cy);
        cairo_close_path(cr);
        c.stroke(color, 0.9 * u);
        cairo_move_to(cr, cx - 1.8 * u, cy + 3.4 * u);
        cairo_line_to(cr, cx + 1.8 * u, cy + 3.4 * u);
        cairo_line_to(cr, cx, cy + 1.2 * u);
        cairo_close_path(cr);
        c.fill(color);
        line(-4, -4.6, 4, -4.6);
        line(-4, 4.6, 4, 4.6);
        c.stroke(color, 0.9 * u);
    } else if (name == "infinity") {
        // Four curves make two loops that start and end at the centre. The control points on
        // either side of it, (1.5, 3) and then (-1.5, -3), lie on one line, so the strokes cross
        // without a kink.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + 1.5 * u, cy - 3 * u, cx + 5 * u, cy - 3 * u, cx + 5 * u, cy);
        cairo_curve_to(cr, cx + 5 * u, cy + 3 * u, cx + 1.5 * u, cy + 3 * u, cx, cy);
        cairo_curve_to(cr, cx - 1.5 * u, cy - 3 * u, cx - 5 * u, cy - 3 * u, cx - 5 * u, cy);
        cairo_curve_to(cr, cx - 5 * u, cy + 3 * u, cx - 1.5 * u, cy + 3 * u, cx, cy);
        c.stroke(color, 1.2 * u);
    } else if (name == "flame") {
        // Runs clockwise from the tip: a notch on the right, the round base, a notch on the left,
        // then back up to the starting point. Each curve starts where the last one ended, so
        // moving an end point bends two of them.
        cairo_move_to(cr, cx + 0.6 * u, cy - 5 * u);
        cairo_curve_to(cr, cx + 3.6 * u, cy - 2.2 * u, cx + 2.2 * u, cy - 0.8 * u, cx + 2.6 * u, cy - 2.2 * u);
        cairo_curve_to(cr, cx + 4.6 * u, cy - 0.2 * u, cx + 4.4 * u, cy + 3.6 * u, cx + 1.8 * u, cy + 4.8 * u);
        cairo_curve_to(cr, cx + 0.4 * u, cy + 5.3 * u, cx - 1.6 * u, cy + 5.3 * u, cx - 2.8 * u, cy + 4.4 * u);
        cairo_curve_to(cr, cx - 4.8 * u, cy + 2.8 * u, cx - 4.2 * u, cy - 0.6 * u, cx - 2.4 * u, cy - 2.2 * u);
        cairo_curve_to(cr, cx - 2.6 * u, cy - 0.6 * u, cx - 1.6 * u, cy + 0.2 * u, cx - 1.2 * u, cy + 0.2 * u);
        cairo_curve_to(cr, cx - 1.8 * u, cy - 2.2 * u, cx - 0.6 * u, cy - 3.8 * u, cx + 0.6 * u, cy - 5 * u);
        cairo_close_path(cr);
        c.fill(color);
    } else if (name == "trophy") {
        cairo_move_to(cr, cx - 3.2 * u, cy - 4.2 * u);
        cairo_line_to(cr, cx + 3.2 * u, cy - 4.2 * u);
        cairo_curve_to(cr, cx + 3.2 * u, cy + 0.5 * u, cx + 1.5 * u, cy + 1.4 * u, cx, cy + 1.4 * u);
        cairo_curve_to(cr, cx - 1.5 * u, cy + 1.4 * u, cx - 3.2 * u, cy + 0.5 * u, cx - 3.2 * u, cy - 4.2 * u);
        cairo_close_path(cr);
        c.fill(color);
        // The stem starts 0.2 units inside the cup, which hides the join, and ends at 3, where the
        // base begins.
        cairo_rectangle(cr, cx - 0.7 * u, cy + 1.2 * u, 1.4 * u, 1.8 * u);
        cairo_rectangle(cr, cx - 2.6 * u, cy + 3 * u, 5.2 * u, 1.4 * u);
        c.fill(color);
        cairo_new_sub_path(cr);
        // The handles are mirrored half circles. This one turns through the left side; the other
        // uses the negative direction to pass through the right side, where a plain arc between
        // those angles would take the inner half.
        cairo_arc(cr, cx - 3.2 * u, cy - 2.4 * u, 1.5 * u, M_PI / 2, 3 * M_PI / 2);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + 3.2 * u, cy - 2.4 * u, 1.5 * u, M_PI / 2, -M_PI / 2);
        c.stroke(color, 0.8 * u);
    }
}

}  // namespace assetgen
