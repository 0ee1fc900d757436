/*
 * Loads particle plists into ParticleSystem, steps frames and checks emission, lifetime, drawing
 * and the handling of bad input. load() merges a test's overrides into a full set of default keys,
 * writes the file and creates the system, which runs once it is in the scene. A frame is a
 * sixtieth of a second, so expected counts are rate times time with a little room for rounding.
 * The random source is shared by the whole class, so the fixture clears it around each test.
 */
#include "RenderFixture.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace eng;
using enginetest::near;
using enginetest::Rgba;
using enginetest::StderrCapture;

namespace {

// A particle file; extra overrides or adds keys.
std::string particlePlist(const std::map<std::string, std::string>& extra = {}) {
    // The defaults give a still red emitter: speed, gravity and the variances are 0, so particles
    // stay at the source and pixel checks know where to look.
    std::map<std::string, std::string> keys = {
        {"maxParticles", "<integer>100</integer>"},      {"duration", "<real>-1</real>"},
        {"particleLifespan", "<real>1</real>"},          {"particleLifespanVariance", "<real>0</real>"},
        {"angle", "<real>90</real>"},                    {"angleVariance", "<real>0</real>"},
        {"speed", "<real>0</real>"},                     {"speedVariance", "<real>0</real>"},
        {"gravityx", "<real>0</real>"},                  {"gravityy", "<real>0</real>"},
        {"sourcePositionx", "<real>0</real>"},           {"sourcePositiony", "<real>0</real>"},
        {"sourcePositionVariancex", "<real>0</real>"},   {"sourcePositionVariancey", "<real>0</real>"},
        {"startParticleSize", "<real>10</real>"},        {"finishParticleSize", "<real>-1</real>"},
        {"startColorRed", "<real>1</real>"},             {"startColorGreen", "<real>0</real>"},
        {"startColorBlue", "<real>0</real>"},            {"startColorAlpha", "<real>1</real>"},
        {"finishColorRed", "<real>1</real>"},            {"finishColorGreen", "<real>0</real>"},
        {"finishColorBlue", "<real>0</real>"},           {"finishColorAlpha", "<real>1</real>"},
        {"blendFuncSource", "<integer>770</integer>"},   {"blendFuncDestination", "<integer>771</integer>"},
        {"emitterType", "<integer>0</integer>"},         {"textureFileName", "<string>dot.png</string>"},
    };
    // Assignment replaces a default or adds a key that has none here, such as rotationStart.
    for (auto& [k, v] : extra) keys[k] = v;
    std::string body;
    // Values go in as raw XML with their own tag, so a test can choose the type, break the number
    // or use character references.
    for (auto& [k, v] : keys) body += "<key>" + k + "</key>" + v;
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Adds a white texture to the base fixture, so that a drawn particle shows the plain colour from
// its plist. The base SetUp runs first because makeImage needs the asset folder it creates.
struct ParticleTest : enginetest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        ParticleSystem::setRandomSource({});
        makeImage("fx/dot.png", 8, 8, Rgba{255, 255, 255, 255});
    }
    void TearDown() override {
        // A hook may hold references to locals of the test that set it, such as the call counter
        // further down, so it must not outlive that test.
        ParticleSystem::setRandomSource({});
        RenderFixture::TearDown();
    }
    Ptr<ParticleSystem> load(const std::map<std::string, std::string>& extra = {}) {
        // Each call overwrites the same file. Tests that load twice with different keys rely on
        // create() reading it afresh.
        writeFile("fx/test.plist", particlePlist(extra));
        return ParticleSystem::create("fx/test.plist");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().stepFrame();
    }
};

}  // namespace

TEST_F(ParticleTest, LoadsTheFileAndEmitsAtItsRate) {
    auto p = load({{"blendFuncDestination", "<integer>1</integer>"}, {"gravityy", "<real>-50</real>"}});
    EXPECT_EQ(p->getTotalParticles(), 100);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 100);  // maxParticles / particleLifespan
    // The override sets the destination factor to 1 and leaves the source factor at its default;
    // that pair counts as additive.
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_EQ(p->getGravity(), Vec2(0, -50));
    ASSERT_NE(p->getTexture(), nullptr);  // found beside the file
    scene_->addChild(p);
    frames(30);  // half a second at 100 per second
    // 30 frames are 0.5 s, and 100 x 0.5 = 50; up to two particles may still be pending.
    EXPECT_GE(p->getParticleCount(), 48);
    EXPECT_LE(p->getParticleCount(), 50);
    frames(60);  // after a second the oldest die as fast as new ones come
    // At 1.5 s, 150 would have been emitted, but each lives 1 s, so the count levels off near 100.
    EXPECT_GE(p->getParticleCount(), 98);
    EXPECT_LE(p->getParticleCount(), 100);
}

