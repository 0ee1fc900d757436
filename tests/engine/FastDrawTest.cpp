// The software renderer's shortcuts draw what the plain path draws: scaled copies, opaque
// images without blending, particles as copies, images with nothing to show left out, a
// gradient drawn from a painted copy, a still backdrop kept as a picture, and nothing drawn
// under an opaque image that fills the frame.
#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TiledSprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

using namespace eng;
using enginetest::Rgba;
using enginetest::near;

namespace {

struct FastDrawTest : enginetest::RenderFixture {
    Renderer& renderer() { return Director::getInstance().getRenderer(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (unseen_)
                Director::getInstance().stepUnseenFrame();
            else
                Director::getInstance().stepFrame();
        }
    }
    bool unseen_ = false;  // frames stepped as a script's wait steps them
    // Every pixel of the current frame, RGBA.
    std::vector<Rgba> frame() {
        Director::getInstance().render();
        return readFrameRgba();
    }
    struct Difference {
        int most = 0;
        double mean = 0;
    };
    static Difference compare(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        Difference d;
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int m = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
            d.most = std::max(d.most, m);
            sum += m;
        }
        d.mean = sum / double(a.size());
        return d;
    }
    // A soft round puff: dozens of particles at steady state, growing, shrinking and fading.
    Ptr<ParticleSystem> softParticles(bool additive, bool spinning) {
        makeImage("dot.png", 32, 32, [](int x, int y) {
            float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            int a = std::clamp(int(255 * (1 - std::sqrt(dx * dx + dy * dy) / 16)), 0, 255);
            return Rgba{255, 220 - 6 * x, 40 + 6 * y, a};  // unlike itself turned or mirrored
        });
        ParticleSystem::setRandomSource(
            [n = 0u]() mutable { return double((n = n * 1103515245u + 12345u) >> 8) / 16777216.0; });
        auto p = ParticleSystem::createWithTotalParticles(60);
        p->setTexture(Director::getInstance().getTextureCache().addImage("dot.png"));
        p->setDuration(ParticleSystem::DURATION_INFINITY);
        p->setEmissionRate(60);
        p->setLife(1.5f);
        p->setSpeed(80);
        p->setSpeedVar(40);
        p->setAngleVar(180);
        p->setStartSize(24);
        p->setStartSizeVar(8);
        p->setEndSize(8);
        p->setStartColor({1, 1, 1, 1});
        p->setEndColor({1, 0.5f, 0.2f, 0.3f});
        p->setBlendAdditive(additive);
        if (spinning) {
            p->setStartSpin(0);
            p->setEndSpin(300);
        }
        p->setPosition(320, 480);
        scene_->addChild(p);
        frames(60);
        EXPECT_GT(p->getParticleCount(), 30);
        ParticleSystem::setRandomSource({});
        return p;
    }
    // The draws of one frame, as SDL gets them.
    DrawList recordFrame() {
        renderer().startRecording();
        Director::getInstance().render();
        return renderer().takeRecording();
    }
    static int copies(const DrawList& list, SDL_BlendMode blend) {
        return static_cast<int>(std::count_if(list.ops().begin(), list.ops().end(), [&](const DrawList::Op& op) {
            return op.kind == DrawList::Kind::Copy && op.blend == blend;
        }));
    }
    // A picture with detail in both directions and soft edges.
    void makePicture(const std::string& name, int w, int h, bool opaque) {
        makeImage(name, w, h, [=](int x, int y) {
            int a = opaque ? 255 : std::min(255, 60 + (x * 255) / w);
            return Rgba{(x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, a};
        });
    }
};

}  // namespace

