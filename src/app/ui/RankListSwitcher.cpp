// The in-app leaderboard's board switcher: three tabs in a framed strip. The panel never builds
// it; a tab, once tapped, shows its board and leaves every tab switched off.
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ui/RankList.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr float kStripHeight = 65;
const Color4F kHalfWhite{1, 1, 1, 0.5f};

Size screen() { return Director::getInstance().getVisibleSize(); }

// Draws the outer rectangle and two dividers, at one and two tab widths. The z order of 2 puts the
// lines above the tabs, which are added at 1.
void drawFrame(Node& strip, float tabWidth) {
    auto lines = DrawNode::create();
    const float w = tabWidth * 3;
    lines->drawRect({0, 0}, {w, kStripHeight}, kHalfWhite);
    for (int i = 1; i < 3; ++i) lines->drawLine({tabWidth * float(i), 0}, {tabWidth * float(i), kStripHeight}, kHalfWhite);
    lines->setName("switcherFrame");
    strip.addChild(lines, 2);
}

}  // namespace

void RankList::rankTypeHeadBar() {
    Size s = screen();
    // The strip is anchored by its top right corner at 20 from the screen's right edge. On a
    // screen 720 wide it is 580 wide and runs from x = 120 to x = 700.
    const float width = s.width - 140;
    const float tabWidth = width / 3;
    auto strip = Node::create();
    strip->setContentSize({width, kStripHeight});
    strip->setAnchorPoint({1, 1});
    strip->setPosition(s.width - 20, s.height - 28);
    strip->setName("rankTypeHeadBar");
    drawFrame(*strip, tabWidth);

    auto highlight = LayerColor::create(Color4B{255, 255, 255, 50}, tabWidth, 64);
    highlight->setName("switcherHighlight");
    switchHighlight_ = highlight.get();
    strip->addChild(highlight);

    const std::string titles[] = {localizeTable["rank_survival"],
                                  localizeTable["rank_endless"] + "-" + localizeTable["level_master"],
                                  localizeTable["rank_combo"]};
    Weak<RankList> self(this);
    for (int i = 0; i < 3; ++i) {
        auto tab = Button::create("common/transport.png", "common/transport.png", "common/transport.png");
        tab->setScale9Enabled(true);
        tab->setContentSize({tabWidth, 60});
        tab->setPosition(tabWidth * (float(i) + 0.5f), kStripHeight / 2);
        tab->setTitleText(titles[i]);
        tab->setTitleFontSize(32);
        // The tag carries the board number, 1 to 3, on top of the base. onSwitcherTab subtracts
        // the same base and also finds the tabs by these tags, so both places must change
        // together.
        tab->setTag(kSwitcherTagBase + i + 1);
        tab->setName("switcherTab" + std::to_string(i + 1));
        tab->addTouchEventListener([self](Widget* sender, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::ENDED) return;
            if (Ptr<RankList> list = self.lock()) list->onSwitcherTab(sender->getTag());
        });
        strip->addChild(tab, 1);
    }
    addChild(strip, 1);
}

// Needs rankTypeHeadBar to have run, since it reaches the strip through switchHighlight_. The tabs
// are disabled before the slide starts, so a second tap cannot begin another slide or request
// meanwhile.
void RankList::onSwitcherTab(int tag) {
    Node* strip = switchHighlight_->getParent();
    for (int i = 1; i <= 3; ++i)
        if (auto* tab = dynamic_cast<Button*>(strip->getChildByTag(kSwitcherTagBase + i))) tab->setEnabled(false);
    rankTag = tag - kSwitcherTagBase;
    // The highlight is one tab wide, so its width serves as the step: board 1 gives x = 0 and
    // board 3 gives two tab widths.
    const float x = switchHighlight_->getContentSize().width * float(rankTag - 1);
    // The request waits until the half-second slide has ended. The list may be gone by then, so
    // the callback holds it weakly and does nothing if it cannot be locked.
    Weak<RankList> self(this);
    switchHighlight_->runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(0.5f, {x, 0})),
                                                 CallFunc::create([self] {
                                                     Ptr<RankList> list = self.lock();
                                                     if (!list) return;
                                                     app().startWaitingIndicator(*list);
                                                     list->getNetWorkRankListData();
                                                 })));
}