TEST_F(ParticleTest, FiniteDurationStopsAndAutoRemoves) {
    // The rate follows from the shorter life: 100 / 0.5 = 200 a second.
    auto p = load({{"duration", "<real>0.1</real>"}, {"particleLifespan", "<real>0.5</real>"}});
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
    // 12 frames are 0.2 s: past the 0.1 s of emission but before the first particle dies at 0.5 s,
    // so the count is everything that was emitted.
    frames(12);
    EXPECT_FALSE(p->isActive());
    int emitted = p->getParticleCount();
    // 0.1 s is 6 frames, or 20 particles; a seventh frame brings it to about 23.3, hence the upper
    // bound of 24.
    EXPECT_GE(emitted, 20);  // 200 per second until the frame that passes 0.1 s
    EXPECT_LE(emitted, 24);
    // Emission has ended, yet the system must stay in the scene while its particles live.
    EXPECT_EQ(p->getParent(), scene_.get());
    // 52 frames in total are about 0.87 s, beyond the 0.1 s of emission plus the 0.5 s of life.
    frames(40);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, TotalStopAndReset) {
    auto p = load();
    // The lower cap leaves the emission rate alone: 5 particles a second would give only 2 or 3 in
    // the 30 frames below, not a full system.
    p->setTotalParticles(5);
    scene_->addChild(p);
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 5);
    EXPECT_TRUE(p->isFull());
    p->stopSystem();
    // 70 frames outlast the 1 s lifespan, so the particles alive at the stop die out and no new
    // ones replace them.
    frames(70);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), scene_.get());  // auto-remove is off
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    frames(3);
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, DrawsAllParticlesInOneCall) {
    auto p = load({{"sourcePositionVariancex", "<real>40</real>"}});
    p->setPosition(300, 300);
    scene_->addChild(p);
    frames(20);
    ASSERT_GT(p->getParticleCount(), 10);
    Director::getInstance().render();
    // The particles are the only thing drawn in this scene, so the count for the frame is theirs.
    EXPECT_EQ(Director::getInstance().getRenderer().drawCalls(), 1);
    EXPECT_TRUE(near(readPixel(300, 300), {255, 0, 0, 255}, 10));
    // The spread is along x alone. Particles of size 10 reach 5 points above the emitter, so 30
    // points above it the background shows.
    EXPECT_TRUE(near(readPixel(300, 330), {0, 0, 0, 255}));
}

TEST_F(ParticleTest, FreeParticlesStayWhereEmittedGroupedOnesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        bool followsEmitter;
    };
    // The emitter moves here while its parent stays put, so RELATIVE particles are expected to
    // stay behind just as FREE ones do.
    for (Case c : {Case{ParticleSystem::PositionType::FREE, false}, Case{ParticleSystem::PositionType::GROUPED, true},
                   Case{ParticleSystem::PositionType::RELATIVE, false}}) {
        scene_->removeAllChildren();
        auto holder = Node::create();
        scene_->addChild(holder);
        auto p = load({{"maxParticles", "<integer>1</integer>"}, {"particleLifespan", "<real>10</real>"}});
        // The file's own rate would be 1 / 10 = 0.1 a second, or ten seconds until the first
        // particle. The raised rate emits it at once, and the cap of 1 keeps it single.
        p->setEmissionRate(100);
        p->setPositionType(c.type);
        p->setPosition(100, 100);
        holder->addChild(p);
        frames(15);
        ASSERT_EQ(p->getParticleCount(), 1);
        p->setPosition(300, 100);
        // pixelAt comes first because it renders; readPixel then looks at that same frame. No
        // frame is stepped after the move, so the result depends on the position type alone.
        Rgba atOld = pixelAt(100, 100), atNew = readPixel(300, 100);
        EXPECT_TRUE(near(c.followsEmitter ? atNew : atOld, {255, 0, 0, 255}, 10)) << int(c.type);
        EXPECT_TRUE(near(c.followsEmitter ? atOld : atNew, {0, 0, 0, 255})) << int(c.type);
    }
}

