#pragma once
// Delivers input to listeners: one-by-one touch listeners in scene-graph priority (front-most
// node first; the overlay before the running scene), the back key (Esc, AC_Back) and keyboard
// listeners bound to nodes. A listener only hears events while its node is running and visible
// in the tree; it goes away with its node. Adding or removing listeners, or destroying nodes,
// during dispatch is safe.
//
// Touches: a listener that claims a touch (onTouchBegan returns true) gets its moves, its end
// or its cancel, wherever its node has gone meanwhile, as long as the node is still running; a
// swallowing claimer hides the touch from every listener behind it. Touches are ignored while a
// scene transition runs, and the touches held when one starts are cancelled.
//
// The back key goes to every back-key listener whose node is running, front-most first, so a
// screen on top and the scene below both hear it; each decides from its own state whether to act.
// It is ignored during a scene transition.
//
// Listeners go away when their node is cleaned up (removed with cleanup) or destroyed; a node
// taken off the stage without cleanup keeps them, silent until it runs again.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;
class Renderer;
class Scene;

class EventDispatcher {
public:
    // The trees asked first, in this order: the overlay, then the running scene; the loop keeps
    // them current. Listeners in any other tree come after them.
    void setOverlayRoot(Node* overlay);
    void setSceneRoot(Scene* scene);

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

    // Ends every touch in progress with a cancel to its claimers (a scene transition starts).
    void cancelAllTouches();
    // Cancels one touch for the claimers whose node lies inside `ancestor` (a scroll view that
    // scrolls with it takes the touch from the buttons it holds); `keep`, and the listeners that
    // keep their touches when scrolled, go on hearing it.
    void cancelClaimsInside(int id, const Node* ancestor, const EventListenerTouchOneByOne* keep);

    // The mouse wheel: listeners are asked front-most first until one takes the turn.
    using WheelHandler = std::function<bool(Vec2 designPoint, Vec2 delta)>;
    int addWheelListener(Node* node, WheelHandler onWheel);
    void removeWheelListener(int id);
    bool mouseWheel(Vec2 designPoint, Vec2 delta);

    // Typed text goes to the one node with the text focus (a TextInputTarget).
    void setTextFocus(Node* target);
    void clearTextFocus(const Node* target = nullptr);  // only that target's focus, or any
    Node* getTextFocus() const;
    bool typeText(const std::string& utf8);  // false when nothing has the focus
    void composeText(const std::string& utf8);
    void textBackspace();
    void textReturn();
    bool isTouchActive(int id) const { return touches_.count(id) != 0; }

private:
    struct TouchEntry {
        Ptr<EventListenerTouchOneByOne> listener;
        Node* node;  // cleared (with removed) before the node goes
        uint64_t seq;
        bool removed = false;
    };
    struct BackKeyEntry {
        int id;
        Node* node;
        std::function<void()> onBack;
        uint64_t seq;
        bool removed = false;
    };
    struct WheelEntry {
        int id;
        Node* node;
        WheelHandler onWheel;
        uint64_t seq;
        bool removed = false;
    };
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;
        std::vector<std::shared_ptr<TouchEntry>> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };
    // A tree's nodes by their place in the draw order; lookups only, never iterated.
    using DrawOrder = std::unordered_map<const Node*, size_t>;
    struct NumberedTree {
        const Node* root;
        bool includeHidden;
        DrawOrder order;
    };

    bool inputBlocked() const;
    // Listeners' nodes ordered front-most first; entries whose node is off the stage are left out.
    template <class Entry>
    std::vector<std::shared_ptr<Entry>> inFrontOrder(const std::vector<std::shared_ptr<Entry>>& entries,
                                                     bool needVisible);
    // The draw order of a tree, numbered again only when some tree has changed since.
    const DrawOrder& drawOrderOf(Node* root, bool includeHidden);
    void deliver(int id, Phase phase, const Vec2* location);
    bool stillClaims(int id, const std::shared_ptr<TouchEntry>& entry) const;
    int fingerTouchId(SDL_FingerID finger, bool create);

    std::vector<std::shared_ptr<TouchEntry>> touchListeners_;
    std::vector<std::shared_ptr<BackKeyEntry>> backListeners_;
    std::vector<std::shared_ptr<WheelEntry>> wheelListeners_;
    Weak<Node> textFocus_;
    std::map<int, ActiveTouch> touches_;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> touch id (the mouse is touch 0)
    uint64_t seq_ = 0;
    int nextBackId_ = 0;
    Weak<Node> overlayRoot_;
    Weak<Scene> sceneRoot_;
    std::deque<NumberedTree> numbered_;  // stays in place while it grows
    uint64_t numberedRevision_ = 0;
};

}  // namespace eng
