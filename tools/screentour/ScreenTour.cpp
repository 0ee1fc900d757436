/*
 * Takes a picture of the game at each stop, samples its nodes over the next 30 frames, has the
 * samples checked and prints the outcome. Each stop is also remembered, and the remembered stops
 * both number the files and make up the list written once the route is done. The lists of all
 * routes in the folder are later read back as one sequence for the contact sheet.
 */
#include "ScreenTour.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "ScreenCheck.h"
#include "ScreenSample.h"
#include "TourGame.h"
#include "engine/loop/Director.h"

namespace {

// Frames between the looks at the screen after the checked one (1, 6 and 30 frames later): a
// node that has moved, faded, pulsed or gone meanwhile is not at rest. Half a second catches
// the slow end of an eased move too.
constexpr int kLaterFrames[] = {1, 5, 24};

// The leading zero keeps a route's files in the order of its stops when sorted by name, up to 99
// stops.
std::string twoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

ScreenTour::ScreenTour(std::filesystem::path outDir, std::string route, bool keepScenes)
    : outDir_(std::move(outDir)), route_(std::move(route)), keepScenes_(keepScenes) {}

void ScreenTour::stop(TourGame& game, const std::string& screen, const std::vector<std::string>& placedOff) {
    game.settle();
    // This stop is not in stops_ yet, hence the + 1. On the route "en-classic" a third stop
    // "pause" gives the file "en-classic-03-pause" and the title "en pause".
    std::string file = route_ + "-" + twoDigits(stops_.size() + 1) + "-" + screen;
    std::string title = route_.substr(0, route_.find('-')) + " " + screen;
    std::vector<ScreenSample> samples;
    // The JSON is paired with the live nodes, so no command may run between this answer and the
    // sample taken from it.
    nlohmann::ordered_json first = game.scene();
    samples.push_back(ScreenSample::take(first, TourGame::runningScene(), TourGame::overlay()));
    game.run("shot " + (outDir_ / (file + ".png")).string());
    if (keepScenes_) std::ofstream(outDir_ / (file + ".json")) << first.dump(1) << '\n';
    for (int frames : kLaterFrames) {
        game.run("frames " + std::to_string(frames));
        samples.push_back(ScreenSample::take(game.scene(), TourGame::runningScene(), TourGame::overlay()));
    }
    eng::Size size = eng::Director::getInstance().getVisibleSize();
    std::vector<std::string> found = ScreenCheck(size.width, size.height).faults(samples, placedOff);
    for (const std::string& fault : found) std::cout << title << ": " << fault << '\n';
    if (found.empty()) std::cout << title << ": ok\n";
    std::cout << std::flush;
    // Counts single faults, not failed stops: one screen with three faults adds three.
    faults_ += static_cast<int>(found.size());
    // Only the file name goes into the list, and readLists puts the folder in front again, so the
    // output folder can be moved as a whole.
    stops_.push_back({outDir_ / (file + ".png"), title, !found.empty()});
}

void ScreenTour::writeList() const {
    std::ofstream out(outDir_ / (route_ + ".list"));
    for (const SheetEntry& entry : stops_)
        out << entry.image.filename().string() << '\t' << entry.title << '\t' << (entry.failed ? 1 : 0) << '\n';
}

std::vector<SheetEntry> ScreenTour::readLists(const std::filesystem::path& outDir) {
    std::vector<std::filesystem::path> lists;
    for (const auto& file : std::filesystem::directory_iterator(outDir))
        if (file.path().extension() == ".list") lists.push_back(file.path());
    // English first, then Chinese; each in the order of the routes.
    auto key = [](const std::filesystem::path& p) {
        std::string stem = p.stem().string();
        // false sorts before true, so stems beginning with "en-" come first; within each group the
        // stems compare as text.
        return std::make_pair(stem.rfind("en-", 0) != 0, stem);
    };
    // A directory is iterated in no specified order, so without the sort the sheet could differ
    // from run to run.
    std::sort(lists.begin(), lists.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<SheetEntry> entries;
    for (const auto& list : lists) {
        std::ifstream in(list);
        // Two fields end at a tab and the third at the line's end; a record cut short ends the
        // reading of that list.
        for (std::string image, title, failed;
             std::getline(in, image, '\t') && std::getline(in, title, '\t') && std::getline(in, failed);)
            entries.push_back({outDir / image, title, failed == "1"});
    }
    return entries;
}
