/*
 * Checks when ScreenCapture takes a frame, when it answers and what it writes to disk. Backdrop
 * fills the scene with one colour, which tests change between the request and the next frame, so
 * the saved pixels tell which frame was captured. The request waits for a drawn frame, and its
 * callback comes in the frame after. The output directory is a class-wide setting that the fixture
 * sets and resets.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/loop/ScreenCapture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class Backdrop : public Scene {
public:
    Color4B color{0, 0, 255, 255};
    void draw(Renderer& r, const DrawState& s) override {
        r.fillRect(s.world, {0, 0, getContentSize().width, getContentSize().height}, color);
    }
};

// Starts a fresh Director for each test, so total frame counts begin anew, as the "@2" in the
// first test requires.
struct ScreenCaptureTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("capture_test_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        ScreenCapture::setOutputDirectory(dir.string());
        ASSERT_TRUE(Director::getInstance().init(DirectorConfig{}));
    }
    void TearDown() override {
        ScreenCapture::setOutputDirectory("");
        Director::destroy();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(ScreenCaptureTest, SavesTheNextDrawnFrameAndAnswersInALaterFrame) {
    auto scene = make<Backdrop>();
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        // The label is copied because note's parameter is gone by the time the callback runs,
        // frames later. The log is a local of the test and may be held by reference.
        return [&log, what](bool ok, const std::string& path) {
            log.push_back(what + (ok ? " ok " : " failed ") + path + " @" +
                          std::to_string(Director::getInstance().getTotalFrames()));
        };
    };
    ScreenCapture::captureScreen(note("first"), "shot.png");
    // An absolute path is used as given instead of being placed in the output directory. Its
    // folder does not exist, so this capture fails but must still be answered.
    ScreenCapture::captureScreen(note("second"), "/nonexistent-dir/shot.png");
    scene->color = {255, 0, 0, 255};  // changed before the next frame is drawn: the capture shows it
    EXPECT_TRUE(log.empty());
    director.stepFrame();  // drawn and saved, not answered yet
    EXPECT_TRUE(log.empty());
    director.stepFrame();
    std::string path = (dir / "shot.png").string();
    // Both answers arrive in frame 2, in the order of the requests.
    EXPECT_EQ(log, (std::vector<std::string>{"first ok " + path + " @2", "second failed /nonexistent-dir/shot.png @2"}));

    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    // The PNG may load in another pixel format. RGBA32 puts the bytes in the order R, G, B, A, so
    // p[0] to p[3] are the top left pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<uint8_t*>(rgba->pixels);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 960);
    EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), (Color4B{255, 0, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
}

TEST_F(ScreenCaptureTest, ALinkAtTheCapturesNameIsReplacedAndItsTargetLeftAlone) {
    Director& director = Director::getInstance();
    director.runWithScene(make<Backdrop>());
    director.stepFrame();
    // The stream gets a block of its own so that the text is flushed and closed before the link is
    // used.
    const fs::path outside = dir / "outside.txt";
    { std::ofstream(outside) << "not the game's"; }
    fs::create_symlink(outside, dir / "torvek_screenshot.png");
    ASSERT_TRUE(ScreenCapture::saveFrame((dir / "torvek_screenshot.png").string()));
    // Writing through the link would have overwritten outside.txt; a regular file must now stand
    // in the link's place.
    EXPECT_FALSE(fs::is_symlink(dir / "torvek_screenshot.png"));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    SDL_Surface* img = IMG_Load((dir / "torvek_screenshot.png").c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 640);
    SDL_FreeSurface(img);
}

TEST_F(ScreenCaptureTest, AFrameNoOneLooksAtIsDrawnWhenACaptureWaitsForIt) {
    auto scene = make<Backdrop>();
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    director.stepUnseenFrame();
    bool saved = false;
    ScreenCapture::captureScreen([&saved](bool ok, const std::string&) { saved = ok; }, "unseen.png");
    scene->color = {0, 255, 0, 255};
    // The first of these frames is drawn for the waiting capture and the second delivers the
    // answer. Green in the file shows that the drawing came after the colour change.
    director.stepUnseenFrame();
    director.stepUnseenFrame();
    ASSERT_TRUE(saved);

    SDL_Surface* img = IMG_Load((dir / "unseen.png").c_str());
    ASSERT_NE(img, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<uint8_t*>(rgba->pixels);
    EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), (Color4B{0, 255, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
}
