/*
 * Reports a challenge result by calling one static method of the host app, chosen by the platform
 * name. Any other name falls through without a call.
 */
#include "app/views/ChallengeReport.h"

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace {

// A seat value as the seat holds it: text, whole number, number or boolean.
eng::AndroidArg androidValue(const nlohmann::ordered_json& v) {
    // The integer test must precede is_number(), which is also true for whole numbers: 12 would
    // otherwise go out as 12.0. Null becomes empty text, and arrays or objects become their JSON
    // text.
    if (v.is_string()) return eng::AndroidArg(v.get<std::string>());
    if (v.is_boolean()) return eng::AndroidArg(v.get<bool>());
    if (v.is_number_integer()) return eng::AndroidArg(v.get<int64_t>());
    if (v.is_number()) return eng::AndroidArg(v.get<double>());
    return eng::AndroidArg(v.is_null() ? std::string() : v.dump());
}

// The has() check matters because reading a missing key from a const JSON object is undefined. A
// missing field comes back as null, so the argument list keeps its length.
nlohmann::ordered_json member(const ChallengeSeat& seat, const std::string& key) {
    return seat.has(key) ? seat.fields[key] : nlohmann::ordered_json();
}

}  // namespace

void ChallengeReport::send(eng::Platform& platform, const ChallengeSeat& seat, int64_t points) {
    const std::string& name = platform.device().getPlatform();
    if (name == "android") {
        // The arguments are matched by position, so their order must stay as it is.
        std::vector<eng::AndroidArg> args{androidValue(member(seat, "objectId")), eng::AndroidArg(points),
                                          androidValue(member(seat, "mode")), androidValue(member(seat, "speed")),
                                          androidValue(member(seat, "nickName"))};
        platform.android().callStaticMethod("HostActivity", "pushChallengeSuccessNofi", std::move(args));
    } else if (name == "ios") {
        eng::IosArgs args;
        // Writing and reparsing turns the ordered JSON value into the plain JSON type.
        for (const auto& [key, value] : seat.fields.items()) args.emplace_back(key, eng::IosArg(nlohmann::json::parse(value.dump())));
        platform.ios().callStaticMethod("TorvekOC", "pushChallengeSuccessNofi", std::move(args));
    }
}
