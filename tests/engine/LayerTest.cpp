/*
 * Draws layers, gradients, clips, stretched and tiled sprites and DrawNode shapes, then reads
 * single pixels back and compares them with the expected colours. Each test adds its nodes to the
 * fixture's scene and probes points just inside and just outside an expected border, so a shift of
 * a few units shows up. Coordinates are design points with y running up. The expected colours
 * assume that the frame starts out black, so a half-opaque colour reads as half its value.
 */
#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TiledSprite.h"
#include "engine/render/Renderer.h"

using namespace eng;
using enginetest::near;
using enginetest::Rgba;

namespace {
// kBlack is also what a pixel shows where nothing was drawn.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
using LayerTest = enginetest::RenderFixture;
}  // namespace

TEST_F(LayerTest, LayerColorOpacityIsItsAlphaAndFillsTheScreenByDefault) {
    auto l = LayerColor::create({0, 0, 255, 128});
    EXPECT_EQ(l->getOpacity(), 128);
    EXPECT_EQ(l->getContentSize(), Director::getInstance().getVisibleSize());
    scene_->addChild(l);
    // Blue at alpha 128 over black gives 255 * 128 / 255 = 128, while the frame itself stays
    // opaque.
    EXPECT_TRUE(near(pixelAt(5, 5), {0, 0, 128, 255}));
    EXPECT_TRUE(near(pixelAt(635, 955), {0, 0, 128, 255}));
}

TEST_F(LayerTest, LayerPositionPlacesTheCornerAndScalesAboutTheCentre) {
    auto l = LayerColor::create({255, 0, 0, 255}, 50, 50);
    l->setPosition(100, 100);
    scene_->addChild(l);
    EXPECT_TRUE(near(pixelAt(102, 102), kRed));
    EXPECT_TRUE(near(pixelAt(98, 98), kBlack));
    // The square covers 100 to 150, so its centre is 125. Doubled about that point it covers 75 to
    // 175: 77 and 173 are inside, 73 is outside. Scaling about the corner would have left 77
    // black.
    l->setScale(2);
    EXPECT_TRUE(near(pixelAt(77, 77), kRed));
    EXPECT_TRUE(near(pixelAt(173, 173), kRed));
    EXPECT_TRUE(near(pixelAt(73, 73), kBlack));
}

TEST_F(LayerTest, OpacityCascadesOnlyWhereSwitchedOn) {
    makeImage("g.png", 20, 20, kGreen);
    auto parent = Node::create();
    parent->setOpacity(128);
    auto red = LayerColor::create({255, 0, 0, 255}, 20, 20);
    red->setPosition(100, 100);
    auto green = Sprite::create("g.png");
    // A sprite is placed by its centre and a layer by its corner, so this one covers x 190 to 210
    // and y 100 to 120, level with the red layer.
    green->setPosition(200, 110);
    parent->addChild(red);
    parent->addChild(green);
    scene_->addChild(parent);
    EXPECT_TRUE(near(pixelAt(110, 110), kRed));
    EXPECT_TRUE(near(pixelAt(200, 110), kGreen));
    parent->setCascadeOpacityEnabled(true);
    EXPECT_TRUE(near(pixelAt(110, 110), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(200, 110), {0, 128, 0, 255}));
    // Opacities multiply down a cascading chain.
    green->setOpacity(128);
    // The parent's 128 times the sprite's own 128, over 255, gives about 64.
    EXPECT_TRUE(near(pixelAt(200, 110), {0, 64, 0, 255}));
}

TEST_F(LayerTest, GradientShowsBothEndsAlongItsVector) {
    struct Case {
        Vec2 along;
        Vec2 startPoint, endPoint;  // design points near each end
    };
    // The vector points from the start colour to the end colour with y up, so {0, -1} starts at
    // the top. Only its direction counts: a length of 0.4 still reaches both end colours.
    const Case cases[] = {
        {{0, -1}, {150, 198}, {150, 102}},  // default: top to bottom
        {{0, 0.4f}, {150, 102}, {150, 198}},
        {{1, 0}, {102, 150}, {198, 150}},
        {{1, 1}, {101, 101}, {199, 199}},  // corners reached exactly
    };
    for (const auto& c : cases) {
        scene_->removeAllChildren();
        auto g = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, c.along);
        g->setContentSize({100, 100});
        g->setPosition(100, 100);
        scene_->addChild(g);
        // A probe 2 units into a 100-unit gradient is already mixed by about 2 percent, roughly 5
        // of 255, so the tolerance is 12.
        EXPECT_TRUE(near(pixelAt(c.startPoint.x, c.startPoint.y), kRed, 12)) << c.along.x << "," << c.along.y;
        EXPECT_TRUE(near(pixelAt(c.endPoint.x, c.endPoint.y), kBlue, 12)) << c.along.x << "," << c.along.y;
    }
    // Each end has its own opacity, and the node's opacity multiplies both.
    scene_->removeAllChildren();
    // The end colour is fully transparent, so the bottom shows the black behind it and not blue.
    // With the node at 128, the opaque top drops to half red.
    auto g = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 0});
    g->setContentSize({100, 100});
    g->setPosition(100, 100);
    scene_->addChild(g);
    EXPECT_TRUE(near(pixelAt(150, 101), kBlack, 8));
    g->setOpacity(128);
    EXPECT_TRUE(near(pixelAt(150, 199), {128, 0, 0, 255}, 8));
}

