#pragma once
// A text: a TTF or OTF file font, or the system font (one that covers Chinese). The size is in
// points and the text is drawn at the screen's pixel size, so it stays crisp. The text becomes a
// texture only when the text, font, size, colour, alignment, dimensions or an effect changes.
//
// Without dimensions the content size is the text's own size; with a width the text wraps at
// it; with both the box is the content size and the text sits in it by the two alignments.
// A missing font file leaves the label empty (one line on standard error).
#include <string>

#include "engine/base/Node.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    Label();

    static Ptr<Label> createWithSystemFont(const std::string& text, float fontSize, Size dimensions = {},
                                           TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP);
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextHAlignment h = TextHAlignment::LEFT,
                                    TextVAlignment v = TextVAlignment::TOP);
    // fontFile "" is the system font.
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // "" switches to the system font.
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setHorizontalAlignment(TextHAlignment h);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment v);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // A width of 0 means no wrapping; a height of 0, as high as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    // The text block as drawn, in points: wider than the dimensions when a word does not fit.
    Size getTextSize() const { return textSize_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }

    // A copy of the text in colour (its alpha is the shadow's opacity) moved by offset points.
    void enableShadow(Color4B color = {0, 0, 0, 255}, Size offset = {2, -2});
    void disableShadow();
    // A border of the given width in points around every glyph.
    void enableOutline(Color4B color, float width);
    void disableOutline();
    void disableEffect();

    // How often the text was made into a texture.
    int getRenderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    void describe(nlohmann::json& out) const override;

private:
    struct Effects {
        bool shadow = false;
        Color4B shadowColor{0, 0, 0, 255};
        Size shadowOffset{2, -2};
        bool outline = false;
        Color4B outlineColor{0, 0, 0, 255};
        float outlineWidth = 0;
    };
    // Makes the text's texture and the content size again.
    void refresh();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    Size textSize_;
    Effects effects_;

    Ptr<Texture> texture_;
    Rect quad_;  // where the texture goes, in node space
    int renderCount_ = 0;
};

}  // namespace eng
