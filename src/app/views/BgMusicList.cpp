/*
 * Turns a decoded document into a checked track list and answers questions about it. Parsing is
 * all or nothing: one malformed entry rejects the whole document, so a list that exists has at
 * least one track. Names are not checked while parsing but when a preview path is built from them.
 */
#include "app/views/BgMusicList.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/function_plus/FileFunctions.h"

namespace {

// A whole number, also when the file writes it as 5000.0.
std::optional<int64_t> wholeNumber(const nlohmann::json& value) {
    // A count beyond the signed range would wrap to a negative one.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The bound lies just under 2^53, below which a double holds whole numbers exactly, so the
        // cast loses nothing. 5000.0 is accepted and 5000.5 is not.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// A plain file name: no folder part, no parent step and no control characters.
bool staysInFolder(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Reading the bytes as unsigned keeps those of non-ASCII UTF-8 letters, 0x80 and up, from
    // counting as control characters.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
    return true;
}

}  // namespace

std::optional<BgMusicList> BgMusicList::load() {
    auto document = loadDataFromJsonToTable(kFile);
    if (!document) return std::nullopt;
    return fromJson(*document);
}

std::optional<BgMusicList> BgMusicList::fromJson(const nlohmann::json& document) {
    if (!document.is_array() || document.empty()) return std::nullopt;
    std::vector<Track> tracks;
    for (const auto& entry : document) {
        // Elements after the second are tolerated and ignored.
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) return std::nullopt;
        auto points = wholeNumber(entry[1]);
        if (!points) return std::nullopt;
        tracks.push_back({entry[0].get<std::string>(), *points});
    }
    return BgMusicList(std::move(tracks));
}

std::optional<std::string> BgMusicList::previewFile(int index) const {
    // Checked before track() is called, because that throws on an index out of range.
    if (index < 1 || index > size()) return std::nullopt;
    const std::string& name = track(index).name;
    if (!staysInFolder(name)) return std::nullopt;
    return "sample/" + name + ".mp3";
}

std::optional<int64_t> BgMusicList::unlockTarget(int64_t allTotalScore, int64_t unlocked) const {
    const int64_t n = size();
    if (unlocked >= n) return std::nullopt;
    // 12,000 points give 12,000 / 5,000 + 1 = 3 tracks. With 1 unlocked the result is 3, with 3
    // unlocked it is nothing. A negative total counts as zero.
    int64_t target = (allTotalScore < 0 ? 0 : allTotalScore / kPointsPerUnlock) + 1;
    if (target <= unlocked) return std::nullopt;
    return std::min(target, n);
}
