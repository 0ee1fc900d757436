#pragma once
// A cairo image surface with the drawing helpers every image shares.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
    static constexpr Rgb of(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
    Rgb mix(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

// The game's palette.
namespace palette {
inline constexpr Rgb ground = Rgb::of(43, 62, 77);
inline constexpr Rgb cyan = Rgb::of(55, 200, 226);
inline constexpr Rgb yellow = Rgb::of(255, 213, 69);
inline constexpr Rgb orange = Rgb::of(251, 71, 22);
inline constexpr Rgb white = Rgb::of(255, 255, 255);
inline constexpr Rgb ink = Rgb::of(24, 36, 46);
inline constexpr Rgb slate = Rgb::of(96, 116, 132);
inline constexpr Rgb teal = Rgb::of(6, 199, 215);
inline constexpr Rgb red = Rgb::of(232, 48, 60);
inline constexpr Rgb green = Rgb::of(72, 207, 120);
inline constexpr Rgb purple = Rgb::of(150, 92, 230);
}  // namespace palette

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string family = "DejaVu Sans";  // Chinese falls back to WenQuanYi Micro Hei
    double size = 24;                    // pixels
    bool bold = true;
    Rgb color = palette::white;
    double alpha = 1;
    Align align = Align::Center;
    double wrapWidth = 0;  // 0: one line
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }

    void save(const std::filesystem::path& file) const;

    // Shapes (paths only; the caller fills or strokes).
    void roundedRect(double x, double y, double w, double h, double r) const;
    void star(double cx, double cy, double outer, double inner, int points = 5, double turn = 0) const;
    void heart(double cx, double cy, double size) const;
    void bolt(double cx, double cy, double size) const;

    // Fills.
    void fill(Rgb c, double a = 1) const;
    void fillVertical(Rgb top, Rgb bottom, double y0, double y1, double aTop = 1, double aBottom = 1) const;
    void fillRadial(Rgb inner, Rgb outer, double cx, double cy, double r, double aIn = 1, double aOut = 1) const;
    void stroke(Rgb c, double width, double a = 1) const;

    // Text through pango, positioned by its box: (x, y) is the top of the text line and the left
    // edge, the centre or the right edge as the style's alignment says. Returns the text's height.
    double text(const std::string& utf8, double x, double y, const TextStyle& style) const;
    // Measures a text without drawing it.
    void measure(const std::string& utf8, const TextStyle& style, double& w, double& h) const;

    // A soft drop shadow of the current path, drawn before the shape itself.
    void shadow(double dy, double blur, double alpha) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A block-coloured rounded tile with a top gloss and a darker bottom lip, the look of every block
// and many buttons.
void drawTile(const Canvas& c, double x, double y, double w, double h, double r, Rgb body, double lip,
              double alpha = 1);

}  // namespace assetgen
