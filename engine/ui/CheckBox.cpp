/*
 * Holds up to five sprites for one box and decides which of them show. Loading textures rebuilds
 * the sprites and takes the box's size from one of them. After that updateLook works out
 * visibility afresh from the brightness, highlight and selected flags. A tap goes to the group if
 * the box has one, and the group calls back into toggleByTap; without a group the box flips
 * itself.
 */
#include "engine/ui/CheckBox.h"

#include <nlohmann/json.hpp>

#include "engine/core/ErrorGuard.h"
#include "engine/ui/CheckBoxGroup.h"

namespace eng {

Ptr<CheckBox> CheckBox::create() { return make<CheckBox>(); }

Ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled, TextureResType type) {
    auto box = create();
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

Ptr<CheckBox> CheckBox::createToggle(const std::string& off, const std::string& on, TextureResType type) {
    auto box = create(off, "", on, "", "", type);
    box->setCrossReplacesBackground(true);
    return box;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    // The order must match the Part enum, because the loop uses one index for the name, the sprite
    // and the stored image.
    const std::string* names[kParts] = {&background, &backgroundSelected, &cross, &backgroundDisabled, &crossDisabled};
    for (int i = 0; i < kParts; ++i) {
        if (parts_[i]) removeChild(parts_[i].get());
        parts_[i].reset();
        images_[i] = *names[i];
        if (images_[i].empty()) continue;
        parts_[i] = Sprite::create();
        if (type == TextureResType::Plist)
            parts_[i]->setSpriteFrame(images_[i]);
        else
            parts_[i]->setTexture(images_[i]);
        // Both crosses go to z-order 1, above the backgrounds at 0. kBackgroundDisabled is
        // excluded by name because its value, 3, lies between kCross (2) and kCrossDisabled (4).
        addChild(parts_[i], i >= kCross && i != kBackgroundDisabled ? 1 : 0);
    }
    Sprite* sizer = parts_[kBackground] ? parts_[kBackground].get() : parts_[kCross].get();
    setContentSize(sizer ? sizer->getContentSize() : Size{});
    Size s = getContentSize();
    for (auto& p : parts_)
        if (p) p->setPosition(s.width / 2, s.height / 2);
    updateLook();
}

void CheckBox::setCrossReplacesBackground(bool on) {
    crossReplacesBackground_ = on;
    updateLook();
}

void CheckBox::updateLook() {
    bool dark = !isBright();
    auto pick = [&](int normal, int disabled) { return dark && parts_[disabled] ? disabled : normal; };
    int background = pick(kBackground, kBackgroundDisabled);
    if (!dark && isHighlighted() && parts_[kBackgroundSelected]) background = kBackgroundSelected;
    int cross = pick(kCross, kCrossDisabled);
    // The background hides only if the cross to be shown has a sprite, so a selected toggle
    // without an on image keeps its background.
    bool hideBackground = crossReplacesBackground_ && selected_ && parts_[cross];
    for (int i = 0; i < kParts; ++i) {
        if (!parts_[i]) continue;
        bool show = (i == background && !hideBackground) || (i == cross && selected_);
        parts_[i]->setVisible(show);
    }
}

void CheckBox::setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    updateLook();
}

void CheckBox::onReleasedInside() {
    if (group_) {
        // The local reference keeps the group alive until boxTapped returns, even if a listener
        // drops the last other one.
        Ptr<CheckBoxGroup> hold(group_);
        hold->boxTapped(this);
        return;
    }
    toggleByTap(!selected_);
}

void CheckBox::toggleByTap(bool selected) {
    setSelected(selected);
    if (!eventCallback_) return;
    // The copy keeps the function alive while it runs, even if the listener installs another one
    // in its place.
    auto callback = eventCallback_;
    ErrorGuard::run([&] { callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED); });
}

void CheckBox::describe(nlohmann::json& out) const {
    if (!images_[kBackground].empty()) out["image"] = images_[kBackground];
    out["selected"] = selected_;
}

}  // namespace eng
