/*
 * Turns one reply of the rank server into plain values for a panel. RankReply::read checks the
 * transport result, the status and the JSON in that order, and stops at the first check that does
 * not hold, so the outcome tells how far the reply got. Only a reply that passes them all has its
 * rows and personal entry read. Both kinds of name go through withoutControls, but a row's name is
 * repaired while the personal one is refused.
 */
#include "app/ui/RankReply.h"

#include <cmath>

#include "app/function_plus/TextFormat.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/Json.h"
#include "engine/ui/TextField.h"

namespace {

// An infinite or NaN score counts as missing and gives an empty text.
std::string scoreText(const nlohmann::json& object) {
    auto score = eng::Json::getDouble(object, "score");
    return score && std::isfinite(*score) ? numberText(*score) : "";
}

std::vector<RankReply::Row> readRows(const nlohmann::json& document) {
    std::vector<RankReply::Row> rows;
    const nlohmann::json* list = eng::Json::getArray(document, "rows");
    if (!list) return rows;
    for (const nlohmann::json& entry : *list) {
        // An entry that is not an object is skipped, while an object without a nickname keeps its
        // row with an empty name.
        if (!entry.is_object()) continue;
        rows.push_back({RankReply::shownName(eng::Json::getString(entry, "nickname").value_or("")), scoreText(entry)});
    }
    return rows;
}

RankReply::Personal readPersonal(const nlohmann::json& object) {
    RankReply::Personal personal;
    auto place = eng::Json::getDouble(object, "place");
    // The bound is tested before the cast, because converting a double outside the int64_t range
    // is undefined. The cast cuts the fraction, so 2.9 becomes 2.
    if (place && std::isfinite(*place) && std::fabs(*place) < 1e15) personal.place = int64_t(*place);
    if (auto name = eng::Json::getString(object, "nickname")) personal.nickname = RankReply::saneName(*name);
    auto score = eng::Json::getDouble(object, "score");
    if (score && std::isfinite(*score)) personal.score = *score;
    return personal;
}

// One line of text without control characters: C0, DEL and C1 dropped, and malformed bytes.
std::string withoutControls(const std::string& text) {
    std::string line = eng::TextField::cleanLine(text);
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        unsigned char next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        // In valid UTF-8 0xC2 occurs only as a lead byte, so C2 85 is dropped as a pair while C2
        // A0, a no-break space, stays.
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            ++i;  // a C1 control, two bytes in UTF-8
            continue;
        }
        out += char(c);
    }
    return out;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

RankReply RankReply::read(const eng::HttpResponse& response) {
    RankReply reply;
    if (!response.completed) {
        eng::Diagnostics::print("RankList: request failed, error " + std::to_string(response.errorCode) + ": " +
                                eng::TextExcerpt::of(response.errorMessage));
        return reply;
    }
    if (response.status != 200) {
        eng::Diagnostics::print("RankList: status " + std::to_string(response.status));
        return reply;
    }
    // Up to here a return leaves the outcome at its default, Failed; from here on a reply did
    // arrive.
    reply.outcome = Outcome::Nothing;
    auto document = eng::Json::decode(response.body);
    if (!document || !document->is_object()) {
        eng::Diagnostics::print("RankList: reply is not a JSON object: " + eng::TextExcerpt::of(response.body));
        return reply;
    }
    // Only a present false matches; an empty optional differs from it and goes on to Show.
    if (eng::Json::getBool(*document, "success") == std::optional<bool>(false)) return reply;
    reply.outcome = Outcome::Show;
    reply.rows = readRows(*document);
    if (const nlohmann::json* personal = eng::Json::getObject(*document, "personalData"))
        reply.personal = readPersonal(*personal);
    return reply;
}

std::optional<std::string> RankReply::saneName(const std::string& text) {
    // A name that holds a control character or a malformed byte is refused whole.
    if (withoutControls(text) != text) return std::nullopt;
    std::string name = trimmed(text);
    // The length is counted in code points after trimming, so outer spaces do not use up the
    // limit.
    if (name.empty() || eng::TextField::codePointCount(name) > kMaxNameLength) return std::nullopt;
    return name;
}

std::string RankReply::shownName(const std::string& text) {
    // Cleaning comes before the cut, so dropped characters do not count towards the 24.
    return eng::TextField::firstCodePoints(withoutControls(text), kMaxNameLength);
}

std::optional<std::string> RankReply::medalImage(int64_t place) {
    if (place < 1 || place > 3) return std::nullopt;
    // Place 2 gives "common/victory_02.png".
    return "common/victory_0" + std::to_string(place) + ".png";
}

// 99 gives "99." and 100 gives "N."; 0 is written as "0.".
std::string RankReply::placeText(int64_t place) { return (place >= 100 ? std::string("N") : std::to_string(place)) + "."; }
