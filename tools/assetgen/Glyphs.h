#pragma once
// Small pictograms drawn into buttons and icons: "play", "menu", "share", "volume", "mute",
// "podium", "star", "hourglass", "infinity", "flame", "trophy".
#include <string>

#include "Canvas.h"

namespace assetgen {

void drawGlyph(const Canvas& c, const std::string& name, double cx, double cy, double size, Rgb color);

}  // namespace assetgen
