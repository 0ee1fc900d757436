#pragma once
// Opened fonts by file and pixel size, and the system font found through fontconfig.
//
// The system font is the one fontconfig names for Chinese ("zh-cn") text, so that every text of
// the game can be drawn; without such a font it falls back to DejaVu Sans.
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace eng {

class TextureCache;

class FontCache {
public:
    // Names of font files are resolved like images (relative to the assets).
    explicit FontCache(const TextureCache* resolver) : resolver_(resolver) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // A font file (TTF or OTF) at a pixel size; null with one line on standard error when the
    // file is missing or unreadable.
    TTF_Font* getFont(const std::string& file, int pixelSize);
    TTF_Font* getSystemFont(int pixelSize);
    // The system font's file, or "" when fontconfig knows none.
    const std::string& systemFontPath();

    void clear();

private:
    TTF_Font* open(const std::string& fullPath, int face, int pixelSize, const std::string& reportName);

    const TextureCache* resolver_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    bool systemLooked_ = false;
    std::string systemPath_;
    int systemFace_ = 0;
};

}  // namespace eng
