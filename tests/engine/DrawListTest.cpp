// A frame's draws noted as the SDL calls they came to: nothing is noted unless asked, one frame
// is noted whole, its replay draws the same picture, and the screens of pixels it covers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

using namespace eng;
using enginetest::Rgba;

namespace {

struct DrawListTest : enginetest::RenderFixture {
    Renderer& renderer() { return Director::getInstance().getRenderer(); }

    // Every kind of draw: a translucent fill, an opaque copy, a translucent sprite turned
    // (geometry), a clipped copy and particles, straight and spinning (blitted past SDL).
    void buildScene() {
        makeImage("solid.png", 120, 80, [](int x, int y) { return Rgba{(x * 7) % 256, (y * 5) % 256, 90, 255}; });
        makeImage("soft.png", 64, 64, [](int x, int y) { return Rgba{200, x * 4, y * 4, 40 + x * 3}; });
        scene_->addChild(LayerColor::create({30, 60, 200, 128}, 400, 300));
        auto solid = Sprite::create("solid.png");
        solid->setPosition(200, 500);
        solid->setScale(1.5f);
        scene_->addChild(solid);
        auto turned = Sprite::create("soft.png");
        turned->setPosition(420, 600);
        turned->setRotation(30);
        scene_->addChild(turned);
        auto clip = ClippingRectangleNode::create({0, 0, 50, 40});
        clip->setPosition(500, 200);
        auto clipped = Sprite::create("soft.png");
        clipped->setAnchorPoint({0, 0});
        clip->addChild(clipped);
        scene_->addChild(clip);
        for (bool spinning : {false, true}) {
            auto p = ParticleSystem::createWithTotalParticles(30);
            p->setTexture(Director::getInstance().getTextureCache().addImage("soft.png"));
            p->setDuration(ParticleSystem::DURATION_INFINITY);
            p->setEmissionRate(30);
            p->setLife(1.5f);
            p->setSpeed(60);
            p->setAngleVar(180);
            p->setStartSize(20);
            p->setEndSize(10);
            p->setBlendAdditive(spinning);
            if (spinning) p->setEndSpin(200);
            p->setPosition(spinning ? 450 : 150, 750);
            scene_->addChild(p);
        }
        for (int i = 0; i < 60; ++i) Director::getInstance().stepFrame();
    }
    std::vector<Rgba> picture() { return readFrameRgba(); }
};

}  // namespace

TEST_F(DrawListTest, NothingIsNotedUnlessAskedAndOneFrameIsNotedWhole) {
    buildScene();
    EXPECT_FALSE(renderer().isRecording());
    EXPECT_TRUE(renderer().takeRecording().empty());

    renderer().startRecording();
    Director::getInstance().render();
    DrawList list = renderer().takeRecording();
    EXPECT_FALSE(renderer().isRecording());
    ASSERT_GE(list.ops().size(), 2u);
    EXPECT_EQ(list.ops()[1].kind, DrawList::Kind::Clear);
    EXPECT_EQ(enginetest::countOps(list, DrawList::Kind::Fill), 1);
    EXPECT_GE(enginetest::countOps(list, DrawList::Kind::Geometry), 2) << "the turned sprite and spinning particles";
    EXPECT_GE(enginetest::countOps(list, DrawList::Kind::Copy), 3) << "the sprites and straight particles";
    EXPECT_GE(enginetest::countOps(list, DrawList::Kind::Clip), 3) << "lifted by the clear, set and lifted by the clip";
    // The opaque sprite: one copy of 180x120 pixels centred on (200, 500), drawn without blending.
    auto opaque = std::find_if(list.ops().begin(), list.ops().end(), [](const DrawList::Op& op) {
        return op.kind == DrawList::Kind::Copy && op.blend == SDL_BLENDMODE_NONE;
    });
    ASSERT_NE(opaque, list.ops().end());
    EXPECT_FLOAT_EQ(opaque->dst.x, 110);
    EXPECT_FLOAT_EQ(opaque->dst.y, 960 - 560);
    EXPECT_FLOAT_EQ(opaque->dst.w, 180);
    EXPECT_FLOAT_EQ(opaque->dst.h, 120);

    Director::getInstance().render();
    EXPECT_TRUE(renderer().takeRecording().empty()) << "a frame after the recording is not noted";
}

TEST_F(DrawListTest, AReplayDrawsTheFramesPicture) {
    buildScene();
    // Drawn through SDL, the replay is the same calls; with turned squares blitted past SDL, it
    // draws them as SDL's triangles, which round corners and texels their own way (a small mean).
    struct Case {
        bool directBlits;
        int most;
        double mean;
    };
    for (Case c : {Case{false, 1, 0.001}, Case{true, 255, 0.3}}) {
        SCOPED_TRACE(c.directBlits);
        renderer().setDirectBlits(c.directBlits);
        renderer().startRecording();
        Director::getInstance().render();
        DrawList list = renderer().takeRecording();
        std::vector<Rgba> drawn = picture();

        SDL_Renderer* sdl = renderer().sdl();
        SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
        SDL_RenderClear(sdl);
        list.replay(sdl);
        std::vector<Rgba> replayed = picture();
        ASSERT_EQ(drawn.size(), replayed.size());
        int most = 0;
        double sum = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            int d = std::max({std::abs(drawn[i].r - replayed[i].r), std::abs(drawn[i].g - replayed[i].g),
                              std::abs(drawn[i].b - replayed[i].b)});
            most = std::max(most, d);
            sum += d;
        }
        EXPECT_LE(most, c.most) << "mean " << sum / double(drawn.size());
        EXPECT_LT(sum / double(drawn.size()), c.mean) << "most " << most;
    }
}

TEST(DrawListScreens, CountPixelsInsideTheFrameAndTheClipAndBlendedOnesApart) {
    DrawList list;
    list.clear({0, 0, 0, 255});
    list.fill({0, 0, 100, 100}, {255, 0, 0, 128}, SDL_BLENDMODE_BLEND);       // a whole frame, blended
    list.copy(nullptr, {50, 0, 100, 100}, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);  // half off the frame
    SDL_Rect quarter{0, 0, 50, 50};
    list.clip(&quarter);
    list.fill({0, 0, 100, 100}, {0, 255, 0, 128}, SDL_BLENDMODE_ADD);         // a quarter inside the clip
    list.clip(nullptr);
    SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                       {{100, 0}, {255, 255, 255, 255}, {0, 0}},
                       {{0, 100}, {255, 255, 255, 255}, {0, 0}}};
    list.geometry(nullptr, v, 3, nullptr, 0, SDL_BLENDMODE_BLEND);          // half the frame
    EXPECT_DOUBLE_EQ(list.screens(100, 100, true), 1.75);
    EXPECT_DOUBLE_EQ(list.screens(100, 100, false), 3.25) << "the clear and the opaque copy too";
}
