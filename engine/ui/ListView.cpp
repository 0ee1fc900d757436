/*
 * Stacks items in a column inside the scroll view's inner container and keeps items_ in the same
 * order from top to bottom. Adding, removing or restyling items ends in doLayout, which recomputes
 * the container's size and the items' positions. Scrolling to an item derives an offset from the
 * same heights and margins, and a tap is matched against the items' bounds.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"

namespace eng {
namespace {
Size scaledSize(const Node* n) { return {n->getContentSize().width * n->getScaleX(), n->getContentSize().height * n->getScaleY()}; }
}  // namespace

Ptr<ListView> ListView::create() { return make<ListView>(); }

ListView::ListView() { setDirection(Direction::VERTICAL); }

void ListView::pushBackCustomItem(const Ptr<Node>& item) { insertCustomItem(item, int(items_.size())); }

void ListView::insertCustomItem(const Ptr<Node>& item, int index) {
    if (!item) return;
    // Out-of-range indices are accepted: -3 inserts at the front and 99 at the end of a shorter
    // list.
    index = std::clamp(index, 0, int(items_.size()));
    items_.insert(items_.begin() + index, item);
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    // This reference keeps the item alive between leaving items_ and leaving its parent.
    Ptr<Node> item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    item->removeFromParent();
    doLayout();
}

void ListView::removeAllItems() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item->removeFromParent();
    doLayout();
}

Node* ListView::getItem(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].get() : nullptr;
}

int ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    doLayout();
}

void ListView::doLayout() {
    float total = 0;
    // Margins stand only between items: three items of height 50 with a margin of 10 give 170.
    for (size_t i = 0; i < items_.size(); ++i) total += scaledSize(items_[i].get()).height + (i ? margin_ : 0);
    setInnerContainerSize({getContentSize().width, total});
    // The size is read back because the setter raises it to at least the view's. Items 170 high in
    // a view of 300 therefore start at y 300, the top.
    Size in = getInnerContainerSize();
    float top = in.height;
    for (auto& item : items_) {
        Size s = scaledSize(item.get());
        Vec2 a = item->isIgnoreAnchorPointForPosition() ? Vec2{} : item->getAnchorPoint();
        float left = gravity_ == Gravity::LEFT ? 0 : gravity_ == Gravity::RIGHT ? in.width - s.width : (in.width - s.width) / 2;
        item->setPosition(left + a.x * s.width, top - s.height + a.y * s.height);
        top -= s.height + margin_;
    }
}

Vec2 ListView::offsetShowingItem(int index) const {
    index = std::clamp(index, 0, std::max(0, int(items_.size()) - 1));
    float fromTop = 0;
    for (int i = 0; i < index; ++i) fromTop += scaledSize(items_[size_t(i)].get()).height + margin_;
    // View height minus inner height puts the content's top at the view's top, and fromTop then
    // lifts the item there. View 300, inner 1000 and fromTop 200 give -700 + 200 = -500.
    Vec2 offset{getContentOffset().x, getContentSize().height - getInnerContainerSize().height + fromTop};
    return clampOffset(offset);
}

void ListView::jumpToItem(int index) {
    if (items_.empty()) return;
    setContentOffset(offsetShowingItem(index));
}

void ListView::scrollToItem(int index, float duration) {
    if (items_.empty()) return;
    setContentOffset(offsetShowingItem(index), true, duration);
}

void ListView::onTapped(Vec2 world) {
    if (!tapped_) return;
    for (size_t i = 0; i < items_.size(); ++i) {
        Node* item = items_[i].get();
        Size s = item->getContentSize();
        if (!item->isVisible() || !Rect(0, 0, s.width, s.height).containsPoint(item->convertToNodeSpace(world))) continue;
        auto callback = tapped_;
        ErrorGuard::run([&] { callback(this, int(i)); });
        // Leaving at once matters, since the callback may have changed items_; it also limits a
        // tap to one item.
        return;
    }
}

}  // namespace eng
