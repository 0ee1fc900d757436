/*
 * Moves one JSON record between a file and the game, with the game's callback translating in both
 * directions. load() reads and decodes the file before it asks the callback; save() asks the
 * callback first and touches the disk after that. The two are tied together by unreadable_: load()
 * marks a file it could not use, and save() has to get that file out of the way before writing.
 * open() must succeed before either does anything.
 */
#include "engine/platform/SavedStateStore.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/CallbackGuard.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"

namespace eng {
namespace {

// Separators and dot names could lead out of the data folder, and a NUL would cut the path short
// in system calls.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

SavedStateStore::SavedStateStore(std::string dataFolder) : folder_(std::move(dataFolder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

bool SavedStateStore::open(Callback callback, const std::string& fileName, const std::string& storeKey) {
    if (!callback || !isPlainName(fileName)) {
        Diagnostics::print("saved state: cannot open a store named \"" + fileName + "\"");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    callback_ = std::move(callback);
    fileName_ = fileName;
    storeKey_ = storeKey;
    unreadable_.written();
    return true;
}

std::string SavedStateStore::getFilePath() const { return isOpen() ? folder_ + fileName_ : std::string(); }

// Nothing returned and an exception thrown look the same to the callers: load() marks the file
// unreadable, save() writes nothing.
std::optional<nlohmann::ordered_json> SavedStateStore::ask(const SavedStateEvent& event) {
    // The callback is the game's: whatever it throws stays here.
    return CallbackGuard::call([&] { return callback_(event); }, std::nullopt);
}

void SavedStateStore::reportError(SavedStateEvent::Error error) {
    SavedStateEvent event;
    event.errorCode = error;
    ask(event);
}

std::optional<nlohmann::ordered_json> SavedStateStore::load() {
    if (!isOpen()) return std::nullopt;
    std::string path = getFilePath();
    std::error_code ec;
    // This overload also gives false when the lookup itself fails, so that too is reported as
    // FileNotFound, with the file not marked unreadable.
    if (!std::filesystem::exists(path, ec)) {
        reportError(SavedStateEvent::Error::FileNotFound);
        return std::nullopt;
    }
    std::string error;
    auto text = AtomicFile::read(path, &error);
    if (!text) {
        Diagnostics::print("saved state: " + error);
        unreadable_.found();
        reportError(SavedStateEvent::Error::ReadFailed);
        return std::nullopt;
    }
    auto record = Json::decodeOrdered(*text);
    if (!record || !record->is_object()) {
        unreadable_.found();
        reportError(SavedStateEvent::Error::InvalidContents);
        return std::nullopt;
    }
    SavedStateEvent event;
    event.name = SavedStateEvent::kLoad;
    event.values = std::move(*record);
    auto decoded = ask(event);
    if (!decoded) unreadable_.found();
    return decoded;
}

bool SavedStateStore::save(const nlohmann::ordered_json& values) {
    if (!isOpen()) return false;
    SavedStateEvent event;
    event.name = SavedStateEvent::kSave;
    event.values = values;
    auto record = ask(event);
    // The existing file is left untouched, and no WriteFailed event is sent, as the refusal came
    // from the callback itself.
    if (!record) return false;

    std::string path = getFilePath();
    if (!keepUnreadableAside(path)) return false;
    std::string error;
    if (!AtomicFile::write(path, Json::encode(*record), &error)) {
        reportFailure(error);
        return false;
    }
    unreadable_.written();
    failures_.succeeded();
    return true;
}

bool SavedStateStore::keepUnreadableAside(const std::string& path) {
    // Nothing can keep it: the game plays on without saving over it.
    return unreadable_.clearTheWay(
        path, failures_, [this](const std::string& cause) { reportFailure(cause + "; nothing is saved over it"); },
        [](const std::string& keptAs) { Diagnostics::print("saved state: the unreadable file is kept as " + keptAs); });
}

void SavedStateStore::reportFailure(const std::string& cause) {
    // A repeated cause is silent for the callback as well as the log; save() still returns false
    // each time.
    if (!failures_.isNew(cause)) return;
    Diagnostics::print("saved state: " + cause);
    reportError(SavedStateEvent::Error::WriteFailed);
}

}  // namespace eng
