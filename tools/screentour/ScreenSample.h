#pragma once
// What one frame shows, flattened from the driver's scene answer: every node with its path of
// names, its box, and for a label the text block as drawn (from the label itself).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Node;
}

struct SeenNode {
    std::string path;  // names from the root, a type where a node has no name ("MenuScene/menuBoard/Label")
    std::string type, name, text, image;
    double x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    int opacity = 0;
    int parent = -1;         // index in the sample; -1 for a root
    bool inOverlay = false;  // an alert or the waiting indicator
    bool clipped = false;    // below a clipping or scrolling node, which shows only part of it
    bool label = false;
    double boxW = 0, boxH = 0;    // a label's dimensions (0: none)
    double textW = 0, textH = 0;  // a label's text block as drawn
};

class ScreenSample {
public:
    ScreenSample() = default;
    // Nodes given whole (parents before their children), for the checks' own tests.
    explicit ScreenSample(std::vector<SeenNode> nodes);
    // `answer` is the scene answer of this very frame: the nodes are read beside it.
    static ScreenSample take(const nlohmann::ordered_json& answer, eng::Node* scene, eng::Node* overlay);

    const std::vector<SeenNode>& nodes() const { return nodes_; }
    // The node on the same path with the same type, or null.
    const SeenNode* match(const SeenNode& node) const;

private:
    void add(const nlohmann::ordered_json& json, eng::Node* node, int parent, const std::string& path, bool inOverlay,
             bool clipped);

    std::vector<SeenNode> nodes_;
    std::map<std::string, int> byPath_;
};
