/*
 * Writes the Director's frame to a PNG file, either at once or after the next draw. The delayed
 * way takes two steps: the save runs after the draw, and the callback is queued for a following
 * frame. The path is resolved when the capture is requested, so a later change of the output
 * directory does not affect it.
 */
#include "engine/loop/ScreenCapture.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Diagnostics.h"
#include "engine/loop/Director.h"

namespace eng {
namespace {
std::string& outputDirectory() {
    static std::string dir;
    return dir;
}

// The answer comes in the frame after the capture; the Director holds it until then.
void answerLater(const ScreenCapture::Callback& callback, const std::string& path, bool ok) {
    if (!callback) return;
    Director::getInstance().runNextFrame([callback, path, ok] { callback(ok, path); });
}
}  // namespace

void ScreenCapture::setOutputDirectory(const std::string& dir) { outputDirectory() = dir; }

std::string ScreenCapture::resolvePath(const std::string& filename) {
    namespace fs = std::filesystem;
    fs::path p(filename);
    if (p.is_relative() && !outputDirectory().empty()) p = fs::path(outputDirectory()) / p;
    std::error_code ec;
    // If the absolute path cannot be found, the path built so far is used instead of throwing.
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal().string();
}

bool ScreenCapture::saveFrame(const std::string& path) {
    SDL_Surface* frame = Director::exists() ? Director::getInstance().readFrame() : nullptr;
    if (!frame) {
        Diagnostics::print("screen capture: no frame to read: " + std::string(SDL_GetError()));
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) Diagnostics::print("screen capture: cannot write " + path + ": " + SDL_GetError());
    // The surface belongs to this function once read, so it is freed whether or not the write
    // worked.
    SDL_FreeSurface(frame);
    return ok;
}

void ScreenCapture::captureScreen(Callback callback, const std::string& filename) {
    std::string path = resolvePath(filename);
    Director& director = Director::getInstance();
    // With no initialized Director to draw, the failure is still reported through the callback in
    // a later frame.
    if (!director.isInitialized()) {
        answerLater(callback, path, false);
        return;
    }
    director.runAfterNextDraw([callback, path] { answerLater(callback, path, saveFrame(path)); });
}

}  // namespace eng
