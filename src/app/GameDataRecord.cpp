/*
 * Gives typed access to a record kept as one JSON object. Reads go through raw() and member(),
 * which answer null for anything absent, and the typed getters turn null or an unusable kind into
 * a fallback. Writes go straight into the object, and those to nested tables first make sure that
 * the table is an object.
 */
#include "app/GameDataRecord.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/platform/Json.h"

namespace {

const GameDataRecord::Json& nullValue() {
    // Static, so member() can return a reference to it when there is nothing to find.
    static const GameDataRecord::Json n;
    return n;
}

// Whole numbers may come as numeric text or as a float; a fraction is cut off.
std::optional<int64_t> wholeNumber(const GameDataRecord::Json& value) {
    nlohmann::json plain(value);
    if (auto i = eng::Json::toInt(plain)) return i;
    auto d = eng::Json::toDouble(plain);
    // int64 ends near 9.22e18 and casting a larger double is undefined, so large finite values are
    // refused first.
    if (!d || std::fabs(*d) >= 9.0e18) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*d));
}

std::vector<int64_t> wholeNumbers(const GameDataRecord::Json& list) {
    std::vector<int64_t> out;
    if (!list.is_array()) return out;
    // An unreadable entry becomes 0 instead of being left out, so the later entries keep their
    // positions.
    for (const auto& v : list) out.push_back(wholeNumber(v).value_or(0));
    return out;
}

const GameDataRecord::Json& member(const GameDataRecord::Json& object, std::string_view key) {
    if (!object.is_object()) return nullValue();
    auto it = object.find(key);
    return it == object.end() ? nullValue() : *it;
}

}  // namespace

void GameDataRecord::assign(Json record) {
    // Anything but an object is replaced by an empty one, because writing by key throws on a list,
    // text or number.
    record_ = record.is_object() ? std::move(record) : Json::object();
}

std::string GameDataRecord::textOf(const Json& value) {
    // Invalid UTF-8 is replaced, where the default handler of dump() would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// True also for a key that holds null, which raw() cannot tell from an absent one.
bool GameDataRecord::has(std::string_view key) const { return record_.find(key) != record_.end(); }

const GameDataRecord::Json& GameDataRecord::raw(std::string_view key) const { return member(record_, key); }

void GameDataRecord::setRaw(const std::string& key, Json value) { record_[key] = std::move(value); }

int64_t GameDataRecord::get(gd::IntField field) const {
    return wholeNumber(raw(field.name)).value_or(field.fallback);
}

double GameDataRecord::get(gd::DoubleField field) const {
    return eng::Json::toDouble(nlohmann::json(raw(field.name))).value_or(field.fallback);
}

bool GameDataRecord::get(gd::BoolField field) const {
    const Json& v = raw(field.name);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        // Other text, such as "1", is not a number either and ends at the fallback.
        if (v == "true") return true;
        if (v == "false") return false;
    }
    if (v.is_number()) return v.get<double>() != 0;
    return field.fallback;
}

std::string GameDataRecord::get(gd::TextField field) const {
    const Json& v = raw(field.name);
    if (v.is_string()) return v.get<std::string>();
    // A number stored where a name belongs still reads as its digits.
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return field.fallback;
}

void GameDataRecord::set(gd::IntField field, int64_t value) { record_[field.name] = value; }
// A missing field counts from its fallback: adding 2 to an absent aliveCount (fallback 3) stores
// 5.
void GameDataRecord::add(gd::IntField field, int64_t amount) { set(field, sum(get(field), amount)); }

int64_t GameDataRecord::sum(int64_t value, int64_t amount) {
    int64_t out = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of amount tells which
    // limit to stop at.
    if (__builtin_add_overflow(value, amount, &out))
        out = amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}
void GameDataRecord::set(gd::DoubleField field, double value) { record_[field.name] = value; }
void GameDataRecord::set(gd::BoolField field, bool value) { record_[field.name] = value; }
void GameDataRecord::set(gd::TextField field, const std::string& value) { record_[field.name] = value; }

int64_t GameDataRecord::modeScore(gd::ModeTableField table, int mode) const {
    return wholeNumber(member(raw(table.name), modeKey(mode))).value_or(0);
}

void GameDataRecord::setModeScore(gd::ModeTableField table, int mode, int64_t value) {
    // Indexing creates a missing table as null, so the next check covers both a new table and one
    // of the wrong kind. Scores of other modes in an existing table stay.
    Json& t = record_[table.name];
    if (!t.is_object()) t = Json::object();
    t[modeKey(mode)] = value;
}

int64_t GameDataRecord::survivalNumber() const {
    return wholeNumber(member(raw(gd::survivalScore), "number")).value_or(0);
}

void GameDataRecord::setSurvivalNumber(int64_t value) {
    Json& s = record_[gd::survivalScore];
    if (!s.is_object()) s = Json::object();
    s["number"] = value;
}

std::vector<int64_t> GameDataRecord::survivalScores() const {
    // A missing record or list gives an empty vector.
    return wholeNumbers(member(raw(gd::survivalScore), "score"));
}

void GameDataRecord::setSurvivalScores(const std::vector<int64_t>& scores) {
    Json& s = record_[gd::survivalScore];
    if (!s.is_object()) s = Json::object();
    s["score"] = scores;
}

std::vector<int64_t> GameDataRecord::list(gd::ListField field) const { return wholeNumbers(raw(field.name)); }

void GameDataRecord::setList(gd::ListField field, const std::vector<int64_t>& values) {
    // Replaces the whole list, so changing one entry means reading list(), editing it and storing
    // it again.
    record_[field.name] = values;
}
