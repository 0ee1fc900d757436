/*
 * Plays touches, wheel steps and text input into scroll, list, page and table views and a text
 * field, and checks offsets, events and pixels; a tile fade is tested too. drag() and tap() feed
 * the Director's EventDispatcher and step frames in between, so a drag has a speed, and frames()
 * lets glides, springs and page turns finish. The vertical offset is the content's position in the
 * view: 1000 points of content in a view 400 high run from -600 at the top to 0 at the bottom.
 */
#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Driver.h"
#include "engine/nodes/FadeOutUpTiles.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextField.h"

using namespace eng;
using enginetest::Rgba;
using Type = Widget::TouchEventType;

namespace {

struct ScrollViewsTest : enginetest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        makeImage("b.png", 100, 50, Rgba{255, 0, 0, 255});
    }
    EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().stepFrame();
    }
    // A drag from `from` by `by` in `steps` moves, one frame apart.
    void drag(Vec2 from, Vec2 by, int steps = 10, bool release = true) {
        events().touchDown(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start, so rounding does not add up and the last
            // move lands exactly on from + by.
            events().touchMove(0, from + by * (float(i) / float(steps)));
            frames(1);
        }
        // No frame follows the release, so a test can look at the state at that moment, such as a
        // glide just begun.
        if (release) events().touchUp(0, from + by);
    }
    void tap(Vec2 p) {
        events().touchDown(0, p);
        frames(1);
        events().touchUp(0, p);
    }
    // A 300x400 vertical view at (100, 100) over 1000 points of content.
    Ptr<ScrollView> tallView() {
        auto v = ScrollView::create();
        v->setContentSize({300, 400});
        v->setPosition(100, 100);
        // 1000 points of content in 400 leave a scroll range of 600.
        v->setInnerContainerSize({300, 1000});
        scene_->addChild(v);
        return v;
    }
};

}  // namespace

TEST_F(ScrollViewsTest, StartsAtTheTopAndKeepsOffsetsInRange) {
    auto v = tallView();
    // 400 - 1000 = -600 puts the top edge of the content at the top of the view.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 0);
    // An offset of 50 would leave a gap below the content, so it is held at 0.
    v->setContentOffset({0, 50});
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 1);
    v->setContentOffset({0, -300}, true, 0.5f);
    EXPECT_TRUE(v->isAutoScrolling());
    // Half a second is 30 frames; one more lets the animation finish.
    frames(31);
    EXPECT_FALSE(v->isAutoScrolling());
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewsTest, TapReachesAButtonInsideAndADragScrollsAndCancelsIt) {
    auto v = tallView();
    // Without inertia the offset after the release is the drag's own travel and can be checked
    // exactly.
    v->setInertiaScrollEnabled(false);
    std::vector<Type> log;
    auto b = Button::create("b.png");
    b->setPosition(150, 800);  // in view: inner y 800 - 600 = 200 above the view's bottom
    b->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
    v->addItem(b);
    // The view's corner is at (100, 100) and the button appears at (150, 200) inside it, so its
    // centre is at (250, 300) on screen.
    Vec2 onButton{250, 300};

    tap(onButton);
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));

    log.clear();
    drag(onButton, {0, 100});
    EXPECT_EQ(log.front(), Type::BEGAN);
    // The button gets the press first and loses it once the view takes the touch for scrolling, so
    // the release must not count as a click.
    EXPECT_EQ(log.back(), Type::CANCELED);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_NEAR(v->getContentOffset().y, -600 + 100, 0.01);

    // A drag outside the view does nothing.
    drag({50, 50}, {0, 100});
    EXPECT_NEAR(v->getContentOffset().y, -500, 0.01);
}

