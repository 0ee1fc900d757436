#include "app/views/LevelSelectLayer.h"

#include <algorithm>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/LevelCell.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace eng;

namespace {
constexpr float kItemMargin = 20;  // around each cell, in each direction
constexpr float kCellHeight = 80;
}  // namespace

Ptr<LevelSelectLayer> LevelSelectLayer::create(Listener listener) { return make<LevelSelectLayer>(std::move(listener)); }

LevelSelectLayer::LevelSelectLayer(Listener listener) : listener_(std::move(listener)) {
    setName("LevelSelectLayer");
    setCascadeOpacityEnabled(true);
    screen_ = Director::getInstance().getVisibleSize();
    setContentSize(screen_);
    initTitle();
    initBackButton();
    initScrollView({(screen_.width - 40) / 4, kCellHeight});
}

void LevelSelectLayer::initTitle() {
    auto title = Label::createWithSystemFont(localizeTable["level_select_title"], 44);
    title->setName("levelSelectTitle");
    title->setTextColor(Color4B{255, 255, 255, 255});
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(screen_.width / 2, screen_.height - 30);
    addChild(title);
}

void LevelSelectLayer::initBackButton() {
    backButton_ = Button::create(kBackNormal, kBackPressed, kBackPressed);
    backButton_->setName("backButton");
    backButton_->setAnchorPoint({0, 1});
    backButton_->setPosition(20, screen_.height - 20);
    Weak<Button> button(backButton_.get());
    backButton_->addTouchEventListener([button](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<Button> b = button.lock()) b->setEnabled(false);  // one scene change only
        app().enterMenuScene("music");
    });
    addChild(backButton_);
}

void LevelSelectLayer::initScrollView(Size cellSize) {
    scrollview_ = ScrollView::create();
    scrollview_->setName("scrollview");
    scrollview_->setDirection(ScrollView::Direction::VERTICAL);
    scrollview_->setContentSize({screen_.width - 20, screen_.height - 150});
    scrollview_->setPosition(20, 50);
    addChild(scrollview_);

    Weak<LevelSelectLayer> self(this);
    std::vector<Ptr<Node>> items;
    for (int level = 1; level <= CONFIG_LEVEL_NUM; ++level) {
        LevelCell::Params params;
        params.size = cellSize;
        params.level = level;
        params.listener = [self](int picked) {
            if (Ptr<LevelSelectLayer> grid = self.lock()) grid->picked(picked);
        };
        auto cell = LevelCell::create(params);
        cells_.push_back(cell);
        items.push_back(cell);
    }
    // Items of cell + 20 each way: a 20-point margin on every side of each cell, and as many to
    // a row as the view's width holds.
    Size item{cellSize.width + kItemMargin, cellSize.height + kItemMargin};
    int columns = std::max(1, static_cast<int>(scrollview_->getContentSize().width / item.width));
    scrollview_->fillGrid(items, columns, cellSize, {kItemMargin, kItemMargin});
    // The rows that fit stand centred on the screen rather than against the view's left edge.
    const float used = kItemMargin + static_cast<float>(columns) * item.width;
    const float shift = screen_.width / 2 - scrollview_->getPositionX() - used / 2;
    for (const Ptr<Node>& item : items) item->setPositionX(item->getPositionX() + shift);
    scrollToFrontier();
}

int LevelSelectLayer::frontierLevel() const {
    return static_cast<int>(std::clamp<int64_t>(GameData.get(gd::levelindex), 1, CONFIG_LEVEL_NUM));
}

// The cell of the highest open level comes into view: y is its centre's depth below the top of
// the content; a cell deeper than (H - 200) is scrolled up to that depth in the view, which
// leaves it just above the view's bottom edge.
void LevelSelectLayer::scrollToFrontier() {
    const LevelCell* frontier = cell(frontierLevel());
    if (!frontier) return;
    const float innerHeight = scrollview_->getInnerContainerSize().height;
    const float view = screen_.height - 200;
    const float y = innerHeight - frontier->getPositionY();
    if (y < view / 2) return;
    const float down = -std::min(0.f, view - y);  // how far the content moves up from its top
    scrollview_->setContentOffset({0, std::min(0.f, scrollview_->getMinOffset().y + down)});
}

LevelCell* LevelSelectLayer::cell(int level) const {
    if (level < 1 || static_cast<size_t>(level) > cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(level - 1)].get();
}

void LevelSelectLayer::picked(int level) {
    runAction(FadeOut::create(0.2f));
    Ptr<LevelSelectLayer> keep(this);  // the listener removes the grid
    Listener listener = listener_;
    if (listener) listener(level);
}