TEST_F(LayerTest, ClippingShowsChildrenInsideOrOutsideTheRectangle) {
    auto clip = ClippingRectangleNode::create({10, 20, 50, 40});
    clip->setPosition(100, 100);
    auto fill = LayerColor::create({0, 255, 0, 255});
    fill->setPosition(-100, -100);  // the whole screen
    clip->addChild(fill);
    scene_->addChild(clip);
    // The region covers (110..160, 120..160) in design points.
    EXPECT_TRUE(near(pixelAt(112, 122), kGreen));
    EXPECT_TRUE(near(pixelAt(158, 158), kGreen));
    EXPECT_TRUE(near(pixelAt(108, 140), kBlack));
    EXPECT_TRUE(near(pixelAt(140, 162), kBlack));
    EXPECT_TRUE(near(pixelAt(5, 900), kBlack));
    // Inverting swaps the two sides: the same probes change colour, and further ones check left,
    // right, above and below the hole as well as far corners of the screen.
    clip->setInverted(true);
    EXPECT_TRUE(near(pixelAt(112, 122), kBlack));
    EXPECT_TRUE(near(pixelAt(158, 158), kBlack));
    EXPECT_TRUE(near(pixelAt(108, 140), kGreen));
    EXPECT_TRUE(near(pixelAt(162, 140), kGreen));
    EXPECT_TRUE(near(pixelAt(140, 162), kGreen));
    EXPECT_TRUE(near(pixelAt(140, 118), kGreen));
    EXPECT_TRUE(near(pixelAt(5, 900), kGreen));
    EXPECT_TRUE(near(pixelAt(635, 5), kGreen));
    // A see-through child outside the hole is drawn once, not once per clip piece.
    clip->getChildren()[0]->setOpacity(128);
    // Drawn twice, the half-opaque green would build up to about 192 instead of 128.
    EXPECT_TRUE(near(pixelAt(108, 140), {0, 128, 0, 255}));
    EXPECT_TRUE(near(pixelAt(162, 140), {0, 128, 0, 255}));
    // Nested clips intersect; the clip ends with the node.
    clip->setInverted(false);
    // This region is x 100 to 120, y 100 to 200 on screen; cut by the outer one, x 110 to 120, y
    // 120 to 160 remains. So 115,140 is red, 125,140 shows the faded green fill, and 115,170 is
    // black although the inner region alone would include it. The blue layer, added to the scene
    // after the clip, must not be cut at all.
    auto inner = ClippingRectangleNode::create({0, 0, 20, 100});
    // In the outer node's space: x 100..120 in design points, cut by the outer region.
    inner->addChild(LayerColor::create({255, 0, 0, 255}));
    clip->addChild(inner);
    auto after = LayerColor::create({0, 0, 255, 255}, 10, 10);
    after->setPosition(300, 300);
    scene_->addChild(after);
    EXPECT_TRUE(near(pixelAt(115, 140), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(125, 140), {0, 128, 0, 255}));
    EXPECT_TRUE(near(pixelAt(115, 170), kBlack));
    EXPECT_TRUE(near(pixelAt(305, 305), kBlue));
}

