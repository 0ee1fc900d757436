/*
 * Flattens the driver's JSON scene tree into one list of nodes, each under a path built from
 * names, while walking the live node tree in step to measure the labels. The scene goes in first
 * and the overlay after it, both through the same recursion, which stores a parent before its
 * children. The path index kept beside the list is what lets a node of one frame be found again in
 * the sample of another.
 */
#include "ScreenSample.h"

#include <map>

#include "engine/base/Node.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"

using nlohmann::ordered_json;

namespace {

// An empty name counts as no name, so a nameless label is called "Label"; "?" is left for a node
// without a type as well.
std::string ownName(const ordered_json& json) {
    std::string name = json.value("name", "");
    return name.empty() ? json.value("type", "?") : name;
}

}  // namespace

ScreenSample::ScreenSample(std::vector<SeenNode> nodes) : nodes_(std::move(nodes)) {
    for (size_t i = 0; i < nodes_.size(); ++i) byPath_[nodes_[i].path] = static_cast<int>(i);
}

ScreenSample ScreenSample::take(const ordered_json& answer, eng::Node* scene, eng::Node* overlay) {
    ScreenSample sample;
    if (answer.contains("root") && answer["root"].is_object())
        sample.add(answer["root"], scene, -1, ownName(answer["root"]), false, false);
    if (answer.contains("overlay") && answer["overlay"].is_object())
        sample.add(answer["overlay"], overlay, -1, "overlay/" + ownName(answer["overlay"]), true, false);
    return sample;
}

void ScreenSample::add(const ordered_json& json, eng::Node* node, int parent, const std::string& path, bool inOverlay,
                       bool clipped) {
    if (!json.is_object()) return;
    SeenNode seen;
    seen.path = path;
    seen.type = json.value("type", "");
    seen.name = json.value("name", "");
    seen.text = json.value("text", "");
    seen.image = json.value("image", "");
    seen.x = json.value("x", 0.0), seen.y = json.value("y", 0.0);
    seen.w = json.value("w", 0.0), seen.h = json.value("h", 0.0);
    seen.visible = json.value("visible", false);
    seen.opacity = json.value("opacity", 0);
    seen.parent = parent;
    seen.inOverlay = inOverlay;
    seen.clipped = clipped;
    // A null node fails the cast too, so a node without a live partner keeps label false and sizes
    // of 0.
    if (auto* label = dynamic_cast<eng::Label*>(node)) {
        seen.label = true;
        seen.boxW = label->getDimensions().width, seen.boxH = label->getDimensions().height;
        seen.textW = label->getTextSize().width, seen.textH = label->getTextSize().height;
    }
    int index = static_cast<int>(nodes_.size());
    // Children refer to their parent by index and not by address, since push_back may move the
    // whole list while the recursion goes on.
    byPath_[path] = index;
    nodes_.push_back(seen);
    const ordered_json& children = json["children"];
    // The answer lists the children in the order the node holds them once sorted.
    bool paired = node && node->getChildrenCount() == children.size();
    // The node keeps the flag it was handed; only what lies below a clipping node is marked
    // clipped.
    bool clips = clipped || dynamic_cast<eng::ClippingRectangleNode*>(node) != nullptr;
    // Siblings of one name are told apart by their place among their namesakes ("Label#2").
    std::map<std::string, int> seenNames;
    for (size_t i = 0; i < children.size(); ++i) {
        std::string part = ownName(children[i]);
        // The first namesake keeps the bare name: three labels become "Label", "Label#2" and
        // "Label#3".
        int count = seenNames[part]++;
        std::string childPath = path;
        childPath += "/" + part;
        if (count) childPath += "#" + std::to_string(count + 1);
        // If the two child counts differ, position no longer tells which node is which, so the
        // subtree is recorded from the JSON alone.
        add(children[i], paired ? node->getChildren()[i].get() : nullptr, index, childPath, inOverlay, clips);
    }
}

const SeenNode* ScreenSample::match(const SeenNode& node) const {
    auto hit = byPath_.find(node.path);
    if (hit == byPath_.end()) return nullptr;
    const SeenNode& other = nodes_[hit->second];
    // Another type on the same path means that a different node has taken the place, which counts
    // as not found.
    return other.type == node.type ? &other : nullptr;
}
