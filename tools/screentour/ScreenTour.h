#pragma once
// One route of the screen tour: at each stop the screen is let come to rest, written as a PNG
// and checked; what failed is printed with the screen's name and the node's path.
#include <filesystem>
#include <string>
#include <vector>

#include "TourSheet.h"

class TourGame;

class ScreenTour {
public:
    // `route` names the route's files in `outDir` ("en-03-endless"); `keepScenes` writes each
    // stop's scene answer beside its PNG.
    ScreenTour(std::filesystem::path outDir, std::string route, bool keepScenes);

    // `placedOff`: nodes the game places partly off the screen here on purpose (ScreenCheck).
    void stop(TourGame& game, const std::string& screen, const std::vector<std::string>& placedOff = {});
    int faults() const { return faults_; }
    // The route's stops, one "png<TAB>title<TAB>faults" line each, for the contact sheet.
    void writeList() const;
    static std::vector<SheetEntry> readLists(const std::filesystem::path& outDir);

private:
    std::filesystem::path outDir_;
    std::string route_;
    bool keepScenes_;
    std::vector<SheetEntry> stops_;
    int faults_ = 0;
};
