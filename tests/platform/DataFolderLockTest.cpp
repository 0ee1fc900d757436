/*
 * Checks that a data folder has one lock holder at a time, that the lock ends with its object or
 * its process, and that a folder which cannot be locked is told apart from one in use. Each test
 * works in its own temporary folder. The test of a killed holder forks a child that takes the lock
 * and reports through a pipe, so the parent looks only after the child has tried.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "Unprivileged.h"
#include "engine/platform/DataFolderLock.h"

using eng::DataFolderLock;
using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeUntilItGoesAway) {
    TempDir dir;
    const std::string folder = dir.path() + "/";
    // On the heap so that it can be released in mid-test while the refused second lock is still
    // alive; that one must not block the next holder.
    auto first = std::make_unique<DataFolderLock>(folder);
    ASSERT_EQ(first->state(), State::Held) << first->error();
    DataFolderLock second(folder);
    EXPECT_EQ(second.state(), State::InUse);
    EXPECT_EQ(second.error(), "the data folder " + folder + " is in use by another copy of the game");
    first.reset();
    EXPECT_EQ(DataFolderLock(folder).state(), State::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    TempDir dir;
    const std::string folder = dir.path() + "/";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        DataFolderLock held(folder);
        char c = held.state() == State::Held ? 'y' : 'n';
        // Leaves with _exit so that the child never runs the test program's own cleanup.
        if (::write(ready[1], &c, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child has tried the lock. The parent's write end is closed by now, so a
    // child that died early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DataFolderLock(folder).state(), State::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by the wait above, so the kernel has already closed its files.
    EXPECT_EQ(DataFolderLock(folder).state(), State::Held);
}

TEST(DataFolderLock, ALinkPlantedAtTheLockFileIsNotFollowed) {
    TempDir dir;
    dir.write("outside.txt", "not the game's");
    std::filesystem::create_directory(dir.file("data"));
    std::filesystem::create_symlink(dir.file("outside.txt"), dir.file(std::string("data/") + DataFolderLock::kFileName));
    DataFolderLock lock(dir.file("data/"));
    EXPECT_EQ(lock.state(), State::Held) << lock.error();
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file(std::string("data/") + DataFolderLock::kFileName)));
    EXPECT_EQ(dir.read("outside.txt"), "not the game's");
}

TEST(DataFolderLock, AFolderWhereNoLockFileCanBeMadeIsNotInUse) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("data"));
    // The way in is open to everybody, but others may only read and enter "data", so creating the
    // lock file is what fails.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(dir.file("data"), std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec);
    // Permission bits do not stop root, so the attempt is made without privileges and its outcome
    // comes back as text.
    auto result = runUnprivileged([&] {
        DataFolderLock lock(dir.file("data/"));
        return std::string(lock.state() == State::Unavailable ? "unavailable" : "other") + ": " + lock.error();
    });
    ASSERT_TRUE(result) << "the unprivileged part did not run";
    EXPECT_EQ(*result, "unavailable: cannot lock the data folder " + dir.file("data/") + " (" +
                           DataFolderLock::kFileName + "): Permission denied");
}
