#pragma once
// One run of the real game for the screen tour: headless and in process over a fresh data
// folder, driven by the driver's commands, with helpers that find nodes by name so that the
// tour does not depend on where a screen size puts them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entry.h"
#include "engine/loop/Driver.h"
#include "engine/platform/Platform.h"

namespace eng {
class Node;
}

class TourGame {
public:
    // `flags`: the program's own flags (--platform, --lang, ...); the data folder is `dataDir`.
    TourGame(const std::vector<std::string>& flags, const std::string& dataDir);
    ~TourGame();
    TourGame(const TourGame&) = delete;
    TourGame& operator=(const TourGame&) = delete;

    // Runs driver lines; a line answered with an error stops the route.
    std::vector<std::string> run(const std::string& lines);
    void wait(double seconds) { run("wait " + std::to_string(seconds)); }

    // The driver's scene answer; "overlay" filled from the stage when the answer has none.
    nlohmann::ordered_json scene();
    // The running scene's and the overlay's nodes, in the answer's order.
    static eng::Node* runningScene();
    static eng::Node* overlay();

    // The first visible node on a path of names ("menuBoard/nomalBtn": a node named nomalBtn
    // somewhere below one named menuBoard), in the scene or the overlay; a name may also be a type,
    // and the last one may be "name#N", the Nth of that name.
    std::optional<nlohmann::ordered_json> find(const std::string& path);
    bool has(const std::string& path) { return find(path).has_value(); }
    // Taps the middle of the node on `path`; a missing node stops the route.
    void tapNode(const std::string& path);
    // Advances a frame at a time until the node on `path` is there; false after `seconds`.
    bool waitFor(const std::string& path, double seconds);
    // Advances until no scene transition runs (at most a few seconds).
    void settle();

    const std::string& dataDir() const { return dataDir_; }
    eng::Driver& driver() { return *driver_; }
    double screenHeight() const;

private:
    std::string dataDir_;
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::Driver> driver_;
    decltype(Entry::startGame(std::declval<eng::Platform&>(), nullptr)) app_;
};