TEST_F(FastDrawTest, ASpriteHeldAtOneScaleIsDrawnFromACopyThatLooksTheSame) {
    ASSERT_TRUE(renderer().scaledCopies()) << "headless runs draw in software";
    makePicture("bg.png", 768, 400, false);
    auto s = Sprite::create("bg.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(3, 101);
    s->setScale(640.f / 768.f);
    scene_->addChild(s);

    renderer().setScaledCopies(false);
    auto direct = frame();
    renderer().setScaledCopies(true);
    frames(3);
    EXPECT_EQ(s->getTexture()->scaledCopyCount(), 1u);
    auto copied = frame();
    Difference d = compare(direct, copied);
    EXPECT_LE(d.most, 2) << "mean " << d.mean;

    // A scale that keeps changing is drawn directly: no copy per size.
    auto t = Sprite::create("bg.png");
    scene_->addChild(t);
    for (int i = 0; i < 20; ++i) {
        t->setScale(0.5f + 0.01f * float(i));
        frames(1);
    }
    EXPECT_EQ(t->getTexture()->scaledCopyCount(), 1u) << "only the held size has a copy";
}

TEST_F(FastDrawTest, AnOpaqueImageDrawsTheSameWithoutBlendingAndBlendsWhenFaded) {
    makePicture("solid.png", 200, 100, true);
    makePicture("soft.png", 200, 100, false);
    Director::getInstance().getTextureCache().addImage("solid.png");
    EXPECT_TRUE(Director::getInstance().getTextureCache().get("solid.png")->isOpaque());
    EXPECT_FALSE(Director::getInstance().getTextureCache().addImage("soft.png")->isOpaque());

    auto under = Sprite::create("soft.png");
    under->setPosition(320, 480);
    under->setScale(3);
    scene_->addChild(under);
    auto s = Sprite::create("solid.png");
    s->setPosition(320, 480);
    scene_->addChild(s);
    auto solid = Director::getInstance().getTextureCache().get("solid.png");
    auto unblended = frame();
    solid->setOpaque(false);  // the plain path: blended
    auto blended = frame();
    EXPECT_LE(compare(unblended, blended).most, 1) << "the blend of a whole pixel rounds by one at most";
    solid->setOpaque(true);
    Rgba whole = pixelAt(300, 470);
    s->setOpacity(128);
    Rgba faded = pixelAt(300, 470);
    EXPECT_FALSE(near(faded, whole, 10)) << "a faded opaque image shows what lies under it";
}

TEST_F(FastDrawTest, UnturnedParticlesDrawnAsCopiesMatchTheirTriangles) {
    auto p = softParticles(false, false);
    renderer().setPrefersCopies(false);
    auto triangles = frame();
    renderer().setPrefersCopies(true);
    auto copies = frame();
    Difference d = compare(triangles, copies);
    EXPECT_LT(d.mean, 0.5) << "most " << d.most;
}

TEST_F(FastDrawTest, ParticlesBlittedIntoTheFrameLookAsTheRendererDrawsThem) {
    ASSERT_TRUE(renderer().directBlits()) << "headless frames are in memory";
    struct Case {
        bool additive, spinning, clipped;
        int most;     // the largest channel difference allowed
        double mean;  // and the mean over the frame
    };
    // Copies are the renderer's own arithmetic (where a clip cuts one, the renderer shifts its
    // texels a little, the blitter does not); turned squares differ where the renderer's
    // rasterizer rounds corners and texels its own way, by about as much as its own triangles
    // differ from its copies (a mean of 0.12 to 0.18 here).
    const Case cases[] = {
        {false, false, false, 1, 0.01},  {true, false, false, 1, 0.01}, {true, false, true, 255, 0.01},
        {false, true, false, 255, 0.5}, {true, true, false, 255, 0.5}, {false, true, true, 255, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.additive ? "additive" : "blended") << (c.spinning ? ", spinning" : "")
                                        << (c.clipped ? ", clipped" : ""));
        auto p = softParticles(c.additive, c.spinning);
        Ptr<Node> holder = p;
        if (c.clipped) {
            holder = ClippingRectangleNode::create({250, 430, 110, 90});
            p->removeFromParent();
            holder->addChild(p);
            scene_->addChild(holder);
        }
        renderer().setDirectBlits(false);
        auto drawn = frame();
        renderer().setDirectBlits(true);
        auto blitted = frame();
        Difference d = compare(drawn, blitted);
        EXPECT_LE(d.most, c.most) << "mean " << d.mean;
        EXPECT_LT(d.mean, c.mean) << "most " << d.most;
        if (c.clipped) {
            EXPECT_EQ(blitted[size_t(960 - 480) * 640 + 200].r, 0) << "outside the clip";
        }
        holder->removeFromParent();
    }
}

