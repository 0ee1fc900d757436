/*
 * Checks that an alert and the activity indicator live in the Director's overlay and leave it when
 * done. A tap on an alert button goes from the presenter to Device::answerAlert, and the answer is
 * read after the MainThreadQueue has been drained. Touches are simulated with a frame stepped
 * after each press and each release.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/ui/ActivityIndicatorLayer.h"
#include "engine/ui/NativeAlertLayer.h"
#include "engine/ui/Widget.h"

using namespace eng;

namespace {
struct NativeAlertLayerTest : enginetest::RenderFixture {
    void tap(Vec2 p) {
        auto& events = Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        Director::getInstance().stepFrame();
        events.touchUp(0, p);
        Director::getInstance().stepFrame();
    }
};
}  // namespace

TEST_F(NativeAlertLayerTest, ButtonAnswersThroughTheDeviceAndTheCoverKeepsTapsFromTheScene) {
    MainThreadQueue queue;
    Device device(queue, {});
    auto presenter = std::make_shared<NativeAlertLayer>([&device](int n) { device.answerAlert(n); });
    device.setAlertPresenter(presenter);

    bool sceneTapped = false;
    // Anchored at its lower left corner, this widget fills the 640x960 screen, so a touch that got
    // past the cover would end on it.
    auto behind = make<Widget>();
    behind->setAnchorPoint({0, 0});
    behind->setContentSize({640, 960});
    behind->addTouchEventListener([&](Widget*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::ENDED) sceneTapped = true;
    });
    scene_->addChild(behind);

    std::vector<int> answers;
    device.showAlert("Notice", "Quit the game?", {"OK", "Cancel"}, [&](int b) { answers.push_back(b); });
    Director::getInstance().stepFrame();
    EXPECT_EQ(Director::getInstance().getOverlay().getChildrenCount(), 1u);

    tap({20, 20});  // on the cover, far from the card
    EXPECT_FALSE(sceneTapped);
    // The second button, where the layout put it.
    Node* cover = Director::getInstance().getOverlay().getChildren().front().get();
    // Both lookups take the last child: the card within the cover, then the last button within the
    // card. A node added after either would shift them.
    Node* card = cover->getChildren().back().get();
    Node* second = card->getChildren().back().get();
    Vec2 centre = second->convertToWorldSpace({second->getContentSize().width / 2, second->getContentSize().height / 2});
    tap(centre);
    queue.drain();
    // Buttons count from 1, so "Cancel", second in the list, answers 2, and it answers once.
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_EQ(Director::getInstance().getOverlay().getChildrenCount(), 0u);
    EXPECT_FALSE(sceneTapped);
}

TEST_F(NativeAlertLayerTest, IndicatorShowsOnceAndHides) {
    ActivityIndicatorLayer indicator;
    indicator.showActivityIndicator();
    indicator.showActivityIndicator();
    EXPECT_EQ(Director::getInstance().getOverlay().getChildrenCount(), 1u);
    Rect box = Director::getInstance().getOverlay().getChildren().front()->getBoundingBox();
    EXPECT_EQ(Vec2(box.getMidX(), box.getMidY()), Vec2(320, 480)) << "centred on the screen";
    Director::getInstance().stepFrame();
    // One hide undoes two shows, so shows are not counted.
    indicator.hideActivityIndicator();
    EXPECT_FALSE(indicator.isShown());
    EXPECT_EQ(Director::getInstance().getOverlay().getChildrenCount(), 0u);
}
