#pragma once
// Textures made from something drawn the same way frame after frame (an image area at one
// scaled size, a shape), kept by what they were made from. A copy is made once it is asked for
// on two frames in a row, so that what keeps changing is drawn as it is and makes none; at most
// kMax are kept, and the one unused longest goes first. The textures belong to this and go
// with it. Key needs ==; Extra is what a copy keeps beside its texture.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class Key, class Extra, size_t kMax>
class KeptCopies {
public:
    struct Copy {
        Key key;
        SDL_Texture* texture;
        Extra extra;
        uint64_t lastUsed;
    };

    KeptCopies() = default;
    ~KeptCopies() {
        for (auto& c : copies_) SDL_DestroyTexture(c.texture);
    }
    KeptCopies(const KeptCopies&) = delete;
    KeptCopies& operator=(const KeptCopies&) = delete;

    // The copy made from key on this frame; make() (returning a texture, or null where it
    // cannot) is called when it is due. Null while it is not kept (yet).
    template <class Make>
    Copy* find(const Key& key, uint64_t frame, Make&& make) {
        auto copy = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.key == key; });
        if (copy == copies_.end()) {
            if (!due(key, frame)) return nullptr;
            SDL_Texture* made = make();
            if (!made) return nullptr;
            if (copies_.size() >= kMax) {
                auto oldest = std::min_element(copies_.begin(), copies_.end(),
                                               [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
                SDL_DestroyTexture(oldest->texture);
                copies_.erase(oldest);
            }
            copies_.push_back({key, made, {}, frame});
            copy = copies_.end() - 1;
        }
        copy->lastUsed = frame;
        return &*copy;
    }
    size_t size() const { return copies_.size(); }

private:
    static constexpr size_t kMaxWishes = 16;
    struct Wish {
        Key key;
        uint64_t frame;
    };
    // Whether key was asked for on the frame before too; remembers that it was asked for now.
    bool due(const Key& key, uint64_t frame) {
        auto wish = std::find_if(wishes_.begin(), wishes_.end(), [&](const Wish& w) { return w.key == key; });
        if (wish == wishes_.end()) {
            if (wishes_.size() >= kMaxWishes) wishes_.erase(wishes_.begin());
            wishes_.push_back({key, frame});
            return false;
        }
        if (wish->frame + 1 != frame) {  // not asked for on the frame before: still changing
            wish->frame = frame;
            return false;
        }
        wishes_.erase(wish);
        return true;
    }

    std::vector<Copy> copies_;
    std::vector<Wish> wishes_;
};

}  // namespace eng
