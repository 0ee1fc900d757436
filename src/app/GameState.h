#pragma once
// Loads, completes and saves GameData through the platform's saved-state store. The record goes
// to disk as {"data": base64 of the XXTEA ciphertext of its JSON text}.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Clock;
class Random;
class SavedStateStore;
struct SavedStateEvent;
}  // namespace eng
class GameDataRecord;

class GameState {
public:
    GameState(GameDataRecord& data, eng::SavedStateStore& store, const eng::Clock& clock, eng::Random& random);

    // Opens the store, loads the record and completes it (initGameState).
    void init();
    // Writes the whole record; a failed write leaves the record as it is for the next save.
    void save();
    // Today (yyyymmdd) minus the day of the last daily gift; above 0 means a gift is due.
    int64_t getTipGiftGameState() const;
    void saveTipGiftGameState();
    // A new player name; stored and saved by the caller.
    std::string makeNick();

    std::string filePath() const;
    int saveCount() const { return saves_; }

    // The store's encode/decode callback.
    static std::optional<nlohmann::ordered_json> encodeDecode(const eng::SavedStateEvent& event);

private:
    static std::optional<nlohmann::ordered_json> encode(const nlohmann::ordered_json& record);
    static std::optional<nlohmann::ordered_json> decode(const nlohmann::ordered_json& stored);

    GameDataRecord& data_;
    const eng::Clock& clock_;
    eng::Random& random_;
    eng::SavedStateStore& store_;
    int saves_ = 0;
};
