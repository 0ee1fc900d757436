/*
 * Lays pages side by side in a scroll view's inner container and brings the view to rest on one of
 * them. A released drag picks a target page and goes through scrollToPage, which either places the
 * content at once or starts an auto scroll; both ways end in settle, which runs the callback.
 * current_ already names the target while the scroll is running.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"

namespace eng {

Ptr<PageView> PageView::create() { return make<PageView>(); }

PageView::PageView() {
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
}

void PageView::setContentSize(Size s) {
    // The base goes first because layoutPages reads the new size back.
    ScrollView::setContentSize(s);
    layoutPages();
}

void PageView::addPage(const Ptr<Node>& page) {
    if (!page) return;
    pages_.push_back(page);
    getInnerContainer()->addChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    auto pages = std::move(pages_);
    pages_.clear();
    for (auto& p : pages) p->removeFromParent();
    current_ = 0;
    layoutPages();
}

void PageView::layoutPages() {
    Size view = getContentSize();
    setInnerContainerSize({view.width * float(std::max<size_t>(pages_.size(), 1)), view.height});
    for (size_t i = 0; i < pages_.size(); ++i) {
        Node* p = pages_[i].get();
        p->setContentSize(view);
        Vec2 a = p->isIgnoreAnchorPointForPosition() ? Vec2{} : p->getAnchorPoint();
        // Adding the anchor's share puts the page's lower-left corner on its slot: at width 300,
        // page 2 with anchor 0.5 gets x = 600 + 150 = 750.
        p->setPosition(float(i) * view.width + a.x * view.width, a.y * view.height);
    }
    current_ = clampIndex(current_);
    // A drag or scroll in progress keeps its position.
    if (!isDragging() && !isAutoScrolling()) placeInner({-float(current_) * view.width, 0});
}

// With no pages the upper bound is held at 0, so the index is 0 and not -1.
int PageView::clampIndex(int index) const { return std::clamp(index, 0, std::max(0, int(pages_.size()) - 1)); }

void PageView::scrollToPage(int index, float duration) {
    current_ = clampIndex(index);
    Vec2 target{-float(current_) * getContentSize().width, 0};
    if (duration <= 0 || target == getContentOffset()) {
        stopMotion();
        placeInner(target);
        return settle();
    }
    stopMotion();
    startAutoScroll(target, duration);
}

void PageView::setCurrentPageIndex(int index) { scrollToPage(index, 0); }

void PageView::setCustomScrollThreshold(float points) {
    turnThreshold_ = points;
    // The drag threshold is lowered to match, or movements between the two distances would never
    // start a drag.
    if (points < getDragThreshold()) setDragThreshold(points);
}

void PageView::onDragReleased(Vec2) {
    float width = getContentSize().width;
    // At width 300 on page 1, an offset of -380 gives moved = -80, which turns to page 2 if the
    // threshold is 50. A longer drag still turns one page, and past either end scrollToPage clamps
    // the target.
    float moved = getContentOffset().x + float(current_) * width;  // > 0: dragged toward the previous page
    int target = current_;
    if (moved < -turnThreshold_) target = current_ + 1;
    else if (moved > turnThreshold_) target = current_ - 1;
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() { settle(); }

void PageView::settle() {
    if (!settled_) return;
    // Called through a copy, so a callback that replaces settled_ does not destroy the function
    // being run.
    auto callback = settled_;
    ErrorGuard::run([&] { callback(this, current_); });
}

}  // namespace eng
