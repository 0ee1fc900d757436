/*
 * Checks how a JSON array of name and point pairs becomes a track list, which preview file each
 * track gets, and which track a point total opens. Tracks are numbered from 1. A document that
 * breaks the form gives no list at all, while a name unfit for a path still loads and only loses
 * its preview.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/views/BgMusicList.h"

using nlohmann::json;

namespace {

// Builds tracks T1, T2 and so on at 0, 5000, 10000 points. The result is dereferenced unchecked,
// so n must be at least 1: an empty array gives no list.
BgMusicList listOf(int n) {
    json doc = json::array();
    for (int i = 0; i < n; ++i) doc.push_back({"T" + std::to_string(i + 1), i * 5000});
    return *BgMusicList::fromJson(doc);
}

TEST(BgMusicListTest, ReadsNamePointPairsInOrder) {
    // 5000.0 counts as a whole number and the extra "x" is ignored, whereas 0.5 is refused in the
    // next test.
    auto list = BgMusicList::fromJson(json::parse(R"([["Sunrise", 0], ["Skyline", 5000.0], ["Pulse", 10000, "x"]])"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->track(1).name, "Sunrise");
    EXPECT_EQ(list->track(2).points, 5000);
    EXPECT_EQ(list->track(3).name, "Pulse");
    EXPECT_EQ(list->previewFile(2), "sample/Skyline.mp3");
    EXPECT_EQ(list->previewFile(0), std::nullopt);
    EXPECT_EQ(list->previewFile(4), std::nullopt);
}

TEST(BgMusicListTest, AnythingButAListOfPairsIsNoList) {
    // One bad entry spoils the whole list, as the trailing null shows. The last number is too
    // large for a signed 64-bit integer.
    for (const char* text : {"null", "[]", "{}", "\"Sunrise\"", "[[\"Sunrise\"]]", "[[\"Sunrise\", \"0\"]]",
                             "[[\"Sunrise\", 0.5]]", "[[0, 0]]", "[[\"Sunrise\", 0], null]",
                             "[[\"Sunrise\", 18446744073709551615]]"})
        EXPECT_FALSE(BgMusicList::fromJson(json::parse(text))) << text;
}

TEST(BgMusicListTest, NamesThatWouldLeaveTheSampleFolderHaveNoPreview) {
    for (const char* name : {"../music/torvekBgMusic3", "a/b", "..", ".", "", "c:\\x", "/etc/passwd", "a\\..\\b"}) {
        // json::array is spelled out because plain braces around one string-first pair would build
        // an object.
        auto list = BgMusicList::fromJson(json::array({json::array({name, 0})}));
        ASSERT_TRUE(list) << name;
        EXPECT_EQ(list->previewFile(1), std::nullopt) << name;
    }
    auto list = BgMusicList::fromJson(json::parse(R"([["Night..Drive", 0], ["Café 2", 0]])"));
    EXPECT_EQ(list->previewFile(1), "sample/Night..Drive.mp3");
    EXPECT_EQ(list->previewFile(2), "sample/Café 2.mp3");
}

TEST(BgMusicListTest, OneTrackUnlocksPerFiveThousandPointsUpToTheList) {
    struct Case {
        int tracks;
        int64_t total;
        int64_t unlocked;
        std::optional<int64_t> target;
    };
    // The target is 1 + total / 5000, capped at the list's length, and given only if it exceeds
    // what is open. For 12000 points that is 1 + 2 = 3; for 999999 it is 200, cut to 6.
    const Case cases[] = {
        {6, 4999, 1, std::nullopt}, {6, 5000, 1, 2},           {6, 12000, 1, 3},   {6, 12000, 3, std::nullopt},
        {6, 10000, 2, 3},           {6, 999999, 2, 6},         {6, 999999, 6, std::nullopt},
        {3, 25000, 1, 3},           {3, 25000, 7, std::nullopt}, {1, 999999, 1, std::nullopt},
        {6, -5000, 1, std::nullopt}, {6, 5000, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listOf(c.tracks).unlockTarget(c.total, c.unlocked), c.target)
            << c.tracks << " tracks, " << c.total << " points, " << c.unlocked << " open";
}

}  // namespace
