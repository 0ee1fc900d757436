#pragma once
// Delivers input to listeners: one-by-one touch listeners in scene-graph priority (front-most
// node first; the Director's overlay before the scene), the back key (Esc, AC_Back) and keyboard
// listeners bound to nodes. A listener only hears events while its node is running and visible
// in the tree; it goes away with its node. Adding or removing listeners, or destroying nodes,
// during dispatch is safe.
#include <SDL.h>

#include <functional>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Node;
class Renderer;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(const Ptr<EventListenerTouchOneByOne>& listener, Node* node);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(Node* node);

    // The back key (Esc on the desktop, AC_Back on Android). Returns a handle id for removal.
    int addBackKeyListener(Node* node, std::function<void()> onBack);
    void removeBackKeyListener(int id);

    // Input from SDL (window runs) or from the headless driver.
    void handleSdlEvent(const SDL_Event& event, const Renderer& renderer);
    void touchDown(int id, Vec2 designPoint);
    void touchMove(int id, Vec2 designPoint);
    void touchUp(int id, Vec2 designPoint);
    void touchCancel(int id);
    void backKey();
};

}  // namespace eng