TEST_F(LayerTest, Scale9KeepsCornersUnscaled) {
    // 30x30: red 10x10 corners, green edges, blue centre.
    makeImage("panel.png", 30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
    });
    auto s = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    // The panel now covers x 100 to 300 and y 100 to 200, with corners still 10 units wide. Had
    // they stretched with the image, red would reach far past 110 and the probes at 112 would
    // fail.
    s->setPreferredSize({200, 100});
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    scene_->addChild(s);
    for (Vec2 corner : {Vec2{102, 102}, Vec2{108, 108}, Vec2{292, 102}, Vec2{298, 192}, Vec2{102, 198}})
        EXPECT_TRUE(near(pixelAt(corner.x, corner.y), kRed)) << corner.x << "," << corner.y;
    for (Vec2 edge : {Vec2{112, 105}, Vec2{288, 105}, Vec2{105, 150}, Vec2{295, 112}, Vec2{200, 195}})
        EXPECT_TRUE(near(pixelAt(edge.x, edge.y), kGreen)) << edge.x << "," << edge.y;
    EXPECT_TRUE(near(pixelAt(112, 112), kBlue));
    EXPECT_TRUE(near(pixelAt(288, 188), kBlue));
    // Default insets are a third of the image on each side, the same here.
    auto d = Scale9Sprite::create("panel.png");
    // A third of 30 is 10, so the corner covers 400 to 410 and the bottom edge starts right after
    // it.
    d->setPreferredSize({60, 60});
    d->setAnchorPoint({0, 0});
    d->setPosition(400, 400);
    scene_->addChild(d);
    EXPECT_TRUE(near(pixelAt(408, 408), kRed));
    EXPECT_TRUE(near(pixelAt(430, 405), kGreen));
    // Smaller than its corners: the corners shrink to fit.
    s->setPreferredSize({10, 10});
    EXPECT_TRUE(near(pixelAt(101, 101), kRed));
    EXPECT_TRUE(near(pixelAt(108, 108), kRed));
    EXPECT_TRUE(near(pixelAt(112, 112), kBlack));
}

TEST_F(LayerTest, TiledSpriteRepeatsItsImage) {
    makeImage("tile.png", 10, 10, [](int x, int) { return x < 5 ? kRed : kGreen; });
    // 25 by 20 holds two and a half columns and two rows of the 10-unit tile. The third column is
    // cut, not squeezed: it shows its red half from 120 to 125, and 127 lies outside the sprite.
    auto t = TiledSprite::create("tile.png", {25, 20});
    t->setAnchorPoint({0, 0});
    t->setPosition(100, 100);
    scene_->addChild(t);
    const std::pair<float, Rgba> row[] = {{102, kRed}, {107, kGreen}, {112, kRed}, {117, kGreen}, {122, kRed}, {127, kBlack}};
    for (auto& [x, want] : row) {
        EXPECT_TRUE(near(pixelAt(x, 105), want)) << x;
        EXPECT_TRUE(near(pixelAt(x, 115), want)) << x;
    }
}

TEST_F(LayerTest, DrawNodeShapesAndClear) {
    auto d = DrawNode::create();
    d->drawSolidRect({100, 100}, {150, 150}, Color4F(1, 0, 0, 1));
    // The width of 8 is split about the line, 4 to each side: y 103 is green and 105 is black.
    d->drawLine({200, 100}, {300, 100}, Color4F(0, 1, 0, 1), 8);
    d->drawDot({400, 400}, 10, Color4F(0, 0, 1, 1));
    d->drawPolygon({{100, 300}, {200, 300}, {200, 400}, {100, 400}}, Color4F(0, 0, 1, 1), 8, Color4F(1, 1, 1, 0.5f));
    scene_->addChild(d);
    // Renders first, so that the count belongs to a frame with the node's present shapes.
    auto draws = [&] {
        Director::getInstance().render();
        return Director::getInstance().getRenderer().drawCalls();
    };
    EXPECT_EQ(draws(), 1);  // every shape in one call
    EXPECT_TRUE(near(pixelAt(125, 125), kRed));
    EXPECT_TRUE(near(pixelAt(250, 103), kGreen));
    EXPECT_TRUE(near(pixelAt(250, 105), kBlack));
    EXPECT_TRUE(near(pixelAt(400, 408), kBlue));
    EXPECT_TRUE(near(pixelAt(150, 350), kBlue));
    // The half-white border: even along the edges and at the corners, outside and inside.
    EXPECT_TRUE(near(pixelAt(150, 298), {128, 128, 128, 255}, 4));
    // The border is 8 wide and centred on the outline, so it reaches 4 units to each side and this
    // point lies in its outer corner. Two edge strips overlapping here would blend twice and come
    // out brighter than 128.
    EXPECT_TRUE(near(pixelAt(98, 298), {128, 128, 128, 255}, 4));
    // Just inside the outline the half-white lies over the blue fill: red and green rise to 128
    // and blue stays at 255.
    EXPECT_TRUE(near(pixelAt(150, 302), {128, 128, 255, 255}, 4));
    d->clear();
    EXPECT_TRUE(near(pixelAt(125, 125), kBlack));
    // A cleared node must cost no draw call, not even an empty one.
    EXPECT_EQ(draws(), 0);
}
