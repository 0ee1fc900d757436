/*
 * Builds one ordered table of field names with default values and uses its order to rearrange a
 * record. The table is made from the gd descriptors at the first call of all() and shared from
 * then on. inWalkOrder() takes only names and order from it: it fills in no defaults, so a field
 * absent from the record stays absent from the result.
 */
#include "app/GameDataDefaults.h"

#include <set>

namespace {

using Json = GameDataRecord::Json;

Json modeTable() { return Json{{"mode1", 0}, {"mode2", 0}, {"mode3", 0}}; }

// The order of the pushes is the walk order itself, so moving a line here also changes the order
// inWalkOrder() gives.
std::vector<GameDataDefault> build() {
    std::vector<GameDataDefault> d;
    for (gd::ModeTableField t : {gd::score, gd::noRepeatScore, gd::reverseTotalScore, gd::reverseNoRepeatScore,
                                 gd::linghtScore, gd::noRepeatlinghtScore, gd::reverseLinghtScore,
                                 gd::reverseLinghtNoRepeatScore, gd::mirrorScore, gd::noRepeatMirrorScore,
                                 gd::reverseMirrorScore, gd::reverseMirrorNoRepeatScore, gd::iceScore,
                                 gd::noRepeatIceScore, gd::reverseIceScore, gd::reverseIceNoRepeatScore,
                                 gd::shootScore, gd::noRepeatShootScore, gd::reverseShootTotalScore,
                                 gd::reverseShootNoRepeatScore})
        d.push_back({t.name, modeTable()});
    // The type of the fallback decides the JSON kind: effect becomes a boolean, bestMixScore a
    // floating-point number and soundState a string.
    auto add = [&d](auto field) { d.push_back({field.name, Json(field.fallback)}); };
    add(gd::endlessMode);
    add(gd::isNoRepeatSign);
    add(gd::isReverseSign);
    add(gd::musicScore);
    // Added by hand because gd::survivalScore is a bare name with no fallback; its default is an
    // object holding a number and an empty list.
    d.push_back({gd::survivalScore, Json{{"number", 0}, {"score", Json::array()}}});
    add(gd::jieZouScore);
    add(gd::comboScore);
    add(gd::isEvaluation);
    add(gd::soundState);
    add(gd::musicState);
    add(gd::allSoundState);
    add(gd::guide);
    add(gd::effect);
    // Bypasses add(), which would store the field's empty-text fallback instead of null.
    d.push_back({gd::nick.name, Json()});
    add(gd::allTotalScore);
    add(gd::allStarScore);
    add(gd::dailyTime);
    add(gd::aliveDailyTime);
    add(gd::giftDailyTime);
    add(gd::aliveCount);
    add(gd::energyCount);
    add(gd::unlockIndex);
    add(gd::unlockMusic);
    add(gd::defaultSong);
    add(gd::isKtpLogin);
    add(gd::isUnlockMusic);
    add(gd::isFirstWatchUnityAd);
    add(gd::unlockBgMusic);
    add(gd::defaultBgMusic);
    add(gd::bestChallengeScore);
    add(gd::bestMixScore);
    add(gd::isKTPlayLoginGift);
    add(gd::levelindex);
    d.push_back({gd::leveltrytimes.name, Json::array()});
    return d;
}

}  // namespace

const std::vector<GameDataDefault>& GameDataDefaults::all() {
    static const std::vector<GameDataDefault> table = build();
    return table;
}

GameDataRecord::Json GameDataDefaults::inWalkOrder(const GameDataRecord::Json& record) {
    // Anything but an object, null included, gives an empty object.
    if (!record.is_object()) return Json::object();
    // Appended straight to the object's list: a keyed insert searches it, which would make a
    // record with many unknown keys quadratic. The keys of `record` are unique already.
    static const std::set<std::string, std::less<>> known = [] {
        std::set<std::string, std::less<>> names;
        for (const GameDataDefault& field : all()) names.insert(field.name);
        return names;
    }();
    Json ordered = Json::object();
    // This cast needs nlohmann's insertion-ordered object, whose Container is a plain vector of
    // pairs. Appending to it checks for no duplicates, so the two passes below must never add the
    // same key.
    auto& fields = static_cast<Json::object_t::Container&>(ordered.get_ref<Json::object_t&>());
    fields.reserve(record.size());
    // The table drives this pass: a record with "x", "endlessMode" and "score" gives "score",
    // "endlessMode" here, and "x" follows in the next pass.
    for (const GameDataDefault& field : all()) {
        auto it = record.find(field.name);
        if (it != record.end()) fields.emplace_back(field.name, Json(*it));
    }
    // Unknown fields are kept in the order the record holds them, so rearranging loses no data.
    for (auto it = record.begin(); it != record.end(); ++it)
        if (!known.count(it.key())) fields.emplace_back(it.key(), Json(it.value()));
    return ordered;
}
