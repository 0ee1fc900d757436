#pragma once
// What the saved-state store hands to the game's encode/decode callback: either an error code,
// or an operation ("save" or "load") with its values.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

struct SavedStateEvent {
    enum class Error {
        FileNotFound = 1,     // load: there is no file
        ReadFailed = 2,       // load: the file exists but cannot be read
        InvalidContents = 3,  // load: the file does not hold one JSON object
        WriteFailed = 4,      // save: the new file could not be written; the old one is whole
    };

    static constexpr const char* kSave = "save";
    static constexpr const char* kLoad = "load";

    std::optional<Error> errorCode;
    std::string name;       // "save" or "load"; empty with an error code
    nlohmann::ordered_json values;  // save: the record to encode; load: the record read from the file
};

}  // namespace eng
