#include "engine/base/EventDispatcher.h"

namespace eng {

void EventDispatcher::handleSdlEvent(const SDL_Event&, const Renderer&) {}

}  // namespace eng
