#pragma once
// The content of one level file: its rows front first (four cell codes and the row's kind), its
// constant speed and its flags. A file is taken only whole: rows of five whole numbers, codes the
// row's kind allows, and a speed above zero; anything else is refused with the reason.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct LevelData {
    using Row = std::array<int, 5>;  // cells 1 to 4 (left to right), then the kind: 1 a shoot row
    static constexpr int kShootKind = 1;

    std::vector<Row> blocks;
    double speed = 0;
    bool mirror = false;
    bool flash = false;
    bool ice = false;

    int blockline() const { return static_cast<int>(blocks.size()); }
    static bool isShootRow(const Row& row) { return row[4] == kShootKind; }

    // The level, or the one-line reason why the file cannot be played.
    static std::variant<LevelData, std::string> parse(const nlohmann::ordered_json& file);
};