TEST_F(ScrollViewsTest, FlingGlidesOnAndStopsInsideTheRange) {
    auto v = tallView();
    drag({250, 200}, {0, 120}, 4);  // 30 points a frame: 1800 points a second
    float atRelease = v->getContentOffset().y;
    EXPECT_TRUE(v->isGliding());
    // Ten seconds, ample time for the glide and any bounce at the end to settle.
    frames(600);
    EXPECT_FALSE(v->isGliding());
    EXPECT_FALSE(v->isAutoScrolling());
    float end = v->getContentOffset().y;
    // The release is near -600 + 120 = -480, so the glide has to add at least 100 points by
    // itself.
    EXPECT_GT(end, atRelease + 100);
    EXPECT_LE(end, 0);

    // The same fling with bounce off ends exactly at the top end, never past it.
    auto w = tallView();
    w->setBounceEnabled(false);
    // The drag of 120 is longer than the 100 points left, so the limit has to hold during the drag
    // as well as in the glide.
    w->setContentOffset({0, -100});
    bool pastEnd = false;
    // Looks at the offset on every scroll event, so a brief overshoot is caught even if the view
    // ends in the right place.
    w->addEventListener([&](ScrollView* s, ScrollView::EventType) { pastEnd = pastEnd || s->getContentOffset().y > 0; });
    drag({250, 200}, {0, 120}, 4);
    frames(600);
    EXPECT_FALSE(pastEnd);
    EXPECT_EQ(w->getContentOffset().y, 0);
}

TEST_F(ScrollViewsTest, BounceSpringsBackFromPastTheEnd) {
    auto v = tallView();
    v->setInertiaScrollEnabled(false);
    drag({250, 200}, {0, -100});  // already at the top: pulled down past the end
    // With bounce on, the drag may pull the content beyond its range; the spring then brings it
    // back to exactly -600.
    EXPECT_LT(v->getContentOffset().y, -600);
    frames(30);
    EXPECT_EQ(v->getContentOffset().y, -600);
}

TEST_F(ScrollViewsTest, ListLaysOutFromTheTopAndReportsTapsNotDrags) {
    auto list = ListView::create();
    list->setContentSize({200, 300});
    list->setItemsMargin(10);
    scene_->addChild(list);
    for (int i = 0; i < 10; ++i) {
        auto item = LayerColor::create({0, 0, 255, 255}, 200, 50);
        list->pushBackCustomItem(item);
    }
    // The margin goes between items and not around them: 500 for the items plus 9 gaps of 10 make
    // 590.
    EXPECT_EQ(list->getInnerContainerSize().height, 10 * 50 + 9 * 10);
    // y points up, so the first item's lower edge is one item height below the top of the content.
    EXPECT_EQ(list->getItem(0)->getPosition().y, 590 - 50);
    std::vector<int> tapped;
    list->addItemTappedListener([&](ListView*, int i) { tapped.push_back(i); });
    tap({100, 280});  // the first item's band is 250..300
    tap({100, 200});  // the second: 190..240
    // The drag starts on an item but scrolls the list, so it must add no third tap.
    drag({100, 200}, {0, 60});
    EXPECT_EQ(tapped, (std::vector<int>{0, 1}));

    list->jumpToItem(3);
    // The top offset is 300 - 590 = -290. Each item above the target adds 50 + 10, so item 3 gives
    // -290 + 180 = -110.
    EXPECT_EQ(list->getContentOffset().y, 300 - 590 + 3 * 60);
    list->jumpToItem(9);  // as far as the content allows
    EXPECT_EQ(list->getContentOffset().y, 0);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // An emptied list keeps content as high as the view, not zero.
    EXPECT_EQ(list->getInnerContainerSize().height, 300);
}

