/*
 * Keeps a list of boxes with at most one selected and links each box back to the group through its
 * raw group_ pointer. A tap arrives from the box through boxTapped, which clears the other boxes,
 * lets the tapped one report its own event and then runs the group's callback. Selecting from code
 * goes through setSelectedIndex and raises no box events.
 */
#include "engine/ui/CheckBoxGroup.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"

namespace eng {

CheckBoxGroup::CheckBoxGroup() { setCascadeOpacityEnabled(true); }

// A box can outlive the group if someone else holds it, so its raw back pointer must be cleared
// here.
CheckBoxGroup::~CheckBoxGroup() {
    for (auto& box : boxes_) box->group_ = nullptr;
}

void CheckBoxGroup::addCheckBox(const Ptr<CheckBox>& box) {
    if (!box || box->group_ == this) return;
    if (box->group_) return;  // a box belongs to one group
    box->group_ = this;
    boxes_.push_back(box);
    addChild(box);
    // A group holds at most one selected box: a later selected one gives way.
    if (box->isSelected() && std::count_if(boxes_.begin(), boxes_.end(), [](auto& b) { return b->isSelected(); }) > 1)
        box->setSelected(false);
}

CheckBox* CheckBoxGroup::getCheckBox(int index) const {
    return index >= 0 && index < getNumberOfCheckBoxes() ? boxes_[index].get() : nullptr;
}

int CheckBoxGroup::getSelectedIndex() const {
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isSelected()) return static_cast<int>(i);
    return -1;
}

void CheckBoxGroup::setSelectedIndex(int index, bool notify) {
    if (index < -1 || index >= getNumberOfCheckBoxes()) return;
    // The old selection has to be read before the loop overwrites it.
    bool changed = index != getSelectedIndex();
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setSelected(static_cast<int>(i) == index);
    if (notify && changed && callback_) {
        auto callback = callback_;
        ErrorGuard::run([&] { callback(index); });
    }
}

void CheckBoxGroup::boxTapped(CheckBox* box) {
    if (box->isSelected()) return;
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [box](auto& b) { return b.get() == box; });
    if (it == boxes_.end()) return;
    int index = static_cast<int>(it - boxes_.begin());
    // The others are cleared first, so the tapped box's listener already finds them unselected.
    // They report no UNSELECTED event, because setSelected is silent.
    for (auto& other : boxes_)
        if (other.get() != box) other->setSelected(false);
    box->toggleByTap(true);
    if (callback_) {
        auto callback = callback_;
        ErrorGuard::run([&] { callback(index); });
    }
}

void CheckBoxGroup::layoutLeftToRight(float top, float right, float bottom, float left) {
    float x = 0, height = 0;
    for (auto& box : boxes_) {
        Size s = box->getContentSize();
        float w = s.width * box->getScaleX(), h = s.height * box->getScaleY();
        Vec2 a = box->getAnchorPoint();
        box->setPosition(x + left + w * a.x, bottom + h * a.y);
        // With left and right margins of 5 and a width of 40, x advances by 50 and the second
        // box's left edge stands at 55.
        x += left + w + right;
        height = std::max(height, top + h + bottom);
    }
    setContentSize({x, height});
}

}  // namespace eng
