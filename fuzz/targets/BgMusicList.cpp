// The endless options' track list of any content, read as the options screen reads
// "Localize/bgMusicList.JSON". A list it keeps holds a track or more; each track's preview is
// a plain file name inside "sample/" or none, its points of the file's sign; an unlock target
// lies past the unlocked tracks and within the list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/function_plus/FileFunctions.h"
#include "app/views/BgMusicList.h"
#include "fuzz/support/FuzzDataFolder.h"

namespace {

void checkPreview(const std::string& file) {
    const std::string head = "sample/", tail = ".mp3";
    if (file.size() <= head.size() + tail.size() || file.compare(0, head.size(), head) != 0 ||
        file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        std::abort();
    const std::string name = file.substr(head.size(), file.size() - head.size() - tail.size());
    if (name == ".." || name == "." || name.find_first_of("/\\:") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    static FuzzDataFolder folder("BgMusicList");
    folder.write(BgMusicList::kFile, data, size);

    auto document = loadDataFromJsonToTable(folder.files(), BgMusicList::kFile);
    if (!document) return 0;
    auto list = BgMusicList::fromJson(*document);
    if (!list) return 0;
    if (list->size() < 1 || list->size() != static_cast<int>(document->size())) std::abort();
    if (list->previewFile(0) || list->previewFile(list->size() + 1)) std::abort();
    for (int i = 1; i <= list->size(); ++i) {
        // The points are the file's number, never wrapped.
        const double written = (*document)[static_cast<size_t>(i - 1)][1].get<double>();
        if ((list->track(i).points < 0) != (written < 0)) std::abort();
        if (auto file = list->previewFile(i)) checkPreview(*file);
    }
    for (int64_t total : {int64_t(-1), int64_t(0), int64_t(4999), int64_t(5000), int64_t(123456789), INT64_MAX})
        for (int64_t unlocked : {int64_t(0), int64_t(1), int64_t(list->size())}) {
            auto target = list->unlockTarget(total, unlocked);
            if (target && (*target <= unlocked || *target > list->size())) std::abort();
        }
    return 0;
}
