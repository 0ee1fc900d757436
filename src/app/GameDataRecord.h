#pragma once
// The saved record GameData: one JSON object of named fields, kept in the order in which the
// start-up walk completed them (or as loaded). A field is read with coercion: a number may also
// come as numeric text, and a value of an unexpected kind reads as the field's default; the
// stored value itself is kept as it was loaded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"

class GameDataRecord {
public:
    using Json = nlohmann::ordered_json;

    const Json& json() const { return record_; }
    // Replaces the whole record (a loaded file); anything but an object makes it empty.
    void assign(Json record);
    void clear() { record_ = Json::object(); }
    bool has(std::string_view key) const;
    size_t size() const { return record_.size(); }

    int64_t get(gd::IntField field) const;
    double get(gd::DoubleField field) const;
    bool get(gd::BoolField field) const;
    std::string get(gd::TextField field) const;

    void set(gd::IntField field, int64_t value);
    void set(gd::DoubleField field, double value);
    void set(gd::BoolField field, bool value);
    void set(gd::TextField field, const std::string& value);
    // Adds amount to a counter; a counter near the limits of a whole number (a tampered file)
    // stops at the limit rather than wrapping round.
    void add(gd::IntField field, int64_t amount);
    // The same add for a counter's number held elsewhere (a label, a shown count).
    static int64_t sum(int64_t value, int64_t amount);

    // Best endless score of speed mode 1..3 ("mode1".."mode3").
    int64_t modeScore(gd::ModeTableField table, int mode) const;
    void setModeScore(gd::ModeTableField table, int mode, int64_t value);

    // survivalScore.number: the highest survival level won; survivalScore.score: the best score
    // per level, element 0 for level 1.
    int64_t survivalNumber() const;
    void setSurvivalNumber(int64_t value);
    std::vector<int64_t> survivalScores() const;
    void setSurvivalScores(const std::vector<int64_t>& scores);

    // A list of whole numbers (leveltrytimes), element 0 for level 1.
    std::vector<int64_t> list(gd::ListField field) const;
    void setList(gd::ListField field, const std::vector<int64_t>& values);

    // Any field as stored; null when missing.
    const Json& raw(std::string_view key) const;
    void setRaw(const std::string& key, Json value);

    // Compact JSON text; invalid UTF-8 in texts is replaced, never thrown on.
    std::string text() const { return textOf(record_); }
    static std::string textOf(const Json& value);

    static std::string modeKey(int mode) { return "mode" + std::to_string(mode); }

private:
    Json record_ = Json::object();
};
