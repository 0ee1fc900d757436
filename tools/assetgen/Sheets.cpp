/*
 * Writes the plist that tells a sprite loader where each frame sits in a one-row sheet. The frame
 * count and size come from the header's constants, so the image must be drawn to the same layout.
 */
#include "Sheets.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen::sheets {

void writeWaiting(const std::filesystem::path& file, const std::string& image) {
    std::ofstream out(file);
    const int s = kWaitingFrameSize;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (int i = 0; i < kWaitingFrames; ++i) {
        char name[32];
        // Names count from 1 with two digits, while the position counts from 0: i = 3 is
        // waiting_04.png at {{192,0},{64,64}}.
        std::snprintf(name, sizeof name, "waiting_%02d.png", i + 1);
        out << "        <key>" << name << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << i * s << ",0},{" << s << ',' << s
            << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << s << ',' << s
            << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << s << ',' << s << "}</string>\n"
            << "        </dict>\n";
    }
    // The size is that of the whole sheet, 8 × 64 = 512 by 64.
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << image << "</string>\n"
        << "        <key>size</key>\n        <string>{" << kWaitingFrames * s << ',' << s << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << image << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    // The stream stays failed after a bad open, so one test at the end is enough to report it.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assetgen::sheets
