/*
 * Draws the screenshots of all stops onto one PNG, eight to a row, each scaled to the same width
 * with its title beneath and a red frame if it failed. All pictures are loaded before anything is
 * drawn, because the tallest one sets the row height and with it the size of the canvas.
 */
#include "TourSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kPerRow = 8;
// In pixels of the sheet. A cell is 212 wide with its gap, so a row of eight and the left margin
// make a sheet 1708 wide.
constexpr double kThumbWidth = 200, kPad = 12, kTitle = 30;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface load(const std::filesystem::path& file) {
    Surface image(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot read " + file.string());
    return image;
}

// `x` is the left edge of the picture and `y` its bottom edge; the baseline lies 18 below that,
// within the 30 kept for the title.
void title(cairo_t* cr, const SheetEntry& entry, double x, double y) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, entry.title.c_str(), &extents);
    // A long name shrinks to its cell rather than run into its neighbour's.
    if (extents.width > kThumbWidth) {
        // A title 260 wide at size 13 is set at size 10. It is measured again because the centring
        // below needs the new width.
        cairo_set_font_size(cr, 13 * kThumbWidth / extents.width);
        cairo_text_extents(cr, entry.title.c_str(), &extents);
    }
    if (entry.failed)
        cairo_set_source_rgb(cr, 1, 0.35, 0.35);
    else
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    // The ink need not begin at the text origin; taking off the bearing centres what is seen.
    cairo_move_to(cr, x + (kThumbWidth - extents.width) / 2 - extents.x_bearing, y + 18);
    cairo_show_text(cr, entry.title.c_str());
}

}  // namespace

void TourSheet::write(const std::vector<SheetEntry>& entries, const std::filesystem::path& sheet) {
    if (entries.empty()) throw std::runtime_error("no screens to put on " + sheet.string());
    std::vector<Surface> images;
    double thumbHeight = 0;
    for (const SheetEntry& entry : entries) {
        images.push_back(load(entry.image));
        double w = cairo_image_surface_get_width(images.back().get());
        double h = cairo_image_surface_get_height(images.back().get());
        // The height each picture has once it is 200 wide: 640 by 960 becomes 300. Shorter
        // pictures leave space at the bottom of their cell.
        thumbHeight = std::max(thumbHeight, h * kThumbWidth / w);
    }
    // Rounds up, so that 9 entries take (9 + 7) / 8 = 2 rows.
    int rows = std::max<int>(1, static_cast<int>((entries.size() + kPerRow - 1) / kPerRow));
    double cellW = kThumbWidth + kPad, cellH = thumbHeight + kTitle + kPad;
    Surface canvas(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPad + kPerRow * cellW),
                                              static_cast<int>(std::ceil(kPad + rows * cellH))),
                   &cairo_surface_destroy);
    cairo_t* cr = cairo_create(canvas.get());
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t column = i % kPerRow, row = i / kPerRow;
        double x = kPad + static_cast<double>(column) * cellW, y = kPad + static_cast<double>(row) * cellH;
        cairo_surface_t* image = images[i].get();
        double scale = kThumbWidth / cairo_image_surface_get_width(image);
        // Scaling multiplies into the current matrix, so without save and restore it would carry
        // over to the frame, the title and every later cell.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        // The filter belongs to the source pattern just set, so it has to be chosen again for each
        // picture, after the source and before the paint.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        if (entries[i].failed) {
            cairo_set_source_rgb(cr, 1, 0.2, 0.2);
            cairo_set_line_width(cr, 3);
            // A stroke lies half on each side of its path. With a width of 3 and the path 1.5
            // outside, the frame touches the picture's edge without covering it.
            cairo_rectangle(cr, x - 1.5, y - 1.5, kThumbWidth + 3, cairo_image_surface_get_height(image) * scale + 3);
            cairo_stroke(cr);
        }
        // Placed by this picture's own height, so the title stays close under a picture shorter
        // than the row.
        title(cr, entries[i], x, y + cairo_image_surface_get_height(image) * scale);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(canvas.get(), sheet.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + sheet.string());
}
