/*
 * Walks a tree in draw order, multiplying transforms down as it goes, and remembers the latest
 * node that reports covering the frame. A later hit overwrites an earlier one, so the walk does
 * not stop early; null means no cover.
 */
#include "engine/base/FrameCover.h"

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

Node* FrameCover::find(Node& root, const Renderer& renderer) {
    Node* found = nullptr;
    AffineTransform above = root.getParent() ? root.getParent()->getNodeToWorldTransform() : AffineTransform::identity();
    search(root, above, renderer, found);
    return found;
}

void FrameCover::search(Node& node, const AffineTransform& parentWorld, const Renderer& renderer, Node*& found) {
    if (!node.isVisible()) return;
    AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
    bool plain = node.drawsChildrenPlainly();
    node.sortAllChildren();
    const auto& children = node.getChildren();
    size_t i = 0;
    if (plain)
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) search(*children[i], world, renderer, found);
    // Sits between the two loops because a node draws after its negative-z children.
    if (node.coversFrame(renderer, world)) found = &node;
    if (plain)
        for (; i < children.size(); ++i) search(*children[i], world, renderer, found);
}

}  // namespace eng
