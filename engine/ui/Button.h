#pragma once
// A push button: normal, pressed and disabled images (files or sprite-sheet frames), plain or
// nine-slice, with an optional title whose colour may differ per state. Its size is the normal
// image's until set: a set size stretches nine-slice images and scales plain ones.
//
// The pressed image shows while a touch is down inside; the disabled image shows while the
// button is not bright (setEnabled(false) also turns it dark). A missing pressed or disabled
// image falls back to the normal one. Zoom on press is off by default.
#include <optional>
#include <string>

#include "engine/nodes/Assets.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace eng {

class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    Button() = default;

    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getNormalImage() const { return images_[0].name; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    // The nine-slice centre rectangle in image pixels; empty means a third on each side.
    void setCapInsets(const Rect& centre);
    void setContentSize(Size size) override;

    // --- title
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A font file, or "" for the system font.
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float points);
    float getTitleFontSize() const { return titleFontSize_; }
    // The colour for one state; pressed and disabled follow the normal colour until set.
    void setTitleColor(Color3B color, State state = State::NORMAL);
    Color3B getTitleColor(State state = State::NORMAL) const;
    // The title label (made on first use), to place or style it further.
    Label* getTitleLabel();

    void setPressedActionEnabled(bool on);
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    State getState() const;
    void describe(nlohmann::json& out) const override;

protected:
    void updateLook() override;

private:
    struct Image {
        std::string name;
        TextureResType type = TextureResType::Local;
        Ptr<Node> node;  // a Sprite or a Scale9Sprite
    };
    void loadImage(int index, const std::string& name, TextureResType type);
    void makeRenderer(Image& image);
    void layoutRenderers();

    Image images_[3];  // by State
    bool scale9_ = false;
    Rect capInsets_;
    bool customSize_ = false;
    Ptr<Label> title_;
    std::string titleFont_;
    float titleFontSize_ = 14;
    std::optional<Color3B> titleColors_[3];
    bool zoomOnPress_ = false;
    float zoomScale_ = 1.1f;
};

}  // namespace eng
