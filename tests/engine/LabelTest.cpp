/*
 * Tests text labels through three kinds of evidence: how often a label has made its texture, the
 * sizes it reports, and the pixels of a rendered frame. The first two are read straight from the
 * label, mostly with no frame drawn. The pixel tests add the label to the scene and count pixels
 * near a colour inside a rectangle, one where ink must be and one where it must not. The tests
 * share a font copied in before each of them, and the last ones turn to the system font and a font
 * file that does not exist.
 */
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/nodes/Label.h"
#include "engine/render/FontCache.h"

using namespace eng;
using enginetest::Rgba;
using enginetest::StderrCapture;

namespace {

struct LabelTest : enginetest::RenderFixture {
    // The base set-up runs first because the font is copied into dir_. copy_file throws when its
    // source is absent or its target exists, so these tests need DejaVu Sans installed at this
    // path and a dir_ without a font/test.ttf in it.
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(dir_ / "font");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir_ / "font" / "test.ttf");
    }
    // Pixels in a design rectangle whose colour is close to c.
    int countNear(Rect r, Rgba c, int tolerance = 40) {
        // Renders anew on each call, so a change made just before is seen without stepping a
        // frame.
        Director::getInstance().render();
        SDL_Surface* s = Director::getInstance().readFrame();
        int n = 0;
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x) {
                // Design y points up while surface rows run down: y = 0 is read from row h - 1.
                // Alpha is not compared, and r must lie inside the frame, since nothing clips it.
                Uint8* p = static_cast<Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
                if (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance)
                    ++n;
            }
        // The surface from readFrame is the caller's to free.
        SDL_FreeSurface(s);
        return n;
    }
};

}  // namespace

TEST_F(LabelTest, TextureIsMadeOnlyWhenSomethingShownChanges) {
    auto l = Label::createWithTTF("score 10", "font/test.ttf", 30);
    scene_->addChild(l);
    EXPECT_EQ(l->getRenderCount(), 1);
    for (int i = 0; i < 5; ++i) Director::getInstance().stepFrame();
    // Setting the value already held must not cost a texture; position and opacity do not touch
    // the texture either.
    l->setString("score 10");
    l->setTextColor({255, 255, 255, 255});
    l->setFontSize(30);
    l->setPosition(100, 100);
    l->setOpacity(100);
    l->setColor({10, 20, 30});  // a tint modulates the texture
    EXPECT_EQ(l->getRenderCount(), 1);
    l->setString("score 11");
    EXPECT_EQ(l->getRenderCount(), 2);
    l->setTextColor({255, 0, 0, 255});
    l->setFontSize(31);
    l->setDimensions(300, 0);
    l->enableShadow();
    l->enableShadow();
    l->setAlignment(TextHAlignment::RIGHT, TextVAlignment::TOP);
    // Six calls raise the count from 2 to 7: the second enableShadow repeats the first and adds
    // nothing. As the count is not read in between, it also shows that each change makes its own
    // texture at once, not one for all of them later.
    EXPECT_EQ(l->getRenderCount(), 7);
    nlohmann::json j;
    l->describe(j);
    EXPECT_EQ(j["text"], "score 11");
}

TEST_F(LabelTest, ContentSizeFollowsTextDimensionsAndWrapping) {
    auto a = Label::createWithTTF("ab", "font/test.ttf", 30);
    auto b = Label::createWithTTF("abababab", "font/test.ttf", 30);
    EXPECT_GT(a->getContentSize().width, 10);
    // Four times the letters, with room left for rounding and side bearings.
    EXPECT_GT(b->getContentSize().width, 3 * a->getContentSize().width);
    EXPECT_NEAR(a->getContentSize().height, b->getContentSize().height, 1);
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto boxed = Label::createWithTTF("ab", "font/test.ttf", 30, {200, 80});
    EXPECT_EQ(boxed->getContentSize(), Size(200, 80));
    float line = a->getContentSize().height;
    // A height of 0 leaves the box open downwards: the width wraps the text and the height follows
    // the number of lines.
    auto wrapped = Label::createWithTTF("one two three four five six seven", "font/test.ttf", 30, {150, 0});
    EXPECT_LE(wrapped->getContentSize().width, 150);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * line);
    auto lines = Label::createWithTTF("one\ntwo", "font/test.ttf", 30);
    EXPECT_NEAR(lines->getContentSize().height, 2 * line, 4);
    auto empty = Label::createWithTTF("", "font/test.ttf", 30);
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_EQ(empty->getRenderCount(), 0);
}

