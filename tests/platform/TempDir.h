#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempDir {
public:
    TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
    // In a folder of the caller's choice (the test main may put the usual one in memory).
    explicit TempDir(const std::filesystem::path& base) {
        std::string pattern = (base / "torvek-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& contents) const {
        std::filesystem::path p = file(name);
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the contents are written
        // out before the next step reads them.
        std::ofstream(p, std::ios::binary) << contents;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};
