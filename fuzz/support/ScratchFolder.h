#pragma once
// A private folder for the targets whose decoder reads a file: in memory (/dev/shm) where there
// is one, named after the target and the process so that parallel runs never share it, and
// removed when the process ends. Files are written plainly (no sync): only the decoder's own
// writes go through the atomic writer.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class ScratchFolder {
public:
    // The folder of this process, made on the first call; with a trailing '/'.
    static const std::string& path(std::string_view targetName) {
        static const std::string folder = make(targetName);
        return folder;
    }

    static void write(const std::string& fullPath, std::string_view contents) {
        std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
        std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

    // Removes everything inside the folder (files a decoder kept aside, say).
    static void clear(const std::string& folder) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    static std::string make(std::string_view targetName) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path(ec);
        std::string folder =
            (base / ("torvek-fuzz-" + std::string(targetName) + "-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        removeAtExit() = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit(), ignored);
        });
        return folder;
    }
    static std::string& removeAtExit() {
        static std::string folder;
        return folder;
    }
};
