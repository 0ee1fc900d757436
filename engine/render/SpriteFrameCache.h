#pragma once
// Sprite-sheet frames by name, loaded from property-list sheets (formats 0 to 3, rotated and
// trimmed frames).
//
// A sheet's texture is its metadata textureFileName, looked up beside the sheet first; without
// one, the sheet's own name with ".png". A missing or malformed sheet adds nothing and reports
// one line on standard error; so does the first look-up of a frame name that no sheet has.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace eng {

class PlistValue;
class TextureCache;

class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // False when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }
    void addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name);

    // Null for an unknown name.
    Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

    // "{x,y}" and "{{x,y},{w,h}}" as the sheets write them; nothing for malformed text.
    static std::optional<Vec2> parsePoint(const std::string& text);
    static std::optional<Rect> parseRect(const std::string& text);

private:
    Ptr<Texture> loadSheetTexture(const std::string& plist, const std::string& textureFile);
    // One frame entry of a sheet; null with a message when the entry is malformed.
    Ptr<SpriteFrame> readFrame(const PlistValue& entry, int format, const Ptr<Texture>& texture) const;

    TextureCache& textures_;
    std::map<std::string, Ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet -> its frame names
    std::set<std::string> reported_;
};

}  // namespace eng
