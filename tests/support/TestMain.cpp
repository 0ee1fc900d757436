// Every test program runs headless: no window, no sound card, the software renderer. Its
// temporary folders lie in memory where the machine has a roomy tmpfs: every save syncs its
// file and folder, and on a disk shared with other builds those syncs took most of the suite's
// time. A TMPDIR set outside is kept; the folder it would have been stays in TORVEK_DISK_TMPDIR
// for the tests whose point is the disk's own timing.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
bool roomyMemoryFolder(const char* path) {
    struct statvfs fs {};
    constexpr unsigned long long kRoom = 1ull << 30;  // a container's small default would fill
    return access(path, W_OK | X_OK) == 0 && statvfs(path, &fs) == 0 &&
           static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= kRoom;
}
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::error_code ec;
    setenv("TORVEK_DISK_TMPDIR", std::filesystem::temp_directory_path(ec).c_str(), 0);
    if (roomyMemoryFolder("/dev/shm")) setenv("TMPDIR", "/dev/shm", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
