/*
 * Tests saving a file whole or not at all, and keeping an unusable one under another name. A save
 * goes through a temporary name beside the file, so the tests plant links, folders and leftover
 * files at such names, save, and then look at the content and at what remains in the folder.
 * Whether a leftover may be cleared depends on a lock its writer holds, not on its name. The later
 * tests use a second process and a run without privileges, as one ordinary process can't show
 * those cases.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "Unprivileged.h"
#include "engine/platform/AtomicFile.h"

using eng::AtomicFile;
namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator gives no order, so the lists can be compared directly.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(AtomicFile, StaleNamesAtTheTemporaryNamesAreClearedWithoutBeingFollowed) {
    // plant puts something at data/temp before the first save. The target outside.txt lies outside
    // data, so a write that followed a link would show up there.
    struct Case {
        const char* name;
        std::string temp;  // under the file's temporary names
        std::function<void(const TempDir&, const std::string&)> plant;
    };
    auto linkToOutside = [](const TempDir& dir, const std::string& at) {
        fs::create_symlink(dir.file("outside.txt"), dir.file("data/" + at));
    };
    auto folder = [](const TempDir& dir, const std::string& at) { fs::create_directory(dir.file("data/" + at)); };
    auto deadWritersFile = [](const TempDir& dir, const std::string& at) { dir.write("data/" + at, "{\"half"); };
    const Case cases[] = {
        {"a link at the old fixed name", "state.txt.tmp", linkToOutside},
        {"a link at a name a writer could draw", "state.txt.tmp-" + std::to_string(::getpid()) + "-0", linkToOutside},
        {"a dangling link", "state.txt.tmp", [](const TempDir& dir, const std::string& at) {
             fs::create_symlink(dir.file("nowhere"), dir.file("data/" + at));
         }},
        {"an empty folder", "state.txt.tmp", folder},
        {"a dead writer's temporary", "state.txt.tmp-99999-7", deadWritersFile},
        {"the old fixed temporary", "state.txt.tmp", deadWritersFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("outside.txt", "not the game's");
        fs::create_directory(dir.file("data"));
        c.plant(dir, c.temp);
        // Three saves, so the names drawn by later ones are covered too and a leftover can't block
        // the next save. The last one has to win, which gives "record 2".
        for (int save = 0; save < 3; ++save) {
            std::string error;
            ASSERT_TRUE(AtomicFile::write(dir.file("data/state.txt"), "record " + std::to_string(save), &error))
                << error;
        }
        EXPECT_EQ(dir.read("data/state.txt"), "record 2");
        // Besides the three saves succeeding, the planted name must be gone: the folder holds the
        // file and nothing else.
        EXPECT_EQ(namesIn(dir.file("data")), std::vector<std::string>{"state.txt"});
        EXPECT_EQ(dir.read("outside.txt"), "not the game's");
        EXPECT_FALSE(fs::is_symlink(dir.file("data/state.txt")));
    }
}

TEST(AtomicFile, AFolderWithFilesAtATemporaryNameIsLeftAndBlocksNothing) {
    TempDir dir;
    // Unlike the empty folder above, this one holds a file. It can't be cleared without losing
    // someone's data, so the save has to manage beside it.
    dir.write("state.txt.tmp/inside.txt", "someone's");
    ASSERT_TRUE(AtomicFile::write(dir.file("state.txt"), "record"));
    EXPECT_EQ(dir.read("state.txt"), "record");
    EXPECT_EQ(dir.read("state.txt.tmp/inside.txt"), "someone's");
}

TEST(AtomicFile, ALinkAtTheFileItselfIsReplacedAndItsTargetLeftAlone) {
    TempDir dir;
    dir.write("outside.png", "not the game's");
    fs::create_symlink(dir.file("outside.png"), dir.file("shot.png"));
    // Writing through the link would change outside.png. The save puts a new file at the name
    // instead, so the link goes and its target keeps its content.
    ASSERT_TRUE(AtomicFile::write(dir.file("shot.png"), "picture"));
    EXPECT_FALSE(fs::is_symlink(dir.file("shot.png")));
    EXPECT_EQ(dir.read("shot.png"), "picture");
    EXPECT_EQ(dir.read("outside.png"), "not the game's");
}

TEST(AtomicFile, ALiveWritersTemporaryIsNotTakenForAStaleOne) {
    TempDir dir;
    std::string live = dir.file("state.txt.tmp-1-0");
    int fd = ::open(live.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file, not to the process, so this lock also holds against a second
    // open from the same process. That lets the test play the live writer itself.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(AtomicFile::write(dir.file("state.txt"), "record"));
    EXPECT_TRUE(fs::exists(live));
    ::close(fd);
    // Closing fd released the lock. The name is the same as before, so the lock alone decides that
    // this save may clear the file.
    EXPECT_TRUE(AtomicFile::write(dir.file("state.txt"), "record"));
    EXPECT_FALSE(fs::exists(live));
}

// Two processes saving the same file at once: every read between their saves finds one whole
// record or the other, never an empty or a cut one.
TEST(AtomicFile, TwoWritersOnOneFileNeverLeaveItEmptyOrCut) {
    TempDir dir;
    const std::string path = dir.file("state.txt");
    // The two records differ in length and in letter, so a cut or mixed file equals neither of
    // them.
    const std::string mine(20000, 'a');
    const std::string theirs(30000, 'b');
    ASSERT_TRUE(AtomicFile::write(path, mine));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child leaves through _exit, so it runs none of the parent's destructors or test
        // reporting. Code 3 tells the parent that one of its saves failed.
        for (int save = 0; save < 400; ++save)
            if (!AtomicFile::write(path, theirs)) ::_exit(3);
        ::_exit(0);
    }
    int cut = 0;
    int failed = 0;
    for (int save = 0; save < 400; ++save) {
        if (!AtomicFile::write(path, mine)) ++failed;
        auto text = AtomicFile::read(path);
        // The other process may have saved between this write and the read, so either whole record
        // is right. A file that can't be read counts as cut.
        if (!text || (*text != mine && *text != theirs)) ++cut;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Looked at after the child has ended, when no temporary can still be in use, so both writers
    // must have cleaned up after themselves.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"state.txt"});
}

// Neither a second name nor a copy can keep these; the name itself is moved aside, never over an
// earlier copy.
TEST(AtomicFile, WhatCanBeNeitherLinkedNorCopiedIsMovedAside) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // the folder can be written
    dir.write("record.bad", "an earlier copy");
    dir.write("record", "someone else's record");
    // With no permissions left, an unprivileged process can't read the record and so can't copy
    // it.
    fs::permissions(dir.file("record"), fs::perms::none);
    dir.write("folder/inside.txt", "kept with it");

    auto result = runUnprivileged([&] {
        std::string out;
        // record.bad is already taken, so the record goes to record.bad.1, while folder.bad is
        // free and is used as it is.
        for (const char* name : {"record", "folder"}) {
            std::string keptAs;
            auto kept = AtomicFile::keepAside(dir.file(name), nullptr, &keptAs);
            out += std::string(kept == AtomicFile::Aside::Kept ? "kept as " : "not kept ") +
                   fs::path(keptAs).filename().string() + "\n";
        }
        return out;
    });
    ASSERT_TRUE(result) << "the unprivileged part did not run";
    EXPECT_EQ(*result, "kept as record.bad.1\nkept as folder.bad\n");
    EXPECT_EQ(dir.read("record.bad"), "an earlier copy");
    // The moved file still has no permissions, as moving changes the name alone. Reading has to be
    // allowed before its content can be compared.
    fs::permissions(dir.file("record.bad.1"), fs::perms::owner_read);
    EXPECT_EQ(dir.read("record.bad.1"), "someone else's record");
    EXPECT_EQ(dir.read("folder.bad/inside.txt"), "kept with it");
    // symlink_status looks at the name itself, so even a dangling link left behind at it would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("record"))));
    EXPECT_FALSE(fs::exists(dir.file("folder")));
}
