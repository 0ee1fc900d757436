/*
 * Keeps a text and its style, and rasterises them into one texture that draw places at quad_.
 * Setters store a changed value and call refresh, which does all the layout; setting an equal
 * value returns early and costs no rendering. Rasterising happens in pixels, while sizes and
 * positions on the node are in points, so refresh converts both ways with one scale.
 */
#include "engine/nodes/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/nodes/Assets.h"
#include "engine/nodes/TextRaster.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {
int toPixels(float points, float scale) { return static_cast<int>(std::lround(points * scale)); }
SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Label> Label::createWithSystemFont(const std::string& text, float fontSize, Size dimensions, TextHAlignment h,
                                       TextVAlignment v) {
    return createWithTTF(text, "", fontSize, dimensions, h, v);
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                                TextHAlignment h, TextVAlignment v) {
    // Fields are set directly rather than through the setters, so the text is rendered once and
    // not once per property.
    auto l = make<Label>();
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->refresh();
    return l;
}

Ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return createWithTTF(text, fontFile, fontSize);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontFile(const std::string& file) {
    if (file == fontFile_) return;
    fontFile_ = file;
    refresh();
}

void Label::setFontSize(float points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    refresh();
}

void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    refresh();
}

void Label::setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
void Label::setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    refresh();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, meaning unset. Clamping comes before the comparison, so passing -5
    // to an unset width changes nothing.
    Size d{std::max(0.f, width), std::max(0.f, height)};
    if (d == dimensions_) return;
    dimensions_ = d;
    refresh();
}

void Label::enableShadow(Color4B color, Size offset) {
    if (effects_.shadow && effects_.shadowColor == color && effects_.shadowOffset == offset) return;
    effects_.shadow = true;
    effects_.shadowColor = color;
    effects_.shadowOffset = offset;
    refresh();
}

void Label::disableShadow() {
    if (!effects_.shadow) return;
    effects_.shadow = false;
    refresh();
}

void Label::enableOutline(Color4B color, float width) {
    if (effects_.outline && effects_.outlineColor == color && effects_.outlineWidth == width) return;
    // A width of zero or less turns the outline off, though the colour and width are still stored.
    effects_.outline = width > 0;
    effects_.outlineColor = color;
    effects_.outlineWidth = width;
    refresh();
}

void Label::disableOutline() {
    if (!effects_.outline) return;
    effects_.outline = false;
    refresh();
}

void Label::disableEffect() {
    if (!effects_.outline && !effects_.shadow) return;
    effects_.outline = effects_.shadow = false;
    refresh();
}

void Label::refresh() {
    markChanged();
    // The old picture goes first, so that a text which cannot be rendered leaves the label empty
    // instead of showing the previous one.
    texture_.reset();
    quad_ = {};
    float scale = Assets::pointsToPixels();
    FontCache* fonts = Assets::fonts();
    TTF_Font* font = nullptr;
    if (fonts && !text_.empty()) {
        // The font is requested at its pixel size: 12 points at scale 2 ask for 24. Tiny sizes are
        // raised to one pixel.
        int px = std::max(1, toPixels(fontSize_, scale));
        font = fontFile_.empty() ? fonts->getSystemFont(px) : fonts->getFont(fontFile_, px);
    }
    TextStyle style;
    style.color = sdlColor(textColor_);
    // Zero stands for no wrapping, so a small positive width that rounds to 0 is raised to 1 to
    // keep wrapping on.
    style.wrapWidth = dimensions_.width > 0 ? std::max(1, toPixels(dimensions_.width, scale)) : 0;
    style.align = hAlign_ == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                  : hAlign_ == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT;
    if (effects_.outline) {
        style.outline = std::max(1, toPixels(effects_.outlineWidth, scale));
        style.outlineColor = sdlColor(effects_.outlineColor);
    }
    if (effects_.shadow) {
        style.shadow = true;
        style.shadowX = toPixels(effects_.shadowOffset.width, scale);
        // Node space has y upward and surface rows run downward, hence the sign: an offset height
        // of -2 at scale 2 becomes 4 rows down.
        style.shadowY = -toPixels(effects_.shadowOffset.height, scale);
        style.shadowColor = sdlColor(effects_.shadowColor);
    }
    TextRaster::Result r = TextRaster::render(font, text_, style);
    textSize_ = {r.text.w / scale, r.text.h / scale};
    // Each axis falls back to the text's own size independently, so a fixed width can go with a
    // free height.
    Size box{dimensions_.width > 0 ? dimensions_.width : textSize_.width,
             dimensions_.height > 0 ? dimensions_.height : textSize_.height};
    setContentSize(box);
    // The content size is already set by now, so a label without a picture still takes up its box.
    if (!r.surface) return;
    ++renderCount_;
    // The text block within the box, by the alignments; then the whole surface around it.
    float x = hAlign_ == TextHAlignment::LEFT ? 0 : hAlign_ == TextHAlignment::CENTER ? (box.width - textSize_.width) / 2
                                                                                      : box.width - textSize_.width;
    // The lower edge of the text block: in a box 50 high, text 20 high starts at 0, 15 or 30 for
    // bottom, centre or top.
    float y = vAlign_ == TextVAlignment::BOTTOM ? 0 : vAlign_ == TextVAlignment::CENTER ? (box.height - textSize_.height) / 2
                                                                                        : box.height - textSize_.height;
    // Surface rows below the text block, in points. With a surface 40 high and text 30 high
    // starting at row 4, 6 rows remain, or 3 points at scale 2. The quad is shifted by this and by
    // the left margin, so the text itself stays aligned while the surface around it may reach
    // outside the box.
    float below = (r.surface->h - r.text.y - r.text.h) / scale;
    quad_ = {x - r.text.x / scale, y - below, r.surface->w / scale, r.surface->h / scale};
    // Without render services the texture stays null and draw does nothing, yet the layout above
    // is complete.
    if (RenderServices* render = RenderServices::current()) texture_ = render->textures().addSurface(r.surface);
    // Released here whether or not a texture was made from it.
    SDL_FreeSurface(r.surface);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (!texture_) return;
    SDL_Rect src{0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh()};
    renderer.drawTextureRegion(*texture_, src, false, state.world, quad_, state.modulation());
}

void Label::describe(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace eng
