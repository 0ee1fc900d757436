/*
 * Follows the stored preferences through their life on disk: read when a UserDefaults is built,
 * changed in memory by the setters, written by flush or at destruction. A file that cannot be
 * used, for its content, its permissions or its size, reads as empty and is kept under a .bad name
 * when the first flush writes a new one. Tests that provoke messages give Diagnostics a sink of
 * their own and put it back to nullptr afterwards, because it outlives the object under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/UserDefaults.h"

using eng::UserDefaults;

TEST(UserDefaults, ValuesSurviveARestartOnlyAfterAFlushOrTheEnd) {
    TempDir dir;
    std::string file = dir.file("UserDefault.json");
    {
        UserDefaults d(file);
        EXPECT_TRUE(d.getBool("isCanShowAd", true));
        d.setBool("isCanShowAd", false);
        d.setInt("count", 3);
        d.setString("name", "x");
        // The setters only change memory; nothing reaches the disk before the flush.
        EXPECT_FALSE(dir.exists("UserDefault.json"));
        ASSERT_TRUE(d.flush());
        EXPECT_FALSE(dir.exists("UserDefault.json.tmp"));
        d.setDouble("volume", 0.5);
    }  // the last change is flushed on the way out
    // A second object on the same path plays the restart: it can know only what the file holds.
    UserDefaults d(file);
    EXPECT_FALSE(d.getBool("isCanShowAd", true));
    EXPECT_EQ(d.getInt("count", 0), 3);
    EXPECT_EQ(d.getString("name", ""), "x");
    EXPECT_EQ(d.getDouble("volume", 0), 0.5);
    // Another kind reads as the default.
    EXPECT_TRUE(d.getBool("count", true));
    EXPECT_EQ(d.getInt("isCanShowAd", 7), 7);
    d.remove("count");
    EXPECT_FALSE(d.has("count"));
}

TEST(UserDefaults, UnreadableFileIsKeptAsideOnTheFirstFlush) {
    TempDir dir;
    dir.write("UserDefault.json", "{not json");
    eng::Diagnostics::setSink([](std::string_view) {});
    {
        UserDefaults d(dir.file("UserDefault.json"));
        EXPECT_TRUE(d.getBool("isCanShowAd", true));
        d.setBool("isCanShowAd", true);
        ASSERT_TRUE(d.flush());
    }
    eng::Diagnostics::setSink(nullptr);
    EXPECT_EQ(dir.read("UserDefault.json.bad"), "{not json");
    EXPECT_EQ(dir.read("UserDefault.json"), "{\"isCanShowAd\":true}");
}

TEST(UserDefaults, FailedFlushKeepsTheOldFileRetriesAndIsToldOnce) {
    TempDir dir;
    std::string file = dir.file("UserDefault.json");
    std::vector<std::string> lines;
    // The sink refers to a local list, so it must be cleared before the test returns.
    eng::Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    UserDefaults d(file);
    d.setBool("isCanShowAd", true);
    ASSERT_TRUE(d.flush());
    d.setBool("isCanShowAd", false);
    {
        // The new text is 21 bytes long, so a limit of 4 stops it. The limit has to end with this
        // block, since the flush after it must succeed.
        FileSizeLimit tiny(4);  // makes the write fail even for root
        for (int flush = 0; flush < 3; ++flush) EXPECT_FALSE(d.flush());
    }
    EXPECT_EQ(dir.read("UserDefault.json"), "{\"isCanShowAd\":true}");
    EXPECT_EQ(lines, std::vector<std::string>{"user defaults: cannot write " + file + ": File too large"});
    // No setter was called since the failures: the change was still pending and this flush writes
    // it.
    EXPECT_TRUE(d.flush());
    EXPECT_EQ(dir.read("UserDefault.json"), "{\"isCanShowAd\":false}");
    eng::Diagnostics::setSink(nullptr);
}

TEST(UserDefaults, AFileThatCannotBeReadForItsPermissionsIsKeptAsideBeforeTheFirstFlush) {
    TempDir dir;
    // Keeping a file aside and creating a new one need rights on the folder, so it is opened to
    // the other user while the file itself is closed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    dir.write("UserDefault.json", "{\"isCanShowAd\":false}");
    std::filesystem::permissions(dir.file("UserDefault.json"), std::filesystem::perms::none);
    // The piece may run in a child process, where changes to the test's variables would be lost.
    // Its one text therefore carries the verdict on the first line and the diagnostics after it.
    auto result = runUnprivileged([&] {
        std::string out;
        eng::Diagnostics::setSink([&](std::string_view line) { out += std::string(line) + "\n"; });
        UserDefaults d(dir.file("UserDefault.json"));
        d.setBool("isCanShowAd", true);
        bool flushed = d.flush();
        eng::Diagnostics::setSink(nullptr);
        return std::string(flushed ? "flushed\n" : "refused\n") + out;
    });
    ASSERT_TRUE(result) << "the unprivileged part did not run";
    EXPECT_EQ(result->substr(0, result->find('\n')), "flushed") << *result;
    EXPECT_NE(result->find("Permission denied"), std::string::npos) << *result;
    EXPECT_EQ(dir.read("UserDefault.json"), "{\"isCanShowAd\":true}");
    // The file kept its closed permissions under the new name, so its owner must be let in before
    // reading it.
    std::filesystem::permissions(dir.file("UserDefault.json.bad"), std::filesystem::perms::owner_read);
    EXPECT_EQ(dir.read("UserDefault.json.bad"), "{\"isCanShowAd\":false}");
}

TEST(UserDefaults, AnOversizedFileIsUnreadableAndKeptAsideWhole) {
    TempDir dir;
    std::string huge = "{\"x\": \"" + std::string(eng::AtomicFile::kMaxReadBytes, 'y') + "\"}";
    dir.write("UserDefault.json", huge);
    eng::Diagnostics::setSink([](std::string_view) {});
    {
        UserDefaults d(dir.file("UserDefault.json"));
        EXPECT_FALSE(d.has("x"));
        d.setBool("isCanShowAd", false);
        EXPECT_TRUE(d.flush());
    }
    eng::Diagnostics::setSink(nullptr);
    // The kept file has the full length; it is not cut at the read limit.
    EXPECT_EQ(std::filesystem::file_size(dir.file("UserDefault.json.bad")), huge.size());
    EXPECT_EQ(dir.read("UserDefault.json"), "{\"isCanShowAd\":false}");
}
