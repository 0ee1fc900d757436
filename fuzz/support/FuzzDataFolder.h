#pragma once
// A data folder for targets whose decoder reads its input from a file through the game's file
// service: the process's scratch folder, the input written to one file of it per run.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "fuzz/support/ScratchFolder.h"

class FuzzDataFolder {
public:
    explicit FuzzDataFolder(const std::string& name) : root_(ScratchFolder::path(name)) {
        files_.setPopupNotify(false);
        files_.addSearchPath(root_.string());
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
