#pragma once
// The scene-graph node: transform, colour and opacity, children, actions, timers.
//
// Position is where the node's anchor point sits in its parent's space (design points, y up).
// Rotation is in degrees, clockwise. Children draw in (z-order, order of arrival) order; those
// with a negative z-order draw below their parent.
//
// Opacity and colour cascade only where a node has cascading switched on (off by default, as a
// coloured overlay usually must not fade what sits on it); the displayed values multiply down.
//
// Ownership: a parent holds its children. Engine callbacks hold the node they run for, so a
// node may remove itself, or its parent, inside its own callback.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/core/Ref.h"
#include "engine/base/TimerHandle.h"
#include "engine/core/Types.h"

namespace eng {

class Action;
class Renderer;
class Scene;
class StillPicture;

struct DrawState {
    // A name for the identity world, for the root of a drawing.
    static constexpr uint64_t kIdentityWorld = 1;

    AffineTransform world;  // node space -> design space
    // Names world for caches kept across frames: equal names, equal worlds. 0: a world made
    // on the spot, which nothing keeps (set it to 0 after changing world).
    uint64_t worldId = 0;
    float opacity = 1;      // displayed opacity 0..1
    Color3B color;          // displayed colour
    // Colour and alpha to modulate a texture or vertex colours with.
    Color4B modulation() const {
        // Rounded to the nearest step without a library call: the clamped value is never
        // negative, so + 0.5 and a cast round it as lround would.
        float steps = std::clamp(opacity, 0.f, 1.f) * 255.f;
        return {color, static_cast<uint8_t>(steps + 0.5f)};  // NOLINT(bugprone-incorrect-roundings)
    }
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Node();
    ~Node() override;

    static Ptr<Node> create() { return make<Node>(); }

    // --- geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // On: the position places the node's lower-left corner, while rotation and scale still turn
    // about the anchor point (layers work this way).
    void setIgnoreAnchorPointForPosition(bool on) {
        if (on != ignoreAnchorForPosition_) ignoreAnchorForPosition_ = on, markTransformDirty();
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    void setScaleX(float s) {
        if (s != scaleX_) scaleX_ = s, markTransformDirty();
    }
    void setScaleY(float s) {
        if (s != scaleY_) scaleY_ = s, markTransformDirty();
    }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) {
        if (degrees != rotation_) rotation_ = degrees, markTransformDirty();
    }
    float getRotation() const { return rotation_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Rect getBoundingBox() const;  // in the parent's space

    // --- appearance
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) {
        if (o != opacity_) opacity_ = o, markChanged();
    }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) {
        if (c != color_) color_ = c, markChanged();
    }
    Color3B getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) {
        if (on != cascadeOpacity_) cascadeOpacity_ = on, markChanged();
    }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) {
        if (on != cascadeColor_) cascadeColor_ = on, markChanged();
    }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity as shown, after what the ancestors cascade (0..255).
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // False when this node or an ancestor is hidden.
    bool isVisibleInTree() const;

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // The most derived class name without namespace, for the node-tree dump.
    std::string getTypeName() const;

    // --- hierarchy
    void addChild(const Ptr<Node>& child);
    void addChild(const Ptr<Node>& child, int zOrder);
    void addChild(const Ptr<Node>& child, int zOrder, int tag);
    void addChild(const Ptr<Node>& child, int zOrder, const std::string& name);
    // cleanup stops the child's actions and timers; without it they pause and resume when the
    // child is added again, so a node can be moved to another parent while it runs.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    Scene* getScene() const;
    // Puts the children in draw order (z-order, then order of arrival); drawing does it too.
    void sortAllChildren() { sortChildrenIfNeeded(); }
    // Changes whenever a change to any tree may move nodes in the draw order: a child added or
    // removed, a z-order changed, a node shown or hidden, a node destroyed.
    static uint64_t treeRevision();

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void setOnEnterCallback(std::function<void()> f) { onEnterCallback_ = std::move(f); }
    void setOnExitCallback(std::function<void()> f) { onExitCallback_ = std::move(f); }

    // --- actions
    Action* runAction(const Ptr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers owned by this node; they pause while the node is off the stage
    void scheduleUpdate(std::function<void(float)> update, int priority = 0);
    void unscheduleUpdate();
    TimerHandle schedule(std::function<void(float)> callback, float interval, const std::string& key);
    TimerHandle schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                         const std::string& key, TimerMode mode = TimerMode::CatchUp);
    TimerHandle scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void pause();   // actions and timers
    void resume();

    // --- drawing
    virtual void visit(Renderer& renderer, const DrawState& parent);
    virtual void draw(Renderer&, const DrawState&) {}
    // On: a node that stands still at the bottom of the picture (a backdrop) keeps a picture of
    // itself and all below it, copied without blending in place of their drawing while nothing
    // in them changes (see StillPicture). The frame looks the same either way.
    void setStillPicture(bool on);
    bool hasStillPicture() const { return picture_ != nullptr; }
    // Whether the kept picture stands for the node now (for tests and benchmarks).
    bool isDrawnFromPicture() const;
    // Whether the node's own drawing, with world as its world, paints every pixel of the frame
    // opaquely (what lies under it then shows nowhere; see FrameCover).
    virtual bool coversFrame(const Renderer&, const AffineTransform&) const { return false; }
    // False for a node whose visit draws its children otherwise than in order (clipped, as
    // tiles, ...): nothing inside it is taken for a cover of the frame.
    virtual bool drawsChildrenPlainly() const { return true; }
    // Adds the node's own fields (text, image, ...) to its entry in the node-tree dump.
    virtual void describe(nlohmann::json& out) const;

