#pragma once
// Delivers input to listeners. (Touch listeners, the back key and custom events live here.)
#include <SDL.h>

namespace eng {

class Renderer;

class EventDispatcher {
public:
    // Turns one SDL event into touches or a back-key press.
    void handleSdlEvent(const SDL_Event& event, const Renderer& renderer);
};

}  // namespace eng