TEST_F(ScrollViewsTest, PagesTurnPastTheThresholdAndReportWhereTheySettle) {
    auto pages = PageView::create();
    pages->setContentSize({640, 760});
    scene_->addChild(pages);
    for (int i = 0; i < 3; ++i) pages->addPage(Node::create());
    std::vector<int> settled;
    pages->addPageSettledListener([&](PageView*, int i) { settled.push_back(i); });

    drag({400, 400}, {-60, 0});
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Pages are as wide as the view, so page 1 sits at -640.
    EXPECT_EQ(pages->getContentOffset().x, -640);
    drag({400, 400}, {-9, 0}, 3);  // short of the turn threshold: back to where it was
    frames(30);
    drag({400, 400}, {30, 0});     // back to the first page
    frames(30);
    drag({400, 400}, {30, 0});     // nothing before the first page
    frames(30);
    // In order: the turn to page 1, the short drag that falls back to it, the turn to page 0, and
    // the drag with no page before it. Settling is reported even when the page has not changed.
    EXPECT_EQ(settled, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(pages->getContentOffset().x, 0);

    pages->scrollToPage(2);
    frames(30);
    pages->scrollToPage(7);  // clamped to the last page: settles at once
    // The last 2 comes from the clamped request. It is there without another frame, since the view
    // is already at that page.
    EXPECT_EQ(settled, (std::vector<int>{1, 1, 0, 0, 2, 2}));
}

TEST_F(ScrollViewsTest, APageHandsTouchesOnToItsOwnChildren) {
    auto pages = PageView::create();
    pages->setContentSize({640, 760});
    scene_->addChild(pages);
    auto page = Node::create();
    pages->addPage(page);
    pages->addPage(Node::create());
    std::vector<Type> log;
    auto b = Button::create("b.png");
    b->setPosition(320, 380);
    b->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
    page->addChild(b);
    tap({320, 380});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    log.clear();
    drag({320, 380}, {-100, 0});
    frames(30);
    // The button on the page gets the press, but the page turn takes the touch away, so the
    // release does not click it.
    EXPECT_EQ(log.back(), Type::CANCELED);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(ScrollViewsTest, APageTurnsOnADragLongerThanItsThresholdHoweverFineItsSteps) {
    struct Case {
        float threshold, travel;
        int steps;
        bool turns;
    };
    // The total travel must exceed the threshold: 10 points at a threshold of 10 do not turn the
    // page, 11 do. It makes no difference whether the 11 come as single points or in one step.
    const std::vector<Case> cases = {
        {10, 11, 11, true}, {10, 10, 10, false}, {10, 11, 1, true}, {5, 6, 6, true}, {5, 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.travel) + " in " + std::to_string(c.steps) + " past " +
                     std::to_string(c.threshold));
        auto pages = PageView::create();
        pages->setContentSize({640, 760});
        pages->setCustomScrollThreshold(c.threshold);
        scene_->addChild(pages);
        for (int i = 0; i < 2; ++i) pages->addPage(Node::create());
        drag({400, 400}, {-c.travel, 0}, c.steps);
        frames(30);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.turns ? 1 : 0);
        // Removes the pager so that the next case's touches meet a single one.
        pages->removeFromParent();
    }
}

TEST_F(ScrollViewsTest, AButtonInsideKeepsItsTouchUntilTheContentReallyMoves) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        auto v = ScrollView::create();
        v->setContentSize({300, 400});  // everything fits: only a bounce moves the content
        v->setBounceEnabled(bounce);
        v->setInertiaScrollEnabled(false);
        scene_->addChild(v);
        std::vector<Type> log;
        auto b = Button::create("b.png");
        b->setPosition(150, 200);
        b->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
        v->addItem(b);
        // The button is 50 high around y 200, so it spans 175 to 225. The touch ends at 215, still
        // on the button, and a cancel can come only from the view.
        drag({150, 200}, {0, 15});
        EXPECT_EQ(log.back(), bounce ? Type::CANCELED : Type::ENDED);
        frames(30);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewsTest, ATapAreaThatJudgesItsOwnTravelKeepsTheTouchWhileTheViewScrolls) {
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "keeps" : "gives up");
        auto v = tallView();
        auto area = Node::create();
        // The area has no size, but its listener accepts every touch without looking at the
        // position, so the drag reaches it.
        v->addItem(area);
        auto listener = EventListenerTouchOneByOne::create();
        listener->setKeepsTouchWhenScrolled(keeps);
        std::string seen;
        listener->onTouchBegan = [](Touch&) { return true; };
        listener->onTouchEnded = [&seen](Touch&) { seen = "ended"; };
        listener->onTouchCancelled = [&seen](Touch&) { seen = "cancelled"; };
        events().addEventListenerWithSceneGraphPriority(listener, area.get());
        drag({250, 300}, {0, 100});
        // Inertia is on, but no frame has passed since the release, so the offset is still the
        // drag's 100 points.
        EXPECT_NEAR(v->getContentOffset().y, -500, 0.01) << "the view scrolled all the same";
        EXPECT_EQ(seen, keeps ? "ended" : "cancelled");
        frames(600);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewsTest, AListTapMovesNoFurtherThanTheDragThresholdAlongEitherAxis) {
    auto list = ListView::create();
    list->setContentSize({200, 300});
    scene_->addChild(list);
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(LayerColor::create({0, 0, 255, 255}, 200, 50));
    int taps = 0;
    list->addItemTappedListener([&](ListView*, int) { ++taps; });
    struct Case {
        Vec2 by;
        int taps;
    };
    // Each axis is judged by itself: (8, -8) is over 11 points long in a straight line and still a
    // tap, while 9 along either axis is a drag.
    const std::vector<Case> cases = {{{0, 0}, 1}, {{8, -8}, 1}, {{9, 0}, 0}, {{0, -9}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.by.x) + ", " + std::to_string(c.by.y));
        taps = 0;
        drag({100, 150}, c.by, 3);
        // Lets the list come to rest before the next case.
        frames(60);
        EXPECT_EQ(taps, c.taps);
    }
}

