#pragma once
// The grid of the sixty levels: a title, a back button to the menu, and a scrolling grid of
// numbered cells, open up to GameData.levelindex and dimmed above it, scrolled so that the
// highest open level shows. A pick fades the grid and hands the level to the listener once.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class ScrollView;
}  // namespace eng
class LevelCell;

class LevelSelectLayer : public eng::Layer {
public:
    using Listener = std::function<void(int level)>;
    static constexpr const char* kBackNormal = "common/back_normal.png";
    static constexpr const char* kBackPressed = "common/back_pressed.png";

    static eng::Ptr<LevelSelectLayer> create(Listener listener);
    explicit LevelSelectLayer(Listener listener);

    eng::ScrollView* scrollview() const { return scrollview_.get(); }
    eng::Button* backButton() const { return backButton_.get(); }
    LevelCell* cell(int level) const;
    // The highest open level's cell, the one the grid scrolls to.
    int frontierLevel() const;

private:
    void initTitle();
    void initBackButton();
    void initScrollView(eng::Size cellSize);
    void scrollToFrontier();
    void picked(int level);

    Listener listener_;
    eng::Ptr<eng::ScrollView> scrollview_;
    eng::Ptr<eng::Button> backButton_;
    std::vector<eng::Ptr<LevelCell>> cells_;
    eng::Size screen_;
};
