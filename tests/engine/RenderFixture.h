/*
 * Gives rendering tests a running Director, a scene and helpers to make assets, compare colours
 * and read back pixels or standard error. Files made by makeImage and writeFile are found under
 * the same relative names, because the texture resolver looks in the test's own folder. readPixel
 * and readFrameRgba take the frame as it stands, while pixelAt renders first.
 */
#pragma once
// A headless Director at 640x960 with assets in a fresh temporary folder, image and file
// makers, and pixel reads of the rendered frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace enginetest {

// Channels run from 0 to 255 but are kept as ints, so they print as numbers where Uint8 would
// print as characters.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Per-channel closeness on the colour channels.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    // Alpha is left out. With the default tolerance a red of 252 matches 255 and 251 does not.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// The draws of a recorded frame of one kind.
inline int countOps(const eng::DrawList& list, eng::DrawList::Kind kind) {
    return static_cast<int>(std::count_if(list.ops().begin(), list.ops().end(),
                                          [kind](const eng::DrawList::Op& op) { return op.kind == kind; }));
}

// A derived fixture that overrides SetUp or TearDown must call these: first in its SetUp, last in
// its TearDown.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running side by side, and the counter separates
        // tests within one process, so no test sees another's files.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("torvek_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(eng::Director::getInstance().init({}));
        // The resolver captures a copy of the path, so it holds no pointer back into the fixture.
        auto root = dir_;
        eng::Director::getInstance().getTextureCache().setResolver([root](const std::string& name) {
            std::error_code ec;
            auto p = root / name;
            return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
        });
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        // One frame passes before the test body starts, so frames counted in a test come after the
        // scene's first.
        eng::Director::getInstance().stepFrame();
    }
    void TearDown() override {
        // Drops the fixture's reference first, so that the scene does not outlive the Director.
        scene_.reset();
        eng::Director::destroy();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A w x h image in one colour, saved as name (relative to the asset folder).
    void makeImage(const std::string& name, int w, int h, Rgba c) {
        // The lambda selects the template below; passing the Rgba itself would call this overload
        // again without end.
        makeImage(name, w, h, [c](int, int) { return c; });
    }
    // Asks colorAt for every pixel. Here y counts down from the top row, unlike the design points
    // used for reading pixels.
    template <class F>
    void makeImage(const std::string& name, int w, int h, F colorAt) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = colorAt(x, y);
                // The pitch is a row's length in bytes and may include padding, so the row is
                // found in bytes before stepping in pixels.
                Uint32* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
                *px = SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a));
            }
        auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeFile(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when the
        // function returns.
        std::ofstream(path) << text;
    }

    // Renders the running scene and returns the colour at a design point (y up).
    Rgba pixelAt(float x, float y) {
        eng::Director::getInstance().render();
        return readPixel(x, y);
    }
    // Every pixel of the frame as it stands, RGBA, top row first.
    std::vector<Rgba> readFrameRgba() {
        SDL_Surface* s = eng::Director::getInstance().readFrame();
        std::vector<Rgba> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 v = *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x);
                Uint8 r, g, b, a;
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                out.push_back({r, g, b, a});
            }
        SDL_FreeSurface(s);
        return out;
    }
    // Without a frame, or for a point outside it, this returns the zero colour, which near()
    // cannot tell from black.
    Rgba readPixel(float x, float y) {
        SDL_Surface* s = eng::Director::getInstance().readFrame();
        Rgba c;
        if (!s) return c;
        // Surface rows run from the top while design y runs up: in a frame 960 high, y 0 is row
        // 959 and y 950 is row 9.
        int px = int(x), py = s->h - 1 - int(y);
        if (px >= 0 && py >= 0 && px < s->w && py < s->h) {
            Uint32 v = *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch) + px);
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
            c = {r, g, b, a};
        }
        SDL_FreeSurface(s);
        return c;
    }

    std::filesystem::path dir_;
    eng::Ptr<eng::Scene> scene_;
};

// Captures what the code under test writes to standard error.
class StderrCapture {
public:
    // GoogleTest allows one stderr capture at a time, so two of these objects must not overlap.
    StderrCapture() { ::testing::internal::CaptureStderr(); }
    std::string text() {
        // Fetching the text ends the capture and can be done once, so it is kept for later calls.
        // Output written after the first call is not included.
        if (!done_) text_ = ::testing::internal::GetCapturedStderr(), done_ = true;
        return text_;
    }
    // Ends a capture that was not read, so that the next one can start.
    ~StderrCapture() { text(); }
    // Lines that mention needle.
    int linesWith(const std::string& needle) {
        std::string t = text();
        int n = 0;
        size_t start = 0;
        while (start < t.size()) {
            size_t end = t.find('\n', start);
            // A last line without a newline still counts.
            if (end == std::string::npos) end = t.size();
            if (t.substr(start, end - start).find(needle) != std::string::npos) ++n;
            start = end + 1;
        }
        return n;
    }

private:
    bool done_ = false;
    std::string text_;
};

}  // namespace enginetest
