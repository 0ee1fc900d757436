/*
 * Takes a frame from the Director, encodes it as PNG into a string in memory and hands that to
 * AtomicFile. captureScreen fixes the path at once, queues saveFrame to run after the next draw,
 * and passes the outcome to answerLater. saveFrame does the work synchronously and can also be
 * called by itself.
 */
#include "engine/loop/ScreenCapture.h"

#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/loop/Director.h"
#include "engine/platform/AtomicFile.h"

namespace eng {
namespace {
std::string& outputDirectory() {
    static std::string dir;
    return dir;
}

// SDL_image writes the picture into a growing text; the file gets it whole, through the atomic write.
size_t appendToText(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
}

Sint64 textSize(SDL_RWops* rw) { return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }

// Only the position can be asked for: the text is written front to back.
Sint64 tellOnly(SDL_RWops* rw, Sint64 offset, int whence) {
    return offset == 0 && whence == RW_SEEK_CUR ? textSize(rw) : -1;
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }

int closeText(SDL_RWops* rw) {
    // Frees only the SDL_RWops; the string behind data1 is a local of encodePng and must outlive
    // this call.
    SDL_FreeRW(rw);
    return 0;
}

std::optional<std::string> encodePng(SDL_Surface* frame) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = textSize;
    rw->seek = tellOnly;
    rw->read = readNothing;
    rw->write = appendToText;
    rw->close = closeText;
    rw->hidden.unknown.data1 = &png;
    // The last argument makes SDL_image close rw, which runs closeText, so freeing rw here as well
    // would release it twice.
    bool ok = IMG_SavePNG_RW(frame, rw, 1) == 0;
    if (!ok) return std::nullopt;
    return png;
}

// The answer comes in the frame after the capture; the Director holds it until then.
void answerLater(const ScreenCapture::Callback& callback, const std::string& path, bool ok) {
    if (!callback) return;
    // The lambda holds copies, since the references may be gone by the next frame.
    Director::getInstance().runNextFrame([callback, path, ok] { callback(ok, path); });
}
}  // namespace

void ScreenCapture::setOutputDirectory(const std::string& dir) { outputDirectory() = dir; }

std::string ScreenCapture::resolvePath(const std::string& filename) {
    namespace fs = std::filesystem;
    fs::path p(filename);
    // With the directory "shots", "a.png" becomes "shots/a.png", while an absolute name ignores
    // the directory.
    if (p.is_relative() && !outputDirectory().empty()) p = fs::path(outputDirectory()) / p;
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    // If the absolute path cannot be found, the joined path is used as it is. Normalising works on
    // the text alone: "a/../b.png" becomes "b.png".
    return (ec ? p : abs).lexically_normal().string();
}

bool ScreenCapture::saveFrame(const std::string& path) {
    SDL_Surface* frame = Director::exists() ? Director::getInstance().readFrame() : nullptr;
    if (!frame) {
        Diagnostics::print("screen capture: no frame to read: " + std::string(SDL_GetError()));
        return false;
    }
    auto png = encodePng(frame);
    // Released before the result is checked, so that both outcomes free it.
    SDL_FreeSurface(frame);
    if (!png) {
        Diagnostics::print("screen capture: cannot encode the frame for " + path + ": " + SDL_GetError());
        return false;
    }
    // A link planted at the name is replaced, never written through.
    std::string error;
    if (AtomicFile::write(path, *png, &error)) return true;
    Diagnostics::print("screen capture: " + error);
    return false;
}

void ScreenCapture::captureScreen(Callback callback, const std::string& filename) {
    // Resolved now, so a later setOutputDirectory does not move a capture already asked for.
    std::string path = resolvePath(filename);
    Director& director = Director::getInstance();
    if (!director.isInitialized()) {
        answerLater(callback, path, false);
        return;
    }
    director.runAfterNextDraw([callback, path] { answerLater(callback, path, saveFrame(path)); });
}

}  // namespace eng