TEST_F(ScrollViewsTest, TableBuildsOnlyTheRowsInViewAndReusesThem) {
    auto table = TableView::create({400, 500});
    scene_->addChild(table);
    int made = 0;
    TableView::DataSource source;
    source.numberOfCells = [](TableView*) { return size_t(1000); };
    source.cellSize = [](TableView*, size_t) { return Size{400, 100}; };
    source.cellAtIndex = [&made](TableView* t, size_t) {
        // A cell that has left the view is taken again if there is one; a new one is made only
        // when none is spare, and made counts those.
        auto cell = t->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    };
    table->setDataSource(source);
    table->reloadData();
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    // 1000 rows of 100 make 100000 points of content, and y points up, so row 0 has its lower edge
    // at 99900.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition().y, 100000 - 100);  // row 0 at the top
    size_t most = 0;
    for (int i = 0; i < 40; ++i) {
        // Repeated drags of 400 points, each starting before the last glide has ended, push many
        // rows through the view.
        drag({200, 100}, {0, 400}, 4);
        most = std::max(most, table->getBuiltCellCount());
    }
    frames(600);
    EXPECT_LE(most, 8u);  // 5 in view, one more at each edge
    // Making so few cells after all that scrolling shows that they are reused.
    EXPECT_LE(made, 9);
    // A reused cell must have moved to its new row: row i has its lower edge at 100000 - 100 x (i
    // + 1).
    for (TableViewCell* c : table->getBuiltCells())
        EXPECT_EQ(c->getPosition().y, table->getInnerContainerSize().height - 100 * float(c->getIdx() + 1));

    std::vector<long> touched;
    table->setCellTouchedListener([&](TableView*, TableViewCell* c) { touched.push_back(c->getIdx()); });
    table->jumpToTop();
    // At the top, row 0 fills the band from 400 to 500 in this view 500 high.
    tap({200, 450});
    EXPECT_EQ(touched, (std::vector<long>{0}));
}

TEST_F(ScrollViewsTest, TextFieldTakesChineseTextUpToItsCapAndReportsReturn) {
    auto field = TextField::create({400, 60}, "b.png");
    field->setPosition(320, 480);
    field->setPlaceHolder("name");
    // The cap counts characters, not bytes: the four Chinese characters typed below already take
    // 12 bytes in UTF-8.
    field->setMaxLength(5);
    field->setReturnType(TextField::ReturnType::SEND);
    scene_->addChild(field);
    std::vector<TextField::EventType> log;
    field->addEventListener([&](TextField*, TextField::EventType t) { log.push_back(t); });

    EXPECT_FALSE(events().typeText("x"));  // nothing has the focus yet
    tap({320, 480});
    EXPECT_TRUE(field->isAttached());
    events().composeText("zhong");
    // Text being composed is kept apart from the field's text until typeText commits it, which
    // also clears the composition.
    EXPECT_EQ(field->getCompositionText(), "zhong");
    EXPECT_TRUE(events().typeText("中文名字"));
    EXPECT_EQ(field->getCompositionText(), "");
    EXPECT_TRUE(events().typeText("ab\ncd"));  // one more character fits; no line breaks
    EXPECT_EQ(field->getText(), "中文名字a");
    // Removes the last whole character, here the "a".
    events().textBackspace();
    EXPECT_EQ(field->getText(), "中文名字");
    events().textReturn();
    Driver driver;  // the driver's text command types into the focused field
    EXPECT_FALSE(driver.runLine("text x"));
    // The field still takes text after textReturn, so a return does not drop the focus.
    EXPECT_EQ(field->getText(), "中文名字x");
    tap({10, 10});  // elsewhere: the focus goes
    EXPECT_FALSE(field->isAttached());
    // Each typeText call gives one INSERT however many characters it adds, and composing gives
    // none. The second INSERT is the lone "a" and the third the driver's "x".
    EXPECT_EQ(log, (std::vector<TextField::EventType>{TextField::EventType::ATTACH, TextField::EventType::INSERT,
                                                      TextField::EventType::INSERT, TextField::EventType::DELETE,
                                                      TextField::EventType::RETURN, TextField::EventType::INSERT,
                                                      TextField::EventType::DETACH}));
}

