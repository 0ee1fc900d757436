/*
 * Draws the game scene's backdrop and runs two effects on it, a red warning glow and a band of
 * moving bars. The constructor builds the still part; the bars are built on the first painoBg
 * call. The raw pointers bg_ and bars_ double as state: while one is null, the methods that stop
 * or pulse its effect do nothing.
 */
#include "app/views/BackgroundView.h"

#include "app/ClockSeed.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/TiledBase.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

using namespace eng;

namespace {
constexpr int kBarsZ = -1;  // under the glow and the base, as built
}

Ptr<BackgroundView> BackgroundView::create(int type) { return make<BackgroundView>(type); }

BackgroundView::BackgroundView(int) {
    setName("bg");
    Size screen = Director::getInstance().getVisibleSize();
    setContentSize(screen);
    // With the effects off the view ends here as a flat base, and bg_ stays null, which turns both
    // warning methods into no-ops.
    if (!GameData.get(gd::effect)) {
        auto base = LayerColor::create(TiledBase::kBase, screen.width, screen.height);
        base->addChild(LayerColor::create(TiledBase::kBase, screen.width, screen.height));
        base->setStillPicture(true);
        addChild(base);
        return;
    }
    auto glow = LayerGradient::create({255, 0, 0, 200}, {0, 0, 0, 200}, {0, 1});
    glow->setName("deadGlow");
    glow->setContentSize({screen.width, 250});
    glow->setOpacity(0);
    addChild(glow);
    bg_ = glow.get();

    addChild(TiledBase::create(screen, "bgBase", "bgline"));
}

void BackgroundView::willDeadWarning() {
    if (!bg_) return;
    // Ends a running pulse or fade-out first, so that two actions never pull at the opacity
    // together. One pulse takes 0.8 s, up to 200 and down to 10.
    bg_->stopAllActions();
    bg_->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 200), FadeTo::create(0.3f, 10))));
}

void BackgroundView::stopDeadWarning() {
    if (!bg_) return;
    bg_->stopAllActions();
    bg_->runAction(FadeTo::create(0.1f, 0));
}

// A tempo of 2 gives 0.25 s; 0 or less gives 0.5 s, which also avoids dividing by zero.
double BackgroundView::stepSeconds(double tempo) { return 0.5 / (tempo > 0 ? tempo : 1); }

void BackgroundView::painoBg(double tempo) {
    if (bars_) {  // built once per game; a second start only shows them again
        // Drops a fade-out still running, which would otherwise take the bars back to 0. The bars
        // keep the speeds drawn on the first call, whatever tempo comes now.
        bars_->stopAllActions();
        bars_->setOpacity(255);
        return;
    }
    buildBars();
    double t = stepSeconds(tempo);
    ClockSeed::reseed(app().random(), app().clock().seconds());
    float width = getContentSize().width;
    // The <= adds the bar at the right edge: a width of 640 gives i = 0 to 12, the last bar
    // covering 600 to 646.
    for (int i = 0; i <= int(width / kBarPitch); ++i) addBar(kBarPitch * float(i));
    for (const auto& bar : bars_->getChildren()) {
        // Each bar draws its own two durations once and repeats them, so neighbours drift apart:
        // at tempo 1 a draw of 3 lasts 1.5 s. Both moves cover kBarsHeight, so every round ends
        // where it began.
        auto rise = float(t * double(app().random().between(1, 5)));
        auto fall = float(t * double(app().random().between(1, 5)));
        bar->runAction(RepeatForever::create(Sequence::create(MoveBy::create(rise, {0, kBarsHeight}),
                                                              MoveBy::create(fall, {0, -kBarsHeight}),
                                                              DelayTime::create(0.1f))));
    }
}

void BackgroundView::buildBars() {
    float width = getContentSize().width;
    auto clip = ClippingRectangleNode::create({0, 0, width, kBarsHeight});
    clip->setName("painoClip");
    clip->setContentSize({width, kBarsHeight});
    clip->setPosition(0, kBarsBottom);
    addChild(clip, kBarsZ);
    auto container = Node::create();
    container->setName("painoBars");
    container->setContentSize({width, kBarsHeight});
    // Lets a fade of the container reach the bars, which painoBg and stopPainoBgAnimation rely on.
    container->setCascadeOpacityEnabled(true);
    clip->addChild(container);
    bars_ = container.get();
}

void BackgroundView::addBar(float x) {
    auto bar = LayerColor::create({6, 199, 215, 150}, kBarWidth, kBarsHeight);
    bar->setName("painoBar");
    bar->setPosition(x, -kBarsHeight);  // hidden below the region until it rises
    bars_->addChild(bar);
}

void BackgroundView::stopPainoBgAnimation() {
    if (!bars_) return;
    // Stops the container's own actions, not those of the bars: they move on unseen, ready for
    // painoBg to show them again.
    bars_->stopAllActions();
    bars_->runAction(FadeTo::create(0.1f, 0));
}
