#pragma once
// Keeps one record in a named file of the data folder and passes it through the game's own
// encode/decode callback on every save and load.
//
// save(values) asks the callback with {name "save", values} and writes what it returns, as JSON
// text, through a temporary file and a rename. Records keep the order of their fields throughout. load() reads the file's JSON object and returns
// what the callback makes of {name "load", values: that object}. Failures reach the callback as
// an event with an error code. A file that cannot be read or decoded (the callback returned
// nothing for it) is kept beside the new one as "<name>.bad" (or ".bad.1" and on, never over an
// earlier copy) before the first save replaces it: linked, copied or moved aside. Where none of
// these keeps it, nothing is saved over it. A failing save is told (a line and the callback's
// error) once per cause, until a save succeeds.
// The store key names the store; the file layout does not use it (the payload is already
// enciphered by the callback).
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/FailureReport.h"
#include "engine/platform/SavedStateEvent.h"
#include "engine/platform/UnreadableFile.h"

namespace eng {

class SavedStateStore {
public:
    using Callback = std::function<std::optional<nlohmann::ordered_json>(const SavedStateEvent&)>;

    explicit SavedStateStore(std::string dataFolder);

    // The file name is a plain name inside the data folder; false for anything else.
    bool open(Callback callback, const std::string& fileName, const std::string& storeKey);
    bool isOpen() const { return static_cast<bool>(callback_); }

    // The full path of the store's file ("" before open).
    std::string getFilePath() const;

    std::optional<nlohmann::ordered_json> load();
    // False when the callback gave nothing to write or the write failed.
    bool save(const nlohmann::ordered_json& values);

private:
    std::optional<nlohmann::ordered_json> ask(const SavedStateEvent& event);
    void reportError(SavedStateEvent::Error error);
    // False when an unreadable file is in the way and cannot be kept.
    bool keepUnreadableAside(const std::string& path);
    void reportFailure(const std::string& cause);

    std::string folder_;
    std::string fileName_;
    std::string storeKey_;
    Callback callback_;
    UnreadableFile unreadable_{"saved state", "save"};
    FailureReport failures_;
};

}  // namespace eng
