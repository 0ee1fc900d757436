#pragma once
// Nodes looked up by name in the driver's scene dump (a node's "children" may be missing).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenedump {

inline void collect(const nlohmann::json& node, const std::string& name, std::vector<const nlohmann::json*>& out) {
    if (!node.is_object()) return;
    if (node.value("name", "") == name) out.push_back(&node);
    if (auto children = node.find("children"); children != node.end())
        for (const auto& child : *children) collect(child, name, out);
}

}  // namespace scenedump

// Every node under `root` (itself included) with this name, depth first.
inline std::vector<const nlohmann::json*> findAll(const nlohmann::json& root, const std::string& name) {
    std::vector<const nlohmann::json*> out;
    scenedump::collect(root, name, out);
    return out;
}

// The first of them, or null.
inline const nlohmann::json* findNode(const nlohmann::json& root, const std::string& name) {
    auto all = findAll(root, name);
    return all.empty() ? nullptr : all.front();
}
