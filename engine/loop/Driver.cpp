/*
 * Feeds script lines one at a time to the command registry, whose handlers act on the Director
 * singleton. A line goes from run() through runLine() to its handler, and the handler returns
 * nothing or a single JSON line; an exception on the way becomes an error line instead. Time moves
 * only in advance(), so touches, keys and queries act between frames. Two flags carry state from
 * line to line: quit_ stops the reading loop, and failed_ decides the exit code at the end.
 */
#include "engine/loop/Driver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/loop/Director.h"
#include "engine/loop/DriverArgs.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Stage.h"
#include "engine/loop/ScreenCapture.h"
#include "engine/loop/StopSignals.h"
#include "engine/core/Diagnostics.h"

namespace eng {
namespace {
using nlohmann::ordered_json;

// Design points to three decimals; whole values as integers.
ordered_json coordinate(float v) {
    // Rounds in double: 12.3456 becomes 12346 thousandths, then 12.346, while 640.0002 becomes 640
    // and is written as an integer.
    double r = std::round(double(v) * 1000) / 1000 + 0.0;
    // The bound keeps the cast inside the range of long long. NaN and infinities fail this test
    // and stay doubles, which the JSON library writes as null.
    if (r == std::floor(r) && std::abs(r) < 1e15) return static_cast<long long>(r);
    return r;
}

// Texts from the game may hold broken UTF-8; the answer line must stay valid JSON.
template <class Json>
std::string jsonLine(const Json& j) {
    // Indent -1 puts the whole value on one line. The library's default error handler would throw
    // on a bad byte, and from errorLine() that exception would leave runLine(), since it is called
    // inside the catch blocks.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string errorLine(const std::string& message) {
    return jsonLine(nlohmann::json{{"error", DriverArgs::excerpt(message)}});
}
}  // namespace

Driver::Driver() { registerCommands(); }

void Driver::registerCommands() {
    commands_.add("frames", [this](const std::string& args) -> std::optional<std::string> {
        advance(DriverArgs::frames(args));
        return std::nullopt;
    });
    commands_.add("wait", [this](const std::string& args) -> std::optional<std::string> {
        advance(DriverArgs::waitFrames(args));
        return std::nullopt;
    });
    commands_.add("down", [](const std::string& args) -> std::optional<std::string> {
        Director::getInstance().getEventDispatcher().touchDown(0, DriverArgs::point("down", args));
        return std::nullopt;
    });
    commands_.add("move", [](const std::string& args) -> std::optional<std::string> {
        Director::getInstance().getEventDispatcher().touchMove(0, DriverArgs::point("move", args));
        return std::nullopt;
    });
    commands_.add("up", [](const std::string& args) -> std::optional<std::string> {
        Director::getInstance().getEventDispatcher().touchUp(0, DriverArgs::point("up", args));
        return std::nullopt;
    });
    // The point is parsed before anything is sent, so a bad argument leaves no touch down. The
    // frame in between lets hooks and timers run while the finger is held. If the game ends during
    // it, the release is still sent.
    commands_.add("tap", [this](const std::string& args) -> std::optional<std::string> {
        Vec2 p = DriverArgs::point("tap", args);
        Director::getInstance().getEventDispatcher().touchDown(0, p);
        advance(1);
        Director::getInstance().getEventDispatcher().touchUp(0, p);
        return std::nullopt;
    });
    commands_.add("text", [](const std::string& args) -> std::optional<std::string> {
        if (args.empty()) throw std::invalid_argument("text: usage: text STRING");
        if (!Director::getInstance().getEventDispatcher().typeText(args))
            throw std::invalid_argument("text: no text field has the focus");
        return std::nullopt;
    });
    commands_.add("back", [](const std::string& args) -> std::optional<std::string> {
        DriverArgs::noArguments("back", args);
        Director::getInstance().getEventDispatcher().backKey();
        return std::nullopt;
    });
    commands_.add("shot", [](const std::string& args) -> std::optional<std::string> {
        if (args.empty()) throw std::invalid_argument("shot: usage: shot FILE");
        Director& director = Director::getInstance();
        // Frames stepped unseen were drawn dry, so the picture has to be drawn now. render() only
        // draws: timers stay put and the frame number in the next `scene` answer is unchanged.
        director.render();  // the frame as it stands after the commands before this one
        if (!ScreenCapture::saveFrame(args)) throw std::runtime_error("shot: cannot write " + args);
        return std::nullopt;
    });
    commands_.add("scene", [this](const std::string& args) -> std::optional<std::string> {
        DriverArgs::noArguments("scene", args);
        return sceneAnswer();
    });
    commands_.add("quit", [this](const std::string& args) -> std::optional<std::string> {
        DriverArgs::noArguments("quit", args);
        // Only sets the flag: run() sees it before reading another line, but a direct call to
        // runLine() still executes.
        quit_ = true;
        return std::nullopt;
    });
}

// The stop conditions are tested before each frame, so a long wait ends within a frame of a signal
// or of the game ending. A count of 0 steps nothing but still updates quit_.
void Driver::advance(long long frames) {
    Director& director = Director::getInstance();
    for (long long i = 0; i < frames && !director.isEnding() && !StopSignals::received(); ++i) {
        if (drawEveryFrame_) director.stepFrame();
        else director.stepUnseenFrame();  // a shot draws the frame it takes
    }
    if (director.isEnding() || StopSignals::received()) quit_ = true;  // the game or a signal asked to end
}

// Recursive, parent before children. The result is ordered JSON, so the keys come out in the order
// they are set here.
ordered_json Driver::describeTree(Node& node) {
    Size size = node.getContentSize();
    // The box is in world coordinates, not the parent's, so x and y can be compared across the
    // whole tree.
    Rect box = node.getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
    ordered_json j;
    j["type"] = node.getTypeName();
    j["name"] = node.getName();
    j["tag"] = node.getTag();
    j["x"] = coordinate(box.getMinX());
    j["y"] = coordinate(box.getMinY());
    j["w"] = coordinate(box.size.width);
    j["h"] = coordinate(box.size.height);
    j["z"] = node.getLocalZOrder();
    j["visible"] = node.isVisibleInTree();
    j["opacity"] = node.getDisplayedOpacity();
    nlohmann::json own = nlohmann::json::object();
    node.describe(own);
    // A key from describe() that matches one set above replaces its value in place. "children" is
    // assigned later, so the subtree wins over a key of that name.
    for (auto& [key, value] : own.items()) j[key] = value;
    ordered_json children = ordered_json::array();
    // Sorting must finish before the loop, which walks the same list that it reorders.
    node.sortAllChildren();
    for (auto& c : node.getChildren()) children.push_back(describeTree(*c));
    j["children"] = std::move(children);
    return j;
}

std::string Driver::sceneAnswer() {
    Director& director = Director::getInstance();
    ordered_json answer;
    answer["frame"] = director.getTotalFrames();
    Scene* scene = director.getRunningScene();
    answer["root"] = scene ? describeTree(*scene) : ordered_json();
    // The alerts and the waiting indicator stand above every scene, on the overlay.
    Stage* stage = Stage::find();
    // The overlay is touched only once hasOverlay() confirms it. One without children is answered
    // as null, the same as none.
    bool overlayShows = stage && stage->hasOverlay() && stage->overlay().getChildrenCount() > 0;
    answer["overlay"] = overlayShows ? describeTree(stage->overlay()) : ordered_json();
    return jsonLine(answer);
}

// Blank and comment-only lines return early, because the registry would treat an empty line as an
// error.
std::optional<std::string> Driver::runLine(const std::string& line) {
    std::string text = DriverArgs::withoutComment(line);
    if (text.find_first_not_of(" \t\r") == std::string::npos) return std::nullopt;
    try {
        return commands_.run(text);
    } catch (const std::exception& e) {
        // Stays set for the life of the Driver: later good lines do not turn the exit code back to
        // 0.
        failed_ = true;
        return errorLine(e.what());
    } catch (...) {
        failed_ = true;
        return errorLine("command failed");
    }
}

// Drops the exit code of run(). After `quit`, another script on the same Driver returns no
// answers, as quit_ is not reset.
std::vector<std::string> Driver::runScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    run(in, out);
    std::vector<std::string> answers;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) answers.push_back(l);
    return answers;
}

// quit_ and the signal are tested before getline, so no line after `quit` is consumed. Each answer
// is flushed for a reader waiting at the other end of a pipe.
int Driver::run(std::istream& in, std::ostream& out) {
    StopSignals::Scope signals;
    for (std::string line; !quit_ && !StopSignals::received() && std::getline(in, line);) {
        if (auto answer = runLine(line)) out << *answer << '\n' << std::flush;
    }
    // A signal takes precedence over failed lines: SIGINT (2) gives 130 and SIGTERM (15) gives
    // 143.
    if (int signal = StopSignals::received()) {
        Diagnostics::print("driver: stopped by signal " + std::to_string(signal));
        return 128 + signal;
    }
    return failed_ ? 1 : 0;
}

}  // namespace eng
