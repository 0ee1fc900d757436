/*
 * Turns property-list sprite sheets into frames held in one map by name. Loading a sheet gets its
 * texture through the texture cache, checks the format number, then decodes each entry and tests
 * it against the texture's size before storing it under its name and aliases. A second map lists
 * the names each sheet stored; it answers whether a sheet is loaded and tells removal what to
 * erase. Checks on the sheet as a whole come before anything is stored, so a failed load leaves
 * both maps as they were.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Diagnostics.h"
#include "engine/core/NumberRange.h"
#include "engine/render/PlistValue.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Keeps the trailing slash so that a file name can be appended directly: "ui/hud.plist" gives
// "ui/", and "hud.plist" gives "".
std::string folderOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The numbers of "{a,b}" or "{{a,b},{c,d}}", braces and blanks ignored; nothing on any other text.
std::optional<std::vector<float>> numbersOf(const std::string& text, size_t count) {
    // Without braces and blanks, "{{1,2},{3,4}}" becomes "1,2,3,4", so points and rectangles share
    // one parser.
    std::string cleaned;
    for (char ch : text)
        if (ch != '{' && ch != '}' && ch != ' ' && ch != '\t') cleaned += ch;
    std::vector<float> out;
    const char* p = cleaned.c_str();
    while (*p) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, which catches the gap in "1,,2". The
        // finite test turns down "nan", "inf" and numbers too large for a float.
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        p = end;
        // One comma may follow each number, even the last; other leftovers, as in "3px", fail the
        // whole text.
        if (*p == ',') ++p;
        else if (*p) return std::nullopt;
    }
    // Empty text skips the loop and fails here, since it yields no numbers.
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<Size> sizeOf(const PlistValue& entry, const std::string& key) {
    auto v = numbersOf(entry.getString(key), 2);
    if (!v) return std::nullopt;
    return Size{(*v)[0], (*v)[1]};
}

}  // namespace

std::optional<Vec2> SpriteFrameCache::parsePoint(const std::string& text) {
    auto v = numbersOf(text, 2);
    if (!v) return std::nullopt;
    return Vec2{(*v)[0], (*v)[1]};
}

std::optional<Rect> SpriteFrameCache::parseRect(const std::string& text) {
    auto v = numbersOf(text, 4);
    if (!v) return std::nullopt;
    return Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A loaded sheet is not read again, even when another texture file is named; it has to be
    // removed first.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto doc = PlistValue::loadFile(textures_.resolve(plist));
    const PlistValue* frames = doc ? doc->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
        if (reported_.insert(plist).second) Diagnostics::print("missing or unreadable sprite sheet: " + plist);
        return false;
    }
    const PlistValue* meta = doc->find("metadata");
    // The caller's texture name wins over the one in the metadata.
    std::string texName = textureFile;
    if (texName.empty() && meta) texName = meta->getString("textureFileName");
    Ptr<Texture> texture = loadSheetTexture(plist, texName);
    if (!texture) return false;
    // Formats 0 to 3 are known; any other value, however large, makes the sheet bad.
    auto format = NumberRange::whole(meta ? meta->getNumber("format", 0) : 0, 0, 3);
    if (!format) {
        if (reported_.insert(plist).second) Diagnostics::print("sprite sheet " + plist + ": unknown format");
        return false;
    }
    // Creating this entry is what marks the sheet as loaded, so it waits until the texture and
    // format are known to be good. The sheet counts as loaded even if none of its frames pass.
    auto& names = sheets_[plist];
    for (auto& [name, entry] : frames->entries()) {
        Ptr<SpriteFrame> frame = entry.isDict() ? readFrame(entry, int(*format), texture) : nullptr;
        if (!frame) {
            Diagnostics::print(std::string("bad frame ").append(name).append(" in sprite sheet ").append(plist));
            continue;
        }
        // A name that is already in the map, from whatever source, now means this frame.
        frames_[name] = frame;
        names.push_back(name);
        if (const PlistValue* aliases = entry.find("aliases"))
            for (auto& alias : aliases->items())
                if (auto a = alias.asString()) {
                    // An alias shares the frame object and joins the sheet's list, so removing the
                    // sheet drops it too.
                    frames_[*a] = frame;
                    names.push_back(*a);
                }
    }
    return true;
}

Ptr<Texture> SpriteFrameCache::loadSheetTexture(const std::string& plist, const std::string& textureFile) {
    std::string name = textureFile;
    if (name.empty()) {
        auto dot = plist.find_last_of('.');
        // "ui/hud.plist" gives "ui/hud.png", which already has the folder and needs no look-up
        // beside the sheet.
        name = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        return textures_.addImage(name);
    }
    // Sheets name their image relative to their own folder.
    std::string beside = folderOf(plist) + name;
    // Resolving first keeps addImage from reporting a missing image when only the plain name
    // exists.
    if (beside != name && !textures_.resolve(beside).empty()) return textures_.addImage(beside);
    return textures_.addImage(name);
}

Ptr<SpriteFrame> SpriteFrameCache::readFrame(const PlistValue& e, int format, const Ptr<Texture>& texture) const {
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    if (format == 0) {
        bool fits = true;  // every number within a float's range
        auto num = [&](const char* key, double fallback = 0) {
            // A number outside the range reads as 0 and clears fits for good; the lambda cannot
            // leave readFrame itself, so fits is tested once after all the reads.
            auto v = NumberRange::toFloat(e.getNumber(key, fallback));
            fits = fits && v;
            return v.value_or(0.f);
        };
        // A missing x or y becomes -1 and a missing size 0, both of which the bounds test below
        // refuses.
        rect = {num("x", -1), num("y", -1), num("width"), num("height")};
        offset = {num("offsetX"), num("offsetY")};
        original = {std::abs(num("originalWidth")), std::abs(num("originalHeight"))};
        if (!fits) return nullptr;
    } else if (format == 1 || format == 2) {
        auto r = parseRect(e.getString("frame"));
        if (!r) return nullptr;
        rect = *r;
        // Only the rectangle is required: an unreadable offset or source size becomes zero and the
        // frame is kept.
        offset = parsePoint(e.getString("offset")).value_or(Vec2{});
        original = sizeOf(e, "sourceSize").value_or(Size{});
        rotated = format == 2 && e.getBool("rotated");
    } else if (format == 3) {
        auto r = parseRect(e.getString("textureRect"));
        if (!r) return nullptr;
        rect = *r;
        // A readable spriteSize replaces the size in textureRect, but textureRect must still
        // parse.
        if (auto s = sizeOf(e, "spriteSize")) rect.size = *s;
        offset = parsePoint(e.getString("spriteOffset")).value_or(Vec2{});
        original = sizeOf(e, "spriteSourceSize").value_or(Size{});
        rotated = e.getBool("textureRotated");
    } else {
        return nullptr;
    }
    // The frame must lie inside its texture.
    float areaW = rotated ? rect.size.height : rect.size.width;
    float areaH = rotated ? rect.size.width : rect.size.height;
    // A rotated frame covers its area with the sides swapped: a 30 x 50 rect at (100, 0) reaches x
    // 150 and y 30. Ending exactly on the texture's edge is allowed. The rect itself is passed on
    // unswapped.
    if (rect.origin.x < 0 || rect.origin.y < 0 || areaW <= 0 || areaH <= 0 ||
        rect.origin.x + areaW > texture->getPixelsWide() || rect.origin.y + areaH > texture->getPixelsHigh())
        return nullptr;
    return SpriteFrame::create(texture, rect, rotated, offset, original);
}

void SpriteFrameCache::addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    // The "#" keeps frame names apart from sheet names, which share the reported_ set.
    if (reported_.insert("#" + name).second) Diagnostics::print("missing sprite frame: " + name);
    return {};
}

// The sheet stays marked as loaded, so adding it again does not bring this frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (auto& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    // reported_ is kept, so names already reported stay silent after a clear.
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
