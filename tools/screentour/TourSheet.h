#pragma once
// The contact sheet of the tour: every screen's PNG scaled down in the order visited, its name
// below it, framed in red when a check failed on it.
#include <filesystem>
#include <string>
#include <vector>

struct SheetEntry {
    std::filesystem::path image;
    std::string title;
    bool failed = false;
};

class TourSheet {
public:
    // Throws when an image cannot be read or the sheet cannot be written.
    static void write(const std::vector<SheetEntry>& entries, const std::filesystem::path& sheet);
};
