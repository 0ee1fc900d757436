#pragma once
// The one list of files the generator writes, each with the function that makes it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class Kind { Image, Sheet, Particle, Font, Sound, Music, IdFile };

const char* kindName(Kind kind);

struct Context {
    std::filesystem::path outDir;        // the res/ folder being filled
    std::filesystem::path settingsFile;  // settings.json (the id-file key and ids)
};

struct Asset {
    std::string path;  // below res/, as the game names it
    Kind kind;
    std::function<void(const Context&, const std::filesystem::path& file)> build;
    int previewWidth = 0;  // nine-slice images: a size they are stretched to, for the contact sheet
    int previewHeight = 0;
};

const std::vector<Asset>& manifest();

}  // namespace assetgen
