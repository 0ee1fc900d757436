#pragma once
// What the saved-state targets do with a record that decoded: the start-up completion the game
// runs on it (saves counted, not written), then the promises of the completed record. A broken
// promise aborts.
#include <cmath>
#include <cstdlib>
#include <string>

#include "Config.h"
#include "app/GameDataDefaults.h"
#include "app/GameDataRecord.h"
#include "app/GameDataWalk.h"
#include "app/GameState.h"
#include "engine/platform/SavedStateEvent.h"

namespace gamedatachecks {

// The fixed keys of the fuzz runs (the ones of the repository's settings.json, so the seeds are
// files the game itself wrote).
inline void useTestKeys() { setGameStateEncryptionKeys("tkvgme", "8361"); }

inline void check(bool promise) {
    if (!promise) std::abort();
}

inline void completeAsAtStart(GameDataRecord& data, const GameDataRecord::Json& loaded) {
    data.assign(GameDataDefaults::inWalkOrder(loaded));
    GameDataWalk::complete(data, [] {}, [] { return std::string("Fuzz01"); });
}

// Every field reads without a fault, and the reads that promise a range keep it.
inline void readEveryField(const GameDataRecord& data) {
    for (gd::ModeTableField t : {gd::score, gd::iceScore, gd::reverseShootNoRepeatScore})
        for (int mode = 0; mode <= 4; ++mode) data.modeScore(t, mode);
    for (gd::IntField f : {gd::endlessMode, gd::musicScore, gd::allTotalScore, gd::dailyTime, gd::aliveCount,
                           gd::energyCount, gd::unlockMusic, gd::defaultSong, gd::levelindex})
        data.get(f);
    for (gd::DoubleField f : {gd::bestChallengeScore, gd::bestMixScore}) check(std::isfinite(data.get(f)));
    for (gd::BoolField f : {gd::isNoRepeatSign, gd::isEvaluation, gd::guide, gd::isKTPlayLoginGift}) data.get(f);
    for (gd::TextField f : {gd::soundState, gd::musicState, gd::allSoundState}) data.get(f);
    data.survivalNumber();
    data.survivalScores();
    data.list(gd::leveltrytimes);
}

// The completed record: every field present in walk order, the repaired fields repaired.
inline void checkCompleted(const GameDataRecord& data) {
    const auto& fields = GameDataDefaults::all();
    check(data.size() >= fields.size());
    auto it = data.json().begin();
    for (const GameDataDefault& field : fields) {
        check(it.key() == field.name);
        ++it;
    }
    check(!data.get(gd::isReverseSign));
    check(data.get(gd::effect));
    std::string nick = data.get(gd::nick);
    check(nick != "我" && nick != "Self");
    check(data.get(gd::defaultSong) <= data.get(gd::unlockMusic) || data.get(gd::defaultSong) == 1);
    readEveryField(data);
}

// What a save writes loads back as the same record, and a second start changes nothing more.
inline void checkSavedAndReloaded(const GameDataRecord& data) {
    eng::SavedStateEvent save;
    save.name = eng::SavedStateEvent::kSave;
    save.values = data.json();
    auto stored = GameState::encodeDecode(save);
    check(stored.has_value());
    eng::SavedStateEvent load;
    load.name = eng::SavedStateEvent::kLoad;
    load.values = *stored;
    auto reloaded = GameState::encodeDecode(load);
    check(reloaded && *reloaded == data.json());

    GameDataRecord again;
    completeAsAtStart(again, *reloaded);
    check(again.json() == data.json());
}

inline void run(const GameDataRecord::Json& loaded) {
    GameDataRecord data;
    completeAsAtStart(data, loaded);
    checkCompleted(data);
    checkSavedAndReloaded(data);
}

}  // namespace gamedatachecks
