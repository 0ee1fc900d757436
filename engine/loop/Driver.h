#pragma once
// The headless driver: runs the game by a script of commands, one a line, on the virtual clock.
// Queries answer with one line of JSON; other commands print nothing; a bad line answers
// {"error": "..."} (quoting at most 200 characters of it) and the script goes on. `#` starts a
// comment (outside a quoted text).
//
// Its own commands need only the engine: frames N, wait S, down/move/up X Y, tap X Y, back,
// shot FILE, scene, quit. Other parts add theirs through commands().
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/DriverCommands.h"

namespace eng {

class Node;

class Driver {
public:
    Driver();

    DriverCommands& commands() { return commands_; }

    // Runs one line; returns its answer (a query's JSON or an error), if any.
    std::optional<std::string> runLine(const std::string& line);
    // Runs a whole script in process and returns the answers, up to `quit` or the end.
    std::vector<std::string> runScript(const std::string& script);
    // Reads lines until `quit`, the end of input or SIGINT/SIGTERM (checked between frames),
    // writing each answer at once. Returns the exit code: 0, 1 when any line was answered with an
    // error, 128 + the signal when one stopped it.
    int run(std::istream& in, std::ostream& out);
    bool hasQuit() const { return quit_; }
    // Frames are drawn dry unless a shot looks at them; a benchmark of whole frames draws each.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // One node of the `scene` answer, with its subtree.
    static nlohmann::ordered_json describeTree(Node& node);

private:
    void registerCommands();
    void advance(long long frames);
    std::string sceneAnswer();

    DriverCommands commands_;
    bool quit_ = false;
    bool failed_ = false;  // some line was answered with an error
    bool drawEveryFrame_ = false;
};

}  // namespace eng