TEST_F(ParticleTest, RandomSourceHookFeedsTheVariances) {
    int calls = 0;
    ParticleSystem::setRandomSource([&calls] {
        ++calls;
        return 0.0;  // always the low end of every variance
    });
    // The rate comes from the mean lifespan, 100 / 1, not from the shortened life, so halving the
    // life halves the number alive.
    auto p = load({{"particleLifespan", "<real>1</real>"}, {"particleLifespanVariance", "<real>0.5</real>"}});
    scene_->addChild(p);
    frames(60);
    EXPECT_GT(calls, 0);
    // Every particle lives 1 - 0.5 s, so at 100 a second about 50 are out at once.
    EXPECT_GE(p->getParticleCount(), 48);
    EXPECT_LE(p->getParticleCount(), 51);
}

TEST_F(ParticleTest, MissingOrMalformedFileGivesAnEmptySystemAndOneLine) {
    // One file has a value that is not a number, the next is well formed but lacks the particle
    // keys, and fx/none.plist is not written at all.
    writeFile("fx/bad.plist", "<plist><dict><key>maxParticles</key><real>x</real></dict></plist>");
    writeFile("fx/nokeys.plist", "<plist><dict><key>a</key><real>1</real></dict></plist>");
    for (const char* name : {"fx/none.plist", "fx/bad.plist", "fx/nokeys.plist"}) {
        // The capture is scoped to the loop body, since GoogleTest allows one stderr capture at a
        // time.
        StderrCapture err;
        auto p = ParticleSystem::create(name);
        scene_->addChild(p);
        frames(5);
        EXPECT_EQ(p->getParticleCount(), 0) << name;
        // Exactly one line after five frames means the problem is reported at load and not again
        // on each frame.
        EXPECT_EQ(err.linesWith(name), 1) << name;
    }
    // A missing texture is reported; the particles still show, untextured.
    StderrCapture err;
    auto p = load({{"textureFileName", "<string>gone.png</string>"}});
    p->setPosition(200, 200);
    scene_->addChild(p);
    frames(5);
    EXPECT_EQ(err.linesWith("gone.png"), 1);
    EXPECT_TRUE(near(pixelAt(200, 200), {255, 0, 0, 255}, 10));
}

TEST_F(ParticleTest, AMissingTexturesNameFromTheFileReachesTheConsoleOnlyEscaped) {
    StderrCapture err;
    // &#27; and &#7; are XML references to the ESC and BEL control characters, which a terminal
    // would act on if they were printed raw.
    auto p = load({{"textureFileName", "<string>&#27;[2J&#27;]0;owned&#7;.png</string>"}});
    scene_->addChild(p);
    frames(1);
    // Each control character comes out as a backslash, an x and two hex digits: 27 becomes \x1b
    // and 7 becomes \x07. The printable characters between them are unchanged.
    EXPECT_EQ(err.linesWith("missing image: \\x1b[2J\\x1b]0;owned\\x07.png"), 1) << err.text();
    EXPECT_EQ(err.text().find_first_of("\x1b\x07"), std::string::npos) << "a raw control reached the console";
}

