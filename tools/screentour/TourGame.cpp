/*
 * Runs the game inside this process and drives it with text commands, then finds nodes by
 * searching the JSON that the driver answers. Taps, waits and scene queries all pass through one
 * function, which turns an error answer into an exception and so ends the route. Each search asks
 * for the scene anew, so positions are those of the current frame. The director and the globals
 * are shared by the whole process, so only one game may live at a time.
 */
#include "TourGame.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/loop/TransitionScene.h"
#include "engine/platform/Settings.h"

using nlohmann::ordered_json;

namespace {

// Empty parts are dropped: "/a//b" gives the same two parts as "a/b", and an empty path gives
// none.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool named(const ordered_json& node, const std::string& name) {
    return node.value("name", "") == name || node.value("type", "") == name;
}

// Pre-order search for the rest of `parts` below `node` (itself included), visible nodes only;
// `skip` namesakes of the last part are passed over first.
const ordered_json* findBelow(const ordered_json& node, const std::vector<std::string>& parts, size_t next, int& skip) {
    // An invisible node hides its whole subtree from the search; a null overlay ends here as well.
    if (!node.is_object() || !node.value("visible", false)) return nullptr;
    // A node that matches no part is simply walked through, so "menuBoard/shootBtn" finds shootBtn
    // at any depth below menuBoard. `next` is a copy, so progress made in one branch does not leak
    // into its siblings.
    if (named(node, parts[next]) && ++next == parts.size()) {
        // `skip` is shared by the whole walk: for "row#3" it starts at 2, two hits count it down,
        // and the third is returned.
        if (skip-- == 0) return &node;
        // After a passed-over hit the last part is wanted again, so that a namesake nested inside
        // it can still count.
        --next;
    }
    for (const auto& child : node["children"])
        if (const ordered_json* hit = findBelow(child, parts, next, skip)) return hit;
    return nullptr;
}

}  // namespace

TourGame::TourGame(const std::vector<std::string>& flags, const std::string& dataDir) : dataDir_(dataDir) {
    std::vector<std::string> args{"--headless", "--settings", std::string(TORVEK_SOURCE_DIR) + "/settings.json",
                                  "--data-dir", dataDir};
    args.insert(args.end(), flags.begin(), flags.end());
    platform_ = std::make_unique<eng::Platform>(eng::Settings::load(args, ""));
    platform_->files().addSearchPath(TORVEK_RES_DIR);
    if (!Entry::initDisplay(*platform_, true)) throw std::runtime_error("the headless display does not open");
    // The game is handed the driver's command table, so the driver, with the platform's commands
    // registered, has to exist before the game starts.
    driver_ = std::make_unique<eng::Driver>();
    eng::registerPlatformDriverCommands(driver_->commands(), *platform_);
    app_ = Entry::startGame(*platform_, &driver_->commands());
}

TourGame::~TourGame() {
    app_.reset();  // before the driver: the game holds its commands
    driver_.reset();
    // The director and the globals are not members and would outlive this object; clearing them
    // lets the next route start afresh.
    eng::Director::destroy();
    platform_.reset();
    resetGlobals();
}

std::vector<std::string> TourGame::run(const std::string& lines) {
    std::vector<std::string> answers;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        std::optional<std::string> answer = driver_->runLine(line);
        // Lines without an answer add nothing, so the result may be shorter than the input and
        // does not match it by position.
        if (!answer) continue;
        // Only the start of the answer is compared. The throw also leaves the remaining lines
        // unrun.
        if (answer->rfind("{\"error\"", 0) == 0) throw std::runtime_error("`" + line + "`: " + *answer);
        answers.push_back(*answer);
    }
    return answers;
}

eng::Node* TourGame::runningScene() { return eng::Director::getInstance().getRunningScene(); }

eng::Node* TourGame::overlay() {
    eng::Director& director = eng::Director::getInstance();
    return director.hasOverlay() ? &director.getOverlay() : nullptr;
}

ordered_json TourGame::scene() {
    ordered_json answer = ordered_json::parse(run("scene").at(0));
    // Afterwards "overlay" is always present, as a tree or as null, so that find can look it up
    // without a test.
    if (!answer.contains("overlay")) {
        eng::Node* top = overlay();
        answer["overlay"] = top ? eng::Driver::describeTree(*top) : ordered_json();
    }
    return answer;
}

std::optional<ordered_json> TourGame::find(const std::string& path) {
    std::vector<std::string> parts = split(path);
    if (parts.empty()) return std::nullopt;
    // "name#N": the Nth node of that name.
    int skip = 0;
    // "BlankSpaceButton#3" becomes the name "BlankSpaceButton" with two to skip. A number that is
    // missing or below 1 means the first.
    if (size_t mark = parts.back().rfind('#'); mark != std::string::npos) {
        skip = std::max(0, std::atoi(parts.back().c_str() + mark + 1) - 1);
        parts.back().resize(mark);
    }
    ordered_json answer = scene();
    // The overlay is searched first, so an alert's node wins over a namesake in the scene. The
    // count starts again for each tree: "#2" never means one node in each.
    for (const char* root : {"overlay", "root"}) {
        int left = skip;
        // The hit points into the local answer, so it is returned as a copy.
        if (const ordered_json* hit = findBelow(answer[root], parts, 0, left)) return *hit;
    }
    return std::nullopt;
}

void TourGame::tapNode(const std::string& path) {
    std::optional<ordered_json> node = find(path);
    if (!node) throw std::runtime_error("no node " + path + " to tap");
    double x = (*node)["x"].get<double>() + (*node)["w"].get<double>() / 2;
    double y = (*node)["y"].get<double>() + (*node)["h"].get<double>() / 2;
    run("tap " + std::to_string(x) + " " + std::to_string(y));
}

bool TourGame::waitFor(const std::string& path, double seconds) {
    // Time is counted at 60 frames a second, with a look every 6 frames and the first before any
    // frame runs. For 0.5 seconds that makes looks at frames 0, 6 and so on to 30.
    for (int frame = 0; frame <= seconds * 60; frame += 6) {
        if (has(path)) return true;
        run("frames 6");
    }
    return false;
}

void TourGame::settle() {
    // While a transition runs, it is itself the running scene. After 300 frames the wait ends
    // without an error, even if the transition is still there.
    for (int frame = 0; frame < 5 * 60 && dynamic_cast<eng::TransitionScene*>(runningScene()); ++frame) run("frames 1");
}

double TourGame::screenHeight() const { return eng::Director::getInstance().getVisibleSize().height; }
