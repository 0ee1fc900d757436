/*
 * Keeps the texts as a JSON object whatever is assigned, and answers lookups with copies, so a
 * found text outlives a later assign().
 */
#include "app/LocalizeTable.h"

void LocalizeTable::assign(nlohmann::json texts) {
    texts_ = texts.is_object() ? std::move(texts) : nlohmann::json::object();
}

std::optional<std::string> LocalizeTable::find(const std::string& key) const {
    auto it = texts_.find(key);
    if (it == texts_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