TEST_F(FastDrawTest, ATurnedParticleShowsItsTextureTheRightWayRound) {
    // Quarters red, green (top right), blue (bottom left) and white; one still square turned
    // clockwise by 30 degrees.
    makeImage("quarters.png", 16, 16, [](int x, int y) {
        bool right = x >= 8, bottom = y >= 8;
        if (!right && !bottom) return Rgba{255, 0, 0, 255};
        if (right && !bottom) return Rgba{0, 255, 0, 255};
        if (!right) return Rgba{0, 0, 255, 255};
        return Rgba{255, 255, 255, 255};
    });
    auto p = ParticleSystem::createWithTotalParticles(1);
    p->setTexture(Director::getInstance().getTextureCache().addImage("quarters.png"));
    p->setDuration(ParticleSystem::DURATION_INFINITY);
    p->setEmissionRate(1000);
    p->setLife(100);
    p->setSpeed(0);
    p->setStartSize(240);
    p->setEndSize(240);
    p->setStartSpin(30);
    p->setEndSpin(30);
    p->setStartColor({1, 1, 1, 1});
    p->setEndColor({1, 1, 1, 1});
    p->setPosition(320, 480);
    scene_->addChild(p);
    frames(3);
    ASSERT_EQ(p->getParticleCount(), 1);
    // Near the centre and near the corners (y up): top left lies at 135 degrees less the turn.
    // The quarters meet at the centre: the renderer's own triangles stretch the texture by
    // almost a texel towards its bottom right, its copies and the blitter do not.
    for (float radius : {6.f, 100.f}) {
        SCOPED_TRACE(radius);
        auto at = [&](float degrees) {
            float r = degrees * float(M_PI) / 180.f;
            return pixelAt(320 + radius * std::cos(r), 480 + radius * std::sin(r));
        };
        EXPECT_TRUE(near(at(135 - 30), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(45 - 30), {0, 255, 0, 255}));
        EXPECT_TRUE(near(at(225 - 30), {0, 0, 255, 255}));
        EXPECT_TRUE(near(at(315 - 30), {255, 255, 255, 255}));
    }
}

// A sprite that stands still keeps where it was drawn; every change of what places it (its own
// transform, an ancestor's, its frame, its parent, the viewport) must move it all the same.
TEST_F(FastDrawTest, AStillSpriteMovesWithEveryChangeOfWhatPlacesIt) {
    makeImage("dot.png", 8, 8, Rgba{255, 0, 0, 255});
    auto outer = Node::create(), inner = Node::create(), other = Node::create();
    scene_->addChild(outer);
    outer->addChild(inner);
    scene_->addChild(other);
    other->setPosition(300, 0);
    auto dot = Sprite::create("dot.png");
    dot->setPosition(100, 100);
    inner->addChild(dot);
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 at;  // the dot's centre in pixels (y up) afterwards
    };
    const Step steps[] = {
        {"standing still", [] {}, {100, 100}},
        {"its own position", [&] { dot->setPosition(120, 100); }, {120, 100}},
        {"its parent's position", [&] { inner->setPosition(0, 50); }, {120, 150}},
        {"a grandparent's scale", [&] { outer->setScale(2); }, {240, 300}},
        {"its anchor point", [&] { dot->setAnchorPoint({0, 0}); }, {248, 308}},
        {"its frame", [&] { dot->setTextureRect({0, 0, 4, 8}); }, {244, 308}},
        {"another parent", [&] { other->addChild(dot); }, {422, 104}},
        {"a design size of twice the frame", [&] { Director::getInstance().setDesignResolutionSize(1280, 1920); }, {211, 52}},
    };
    for (const Step& s : steps) {
        s.change();
        frames(2);  // drawn once after the change, then kept
        EXPECT_TRUE(enginetest::near(pixelAt(s.at.x, s.at.y), {255, 0, 0, 255})) << s.what;
        EXPECT_TRUE(enginetest::near(pixelAt(s.at.x + 10, s.at.y), {0, 0, 0, 255})) << s.what << ": right of it";
    }
}