// The text block as drawn, against the box: wrapped into a box too low for it, it runs out of it.
TEST_F(LabelTest, TextSizeIsTheDrawnTextNotTheBox) {
    auto free = Label::createWithTTF("abab", "font/test.ttf", 30);
    EXPECT_EQ(free->getTextSize(), free->getContentSize());
    auto boxed = Label::createWithTTF("ab", "font/test.ttf", 30, {200, 80});
    EXPECT_LT(boxed->getTextSize().width, 200);
    EXPECT_NEAR(boxed->getTextSize().height, free->getTextSize().height, 1);
    auto tooLow = Label::createWithTTF("one two three four", "font/test.ttf", 30, {90, 40});
    EXPECT_EQ(tooLow->getContentSize(), Size(90, 40));
    EXPECT_LE(tooLow->getTextSize().width, 90);
    EXPECT_GT(tooLow->getTextSize().height, 80);
    // With no text the drawn size falls to zero, though the 90x40 box is still set.
    tooLow->setString("");
    EXPECT_EQ(tooLow->getTextSize(), Size());
}

TEST_F(LabelTest, DrawsInItsColourAlignedInItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Rect inked, blank;  // design rectangles inside the 400x200 box at (100,100)
    };
    // The box spans x 100 to 500 and y 100 to 300, so TOP means high y: the first inked rectangle
    // covers y 250 to 300 at the left edge.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, {100, 250, 60, 50}, {400, 100, 100, 200}},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {440, 100, 60, 50}, {100, 100, 200, 200}},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, {270, 170, 60, 60}, {100, 100, 100, 200}},
    };
    for (const auto& c : cases) {
        // The label of the case before would otherwise leave ink in this one's blank rectangle.
        scene_->removeAllChildren();
        auto l = Label::createWithTTF("HH", "font/test.ttf", 40, {400, 200}, c.h, c.v);
        l->setTextColor({255, 0, 0, 255});
        l->setAnchorPoint({0, 0});
        l->setPosition(100, 100);
        scene_->addChild(l);
        EXPECT_GT(countNear(c.inked, {255, 0, 0, 255}), 50) << int(c.h) << "," << int(c.v);
        EXPECT_EQ(countNear(c.blank, {255, 0, 0, 255}), 0) << int(c.h) << "," << int(c.v);
    }
}

TEST_F(LabelTest, ShadowAndOutlineAddTheirColours) {
    auto l = Label::createWithTTF("I", "font/test.ttf", 80);
    l->setTextColor({255, 0, 0, 255});
    l->setPosition(200, 200);
    scene_->addChild(l);
    Rect around{120, 120, 160, 160};
    // No green before the shadow is on, so green counted later can only come from it.
    EXPECT_EQ(countNear(around, {0, 255, 0, 255}), 0);
    Size before = l->getContentSize();
    l->enableShadow({0, 255, 0, 255}, {12, -12});
    EXPECT_EQ(l->getContentSize(), before);  // the shadow does not move or grow the text
    EXPECT_GT(countNear(around, {0, 255, 0, 255}), 100);
    EXPECT_GT(countNear(around, {255, 0, 0, 255}), 100);
    // The shadow goes before the outline comes, so the last check for green shows that it is
    // really gone.
    l->disableShadow();
    l->enableOutline({0, 0, 255, 255}, 3);
    EXPECT_GT(countNear(around, {0, 0, 255, 255}), 100);
    EXPECT_EQ(countNear(around, {0, 255, 0, 255}), 0);
}

TEST_F(LabelTest, SystemFontCoversChinese) {
    FontCache& fonts = Director::getInstance().getFontCache();
    // These two are ASSERTs because the rest needs a font: a null one must not reach SDL_ttf.
    ASSERT_FALSE(fonts.systemFontPath().empty());
    TTF_Font* f = fonts.getSystemFont(20);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, 0x65B0));  // 新
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, 'A'));
    auto l = Label::createWithSystemFont("新纪录!", 30);
    EXPECT_GT(l->getContentSize().width, 60);
    EXPECT_EQ(l->getRenderCount(), 1);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneLine) {
    // Must exist before the labels do, to catch what is written while they are created.
    StderrCapture err;
    auto a = Label::createWithTTF("hello", "font/nothere.ttf", 30);
    auto b = Label::createWithTTF("again", "font/nothere.ttf", 30);
    scene_->addChild(a);
    Director::getInstance().render();
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(a->getRenderCount(), 0);
    EXPECT_EQ(a->getString(), "hello");
    // Two labels ask for the same absent file and a frame is drawn, yet it is reported once, not
    // per label or per frame.
    EXPECT_EQ(err.linesWith("font/nothere.ttf"), 1);
}
