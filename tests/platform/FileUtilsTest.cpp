/*
 * Checks how FileUtils finds and reads files through its search paths and sets its writable
 * folder, and that a failed AtomicFile write leaves the old file in place. The tests build small
 * folder trees in temporary folders, and LogCapture gathers the diagnostics printed while it
 * lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"

using eng::FileUtils;

namespace {

// The sink holds a pointer to this object, so the destructor must detach it. It clears the sink
// rather than putting back an earlier one, so captures are used one after another, not nested.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        eng::Diagnostics::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { eng::Diagnostics::setSink(nullptr); }
};

}  // namespace

TEST(FileUtils, RelativeSearchPathIsTakenFromTheBaseDirectoryNotTheWorkingDirectory) {
    TempDir tree;
    tree.write("res/Localize/Localize_en.JSON", "{\"k\":\"v\"}");
    FileUtils files(tree.path());
    files.addSearchPath("res/");
    EXPECT_EQ(files.fullPathForFilename("Localize/Localize_en.JSON"), tree.path() + "/res/Localize/Localize_en.JSON");
    EXPECT_EQ(files.readFile("Localize/Localize_en.JSON"), std::optional<std::string>("{\"k\":\"v\"}"));
    EXPECT_FALSE(files.isFileExist("Localize/Localize_cn.JSON"));
    EXPECT_FALSE(files.isFileExist("Localize"));  // a folder is not a file
}

TEST(FileUtils, BinaryFolderIsTheDefaultBase) {
    FileUtils files;
    EXPECT_EQ(files.baseDirectory(), FileUtils::executableDirectory());
    // The name is appended without a separator, so the base directory must end in a slash.
    EXPECT_TRUE(std::filesystem::exists(files.baseDirectory() + "platform_tests"));
}

TEST(FileUtils, SearchPathsAreTriedInOrder) {
    TempDir a, b;
    a.write("sound/drum.mp3", "A");
    b.write("sound/drum.mp3", "B");
    b.write("sound/only_b.mp3", "B2");
    FileUtils files(a.path());
    files.addSearchPath(a.path());
    files.addSearchPath(b.path());
    files.addSearchPath(a.path() + "/");  // the same folder again is ignored
    EXPECT_EQ(files.searchPaths().size(), 2u);
    // Both folders have this file; the path added first wins, and the second is reached only for
    // names the first lacks.
    EXPECT_EQ(files.readFile("sound/drum.mp3"), std::optional<std::string>("A"));
    EXPECT_EQ(files.readFile("sound/only_b.mp3"), std::optional<std::string>("B2"));
}

TEST(FileUtils, NamesCannotClimbOutOfTheSearchPath) {
    TempDir tree;
    tree.write("secret.txt", "top secret");
    tree.write("res/levels/level1.json", "{}");
    FileUtils files(tree.path());
    files.addSearchPath("res");
    // secret.txt really exists one level above res, so an empty answer means the name was refused,
    // not that the file is missing. What counts is where the name ends up:
    // "levels/../../secret.txt" leaves res, while "levels/../levels/level1.json" below steps up
    // and stays inside.
    for (const char* name : {"../secret.txt", "levels/../../secret.txt", "./../secret.txt", "..", ""})
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
    EXPECT_NE(files.fullPathForFilename("levels/../levels/level1.json"), "");
    EXPECT_NE(files.fullPathForFilename("./levels/level1.json"), "");
    // An absolute path is the caller's own and is used as it stands.
    EXPECT_EQ(files.readFile(tree.file("secret.txt")), std::optional<std::string>("top secret"));
}

TEST(FileUtils, MissingFileLogsOnlyWhileNoticesAreOn) {
    TempDir tree;
    FileUtils files(tree.path());
    files.addSearchPath(tree.path());
    {
        // The inner block ends this capture before the next one is made.
        LogCapture log;
        EXPECT_FALSE(files.readFile("common/waiting.plist").has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("common/waiting.plist"), std::string::npos);
    }
    files.setPopupNotify(false);
    LogCapture log;
    EXPECT_FALSE(files.readFile("common/waiting.plist").has_value());
    EXPECT_TRUE(log.lines.empty());
}

TEST(FileUtils, WritablePathIsCreatedAndEndsInASlash) {
    TempDir tree;
    FileUtils files(tree.path());
    ASSERT_TRUE(files.setWritablePath(tree.file("data/deeper")));
    EXPECT_EQ(files.writablePath(), tree.file("data/deeper/"));
    EXPECT_TRUE(std::filesystem::is_directory(files.writablePath()));
    tree.write("plainfile", "x");
    LogCapture log;
    // A plain file cannot become the writable folder; the call fails and the earlier path stays in
    // force.
    EXPECT_FALSE(files.setWritablePath(tree.file("plainfile")));
    EXPECT_EQ(files.writablePath(), tree.file("data/deeper/"));
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    std::string path = dir.file("state.txt");
    ASSERT_TRUE(eng::AtomicFile::write(path, "old contents"));
    EXPECT_FALSE(dir.exists("state.txt.tmp"));
    std::string error;
    {
        // The 12 bytes of "new contents" exceed the limit of 4, so the write fails partway. The
        // block lifts the limit again before the checks.
        FileSizeLimit tiny(4);  // this works as root too
        EXPECT_FALSE(eng::AtomicFile::write(path, "new contents", &error));
    }
    // The message names the file, not the temporary it went through.
    EXPECT_EQ(error, "cannot write " + path + ": File too large");
    EXPECT_EQ(dir.read("state.txt"), "old contents");
    // Lists the whole folder, so a leftover temporary would show up under any name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"state.txt"});
}
