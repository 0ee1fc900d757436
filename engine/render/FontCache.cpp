/*
 * Opens a font once per file, face and pixel size and keeps it until clear() or the destructor
 * closes it. Named files go through the texture cache's resolver and the system font through a
 * fontconfig search made once; both end in open(), which starts SDL_ttf when needed. The cache
 * owns the fonts, so pointers it gave out are dead after clear().
 */
#include "engine/render/FontCache.h"

#include <fontconfig/fontconfig.h>


#include "engine/core/Diagnostics.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

struct FoundFont {
    std::string path;
    int face = 0;
};

// The file fontconfig picks for a pattern; with lang set, only a font that covers it.
FoundFont matchFont(const char* pattern, const char* lang) {
    FoundFont found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return found;
    if (lang) {
        FcLangSet* ls = FcLangSetCreate();
        FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pat, FC_LANG, ls);
        FcLangSetDestroy(ls);
    }
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcLangSet* covered = nullptr;
        // fontconfig answers with its nearest font even when that lacks the language, so the
        // font's own language set decides. The same language for another territory counts as
        // covered.
        bool covers = !lang || (FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
                                FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang);
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // file points into match, so the path is copied before match is destroyed.
            found.path = reinterpret_cast<const char*>(file);
            int index = 0;
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.face = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}

}  // namespace

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    // After SDL_ttf has been shut down its fonts can no longer be closed; they are only forgotten.
    if (TTF_WasInit())
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::open(const std::string& fullPath, int face, int pixelSize, const std::string& reportName) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(fullPath + "#" + std::to_string(face), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = fullPath.empty() ? nullptr : TTF_OpenFontIndex(fullPath.c_str(), pixelSize, face);
    if (!font) {
        // A failed open is not cached: a later call tries again, but the line is printed once per
        // name.
        if (reported_.insert(reportName).second) Diagnostics::print("missing font: " + reportName);
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

TTF_Font* FontCache::getFont(const std::string& file, int pixelSize) {
    std::string path = resolver_ ? resolver_->resolve(file) : file;
    return open(path, 0, pixelSize, file);
}

const std::string& FontCache::systemFontPath() {
    if (!systemLooked_) {
        // Set before the search, so that a failed one is not repeated either.
        systemLooked_ = true;
        if (FcInit()) {
            FoundFont f = matchFont("sans-serif", "zh-cn");
            if (f.path.empty()) f = matchFont("DejaVu Sans", nullptr);
            systemPath_ = f.path;
            systemFace_ = f.face;
        }
    }
    return systemPath_;
}

TTF_Font* FontCache::getSystemFont(int pixelSize) {
    // This call must come first: it also fills in systemFace_, used below.
    const std::string& path = systemFontPath();
    return open(path, systemFace_, pixelSize, path.empty() ? std::string("system font") : path);
}

}  // namespace eng
