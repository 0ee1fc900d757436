#include "engine/base/EventDispatcher.h"

// Placeholder bodies; the dispatch itself lands with the input work.
namespace eng {

void EventDispatcher::addEventListenerWithSceneGraphPriority(const Ptr<EventListenerTouchOneByOne>&, Node*) {}
void EventDispatcher::removeEventListener(EventListenerTouchOneByOne*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
int EventDispatcher::addBackKeyListener(Node*, std::function<void()>) { return 0; }
void EventDispatcher::removeBackKeyListener(int) {}
void EventDispatcher::handleSdlEvent(const SDL_Event&, const Renderer&) {}
void EventDispatcher::touchDown(int, Vec2) {}
void EventDispatcher::touchMove(int, Vec2) {}
void EventDispatcher::touchUp(int, Vec2) {}
void EventDispatcher::touchCancel(int) {}
void EventDispatcher::backKey() {}

}  // namespace eng