TEST_F(ParticleTest, GameParticleFilesLoad) {
    std::string res = TORVEK_RES_DIR;
    // Replaces the fixture's resolver, which looks in the temporary folder, with one for the
    // game's resource folder.
    Director::getInstance().getTextureCache().setResolver([res](const std::string& name) {
        std::error_code ec;
        auto path = std::filesystem::path(res) / name;
        return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
    });
    for (const char* name : {"particle/BoomEngine.plist", "particle/PlasmaEngine.plist", "particle/raindrops.plist"}) {
        StderrCapture err;
        auto p = ParticleSystem::create(name);
        EXPECT_GT(p->getTotalParticles(), 0) << name;
        EXPECT_NE(p->getTexture(), nullptr) << name;
        EXPECT_EQ(err.text(), "") << name;
        scene_->addChild(p);
    }
    frames(10);
    // The cast relies on this scene having been given nothing but particle systems.
    for (auto& c : scene_->getChildren()) EXPECT_GT(static_cast<ParticleSystem*>(c.get())->getParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesFarOffScreenDrawNothingAndNoFault) {
    // Numbers within a float's range are good, however far off screen they put the emitter.
    for (const char* x : {"<real>1e30</real>", "<real>-3e38</real>", "<real>9e6</real>"}) {
        SCOPED_TRACE(x);
        auto p = load({{"sourcePositionx", x}});
        scene_->addChild(p);
        frames(20);
        ASSERT_GT(p->getParticleCount(), 0);
        Director::getInstance().render();
        EXPECT_TRUE(near(readPixel(300, 300), {0, 0, 0, 255}));
        // Leaves the scene empty for the next position, so a stray pixel can be blamed on the
        // traced case.
        p->removeFromParent();
    }
}

TEST_F(ParticleTest, AHugeParticleAcrossTheScreenEdgeDrawsItsVisiblePart) {
    // Far wider than the frame and crossing its edge: the software renderer must not scale the
    // whole square through a surface of its size (gigabytes), and the part on screen shows.
    auto p = load({{"startParticleSize", "<real>400000</real>"}});
    // A square 400000 points wide centred here covers the whole 640x960 frame, so both the middle
    // and a point near the top left corner must be red.
    p->setPosition(100, 100);
    scene_->addChild(p);
    frames(20);
    ASSERT_GT(p->getParticleCount(), 0);
    Director::getInstance().render();
    EXPECT_TRUE(near(readPixel(320, 480), {255, 0, 0, 255}, 10));
    EXPECT_TRUE(near(readPixel(5, 950), {255, 0, 0, 255}, 10));
}

TEST_F(ParticleTest, AHugeTurnedParticleIsLeftOutAndTheOthersStillDraw) {
    // Turned particles are triangles; one reaching far beyond the frame would overflow the
    // software rasterizer. It is left out, and a small turned particle still shows.
    auto huge = load({{"startParticleSize", "<real>400000</real>"}, {"rotationStart", "<real>30</real>"}});
    huge->setPosition(100, 100);
    scene_->addChild(huge);
    auto small = load({{"startParticleSize", "<real>40</real>"}, {"rotationStart", "<real>30</real>"}});
    small->setPosition(320, 480);
    scene_->addChild(small);
    frames(20);
    ASSERT_GT(huge->getParticleCount(), 0);
    ASSERT_GT(small->getParticleCount(), 0);
    Director::getInstance().render();
    EXPECT_TRUE(near(readPixel(320, 480), {255, 0, 0, 255}, 10));
    // The huge particle would have covered this corner, as in the test before; black shows that it
    // was dropped rather than clipped.
    EXPECT_TRUE(near(readPixel(5, 950), {0, 0, 0, 255}, 10));
}

TEST_F(ParticleTest, ANumberOutOfRangeMakesTheFileBad) {
    // 1e300 fits neither a float nor an int. 3e9 fits a float but exceeds the largest int,
    // 2147483647, so integer keys need a check of their own. -1 fits an int but is no particle
    // count.
    const std::pair<const char*, const char*> cases[] = {
        {"maxParticles", "<real>1e300</real>"},         {"maxParticles", "<real>3e9</real>"},
        {"maxParticles", "<integer>-1</integer>"},      {"blendFuncDestination", "<real>1e300</real>"},
        {"blendFuncDestination", "<real>3e9</real>"},   {"emitterType", "<real>1e300</real>"},
        {"emitterType", "<real>-3e9</real>"},           {"speed", "<real>1e300</real>"},
        {"startColorRed", "<real>-1e300</real>"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + " " + value);
        StderrCapture err;
        auto p = load({{key, value}});
        scene_->addChild(p);
        frames(5);
        EXPECT_EQ(p->getParticleCount(), 0);
        EXPECT_EQ(err.linesWith("fx/test.plist"), 1);
        // The message must name the key at fault as well as the file.
        EXPECT_EQ(err.linesWith(key), 1);
        p->removeFromParent();
    }
}
