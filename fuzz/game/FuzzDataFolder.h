#pragma once
// A data folder for targets whose decoder reads its input from a file through the game's file
// service: made once per process in memory-backed storage where there is some, the input written
// to one file of it per run, and the folder removed when the process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

class FuzzDataFolder {
public:
    explicit FuzzDataFolder(const std::string& name) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path(ec);
        root_ = base / ("torvek-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_, ec);
        files_.setPopupNotify(false);
        files_.addSearchPath(root_.string());
    }
    ~FuzzDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    // Replaces the file at `relative` (folders made as needed) with the input's bytes.
    void write(const std::string& relative, const uint8_t* data, size_t size) {
        std::filesystem::path path = root_ / relative;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();  // the target would test nothing
    }

    const eng::FileUtils& files() const { return files_; }

private:
    std::filesystem::path root_;
    eng::FileUtils files_{"/"};
};
