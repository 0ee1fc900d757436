#pragma once
// The SDL calls a frame's drawing came to (copies, fills, geometry, clips, the clear), with
// the texture state each one drew with, so that the same frame can be drawn again with bare SDL
// calls: what the draws cost without the nodes and the renderer around them. Draws blitted
// straight into the frame in memory are noted as the SDL calls that would draw them.
//
// The list names textures without owning them: replay it before anything else draws (a scaled
// copy or a texture may go with the next frame).
#include <SDL.h>

#include <vector>

namespace eng {

class DrawList {
public:
    enum class Kind { Clear, Clip, Copy, Fill, Geometry };
    struct Op {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;  // Copy and Geometry (null: plain colour)
        bool wholeSource = true;         // Copy: the whole texture, else src
        SDL_Rect src{};
        SDL_FRect dst{};                 // Copy, Fill; Clip: the clip when clipped
        bool clipped = false;            // Clip: false lifts the clip
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};  // Copy: colour and alpha modulation; Clear, Fill: the colour
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;  // Geometry
        std::vector<int> indices;          // Geometry; empty: every three vertices
    };

    void clear(SDL_Color color);
    void clip(const SDL_Rect* rect);
    // A copy as SDL draws it: the texture's own modulation and blend mode at the time.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip);
    // A copy with the modulation and blend mode given (a draw that bypassed SDL).
    void copy(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend);
    void fill(const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend);
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                  SDL_BlendMode blend);

    const std::vector<Op>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }

    // Draws the list on renderer with one SDL call a draw (and texture state set where it
    // changes); the caller presents.
    void replay(SDL_Renderer* renderer) const;

    // Screens of pixels of a w x h frame that the draws cover (within the frame and the clip),
    // blended ones only or all; triangles count at their full area.
    double screens(int w, int h, bool blendedOnly) const;

private:
    std::vector<Op> ops_;
};

}  // namespace eng
