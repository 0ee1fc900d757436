/*
 * Turns parsed JSON into a LevelData and stops at the first fault, returning its reason as the
 * string side of the variant. Rows keep their file order, and an empty list of rows is accepted.
 */
#include "app/views/LevelData.h"

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// A whole number of a sane size (a kind may be any such number).
bool isWhole(const Json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Accepts 3.0 as well as 3 and refuses 2.5; the bound of a million keeps the later cast to int
    // in range.
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 1e6;
}

// Flags are on only for the literal true.
bool flag(const Json& file, const char* key) { return file.contains(key) && file[key].is_boolean() && file[key].get<bool>(); }

bool cellAllowed(int code, bool shootRow) {
    if (shootRow) return code == 0 || code == 1;  // a target or an empty cell
    return code == 0 || code == 1 || code == -1;  // a gap, a block or an ice block
}

}  // namespace

std::variant<LevelData, std::string> LevelData::parse(const Json& file) {
    if (!file.is_object()) return std::string("the level file is not an object");
    // Written as "not above 0" so that NaN fails too; infinity needs the separate check.
    if (!file.contains("speed") || !file["speed"].is_number() || !(file["speed"].get<double>() > 0) ||
        !std::isfinite(file["speed"].get<double>()))
        return std::string("the level's speed is not a number above 0");
    if (!file.contains("blocks") || !file["blocks"].is_array()) return std::string("the level has no list of rows");

    LevelData level;
    level.speed = file["speed"].get<double>();
    level.mirror = flag(file, "mirror");
    level.flash = flag(file, "flash");
    level.ice = flag(file, "ice");
    const Json& rows = file["blocks"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i + 1);
        const Json& r = rows[i];
        if (!r.is_array() || r.size() != 5) return where + " is not five numbers";
        Row row{};
        for (size_t j = 0; j < 5; ++j) {
            if (!isWhole(r[j])) return where + " holds something other than whole numbers";
            row[j] = static_cast<int>(r[j].get<double>());
        }
        // Runs after all five numbers are read because the fifth decides which codes are allowed:
        // a -1 passes in a row of kind 0 but is refused in one of kind 1.
        for (size_t j = 0; j < 4; ++j)
            if (!cellAllowed(row[j], isShootRow(row))) return where + " has the bad cell code " + std::to_string(row[j]);
        level.blocks.push_back(row);
    }
    return level;
}
