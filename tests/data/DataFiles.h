// Reading the hand-written data files under res/ in the source tree, strictly: a file that does
// not parse, or an object that names a key twice (the game would silently keep the last one),
// is reported instead of returned.
#pragma once

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace datafiles {

using nlohmann::json;

inline std::string resPath(const std::string& relative) {
    return std::string(TORVEK_SOURCE_DIR) + "/res/" + relative;
}

struct Loaded {
    std::optional<json> value;
    std::string error;  // set when value is empty
};

inline Loaded load(const std::string& relative) {
    std::ifstream in(resPath(relative), std::ios::binary);
    if (!in) return {std::nullopt, relative + ": cannot be opened"};
    std::stringstream text;
    text << in.rdbuf();

    std::vector<std::set<std::string>> keysSeen;  // one set per open object
    std::string duplicate;
    auto watchKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keysSeen.emplace_back();
        if (event == json::parse_event_t::object_end) keysSeen.pop_back();
        if (event == json::parse_event_t::key && !keysSeen.back().insert(parsed.get<std::string>()).second &&
            duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    try {
        json value = json::parse(text.str(), watchKeys);
        if (!duplicate.empty()) return {std::nullopt, relative + ": key \"" + duplicate + "\" appears twice"};
        return {std::move(value), ""};
    } catch (const json::exception& e) {
        return {std::nullopt, relative + ": " + e.what()};
    }
}

}  // namespace datafiles