TEST_F(FastDrawTest, FramesSteppedUnseenLeaveTheNextPictureAsIfEachHadBeenDrawn) {
    // A held scale (drawn from a copy only once it has held a frame), one that changes and then
    // holds, and particles: the picture after unseen frames must be the same to the bit.
    makePicture("bg.png", 768, 400, false);
    auto picture = [&](bool seen) {
        Director::destroy();
        EXPECT_TRUE(Director::getInstance().init({}));
        auto root = dir_;
        Director::getInstance().getTextureCache().setResolver([root](const std::string& name) {
            return (root / name).string();
        });
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        auto held = Sprite::create("bg.png");
        held->setAnchorPoint({0, 0});
        held->setPosition(3, 101);
        held->setScale(640.f / 768.f);
        scene_->addChild(held);
        auto growing = Sprite::create("bg.png");
        growing->setPosition(320, 700);
        scene_->addChild(growing);
        unseen_ = !seen;
        softParticles(true, true);
        for (int i = 0; i < 40; ++i) {
            growing->setScale(0.3f + 0.01f * float(std::min(i, 30)));
            frames(1);
        }
        unseen_ = false;
        return frame();
    };
    auto drawn = picture(true);
    auto unseen = picture(false);
    ASSERT_EQ(drawn.size(), unseen.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Rgba &a = drawn[i], &b = unseen[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(FastDrawTest, AnImageWithNothingToShowIsNotDrawnAndNothingChanges) {
    makeImage("clear.png", 30, 60, Rgba{255, 255, 255, 0});
    makeImage("dot.png", 30, 60, [](int x, int) { return Rgba{255, 255, 255, x == 3 ? 1 : 0}; });
    auto under = LayerColor::create({20, 120, 220, 255}, 640, 960);
    scene_->addChild(under);
    auto before = frame();
    auto clear = Scale9Sprite::create("clear.png");
    clear->setContentSize({158, 960});
    clear->setPosition(100, 480);
    scene_->addChild(clear);
    auto clearSprite = Sprite::create("clear.png");
    clearSprite->setPosition(400, 400);
    scene_->addChild(clearSprite);
    frames(3);
    EXPECT_EQ(compare(before, frame()).most, 0);
    DrawList list = recordFrame();
    EXPECT_EQ(copies(list, SDL_BLENDMODE_BLEND) + copies(list, SDL_BLENDMODE_NONE), 0) << "only the layer is drawn";

    auto dot = Sprite::create("dot.png");  // one pixel shows a little: drawn
    dot->setPosition(400, 400);
    scene_->addChild(dot);
    EXPECT_EQ(copies(recordFrame(), SDL_BLENDMODE_BLEND), 1);
}

TEST_F(FastDrawTest, AStillBackdropIsOneUnblendedCopyThatLooksAsItsDrawingAndFollowsItsChanges) {
    makePicture("tile.png", 80, 80, false);
    auto glow = LayerGradient::create({255, 0, 0, 200}, {0, 0, 0, 200}, {0, 1});
    glow->setContentSize({640, 250});
    glow->setOpacity(0);
    scene_->addChild(glow);
    auto base = LayerColor::create({43, 62, 77, 225}, 640, 960);
    auto grid = TiledSprite::create("tile.png", {640, 960});
    grid->setAnchorPoint({0, 0});
    grid->setOpacity(150);
    base->addChild(grid);
    scene_->addChild(base);
    auto mover = Sprite::create("tile.png");  // above it: drawn as usual
    mover->setPosition(100, 700);
    scene_->addChild(mover);

    auto drawn = [&] {
        base->setStillPicture(false);
        frames(2);
        auto plain = frame();
        base->setStillPicture(true);
        frames(3);
        EXPECT_TRUE(base->isDrawnFromPicture());
        return std::pair{plain, frame()};
    };
    auto [plain, kept] = drawn();
    EXPECT_EQ(compare(plain, kept).most, 0);
    DrawList list = recordFrame();
    EXPECT_EQ(copies(list, SDL_BLENDMODE_NONE), 1) << "the picture";
    EXPECT_EQ(copies(list, SDL_BLENDMODE_BLEND), 1) << "the sprite above";

    // A change inside is painted again; a change above is not in the picture at all.
    grid->setColor({200, 255, 255});
    mover->setPosition(300, 300);
    frames(1);
    EXPECT_FALSE(base->isDrawnFromPicture()) << "drawn as usual on the frame of the change";
    auto [plainChanged, keptChanged] = drawn();
    EXPECT_EQ(compare(plainChanged, keptChanged).most, 0);
    EXPECT_GT(compare(plain, keptChanged).most, 0);

    // Something drawn under it (the glow lit): the picture around it, the drawing over it.
    glow->setOpacity(180);
    auto [plainLit, keptLit] = drawn();
    EXPECT_EQ(compare(plainLit, keptLit).most, 0);
    EXPECT_GE(copies(recordFrame(), SDL_BLENDMODE_NONE), 1);

    // Scattered draws under it (particles): the picture around them, the drawing over each.
    glow->setOpacity(0);
    auto puff = softParticles(false, true);
    puff->setLocalZOrder(-1);
    puff->pause();  // held where they are, so that both drawings see the same
    auto [plainOver, keptOver] = drawn();
    EXPECT_EQ(compare(plainOver, keptOver).most, 0);
    EXPECT_GE(copies(recordFrame(), SDL_BLENDMODE_NONE), 2) << "the picture in parts";
    puff->removeFromParent();

    // Unseen frames keep it as drawn ones do.
    unseen_ = true;
    grid->setOpacity(90);
    frames(4);
    unseen_ = false;
    EXPECT_TRUE(base->isDrawnFromPicture());
    auto keptUnseen = frame();
    base->setStillPicture(false);
    frames(1);
    EXPECT_EQ(compare(frame(), keptUnseen).most, 0);
}

TEST_F(FastDrawTest, AGradientHeldInOneShapeIsDrawnFromAPaintedCopyThatLooksTheSame) {
    auto under = LayerColor::create({20, 120, 220, 255}, 640, 960);
    scene_->addChild(under);
    auto glow = LayerGradient::create({255, 0, 0, 200}, {0, 0, 0, 200}, {0, 1});
    glow->setContentSize({640, 250.5f});
    glow->setPosition(0, 100.25f);
    scene_->addChild(glow);
    auto pulse = [&](bool copies) {
        renderer().setKeptPictures(copies);
        std::vector<std::vector<Rgba>> out;
        for (uint8_t opacity : {255, 200, 90, 10}) {
            glow->setOpacity(opacity);
            frames(3);
            out.push_back(frame());
        }
        return out;
    };
    auto drawn = pulse(false), copied = pulse(true);
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_LE(compare(drawn[i], copied[i]).most, 1) << "step " << i;
    DrawList list = recordFrame();
    EXPECT_EQ(enginetest::countOps(list, DrawList::Kind::Geometry), 0) << "a copy in place of the triangles";

    // A gradient that changes every frame is drawn as triangles.
    for (int i = 0; i < 3; ++i) {
        glow->setContentSize({640, 200.f + float(i)});
        list = recordFrame();
        EXPECT_EQ(enginetest::countOps(list, DrawList::Kind::Geometry), 1);
    }
}

TEST_F(FastDrawTest, WhatLiesUnderAnOpaqueImageFillingTheFrameIsNotDrawnAndTheFrameLooksTheSame) {
    makePicture("under.png", 200, 100, false);
    makePicture("shot.png", 640, 960, true);
    makePicture("above.png", 100, 50, false);
    auto under = Sprite::create("under.png");
    under->setPosition(300, 300);
    scene_->addChild(under);
    auto shot = Sprite::create("shot.png");
    shot->setAnchorPoint({0, 0});
    scene_->addChild(shot);
    auto above = Sprite::create("above.png");
    above->setPosition(320, 480);
    scene_->addChild(above);
    frames(2);
    auto covered = frame();
    DrawList list = recordFrame();
    EXPECT_EQ(enginetest::countOps(list, DrawList::Kind::Clear), 0) << "the frame is painted whole: no clear";
    EXPECT_EQ(copies(list, SDL_BLENDMODE_NONE), 1) << "the shot";
    EXPECT_EQ(copies(list, SDL_BLENDMODE_BLEND), 1) << "only the image above it";
    under->setVisible(false);
    EXPECT_EQ(compare(covered, frame()).most, 0);
    under->setVisible(true);

    // Not a cover: faded, short of an edge, or inside a clip.
    struct Case {
        const char* name;
        std::function<void()> make, undo;
    };
    auto clip = ClippingRectangleNode::create({0, 0, 640, 960});
    scene_->addChild(clip);
    std::vector<Case> cases{
        {"faded", [&] { shot->setOpacity(254); }, [&] { shot->setOpacity(255); }},
        {"short of the top", [&] { shot->setPositionY(-2); }, [&] { shot->setPositionY(0); }},
        {"inside a clip", [&] { shot->removeFromParent(), clip->addChild(shot); },
         [&] { shot->removeFromParent(), scene_->addChild(shot); }},
    };
    for (const Case& c : cases) {
        c.make();
        frames(2);
        DrawList drawn = recordFrame();
        EXPECT_EQ(copies(drawn, SDL_BLENDMODE_BLEND) + copies(drawn, SDL_BLENDMODE_NONE), 3) << c.name;
        c.undo();
    }
}

TEST_F(FastDrawTest, AStillBackdropIsPaintedAgainAfterEveryKindOfChangeInside) {
    makePicture("tile.png", 80, 80, false);
    makeImage("red.png", 40, 40, Rgba{255, 0, 0, 255});
    auto base = LayerColor::create({43, 62, 77, 255}, 640, 960);
    base->setStillPicture(true);
    auto group = Node::create();
    base->addChild(group);
    auto tile = Sprite::create("tile.png");
    tile->setPosition(200, 200);
    group->addChild(tile);
    auto outside = Sprite::create("red.png");
    outside->setPosition(500, 700);
    scene_->addChild(base);
    scene_->addChild(outside);
    // The kept drawing against the plain one after each change, and after a few still frames.
    auto same = [&](const char* what) {
        frames(3);
        EXPECT_TRUE(base->isDrawnFromPicture()) << what;
        auto kept = frame();
        base->setStillPicture(false);
        auto plain = frame();
        base->setStillPicture(true);
        frames(3);
        EXPECT_EQ(compare(kept, plain).most, 0) << what;
    };
    same("at first");
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes{
        {"a grandchild moved", [&] { tile->setPosition(260, 240); }},
        {"its image changed", [&] { tile->setTexture("red.png"); }},
        {"the group hidden", [&] { group->setVisible(false); }},
        {"a grandchild changed while hidden", [&] { tile->setTexture("tile.png"); }},
        {"the group shown again", [&] { group->setVisible(true); }},
        {"a node moved in from outside", [&] { outside->removeFromParent(), group->addChild(outside); }},
        {"that node moved", [&] { outside->setPosition(100, 800); }},
        {"a child removed", [&] { tile->removeFromParent(); }},
        {"its order changed", [&] { outside->setLocalZOrder(-1); }},
        {"the base's own colour", [&] { base->setColor({90, 20, 20}); }},
    };
    for (const Change& c : changes) {
        c.apply();
        same(c.what);
    }
}
