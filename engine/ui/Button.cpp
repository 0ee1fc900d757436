/*
 * Shows one of three state images, with an optional title above it, all as child nodes. Loading an
 * image or switching to nine-slice rebuilds nodes in makeRenderer; layoutRenderers then settles
 * the size, fits the images and ends in updateLook, which picks the visible node and applies zoom
 * and title colour. Images and colours sit in arrays indexed by State, so the order of that enum
 * matters. Settings made before a node or label exists are kept in fields and used when it is
 * created.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace eng {
namespace {
// Images are drawn behind children at the default order of 0, and the title in front of them.
constexpr int kRendererZ = -1;
constexpr int kTitleZ = 1;
Size imageSize(const Node* n) { return n ? n->getContentSize() : Size{}; }
}  // namespace

Ptr<Button> Button::create() { return make<Button>(); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureResType type) {
    auto b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadImage(0, normal, type);
    loadImage(1, pressed, type);
    loadImage(2, disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { loadImage(0, name, type); }
void Button::loadTexturePressed(const std::string& name, TextureResType type) { loadImage(1, name, type); }
void Button::loadTextureDisabled(const std::string& name, TextureResType type) { loadImage(2, name, type); }

void Button::loadImage(int index, const std::string& name, TextureResType type) {
    Image& image = images_[index];
    // The old node must leave the button before the record is overwritten, as the record holds the
    // pointer needed to find it.
    if (image.node) removeChild(image.node.get());
    image = {name, type, nullptr};
    makeRenderer(image);
    layoutRenderers();
}

void Button::makeRenderer(Image& image) {
    if (image.node) removeChild(image.node.get());
    image.node.reset();
    // An empty name leaves the state without a node, and updateLook then falls back to the normal
    // image.
    if (image.name.empty()) return;
    if (scale9_) {
        auto s = Scale9Sprite::create();
        s->setCapInsets(capInsets_);
        s->setImage(image.name, image.type);
        image.node = s;
    } else {
        auto s = Sprite::create();
        if (image.type == TextureResType::Plist)
            s->setSpriteFrame(image.name);
        else
            s->setTexture(image.name);
        image.node = s;
    }
    addChild(image.node, kRendererZ);
}

void Button::setScale9Enabled(bool on) {
    if (on == scale9_) return;
    // Set before the loop, because makeRenderer reads it to choose the kind of node.
    scale9_ = on;
    for (auto& image : images_) makeRenderer(image);
    layoutRenderers();
}

void Button::setCapInsets(const Rect& centre) {
    // Kept for nine-slice nodes made later; the loop updates those that exist and passes over
    // plain sprites.
    capInsets_ = centre;
    for (auto& image : images_)
        if (auto* s = dynamic_cast<Scale9Sprite*>(image.node.get())) s->setCapInsets(centre);
}

void Button::setContentSize(Size size) {
    // From now on the size no longer follows the normal image.
    customSize_ = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

// Fits every image to the button's size (or the button to the normal image) and centres it.
void Button::layoutRenderers() {
    // Calls the base version, since the override would mark the size as custom and call back into
    // this method. Without a normal image the size becomes zero.
    if (!customSize_) Widget::setContentSize(imageSize(images_[0].node.get()));
    Size size = getContentSize();
    for (auto& image : images_) {
        Node* n = image.node.get();
        if (!n) continue;
        n->setPosition(size.width / 2, size.height / 2);
        if (auto* s9 = dynamic_cast<Scale9Sprite*>(n)) {
            // Nine-slice images take the size itself, so their scale returns to 1.
            s9->setPreferredSize(size);
            s9->setScale(1);
        } else {
            Size own = n->getContentSize();
            // A 100 x 50 image on a 200 x 50 button gets the scales 2 and 1. A side of zero length
            // keeps 1, which avoids dividing by zero.
            n->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
        }
    }
    if (title_) title_->setPosition(size.width / 2, size.height / 2);
    // Comes last, because zoom builds on the sizes and replaces the scales just set.
    updateLook();
}

Button::State Button::getState() const {
    // Tested first, so a dark button shows as disabled even while highlighted.
    if (!isBright()) return State::DISABLED;
    return isHighlighted() ? State::PRESSED : State::NORMAL;
}

void Button::updateLook() {
    State state = getState();
    int want = static_cast<int>(state);
    Node* shown = images_[want].node ? images_[want].node.get() : images_[0].node.get();
    for (auto& image : images_)
        if (image.node) image.node->setVisible(image.node.get() == shown);
    // Zoom on press scales the whole look about the centre.
    if (shown && zoomOnPress_) {
        float zoom = state == State::PRESSED ? zoomScale_ : 1.f;
        Size size = getContentSize();
        if (auto* s9 = dynamic_cast<Scale9Sprite*>(shown)) {
            s9->setScale(zoom);
        } else {
            // The scale is worked out from the sizes each time, so repeated presses do not add up:
            // a 100 wide image on a 200 wide button gets 2.2 when pressed at zoom 1.1, and 2 again
            // on release.
            Size own = shown->getContentSize();
            shown->setScale(own.width > 0 ? zoom * size.width / own.width : zoom,
                            own.height > 0 ? zoom * size.height / own.height : zoom);
        }
        if (title_) title_->setScale(zoom);
    }
    // The title's text stays white and takes the state's colour as a tint: no new texture.
    if (title_) title_->setColor(getTitleColor(state));
}

void Button::setPressedActionEnabled(bool on) {
    zoomOnPress_ = on;
    // Fits the images anew, so an image zoomed at this moment returns to its plain scale when zoom
    // is turned off.
    layoutRenderers();
}

Label* Button::getTitleLabel() {
    if (!title_) {
        title_ = Label::createWithTTF("", titleFont_, titleFontSize_);
        Size size = getContentSize();
        title_->setPosition(size.width / 2, size.height / 2);
        // updateLook skips a title that does not exist yet, so a new label has to pick up the
        // current state's colour here.
        title_->setColor(getTitleColor(getState()));
        addChild(title_, kTitleZ);
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) { getTitleLabel()->setString(text); }
// Reading the text does not create the label, unlike the title's text and font setters.
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile) {
    // Stored first, so a label created by the next call already uses this font.
    titleFont_ = fontFile;
    getTitleLabel()->setFontFile(fontFile);
}

void Button::setTitleFontSize(float points) {
    titleFontSize_ = points;
    getTitleLabel()->setFontSize(points);
}

void Button::setTitleColor(Color3B color, State state) {
    titleColors_[static_cast<int>(state)] = color;
    if (title_) title_->setColor(getTitleColor(getState()));
}

Color3B Button::getTitleColor(State state) const {
    const auto& c = titleColors_[static_cast<int>(state)];
    // The state's own colour comes first, then the normal one, then white.
    if (c) return *c;
    return titleColors_[0].value_or(Color3B::white());
}

void Button::describe(nlohmann::json& out) const {
    if (!images_[0].name.empty()) out["image"] = images_[0].name;
}

}  // namespace eng