protected:
    DrawState childState(const DrawState& parent) const;
    // What this node shows changed (its looks, its place, its children): the window draws again,
    // and a still picture above it is painted again.
    void markChanged() {
        Redraw::mark();
        changed_ = true;
        for (Node* n = parent_; n && !n->changed_; n = n->parent_) n->changed_ = true;
    }
    // The node's own drawing and its children's, in draw order.
    void drawWithChildren(Renderer& renderer, const DrawState& self);
    void sortChildrenIfNeeded();
    void visitChildren(Renderer& renderer, const DrawState& self, bool below);

private:
    friend class StillPicture;
    void markTransformDirty() {
        transformDirty_ = worldDirty_ = true;
        markChanged();
    }
    // Whether anything below changed since the last call, which forgets it. A changed node's
    // parent is marked changed too, up to the first one already marked, so the marks of a tree
    // form paths from the top: an unmarked node has nothing marked below it.
    bool takeChanged();
    void refreshWorld(const DrawState& parent) const;
    void insertChild(const Ptr<Node>& child, int zOrder);
    void detachChild(size_t index, bool cleanup);

    // What drawing reads of every node on every frame comes first and together, so that a
    // frame touches few cache lines per node.
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    mutable bool worldDirty_ = true;  // this node's transform changed since world_ was made
    int zOrder_ = 0;
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    // The world transform as last drawn and its name, kept while neither this node's transform
    // nor the parent's world changes: most nodes stand still, and the concatenation and what
    // is worked out from the world (pixel rectangles) are then done once.
    mutable AffineTransform world_;
    mutable uint64_t worldId_ = 0, parentWorldId_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;
    // The node-to-parent transform, worked out again only after a change of what makes it.
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
    bool childrenDirty_ = false;
    bool changed_ = true;  // see takeChanged
    bool running_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    uint64_t arrival_ = 0;
    std::function<void()> onEnterCallback_, onExitCallback_;
    std::unique_ptr<StillPicture> picture_;  // null unless kept
};

// In the header: it runs for every node of every frame.
inline DrawState Node::childState(const DrawState& parent) const {
    if (worldDirty_ || parent.worldId == 0 || parent.worldId != parentWorldId_) refreshWorld(parent);
    DrawState s;
    s.world = world_;
    s.worldId = worldId_;
    s.opacity = float(opacity_) * (1.f / 255.f) * (parent_ && parent_->cascadeOpacity_ ? parent.opacity : 1.f);
    if (parent_ && parent_->cascadeColor_)
        s.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255), static_cast<uint8_t>(color_.g * parent.color.g / 255),
                   static_cast<uint8_t>(color_.b * parent.color.b / 255)};
    else
        s.color = color_;
    return s;
}

}  // namespace eng
