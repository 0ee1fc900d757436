/*
 * Connects the GameData record with the saved-state store: init() opens the store, loads an
 * existing file and has the walk complete the record, and save() hands the whole record over. The
 * store is given encodeDecode() as its callback, which picks the direction by the event's name;
 * decode() undoes the steps of encode() in reverse order. The record, store, clock and random
 * source are held by reference and must outlive this object.
 */
#include "app/GameState.h"

#include <filesystem>

#include "Config.h"
#include "app/GameDataDefaults.h"
#include "app/GameDataRecord.h"
#include "app/GameDataWalk.h"
#include "app/NameMaker.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"
#include "engine/platform/Random.h"
#include "engine/platform/SavedStateStore.h"
#include "engine/platform/Xxtea.h"

GameState::GameState(GameDataRecord& data, eng::SavedStateStore& store, const eng::Clock& clock, eng::Random& random)
    : data_(data), clock_(clock), random_(random), store_(store) {}

void GameState::init() {
    // Opening comes first, because this call gives the store its file name, callback and key.
    store_.open(&GameState::encodeDecode, GAME_STATE_ENCRYPTION_FILENAME, GAME_STATE_ENCRYPTION());
    std::error_code ec;
    // With an error_code the test answers false on failure instead of throwing, so start-up goes
    // on as if there were no file.
    if (std::filesystem::exists(store_.getFilePath(), ec)) {
        // When nothing is loaded the record stays as it was, and the walk below adds whatever it
        // lacks.
        if (auto loaded = store_.load()) data_.assign(GameDataDefaults::inWalkOrder(*loaded));
    }
    GameDataWalk::complete(data_, [this] { save(); }, [this] { return makeNick(); });
}

void GameState::save() {
    ++saves_;
    store_.save(data_.json());
}

std::string GameState::filePath() const { return store_.getFilePath(); }

std::string GameState::makeNick() { return NameMaker::make(clock_.seconds(), random_); }

int64_t GameState::getTipGiftGameState() const {
    int today = clock_.dayStamp();
    // The stamps are yyyymmdd numbers, so this is no count of days: from the 31st to the 1st of
    // the next month it is 70. Use only whether it is above 0.
    int64_t due = today - data_.get(gd::giftDailyTime);
    eng::Diagnostics::print("dataTime: " + std::to_string(today));
    eng::Diagnostics::print("dataTimeNum: " + std::to_string(due));
    return due;
}

void GameState::saveTipGiftGameState() {
    data_.set(gd::giftDailyTime, clock_.dayStamp());
    save();
}

std::optional<nlohmann::ordered_json> GameState::encodeDecode(const eng::SavedStateEvent& event) {
    // Tested before the name, so the values of a failed event are never encoded or decoded.
    if (event.errorCode) {
        eng::Diagnostics::print("errorCode: " + std::to_string(static_cast<int>(*event.errorCode)));
        return std::nullopt;
    }
    if (event.name == GAME_STATE_ENCRYPTION_OPERATION_SAVE) return encode(event.values);
    if (event.name == GAME_STATE_ENCRYPTION_OPERATION_LOAD) return decode(event.values);
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> GameState::encode(const nlohmann::ordered_json& record) {
    std::string cipher = eng::Xxtea::encrypt(GameDataRecord::textOf(record), GAME_STATE_ENCRYPTION_XXTEA());
    return nlohmann::ordered_json{{"data", eng::Base64::encode(cipher)}};
}

std::optional<nlohmann::ordered_json> GameState::decode(const nlohmann::ordered_json& stored) {
    auto payload = eng::Json::getString(stored, "data");
    if (!payload) return std::nullopt;
    auto cipher = eng::Base64::decode(*payload);
    if (!cipher) return std::nullopt;
    auto text = eng::Xxtea::decrypt(*cipher, GAME_STATE_ENCRYPTION_XXTEA());
    if (!text) return std::nullopt;
    auto record = eng::Json::decodeOrdered(*text);
    // Text that parses but is not an object is turned down like any earlier failure, so the result
    // is a whole record or nothing.
    if (!record || !record->is_object()) return std::nullopt;
    return record;
}
