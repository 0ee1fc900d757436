/*
 * Lays the image assets out on a grid seven across, with a name and pixel size under each, and
 * saves the grid as one picture. A first pass loads PNGs that must already be on disk and works
 * out each drawn size. A second adds up the row heights, because the canvas has to be sized before
 * anything is drawn on it. The last pass draws frames, images and labels, sending assets with a
 * preview size through the nine-slice helper. The loaded surfaces are shared by these passes and
 * released at the end.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Canvas.h"

namespace assetgen {
namespace {

// Draws `img` stretched to w x h the way a nine-slice sprite is: the corners (a third of each side)
// keep their size and the middle stretches.
void drawNineSlice(cairo_t* cr, cairo_surface_t* img, double x, double y, double w, double h) {
    double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    double cx = iw / 3, cy = ih / 3;
    double sx[4] = {0, cx, iw - cx, iw}, sy[4] = {0, cy, ih - cy, ih};
    // Caps shrink to half the target when it is small. A 60-wide image drawn 30 wide has cuts at
    // 20, but its caps become 15, so the middle is empty and the corners meet.
    double capW = std::min(cx, w / 2), capH = std::min(cy, h / 2);
    capW = std::round(capW), capH = std::round(capH);
    double dx[4] = {0, capW, w - capW, w}, dy[4] = {0, capH, h - capH, h};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            double tw = dx[i + 1] - dx[i], th = dy[j + 1] - dy[j];
            // An empty or inverted slice is skipped: there is nothing to see, and a zero scale
            // would put the cairo context into an error state.
            if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) continue;
            cairo_save(cr);
            // Without antialiasing the clip has hard edges, so neighbouring slices meet with no
            // half-covered seam between them.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cr, x + dx[i], y + dy[j], tw, th);
            cairo_clip(cr);
            // The clip is set before the scale so that it stays in target units. From here the
            // slice's corner is the origin, and the negative source offsets bring the matching
            // part of the image to it.
            cairo_translate(cr, x + dx[i], y + dy[j]);
            cairo_scale(cr, tw / sw, th / sh);
            cairo_set_source_surface(cr, img, -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            // Padding repeats the border pixels, so bilinear filtering at the image's outer edge
            // does not blend in transparency.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
}

}  // namespace

void writeContactSheet(const std::filesystem::path& resDir, const std::vector<Asset>& assets,
                       const std::filesystem::path& sheet) {
    struct Cell {
        const Asset* asset;
        cairo_surface_t* img;
        double w, h;  // drawn size (images larger than the cell are scaled down)
    };
    const double cellW = 300, labelH = 34, pad = 14, maxImg = 270;
    std::vector<Cell> cells;
    for (const Asset& a : assets) {
        if (a.kind != Kind::Image) continue;
        std::filesystem::path file = resDir / a.path;
        cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot read " + file.string() + " (run the build first)");
        // A preview size of zero means the image's own pixel size.
        double w = a.previewWidth ? a.previewWidth : cairo_image_surface_get_width(img);
        double h = a.previewHeight ? a.previewHeight : cairo_image_surface_get_height(img);
        // One factor serves both sides, which keeps the proportions: 540 x 270 gives 0.5 and is
        // drawn 270 x 135. The cap of 1 leaves small images unenlarged.
        double scale = std::min(1.0, maxImg / std::max(w, h));
        cells.push_back({&a, img, w * scale, h * scale});
    }
    // Rows of as many cells as fit in the sheet's width; each row as tall as its tallest image.
    const int perRow = 7;
    double sheetW = perRow * cellW, sheetH = pad;
    std::vector<double> rowH;
    for (size_t i = 0; i < cells.size(); i += perRow) {
        double h = 0;
        for (size_t j = i; j < std::min(cells.size(), i + perRow); ++j) h = std::max(h, cells[j].h);
        rowH.push_back(h + labelH + pad);
        sheetH += rowH.back();
    }
    Canvas canvas(int(sheetW), int(std::ceil(sheetH)));
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, sheetW, sheetH);
    canvas.fill(palette::ground);
    double y = pad;
    for (size_t i = 0; i < cells.size(); ++i) {
        size_t row = i / perRow, col = i % perRow;
        // The first cell of each later row moves y down by the height of the row just finished.
        if (col == 0 && i > 0) y += rowH[row - 1];
        const Cell& cell = cells[i];
        double x = col * cellW + (cellW - cell.w) / 2;
        // A faint frame marks the image's bounds, so that clear pixels can be seen.
        cairo_rectangle(cr, x - 0.5, y - 0.5, cell.w + 1, cell.h + 1);
        canvas.stroke(palette::white, 1, 0.12);
        const Asset& a = *cell.asset;
        if (a.previewWidth) {
            // The slices are laid out at full preview size and then scaled as a whole, so the
            // corners shrink in step with the rest.
            double s = cell.w / a.previewWidth;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            drawNineSlice(cr, cell.img, 0, 0, a.previewWidth, a.previewHeight);
            cairo_restore(cr);
        } else {
            double s = cell.w / cairo_image_surface_get_width(cell.img);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, cell.img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        TextStyle label;
        label.size = 12;
        label.bold = false;
        label.color = palette::white;
        label.alpha = 0.8;
        label.wrapWidth = cellW - 10;
        // Drops the leading folder. With no slash, npos + 1 wraps to 0 and the whole path is kept.
        std::string name = a.path.substr(a.path.find('/') + 1);
        char size[64];
        std::snprintf(size, sizeof size, " %dx%d", cairo_image_surface_get_width(cell.img),
                      cairo_image_surface_get_height(cell.img));
        canvas.text(name + size, col * cellW + cellW / 2, y + cell.h + 4, label);
    }
    for (Cell& c : cells) cairo_surface_destroy(c.img);
    canvas.save(sheet);
}

}  // namespace assetgen