TEST_F(ScrollViewsTest, TilesVanishFromTheBottomRowUp) {
    // Rows count from the bottom. The top row is still whole at the start and at half time, while
    // the bottom row is gone by a tenth.
    EXPECT_EQ(FadeOutUpTiles::tileScale(3, 4, 0), 1);
    EXPECT_EQ(FadeOutUpTiles::tileScale(0, 4, 0.1f), 0);
    // Row 1 of 4 at half time has the scale 0.5^6, about 0.016, so it has nearly vanished.
    EXPECT_FLOAT_EQ(FadeOutUpTiles::tileScale(1, 4, 0.5f), std::pow(0.5f, 6.f));
    EXPECT_EQ(FadeOutUpTiles::tileScale(3, 4, 0.5f), 1);

    makeImage("red.png", 200, 200, Rgba{255, 0, 0, 255});
    auto grid = NodeGrid::create();
    grid->setContentSize({200, 200});
    grid->setPosition(100, 100);
    auto sprite = Sprite::create("red.png");
    // The 200x200 sprite is centred in the grid and fills it. On screen it covers 100 to 300 both
    // ways, in rows 50 points high.
    sprite->setPosition(100, 100);
    grid->addChild(sprite);
    scene_->addChild(grid);
    EXPECT_TRUE(near(pixelAt(150, 120), Rgba{255, 0, 0, 255}));
    grid->runAction(FadeOutUpTiles::create(1.0f, 4, 4));
    // 30 frames are half of the one second action.
    frames(30);
    EXPECT_TRUE(near(pixelAt(150, 120), Rgba{0, 0, 0, 255}));   // the bottom row is gone
    EXPECT_TRUE(near(pixelAt(150, 280), Rgba{255, 0, 0, 255})); // the top row still whole
}

TEST_F(ScrollViewsTest, TheWheelScrollsTheViewUnderThePointer) {
    auto v = tallView();
    // The result tells whether a view took the wheel.
    EXPECT_FALSE(events().mouseWheel({50, 50}, {0, -1}));  // outside every view
    EXPECT_TRUE(events().mouseWheel({250, 300}, {0, -1}));  // wheel down: on toward the bottom
    EXPECT_EQ(v->getContentOffset().y, -600 + ScrollView::kWheelStep);
    // Five steps back outrun the single step made above, so the view has to stop at its top.
    EXPECT_TRUE(events().mouseWheel({250, 300}, {0, 5}));   // past the top: stops there
    EXPECT_EQ(v->getContentOffset().y, -600);
}

TEST_F(ScrollViewsTest, TheScrollBarShowsThePartInViewAndHidesWhileEverythingFits) {
    makeImage("bar.png", 10, 30, Rgba{0, 255, 0, 255});
    auto v = tallView();
    v->setScrollBarImage("bar.png");
    Node* bar = v->getScrollBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    // The bar is stretched to the visible share of the view's height, 400 x 400 / 1000 = 160,
    // whatever the height of its image.
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 160);  // 400 of 1000 points in view
    // Its lower edge has 400 - 160 = 240 points to travel, from 240 with the view at the top down
    // to 0 at the bottom.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 240) << "at the top";
    EXPECT_FLOAT_EQ(bar->getPositionX(), 300) << "on the right edge";
    v->jumpToBottom();
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0);
    v->setContentOffset({0, -300});
    // -300 is halfway through the range of 600, so the bar is halfway through its 240.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 120);
    // 200 points of content fit in the 400 of the view, so there is nothing to scroll.
    v->setInnerContainerSize({300, 200});
    EXPECT_FALSE(bar->isVisible());
}
