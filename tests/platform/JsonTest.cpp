/*
 * Fixes what callers may rely on when they read and write JSON: bad text or a value of the wrong
 * kind gives an empty result, not an exception. Text enters through decode, which sorts keys, or
 * decodeOrdered, which keeps their order. Typed reads then pick out single values or object
 * fields, and encode turns a value back into text. toOrdered links the two forms by carrying a
 * sorted value into the ordered type.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/platform/Json.h"

using eng::Json;
using nlohmann::json;

TEST(Json, DecodeNeverThrows) {
    EXPECT_EQ(Json::decode("{\"a\": [1, 2]}"), json({{"a", {1, 2}}}));
    EXPECT_EQ(Json::decode("\"text\""), json("text"));
    // Besides broken syntax, the list has a complete value followed by more text, and a byte that
    // is never valid in UTF-8. The whole text must be exactly one value.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{} trailing", "\xff"})
        EXPECT_FALSE(Json::decode(bad).has_value()) << bad;
    // Nesting has a limit somewhere between the 100 levels accepted below and this depth. Code
    // that walks such a value recursively could run out of stack.
    EXPECT_FALSE(Json::decode(std::string(100000, '[')).has_value());
    std::string deepButFine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(Json::decode(deepButFine).has_value());
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(Json::decode("\"" + std::string(1000, '[') + "\"").has_value());
}

TEST(Json, DecodeOrderedKeepsTheTextsOrder) {
    auto v = Json::decodeOrdered(R"({"z": 1, "a": {"y": [true, null, 2.5, "s"], "b": {}}, "m": -3})");
    ASSERT_TRUE(v);
    EXPECT_EQ(Json::encode(*v), R"({"z":1,"a":{"y":[true,null,2.5,"s"],"b":{}},"m":-3})");
    // A repeated key keeps its first place and its last value, as decode() keeps the last value.
    auto repeated = Json::decodeOrdered(R"({"k": 1, "j": 2, "k": 3})");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(Json::encode(*repeated), R"({"k":3,"j":2})");
    // Converting to the plain json type sorts the keys, so this compares the values alone and not
    // the order.
    EXPECT_EQ(json(*repeated), *Json::decode(R"({"k": 1, "j": 2, "k": 3})"));
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{} trailing", "\xff"})
        EXPECT_FALSE(Json::decodeOrdered(bad).has_value()) << bad;
    EXPECT_FALSE(Json::decodeOrdered(std::string(100000, '[')).has_value());
    EXPECT_EQ(Json::encode(*Json::decodeOrdered("7")), "7");
}

TEST(Json, EncodeReplacesInvalidUtf8) {
    EXPECT_EQ(Json::encode(json({{"k", "v"}})), "{\"k\":\"v\"}");
    // The library's dump() throws on invalid UTF-8 by default, so encode has to ask for another
    // way of handling it.
    EXPECT_NO_THROW(Json::encode(json(std::string("bad \xff byte"))));
}

// What each typed read makes of each kind of value: a number may come as numeric text, every
// other mismatch reads as missing.
TEST(Json, CoercionTable) {
    // An empty optional in a row means that this read must report the value as missing.
    struct Row {
        json value;
        std::optional<int64_t> asInt;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
        std::optional<std::string> asString;
    };
    const std::optional<int64_t> noInt;
    const std::optional<double> noDouble;
    const std::optional<bool> noBool;
    const std::optional<std::string> noString;
    // An integer read needs a whole number within int64_t: "7.0" gives 7 and "1e3" gives 1000, but
    // 3.5 and the largest uint64_t give nothing. Spaces around " 12 " are ignored for numbers yet
    // kept in the string. "inf" and "nan" do not count as numeric text.
    const Row rows[] = {
        {json(42), 42, 42.0, noBool, noString},
        {json(-7), -7, -7.0, noBool, noString},
        {json(3.0), 3, 3.0, noBool, noString},
        {json(3.5), noInt, 3.5, noBool, noString},
        {json("42"), 42, 42.0, noBool, "42"},
        {json(" 12 "), 12, 12.0, noBool, " 12 "},
        {json("-3.5"), noInt, -3.5, noBool, "-3.5"},
        {json("7.0"), 7, 7.0, noBool, "7.0"},
        {json("1e3"), 1000, 1000.0, noBool, "1e3"},
        {json(""), noInt, noDouble, noBool, ""},
        {json("12abc"), noInt, noDouble, noBool, "12abc"},
        {json("inf"), noInt, noDouble, noBool, "inf"},
        {json("nan"), noInt, noDouble, noBool, "nan"},
        {json("true"), noInt, noDouble, noBool, "true"},
        {json(true), noInt, noDouble, true, noString},
        {json(false), noInt, noDouble, false, noString},
        {json(nullptr), noInt, noDouble, noBool, noString},
        {json::array({1}), noInt, noDouble, noBool, noString},
        {json::object(), noInt, noDouble, noBool, noString},
        {json(std::numeric_limits<uint64_t>::max()), noInt, double(std::numeric_limits<uint64_t>::max()), noBool, noString},
        {json("99999999999999999999"), noInt, 1e20, noBool, "99999999999999999999"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value.dump());
        EXPECT_EQ(Json::toInt(r.value), r.asInt);
        EXPECT_EQ(Json::toDouble(r.value), r.asDouble);
        EXPECT_EQ(Json::toBool(r.value), r.asBool);
        EXPECT_EQ(Json::toString(r.value), r.asString);
    }
}

TEST(Json, FieldReadsTreatWrongKindAndAbsenceAlike) {
    // Nested braces decide the kind: {1, 2} becomes an array, while {{"place", 3}}, a list of
    // pairs led by a string, becomes an object.
    json seat = {{"score", "1200"}, {"speed", 2.5}, {"mode", "classic"}, {"rows", {1, 2}},
                 {"personalData", {{"place", 3}}}, {"enabled", "true"}};
    EXPECT_EQ(Json::getInt(seat, "score"), 1200);
    EXPECT_EQ(Json::getDouble(seat, "speed"), 2.5);
    EXPECT_EQ(Json::getString(seat, "mode"), "classic");
    EXPECT_FALSE(Json::getBool(seat, "enabled").has_value());
    EXPECT_FALSE(Json::getInt(seat, "missing").has_value());
    // Arrays and objects are returned as pointers, null on a mismatch, so the test must stop here
    // before the next line dereferences one.
    ASSERT_NE(Json::getArray(seat, "rows"), nullptr);
    EXPECT_EQ(Json::getArray(seat, "rows")->size(), 2u);
    EXPECT_EQ(Json::getArray(seat, "personalData"), nullptr);
    ASSERT_NE(Json::getObject(seat, "personalData"), nullptr);
    EXPECT_EQ(Json::getInt(*Json::getObject(seat, "personalData"), "place"), 3);
    EXPECT_EQ(Json::getObject(seat, "rows"), nullptr);
    // Not an object at all.
    EXPECT_FALSE(Json::getInt(json::array({1, 2}), "0").has_value());
    EXPECT_FALSE(Json::getString(json("text"), "mode").has_value());
}

TEST(Json, ToOrderedIsTheSameValueInSortedKeyOrder) {
    auto v = Json::decode(R"({"z": 1, "a": {"y": [true, null, 2.5, "s", {"q": 1, "p": 2}], "b": {}}, "m": -3})");
    ASSERT_TRUE(v);
    nlohmann::ordered_json ordered = Json::toOrdered(*v);
    // Parsing the sorted text builds the expected value independently. The object inside the array
    // must be converted too: its keys q and p come out as p and q.
    EXPECT_EQ(ordered, nlohmann::ordered_json::parse(v->dump()));
    EXPECT_EQ(ordered.dump(), v->dump());
    EXPECT_EQ(ordered.begin().key(), "a");
    EXPECT_EQ(Json::toOrdered(nlohmann::json(7)), nlohmann::ordered_json(7));
}
