#pragma once
// The interface texts by key, from the language's text file. A missing key (or a value that is
// not text) is none. Some texts are format strings; format them with the game's own formatter,
// never with printf.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class LocalizeTable {
public:
    // Anything but a JSON object leaves the table empty.
    void assign(nlohmann::json texts);
    void clear() { texts_ = nlohmann::json::object(); }
    bool empty() const { return texts_.empty(); }
    size_t size() const { return texts_.size(); }

    std::optional<std::string> find(const std::string& key) const;
    // The text, or "" when there is none.
    std::string operator[](const std::string& key) const { return find(key).value_or(""); }

private:
    nlohmann::json texts_ = nlohmann::json::object();
};
