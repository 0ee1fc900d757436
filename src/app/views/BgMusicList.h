#pragma once
// The background tracks of the endless options, as "Localize/bgMusicList.JSON" lists them: one
// [name, points] pair per track, track 1 first. The name labels the track and names its preview
// "sample/<name>.mp3"; the points are only shown while the track is locked (a track unlocks per
// 5,000 lifetime points). Tracks are counted from 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class BgMusicList {
public:
    static constexpr const char* kFile = "Localize/bgMusicList.JSON";
    static constexpr int64_t kPointsPerUnlock = 5000;

    struct Track {
        std::string name;
        int64_t points = 0;
    };

    // The list in the data file; nothing when it is missing, empty or not a list of pairs.
    static std::optional<BgMusicList> load();
    // The same from a decoded document.
    static std::optional<BgMusicList> fromJson(const nlohmann::json& document);

    int size() const { return static_cast<int>(tracks_.size()); }
    // Track `index` (1 to size()).
    const Track& track(int index) const { return tracks_.at(static_cast<size_t>(index - 1)); }
    // The preview file of track `index`, or nothing when its name would reach outside "sample/".
    std::optional<std::string> previewFile(int index) const;

    // How many tracks a lifetime total unlocks: one, and one more per 5,000 points, at most the
    // whole list. Nothing when that unlocks no track beyond the `unlocked` ones.
    std::optional<int64_t> unlockTarget(int64_t allTotalScore, int64_t unlocked) const;

private:
    explicit BgMusicList(std::vector<Track> tracks) : tracks_(std::move(tracks)) {}
    std::vector<Track> tracks_;
};
