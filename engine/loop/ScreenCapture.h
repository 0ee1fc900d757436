#pragma once
// Captures the screen to a PNG file.
#include <functional>
#include <string>

namespace eng {

class ScreenCapture {
public:
    using Callback = std::function<void(bool succeeded, const std::string& path)>;

    // Saves the next frame, as drawn, to `filename` (a relative name goes into the output
    // directory) and then calls back with the result and the file's absolute path, on the main
    // thread in a later frame, never inside this call.
    static void captureScreen(Callback callback, const std::string& filename);

    // Saves the frame drawn last to `path` now; false (and one line on standard error) on failure.
    static bool saveFrame(const std::string& path);

    // Where relative names go; the working directory until set.
    static void setOutputDirectory(const std::string& dir);
    static std::string resolvePath(const std::string& filename);
};

}  // namespace eng
