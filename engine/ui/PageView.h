#pragma once
// A horizontal row of pages, each as big as the view. A drag longer than the turn threshold
// turns to the next or the previous page when released; a shorter one springs back. Each time
// the view settles on a page (after a release or a scroll to a page) the page-settled listener
// hears the page's index, counted from 0. Touches still reach the pages' own children (tables,
// buttons) until the pages move with the drag, and tap areas that judge their own travel keep
// them after that too.
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng {

class PageView : public ScrollView {
public:
    using PageSettled = std::function<void(PageView* sender, int index)>;
    static constexpr float kDefaultTurnThreshold = 10;

    static Ptr<PageView> create();
    PageView();

    void setContentSize(Size s) override;
    void addPage(const Ptr<Node>& page);
    void removeAllPages();
    const std::vector<Ptr<Node>>& getPages() const { return pages_; }
    int getCurrentPageIndex() const { return current_; }

    void scrollToPage(int index, float duration = kAutoScrollDefaultTime);
    void setCurrentPageIndex(int index);  // at once, and settles there
    // The horizontal drag, in points, beyond which a release turns the page. The pages start to
    // follow the finger no later than that.
    void setCustomScrollThreshold(float points);
    float getCustomScrollThreshold() const { return turnThreshold_; }

    void addPageSettledListener(PageSettled callback) { settled_ = std::move(callback); }

protected:
    void onDragReleased(Vec2 velocity) override;
    void onAutoScrollEnded() override;

private:
    void layoutPages();
    int clampIndex(int index) const;
    void settle();

    std::vector<Ptr<Node>> pages_;
    int current_ = 0;
    float turnThreshold_ = kDefaultTurnThreshold;
    PageSettled settled_;
};

}  // namespace eng
